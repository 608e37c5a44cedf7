// section-evaluator: a library that evaluates a script section through
// Spancore's exported classes, as another program linked with the shared
// library does; the worker's location test and the Python test of a fork
// pool call it.
#include <memory>

#include "sections/Kq4Section.h"
#include "sections/ScriptSection.h"

// The count of regions that a section of one parameter H = 2 and one
// script part drawing script gives at its start.
extern "C" __attribute__((visibility("default"))) int spanworkScriptRegions(const char* script)
{
    Kq4Section section("evaluated");
    ParamData height;
    height.strTitle = "H";
    height.defaultValue = 2.0;
    section.paramDataTable.push_back(height);
    auto part = std::make_shared<ScriptSection>();
    part->strScript = script;
    section.regionsTable.push_back(part);
    return static_cast<int>(section.calcSectionGeomery(0).regionList.size());
}
