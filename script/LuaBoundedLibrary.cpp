#include "script/LuaBoundedLibrary.h"

#include <cctype>
#include <climits>
#include <cstring>
#include <new>

#include <lua.hpp>

#include "script/LuaBoundedTable.h"
#include "script/LuaPattern.h"
#include "script/LuaPatternMatcher.h"
#include "script/ScriptWork.h"

// The library functions whose loops run in C without calls, allocations or
// instructions, so that neither the instruction hook nor the memory limit
// would see them. The pattern functions read their pattern once into items
// and charge every step of their work; the wrappers charge what the call of
// Lua's own function will walk. A Lua error is a longjmp here too: nothing
// with a destructor lives in these frames.

namespace {

// Patterns this small compile into the C stack.
constexpr std::size_t stackItems = 32;
constexpr std::size_t stackSets = 4;
// Lua's bound on the length of a repeated text.
constexpr std::size_t maxRepeatSize = INT_MAX;

struct PatternRoom {
    PatternItem items[stackItems];
    ByteSet sets[stackSets];
};

PatternClasses& classesOf(lua_State* L)
{
    return *static_cast<PatternClasses*>(lua_touserdata(L, lua_upvalueindex(1)));
}

// Room for the items and sets of a pattern, at the end of a new userdata
// after head bytes (a multiple of the items' alignment); pushes it.
void* newPatternBlock(lua_State* L, std::size_t head, const LuaPattern::Size& size, PatternItem*& items,
                      ByteSet*& sets)
{
    void* block = lua_newuserdata(L, head + size.items * sizeof(PatternItem) + size.sets * sizeof(ByteSet));
    items = reinterpret_cast<PatternItem*>(static_cast<char*>(block) + head);
    sets = reinterpret_cast<ByteSet*>(items + size.items);
    return block;
}

// Reads pattern p (a step per byte) into room, or into a userdata left on
// the stack for the rest of the call when room is too small.
void compilePattern(lua_State* L, LuaPattern& pattern, const char* p, std::size_t lp, bool anchors,
                    PatternRoom& room, ScriptWorkMeter& meter)
{
    meter.add(lp);
    PatternClasses& classes = classesOf(L);
    if (pattern.compile(p, lp, anchors, classes, room.items, stackItems, room.sets, stackSets))
        return;
    const LuaPattern::Size size = LuaPattern::measure(p, lp, anchors);
    PatternItem* items = nullptr;
    ByteSet* sets = nullptr;
    newPatternBlock(L, 0, size, items, sets);
    pattern.compile(p, lp, anchors, classes, items, size.items, sets, size.sets);
}

// A position in a text of length bytes as Lua 5.3 reads it: negative
// counts from the end, and one before the text is 0.
lua_Integer textPosition(lua_Integer pos, std::size_t length)
{
    if (pos >= 0)
        return pos;
    return 0u - static_cast<std::size_t>(pos) > length ? 0 : static_cast<lua_Integer>(length) + pos + 1;
}

// A start position: anything before the text is its first byte.
lua_Integer startPosition(lua_Integer pos, std::size_t length)
{
    const lua_Integer at = textPosition(pos, length);
    return at < 1 ? 1 : at;
}

// Whether p holds a byte that patterns treat specially; without one,
// string.find searches for the text.
bool hasSpecials(const char* p, std::size_t n)
{
    for (std::size_t i = 0; i < n; ++i)
        switch (p[i]) {
        case '^': case '$': case '*': case '+': case '?': case '.': case '(': case '[': case '%': case '-':
            return true;
        default:
            break;
        }
    return false;
}

// The first place from s on where the lp bytes of p follow, or null.
const char* plainSearch(const char* s, const char* end, const char* p, std::size_t lp, ScriptWorkMeter& meter)
{
    if (lp == 0)
        return s;
    if (lp > static_cast<std::size_t>(end - s))
        return nullptr;
    const char* last = end - lp;
    for (const char* q = s; q <= last;) {
        const void* hit = std::memchr(q, p[0], static_cast<std::size_t>(last - q) + 1);
        const char* at = hit ? static_cast<const char*>(hit) : last;
        meter.add(static_cast<std::size_t>(at - q) + 1);
        if (!hit)
            return nullptr;
        const std::size_t same = commonPrefixLength(at + 1, p + 1, lp - 1);
        meter.add(same);
        if (same == lp - 1)
            return at;
        q = at + 1;
    }
    return nullptr;
}

int findOrMatch(lua_State* L, bool find)
{
    std::size_t ls = 0;
    std::size_t lp = 0;
    const char* s = luaL_checklstring(L, 1, &ls);
    const char* p = luaL_checklstring(L, 2, &lp);
    const lua_Integer init = startPosition(luaL_optinteger(L, 3, 1), ls);
    if (init > static_cast<lua_Integer>(ls) + 1) {
        lua_pushnil(L);
        return 1;
    }
    ScriptWorkMeter meter(L);
    const char* from = s + init - 1;
    if (find && (lua_toboolean(L, 4) || !hasSpecials(p, lp))) {
        const char* at = plainSearch(from, s + ls, p, lp, meter);
        meter.flush();
        if (!at) {
            lua_pushnil(L);
            return 1;
        }
        lua_pushinteger(L, at - s + 1);
        lua_pushinteger(L, static_cast<lua_Integer>(at - s) + static_cast<lua_Integer>(lp));
        return 2;
    }
    PatternRoom room;
    LuaPattern pattern;
    compilePattern(L, pattern, p, lp, true, room, meter);
    LuaPatternMatcher matcher(pattern, s, ls, meter);
    const char* end = s + ls;
    for (const char* at = from;; ++at) {
        if (!pattern.anchored)
            at = matcher.nextStart(at);
        if (const char* e = matcher.matchAt(at)) {
            meter.flush();
            if (!find)
                return matcher.pushCaptures(at, e);
            lua_pushinteger(L, at - s + 1);
            lua_pushinteger(L, e - s);
            return matcher.pushCaptures(nullptr, nullptr) + 2;
        }
        if (pattern.anchored || at == end)
            break;
    }
    meter.flush();
    lua_pushnil(L);
    return 1;
}

int stringFind(lua_State* L)
{
    return findOrMatch(L, true);
}

int stringMatch(lua_State* L)
{
    return findOrMatch(L, false);
}

// The iterator of string.gmatch: where the next search starts and where the
// last match ended (plus one, 0 before the first), then its pattern's items.
struct MatchWalk {
    std::size_t next;
    std::size_t lastEnd;
    LuaPattern pattern;
};

int gmatchStep(lua_State* L)
{
    std::size_t ls = 0;
    const char* s = lua_tolstring(L, lua_upvalueindex(1), &ls);
    auto* walk = static_cast<MatchWalk*>(lua_touserdata(L, lua_upvalueindex(3)));
    ScriptWorkMeter meter(L);
    LuaPatternMatcher matcher(walk->pattern, s, ls, meter);
    for (std::size_t from = walk->next; from <= ls; ++from) {
        const char* at = matcher.nextStart(s + from);
        const char* e = matcher.matchAt(at);
        if (e && static_cast<std::size_t>(e - s) + 1 != walk->lastEnd) {
            walk->next = static_cast<std::size_t>(e - s);
            walk->lastEnd = walk->next + 1;
            meter.flush();
            return matcher.pushCaptures(at, e);
        }
        from = static_cast<std::size_t>(at - s);
    }
    walk->next = ls + 1;
    meter.flush();
    return 0;
}

int stringGmatch(lua_State* L)
{
    std::size_t lp = 0;
    luaL_checklstring(L, 1, nullptr);
    const char* p = luaL_checklstring(L, 2, &lp);
    lua_settop(L, 2);
    ScriptWorkMeter meter(L);
    meter.add(lp);
    // A leading '^' is a byte here: an anchor would end the walk.
    const LuaPattern::Size size = LuaPattern::measure(p, lp, false);
    PatternItem* items = nullptr;
    ByteSet* sets = nullptr;
    auto* walk = new (newPatternBlock(L, sizeof(MatchWalk), size, items, sets)) MatchWalk{0, 0, LuaPattern()};
    walk->pattern.compile(p, lp, false, classesOf(L), items, size.items, sets, size.sets);
    // The subject, the pattern whose text the items name, the walk and the
    // class sets they point into.
    lua_pushvalue(L, lua_upvalueindex(1));
    lua_pushcclosure(L, gmatchStep, 4);
    meter.flush();
    return 1;
}

// The bytes of a text being built, in a block of the state's allocator that
// a userdata owns and frees when it is collected, also after an error.
struct TextBox {
    char* data;
    std::size_t room;
};

// Registry key of the boxes' metatable (its address).
char textBoxKey;

int freeTextBox(lua_State* L)
{
    auto* box = static_cast<TextBox*>(lua_touserdata(L, 1));
    void* ud = nullptr;
    const lua_Alloc alloc = lua_getallocf(L, &ud);
    alloc(ud, box->data, box->room, 0);
    box->data = nullptr;
    box->room = 0;
    return 0;
}

// The text gsub builds: none of it is on the C stack, where replacement
// functions nest gsub calls some 200 deep.
class TextBuilder {
public:
    // Pushes the box, which stays at its slot until the text is pushed.
    explicit TextBuilder(lua_State* L) : L_(L)
    {
        box_ = static_cast<TextBox*>(lua_newuserdata(L, sizeof(TextBox)));
        *box_ = TextBox{nullptr, 0};
        lua_rawgetp(L, LUA_REGISTRYINDEX, &textBoxKey);
        lua_setmetatable(L, -2);
    }

    void add(const char* s, std::size_t n)
    {
        if (n > box_->room - size_)
            grow(n);
        if (n > 0)
            std::memcpy(box_->data + size_, s, n);
        size_ += n;
    }
    void add(char c) { add(&c, 1); }
    // Adds the text on top of the stack and pops it.
    void addValue()
    {
        std::size_t n = 0;
        const char* s = lua_tolstring(L_, -1, &n);
        add(s, n);
        lua_pop(L_, 1);
    }
    void push() { lua_pushlstring(L_, box_->data ? box_->data : "", size_); }

private:
    // Room for n more bytes: twice the room or what they need, as Lua's
    // buffers grow, with Lua's errors.
    void grow(std::size_t n)
    {
        if (size_ + n < size_)
            luaL_error(L_, "buffer too large");
        std::size_t room = box_->room < 256 ? 256 : 2 * box_->room;
        if (room < size_ + n)
            room = size_ + n;
        void* ud = nullptr;
        const lua_Alloc alloc = lua_getallocf(L_, &ud);
        void* data = alloc(ud, box_->data, box_->room, room);
        if (!data)
            luaL_error(L_, "not enough memory");
        box_->data = static_cast<char*>(data);
        box_->room = room;
    }

    lua_State* L_;
    TextBox* box_;
    std::size_t size_ = 0;
};

// Appends the replacement text for the match s..e: "%0" to "%9" name the
// match and its captures, "%%" is a '%'.
void addReplacementText(lua_State* L, LuaPatternMatcher& matcher, TextBuilder& b, const char* s, const char* e,
                        ScriptWorkMeter& meter)
{
    std::size_t l = 0;
    const char* r = lua_tolstring(L, 3, &l);
    meter.add(l);
    const char* end = r + l;
    for (const char* q = r; q < end;) {
        const char* mark = static_cast<const char*>(std::memchr(q, '%', static_cast<std::size_t>(end - q)));
        if (!mark) {
            b.add(q, static_cast<std::size_t>(end - q));
            break;
        }
        b.add(q, static_cast<std::size_t>(mark - q));
        const unsigned char d = mark + 1 < end ? static_cast<unsigned char>(mark[1]) : 0;
        if (!std::isdigit(d)) {
            if (d != '%') {
                meter.flush();
                luaL_error(L, "invalid use of '%c' in replacement string", '%');
            }
            b.add('%');
        } else if (d == '0') {
            b.add(s, static_cast<std::size_t>(e - s));
        } else {
            matcher.pushCapture(unsigned(d - '1'), s, e);
            luaL_tolstring(L, -1, nullptr);
            lua_remove(L, -2);
            b.addValue();
        }
        q = mark + 2;
    }
}

// Appends what replaces the match s..e: the text, or what the function or
// the table gives for it (nil or false keep the match).
void addReplacement(lua_State* L, LuaPatternMatcher& matcher, TextBuilder& b, const char* s, const char* e,
                    int kind, ScriptWorkMeter& meter)
{
    if (kind == LUA_TFUNCTION) {
        meter.flush();
        lua_pushvalue(L, 3);
        const int n = matcher.pushCaptures(s, e);
        lua_call(L, n, 1);
    } else if (kind == LUA_TTABLE) {
        meter.flush();
        matcher.pushCapture(0, s, e);
        lua_gettable(L, 3);
    } else {
        addReplacementText(L, matcher, b, s, e, meter);
        return;
    }
    if (!lua_toboolean(L, -1)) {
        lua_pop(L, 1);
        lua_pushlstring(L, s, static_cast<std::size_t>(e - s));
    } else if (!lua_isstring(L, -1)) {
        luaL_error(L, "invalid replacement value (a %s)", luaL_typename(L, -1));
    }
    b.addValue();
}

int stringGsub(lua_State* L)
{
    std::size_t ls = 0;
    std::size_t lp = 0;
    const char* src = luaL_checklstring(L, 1, &ls);
    const char* p = luaL_checklstring(L, 2, &lp);
    const int kind = lua_type(L, 3);
    const lua_Integer most = luaL_optinteger(L, 4, static_cast<lua_Integer>(ls) + 1);
    luaL_argcheck(L, kind == LUA_TNUMBER || kind == LUA_TSTRING || kind == LUA_TFUNCTION || kind == LUA_TTABLE, 3,
                  "string/function/table expected");
    ScriptWorkMeter meter(L);
    PatternRoom room;
    LuaPattern pattern;
    compilePattern(L, pattern, p, lp, true, room, meter);
    LuaPatternMatcher matcher(pattern, src, ls, meter);
    TextBuilder b(L);
    const char* s = src;
    const char* end = src + ls;
    const char* lastMatch = nullptr;
    lua_Integer n = 0;
    while (n < most) {
        if (!pattern.anchored) {
            const char* next = matcher.nextStart(s);
            b.add(s, static_cast<std::size_t>(next - s));
            s = next;
        }
        const char* e = matcher.matchAt(s);
        if (e && e != lastMatch) {
            ++n;
            addReplacement(L, matcher, b, s, e, kind, meter);
            s = lastMatch = e;
        } else if (s < end) {
            b.add(*s++);
        } else {
            break;
        }
        if (pattern.anchored)
            break;
    }
    b.add(s, static_cast<std::size_t>(end - s));
    b.push();
    lua_pushinteger(L, n);
    meter.flush();
    return 2;
}

int stringRep(lua_State* L)
{
    std::size_t l = 0;
    std::size_t lsep = 0;
    const char* s = luaL_checklstring(L, 1, &l);
    const lua_Integer n = luaL_checkinteger(L, 2);
    const char* sep = luaL_optlstring(L, 3, "", &lsep);
    if (n <= 0) {
        lua_pushliteral(L, "");
        return 1;
    }
    const auto count = static_cast<std::size_t>(n);
    if (l + lsep < l || l + lsep > maxRepeatSize / count)
        return luaL_error(L, "resulting string too large");
    chargeScriptWork(L, n);
    const std::size_t unit = l + lsep;
    const std::size_t total = count * unit - lsep;
    luaL_Buffer b;
    char* out = luaL_buffinitsize(L, &b, total);
    // One repetition with its separator, then the filled part doubled:
    // every copy starts on a repetition.
    std::memcpy(out, s, l);
    std::size_t filled = l;
    if (count > 1) {
        std::memcpy(out + l, sep, lsep);
        filled = unit;
    }
    while (filled < total) {
        const std::size_t chunk = filled < total - filled ? filled : total - filled;
        std::memcpy(out + filled, out, chunk);
        filled += chunk;
    }
    luaL_pushresultsize(&b, total);
    return 1;
}

// The wrappers below read their arguments without raising: an argument
// that Lua's own function refuses is left to it, which raises its own error
// before it does any work.

// The text of argument arg when Lua's own function takes it as one (a
// number becomes its text there too), or null.
const char* textArgument(lua_State* L, int arg, std::size_t& length)
{
    const int type = lua_type(L, arg);
    return type == LUA_TSTRING || type == LUA_TNUMBER ? lua_tolstring(L, arg, &length) : nullptr;
}

// Integer argument arg, or fallback when it is absent; false when it is no
// integer.
bool integerArgument(lua_State* L, int arg, lua_Integer fallback, lua_Integer& value)
{
    if (lua_isnoneornil(L, arg)) {
        value = fallback;
        return true;
    }
    int isInteger = 0;
    value = lua_tointegerx(L, arg, &isInteger);
    return isInteger != 0;
}

// How many of the positions first to last lie in a text of length bytes.
lua_Integer spanInText(lua_Integer first, lua_Integer last, std::size_t length)
{
    const auto end = static_cast<lua_Integer>(length);
    const lua_Integer from = first < 1 ? 1 : first;
    const lua_Integer to = last > end ? end : last;
    return to < from ? 0 : to - from + 1;
}

// The arguments (s [, i [, j]]) of a function over a span of s: i defaults
// to 1 and j to i, or to -1 with toEnd, both read as positions of s. False
// when one of them is refused.
bool spanArguments(lua_State* L, bool toEnd, std::size_t& length, lua_Integer& first, lua_Integer& last)
{
    if (!textArgument(L, 1, length) || !integerArgument(L, 2, 1, first))
        return false;
    first = textPosition(first, length);
    if (!integerArgument(L, 3, toEnd ? -1 : first, last))
        return false;
    last = textPosition(last, length);
    return true;
}

// string.byte(s [, i [, j]]): a step per byte whose code it gives.
int stringByte(lua_State* L)
{
    std::size_t l = 0;
    lua_Integer i = 0;
    lua_Integer j = 0;
    if (spanArguments(L, false, l, i, j))
        chargeResults(L, spanInText(i, j, l));
    return runWrappedFunction(L);
}

// utf8.codepoint(s [, i [, j]]): a step per byte it decodes. Lua refuses a
// span that starts before the text or ends after it.
int utf8Codepoint(lua_State* L)
{
    std::size_t l = 0;
    lua_Integer i = 0;
    lua_Integer j = 0;
    if (spanArguments(L, false, l, i, j) && i >= 1 && j <= static_cast<lua_Integer>(l))
        chargeResults(L, spanInText(i, j, l));
    return runWrappedFunction(L);
}

// utf8.len(s [, i [, j]]): a step per byte it may decode. Lua refuses a start
// past the byte after the text and an end after it.
int utf8Len(lua_State* L)
{
    std::size_t l = 0;
    lua_Integer i = 0;
    lua_Integer j = 0;
    if (spanArguments(L, true, l, i, j) && i >= 1 && i <= static_cast<lua_Integer>(l) + 1 &&
        j <= static_cast<lua_Integer>(l))
        chargeScriptWork(L, spanInText(i, j, l));
    return runWrappedFunction(L);
}

// utf8.offset(s, n [, i]): a step per byte it walked from i, to the place it
// gives or to the end of the text it ran into. How far it walks depends on
// the bytes, so it is charged once the walk, at most the text, is done.
int utf8Offset(lua_State* L)
{
    std::size_t l = 0;
    lua_Integer n = 0;
    lua_Integer i = 0;
    const bool known = textArgument(L, 1, l) && integerArgument(L, 2, 0, n) &&
                       integerArgument(L, 3, n >= 0 ? 1 : static_cast<lua_Integer>(l) + 1, i);
    const int results = runWrappedFunction(L);
    // Lua has refused any i outside 1 to #s + 1.
    if (known) {
        i = textPosition(i, l);
        lua_Integer walked = n > 0 ? static_cast<lua_Integer>(l) + 1 - i : i - 1;
        if (lua_isinteger(L, -1)) {
            const lua_Integer at = lua_tointeger(L, -1);
            walked = at > i ? at - i : i - at;
        }
        chargeScriptWork(L, walked);
    }
    return results;
}

// The iterator of utf8.codes, around Lua's own (its first upvalue): from the
// character at position k, the next one starts after the continuation bytes
// that follow, and a step is charged per byte skipped, as they are counted.
int utf8CodesStep(lua_State* L)
{
    if (lua_type(L, 1) == LUA_TSTRING) {
        std::size_t l = 0;
        const char* s = lua_tolstring(L, 1, &l);
        const lua_Integer k = lua_tointeger(L, 2);
        if (k >= 1) {
            ScriptWorkMeter meter(L);
            for (auto at = static_cast<lua_Unsigned>(k); at < l && (static_cast<unsigned char>(s[at]) & 0xC0) == 0x80;
                 ++at)
                meter.add(1);
            meter.flush();
        }
    }
    return runWrappedFunction(L);
}

// utf8.codes(s): Lua's own, with its iterator (the second upvalue) wrapped.
int utf8Codes(lua_State* L)
{
    const int results = runWrappedFunction(L);
    lua_pushvalue(L, lua_upvalueindex(2));
    lua_replace(L, -results - 1);
    return results;
}

// string.format(form, ...): a step per byte of each text argument, which a
// conversion copies or, with a width or precision, scans for zeros.
int stringFormat(lua_State* L)
{
    long long bytes = 0;
    for (int arg = 2, top = lua_gettop(L); arg <= top; ++arg)
        if (lua_type(L, arg) == LUA_TSTRING)
            bytes += static_cast<long long>(lua_rawlen(L, arg));
    chargeScriptWork(L, bytes);
    return runWrappedFunction(L);
}

// string.pack, string.packsize and os.date: a step per byte of the text in
// argument 1, a format whose options may give nothing.
int firstTextCharged(lua_State* L)
{
    if (lua_type(L, 1) == LUA_TSTRING)
        chargeScriptWork(L, static_cast<long long>(lua_rawlen(L, 1)));
    return runWrappedFunction(L);
}

// tonumber(e [, base]): a step per byte of the text it converts. Lua refuses
// a base outside 2 to 36 before it reads the text.
int toNumber(lua_State* L)
{
    lua_Integer base = 10;
    if (integerArgument(L, 2, base, base) && base >= 2 && base <= 36)
        return firstTextCharged(L);
    return runWrappedFunction(L);
}

// string.unpack(form, s [, pos]): a step per byte of the format, and per
// byte from pos to the end of s when the format has a zero-terminated text
// ('z'), which is searched for its zero.
int stringUnpack(lua_State* L)
{
    std::size_t lf = 0;
    if (const char* form = textArgument(L, 1, lf)) {
        auto steps = static_cast<lua_Integer>(lf);
        std::size_t ls = 0;
        lua_Integer pos = 0;
        // Lua refuses a pos before the text or past its end before it reads.
        if (std::memchr(form, 'z', lf) && textArgument(L, 2, ls) && integerArgument(L, 3, 1, pos)) {
            pos = textPosition(pos, ls);
            if (pos >= 1)
                steps += spanInText(pos, static_cast<lua_Integer>(ls), ls);
        }
        chargeScriptWork(L, steps);
    }
    return runWrappedFunction(L);
}

} // namespace

void openBoundedLibrary(lua_State* L)
{
    registerMetatable(L, &textBoxKey, "__gc", freeTextBox);
    lua_getglobal(L, LUA_STRLIBNAME);
    new (lua_newuserdata(L, sizeof(PatternClasses))) PatternClasses();
    const luaL_Reg patternFunctions[] = {
        {"find", stringFind}, {"match", stringMatch}, {"gmatch", stringGmatch}, {"gsub", stringGsub}, {nullptr, nullptr}};
    luaL_setfuncs(L, patternFunctions, 1);
    lua_pushcfunction(L, stringRep);
    lua_setfield(L, -2, "rep");
    const luaL_Reg stringWrappers[] = {{"byte", stringByte},         {"format", stringFormat},
                                       {"pack", firstTextCharged},   {"packsize", firstTextCharged},
                                       {"unpack", stringUnpack}};
    for (const luaL_Reg& wrapper : stringWrappers)
        wrapLibraryFunction(L, -1, wrapper.name, wrapper.func);
    lua_pop(L, 1);

    lua_getglobal(L, LUA_UTF8LIBNAME);
    wrapLibraryFunction(L, -1, "len", utf8Len);
    wrapLibraryFunction(L, -1, "codepoint", utf8Codepoint);
    wrapLibraryFunction(L, -1, "offset", utf8Offset);
    // utf8.codes with its iterator: Lua's own, got from a call.
    lua_getfield(L, -1, "codes");
    lua_pushvalue(L, -1);
    lua_pushliteral(L, "");
    lua_call(L, 1, 1);
    lua_pushcclosure(L, utf8CodesStep, 1);
    lua_pushcclosure(L, utf8Codes, 2);
    lua_setfield(L, -2, "codes");
    lua_pop(L, 1);

    lua_getglobal(L, LUA_OSLIBNAME);
    wrapLibraryFunction(L, -1, "date", firstTextCharged);
    lua_pop(L, 1);
    lua_pushglobaltable(L);
    wrapLibraryFunction(L, -1, "tonumber", toNumber);
    lua_pop(L, 1);
    openBoundedTable(L);
}
