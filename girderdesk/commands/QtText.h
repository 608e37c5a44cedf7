#pragma once

#include <string>

#include <QString>

// Texts between Qt and the Qt-free core, which holds UTF-8.
namespace Girderdesk {

std::string utf8(const QString& text);
QString qtext(const std::string& text);

// Shown as it is inside a quoted text of the parameter file: everything but
// the control, format, surrogate, private-use, unassigned and separator
// characters (the blank excepted), by Qt's Unicode tables.
bool printable(char32_t c);

} // namespace Girderdesk
