/*
 * Builds the soil and rock kinds of a model from plain arguments and maps them to and from JSON.
 * Each add call constructs a fresh object, which draws its ID, fills the members that have an
 * argument and moves the object to the end of its list. The fields templates hold the keys once
 * for both directions, so a renamed key changes what is written and what is read together.
 */
#include "structure/TranGeology.h"

#include <utility>

#include "core/Fields.h"
#include "core/IDManager.h"

namespace Spanwork {

TranSoil::TranSoil() : id_(lowID(drawID())) {}

TranRock::TranRock() : id_(lowID(drawID())) {}

// The arguments follow neither the member order nor the JSON order, and nearly all are doubles, so
// two swapped values compile without a warning. What has no argument keeps its class default:
// m_bNotRock and m_bEsorArr stay 1, the lists m_Esi and m_Pi stay empty, and m_dFp, m_dQrk1,
// m_dQrk2, m_dAi and m_dAr stay 0.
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

// Here Fao comes second, while addVecSoil takes it tenth. m_bNotRock stays 0, and E1_coef, E2_coef
// and m_strHatch keep their defaults.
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
    // The move carries the drawn id_ along, so the stored rock has the ID of the local one.
    m_vecRock.push_back(std::move(rock));
}

template <class IO>
void fields(IO& io, FieldRef<IO, TranSoil>& s)
{
    io.text("m_szName", s.m_szName);
    io.value("m_bNotRock", s.m_bNotRock);
    io.value("m_dFao", s.m_dFao);
    io.value("m_dMu", s.m_dMu);
    io.value("E1_coef", s.E1_coef);
    io.value("E2_coef", s.E2_coef);
    io.value("m_bDank", s.m_bDank);
    io.value("m_dK1", s.m_dK1);
    io.value("m_dK2", s.m_dK2);
    io.value("m_dK2_2", s.m_dK2_2);
    io.value("m_dGama", s.m_dGama);
    io.value("m_dGamaSat", s.m_dGamaSat);
    io.value("m_bEsorArr", s.m_bEsorArr);
    io.value("m_dEs", s.m_dEs);
    io.list("m_Esi", s.m_Esi);
    io.list("m_Pi", s.m_Pi);
    io.value("m_dm", s.m_dm);
    io.value("m_dmo", s.m_dmo);
    io.value("m_dFai", s.m_dFai);
    io.value("m_dQik", s.m_dQik);
    io.value("m_dQrX", s.m_dQrX);
    io.value("m_dFp", s.m_dFp);
    io.value("m_dQrk1", s.m_dQrk1);
    io.value("m_dQrk2", s.m_dQrk2);
    io.value("m_dAi", s.m_dAi);
    io.value("m_dAr", s.m_dAr);
    io.rawText("m_strHatch", s.m_strHatch);
    io.value("m_color", s.m_color);
    io.value("id_", s.id_);
}

void to_json(json& j, const TranSoil& s) { writeFields(j, s); }

void from_json(const json& j, TranSoil& s) { readFields(j, s); }

template <class IO>
void fields(IO& io, FieldRef<IO, TranRock>& r)
{
    io.text("m_szName", r.m_szName);
    io.value("m_bNotRock", r.m_bNotRock);
    io.value("m_dFao", r.m_dFao);
    io.value("m_dMu", r.m_dMu);
    io.value("E1_coef", r.E1_coef);
    io.value("E2_coef", r.E2_coef);
    io.value("m_dFrk", r.m_dFrk);
    io.value("m_dC0", r.m_dC0);
    io.value("m_dC1", r.m_dC1);
    io.value("m_dC2", r.m_dC2);
    io.value("m_bWZZS", r.m_bWZZS);
    io.rawText("m_strHatch", r.m_strHatch);
    io.value("m_color", r.m_color);
    io.value("id_", r.id_);
}

void to_json(json& j, const TranRock& r) { writeFields(j, r); }

void from_json(const json& j, TranRock& r) { readFields(j, r); }

template <class IO>
void fields(IO& io, FieldRef<IO, TranGeology>& g)
{
    io.list("m_vecSoil", g.m_vecSoil);
    io.list("m_vecRock", g.m_vecRock);
}

void to_json(json& j, const TranGeology& g) { writeFields(j, g); }

void from_json(const json& j, TranGeology& g) { readFields(j, g); }

} // namespace Spanwork
