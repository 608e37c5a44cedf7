/*
 * Computes six stiffness values for each row of the bearing table, or supplies a fixed set.
 * computeStiffness wraps a row in Row, which reads its cells and raises BuildError for missing
 * values, zero divisors and results that are not finite; bearing does the arithmetic through these
 * checks. Of the results, the first row gives only its vertical value and the second row all six.
 * A shape outside the expected range calls shapeWarning, and the computation goes on.
 */
#include "girderdesk/form/Stiffness.h"

#include <array>
#include <cmath>
#include <string>
#include <utility>

#include "girderdesk/common/BuildError.h"
#include "girderdesk/common/Numbers.h"

namespace Girderdesk {

namespace {

// In the order of the column indexes that bearing reads, so index 1 is G and index 4 is t; both
// must change together.
const char* const columnNames[7] = {"是否圆形", "G", "la", "lb", "t", "te", "t1"};

std::string cellPlace(std::size_t row, std::size_t column)
{
    const char* rowName = row == 0 ? "（边支点）" : row == 1 ? "（中支点）" : "";
    return "支座尺寸表 support 第" + numberText(static_cast<long long>(row + 1)) + "行" + rowName + "第"
        + numberText(static_cast<long long>(column + 1)) + "个值（" + columnNames[column] + "）";
}

// Holds a reference to the cells, which must outlive it. The index counts from 0 and is used for
// messages; gaps names emptied cells and is empty where there are none to name.
class Row {
public:
    Row(const std::vector<std::string>& cells, std::size_t index, std::string gaps)
        : cells(cells), index(index), gaps(std::move(gaps))
    {
    }

    double cell(std::size_t column) const
    {
        // An emptied cell moved the later values left: name it, not the cell
        // that now reads a neighbour's value or nothing.
        if (!gaps.empty() && cells.size() < columns)
            throw BuildError("支座尺寸表 support " + gaps + "为空：该行的" + numberText(static_cast<long long>(columns))
                             + "个值都要填写");
        // A short row without named gaps fails at the first missing column that is asked for.
        if (column >= cells.size())
            throw BuildError(cellPlace(index, column) + "缺少数值：该行只有"
                             + numberText(static_cast<long long>(cells.size())) + "个值");
        return readNumber(cells[column], cellPlace(index, column));
    }

    // A divisor that is zero fails as the original arithmetic would.
    void divisor(double value, const std::string& what) const
    {
        // Only an exact zero is stopped here; a tiny divisor passes, and an overflow it causes is
        // caught by finite.
        if (value == 0.0)
            throw BuildError("支座尺寸表 support 第" + numberText(static_cast<long long>(index + 1)) + "行："
                             + what + "为0，无法计算支座刚度");
    }

    // Returns its argument, so a check can be wrapped around an expression in place.
    double finite(double value) const
    {
        if (!std::isfinite(value))
            throw BuildError("支座尺寸表 support 第" + numberText(static_cast<long long>(index + 1))
                             + "行：支座刚度的计算结果不是有限数值");
        return value;
    }

private:
    static constexpr std::size_t columns = 7;
    const std::vector<std::string>& cells;
    std::size_t index;
    std::string gaps;
};

// Returns the values in the order of a StiffnessSet row. The cells common to both shapes are read
// first, so a missing one is reported before any arithmetic. A first cell of exactly 1 means
// circular, with la as the diameter; lb is then not converted to a number.
std::array<double, 6> bearing(const Row& row, const std::function<void()>& shapeWarning)
{
    const double G = row.cell(1);
    const double t = row.cell(4);
    const double te = row.cell(5);
    const double t1 = row.cell(6);
    const bool circular = row.cell(0) == 1.0;

    auto power = [&](double x, double n) { return row.finite(std::pow(x, n)); };
    // The limits themselves pass: 5 and 12 give no warning. The callback must be set, as calling
    // an empty std::function throws.
    auto checkShape = [&](double S) {
        if (S < 5 || S > 12)
            shapeWarning();
    };
    // Combines Ee with 2000 as product over sum, and also hands Ee back through the reference.
    // With G = 1 and S = 10, Ee is 540 and the result 540 · 2000 / 2540, about 425.2.
    auto modulus = [&](double S, double& Ee) {
        Ee = 5.4 * G * power(S, 2);
        row.divisor(Ee + 2000, "Ee + 2000");
        return Ee * 2000 / (Ee + 2000);
    };

    double SD = 0.0, SDz = 0.0, Ip = 0.0, Iy = 0.0, Iz = 0.0, E = 0.0, Ee = 0.0;
    if (circular) {
        const double d = row.cell(2);
        const double D0 = d - 10;
        // This is four times the area of the circle; the division by 4 in SD and SDz makes up for
        // it.
        const double A = M_PI * power(D0, 2);
        row.divisor(t1, "t1");
        // For d = 210 and t1 = 5, D0 is 200 and S is 10.
        const double S = D0 / 4 / t1;
        checkShape(S);
        E = modulus(S, Ee);
        Ip = M_PI * power(D0, 4) / 32;
        Iy = Ip / 2;
        Iz = Ip / 2;
        row.divisor(te, "te");
        SD = roundDecimals(row.finite(G * A / 4 / te), 4);
        SDz = roundDecimals(row.finite(E * A / 4 / te), 4);
    } else {
        const double la = row.cell(2);
        const double lb = row.cell(3);
        const double l0a = la - 10;
        const double l0b = lb - 10;
        const double A = l0a * l0b;
        row.divisor(t1, "t1");
        // Checked before the product so that the message names the sum when that is the zero
        // factor. For la = 210, lb = 310 and t1 = 5, the sum is 500, the denominator 5000 and S =
        // 60000 / 5000 = 12, still without a warning.
        row.divisor(l0a + l0b, "l0a + l0b");
        const double denominator = 2 * t1 * (l0a + l0b);
        row.divisor(denominator, "2·t1·(l0a + l0b)");
        const double S = A / denominator;
        checkShape(S);
        E = modulus(S, Ee);
        row.divisor(l0b, "l0b");
        row.divisor(power(l0b, 4), "l0b⁴");
        Ip = l0b * power(l0a, 3) * (5.333333333333333 - 3.36 * la * (1 - power(l0a, 4) / 12 / power(l0b, 4)) / l0b);
        Iy = l0a * power(l0b, 3) / 12;
        Iz = power(l0a, 3) * l0b / 12;
        row.divisor(te, "te");
        SD = roundDecimals(row.finite(G * A / te), 1);
        SDz = roundDecimals(row.finite(E * A / te), 1);
    }
    // Both shapes divide by t only from here on, so a zero te or t1 is reported first.
    row.divisor(t, "t");
    const double SRx = roundDecimals(row.finite(Iy * E / t / 1000000), 1);
    const double SRy = roundDecimals(row.finite(Iz * E / t / 1000000), 1);
    const double SRz = roundDecimals(row.finite(G * Ip / t / 1000000), 1);
    return {SD, SD, SDz, SRx, SRy, SRz};
}

} // namespace

StiffnessSet computeStiffness(const Rows& rows, const std::function<void()>& shapeWarning, const GapNames& gaps)
{
    std::vector<std::array<double, 6>> results;
    // Every row is computed before the count is checked, so a fault in a third row also stops the
    // command although its result is not used.
    for (std::size_t i = 0; i < rows.size(); ++i)
        results.push_back(bearing(Row(rows[i], i, gaps ? gaps(i) : std::string()), shapeWarning));
    if (results.size() < 2)
        throw BuildError("支座尺寸表 support 应有边支点和中支点两行");
    StiffnessSet set;
    set[0] = {0LL, 0LL, results[0][2], 0LL, 0LL, 0LL};
    for (std::size_t k = 0; k < 6; ++k)
        set[1][k] = results[1][k];
    return set;
}

// Has the same shape as a computed set: the end supports carry only the third value, the inner
// supports all six. The values are stored as whole numbers, not doubles.
StiffnessSet defaultStiffness()
{
    StiffnessSet set;
    set[0] = {0LL, 0LL, 1000000LL, 0LL, 0LL, 0LL};
    set[1] = {1000LL, 1000LL, 1000000LL, 10000LL, 10000LL, 100LL};
    return set;
}

} // namespace Girderdesk
