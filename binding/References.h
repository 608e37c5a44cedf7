#pragma once

// Script objects that refer into Spancore objects. Included by binding/Spanpy.h.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <utility>

#include <pybind11/pybind11.h>

namespace py = pybind11;

namespace spanpy {

// Finds the element a reference denotes now, from its owner; throws
// py::index_error when the element is gone.
using Locator = std::function<void*(py::handle owner)>;

// Where a reference points from its owner: the member and index steps that
// locate it, spelt so that two ways to one place spell it alike. An element
// of a list also says where the list's own key ends in key, and its index.
struct Step {
    Locator locate;
    std::string key;
    bool element = false;
    std::size_t listKeyLength = 0;
    std::size_t index = 0;
};

// A list that references or rows point into, by its outermost owner and the
// key from it, with a count of the changes that put other elements at its
// places. Kept while anything watches it.
struct WatchedList {
    std::uint64_t changes = 0;
    std::size_t watchers = 0;
};
using WatchedLists = std::map<std::pair<const void*, std::string>, WatchedList>;

// What a reference or row into a list holds: the list's count of changes
// when it was made. Once the count moved on, its place may hold another
// element, so it is stale even where the place still exists.
class ListWatch {
public:
    ListWatch() = default;
    // The list at key from owner.
    ListWatch(py::handle owner, const std::string& key);
    ListWatch(const void* root, std::string key);
    ListWatch(const ListWatch& other);
    ListWatch& operator=(const ListWatch& other);
    ~ListWatch();

    bool moved() const { return watching_ && at_->second.changes != seen_; }
    std::uint64_t seen() const { return seen_; }

private:
    void watch(const void* root, std::string key);
    void release();

    WatchedLists::iterator at_{};
    bool watching_ = false;
    std::uint64_t seen_ = 0;
};

// Other elements were put at the places of every list at or below key from
// owner (sorted, items removed or inserted before the end, assigned): the
// references and rows into them go stale.
void placesChanged(py::handle owner, const std::string& key);
// Whether any reference or row watches a list at or below key from owner.
bool placesWatched(py::handle owner, const std::string& key);

// The stale-reference IndexError, naming the list at key from owner and the
// index: its place holds another element now, or, given the length, is past
// the end.
[[noreturn]] void staleElement(py::handle owner, const std::string& key, std::size_t index);
[[noreturn]] void staleElement(py::handle owner, const std::string& key, std::size_t index, std::size_t length);
// Names a list member ("BeamGJ.nodesInGJ") in these messages, by its key.
void nameListMember(const std::string& key, std::string name);

// A script object that refers into a Spancore object holds its owner and its
// place there, never a pointer into it: lists move when they grow. Its
// registered address is a private token, so pybind11 never mistakes it for an
// object that later lands at the element's old address.
py::object makeReference(const std::type_info& type, py::object owner, Step step);

// Script objects of bound classes are equal when they denote the same place:
// a reference its outermost owner and the steps from it, an object the script
// owns itself. The hash follows the place, which never changes.
bool samePlace(py::handle a, py::handle b);
std::size_t placeHash(py::handle object);
// Gives every bound class of the module this equality and hash, but the two
// list types, which compare their items.
void compareByPlace(py::module_& m);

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

// The keys of the steps: a member by its class and member pointer, an index,
// a part held by pointer.
template <class Owner, class M>
std::string memberKey(M Owner::*pm) {
    std::string key = std::string("m") + typeid(Owner).name() + ":";
    char bytes[sizeof pm];
    std::memcpy(bytes, &pm, sizeof pm);
    return key.append(bytes, sizeof pm);
}
std::string indexKey(std::size_t index);
std::string partKey(const void* part);

template <class Owner, class M>
Step memberLocator(M Owner::*pm) {
    return {[pm](py::handle owner) -> void* { return &(py::cast<Owner&>(owner).*pm); }, memberKey(pm)};
}

// Pairs whose first item is a bound class.
template <class T>
struct IsReferablePair : std::false_type {};

template <class A, class B>
struct IsReferablePair<std::pair<A, B>> : Referable<A> {};

template <class T>
Ref<T> reference(py::object owner, Step step) {
    return Ref<T>{makeReference(typeid(T), std::move(owner), std::move(step))};
}

} // namespace spanpy
