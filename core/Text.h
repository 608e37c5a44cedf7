#pragma once

#include <cstddef>
#include <string>

#include "core/Export.h"
#include "core/Utf8.h"

namespace Spanwork {

// While true, valid UTF-8 is recognised: string_to_utf8 passes it through and
// utf8_to_string converts it. While false, every text is taken as code page 936.
extern SPANCORE_API bool utf8PassThrough;

// The text in UTF-8, up to its first NUL: valid UTF-8 unchanged, anything
// else converted from code page 936 (the empty text when that fails too).
// Bytes that are valid both ways are taken as UTF-8: the library never holds
// such code page 936 bytes (heldText keeps those texts in UTF-8).
SPANCORE_API std::string string_to_utf8(const std::string& text);

// The text in code page 936: valid UTF-8 converted (the empty text when a
// character has no code page 936 form), anything else unchanged.
SPANCORE_API std::string utf8_to_string(const std::string& text);

// The form in which the library holds a UTF-8 text it reads from a file or
// stores from a caller, up to its first NUL: code page 936 where those bytes
// are no UTF-8 (so that string_to_utf8 converts them back), else the UTF-8
// itself: a character code page 936 lacks, or code page 936 bytes that form
// UTF-8 as well (U+5C0F and "1" are D0 A1 31 in code page 936, the UTF-8 of
// U+0421 and "1"). string_to_utf8 gives every valid UTF-8 text without a NUL
// back byte for byte. Any other text is returned unchanged, as
// utf8_to_string does.
SPANCORE_API std::string heldText(const std::string& text);

// Whether a caller's text reaches a project file as it is and every character
// has a code page 936 form: string_to_utf8 writes it unchanged and
// utf8_to_string converts it. The Python module and the desktop tool refuse a
// text that fails this.
SPANCORE_API bool fileKeepsText(const std::string& text);

// Sets utf8PassThrough and returns its previous value.
SPANCORE_API bool checkTUF8(bool on);

// Strict conversion of the whole text (NULs included) between two iconv
// encodings. error is 0 on success; otherwise it is EILSEQ (a sequence that is
// invalid in the source or has no form in the target) or EINVAL (the text ends
// inside a character, or iconv knows no such conversion), text is empty and
// failedAt is the offset of the input byte where the conversion stopped.
// Running out of memory raises std::bad_alloc.
struct StrictConversion {
    std::string text;
    int error = 0;
    std::size_t failedAt = 0;
};
SPANCORE_API StrictConversion convertStrict(const std::string& text, const char* from, const char* to);

// Internal: whole-text conversions between code page 936 and UTF-8, up to the
// first NUL. A text that cannot be converted gives the empty text (among them
// every text with a character beyond U+FFFF, which code page 936 lacks). A
// converter that cannot be opened raises std::bad_alloc when memory ran out.
SPANCORE_API std::string gbkToUtf8(const std::string& text);
SPANCORE_API std::string utf8ToGbk(const std::string& text);

// Internal: true when the ASCII character c stands in the text as a character
// of its own. Valid UTF-8 is searched byte by byte; any other text is walked
// as code page 936, where a lead byte 81-FE takes the next byte with it, so
// a trail byte such as the 50 of CE 50 is never taken for 'P'.
SPANCORE_API bool hasAsciiCharacter(const std::string& text, char c);

} // namespace Spanwork
