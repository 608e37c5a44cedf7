/*
 * Looks up the cosine or sine of a step on a circle in tables cached by step count. circleCos and
 * circleSin both go through circleEntry, which wraps the step, takes the mutex, builds a missing
 * table and returns the number by value.
 */
#include "sections/CircleTable.h"
#include "sections/CircleTableBuild.h"

#include <cmath>
#include <map>
#include <mutex>

#include "sections/SectionMutexes.h"

namespace {

std::map<int, CircleTable>& circleTables()
{
    static std::map<int, CircleTable> tables;
    return tables;
}

// Entry i mod n of the table for n, under the circle-table mutex.
double circleEntry(int i, int n, bool sine)
{
    if (n < 1)
        n = 1;
    int k = i % n;
    // The % operator keeps the sign of i: i = -1 with n = 4 gives -1, which becomes 3.
    if (k < 0)
        k += n;
    std::lock_guard<std::mutex> lock(circleTableMutex());
    auto& tables = circleTables();
    auto it = tables.find(n);
    if (it == tables.end()) {
        // Filled before it enters the map, so a failed allocation leaves no half-built table to be
        // found later.
        CircleTable table;
        buildCircleTable(table, n);
        it = tables.emplace(n, std::move(table)).first;
    }
    return sine ? it->second.sinValues[k] : it->second.cosValues[k];
}

} // namespace

void buildCircleTable(CircleTable& table, int n)
{
    table.count = n;
    const std::size_t size = n > 0 ? static_cast<std::size_t>(n) : 0;
    table.cosValues.assign(size, 0.0);
    table.sinValues.assign(size, 0.0);
    if (size == 0)
        return;
    const double step = 6.283185307179586 / n;
    for (std::size_t i = 0; i < size; ++i) {
        const double angle = static_cast<double>(i) * step;
        table.cosValues[i] = std::cos(angle);
        table.sinValues[i] = std::sin(angle);
    }
}

double circleCos(int i, int n)
{
    return circleEntry(i, n, false);
}

double circleSin(int i, int n)
{
    return circleEntry(i, n, true);
}
