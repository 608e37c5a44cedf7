#include "analysis/OperationShakeSelf.h"

#include "analysis/OperationJson.h"
#include "core/Fields.h"

namespace Spanwork {

template <class IO>
void fields(IO& io, FieldRef<IO, OperationShakeSelf>& shake)
{
    io.rawText("modNumber", shake.modNumber);
    io.text("loadToQuality", shake.loadToQuality, Presence::Unchecked);
    const ListRead table = detail::tableRead(Presence::Unchecked);
    io.listWith("pointLoad", shake.pointLoad, table, detail::readConvertedRow<2>, detail::writeConvertedRow<2>);
    io.listWith("uniformLoad", shake.uniformLoad, table, detail::readConvertedRow<3>, detail::writeConvertedRow<3>);
}

void to_json(json& j, const OperationShakeSelf& shake) { writeFields(j, shake); }

void from_json(const json& j, OperationShakeSelf& shake) { readFields(j, shake); }

} // namespace Spanwork
