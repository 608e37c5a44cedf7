#pragma once

// Comma-separated table files. Cells are byte texts passed through without
// any code-page conversion. Internal: not exported.

#include <string>
#include <vector>

namespace Spanwork {

using CsvRow = std::vector<std::string>;
using CsvTable = std::vector<CsvRow>;

// Sets a locale category for the guard's lifetime and then restores the one
// that was in force. An unknown locale name leaves the locale as it was.
class LocaleGuard {
public:
    LocaleGuard(int category, const char* name);
    ~LocaleGuard();
    LocaleGuard(const LocaleGuard&) = delete;
    LocaleGuard& operator=(const LocaleGuard&) = delete;

private:
    int category_;
    std::string previous_;
    bool hadPrevious_ = false;
};

// The file text: cells quoted where needed, rows joined by CR LF, no line
// end after the last row.
std::string csvTableText(const CsvTable& table);

// Replaces the file with the table. Raises std::system_error naming the path
// when the file cannot be written.
void writeCsvTable(const std::string& path, const CsvTable& table);

// Reads a file into the table (emptied first). With pad, short rows are
// filled up with empty cells to the longest row. A file that cannot be
// opened raises std::system_error naming the path; an error while reading
// keeps the rows completed so far.
void readCsvTable(const std::string& path, CsvTable& table, bool pad);
CsvTable readCsvTable(const std::string& path, bool pad);

// Parses one line (without its line end) into the row; continuing tells that
// the previous line ended inside quotes. Returns whether this line does.
bool parseCsvLine(CsvRow& row, const std::string& line, bool continuing);

// Appends a cell, or with join adds it to the row's last cell after a line
// feed (a new cell when the row is empty).
void appendCsvCell(CsvRow& row, const std::string& cell, bool join);

} // namespace Spanwork
