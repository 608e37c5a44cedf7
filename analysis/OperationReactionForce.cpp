/*
 * Maps a reaction request to and from JSON. Writing builds the supports value name by name, while
 * reading takes it in one call to the text-list reader.
 */
#include "analysis/OperationReactionForce.h"

#include "core/Fields.h"

namespace Spanwork {

template <class IO>
void fields(IO& io, FieldRef<IO, OperationReactionForce>& request)
{
    io.usePresence(Presence::Unchecked);
    io.text("name", request.name);
    if constexpr (IO::writing) {
        // Appended one by one: no supports leaves the value null.
        json& supports = io.document()["supports"];
        detail::atKey("supports", [&] {
            for (std::size_t i = 0; i < request.supports.size(); ++i)
                detail::atIndex(i, [&] { detail::append(supports, fileText(request.supports[i])); });
        });
    } else {
        // Replace drops the names held before. Iterate lets null stand for no names, so an empty
        // list written as null is read back empty.
        io.textList("supports", request.supports,
                    ListRead{Presence::Unchecked, NonArray::Iterate, ListMode::Replace});
    }
}

void to_json(json& j, const OperationReactionForce& request) { writeFields(j, request); }

void from_json(const json& j, OperationReactionForce& request) { readFields(j, request); }

} // namespace Spanwork
