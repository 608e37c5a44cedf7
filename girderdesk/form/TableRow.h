#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "girderdesk/common/BuildError.h"
#include "girderdesk/form/FormData.h"

namespace Girderdesk {

// How messages name a form table: its title as the form labels it, its object
// name, and the labels of its rows and columns.
struct TableInfo {
    std::string title;
    std::string object;
    std::vector<std::string> rowNames;
    std::vector<std::string> columnNames;
};

// The tables of the form the builders read.
namespace formTables {
extern const TableInfo girderBars;        // steel_zj
extern const TableInfo girderStirrups;    // steel_gj
extern const TableInfo diaphragmBars;     // steel_hlzj
extern const TableInfo diaphragmStirrups; // steel_hlgj
extern const TableInfo spanTendons;       // tenden_sw
extern const TableInfo pierTendons;       // tenden_t
extern const TableInfo construction;      // shigong
extern const TableInfo operation;         // yunying
extern const TableInfo bearings;          // support
} // namespace formTables

// One row of a form table, read by place. A gap in the form moves later cells
// left, so the row is checked for length once; every failure raises
// BuildError naming the table, the row and the cell.
class TableRow {
public:
    // rows[index], which must exist and hold at least `needed` values.
    TableRow(const TableInfo& table, const Rows& rows, std::size_t index, std::size_t needed);

    // The 1-based number of the row in its table.
    std::size_t number() const { return index + 1; }
    const std::string& text(std::size_t column) const;
    double number(std::size_t column) const;
    // number(column) * scale, refused when no longer finite.
    double scaled(std::size_t column, double scale) const;
    long long whole(std::size_t column) const;
    // A whole number that must fit an int (counts stored as int).
    int wholeInt(std::size_t column) const;
    // whole(column), refused unless above 0 (a diameter).
    long long positiveWhole(std::size_t column) const;
    // The text as typed, refused unless it reads as a number above 0 (a
    // strand count, which the steel type carries as text).
    const std::string& positiveText(std::size_t column) const;
    // "<table> row r (name) value c (column)".
    std::string place(std::size_t column) const;
    // The cell of value column, for the focus.
    FormPlace cell(std::size_t column) const;

private:
    std::string rowPlace() const;

    const TableInfo& table;
    const std::vector<std::string>* cells = nullptr;
    std::size_t index;
};

// The single rows of the construction table (total storage days, storage
// stages, guardrail and pavement dead loads) and of the operation table
// (rise, fall, settlement, span, live-load class, left and right guardrail
// widths), checked for their full length.
TableRow constructionRow(const UIdata& values);
TableRow operationRow(const UIdata& values);

} // namespace Girderdesk
