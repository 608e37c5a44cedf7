/*
 * Runs one set of Lua expressions twice, in a plain Lua state and in the sandbox of
 * LuaSectionState, and compares the outcomes line by line. The cases and the harness are joined
 * into one chunk, so both sides run the same text. reference() takes the report as the chunk's
 * return value, while sandboxed() has it thrown as an error and picks it up from the state's
 * message. splitLines() then cuts both reports so that a difference shows up at its own case.
 */
#include <gtest/gtest.h>

#include <string>

#include <lua.hpp>

#include "sections/LuaBinding.h"
#include "sections/ScriptRecords.h"

namespace {

// Evaluates every case with pcall and writes each result, tables by content,
// one line per case. It uses no function that the sandbox replaces.
const char* const harness = R"(
local function ser(v)
  local t = type(v)
  if t == 'table' then
    local keys = {}
    for k in pairs(v) do keys[#keys + 1] = k end
    table.sort(keys, function(a, b) return tostring(a) < tostring(b) end)
    local parts = {}
    for i = 1, #keys do parts[#parts + 1] = tostring(keys[i]) .. '=' .. ser(v[keys[i]]) end
    return '{' .. table.concat(parts, ',') .. '}'
  elseif t == 'string' then
    return string.format('%q', v)
  end
  return t .. ':' .. tostring(v)
end
local function all(s, p)
  local out = {}
  for a, b, c in string.gmatch(s, p) do out[#out + 1] = {a, b, c} end
  return out
end
local function after(t, f, ...)
  local r = f(t, ...)
  return t, r
end
local lines = {}
for i = 1, #cases do
  local f = assert(load('local all, after = ... return ' .. cases[i]))
  local r = table.pack(pcall(f, all, after))
  local parts = {}
  for k = 1, r.n do parts[k] = ser(r[k]) end
  lines[#lines + 1] = cases[i] .. ' -> ' .. table.concat(parts, ' ')
end
return table.concat(lines, '\n')
)";

// No expected values stand here: plain Lua supplies them, so a new case is just one more
// expression. Each is kept in a [=[ ]=] bracket, so escapes such as \0 reach load() untouched and
// ]] may appear inside. Use single quotes, as a closing parenthesis followed by a double quote
// would end the C++ raw string. A case should not return a function, whose printed address would
// differ between the two states. For example, string.find('hello', 'l', 4) reports boolean:true
// number:4 number:4; an error reports boolean:false and its message.
const char* const cases = R"(
cases = {
  [=[string.find('hello world', 'o w')]=],
  [=[string.find('hello world', 'l+')]=],
  [=[string.find('hello', 'l', 4)]=],
  [=[string.find('hello', 'l', -2)]=],
  [=[string.find('hello', 'l', -20)]=],
  [=[string.find('hello', '', 10)]=],
  [=[string.find('hello', '', 6)]=],
  [=[string.find('a.b', '.', 1, true)]=],
  [=[string.find('a+b', '+', 1, true)]=],
  [=[string.find('a\0b\0c', '\0c')]=],
  [=[string.find('abc', '')]=],
  [=[string.find('', '')]=],
  [=[string.find('aaab', 'a-b')]=],
  [=[string.find('key = value', '(%w+)%s*=%s*(%w+)')]=],
  [=[string.find('abc', '()b()')]=],
  [=[string.find('THE (quick) fox', '%((%a+)%)')]=],
  [=[string.find('f(a(b)c)d', '%b()')]=],
  [=[string.find('THE quick', '%f[%a]%a+', 4)]=],
  [=[string.find('hello', '^h')]=],
  [=[string.find('hello', '^e')]=],
  [=[string.find('hello', 'o$')]=],
  [=[string.find('a$b', '$b')]=],
  [=[string.find('abab', '(ab)%1')]=],
  [=[string.find('x]y', '[]]')]=],
  [=[string.find('x-y', '[a%-]')]=],
  [=[string.find('x^y', '[%^]')]=],
  [=[string.find('Hello12', '[^%a]+')]=],
  [=[string.find('\xB0\xA1\xB0\xA2', '[\xA1-\xA2]')]=],
  [=[string.find('a1 B2', '%u%d')]=],
  [=[string.find(' \t\n', '%S')]=],
  [=[string.find('a\0b', '%z')]=],
  [=[string.find('abc', '[a-')]=],
  [=[string.find('abc', '%')]=],
  [=[string.find('abc', '(a')]=],
  [=[string.find('abc', 'a)')]=],
  [=[string.find('abc', '%1')]=],
  [=[string.find('abc', '%b')]=],
  [=[string.find('abc', '%f')]=],
  [=[string.find('abc', '%fa')]=],
  [=[string.find(string.rep('a', 300), string.rep('(a)', 33))]=],
  [=[string.find(string.rep('a', 300), string.rep('a?', 250))]=],
  [=[string.find(12345, 34)]=],
  [=[string.find('abc', {})]=],
  [=[string.find()]=],
  [=[string.find('abc', 'b', 'x')]=],
  [=[string.match('hello world', '%w+')]=],
  [=[string.match('  trim me  ', '^%s*(.-)%s*$')]=],
  [=[string.match('2024-01-15', '(%d+)-(%d+)-(%d+)')]=],
  [=[string.match('abc', '()')]=],
  [=[string.match('abc', 'x')]=],
  [=[string.match('abc', '.-', 2)]=],
  [=[string.match('aaa', 'a*?')]=],
  [=[string.match('x = 1.5e3', '[%d%.e]+')]=],
  [=[string.match('[[x]]', '%[(=*)%[')]=],
  [=[all('one two  three', '%a+')]=],
  [=[all('k1=v1, k2=v2', '(%w+)=(%w+)')]=],
  [=[all('abc', '')]=],
  [=[all('abc', '%w*')]=],
  [=[all('^a^b', '^.')]=],
  [=[all('a,b,,c', '([^,]*)')]=],
  [=[all('x', '()')]=],
  [=[string.gsub('hello world', 'o', '0')]=],
  [=[string.gsub('hello world', 'o', '0', 1)]=],
  [=[string.gsub('hello world', 'o', '0', 0)]=],
  [=[string.gsub('hello world', 'o', '0', -1)]=],
  [=[string.gsub('abc', '%w*', '-')]=],
  [=[string.gsub('abc', '', '-')]=],
  [=[string.gsub('hello', '(l)(l)', '%2%1%0%%')]=],
  [=[string.gsub('hello', 'l', '%1')]=],
  [=[string.gsub('hello', 'l', '%2')]=],
  [=[string.gsub('hello', 'l', '%x')]=],
  [=[string.gsub('hello', 'l', '50%')]=],
  [=[string.gsub('abc', '()', '%1')]=],
  [=[string.gsub('$name is $age', '%$(%w+)', {name = 'Li', age = 7})]=],
  [=[string.gsub('$name is $x', '%$(%w+)', {name = false})]=],
  [=[string.gsub('a b', '%w', {a = {}})]=],
  [=[string.gsub('a b c', '%w', function(c) if c ~= 'b' then return c:upper() end end)]=],
  [=[string.gsub('a b', '(%w)', function(c) return 3 end)]=],
  [=[string.gsub('a b', '(%w)', function(c) return true end)]=],
  [=[string.gsub('abc', '^.', 'X')]=],
  [=[string.gsub('abc', '^x', 'X')]=],
  [=[string.gsub('abc', '.', 1.5)]=],
  [=[string.gsub('abc', '.', nil)]=],
  [=[string.gsub('abc', '.', 'x', 'y')]=],
  [=[string.gsub('abc', '.', 'x', 1.5)]=],
  [=[string.gsub('a.b.c', '%.', '%%')]=],
  [=[('x'):rep(3)]=],
  [=[string.rep('ab', 3, ', ')]=],
  [=[string.rep('ab', 1, ', ')]=],
  [=[string.rep('ab', 0)]=],
  [=[string.rep('ab', -5, 'x')]=],
  [=[string.rep('', 5, '')]=],
  [=[string.rep('', 3, '-')]=],
  [=[string.rep('ab', 1 << 40)]=],
  [=[string.rep('ab', 2.5)]=],
  [=[string.rep({}, 2)]=],
  [=[after({1, 2, 3}, table.insert, 4)]=],
  [=[after({1, 2, 3}, table.insert, 1, 0)]=],
  [=[after({1, 2, 3}, table.insert, 4, 9)]=],
  [=[after({1, 2, 3}, table.insert, 5, 9)]=],
  [=[after({1, 2, 3}, table.insert, 0, 9)]=],
  [=[after({1, 2, 3}, table.insert, 1, 2, 3)]=],
  [=[after({1, 2, 3}, table.insert)]=],
  [=[table.insert(nil, 1)]=],
  [=[after({1, 2, 3}, table.remove)]=],
  [=[after({1, 2, 3}, table.remove, 1)]=],
  [=[after({1, 2, 3}, table.remove, 4)]=],
  [=[after({1, 2, 3}, table.remove, 5)]=],
  [=[after({}, table.remove)]=],
  [=[after({}, table.remove, 0)]=],
  [=[after({[0] = 'z'}, table.remove, 0)]=],
  [=[after({1, 2, 3, 4, 5}, table.move, 2, 4, 1)]=],
  [=[after({1, 2, 3, 4, 5}, table.move, 1, 3, 3)]=],
  [=[after({1, 2, 3}, table.move, 3, 1, 1)]=],
  [=[table.move({1, 2, 3}, 1, 3, 2, {})]=],
  [=[table.move({1, 2, 3}, 0, math.maxinteger, 1)]=],
  [=[table.move({1, 2, 3}, 1, 2, math.maxinteger)]=],
  [=[table.move({1, 2}, 1, 2, 1, 5)]=],
  [=[table.move(1, 1, 2, 1)]=],
  [=[after(setmetatable({}, {__index = function(t, k) return k * 10 end, __newindex = rawset, __len = function() return 3 end}), table.insert, 1, 'x')]=],
  [=[after(setmetatable({}, {__index = function(t, k) return k * 10 end, __newindex = rawset, __len = function() return 3 end}), table.remove, 1)]=],
}
)";

std::string reference()
{
    lua_State* L = luaL_newstate();
    // Opens the full standard library, so string and table functions here are Lua's own and set
    // the standard for the sandbox.
    luaL_openlibs(L);
    // Stays empty if the chunk fails, which the size check in the test turns into a stop.
    std::string out;
    // The same text as the sandbox runs, so that error lines agree.
    if (luaL_dostring(L, (std::string(cases) + "\nreturn (function() " + harness + " end)()").c_str()) != LUA_OK)
        ADD_FAILURE() << lua_tostring(L, -1);
    else
        out = lua_tostring(L, -1);
    // The pointer from lua_tostring belongs to the state and ends with it, so the text has been
    // copied into out by now. It holds no zero byte that could cut it short, since %q writes one
    // as \0.
    lua_close(L);
    return out;
}

std::string sandboxed()
{
    // Declared before the state that is built on it, so that it is destroyed after it.
    Section result;
    LuaSectionState state(result);
    // The text travels back as the error value.
    EXPECT_EQ(state.run(std::string(cases) + "\nerror((function() " + harness + " end)(), 0)"), 1);
    return state.message();
}

// Cuts at each line break and drops the break itself. A text with n breaks gives n + 1 lines, so
// an empty text gives one empty line and not none.
std::vector<std::string> splitLines(const std::string& text)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    // For "a\nb" the first search finds 1, stores "a" and moves start to 2; the next search finds
    // nothing and ends the loop.
    for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
        lines.push_back(text.substr(start, end - start));
    // What follows the last break, "b" in that example, has no break after it and is added here.
    lines.push_back(text.substr(start));
    return lines;
}

} // namespace

// The library functions that count their work give what Lua's own give,
// results and errors alike, case by case.
TEST(LuaBoundedLibrary, SameResultsAndErrorsAsLuasOwn)
{
    const std::vector<std::string> expected = splitLines(reference());
    const std::vector<std::string> actual = splitLines(sandboxed());
    // Two empty reports would split into one equal line each and pass; asking for more than 100
    // lines rules that out.
    ASSERT_GT(expected.size(), 100u);
    // Has to hold before the loop, which indexes actual by the size of expected.
    ASSERT_EQ(actual.size(), expected.size());
    // Each line begins with the source of its case, so a mismatch names the expression without
    // further output, and the loop goes on to report the others as well.
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(actual[i], expected[i]);
}
