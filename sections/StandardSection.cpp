/*
 * Saves and loads a StandardSection through one field list: toJson and fromJson both lead to the
 * fields template, so a key added there is written and read alike.
 */
#include "sections/StandardSection.h"

#include "core/Fields.h"

template <class IO>
void fields(IO& io, Spanwork::FieldRef<IO, StandardSection>& p)
{
    io.usePresence(Spanwork::Presence::Fetch);
    io.rawText("strName", p.strName);
    io.value("alfa", p.alfa);
    io.text("strKind", p.strKind);
    io.text("strType", p.strType);
    io.rawText("strCX", p.strCX);
    io.rawText("strCY", p.strCY);
    io.value("basePtX", p.basePtX);
    io.value("basePtY", p.basePtY);
}

StandardSection::StandardSection()
{
    // className is assigned after setType, so it stands whatever setType leaves there.
    setType("标准截面");
    className = "StandardSection";
}

StandardSection::~StandardSection() = default;

void StandardSection::toJson(nlohmann::json& obj) const { Spanwork::writeFields(obj, *this); }

void StandardSection::fromJson(nlohmann::json& obj) { Spanwork::readFields(obj, *this); }

// True here does not mean that an outline exists: shape is left untouched.
bool StandardSection::GetRegions(double, Kq4Section*, Kq4SectionShape&) { return true; }
