/*
 * Keeps a process-wide table from names to IDs and describes the JSON fields of two small types.
 */
#include "project/SampleTypes.h"

#include "core/Fields.h"
#include "core/Text.h"

// Overwrites a: add(5) on a new A leaves 5.
void A::add(int value) { a = value; }

std::map<std::string, int64_t> Id_name::id_name;

void Id_name::add_pair(const std::string& name, uint32_t id)
{
    // Looked up through findSameText, not the map's own key order, so a match there blocks a
    // second entry.
    if (Spanwork::findSameText(id_name, name) == id_name.end())
        id_name.emplace(name, static_cast<int64_t>(id));
}

int64_t Id_name::get_id_by_name(const std::string& name)
{
    const auto found = Spanwork::findSameText(id_name, name);
    // On a miss, at() is what raises std::out_of_range.
    return found == id_name.end() ? id_name.at(name) : found->second;
}

namespace Spanwork {

template <class IO>
void fields(IO& io, FieldRef<IO, TBase>& base)
{
    io.rawText("strName", base.strName);
    io.value("id", base.id);
}

template <class IO>
void fields(IO& io, FieldRef<IO, SubClass>& sub)
{
    io.rawText("speed", sub.speed);
}

void to_json(json& j, const TBase& base) { writeFields(j, base); }

void from_json(const json& j, TBase& base) { readFields(j, base); }

void to_json(json& j, const SubClass& sub) { writeFields(j, sub); }

void from_json(const json& j, SubClass& sub) { readFields(j, sub); }

} // namespace Spanwork
