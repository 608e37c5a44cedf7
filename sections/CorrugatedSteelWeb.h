/*
 * Declares a web record whose sizes are kept as text, in the form in which they were given.
 */
#pragma once

#include <cstdint>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "core/Export.h"

// The dimensions of a corrugated steel web.
class SPANCORE_API CorrugatedSteelWeb {
public:
    // m_b0, m_tw, m_cw, m_num and m_MatInfo stay.
    void setData(bool bValid, const std::string& m_h0, const std::string& m_t3, const std::string& m_t4,
                 const std::string& m_hw, const std::string& m_aw, const std::string& m_bw, const std::string& m_dw);

    void toJson(nlohmann::json& obj) const;
    void fromJson(nlohmann::json& obj);

    bool bValid = false;
    // A new web has bValid false but already holds "200" in each size, so the sizes alone do not
    // show whether setData has run.
    std::string m_b0 = "200";
    std::string m_h0 = "200";
    std::string m_t3 = "200";
    std::string m_t4 = "200";
    std::string m_tw = "200";
    std::string m_hw = "200";
    std::string m_aw = "200";
    std::string m_bw = "200";
    std::string m_cw = "200";
    std::string m_dw = "200";
    int32_t m_num = 0;
    std::string m_MatInfo;
};
