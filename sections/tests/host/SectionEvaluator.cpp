// section-evaluator: a library that evaluates a script section through
// Spancore's exported classes, as another program linked with the shared
// library does; the worker's location test and the Python tests of a fork
// pool and of hosts' conditions call it.
#include <memory>
#include <new>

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

// The same, or -1 where the evaluation ran out of memory (std::bad_alloc)
// and -2 where it threw anything else: an exception reaches the caller.
extern "C" __attribute__((visibility("default"))) int spanworkTryScriptRegions(const char* script)
{
    try {
        return spanworkScriptRegions(script);
    } catch (const std::bad_alloc&) {
        return -1;
    } catch (...) {
        return -2;
    }
}
