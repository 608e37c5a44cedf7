/*
 * Reads and writes lists such as "[1, 'a']" and "[['a'], []]", one line of text at a time. On
 * reading, parseValueList and parseRowList each run a Parser over the line, which builds a tree of
 * Nodes, and scalars then turns a list's items into plain Values and refuses a list where a value
 * belongs. The parser's methods share one byte position: each starts on the first byte of its
 * piece and leaves the position just after it. On writing, numberList and rowList join the texts
 * directly, and quoteText produces only escapes that parseText reads back.
 */
#include "girderdesk/form/ListNotation.h"

#include <charconv>
#include <cmath>
#include <system_error>

#include "girderdesk/common/BuildError.h"
#include "girderdesk/common/Numbers.h"

namespace Girderdesk {

namespace {

const char* const hexDigits = "0123456789abcdef";

// Writes the digits from the highest down and keeps leading zeros: 0xE9 at width 2 gives "e9", at
// width 4 "00e9". Digits above the width would be dropped, so the caller picks a width that holds
// the code point.
void appendHex(std::string& out, char32_t c, int width)
{
    for (int shift = (width - 1) * 4; shift >= 0; shift -= 4)
        out += hexDigits[(c >> shift) & 0xF];
}

// For a List only items counts, for the other kinds only value; the kind must match the
// alternative that value holds.
struct Node {
    enum Kind { Whole, Double, Text, List } kind = Whole;
    Value value;
    std::vector<Node> items;
};

class Parser {
public:
    // Keeps a reference to the line, so the string must outlive the parser.
    Parser(const std::string& line, int lineNumber) : s(line), lineNumber(lineNumber) {}

    Node parseLine()
    {
        skipBlanks();
        if (at() != '[')
            fail("应为“[”开头的列表");
        Node node = parseItem();
        skipBlanks();
        if (pos != s.size())
            fail("列表之后有多余内容");
        return node;
    }

    // Reports the current position, counted from 1 in bytes, not characters. Where pos stands at
    // the call therefore decides which place the user is sent to.
    [[noreturn]] void fail(const std::string& what) const
    {
        throw BuildError("参数文件第" + numberText(static_cast<long long>(lineNumber)) + "行第"
                         + numberText(static_cast<long long>(pos + 1)) + "个字节：" + what);
    }

private:
    const std::string& s;
    int lineNumber;
    std::size_t pos = 0;

    // The end reads as '\0', so callers can compare without a bounds check; atEnd tells the end
    // from a real NUL in the line.
    char at() const { return pos < s.size() ? s[pos] : '\0'; }
    bool atEnd() const { return pos >= s.size(); }
    static bool isDigit(char c) { return c >= '0' && c <= '9'; }

    void skipBlanks()
    {
        while (!atEnd() && (s[pos] == ' ' || s[pos] == '\t'))
            ++pos;
    }

    Node parseItem()
    {
        const char c = at();
        if (c == '[')
            return parseList();
        if (c == '\'' || c == '"')
            return parseText();
        if (c == '+' || c == '-' || c == '.' || isDigit(c))
            return parseNumber();
        fail(atEnd() ? "列表不完整" : "只允许列表、数字和带引号的文字");
    }

    // The file holds rows of values, lists two deep; deeper ones are refused
    // before they can exhaust the stack.
    static constexpr int deepest = 2;
    // The number of lists open around the current position. "[[1]]" reaches 2 and passes; a third
    // "[" inside them is refused. A failure leaves it raised, which is harmless because the
    // exception ends the parse.
    int depth = 0;

    Node parseList()
    {
        if (depth == deepest)
            fail("列表嵌套超过两层");
        ++depth;
        Node node = parseListItems();
        --depth;
        return node;
    }

    // An empty list is handled before the loop because parseItem refuses "]". After a comma a "]"
    // may follow, so "[1, ]" holds one item, while "[,]" fails in parseItem.
    Node parseListItems()
    {
        Node node;
        node.kind = Node::List;
        ++pos; // '['
        skipBlanks();
        if (at() == ']') {
            ++pos;
            return node;
        }
        for (;;) {
            node.items.push_back(parseItem());
            skipBlanks();
            if (at() == ']') {
                ++pos;
                return node;
            }
            if (at() != ',')
                fail(atEnd() ? "列表缺少“]”" : "列表项之间应为逗号");
            ++pos;
            skipBlanks();
            if (at() == ']') { // a trailing comma
                ++pos;
                return node;
            }
        }
    }

    // A point or an exponent makes the number a double: "5" becomes a whole number, "5.0" and
    // "5e0" become doubles.
    Node parseNumber()
    {
        const std::size_t start = pos;
        if (at() == '+' || at() == '-')
            ++pos;
        // Counts digits on both sides of the point, so ".5" and "5." pass and a lone "." or "-"
        // fails.
        std::size_t digits = 0;
        while (isDigit(at())) {
            ++pos;
            ++digits;
        }
        bool whole = true;
        if (at() == '.') {
            whole = false;
            ++pos;
            while (isDigit(at())) {
                ++pos;
                ++digits;
            }
        }
        if (digits == 0)
            fail("数字格式不正确");
        if (at() == 'e' || at() == 'E') {
            whole = false;
            ++pos;
            if (at() == '+' || at() == '-')
                ++pos;
            if (!isDigit(at()))
                fail("数字的指数不完整");
            while (isDigit(at()))
                ++pos;
        }
        // Something must end the number here; otherwise "12abc" would be read as 12 and fail later
        // with a less fitting message.
        const char next = at();
        if (!atEnd() && next != ',' && next != ']' && next != ' ' && next != '\t')
            fail("数字格式不正确");
        const std::string text = s.substr(start, pos - start);
        Node node;
        if (whole) {
            // std::from_chars accepts a minus sign but no plus, so the plus is stepped over. The
            // text is known to be digits by now, which leaves overflow as the one possible error.
            const char* first = text.data() + (text[0] == '+' ? 1 : 0);
            long long v = 0;
            const auto result = std::from_chars(first, text.data() + text.size(), v);
            if (result.ec != std::errc())
                fail("整数“" + text + "”超出范围");
            node.kind = Node::Whole;
            node.value = v;
            return node;
        }
        double v = 0.0;
        const NumberRead read = parseDecimal(text, v);
        if (read == NumberRead::Overflow)
            fail("数值“" + text + "”超出范围");
        if (read != NumberRead::Ok)
            fail("数字格式不正确");
        node.kind = Node::Double;
        node.value = v;
        return node;
    }

    // Needs exactly width digits; the end of the line reads as '\0' and fails like any other wrong
    // character. "4e2d" builds up 0x4, 0x4E, 0x4E2, 0x4E2D, and eight digits just fill the 32
    // bits.
    char32_t hexValue(int width)
    {
        char32_t v = 0;
        for (int k = 0; k < width; ++k) {
            const char c = at();
            int d;
            if (c >= '0' && c <= '9')
                d = c - '0';
            else if (c >= 'a' && c <= 'f')
                d = c - 'a' + 10;
            else if (c >= 'A' && c <= 'F')
                d = c - 'A' + 10;
            else
                fail("转义序列不完整");
            v = v * 16 + static_cast<char32_t>(d);
            ++pos;
        }
        return v;
    }

    // Only the kind of quote that opened the text closes it. Copying byte by byte keeps UTF-8
    // intact, since the bytes of a multi-byte character are all 0x80 or above and can't match a
    // quote or backslash.
    Node parseText()
    {
        const char quote = s[pos++];
        std::string text;
        for (;;) {
            if (atEnd())
                fail("文字缺少结束引号");
            const char c = s[pos];
            if (c == quote) {
                ++pos;
                break;
            }
            if (c != '\\') {
                text += c;
                ++pos;
                continue;
            }
            ++pos;
            // After a backslash at the very end this is '\0', which falls to the default case; its
            // step back puts pos on the unreadable escape character for the message.
            const char e = at();
            ++pos;
            switch (e) {
            case '\\': text += '\\'; break;
            case '\'': text += '\''; break;
            case '"': text += '"'; break;
            case 't': text += '\t'; break;
            case 'n': text += '\n'; break;
            case 'r': text += '\r'; break;
            case 'x':
            case 'u':
            case 'U': {
                const char32_t v = hexValue(e == 'x' ? 2 : e == 'u' ? 4 : 8);
                // Surrogates and values above U+10FFFF have no UTF-8 form. An accepted value is a
                // code point, not a byte: \xe9 adds U+00E9, two bytes in UTF-8.
                if (v > 0x10FFFF || (v >= 0xD800 && v <= 0xDFFF))
                    fail("转义的字符无效");
                appendUtf8(text, v);
                break;
            }
            default:
                --pos;
                fail("不支持的转义序列");
            }
        }
        Node node;
        node.kind = Node::Text;
        node.value = std::move(text);
        return node;
    }
};

std::string linePlace(int lineNumber)
{
    return "参数文件第" + numberText(static_cast<long long>(lineNumber)) + "行：";
}

// Takes one level of a list; the text in what becomes the error message when an item is itself a
// list.
std::vector<Value> scalars(const Node& list, int lineNumber, const char* what)
{
    std::vector<Value> out;
    for (const Node& item : list.items) {
        if (item.kind == Node::List)
            throw BuildError(linePlace(lineNumber) + what);
        out.push_back(item.value);
    }
    return out;
}

} // namespace

// Picks the quote that saves escaping where it can: it's is written "it's", but a text with both
// kinds gets single quotes and \' inside. The printable callback is asked only about code points
// from U+0080 up, as ASCII is settled before it.
std::string quoteText(const std::string& text, Printable printable)
{
    const bool hasSingle = text.find('\'') != std::string::npos;
    const bool hasDouble = text.find('"') != std::string::npos;
    const char quote = hasSingle && !hasDouble ? '"' : '\'';
    std::string out(1, quote);
    for (char32_t c : decodeUtf8(text)) {
        if (c == static_cast<char32_t>(quote) || c == U'\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c == U'\t') {
            out += "\\t";
        } else if (c == U'\n') {
            out += "\\n";
        } else if (c == U'\r') {
            out += "\\r";
        } else if (c < 0x20 || c == 0x7F) {
            out += "\\x";
            appendHex(out, c, 2);
        } else if (c < 0x7F || printable(c)) {
            appendUtf8(out, c);
        } else if (c <= 0xFF) {
            // The shortest escape that holds the code point is used, so an unprintable U+00A0
            // becomes \xa0.
            out += "\\x";
            appendHex(out, c, 2);
        } else if (c <= 0xFFFF) {
            out += "\\u";
            appendHex(out, c, 4);
        } else {
            out += "\\U";
            appendHex(out, c, 8);
        }
    }
    out += quote;
    return out;
}

std::string numberList(const std::vector<Number>& values)
{
    std::string out = "[";
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (i > 0)
            out += ", ";
        // "inf" or "nan" would make the line unreadable.
        if (const double* x = std::get_if<double>(&values[i]); x && !std::isfinite(*x))
            throw BuildError("参数文件不能保存非有限数值“" + numberText(*x) + "”");
        out += numberText(values[i]);
    }
    return out + "]";
}

// Empty rows are written as "[]", so the rows after them keep their index when read back.
std::string rowList(const Rows& rows, Printable printable)
{
    std::string out = "[";
    for (std::size_t r = 0; r < rows.size(); ++r) {
        if (r > 0)
            out += ", ";
        out += "[";
        for (std::size_t c = 0; c < rows[r].size(); ++c) {
            if (c > 0)
                out += ", ";
            out += quoteText(rows[r][c], printable);
        }
        out += "]";
    }
    return out + "]";
}

std::vector<Value> parseValueList(const std::string& line, int lineNumber, int count)
{
    Parser parser(line, lineNumber);
    const Node list = parser.parseLine();
    std::vector<Value> values = scalars(list, lineNumber, "此处应为数字或文字，不能是列表");
    // The sign is tested first, because a negative count cast to size_t would become a huge
    // length.
    if (count >= 0 && values.size() != static_cast<std::size_t>(count))
        throw BuildError(linePlace(lineNumber) + "应有"
                         + numberText(static_cast<long long>(count)) + "项，实有"
                         + numberText(static_cast<long long>(values.size())) + "项");
    return values;
}

// The parser itself accepts a mix of values and lists, so the shape is checked here: "[1]" is
// refused, "[]" gives no rows, and "[[]]" gives one empty row.
ValueRows parseRowList(const std::string& line, int lineNumber)
{
    Parser parser(line, lineNumber);
    const Node list = parser.parseLine();
    ValueRows rows;
    for (const Node& row : list.items) {
        if (row.kind != Node::List)
            throw BuildError(linePlace(lineNumber) + "表格的每一行应为列表");
        rows.push_back(scalars(row, lineNumber, "表格的单元格应为数字或文字，不能是列表"));
    }
    return rows;
}

std::string valueText(const Value& value)
{
    if (const auto* text = std::get_if<std::string>(&value))
        return *text;
    if (const auto* whole = std::get_if<long long>(&value))
        return numberText(*whole);
    return numberText(std::get<double>(value));
}

} // namespace Girderdesk
