#pragma once

#include <string>
#include <variant>
#include <vector>

#include "girderdesk/form/FormData.h"

// The literal list notation of the parameter text file: lists, numbers and
// quoted texts, nothing else. Reading evaluates nothing.
namespace Girderdesk {

// A value read from the file: a whole number, a double or a text.
using Value = std::variant<long long, double, std::string>;
using ValueRows = std::vector<std::vector<Value>>;

// Whether a code point is shown as it is inside a quoted text; the others are
// escaped. The caller supplies the Unicode categories.
using Printable = bool (*)(char32_t);

// A text in quotes with backslash escapes: single quotes, or double quotes when
// it holds a single quote and no double quote.
std::string quoteText(const std::string& text, Printable printable);

// "[a, b, c]" of number texts; a value that is not finite raises BuildError.
std::string numberList(const std::vector<Number>& values);
// "[['a', 'b'], []]".
std::string rowList(const Rows& rows, Printable printable);

// A list of numbers and texts; count < 0 accepts any length. Failures raise
// BuildError naming the file line.
std::vector<Value> parseValueList(const std::string& line, int lineNumber, int count);
// A list of lists of numbers and texts.
ValueRows parseRowList(const std::string& line, int lineNumber);

// The number text of a number, a text unchanged.
std::string valueText(const Value& value);

} // namespace Girderdesk
