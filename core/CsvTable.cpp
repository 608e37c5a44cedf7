/*
 * Turns tables of byte strings into comma-separated text and back. Writing quotes the cells, joins
 * them, makes each line feed a CR LF and hands the text to the file writer. Reading loads the file
 * whole and cuts it at line feeds, carrying the unfinished row and the quote state from line to
 * line, so a quoted cell can span several lines.
 */
#include "core/CsvTable.h"

#include <algorithm>
#include <cerrno>
#include <clocale>
#include <fcntl.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

#include "core/JsonFile.h"

namespace Spanwork {

namespace {

// Inner quotes are doubled before the cell is wrapped, so a"b becomes "a""b". A hyphen is enough
// to have a cell quoted.
std::string quotedCell(const std::string& cell)
{
    std::string text;
    for (const char c : cell) {
        text += c;
        if (c == '"')
            text += '"';
    }
    if (text.find_first_of("-,\"\r\n") != std::string::npos)
        text = '"' + text + '"';
    return text;
}

// The file's bytes; reading stops at the first error, which ok reports.
std::string fileContent(const std::string& path, bool& ok)
{
    const int fd = ::open(fileSystemPath(path).c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        throw std::system_error(errno, std::generic_category(), "cannot open '" + path + "'");
    struct stat st;
    // Opening a folder read-only succeeds and only reading it fails, so without this test a folder
    // would pass for a file with a read error instead of raising.
    if (::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
        ::close(fd);
        throw std::system_error(EISDIR, std::generic_category(), "cannot open '" + path + "'");
    }
    std::string content;
    char buffer[65536];
    ok = true;
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        // A signal interrupted the read before any data came; this is not an error, so try again.
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            ok = false;
        if (n <= 0)
            break;
        content.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return content;
}

void padRows(CsvTable& table)
{
    std::size_t widest = 0;
    for (const CsvRow& row : table)
        widest = std::max(widest, row.size());
    // Rows without a single cell leave nothing to pad, so such a table becomes empty.
    if (widest == 0)
        table.clear();
    for (CsvRow& row : table)
        row.resize(widest);
}

} // namespace

LocaleGuard::LocaleGuard(int category, const char* name) : category_(category)
{
    // The runtime overwrites the returned name on the next call: copy it first.
    if (const char* current = std::setlocale(category, nullptr)) {
        previous_ = current;
        hadPrevious_ = true;
    }
    std::setlocale(category, name);
}

LocaleGuard::~LocaleGuard()
{
    if (hadPrevious_)
        std::setlocale(category_, previous_.c_str());
}

std::string csvTableText(const CsvTable& table)
{
    std::string text;
    for (std::size_t r = 0; r < table.size(); ++r) {
        if (r > 0)
            text += '\n';
        for (std::size_t c = 0; c < table[r].size(); ++c) {
            if (c > 0)
                text += ',';
            text += quotedCell(table[r][c]);
        }
    }
    // Text-mode output: every line feed, those inside cells too, is CR LF.
    std::string out;
    // Room for one CR per 16 bytes; text with more line feeds just makes the string grow.
    out.reserve(text.size() + text.size() / 16);
    for (const char c : text) {
        if (c == '\n')
            out += '\r';
        out += c;
    }
    return out;
}

void writeCsvTable(const std::string& path, const CsvTable& table)
{
    LocaleGuard locale(LC_ALL, "chs");
    writeTextFile(path, csvTableText(table));
}

void appendCsvCell(CsvRow& row, const std::string& cell, bool join)
{
    // A cell split over lines "a and b" comes back as a, line feed, b.
    if (join && !row.empty())
        row.back() += '\n' + cell;
    else
        row.push_back(cell);
}

bool parseCsvLine(CsvRow& row, const std::string& line, bool continuing)
{
    // An empty line inside a quoted cell still stands for one line feed.
    if (line.empty()) {
        // Joining an empty cell adds just the line feed. Outside quotes the row stays untouched,
        // so the caller stores a blank line as a row without cells.
        if (continuing)
            appendCsvCell(row, std::string(), true);
        return continuing;
    }
    bool quoted = continuing;
    bool first = true;
    std::string cell;
    auto handOn = [&] {
        // Only the first cell of a continuing line belongs to the cell left open; later ones are
        // new.
        appendCsvCell(row, cell, continuing && first);
        first = false;
        cell.clear();
    };
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        const bool last = i + 1 == line.size();
        if (c == ',' && !quoted) {
            handOn();
            continue;
        }
        if (c == '"' && !last && line[i + 1] == '"') {
            cell += '"';
            ++i;
        } else if (c == '"') {
            quoted = !quoted;
        } else {
            cell += c;
        }
        // Tested again on i, because skipping the second quote of a pair may have moved it to the
        // line's last byte.
        if (i + 1 == line.size())
            handOn();
    }
    return quoted;
}

void readCsvTable(const std::string& path, CsvTable& table, bool pad)
{
    // Emptied before the file is opened, so the old rows are gone even when opening raises.
    table.clear();
    bool ok = true;
    const std::string content = fileContent(path, ok);

    CsvRow row;
    bool quoted = false;
    std::size_t start = 0;
    while (start < content.size()) {
        const std::size_t end = content.find('\n', start);
        // After a read error only whole lines count; the row in progress is
        // dropped.
        if (end == std::string::npos && !ok)
            break;
        std::string line = content.substr(start, end == std::string::npos ? std::string::npos : end - start);
        // A CR is dropped only before a line feed; one at the very end of the file stays in its
        // cell.
        if (end != std::string::npos && !line.empty() && line.back() == '\r')
            line.pop_back();
        // The row is stored once the quotes are closed; until then further lines add to it.
        quoted = parseCsvLine(row, line, quoted);
        if (!quoted) {
            table.push_back(std::move(row));
            // A moved-from vector has no guaranteed content, so it is cleared before the next
            // line.
            row.clear();
        }
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    // A file that ends inside quotes still yields its last row, unless reading failed.
    if (quoted && ok)
        table.push_back(std::move(row));
    if (pad)
        padRows(table);
}

CsvTable readCsvTable(const std::string& path, bool pad)
{
    CsvTable table;
    readCsvTable(path, table, pad);
    return table;
}

} // namespace Spanwork
