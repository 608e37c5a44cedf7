#pragma once

// Types as help() shows them: every signature and data member names Spanpy's
// classes and Python's types, never a C++ spelling. Included by
// binding/Spanpy.h.

#include <string>
#include <typeinfo>

#include <pybind11/pybind11.h>

namespace py = pybind11;

namespace spanpy {

// The class scripts know a C++ type by ("Spanpy.Node"); a type that is no
// class of the module by its name without the namespace.
std::string scriptTypeName(const std::type_info& type);

// A pybind11 type description (its text, with a "%" for each class, and the
// classes in order) in those names.
std::string typeText(const char* text, const std::type_info* const* types);

// Records what text() says of the property name of cls: its type, made its
// documentation by describeMembers.
void describeMember(py::handle cls, const char* name, std::string (*text)());

// Documents every recorded property with its type. Run once every class is
// registered, so that a class a member holds is named as scripts know it,
// whichever was registered first.
void describeMembers();

// A parameter of a Spancore class that no script class stands for: no script
// value converts to it, so a call that takes one raises the
// incompatible-arguments TypeError (a list of them takes only an empty list).
// Its signature names the class by UnheldName<T>::name, as help() names such
// classes.
template <class T>
struct Unheld {
    T value;
};
template <class T>
struct UnheldName;

} // namespace spanpy

namespace pybind11 {
namespace detail {

template <class T>
struct type_caster<spanpy::Unheld<T>> {
    PYBIND11_TYPE_CASTER(spanpy::Unheld<T>, spanpy::UnheldName<T>::name);

    bool load(handle, bool) { return false; }
    static handle cast(const spanpy::Unheld<T>&, return_value_policy, handle) { return none().release(); }
};

} // namespace detail
} // namespace pybind11
