/*
 * Moves two sets of section settings between objects and JSON. Each class has one field list, run
 * by toJson to write and by fromJson to read, so a key has to be added in just one place and both
 * directions stay in step. The setters overwrite their members in one go without checking the
 * values, and the constructors supply the words used until then.
 */
#include "sections/SectionBaseData.h"

#include "core/Fields.h"

template <class IO>
void fields(IO& io, Spanwork::FieldRef<IO, SectionBaseData>& d)
{
    io.usePresence(Spanwork::Presence::Fetch);
    io.text("beamLineX", d.beamLineX);
    io.text("beamLineY", d.beamLineY);
    io.value("splitNumber", d.splitNumber);
    io.text("strSecType", d.strSecType);
    if constexpr (IO::writing) {
        // One final ';' is dropped from a copy, so the member keeps its text: "a;b;" is written as
        // "a;b" and "a;;" as "a;". The empty test comes first because back() needs a character.
        const std::string& info = d.strGradientCInfo;
        const bool trailing = !info.empty() && info.back() == ';';
        Spanwork::writeRawText(io.document(), "strGradientCInfo", trailing ? info.substr(0, info.size() - 1) : info);
    } else {
        io.rawText("strGradientCInfo", d.strGradientCInfo);
    }
    io.value("bAutoSortPoint", d.bAutoSortPoint);
    io.value("neutralAxisType", d.neutralAxisType);
}

template <class IO>
void fields(IO& io, Spanwork::FieldRef<IO, TranSubSectionInfo>& s)
{
    io.usePresence(Spanwork::Presence::Fetch);
    io.text("strSectionFlag", s.strSectionFlag);
    io.text("strMat", s.strMat);
    io.rawText("structureOrder", s.structureOrder);
    io.text("effectiveWidthMode", s.effectiveWidthMode);
    io.text("effectiveWidthType", s.effectiveWidthType);
    io.value("nDefaultNumber", s.nDefaultNumber);
    io.value("atmoLength", s.atmoLength);
    io.text("reinforceSection", s.reinforceSection);
    io.value("matAge", s.matAge);
}

// The number members take their starting values from the class definition; just the words are set
// here.
SectionBaseData::SectionBaseData() : beamLineX("中点"), beamLineY("顶缘"), strSecType("自动判断") {}

void SectionBaseData::setData(const std::string& x, const std::string& y, int split, const std::string& secType,
                              int autoSort, int neutralAxis)
{
    beamLineX = x;
    beamLineY = y;
    splitNumber = split;
    strSecType = secType;
    bAutoSortPoint = autoSort;
    neutralAxisType = neutralAxis;
}

void SectionBaseData::toJson(nlohmann::json& obj) const { Spanwork::writeFields(obj, *this); }

void SectionBaseData::fromJson(nlohmann::json& obj) { Spanwork::readFields(obj, *this); }

TranSubSectionInfo::TranSubSectionInfo()
    : strSectionFlag("主截面"), structureOrder("1"), effectiveWidthMode("全部有效"), effectiveWidthType("上下缘"),
      reinforceSection("不加固")
{
}

void TranSubSectionInfo::setData(const std::string& flag, const std::string& mat, const std::string& order,
                                 const std::string& widthMode, const std::string& widthType, int defaultNumber,
                                 double atmo, int reinforce)
{
    strSectionFlag = flag;
    strMat = mat;
    structureOrder = order;
    effectiveWidthMode = widthMode;
    effectiveWidthType = widthType;
    nDefaultNumber = defaultNumber;
    atmoLength = atmo;
    // Holds digits from here on, so 0 becomes "0" and not the constructor's text.
    reinforceSection = std::to_string(reinforce);
}

void TranSubSectionInfo::setData(const std::string& flag, const std::string& mat, const std::string& widthMode)
{
    // The other members keep what an earlier call or the constructor gave them.
    strSectionFlag = flag;
    strMat = mat;
    effectiveWidthMode = widthMode;
}

void TranSubSectionInfo::toJson(nlohmann::json& obj) const { Spanwork::writeFields(obj, *this); }

void TranSubSectionInfo::fromJson(nlohmann::json& obj) { Spanwork::readFields(obj, *this); }
