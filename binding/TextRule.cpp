#include "binding/Spanpy.h"

#include <cstdio>

namespace spanpy {

namespace {

std::size_t utf8Length(unsigned char lead) {
    if (lead < 0x80)
        return 1;
    if (lead >= 0xF0)
        return 4;
    if (lead >= 0xE0)
        return 3;
    return 2;
}

// The text or bytes as a script would write them, cut short when long.
std::string excerpt(py::handle text) {
    constexpr Py_ssize_t shown = 40;
    if (py::len(text) <= static_cast<std::size_t>(shown))
        return utf8Of(py::repr(text));
    py::object head = text[py::slice(0, shown, 1)];
    return utf8Of(py::repr(head)) + "...";
}

[[noreturn]] void refuse(py::handle text, std::size_t position, const char* why) {
    const Py_UCS4 code = PyUnicode_ReadChar(text.ptr(), static_cast<Py_ssize_t>(position));
    char hex[16];
    std::snprintf(hex, sizeof hex, "U+%04X", static_cast<unsigned>(code));
    py::str character(text[py::int_(position)]);
    throw py::value_error("the text " + excerpt(text) +
                          " cannot pass into Spancore unchanged: " + utf8Of(py::repr(character)) + " (" + hex +
                          ") at position " + std::to_string(position) + " " + why);
}

[[noreturn]] void refuseByte(py::handle given, const std::string& bytes, std::size_t position, const char* why) {
    char hex[8];
    std::snprintf(hex, sizeof hex, "0x%02X", static_cast<unsigned>(static_cast<unsigned char>(bytes[position])));
    throw py::value_error("the bytes " + excerpt(given) + " cannot pass into Spancore unchanged: byte " + hex +
                          " at position " + std::to_string(position) + " " + why);
}

} // namespace

std::string utf8Of(py::handle text) {
    Py_ssize_t size = 0;
    const char* data = PyUnicode_AsUTF8AndSize(text.ptr(), &size);
    if (!data) {
        PyErr_Clear();
        return "?";
    }
    return std::string(data, static_cast<std::size_t>(size));
}

// The library writes texts through Spanwork::string_to_utf8, which cuts a
// text at a NUL and passes UTF-8 as it is. A text the file would not hold as
// it is, or with a character code page 936 has no place for, is refused;
// every other text passes.
void checkText(const std::string& utf8, py::handle text) {
    if (Spanwork::fileKeepsText(utf8))
        return;
    std::size_t position = 0;
    for (std::size_t i = 0; i < utf8.size(); ++position) {
        const std::size_t length = utf8Length(static_cast<unsigned char>(utf8[i]));
        const std::string character = utf8.substr(i, length);
        if (character[0] == '\0')
            refuse(text, position, "would end the text");
        if (Spanwork::utf8_to_string(character).empty())
            refuse(text, position, "has no code page 936 form");
        i += length;
    }
    throw py::value_error("the text " + excerpt(text) + " cannot pass into Spancore unchanged");
}

void refuseUnencodable(py::handle text) {
    const Py_ssize_t length = PyUnicode_GetLength(text.ptr());
    for (Py_ssize_t i = 0; i < length; ++i) {
        const Py_UCS4 code = PyUnicode_ReadChar(text.ptr(), i);
        if (code >= 0xD800 && code <= 0xDFFF)
            refuse(text, static_cast<std::size_t>(i), "is a lone surrogate, which has no UTF-8 form");
    }
    throw py::value_error("the text " + excerpt(text) + " has no UTF-8 form");
}

// The library keeps bytes as they are and writes them as UTF-8 where they
// are UTF-8, converted from code page 936 otherwise; a NUL would end them.
// Bytes that are both (the code page 936 bytes of "位" are the UTF-8 of "λ")
// would be written as the UTF-8, whichever the script meant. A code page 936
// reading that takes pairs of the user-defined area is no rival: most UTF-8
// of an even length reads so ("截面" as "鎴\ue048潰").
void checkBytes(const std::string& bytes, py::handle given) {
    const std::size_t nul = bytes.find('\0');
    if (nul != std::string::npos)
        refuseByte(given, bytes, nul, "would end the text");
    const Spanwork::StrictConversion text = Spanwork::convertStrict(bytes, "GBK", "UTF-8");
    const bool utf8 = Spanwork::isValidUtf8(bytes);
    if (utf8 && text.error == 0 && !text.userDefined && text.text != bytes)
        throw py::value_error("the bytes " + excerpt(given) + " cannot pass into Spancore unchanged: they read as " +
                              utf8Of(py::repr(py::str(bytes))) + " in UTF-8 and as " +
                              utf8Of(py::repr(py::str(text.text))) + " in code page 936");
    if (Spanwork::fileKeepsText(bytes) || (!utf8 && text.error == 0))
        return;
    // UTF-8 that code page 936 cannot hold: the first character it lacks, by
    // the byte it starts at.
    if (utf8) {
        char32_t code = 0;
        for (std::size_t i = 0, n = 0; i < bytes.size(); i += n) {
            n = Spanwork::utf8SequenceAt(bytes, i, code);
            if (code >= 0x80 && Spanwork::utf8_to_string(bytes.substr(i, n)).empty()) {
                char hex[16];
                std::snprintf(hex, sizeof hex, "U+%04X", static_cast<unsigned>(code));
                refuseByte(given, bytes, i,
                           ("begins " + utf8Of(py::repr(py::str(bytes.substr(i, n)))) + " (" + hex +
                            "), which has no code page 936 form")
                               .c_str());
            }
        }
    }
    refuseByte(given, bytes, text.failedAt, "is part of neither a code page 936 character nor UTF-8");
}

} // namespace spanpy
