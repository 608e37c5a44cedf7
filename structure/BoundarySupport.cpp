/*
 * Keeps the fixity and coupled stiffness of one support and turns them into '|'-separated texts
 * and JSON. The constructor sizes both lists in full, the presets fill flx through setFix, and mix
 * changes only through setMix or a read. Since a read can leave either list short, the setters
 * check the real size before writing, while the text getters pad with defaults so that the number
 * of fields stays fixed.
 */
#include "structure/BoundarySupport.h"

#include "core/Fields.h"
#include "core/IDManager.h"
#include "core/NumberText.h"

namespace Spanwork {

namespace {

constexpr int kFreedoms = 7; // Dx, Dy, Dz, Rx, Ry, Rz, W
// getFlx2 loops to this count as well, which is what keeps W out of its text.
constexpr int kMixRows = 6;  // Dx to Rz

const char* flag(bool b) { return b ? "1" : "0"; }

// Drops the final separator of an item list.
std::string withoutLastBar(std::string text)
{
    // Removes one bar only, so empty fields at the end survive: "0|||" becomes "0||", still three
    // fields.
    if (!text.empty() && text.back() == '|')
        text.pop_back();
    return text;
}

} // namespace

std::string BoundarySupport::defaultSeat() { return "质心"; }

std::string BoundarySupport::defaultSupportType() { return "一般支座"; }

// With a default for each parameter this is also the default constructor, so a support made only
// to be filled from JSON draws an ID too, which the read then overwrites.
BoundarySupport::BoundarySupport(const std::string& name_, const std::string& seat_, const std::string& supportType_)
    : id(lowID(drawID())), name(name_), seat(seat_), supportType(supportType_), flx(kFreedoms), mix(kMixRows)
{
}

void BoundarySupport::setNode(const std::string& componentName, const std::string& node_, int side)
{
    node.setData(componentName, node_, side);
}

void BoundarySupport::setFix(int dof, bool bStiffness, const std::string& direction, double coefficient, bool bPier)
{
    // The list is never grown here: with five entries in flx, dof 5 passes the first bound, fails
    // the second and nothing is stored.
    if (dof < 0 || dof >= kFreedoms || static_cast<std::size_t>(dof) >= flx.size())
        return;
    GSupport& entry = flx[static_cast<std::size_t>(dof)];
    entry.bStiffness = bStiffness;
    entry.bPier = bPier;
    entry.strDirection = direction;
    // Stored as text, so getFlx and getFlx2 copy it out unchanged, whereas mix holds numbers that
    // getMix formats.
    entry.dCoefficient = trimDecimalText(coefficient);
}

void BoundarySupport::setMix(int row, double dDx, double dDy, double dDz, double dRx, double dRy, double dRz)
{
    if (row < 0 || row >= kMixRows || static_cast<std::size_t>(row) >= mix.size())
        return;
    mix[static_cast<std::size_t>(row)] = ESupport{dDx, dDy, dDz, dRx, dRy, dRz};
}

// pattern: one '0'/'1' per degree of freedom, 0 to 6.
void BoundarySupport::setPreset(const char* pattern)
{
    // Needs a pattern of at least seven characters. Direction, coefficient and pier mark are
    // overwritten too, so individual setFix calls must come after a preset.
    for (int dof = 0; dof < kFreedoms; ++dof)
        setFix(dof, pattern[dof] == '1', "双向", 0.0, false);
}

void BoundarySupport::setFixedSupport() { setPreset("1111110"); }

// Indexes 4 and 6 are '0', which frees Ry and W.
void BoundarySupport::setHingedSupport() { setPreset("1111010"); }

// Frees Dx, Ry and W.
void BoundarySupport::setLinkSupport() { setPreset("0111010"); }

// Frees Dx and W, and holds Ry, unlike the link.
void BoundarySupport::setSlidingSupport() { setPreset("0111110"); }

std::string BoundarySupport::getFlx() const
{
    std::string text;
    for (std::size_t i = 0; i < static_cast<std::size_t>(kFreedoms); ++i) {
        // A missing entry adds "0|||0|", so the text has 7 x 4 = 28 fields however short flx is.
        const GSupport entry = i < flx.size() ? flx[i] : GSupport();
        text += std::string(flag(entry.bStiffness)) + "|" + entry.strDirection + "|" + entry.dCoefficient + "|" +
                flag(entry.bPier) + "|";
    }
    return withoutLastBar(text);
}

std::string BoundarySupport::getFlx2() const
{
    std::string text;
    for (std::size_t i = 0; i < static_cast<std::size_t>(kMixRows); ++i) {
        const GSupport entry = i < flx.size() ? flx[i] : GSupport();
        text += std::string(flag(entry.bStiffness)) + "|" + entry.strDirection + "|" + entry.dCoefficient + "|";
    }
    return withoutLastBar(text);
}

std::string BoundarySupport::getMix() const
{
    std::string text;
    for (std::size_t i = 0; i < static_cast<std::size_t>(kMixRows); ++i) {
        const ESupport row = i < mix.size() ? mix[i] : ESupport();
        // The order in the braces fixes the column order; six rows of six give 36 fields.
        for (double v : {row.dDx, row.dDy, row.dDz, row.dRx, row.dRy, row.dRz})
            text += trimDecimalText(v) + "|";
    }
    return withoutLastBar(text);
}

std::string BoundarySupport::getNode() const { return node.node_to_str(); }

// One template serves both writing and reading, so a key changed here changes in both directions,
// and files written with the old key no longer match.
template <class IO>
void fields(IO& io, FieldRef<IO, GSupport>& g)
{
    io.value("bStiffness", g.bStiffness);
    io.text("strDirection", g.strDirection, Presence::Unchecked);
    io.rawText("dCoefficient", g.dCoefficient);
    io.value("bPier", g.bPier);
}

void to_json(json& j, const GSupport& g) { writeFields(j, g); }

void from_json(const json& j, GSupport& g) { readFields(j, g); }

template <class IO>
void fields(IO& io, FieldRef<IO, ESupport>& e)
{
    io.value("dDx", e.dDx);
    io.value("dDy", e.dDy);
    io.value("dDz", e.dDz);
    io.value("dRx", e.dRx);
    io.value("dRy", e.dRy);
    io.value("dRz", e.dRz);
}

void to_json(json& j, const ESupport& e) { writeFields(j, e); }

void from_json(const json& j, ESupport& e) { readFields(j, e); }

template <class IO>
void fields(IO& io, FieldRef<IO, BoundarySupport>& s)
{
    io.text("name", s.name, Presence::Unchecked);
    io.value("node", s.node);
    io.text("seat", s.seat, Presence::Unchecked);
    io.text("supportType", s.supportType, Presence::Unchecked);
    io.list("flx", s.flx);
    io.list("mix", s.mix);
    io.value("id", s.id, Presence::Unchecked);
}

void to_json(json& j, const BoundarySupport& s) { writeFields(j, s); }

void from_json(const json& j, BoundarySupport& s) { readFields(j, s); }

} // namespace Spanwork
