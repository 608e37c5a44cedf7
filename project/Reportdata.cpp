/*
 * Maps report entries and their list to and from JSON, with one fields template per type for both
 * directions.
 */
#include "project/Reportdata.h"

#include "core/Fields.h"

namespace Spanwork {

template <class IO>
void fields(IO& io, FieldRef<IO, Rpdata>& entry)
{
    io.usePresence(Presence::Unchecked);
    io.text("templatePath", entry.templatePath);
    io.text("ComponentName", entry.ComponentName);
}

template <class IO>
void fields(IO& io, FieldRef<IO, Reportdata>& report)
{
    // A read discards the entries held before; a dataVec that is no array, such as a text, reads
    // as empty.
    io.list("dataVec", report.dataVec, {Presence::Unchecked, NonArray::Empty, ListMode::Replace});
}

void to_json(json& j, const Rpdata& entry) { writeFields(j, entry); }
void from_json(const json& j, Rpdata& entry) { readFields(j, entry); }
void to_json(json& j, const Reportdata& report) { writeFields(j, report); }
void from_json(const json& j, Reportdata& report) { readFields(j, report); }

} // namespace Spanwork
