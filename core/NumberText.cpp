/*
 * Turns numbers into texts, joins, splits and replaces strings, and evaluates expressions with
 * muParser. Number texts come from formatFixed and formatGeneral and are then trimmed or cut as
 * strings, without further rounding. No function keeps state between calls. The string helpers
 * live in the Spanwork namespace, while the toCString overloads and the evaluator are global.
 */
#include "core/NumberText.h"

#include <muParser.h>

#include "core/Format.h"

namespace Spanwork {

std::string trimDecimalText(double x)
{
    std::string text = formatFixed(x, 6);
    // "inf" and "nan" have no point and keep their digits.
    if (text.find('.') == std::string::npos)
        return text;
    // The point stops this loop, so zeros of the whole part survive: 100 gives "100.000000", then
    // "100.", then "100". That is why a text without a point must return earlier.
    std::size_t end = text.size();
    while (end > 0 && text[end - 1] == '0')
        --end;
    if (end > 0 && text[end - 1] == '.')
        --end;
    text.resize(end);
    return text;
}

std::string DoubleToString(double x, int n)
{
    const std::string text = formatGeneral(x, 15);
    const std::size_t point = text.find('.');
    if (point == std::string::npos)
        return text;
    // Split off first so that the cut touches only the mantissa; cutting the full text could lose
    // the exponent and change the magnitude.
    const std::size_t exponent = text.find_first_of("eE", point);
    const std::string mantissa = text.substr(0, exponent);
    const std::string tail = exponent == std::string::npos ? std::string() : text.substr(exponent);
    // Length up to and including n digits after the point: 3.14159 with n = 2 has its point at
    // index 1, so 4 characters stay, "3.14". The signed wide type keeps a negative n from wrapping
    // to a huge length. A mantissa with no more digits than asked is returned whole, without
    // padding.
    const long long keep = static_cast<long long>(point) + n + 1;
    if (keep >= 0 && static_cast<std::size_t>(keep) < mantissa.size())
        return mantissa.substr(0, static_cast<std::size_t>(keep)) + tail;
    return text;
}

// Checks characters, not number syntax: "1.2.3" and "-" pass, while "+5" and "1e5" do not.
bool bNumber(const std::string& text)
{
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if ((c >= '0' && c <= '9') || c == '.' || (c == '-' && i == 0))
            continue;
        return false;
    }
    return true;
}

std::string bool_to_str(bool b) { return b ? "√" : "×"; }

std::string mergestring(const std::vector<std::string>& parts, const std::string& separator)
{
    std::string result;
    for (const std::string& part : parts) {
        // Tests the result, not the position, so leading empty parts vanish but later ones keep
        // their separator: "", "a", "", "b" with "," gives "a,,b".
        if (result.empty())
            result = part;
        else
            result += separator + part;
    }
    return result;
}

void replace_str(std::string& text, const std::string& from, const std::string& to)
{
    // An empty search text matches at every position, and the loop below would never end.
    if (from.empty())
        return;
    std::size_t pos = 0;
    while ((pos = text.find(from, pos)) != std::string::npos) {
        text.replace(pos, from.size(), to);
        // Skips the inserted text, so replacing "a" with "aa" ends instead of matching its own
        // output.
        pos += to.size();
    }
}

std::vector<std::string> stringSplit(const std::string& text, const std::string& separator)
{
    std::vector<std::string> pieces;
    // An empty separator would match without moving pos and add pieces forever.
    if (separator.empty())
        return pieces;
    std::size_t pos = 0;
    // After a closing separator pos equals the size and the loop ends, so "a,b," gives two pieces.
    // Inner and leading gaps do count: ",a" gives "" and "a".
    while (pos < text.size()) {
        const std::size_t match = text.find(separator, pos);
        if (match == std::string::npos) {
            pieces.push_back(text.substr(pos));
            break;
        }
        pieces.push_back(text.substr(pos, match - pos));
        pos = match + separator.size();
    }
    return pieces;
}

} // namespace Spanwork

std::string num_to_std_string(double x, int /*n*/) { return Spanwork::trimDecimalText(x); }

std::string toCString(const std::string& text) { return text.substr(0, text.find('\0')); }

// Without this overload a string literal would convert to bool rather than std::string and give
// "1". The null test is needed because std::string cannot be built from a null pointer.
std::string toCString(const char* text) { return text ? std::string(text) : std::string(); }

std::string toCString(int value) { return std::to_string(value); }

// Six significant digits, so 1234567.0 becomes "1.23457e+06".
std::string toCString(double value) { return Spanwork::formatGeneral(value, 6); }

std::string toCString(bool value) { return value ? "1" : "0"; }

namespace {

// Changes only the ASCII letters by arithmetic, so the result does not depend on the locale.
std::string asciiCase(const std::string& name, bool upper)
{
    std::string out = name;
    for (char& c : out) {
        if (upper && c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
        else if (!upper && c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
    return out;
}

} // namespace

double evaluateExpression(const std::string& expression, bool exactNames,
                          const std::map<std::string, double>& values, double fallback)
{
    if (expression.empty())
        return 0.0;
    try {
        mu::Parser parser;
        for (const auto& entry : values) {
            // muParser rejects an empty name with an exception, which would turn the whole result
            // into the fallback.
            if (entry.first.empty())
                continue;
            if (exactNames) {
                parser.DefineConst(entry.first, entry.second);
                continue;
            }
            // Without exact names, a constant is known in all-lower and all-upper form only: "Ab"
            // is defined as "ab" and "AB", and an expression that writes "Ab" ends in the
            // fallback.
            const std::string upper = asciiCase(entry.first, true);
            const std::string lower = asciiCase(entry.first, false);
            // A name without letters, such as "_1", has a single form and is defined once.
            if (upper == lower) {
                parser.DefineConst(entry.first, entry.second);
            } else {
                parser.DefineConst(lower, entry.second);
                parser.DefineConst(upper, entry.second);
            }
        }
        parser.SetExpr(expression);
        return parser.Eval();
    } catch (const mu::Parser::exception_type&) {
        // Definition errors land here as well as syntax errors, so a name muParser refuses, such
        // as one starting with a digit, gives the fallback even if the expression does not use it.
        return fallback;
    }
}
