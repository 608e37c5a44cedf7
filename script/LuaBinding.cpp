#include "script/LuaBinding.h"

#include <cstring>
#include <ctime>
#include <new>
#include <string>
#include <utility>
#include <vector>

#include <lua.hpp>

#include "script/LuaBoundedLibrary.h"
#include "script/LuaGuardedBase.h"
#include "script/ScriptRecords.h"

// The registration layer over the Lua C API. Debian's liblua5.3 is C, so a Lua
// error is a longjmp: no C++ exception may leave a lua_CFunction, and no Lua
// call that can raise (allocation, luaL_error) may run while a C++ object with
// a destructor is alive in that frame. Work with C++ objects is therefore done
// in noexcept helpers that only use non-raising Lua calls and return a static
// error text, and the lua_CFunction raises after they have returned.

namespace {

enum Kind { KPoint, KRegion, KSection, KPointList, KRegionList, KindCount };

const char* const kindNames[KindCount] = {"onePoint", "oneRegion", "Section", "vectoronePoint", "vectoroneRegion"};

// Registry keys of the metatables (their addresses) and of the metatable
// of the tables of attributes, and the keys that mark an object's own
// metatable with its kind and a table of attributes with its owner.
char metatableKeys[KindCount];
char attributesKey;
char kindKey;
char ownerKey;

enum class Mode : unsigned char {
    Owned,    // the value lives in this userdata
    External, // the caller's object; never destroyed here
    Child,    // a member or element of the parent held in the uservalue
};

// The head of every userdata of this layer. A Child handle names its place in
// the parent (member or index) and is resolved again on every use, so a
// handle kept across a resize fails instead of touching moved memory.
struct Handle {
    Kind kind;
    Mode mode;
    bool alive;           // Owned: value constructed and not yet destroyed
    int member;           // Child of a record: which list member
    lua_Integer index;    // Child of a list: element index
    void* target;         // Owned: the value in this block; External: the caller's object
    void (*destroy)(void*);
};

// Slots of the uservalue table.
constexpr int parentSlot = 1;
constexpr int attributeSlot = 2;

constexpr int maxChainDepth = 8;

const char* const listMembers[] = {"S0", "S1", "S2", "S3"};
std::vector<oneRegion> Section::*const sectionLists[] = {&Section::S0, &Section::S1, &Section::S2, &Section::S3};

} // namespace

// The run's meter and what the records of the state need.
struct LuaScriptContext : ScriptMeter {
    explicit LuaScriptContext(const LuaScriptLimits& limits) : ScriptMeter(limits) {}

    Section* result = nullptr;
    std::size_t listBytes = 0;
    bool detached = false;
    bool ready = false;
    const void* metatables[KindCount] = {};
    LuaObjectCounts counts;
};

namespace {

LuaScriptContext* contextOf(lua_State* L)
{
    return static_cast<LuaScriptContext*>(ScriptMeter::of(L));
}

// Reserves list growth against the budget; false when it is exhausted.
bool chargeList(LuaScriptContext* ctx, std::size_t count, std::size_t each)
{
    const std::size_t left = ctx->limits.listBytes - ctx->listBytes;
    if (each != 0 && count > left / each)
        return false;
    ctx->listBytes += count * each;
    return true;
}

// What a copy of an element holds beyond the element itself.
std::size_t heldBytes(const onePoint&)
{
    return 0;
}

std::size_t heldBytes(const oneRegion& r)
{
    return r.vecPoint.size() * sizeof(onePoint) + r.strRegion.size() + r.strMaterial.size();
}

// Makes room for size elements in v, growing its storage as the vector
// itself would (to at least twice what it holds), or to size with exact.
// The new storage is charged in full: the old one is released only once it
// has been moved. False when the budget refuses.
template <class T>
bool reserveCharged(LuaScriptContext* ctx, std::vector<T>& v, std::size_t size, bool exact = false)
{
    if (size <= v.capacity())
        return true;
    const std::size_t doubled = v.capacity() <= v.max_size() / 2 ? 2 * v.capacity() : size;
    const std::size_t room = exact || doubled < size ? size : doubled;
    if (!chargeList(ctx, room, sizeof(T)))
        return false;
    v.reserve(room);
    return true;
}

const char* const memoryLimitText = "script memory limit exceeded";
const char* const noMemoryText = "not enough memory";

// The handle at idx when it is a userdata of this layer, else nullptr.
Handle* toHandle(lua_State* L, int idx)
{
    if (lua_type(L, idx) != LUA_TUSERDATA || !lua_getmetatable(L, idx))
        return nullptr;
    const void* mt = lua_topointer(L, -1);
    const LuaScriptContext* ctx = contextOf(L);
    for (int k = 0; k < KindCount; ++k)
        if (ctx->metatables[k] == mt) {
            lua_pop(L, 1);
            return static_cast<Handle*>(lua_touserdata(L, idx));
        }
    // An object with attributes has a metatable of its own, marked.
    const bool ours = lua_rawgetp(L, -1, &kindKey) == LUA_TNUMBER;
    lua_pop(L, 2);
    return ours ? static_cast<Handle*>(lua_touserdata(L, idx)) : nullptr;
}

// One step from a container to the member or element a child handle names.
void* stepInto(void* parent, Kind parentKind, const Handle& child, const char** err)
{
    switch (parentKind) {
    case KRegion:
        return &static_cast<oneRegion*>(parent)->vecPoint;
    case KSection:
        return &(static_cast<Section*>(parent)->*sectionLists[child.member]);
    case KPointList: {
        auto& list = *static_cast<std::vector<onePoint>*>(parent);
        if (child.index < 0 || static_cast<std::size_t>(child.index) >= list.size()) {
            *err = "the element of this handle no longer exists";
            return nullptr;
        }
        return &list[static_cast<std::size_t>(child.index)];
    }
    case KRegionList: {
        auto& list = *static_cast<std::vector<oneRegion>*>(parent);
        if (child.index < 0 || static_cast<std::size_t>(child.index) >= list.size()) {
            *err = "the element of this handle no longer exists";
            return nullptr;
        }
        return &list[static_cast<std::size_t>(child.index)];
    }
    default:
        *err = "invalid handle";
        return nullptr;
    }
}

// Follows the handle at idx to the C++ value it stands for, checking every
// member and index on the way. nullptr with *err set when there is none.
// Neither allocates nor raises.
void* resolve(lua_State* L, int idx, const char** err)
{
    // Most handles are the objects themselves.
    if (auto* owned = static_cast<Handle*>(lua_touserdata(L, idx)); owned && owned->mode == Mode::Owned) {
        if (!owned->alive)
            *err = "the object has been destroyed";
        return owned->alive ? owned->target : nullptr;
    }
    const int top = lua_gettop(L);
    if (!lua_checkstack(L, 2 * maxChainDepth + 2)) {
        *err = noMemoryText;
        return nullptr;
    }
    Handle* chain[maxChainDepth];
    int depth = 0;
    int current = lua_absindex(L, idx);
    Handle* h = static_cast<Handle*>(lua_touserdata(L, current));
    while (h && h->mode == Mode::Child) {
        if (depth == maxChainDepth) {
            h = nullptr;
            break;
        }
        chain[depth++] = h;
        lua_getuservalue(L, current);
        lua_rawgeti(L, -1, parentSlot);
        current = lua_gettop(L);
        h = toHandle(L, current);
    }
    void* p = nullptr;
    if (!h) {
        *err = "invalid handle";
    } else if (h->mode == Mode::Owned) {
        if (h->alive)
            p = h->target;
        else
            *err = "the object has been destroyed";
    } else if (contextOf(L)->detached) {
        *err = "SectionG is no longer available";
    } else {
        p = h->target;
    }
    Kind kind = h ? h->kind : KPoint;
    while (p && depth > 0) {
        const Handle* child = chain[--depth];
        p = stepInto(p, kind, *child, err);
        kind = child->kind;
    }
    lua_settop(L, top);
    return p;
}

void pushMetatable(lua_State* L, Kind kind)
{
    lua_rawgetp(L, LUA_REGISTRYINDEX, &metatableKeys[kind]);
}

template <class T>
void destroyValue(void* p)
{
    static_cast<T*>(p)->~T();
}

template <class T>
constexpr std::size_t valueOffset()
{
    static_assert(alignof(T) <= alignof(void*), "Lua aligns userdata for pointers and doubles");
    return (sizeof(Handle) + alignof(T) - 1) / alignof(T) * alignof(T);
}

template <class T>
bool constructDefault(void* storage) noexcept
{
    try {
        new (storage) T();
        return true;
    } catch (...) {
        return false;
    }
}

// Pushes a new Lua-owned default T. The metatable (with __gc) is set before
// the value exists; alive tells __gc whether there is anything to destroy.
template <class T>
int pushOwned(lua_State* L, Kind kind)
{
    // Closing sweeps what is made meanwhile without finalizing it: the value
    // would never be destroyed.
    if (contextOf(L)->detached)
        return luaL_error(L, "%s: no objects can be made while the state closes", kindNames[kind]);
    void* block = lua_newuserdata(L, valueOffset<T>() + sizeof(T));
    Handle* h = new (block) Handle{kind, Mode::Owned, false, -1, -1, nullptr, nullptr};
    pushMetatable(L, kind);
    lua_setmetatable(L, -2);
    void* storage = static_cast<char*>(block) + valueOffset<T>();
    if (!constructDefault<T>(storage))
        return luaL_error(L, "%s", noMemoryText);
    h->target = storage;
    h->destroy = &destroyValue<T>;
    h->alive = true;
    ++contextOf(L)->counts.created;
    return 1;
}

// Pushes a handle to a member (member >= 0) or element (index >= 0) of the
// object at parent; the handle keeps the parent alive through its uservalue.
void pushChild(lua_State* L, int parent, Kind kind, int member, lua_Integer index)
{
    parent = lua_absindex(L, parent);
    void* block = lua_newuserdata(L, sizeof(Handle));
    new (block) Handle{kind, Mode::Child, false, member, index, nullptr, nullptr};
    pushMetatable(L, kind);
    lua_setmetatable(L, -2);
    lua_createtable(L, 2, 0);
    lua_pushvalue(L, parent);
    lua_rawseti(L, -2, parentSlot);
    lua_setuservalue(L, -2);
}

int gcHandle(lua_State* L)
{
    auto* h = static_cast<Handle*>(lua_touserdata(L, 1));
    if (h && h->mode == Mode::Owned && h->alive) {
        h->alive = false;
        h->destroy(h->target);
        ++contextOf(L)->counts.destroyed;
    }
    return 0;
}

template <class T, Kind K>
int constructObject(lua_State* L)
{
    if (lua_gettop(L) != 0)
        return luaL_error(L, "%s() takes no arguments", kindNames[K]);
    return pushOwned<T>(L, K);
}

// ---- dynamic attributes: a per-instance table in the uservalue ----

// An object's attributes are read without a call: its first attribute gives
// it a table of them and a metatable of its own whose __index is that table.
// What the table lacks is a member, looked up by the table's metatable.

int getAttribute(lua_State* L)
{
    if (lua_getuservalue(L, 1) != LUA_TTABLE || lua_rawgeti(L, -1, attributeSlot) != LUA_TTABLE) {
        lua_pushnil(L);
        return 1;
    }
    lua_pushvalue(L, 2);
    lua_rawget(L, -2);
    return 1;
}

int indexHandle(lua_State* L);

// __index of a table of attributes (1): the member of its owner.
int indexMember(lua_State* L)
{
    lua_rawgetp(L, 1, &ownerKey);
    lua_replace(L, 1);
    return indexHandle(L);
}

// Makes the table of attributes of the object at 1, whose uservalue is at
// the top, and pushes it.
void makeAttributes(lua_State* L)
{
    const Kind kind = static_cast<Handle*>(lua_touserdata(L, 1))->kind;
    const int uservalue = lua_gettop(L);
    lua_newtable(L);
    lua_pushvalue(L, 1);
    lua_rawsetp(L, -2, &ownerKey);
    lua_rawgetp(L, LUA_REGISTRYINDEX, &attributesKey);
    lua_setmetatable(L, -2);
    lua_pushvalue(L, -1);
    lua_rawseti(L, uservalue, attributeSlot);
    // The object's own metatable: its kind's, with the table as __index.
    lua_createtable(L, 0, 6);
    lua_rawgetp(L, LUA_REGISTRYINDEX, &metatableKeys[kind]);
    for (const char* field : {"__newindex", "__gc", "__metatable", "__name"}) {
        lua_getfield(L, -1, field);
        lua_setfield(L, -3, field);
    }
    lua_pop(L, 1);
    lua_pushvalue(L, -2);
    lua_setfield(L, -2, "__index");
    lua_pushinteger(L, kind);
    lua_rawsetp(L, -2, &kindKey);
    lua_setmetatable(L, 1);
}

int setAttribute(lua_State* L)
{
    if (lua_getuservalue(L, 1) != LUA_TTABLE) {
        lua_pop(L, 1);
        lua_createtable(L, 2, 0);
        lua_pushvalue(L, -1);
        lua_setuservalue(L, 1);
    }
    if (lua_rawgeti(L, -1, attributeSlot) != LUA_TTABLE) {
        lua_pop(L, 1);
        makeAttributes(L);
    }
    lua_pushvalue(L, 2);
    lua_pushvalue(L, 3);
    lua_rawset(L, -3);
    return 0;
}

// ---- list conversion and copies ----

Kind elementKind(Kind listKind)
{
    return listKind == KPointList ? KPoint : KRegion;
}

// Calls visit with the value at idx when it is a live object of kind.
template <class T, class Visit>
const char* visitElement(lua_State* L, int idx, Kind kind, Visit& visit)
{
    const Handle* h = toHandle(L, idx);
    if (!h || h->kind != kind)
        return nullptr;
    const char* err = nullptr;
    const void* p = resolve(L, idx, &err);
    return p ? visit(*static_cast<const T*>(p)) : nullptr;
}

// Calls visit with each object of kind in the table at tableIdx: keys 1..n
// in order, then the other entries; other values are skipped. Stops at the
// first error visit returns.
template <class T, class Visit>
const char* walkTable(lua_State* L, int tableIdx, Kind kind, Visit visit)
{
    lua_Integer n = 0;
    for (;;) {
        if (lua_rawgeti(L, tableIdx, n + 1) == LUA_TNIL) {
            lua_pop(L, 1);
            break;
        }
        const char* err = visitElement<T>(L, lua_gettop(L), kind, visit);
        lua_pop(L, 1);
        if (err)
            return err;
        ++n;
    }
    lua_pushnil(L);
    while (lua_next(L, tableIdx)) {
        const bool inSequence = lua_isinteger(L, -2) && lua_tointeger(L, -2) >= 1 && lua_tointeger(L, -2) <= n;
        const char* err = inSequence ? nullptr : visitElement<T>(L, lua_gettop(L), kind, visit);
        lua_pop(L, 1);
        if (err) {
            lua_pop(L, 1);
            return err;
        }
    }
    return nullptr;
}

// target (the list handle at targetIdx) = the objects of the table at
// tableIdx, in the storage they need.
template <class T>
const char* assignFromTable(lua_State* L, int targetIdx, int tableIdx, Kind kind) noexcept
{
    try {
        LuaScriptContext* ctx = contextOf(L);
        std::size_t count = 0;
        walkTable<T>(L, tableIdx, kind, [&count](const T&) -> const char* {
            ++count;
            return nullptr;
        });
        std::vector<T> items;
        if (!reserveCharged(ctx, items, count, true))
            return memoryLimitText;
        if (const char* err = walkTable<T>(L, tableIdx, kind, [&](const T& value) -> const char* {
                if (!chargeList(ctx, 1, heldBytes(value)))
                    return memoryLimitText;
                items.push_back(value);
                return nullptr;
            }))
            return err;
        const char* err = nullptr;
        void* target = resolve(L, targetIdx, &err);
        if (!target)
            return err;
        *static_cast<std::vector<T>*>(target) = std::move(items);
        return nullptr;
    } catch (...) {
        return noMemoryText;
    }
}

template <class T>
const char* assignFromList(lua_State* L, int targetIdx, int sourceIdx) noexcept
{
    try {
        const char* err = nullptr;
        const void* source = resolve(L, sourceIdx, &err);
        if (!source)
            return err;
        const auto& items = *static_cast<const std::vector<T>*>(source);
        std::vector<T> copy;
        std::size_t bytes = 0;
        for (const T& item : items)
            bytes += heldBytes(item);
        if (!reserveCharged(contextOf(L), copy, items.size(), true) || !chargeList(contextOf(L), 1, bytes))
            return memoryLimitText;
        copy.assign(items.begin(), items.end());
        void* target = resolve(L, targetIdx, &err);
        if (!target)
            return err;
        *static_cast<std::vector<T>*>(target) = std::move(copy);
        return nullptr;
    } catch (...) {
        return noMemoryText;
    }
}

// Assignment to a list member (the list handle at targetIdx): a table is
// converted, a list of the same type copied, anything else refused.
int assignList(lua_State* L, int targetIdx, int valueIdx, Kind listKind, const char* owner, const char* member)
{
    const char* err = nullptr;
    const Handle* source = toHandle(L, valueIdx);
    if (lua_type(L, valueIdx) == LUA_TTABLE) {
        err = listKind == KPointList ? assignFromTable<onePoint>(L, targetIdx, valueIdx, KPoint)
                                     : assignFromTable<oneRegion>(L, targetIdx, valueIdx, KRegion);
    } else if (source && source->kind == listKind) {
        err = listKind == KPointList ? assignFromList<onePoint>(L, targetIdx, valueIdx)
                                     : assignFromList<oneRegion>(L, targetIdx, valueIdx);
    } else {
        return luaL_error(L, "%s.%s: a table or %s expected, got %s", owner, member, kindNames[listKind],
                          source ? kindNames[source->kind] : luaL_typename(L, valueIdx));
    }
    if (err)
        return luaL_error(L, "%s.%s: %s", owner, member, err);
    return 0;
}

// ---- list methods ----

// The list handle in argument 1, or a raised error.
Handle* checkList(lua_State* L, const char* method)
{
    Handle* h = toHandle(L, 1);
    if (!h || (h->kind != KPointList && h->kind != KRegionList))
        luaL_error(L, "%s: a list expected as self (call it as v:%s(...))", method, method);
    return h;
}

// Argument idx as a whole number, or a raised error. No text is coerced.
// With negative set, a value below 0 is refused as a negative <negative>.
lua_Integer checkCount(lua_State* L, int idx, const char* list, const char* method, const char* negative = nullptr)
{
    int isInteger = 0;
    const lua_Integer n = lua_type(L, idx) == LUA_TNUMBER ? lua_tointegerx(L, idx, &isInteger) : 0;
    if (!isInteger)
        luaL_error(L, "%s.%s: argument %d must be an integer, got %s", list, method, idx - 1, luaL_typename(L, idx));
    if (negative && n < 0)
        luaL_error(L, "%s.%s: negative %s %I", list, method, negative, static_cast<LUAI_UACINT>(n));
    return n;
}

// Raises "<list>.<method>: <err>" when a helper reported err.
int methodResult(lua_State* L, const char* list, const char* method, const char* err)
{
    if (err)
        return luaL_error(L, "%s.%s: %s", list, method, err);
    return 0;
}

// The element value in argument idx, or a raised error.
const void* checkElement(lua_State* L, int idx, Kind listKind, const char* method)
{
    const Kind kind = elementKind(listKind);
    const Handle* h = toHandle(L, idx);
    if (!h || h->kind != kind)
        luaL_error(L, "%s.%s: %s expected, got %s", kindNames[listKind], method, kindNames[kind],
                   h ? kindNames[h->kind] : luaL_typename(L, idx));
    const char* err = nullptr;
    const void* p = resolve(L, idx, &err);
    if (!p)
        luaL_error(L, "%s.%s: %s", kindNames[listKind], method, err);
    return p;
}

void* checkResolved(lua_State* L, int idx, const char* what)
{
    const char* err = nullptr;
    void* p = resolve(L, idx, &err);
    if (!p)
        luaL_error(L, "%s: %s", what, err);
    return p;
}

// Appends one copy of value, or with replace makes the list count copies of
// it. The copy comes first: value may be an element of the list itself.
template <class T>
const char* storeCopies(LuaScriptContext* ctx, void* list, const void* value, std::size_t count, bool replace) noexcept
{
    try {
        T copy = *static_cast<const T*>(value);
        auto& v = *static_cast<std::vector<T>*>(list);
        if (replace && count > v.capacity()) {
            std::vector<T> fresh;
            if (!reserveCharged(ctx, fresh, count, true) || !chargeList(ctx, count, heldBytes(copy)))
                return memoryLimitText;
            fresh.assign(count, copy);
            v.swap(fresh);
            return nullptr;
        }
        if (!replace && !reserveCharged(ctx, v, v.size() + 1))
            return memoryLimitText;
        if (!chargeList(ctx, count, heldBytes(copy)))
            return memoryLimitText;
        if (replace)
            v.assign(count, copy);
        else
            v.push_back(std::move(copy));
        return nullptr;
    } catch (...) {
        return noMemoryText;
    }
}

template <class T>
const char* resizeList(LuaScriptContext* ctx, void* list, lua_Integer n) noexcept
{
    try {
        auto& v = *static_cast<std::vector<T>*>(list);
        const auto size = static_cast<std::size_t>(n);
        if (size > v.size() && (!reserveCharged(ctx, v, size) || !chargeList(ctx, size - v.size(), heldBytes(T()))))
            return memoryLimitText;
        v.resize(size);
        return nullptr;
    } catch (...) {
        return noMemoryText;
    }
}

std::size_t listSize(const Handle& h, const void* list)
{
    return h.kind == KPointList ? static_cast<const std::vector<onePoint>*>(list)->size()
                                : static_cast<const std::vector<oneRegion>*>(list)->size();
}

int listPushBack(lua_State* L)
{
    Handle* h = checkList(L, "push_back");
    const char* name = kindNames[h->kind];
    const void* value = checkElement(L, 2, h->kind, "push_back");
    void* list = checkResolved(L, 1, name);
    return methodResult(L, name, "push_back",
                        h->kind == KPointList ? storeCopies<onePoint>(contextOf(L), list, value, 1, false)
                                              : storeCopies<oneRegion>(contextOf(L), list, value, 1, false));
}

int listAt(lua_State* L)
{
    Handle* h = checkList(L, "at");
    const char* name = kindNames[h->kind];
    const lua_Integer i = checkCount(L, 2, name, "at");
    const std::size_t size = listSize(*h, checkResolved(L, 1, name));
    if (i < 0 || static_cast<std::size_t>(i) >= size)
        return luaL_error(L, "%s.at: index %I out of range (size %I)", name, static_cast<LUAI_UACINT>(i),
                          static_cast<LUAI_UACINT>(size));
    pushChild(L, 1, elementKind(h->kind), -1, i);
    return 1;
}

int listResize(lua_State* L)
{
    Handle* h = checkList(L, "resize");
    const char* name = kindNames[h->kind];
    const lua_Integer n = checkCount(L, 2, name, "resize", "size");
    void* list = checkResolved(L, 1, name);
    return methodResult(L, name, "resize",
                        h->kind == KPointList ? resizeList<onePoint>(contextOf(L), list, n)
                                              : resizeList<oneRegion>(contextOf(L), list, n));
}

int listSizeMethod(lua_State* L)
{
    Handle* h = checkList(L, "size");
    const std::size_t size = listSize(*h, checkResolved(L, 1, kindNames[h->kind]));
    lua_pushinteger(L, static_cast<lua_Integer>(size));
    return 1;
}

int listAssign(lua_State* L)
{
    Handle* h = checkList(L, "assign");
    const char* name = kindNames[h->kind];
    const lua_Integer n = checkCount(L, 2, name, "assign", "count");
    const void* value = checkElement(L, 3, h->kind, "assign");
    void* list = checkResolved(L, 1, name);
    const auto count = static_cast<std::size_t>(n);
    return methodResult(L, name, "assign",
                        h->kind == KPointList ? storeCopies<onePoint>(contextOf(L), list, value, count, true)
                                              : storeCopies<oneRegion>(contextOf(L), list, value, count, true));
}

const luaL_Reg listMethods[] = {{"push_back", listPushBack}, {"at", listAt},         {"resize", listResize},
                                {"size", listSizeMethod},   {"assign", listAssign}, {nullptr, nullptr}};

// ---- member access ----

// The list member a record kind registers under key: its number (and list
// kind), or -1. Regions have "vecPoint", sections "S0" to "S3".
int listMember(Kind kind, const char* key, Kind* listKind)
{
    if (kind == KRegion && std::strcmp(key, "vecPoint") == 0) {
        *listKind = KPointList;
        return 0;
    }
    if (kind == KSection)
        for (int k = 0; k < 4; ++k)
            if (std::strcmp(key, listMembers[k]) == 0) {
                *listKind = KRegionList;
                return k;
            }
    return -1;
}

bool isCoordinate(const char* key)
{
    return std::strcmp(key, "x") == 0 || std::strcmp(key, "y") == 0;
}

int indexHandle(lua_State* L)
{
    Handle* h = static_cast<Handle*>(lua_touserdata(L, 1));
    const char* key = lua_type(L, 2) == LUA_TSTRING ? lua_tostring(L, 2) : nullptr;
    if (!key)
        return getAttribute(L);
    const char* name = kindNames[h->kind];
    Kind listKind = KPointList;
    const int member = listMember(h->kind, key, &listKind);
    if (member >= 0) {
        checkResolved(L, 1, name);
        pushChild(L, 1, listKind, member, -1);
        return 1;
    }
    if (h->kind == KPoint && isCoordinate(key)) {
        const auto* p = static_cast<const onePoint*>(checkResolved(L, 1, name));
        lua_pushnumber(L, key[0] == 'x' ? p->x : p->y);
        return 1;
    }
    if (h->kind == KRegion && std::strcmp(key, "bSolid") == 0) {
        lua_pushboolean(L, static_cast<const oneRegion*>(checkResolved(L, 1, name))->bSolid);
        return 1;
    }
    if (h->kind == KPointList || h->kind == KRegionList)
        for (const luaL_Reg* m = listMethods; m->name; ++m)
            if (std::strcmp(key, m->name) == 0) {
                lua_pushcfunction(L, m->func);
                return 1;
            }
    return getAttribute(L);
}

int newindexHandle(lua_State* L)
{
    Handle* h = static_cast<Handle*>(lua_touserdata(L, 1));
    const char* key = lua_type(L, 2) == LUA_TSTRING ? lua_tostring(L, 2) : nullptr;
    if (!key)
        return setAttribute(L);
    const char* name = kindNames[h->kind];
    Kind listKind = KPointList;
    const int member = listMember(h->kind, key, &listKind);
    if (member >= 0) {
        checkResolved(L, 1, name);
        pushChild(L, 1, listKind, member, -1);
        return assignList(L, lua_gettop(L), 3, listKind, name, key);
    }
    if (h->kind == KPoint && isCoordinate(key)) {
        if (lua_type(L, 3) != LUA_TNUMBER)
            return luaL_error(L, "%s.%s: number expected, got %s", name, key, luaL_typename(L, 3));
        auto* p = static_cast<onePoint*>(checkResolved(L, 1, name));
        (key[0] == 'x' ? p->x : p->y) = lua_tonumber(L, 3);
        return 0;
    }
    if (h->kind == KRegion && std::strcmp(key, "bSolid") == 0) {
        if (lua_type(L, 3) != LUA_TBOOLEAN)
            return luaL_error(L, "%s.bSolid: boolean expected, got %s", name, luaL_typename(L, 3));
        static_cast<oneRegion*>(checkResolved(L, 1, name))->bSolid = lua_toboolean(L, 3) != 0;
        return 0;
    }
    return setAttribute(L);
}

// Pushes a handle to the caller's object; __gc leaves it alone.
void pushExternal(lua_State* L, Kind kind, void* target)
{
    void* block = lua_newuserdata(L, sizeof(Handle));
    new (block) Handle{kind, Mode::External, false, -1, -1, target, nullptr};
    pushMetatable(L, kind);
    lua_setmetatable(L, -2);
}

// print() goes nowhere: a library must not write to its program's output.
int printNowhere(lua_State*)
{
    return 0;
}

// os.clock: the processor time since the run began, as a fresh lua5.3
// gives it since its own start, whatever the process ran before.
int runClock(lua_State* L)
{
    const ScriptMeter* m = ScriptMeter::of(L);
    lua_pushnumber(L, static_cast<lua_Number>(std::clock() - m->clockAtBegin) / CLOCKS_PER_SEC);
    return 1;
}

void openSafeLibraries(lua_State* L)
{
    const luaL_Reg libraries[] = {{"_G", luaopen_base},
                                  {LUA_COLIBNAME, luaopen_coroutine},
                                  {LUA_TABLIBNAME, luaopen_table},
                                  {LUA_STRLIBNAME, luaopen_string},
                                  {LUA_MATHLIBNAME, luaopen_math},
                                  {LUA_UTF8LIBNAME, luaopen_utf8},
                                  {LUA_OSLIBNAME, luaopen_os}};
    for (const luaL_Reg& lib : libraries) {
        luaL_requiref(L, lib.name, lib.func, 1);
        lua_pop(L, 1);
    }
    lua_pushnil(L);
    lua_setglobal(L, "dofile");
    lua_pushnil(L);
    lua_setglobal(L, "loadfile");
    lua_register(L, "print", printNowhere);
    openGuardedBase(L);

    // os keeps only its clock, counting from the run's start, and its
    // calendar functions.
    lua_getglobal(L, LUA_OSLIBNAME);
    lua_createtable(L, 0, 4);
    for (const char* name : {"date", "difftime", "time"}) {
        lua_getfield(L, -2, name);
        lua_setfield(L, -2, name);
    }
    lua_pushcfunction(L, runClock);
    lua_setfield(L, -2, "clock");
    lua_pushvalue(L, -1);
    lua_setglobal(L, LUA_OSLIBNAME);
    luaL_getsubtable(L, LUA_REGISTRYINDEX, LUA_LOADED_TABLE);
    lua_insert(L, -2);
    lua_setfield(L, -2, LUA_OSLIBNAME);
    lua_pop(L, 2);

    // The "mod(" rewrite of section scripts targets math.mod, gone since 5.1.
    lua_getglobal(L, LUA_MATHLIBNAME);
    lua_getfield(L, -1, "fmod");
    lua_setfield(L, -2, "mod");
    lua_pop(L, 1);
    // Nothing uses string.dump, and what it makes is refused by load.
    lua_getglobal(L, LUA_STRLIBNAME);
    lua_pushnil(L);
    lua_setfield(L, -2, "dump");
    lua_pop(L, 1);
    openBoundedLibrary(L);
}

void registerRecords(lua_State* L)
{
    LuaScriptContext* ctx = contextOf(L);
    for (int k = 0; k < KindCount; ++k) {
        luaL_newmetatable(L, kindNames[k]);
        lua_pushcfunction(L, indexHandle);
        lua_setfield(L, -2, "__index");
        lua_pushcfunction(L, newindexHandle);
        lua_setfield(L, -2, "__newindex");
        lua_pushcfunction(L, gcHandle);
        lua_setfield(L, -2, "__gc");
        lua_pushliteral(L, "locked");
        lua_setfield(L, -2, "__metatable");
        ctx->metatables[k] = lua_topointer(L, -1);
        lua_rawsetp(L, LUA_REGISTRYINDEX, &metatableKeys[k]);
    }
    registerMetatable(L, &attributesKey, "__index", indexMember);
    lua_register(L, "onePoint", (constructObject<onePoint, KPoint>));
    lua_register(L, "oneRegion", (constructObject<oneRegion, KRegion>));
    lua_register(L, "Section", (constructObject<Section, KSection>));
    lua_register(L, "vectoronePoint", (constructObject<std::vector<onePoint>, KPointList>));
    lua_register(L, "vectoroneRegion", (constructObject<std::vector<oneRegion>, KRegionList>));
    pushExternal(L, KSection, ctx->result);
    lua_setglobal(L, "SectionG");
}

int setupState(lua_State* L)
{
    contextOf(L)->open();
    openSafeLibraries(L);
    registerRecords(L);
    return 0;
}

// A number error value as Lua writes it. Run protected.
int describeError(lua_State* L)
{
    lua_tolstring(L, 1, nullptr);
    return 1;
}

const char* const luaMemoryLimitText = "Lua memory limit exceeded";

} // namespace

LuaSectionState::LuaSectionState(Section& result, const LuaScriptLimits& limits)
    : context_(new LuaScriptContext(limits))
{
    LuaScriptContext* ctx = context_.get();
    ctx->result = &result;
    lua_State* L = lua_newstate(ScriptMeter::allocate, ctx);
    if (!L) {
        tail_ = "cannot create the Lua state";
        return;
    }
    ctx->attach(L);
    lua_pushcfunction(L, setupState);
    if (lua_pcall(L, 0, 0, 0) != LUA_OK) {
        tail_ = lua_type(L, -1) == LUA_TSTRING ? lua_tostring(L, -1) : noMemoryText;
        lua_settop(L, 0);
        return;
    }
    ctx->ready = true;
}

LuaSectionState::~LuaSectionState()
{
    close();
}

bool LuaSectionState::ready() const
{
    return context_->ready;
}

int LuaSectionState::run(const std::string& text)
{
    LuaScriptContext* ctx = context_.get();
    if (!ctx->ready)
        return 1;
    head_ = {};
    tail_.clear();
    built_ = false;
    lua_State* L = ctx->L;
    lua_settop(L, 0);
    ctx->begin();
    // The whole text is the chunk, named by itself, compiled in pieces as
    // load compiles a chunk.
    int status = loadTextChunk(L, text.data(), text.size(), text.c_str());
    if (status == LUA_OK)
        status = lua_pcall(L, 0, 0, 0);
    ctx->end();
    // No script code runs now; what follows must not meet the stop.
    lua_sethook(L, nullptr, 0, 0);
    if (status != LUA_OK) {
        const int type = lua_type(L, -1);
        if (type == LUA_TNUMBER) {
            lua_pushcfunction(L, describeError);
            lua_insert(L, -2);
            if (lua_pcall(L, 1, 1, 0) != LUA_OK)
                lua_pushnil(L);
        }
        if (lua_type(L, -1) == LUA_TSTRING) {
            std::size_t length = 0;
            const char* s = lua_tolstring(L, -1, &length);
            head_ = std::string_view(s, length);
        } else {
            tail_ = std::string("(error object is a ") + lua_typename(L, type) + " value)";
        }
        // Kept at the bottom of the stack, which holds nothing else.
        lua_insert(L, 1);
        lua_settop(L, 1);
    } else if (ctx->stopReason) { // raised in a coroutine whose failure was ignored
        tail_ = std::string("script stopped: ") + ctx->stopReason;
    }
    // The message says which limit ended the run, also when the error that
    // ended it was a refused allocation.
    if (ctx->stopReason && head_.find(ctx->stopReason) == std::string_view::npos &&
        tail_.find(ctx->stopReason) == std::string::npos)
        tail_ += std::string(" (script stopped: ") + ctx->stopReason + ")";
    else if (!ctx->stopReason && ctx->memoryRefused && head_.find(noMemoryText) != std::string_view::npos)
        tail_ += std::string(" (") + luaMemoryLimitText + ")";
    if (ctx->stopReason)
        status = LUA_ERRRUN;
    return status == LUA_OK ? 0 : 1;
}

const std::string& LuaSectionState::message() const
{
    if (!built_) {
        message_.assign(head_.data(), head_.size());
        message_ += tail_;
        built_ = true;
    }
    return message_;
}

void LuaSectionState::close()
{
    LuaScriptContext* ctx = context_.get();
    if (!ctx->L)
        return;
    // The message of the last run lived on its stack.
    head_ = {};
    tail_.clear();
    built_ = false;
    ctx->detached = true;
    ctx->ready = false;
    ctx->end();
    lua_close(ctx->L);
    ctx->L = nullptr;
}

LuaObjectCounts LuaSectionState::counts() const
{
    return context_->counts;
}

std::size_t LuaSectionState::luaPeak() const
{
    return context_->luaPeak;
}

std::size_t LuaSectionState::listBytes() const
{
    return context_->listBytes;
}
