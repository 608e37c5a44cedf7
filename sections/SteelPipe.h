#pragma once

#include <string>

#include "sections/BaseSectionData.h"

// A named dimension of a steel pipe: value, expression and name.
class SPANCORE_API Trans_CParamValueDefine {
public:
    std::string GetExp() const { return m_strExp; }
    double GetValue() const { return m_dValue; }
    std::string GetValueName() const { return m_strValueName; }

    void toJson(nlohmann::json& obj) const;
    void fromJson(nlohmann::json& obj);

    double m_dValue = 8.5;
    std::string m_strExp = "r1";
    std::string m_strValueName = "r2";
};

// A steel pipe described by seven named dimensions.
class SPANCORE_API SteelPipe : public BaseSectionData {
public:
    SteelPipe();
    SteelPipe(const SteelPipe&) = default;
    SteelPipe(SteelPipe&&) = default;
    SteelPipe& operator=(const SteelPipe&) = default;
    SteelPipe& operator=(SteelPipe&&) = default;
    ~SteelPipe() override;

    // Each dimension key is an array holding one record; reading takes the
    // first element (missing, null or empty: invalid_iterator 214).
    void toJson(nlohmann::json& obj) const override;
    void fromJson(nlohmann::json& obj) override;
    // Adds no region.
    bool GetRegions(double x, Kq4Section* section, Kq4SectionShape& shape) override;

    std::string m_strConcreteMat = "g1";
    std::string m_strSteelMat = "a1";
    bool m_bHoleCenter = false;
    std::string strCX = "a1";
    std::string strCY = "f1";
    Trans_CParamValueDefine m_RT;
    Trans_CParamValueDefine m_TT;
    Trans_CParamValueDefine m_RB;
    Trans_CParamValueDefine m_TB;
    Trans_CParamValueDefine m_GH;
    Trans_CParamValueDefine m_ZB;
    Trans_CParamValueDefine m_ZT;
};
