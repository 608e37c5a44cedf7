/*
 * Stores self-vibration settings and mass rows for the operation stage and maps them to and from
 * JSON. The builders turn positions into single texts, so the tables hold nothing but strings.
 */
#include "analysis/OperationShakeSelf.h"
#include "analysis/OperationShakeSelfBuilders.h"

#include "analysis/OperationJson.h"
#include "core/Fields.h"
#include "core/Format.h"
#include "structure/PositionInfo.h"

namespace Spanwork {

namespace {

// Goes through a temporary PositionInfo instead of joining the texts, so the tables hold that
// class's own text form.
std::string positionText(const std::vector<std::string>& texts)
{
    PositionInfo position;
    position.setArray(texts);
    return position.getStr();
}

} // namespace

namespace detail {

void setShakeModes(OperationShakeSelf& shake, double modNumber, const std::string& loadToQuality)
{
    // For example, 12.9 gives "12", -0.5 gives "0" and 1e12 gives "2147483647".
    shake.modNumber = std::to_string(truncToInt32(modNumber));
    shake.loadToQuality = loadToQuality;
}

void appendPointMass(OperationShakeSelf& shake, const std::string& value, const std::vector<std::string>& position)
{
    shake.pointLoad.push_back({positionText(position), value});
}

void appendLinearMass(OperationShakeSelf& shake, const std::string& value, const std::vector<std::string>& start,
                      const std::vector<std::string>& end)
{
    // The column order is start, end, value, the same as in the file's rows.
    shake.uniformLoad.push_back({positionText(start), positionText(end), value});
}

} // namespace detail

template <class IO>
void fields(IO& io, FieldRef<IO, OperationShakeSelf>& shake)
{
    io.rawText("modNumber", shake.modNumber);
    io.text("loadToQuality", shake.loadToQuality, Presence::Unchecked);
    // Both tables use this policy, so reading into filled settings replaces their rows.
    const ListRead table = detail::tableRead(Presence::Unchecked);
    io.listWith("pointLoad", shake.pointLoad, table, detail::readConvertedRow<2>, detail::writeConvertedRow<2>);
    io.listWith("uniformLoad", shake.uniformLoad, table, detail::readConvertedRow<3>, detail::writeConvertedRow<3>);
}

void to_json(json& j, const OperationShakeSelf& shake) { writeFields(j, shake); }

void from_json(const json& j, OperationShakeSelf& shake) { readFields(j, shake); }

} // namespace Spanwork
