/*
 * Replaces find, match, gmatch, gsub and rep in the string table, and insert, remove and move in
 * the table library, with versions that report their work through chargeScriptWork. The pattern
 * functions fill a MatchState and call match from successive start positions; match and its
 * helpers call each other to try alternatives, each returning the end of the match or null. Steps
 * gather in the MatchState and are handed over in batches, with the remainder flushed before a
 * result is returned. The repeating and shifting functions know their cost beforehand and charge
 * it before their loops. openBoundedLibrary installs them all and needs the string and table
 * libraries already open.
 */
#include "sections/LuaBoundedLibrary.h"

#include <cctype>
#include <climits>
#include <cstddef>
#include <cstring>

#include <lua.hpp>

// Lua's pattern matcher, string.rep and the table shifting loops run in C
// without calls, allocations or instructions, so neither the instruction hook
// nor the memory limit sees them: a backtracking pattern ran for minutes. These
// versions give the same results and errors and count their work. A Lua error
// is a longjmp here too: no object with a destructor may live in these frames.

namespace {

constexpr int maxCaptures = 32;
// Limit on nested match calls, which keeps the C stack bounded; steps that continue through the
// init label don't nest and so don't count.
constexpr int maxMatchDepth = 200;
constexpr long long flushSteps = 4096;
constexpr char escape = '%';
const char* const specials = "^$*+?.([%-";
// Both markers stand in the len field of a capture; being negative, they can't be confused with a
// real length, which may be zero.
constexpr std::ptrdiff_t capUnfinished = -1;
constexpr std::ptrdiff_t capPosition = -2;
constexpr std::size_t maxRepSize = INT_MAX;

// The ctype functions accept only unsigned char values or EOF, and plain char may be signed, so
// bytes above 127 have to be converted first.
unsigned char uchar(char c)
{
    return static_cast<unsigned char>(c);
}

// Working state of one search. The source and pattern pointers refer into Lua strings, so those
// strings must stay reachable while it is in use. Entries of capture below level are in use, in
// the order their parentheses opened.
struct MatchState {
    const char* srcInit;
    const char* srcEnd;
    const char* pEnd;
    lua_State* L;
    int matchDepth;
    unsigned char level;
    long long steps;
    struct {
        const char* init;
        std::ptrdiff_t len;
    } capture[maxCaptures];
};

// Hands the gathered steps over. The count is cleared before the call, so the same steps aren't
// charged again if the call leaves by a Lua error.
void flush(MatchState* ms)
{
    const long long n = ms->steps;
    ms->steps = 0;
    if (n > 0)
        chargeScriptWork(ms->L, n);
}

// Gathers small costs so that the matcher doesn't call out for each byte; the entry points flush
// what is left below the batch size.
void charge(MatchState* ms, long long n)
{
    ms->steps += n;
    if (ms->steps >= flushSteps)
        flush(ms);
}

const char* match(MatchState* ms, const char* s, const char* p);

// Turns the digit of a back reference into an index: '3' gives 2, which needs level to be at least
// 3. '0' gives -1 and is refused, as is a capture that is still open.
int checkCapture(MatchState* ms, int l)
{
    l -= '1';
    if (l < 0 || l >= ms->level || ms->capture[l].len == capUnfinished)
        return luaL_error(ms->L, "invalid capture index %%%d", l + 1);
    return l;
}

// Searches from the newest capture down, because a ')' closes the innermost open one: in "((a)b)"
// the first ')' closes index 1, the second index 0.
int captureToClose(MatchState* ms)
{
    int level = ms->level;
    for (level--; level >= 0; level--)
        if (ms->capture[level].len == capUnfinished)
            return level;
    return luaL_error(ms->L, "invalid pattern capture");
}

// Returns the position just past one pattern item, where a repetition sign may follow. Reading a
// byte at pEnd is allowed, since Lua ends its strings with a zero byte.
const char* classEnd(MatchState* ms, const char* p)
{
    switch (*p++) {
    case escape:
        if (p == ms->pEnd)
            luaL_error(ms->L, "malformed pattern (ends with '%%')");
        return p + 1;
    case '[':
        if (*p == '^')
            p++;
        // The first byte is consumed before ']' is looked for, so "[]]" is a class holding ']'. An
        // escaped byte is skipped whole, so "%]" doesn't end the class.
        do {
            if (p == ms->pEnd)
                luaL_error(ms->L, "malformed pattern (missing ']')");
            if (*(p++) == escape && p < ms->pEnd)
                p++;
        } while (*p != ']');
        return p + 1;
    default:
        return p;
    }
}

// The lower-case letter selects the test and an upper-case one inverts it: 'd' accepts digits, 'D'
// everything else. A byte that names no class stands for itself, which is how "%." matches a dot.
bool matchClass(int c, int cl)
{
    int res;
    switch (std::tolower(cl)) {
    case 'a': res = std::isalpha(c); break;
    case 'c': res = std::iscntrl(c); break;
    case 'd': res = std::isdigit(c); break;
    case 'g': res = std::isgraph(c); break;
    case 'l': res = std::islower(c); break;
    case 'p': res = std::ispunct(c); break;
    case 's': res = std::isspace(c); break;
    case 'u': res = std::isupper(c); break;
    case 'w': res = std::isalnum(c); break;
    case 'x': res = std::isxdigit(c); break;
    case 'z': res = (c == 0); break;
    default: return cl == c;
    }
    return std::islower(cl) ? res != 0 : res == 0;
}

// p at the '[' of a class, ec at its ']'.
bool matchBracketClass(int c, const char* p, const char* ec)
{
    bool sig = true;
    if (*(p + 1) == '^') {
        sig = false;
        p++;
    }
    while (++p < ec) {
        if (*p == escape) {
            p++;
            // An escape inside the brackets may name a whole class, so "[%d_]" accepts digits and
            // the underscore.
            if (matchClass(c, uchar(*p)))
                return sig;
        } else if (*(p + 1) == '-' && p + 2 < ec) {
            // A range needs an upper end before the ']'. In "[a-z]" p moves to 'z' and p - 2 is
            // 'a'; in "[a-]" there is no upper end, so 'a' and '-' are each taken literally.
            p += 2;
            if (uchar(*(p - 2)) <= c && c <= uchar(*p))
                return sig;
        } else if (uchar(*p) == c) {
            return sig;
        }
    }
    return !sig;
}

// Tests one source byte against the item from p to ep. The end of the source matches nothing, not
// even '.', and this is what stops the loops in maxExpand and minExpand.
bool singleMatch(MatchState* ms, const char* s, const char* p, const char* ep)
{
    if (s >= ms->srcEnd)
        return false;
    const int c = uchar(*s);
    switch (*p) {
    case '.': return true;
    case escape: return matchClass(c, uchar(*(p + 1)));
    case '[': return matchBracketClass(c, p, ep - 1);
    default: return uchar(*p) == c;
    }
}

// Here p is at the two delimiters after "%b". For "%b()" on "(a(b)c)" cont goes 1, 2, 1, 0 and the
// result lies past the last ')'.
const char* matchBalance(MatchState* ms, const char* s, const char* p)
{
    if (p >= ms->pEnd - 1)
        luaL_error(ms->L, "malformed pattern (missing arguments to '%%b')");
    if (*s != *p)
        return nullptr;
    const char b = *p;
    const char e = *(p + 1);
    int cont = 1;
    while (++s < ms->srcEnd) {
        charge(ms, 1);
        // The closing byte is tested first, so with equal delimiters, as in "%b||", the next
        // occurrence closes the span instead of nesting deeper.
        if (*s == e) {
            if (--cont == 0)
                return s + 1;
        } else if (*s == b) {
            cont++;
        }
    }
    return nullptr;
}

// Greedy repetition: takes as many bytes as the item accepts, then gives them back one at a time
// until the rest of the pattern matches. For "a*ab" on "aaab" it takes 3, fails, and succeeds
// after going back to 2. The attempts on the way back are charged inside match.
const char* maxExpand(MatchState* ms, const char* s, const char* p, const char* ep)
{
    std::ptrdiff_t i = 0;
    while (singleMatch(ms, s + i, p, ep)) {
        charge(ms, 1);
        i++;
    }
    while (i >= 0) {
        const char* res = match(ms, s + i, ep + 1);
        if (res)
            return res;
        i--;
    }
    return nullptr;
}

// Shortest repetition: tries the rest of the pattern first and takes one more byte only when that
// fails. Each round is charged through its call to match.
const char* minExpand(MatchState* ms, const char* s, const char* p, const char* ep)
{
    for (;;) {
        const char* res = match(ms, s, ep + 1);
        if (res)
            return res;
        if (singleMatch(ms, s, p, ep))
            s++;
        else
            return nullptr;
    }
}

// The capture is registered before the rest is matched, because a later ')' or back reference
// looks it up. On failure level drops again, so the caller's next alternative sees the captures as
// they were.
const char* startCapture(MatchState* ms, const char* s, const char* p, std::ptrdiff_t what)
{
    const int level = ms->level;
    if (level >= maxCaptures)
        luaL_error(ms->L, "too many captures");
    ms->capture[level].init = s;
    ms->capture[level].len = what;
    ms->level = static_cast<unsigned char>(level + 1);
    const char* res = match(ms, s, p);
    if (!res)
        ms->level--;
    return res;
}

const char* endCapture(MatchState* ms, const char* s, const char* p)
{
    const int l = captureToClose(ms);
    ms->capture[l].len = s - ms->capture[l].init;
    const char* res = match(ms, s, p);
    // Reopened on failure, so that another attempt, with a repetition inside the capture giving
    // back a byte for instance, can close it at a different place.
    if (!res)
        ms->capture[l].len = capUnfinished;
    return res;
}

const char* matchCapture(MatchState* ms, const char* s, int l)
{
    l = checkCapture(ms, l);
    const auto len = static_cast<std::size_t>(ms->capture[l].len);
    charge(ms, static_cast<long long>(len));
    // The remaining length is compared first, which keeps memcmp from reading past the end of the
    // source.
    if (static_cast<std::size_t>(ms->srcEnd - s) >= len && std::memcmp(ms->capture[l].init, s, len) == 0)
        return s + len;
    return nullptr;
}

// Matches the pattern from p against the source at s and returns the end of the match, or null.
// Simple items advance s and p and jump to init; only captures and repetitions call match again,
// since they may have to return and try something else. Each pass through init costs one step, so
// backtracking is counted too. Reaching pEnd means success with the current s.
const char* match(MatchState* ms, const char* s, const char* p)
{
    if (ms->matchDepth-- == 0)
        luaL_error(ms->L, "pattern too complex");
init:
    charge(ms, 1);
    if (p != ms->pEnd) {
        switch (*p) {
        case '(':
            if (*(p + 1) == ')')
                s = startCapture(ms, s, p + 2, capPosition);
            else
                s = startCapture(ms, s, p + 1, capUnfinished);
            break;
        case ')':
            s = endCapture(ms, s, p + 1);
            break;
        case '$':
            // Only a '$' at the very end of the pattern is an anchor; elsewhere it is an ordinary
            // byte.
            if (p + 1 != ms->pEnd)
                goto dflt;
            s = (s == ms->srcEnd) ? s : nullptr;
            break;
        case escape:
            switch (*(p + 1)) {
            case 'b':
                s = matchBalance(ms, s, p + 2);
                if (s) {
                    // Skips "%b" and its two delimiters, then goes on behind the balanced span.
                    p += 4;
                    goto init;
                }
                break;
            case 'f': {
                p += 2;
                if (*p != '[')
                    luaL_error(ms->L, "missing '[' after '%%f' in pattern");
                const char* ep = classEnd(ms, p);
                // A frontier consumes nothing: the byte before s must be outside the set and the
                // byte at s inside it. The start counts as a zero byte, and the end reads the
                // string's closing zero. In "ab cd", "%f[%a]" therefore holds at offsets 0 and 3.
                const char previous = (s == ms->srcInit) ? '\0' : *(s - 1);
                if (!matchBracketClass(uchar(previous), p, ep - 1) && matchBracketClass(uchar(*s), p, ep - 1)) {
                    p = ep;
                    goto init;
                }
                s = nullptr;
                break;
            }
            case '0': case '1': case '2': case '3': case '4':
            case '5': case '6': case '7': case '8': case '9':
                s = matchCapture(ms, s, uchar(*(p + 1)));
                if (s) {
                    p += 2;
                    goto init;
                }
                break;
            default:
                goto dflt;
            }
            break;
        default:
        dflt: {
            const char* ep = classEnd(ms, p);
            if (!singleMatch(ms, s, p, ep)) {
                // These three signs permit zero occurrences, so the item is skipped. With '+' or
                // no sign, a failed item ends this attempt.
                if (*ep == '*' || *ep == '?' || *ep == '-') {
                    p = ep + 1;
                    goto init;
                }
                s = nullptr;
            } else {
                switch (*ep) {
                case '?': {
                    // The byte is taken first; if the rest then fails, the item is skipped and the
                    // rest is tried from the same s.
                    const char* res = match(ms, s + 1, ep + 1);
                    if (res) {
                        s = res;
                    } else {
                        p = ep + 1;
                        goto init;
                    }
                    break;
                }
                case '+':
                    // The one required occurrence has already matched, so the greedy loop starts
                    // behind it and may go back to zero further ones.
                    s = maxExpand(ms, s + 1, p, ep);
                    break;
                case '*':
                    s = maxExpand(ms, s, p, ep);
                    break;
                case '-':
                    s = minExpand(ms, s, p, ep);
                    break;
                default:
                    s++;
                    p = ep;
                    goto init;
                }
            }
            break;
        }
        }
    }
    // Pairs with the decrement at entry, so after a normal return from the outermost call the
    // depth is back where it began and the next start position has the full allowance.
    ms->matchDepth++;
    return s;
}

// Plain search; each candidate position costs the length compared.
const char* memFind(MatchState* ms, const char* s1, std::size_t l1, const char* s2, std::size_t l2)
{
    if (l2 == 0)
        return s1;
    if (l2 > l1)
        return nullptr;
    // memchr finds the first byte, leaving l2 - 1 to compare, and l1 becomes the count of possible
    // starts: a source of 10 and a text of 3 leave 2 bytes and 8 starts.
    l2--;
    l1 = l1 - l2;
    const char* init;
    while (l1 > 0 && (init = static_cast<const char*>(std::memchr(s1, *s2, l1))) != nullptr) {
        charge(ms, 1 + static_cast<long long>(l2));
        init++;
        if (std::memcmp(init, s2 + 1, l2) == 0)
            return init - 1;
        l1 -= static_cast<std::size_t>(init - s1);
        s1 = init;
    }
    return nullptr;
}

// Pushes capture i, counted from 0. Without captures, index 0 means the whole match from s to e. A
// position capture becomes an integer counted from 1.
void pushOneCapture(MatchState* ms, int i, const char* s, const char* e)
{
    if (i >= ms->level) {
        if (i == 0)
            lua_pushlstring(ms->L, s, static_cast<std::size_t>(e - s));
        else
            luaL_error(ms->L, "invalid capture index %%%d", i + 1);
    } else {
        const std::ptrdiff_t l = ms->capture[i].len;
        if (l == capUnfinished)
            luaL_error(ms->L, "unfinished capture");
        if (l == capPosition)
            lua_pushinteger(ms->L, (ms->capture[i].init - ms->srcInit) + 1);
        else
            lua_pushlstring(ms->L, ms->capture[i].init, static_cast<std::size_t>(l));
    }
}

// A null s says that the whole match isn't wanted: find passes it because it has already pushed
// the bounds, so a pattern without captures adds nothing.
int pushCaptures(MatchState* ms, const char* s, const char* e)
{
    const int levels = (ms->level == 0 && s) ? 1 : ms->level;
    luaL_checkstack(ms->L, levels, "too many captures");
    for (int i = 0; i < levels; i++)
        pushOneCapture(ms, i, s, e);
    return levels;
}

// strpbrk and strlen stop at a zero byte, so the loop resumes behind each one until the full
// length l has been examined.
bool noSpecials(const char* p, std::size_t l)
{
    std::size_t upto = 0;
    do {
        if (std::strpbrk(p + upto, specials))
            return false;
        upto += std::strlen(p + upto) + 1;
    } while (upto <= l);
    return true;
}

void prepareState(MatchState* ms, lua_State* L, const char* s, std::size_t ls, const char* p, std::size_t lp)
{
    ms->L = L;
    ms->matchDepth = maxMatchDepth;
    ms->srcInit = s;
    ms->srcEnd = s + ls;
    ms->pEnd = p + lp;
    ms->level = 0;
    ms->steps = 0;
}

// Drops the captures of the previous attempt only. Steps are kept, so the attempts at all start
// positions add up to one count.
void restartState(MatchState* ms)
{
    ms->level = 0;
}

lua_Integer relativePosition(lua_Integer pos, std::size_t len)
{
    if (pos >= 0)
        return pos;
    // Negated as unsigned, so that the smallest integer doesn't overflow. With length 5, -1
    // becomes 5 and -6 becomes 0, which findAux raises to 1.
    if (0u - static_cast<std::size_t>(pos) > len)
        return 0;
    return static_cast<lua_Integer>(len) + pos + 1;
}

// Shared by find and match. A start one past the end is still valid, since an empty match can lie
// there; anything beyond gives nil.
int findAux(lua_State* L, bool find)
{
    std::size_t ls, lp;
    const char* s = luaL_checklstring(L, 1, &ls);
    const char* p = luaL_checklstring(L, 2, &lp);
    lua_Integer init = relativePosition(luaL_optinteger(L, 3, 1), ls);
    if (init < 1) {
        init = 1;
    } else if (init > static_cast<lua_Integer>(ls) + 1) {
        lua_pushnil(L);
        return 1;
    }
    MatchState ms;
    if (find && (lua_toboolean(L, 4) || noSpecials(p, lp))) {
        prepareState(&ms, L, s, ls, p, lp);
        const char* s2 = memFind(&ms, s + init - 1, ls - static_cast<std::size_t>(init) + 1, p, lp);
        flush(&ms);
        if (s2) {
            lua_pushinteger(L, (s2 - s) + 1);
            // The end is inclusive: "ll" in "hello" is at offset 2, giving 3 and 4. An empty text
            // gives an end one below its start.
            lua_pushinteger(L, static_cast<lua_Integer>((s2 - s) + lp));
            return 2;
        }
    } else {
        const char* s1 = s + init - 1;
        const bool anchor = (*p == '^');
        if (anchor) {
            p++;
            lp--;
        }
        prepareState(&ms, L, s, ls, p, lp);
        do {
            restartState(&ms);
            const char* res = match(&ms, s1, p);
            if (res) {
                flush(&ms);
                if (find) {
                    lua_pushinteger(L, (s1 - s) + 1);
                    lua_pushinteger(L, res - s);
                    return pushCaptures(&ms, nullptr, nullptr) + 2;
                }
                return pushCaptures(&ms, s1, res);
            }
        } while (s1++ < ms.srcEnd && !anchor);
        flush(&ms);
    }
    lua_pushnil(L);
    return 1;
}

int strFind(lua_State* L)
{
    return findAux(L, true);
}

int strMatch(lua_State* L)
{
    return findAux(L, false);
}

struct GMatchState {
    const char* src;
    const char* p;
    const char* lastMatch;
    MatchState ms;
};

// The iterator that gmatch returns. It resumes at the end of the last match and returns no values
// when none is left, which ends a for loop.
int gmatchStep(lua_State* L)
{
    auto* gm = static_cast<GMatchState*>(lua_touserdata(L, lua_upvalueindex(3)));
    // The iterator may be called from another coroutine than the one that created it; errors,
    // charges and results must go to the current caller.
    gm->ms.L = L;
    for (const char* src = gm->src; src <= gm->ms.srcEnd; src++) {
        restartState(&gm->ms);
        const char* e = match(&gm->ms, src, gm->p);
        // Refuses an empty match right where the last one ended: "%a*" on "ab" yields "ab" once
        // and not an empty text after it.
        if (e && e != gm->lastMatch) {
            flush(&gm->ms);
            gm->src = gm->lastMatch = e;
            return pushCaptures(&gm->ms, src, e);
        }
    }
    flush(&gm->ms);
    return 0;
}

int strGmatch(lua_State* L)
{
    std::size_t ls, lp;
    const char* s = luaL_checklstring(L, 1, &ls);
    const char* p = luaL_checklstring(L, 2, &lp);
    lua_settop(L, 2); // the closure keeps both strings alive
    auto* gm = static_cast<GMatchState*>(lua_newuserdata(L, sizeof(GMatchState)));
    // A leading '^' isn't stripped here, so match treats it as an ordinary byte.
    prepareState(&gm->ms, L, s, ls, p, lp);
    gm->src = s;
    gm->p = p;
    gm->lastMatch = nullptr;
    lua_pushcclosure(L, gmatchStep, 3);
    return 1;
}

// Expands a text or number replacement into the buffer: "%0" is the whole match, "%1" to "%9" are
// captures and "%%" is a percent sign. A '%' at the end reads the closing zero byte and raises the
// error.
void addString(MatchState* ms, luaL_Buffer* b, const char* s, const char* e)
{
    lua_State* L = ms->L;
    std::size_t l;
    const char* news = lua_tolstring(L, 3, &l);
    charge(ms, static_cast<long long>(l));
    for (std::size_t i = 0; i < l; i++) {
        if (news[i] != escape) {
            luaL_addchar(b, news[i]);
            continue;
        }
        i++;
        if (!std::isdigit(uchar(news[i]))) {
            if (news[i] != escape)
                luaL_error(L, "invalid use of '%c' in replacement string", escape);
            luaL_addchar(b, news[i]);
        } else if (news[i] == '0') {
            charge(ms, e - s);
            luaL_addlstring(b, s, static_cast<std::size_t>(e - s));
        } else {
            pushOneCapture(ms, news[i] - '1', s, e);
            // A position capture is an integer, so it is converted to text. The original is then
            // removed, because luaL_addvalue takes exactly the one value on top and the buffer may
            // keep its own storage on the stack below.
            luaL_tolstring(L, -1, nullptr);
            lua_remove(L, -2);
            luaL_addvalue(b);
        }
    }
}

void addValue(MatchState* ms, luaL_Buffer* b, const char* s, const char* e, int tr)
{
    lua_State* L = ms->L;
    switch (tr) {
    case LUA_TFUNCTION: {
        // The gathered steps are handed over before script code runs, so the callback starts with
        // the count up to date.
        flush(ms);
        lua_pushvalue(L, 3);
        const int n = pushCaptures(ms, s, e);
        lua_call(L, n, 1);
        break;
    }
    case LUA_TTABLE:
        pushOneCapture(ms, 0, s, e);
        lua_gettable(L, 3);
        break;
    default:
        addString(ms, b, s, e);
        return;
    }
    // nil or false keeps the matched text unchanged; a string or number replaces it, and other
    // values raise an error.
    if (!lua_toboolean(L, -1)) {
        lua_pop(L, 1);
        lua_pushlstring(L, s, static_cast<std::size_t>(e - s));
    } else if (!lua_isstring(L, -1)) {
        luaL_error(L, "invalid replacement value (a %s)", luaL_typename(L, -1));
    }
    luaL_addvalue(b);
}

int strGsub(lua_State* L)
{
    std::size_t srcl, lp;
    const char* src = luaL_checklstring(L, 1, &srcl);
    const char* p = luaL_checklstring(L, 2, &lp);
    const char* lastMatch = nullptr;
    const int tr = lua_type(L, 3);
    // The default can't cut the work short: a source of length 3 has at most 4 matches, as when an
    // empty pattern matches before each byte and at the end.
    const lua_Integer maxS = luaL_optinteger(L, 4, static_cast<lua_Integer>(srcl) + 1);
    const bool anchor = (*p == '^');
    lua_Integer n = 0;
    luaL_argcheck(L, tr == LUA_TNUMBER || tr == LUA_TSTRING || tr == LUA_TFUNCTION || tr == LUA_TTABLE, 3,
                  "string/function/table expected");
    luaL_Buffer b;
    luaL_buffinit(L, &b);
    if (anchor) {
        p++;
        lp--;
    }
    MatchState ms;
    prepareState(&ms, L, src, srcl, p, lp);
    while (n < maxS) {
        restartState(&ms);
        const char* e = match(&ms, src, p);
        // An empty match where the last one ended isn't replaced; one source byte is copied
        // instead, so the loop still advances. At the end of the source it stops.
        if (e && e != lastMatch) {
            n++;
            addValue(&ms, &b, src, e, tr);
            src = lastMatch = e;
        } else if (src < ms.srcEnd) {
            luaL_addchar(&b, *src++);
        } else {
            break;
        }
        if (anchor)
            break;
    }
    flush(&ms);
    luaL_addlstring(&b, src, static_cast<std::size_t>(ms.srcEnd - src));
    luaL_pushresult(&b);
    lua_pushinteger(L, n);
    return 2;
}

int strRep(lua_State* L)
{
    std::size_t l, lsep;
    const char* s = luaL_checklstring(L, 1, &l);
    lua_Integer n = luaL_checkinteger(L, 2);
    const char* sep = luaL_optlstring(L, 3, "", &lsep);
    if (n <= 0) {
        lua_pushliteral(L, "");
        return 1;
    }
    // The first test catches wraparound of the sum; dividing by n instead of multiplying keeps the
    // second from overflowing. Afterwards total can be computed without overflow.
    if (l + lsep < l || l + lsep > maxRepSize / static_cast<std::size_t>(n))
        return luaL_error(L, "resulting string too large");
    // Also an empty text repeated: the loop below costs its count.
    chargeScriptWork(L, n);
    const std::size_t total = static_cast<std::size_t>(n) * l + static_cast<std::size_t>(n - 1) * lsep;
    luaL_Buffer b;
    char* out = luaL_buffinitsize(L, &b, total);
    // Writes all copies but the last, each with its separator; the last follows without one. Three
    // times "ab" with "-" fills 3 * 2 + 2 * 1 = 8 bytes.
    while (n-- > 1) {
        std::memcpy(out, s, l);
        out += l;
        if (lsep > 0) {
            std::memcpy(out, sep, lsep);
            out += lsep;
        }
    }
    std::memcpy(out, s, l);
    luaL_pushresultsize(&b, total);
    return 1;
}

// ---- table functions that shift elements ----

constexpr int tabRead = 1;
// These values are separate bits, so callers combine them with | to say which accesses a non-table
// argument must support.
constexpr int tabWrite = 2;
constexpr int tabLength = 4;

// Looks up key in the metatable, which lies n places below the top once the key is pushed. The
// value found stays on the stack, so n is also the number of entries checkTable pops.
bool checkField(lua_State* L, const char* key, int n)
{
    lua_pushstring(L, key);
    return lua_rawget(L, -n) != LUA_TNIL;
}

// A table, or an object whose metatable provides what the access needs.
void checkTable(lua_State* L, int arg, int what)
{
    if (lua_type(L, arg) == LUA_TTABLE)
        return;
    int n = 1;
    if (lua_getmetatable(L, arg) && (!(what & tabRead) || checkField(L, "__index", ++n)) &&
        (!(what & tabWrite) || checkField(L, "__newindex", ++n)) &&
        (!(what & tabLength) || checkField(L, "__len", ++n)))
        lua_pop(L, n);
    else
        luaL_checktype(L, arg, LUA_TTABLE);
}

lua_Integer lengthOf(lua_State* L, int arg, int what)
{
    checkTable(L, arg, what | tabLength);
    return luaL_len(L, arg);
}

// Element counts as unsigned differences: the ends may be any integers.
long long countBetween(lua_Integer from, lua_Integer to)
{
    const lua_Unsigned n = static_cast<lua_Unsigned>(to) - static_cast<lua_Unsigned>(from);
    return n > static_cast<lua_Unsigned>(LLONG_MAX) ? LLONG_MAX : static_cast<long long>(n);
}

// Adds in unsigned arithmetic, because a length supplied by a __len metamethod may be the largest
// integer and signed overflow is undefined.
lua_Integer plusOne(lua_Integer v)
{
    return static_cast<lua_Integer>(static_cast<lua_Unsigned>(v) + 1u);
}

int tableInsert(lua_State* L)
{
    const lua_Integer e = plusOne(lengthOf(L, 1, tabRead | tabWrite));
    lua_Integer pos;
    switch (lua_gettop(L)) {
    case 2:
        pos = e;
        break;
    case 3: {
        pos = luaL_checkinteger(L, 2);
        // One unsigned comparison checks both ends, 1 <= pos <= e: a pos of 0 wraps to a huge
        // value and fails.
        luaL_argcheck(L, static_cast<lua_Unsigned>(pos) - 1u < static_cast<lua_Unsigned>(e), 2,
                      "position out of bounds");
        if (e > pos)
            chargeScriptWork(L, countBetween(pos, e));
        // Runs from the top down so that no element is overwritten before it is moved. With length
        // 3 and pos 2, 3 goes to 4 and 2 to 3, at a cost of 2.
        for (lua_Integer i = e; i > pos; i--) {
            lua_geti(L, 1, i - 1);
            lua_seti(L, 1, i);
        }
        break;
    }
    default:
        return luaL_error(L, "wrong number of arguments to 'insert'");
    }
    lua_seti(L, 1, pos);
    return 0;
}

int tableRemove(lua_State* L)
{
    const lua_Integer size = lengthOf(L, 1, tabRead | tabWrite);
    lua_Integer pos = luaL_optinteger(L, 2, size);
    // One past the end is accepted as well, and pos equal to size skips the check, so removing
    // from an empty table with size 0 isn't an error.
    if (pos != size)
        luaL_argcheck(L, static_cast<lua_Unsigned>(pos) - 1u <= static_cast<lua_Unsigned>(size), 1,
                      "position out of bounds");
    // The removed value stays on the stack below the shifting and is the result at the end.
    lua_geti(L, 1, pos);
    if (pos < size)
        chargeScriptWork(L, countBetween(pos, size));
    // Shifts down from the gap: with size 4 and pos 2, 3 goes to 2 and 4 to 3, then slot 4 is
    // cleared.
    for (; pos < size; pos++) {
        lua_geti(L, 1, pos + 1);
        lua_seti(L, 1, pos);
    }
    lua_pushnil(L);
    lua_seti(L, 1, pos);
    return 1;
}

int tableMove(lua_State* L)
{
    const lua_Integer f = luaL_checkinteger(L, 2);
    const lua_Integer e = luaL_checkinteger(L, 3);
    const lua_Integer t = luaL_checkinteger(L, 4);
    const int tt = !lua_isnoneornil(L, 5) ? 5 : 1;
    checkTable(L, 1, tabRead);
    checkTable(L, tt, tabWrite);
    if (e >= f) {
        // Keeps the count e - f + 1 within range; the next check does the same for the last
        // destination index.
        luaL_argcheck(L, f > 0 || e < LUA_MAXINTEGER + f, 3, "too many elements to move");
        const lua_Integer n = e - f + 1;
        luaL_argcheck(L, t <= LUA_MAXINTEGER - n + 1, 4, "destination wrap around");
        chargeScriptWork(L, n);
        // Ascending order is right when the destination starts outside the source range or at its
        // start, or is another table. Otherwise the ranges overlap upwards: moving 1..3 to 2 must
        // copy 3 first, or it would be overwritten.
        if (t > e || t <= f || (tt != 1 && !lua_compare(L, 1, tt, LUA_OPEQ))) {
            for (lua_Integer i = 0; i < n; i++) {
                lua_geti(L, 1, f + i);
                lua_seti(L, tt, t + i);
            }
        } else {
            for (lua_Integer i = n - 1; i >= 0; i--) {
                lua_geti(L, 1, f + i);
                lua_seti(L, tt, t + i);
            }
        }
    }
    lua_pushvalue(L, tt);
    return 1;
}

// Overwrites the named entries in the library's existing global table and leaves its other
// functions in place.
void replaceFunctions(lua_State* L, const char* library, const luaL_Reg* functions)
{
    lua_getglobal(L, library);
    luaL_setfuncs(L, functions, 0);
    lua_pop(L, 1);
}

} // namespace

// Because the table itself is kept, method calls such as s:find(p) reach the replacements too: the
// metatable of strings indexes this same string table.
void openBoundedLibrary(lua_State* L)
{
    const luaL_Reg strings[] = {{"find", strFind},   {"match", strMatch}, {"gmatch", strGmatch},
                                {"gsub", strGsub},   {"rep", strRep},     {nullptr, nullptr}};
    const luaL_Reg tables[] = {
        {"insert", tableInsert}, {"remove", tableRemove}, {"move", tableMove}, {nullptr, nullptr}};
    replaceFunctions(L, LUA_STRLIBNAME, strings);
    replaceFunctions(L, LUA_TABLIBNAME, tables);
}
