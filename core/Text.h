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
// Bytes that are valid both ways are taken as UTF-8: while UTF-8 input is on
// the library never holds such code page 936 bytes (heldText keeps those
// texts in UTF-8). The file writers do not take the empty text for one that
// fails: see fileText (core/Json.h).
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
// utf8_to_string does, and so is every text while UTF-8 input is off (a
// caller's text is then code page 936; a text read from a file is then held
// in code page 936, see readText in core/Json.h).
SPANCORE_API std::string heldText(const std::string& text);

// Compares texts, not the bytes of their held forms. A text may be held in
// either of two forms (see heldText): code page 936, or UTF-8 where those
// code page 936 bytes would be taken for other characters or where code
// page 936 lacks one. Two texts are the same when their bytes are, or, while
// UTF-8 input is on, when one is the UTF-8 and the other the code page 936
// form of one text, so that both write as the same file text: a name read
// from a file is found by the very bytes a caller named it with, in either
// form, and names that differ stay different. Bytes that are valid UTF-8
// are taken as UTF-8 (D0 A1 31 is U+0421 and "1"); with UTF-8 input off
// every text is code page 936 and only equal bytes are the same. A text
// with a NUL is only the same as its own bytes. Made once for a text and
// used on many.
class SPANCORE_API SameText {
public:
    explicit SameText(const std::string& text);
    bool operator()(const std::string& other) const { return other == text_ || (hasOtherForm_ && other == otherForm_); }
    // The other form of the text, when it has one.
    const std::string* otherForm() const { return hasOtherForm_ ? &otherForm_ : nullptr; }

private:
    std::string text_;
    std::string otherForm_;
    bool hasOtherForm_ = false;
};

inline bool sameText(const std::string& a, const std::string& b) { return a == b || SameText(a)(b); }

// The entry of a map keyed by texts whose key is the same text as text: its
// own bytes first, else its other form.
template <class Map>
auto findSameText(Map& map, const std::string& text)
{
    auto found = map.find(text);
    if (found != map.end())
        return found;
    const SameText same(text);
    return same.otherForm() ? map.find(*same.otherForm()) : found;
}

// Whether a caller's text reaches a project file as it is and every character
// has a code page 936 form: string_to_utf8 writes it unchanged and
// utf8_to_string converts it. The Python module and the desktop tool refuse a
// text that fails this.
SPANCORE_API bool fileKeepsText(const std::string& text);

// Sets utf8PassThrough and returns its previous value.
SPANCORE_API bool checkTUF8(bool on);

// Strict conversion of the whole text (NULs included) between two iconv
// encodings; between UTF-8 and code page 936 ("GBK" or "CP936") its
// user-defined area too, which Windows maps onto U+E000 to U+E765. error is 0
// on success; otherwise it is EILSEQ (a sequence that is invalid in the
// source or has no form in the target) or EINVAL (the text ends inside a
// character, or iconv knows no such conversion), text is empty and failedAt
// is the offset of the input byte where the conversion stopped.
// userDefined says that the text held characters of the user-defined area:
// UTF-8 bytes read as code page 936 mostly take that area's pairs, so a
// judgement of whether bytes are meant as code page 936 may leave such a
// reading aside. Running out of memory raises std::bad_alloc.
struct StrictConversion {
    std::string text;
    int error = 0;
    std::size_t failedAt = 0;
    bool userDefined = false;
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
