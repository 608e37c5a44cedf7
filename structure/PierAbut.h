/*
 * Declares the records that describe piers and abutments, and the PierAbut class that gathers them
 * in vectors. The records are plain data with public members, so code can fill them directly or
 * through the methods. An arrangement names its bearings by text and no method here looks them up
 * in m_vecSupport, so bearings and arrangements can be added in either order.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "structure/HorPositionUI.h"
#include "core/Export.h"

namespace Spanwork {

// One bearing on a pier or abutment.
class SPANCORE_API PierAbutSupport {
public:
    std::string m_strName;
    int32_t m_nType = 0;
    double m_dHorStiff = 0.0;
    // 0 until PierAbut::addSupport draws an ID or a value is read or assigned.
    int32_t id_ = 0;
};

// One pier or abutment: its mileage, components, two bearing kinds with their
// friction coefficients and its position records.
class SPANCORE_API PierAbutArrange {
public:
    // A name that is already listed is added again.
    void addComponent(const std::string& name);
    void addPos(const std::string& locateMode, const std::string& component, const std::string& object);
    // "mode~component~object" per position, '|'-separated.
    std::string getPosUIText() const;

    double m_dMile = 0.0;
    std::string m_strName;
    int32_t m_nType = 0;
    std::vector<std::string> m_vecComponent;
    std::string m_strSupport1;
    // Belongs to m_strSupport1, as m_dFrict2 does to m_strSupport2; exchange a name and its
    // coefficient together.
    double m_dFrict1 = 0.0;
    std::string m_strSupport2;
    double m_dFrict2 = 0.0;
    // The order here is the order of the records in getPosUIText.
    std::vector<HorPositionUI> m_position_ui;
    // addComponent does not fill this; it gets its values from JSON or by direct assignment.
    std::vector<int32_t> component_ids_;
};

// One load acting on the piers and abutments.
class SPANCORE_API PierAbutLoad {
public:
    std::string m_strName;
    std::string m_strType;
    int32_t m_nDir = 0;
};

// One horizontal load from the superstructure.
class SPANCORE_API PierAbutHorLoad {
public:
    int32_t m_chain_index = 0;
    // The nine values follow the argument order of PierAbut::addHorLoad.
    double m_dLoad1 = 0.0;
    double m_dLoad2 = 0.0;
    double m_dLoad3 = 0.0;
    double m_dLoad4 = 0.0;
    double m_dLoad5 = 0.0;
    double m_dLoad6 = 0.0;
    double m_dLoad7 = 0.0;
    double m_dLoad8 = 0.0;
    double m_dLoad9 = 0.0;
};

// The temperature values of a model, replaced together by PierAbut::setTemperature and 0 until
// they are set or read.
class SPANCORE_API PierAbutTemperature {
public:
    double m_dLinearExpanCoeff = 0.0;
    double m_dIncreTemp = 0.0;
    double m_dDecreTemp = 0.0;
    double m_dCSEquDecreTemp = 0.0;
};

// The pier and abutment data of a model.
class SPANCORE_API PierAbut {
public:
    // The bearing gets a new ID.
    void addSupport(const std::string& name, int type, double horStiff);
    // Takes the arrangement by value: pass std::move(*arrange) with a result of setPierData to
    // avoid copying its texts and lists.
    void addArrange(PierAbutArrange arrange);
    void addLoad(const std::string& name, const std::string& type, int dir);
    void addHorLoad(int chainIndex, double load1, double load2, double load3, double load4, double load5,
                    double load6, double load7, double load8, double load9);
    void setCalculationPrinciple(int firstCreep, int involveDistribution);
    void setTemperature(double linearExpanCoeff, double increTemp, double decreTemp, double csEquDecreTemp);
    // A new arrangement, owned by the caller; this object does not change.
    std::unique_ptr<PierAbutArrange> setPierData(double mile, const std::string& name, int type,
                                                 const std::string& support1, double frict1,
                                                 const std::string& support2, double frict2);

    // Adding to one of these vectors can move its elements, so pointers and references to them
    // must not be kept across an add call.
    std::vector<PierAbutSupport> m_vecSupport;
    std::vector<PierAbutArrange> m_vecArrange;
    std::vector<PierAbutLoad> m_vecLoad;
    std::vector<PierAbutHorLoad> m_vecSuperStructHorLoad;
    PierAbutTemperature m_Temperature;
    // Both principle values are 1 unless setCalculationPrinciple or a read changes them.
    int32_t m_bFirstCreep = 1;
    int32_t m_bInvolveDistribution = 1;
};

// These functions stand in the namespace of the record types because the JSON library finds them
// by argument-dependent lookup.
SPANCORE_API void to_json(nlohmann::json& j, const PierAbutSupport& s);
SPANCORE_API void from_json(const nlohmann::json& j, PierAbutSupport& s);
SPANCORE_API void to_json(nlohmann::json& j, const PierAbutArrange& a);
SPANCORE_API void from_json(const nlohmann::json& j, PierAbutArrange& a);
SPANCORE_API void to_json(nlohmann::json& j, const PierAbutLoad& l);
SPANCORE_API void from_json(const nlohmann::json& j, PierAbutLoad& l);
SPANCORE_API void to_json(nlohmann::json& j, const PierAbutHorLoad& l);
SPANCORE_API void from_json(const nlohmann::json& j, PierAbutHorLoad& l);
SPANCORE_API void to_json(nlohmann::json& j, const PierAbutTemperature& t);
SPANCORE_API void from_json(const nlohmann::json& j, PierAbutTemperature& t);
SPANCORE_API void to_json(nlohmann::json& j, const PierAbut& p);
SPANCORE_API void from_json(const nlohmann::json& j, PierAbut& p);

} // namespace Spanwork
