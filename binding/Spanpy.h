#pragma once

// Included first by every source of the module: the casters below must be seen
// by every translation unit before any use of the types they convert.

#include <algorithm>
#include <array>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include <pybind11/pybind11.h>
#include <pybind11/stl.h>
#include <pybind11/stl_bind.h>

#include "binding/HelpTexts.h"
#include "binding/MemberList.h"
#include "binding/References.h"

#include "analysis/BucklingAnalysis.h"
#include "analysis/ConstructionJsonInterface.h"
#include "analysis/HorizontalInfluenceLine.h"
#include "analysis/ImpactStandMethod.h"
#include "analysis/InfluenceSurface.h"
#include "analysis/Loads.h"
#include "analysis/OperationBuckling.h"
#include "analysis/OperationReactionForce.h"
#include "analysis/OperationShakeSelf.h"
#include "analysis/StageActions.h"
#include "analysis/VerticalInfluenceLine.h"
#include "core/KQ4ModelGeneral.h"
#include "core/KQ4TLModel.h"
#include "core/Text.h"
#include "sections/BoxSectionParm.h"
#include "sections/Kq4Section.h"
#include "sections/MRib.h"
#include "structure/BeamGJ.h"
#include "structure/BoundarySupport.h"
#include "structure/BridgeModel.h"
#include "structure/CableGroup.h"
#include "structure/CableNode.h"
#include "structure/ControlPolyLine.h"
#include "structure/ElasticConnection.h"
#include "structure/ForcedDisplacement.h"
#include "structure/Foundation.h"
#include "structure/FreedomRelease.h"
#include "structure/GJInfor.h"
#include "structure/MainCable2D.h"
#include "structure/MainCable3D.h"
#include "structure/MasterSlaveConstraint.h"
#include "structure/MaterialDefine.h"
#include "structure/Node.h"
#include "structure/NonlinearConnection.h"
#include "structure/Point.h"
#include "structure/PositionInfo.h"
#include "structure/RigidArm.h"
#include "structure/SteelBar.h"
#include "structure/StiffeningRib.h"
#include "structure/Tendon.h"
#include "structure/TranDrillHole.h"
#include "structure/TranGeology.h"
#include "structure/WebRodGroup.h"

namespace py = pybind11;

namespace spanpy {

// Items of lists that scripts can hold: bound classes, numbers, texts and
// rows or pairs of them. Lists of other types keep pybind11's conversion.
template <class T>
struct Holdable
    : std::bool_constant<Referable<T>::value || std::is_arithmetic_v<T> || std::is_same_v<T, std::string>> {};
template <class T, std::size_t N>
struct Holdable<std::array<T, N>> : Holdable<T> {};
template <class T>
struct Holdable<std::vector<T>> : Holdable<T> {};
template <class A, class B>
struct Holdable<std::pair<A, B>> : std::bool_constant<Holdable<A>::value && Holdable<B>::value> {};

template <class T>
struct NonDeduced {
    using type = T;
};

// A property's getter and setter as their signatures show them: (self) and
// (self, value).
template <class C, class... Extra, class Get>
py::cpp_function selfGetter(py::class_<C, Extra...>& cls, Get get) {
    return py::cpp_function(py::method_adaptor<C>(std::move(get)), py::is_method(cls));
}
template <class C, class... Extra, class Set>
py::cpp_function valueSetter(py::class_<C, Extra...>& cls, Set set) {
    return py::cpp_function(py::method_adaptor<C>(std::move(set)), py::is_method(cls), py::arg("value"));
}

// Members that hold lists script objects may refer into: a list, or an
// object of a bound class.
template <class M>
struct HoldsLists : std::bool_constant<Referable<M>::value || py::detail::is_instantiation<std::vector, M>::value> {
};

// The setter of a data member: the member takes a copy of the value, and the
// owner hears of it when a hook is given. Assigning a list, or an object
// holding lists, assigns those lists: references into them go stale.
template <class C, class... Extra, class M>
py::cpp_function memberSetter(py::class_<C, Extra...>& cls, M C::*pm, void (*touched)(C&) = nullptr) {
    if constexpr (HoldsLists<M>::value) {
        return valueSetter(cls, [pm, touched](const Self<C>& self, const M& value) {
            (*self).*pm = value;
            if (touched)
                touched(*self);
            placesChanged(self.obj, memberKey(pm));
        });
    } else {
        return valueSetter(cls, [pm, touched](C& owner, const M& value) {
            owner.*pm = value;
            if (touched)
                touched(owner);
        });
    }
}

// A list of a type that scripts cannot hold: it reads as () while empty.
template <class M>
struct ForeignList : std::false_type {};
template <class E, class A>
struct ForeignList<std::vector<E, A>>
    : std::bool_constant<!Referable<std::vector<E, A>>::value && !Holdable<E>::value> {};

// The type of a data member as help() shows it: pybind11's notation of the
// value it reads (a list member as the list it stands for), each class by
// the name scripts know it by. A list of a type scripts cannot hold says so.
template <class M>
std::string memberTypeText() {
    if constexpr (ForeignList<M>::value) {
        const std::string item = scriptTypeName(typeid(typename M::value_type));
        return "List[" + item + "] (" + item + " is no Spanpy class: the list reads as () while it is empty)";
    } else {
        static constexpr auto name = py::detail::make_caster<M>::name;
        static constexpr auto types = name.types();
        return typeText(name.text, types.data());
    }
}

// Names a list member for the stale-reference messages.
template <class C, class... Extra, class M>
void nameList(py::class_<C, Extra...>& cls, const char* name, M C::*pm) {
    nameListMember(memberKey(pm), utf8Of(cls.attr("__name__")) + "." + name);
}

// A vector member read as a live view of the owner's vector; assigning any
// sequence replaces the vector with converted copies of its items.
template <class C, class... Extra, class E>
void listMember(py::class_<C, Extra...>& cls, const char* name, std::vector<E> C::*pm,
                typename NonDeduced<void (*)(C&)>::type touched = nullptr) {
    const ListAccess* access =
        keepListAccess(std::make_unique<ListOf<MemberReach<C, E>>>(MemberReach<C, E>{pm, touched}));
    nameList(cls, name, pm);
    cls.def_property(
        name, selfGetter(cls, [access](const Self<C>& self) { return MemberList{self.obj, access}; }),
        memberSetter(cls, pm, touched));
    describeMember(cls, name, &memberTypeText<std::vector<E>>);
}

// A class registered ahead of its turn, so that the signatures of classes
// registered before it name it as scripts know it (pybind11 writes a
// signature when it is defined). It stays out of the module until its turn,
// classInTurn, so that the module lists its classes in registration order;
// the object returned keeps it alive meanwhile.
template <class T, class... Options>
py::object earlyClass(py::module_& m, const char* name) {
    py::class_<T, Options...> cls(m, name);
    py::delattr(m, name);
    return std::move(cls);
}

// The class registered by earlyClass, put into the module in its turn.
template <class T, class... Options>
py::class_<T, Options...> classInTurn(py::module_& m, const char* name) {
    auto cls = py::reinterpret_borrow<py::class_<T, Options...>>(py::type::of<T>());
    m.attr(name) = cls;
    return cls;
}

// Raises the result type error for a list whose items scripts cannot hold,
// naming the member.
[[noreturn]] void refuseForeignList(py::handle owner, const char* member, const char* itemType);

// Binds a data member by its kind: bound classes read as references into the
// owner, vectors as live views of the owner's vector (the two list types as
// themselves); a list of a type scripts cannot hold reads as an empty tuple
// while empty and raises otherwise, so no edit of it is ever lost;
// everything else is pybind11's read/write.
template <class C, class... Extra, class M>
void member(py::class_<C, Extra...>& cls, const char* name, M C::*pm) {
    if constexpr (Referable<M>::value) {
        if constexpr (py::detail::is_instantiation<std::vector, M>::value)
            nameList(cls, name, pm);
        cls.def_property(
            name, selfGetter(cls, [pm](const Self<C>& self) { return reference<M>(self.obj, memberLocator(pm)); }),
            memberSetter(cls, pm));
    } else if constexpr (py::detail::is_instantiation<std::vector, M>::value) {
        if constexpr (Holdable<typename M::value_type>::value) {
            listMember(cls, name, pm); // a list view describes itself
            return;
        } else {
            cls.def_property(
                name, selfGetter(cls, [pm, name](const Self<C>& self) -> py::tuple {
                    if (!((*self).*pm).empty())
                        refuseForeignList(self.obj, name,
                                          scriptTypeName(typeid(typename M::value_type)).c_str());
                    return py::tuple();
                }),
                memberSetter(cls, pm));
        }
    } else {
        cls.def_property(
            name, selfGetter(cls, [pm](const C& owner) -> const M& { return owner.*pm; }), memberSetter(cls, pm),
            py::return_value_policy::reference_internal);
    }
    describeMember(cls, name, &memberTypeText<M>);
}

// The methods of the two list types that differ from pybind11's: items are
// read by position through the owner and changed only after every value is
// converted (an index's __index__, an iterable, may run script code), index
// errors say the index and the length, and every parameter has a name.
template <class Vector, class... Extra>
void listTypeMethods(py::class_<Vector, Extra...>& cls) {
    using T = typename Vector::value_type;
    const ListAccess* access = &wholeList<Vector>();
    for (const char* name :
         {"__init__", "__getitem__", "__setitem__", "__delitem__", "__iter__", "extend", "insert", "pop"})
        cls.attr(name) = py::none();
    // pybind11's comparisons and `in` take only a list of the same type, and
    // raise for anything else where a list answers; its remove raises a
    // ValueError without a message.
    const bool tests = cls.attr("__dict__").contains("__contains__");
    constexpr bool removes = py::detail::is_comparable<Vector>::value;
    for (const char* name : {"__eq__", "__ne__", "__contains__", "remove"})
        if (cls.attr("__dict__").contains(name))
            cls.attr(name) = py::none();
    const auto items = [access](const Self<Vector>& self) {
        return access->items(self.obj, SliceBounds(py::slice(0, PY_SSIZE_T_MAX, 1)));
    };
    compareAsList<Self<Vector>>(cls, items);
    if (tests)
        cls.def(
            "__contains__", [items](const Self<Vector>& self, const py::object& x) { return items(self).contains(x); },
            py::arg("x"));
    if constexpr (removes)
        cls.def(
            "remove",
            [access](const Self<Vector>& self, const T& x) {
                const Vector& v = *self;
                const auto at = std::find(v.begin(), v.end(), x);
                if (at == v.end())
                    throw py::value_error(utf8Of(py::repr(py::cast(x))) + " is not in the list");
                access->erase(self.obj, at - v.begin());
            },
            py::arg("x"),
            "Remove the first item from the list whose value is x. It is an error if there is no such item.");

    cls.def(py::init<>());
    cls.def(py::init<const Vector&>(), py::arg("other"));
    cls.def(py::init([](const py::iterable& L) { return Vector(listItems<T>(L)); }), py::arg("L"));

    cls.def(
        "__getitem__", [access](const Self<Vector>& self, Subscript i) { return access->item(self.obj, i.value); },
        py::arg("i"));
    // A slice of texts is a new list of the same type; one of components a
    // list of references to the same components.
    cls.def(
        "__getitem__",
        [access](const Self<Vector>& self, const py::slice& s) -> py::object {
            const SliceBounds bounds(s);
            if constexpr (Referable<T>::value) {
                return access->items(self.obj, bounds);
            } else {
                Vector part;
                for (std::size_t i : bounds.positions(self->size()))
                    part.push_back((*self)[i]);
                return py::cast(std::move(part));
            }
        },
        py::arg("s"));
    // An item takes the value in its place; the lists inside it are
    // assigned with it.
    cls.def(
        "__setitem__",
        [](const Self<Vector>& self, Subscript i, const T& x) {
            Vector& v = *self;
            const std::size_t at = checkedIndex(i.value, v.size());
            v[at] = x;
            placesChanged(self.obj, indexKey(at));
        },
        py::arg("i"), py::arg("x"));
    // A plain list is refused here as it is for the members.
    cls.def(
        "__setitem__",
        [](const Self<Vector>& self, const py::slice& s, Vector L) {
            const SliceBounds bounds(s);
            Vector& v = *self;
            const auto positions = bounds.positions(v.size());
            if (positions.size() != L.size())
                throw py::value_error("Left and right hand size of slice assignment have different sizes!");
            for (std::size_t k = 0; k < positions.size(); ++k)
                v[positions[k]] = std::move(L[k]);
            for (std::size_t at : positions)
                placesChanged(self.obj, indexKey(at));
        },
        py::arg("s"), py::arg("L"));
    cls.def(
        "__delitem__", [access](const Self<Vector>& self, Subscript i) { access->erase(self.obj, i.value); },
        py::arg("i"));
    cls.def(
        "__delitem__",
        [access](const Self<Vector>& self, const py::slice& s) {
            const SliceBounds bounds(s);
            access->eraseItems(self.obj, bounds);
        },
        py::arg("s"));
    cls.def("__iter__", [access](const Self<Vector>& self) { return listIterator(self.obj, *access); });
    cls.def(
        "extend", [](const Self<Vector>& self, Vector L) { self->insert(self->end(), L.begin(), L.end()); },
        py::arg("L"), "Extend the list by appending all the items in the given list");
    cls.def(
        "extend", [access](const Self<Vector>& self, const py::iterable& L) { access->extend(self.obj, L); },
        py::arg("L"), "Extend the list by appending all the items in the given list");
    cls.def(
        "insert",
        [](const Self<Vector>& self, Position p, const T& x) {
            Vector& v = *self;
            const std::size_t at = insertionIndex(p.value, v.size());
            v.insert(v.begin() + static_cast<std::ptrdiff_t>(at), x);
            if (at + 1 != v.size())
                placesChanged(self.obj, std::string());
        },
        py::arg("i"), py::arg("x"), "Insert an item at a given position.");
    cls.def(
        "pop", [access](const Self<Vector>& self) { return access->pop(self.obj, -1); },
        "Remove and return the last item");
    cls.def(
        "pop", [access](const Self<Vector>& self, Position i) { return access->pop(self.obj, i.value); }, py::arg("i"),
        "Remove and return the item at index ``i``");
}

// Texts a script passes must reach Spancore unchanged: raises ValueError
// naming the first character that code page 936 has no place for (or a NUL)
// and its position, when the library would change the text.
void checkText(const std::string& utf8, py::handle text);
// The same for a str that has no UTF-8 form (a lone surrogate).
[[noreturn]] void refuseUnencodable(py::handle text);
// Bytes pass as they are when they are one text: UTF-8 that code page 936
// can hold, or code page 936. Raises ValueError naming a NUL, or the first
// byte of bytes that are neither, and its position, or naming both texts
// where the bytes read as two different ones.
void checkBytes(const std::string& bytes, py::handle given);

// A list of texts a method takes as a VectorString or as any other sequence
// of texts, but never as one text split into characters. A VectorString is
// found again at the call.
struct TextList {
    void* given = nullptr;
    std::vector<std::string> texts;
    const std::vector<std::string>& get() const {
        return given ? *static_cast<std::vector<std::string>*>(currentObject(given)) : texts;
    }
};

// A file path given as a text, bytes or path object, and how it was given.
struct FilePath {
    std::string bytes;
    py::object given;
};

// Runs a file operation: a file error raises OSError with the errno and the
// path.
void withFileErrors(const std::function<void()>& operation, const FilePath& path);

// A text and the parts of it that the library reads as numbers.
struct NumberText {
    std::string text;
    std::vector<std::string> parts;
};
NumberText numberText(const std::string& text);

// Runs a call that reads number texts; when the library cannot read one, the
// first of the texts that fails the same way is named in a ValueError.
void withNumberTexts(const std::function<void()>& call, const std::vector<NumberText>& texts);

// Turns the library's file and number-text errors into OSError and
// ValueError wherever they come from.
void translateLibraryErrors();

void defineSpanpyModule(py::module_& m);
void defineSectionClasses(py::module_& m);
void defineStructureClasses(py::module_& m);
void defineStructureModel(py::module_& m);
void defineStageClasses(py::module_& m);
void defineOperationClasses(py::module_& m);
void defineProjectClasses(py::module_& m);
void defineRebarClasses(py::module_& m);

} // namespace spanpy

namespace pybind11 {
namespace detail {

// Texts Spancore made itself are code page 936, texts it read are code page
// 936 or UTF-8 (heldText); scripts read every text as str. A str is passed
// as its UTF-8 bytes when the library keeps it as it is (spanpy::checkText),
// bytes as they are when they are one text (spanpy::checkBytes).
template <>
struct type_caster<std::string> : string_caster<std::string> {
    bool load(handle src, bool convert) {
        if (!string_caster<std::string>::load(src, convert)) {
            if (src && PyUnicode_Check(src.ptr()))
                spanpy::refuseUnencodable(src);
            return false;
        }
        if (PyUnicode_Check(src.ptr()))
            spanpy::checkText(value, src);
        else
            spanpy::checkBytes(value, src);
        return true;
    }

    static handle cast(const std::string& src, return_value_policy policy, handle parent) {
        std::string text = Spanwork::string_to_utf8(src);
        // Neither UTF-8 nor code page 936: let the decoding error show it
        // instead of an empty text.
        if (text.empty() && !src.empty())
            text = src;
        return string_caster<std::string>::cast(text, policy, parent);
    }
};

// Loads a bound class. A reference is resolved to its element only when the
// call is made, after every argument is converted: converting a later
// argument may run script code that moves the element.
template <class T>
class reference_caster : public type_caster_base<T> {
public:
    void* loaded() const { return this->value; }

    operator T*() { return static_cast<T*>(spanpy::currentObject(this->value)); }
    operator T&() {
        T* object = *this;
        if (!object)
            throw reference_cast_error();
        return *object;
    }
};

template <class T>
struct type_caster<spanpy::Self<T>> {
    PYBIND11_TYPE_CASTER(spanpy::Self<T>, make_caster<T>::name);

    bool load(handle src, bool convert) {
        make_caster<T> inner;
        if (!inner.load(src, convert) || !inner.loaded())
            return false;
        value.obj = reinterpret_borrow<object>(src);
        value.loaded = inner.loaded();
        return true;
    }
};

template <class T>
struct type_caster<spanpy::Ref<T>> {
    static constexpr auto name = make_caster<T>::name;

    static handle cast(const spanpy::Ref<T>& ref, return_value_policy, handle) {
        if (!ref.obj)
            return none().release();
        return ref.obj.inc_ref();
    }
};

// Rows and pairs of texts take a sequence of texts, never a text split into
// characters.
template <std::size_t N>
struct type_caster<std::array<std::string, N>> : array_caster<std::array<std::string, N>, std::string, false, N> {
    bool load(handle src, bool convert) {
        return !isinstance<str>(src) && !isinstance<bytes>(src) &&
               array_caster<std::array<std::string, N>, std::string, false, N>::load(src, convert);
    }
};

template <>
class type_caster<std::pair<std::string, std::string>> : public tuple_caster<std::pair, std::string, std::string> {
public:
    bool load(handle src, bool convert) {
        return !isinstance<str>(src) && !isinstance<bytes>(src) &&
               tuple_caster<std::pair, std::string, std::string>::load(src, convert);
    }
};

// Paths: a text (encoded as the file system encodes names), bytes, or any
// object with __fspath__.
template <>
struct type_caster<spanpy::FilePath> {
    PYBIND11_TYPE_CASTER(spanpy::FilePath, const_name("os.PathLike"));

    bool load(handle src, bool) {
        object path = reinterpret_steal<object>(PyOS_FSPath(src.ptr()));
        if (!path) {
            PyErr_Clear();
            return false;
        }
        object encoded =
            PyUnicode_Check(path.ptr()) ? reinterpret_steal<object>(PyUnicode_EncodeFSDefault(path.ptr())) : path;
        if (!encoded) {
            PyErr_Clear();
            return false;
        }
        value.bytes =
            std::string(PyBytes_AS_STRING(encoded.ptr()), static_cast<std::size_t>(PyBytes_GET_SIZE(encoded.ptr())));
        value.given = std::move(path);
        return true;
    }

    static handle cast(const spanpy::FilePath& path, return_value_policy, handle) { return path.given.inc_ref(); }
};

} // namespace detail
} // namespace pybind11

// Every bound class and the two list types convert through reference_caster;
// for the list types this is also what keeps them opaque.
#define SPANPY_REFERABLE(T)                                                                         \
    namespace spanpy {                                                                              \
    template <>                                                                                     \
    struct Referable<T> : std::true_type {};                                                        \
    }                                                                                               \
    namespace pybind11 {                                                                            \
    namespace detail {                                                                              \
    template <>                                                                                     \
    class type_caster<T> : public reference_caster<T> {};                                           \
    }                                                                                               \
    }

SPANPY_REFERABLE(std::vector<std::string>)
SPANPY_REFERABLE(std::vector<Spanwork::BeamGJ>)

namespace pybind11 {
namespace detail {

template <>
struct type_caster<spanpy::TextList> {
    PYBIND11_TYPE_CASTER(spanpy::TextList, const_name("Union[Spanpy.VectorString, List[str]]"));

    bool load(handle src, bool convert) {
        make_caster<std::vector<std::string>> list;
        if (list.load(src, convert) && list.loaded()) {
            value.given = list.loaded();
            return true;
        }
        list_caster<std::vector<std::string>, std::string> texts;
        if (!texts.load(src, convert))
            return false;
        value.texts = static_cast<std::vector<std::string>&&>(std::move(texts));
        return true;
    }
};

} // namespace detail
} // namespace pybind11

SPANPY_REFERABLE(SectionBaseData)
SPANPY_REFERABLE(StandardSection)
SPANPY_REFERABLE(ShapeSection)
SPANPY_REFERABLE(RegionSection)
SPANPY_REFERABLE(SteelPlateSection)
SPANPY_REFERABLE(ScriptSection)
SPANPY_REFERABLE(CableAnchor)
SPANPY_REFERABLE(SupportPosition)
SPANPY_REFERABLE(StressCalPoint)
SPANPY_REFERABLE(TendonRelLine)
SPANPY_REFERABLE(ValidCalWidth)
SPANPY_REFERABLE(ParamPoint)
SPANPY_REFERABLE(ParamData)
SPANPY_REFERABLE(ConstructionJoint)
SPANPY_REFERABLE(CorrugatedSteelWeb)
SPANPY_REFERABLE(TranSectionPropertyValue)
SPANPY_REFERABLE(TorsionResistance)
SPANPY_REFERABLE(SteelPlateReinforce)
SPANPY_REFERABLE(FiberboardReinforce)
SPANPY_REFERABLE(PasteBendingSection)
SPANPY_REFERABLE(TranSubSectionInfo)
SPANPY_REFERABLE(Spanwork::BoxSectionParm)
SPANPY_REFERABLE(Kq4Section)

SPANPY_REFERABLE(Spanwork::Point)
SPANPY_REFERABLE(Spanwork::Direct)
SPANPY_REFERABLE(Spanwork::userCoord)
SPANPY_REFERABLE(Spanwork::Polyline2D)
SPANPY_REFERABLE(Spanwork::Polyline3D)
SPANPY_REFERABLE(Spanwork::ControlPolyLine)
SPANPY_REFERABLE(Spanwork::GJInfor)
SPANPY_REFERABLE(Spanwork::LocationInfo)
SPANPY_REFERABLE(Spanwork::Node)
SPANPY_REFERABLE(Spanwork::DeckCrack)
SPANPY_REFERABLE(Spanwork::StableFactorComposit)
SPANPY_REFERABLE(Spanwork::StableFactorSteel)
SPANPY_REFERABLE(Spanwork::ShearFactor)
SPANPY_REFERABLE(Spanwork::BeamGJ)
SPANPY_REFERABLE(Spanwork::CableGroup)
SPANPY_REFERABLE(Spanwork::MainCable2D)
SPANPY_REFERABLE(Spanwork::CableNode)
SPANPY_REFERABLE(Spanwork::MainCable3D)
SPANPY_REFERABLE(Spanwork::PileRankFactor)
SPANPY_REFERABLE(Spanwork::PileCap)
SPANPY_REFERABLE(Spanwork::Pile)
SPANPY_REFERABLE(Spanwork::CubicExtended)
SPANPY_REFERABLE(Spanwork::UShapeExtended)
SPANPY_REFERABLE(Spanwork::WashAndGeo)
SPANPY_REFERABLE(Spanwork::Foundation)
SPANPY_REFERABLE(Spanwork::TranSoil)
SPANPY_REFERABLE(Spanwork::TranRock)
SPANPY_REFERABLE(Spanwork::TranGeology)
SPANPY_REFERABLE(Spanwork::TranDrillHole_SoilRock)
SPANPY_REFERABLE(Spanwork::One_DrillHole)
SPANPY_REFERABLE(Spanwork::TranDrillHole)
SPANPY_REFERABLE(Spanwork::SectionDef)
SPANPY_REFERABLE(Spanwork::WebRodGroup)
SPANPY_REFERABLE(Spanwork::RigidArm)
SPANPY_REFERABLE(Spanwork::MRib)
SPANPY_REFERABLE(Spanwork::BridgeModel)

SPANPY_REFERABLE(Spanwork::LinearLoad)
SPANPY_REFERABLE(Spanwork::PointLoad)
SPANPY_REFERABLE(Spanwork::ForcedDisplacement)
SPANPY_REFERABLE(Spanwork::BoundarySupport)
SPANPY_REFERABLE(Spanwork::MasterSlaveConstraint)
SPANPY_REFERABLE(Spanwork::FreedomRelease)
SPANPY_REFERABLE(Spanwork::BucklingLinearLoad)
SPANPY_REFERABLE(Spanwork::BucklingPointLoad)
SPANPY_REFERABLE(Spanwork::BucklingAnalysis)
SPANPY_REFERABLE(Spanwork::ComponentInstallUninstall)
SPANPY_REFERABLE(Spanwork::TendonInstallUninstall)
SPANPY_REFERABLE(Spanwork::ElasticConnection)
SPANPY_REFERABLE(Spanwork::HangBasket)
SPANPY_REFERABLE(Spanwork::AdjustChain)
SPANPY_REFERABLE(Spanwork::PreventOverturn)
SPANPY_REFERABLE(Spanwork::ConstructionJsonInterface)

SPANPY_REFERABLE(Spanwork::PositionInfo)
SPANPY_REFERABLE(Spanwork::ImpactStandMethod)
SPANPY_REFERABLE(Spanwork::GradientTemperature)
SPANPY_REFERABLE(Spanwork::OperationBuckling)
SPANPY_REFERABLE(Spanwork::OperationShakeSelf)
SPANPY_REFERABLE(Spanwork::VerticalInfluenceLine)
SPANPY_REFERABLE(Spanwork::HorizontalInfluenceLine)
SPANPY_REFERABLE(Spanwork::MulSecMethod)
SPANPY_REFERABLE(Spanwork::InfluenceSurface)
SPANPY_REFERABLE(Spanwork::OperationReactionForce)
SPANPY_REFERABLE(Spanwork::NonlinearConnection)
SPANPY_REFERABLE(Spanwork::MaterialDefine)

SPANPY_REFERABLE(Spanwork::KQ4ModelGeneral)
SPANPY_REFERABLE(Spanwork::tendonMaterial)
SPANPY_REFERABLE(Spanwork::tendonLayoutItem)
SPANPY_REFERABLE(Spanwork::tendonConnector)
SPANPY_REFERABLE(Spanwork::tendonPW)
SPANPY_REFERABLE(Spanwork::tendonItem)
SPANPY_REFERABLE(Spanwork::verticalTendonItem)
SPANPY_REFERABLE(Spanwork::Tendon)
SPANPY_REFERABLE(Spanwork::shearConnectionItem)
SPANPY_REFERABLE(Spanwork::ribItem)
SPANPY_REFERABLE(Spanwork::stiffeningRibItem)
SPANPY_REFERABLE(Spanwork::StiffeningRib)
SPANPY_REFERABLE(Spanwork::steelBarLayoutItem)
SPANPY_REFERABLE(Spanwork::steelBarSecLayoutItem)
SPANPY_REFERABLE(Spanwork::steelBarItem)
SPANPY_REFERABLE(Spanwork::lengthwaysSteelBarItem)
SPANPY_REFERABLE(Spanwork::lengthwaysSteelSideWayBarItem)
SPANPY_REFERABLE(Spanwork::slopeSteelBarItem)
SPANPY_REFERABLE(Spanwork::stirrupSteelItem)
SPANPY_REFERABLE(Spanwork::SteelBar)
SPANPY_REFERABLE(Spanwork::TL_GMStructure)
SPANPY_REFERABLE(Spanwork::TL_SpecialLoad)
SPANPY_REFERABLE(Spanwork::TL_DeckLayout)
SPANPY_REFERABLE(Spanwork::TL_LoadInfo)
SPANPY_REFERABLE(Spanwork::KQ4TLModel)

// The operation stage's own class, the earthquake and collision analyses and
// the project.
#include "analysis/EarthquakeAnalysisGeneral.h"
#include "analysis/EarthquakeDamping.h"
#include "analysis/EarthquakeJsonInterface.h"
#include "analysis/EarthquakePushover.h"
#include "analysis/KnockAnalysisJsonInterface.h"
#include "analysis/Load.h"
#include "analysis/OperationJsonInterface.h"
#include "analysis/ResponseSpectrum.h"
#include "analysis/SeismicWave.h"
#include "analysis/TimeHistory.h"
#include "project/KQ4Model.h"
#include "project/KQ4Project.h"

namespace spanpy {

void defineEarthquakeClasses(py::module_& m);

// The name, the two nodes with their seats and the position that the elastic
// and nonlinear connections and the dampers begin with.
template <class Connection>
void defConnectionEnds(py::class_<Connection>& cls) {
    member(cls, "name", &Connection::name);
    member(cls, "node1", &Connection::node1);
    member(cls, "seat1", &Connection::seat1);
    member(cls, "node2", &Connection::node2);
    member(cls, "seat2", &Connection::seat2);
    member(cls, "connectPos", &Connection::connectPos);
}

} // namespace spanpy

SPANPY_REFERABLE(Spanwork::OperationJsonInterface)
SPANPY_REFERABLE(Spanwork::EarthquakeAnalysisGeneral)
SPANPY_REFERABLE(Spanwork::EarthquakeDamping)
SPANPY_REFERABLE(Spanwork::ResponseSpectrum)
SPANPY_REFERABLE(Spanwork::SeismicWave)
SPANPY_REFERABLE(Spanwork::TimeHistory)
SPANPY_REFERABLE(Spanwork::Load)
SPANPY_REFERABLE(Spanwork::EarthquakePushover)
SPANPY_REFERABLE(Spanwork::EarthquakeJsonInterface)
SPANPY_REFERABLE(Spanwork::KnockAnalysisJsonInterface)
SPANPY_REFERABLE(Spanwork::KQ4Model)
SPANPY_REFERABLE(Spanwork::KQ4Project)
