#pragma once

// Included first by every source of the module: the casters below must be seen
// by every translation unit before any use of the types they convert.

#include <cstddef>
#include <functional>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

#include <pybind11/pybind11.h>
#include <pybind11/stl.h>
#include <pybind11/stl_bind.h>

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

// A method's own script object with its Spancore object.
template <class T>
struct Self {
    py::object obj;
    T* ptr = nullptr;
    T* operator->() const { return ptr; }
    T& operator*() const { return *ptr; }
};

// A reference result; empty gives None.
template <class T>
struct Ref {
    py::object obj;
};

// A new script list of references, one per element.
template <class T>
struct RefList {
    py::list items;
};

template <class Owner, class M>
Locator memberLocator(M Owner::*pm) {
    return [pm](py::handle owner) -> void* { return &(py::cast<Owner&>(owner).*pm); };
}

inline void checkIndex(std::size_t index, std::size_t size) {
    if (index >= size)
        throw py::index_error("the referenced element no longer exists");
}

template <class Owner, class E>
Locator elementLocator(std::vector<E> Owner::*pm, std::size_t index) {
    return [pm, index](py::handle owner) -> void* {
        auto& list = py::cast<Owner&>(owner).*pm;
        checkIndex(index, list.size());
        return &list[index];
    };
}

template <class E>
Locator vectorElementLocator(std::size_t index) {
    return [index](py::handle owner) -> void* {
        auto& list = py::cast<std::vector<E>&>(owner);
        checkIndex(index, list.size());
        return &list[index];
    };
}

// Pairs whose first item is a bound class.
template <class T>
struct IsReferablePair : std::false_type {};

template <class A, class B>
struct IsReferablePair<std::pair<A, B>> : Referable<A> {};

template <class Owner, class A, class B>
Locator pairFirstLocator(std::vector<std::pair<A, B>> Owner::*pm, std::size_t index) {
    return [pm, index](py::handle owner) -> void* {
        auto& list = py::cast<Owner&>(owner).*pm;
        checkIndex(index, list.size());
        return &list[index].first;
    };
}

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

// Binds a data member by its kind: bound classes read as references into the
// owner, vectors of them as new lists of references, the two list types as
// references to the owner's list; everything else is pybind11's read/write.
template <class C, class... Extra, class M>
void member(py::class_<C, Extra...>& cls, const char* name, M C::*pm) {
    if constexpr (Referable<M>::value) {
        cls.def_property(
            name, [pm](const Self<C>& self) { return reference<M>(self.obj, memberLocator(pm)); },
            [pm](C& owner, const M& value) { owner.*pm = value; });
    } else if constexpr (py::detail::is_instantiation<std::vector, M>::value) {
        using E = typename M::value_type;
        if constexpr (Referable<E>::value) {
            cls.def_property(
                name,
                [pm](const Self<C>& self) {
                    RefList<E> result;
                    const std::size_t n = ((*self).*pm).size();
                    for (std::size_t i = 0; i < n; ++i)
                        result.items.append(reference<E>(self.obj, elementLocator(pm, i)).obj);
                    return result;
                },
                [pm](C& owner, const M& value) { owner.*pm = value; });
        } else if constexpr (IsReferablePair<E>::value) {
            // Tuples whose object refers into the owner's list like any element.
            using First = typename E::first_type;
            cls.def_property(
                name,
                [pm](const Self<C>& self) {
                    py::list result;
                    const std::size_t n = ((*self).*pm).size();
                    for (std::size_t i = 0; i < n; ++i)
                        result.append(py::make_tuple(reference<First>(self.obj, pairFirstLocator(pm, i)).obj,
                                                     ((*self).*pm)[i].second));
                    return result;
                },
                [pm](C& owner, const M& value) { owner.*pm = value; });
        } else {
            cls.def_readwrite(name, pm);
        }
    } else {
        cls.def_readwrite(name, pm);
    }
}

// pybind11's extend and slice assignment read their source while they change
// the list; given the list itself they lose or scramble its elements. These
// replacements read a copy of the source; the rest is as pybind11 has it.
template <class Vector, class... Extra>
void copySourceFirst(py::class_<Vector, Extra...>& cls) {
    using T = typename Vector::value_type;
    cls.attr("extend") = py::none();
    cls.def(
        "extend",
        [](Vector& v, const Vector& src) {
            const Vector copy(src);
            v.insert(v.end(), copy.begin(), copy.end());
        },
        py::arg("L"), "Extend the list by appending all the items in the given list");
    cls.def(
        "extend",
        [](Vector& v, const py::iterable& it) {
            Vector items;
            for (py::handle h : it)
                items.push_back(h.cast<T>());
            v.insert(v.end(), items.begin(), items.end());
        },
        py::arg("L"), "Extend the list by appending all the items in the given list");

    cls.attr("__setitem__") = py::none();
    cls.def("__setitem__", [](Vector& v, std::ptrdiff_t i, const T& t) {
        const auto n = static_cast<std::ptrdiff_t>(v.size());
        if (i < 0)
            i += n;
        if (i < 0 || i >= n)
            throw py::index_error();
        v[static_cast<std::size_t>(i)] = t;
    });
    cls.def(
        "__setitem__",
        [](Vector& v, const py::slice& slice, const Vector& value) {
            std::size_t start = 0, stop = 0, step = 0, length = 0;
            if (!slice.compute(v.size(), &start, &stop, &step, &length))
                throw py::error_already_set();
            if (length != value.size())
                throw std::runtime_error("Left and right hand size of slice assignment have different sizes!");
            const Vector copy(value);
            for (std::size_t i = 0; i < length; ++i, start += step)
                v[start] = copy[i];
        },
        "Assign list elements using a slice object");
}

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

// Texts Spancore made or read itself are code page 936; scripts read every
// text as str. Loading is pybind11's (a str as its UTF-8 bytes, bytes as
// they are).
template <>
struct type_caster<std::string> : string_caster<std::string> {
    static handle cast(const std::string& src, return_value_policy policy, handle parent) {
        std::string text = Spanwork::string_to_utf8(src);
        // Neither UTF-8 nor code page 936: let the decoding error show it
        // instead of an empty text.
        if (text.empty() && !src.empty())
            text = src;
        return string_caster<std::string>::cast(text, policy, parent);
    }
};

// Loads a bound class, re-resolving a reference to its element of now.
template <class T>
class reference_caster : public type_caster_base<T> {
public:
    bool load(handle src, bool convert) {
        if (!type_caster_base<T>::load(src, convert))
            return false;
        this->value = spanpy::currentObject(this->value);
        return true;
    }
};

template <class T>
struct type_caster<spanpy::Self<T>> {
    PYBIND11_TYPE_CASTER(spanpy::Self<T>, make_caster<T>::name);

    bool load(handle src, bool convert) {
        make_caster<T> inner;
        if (!inner.load(src, convert))
            return false;
        T* ptr = cast_op<T*>(inner);
        if (!ptr)
            return false;
        value.obj = reinterpret_borrow<object>(src);
        value.ptr = ptr;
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

template <class T>
struct type_caster<spanpy::RefList<T>> {
    static constexpr auto name = const_name("List[") + make_caster<T>::name + const_name("]");

    static handle cast(const spanpy::RefList<T>& list, return_value_policy, handle) {
        return list.items.inc_ref();
    }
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
