/*
 * Builds a section's shape at a position by asking each part for its regions and working out the
 * anchor and support points, and sets the key positions that expressions can depend on. Both jobs
 * take the same process-wide lock, which a script part gives up while its script runs. Changed key
 * positions also have the kept parameter values discarded, since those were worked out from the
 * old ones.
 */
#include <cmath>
#include <cstddef>
#include <map>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "core/NumberText.h"
#include "sections/Kq4Section.h"
#include "sections/SectionMutexes.h"

namespace {

// An expression coordinate: 0 when the text cannot be evaluated.
double coordinate(Kq4Section& section, int x, const std::string& text)
{
    // DoEval3 leaves its output alone on failure, so this start value is what gives 0.
    double value = 0.0;
    section.DoEval3(x, text, value);
    return value;
}

} // namespace

bool Kq4Section::isSameKeyPos(std::vector<std::pair<std::string, double>>& list) const
{
    // An empty list counts as the same, so setKeyPos with no usable entry keeps the held
    // positions.
    if (list.empty())
        return true;
    if (list.size() != keyPosList.size())
        return false;
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].first != keyPosList[i].first || std::fabs(list[i].second - keyPosList[i].second) > 0.002)
            return false;
    return true;
}

bool Kq4Section::setKeyPos(std::vector<std::pair<std::string, double>>& list)
{
    // The mutex is not recursive: a call from inside this thread's own evaluation would block on
    // itself.
    std::lock_guard<std::mutex> lock(sectionGeometryMutex());
    std::vector<std::pair<std::string, double>> named;
    for (const auto& entry : list)
        if (!entry.first.empty() && !Spanwork::bNumber(entry.first))
            named.push_back(entry);
    if (!isSameKeyPos(named)) {
        keyPosList = std::move(named);
        discardParamValues();
    }
    return true;
}

Kq4SectionShape Kq4Section::calcSectionGeomery(int x)
{
    const SectionGeometryLock lock;
    Kq4SectionShape result;
    result.shapeName = strTitle;
    for (const Part& part : regionsTable) {
        if (!part)
            continue;
        // Only the part's regions with points count; whatever else it set is dropped.
        Kq4SectionShape own;
        part->GetRegions(x, this, own);
        for (ShapeRegion& region : own.regionList)
            if (!region.pointList.empty())
                result.regionList.push_back(std::move(region));
    }
    for (const CableAnchor& a : cableAnchorTable) {
        const double px = a.posX.empty() ? a.dx : coordinate(*this, x, a.posX);
        const double py = a.posY.empty() ? a.dy : coordinate(*this, x, a.posY);
        result.anchorPoints[a.strTitle] = Vec3d(px, py, 0.0);
    }
    for (const SupportPosition& p : supportPositionTable) {
        const double px = p.posX.empty() ? 0.0 : coordinate(*this, x, p.posX);
        const double py = p.posY.empty() ? 0.0 : coordinate(*this, x, p.posY);
        result.supportPoints[p.strTitle] = Vec3d(px, py, 0.0);
    }
    return result;
}
