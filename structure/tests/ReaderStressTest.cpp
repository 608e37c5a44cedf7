/*
 * Feeds altered JSON documents to the readers of seven model classes and accepts two outcomes, a
 * completed read or an exception of the JSON library. A filled object is built per class and
 * written as JSON; collectPointers lists the position of each value, replacementsFor gives
 * substitutes for it, and the test body reads one changed copy at a time. StressCase hides the
 * class behind two functions, so one test body serves them all. Object members are replaced and
 * deleted, array elements are just replaced.
 */
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <ostream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/KQ4ModelGeneral.h"
#include "core/KQ4TLModel.h"
#include "structure/BridgeModel.h"
#include "structure/Foundation.h"
#include "structure/PierAbut.h"
#include "structure/SteelBar.h"
#include "structure/Tendon.h"

using namespace Spanwork;
using json = nlohmann::json;

// Filled documents of the main classes are changed one value at a time (its
// kind swapped, a huge or tiny number, its key deleted) and read back. Each
// variant must read, or raise one of the errors the readers document (the
// JSON library's exceptions); none may crash or trip a sanitizer.

namespace {

// Fills the model through its add functions. The line comes first because both beams take it as an
// argument, and the rigid arm comes after the beams because it names G1 and G2.
BridgeModel filledModel()
{
    BridgeModel model;
    ControlPolyLine* line = model.addControlLine2D("主线", "平面");
    line->addPoint(0, 0);
    line->addSpecPoint(30, 0, "圆弧", "0.5,0");
    line->addPoint(60, 0);
    BeamGJ* beam = model.addBeamByLine("G1", *line, "0", "L");
    beam->densify(15);
    beam->addSpecNode(30, "S1")->bSpanLine = true;
    beam->setConstruction("L", "S1", "S0");
    beam->setSection("1", "L", "T梁");
    model.addBeamByLine("G2", *line, "0", "L");
    model.addCapPile(Point(1, 2), 2, 6, 8, 1.2, 30, 2, 2);
    model.addMainCable2D(Point(0, 10), Point(60, 10), 5, 4, 0);
    CableNode node;
    model.addMainCable3D({node, node});
    model.addSlopeCableGroupByNumber("1", "2", 2);
    model.addWebRodGroupByNumber("1", "2", 2, 2);
    model.addRigidArm({{"G1", "L"}, {"G2", "L"}});
    MRib rib;
    rib.addParameters("1");
    model.addRib(rib);
    model.addUserCoord(model.addUserCoord("坐标1"));
    return model;
}

PierAbut filledPierAbut()
{
    PierAbut p;
    p.addSupport("盆式支座", 1, 1500.0);
    // setPierData hands back an arrangement that the caller owns. It is filled here, dereferenced
    // for addArrange, and freed when the function ends.
    std::unique_ptr<PierAbutArrange> arrange = p.setPierData(120.5, "1号墩", 1, "盆式支座", 0.03, "板式支座", 0.05);
    arrange->addComponent("墩柱1");
    arrange->addPos("节点", "主梁", "12");
    arrange->component_ids_ = {3001};
    p.addArrange(*arrange);
    p.addLoad("制动力", "汽车", 1);
    p.addHorLoad(2, 10, 20, 30, 40, 50, 60, 70, 80, 90);
    p.setTemperature(1e-5, 20.0, 25.0, 15.0);
    return p;
}

// Gets its foundation by way of a model, as addCapPile fills one from plain numbers. The return
// value is a copy, so it outlives the local model; at(0) would throw if addCapPile had stored
// nothing.
Foundation filledFoundation()
{
    BridgeModel model;
    model.addCapPile(Point(1, 2), 2, 6, 8, 1.2, 30, 2, 3);
    return model.founds.at(0);
}

KQ4ModelGeneral filledGeneral()
{
    KQ4ModelGeneral g;
    g.SetCommonItem("说明", "2015公路规范", 1.0, 0.55, "Ⅱ类", "空间杆系");
    g.SetConstraints("Fx;Fy", 1, 0, 1, 0, 1, 0);
    g.SetCalcSetting(1, 1, 3, 1, 1, 1, 0.85, 1, 2, {{3, 2}});
    g.addVecSubDiv(10, 4);
    g.addComponentGroup("组1", {"左边梁", "G2"});
    g.addNodeSet({"G1.1", "G2.1"});
    g.addPosComponent("左边梁");
    return g;
}

KQ4TLModel filledTLModel()
{
    KQ4TLModel m("正交", "比拟正交异性板法");
    m.SetStructInfo_GM({5, 30, 2.4, 0.3, 0.2, 0.02, 0.01, 1.2, 0.2, 0.18, 0.43});
    m.SetStructInfo_GJ(29.0, 0.4, {1.0}, {0.1}, {0.01}, {0.5}, {0.05}, {0.6}, {0.06}, {1, 0});
    TL_LoadInfo load;
    load.SetQicheType("2015公路规范");
    load.addSpecialLoad(140.0, 1.8);
    load.addDcekLayout("车行道", 7.5, 2, 0.0, 0);
    m.SetLoadInfo(load);
    return m;
}

// Every list holds one element, so every key of every record is in the document.
Tendon filledTendon()
{
    Tendon t;
    t.m_name = "左边梁";
    tendonItem item;
    item.addRefPoint("D1", "顶缘线", -3000, -100, 0, 0);
    item.addTendonLayoutItem("N1", "梁体中心", 0, "", "N", 1);
    item.addTendonConnector("D1", -350.5, "从左到右");
    t.addtendon(item);
    tendonPW pw;
    pw.addRefPoint("左端线", "梁体中心", 0, 0, 0, 0);
    t.addTendonPW(pw);
    verticalTendonItem vertical;
    t.addVerticalTendonItem(vertical);
    tendonMaterial material;
    t.addTendonMaterial(material);
    return t;
}

SteelBar filledSteelBar()
{
    SteelBar bar;
    steelBarItem base;
    base.addRefPoint("左端线", "顶缘线", 0, -35, 0, 0);
    base.addLayoutItem("ZJ1", "梁体中心", -100);
    base.addSecLayoutItem("S1", "梁体中心", 10, 2000, {0, 150.5});
    lengthwaysSteelBarItem lengthways;
    lengthways.SetBase(base);
    bar.addLengthwaysSteelBarItem(lengthways);
    lengthwaysSteelSideWayBarItem side;
    side.SetBase(base);
    side.addSpace(100);
    bar.addLengthwaysSteelSideWayBarItem(side);
    slopeSteelBarItem slope;
    slope.SetBase(base);
    slope.addSpace(75);
    bar.addSlopeSteelBarItem(slope);
    stirrupSteelItem stirrup;
    bar.addStirrupSteelItem(stirrup);
    return bar;
}

// One class under test with its type erased, so that different classes fit in one parameter list.
struct StressCase {
    const char* name;
    // Runs when the test calls it and not at registration, so a failure while filling an object
    // shows up inside that test.
    std::function<json()> document;
    std::function<void(const json&)> read; // reads into a fresh object and writes it again
};

// Builds both functions from a plain function returning T. T is deduced from fill and needs a
// default constructor and JSON conversion both ways.
template <class T>
StressCase stressCase(const char* name, T (*fill)())
{
    // Round brackets matter: json{...} would be taken as an initializer list and can wrap the
    // value in an array.
    return {name, [fill] { return json(fill()); },
            [](const json& j) {
                T fresh;
                from_json(j, fresh);
                // Writing the object again runs the writer on whatever odd values the reader let
                // through.
                json again = fresh;
                (void)again;
            }};
}

// Appends the position of v and then those of its descendants, parents before children. For
// {"a":[1,2]} the list is the empty pointer, /a, /a/0 and /a/1, so the document itself is a target
// too.
void collectPointers(const json& v, const json::json_pointer& at, std::vector<json::json_pointer>& out)
{
    out.push_back(at);
    if (v.is_object()) {
        for (auto it = v.begin(); it != v.end(); ++it)
            collectPointers(it.value(), at / it.key(), out);
    } else if (v.is_array()) {
        for (std::size_t i = 0; i < v.size(); ++i)
            collectPointers(v[i], at / i, out);
    }
}

// The replacements of one value: every other kind and numbers at the edges.
std::vector<json> replacementsFor(const json& original)
{
    // 1e19 lies above the int64_t maximum of about 9.22e18 but below the uint64_t maximum of about
    // 1.84e19, and the largest double fits no integer type, so the number conversions of the
    // readers meet values beyond their range.
    const std::vector<json> candidates = {
        json(7),
        json(-2.5),
        json("text"),
        json(u8"中文"),
        json(true),
        json(nullptr),
        json::object(),
        json::array(),
        json::array({1, 2}),
        json(std::numeric_limits<double>::max()),
        json(-std::numeric_limits<double>::max()),
        json(std::numeric_limits<double>::denorm_min()),
        json(std::numeric_limits<uint64_t>::max()),
        json(std::numeric_limits<int64_t>::min()),
        json(1e19),
    };
    std::vector<json> out;
    for (const json& c : candidates)
        if (c != original)
            out.push_back(c);
    return out;
}

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// StressCase. Failure messages then show the name instead of raw bytes.
void PrintTo(const StressCase& c, std::ostream* os) { *os << c.name; }

class ReaderStress : public testing::TestWithParam<StressCase> {};

} // namespace

TEST_P(ReaderStress, EveryChangedValueReadsOrRaisesALibraryError)
{
    const StressCase& c = GetParam();
    const json original = c.document();
    // The unchanged document has to read first; if it does not, ASSERT ends the test, as the
    // variants would then prove nothing.
    ASSERT_NO_THROW(c.read(original));

    std::vector<json::json_pointer> pointers;
    collectPointers(original, json::json_pointer(), pointers);

    std::size_t variants = 0;
    // The handler for json::exception has to come before the one for std::exception, its base
    // class, or the allowed errors would be reported as failures. ADD_FAILURE does not stop the
    // loop, so one run lists the failing variants together.
    auto tryRead = [&](const json& variant, const std::string& what) {
        ++variants;
        try {
            c.read(variant);
        } catch (const json::exception&) {
        } catch (const std::exception& e) {
            ADD_FAILURE() << c.name << ": " << what << " raised " << e.what();
        }
    };
    for (const json::json_pointer& at : pointers) {
        // The root pointer prints as an empty string, which would leave the message without a
        // place.
        const std::string where = at.to_string().empty() ? std::string("the document") : at.to_string();
        for (const json& replacement : replacementsFor(original[at])) {
            // A new copy per variant keeps one change from mixing with the next.
            json variant = original;
            variant[at] = replacement;
            tryRead(variant, where + " = " + replacement.dump());
        }
        // The root has no last token, so at.empty() must be tested before at.back() is called.
        if (!at.empty() && original[at.parent_pointer()].is_object()) {
            json variant = original;
            variant[at.parent_pointer()].erase(at.back());
            tryRead(variant, where + " deleted");
        }
    }
    RecordProperty("variants", static_cast<int>(variants));
}

// The case name becomes part of the test name, so it must be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(MainClasses, ReaderStress,
                         testing::Values(stressCase("BridgeModel", filledModel),
                                         stressCase("PierAbut", filledPierAbut),
                                         stressCase("Foundation", filledFoundation),
                                         stressCase("KQ4ModelGeneral", filledGeneral),
                                         stressCase("KQ4TLModel", filledTLModel),
                                         stressCase("Tendon", filledTendon),
                                         stressCase("SteelBar", filledSteelBar)),
                         [](const testing::TestParamInfo<StressCase>& info) { return std::string(info.param.name); });
