#include "binding/Spanpy.h"

#include <memory>
#include <unordered_map>

namespace spanpy {
namespace {

struct Place {
    py::object owner;
    Locator locate;
    // The outermost owner and the steps from it to here.
    py::object root;
    std::string key;
};

// Token address -> place. Never destroyed: references may outlive static
// destruction at interpreter exit.
std::unordered_map<const void*, Place*>& places() {
    static auto* map = new std::unordered_map<const void*, Place*>();
    return *map;
}

// The place whose token a loaded value pointer is; null for any other value.
Place* placeAt(const void* value) {
    const auto it = places().find(value);
    return it == places().end() ? nullptr : it->second;
}

// The place of a reference; null for any other object.
const Place* placeOf(py::handle object) {
    if (!py::detail::get_type_info(Py_TYPE(object.ptr())))
        return nullptr;
    auto* wrapper = reinterpret_cast<py::detail::instance*>(object.ptr());
    return placeAt(py::detail::values_and_holders(wrapper).begin()->value_ptr());
}

std::pair<PyObject*, const std::string*> rootAndKey(py::handle object) {
    static const std::string none;
    if (const Place* place = placeOf(object))
        return {place->root.ptr(), &place->key};
    return {object.ptr(), &none};
}

std::string bytesOf(const void* data, std::size_t size) {
    return std::string(static_cast<const char*>(data), size);
}

} // namespace

std::string indexKey(std::size_t index) { return "i" + bytesOf(&index, sizeof index); }

std::string partKey(const void* part) { return "p" + bytesOf(&part, sizeof part); }

py::object makeReference(const std::type_info& type, py::object owner, Step step) {
    auto* tinfo = py::detail::get_type_info(type, true);
    py::object root = owner;
    std::string key = std::move(step.key);
    if (const Place* outer = placeOf(owner)) {
        root = outer->root;
        key.insert(0, outer->key);
    }
    auto place =
        std::make_unique<Place>(Place{std::move(owner), std::move(step.locate), std::move(root), std::move(key)});
    // A reference is only ever made to an element that exists now.
    place->locate(place->owner);

    auto token = py::capsule(place.get(), [](void* p) {
        auto* done = static_cast<Place*>(p);
        places().erase(done);
        delete done;
    });
    Place* raw = place.release();
    places()[raw] = raw;

    auto inst = py::reinterpret_steal<py::object>(py::detail::make_new_instance(tinfo->type));
    auto* wrapper = reinterpret_cast<py::detail::instance*>(inst.ptr());
    wrapper->owned = false;
    py::detail::values_and_holders(wrapper).begin()->value_ptr() = raw;
    tinfo->init_instance(wrapper, nullptr);
    // The token lives exactly as long as the reference.
    py::detail::add_patient(inst.ptr(), token.ptr());
    return inst;
}

void* currentObject(void* value) {
    Place* place = placeAt(value);
    return place ? place->locate(place->owner) : value;
}

bool samePlace(py::handle a, py::handle b) {
    const auto [rootA, keyA] = rootAndKey(a);
    const auto [rootB, keyB] = rootAndKey(b);
    return rootA == rootB && *keyA == *keyB;
}

std::size_t placeHash(py::handle object) {
    const auto [root, key] = rootAndKey(object);
    return std::hash<const void*>()(root) * 31 + std::hash<std::string>()(*key);
}

void compareByPlace(py::module_& m) {
    for (const auto& entry : py::reinterpret_borrow<py::dict>(m.attr("__dict__"))) {
        const py::handle cls = entry.second;
        if (!PyType_Check(cls.ptr()) || !py::detail::get_type_info(reinterpret_cast<PyTypeObject*>(cls.ptr())) ||
            cls.attr("__dict__").contains("__eq__"))
            continue;
        const auto equal = [](bool same) {
            return [same](const py::object& self, const py::object& other) -> py::object {
                if (!py::detail::get_type_info(Py_TYPE(other.ptr())))
                    return py::reinterpret_borrow<py::object>(Py_NotImplemented);
                return py::bool_(samePlace(self, other) == same);
            };
        };
        cls.attr("__eq__") = py::cpp_function(equal(true), py::name("__eq__"), py::is_method(cls), py::arg("other"));
        cls.attr("__ne__") = py::cpp_function(equal(false), py::name("__ne__"), py::is_method(cls), py::arg("other"));
        const auto hash = [](const py::object& self) { return static_cast<py::ssize_t>(placeHash(self)); };
        cls.attr("__hash__") = py::cpp_function(hash, py::name("__hash__"), py::is_method(cls));
    }
}

} // namespace spanpy
