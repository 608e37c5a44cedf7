#include "binding/Spanpy.h"

#include <cerrno>
#include <climits>
#include <clocale>
#include <cstdlib>
#include <optional>
#include <system_error>

#include "core/JsonFile.h"

namespace spanpy {

namespace {

// The library reads number texts with std::stod and std::stoi semantics in
// the C locale, and reports a text it cannot read with their messages.
enum class Failure { None, Invalid, OutOfRange };

struct NumberError {
    bool integer;
    Failure failure;
};

std::optional<NumberError> numberError(const std::exception& e) {
    const std::string what = e.what();
    if (what == "invalid stod argument")
        return NumberError{false, Failure::Invalid};
    if (what == "stod argument out of range")
        return NumberError{false, Failure::OutOfRange};
    if (what == "invalid stoi argument")
        return NumberError{true, Failure::Invalid};
    if (what == "stoi argument out of range")
        return NumberError{true, Failure::OutOfRange};
    return std::nullopt;
}

locale_t cLocale() {
    static const locale_t c = newlocale(LC_ALL_MASK, "C", nullptr);
    return c;
}

// The 0 of a hexadecimal number at the start of the text (after blanks and a
// sign), or null: the library reads every number text as a decimal one.
const char* hexadecimalZero(const char* p) {
    while (*p == ' ' || (*p >= '\t' && *p <= '\r'))
        ++p;
    if (*p == '+' || *p == '-')
        ++p;
    return p[0] == '0' && (p[1] == 'x' || p[1] == 'X') ? p : nullptr;
}

// How the library's reader fares with a text: the same rules, asked again
// only to tell which of a call's texts it failed on.
Failure readAsNumber(const std::string& text, bool integer) {
    const char* begin = text.c_str();
    char* end = nullptr;
    const int saved = errno;
    errno = 0;
    bool outOfRange = false;
    if (integer) {
        const long value = strtol_l(begin, &end, 10, cLocale());
        outOfRange = errno == ERANGE || value < INT_MIN || value > INT_MAX;
    } else if (const char* zero = hexadecimalZero(begin)) {
        end = const_cast<char*>(zero + 1); // a decimal reader takes its leading 0
    } else {
        strtod_l(begin, &end, cLocale());
        outOfRange = errno == ERANGE;
    }
    errno = saved;
    if (end == begin)
        return Failure::Invalid;
    return outOfRange ? Failure::OutOfRange : Failure::None;
}

std::string quoted(const std::string& text) {
    try {
        return utf8Of(py::repr(py::cast(text)));
    } catch (const py::error_already_set&) {
        return "'" + text + "'";
    }
}

[[noreturn]] void raiseNumberText(const std::string& text, const NumberError& error) {
    const char* kind = error.integer ? "a whole number" : "a number";
    if (error.failure == Failure::Invalid)
        throw py::value_error(quoted(text) + " is not " + std::string(kind));
    throw py::value_error(quoted(text) + " is out of range for " + std::string(kind));
}

// A folder the library names, in the form the script gave its path: bytes
// for bytes, else a text decoded as the file system decodes names.
py::object folderAsGiven(const std::string& folder, py::handle given) {
    if (given && PyBytes_Check(given.ptr()))
        return py::bytes(folder);
    py::object text = py::reinterpret_steal<py::object>(
        PyUnicode_DecodeFSDefaultAndSize(folder.data(), static_cast<Py_ssize_t>(folder.size())));
    if (!text)
        PyErr_Clear(); // the error then names the path as given
    return text;
}

// Sets OSError (the subclass its errno selects) with the path, if given; a
// folder that cannot take the new file is named in its place, as the cause.
void setOSError(const std::system_error& e, py::handle given) {
    py::object folder;
    if (const auto* refused = dynamic_cast<const Spanwork::FolderRefused*>(&e))
        folder = folderAsGiven(refused->folder(), given);
    const py::handle path = folder ? py::handle(folder) : given;
    const auto& category = e.code().category();
    const int code = category == std::generic_category() || category == std::system_category() ? e.code().value() : EIO;
    std::string message = e.code().message();
    // The new file is in place: only the sync of its folder failed.
    if (dynamic_cast<const Spanwork::FileNotDurable*>(&e))
        message = "written, but not made durable: its folder could not be synced (" + message + ")";
    // EINVAL alone would not say what is wrong with the path.
    if (dynamic_cast<const Spanwork::NotRegularFile*>(&e))
        message = "not a regular file";
    py::object type = py::reinterpret_borrow<py::object>(PyExc_OSError);
    py::object error = path ? type(code, message, path) : type(code, message);
    PyErr_SetObject(reinterpret_cast<PyObject*>(Py_TYPE(error.ptr())), error.ptr());
}

} // namespace

NumberText numberText(const std::string& text) { return NumberText{text, {text}}; }

void withNumberTexts(const std::function<void()>& call, const std::vector<NumberText>& texts) {
    try {
        call();
    } catch (const std::logic_error& e) {
        const auto error = numberError(e);
        if (!error)
            throw;
        for (const NumberText& text : texts)
            for (const std::string& part : text.parts)
                if (readAsNumber(part, error->integer) == error->failure)
                    raiseNumberText(text.text, *error);
        throw py::value_error(e.what());
    }
}

void withFileErrors(const std::function<void()>& operation, const FilePath& path) {
    try {
        operation();
    } catch (const std::system_error& e) {
        setOSError(e, path.given);
        throw py::error_already_set();
    }
}

void translateLibraryErrors() {
    py::register_local_exception_translator([](std::exception_ptr thrown) {
        try {
            if (thrown)
                std::rethrow_exception(thrown);
        } catch (const std::system_error& e) {
            setOSError(e, py::handle());
        } catch (const std::logic_error& e) {
            if (!numberError(e))
                throw;
            PyErr_SetString(PyExc_ValueError, e.what());
        }
    });
}

} // namespace spanpy
