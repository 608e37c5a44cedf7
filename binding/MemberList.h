#pragma once

// Lists reached through an owner: the live views of list members and the
// items of the two list types. Included by binding/Spanpy.h.

#include <array>
#include <cstddef>
#include <iterator>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include <pybind11/pybind11.h>

#include "binding/References.h"

namespace spanpy {

// An index as a script gives it (an int or anything with __index__). One
// beyond the machine's range fails as it does on a list: IndexError for a
// subscript, OverflowError for insert and pop.
struct Subscript {
    std::ptrdiff_t value = 0;
};
struct Position {
    std::ptrdiff_t value = 0;
};

// The position of a script index (negative counts from the end); outside the
// list raises IndexError saying the index and the length.
std::size_t checkedIndex(std::ptrdiff_t index, std::size_t length);
// The same for pop, which says so when the list is empty.
std::size_t popIndex(std::ptrdiff_t index, std::size_t length);
// Where list.insert puts an item: indexes beyond either end clamp to it.
std::size_t insertionIndex(std::ptrdiff_t index, std::size_t length);

// A slice as the script gave it. Reading its bounds may run script code
// (__index__), so it is read before the list is reached, and fitted to the
// list's length only then.
struct SliceBounds {
    explicit SliceBounds(const py::slice& slice);
    // The positions the slice selects in a list of that length, in order.
    std::vector<std::size_t> positions(std::size_t length) const;
    // For a step of 1: the range [first, last) it replaces.
    std::pair<std::size_t, std::size_t> range(std::size_t length) const;
    bool simple() const { return step == 1; }

    Py_ssize_t start = 0;
    Py_ssize_t stop = 0;
    Py_ssize_t step = 1;
};

// A str's UTF-8 as it is, for the module's own messages (it is never passed
// to Spancore, so the text rule does not apply).
std::string utf8Of(py::handle text);

// Raises the TypeError for a value a list of that item type cannot take.
[[noreturn]] void refuseItem(const std::string& itemType, py::handle value);

template <class E>
std::string itemTypeName() {
    if constexpr (Referable<E>::value) {
        return utf8Of(py::type::of<E>().attr("__name__"));
    } else if constexpr (IsReferablePair<E>::value) {
        using Second = typename E::second_type;
        return "Tuple[" + itemTypeName<typename E::first_type>() + ", " + py::detail::make_caster<Second>::name.text +
               "]";
    } else {
        return py::detail::make_caster<E>::name.text;
    }
}

// A script value converted to a list item (a copy of a bound object).
template <class E>
E listItem(py::handle value) {
    py::detail::make_caster<E> conv;
    if ((Referable<E>::value && value.is_none()) || !conv.load(value, true))
        refuseItem(itemTypeName<E>(), value);
    return py::detail::cast_op<E>(std::move(conv));
}

// Raises the TypeError for a str given where a list of texts is taken: a
// text is never split into its characters.
[[noreturn]] void refuseTextAsList(const std::string& itemType, py::handle value);

// Every item of an iterable, converted before any list is touched: iterating
// may run script code that changes the list.
template <class E>
std::vector<E> listItems(py::handle values) {
    if constexpr (std::is_same_v<E, std::string>)
        if (PyUnicode_Check(values.ptr()))
            refuseTextAsList(itemTypeName<E>(), values);
    std::vector<E> items;
    for (py::handle value : py::iter(values))
        items.push_back(listItem<E>(value));
    return items;
}

// Raises the stale-reference error for a place of the list (whatever has a
// key(), read only then) past its length, or, with the watch of a row or
// reference, one where the list has put another element since.
template <class Keyed>
void checkPlace(py::handle owner, const Keyed& list, std::size_t index, std::size_t length,
                const ListWatch* watch = nullptr) {
    if (watch && watch->moved())
        staleElement(owner, list.key(), index);
    if (index >= length)
        staleElement(owner, list.key(), index, length);
}

// What a view does, whatever the item type. Every operation converts its
// values first, then finds the list through its owner.
class ListAccess {
public:
    virtual ~ListAccess() = default;
    virtual std::size_t size(py::handle owner) const = 0;
    // An element of a bound class as a reference, anything else as a copy.
    virtual py::object item(const py::object& owner, std::ptrdiff_t index) const = 0;
    virtual py::list items(const py::object& owner, const SliceBounds& slice) const = 0;
    virtual void setItem(py::handle owner, std::ptrdiff_t index, py::handle value) const = 0;
    virtual void setItems(py::handle owner, const SliceBounds& slice, py::handle values) const = 0;
    virtual void insert(py::handle owner, std::ptrdiff_t index, py::handle value) const = 0;
    virtual void extend(py::handle owner, py::handle values) const = 0;
    virtual void erase(py::handle owner, std::ptrdiff_t index) const = 0;
    virtual void eraseItems(py::handle owner, const SliceBounds& slice) const = 0;
    // The element taken out, as the script's own object.
    virtual py::object pop(py::handle owner, std::ptrdiff_t index) const = 0;
    virtual void clear(py::handle owner) const = 0;
    // The list's key from its owner.
    virtual std::string key() const = 0;

    // Lists of fixed-width rows: the width, a copy of a cell, and cells set
    // once every value is converted, when the row watched is still there.
    virtual std::size_t rowWidth() const { return 0; }
    virtual py::object cell(py::handle owner, std::size_t row, std::size_t column) const;
    virtual void setCells(py::handle owner, std::size_t row, const std::vector<std::size_t>& columns,
                          py::handle values, const ListWatch& watch) const;
};

// A row of a list of rows: a live view of the row at its place, stale once
// the list puts another row there.
struct Row {
    py::object owner;
    const ListAccess* access = nullptr;
    std::size_t index = 0;
    ListWatch watch;
};

template <class T>
struct RowCells {
    static constexpr bool row = false;
};
template <class T, std::size_t N>
struct RowCells<std::array<T, N>> {
    static constexpr bool row = true;
    using Cell = T;
};

// A vector member of a bound class. touched, when given, runs after every
// change and whenever an element is reached (a reference may change it).
template <class Owner, class E>
struct MemberReach {
    using Element = E;
    std::vector<E> Owner::*pm;
    void (*touched)(Owner&) = nullptr;

    std::vector<E>& list(py::handle owner) const { return py::cast<Owner&>(owner).*pm; }
    void touch(py::handle owner) const {
        if (touched)
            touched(py::cast<Owner&>(owner));
    }
    std::string key() const { return memberKey(pm); }
};

// A list type's own vector.
template <class Vector>
struct WholeReach {
    using Element = typename Vector::value_type;
    Vector& list(py::handle owner) const { return py::cast<Vector&>(owner); }
    void touch(py::handle) const {}
    std::string key() const { return {}; }
};

template <class Reach>
Step elementOf(Reach reach, std::size_t index) {
    const std::string key = reach.key();
    return {[reach, index](py::handle owner) -> void* {
                auto& list = reach.list(owner);
                checkPlace(owner, reach, index, list.size());
                reach.touch(owner);
                return &list[index];
            },
            key + indexKey(index), true, key.size(), index};
}

// The element just placed in the owner's list, as a reference; null gives None.
// It is reached as the list member's own items are, so it is equal to them.
template <class Owner, class E>
Ref<E> elementReference(const Self<Owner>& self, std::vector<E> Owner::*pm, const E* element) {
    if (!element)
        return {};
    const auto index = static_cast<std::size_t>(element - ((*self).*pm).data());
    return reference<E>(self.obj, elementOf(MemberReach<Owner, E>{pm}, index));
}

template <class Reach>
Step pairFirstOf(Reach reach, std::size_t index) {
    const std::string key = reach.key();
    return {[reach, index](py::handle owner) -> void* {
                auto& list = reach.list(owner);
                checkPlace(owner, reach, index, list.size());
                return &list[index].first;
            },
            key + indexKey(index) + "f", true, key.size(), index};
}

template <class Reach>
class ListOf final : public ListAccess {
public:
    using E = typename Reach::Element;

    explicit ListOf(Reach reach) : reach_(reach) {}

    std::size_t size(py::handle owner) const override { return reach_.list(owner).size(); }

    py::object item(const py::object& owner, std::ptrdiff_t index) const override {
        return itemAt(owner, checkedIndex(index, size(owner)));
    }

    py::list items(const py::object& owner, const SliceBounds& slice) const override {
        py::list result;
        for (std::size_t i : slice.positions(size(owner)))
            result.append(itemAt(owner, i));
        return result;
    }

    // The item takes the value in its place: references to it stay, those
    // into the lists it held go stale.
    void setItem(py::handle owner, std::ptrdiff_t index, py::handle value) const override {
        E item = listItem<E>(value);
        auto& list = reach_.list(owner);
        const std::size_t at = checkedIndex(index, list.size());
        list[at] = std::move(item);
        reach_.touch(owner);
        placesChanged(owner, reach_.key() + indexKey(at));
    }

    void setItems(py::handle owner, const SliceBounds& slice, py::handle values) const override {
        std::vector<E> items = listItems<E>(values);
        auto& list = reach_.list(owner);
        std::vector<std::size_t> replaced;
        if (slice.simple()) {
            const auto [first, last] = slice.range(list.size());
            const auto at = list.erase(list.begin() + static_cast<std::ptrdiff_t>(first),
                                       list.begin() + static_cast<std::ptrdiff_t>(last));
            list.insert(at, std::make_move_iterator(items.begin()), std::make_move_iterator(items.end()));
            if (last - first != items.size())
                movedOn(owner);
            for (std::size_t i = first; i < first + items.size(); ++i)
                replaced.push_back(i);
        } else {
            replaced = slice.positions(list.size());
            if (replaced.size() != items.size())
                throw py::value_error("attempt to assign a sequence of size " + std::to_string(items.size()) +
                                      " to an extended slice of size " + std::to_string(replaced.size()));
            for (std::size_t k = 0; k < replaced.size(); ++k)
                list[replaced[k]] = std::move(items[k]);
        }
        reach_.touch(owner);
        for (std::size_t i : replaced)
            placesChanged(owner, reach_.key() + indexKey(i));
    }

    void insert(py::handle owner, std::ptrdiff_t index, py::handle value) const override {
        E item = listItem<E>(value);
        auto& list = reach_.list(owner);
        const std::size_t at = insertionIndex(index, list.size());
        list.insert(list.begin() + static_cast<std::ptrdiff_t>(at), std::move(item));
        reach_.touch(owner);
        if (at + 1 != list.size())
            movedOn(owner);
    }

    void extend(py::handle owner, py::handle values) const override {
        std::vector<E> items = listItems<E>(values);
        auto& list = reach_.list(owner);
        list.insert(list.end(), std::make_move_iterator(items.begin()), std::make_move_iterator(items.end()));
        reach_.touch(owner);
    }

    void erase(py::handle owner, std::ptrdiff_t index) const override {
        auto& list = reach_.list(owner);
        list.erase(list.begin() + static_cast<std::ptrdiff_t>(checkedIndex(index, list.size())));
        reach_.touch(owner);
        movedOn(owner);
    }

    void eraseItems(py::handle owner, const SliceBounds& slice) const override {
        auto& list = reach_.list(owner);
        std::vector<char> dropped(list.size(), 0);
        for (std::size_t i : slice.positions(list.size()))
            dropped[i] = 1;
        std::size_t kept = 0;
        for (std::size_t i = 0; i < list.size(); ++i)
            if (!dropped[i]) {
                if (kept != i)
                    list[kept] = std::move(list[i]);
                ++kept;
            }
        const bool removed = kept != list.size();
        list.erase(list.begin() + static_cast<std::ptrdiff_t>(kept), list.end());
        reach_.touch(owner);
        if (removed)
            movedOn(owner);
    }

    py::object pop(py::handle owner, std::ptrdiff_t index) const override {
        auto& list = reach_.list(owner);
        const std::size_t i = popIndex(index, list.size());
        E taken = std::move(list[i]);
        list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
        reach_.touch(owner);
        movedOn(owner);
        return py::cast(std::move(taken));
    }

    void clear(py::handle owner) const override {
        reach_.list(owner).clear();
        reach_.touch(owner);
        movedOn(owner);
    }

    std::string key() const override { return reach_.key(); }

    std::size_t rowWidth() const override {
        if constexpr (RowCells<E>::row)
            return std::tuple_size<E>::value;
        else
            return 0;
    }

    py::object cell(py::handle owner, std::size_t row, std::size_t column) const override {
        if constexpr (RowCells<E>::row) {
            auto copy = element(owner, row)[column];
            return py::cast(std::move(copy));
        } else {
            return ListAccess::cell(owner, row, column);
        }
    }

    void setCells(py::handle owner, std::size_t row, const std::vector<std::size_t>& columns, py::handle values,
                  const ListWatch& watch) const override {
        if constexpr (RowCells<E>::row) {
            using Cell = typename RowCells<E>::Cell;
            std::vector<Cell> cells = listItems<Cell>(values);
            if (cells.size() != columns.size())
                throw py::value_error("a row keeps its " + std::to_string(rowWidth()) + " cells: cannot put " +
                                      std::to_string(cells.size()) + " cells in place of " +
                                      std::to_string(columns.size()));
            auto& list = reach_.list(owner);
            checkPlace(owner, reach_, row, list.size(), &watch);
            for (std::size_t k = 0; k < columns.size(); ++k)
                list[row][columns[k]] = std::move(cells[k]);
            reach_.touch(owner);
        } else {
            ListAccess::setCells(owner, row, columns, values, watch);
        }
    }

private:
    // Other elements are at the places of the list now (removed or inserted
    // before the end, or a slice of another length): a removed place may be
    // filled again by appending.
    void movedOn(py::handle owner) const { placesChanged(owner, reach_.key()); }

    // Values are copied before any script object is made: making one may run
    // the collector, and with it script code.
    py::object itemAt(const py::object& owner, std::size_t i) const {
        if constexpr (Referable<E>::value) {
            return reference<E>(owner, elementOf(reach_, i)).obj;
        } else if constexpr (RowCells<E>::row) {
            element(owner, i);
            return py::cast(Row{owner, this, i, ListWatch(owner, reach_.key())});
        } else if constexpr (IsReferablePair<E>::value) {
            auto second = element(owner, i).second;
            py::object first = reference<typename E::first_type>(owner, pairFirstOf(reach_, i)).obj;
            return py::make_tuple(first, second);
        } else {
            E copy = element(owner, i);
            return py::cast(std::move(copy));
        }
    }

    // A loop over several items makes script objects between two reads.
    const E& element(py::handle owner, std::size_t i) const {
        const auto& list = reach_.list(owner);
        checkPlace(owner, reach_, i, list.size());
        return list[i];
    }

    Reach reach_;
};

// Compares like the list of its items, with lists and with its own kind, and
// is unhashable, as a list is; items(self) gives that list.
template <class SelfType, class T, class... Extra, class Items>
void compareAsList(py::class_<T, Extra...>& cls, Items items) {
    for (const bool equal : {true, false})
        cls.def(
            equal ? "__eq__" : "__ne__",
            [items, equal](const SelfType& self, const py::object& other) -> py::object {
                if (!py::isinstance<py::list>(other) && !py::isinstance<T>(other))
                    return py::reinterpret_borrow<py::object>(Py_NotImplemented);
                return py::bool_(py::list(items(self)).equal(py::list(other)) == equal);
            },
            py::arg("other"));
}

// Kept for the life of the process: views may outlive the module's
// registrations at interpreter exit.
const ListAccess* keepListAccess(std::unique_ptr<ListAccess> access);

template <class Vector>
const ListAccess& wholeList() {
    static const ListAccess* access =
        keepListAccess(std::make_unique<ListOf<WholeReach<Vector>>>(WholeReach<Vector>{}));
    return *access;
}

// The script object a list member reads as: a live view of the owner's list.
struct MemberList {
    py::object owner;
    const ListAccess* access = nullptr;
};

// An iterator over a list reached through its owner, by position: the list
// may change between two steps.
py::object listIterator(py::object owner, const ListAccess& access);

// Registers the view, row and iterator types; they are no names of the module.
void defineListViews();

} // namespace spanpy

namespace pybind11 {
namespace detail {

template <class Index, bool subscript>
struct index_caster {
    PYBIND11_TYPE_CASTER(Index, const_name("int"));

    bool load(handle src, bool) {
        if (!PyIndex_Check(src.ptr()))
            return false;
        Py_ssize_t index = -1;
        if (subscript) {
            index = PyNumber_AsSsize_t(src.ptr(), PyExc_IndexError);
        } else {
            object number = reinterpret_steal<object>(PyNumber_Index(src.ptr()));
            if (number)
                index = PyLong_AsSsize_t(number.ptr());
        }
        if (index == -1 && PyErr_Occurred())
            throw error_already_set();
        value.value = index;
        return true;
    }
};

template <>
struct type_caster<spanpy::Subscript> : index_caster<spanpy::Subscript, true> {};
template <>
struct type_caster<spanpy::Position> : index_caster<spanpy::Position, false> {};

} // namespace detail
} // namespace pybind11
