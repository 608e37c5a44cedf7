/*
 * Saves and loads a steel strip through one field list that serves both directions, so writing and
 * reading cannot drift apart in their keys.
 */
#include "sections/SteelBarSection.h"

#include "core/Fields.h"

template <class IO>
void fields(IO& io, Spanwork::FieldRef<IO, SteelBarSection>& p)
{
    io.usePresence(Spanwork::Presence::Fetch);
    io.rawText("sX", p.sX);
    io.rawText("sY", p.sY);
    io.rawText("eX", p.eX);
    io.rawText("eY", p.eY);
    io.rawText("thickNess", p.thickNess);
    io.rawText("mat", p.mat);
    // The numbers have keys of their own and are not computed from the texts above.
    io.value("sDX", p.sDX);
    io.value("sDY", p.sDY);
    io.value("eDX", p.eDX);
    io.value("eDY", p.eDY);
}

SteelBarSection::SteelBarSection() { className = "SteelBarSection"; }

SteelBarSection::~SteelBarSection() = default;

void SteelBarSection::toJson(nlohmann::json& obj) const { Spanwork::writeFields(obj, *this); }

void SteelBarSection::fromJson(nlohmann::json& obj) { Spanwork::readFields(obj, *this); }
