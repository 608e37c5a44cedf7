#include "structure/TranGeology.h"

#include <utility>

#include "core/IDManager.h"
#include "core/Json.h"

namespace Spanwork {

TranSoil::TranSoil() : id_(lowID(drawID())) {}

TranRock::TranRock() : id_(lowID(drawID())) {}

void TranGeology::addVecSoil(const std::string& name, double Gama, double GamaSat, int bDank, double Es, double m,
                             double mo, double Fai, double Qik, double Fao, double K1, double K2, double K2_2,
                             double QrX, double Mu, int color)
{
    TranSoil soil;
    soil.m_szName = name;
    soil.m_dGama = Gama;
    soil.m_dGamaSat = GamaSat;
    soil.m_bDank = bDank;
    soil.m_dEs = Es;
    soil.m_dm = m;
    soil.m_dmo = mo;
    soil.m_dFai = Fai;
    soil.m_dQik = Qik;
    soil.m_dFao = Fao;
    soil.m_dK1 = K1;
    soil.m_dK2 = K2;
    soil.m_dK2_2 = K2_2;
    soil.m_dQrX = QrX;
    soil.m_dMu = Mu;
    soil.m_color = color;
    m_vecSoil.push_back(std::move(soil));
}

void TranGeology::addVecRock(const std::string& name, double Fao, double Frk, double C0, double C1, double C2,
                             int bWZZS, double Mu, int color)
{
    TranRock rock;
    rock.m_szName = name;
    rock.m_dFao = Fao;
    rock.m_dFrk = Frk;
    rock.m_dC0 = C0;
    rock.m_dC1 = C1;
    rock.m_dC2 = C2;
    rock.m_bWZZS = bWZZS;
    rock.m_dMu = Mu;
    rock.m_color = color;
    m_vecRock.push_back(std::move(rock));
}

void to_json(json& j, const TranSoil& s)
{
    writeText(j, "m_szName", s.m_szName);
    writeValue(j, "m_bNotRock", s.m_bNotRock);
    writeValue(j, "m_dFao", s.m_dFao);
    writeValue(j, "m_dMu", s.m_dMu);
    writeValue(j, "E1_coef", s.E1_coef);
    writeValue(j, "E2_coef", s.E2_coef);
    writeValue(j, "m_bDank", s.m_bDank);
    writeValue(j, "m_dK1", s.m_dK1);
    writeValue(j, "m_dK2", s.m_dK2);
    writeValue(j, "m_dK2_2", s.m_dK2_2);
    writeValue(j, "m_dGama", s.m_dGama);
    writeValue(j, "m_dGamaSat", s.m_dGamaSat);
    writeValue(j, "m_bEsorArr", s.m_bEsorArr);
    writeValue(j, "m_dEs", s.m_dEs);
    writeList(j, "m_Esi", s.m_Esi);
    writeList(j, "m_Pi", s.m_Pi);
    writeValue(j, "m_dm", s.m_dm);
    writeValue(j, "m_dmo", s.m_dmo);
    writeValue(j, "m_dFai", s.m_dFai);
    writeValue(j, "m_dQik", s.m_dQik);
    writeValue(j, "m_dQrX", s.m_dQrX);
    writeValue(j, "m_dFp", s.m_dFp);
    writeValue(j, "m_dQrk1", s.m_dQrk1);
    writeValue(j, "m_dQrk2", s.m_dQrk2);
    writeValue(j, "m_dAi", s.m_dAi);
    writeValue(j, "m_dAr", s.m_dAr);
    writeRawText(j, "m_strHatch", s.m_strHatch);
    writeValue(j, "m_color", s.m_color);
    writeValue(j, "id_", s.id_);
}

void from_json(const json& j, TranSoil& s)
{
    readText(j, "m_szName", s.m_szName);
    readValue(j, "m_bNotRock", s.m_bNotRock);
    readValue(j, "m_dFao", s.m_dFao);
    readValue(j, "m_dMu", s.m_dMu);
    readValue(j, "E1_coef", s.E1_coef);
    readValue(j, "E2_coef", s.E2_coef);
    readValue(j, "m_bDank", s.m_bDank);
    readValue(j, "m_dK1", s.m_dK1);
    readValue(j, "m_dK2", s.m_dK2);
    readValue(j, "m_dK2_2", s.m_dK2_2);
    readValue(j, "m_dGama", s.m_dGama);
    readValue(j, "m_dGamaSat", s.m_dGamaSat);
    readValue(j, "m_bEsorArr", s.m_bEsorArr);
    readValue(j, "m_dEs", s.m_dEs);
    readList(j, "m_Esi", s.m_Esi);
    readList(j, "m_Pi", s.m_Pi);
    readValue(j, "m_dm", s.m_dm);
    readValue(j, "m_dmo", s.m_dmo);
    readValue(j, "m_dFai", s.m_dFai);
    readValue(j, "m_dQik", s.m_dQik);
    readValue(j, "m_dQrX", s.m_dQrX);
    readValue(j, "m_dFp", s.m_dFp);
    readValue(j, "m_dQrk1", s.m_dQrk1);
    readValue(j, "m_dQrk2", s.m_dQrk2);
    readValue(j, "m_dAi", s.m_dAi);
    readValue(j, "m_dAr", s.m_dAr);
    readRawText(j, "m_strHatch", s.m_strHatch);
    readValue(j, "m_color", s.m_color);
    readValue(j, "id_", s.id_);
}

void to_json(json& j, const TranRock& r)
{
    writeText(j, "m_szName", r.m_szName);
    writeValue(j, "m_bNotRock", r.m_bNotRock);
    writeValue(j, "m_dFao", r.m_dFao);
    writeValue(j, "m_dMu", r.m_dMu);
    writeValue(j, "E1_coef", r.E1_coef);
    writeValue(j, "E2_coef", r.E2_coef);
    writeValue(j, "m_dFrk", r.m_dFrk);
    writeValue(j, "m_dC0", r.m_dC0);
    writeValue(j, "m_dC1", r.m_dC1);
    writeValue(j, "m_dC2", r.m_dC2);
    writeValue(j, "m_bWZZS", r.m_bWZZS);
    writeRawText(j, "m_strHatch", r.m_strHatch);
    writeValue(j, "m_color", r.m_color);
    writeValue(j, "id_", r.id_);
}

void from_json(const json& j, TranRock& r)
{
    readText(j, "m_szName", r.m_szName);
    readValue(j, "m_bNotRock", r.m_bNotRock);
    readValue(j, "m_dFao", r.m_dFao);
    readValue(j, "m_dMu", r.m_dMu);
    readValue(j, "E1_coef", r.E1_coef);
    readValue(j, "E2_coef", r.E2_coef);
    readValue(j, "m_dFrk", r.m_dFrk);
    readValue(j, "m_dC0", r.m_dC0);
    readValue(j, "m_dC1", r.m_dC1);
    readValue(j, "m_dC2", r.m_dC2);
    readValue(j, "m_bWZZS", r.m_bWZZS);
    readRawText(j, "m_strHatch", r.m_strHatch);
    readValue(j, "m_color", r.m_color);
    readValue(j, "id_", r.id_);
}

void to_json(json& j, const TranGeology& g)
{
    writeList(j, "m_vecSoil", g.m_vecSoil);
    writeList(j, "m_vecRock", g.m_vecRock);
}

void from_json(const json& j, TranGeology& g)
{
    readList(j, "m_vecSoil", g.m_vecSoil);
    readList(j, "m_vecRock", g.m_vecRock);
}

} // namespace Spanwork
