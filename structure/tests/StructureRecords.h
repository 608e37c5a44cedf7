/*
 * Describes the structure classes to a shared JSON contract test. A Record specialization gives
 * the golden file of its class, lists the JSON keys in keys() and builds a filled object in
 * sample(). Samples draw values one after another from a Sequence and get nested objects through
 * s.make, so the values depend on the order of the draws. They are test data and not a consistent
 * model: names that would refer to each other are drawn separately. The type lists at the end hold
 * 28, 28 and 26 classes, which gives the start numbers 0, 28 and 56 used by the three sources.
 */
#pragma once

// The structure records registered in the contract suite: a sample with distinct
// values and the key set of the format for each.

#include "structure/BeamGJ.h"
#include "structure/BoundarySupport.h"
#include "structure/BridgeModel.h"
#include "structure/CableGroup.h"
#include "structure/CableNode.h"
#include "structure/ControlPolyLine.h"
#include "structure/ElasticConnection.h"
#include "structure/ForcedDisplacement.h"
#include "structure/Foundation.h"
#include "structure/HorPositionUI.h"
#include "structure/FreedomRelease.h"
#include "structure/GJInfor.h"
#include "structure/MainCable2D.h"
#include "structure/MainCable3D.h"
#include "structure/MasterSlaveConstraint.h"
#include "structure/MaterialDefine.h"
#include "structure/Node.h"
#include "structure/NodeSelectedInfo.h"
#include "structure/NonlinearConnection.h"
#include "structure/PierAbut.h"
#include "structure/PierGroup.h"
#include "structure/Point.h"
#include "structure/PositionInfo.h"
#include "structure/RigidArm.h"
#include "structure/SegmentSelectedInfo.h"
#include "structure/SteelBar.h"
#include "structure/StiffeningRib.h"
#include "structure/Tendon.h"
#include "structure/TranDrillHole.h"
#include "structure/TranGeology.h"
#include "structure/WebRodGroup.h"
#include "structure/refPoint.h"
#include "sections/tests/SectionRecords.h"
#include "core/tests/RecordContract.h"

namespace contract {

using namespace Spanwork;

// Three texts and nothing else, so distinct values are the one thing that shows two members
// swapped in the reader or writer. PierAbutArrange nests this record in its m_position_ui list.
template <>
struct Record<HorPositionUI> : RecordDefaults {
    // One golden file per class, named after the class. A changed value in sample() or a changed
    // key changes the text, so the file has to follow.
    static constexpr const char* golden = "structure/tests/golden/HorPositionUI.json";
    // The keys are written out by hand and apart from the members set in sample(), so a new member
    // of the class has to be entered in both places.
    static Keys keys() { return {"strLocateMode", "strComponent", "strObject"}; }
    static HorPositionUI sample(Sequence& s)
    {
        HorPositionUI x;
        // The order of these lines is part of the sample: moving one gives the members other
        // values, and the text no longer agrees with the golden file.
        x.strLocateMode = s.text();
        x.strComponent = s.text();
        x.strObject = s.text();
        return x;
    }
};

// The names dx to rz come back in five other records here with other meanings or kinds. In this
// one and in ElasticConnection they are numbers, so a reader cannot be shared by name alone.
template <>
struct Record<ForcedDisplacement> : RecordDefaults {
    static constexpr const char* golden = "structure/tests/golden/ForcedDisplacement.json";
    static Keys keys() { return {"name", "support", "dx", "dy", "dz", "rx", "ry", "rz", "id"}; }
    static ForcedDisplacement sample(Sequence& s)
    {
        ForcedDisplacement x;
        x.name = s.text();
        x.support = s.text();
        x.dx = s.real();
        x.dy = s.real();
        x.dz = s.real();
        x.rx = s.real();
        x.ry = s.real();
        x.rz = s.real();
        x.id = s.integer();
        return x;
    }
};

// Carries the same six component names as ForcedDisplacement, but as text, and has position in
// place of name, support and id. A document of one class therefore does not fit the other.
template <>
struct Record<ForcedDisplacementInfo> : RecordDefaults {
    static constexpr const char* golden = "structure/tests/golden/ForcedDisplacementInfo.json";
    static Keys keys() { return {"position", "dx", "dy", "dz", "rx", "ry", "rz"}; }
    static ForcedDisplacementInfo sample(Sequence& s)
    {
        ForcedDisplacementInfo x;
        x.position = s.text();
        x.dx = s.text();
        x.dy = s.text();
        x.dz = s.text();
        x.rx = s.text();
        x.ry = s.text();
        x.rz = s.text();
        return x;
    }
};

// Seventeen keys, drawn in the order of the key list. The key initialVaule is spelled like the
// member; the spelling belongs to the stored format, so correcting it would make existing
// documents unreadable under that key.
template <>
struct Record<CableNode> : RecordDefaults {
    static constexpr const char* golden = "structure/tests/golden/CableNode.json";
    static Keys keys()
    {
        return {"X", "Y", "Z", "specialName", "isSaddle", "initialVaule", "clampWeight", "coordType", "ox", "oy", "oz",
                "x1", "x2", "x3", "y1", "y2", "y3"};
    }
    static CableNode sample(Sequence& s)
    {
        CableNode x;
        x.X = s.real();
        x.Y = s.real();
        x.Z = s.real();
        // specialName, isSaddle and coordType are the non-numeric members; the other fourteen are
        // numbers, where distinct values matter most because a swapped pair would still read
        // without an error.
        x.specialName = s.text();
        x.isSaddle = s.flag();
        x.initialVaule = s.real();
        x.clampWeight = s.real();
        x.coordType = s.text();
        x.ox = s.real();
        x.oy = s.real();
        x.oz = s.real();
        x.x1 = s.real();
        x.x2 = s.real();
        x.x3 = s.real();
        x.y1 = s.real();
        x.y2 = s.real();
        x.y3 = s.real();
        return x;
    }
};

// A plain value of three numbers in spite of the name: it is built and assigned by value, and
// Characteristic holds six of them.
template <>
struct Record<StiffnessPtr> : RecordDefaults {
    static constexpr const char* golden = "structure/tests/golden/StiffnessPtr.json";
    static Keys keys() { return {"initialRigidity", "yieldRigidity", "yieldStrength"}; }
    static StiffnessPtr sample(Sequence& s)
    {
        StiffnessPtr x;
        x.initialRigidity = s.real();
        x.yieldRigidity = s.real();
        x.yieldStrength = s.real();
        return x;
    }
};

// Here dx to rz are objects and not numbers. Each is a separate StiffnessPtr with its own three
// values, eighteen numbers in all, so exchanging two directions changes the text.
template <>
struct Record<Characteristic> : RecordDefaults {
    static constexpr const char* golden = "structure/tests/golden/Characteristic.json";
    static Keys keys() { return {"dx", "dy", "dz", "rx", "ry", "rz"}; }
    static Characteristic sample(Sequence& s)
    {
        Characteristic x;
        x.dx = s.make<StiffnessPtr>();
        x.dy = s.make<StiffnessPtr>();
        x.dz = s.make<StiffnessPtr>();
        x.rx = s.make<StiffnessPtr>();
        x.ry = s.make<StiffnessPtr>();
        x.rz = s.make<StiffnessPtr>();
        return x;
    }
};

// Sixteen keys. stiffness, stiffness2nd and yieldStrength are texts at this level, while the
// yieldStrength inside characteristic is a number, so the same key has two kinds within one
// document.
template <>
struct Record<NonlinearConnection> : RecordDefaults {
    static constexpr const char* golden = "structure/tests/golden/NonlinearConnection.json";
    static Keys keys()
    {
        return {"name", "node1", "seat1", "node2", "seat2", "connectPos", "m_is_node2_fixed", "directionAngle",
                "direction", "stiffness", "stiffness2nd", "yieldStrength", "characteristic", "seat1Id", "seat2Id",
                "id"};
    }
    static NonlinearConnection sample(Sequence& s)
    {
        NonlinearConnection x;
        x.name = s.text();
        // node1 and node2 are whole NodeSelectedInfo objects; the related seat1 and seat2 are
        // texts, with integer ids of their own further down.
        x.node1 = s.make<NodeSelectedInfo>();
        x.seat1 = s.text();
        x.node2 = s.make<NodeSelectedInfo>();
        x.seat2 = s.text();
        // connectPos and directionAngle are texts here but numbers in ElasticConnection.
        x.connectPos = s.text();
        x.m_is_node2_fixed = s.flag();
        x.directionAngle = s.text();
        x.direction = s.text();
        x.stiffness = s.text();
        x.stiffness2nd = s.text();
        x.yieldStrength = s.text();
        x.characteristic = s.make<Characteristic>();
        x.seat1Id = s.integer();
        x.seat2Id = s.integer();
        x.id = s.integer();
        return x;
    }
};

// Combines a location, a list of cable nodes and one further node outside that list. strArea is
// text, whereas MainCable2D has the number dArea for its area member.
template <>
struct Record<MainCable3D> : RecordDefaults {
    static constexpr const char* golden = "structure/tests/golden/MainCable3D.json";
    static Keys keys()
    {
        return {"id", "name", "lcInformation", "cableLine", "material", "strArea", "isAutoLine", "weightFactor",
                "dipNode", "dipCoordZ"};
    }
    static MainCable3D sample(Sequence& s)
    {
        MainCable3D x;
        x.id = s.integer();
        x.name = s.text();
        x.lcInformation = s.make<LocationInfo>();
        // One element is enough to show the element format inside the list. dipNode below uses the
        // same class, but its values come from a later draw and differ.
        x.cableLine = {s.make<CableNode>()};
        x.material = s.text();
        x.strArea = s.text();
        // Fixed to true and not drawn, so the key list above is the one that goes with this state.
        // A change to false has to be checked against the keys.
        x.isAutoLine = true;
        x.weightFactor = s.real();
        x.dipNode = s.make<CableNode>();
        x.dipCoordZ = s.real();
        return x;
    }
};

// Shared by tendonItem, tendonPW and steelBarItem as the element of their m_points lists, so a
// format change here reaches the golden texts of those classes and of the ones that contain them.
template <>
struct Record<refPoint> : RecordDefaults {
    static constexpr const char* golden = "structure/tests/golden/refPoint.json";
    static Keys keys() { return {"m_xRefLine", "m_yRefLine", "m_xOffset", "m_yOffset", "m_bRMode", "m_dRadius"}; }
    static refPoint sample(Sequence& s)
    {
        refPoint x;
        x.m_xRefLine = s.text();
        x.m_yRefLine = s.text();
        x.m_xOffset = s.real();
        x.m_yOffset = s.real();
        // An integer in spite of the b in its name; it is written as a number and not as true or
        // false.
        x.m_bRMode = s.integer();
        x.m_dRadius = s.real();
        return x;
    }
};

// The members are assigned directly and not through setData, so type holds a drawn integer instead
// of the 0 or 1 that setData derives from the node text.
template <>
struct Record<PositionInfo> : RecordDefaults {
    static constexpr const char* golden = "structure/tests/golden/PositionInfo.json";
    static Keys keys() { return {"m_component", "m_node", "type", "dX", "dY", "dZ"}; }
    static PositionInfo sample(Sequence& s)
    {
        PositionInfo x;
        x.m_component = s.text();
        x.m_node = s.text();
        x.type = s.integer();
        x.dX = s.real();
        x.dY = s.real();
        x.dZ = s.real();
        return x;
    }
};

// The list holds Node objects, not the CableNode that MainCable3D uses, so the two cable classes
// share no element format. fixPointNumber is the one integer at this level.
template <>
struct Record<MainCable2D> : RecordDefaults {
    static constexpr const char* golden = "structure/tests/golden/MainCable2D.json";
    static Keys keys()
    {
        return {"name", "material", "controlH", "fixPointNumber", "dArea", "weightFactor", "lcInformation",
                "nodeInCable"};
    }
    static MainCable2D sample(Sequence& s)
    {
        MainCable2D x;
        x.name = s.text();
        x.material = s.text();
        x.controlH = s.real();
        x.fixPointNumber = s.integer();
        x.dArea = s.real();
        x.weightFactor = s.real();
        x.lcInformation = s.make<LocationInfo>();
        x.nodeInCable = {s.make<Node>()};
        return x;
    }
};

// On reading, m_component is converted to code page 936 while m_selected_objects stays as stored;
// ReferenceRecordsTest.cpp checks this with non-ASCII text. The record has three keys, with the
// type first in the draw order.
template <>
struct Record<SegmentSelectedInfo> : RecordDefaults {
    static constexpr const char* golden = "structure/tests/golden/SegmentSelectedInfo.json";
    static Keys keys() { return {"type", "m_component", "m_selected_objects"}; }
    static SegmentSelectedInfo sample(Sequence& s)
    {
        SegmentSelectedInfo x;
        x.type = s.integer();
        x.m_component = s.text();
        x.m_selected_objects = s.text();
        return x;
    }
};

// Fourteen keys, with the stiffness values as six plain numbers directly in the record.
// NonlinearConnection, which has similar end nodes and seats, nests them in characteristic
// instead.
template <>
struct Record<ElasticConnection> : RecordDefaults {
    static constexpr const char* golden = "structure/tests/golden/ElasticConnection.json";
    static Keys keys()
    {
        return {"name", "node1", "seat1", "node2", "seat2", "connectPos", "directionAngle", "dx", "dy", "dz", "rx",
                "ry", "rz", "id"};
    }
    static ElasticConnection sample(Sequence& s)
    {
        ElasticConnection x;
        x.name = s.text();
        x.node1 = s.make<NodeSelectedInfo>();
        x.seat1 = s.text();
        x.node2 = s.make<NodeSelectedInfo>();
        x.seat2 = s.text();
        // Numbers here, though NonlinearConnection holds connectPos and directionAngle as text;
        // the draws must match the member types.
        x.connectPos = s.real();
        x.directionAngle = s.real();
        x.dx = s.real();
        x.dy = s.real();
        x.dz = s.real();
        x.rx = s.real();
        x.ry = s.real();
        x.rz = s.real();
        x.id = s.integer();
        return x;
    }
};

// The components are flags here, with w as a seventh next to the six usual names. The record has
// no id key, unlike the connections, so it is told apart by its name alone.
template <>
struct Record<FreedomRelease> : RecordDefaults {
    static constexpr const char* golden = "structure/tests/golden/FreedomRelease.json";
    static Keys keys() { return {"name", "coord", "node", "dx", "dy", "dz", "rx", "ry", "rz", "w"}; }
    static FreedomRelease sample(Sequence& s)
    {
        FreedomRelease x;
        x.name = s.text();
        x.coord = s.text();
        x.node = s.make<NodeSelectedInfo>();
        x.dx = s.flag();
        x.dy = s.flag();
        x.dz = s.flag();
        x.rx = s.flag();
        x.ry = s.flag();
        x.rz = s.flag();
        x.w = s.flag();
        return x;
    }
};

// Nine keys, five of which are lists. With one element in each list the golden text also covers
// the formats of Node, DeckCrack, StableFactorComposit, StableFactorSteel and ShearFactor, so a
// change in any of them shows here too.
template <>
struct Record<BeamGJ> : RecordDefaults {
    static constexpr const char* golden = "structure/tests/golden/BeamGJ.json";
    static Keys keys()
    {
        return {"id", "beamInfo", "lcInformation", "nodesInGJ", "startAndEndShearLength", "DeckCrackGroup",
                "StableFactorGroupComposit", "StableFactorGroupSteel", "shearFactorGroup"};
    }
    static BeamGJ sample(Sequence& s)
    {
        BeamGJ x;
        x.id = s.integer();
        // The beam's own descriptive data sit in this nested object; at the top level there is an
        // id but no name.
        x.beamInfo = s.make<GJInfor>();
        x.lcInformation = s.make<LocationInfo>();
        x.nodesInGJ = {s.make<Node>()};
        // One text for both ends, not a pair of numbers.
        x.startAndEndShearLength = s.text();
        x.DeckCrackGroup = {s.make<DeckCrack>()};
        x.StableFactorGroupComposit = {s.make<StableFactorComposit>()};
        x.StableFactorGroupSteel = {s.make<StableFactorSteel>()};
        x.shearFactorGroup = {s.make<ShearFactor>()};
        return x;
    }
};

// Twenty-nine keys, the longest list in this header. The first six and the last three are the same
// as in TranRock; those between belong to soil alone.
template <>
struct Record<TranSoil> : RecordDefaults {
    static constexpr const char* golden = "structure/tests/golden/TranSoil.json";
    static Keys keys()
    {
        return {"m_szName", "m_bNotRock", "m_dFao", "m_dMu", "E1_coef", "E2_coef", "m_bDank", "m_dK1", "m_dK2",
                "m_dK2_2", "m_dGama", "m_dGamaSat", "m_bEsorArr", "m_dEs", "m_Esi", "m_Pi", "m_dm", "m_dmo", "m_dFai",
                "m_dQik", "m_dQrX", "m_dFp", "m_dQrk1", "m_dQrk2", "m_dAi", "m_dAr", "m_strHatch", "m_color", "id_"};
    }
    static TranSoil sample(Sequence& s)
    {
        TranSoil x;
        x.m_szName = s.text();
        // Members with the m_b prefix are integers in this class (also m_bDank and m_bEsorArr), so
        // they are written as numbers and a true or false would change the format.
        x.m_bNotRock = s.integer();
        x.m_dFao = s.real();
        x.m_dMu = s.real();
        x.E1_coef = s.real();
        x.E2_coef = s.real();
        x.m_bDank = s.integer();
        x.m_dK1 = s.real();
        x.m_dK2 = s.real();
        x.m_dK2_2 = s.real();
        x.m_dGama = s.real();
        x.m_dGamaSat = s.real();
        x.m_bEsorArr = s.integer();
        x.m_dEs = s.real();
        // Two values show that the order inside a list is kept, which one value could not. Braces
        // evaluate from left to right, so the first draw is the first element.
        x.m_Esi = {s.real(), s.real()};
        x.m_Pi = {s.real(), s.real()};
        x.m_dm = s.real();
        x.m_dmo = s.real();
        x.m_dFai = s.real();
        x.m_dQik = s.real();
        x.m_dQrX = s.real();
        x.m_dFp = s.real();
        x.m_dQrk1 = s.real();
        x.m_dQrk2 = s.real();
        x.m_dAi = s.real();
        x.m_dAr = s.real();
        x.m_strHatch = s.text();
        // Colour and id are the last integers, drawn after the hatch text as in the key list.
        x.m_color = s.integer();
        x.id_ = s.integer();
        return x;
    }
};

// Fourteen keys: the six leading and three trailing ones shared with TranSoil, and five for rock
// alone (m_dFrk, m_dC0, m_dC1, m_dC2 and m_bWZZS). A change to a shared key has to be made in both
// records.
template <>
struct Record<TranRock> : RecordDefaults {
    static constexpr const char* golden = "structure/tests/golden/TranRock.json";
    static Keys keys()
    {
        return {"m_szName", "m_bNotRock", "m_dFao", "m_dMu", "E1_coef", "E2_coef", "m_dFrk", "m_dC0", "m_dC1", "m_dC2",
                "m_bWZZS", "m_strHatch", "m_color", "id_"};
    }
    static TranRock sample(Sequence& s)
    {
        TranRock x;
        x.m_szName = s.text();
        x.m_bNotRock = s.integer();
        x.m_dFao = s.real();
        x.m_dMu = s.real();
        x.E1_coef = s.real();
        x.E2_coef = s.real();
        x.m_dFrk = s.real();
        x.m_dC0 = s.real();
        x.m_dC1 = s.real();
        x.m_dC2 = s.real();
        x.m_bWZZS = s.integer();
        x.m_strHatch = s.text();
        x.m_color = s.integer();
        x.id_ = s.integer();
        return x;
    }
};

// Soil and rock are kept in two separate lists and not in one mixed list, so an element needs no
// mark of its class. One element of each is enough to cover both formats.
template <>
struct Record<TranGeology> : RecordDefaults {
    static constexpr const char* golden = "structure/tests/golden/TranGeology.json";
    static Keys keys() { return {"m_vecSoil", "m_vecRock"}; }
    static TranGeology sample(Sequence& s)
    {
        TranGeology x;
        x.m_vecSoil = {s.make<TranSoil>()};
        x.m_vecRock = {s.make<TranRock>()};
        return x;
    }
};

// dCoefficient is text in spite of its d prefix, whereas bStiffness and bPier are real flags. The
// record is an element of the flx list of BoundarySupport.
template <>
struct Record<GSupport> : RecordDefaults {
    static constexpr const char* golden = "structure/tests/golden/GSupport.json";
    static Keys keys() { return {"bStiffness", "bPier", "strDirection", "dCoefficient"}; }
    static GSupport sample(Sequence& s)
    {
        GSupport x;
        x.bStiffness = s.flag();
        x.bPier = s.flag();
        x.strDirection = s.text();
        x.dCoefficient = s.text();
        return x;
    }
};

// The six numbers have names of their own, dDx to dRz, and not the dx to rz of the connections.
// The record is an element of the mix list of BoundarySupport.
template <>
struct Record<ESupport> : RecordDefaults {
    static constexpr const char* golden = "structure/tests/golden/ESupport.json";
    static Keys keys() { return {"dDx", "dDy", "dDz", "dRx", "dRy", "dRz"}; }
    static ESupport sample(Sequence& s)
    {
        ESupport x;
        x.dDx = s.real();
        x.dDy = s.real();
        x.dDz = s.real();
        x.dRx = s.real();
        x.dRy = s.real();
        x.dRz = s.real();
        return x;
    }
};

// Both lists are filled, flx with a GSupport and mix with an ESupport, so the two element formats
// are covered in one document whatever text supportType holds.
template <>
struct Record<BoundarySupport> : RecordDefaults {
    static constexpr const char* golden = "structure/tests/golden/BoundarySupport.json";
    static Keys keys() { return {"id", "name", "node", "seat", "supportType", "flx", "mix"}; }
    static BoundarySupport sample(Sequence& s)
    {
        BoundarySupport x;
        x.id = s.integer();
        x.name = s.text();
        x.node = s.make<NodeSelectedInfo>();
        x.seat = s.text();
        x.supportType = s.text();
        x.flx = {s.make<GSupport>()};
        x.mix = {s.make<ESupport>()};
        return x;
    }
};

// nodeGroup is one single text, although addRigidArm of BridgeModel is called with a list of pairs
// such as {"G1", "L"}. The sample sets the text directly.
template <>
struct Record<RigidArm> : RecordDefaults {
    static constexpr const char* golden = "structure/tests/golden/RigidArm.json";
    static Keys keys() { return {"id", "name", "nodeGroup"}; }
    static RigidArm sample(Sequence& s)
    {
        RigidArm x;
        x.id = s.integer();
        x.name = s.text();
        x.nodeGroup = s.text();
        return x;
    }
};

// m_nStretchBatch is text in this class but an integer in verticalTendonItem, in spite of the same
// name. m_juxtaposition is the one integer here.
template <>
struct Record<tendonLayoutItem> : RecordDefaults {
    static constexpr const char* golden = "structure/tests/golden/tendonLayoutItem.json";
    static Keys keys()
    {
        return {"m_name", "m_refLine", "m_dOffset", "m_pwName", "m_nStretchBatch", "m_juxtaposition"};
    }
    static tendonLayoutItem sample(Sequence& s)
    {
        tendonLayoutItem x;
        x.m_name = s.text();
        x.m_refLine = s.text();
        x.m_dOffset = s.real();
        x.m_pwName = s.text();
        x.m_nStretchBatch = s.text();
        x.m_juxtaposition = s.integer();
        return x;
    }
};

// Describes a connector by a reference line, an offset from it and a direction text. The number
// stands between two texts, so exchanging it with a neighbour would fail on its kind and
// exchanging the texts shows in their values.
template <>
struct Record<tendonConnector> : RecordDefaults {
    static constexpr const char* golden = "structure/tests/golden/tendonConnector.json";
    static Keys keys() { return {"m_xRefLine", "m_dOffset", "m_constructionDirection"}; }
    static tendonConnector sample(Sequence& s)
    {
        tendonConnector x;
        x.m_xRefLine = s.text();
        x.m_dOffset = s.real();
        x.m_constructionDirection = s.text();
        return x;
    }
};

// Four texts followed by three lists of different element classes. The lists are independent: they
// have one element each here, but nothing in the sample ties the length of one to another.
template <>
struct Record<tendonItem> : RecordDefaults {
    static constexpr const char* golden = "structure/tests/golden/tendonItem.json";
    static Keys keys()
    {
        return {"m_name", "m_symmetryAxis", "m_steelType", "m_tensileType", "m_points", "m_layouts",
                "m_tendonConnectors"};
    }
    static tendonItem sample(Sequence& s)
    {
        tendonItem x;
        x.m_name = s.text();
        x.m_symmetryAxis = s.text();
        x.m_steelType = s.text();
        x.m_tensileType = s.text();
        x.m_points = {s.make<refPoint>()};
        x.m_layouts = {s.make<tendonLayoutItem>()};
        x.m_tendonConnectors = {s.make<tendonConnector>()};
        return x;
    }
};

// Named by m_pwName, the key that tendonLayoutItem also has. The samples draw the two texts
// separately, so they do not match even inside one Tendon.
template <>
struct Record<tendonPW> : RecordDefaults {
    static constexpr const char* golden = "structure/tests/golden/tendonPW.json";
    static Keys keys() { return {"m_pwName", "m_symmetryAxis", "m_points"}; }
    static tendonPW sample(Sequence& s)
    {
        tendonPW x;
        x.m_pwName = s.text();
        x.m_symmetryAxis = s.text();
        x.m_points = {s.make<refPoint>()};
        return x;
    }
};

// Ten keys and no nested object. This class places its tendons by offsets, start, distance and
// count, where tendonItem uses reference points and layout lists.
template <>
struct Record<verticalTendonItem> : RecordDefaults {
    static constexpr const char* golden = "structure/tests/golden/verticalTendonItem.json";
    static Keys keys()
    {
        return {"m_name", "m_steelType", "m_tensileType", "m_nStretchBatch", "m_nHorizontalCount", "m_dOffsetTop",
                "m_dOffsetBot", "m_dStart", "m_dDistance", "m_nLengthwaysCount"};
    }
    static verticalTendonItem sample(Sequence& s)
    {
        verticalTendonItem x;
        x.m_name = s.text();
        x.m_steelType = s.text();
        x.m_tensileType = s.text();
        // Batch and horizontal count are integers, but m_nLengthwaysCount at the end is drawn as a
        // real, so the n prefix does not tell the kind.
        x.m_nStretchBatch = s.integer();
        x.m_nHorizontalCount = s.integer();
        x.m_dOffsetTop = s.real();
        x.m_dOffsetBot = s.real();
        x.m_dStart = s.real();
        x.m_dDistance = s.real();
        x.m_nLengthwaysCount = s.real();
        return x;
    }
};

// Sixteen keys, among them eleven reals and integers with short names that are easy to mix up;
// distinct values are what makes such a mix-up visible.
template <>
struct Record<tendonMaterial> : RecordDefaults {
    static constexpr const char* golden = "structure/tests/golden/tendonMaterial.json";
    static Keys keys()
    {
        return {"m_dHoleArea", "m_nNum", "m_dFrictionCoff", "m_dLocalCoff", "m_dTemperature", "m_dS", "m_dHuisuo",
                "m_bPreTensile", "m_bExternal", "m_dZhangla", "m_dExternalMax", "m_dPreTensileLen",
                "m_dChaozhanglaFactor", "m_ID", "m_MatID", "m_strUserNote"};
    }
    static tendonMaterial sample(Sequence& s)
    {
        tendonMaterial x;
        x.m_dHoleArea = s.real();
        x.m_nNum = s.integer();
        x.m_dFrictionCoff = s.real();
        x.m_dLocalCoff = s.real();
        x.m_dTemperature = s.real();
        x.m_dS = s.real();
        x.m_dHuisuo = s.real();
        // m_bPreTensile and m_bExternal are integers and are written as numbers.
        x.m_bPreTensile = s.integer();
        x.m_bExternal = s.integer();
        x.m_dZhangla = s.real();
        x.m_dExternalMax = s.real();
        x.m_dPreTensileLen = s.real();
        x.m_dChaozhanglaFactor = s.real();
        // The two ids are texts here, unlike the integer ids of other records.
        x.m_ID = s.text();
        x.m_MatID = s.text();
        x.m_strUserNote = s.text();
        return x;
    }
};

// Gathers four tendon lists under one name. With one element each, the golden text contains
// refPoint twice, once by way of tendonItem and once by way of tendonPW, with different values.
template <>
struct Record<Tendon> : RecordDefaults {
    static constexpr const char* golden = "structure/tests/golden/Tendon.json";
    static Keys keys()
    {
        return {"m_name", "m_tendonList", "m_pwList", "m_verticalTendonList", "m_tendonMaterialList"};
    }
    static Tendon sample(Sequence& s)
    {
        Tendon x;
        x.m_name = s.text();
        x.m_tendonList = {s.make<tendonItem>()};
        x.m_pwList = {s.make<tendonPW>()};
        x.m_verticalTendonList = {s.make<verticalTendonItem>()};
        x.m_tendonMaterialList = {s.make<tendonMaterial>()};
        return x;
    }
};

// type and factor get drawn texts. A new Point already has a type text and an empty factor, so
// leaving them at their defaults would hide a reader that skips these keys.
template <>
struct Record<Point> : RecordDefaults {
    static constexpr const char* golden = "structure/tests/golden/Point.json";
    static Keys keys() { return {"X", "Y", "Z", "type", "factor"}; }
    static Point sample(Sequence& s)
    {
        Point x;
        x.X = s.real();
        x.Y = s.real();
        x.Z = s.real();
        x.type = s.text();
        x.factor = s.text();
        return x;
    }
};

// Has the coordinate keys of Point but no type and no factor, so a Direct document lacks keys that
// Point has. Polyline2D, userCoord and Node use both classes side by side.
template <>
struct Record<Direct> : RecordDefaults {
    static constexpr const char* golden = "structure/tests/golden/Direct.json";
    static Keys keys() { return {"X", "Y", "Z"}; }
    static Direct sample(Sequence& s)
    {
        Direct x;
        x.X = s.real();
        x.Y = s.real();
        x.Z = s.real();
        return x;
    }
};

// One layer of a drill hole, given by a name and a number. It has no id; inside One_DrillHole its
// position in the list is the other thing that identifies it.
template <>
struct Record<TranDrillHole_SoilRock> : RecordDefaults {
    static constexpr const char* golden = "structure/tests/golden/TranDrillHole_SoilRock.json";
    static Keys keys() { return {"m_strName", "m_dH"}; }
    static TranDrillHole_SoilRock sample(Sequence& s)
    {
        TranDrillHole_SoilRock x;
        x.m_strName = s.text();
        x.m_dH = s.real();
        return x;
    }
};

// m_WaterElev is text while m_dElev_Top is a number, so the two elevations need different draws
// and cannot be read by the same conversion.
template <>
struct Record<One_DrillHole> : RecordDefaults {
    static constexpr const char* golden = "structure/tests/golden/One_DrillHole.json";
    static Keys keys() { return {"m_szName", "m_dElev_Top", "m_WaterElev", "m_vecSoilRock", "id_"}; }
    static One_DrillHole sample(Sequence& s)
    {
        One_DrillHole x;
        x.m_szName = s.text();
        x.m_dElev_Top = s.real();
        x.m_WaterElev = s.text();
        x.m_vecSoilRock = {s.make<TranDrillHole_SoilRock>()};
        x.id_ = s.integer();
        return x;
    }
};

// A wrapper with a single list. The document is still an object with one key and not a bare array,
// which leaves its format like that of TranGeology and TranMaterialDefine.
template <>
struct Record<TranDrillHole> : RecordDefaults {
    static constexpr const char* golden = "structure/tests/golden/TranDrillHole.json";
    static Keys keys() { return {"m_vecDrillHole"}; }
    static TranDrillHole sample(Sequence& s)
    {
        TranDrillHole x;
        x.m_vecDrillHole = {s.make<One_DrillHole>()};
        return x;
    }
};

// Twelve keys. dx to rz are flags, as in FreedomRelease, although the record is otherwise built
// like the connections with two nodes, two seats and an id.
template <>
struct Record<MasterSlaveConstraint> : RecordDefaults {
    static constexpr const char* golden = "structure/tests/golden/MasterSlaveConstraint.json";
    static Keys keys()
    {
        return {"name", "mainNode", "seat1", "subNode", "seat2", "dx", "dy", "dz", "rx", "ry", "rz", "id"};
    }
    static MasterSlaveConstraint sample(Sequence& s)
    {
        MasterSlaveConstraint x;
        x.name = s.text();
        // The nodes are called mainNode and subNode, but the seats are numbered seat1 and seat2;
        // the draw order pairs seat1 with mainNode.
        x.mainNode = s.make<NodeSelectedInfo>();
        x.seat1 = s.text();
        x.subNode = s.make<NodeSelectedInfo>();
        x.seat2 = s.text();
        x.dx = s.flag();
        x.dy = s.flag();
        x.dz = s.flag();
        x.rx = s.flag();
        x.ry = s.flag();
        x.rz = s.flag();
        x.id = s.integer();
        return x;
    }
};

// Twenty-five keys without nesting. Capital and small first letters are mixed (calLengthAlongBeam,
// CalLengthOfPile, MmethodAccurate), and JSON keys are case-sensitive, so they have to be copied
// exactly.
template <>
struct Record<Pile> : RecordDefaults {
    static constexpr const char* golden = "structure/tests/golden/Pile.json";
    static Keys keys()
    {
        return {"pileType", "pileMaterial", "designedD", "length", "rebarMaterial", "rebarDistToPileSide", "rebarD",
                "rebarLength", "rebarNumber", "rebarLength1", "rebarNumber1", "leastCenterDist", "isCalByMMethod",
                "MmethodAccurate", "bendStiffReduction", "calLengthAlongBeam", "calLengthFaceBeam", "CalLengthOfPile",
                "clearBottonFactor", "tipDragProportion", "CalSectionPos", "hooping_type", "hooping_diam",
                "hooping_dist", "hooping_length"};
    }
    static Pile sample(Sequence& s)
    {
        Pile x;
        x.pileType = s.text();
        x.pileMaterial = s.text();
        x.designedD = s.real();
        x.length = s.real();
        x.rebarMaterial = s.text();
        x.rebarDistToPileSide = s.real();
        x.rebarD = s.real();
        x.rebarLength = s.real();
        // rebarLength and rebarNumber are numbers, while rebarLength1 and rebarNumber1 below are
        // texts. The pairs differ in kind, not just in the trailing 1.
        x.rebarNumber = s.integer();
        x.rebarLength1 = s.text();
        x.rebarNumber1 = s.text();
        x.leastCenterDist = s.real();
        x.isCalByMMethod = s.flag();
        x.MmethodAccurate = s.text();
        x.bendStiffReduction = s.real();
        x.calLengthAlongBeam = s.text();
        // The three calculation lengths are texts, unlike the plain length of the pile above.
        x.calLengthFaceBeam = s.text();
        x.CalLengthOfPile = s.text();
        x.clearBottonFactor = s.real();
        x.tipDragProportion = s.real();
        x.CalSectionPos = s.text();
        x.hooping_type = s.text();
        x.hooping_diam = s.real();
        // The diameter is a number, but distance and length of the hooping are texts.
        x.hooping_dist = s.text();
        x.hooping_length = s.text();
        return x;
    }
};

// Counts are integers and distances are reals, in alternation. One count key starts with a small
// letter and the other, FaceBeamNumber, with a capital; the format keeps both as they are.
template <>
struct Record<PileRankFactor> : RecordDefaults {
    static constexpr const char* golden = "structure/tests/golden/PileRankFactor.json";
    static Keys keys() { return {"alongBeamNumber", "distAlongBeam", "FaceBeamNumber", "distFaceBeam"}; }
    static PileRankFactor sample(Sequence& s)
    {
        PileRankFactor x;
        x.alongBeamNumber = s.integer();
        x.distAlongBeam = s.real();
        x.FaceBeamNumber = s.integer();
        x.distFaceBeam = s.real();
        return x;
    }
};

// Twenty keys, with one nested object, pileRank. The reinforcement appears twice: six numeric
// members, and six with a trailing 1 that are texts.
template <>
struct Record<PileCap> : RecordDefaults {
    static constexpr const char* golden = "structure/tests/golden/PileCap.json";
    static Keys keys()
    {
        return {"capType", "capMaterial", "capThick", "capSideByBridge", "capSideFaceBridge", "isArrangInRank",
                "pileRank", "rebarMaterial", "rebarByBridgeD", "rebarByBridgeH", "rebarByBridgeN", "rebarFaceBridgeD",
                "rebarFaceBridgeH", "rebarFaceBridgeN", "rebarByBridgeD1", "rebarByBridgeH1", "rebarByBridgeN1",
                "rebarFaceBridgeD1", "rebarFaceBridgeH1", "rebarFaceBridgeN1"};
    }
    static PileCap sample(Sequence& s)
    {
        PileCap x;
        x.capType = s.text();
        x.capMaterial = s.text();
        x.capThick = s.real();
        x.capSideByBridge = s.real();
        x.capSideFaceBridge = s.real();
        // Fixed to true and not drawn, in step with pileRank being filled on the next line and
        // listed among the keys.
        x.isArrangInRank = true;
        x.pileRank = s.make<PileRankFactor>();
        x.rebarMaterial = s.text();
        x.rebarByBridgeD = s.real();
        x.rebarByBridgeH = s.real();
        // Of each group of three, D and H are reals and N is an integer. The variants ending in 1
        // take texts for all three.
        x.rebarByBridgeN = s.integer();
        x.rebarFaceBridgeD = s.real();
        x.rebarFaceBridgeH = s.real();
        x.rebarFaceBridgeN = s.integer();
        x.rebarByBridgeD1 = s.text();
        x.rebarByBridgeH1 = s.text();
        x.rebarByBridgeN1 = s.text();
        x.rebarFaceBridgeD1 = s.text();
        x.rebarFaceBridgeH1 = s.text();
        x.rebarFaceBridgeN1 = s.text();
        return x;
    }
};

// type is text in this class but an integer in UShapeExtended, though both share the keys
// material, type and strExPandInfo. Code that handles either one cannot read type in the same way.
template <>
struct Record<CubicExtended> : RecordDefaults {
    static constexpr const char* golden = "structure/tests/golden/CubicExtended.json";
    static Keys keys() { return {"material", "type", "sideByBridge", "sideFaceBridge", "strExPandInfo"}; }
    static CubicExtended sample(Sequence& s)
    {
        CubicExtended x;
        x.material = s.text();
        x.type = s.text();
        x.sideByBridge = s.real();
        x.sideFaceBridge = s.real();
        x.strExPandInfo = s.text();
        return x;
    }
};

// Nine keys: the three it shares with CubicExtended and six numbers for the shape. Left and right
// length are separate members, so their values must differ to show an exchange.
template <>
struct Record<UShapeExtended> : RecordDefaults {
    static constexpr const char* golden = "structure/tests/golden/UShapeExtended.json";
    static Keys keys()
    {
        return {"material", "type", "dAlfa", "dFrontLength", "dFrontWidth", "dLeftLength", "dRightLength", "dSideWidth",
                "strExPandInfo"};
    }
    static UShapeExtended sample(Sequence& s)
    {
        UShapeExtended x;
        x.material = s.text();
        x.type = s.integer();
        x.dAlfa = s.real();
        x.dFrontLength = s.real();
        x.dFrontWidth = s.real();
        x.dLeftLength = s.real();
        x.dRightLength = s.real();
        x.dSideWidth = s.real();
        x.strExPandInfo = s.text();
        return x;
    }
};

// Three elevations followed by a text. drillID is text, whereas the id_ of One_DrillHole is an
// integer, so the two are not compared directly.
template <>
struct Record<WashAndGeo> : RecordDefaults {
    static constexpr const char* golden = "structure/tests/golden/WashAndGeo.json";
    static Keys keys() { return {"fdnTopElev", "groundElev", "localElev", "drillID"}; }
    static WashAndGeo sample(Sequence& s)
    {
        WashAndGeo x;
        x.fdnTopElev = s.real();
        x.groundElev = s.real();
        x.localElev = s.real();
        x.drillID = s.text();
        return x;
    }
};

// type is among the keys although sample() never sets it, so the default value is written. The key
// list holds for that default; CubicExtended and UShapeExtended have records of their own and no
// key here.
template <>
struct Record<Foundation> : RecordDefaults {
    static constexpr const char* golden = "structure/tests/golden/Foundation.json";
    static Keys keys()
    {
        return {"name", "type", "pileFoundation", "pileCapFoundation", "wag", "dbeta", "foundationCenter"};
    }
    static Foundation sample(Sequence& s)
    {
        Foundation x;
        x.name = s.text();
        // The default type, a pile-cap foundation, writes the cap and its piles.
        x.pileFoundation = s.make<Pile>();
        x.pileCapFoundation = s.make<PileCap>();
        x.wag = s.make<WashAndGeo>();
        x.dbeta = s.real();
        x.foundationCenter = s.make<Point>();
        return x;
    }
};

// The name and reference line come before the offset, the same order of arguments that
// addLayoutItem takes. steelBarSecLayoutItem repeats these three keys and adds two.
template <>
struct Record<steelBarLayoutItem> : RecordDefaults {
    static constexpr const char* golden = "structure/tests/golden/steelBarLayoutItem.json";
    static Keys keys() { return {"m_name", "m_refLine", "m_dOffset"}; }
    static steelBarLayoutItem sample(Sequence& s)
    {
        steelBarLayoutItem x;
        x.m_name = s.text();
        x.m_refLine = s.text();
        x.m_dOffset = s.real();
        return x;
    }
};

// The keys of steelBarLayoutItem plus a total length and a list of start offsets, in the argument
// order of addSecLayoutItem.
template <>
struct Record<steelBarSecLayoutItem> : RecordDefaults {
    static constexpr const char* golden = "structure/tests/golden/steelBarSecLayoutItem.json";
    static Keys keys() { return {"m_name", "m_refLine", "m_dOffset", "m_totalLen", "m_offsetStartVec"}; }
    static steelBarSecLayoutItem sample(Sequence& s)
    {
        steelBarSecLayoutItem x;
        x.m_name = s.text();
        x.m_refLine = s.text();
        x.m_dOffset = s.real();
        x.m_totalLen = s.real();
        // Two offsets, since the order within the list carries meaning for a reader; the left one
        // is drawn first.
        x.m_offsetStartVec = {s.real(), s.real()};
        return x;
    }
};

// The nine keys written here are repeated by three derived classes below. A key added to this
// class has to be added to their lists as well, because derived items write the base keys into the
// same object.
template <>
struct Record<steelBarItem> : RecordDefaults {
    static constexpr const char* golden = "structure/tests/golden/steelBarItem.json";
    static Keys keys()
    {
        return {"m_name", "m_steelType", "m_bFrame", "m_nUtilityType", "m_dDiameter", "m_juxtaposition", "m_points",
                "m_layouts", "m_seclayouts"};
    }
    static steelBarItem sample(Sequence& s)
    {
        steelBarItem x;
        x.m_name = s.text();
        x.m_steelType = s.text();
        x.m_bFrame = s.flag();
        x.m_nUtilityType = s.integer();
        x.m_dDiameter = s.real();
        x.m_juxtaposition = s.integer();
        // The three lists have one element each, so the derived records get them filled too when
        // they make their base part.
        x.m_points = {s.make<refPoint>()};
        x.m_layouts = {s.make<steelBarLayoutItem>()};
        x.m_seclayouts = {s.make<steelBarSecLayoutItem>()};
        return x;
    }
};

// The nine base keys plus m_bCircleJM, m_fSpace and m_nLayout. The base part comes from the
// steelBarItem record, so a change in that sample also changes this golden text.
template <>
struct Record<lengthwaysSteelBarItem> : RecordDefaults {
    static constexpr const char* golden = "structure/tests/golden/lengthwaysSteelBarItem.json";
    static Keys keys()
    {
        return {"m_name", "m_steelType", "m_bFrame", "m_nUtilityType", "m_dDiameter", "m_juxtaposition", "m_points",
                "m_layouts", "m_seclayouts", "m_bCircleJM", "m_fSpace", "m_nLayout"};
    }
    static lengthwaysSteelBarItem sample(Sequence& s)
    {
        lengthwaysSteelBarItem x;
        // The cast selects the base part of x as the target, so the own members are not touched
        // and have to be set below.
        static_cast<steelBarItem&>(x) = s.make<steelBarItem>();
        x.m_bCircleJM = s.integer();
        x.m_fSpace = s.real();
        x.m_nLayout = s.integer();
        return x;
    }
};

// The base keys plus m_SpaceVec. slopeSteelBarItem has exactly the same key set, so a document
// does not show its class; in SteelBar the name of the list does.
template <>
struct Record<lengthwaysSteelSideWayBarItem> : RecordDefaults {
    static constexpr const char* golden = "structure/tests/golden/lengthwaysSteelSideWayBarItem.json";
    static Keys keys()
    {
        return {"m_name", "m_steelType", "m_bFrame", "m_nUtilityType", "m_dDiameter", "m_juxtaposition", "m_points",
                "m_layouts", "m_seclayouts", "m_SpaceVec"};
    }
    static lengthwaysSteelSideWayBarItem sample(Sequence& s)
    {
        lengthwaysSteelSideWayBarItem x;
        static_cast<steelBarItem&>(x) = s.make<steelBarItem>();
        x.m_SpaceVec = {s.real(), s.real()};
        return x;
    }
};

// Same shape as lengthwaysSteelSideWayBarItem, and the same draws in the same order. The two stay
// separate records because they are separate classes with their own golden files.
template <>
struct Record<slopeSteelBarItem> : RecordDefaults {
    static constexpr const char* golden = "structure/tests/golden/slopeSteelBarItem.json";
    static Keys keys()
    {
        return {"m_name", "m_steelType", "m_bFrame", "m_nUtilityType", "m_dDiameter", "m_juxtaposition", "m_points",
                "m_layouts", "m_seclayouts", "m_SpaceVec"};
    }
    static slopeSteelBarItem sample(Sequence& s)
    {
        slopeSteelBarItem x;
        static_cast<steelBarItem&>(x) = s.make<steelBarItem>();
        x.m_SpaceVec = {s.real(), s.real()};
        return x;
    }
};

// Eleven keys and no base class in common with the other bar items. Its keys are m_Name and
// m_SteelType with capitals, where steelBarItem has m_name and m_steelType.
template <>
struct Record<stirrupSteelItem> : RecordDefaults {
    static constexpr const char* golden = "structure/tests/golden/stirrupSteelItem.json";
    static Keys keys()
    {
        return {"m_Name", "m_SteelType", "m_StirrupType", "m_subSec", "m_HorizontalCount", "m_dDiameter",
                "m_HorizontalCountH", "m_dDiameterH", "m_dStart", "m_dDistance", "m_nLengthwaysCount"};
    }
    static stirrupSteelItem sample(Sequence& s)
    {
        stirrupSteelItem x;
        x.m_Name = s.text();
        x.m_SteelType = s.text();
        x.m_StirrupType = s.text();
        x.m_subSec = s.text();
        // Horizontal counts are integers and diameters are reals, in pairs: first the plain pair,
        // then the one ending in H.
        x.m_HorizontalCount = s.integer();
        x.m_dDiameter = s.real();
        x.m_HorizontalCountH = s.integer();
        x.m_dDiameterH = s.real();
        x.m_dStart = s.real();
        x.m_dDistance = s.real();
        // A real, because a count may have a fraction, as with the 123.45 stirrups of the
        // diaphragm in SteelBarTest.cpp.
        x.m_nLengthwaysCount = s.real();
        return x;
    }
};

// One element per list. The first three lists share the base keys of steelBarItem, so their
// elements differ in the own keys and in the drawn values.
template <>
struct Record<SteelBar> : RecordDefaults {
    static constexpr const char* golden = "structure/tests/golden/SteelBar.json";
    static Keys keys()
    {
        return {"m_name", "m_lengthwaysSteelBarList", "m_lengthwaysSteelSideWayBarList", "m_slopeSteelBarList",
                "m_stirrupSteelList"};
    }
    static SteelBar sample(Sequence& s)
    {
        SteelBar x;
        x.m_name = s.text();
        x.m_lengthwaysSteelBarList = {s.make<lengthwaysSteelBarItem>()};
        x.m_lengthwaysSteelSideWayBarList = {s.make<lengthwaysSteelSideWayBarItem>()};
        x.m_slopeSteelBarList = {s.make<slopeSteelBarItem>()};
        x.m_stirrupSteelList = {s.make<stirrupSteelItem>()};
        return x;
    }
};

// type is drawn freely instead of being derived from the node text. That fits the reader, which
// takes the stored type as it is and never works it out again.
template <>
struct Record<NodeSelectedInfo> : RecordDefaults {
    static constexpr const char* golden = "structure/tests/golden/NodeSelectedInfo.json";
    static Keys keys() { return {"component", "node", "m_select_method", "type"}; }
    static NodeSelectedInfo sample(Sequence& s)
    {
        NodeSelectedInfo x;
        x.component = s.text();
        x.node = s.text();
        x.m_select_method = s.integer();
        x.type = s.integer();
        return x;
    }
};

// Four keys of three kinds. The id is called id_ with a trailing underscore, as in the soil, rock,
// drill hole and material records; BoundarySupport and others use plain id.
template <>
struct Record<PierAbutSupport> : RecordDefaults {
    static constexpr const char* golden = "structure/tests/golden/PierAbutSupport.json";
    static Keys keys() { return {"m_strName", "m_nType", "m_dHorStiff", "id_"}; }
    static PierAbutSupport sample(Sequence& s)
    {
        PierAbutSupport x;
        x.m_strName = s.text();
        x.m_nType = s.integer();
        x.m_dHorStiff = s.real();
        x.id_ = s.integer();
        return x;
    }
};

// Ten keys. The two supports are given by name with a friction number each, so PierAbutSupport
// objects are not nested here but listed in PierAbut.
template <>
struct Record<PierAbutArrange> : RecordDefaults {
    static constexpr const char* golden = "structure/tests/golden/PierAbutArrange.json";
    static Keys keys()
    {
        return {"m_dMile", "m_strName", "m_nType", "m_vecComponent", "m_strSupport1", "m_dFrict1", "m_strSupport2",
                "m_dFrict2", "m_position_ui", "component_ids_"};
    }
    static PierAbutArrange sample(Sequence& s)
    {
        PierAbutArrange x;
        x.m_dMile = s.real();
        x.m_strName = s.text();
        x.m_nType = s.integer();
        // Texts and ids are two lists of equal length here, but they are filled by separate draws;
        // two elements each make a changed order visible.
        x.m_vecComponent = {s.text(), s.text()};
        x.m_strSupport1 = s.text();
        x.m_dFrict1 = s.real();
        x.m_strSupport2 = s.text();
        x.m_dFrict2 = s.real();
        x.m_position_ui = {s.make<HorPositionUI>()};
        x.component_ids_ = {s.integer(), s.integer()};
        return x;
    }
};

// The direction is an integer next to two texts. Name and type have the same kind, so an exchange
// of them shows just because the drawn texts differ.
template <>
struct Record<PierAbutLoad> : RecordDefaults {
    static constexpr const char* golden = "structure/tests/golden/PierAbutLoad.json";
    static Keys keys() { return {"m_strName", "m_strType", "m_nDir"}; }
    static PierAbutLoad sample(Sequence& s)
    {
        PierAbutLoad x;
        x.m_strName = s.text();
        x.m_strType = s.text();
        x.m_nDir = s.integer();
        return x;
    }
};

// Nine load members that differ in the last digit alone. Distinct numbers reveal a copied line in
// the reader or writer where one digit was not changed.
template <>
struct Record<PierAbutHorLoad> : RecordDefaults {
    static constexpr const char* golden = "structure/tests/golden/PierAbutHorLoad.json";
    static Keys keys()
    {
        return {"m_chain_index", "m_dLoad1", "m_dLoad2", "m_dLoad3", "m_dLoad4", "m_dLoad5", "m_dLoad6", "m_dLoad7",
                "m_dLoad8", "m_dLoad9"};
    }
    static PierAbutHorLoad sample(Sequence& s)
    {
        PierAbutHorLoad x;
        x.m_chain_index = s.integer();
        x.m_dLoad1 = s.real();
        x.m_dLoad2 = s.real();
        x.m_dLoad3 = s.real();
        x.m_dLoad4 = s.real();
        x.m_dLoad5 = s.real();
        x.m_dLoad6 = s.real();
        x.m_dLoad7 = s.real();
        x.m_dLoad8 = s.real();
        x.m_dLoad9 = s.real();
        return x;
    }
};

// Four reals, starting with the expansion coefficient. PierAbut nests one object of this class
// directly, not in a list, so it is present even in a document with empty lists.
template <>
struct Record<PierAbutTemperature> : RecordDefaults {
    static constexpr const char* golden = "structure/tests/golden/PierAbutTemperature.json";
    static Keys keys() { return {"m_dLinearExpanCoeff", "m_dIncreTemp", "m_dDecreTemp", "m_dCSEquDecreTemp"}; }
    static PierAbutTemperature sample(Sequence& s)
    {
        PierAbutTemperature x;
        x.m_dLinearExpanCoeff = s.real();
        x.m_dIncreTemp = s.real();
        x.m_dDecreTemp = s.real();
        x.m_dCSEquDecreTemp = s.real();
        return x;
    }
};

// Seven keys: four lists, one nested object and two integers. m_bFirstCreep and
// m_bInvolveDistribution are written as numbers in spite of their prefix.
template <>
struct Record<PierAbut> : RecordDefaults {
    static constexpr const char* golden = "structure/tests/golden/PierAbut.json";
    static Keys keys()
    {
        return {"m_vecSupport", "m_vecArrange", "m_vecLoad", "m_vecSuperStructHorLoad", "m_Temperature",
                "m_bFirstCreep", "m_bInvolveDistribution"};
    }
    static PierAbut sample(Sequence& s)
    {
        PierAbut x;
        x.m_vecSupport = {s.make<PierAbutSupport>()};
        x.m_vecArrange = {s.make<PierAbutArrange>()};
        x.m_vecLoad = {s.make<PierAbutLoad>()};
        x.m_vecSuperStructHorLoad = {s.make<PierAbutHorLoad>()};
        x.m_Temperature = s.make<PierAbutTemperature>();
        x.m_bFirstCreep = s.integer();
        x.m_bInvolveDistribution = s.integer();
        return x;
    }
};

// Twenty-five keys. Many other records contain a Node (beams, cables, segments, stability
// factors), so a change to this format or sample changes all of their golden texts.
template <>
struct Record<Node> : RecordDefaults {
    static constexpr const char* golden = "structure/tests/golden/Node.json";
    static Keys keys()
    {
        return {"id", "strBeginDist", "beginDist", "bSpeNode", "bStructBlock", "StructNameLeft", "StructNameRight",
                "specialName", "isOutLable", "bSpanLine", "bXuanBiLine", "isReduceMoment", "Section",
                "suddenChangeSection", "fitType", "constraintWidth", "constraintPos", "subWeb", "suddenChangeSubWeb",
                "addWeight", "refAxis", "originPt", "XAxis", "YAxis", "GJName"};
    }
    static Node sample(Sequence& s)
    {
        Node x;
        x.id = s.integer();
        // The distance is stored twice, as text and as a number. The sample draws them
        // independently, so the text does not have to describe the number.
        x.strBeginDist = s.text();
        x.beginDist = s.real();
        // Both flags are fixed to true, while the four flags after the names are drawn. The key
        // list above belongs to this state of the two.
        x.bSpeNode = true;
        x.bStructBlock = true;
        x.StructNameLeft = s.text();
        x.StructNameRight = s.text();
        x.specialName = s.text();
        x.isOutLable = s.flag();
        x.bSpanLine = s.flag();
        x.bXuanBiLine = s.flag();
        x.isReduceMoment = s.flag();
        x.Section = s.text();
        x.suddenChangeSection = s.text();
        x.fitType = s.text();
        x.constraintWidth = s.real();
        x.constraintPos = s.text();
        x.subWeb = s.text();
        x.suddenChangeSubWeb = s.text();
        x.addWeight = s.real();
        x.refAxis = s.text();
        // Origin is a Point with type and factor, the axes are Direct objects without them, so the
        // three nested objects do not have the same keys.
        x.originPt = s.make<Point>();
        x.XAxis = s.make<Direct>();
        x.YAxis = s.make<Direct>();
        x.GJName = s.text();
        return x;
    }
};

// Element of sectionDefGroup in WebRodGroup. webRodNumber and installStage are texts, so a number
// in the document would be of the wrong kind for them.
template <>
struct Record<SectionDef> : RecordDefaults {
    static constexpr const char* golden = "structure/tests/golden/SectionDef.json";
    static Keys keys() { return {"webRodNumber", "NodePos", "SectionName", "beta", "installStage"}; }
    static SectionDef sample(Sequence& s)
    {
        SectionDef x;
        x.webRodNumber = s.text();
        x.NodePos = s.real();
        x.SectionName = s.text();
        x.beta = s.real();
        x.installStage = s.text();
        return x;
    }
};

// Fourteen keys with two lists. The number and its left and right variants are texts, and nSegment
// is the one integer besides id.
template <>
struct Record<WebRodGroup> : RecordDefaults {
    static constexpr const char* golden = "structure/tests/golden/WebRodGroup.json";
    static Keys keys()
    {
        return {"id", "name", "number", "leftNumberMode", "leftNumber", "rightNumberMode", "rightNumber",
                "sectionDefGroup", "checkType", "GJTemplate", "weightFactor", "stableFactorGroup", "nSegment",
                "RigidArmlength"};
    }
    static WebRodGroup sample(Sequence& s)
    {
        WebRodGroup x;
        x.id = s.integer();
        x.name = s.text();
        x.number = s.text();
        x.leftNumberMode = s.text();
        x.leftNumber = s.text();
        x.rightNumberMode = s.text();
        x.rightNumber = s.text();
        x.sectionDefGroup = {s.make<SectionDef>()};
        x.checkType = s.text();
        x.GJTemplate = s.text();
        x.weightFactor = s.real();
        // The same element class as StableFactorGroupSteel in BeamGJ, under another key name.
        x.stableFactorGroup = {s.make<StableFactorSteel>()};
        x.nSegment = s.integer();
        x.RigidArmlength = s.real();
        return x;
    }
};

// Ten lists with one element each, which makes this the widest golden text: a format change in
// nearly any nested class reaches it. The lists are assigned directly, without the add functions
// that ReaderStressTest.cpp uses.
template <>
struct Record<BridgeModel> : RecordDefaults {
    static constexpr const char* golden = "structure/tests/golden/BridgeModel.json";
    static Keys keys()
    {
        return {"userCoordSystems", "controlLines", "beamGJGroup", "cableGroups", "mainCables2D", "mainCables3D",
                "founds", "webRods", "rigidArmGroup", "stiffeningRibTable"};
    }
    static BridgeModel sample(Sequence& s)
    {
        BridgeModel x;
        x.userCoordSystems = {s.make<userCoord>()};
        x.controlLines = {s.make<ControlPolyLine>()};
        x.beamGJGroup = {s.make<BeamGJ>()};
        x.cableGroups = {s.make<CableGroup>()};
        x.mainCables2D = {s.make<MainCable2D>()};
        x.mainCables3D = {s.make<MainCable3D>()};
        x.founds = {s.make<Foundation>()};
        x.webRods = {s.make<WebRodGroup>()};
        x.rigidArmGroup = {s.make<RigidArm>()};
        // MRib is the one element class here without a specialization in this header, so its
        // record has to come from an included one.
        x.stiffeningRibTable = {s.make<MRib>()};
        return x;
    }
};

// The key Curve starts with a capital, while workPlane and origin do not. Origin and curve points
// are Point objects, the two axes are Direct objects.
template <>
struct Record<Polyline2D> : RecordDefaults {
    static constexpr const char* golden = "structure/tests/golden/Polyline2D.json";
    static Keys keys() { return {"workPlane", "Curve", "origin", "XAxis", "YAxis"}; }
    static Polyline2D sample(Sequence& s)
    {
        Polyline2D x;
        x.workPlane = s.text();
        x.Curve = {s.make<Point>()};
        x.origin = s.make<Point>();
        x.XAxis = s.make<Direct>();
        x.YAxis = s.make<Direct>();
        return x;
    }
};

// Two curves of points, without the origin and axes of Polyline2D. No other sample in this header
// contains this class, so its format is covered by its own record alone.
template <>
struct Record<Polyline3D> : RecordDefaults {
    static constexpr const char* golden = "structure/tests/golden/Polyline3D.json";
    static Keys keys() { return {"planeCurve", "vertCurve"}; }
    static Polyline3D sample(Sequence& s)
    {
        Polyline3D x;
        x.planeCurve = {s.make<Point>()};
        x.vertCurve = {s.make<Point>()};
        return x;
    }
};

// The text in type goes with the curve that is written: for 2D the keys hold pl2D and no entry for
// a 3D curve.
template <>
struct Record<ControlPolyLine> : RecordDefaults {
    static constexpr const char* golden = "structure/tests/golden/ControlPolyLine.json";
    static Keys keys() { return {"id", "typeID", "name", "length", "type", "pl2D"}; }
    static ControlPolyLine sample(Sequence& s)
    {
        ControlPolyLine x;
        x.id = s.integer();
        x.typeID = s.integer();
        x.name = s.text();
        x.length = s.real();
        // A fixed text instead of a drawn one. A drawn text would name no curve type, and the key
        // list is the one for 2D.
        x.type = "2D";
        x.pl2D = s.make<Polyline2D>();
        return x;
    }
};

// Origin first, then the two directions, then name and plantZ. The name is the fourth key here,
// not the first as in many other records; the draws follow that order.
template <>
struct Record<userCoord> : RecordDefaults {
    static constexpr const char* golden = "structure/tests/golden/userCoord.json";
    static Keys keys() { return {"origin", "xDir", "yDir", "name", "plantZ"}; }
    static userCoord sample(Sequence& s)
    {
        userCoord x;
        x.origin = s.make<Point>();
        x.xDir = s.make<Direct>();
        x.yDir = s.make<Direct>();
        x.name = s.text();
        x.plantZ = s.real();
        return x;
    }
};

// Both ends are complete Node objects and not references by name or id, so the document is much
// larger than its four keys suggest and repeats the Node format twice with different values.
template <>
struct Record<SlopeCable> : RecordDefaults {
    static constexpr const char* golden = "structure/tests/golden/SlopeCable.json";
    static Keys keys() { return {"name", "nodeLeft", "nodeRight", "dArea"}; }
    static SlopeCable sample(Sequence& s)
    {
        SlopeCable x;
        x.name = s.text();
        x.nodeLeft = s.make<Node>();
        x.nodeRight = s.make<Node>();
        x.dArea = s.real();
        return x;
    }
};

// Sixteen keys. Left and right members come in pairs (mode, number, anchor position), and
// isDrawLeft has no counterpart for the right side.
template <>
struct Record<CableGroup> : RecordDefaults {
    static constexpr const char* golden = "structure/tests/golden/CableGroup.json";
    static Keys keys()
    {
        return {"id", "name", "slopeNumberName", "cableNumber", "isSubGroup", "mainGroupName", "leftNumberMode",
                "leftNumber", "rightNumberMode", "rightNumber", "leftAnchorPos", "rightAnchorPos", "isDrawLeft",
                "materialName", "area", "areaMap"};
    }
    static CableGroup sample(Sequence& s)
    {
        CableGroup x;
        x.id = s.integer();
        x.name = s.text();
        x.slopeNumberName = s.text();
        x.cableNumber = s.integer();
        // Fixed to true, in step with mainGroupName, which is drawn on the next line and is part
        // of the key list.
        x.isSubGroup = true;
        x.mainGroupName = s.text();
        x.leftNumberMode = s.text();
        x.leftNumber = s.text();
        x.rightNumberMode = s.text();
        x.rightNumber = s.text();
        x.leftAnchorPos = s.text();
        x.rightAnchorPos = s.text();
        x.isDrawLeft = s.flag();
        x.materialName = s.text();
        x.area = s.real();
        // Filled with two bare numbers in spite of the word Map in its name; the first is drawn
        // first.
        x.areaMap = {s.real(), s.real()};
        return x;
    }
};

// Thirteen keys. bvertGj has a small v and bVertSection a capital one; a reader using the wrong
// case would not find the key.
template <>
struct Record<GJInfor> : RecordDefaults {
    static constexpr const char* golden = "structure/tests/golden/GJInfor.json";
    static Keys keys()
    {
        return {"name", "checkType", "GJTemplate", "weightFactor", "loadAge", "calLength", "calLength2", "beta",
                "referAxis", "bvertGj", "bVertSection", "bMirrorSection", "bShowJJL"};
    }
    static GJInfor sample(Sequence& s)
    {
        GJInfor x;
        x.name = s.text();
        x.checkType = s.text();
        x.GJTemplate = s.text();
        x.weightFactor = s.real();
        x.loadAge = s.real();
        // calLength and calLength2 are both reals, so distinct draws are needed to notice one
        // being read for the other.
        x.calLength = s.real();
        x.calLength2 = s.real();
        x.beta = s.real();
        x.referAxis = s.text();
        x.bvertGj = s.flag();
        x.bVertSection = s.flag();
        x.bMirrorSection = s.flag();
        x.bShowJJL = s.flag();
        return x;
    }
};

// Start and end are texts here, while DeckCrack has a numeric startPosition. BeamGJ and both main
// cable classes nest this record under the key lcInformation.
template <>
struct Record<LocationInfo> : RecordDefaults {
    static constexpr const char* golden = "structure/tests/golden/LocationInfo.json";
    static Keys keys() { return {"controlLine", "startPosition", "endPosition"}; }
    static LocationInfo sample(Sequence& s)
    {
        LocationInfo x;
        x.controlLine = s.text();
        x.startPosition = s.text();
        x.endPosition = s.text();
        return x;
    }
};

// Two numbers. The second key is endPostion, spelled like the member and unlike the endPosition of
// LocationInfo; both spellings are part of the format and must not be made alike.
template <>
struct Record<DeckCrack> : RecordDefaults {
    static constexpr const char* golden = "structure/tests/golden/DeckCrack.json";
    static Keys keys() { return {"startPosition", "endPostion"}; }
    static DeckCrack sample(Sequence& s)
    {
        DeckCrack x;
        x.startPosition = s.real();
        x.endPostion = s.real();
        return x;
    }
};

// A position and a factor, both reals, so the order of the two draws decides which value stands
// for which. BeamGJ holds a list of them in shearFactorGroup.
template <>
struct Record<ShearFactor> : RecordDefaults {
    static constexpr const char* golden = "structure/tests/golden/ShearFactor.json";
    static Keys keys() { return {"pos", "factor"}; }
    static ShearFactor sample(Sequence& s)
    {
        ShearFactor x;
        x.pos = s.real();
        x.factor = s.real();
        return x;
    }
};

// checkNode is a complete Node object and not the text of a node. MyBuck is also a key of
// StableFactorSteel, with the same kind but in a different set of keys.
template <>
struct Record<StableFactorComposit> : RecordDefaults {
    static constexpr const char* golden = "structure/tests/golden/StableFactorComposit.json";
    static Keys keys() { return {"checkNode", "sideUnstableFactor", "MyBuck"}; }
    static StableFactorComposit sample(Sequence& s)
    {
        StableFactorComposit x;
        x.checkNode = s.make<Node>();
        x.sideUnstableFactor = s.real();
        x.MyBuck = s.real();
        return x;
    }
};

// Eight keys: a name, a length and two groups of three numbers, for Y and for Z. The groups have
// the same structure, so values that differ throughout are what shows an exchange between them.
template <>
struct Record<StableFactorSteel> : RecordDefaults {
    static constexpr const char* golden = "structure/tests/golden/StableFactorSteel.json";
    static Keys keys()
    {
        return {"strName", "calLength", "YRotFactor", "MyFactor", "MyBuck", "ZRotFactor", "MzFactor", "MzBuck"};
    }
    static StableFactorSteel sample(Sequence& s)
    {
        StableFactorSteel x;
        x.strName = s.text();
        x.calLength = s.real();
        x.YRotFactor = s.real();
        x.MyFactor = s.real();
        x.MyBuck = s.real();
        x.ZRotFactor = s.real();
        x.MzFactor = s.real();
        x.MzBuck = s.real();
        return x;
    }
};

// Contains GJName three times, once at this level and once inside each end node. The three texts
// are drawn separately, so a reader that takes one from the wrong level is noticed.
template <>
struct Record<Segment> : RecordDefaults {
    static constexpr const char* golden = "structure/tests/golden/Segment.json";
    static Keys keys() { return {"name", "direct", "startNode", "endNode", "GJName"}; }
    static Segment sample(Sequence& s)
    {
        Segment x;
        x.name = s.text();
        x.direct = s.text();
        x.startNode = s.make<Node>();
        x.endNode = s.make<Node>();
        x.GJName = s.text();
        return x;
    }
};

// Thirteen keys. AxisLine holds a complete ControlPolyLine and not just its name, so the 2D sample
// of that class, with its curve, is part of this golden text.
template <>
struct Record<PierGroup> : RecordDefaults {
    static constexpr const char* golden = "structure/tests/golden/PierGroup.json";
    static Keys keys()
    {
        return {"name", "AxisLine", "distFromStart", "obliqueAngle", "horiArrang", "vertPosition", "height",
                "pileCapSize", "pileArrang", "pileD", "pileL", "isUnit", "geologicalDrilling"};
    }
    static PierGroup sample(Sequence& s)
    {
        PierGroup x;
        x.name = s.text();
        x.AxisLine = s.make<ControlPolyLine>();
        x.distFromStart = s.real();
        x.obliqueAngle = s.real();
        // The arrangement members and pileCapSize are texts, whereas height, pileD and pileL are
        // reals.
        x.horiArrang = s.text();
        x.vertPosition = s.real();
        x.height = s.real();
        x.pileCapSize = s.text();
        x.pileArrang = s.text();
        x.pileD = s.real();
        x.pileL = s.real();
        x.isUnit = s.flag();
        x.geologicalDrilling = s.text();
        return x;
    }
};

// The material type is a text and the id an integer. The record appears as the nested m_MatInfo of
// MaterialDefine, where a second id exists at the outer level.
template <>
struct Record<MatInfo> : RecordDefaults {
    static constexpr const char* golden = "structure/tests/golden/MatInfo.json";
    static Keys keys() { return {"m_strName", "m_MatType", "id_"}; }
    static MatInfo sample(Sequence& s)
    {
        MatInfo x;
        x.m_strName = s.text();
        x.m_MatType = s.text();
        x.id_ = s.integer();
        return x;
    }
};

// Its own id key is id, while the nested MatInfo uses id_; both are integers with different
// values. shrinkage_factor_ and creep_factor_ keep their trailing underscore as keys, and
// fly_ash_dosage has none.
template <>
struct Record<MaterialDefine> : RecordDefaults {
    static constexpr const char* golden = "structure/tests/golden/MaterialDefine.json";
    static Keys keys()
    {
        return {"m_MatInfo", "m_strCodeName", "m_strRemarks", "fly_ash_dosage", "shrinkage_factor_", "creep_factor_",
                "id"};
    }
    static MaterialDefine sample(Sequence& s)
    {
        MaterialDefine x;
        x.m_MatInfo = s.make<MatInfo>();
        x.m_strCodeName = s.text();
        x.m_strRemarks = s.text();
        x.fly_ash_dosage = s.real();
        x.shrinkage_factor_ = s.real();
        x.creep_factor_ = s.real();
        x.id = s.integer();
        return x;
    }
};

// A wrapper with a single list, like TranDrillHole. One element takes the check down through
// MaterialDefine to MatInfo.
template <>
struct Record<TranMaterialDefine> : RecordDefaults {
    static constexpr const char* golden = "structure/tests/golden/TranMaterialDefine.json";
    static Keys keys() { return {"m_vecMaterialDefine"}; }
    static TranMaterialDefine sample(Sequence& s)
    {
        TranMaterialDefine x;
        x.m_vecMaterialDefine = {s.make<MaterialDefine>()};
        return x;
    }
};

// Three texts in the order that addRibItem takes them: the part it belongs to, the rib type, the
// side. The kinds are equal, so just the values tell the members apart.
template <>
struct Record<ribItem> : RecordDefaults {
    static constexpr const char* golden = "structure/tests/golden/ribItem.json";
    static Keys keys() { return {"m_masterName", "m_typeName", "m_layoutSide"}; }
    static ribItem sample(Sequence& s)
    {
        ribItem x;
        x.m_masterName = s.text();
        x.m_typeName = s.text();
        x.m_layoutSide = s.text();
        return x;
    }
};

// The rib list comes first in the draw order, then start, distance and count. m_nLengthwaysCount
// is a real, so whole numbers are written with .0.
template <>
struct Record<stiffeningRibItem> : RecordDefaults {
    static constexpr const char* golden = "structure/tests/golden/stiffeningRibItem.json";
    static Keys keys() { return {"m_ribItem", "m_dStart", "m_dDistance", "m_nLengthwaysCount"}; }
    static stiffeningRibItem sample(Sequence& s)
    {
        stiffeningRibItem x;
        x.m_ribItem = {s.make<ribItem>()};
        x.m_dStart = s.real();
        x.m_dDistance = s.real();
        x.m_nLengthwaysCount = s.real();
        return x;
    }
};

// Thirteen keys. The horizontal count is an integer with a default of 1, the lengthwise count a
// real; both have the n prefix.
template <>
struct Record<shearConnectionItem> : RecordDefaults {
    static constexpr const char* golden = "structure/tests/golden/shearConnectionItem.json";
    static Keys keys()
    {
        return {"m_type", "m_subSec", "m_nHorizontalCount", "m_dDiameter", "m_dTensileStrength", "m_dStudEs",
                "m_dCircularHoleDiameter", "m_kkb_thickness", "m_kkb_cl_name", "m_gccj_cl_name", "m_dStart",
                "m_dDistance", "m_nLengthwaysCount"};
    }
    static shearConnectionItem sample(Sequence& s)
    {
        shearConnectionItem x;
        x.m_type = s.text();
        x.m_subSec = s.text();
        x.m_nHorizontalCount = s.integer();
        x.m_dDiameter = s.real();
        x.m_dTensileStrength = s.real();
        x.m_dStudEs = s.real();
        x.m_dCircularHoleDiameter = s.real();
        x.m_kkb_thickness = s.real();
        // The two names are texts drawn after the thickness; they sit between reals, so the draw
        // order has to follow the key list closely.
        x.m_kkb_cl_name = s.text();
        x.m_gccj_cl_name = s.text();
        x.m_dStart = s.real();
        x.m_dDistance = s.real();
        x.m_nLengthwaysCount = s.real();
        return x;
    }
};

// Both lists are filled. The connections are drawn before the ribs, and swapping the two lines
// would give every nested value a different draw.
template <>
struct Record<StiffeningRib> : RecordDefaults {
    static constexpr const char* golden = "structure/tests/golden/StiffeningRib.json";
    static Keys keys() { return {"m_name", "m_shearConnectionList", "m_stiffeningRibList"}; }
    static StiffeningRib sample(Sequence& s)
    {
        StiffeningRib x;
        x.m_name = s.text();
        x.m_shearConnectionList = {s.make<shearConnectionItem>()};
        x.m_stiffeningRibList = {s.make<stiffeningRibItem>()};
        return x;
    }
};

// In parts, one source each, so they compile in parallel; the tests are
// numbered as in one list (see NumberedFrom).
using StructureRecordsPart1 =
    testing::Types<HorPositionUI, ForcedDisplacement, ForcedDisplacementInfo, CableNode, StiffnessPtr, Characteristic,
                   NonlinearConnection, MainCable3D, refPoint, PositionInfo, MainCable2D, SegmentSelectedInfo,
                   ElasticConnection, FreedomRelease, BeamGJ, TranSoil, TranRock, TranGeology, GSupport, ESupport,
                   BoundarySupport, RigidArm, tendonLayoutItem, tendonConnector, tendonItem, tendonPW,
                   verticalTendonItem, tendonMaterial>;
using StructureRecordsPart2 =
    testing::Types<Tendon, Point, Direct, TranDrillHole_SoilRock, One_DrillHole, TranDrillHole, MasterSlaveConstraint,
                   Pile, PileRankFactor, PileCap, CubicExtended, UShapeExtended, WashAndGeo, Foundation,
                   steelBarLayoutItem, steelBarSecLayoutItem, steelBarItem, lengthwaysSteelBarItem,
                   lengthwaysSteelSideWayBarItem, slopeSteelBarItem, stirrupSteelItem, SteelBar, NodeSelectedInfo,
                   PierAbutSupport, PierAbutArrange, PierAbutLoad, PierAbutHorLoad, PierAbutTemperature>;
using StructureRecordsPart3 =
    testing::Types<PierAbut, Node, SectionDef, WebRodGroup, BridgeModel, Polyline2D, Polyline3D, ControlPolyLine,
                   userCoord, SlopeCable, CableGroup, GJInfor, LocationInfo, DeckCrack, ShearFactor,
                   StableFactorComposit, StableFactorSteel, Segment, PierGroup, MatInfo, MaterialDefine,
                   TranMaterialDefine, ribItem, stiffeningRibItem, shearConnectionItem, StiffeningRib>;

} // namespace contract
