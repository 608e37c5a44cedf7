/*
 * Converts the records that describe a component to and from JSON: its general information,
 * location, crack ranges, shear and stability factors, and segments. Each class has one fields
 * template, used by writeFields and readFields alike, so a key added there takes effect in both
 * directions. The templates share one habit: they first switch the presence mode to unchecked,
 * then list their fields. The classes do not call each other here; records that hold a Node pass
 * it on as a nested value.
 */
#include "structure/GJInfor.h"

#include "core/Fields.h"

namespace Spanwork {

namespace {

// Every fields template below passes this to usePresence, so a change here alters the handling of
// all these records at once.
const Presence unchecked = Presence::Unchecked;

} // namespace

// Sets the non-ASCII defaults; name stays empty and the numbers and flags take their values from
// the class.
GJInfor::GJInfor() : checkType("钢筋砼梁"), GJTemplate("常规平面砼主梁"), referAxis("整体坐标系") {}

template <class IO>
void fields(IO& io, FieldRef<IO, GJInfor>& info)
{
    io.usePresence(unchecked);
    io.text("name", info.name);
    io.text("checkType", info.checkType);
    io.text("GJTemplate", info.GJTemplate);
    io.value("weightFactor", info.weightFactor);
    io.value("loadAge", info.loadAge);
    io.value("calLength", info.calLength);
    io.value("calLength2", info.calLength2);
    io.value("beta", info.beta);
    io.text("referAxis", info.referAxis);
    io.value("bvertGj", info.bvertGj);
    io.value("bVertSection", info.bVertSection);
    io.value("bMirrorSection", info.bMirrorSection);
    // The only field of these records that asks for checked presence, overriding the mode set at
    // the top of the list.
    io.value("bShowJJL", info.bShowJJL, Presence::Checked);
}

void to_json(json& j, const GJInfor& info) { writeFields(j, info); }

void from_json(const json& j, GJInfor& info) { readFields(j, info); }

template <class IO>
void fields(IO& io, FieldRef<IO, LocationInfo>& info)
{
    io.usePresence(unchecked);
    io.text("controlLine", info.controlLine);
    // Positions stay texts because they may hold a symbol such as "L" as well as a number. A new
    // record runs from "0" to "L".
    io.rawText("startPosition", info.startPosition);
    io.rawText("endPosition", info.endPosition);
}

void to_json(json& j, const LocationInfo& info) { writeFields(j, info); }

void from_json(const json& j, LocationInfo& info) { readFields(j, info); }

template <class IO>
void fields(IO& io, FieldRef<IO, DeckCrack>& crack)
{
    io.usePresence(unchecked);
    io.value("startPosition", crack.startPosition);
    io.value("endPostion", crack.endPostion);
}

void to_json(json& j, const DeckCrack& crack) { writeFields(j, crack); }

void from_json(const json& j, DeckCrack& crack) { readFields(j, crack); }

template <class IO>
void fields(IO& io, FieldRef<IO, ShearFactor>& factor)
{
    io.usePresence(unchecked);
    io.value("pos", factor.pos);
    io.value("factor", factor.factor);
}

void to_json(json& j, const ShearFactor& factor) { writeFields(j, factor); }

void from_json(const json& j, ShearFactor& factor) { readFields(j, factor); }

template <class IO>
void fields(IO& io, FieldRef<IO, StableFactorComposit>& factor)
{
    io.usePresence(unchecked);
    // The node is stored as a whole nested object, not as a name or an ID that refers to one.
    io.value("checkNode", factor.checkNode);
    io.value("sideUnstableFactor", factor.sideUnstableFactor);
    io.value("MyBuck", factor.MyBuck);
}

void to_json(json& j, const StableFactorComposit& factor) { writeFields(j, factor); }

void from_json(const json& j, StableFactorComposit& factor) { readFields(j, factor); }

template <class IO>
void fields(IO& io, FieldRef<IO, StableFactorSteel>& factor)
{
    io.usePresence(unchecked);
    io.text("strName", factor.strName);
    io.value("calLength", factor.calLength);
    io.value("YRotFactor", factor.YRotFactor);
    io.value("MyFactor", factor.MyFactor);
    io.value("MyBuck", factor.MyBuck);
    io.value("ZRotFactor", factor.ZRotFactor);
    io.value("MzFactor", factor.MzFactor);
    io.value("MzBuck", factor.MzBuck);
}

void to_json(json& j, const StableFactorSteel& factor) { writeFields(j, factor); }

void from_json(const json& j, StableFactorSteel& factor) { readFields(j, factor); }

template <class IO>
void fields(IO& io, FieldRef<IO, Segment>& segment)
{
    io.usePresence(unchecked);
    io.text("name", segment.name);
    io.text("direct", segment.direct);
    // Both ends are full nodes, and their keys alone tell start from end.
    io.value("startNode", segment.startNode);
    io.value("endNode", segment.endNode);
    io.text("GJName", segment.GJName);
}

void to_json(json& j, const Segment& segment) { writeFields(j, segment); }

void from_json(const json& j, Segment& segment) { readFields(j, segment); }

} // namespace Spanwork
