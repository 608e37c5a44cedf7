/*
 * Fills buckling loads, turns them into separator-delimited text and maps them to and from JSON. A
 * load draws its ID when constructed, gets its position and values through setters, and is then
 * copied into the analysis's list for its kind. For JSON, to_json and from_json both go through
 * the type's one fields template, so a key added there serves writing and reading alike.
 */
#include "analysis/BucklingAnalysis.h"

#include "analysis/LoadFields.h"
#include "core/Fields.h"
#include "core/IDManager.h"
#include "core/NumberText.h"

namespace Spanwork {

namespace {

constexpr char kSeparator = '`';

} // namespace

// The text means "global coordinate system". It goes into getStr and the JSON as data, so
// translating it would change the output.
BucklingPointLoad::BucklingPointLoad() : id(drawID()), coord("整体坐标系") {}

BucklingPointLoad::BucklingPointLoad(const std::string& name_, const std::string& coord_)
    : id(drawID()), name(name_), coord(coord_)
{
}

void BucklingPointLoad::setPosition(const std::string& component, const std::string& node, double dx, double dy,
                                    double dz)
{
    position.setData(component, node, dx, dy, dz);
}

void BucklingPointLoad::setLoad(double fx_, double fy_, double fz_, double mx_, double my_, double mz_)
{
    setForces(*this, fx_, fy_, fz_, mx_, my_, mz_);
}

std::string BucklingPointLoad::getStr() const
{
    // The separator leads each part and "~" closes the text: the position, six values and coord
    // add eight separators. The order in the braces below is the order of the format; id and name
    // are left out.
    std::string text = kSeparator + position.getStr();
    for (double v : {fx, fy, fz, mx, my, mz})
        text += kSeparator + trimDecimalText(v);
    return text + kSeparator + coord + "~";
}

BucklingLinearLoad::BucklingLinearLoad() : id(drawID()) {}

BucklingLinearLoad::BucklingLinearLoad(const std::string& name_, const std::string& direction_)
    : id(drawID()), name(name_), direction(direction_)
{
}

void BucklingLinearLoad::setStartPostion(const std::string& component, const std::string& node, double dx,
                                         double dy, double dz)
{
    startPos.setData(component, node, dx, dy, dz);
}

void BucklingLinearLoad::setEndPpsition(const std::string& component, const std::string& node, double dx, double dy,
                                        double dz)
{
    endPos.setData(component, node, dx, dy, dz);
}

void BucklingLinearLoad::setLoad(double startLoad_, double endLoad_)
{
    startLoad = startLoad_;
    endLoad = endLoad_;
}

std::string BucklingLinearLoad::getStr() const
{
    // A string and not the char itself, because "~" + kSeparator would be pointer arithmetic on
    // the literal and not concatenation.
    const std::string sep(1, kSeparator);
    return "~" + sep + direction + sep + startPos.getStr() + sep + trimDecimalText(startLoad) + sep +
           endPos.getStr() + sep + trimDecimalText(endLoad) + sep;
}

BucklingAnalysis::BucklingAnalysis(int modNumber_, const std::string& wholeTemp_, const std::string& gradientTemp_)
    : modNumber(modNumber_), wholeTemp(wholeTemp_), gradientTemp(gradientTemp_)
{
}

// The stored copy keeps the load's ID, so adding the same load twice gives two entries with one
// ID.
void BucklingAnalysis::addlinearLoad(const BucklingLinearLoad& load) { linearLoads.push_back(load); }

void BucklingAnalysis::addPointLoad(const BucklingPointLoad& load) { pointLoads.push_back(load); }

template <class IO>
void fields(IO& io, FieldRef<IO, BucklingPointLoad>& load)
{
    // When the JSON holds an ID, reading puts it over the one the constructor drew, so a load
    // keeps its identity across writing and reading.
    io.value("id", load.id);
    io.value("position", load.position);
    io.text("name", load.name, Presence::Unchecked);
    io.text("coord", load.coord, Presence::Unchecked);
    forceFields(io, load);
}

template <class IO>
void fields(IO& io, FieldRef<IO, BucklingLinearLoad>& load)
{
    io.value("id", load.id);
    io.text("name", load.name, Presence::Unchecked);
    io.text("direction", load.direction, Presence::Unchecked);
    spanFields(io, load);
}

template <class IO>
void fields(IO& io, FieldRef<IO, BucklingAnalysis>& analysis)
{
    // Shared by both lists: a value that is not an array leaves the list as it was, while an array
    // takes the place of the loads already there.
    const ListRead keep{Presence::Checked, NonArray::Keep, ListMode::Replace};
    io.value("modNumber", analysis.modNumber);
    io.text("wholeTemp", analysis.wholeTemp, Presence::Unchecked);
    io.text("gradientTemp", analysis.gradientTemp, Presence::Unchecked);
    io.list("linearLoads", analysis.linearLoads, keep);
    io.list("pointLoads", analysis.pointLoads, keep);
}

void to_json(json& j, const BucklingPointLoad& load) { writeFields(j, load); }
void from_json(const json& j, BucklingPointLoad& load) { readFields(j, load); }
void to_json(json& j, const BucklingLinearLoad& load) { writeFields(j, load); }
void from_json(const json& j, BucklingLinearLoad& load) { readFields(j, load); }
void to_json(json& j, const BucklingAnalysis& analysis) { writeFields(j, analysis); }
void from_json(const json& j, BucklingAnalysis& analysis) { readFields(j, analysis); }

} // namespace Spanwork
