/*
 * Holds what section parts share: an id drawn at construction, a title, a type and flags, and
 * their way to and from JSON. One field list serves both writing and reading, so a key added there
 * takes effect in both. Numbered titles draw on one atomic counter for the process, which goes
 * back to 1 on reset.
 */
#include "sections/BaseSectionData.h"

#include <atomic>
#include <string>

#include "core/Fields.h"
#include "core/IDManager.h"

namespace {

std::atomic<int32_t> titleCounter{1};

} // namespace

// Declared where the process counters are reset together.
namespace Spanwork::detail {
void resetSectionPartTitleCounter() { titleCounter = 1; }
} // namespace Spanwork::detail

template <class IO>
void fields(IO& io, Spanwork::FieldRef<IO, BaseSectionData>& p)
{
    io.usePresence(Spanwork::Presence::Fetch);
    io.value("id", p.id);
    io.value("bEmpty", p.bEmpty);
    io.text("strTitle", p.strTitle);
    io.text("regionType", p.regionType);
    io.text("sectionFlag", p.sectionFlag);
    io.rawText("className", p.className);
}

BaseSectionData::BaseSectionData() : id(Spanwork::drawID()) {}

// A copy keeps the source's id and draws none of its own, so both parts then carry the same one.
BaseSectionData::BaseSectionData(const BaseSectionData& other) : id(other.id) { *this = other; }

BaseSectionData& BaseSectionData::operator=(const BaseSectionData& other)
{
    id = other.id;
    strTitle = other.strTitle;
    bEmpty = other.bEmpty;
    regionType = other.regionType;
    sectionFlag = other.sectionFlag;
    className = other.className;
    return *this;
}

BaseSectionData::~BaseSectionData() = default;

void BaseSectionData::toJson(nlohmann::json& obj) const { Spanwork::writeFields(obj, *this); }

void BaseSectionData::fromJson(nlohmann::json& obj) { Spanwork::readFields(obj, *this); }

bool BaseSectionData::GetRegions(double, Kq4Section*, Kq4SectionShape&) { return false; }

void BaseSectionData::setTitle(const std::string& title) { strTitle = title; }

// Overwrites the title as well, so a title given through setTitle lasts only when it is set after
// the type.
void BaseSectionData::setType(const std::string& type)
{
    regionType = type;
    strTitle = type + std::to_string(Spanwork::advanceCounter(titleCounter, "the section part title counter"));
}
