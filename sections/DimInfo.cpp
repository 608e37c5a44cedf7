/*
 * Moves dimension annotations and installation entries to and from JSON. Each class has its own
 * fields overload, picked by the argument type, which lists its keys once for both directions.
 * Values are carried and not interpreted: even beginIndex and endIndex stay text, and only order
 * is a number.
 */
#include "sections/DimInfo.h"

#include "core/Fields.h"

template <class IO>
void fields(IO& io, Spanwork::FieldRef<IO, DimInfo>& d)
{
    io.usePresence(Spanwork::Presence::Fetch);
    io.rawText("strName", d.strName);
    io.rawText("dimType", d.dimType);
    io.rawText("beginRegion", d.beginRegion);
    io.rawText("beginIndex", d.beginIndex);
    io.rawText("endRegion", d.endRegion);
    io.rawText("endIndex", d.endIndex);
    io.rawText("strValue", d.strValue);
}

template <class IO>
void fields(IO& io, Spanwork::FieldRef<IO, InstallInfo>& i)
{
    io.usePresence(Spanwork::Presence::Fetch);
    io.rawText("strFlag", i.strFlag);
    io.value("order", i.order);
    io.rawText("install", i.install);
}

void DimInfo::toJson(nlohmann::json& obj) const { Spanwork::writeFields(obj, *this); }

void DimInfo::fromJson(nlohmann::json& obj) { Spanwork::readFields(obj, *this); }

void InstallInfo::toJson(nlohmann::json& obj) const { Spanwork::writeFields(obj, *this); }

void InstallInfo::fromJson(nlohmann::json& obj) { Spanwork::readFields(obj, *this); }
