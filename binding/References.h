#pragma once

// Script objects that refer into Spancore objects. Included by binding/Spanpy.h.

#include <cstddef>
#include <functional>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include <pybind11/pybind11.h>

namespace py = pybind11;

namespace spanpy {

// Finds the element a reference denotes now, from its owner; throws
// py::index_error when the element is gone.
using Locator = std::function<void*(py::handle owner)>;

// A script object that refers into a Spancore object holds its owner and its
// place there, never a pointer into it: lists move when they grow. Its
// registered address is a private token, so pybind11 never mistakes it for an
// object that later lands at the element's old address.
py::object makeReference(const std::type_info& type, py::object owner, Locator locate);

// The object a loaded value pointer stands for: a reference token is
// re-resolved, anything else is returned unchanged.
void* currentObject(void* value);

// Types whose script objects may be references.
template <class T>
struct Referable : std::false_type {};

// A method's own script object. Its Spancore object is found afresh at every
// use: the method body may run script code (a conversion, an iteration) that
// moves it.
template <class T>
struct Self {
    py::object obj;
    void* loaded = nullptr; // the object itself or a reference's token
    T* get() const { return static_cast<T*>(currentObject(loaded)); }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
};

// A reference result; empty gives None.
template <class T>
struct Ref {
    py::object obj;
};

inline void checkIndex(std::size_t index, std::size_t size) {
    if (index >= size)
        throw py::index_error("the referenced element no longer exists");
}

template <class Owner, class M>
Locator memberLocator(M Owner::*pm) {
    return [pm](py::handle owner) -> void* { return &(py::cast<Owner&>(owner).*pm); };
}

template <class Owner, class E>
Locator elementLocator(std::vector<E> Owner::*pm, std::size_t index) {
    return [pm, index](py::handle owner) -> void* {
        auto& list = py::cast<Owner&>(owner).*pm;
        checkIndex(index, list.size());
        return &list[index];
    };
}

// Pairs whose first item is a bound class.
template <class T>
struct IsReferablePair : std::false_type {};

template <class A, class B>
struct IsReferablePair<std::pair<A, B>> : Referable<A> {};

template <class T>
Ref<T> reference(py::object owner, Locator locate) {
    return Ref<T>{makeReference(typeid(T), std::move(owner), std::move(locate))};
}

// The element just placed in the owner's list, as a reference; null gives None.
template <class Owner, class E>
Ref<E> elementReference(const Self<Owner>& self, std::vector<E> Owner::*pm, const E* element) {
    if (!element)
        return {};
    const auto index = static_cast<std::size_t>(element - ((*self).*pm).data());
    return reference<E>(self.obj, elementLocator(pm, index));
}

} // namespace spanpy
