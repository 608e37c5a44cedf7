#include "analysis/SeismicWave.h"

#include "analysis/OperationJson.h"
#include "core/Fields.h"
#include "core/NumberText.h"

namespace Spanwork {

namespace {

using WavePoint = std::array<double, 2>;

// A point is an array of at least two numbers; a short one raises
// out_of_range 401 through at(), numbers after the second are ignored.
void readPoint(const json& point, WavePoint& p)
{
    requireArray(point);
    for (std::size_t i = 0; i < 2; ++i)
        detail::atIndex(i, [&] { getValue(point.at(i), p[i]); });
}

void writePoint(json& point, const WavePoint& p) { point = json::array({p[0], p[1]}); }

} // namespace

void SeismicWave::addData(double x, double y) { wave.push_back({x, y}); }

std::string SeismicWave::getWave() const
{
    std::string text;
    for (const WavePoint& p : wave)
        text += trimDecimalText(p[0]) + "," + trimDecimalText(p[1]) + ";";
    if (!text.empty())
        text.pop_back();
    return text;
}

template <class IO>
void fields(IO& io, FieldRef<IO, SeismicWave>& w)
{
    io.text("name", w.name, Presence::Unchecked);
    io.listWith("wave", w.wave, detail::stageList, readPoint, writePoint);
}

void to_json(json& j, const SeismicWave& wave) { writeFields(j, wave); }

void from_json(const json& j, SeismicWave& wave) { readFields(j, wave); }

} // namespace Spanwork
