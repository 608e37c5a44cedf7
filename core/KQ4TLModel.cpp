/*
 * Holds the input of a transverse load-distribution calculation and maps it to and from JSON. The
 * method and the load standard each exist as a numeric code and a Chinese text; two local helpers
 * derive the code from the text, and both the text setters and the JSON readers go through them.
 * Each SetStructInfo method stores the data of one method and selects that method's code. One
 * fields template per type serves reading and writing, with the few one-way steps chosen at
 * compile time.
 */
#include "core/KQ4TLModel.h"

#include "core/Fields.h"
#include "core/Format.h"
#include "core/Text.h"

namespace Spanwork {

namespace {

// These texts are compared byte for byte with the output of utf8_to_string, so the literals must
// be compiled in that same encoding or every lookup ends in the fallback. They are also the texts
// held in the model and written to JSON. The brackets in kPlateGirder are full-width, and a text
// with ASCII brackets does not match.
const char* const kLever = "杠杆法";
const char* const kRigidBeam = "刚性横梁法";
const char* const kPlateGirder = "刚（铰）接板梁法";
const char* const kOrthotropic = "比拟正交异性板法";

const char* const kHighway2004 = "2004公路规范";
const char* const kHighway2015 = "2015公路规范";
const char* const kCity2011 = "2011城市规范";

// Expects text already in the local encoding, so the JSON reader can pass a stored text without a
// UTF-8 conversion. kHighway2004 needs no branch of its own: it falls to the last one, which gives
// the same code and text as an unknown input.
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
    // Stored first and overwritten only in the last branch. kRigidBeam gives 101 and keeps its
    // text, while an empty text gives 100 and kLever.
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

// The literal is already in the local encoding and is stored as it stands, whereas Set passes its
// argument through heldText.
TL_DeckLayout::TL_DeckLayout() : m_type("隔离带") {}

void TL_DeckLayout::Set(const std::string& type, double width, int carCount, double deadLoad, int isManren)
{
    m_type = heldText(type);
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

// Goes through Set so that the strip kind is converted in one place. Strips are appended in call
// order, and equal ones are not merged.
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

// The method text may be unknown, in which case the model starts with the lever rule. Structure
// and load data keep their in-class defaults until they are set.
KQ4TLModel::KQ4TLModel(const std::string& name, const std::string& method)
{
    m_Item = heldText(name);
    SetItemType(method);
}

void KQ4TLModel::SetItemType(const std::string& text) { setMethodFromLocalText(*this, utf8_to_string(text)); }

// The non-const reference means a literal such as 101 does not bind, so the caller needs an int
// variable. That variable is not changed: a code of 200 sets m_ItemType to 100 and leaves the
// caller's 200 alone.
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

// Not a plain getter: it selects the method named by the text and so changes the model. The text
// goes in as UTF-8 and comes back in the local encoding, replaced by the lever-rule text if it was
// unknown.
int KQ4TLModel::GetItemType(std::string& text)
{
    SetItemType(text);
    text = m_ItemTypeStr;
    return m_ItemType;
}

// Replaces this method's list as a whole. Data stored earlier for the other methods stays in the
// model.
void KQ4TLModel::SetStructInfo_GG(const std::vector<double>& distances)
{
    m_ItemType = 100;
    m_vec_GangganDistance = distances;
}

// The argument order differs from the member order: the distances come last here but are declared
// before the two stiffness lists. All three have the same type, so a mix-up compiles.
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
    // Copied by iterators because the source holds int and the member int32_t, which need not be
    // the same type; a plain assignment would then fail to compile.
    m_Hinge.assign(hinge.begin(), hinge.end());
}

void KQ4TLModel::SetStructInfo_GM(const std::vector<double>& values)
{
    // Checked before anything is written, so a list of 10 values leaves both the method code and
    // the old data untouched, and the caller gets no error. Values after the eleventh are ignored.
    if (values.size() < 11)
        return;
    m_ItemType = 103;
    TL_GMStructure& s = m_GMstructdata;
    // The count arrives as a double among the other values and loses its fraction: 5.9 becomes 5.
    // The positions from here to index 10 are a fixed contract with the caller.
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

// Copies the whole object, so later changes to info do not reach the model.
void KQ4TLModel::SetLoadInfo(TL_LoadInfo& info) { m_LiveLoad_new = info; }

template <class IO>
void fields(IO& io, FieldRef<IO, TL_GMStructure>& s)
{
    io.value("beam_num", s.beam_num);
    io.value("calculated_span", s.calculated_span);
    io.value("beam_width", s.beam_width);
    io.value("Ix", s.Ix);
    io.value("Iy", s.Iy);
    io.value("ITx", s.ITx);
    io.value("ITy", s.ITy);
    io.value("distance_a", s.distance_a);
    io.value("tx", s.tx);
    io.value("ty", s.ty);
    io.value("GE_ratio", s.GE_ratio);
}

void to_json(json& j, const TL_GMStructure& s) { writeFields(j, s); }

void from_json(const json& j, TL_GMStructure& s) { readFields(j, s); }

template <class IO>
void fields(IO& io, FieldRef<IO, TL_DeckLayout>& d)
{
    io.text("m_type", d.m_type);
    io.value("m_width", d.m_width);
    io.value("m_car_count", d.m_car_count);
    io.value("m_dead_load", d.m_dead_load);
    io.value("m_isManren", d.m_isManren);
}

void to_json(json& j, const TL_DeckLayout& d) { writeFields(j, d); }

void from_json(const json& j, TL_DeckLayout& d) { readFields(j, d); }

template <class IO>
void fields(IO& io, FieldRef<IO, TL_SpecialLoad>& s)
{
    io.value("m_wheel_weight", s.m_wheel_weight);
    io.value("m_wheel_distance", s.m_wheel_distance);
}

void to_json(json& j, const TL_SpecialLoad& s) { writeFields(j, s); }

void from_json(const json& j, TL_SpecialLoad& s) { readFields(j, s); }

template <class IO>
void fields(IO& io, FieldRef<IO, TL_LoadInfo>& l)
{
    // "m_Qiche" is written but not read: the code follows the text.
    if constexpr (IO::writing)
        io.value("m_Qiche", l.m_Qiche);
    io.text("m_Qichestr", l.m_Qichestr);
    // Must follow the reading of m_Qichestr, the only source of the code. An unknown text is
    // replaced here, so the next write puts out kHighway2004 with 40000. The branch is dropped
    // when writing, where the object is const.
    if constexpr (IO::reading)
        setQicheFromLocalText(l, std::string(l.m_Qichestr));
    io.value("m_deck_position", l.m_deck_position);
    io.value("m_fDiscount", l.m_fDiscount);
    io.list("m_vec_specialload", l.m_vec_specialload);
    io.list("m_vec_DeckLayouts", l.m_vec_DeckLayouts);
}

void to_json(json& j, const TL_LoadInfo& l) { writeFields(j, l); }

void from_json(const json& j, TL_LoadInfo& l) { readFields(j, l); }

template <class IO>
void fields(IO& io, FieldRef<IO, KQ4TLModel>& m)
{
    // The method code follows its text.
    io.text("m_ItemTypeStr", m.m_ItemTypeStr);
    // m_ItemType has no key of its own, so it has to be derived once the text is read. An unknown
    // method name becomes kLever with 100, and the original name is gone at the next write.
    if constexpr (IO::reading)
        setMethodFromLocalText(m, std::string(m.m_ItemTypeStr));
    io.text("m_Item", m.m_Item);
    // The inputs of all methods are listed whichever one is selected, so data entered for an
    // unselected method is part of the JSON too.
    io.list("m_vec_GangganDistance", m.m_vec_GangganDistance);
    io.list("m_vec_PianyaDistance", m.m_vec_PianyaDistance);
    io.list("m_vec_PianyaI", m.m_vec_PianyaI);
    io.list("m_vec_PianyaIT", m.m_vec_PianyaIT);
    io.value("m_Pianya_L", m.m_Pianya_L);
    io.value("m_Pianya_GE", m.m_Pianya_GE);
    io.value("m_PianyaBeta", m.m_PianyaBeta);
    io.list("m_B", m.m_B);
    io.list("m_I", m.m_I);
    io.list("m_IT", m.m_IT);
    io.list("m_DL", m.m_DL);
    io.list("m_IL", m.m_IL);
    io.list("m_DR", m.m_DR);
    io.list("m_IR", m.m_IR);
    io.list("m_Hinge", m.m_Hinge);
    io.value("m_Lo", m.m_Lo);
    io.value("m_GE", m.m_GE);
    io.value("m_GMstructdata", m.m_GMstructdata);
    io.value("m_LiveLoad_new", m.m_LiveLoad_new);
    io.value("m_show_type", m.m_show_type);
}

void to_json(json& j, const KQ4TLModel& m) { writeFields(j, m); }

void from_json(const json& j, KQ4TLModel& m) { readFields(j, m); }

} // namespace Spanwork
