#pragma once

#include <map>
#include <string>
#include <vector>

#include "core/Export.h"

namespace Spanwork {

// "%f" with the trailing zeros (and a bare point) removed: 2.0 -> "2",
// 0.1234567 -> "0.123457", -0.0000004 -> "-0".
SPANCORE_API std::string trimDecimalText(double x);

// Precision-15 general text, cut (never rounded) to n digits after the first
// '.'. An exponent form keeps its exponent: 1.2345678e-05 with 6 gives
// "1.234567e-05".
SPANCORE_API std::string DoubleToString(double x, int n);

// True when every byte is a digit, a '.', or a '-' in first place ("" too).
SPANCORE_API bool bNumber(const std::string& text);

// The check mark (A1 CC) or the cross (A1 C1) in code page 936.
SPANCORE_API std::string bool_to_str(bool b);

// Joins with the separator, skipping it only while the result is still empty.
SPANCORE_API std::string mergestring(const std::vector<std::string>& parts, const std::string& separator);

// Replaces every match, resuming after the inserted text. An empty search
// text changes nothing.
SPANCORE_API void replace_str(std::string& text, const std::string& from, const std::string& to);

// Pieces between separators; a trailing separator adds no empty piece; an
// empty text or an empty separator gives the empty list.
SPANCORE_API std::vector<std::string> stringSplit(const std::string& text, const std::string& separator);

} // namespace Spanwork

// The trimDecimalText text of x; n has no effect.
SPANCORE_API std::string num_to_std_string(double x, int n);

// Small values as texts: the text up to its first NUL, "%d", "%g", and 1/0.
SPANCORE_API std::string toCString(const std::string& text);
SPANCORE_API std::string toCString(const char* text);
SPANCORE_API std::string toCString(int value);
SPANCORE_API std::string toCString(double value);
SPANCORE_API std::string toCString(bool value);

// Evaluates a muParser expression with named constants; every parser error
// gives the fallback, the empty expression gives 0.
SPANCORE_API double evaluateExpression(const std::string& expression, bool exactNames,
                                       const std::map<std::string, double>& values, double fallback);
