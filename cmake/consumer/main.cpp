// Fills a bridge model through Spancore's public API, writes it to a file,
// reads it back and checks that nothing changed.
#include <cstdio>
#include <string>

#include <nlohmann/json.hpp>

#include "core/IDManager.h"
#include "core/JsonFile.h"
#include "core/Text.h"
#include "sections/Kq4Section.h"
#include "sections/Kq4SectionShape.h"
#include "sections/ScriptSection.h"
#include "structure/BridgeModel.h"

namespace {

// Counts failed checks across the run; main turns it into the exit status.
int failures = 0;

// A failed check is reported on stderr and counted but does not stop the run, so one run can show
// several mismatches.
void check(bool ok, const char* what)
{
    if (!ok) {
        std::fprintf(stderr, "consumer: %s\n", what);
        ++failures;
    }
}

} // namespace

int main(int argc, char** argv)
{
    using namespace Spanwork;
    const std::string path = argc > 1 ? argv[1] : "model.json";

    BridgeModel model;
    ControlPolyLine* line = model.addControlLine2D(u8"主梁轴线", u8"平面");
    line->addPoint(0, 0);
    line->addPoint(60, 0);
    BeamGJ* beam = model.addBeamByLine(u8"边梁1", *line, "0", "L");
    beam->densify(5);
    beam->addSpecNode(30, "S1");
    beam->setConstruction("L", "S1", "S0");
    model.addCapPile(Point(0, 0), 2, 6, 8, 1.2, 30, 2, 2);

    // Taken before the file is written, this is the reference that the model read back is compared
    // with, JSON against JSON.
    const nlohmann::json written = model;
    writeJsonFile(path, written);

    BridgeModel back;
    from_json(readJsonFile(path), back);
    check(nlohmann::json(back) == written, "the model read back differs from the one written");
    // The size is tested first, so this condition indexes the element only when there is exactly
    // one.
    check(back.beamGJGroup.size() == 1 && back.beamGJGroup[0].nodesInGJ.size() == beam->nodesInGJ.size(),
          "the component lost nodes");
    check(string_to_utf8(back.beamGJGroup[0].getName()) == u8"边梁1", "the component name changed");
    check(KQSW_IDManager::maxID > 3000, "no IDs were drawn");

    // A script section runs in the library's script worker, installed with it.
    ScriptSection part;
    part.addScriptSection("Section0.Region[1].Point[1].x = H\nSection0.Region[1].Point[1].y = 2 * H");
    Kq4Section section("script");
    section.createAndAddParam("H", 300.0, "")->addControlPoint(0.0, 300.0);
    Kq4SectionShape shape;
    part.GetRegions(0.0, &section, shape);
    // With H at 300 the script's y is 2 * 300 = 600, which a double holds exactly, so comparing
    // with == works. What the script calls Region[1] and Point[1] is expected at index 0 of the
    // lists.
    check(shape.regionList.size() == 1 && shape.regionList[0].pointList.size() == 1 &&
              shape.regionList[0].pointList[0].y == 600.0,
          "the script section gave no outline");

    if (failures == 0)
        std::printf("consumer: %zu nodes written to %s and read back\n", beam->nodesInGJ.size(), path.c_str());
    // The status is 1 however many checks failed, not the count itself.
    return failures == 0 ? 0 : 1;
}
