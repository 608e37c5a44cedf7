/*
 * Keeps the record of one control line and moves it to and from JSON. Construction draws an id;
 * setType then stores the type and builds a numbered title from one of three process-wide
 * counters, while the setData overloads fill in the position. The counters are atomic because all
 * instances share them, and they are reset together.
 */
#include "sections/ValidCalWidth.h"

#include <atomic>

#include "core/Fields.h"
#include "core/IDManager.h"
#include "core/Text.h"

namespace {

std::atomic<int32_t> cantileverCounter{0};
std::atomic<int32_t> webCounter{0};
std::atomic<int32_t> otherCounter{0};

} // namespace

// Declared where the process counters are reset together.
namespace Spanwork::detail {
void resetValidCalWidthCounters()
{
    cantileverCounter = 0;
    webCounter = 0;
    otherCounter = 0;
}
} // namespace Spanwork::detail

// One list of keys serves both writing and reading, so a key can't differ between toJson and
// fromJson. Renaming a key here changes the stored format.
template <class IO>
void fields(IO& io, Spanwork::FieldRef<IO, ValidCalWidth>& w)
{
    io.usePresence(Spanwork::Presence::Fetch);
    io.value("id", w.id);
    io.text("strTitle", w.strTitle);
    io.text("controlLineType", w.controlLineType);
    io.value("dx", w.dx);
    io.rawText("strX", w.strX);
    io.rawText("strBX", w.strBX);
    io.text("posType", w.posType);
    io.rawText("boxW", w.boxW);
    io.rawText("boxBW", w.boxBW);
    io.text("ltW", w.ltW);
    io.text("rtW", w.rtW);
    io.text("lbW", w.lbW);
    io.text("rbW", w.rbW);
    io.text("applyPart", w.applyPart);
    io.value("bh", w.bh);
    io.value("hh", w.hh);
    io.value("hf", w.hf);
    io.rawText("strBH", w.strBH);
    io.rawText("strHH", w.strHH);
    io.rawText("strHF", w.strHF);
    io.value("bIn", w.bIn);
}

ValidCalWidth::ValidCalWidth() : id(Spanwork::drawID()), posType("自动") {}

void ValidCalWidth::toJson(nlohmann::json& obj) const { Spanwork::writeFields(obj, *this); }

void ValidCalWidth::fromJson(nlohmann::json& obj) { Spanwork::readFields(obj, *this); }

void ValidCalWidth::setType(const std::string& type)
{
    controlLineType = type;
    const std::string local = Spanwork::utf8_to_string(type);
    // The comparison uses the converted text, while the title and controlLineType keep the type as
    // passed. Any type other than these two, even an empty one, takes the third counter.
    std::atomic<int32_t>& counter = local == "悬臂线" ? cantileverCounter : local == "腹板线" ? webCounter : otherCounter;
    strTitle = type + std::to_string(Spanwork::advanceCounter(counter, "the effective-width line counter") + 1);
}

void ValidCalWidth::setData(const double& x, const std::string& sx, const std::string& sbx)
{
    dx = x;
    strX = sx;
    strBX = sbx;
}

// Leaves dx as it was, so a caller that changes the position must use the other overload.
void ValidCalWidth::setData(const std::string& sx, const std::string& sbx)
{
    strX = sx;
    strBX = sbx;
}
