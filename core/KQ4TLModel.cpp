#include "core/KQ4TLModel.h"

#include "core/Format.h"
#include "core/Json.h"
#include "core/Text.h"

namespace Spanwork {

namespace {

const char* const kLever = "杠杆法";
const char* const kRigidBeam = "刚性横梁法";
const char* const kPlateGirder = "刚（铰）接板梁法";
const char* const kOrthotropic = "比拟正交异性板法";

const char* const kHighway2004 = "2004公路规范";
const char* const kHighway2015 = "2015公路规范";
const char* const kCity2011 = "2011城市规范";

void setQicheFromLocalText(TL_LoadInfo& info, const std::string& localText)
{
    info.m_Qichestr = localText;
    if (localText == kCity2011) {
        info.m_Qiche = 40002;
    } else if (localText == kHighway2015) {
        info.m_Qiche = 40001;
    } else {
        info.m_Qiche = 40000;
        info.m_Qichestr = kHighway2004;
    }
}

// A fallback replaces the text, so code and text always agree.
void setMethodFromLocalText(KQ4TLModel& m, const std::string& localText)
{
    m.m_ItemTypeStr = localText;
    if (localText == kRigidBeam) {
        m.m_ItemType = 101;
    } else if (localText == kPlateGirder) {
        m.m_ItemType = 102;
    } else if (localText == kOrthotropic) {
        m.m_ItemType = 103;
    } else {
        m.m_ItemType = 100;
        m.m_ItemTypeStr = kLever;
    }
}

} // namespace

TL_DeckLayout::TL_DeckLayout() : m_type("隔离带") {}

void TL_DeckLayout::Set(const std::string& type, double width, int carCount, double deadLoad, int isManren)
{
    m_type = utf8_to_string(type);
    m_width = width;
    m_car_count = carCount;
    m_dead_load = deadLoad;
    m_isManren = isManren;
}

void TL_SpecialLoad::Set(double wheelWeight, double wheelDistance)
{
    m_wheel_weight = wheelWeight;
    m_wheel_distance = wheelDistance;
}

void TL_LoadInfo::SetQicheType(const std::string& text) { setQicheFromLocalText(*this, utf8_to_string(text)); }

void TL_LoadInfo::addDcekLayout(const std::string& type, double width, int carCount, double deadLoad, int isManren)
{
    TL_DeckLayout layout;
    layout.Set(type, width, carCount, deadLoad, isManren);
    m_vec_DeckLayouts.push_back(layout);
}

void TL_LoadInfo::addSpecialLoad(double wheelWeight, double wheelDistance)
{
    TL_SpecialLoad load;
    load.Set(wheelWeight, wheelDistance);
    m_vec_specialload.push_back(load);
}

KQ4TLModel::KQ4TLModel(const std::string& name, const std::string& method)
{
    m_Item = utf8_to_string(name);
    SetItemType(method);
}

void KQ4TLModel::SetItemType(const std::string& text) { setMethodFromLocalText(*this, utf8_to_string(text)); }

void KQ4TLModel::SetItemType(int& code)
{
    switch (code) {
    case 101:
        m_ItemType = 101;
        m_ItemTypeStr = kRigidBeam;
        break;
    case 102:
        m_ItemType = 102;
        m_ItemTypeStr = kPlateGirder;
        break;
    case 103:
        m_ItemType = 103;
        m_ItemTypeStr = kOrthotropic;
        break;
    default:
        m_ItemType = 100;
        m_ItemTypeStr = kLever;
        break;
    }
}

int KQ4TLModel::GetItemType(std::string& text)
{
    SetItemType(text);
    text = m_ItemTypeStr;
    return m_ItemType;
}

void KQ4TLModel::SetStructInfo_GG(const std::vector<double>& distances)
{
    m_ItemType = 100;
    m_vec_GangganDistance = distances;
}

void KQ4TLModel::SetStructInfo_PY(double L, double GE, double beta, const std::vector<double>& I,
                                  const std::vector<double>& IT, const std::vector<double>& distances)
{
    m_ItemType = 101;
    m_Pianya_L = L;
    m_Pianya_GE = GE;
    m_PianyaBeta = beta;
    m_vec_PianyaI = I;
    m_vec_PianyaIT = IT;
    m_vec_PianyaDistance = distances;
}

void KQ4TLModel::SetStructInfo_GJ(double /*lo*/, double /*ge*/, const std::vector<double>& B,
                                  const std::vector<double>& I, const std::vector<double>& IT,
                                  const std::vector<double>& DL, const std::vector<double>& IL,
                                  const std::vector<double>& DR, const std::vector<double>& IR,
                                  const std::vector<int>& hinge)
{
    m_ItemType = 102;
    m_B = B;
    m_I = I;
    m_IT = IT;
    m_DL = DL;
    m_IL = IL;
    m_DR = DR;
    m_IR = IR;
    m_Hinge.assign(hinge.begin(), hinge.end());
}

void KQ4TLModel::SetStructInfo_GM(const std::vector<double>& values)
{
    if (values.size() < 11)
        return;
    m_ItemType = 103;
    TL_GMStructure& s = m_GMstructdata;
    s.beam_num = truncToInt32(values[0]);
    s.calculated_span = values[1];
    s.beam_width = values[2];
    s.Ix = values[3];
    s.Iy = values[4];
    s.ITx = values[5];
    s.ITy = values[6];
    s.distance_a = values[7];
    s.tx = values[8];
    s.ty = values[9];
    s.GE_ratio = values[10];
}

void KQ4TLModel::SetLoadInfo(TL_LoadInfo& info) { m_LiveLoad_new = info; }

void to_json(json& j, const TL_GMStructure& s)
{
    writeValue(j, "beam_num", s.beam_num);
    writeValue(j, "calculated_span", s.calculated_span);
    writeValue(j, "beam_width", s.beam_width);
    writeValue(j, "Ix", s.Ix);
    writeValue(j, "Iy", s.Iy);
    writeValue(j, "ITx", s.ITx);
    writeValue(j, "ITy", s.ITy);
    writeValue(j, "distance_a", s.distance_a);
    writeValue(j, "tx", s.tx);
    writeValue(j, "ty", s.ty);
    writeValue(j, "GE_ratio", s.GE_ratio);
}

void from_json(const json& j, TL_GMStructure& s)
{
    readValue(j, "beam_num", s.beam_num);
    readValue(j, "calculated_span", s.calculated_span);
    readValue(j, "beam_width", s.beam_width);
    readValue(j, "Ix", s.Ix);
    readValue(j, "Iy", s.Iy);
    readValue(j, "ITx", s.ITx);
    readValue(j, "ITy", s.ITy);
    readValue(j, "distance_a", s.distance_a);
    readValue(j, "tx", s.tx);
    readValue(j, "ty", s.ty);
    readValue(j, "GE_ratio", s.GE_ratio);
}

void to_json(json& j, const TL_DeckLayout& d)
{
    writeText(j, "m_type", d.m_type);
    writeValue(j, "m_width", d.m_width);
    writeValue(j, "m_car_count", d.m_car_count);
    writeValue(j, "m_dead_load", d.m_dead_load);
    writeValue(j, "m_isManren", d.m_isManren);
}

void from_json(const json& j, TL_DeckLayout& d)
{
    readText(j, "m_type", d.m_type);
    readValue(j, "m_width", d.m_width);
    readValue(j, "m_car_count", d.m_car_count);
    readValue(j, "m_dead_load", d.m_dead_load);
    readValue(j, "m_isManren", d.m_isManren);
}

void to_json(json& j, const TL_SpecialLoad& s)
{
    writeValue(j, "m_wheel_weight", s.m_wheel_weight);
    writeValue(j, "m_wheel_distance", s.m_wheel_distance);
}

void from_json(const json& j, TL_SpecialLoad& s)
{
    readValue(j, "m_wheel_weight", s.m_wheel_weight);
    readValue(j, "m_wheel_distance", s.m_wheel_distance);
}

void to_json(json& j, const TL_LoadInfo& l)
{
    writeValue(j, "m_Qiche", l.m_Qiche);
    writeText(j, "m_Qichestr", l.m_Qichestr);
    writeValue(j, "m_deck_position", l.m_deck_position);
    writeValue(j, "m_fDiscount", l.m_fDiscount);
    writeList(j, "m_vec_specialload", l.m_vec_specialload);
    writeList(j, "m_vec_DeckLayouts", l.m_vec_DeckLayouts);
}

void from_json(const json& j, TL_LoadInfo& l)
{
    // "m_Qiche" is not read: the code follows the text.
    std::string text;
    readText(j, "m_Qichestr", text);
    setQicheFromLocalText(l, text);
    readValue(j, "m_deck_position", l.m_deck_position);
    readValue(j, "m_fDiscount", l.m_fDiscount);
    readList(j, "m_vec_specialload", l.m_vec_specialload);
    readList(j, "m_vec_DeckLayouts", l.m_vec_DeckLayouts);
}

void to_json(json& j, const KQ4TLModel& m)
{
    writeText(j, "m_ItemTypeStr", m.m_ItemTypeStr);
    writeText(j, "m_Item", m.m_Item);
    writeList(j, "m_vec_GangganDistance", m.m_vec_GangganDistance);
    writeList(j, "m_vec_PianyaDistance", m.m_vec_PianyaDistance);
    writeList(j, "m_vec_PianyaI", m.m_vec_PianyaI);
    writeList(j, "m_vec_PianyaIT", m.m_vec_PianyaIT);
    writeValue(j, "m_Pianya_L", m.m_Pianya_L);
    writeValue(j, "m_Pianya_GE", m.m_Pianya_GE);
    writeValue(j, "m_PianyaBeta", m.m_PianyaBeta);
    writeList(j, "m_B", m.m_B);
    writeList(j, "m_I", m.m_I);
    writeList(j, "m_IT", m.m_IT);
    writeList(j, "m_DL", m.m_DL);
    writeList(j, "m_IL", m.m_IL);
    writeList(j, "m_DR", m.m_DR);
    writeList(j, "m_IR", m.m_IR);
    writeList(j, "m_Hinge", m.m_Hinge);
    writeValue(j, "m_Lo", m.m_Lo);
    writeValue(j, "m_GE", m.m_GE);
    writeValue(j, "m_GMstructdata", m.m_GMstructdata);
    writeValue(j, "m_LiveLoad_new", m.m_LiveLoad_new);
    writeValue(j, "m_show_type", m.m_show_type);
}

void from_json(const json& j, KQ4TLModel& m)
{
    std::string method;
    readText(j, "m_ItemTypeStr", method);
    setMethodFromLocalText(m, method);
    readText(j, "m_Item", m.m_Item);
    readList(j, "m_vec_GangganDistance", m.m_vec_GangganDistance);
    readList(j, "m_vec_PianyaDistance", m.m_vec_PianyaDistance);
    readList(j, "m_vec_PianyaI", m.m_vec_PianyaI);
    readList(j, "m_vec_PianyaIT", m.m_vec_PianyaIT);
    readValue(j, "m_Pianya_L", m.m_Pianya_L);
    readValue(j, "m_Pianya_GE", m.m_Pianya_GE);
    readValue(j, "m_PianyaBeta", m.m_PianyaBeta);
    readList(j, "m_B", m.m_B);
    readList(j, "m_I", m.m_I);
    readList(j, "m_IT", m.m_IT);
    readList(j, "m_DL", m.m_DL);
    readList(j, "m_IL", m.m_IL);
    readList(j, "m_DR", m.m_DR);
    readList(j, "m_IR", m.m_IR);
    readList(j, "m_Hinge", m.m_Hinge);
    readValue(j, "m_Lo", m.m_Lo);
    readValue(j, "m_GE", m.m_GE);
    readValue(j, "m_GMstructdata", m.m_GMstructdata);
    readValue(j, "m_LiveLoad_new", m.m_LiveLoad_new);
    readValue(j, "m_show_type", m.m_show_type);
}

} // namespace Spanwork
