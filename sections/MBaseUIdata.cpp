/*
 * Gives each default-constructed record an ID from drawID and maps that single member to and from
 * JSON under "id".
 */
#include "sections/MBaseUIdata.h"

#include "core/Fields.h"
#include "core/IDManager.h"

namespace Spanwork {

template <class IO>
void fields(IO& io, FieldRef<IO, MBaseUIdata>& d)
{
    io.value("id", d.id, Presence::Checked);
}

MBaseUIdata::MBaseUIdata() : id(drawID()) {}

void to_json(json& j, const MBaseUIdata& data) { writeFields(j, data); }

void from_json(const json& j, MBaseUIdata& data) { readFields(j, data); }

} // namespace Spanwork
