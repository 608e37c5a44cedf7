#pragma once

#include <string>

#include "girderdesk/common/BuildError.h"
#include "girderdesk/form/FormData.h"

// Texts of the form that the project file keeps: Spancore holds its texts in
// code page 936, so a text it would change on the way (a character that code
// page 936 lacks, a NUL that would end it) is refused before anything is
// built.
namespace Girderdesk {

// Raises BuildError "<where>..." naming the first such character, its place in
// the text and its U+ code, with place for the focus.
void checkFileText(const std::string& text, const std::string& where, const FormPlace& place);

// The form's texts that reach the file: the project name, the check type and
// the strand counts of the tendon tables (part of the tendons' steel type).
void checkFormTexts(const UIdata& values);

} // namespace Girderdesk
