/*
 * Keeps the torsion check data of a section as texts and moves it to and from JSON. A new record
 * starts with the default dimensions from the class, which addData or fromJson then replaces.
 * Writing to a file goes through toJson, so the file has the same keys as the record inside a
 * larger document.
 */
#include "sections/TorsionResistance.h"

#include "core/Fields.h"
#include "core/JsonFile.h"

template <class IO>
void fields(IO& io, Spanwork::FieldRef<IO, TorsionResistance>& t)
{
    io.usePresence(Spanwork::Presence::Fetch);
    io.text("strType", t.strType);
    io.rawText("height", t.height);
    io.rawText("width", t.width);
    io.rawText("top", t.top);
    // Has its own key although addData sets it equal to top, so a bottom text assigned separately
    // is written out as well.
    io.rawText("bot", t.bot);
    io.rawText("web", t.web);
    io.rawText("coreWidth", t.coreWidth);
    io.rawText("coreHeight", t.coreHeight);
    io.text("stirrupMat", t.stirrupMat);
    io.text("zjMat", t.zjMat);
    io.rawText("stirrupD", t.stirrupD);
    io.rawText("stirrupDist", t.stirrupDist);
    io.rawText("zjd", t.zjd);
    io.rawText("zjcount", t.zjcount);
}

TorsionResistance::TorsionResistance() : strType("不计算") {}

// Thirteen texts in a row: swapped arguments still compile, so check the order at each call. To
// give bot a different text, assign it after this call, which would otherwise overwrite it.
void TorsionResistance::addData(const std::string& type, const std::string& h, const std::string& w,
                                const std::string& t, const std::string& webT, const std::string& coreW,
                                const std::string& coreH, const std::string& stirrup, const std::string& zj,
                                const std::string& stirrupDia, const std::string& stirrupSpacing,
                                const std::string& zjDia, const std::string& zjCount)
{
    strType = type;
    height = h;
    width = w;
    top = t;
    bot = t;
    web = webT;
    coreWidth = coreW;
    coreHeight = coreH;
    stirrupMat = stirrup;
    zjMat = zj;
    stirrupD = stirrupDia;
    stirrupDist = stirrupSpacing;
    zjd = zjDia;
    zjcount = zjCount;
}

void TorsionResistance::toJson(nlohmann::json& obj) const { Spanwork::writeFields(obj, *this); }

void TorsionResistance::fromJson(nlohmann::json& obj) { Spanwork::readFields(obj, *this); }

void TorsionResistance::writeToFile(const std::string& path) const
{
    // The whole JSON value is built in memory before the file function is called, so a failure in
    // toJson happens before that call.
    Spanwork::BuiltJson value;
    toJson(value.value);
    Spanwork::writeJsonFile(path, value.value);
}
