#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "core/Export.h"

namespace Spanwork {

// Structure data of the orthotropic-plate analogy.
class SPANCORE_API TL_GMStructure {
public:
    int32_t beam_num = 0;
    double calculated_span = 0.0;
    double beam_width = 0.0;
    double Ix = 0.0;
    double Iy = 0.0;
    double ITx = 0.0;
    double ITy = 0.0;
    double distance_a = 0.0;
    double tx = 0.0;
    double ty = 0.0;
    double GE_ratio = 0.425;
};

// One strip of the deck cross-section.
class SPANCORE_API TL_DeckLayout {
public:
    TL_DeckLayout();
    // The strip kind is converted from UTF-8.
    void Set(const std::string& type, double width, int carCount, double deadLoad, int isManren);

    std::string m_type;
    double m_width = 0.0;
    int32_t m_car_count = 0;
    double m_dead_load = 0.0;
    int32_t m_isManren = 0;
};

// One special vehicle.
class SPANCORE_API TL_SpecialLoad {
public:
    void Set(double wheelWeight, double wheelDistance);

    double m_wheel_weight = 0.0;
    double m_wheel_distance = 0.0;
};

// Live-load data of a transverse model.
class SPANCORE_API TL_LoadInfo {
public:
    // Codes 40002 (2011 city code), 40001 (2015 highway code); any other text
    // gives 40000 with the 2004 highway code text. Converted from UTF-8.
    void SetQicheType(const std::string& text);
    void addDcekLayout(const std::string& type, double width, int carCount, double deadLoad, int isManren);
    void addSpecialLoad(double wheelWeight, double wheelDistance);

    int32_t m_Qiche = 0;
    std::string m_Qichestr;
    std::vector<TL_SpecialLoad> m_vec_specialload;
    std::vector<TL_DeckLayout> m_vec_DeckLayouts;
    double m_deck_position = 0.0;
    bool m_fDiscount = false;
};

// The input of one transverse load-distribution calculation.
class SPANCORE_API KQ4TLModel {
public:
    KQ4TLModel() = default;
    // The name is converted from UTF-8; the method is set as SetItemType does.
    KQ4TLModel(const std::string& name, const std::string& method);

    // Codes 101 (rigid cross-beam), 102 (rigid or hinged plate girders), 103
    // (orthotropic plate); any other text gives 100 with the lever-rule text.
    // The text is converted from UTF-8.
    void SetItemType(const std::string& text);
    void SetItemType(int& code);
    int GetItemType(std::string& text);

    void SetStructInfo_GG(const std::vector<double>& distances);
    void SetStructInfo_PY(double L, double GE, double beta, const std::vector<double>& I,
                          const std::vector<double>& IT, const std::vector<double>& distances);
    // The two leading numbers are not stored.
    void SetStructInfo_GJ(double lo, double ge, const std::vector<double>& B, const std::vector<double>& I,
                          const std::vector<double>& IT, const std::vector<double>& DL, const std::vector<double>& IL,
                          const std::vector<double>& DR, const std::vector<double>& IR,
                          const std::vector<int>& hinge);
    // Needs at least 11 values; the first is the girder count, truncated.
    void SetStructInfo_GM(const std::vector<double>& values);
    void SetLoadInfo(TL_LoadInfo& info);

    int32_t m_ItemType = 100;
    std::string m_ItemTypeStr;
    std::string m_Item;
    std::vector<double> m_vec_GangganDistance;
    std::vector<double> m_vec_PianyaDistance;
    std::vector<double> m_vec_PianyaI;
    std::vector<double> m_vec_PianyaIT;
    double m_Pianya_L = 0.0;
    double m_Pianya_GE = 0.0;
    double m_PianyaBeta = 0.0;
    std::vector<double> m_B;
    std::vector<double> m_I;
    std::vector<double> m_IT;
    std::vector<double> m_DL;
    std::vector<double> m_IL;
    std::vector<double> m_DR;
    std::vector<double> m_IR;
    std::vector<int32_t> m_Hinge;
    double m_Lo = 0.0;
    double m_GE = 0.0;
    TL_GMStructure m_GMstructdata;
    TL_LoadInfo m_LiveLoad_new;
    int32_t m_show_type = 1;
};

SPANCORE_API void to_json(nlohmann::json& j, const TL_GMStructure& s);
SPANCORE_API void from_json(const nlohmann::json& j, TL_GMStructure& s);
SPANCORE_API void to_json(nlohmann::json& j, const TL_DeckLayout& d);
SPANCORE_API void from_json(const nlohmann::json& j, TL_DeckLayout& d);
SPANCORE_API void to_json(nlohmann::json& j, const TL_SpecialLoad& s);
SPANCORE_API void from_json(const nlohmann::json& j, TL_SpecialLoad& s);
SPANCORE_API void to_json(nlohmann::json& j, const TL_LoadInfo& l);
SPANCORE_API void from_json(const nlohmann::json& j, TL_LoadInfo& l);
SPANCORE_API void to_json(nlohmann::json& j, const KQ4TLModel& m);
SPANCORE_API void from_json(const nlohmann::json& j, KQ4TLModel& m);

} // namespace Spanwork
