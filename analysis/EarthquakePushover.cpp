/*
 * Builds one pushover case from plain arguments and converts it to and from JSON. The list
 * builders make or copy one record per call and append it, so entries keep call order, while
 * addMovingValue and setData overwrite members in place. Calls may come in any order, as no method
 * reads what another has stored.
 */
#include "analysis/EarthquakePushover.h"

#include <utility>

#include "analysis/OperationJson.h"
#include "core/Fields.h"

namespace Spanwork {

namespace {

// Shared by the installed and the check components, so both lists get selections built the same
// way. A fresh info per call keeps each entry to a single addData.
SegmentSelectedInfo segmentSelection(int type, const std::string& component, const std::string& selectedObjects)
{
    SegmentSelectedInfo info;
    info.addData(type, component, selectedObjects);
    return info;
}

} // namespace

void EarthquakePushover::addInstalledComponent(int type, const std::string& component,
                                               const std::string& selectedObjects)
{
    installledComponent.push_back(segmentSelection(type, component, selectedObjects));
}

void EarthquakePushover::addCheckComponent(int type, const std::string& component,
                                           const std::string& selectedObjects)
{
    checkComponent.push_back(segmentSelection(type, component, selectedObjects));
}

void EarthquakePushover::addCheckPoint(const std::vector<std::string>& texts, const std::string& direction,
                                       const std::string& coefficient)
{
    checkPoint.push_back(detail::makeCheckPoint(texts, direction, coefficient));
}

void EarthquakePushover::addLinearLoad(const std::string& direction, const std::vector<std::string>& start,
                                       double startLoad, const std::vector<std::string>& end, double endLoad)
{
    // Each load value belongs to the position of the same end, so reversing a load means swapping
    // both pairs: 10 at the start and 20 at the end become 20 at the start and 10 at the end.
    LinearLoadInfo load;
    load.direction = direction;
    load.startPos.setArray(start);
    load.startLoad = startLoad;
    load.endPos.setArray(end);
    load.endLoad = endLoad;
    // load is not used after this, so its contents can be moved into the list instead of copied.
    pushoverLoad.linearLoad.push_back(std::move(load));
}

void EarthquakePushover::addPointLoad(const ConcentratedLoadInfo& load) { pushoverLoad.pointLoad.push_back(load); }

void EarthquakePushover::addPileCapForce(const std::string& foundation, double fx, double fy, double fz, double mx,
                                         double my, double mz, const std::string& coordSystem)
{
    PileCapInertialForce force;
    // Six neighbouring doubles: the compiler does not notice a swapped pair, so keep the order in
    // step with setData.
    force.setData(foundation, fx, fy, fz, mx, my, mz, coordSystem);
    pilecapForces.push_back(std::move(force));
}

void EarthquakePushover::addMovingValue(int type, const std::string& component, const std::string& node,
                                        const std::string& direction, const std::string& value)
{
    // Writes into the one existing record, so after a second call nothing of the first remains in
    // these five members.
    movingValue.m_type = type;
    movingValue.m_component = component;
    movingValue.node = node;
    movingValue.direction = direction;
    movingValue.m_value = value;
}

// Sets five plain members; the lists, the load and the displacement keep what they hold, so it can
// run before or after the builders.
void EarthquakePushover::setData(const std::string& name_, double dEqualFraction_, const std::string& checkMethod_,
                                 bool anti_shear_, bool function_fix_)
{
    name = name_;
    dEqualFraction = dEqualFraction_;
    checkMethod = checkMethod_;
    anti_shear = anti_shear_;
    function_fix = function_fix_;
}

template <class IO>
void fields(IO& io, FieldRef<IO, EarthquakePushover>& p)
{
    using detail::stageList;
    io.text("name", p.name, Presence::Unchecked);
    // The key has three l's in a row, like the member, and saved cases depend on that spelling.
    io.list("installledComponent", p.installledComponent, stageList);
    io.list("checkComponent", p.checkComponent, stageList);
    io.text("checkMethod", p.checkMethod, Presence::Unchecked);
    io.value("anti_shear", p.anti_shear);
    io.list("checkPoint", p.checkPoint, stageList);
    io.value("function_fix", p.function_fix);
    io.list("pilecapForces", p.pilecapForces, stageList);
    io.value("pushoverLoad", p.pushoverLoad);
    // One object and not a list, in line with addMovingValue replacing its values.
    io.value("movingValue", p.movingValue);
    io.value("dEqualFraction", p.dEqualFraction, Presence::Unchecked);
}

void to_json(json& j, const EarthquakePushover& pushover) { writeFields(j, pushover); }

void from_json(const json& j, EarthquakePushover& pushover) { readFields(j, pushover); }

} // namespace Spanwork
