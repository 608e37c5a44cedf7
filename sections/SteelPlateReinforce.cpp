/*
 * Fills, saves and loads three reinforcement records: plate, sheet and bent plate. addData stores
 * the caller's texts unparsed, and the field lists carry them to and from JSON. The plate and the
 * sheet share two helpers for their common keys, so a change to a helper alters the stored form of
 * both.
 */
#include "sections/SteelPlateReinforce.h"

#include "core/Fields.h"

namespace {

// The keys the plate and the sheet share, before and after the sheet's own.
template <class IO, class R>
void sheetSize(IO& io, R& r)
{
    // R is deduced, so one body takes either record; both must have members of these names.
    io.rawText("thickness", r.thickness);
    io.rawText("width", r.width);
    io.rawText("angle", r.angle);
}

template <class IO, class R>
void sheetSpan(IO& io, R& r)
{
    io.rawText("count", r.count);
    io.rawText("dist", r.dist);
    io.rawText("beginPos", r.beginPos);
    io.rawText("endPos", r.endPos);
    io.rawText("mat", r.mat);
}

} // namespace

template <class IO>
void fields(IO& io, Spanwork::FieldRef<IO, SteelPlateReinforce>& r)
{
    io.usePresence(Spanwork::Presence::Fetch);
    // The key is strFlag although the member is strType. Renaming the key to match would stop
    // existing data from being read.
    io.text("strFlag", r.strType);
    sheetSize(io, r);
    sheetSpan(io, r);
}

template <class IO>
void fields(IO& io, Spanwork::FieldRef<IO, FiberboardReinforce>& r)
{
    io.usePresence(Spanwork::Presence::Fetch);
    io.text("strFlag", r.strFlag);
    sheetSize(io, r);
    // These four keys belong to the sheet alone; putting them into a helper would demand them of
    // the plate too.
    io.rawText("layer", r.layer);
    io.rawText("topLayeringWidth", r.topLayeringWidth);
    io.rawText("botLayeringWidth", r.botLayeringWidth);
    io.rawText("topToEdgeDist", r.topToEdgeDist);
    sheetSpan(io, r);
}

template <class IO>
void fields(IO& io, Spanwork::FieldRef<IO, PasteBendingSection>& p)
{
    io.usePresence(Spanwork::Presence::Fetch);
    io.text("strFlag", p.strFlag);
    // Listed in full because neither helper fits: this record stores no angle, count, dist or mat.
    io.rawText("thickness", p.thickness);
    io.rawText("width", p.width);
    io.rawText("verticalPos", p.verticalPos);
    io.rawText("beginPos", p.beginPos);
    io.rawText("endPos", p.endPos);
    io.value("id", p.id);
}

// Eight parameters of one type: the compiler does not notice two swapped arguments, so keep to the
// order type, thickness, width, angle, count, distance, begin, end. mat is not among them and
// keeps its value, so set it separately.
void SteelPlateReinforce::addData(const std::string& type, const std::string& thick, const std::string& w,
                                  const std::string& a, const std::string& n, const std::string& spacing,
                                  const std::string& begin, const std::string& end)
{
    strType = type;
    thickness = thick;
    width = w;
    angle = a;
    count = n;
    dist = spacing;
    beginPos = begin;
    endPos = end;
}

void SteelPlateReinforce::toJson(nlohmann::json& obj) const { Spanwork::writeFields(obj, *this); }

void SteelPlateReinforce::fromJson(nlohmann::json& obj) { Spanwork::readFields(obj, *this); }

// As for the plate, but with the four layer texts between the angle and the count; a call written
// for the plate does not carry over by position. mat again stays as it was.
void FiberboardReinforce::addData(const std::string& flag, const std::string& thick, const std::string& w,
                                  const std::string& a, const std::string& layers, const std::string& topWidth,
                                  const std::string& botWidth, const std::string& edgeDist, const std::string& n,
                                  const std::string& spacing, const std::string& begin, const std::string& end)
{
    strFlag = flag;
    thickness = thick;
    width = w;
    angle = a;
    layer = layers;
    topLayeringWidth = topWidth;
    botLayeringWidth = botWidth;
    topToEdgeDist = edgeDist;
    count = n;
    dist = spacing;
    beginPos = begin;
    endPos = end;
}

void FiberboardReinforce::toJson(nlohmann::json& obj) const { Spanwork::writeFields(obj, *this); }

void FiberboardReinforce::fromJson(nlohmann::json& obj) { Spanwork::readFields(obj, *this); }

// The fourth text is the vertical position, where the other two records take an angle. id is left
// unchanged, so calling this on a reused record keeps its old id.
void PasteBendingSection::addData(const std::string& flag, const std::string& thick, const std::string& w,
                                  const std::string& vertical, const std::string& begin, const std::string& end)
{
    strFlag = flag;
    thickness = thick;
    width = w;
    verticalPos = vertical;
    beginPos = begin;
    endPos = end;
}

void PasteBendingSection::toJson(nlohmann::json& obj) const { Spanwork::writeFields(obj, *this); }

void PasteBendingSection::fromJson(nlohmann::json& obj) { Spanwork::readFields(obj, *this); }
