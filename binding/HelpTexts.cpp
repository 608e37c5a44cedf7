/*
 * Turns C++ types into the names scripts use and puts them into property docs in two phases:
 * describeMember only queues a class, a property name and a text function; describeMembers later
 * calls those functions, stores the results as __doc__ and empties the queue.
 */
#include "binding/Spanpy.h"

#include <vector>

namespace spanpy {

namespace {

struct Described {
    py::handle cls; // the classes live as long as the interpreter
    std::string name;
    std::string (*text)();
};

std::vector<Described>& described() {
    static std::vector<Described> members;
    return members;
}

} // namespace

std::string scriptTypeName(const std::type_info& type) {
    if (const auto* info = py::detail::get_type_info(type)) {
        const py::handle cls(reinterpret_cast<PyObject*>(info->type));
        return utf8Of(cls.attr("__module__")) + "." + utf8Of(cls.attr("__qualname__"));
    }
    std::string name = type.name();
    py::detail::clean_type_id(name);
    const std::size_t scope = name.rfind("::");
    return scope == std::string::npos ? name : name.substr(scope + 2);
}

std::string typeText(const char* text, const std::type_info* const* types) {
    std::string shown;
    for (const char* c = text; *c != '\0'; ++c) {
        // Each % consumes one entry of types, so the array needs at least as many: "List[%]" with
        // Node's type gives "List[Spanpy.Node]".
        if (*c == '%')
            shown += scriptTypeName(**types++);
        else
            shown += *c;
    }
    return shown;
}

void describeMember(py::handle cls, const char* name, std::string (*text)()) {
    described().push_back({cls, name, text});
}

void describeMembers() {
    for (const Described& member : described())
        py::handle(member.cls).attr("__dict__")[member.name.c_str()].attr("__doc__") = py::str(member.text());
    described().clear();
}

} // namespace spanpy
