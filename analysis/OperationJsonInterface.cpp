/*
 * Fills the operation stage and maps it to and from JSON. The add methods append a copy at the end
 * of their vector, so call order becomes element order and a repeated item is stored twice. The
 * set methods overwrite, so the last call wins. Self-vibration calls are passed to the detail
 * builders, which change m_Vibration. Both JSON directions go through the one fields template, so
 * a member added there is written and read under the same key.
 */
#include "analysis/OperationJsonInterface.h"
#include "analysis/OperationShakeSelfBuilders.h"

#include "analysis/OperationJson.h"
#include "core/Fields.h"

namespace Spanwork {

// Assigns these four members and leaves whatever else m_General holds as it was.
void OperationJsonInterface::SetGeneralInfo(int duration, double increTemp, double decreTemp,
                                            const std::string& negativeLoad)
{
    m_General.m_nCSDuration = duration;
    m_General.m_dIncreTemp = increTemp;
    m_General.m_dDecreTemp = decreTemp;
    m_General.m_negativeLoad = negativeLoad;
}

void OperationJsonInterface::addLinearLoad(const LinearLoad& load) { m_vecLinearLoad.push_back(load); }

void OperationJsonInterface::addPointLoad(const PointLoad& load) { m_vecPointLoad.push_back(load); }

void OperationJsonInterface::addForcedDisplacement(const ForcedDisplacement& displacement)
{
    m_vecForcedDisplace.push_back(displacement);
}

// The braces fill GradientTemperature in its declaration order. All three members are strings, so
// reordering them in the class would swap the texts here without a compile error.
void OperationJsonInterface::addGradientTemperature(const std::string& name, const std::string& component,
                                                    const std::string& temMode)
{
    m_vecGradientTemperature.push_back(GradientTemperature{name, component, temMode});
}

void OperationJsonInterface::addVerticalLine(const VerticalInfluenceLine& line) { m_vecZxLiveLoad.push_back(line); }

void OperationJsonInterface::addHorizontalLine(const HorizontalInfluenceLine& line)
{
    m_vecHxLiveLoad.push_back(line);
}

void OperationJsonInterface::addInfluenceSurface(const InfluenceSurface& surface)
{
    m_vecInfluenceSurface.push_back(surface);
}

// An empty support list is accepted and stored; it is later written as null. The braces rely on
// name being declared before supports.
void OperationJsonInterface::addReactionForce(const std::string& name, const std::vector<std::string>& supports)
{
    m_vecConcurrentReaction.push_back(OperationReactionForce{name, supports});
}

void OperationJsonInterface::setBuckling(const BucklingAnalysis& buckling) { m_Bucking = buckling; }

// Replaces only the mode count and loadToQuality; mass rows added earlier stay, so it can be
// called before or after the mass builders.
void OperationJsonInterface::setSelfShakeData(double modNumber, const std::string& loadToQuality)
{
    detail::setShakeModes(m_Vibration, modNumber, loadToQuality);
}

void OperationJsonInterface::addPointMass(const std::string& value, const std::vector<std::string>& position)
{
    detail::appendPointMass(m_Vibration, value, position);
}

void OperationJsonInterface::addLinearMass(const std::string& value, const std::vector<std::string>& start,
                                           const std::vector<std::string>& end)
{
    detail::appendLinearMass(m_Vibration, value, start, end);
}

// Sets the two texts only. The checked items come from addPreventOverturn, and the calls may be
// made in either order.
void OperationJsonInterface::setPreventInfo(const std::string& method, const std::string& axisLine)
{
    m_prevent_oveturn_method = method;
    m_pavent_axisLine = axisLine;
}

void OperationJsonInterface::addPreventOverturn(const PreventOverturn& item)
{
    m_data_prevent_oveturns.push_back(item);
}

// In reading order: buckling and vibration come before the live-load cases.
// The file's keys are sorted, so the order of writing is not seen.
template <class IO>
void fields(IO& io, FieldRef<IO, OperationJsonInterface>& stage)
{
    // One shared policy for the list members below: reading an array drops the elements added
    // before, it does not append to them.
    const ListRead& list = detail::stageList;
    io.value("m_General", stage.m_General);
    io.list("m_vecLinearLoad", stage.m_vecLinearLoad, list);
    io.list("m_vecPointLoad", stage.m_vecPointLoad, list);
    io.list("m_vecForcedDisplace", stage.m_vecForcedDisplace, list);
    io.list("m_vecGradientTemperature", stage.m_vecGradientTemperature, list);
    io.value("m_Bucking", stage.m_Bucking);
    io.value("m_Vibration", stage.m_Vibration);
    io.list("m_vecZxLiveLoad", stage.m_vecZxLiveLoad, list);
    io.list("m_vecHxLiveLoad", stage.m_vecHxLiveLoad, list);
    io.list("m_vecInfluenceSurface", stage.m_vecInfluenceSurface, list);
    io.list("m_vecConcurrentReaction", stage.m_vecConcurrentReaction, list);
    io.list("m_data_prevent_oveturns", stage.m_data_prevent_oveturns, list);
    // The key spellings are part of the file format and match the member names. Changing one here
    // would leave the value in existing files unread.
    io.text("m_prevent_oveturn_method", stage.m_prevent_oveturn_method, Presence::Unchecked);
    io.text("m_pavent_axisLine", stage.m_pavent_axisLine, Presence::Unchecked);
}

// nlohmann::json finds this pair by argument-dependent lookup, so both must stay in the namespace
// of OperationJsonInterface.
void to_json(json& j, const OperationJsonInterface& stage) { writeFields(j, stage); }

void from_json(const json& j, OperationJsonInterface& stage) { readFields(j, stage); }

} // namespace Spanwork
