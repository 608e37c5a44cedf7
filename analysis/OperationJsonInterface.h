#pragma once

#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "analysis/BucklingAnalysis.h"
#include "analysis/HorizontalInfluenceLine.h"
#include "analysis/InfluenceSurface.h"
#include "analysis/KQ4OperStageGeneral.h"
#include "analysis/Loads.h"
#include "analysis/OperationReactionForce.h"
#include "analysis/OperationShakeSelf.h"
#include "analysis/StageActions.h"
#include "analysis/VerticalInfluenceLine.h"
#include "core/Export.h"
#include "structure/ForcedDisplacement.h"

namespace Spanwork {

// The service stage of a model: its general values, loads, live-load cases,
// reaction requests, buckling, self-vibration and anti-overturning data.
// Holds every element by value; each builder stores a copy and checks
// nothing.
class SPANCORE_API OperationJsonInterface {
public:
    void SetGeneralInfo(int duration, double increTemp, double decreTemp, const std::string& negativeLoad);
    void addLinearLoad(const LinearLoad& load);
    void addPointLoad(const PointLoad& load);
    void addForcedDisplacement(const ForcedDisplacement& displacement);
    void addGradientTemperature(const std::string& name, const std::string& component, const std::string& temMode);
    void addVerticalLine(const VerticalInfluenceLine& line);
    void addHorizontalLine(const HorizontalInfluenceLine& line);
    void addInfluenceSurface(const InfluenceSurface& surface);
    void addReactionForce(const std::string& name, const std::vector<std::string>& supports);
    void setBuckling(const BucklingAnalysis& buckling);
    // The mode count is stored as the decimal text of the number cut toward
    // zero.
    void setSelfShakeData(double modNumber, const std::string& loadToQuality);
    // Positions are [component, node, dx, dy, dz] texts; the value is stored
    // as given, in the row's last column.
    void addPointMass(const std::string& value, const std::vector<std::string>& position);
    void addLinearMass(const std::string& value, const std::vector<std::string>& start,
                       const std::vector<std::string>& end);
    void setPreventInfo(const std::string& method, const std::string& axisLine);
    void addPreventOverturn(const PreventOverturn& item);

    KQ4OperStageGeneral m_General;
    std::vector<LinearLoad> m_vecLinearLoad;
    std::vector<PointLoad> m_vecPointLoad;
    std::vector<ForcedDisplacement> m_vecForcedDisplace;
    std::vector<GradientTemperature> m_vecGradientTemperature;
    // vertical (longitudinal) influence lines
    std::vector<VerticalInfluenceLine> m_vecZxLiveLoad;
    // horizontal (transverse) influence lines
    std::vector<HorizontalInfluenceLine> m_vecHxLiveLoad;
    std::vector<InfluenceSurface> m_vecInfluenceSurface;
    std::vector<OperationReactionForce> m_vecConcurrentReaction;
    BucklingAnalysis m_Bucking;
    OperationShakeSelf m_Vibration;
    std::string m_prevent_oveturn_method;
    std::string m_pavent_axisLine;
    std::vector<PreventOverturn> m_data_prevent_oveturns;
};

SPANCORE_API void to_json(nlohmann::json& j, const OperationJsonInterface& stage);
SPANCORE_API void from_json(const nlohmann::json& j, OperationJsonInterface& stage);

} // namespace Spanwork
