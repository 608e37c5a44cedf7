/*
 * Holds the soil and rock kinds of a model as plain public data, with two parallel classes that
 * share no base. A TranGeology fills its two lists through the add functions, and the JSON
 * functions carry all three types. Nothing here checks a value or keeps names unique.
 */
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "core/Export.h"

namespace Spanwork {

// The parameters of one soil layer kind. Each new soil takes an ID.
class SPANCORE_API TranSoil {
public:
    TranSoil();

    std::string m_szName;
    // Tells the two classes apart in the data: 1 here, 0 in TranRock. The add functions leave it
    // alone.
    int32_t m_bNotRock = 1;
    double m_dFao = 0.0;
    // Starts at 1 here but at 0 in TranRock; addVecSoil and addVecRock overwrite it either way.
    double m_dMu = 1.0;
    double E1_coef = 0.0;
    double E2_coef = 0.0;
    int32_t m_bDank = 0;
    double m_dK1 = 1.0;
    double m_dK2 = 1.0;
    double m_dK2_2 = 1.0;
    double m_dGama = 0.0;
    double m_dGamaSat = 0.0;
    int32_t m_bEsorArr = 1;
    double m_dEs = 0.0;
    std::vector<double> m_Esi;
    std::vector<double> m_Pi;
    double m_dm = 0.0;
    double m_dmo = 0.0;
    double m_dFai = 0.0;
    double m_dQik = 0.0;
    double m_dQrX = 0.0;
    double m_dFp = 0.0;
    double m_dQrk1 = 0.0;
    double m_dQrk2 = 0.0;
    double m_dAi = 0.0;
    double m_dAr = 0.0;
    std::string m_strHatch; // raw
    int32_t m_color = 0;
    // The constructor replaces this 0 with a drawn ID; a copy keeps the ID of its source and draws
    // none.
    int32_t id_ = 0;
};

// The parameters of one rock layer kind. Each new rock takes an ID.
class SPANCORE_API TranRock {
public:
    TranRock();

    std::string m_szName;
    int32_t m_bNotRock = 0;
    double m_dFao = 0.0;
    double m_dMu = 0.0;
    double E1_coef = 0.0;
    double E2_coef = 0.0;
    double m_dFrk = 0.0;
    double m_dC0 = 0.0;
    double m_dC1 = 0.0;
    double m_dC2 = 0.0;
    int32_t m_bWZZS = 0;
    std::string m_strHatch; // raw
    int32_t m_color = 0;
    int32_t id_ = 0;
};

// The soil and rock layer kinds of a model.
class SPANCORE_API TranGeology {
public:
    void addVecSoil(const std::string& name, double Gama, double GamaSat, int bDank, double Es, double m, double mo,
                    double Fai, double Qik, double Fao, double K1, double K2, double K2_2, double QrX, double Mu,
                    int color);
    void addVecRock(const std::string& name, double Fao, double Frk, double C0, double C1, double C2, int bWZZS,
                    double Mu, int color);

    std::vector<TranSoil> m_vecSoil;
    std::vector<TranRock> m_vecRock;
};

// nlohmann::json finds these by argument-dependent lookup, so they must stay in the namespace of
// their types.
SPANCORE_API void to_json(nlohmann::json& j, const TranSoil& s);
SPANCORE_API void from_json(const nlohmann::json& j, TranSoil& s);
SPANCORE_API void to_json(nlohmann::json& j, const TranRock& r);
SPANCORE_API void from_json(const nlohmann::json& j, TranRock& r);
SPANCORE_API void to_json(nlohmann::json& j, const TranGeology& g);
SPANCORE_API void from_json(const nlohmann::json& j, TranGeology& g);

} // namespace Spanwork
