#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "core/Export.h"
#include "structure/GJInfor.h"
#include "structure/Node.h"

namespace Spanwork {

// A component laid along a named control line between two position texts,
// with its information record, its nodes and its check data.
class SPANCORE_API BeamGJ {
public:
    // Both draw an ID; the named one also sets the shear length "3.3".
    BeamGJ();
    explicit BeamGJ(const std::string& name);

    const std::string& getName() const;
    // Also renames the owner of every node.
    void SetGJName(const std::string& name);
    void setCheckType(const std::string& checkType);
    void setBaseData(const std::string& CheckType, const std::string& GJTemplate);
    void setInfo(bool bvertGJ, bool bVertSection, bool bMirrorSection);
    void addStableFactor(const std::string& strName, double calLength, double YRotFactor, double MyFactor,
                         double MyBuck, double ZRotFactor, double MzFactor, double MzBuck);

    // Node building. Nodes outside the component or too close to others are
    // dropped silently; new nodes are appended unsorted. Every step must be
    // greater than 0: a step of 0 or below (minus infinity too) raises
    // std::invalid_argument naming it, before anything changes. A start,
    // step or position that is NaN or infinite otherwise adds nothing.
    void addNode(Node node);
    void addNodes(double start, double step, int32_t count);
    // A node every step from the start, strictly below the length. A step so
    // small that the length asks for more than maxStepCount candidates raises
    // std::invalid_argument, as a count addNodes could not take.
    void densify(double step);
    // Divides the ranges between the nodes of each index pair (0-based);
    // pairs outside the list are skipped. A range that the step would divide
    // into more than maxStepCount pieces raises std::invalid_argument before
    // any node is added.
    void addNodeScope(const std::vector<std::pair<int32_t, int32_t>>& pairs, double step);
    // Densifies the ranges between consecutive special nodes; ranges touching
    // a node whose name holds "M" use markedStep. Both steps are checked
    // before anything changes, and every range (once the nodes are in
    // order) before any is divided, as addNodeScope checks them.
    void autoDensify(double step, double markedStep);
    // The placed node, or null. A special node closer than 0.03 is replaced
    // as a whole. The pointer is valid until the next insertion or sort.
    Node* addSpecNode(double position, const std::string& name);
    void addSpecNodes(double start, double step, int32_t count, const std::string& prefix);

    // The most candidates a step may ask densify, addNodeScope or
    // autoDensify for: 2^31 - 1, the largest count addNodes takes.
    static constexpr int64_t maxStepCount = 2147483647;
    // False, with the name of the first special node closer than 0.03, when
    // there is one; the name is left alone otherwise.
    bool checkSpecNode(double position, std::string& name) const;

    // Look-ups (setSection, setConstruction, addSpecNode's search for a close
    // special node) remember what they learnt of nodesInGJ: that it is in
    // order, and where each special name and special node lies, so an
    // untouched list is not scanned again. The members keep this right, and
    // a list that grew, shrank or moved to new storage is noticed. After
    // editing nodesInGJ in place (a position or position text, a special
    // name or mark, the order, or assigning a list of the same size), call
    // nodesEdited() or sortNodes(true) before the next look-up. The Python
    // module's node references and list assignment call it themselves.
    void nodesEdited();
    // True checks the order afresh and sorts when needed; false does nothing.
    void sortNodes(bool sort);
    // Always checks the list itself.
    bool isNodeSorted() const;

    // Side "L" sets the node's section, any other side its sudden-change section.
    void setSection(const std::string& node, const std::string& side, const std::string& sectionName);
    // The block runs from the start node (its right-hand block) to the end
    // node (its left-hand block).
    void setConstruction(const std::string& startNode, const std::string& endNode, const std::string& blockName);

    // Copied with the component; nothing fills, writes or reads it.
    std::vector<Node> spareNodes;
    int64_t id = 0;
    GJInfor beamInfo;
    LocationInfo lcInformation;
    std::vector<Node> nodesInGJ;
    std::string startAndEndShearLength;
    std::vector<DeckCrack> DeckCrackGroup;
    std::vector<StableFactorComposit> StableFactorGroupComposit;
    std::vector<StableFactorSteel> StableFactorGroupSteel;
    std::vector<ShearFactor> shearFactorGroup;
    // Old special name -> name of the node that replaced it. Not written.
    std::map<std::string, std::string> specNodeRenames;
    // Length of the control line under the component. Not written.
    double beamLength = 0.0;

private:
    // What the component knows of nodesInGJ while the list keeps the
    // buffer and size it had when this was brought up to date: whether it is
    // in order (with the first place of each special name), and where its
    // special nodes lie. Copies start knowing nothing.
    struct NodeLookups {
        NodeLookups() = default;
        NodeLookups(const NodeLookups&) noexcept {}
        NodeLookups& operator=(const NodeLookups&) noexcept
        {
            inOrder = false;
            specialsKnown = false;
            return *this;
        }
        ~NodeLookups() = default;

        const Node* data = nullptr;
        std::size_t size = 0;
        bool inOrder = false;
        std::map<std::string, std::size_t> firstByName;
        bool specialsKnown = false;
        std::multimap<double, std::size_t> specials;
    };

    // The lookups, forgotten first when the list's buffer or size changed.
    NodeLookups& lookups();
    // True when the list is in order, known or checked now.
    bool checkOrder();
    // Sorts unless the list is in order.
    void orderNodes();
    Node* findNode(const std::string& name);
    // The place of the first special node closer than 0.03, or the size.
    std::size_t closeSpecialNode(double position);
    Node* findNodeByDist(double position);
    // Digits: the place in the (sorted) list, clamped to it; anything else a
    // special name. An overflowing number raises std::out_of_range.
    Node* findNodeWithNameOrNum(const std::string& text, bool sort);
    double getBeamLength() const;
    // addNodeScope once its step is checked (NaN and infinity add nothing).
    void divideRanges(const std::vector<std::pair<int32_t, int32_t>>& pairs, double step);

    NodeLookups lookups_;
};

// A position text in metres against a span: "L"/"l" the span, a text without
// "L" its leading number, "factor*L" the factor times the span, else 0.
SPANCORE_API double spanFactorLength(const std::string& text, double span);

SPANCORE_API void to_json(nlohmann::json& j, const BeamGJ& beam);
SPANCORE_API void from_json(const nlohmann::json& j, BeamGJ& beam);

} // namespace Spanwork
