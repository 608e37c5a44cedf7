/*
 * Gives scripts list behaviour over C++ vectors that are reached through an owner object. Views,
 * rows and iterators hold no items: each keeps the owner and a ListAccess pointer, and a call goes
 * through that pointer to find the vector afresh. List indexes and slices travel with the call and
 * are fitted to the length by checkedIndex, popIndex, insertionIndex or SliceBounds once the list
 * is reached. Comparing, + and printing work on a plain Python list copied out first.
 * defineListViews must run before any of these types is cast to a script object.
 */
#include "binding/Spanpy.h"

#include <algorithm>

namespace spanpy {

namespace {

[[noreturn]] void indexError(std::ptrdiff_t index, std::size_t length) {
    throw py::index_error("index " + std::to_string(index) + " is out of range for a list of length " +
                          std::to_string(length));
}

struct ListIterator {
    // Holding the owner keeps it, and so the list inside it, alive while a script still iterates.
    py::object owner;
    const ListAccess* access = nullptr;
    std::size_t next = 0;
};

// The size is asked again on every pass, because making an item can run script code that shortens
// the list. Items of a bound class are still references in the result; only the list around them
// is new.
py::list wholeItems(const MemberList& self) {
    py::list result;
    for (std::size_t i = 0; i < self.access->size(self.owner); ++i)
        result.append(self.access->item(self.owner, static_cast<std::ptrdiff_t>(i)));
    return result;
}

// The first position whose item equals the value (script equality).
std::size_t find(const MemberList& self, const py::object& value) {
    // equal() may call a script's __eq__, which can change the list, so neither the size nor an
    // item is kept from one pass to the next.
    for (std::size_t i = 0; i < self.access->size(self.owner); ++i)
        if (self.access->item(self.owner, static_cast<std::ptrdiff_t>(i)).equal(value))
            return i;
    throw py::value_error(utf8Of(py::repr(value)) + " is not in the list");
}

// A view compares and adds like a list, with lists and other views.
bool listLike(const py::object& other) { return py::isinstance<py::list>(other) || py::isinstance<MemberList>(other); }


// A row whose list put another row at its place, or is shorter now, is
// stale; a stale owner names itself first, as its list is reached.
void checkRow(const Row& row) {
    checkPlace(row.owner, *row.access, row.index, row.access->size(row.owner), &row.watch);
}

py::list cells(const Row& row) {
    checkRow(row);
    py::list result;
    for (std::size_t k = 0; k < row.access->rowWidth(); ++k)
        result.append(row.access->cell(row.owner, row.index, k));
    return result;
}

void defineRow() {
    // The null scope adds the class to no module, so pybind11 has no module name to give it and
    // __module__ is set by hand.
    py::class_<Row> row(py::handle(), "Row", py::module_local());
    row.attr("__module__") = "Spanpy";
    row.def("__len__", [](const Row& self) {
        checkRow(self);
        return self.access->rowWidth();
    });
    row.def(
        "__getitem__",
        [](const Row& self, Subscript i) {
            checkRow(self);
            return self.access->cell(self.owner, self.index, checkedIndex(i.value, self.access->rowWidth()));
        },
        py::arg("i"));
    row.def(
        "__getitem__",
        [](const Row& self, const py::slice& s) {
            // An __index__ run while the bounds are read could change the list, so the row is
            // checked after that.
            const SliceBounds bounds(s);
            checkRow(self);
            py::list result;
            for (std::size_t k : bounds.positions(self.access->rowWidth()))
                result.append(self.access->cell(self.owner, self.index, k));
            return result;
        },
        py::arg("s"));
    row.def(
        "__setitem__",
        [](const Row& self, Subscript i, const py::object& x) {
            // The column is checked against the fixed width, which needs no list. The value goes
            // in as a tuple of one to match the single column, and setCells checks the watch
            // itself after converting it, so checkRow is not called here.
            const std::size_t column = checkedIndex(i.value, self.access->rowWidth());
            self.access->setCells(self.owner, self.index, {column}, py::make_tuple(x), self.watch);
        },
        py::arg("i"), py::arg("x"));
    row.def(
        "__setitem__",
        [](const Row& self, const py::slice& s, const py::object& L) {
            const SliceBounds bounds(s);
            // A row cannot change its width: setCells raises ValueError unless L has as many items
            // as the slice selects, so row[0:2] = [1] fails on a row of two or more cells.
            self.access->setCells(self.owner, self.index, bounds.positions(self.access->rowWidth()), L, self.watch);
        },
        py::arg("s"), py::arg("L"));
    // Iterates over a copy of the cells taken now, so later changes to the row do not show in a
    // running loop.
    row.def("__iter__", [](const Row& self) { return py::iter(cells(self)); });
    row.def(
        "index", [](const Row& self, const py::object& x) { return cells(self).attr("index")(x); }, py::arg("x"));
    row.def(
        "count", [](const Row& self, const py::object& x) { return cells(self).attr("count")(x); }, py::arg("x"));
    // Defining __eq__ without __hash__ makes pybind11 set __hash__ to None, which is what makes
    // the row unhashable.
    compareAsList<Row>(row, cells);
    row.def("__repr__", [](const Row& self) { return py::repr(cells(self)); });
}

} // namespace

// For length 3, -1 gives 2, while -4 becomes -1 and raises. The error shows the index as the
// script wrote it, not the shifted one.
std::size_t checkedIndex(std::ptrdiff_t index, std::size_t length) {
    const auto n = static_cast<std::ptrdiff_t>(length);
    const std::ptrdiff_t i = index < 0 ? index + n : index;
    if (i < 0 || i >= n)
        indexError(index, length);
    return static_cast<std::size_t>(i);
}

// The empty list is tested first because checkedIndex would otherwise report -1 as out of range
// for length 0.
std::size_t popIndex(std::ptrdiff_t index, std::size_t length) {
    if (length == 0)
        throw py::index_error("pop from an empty list");
    return checkedIndex(index, length);
}

// For length 3, -1 gives 2, -5 gives 0 and 9 gives 3, the place after the last item. It never
// raises.
std::size_t insertionIndex(std::ptrdiff_t index, std::size_t length) {
    const auto n = static_cast<std::ptrdiff_t>(length);
    const std::ptrdiff_t i = index < 0 ? std::max<std::ptrdiff_t>(index + n, 0) : std::min(index, n);
    return static_cast<std::size_t>(i);
}

// Fills in omitted bounds by the sign of the step and raises ValueError for a step of 0, so the
// step is nonzero from here on.
SliceBounds::SliceBounds(const py::slice& slice) {
    if (PySlice_Unpack(slice.ptr(), &start, &stop, &step) < 0)
        throw py::error_already_set();
}

std::vector<std::size_t> SliceBounds::positions(std::size_t length) const {
    // Works on copies, since fitting overwrites the bounds and the same slice may be fitted to
    // another length. For [::-2] and length 5, first becomes 4 and count 3, which gives 4, 2, 0.
    Py_ssize_t first = start, last = stop;
    const Py_ssize_t count = PySlice_AdjustIndices(static_cast<Py_ssize_t>(length), &first, &last, step);
    std::vector<std::size_t> result;
    result.reserve(static_cast<std::size_t>(count));
    for (Py_ssize_t k = 0; k < count; ++k)
        result.push_back(static_cast<std::size_t>(first + k * step));
    return result;
}

std::pair<std::size_t, std::size_t> SliceBounds::range(std::size_t length) const {
    Py_ssize_t first = start, last = stop;
    PySlice_AdjustIndices(static_cast<Py_ssize_t>(length), &first, &last, step);
    // A slice that ends before it starts is an empty range at its start: [3:1] on length 5 gives
    // {3, 3}, so assigning to it inserts at 3 and removes nothing.
    return {static_cast<std::size_t>(first), static_cast<std::size_t>(std::max(first, last))};
}

void refuseForeignList(py::handle owner, const char* member, const char* itemType) {
    // pybind11's own result type error, and what it is about.
    const std::string cls = utf8Of(py::type::handle_of(owner).attr("__name__"));
    throw py::type_error("Unable to convert function return value to a Python type! The signature was\n\t"
                         "(self: Spanpy." +
                         cls + ") -> List[" + itemType + "]\n" + cls + "." + member + " holds " + itemType +
                         " items, which scripts cannot hold; assigning an empty list empties it");
}

// Reached for lists whose items are not std::array: ListOf passes the call on to this default, and
// their rowWidth is 0.
py::object ListAccess::cell(py::handle, std::size_t, std::size_t) const {
    throw py::type_error("the list has no rows");
}

void ListAccess::setCells(py::handle, std::size_t, const std::vector<std::size_t>&, py::handle,
                          const ListWatch&) const {
    throw py::type_error("the list has no rows");
}

// repr puts the type name in quotes, as in "a list of int cannot take 'str' items".
void refuseItem(const std::string& itemType, py::handle value) {
    throw py::type_error("a list of " + itemType + " cannot take " +
                         utf8Of(py::repr(py::type::handle_of(value).attr("__name__"))) + " items");
}

void refuseTextAsList(const std::string& itemType, py::handle value) {
    throw py::type_error("a list of " + itemType + " takes a sequence of texts, not a " +
                         utf8Of(py::type::handle_of(value).attr("__name__")) +
                         ", which is never split into its characters: put one text in a list ([text])");
}

const ListAccess* keepListAccess(std::unique_ptr<ListAccess> access) {
    // The vector is allocated and never deleted, so no static destructor frees it at exit. Growing
    // it moves only the unique_ptrs, so pointers returned earlier stay valid.
    static auto* kept = new std::vector<std::unique_ptr<ListAccess>>();
    kept->push_back(std::move(access));
    return kept->back().get();
}

py::object listIterator(py::object owner, const ListAccess& access) {
    return py::cast(ListIterator{std::move(owner), &access, 0});
}

void defineListViews() {
    defineRow();
    py::class_<ListIterator> iterator(py::handle(), "ListIterator", py::module_local());
    iterator.attr("__module__") = "Spanpy";
    iterator.def("__iter__", [](py::object self) { return self; });
    iterator.def("__next__", [](ListIterator& it) {
        // The size is compared at each step, so items appended during a loop are visited and a
        // shortened list ends it early instead of reading past its end.
        if (it.next >= it.access->size(it.owner))
            throw py::stop_iteration();
        // The position moves on before item() runs, so a step that throws is not repeated by the
        // next call.
        return it.access->item(it.owner, static_cast<std::ptrdiff_t>(it.next++));
    });

    py::class_<MemberList> view(py::handle(), "MemberList", py::module_local());
    view.attr("__module__") = "Spanpy";
    view.def("__len__", [](const MemberList& self) { return self.access->size(self.owner); });
    view.def("__bool__", [](const MemberList& self) { return self.access->size(self.owner) != 0; });
    // The index goes on unresolved; item() counts a negative one from the end and raises
    // IndexError outside the list.
    view.def(
        "__getitem__", [](const MemberList& self, Subscript i) { return self.access->item(self.owner, i.value); },
        py::arg("i"));
    view.def(
        "__getitem__",
        [](const MemberList& self, const py::slice& s) {
            const SliceBounds bounds(s);
            return self.access->items(self.owner, bounds);
        },
        py::arg("s"));
    view.def(
        "__setitem__",
        [](const MemberList& self, Subscript i, const py::object& x) { self.access->setItem(self.owner, i.value, x); },
        py::arg("i"), py::arg("x"));
    view.def(
        "__setitem__",
        [](const MemberList& self, const py::slice& s, const py::object& L) {
            const SliceBounds bounds(s);
            self.access->setItems(self.owner, bounds, L);
        },
        py::arg("s"), py::arg("L"));
    view.def(
        "__delitem__", [](const MemberList& self, Subscript i) { self.access->erase(self.owner, i.value); },
        py::arg("i"));
    view.def(
        "__delitem__",
        [](const MemberList& self, const py::slice& s) {
            const SliceBounds bounds(s);
            self.access->eraseItems(self.owner, bounds);
        },
        py::arg("s"));
    view.def("__iter__", [](const MemberList& self) { return listIterator(self.owner, *self.access); });
    // insertionIndex clamps the largest index to the length, so the item lands at the end. No
    // other element moves, and existing references and rows stay valid.
    view.def(
        "append",
        [](const MemberList& self, const py::object& x) { self.access->insert(self.owner, PY_SSIZE_T_MAX, x); },
        py::arg("x"));
    // L is read in full before the list grows, so extending a view of [1, 2] with itself ends at
    // [1, 2, 1, 2] rather than running on.
    view.def(
        "extend", [](const MemberList& self, const py::object& L) { self.access->extend(self.owner, L); },
        py::arg("L"));
    view.def(
        "insert",
        [](const MemberList& self, Position i, const py::object& x) { self.access->insert(self.owner, i.value, x); },
        py::arg("i"), py::arg("x"));
    // The default -1 resolves to the last position, as in list.pop().
    view.def(
        "pop", [](const MemberList& self, Position i) { return self.access->pop(self.owner, i.value); },
        py::arg("i") = -1);
    view.def("clear", [](const MemberList& self) { self.access->clear(self.owner); });
    view.def(
        "index", [](const MemberList& self, const py::object& x) { return find(self, x); }, py::arg("x"));
    view.def(
        "count",
        [](const MemberList& self, const py::object& x) {
            std::size_t n = 0;
            for (std::size_t i = 0; i < self.access->size(self.owner); ++i)
                n += self.access->item(self.owner, static_cast<std::ptrdiff_t>(i)).equal(x) ? 1 : 0;
            return n;
        },
        py::arg("x"));
    view.def(
        "remove",
        [](const MemberList& self, const py::object& x) {
            // Only the first equal item goes. When none is equal, find raises ValueError before
            // anything is erased.
            self.access->erase(self.owner, static_cast<std::ptrdiff_t>(find(self, x)));
        },
        py::arg("x"));
    // Python binds the result of += to the left-hand name, so the same script object is returned
    // and the name keeps the live view. It takes self as an object for that reason.
    view.def(
        "__iadd__",
        [](const py::object& self, const py::object& L) {
            const auto& list = self.cast<const MemberList&>();
            list.access->extend(list.owner, L);
            return self;
        },
        py::arg("L"));
    view.def(
        "__add__",
        [](const MemberList& self, const py::object& other) -> py::object {
            // NotImplemented lets Python try the other operand's __radd__ before it raises
            // TypeError.
            if (!listLike(other))
                return py::reinterpret_borrow<py::object>(Py_NotImplemented);
            // The sum is a new plain list: appending to it leaves the owner's list as it was.
            py::list result = wholeItems(self);
            for (py::handle item : other)
                result.append(item);
            return std::move(result);
        },
        py::arg("other"));
    compareAsList<MemberList>(view, wholeItems);
    view.def("__repr__", [](const MemberList& self) { return py::repr(wholeItems(self)); });
}

} // namespace spanpy
