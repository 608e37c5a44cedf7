#include "binding/Spanpy.h"

#include <memory>
#include <unordered_map>

namespace spanpy {
namespace {

struct Place {
    py::object owner;
    Locator locate;
};

// Token address -> place. Never destroyed: references may outlive static
// destruction at interpreter exit.
std::unordered_map<const void*, Place*>& places() {
    static auto* map = new std::unordered_map<const void*, Place*>();
    return *map;
}

} // namespace

py::object makeReference(const std::type_info& type, py::object owner, Locator locate) {
    auto* tinfo = py::detail::get_type_info(type, true);
    auto place = std::make_unique<Place>(Place{std::move(owner), std::move(locate)});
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
    auto& map = places();
    auto it = map.find(value);
    if (it == map.end())
        return value;
    Place* place = it->second;
    return place->locate(place->owner);
}

} // namespace spanpy
