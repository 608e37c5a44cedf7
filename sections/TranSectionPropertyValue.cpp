/*
 * Maps a titled list of texts to and from JSON through one field template. Writing into an object
 * that already has values adds to them, whereas reading starts the member list afresh.
 */
#include "sections/TranSectionPropertyValue.h"

#include "core/Fields.h"

template <class IO>
void fields(IO& io, Spanwork::FieldRef<IO, TranSectionPropertyValue>& v)
{
    using namespace Spanwork;
    io.usePresence(Presence::Fetch);
    io.text("strSectionTitle", v.strSectionTitle);
    appendedTextList(io, "propertyValues", v.propertyValues,
                     ListRead{Presence::Fetch, NonArray::Empty, ListMode::Replace}, false);
}

void TranSectionPropertyValue::toJson(nlohmann::json& obj) const { Spanwork::writeFields(obj, *this); }

void TranSectionPropertyValue::fromJson(nlohmann::json& obj) { Spanwork::readFields(obj, *this); }
