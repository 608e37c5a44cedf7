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
    // For an element of a list: its list's watch, where the step from the
    // owner begins in key, the length of the list's key in it, the index.
    ListWatch watch;
    std::size_t stepBegin = 0;
    std::size_t listKeyLength = 0;
    std::size_t index = 0;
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

// Never destroyed, as the places are.
WatchedLists& watchedLists() {
    static auto* lists = new WatchedLists();
    return *lists;
}

std::unordered_map<std::string, std::string>& listMemberNames() {
    static auto* names = new std::unordered_map<std::string, std::string>();
    return *names;
}

std::string typeName(py::handle object) { return utf8Of(py::type::handle_of(object).attr("__name__")); }

// The list at key from owner as the script knows it: a list member by its
// class and name, a list object by the member it was read from, else by its
// type.
std::string listName(py::handle owner, const std::string& key) {
    const auto& names = listMemberNames();
    if (key.empty()) {
        if (const Place* place = placeOf(owner)) {
            const auto named = names.find(place->key.substr(place->stepBegin));
            if (named != names.end())
                return named->second;
        }
        return typeName(owner);
    }
    const auto named = names.find(key);
    return named != names.end() ? named->second : typeName(owner) + " list";
}

// Each watched list of root whose key begins with prefix.
template <class Visit>
void eachWatched(const void* root, const std::string& prefix, Visit visit) {
    auto& lists = watchedLists();
    for (auto it = lists.lower_bound({root, prefix});
         it != lists.end() && it->first.first == root && it->first.second.compare(0, prefix.size(), prefix) == 0;
         ++it)
        visit(it->second);
}

} // namespace

ListWatch::ListWatch(const void* root, std::string key) { watch(root, std::move(key)); }

ListWatch::ListWatch(py::handle owner, const std::string& key) {
    const auto [root, ownerKey] = rootAndKey(owner);
    watch(root, *ownerKey + key);
}

void ListWatch::watch(const void* root, std::string key) {
    at_ = watchedLists().try_emplace({root, std::move(key)}).first;
    watching_ = true;
    seen_ = at_->second.changes;
    ++at_->second.watchers;
}

ListWatch::ListWatch(const ListWatch& other) : at_(other.at_), watching_(other.watching_), seen_(other.seen_) {
    if (watching_)
        ++at_->second.watchers;
}

ListWatch& ListWatch::operator=(const ListWatch& other) {
    if (this != &other) {
        if (other.watching_)
            ++other.at_->second.watchers;
        release();
        at_ = other.at_;
        watching_ = other.watching_;
        seen_ = other.seen_;
    }
    return *this;
}

ListWatch::~ListWatch() { release(); }

void ListWatch::release() {
    // A list nothing watches has no count to keep: what watches it later
    // starts from the count it finds.
    if (watching_ && --at_->second.watchers == 0)
        watchedLists().erase(at_);
    watching_ = false;
}

void placesChanged(py::handle owner, const std::string& key) {
    const auto [root, ownerKey] = rootAndKey(owner);
    eachWatched(root, *ownerKey + key, [](WatchedList& list) { ++list.changes; });
}

bool placesWatched(py::handle owner, const std::string& key) {
    const auto [root, ownerKey] = rootAndKey(owner);
    bool watched = false;
    eachWatched(root, *ownerKey + key, [&watched](WatchedList&) { watched = true; });
    return watched;
}

void staleElement(py::handle owner, const std::string& key, std::size_t index) {
    throw py::index_error("the referenced element no longer exists at " + listName(owner, key) + "[" +
                          std::to_string(index) +
                          "]: the list was sorted, assigned, or had items removed or inserted since; read the "
                          "item from the list again");
}

void staleElement(py::handle owner, const std::string& key, std::size_t index, std::size_t length) {
    throw py::index_error("the referenced element no longer exists at " + listName(owner, key) + "[" +
                          std::to_string(index) + "]: the list has " + std::to_string(length) + " items");
}

void nameListMember(const std::string& key, std::string name) { listMemberNames()[key] = std::move(name); }

std::string indexKey(std::size_t index) { return "i" + bytesOf(&index, sizeof index); }

std::string partKey(const void* part) { return "p" + bytesOf(&part, sizeof part); }

py::object makeReference(const std::type_info& type, py::object owner, Step step) {
    auto* tinfo = py::detail::get_type_info(type, true);
    py::object root = owner;
    std::string key = std::move(step.key);
    std::size_t stepBegin = 0;
    if (const Place* outer = placeOf(owner)) {
        root = outer->root;
        key.insert(0, outer->key);
        stepBegin = outer->key.size();
    }
    auto place = std::make_unique<Place>();
    place->owner = std::move(owner);
    place->locate = std::move(step.locate);
    place->root = std::move(root);
    place->key = std::move(key);
    // A reference is only ever made to an element that exists now.
    place->locate(place->owner);
    place->stepBegin = stepBegin;
    if (step.element) {
        place->listKeyLength = step.listKeyLength;
        place->index = step.index;
        place->watch = ListWatch(place->root.ptr(), place->key.substr(0, stepBegin + step.listKeyLength));
        // A reference made after the list changed is to another element,
        // and compares and hashes as another place.
        const std::uint64_t seen = place->watch.seen();
        place->key += "g" + bytesOf(&seen, sizeof seen);
    }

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

namespace {

// A stale place names the outermost change: an element moved with its
// owner is reported as the owner.
[[noreturn]] void stalePlace(const Place& place) {
    if (const Place* outer = placeOf(place.owner))
        currentObject(const_cast<Place*>(outer));
    staleElement(place.owner, place.key.substr(place.stepBegin, place.listKeyLength), place.index);
}

} // namespace

void* currentObject(void* value) {
    Place* place = placeAt(value);
    if (!place)
        return value;
    if (place->watch.moved())
        stalePlace(*place);
    return place->locate(place->owner);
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
