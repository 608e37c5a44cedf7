/*
 * Constructs two of the stage action records and maps all six to and from JSON. Each record type
 * has its own fields overload, picked by the type named in FieldRef, and its to_json and from_json
 * pass through it. A key or presence changed in an overload therefore changes for writing and
 * reading together.
 */
#include "analysis/StageActions.h"

#include "core/Fields.h"
#include "core/NumberText.h"

namespace Spanwork {

// Copies the arguments without checking them, so an empty group or a negative force is kept.
AdjustChain::AdjustChain(const std::string& cableGroup, const std::string& cableNum, double force,
                         const std::string& adjustType)
    : m_cableGroup(cableGroup), m_cableNum(cableNum), m_force(force), m_adjustType(adjustType)
{
}

// For example, "1,2,;3,4" gives the two points "1,2" and "3,4", because only the pair ",;"
// separates.
PreventOverturn::PreventOverturn(const std::string& name_, const std::string& num_, const std::string& points)
    : name(name_), num(num_), point(stringSplit(points, ",;"))
{
}

template <class IO>
void fields(IO& io, FieldRef<IO, ComponentInstallUninstall>& r)
{
    io.usePresence(Presence::Unchecked);
    io.text("option", r.option);
    io.text("component", r.component);
    io.text("componentPart", r.componentPart);
}

template <class IO>
void fields(IO& io, FieldRef<IO, TendonInstallUninstall>& r)
{
    io.usePresence(Presence::Unchecked);
    io.text("option", r.option);
    io.text("tendonName", r.tendonName);
    io.text("tendonGroup", r.tendonGroup);
}

template <class IO>
void fields(IO& io, FieldRef<IO, GradientTemperature>& r)
{
    // The operation stage lists these records too, so a key changed here changes both kinds of
    // stage in the file.
    io.usePresence(Presence::Unchecked);
    io.text("name", r.name);
    io.text("component", r.component);
    io.text("temMode", r.temMode);
}

template <class IO>
void fields(IO& io, FieldRef<IO, HangBasket>& r)
{
    io.usePresence(Presence::Unchecked);
    io.text("install", r.install);
    io.rawText("pouring", r.pouring);
    io.rawText("anchor", r.anchor);
    io.rawText("forward", r.forward);
    io.rawText("uninstall", r.uninstall);
}

template <class IO>
void fields(IO& io, FieldRef<IO, AdjustChain>& r)
{
    io.usePresence(Presence::Unchecked);
    // The group name alone asks for Checked, overriding the record's Unchecked setting; the other
    // three members keep the latter.
    io.text("m_cableGroup", r.m_cableGroup, Presence::Checked);
    io.rawText("m_cableNum", r.m_cableNum);
    io.value("m_force", r.m_force);
    io.text("m_adjustType", r.m_adjustType);
}

template <class IO>
void fields(IO& io, FieldRef<IO, PreventOverturn>& r)
{
    io.usePresence(Presence::Unchecked);
    io.text("name", r.name);
    io.text("num", r.num);
    // The file's points replace the held ones (reading into a filled record
    // must not mix the two).
    io.textList("point", r.point, ListRead{Presence::Unchecked, NonArray::Iterate, ListMode::Replace});
}

// The pairs must stay in the namespace of the records, where nlohmann::json finds them by
// argument-dependent lookup. A new record type needs its own pair and fields overload.
void to_json(json& j, const ComponentInstallUninstall& r) { writeFields(j, r); }
void from_json(const json& j, ComponentInstallUninstall& r) { readFields(j, r); }
void to_json(json& j, const TendonInstallUninstall& r) { writeFields(j, r); }
void from_json(const json& j, TendonInstallUninstall& r) { readFields(j, r); }
void to_json(json& j, const GradientTemperature& r) { writeFields(j, r); }
void from_json(const json& j, GradientTemperature& r) { readFields(j, r); }
void to_json(json& j, const HangBasket& r) { writeFields(j, r); }
void from_json(const json& j, HangBasket& r) { readFields(j, r); }
void to_json(json& j, const AdjustChain& r) { writeFields(j, r); }
void from_json(const json& j, AdjustChain& r) { readFields(j, r); }
void to_json(json& j, const PreventOverturn& r) { writeFields(j, r); }
void from_json(const json& j, PreventOverturn& r) { readFields(j, r); }

} // namespace Spanwork
