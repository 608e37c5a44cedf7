/*
 * Runs the same Lua text in a plain Lua state and in LuaSectionState and requires both to write
 * the same lines, then checks how LuaSectionState counts steps. For the comparison, a list of
 * cases and the harness are joined into one chunk, each side hands its results back as one string,
 * and expectSameLines splits both strings and compares them by index. The other tests go through
 * runWithin, which gives a script a state of its own, a budget of steps and no time limit, and
 * returns the status and the message. No Lua state is shared between runs, so no test depends on
 * what another did to its globals.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include <lua.hpp>

#include "script/LuaBinding.h"
#include "script/ScriptRecords.h"

namespace {

// Evaluates every case with pcall and writes each result, tables by content,
// one line per case. It sorts keys itself; of the functions the sandbox
// replaces or charges it uses load, string.format and table.concat, which
// the cases check as well: a fault in them would show in every line.
const char* const harness = R"(
local function ser(v)
  local t = type(v)
  if t == 'table' then
    local keys = {}
    for k in pairs(v) do keys[#keys + 1] = k end
    for i = 2, #keys do
      local k, j = keys[i], i - 1
      while j >= 1 and tostring(keys[j]) > tostring(k) do keys[j + 1] = keys[j] j = j - 1 end
      keys[j + 1] = k
    end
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

// Lua source that sets the global cases, which the harness reads. Every entry must be an
// expression that compiles after 'return', because the harness asserts on load outside pcall and
// one bad entry would end the whole run; longer cases are therefore functions called on the spot.
// The [=[ ]=] brackets keep quotes, ]] and escapes as written, so '\0' becomes a zero byte only
// when load compiles the entry. An entry must not return a function or a coroutine: ser would
// write its address, which differs between the two states.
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
  -- Errors that Lua raises only when matching reaches the malformed part.
  [=[string.find('b', 'a%')]=],
  [=[string.find('b', 'a[')]=],
  [=[string.find('b', 'a%b')]=],
  [=[string.find('b', 'a%f')]=],
  [=[string.find('b', 'a%1')]=],
  [=[string.find('b', '(a')]=],
  [=[string.find('a', '(a')]=],
  [=[string.find('a', '(a)(')]=],
  [=[string.match('b', 'a)')]=],
  [=[string.match('a', 'a)')]=],
  [=[string.find('a)', ')')]=],
  [=[string.find('abc', '%0')]=],
  [=[string.find('abc', '(a)%2')]=],
  [=[string.find('abc', '(a%1)')]=],
  [=[string.find('x', '%bx')]=],
  [=[string.find('abc', '%f[]')]=],
  [=[string.find('abc', '%f[a')]=],
  [=[string.find('b', string.rep('(a)', 33))]=],
  [=[string.find(string.rep('a', 300), string.rep('(a)', 32))]=],
  -- At most 199 choices and captures pending at once.
  [=[string.find(string.rep('a', 300), string.rep('a?', 199))]=],
  [=[string.find(string.rep('a', 300), string.rep('a?', 200))]=],
  [=[string.find(string.rep('a', 300), string.rep('a?', 198) .. 'a*')]=],
  [=[string.find(string.rep('a', 300), string.rep('a?', 199) .. 'a*')]=],
  [=[string.find(string.rep('a', 300), string.rep('a?', 198) .. '(a)')]=],
  [=[string.find(string.rep('a', 300), string.rep('a?', 197) .. '(a)')]=],
  [=[string.find(string.rep('a', 300), string.rep('a?', 198) .. 'a-')]=],
  [=[string.find(string.rep('a', 300), string.rep('a?', 199) .. 'a-')]=],
  [=[string.find(string.rep('a', 300), string.rep('a?', 199) .. 'b*')]=],
  [=[string.find(string.rep('a', 300), string.rep('a?', 199) .. 'b?')]=],
  [=[string.find(string.rep('a', 300), string.rep('a?', 198) .. '()')]=],
  -- Sets, classes and items.
  [=[string.find('ab', '[a-]')]=],
  [=[string.find('a-b', '[%a-]', 2)]=],
  [=[string.find('-', '[%a-z]')]=],
  [=[string.find(']', '[]')]=],
  [=[string.find(']', '[]]')]=],
  [=[string.find('^', '[^]')]=],
  [=[string.find('^', '[^^]')]=],
  [=[string.find('a', '[^]]')]=],
  [=[string.find('a%', '[%]')]=],
  [=[string.find('a]', '[%]]')]=],
  [=[string.find('a', '[a%')]=],
  [=[string.find('-x"', '[!-%]]')]=],
  [=[string.find('(a(b)c', '%b()')]=],
  [=[string.find('||a|', '%b||')]=],
  [=[string.find('abc', '%f[b]')]=],
  [=[string.find('abc', '%f[%z]')]=],
  [=[string.find('abc', '%f[^%z]')]=],
  [=[string.find('x*y', 'x%f[*]*')]=],
  [=[string.find('ab', '(a)%1*')]=],
  [=[string.find('aab', '(a)%1')]=],
  [=[string.find('xx', '(x-)%1x')]=],
  [=[string.find('a', '$')]=],
  [=[string.find('a$', 'a$')]=],
  [=[string.find('a$', 'a$$')]=],
  [=[string.find('a$$', 'a$*')]=],
  [=[string.find('^a', '^^a')]=],
  [=[string.find('a', '^$')]=],
  [=[string.find('', '^$')]=],
  [=[string.find('a*', 'a**')]=],
  [=[string.find('a+b', 'a++b')]=],
  [=[string.find('abc', '.-$')]=],
  [=[string.find('abc', 'b?c')]=],
  [=[string.find('Xyz', '%u%l+')]=],
  [=[string.find('x1y2', '%D+')]=],
  [=[string.find('\1\2 x', '%c+')]=],
  [=[string.find('  x', '%s-x')]=],
  [=[string.find('x;y', '%P+')]=],
  [=[string.find('abz', '%x+')]=],
  [=[string.find('ab_', '%W')]=],
  [=[string.find('a b', '%G')]=],
  [=[string.find('abc', '%q')]=],
  [=[string.find('a%c', '%%')]=],
  [=[string.find('a\0.b', '\0.')]=],
  [=[string.find('say hello, hello world', 'hello w')]=],
  [=[string.find('aaab', 'aab')]=],
  [=[string.find('abc', 'b', math.mininteger)]=],
  [=[string.find('abc', 'b', math.maxinteger)]=],
  [=[string.find('', '', 0)]=],
  [=[string.find('abc', '', 4)]=],
  [=[string.find('abc', '', 5)]=],
  [=[string.match('abc', '()', 4)]=],
  [=[string.match('abc', '()', 5)]=],
  [=[string.find('abc', 'abcd', 1, true)]=],
  [=[string.find('abc', '', 2, true)]=],
  [=[string.find('a.b', '.', 1, 0)]=],
  [=[string.match('x', 'x', {})]=],
  [=[all('a', '(a')]=],
  [=[all('hello world from lua', '(%w+) ?')]=],
  [=[all('a=1, b=2', '((%w)=(%w))')]=],
  [=[string.gsub('a', '(a', 'x')]=],
  [=[string.gsub('a', '(a', '%1')]=],
  [=[string.gsub('a', '(a', '%0')]=],
  [=[string.gsub('a', '(a', {})]=],
  [=[string.gsub('abc', '^', '-')]=],
  [=[string.gsub('abc', '$', '-')]=],
  [=[string.gsub('abc', '^a*', '-')]=],
  [=[string.gsub('aaa', 'a-', '-')]=],
  [=[string.gsub('abc', '%f[%w]', '-')]=],
  [=[string.gsub('hello world', '%w+', '%0 %0', 1)]=],
  [=[string.gsub('abc', '', '-', 2)]=],
  [=[string.gsub('abc', 'b', '%%%1')]=],
  [=[string.gsub('abc', '(b)', '%1%', 1)]=],
  [=[string.gsub('abc', '(b)()', '%2')]=],
  [=[string.gsub('abc', '(b)', {b = 1.5})]=],
  [=[string.gsub('abc', '(b)', function(x) return 2^63 end)]=],
  [=[string.gsub('abc', 'b', true)]=],
  [=[string.gsub('abc', '.', nil, 'y')]=],
  [=[string.gsub('abc', 'b', 'x', -math.huge)]=],
  [=[string.gsub('abc', 'b', 'x', 2^53)]=],
  [=[string.gsub('x = 1, y = 22', '(%w+) = (%d+)', '%2 = %1')]=],
  [=[string.gsub('abc', '%w', '%0%0', 2)]=],
  [=[string.rep('x', 3, 4)]=],
  [=[string.rep(5, 2)]=],
  [=[string.rep('x', '2')]=],
  [=[string.rep('x', nil)]=],
  [=[string.rep('ab', 3, {})]=],
  [=[string.rep('ab', 1 << 30)]=],
  [=[string.rep('', 1 << 62, 'b')]=],
  [=[string.gmatch('x')]=],
  [=[string.gmatch('x', {})]=],
  [=[string.gsub('x', 'y')]=],
  -- Replacement functions that call gsub again, until Lua's C stack is full.
  [=[(function() local function f(c) return (string.gsub(c, '.', f)) end return f('x') end)()]=],
  [=[(function() local depth = 0 local function f(c) depth = depth + 1 return (string.gsub(c, '(.)(.-)$', f)) end local ok, e = pcall(f, 'xy') return ok, e, depth end)()]=],
  [=[(function() local t t = setmetatable({}, {__index = function(_, c) return (string.gsub(c, '%w+', t)) end}) return string.gsub('x', '%w+', t) end)()]=],
  [=[(function() local n = 0 local function f(c) n = n + 1 if n < 150 then return (string.gsub(c, '.', f)) end return 'y' end return string.gsub('x', '.', f), n end)()]=],
  [=[string.gsub(string.rep('ab', 5000), 'a', '%0%0%0')]=],
  -- A back-reference to a position capture never matches.
  [=[string.find('aa', '()a%1')]=],
  [=[string.find('abab', '()a-%1')]=],
  [=[string.gsub('aaa', '()a%1', '-')]=],
  -- A long set is read once.
  [=[string.find('xyz' .. string.rep('b', 10), '[' .. string.rep('a', 1000) .. 'z]')]=],
  [=[string.find('xyz', '[^' .. string.rep('a', 1000) .. 'xy]+')]=],
  [=[string.find('ab', '%f[' .. string.rep('x', 1000) .. 'b]')]=],
  -- table.sort: results, comparators and errors, the comparisons it makes in
  -- their order and where it reads and writes.
  [=[after({5, 2, 8, 1, 9, 3}, table.sort)]=],
  [=[after({'pear', 'apple', 'fig', 'banana'}, table.sort)]=],
  [=[after({5, 2, 8, 1, 9, 3}, table.sort, function(a, b) return a > b end)]=],
  [=[after({3, 3, 1, 2, 1}, table.sort)]=],
  [=[after({1.5, -2, 1 << 40, 0}, table.sort)]=],
  [=[after({}, table.sort)]=],
  [=[after({1}, table.sort, 5)]=],
  [=[table.sort({1, 2}, 5)]=],
  [=[table.sort(nil)]=],
  [=[table.sort({3, 'a'})]=],
  [=[table.sort({'a', 3})]=],
  [=[table.sort({{}, {}})]=],
  [=[table.sort({3, 1, 2}, function(a, b) error('no order') end)]=],
  [=[table.sort(setmetatable({}, {__len = function() return math.maxinteger end}))]=],
  [=[(function() local t, x = {}, 7 for i = 1, 300 do x = (x * 1103515245 + 12345) % 2147483648 t[i] = x end table.sort(t) return table.concat(t, ',') end)()]=],
  [=[(function() local t, x = {}, 7 for i = 1, 300 do x = (x * 1103515245 + 12345) % 2147483648 t[i] = x % 40 end table.sort(t, function(a, b) return a > b end) return table.concat(t, ',') end)()]=],
  [=[(function() local t, x = {}, 3 for i = 1, 100 do x = (x * 69069 + 1) % 4294967296 t[i] = string.format('%08x', x) end table.sort(t) return table.concat(t, ' ') end)()]=],
  [=[(function() local mt = {__lt = function(a, b) return a.v < b.v end} local t = {} for i, v in ipairs({3, 1, 2, 5, 4}) do t[i] = setmetatable({v = v}, mt) end table.sort(t) return t[1].v, t[2].v, t[3].v, t[4].v, t[5].v end)()]=],
  [=[table.sort({1, 2, 'x'})]=],
  [=[table.sort({'x', 1, 2})]=],
  [=[table.sort({1, {}, 2})]=],
  [=[table.sort({'a', 'b', 1, 'c', 2})]=],
  [=[table.sort({3, 1, 2}, function(a, b) error(a .. ' ' .. b, 0) end)]=],
  [=[table.sort({5, 9, 1, 7, 3}, function(a, b) if a == 1 or b == 1 then error(a .. ' ' .. b, 0) end return a < b end)]=],
  [=[table.sort({5, 4, 3, 2, 1, 6, 7, 8}, function() return true end)]=],
  [=[table.sort({5, 4, 3, 2, 1, 6, 7, 8}, function(a, b) return a <= b end)]=],
  [=[after({2, 1}, table.sort, function() return true end)]=],
  [=[after({3, 2, 1}, table.sort, function() return true end)]=],
  [=[after({4, 3, 2, 1}, table.sort, function() return false end)]=],
  [=[(function() local log, t = {}, {5, 3, 8, 1, 9, 2, 7, 4, 6, 0} table.sort(t, function(a, b) log[#log + 1] = a .. '<' .. b return a < b end) return table.concat(log, ' '), table.concat(t, ',') end)()]=],
  [=[(function() local log, t, x = {}, {}, 5 for i = 1, 99 do x = (x * 69069 + 1) % 65536 t[i] = x % 50 end table.sort(t, function(a, b) log[#log + 1] = a .. '<' .. b return a < b end) return #log, table.concat(log, ' '), table.concat(t, ',') end)()]=],
  [=[(function() local t = {} for i = 1, 60 do t[i] = {k = i % 4, i = i} end table.sort(t, function(a, b) return a.k < b.k end) local out = {} for i = 1, 60 do out[i] = t[i].i end return table.concat(out, ',') end)()]=],
  [=[(function() local t = {} for i = 1, 40 do t[i] = (i * 7) % 5 .. '' end table.sort(t) return table.concat(t, ',') end)()]=],
  [=[(function() local log, data = {}, {6, 2, 9, 4, 1, 8, 3, 7, 5, 0, 11, 10} local proxy = setmetatable({}, {__index = function(_, k) log[#log + 1] = 'r' .. k return data[k] end, __newindex = function(_, k, v) log[#log + 1] = 'w' .. k .. '=' .. v data[k] = v end, __len = function() return #data end}) table.sort(proxy) return table.concat(log, ' '), table.concat(data, ',') end)()]=],
  [=[(function() local n, t = 0, {} for i = 1, 30 do t[i] = 31 - i end local ok, e = pcall(table.sort, t, function(a, b) n = n + 1 if n > 40 then return true end return a < b end) return ok, e, n end)()]=],
  -- table.insert and table.remove check positions as signed numbers.
  [=[after(setmetatable({}, {__len = function() return -5 end}), table.insert, 1, 'x')]=],
  [=[after(setmetatable({}, {__len = function() return -5 end}), table.insert, -3, 'x')]=],
  [=[after(setmetatable({}, {__len = function() return -5 end}), table.insert, 'x')]=],
  [=[after(setmetatable({}, {__len = function() return -5 end}), table.remove, 1)]=],
  [=[after(setmetatable({}, {__len = function() return -5 end}), table.remove, -4)]=],
  [=[after(setmetatable({}, {__len = function() return -5 end}), table.remove, -5)]=],
  [=[after(setmetatable({}, {__len = function() return -5 end}), table.remove)]=],
  [=[after(setmetatable({}, {__len = function() return math.maxinteger end}), table.remove, 1)]=],
  [=[after(setmetatable({}, {__len = function() return math.maxinteger end}), table.remove, math.maxinteger)]=],
  [=[after(setmetatable({}, {__len = function() return math.mininteger end}), table.remove, 1)]=],
  [=[after(setmetatable({}, {__len = function() return math.maxinteger end}), table.insert, math.mininteger, 1)]=],
  [=[after(setmetatable({}, {__len = function() return math.maxinteger end, __newindex = function() end}), table.insert, 1)]=],
  [=[after({1, 2, 3}, table.remove, -1)]=],
  [=[after({1, 2, 3}, table.insert, 2, 'x', 'y')]=],
  [=[table.insert(setmetatable({}, {__index = {}, __newindex = {}}), 1)]=],
  [=[table.move('abc', 1, 2, 1, {})]=],
  [=[table.move({1, 2, 3}, 1, 3, 1, 5)]=],
  -- load: chunks of text, readers and their errors.
  [=[load('return 1 + 1')()]=],
  [=[load('x =')]=],
  [=[load(5)]=],
  [=[load({})]=],
  [=[load('return y', 'chunk', 't', {y = 7})()]=],
  [=[load((function() local parts, i = {'return ', '4', ' * 2'}, 0 return function() i = i + 1 return parts[i] end end)())()]=],
  [=[load(function() return {} end)]=],
  [=[load(function() error('reader fails') end)]=],
  [=[load('return 1', 'x', 'b')]=],
  [=[load('return 1', nil, 'b')]=],
  [=[load('return 1', 'x', 't')()]=],
  [=[load('return 1', 'x', 'bt')()]=],
  [=[load('return 1', 'x', 'x')]=],
  [=[load('return 1', 'x', '')]=],
  [=[load('return 1', 'x', 5)]=],
  [=[load('return 1', 'x', {})]=],
  [=[load('', 'x', 'b')]=],
  [=[load('\27Lua\83\0\25\147\r\n\26\n', 'x', 't')]=],
  [=[load('\27Lua\83\0\25\147\r\n\26\n', 'x', '')]=],
  [=[load((function() local given return function() if not given then given = true return 'return 2' end end end)(), 'r', 'b')]=],
  [=[load((function() local given return function() if not given then given = true return 'return 2' end end end)(), 'r', 't')()]=],
  [=[load(function() return nil end, 'r', 'b')]=],
  -- Metatables in use keep behaving as plain tables do.
  [=[(function() local mt = {} setmetatable({}, mt) mt[nil] = 1 end)()]=],
  [=[(function() local mt = {} setmetatable({}, mt) mt[0/0] = 1 end)()]=],
  [=[(function() local mt = {} local t = setmetatable({}, mt) mt.__index = function(_, k) return k end mt.a = 1 mt.a = nil mt[2.0] = 'two' local keys = 0 for k in pairs(mt) do keys = keys + 1 end return t.q, getmetatable(t) == mt, getmetatable(mt), keys, mt[2], rawget(mt, 'a') end)()]=],
  [=[(function() local mt = {} setmetatable({}, mt) return setmetatable(mt, nil) == mt, getmetatable(mt) end)()]=],
  [=[(function() local mt = {} setmetatable({}, mt) return mt < mt end)()]=],
  [=[(function() local mt = {} setmetatable({}, mt) return mt() end)()]=],
  [=[(function() local mt = {} setmetatable({}, mt) return mt .. 'x' end)()]=],
  [=[(function() local mt = {1, 2} setmetatable({}, mt) mt[3] = 3 return #mt, rawequal(mt, mt), mt == {}, tostring(mt):match('^table: ') ~= nil end)()]=],
  [=[(function() local Base = {} Base.__index = Base function Base.f() return 1 end local D = setmetatable({}, Base) D.__index = D local o = setmetatable({}, D) function D.g() return 2 end return o.f(), o.g(), getmetatable(D) == Base, getmetatable(Base) end)()]=],
  [=[(function() local s = getmetatable('') setmetatable({}, s) s.extra = 1 local r = ('x'):upper() s.extra = nil return r, getmetatable(s), s.__index == string end)()]=],
  [=[(function() local mt = setmetatable({}, {__newindex = function(t, k, v) rawset(t, k, v * 2) end}) setmetatable({}, mt) mt.a = 2 return mt.a end)()]=],
  [=[(function() local mt = {__metatable = 'locked'} local t = setmetatable({}, mt) return getmetatable(t), pcall(setmetatable, t, {}) end)()]=],
  [=[(function() local mt = {__pairs = function(t) return function() return nil end, t, nil end} local t = setmetatable({}, mt) local n = 0 for k in pairs(t) do n = n + 1 end mt.x = 1 return n end)()]=],
  [=[(function() local t = {} setmetatable(t, t) t.__index = function() return 'self' end return t.anything, getmetatable(t) == t end)()]=],
  [=[setmetatable({}, {}, 5) ~= nil]=],
  [=[setmetatable(1, {})]=],
  [=[setmetatable({})]=],
  [=[getmetatable()]=],
  [=[rawset({}, nil, 1)]=],
  [=[rawset({}, '__mode')]=],
  [=[rawset({}, '__mode', 'k').__mode]=],
  -- Protected calls and coroutines: results and errors as Lua gives them.
  [=[pcall(error, 'x')]=],
  [=[pcall(error, {})]=],
  [=[pcall(error)]=],
  [=[pcall(function(...) return select('#', ...), ... end, 1, nil, 3)]=],
  [=[pcall()]=],
  [=[pcall(1)]=],
  [=[pcall(pcall, error, 'x')]=],
  [=[xpcall(error, function(m) return 'handled: ' .. m end, 'x')]=],
  [=[xpcall(function(...) return ... end, error, 1, 2)]=],
  [=[xpcall(function() local x = nil + 1 end, function(m) return m end)]=],
  [=[xpcall(error, function(m) error(m) end, 'x')]=],
  [=[xpcall(error, function(m) return select('#', m), type(m) end, {})]=],
  [=[xpcall(error)]=],
  [=[xpcall(error, 5)]=],
  [=[xpcall()]=],
  [=[xpcall(xpcall, function(m) return 'outer ' .. m end, error, function(m) return 'inner ' .. m end, 'x')]=],
  [=[(function() local f = coroutine.wrap(function(a) local b = coroutine.yield(a + 1) return b * 2, 'end' end) return f(1), f(10) end)()]=],
  [=[coroutine.wrap(function() error('in wrap') end)()]=],
  [=[coroutine.wrap(function() error({}) end)()]=],
  [=[coroutine.wrap(function() error() end)()]=],
  [=[(function() local f = coroutine.wrap(function() end) f() return f() end)()]=],
  [=[coroutine.wrap(5)]=],
  [=[coroutine.wrap()]=],
  [=[coroutine.wrap(function() return pcall(coroutine.yield, 1) end)()]=],
  [=[(function() local f = coroutine.wrap(function() return pcall(function() coroutine.yield(1) error('after') end) end) f() return f() end)()]=],
  [=[(function() local co = coroutine.create(function(a, b) local c = coroutine.yield(a + b) error('e' .. c) end) return coroutine.resume(co, 1, 2), coroutine.resume(co, 3), coroutine.resume(co), coroutine.status(co) end)()]=],
  [=[coroutine.resume(5)]=],
  [=[coroutine.resume()]=],
  [=[coroutine.resume(coroutine.running())]=],
  [=[coroutine.wrap(function() return coroutine.resume(coroutine.running()) end)()]=],
  [=[(function() local f f = coroutine.wrap(function() return f() end) return f() end)()]=],
  [=[(function() local f f = coroutine.wrap(function() return f(1) end) return f() end)()]=],
  [=[select('#', coroutine.wrap(function(...) return ... end)(1, 2, nil))]=],
  -- Functions that walk a span or a count of their arguments, charged by it:
  -- positions as Lua reads them, and their errors named as the script called.
  [=[string.byte('hello')]=],
  [=[string.byte('hello', 2, 4)]=],
  [=[string.byte('hello', -3)]=],
  [=[string.byte('hello', -3, -1)]=],
  [=[string.byte('hello', 0, 10)]=],
  [=[string.byte('hello', -10, 2)]=],
  [=[string.byte('hello', 4, 2)]=],
  [=[string.byte('hello', 10)]=],
  [=[string.byte('', 1)]=],
  [=[string.byte(12345, 2, 3)]=],
  [=[string.byte('hello', math.mininteger, math.maxinteger)]=],
  [=[string.byte('x', '1', 1.0)]=],
  [=[string.byte({})]=],
  [=[(string.byte({}))]=],
  [=[('x'):byte({})]=],
  [=[string.byte('x', 'y')]=],
  [=[string.byte('x', 1, {})]=],
  [=[string.byte('x', 1.5)]=],
  [=[select('#', string.byte(string.rep('a', 5000), 1, -1))]=],
  [=[string.byte(string.rep('a', 2e6), 1, -1)]=],
  [=[table.unpack({1, 2, 3})]=],
  [=[table.unpack({1, 2, 3}, 2)]=],
  [=[table.unpack({1, 2, 3}, 2, 5)]=],
  [=[table.unpack({1, 2, 3}, -1, 1)]=],
  [=[table.unpack({1, 2, 3}, 3, 1)]=],
  [=[table.unpack({1, 2}, nil, 2)]=],
  [=[table.unpack({1, 2}, 1, nil)]=],
  [=[table.unpack({1, 2}, '2', 2.0)]=],
  [=[table.unpack({}, math.maxinteger, math.maxinteger)]=],
  [=[table.unpack({}, math.mininteger, math.maxinteger)]=],
  [=[table.unpack({}, 1, 1e7)]=],
  [=[select('#', table.unpack({}, 1, 5000))]=],
  [=[table.unpack('abc')]=],
  [=[table.unpack(nil)]=],
  [=[(table.unpack(nil))]=],
  [=[table.unpack()]=],
  [=[table.unpack({}, 'x')]=],
  [=[table.unpack({}, 1, 'x')]=],
  [=[table.unpack(setmetatable({}, {__index = function(t, k) return k * 2 end}), 1, 3)]=],
  [=[(function() local n = 0 local t = setmetatable({1, 2, 3}, {__len = function() n = n + 1 return 2 end}) local a, b, c = table.unpack(t) local d = table.unpack(t, 1, 3) return n, a, b, c, d end)()]=],
  [=[table.unpack(setmetatable({}, {__len = function() error('len') end}), {})]=],
  [=[table.unpack(setmetatable({}, {__len = function() error('len') end}))]=],
  [=[table.unpack(setmetatable({}, {__len = function() return 2.5 end}))]=],
  [=[table.unpack(setmetatable({}, {__len = function() return '2' end}))]=],
  [=[table.concat({1, 2.5, 'x'}, ', ')]=],
  [=[table.concat({1, 2, 3}, ', ', 2)]=],
  [=[table.concat({1, 2, 3}, ', ', 3, 2)]=],
  [=[table.concat({1, 2, 3}, 5)]=],
  [=[table.concat({1, 2, 3}, nil, nil, nil)]=],
  [=[table.concat({'a', 'b'}, '', '1', 2.0)]=],
  [=[table.concat({})]=],
  [=[table.concat({[math.maxinteger] = 'z', [math.maxinteger - 1] = 'y'}, '-', math.maxinteger - 1, math.maxinteger)]=],
  [=[table.concat({[math.mininteger] = 'a', [math.mininteger + 1] = 'b'}, '+', math.mininteger, math.mininteger + 1)]=],
  [=[table.concat({1, 2, {}})]=],
  [=[table.concat({true})]=],
  [=[table.concat({'a', nil, 'c'}, ',', 1, 3)]=],
  [=[table.concat({}, '', 2^40, 2^40)]=],
  [=[table.concat({}, '', 3000000000, 3000000000)]=],
  [=[table.concat({}, '', -1, -1)]=],
  [=[(table.concat({{}}))]=],
  [=[table.concat({1, 2, 3}, {}, 3, 2)]=],
  [=[table.concat({'a', 'b'}, '', 1.5)]=],
  [=[table.concat({'a', 'b'}, '', 'x')]=],
  [=[table.concat({'a', 'b'}, '', 1, 'x')]=],
  [=[table.concat()]=],
  [=[table.concat(nil)]=],
  [=[table.concat('abc')]=],
  [=[table.concat(setmetatable({}, {__index = function(t, k) return k end, __len = function() return 3 end}))]=],
  [=[table.concat(setmetatable({}, {__index = function(t, k) return k end}))]=],
  [=[table.concat(setmetatable({}, {__len = function() return 2.5 end}))]=],
  [=[table.concat(setmetatable({}, {__len = function() error('len') end}), {})]=],
  [=[(function() local n = 0 local t = setmetatable({'a', 'b'}, {__len = function() n = n + 1 return 2 end}) local s, u = table.concat(t), table.concat(t, '', 1, 2) return n, s, u end)()]=],
  [=[utf8.len('h\xC3\xA9llo')]=],
  [=[utf8.len('h\xC3\xA9llo', 3)]=],
  [=[utf8.len('h\xC3\xA9llo', -2)]=],
  [=[utf8.len('h\xC3\xA9llo', 2, -3)]=],
  [=[utf8.len('a\xffb')]=],
  [=[utf8.len('abc', 4)]=],
  [=[utf8.len('abc', 5)]=],
  [=[utf8.len('abc', 0)]=],
  [=[utf8.len('abc', -4)]=],
  [=[utf8.len('abc', 1, 4)]=],
  [=[utf8.len('abc', 1, -5)]=],
  [=[utf8.len('abc', 3, 1)]=],
  [=[utf8.len('x', 5)]=],
  [=[(utf8.len('x', 5))]=],
  [=[utf8.len({})]=],
  [=[utf8.len(123)]=],
  [=[utf8.len('abc', 'x')]=],
  [=[utf8.len('abc', 1.5)]=],
  [=[utf8.codepoint('h\xC3\xA9llo', 1, -1)]=],
  [=[utf8.codepoint('h\xC3\xA9llo', 2)]=],
  [=[utf8.codepoint('h\xC3\xA9llo', 3)]=],
  [=[utf8.codepoint('abc', 0)]=],
  [=[utf8.codepoint('abc', -5)]=],
  [=[utf8.codepoint('abc', 1, 4)]=],
  [=[utf8.codepoint('abc', 4)]=],
  [=[utf8.codepoint('abc', 4, 3)]=],
  [=[utf8.codepoint('abc', 3, 1)]=],
  [=[utf8.codepoint('abc', -1)]=],
  [=[utf8.codepoint('', 1)]=],
  [=[utf8.codepoint('a\xff', 1, 2)]=],
  [=[utf8.codepoint({})]=],
  [=[utf8.codepoint('abc', {})]=],
  [=[select('#', utf8.codepoint(string.rep('a', 5000), 1, -1))]=],
  [=[utf8.codepoint(string.rep('a', 2e6), 1, -1)]=],
  [=[utf8.offset('h\xC3\xA9llo', 3)]=],
  [=[utf8.offset('h\xC3\xA9llo', -2)]=],
  [=[utf8.offset('h\xC3\xA9llo', 0, 3)]=],
  [=[utf8.offset('abc', 1, 5)]=],
  [=[utf8.offset('abc', 1, 4)]=],
  [=[utf8.offset('abc', 1, 0)]=],
  [=[utf8.offset('abc', 1, -1)]=],
  [=[utf8.offset('abc', 1, -5)]=],
  [=[utf8.offset('abc', 5)]=],
  [=[utf8.offset('abc', 4)]=],
  [=[utf8.offset('abc', -4)]=],
  [=[utf8.offset('abc', -3)]=],
  [=[utf8.offset('abc', 0, 2)]=],
  [=[utf8.offset('a\x80', 1, 2)]=],
  [=[utf8.offset('a\x80', 0, 2)]=],
  [=[utf8.offset('a\x80\x80b', 2)]=],
  [=[utf8.offset('a\x80\x80b', -1)]=],
  [=[utf8.offset('abc')]=],
  [=[utf8.offset('abc', 1.5)]=],
  [=[utf8.offset({}, 1)]=],
  [=[(function() local t = {} for p, c in utf8.codes('h\xC3\xA9l\xE4\xB8\xADo') do t[#t + 1] = p .. ':' .. c end return table.concat(t, ' ') end)()]=],
  [=[(function() for p, c in utf8.codes('a\xff') do end end)()]=],
  [=[(function() for p, c in utf8.codes('ab\x80') do end end)()]=],
  [=[(function() local f, s, k = utf8.codes('ab\x80\x80c') return s, k, f(s, 2) end)()]=],
  [=[(function() local f = utf8.codes('x') return f('ab\x80\x80c', 1) end)()]=],
  [=[(function() local f = utf8.codes('x') return f('ab', 0), f('ab', -3), f('ab', 2), f('ab', 3), f('ab', 2.5), f('ab', '1') end)()]=],
  [=[(function() local f = utf8.codes('x') local r = f({}, 1) return r end)()]=],
  [=[(function() local f = utf8.codes('x') return f({}, 1) end)()]=],
  [=[utf8.codes({})]=],
  [=[string.format('%s|%5s|%-5s|%.2s|%.0s|%q', 'abc', 'de', 'f', 'ghij', 'klm', 'a\0b\n')]=],
  [=[string.format('%5s', 'a\0b')]=],
  [=[string.format('%s %d %5.1f', 1.5, '12', '2.25')]=],
  [=[string.format('%d', 'x')]=],
  [=[string.format('%s')]=],
  [=[string.format({})]=],
  [=[string.format('%y', 1)]=],
  [=[string.format('%.0s|%10.3s|', string.rep('x', 200), string.rep('y', 200))]=],
  [=[#string.format('%5s', string.rep('x', 200))]=],
  [=[string.packsize('i4 i8  d')]=],
  [=[string.packsize('s')]=],
  [=[string.packsize({})]=],
  [=[string.pack('>I2 z', 258, 'ab')]=],
  [=[string.pack('i17', 1)]=],
  [=[string.pack('z', 'a\0b')]=],
  [=[string.pack({})]=],
  [=[string.unpack('>I2 z', '\1\2ab\0')]=],
  [=[string.unpack('z', 'abc')]=],
  [=[string.unpack('z', 'ab\0cd', 4)]=],
  [=[string.unpack('zz', 'ab\0cd')]=],
  [=[string.unpack('i4', 'abc')]=],
  [=[string.unpack('b', 'abc', -1)]=],
  [=[string.unpack('b', 'abc', 5)]=],
  [=[string.unpack('b', {})]=],
  [=[string.unpack({}, 'x')]=],
  [=[string.unpack('z', 'abc', 0)]=],
  [=[string.unpack('z', 'abc', -10)]=],
  [=[string.unpack('z', 'abc', 5)]=],
  [=[os.date('!%Y-%m-%d %H:%M:%S', 86400 * 365)]=],
  [=[os.date('!*t', 3600)]=],
  [=[os.date('!%%|%a|%b', 0)]=],
  [=[os.date('!%Ez', 0)]=],
  [=[os.date({})]=],
  [=[tonumber('  0x1F  ')]=],
  [=[tonumber('1e3')]=],
  [=[tonumber('0x')]=],
  [=[tonumber(string.rep('1', 300))]=],
  [=[tonumber('z', 36)]=],
  [=[tonumber('  -ff  ', 16)]=],
  [=[tonumber('8', 8)]=],
  [=[tonumber('1', 99)]=],
  [=[tonumber('1', 1)]=],
  [=[tonumber('1', 2.5)]=],
  [=[tonumber(10, 16)]=],
  [=[tonumber(nil)]=],
  [=[tonumber()]=],
  [=[tonumber({})]=],
}
)";

// Cuts text at each newline and drops the newlines, so n of them give n + 1 strings, empty ones
// included. "a\n\nb" gives a, an empty string and b, and empty text gives one empty string.
// Keeping the empty strings matters because expectSameLines pairs lines by index.
std::vector<std::string> splitLines(const std::string& text)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    // Here start is the first character not yet taken and end is the next newline. For "ab\ncd"
    // the first pass finds end = 2, takes two characters from 0 and moves start to 3, just past
    // the newline; the next find fails and leaves "cd" for the push after the loop.
    for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
        lines.push_back(text.substr(start, end - start));
    // Runs for each text, so the result has at least one element and front() in expectSameLines is
    // defined. If the text ends in a newline, start equals its size, and there substr gives an
    // empty string and does not throw.
    lines.push_back(text.substr(start));
    return lines;
}

// Cases made by a generator that both runs give the same numbers: short
// patterns of every kind of item, quantified or not, well-formed or not,
// over short subjects of the bytes they name.
const char* const generatedCases = R"(
cases = {}
local seed = 20261216
local function pick(list)
  seed = (seed * 1103515245 + 12345) % 2147483648
  return list[seed // 65536 % #list + 1]
end
local atoms = {'a', 'b', '.', '%a', '%d', '%s', '%S', '[ab]', '[^a]', '[a-c]', '[%d-]', '[]a]', '%b()', '%bab',
               '%f[a]', '%f[%s]', '%f[^b]', '()', '(', ')', '%1', '%2', '^', '$', '%', '[', ']', '-', '%%', 'x'}
local quantifiers = {'', '', '', '*', '+', '-', '?'}
local letters = {'a', 'a', 'b', 'b', 'c', '(', ')', ' ', '1', 'x', '-', '%', ']'}
local calls = {'string.find(%s, %s)', 'string.match(%s, %s)', 'string.gsub(%s, %s, "<%%0>")', 'all(%s, %s)',
               'string.find(%s, %s, 3)', 'string.gsub(%s, %s, "%%1")', 'string.match(%s, %s, -2)'}
for i = 1, 3000 do
  local p, s = {}, {}
  for k = 1, pick({1, 2, 3, 4, 5, 6}) do p[k] = pick(atoms) .. pick(quantifiers) end
  for k = 1, pick({0, 1, 2, 3, 4, 5, 6, 7, 8}) do s[k] = pick(letters) end
  local subject, pattern = string.format('%q', table.concat(s)), string.format('%q', table.concat(p))
  cases[i] = string.format(pick(calls), subject, pattern)
end
)";

// Gives the text the harness writes under Lua's own libraries, the side taken as correct. On a Lua
// error it records a test failure and returns an empty string, which splitLines turns into a
// single line, so the minimum in expectSameLines stops the comparison.
std::string reference(const std::string& casesText)
{
    lua_State* L = luaL_newstate();
    // Opens the standard libraries, and nothing replaces their functions afterwards, so no count
    // of steps limits the cases here. A case must therefore end by itself or by an error of Lua's
    // own, as table.unpack does when asked for the whole range of integers.
    luaL_openlibs(L);
    std::string out;
    // The same text as the sandbox runs, so that error lines agree.
    if (luaL_dostring(L, (casesText + "\nreturn (function() " + harness + " end)()").c_str()) != LUA_OK)
        ADD_FAILURE() << lua_tostring(L, -1);
    else
        out = lua_tostring(L, -1);
    // Closing the state frees its strings, and lua_tostring returned a pointer to one of them, so
    // the text has to be copied into out before this. ADD_FAILURE does not leave the function, so
    // the state is closed after an error as well.
    lua_close(L);
    return out;
}

// Runs the same cases and harness in LuaSectionState and returns the message it leaves. What is
// put between casesText and the harness must hold the same single newline as in reference: errors
// raised through the harness's function after carry a line number of the joined chunk, and an
// extra line on one side would make those cases differ in that number alone.
std::string sandboxed(const std::string& casesText)
{
    // Needed to build the state; nothing reads it here, since the text comes back through
    // message(). It is declared before state and so is destroyed after it.
    Section result;
    // No limits are passed, so the whole list runs in one state under the limits LuaSectionState
    // has when none are given, and the cases draw on them together. If added cases used them up,
    // message() would hold an error in place of the lines.
    LuaSectionState state(result);
    // The text travels back as the error value.
    EXPECT_EQ(state.run(casesText + "\nerror((function() " + harness + " end)(), 0)"), 1);
    // A finished list gives status 1 as well, since it leaves through error; level 0 keeps Lua
    // from putting a position in front of the first line. The status thus does not tell a finished
    // run from one that failed early. The number of lines, checked in expectSameLines, does.
    return state.message();
}

// Runs casesText on both sides and compares the outputs line by line. The reference output must
// have more than least lines, so least has to be below the number of cases but well above 1, the
// count that an empty reference output gives. The ASSERT macros return from this function only, so
// a caller must not rely on the comparison having been completed.
void expectSameLines(const std::string& casesText, std::size_t least)
{
    // A line starts with the text of its case, except where a result contains a newline: ser
    // writes it with %q as a backslash and a real newline, so that case runs on into a further
    // line. Both outputs are cut the same way, so the indexes agree as long as the results do.
    const std::vector<std::string> expected = splitLines(reference(casesText));
    const std::vector<std::string> actual = splitLines(sandboxed(casesText));
    // Stops here when the reference run failed, because its empty text has become one empty line.
    // Without a floor, a list that shrank to almost nothing would still pass as equal.
    ASSERT_GT(expected.size(), least);
    // Has to hold before the loop, which indexes actual with positions of expected. When the
    // sandboxed run stops early, its output is an error message instead of the list, and printing
    // its first line shows the reason.
    ASSERT_EQ(actual.size(), expected.size()) << actual.front();
    // EXPECT lets the loop go on after a difference, so one run reports each line that differs,
    // and the case text at the start of the line tells which call it was.
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(actual[i], expected[i]);
}

} // namespace

// The library functions that count their work give what Lua's own give,
// results and errors alike, case by case.
TEST(LuaBoundedLibrary, SameResultsAndErrorsAsLuasOwn)
{
    // The list holds several hundred cases, so 100 leaves room to remove some and still rejects a
    // reference run that produced no list.
    expectSameLines(cases, 100);
}

// The generator uses 64-bit integers with products below 2^62, so both states build the same 3000
// cases. The first pick turns the seed 20261216 into 377359897; divided by 65536 that is 5758, and
// 5758 % 6 + 1 = 5 selects the fifth of {1, ..., 6}, so the first pattern has five items. The
// division drops the low bits, which repeat with a short period in such a generator. Picks share
// one seed, so adding or removing a pick changes the cases after it.
TEST(LuaBoundedLibrary, GeneratedPatternsGiveWhatLuasOwnGives)
{
    // With 3000 cases made, more than 2000 lines show that the reference worked through its list.
    // A pattern can come out malformed, for instance with a lone '(' or a '%' at its end, and then
    // the lines compare the error texts instead of positions and captures.
    expectSameLines(generatedCases, 2000);
}

namespace {

// What remains of a run once its Lua state is gone. Both members are values of their own, so a
// test can look at them after runWithin has returned.
struct Outcome {
    // The value that LuaSectionState::run returned. The tests take 0 as a script that ran to its
    // end and 1 as one that ended in an error, whether Lua raised it or the step limit did.
    int status;
    // The state's message after the run. Where a test expects status 1 it checks this text; where
    // it expects 0 it only prints the text if the status is wrong.
    std::string message;
};

// Runs script in a new state with a budget of steps, so nothing an earlier script used or changed
// affects it. The script's own text counts against the budget by its length, so the budget must
// leave room for it; apart from the long chunk that tests this very charge, the scripts are short
// next to a million steps.
Outcome runWithin(long long steps, const std::string& script)
{
    Section result;
    LuaScriptLimits limits;
    limits.instructions = steps;
    // Infinity is greater than any time a run can take, so a slow machine or a slow build cannot
    // end a script early and upset a test that expects the step limit or a normal end.
    limits.seconds = std::numeric_limits<double>::infinity();
    LuaSectionState state(result, limits);
    const int status = state.run(script);
    // The message is read after run has ended and is stored in the Outcome while state still
    // exists; state and result are destroyed as the function returns.
    return {status, state.message()};
}

} // namespace

// Work that grows faster than the data, or with the length of what is read
// or compared, runs into the budget of steps: each of these takes well over
// a million steps. The time limit is off, so only the step count can stop it.
TEST(LuaBoundedLibrary, EveryKindOfWorkIsCharged)
{
    // With 3000 letters a and '.-b', every start tries the rest of the text, about 3000 * 3000 / 2
    // = 4.5 million tries. Where one call stays below the budget, the script repeats it: three
    // walks over 9e5 elements make 2.7 million, while each walk keeps under the million values
    // that Lua's stack can take. An entry tests only the functions it calls, so another function
    // that walks its arguments needs an entry of its own.
    const char* const scripts[] = {
        "string.find(string.rep('a', 3000), '()a-%1')",
        "string.find(string.rep('a', 3000), '(a*)%1b')",
        "string.find(string.rep('a', 3000), '.-b')",
        "string.find(string.rep('a', 3000), 'a*a*b')",
        "string.find(string.rep('(', 3000), '%b()')",
        "string.find(string.rep('a', 3000), string.rep('a', 1000) .. 'b.')",
        "string.find(string.rep('a', 3000), string.rep('a', 1000) .. 'b', 1, true)",
        "string.find('x', string.rep('a', 2e6) .. '.')",
        "for w in string.gmatch(string.rep('a', 3000), 'a-b') do end",
        "string.gsub(string.rep('a', 3000), 'a-b', '')",
        "string.gsub(string.rep('a', 1e4), 'a', string.rep('x', 200))",
        "string.rep('x', 2e6)",
        "local s = string.rep('x', 1e6) table.sort({s, s, s, s})",
        "local t = {} for i = 1, 1e5 do t[i] = -i end table.sort(t, function(a, b) return a < b end)",
        "local t = setmetatable({}, {__len = function() return 1e7 end}) table.insert(t, 1, 0)",
        "table.remove(setmetatable({}, {__len = function() return 1e7 end}), 1)",
        "table.move({}, 1, 1e7, 2)",
        "load(string.rep(' ', 1e6))",
        "local n = 0 load(function() n = n + 1 if n <= 20 then return string.rep(' ', 1e5) end end)",
        // Walks over a span, a count or a format that the arguments give; s
        // is two million bytes made for some three thousand steps.
        "local s = string.rep(string.rep('a', 1000), 2000) utf8.len(s)",
        "local s = string.rep(string.rep('a', 1000), 2000) utf8.offset(s, 2e6)",
        "local s = string.rep(string.rep('a', 1000), 2000) for i = 1, 3 do utf8.codepoint(s, 1, 9e5) end",
        "local c = 'a' .. string.rep(string.rep('\\x80', 1000), 2000) local f = utf8.codes(c) f(c, 1)",
        "local s = string.rep(string.rep('a', 1000), 2000) for i = 1, 3 do string.byte(s, 1, 9e5) end",
        "for i = 1, 3 do table.unpack({}, 1, 9e5) end",
        "local t = {} for i = 1, 1e5 do t[i] = '' end for i = 1, 20 do table.concat(t) end",
        "local s = string.rep(string.rep('a', 1000), 2000) string.format('%.0s', s)",
        "local f = string.rep(string.rep(' ', 1000), 2000) string.packsize(f)",
        "local f = string.rep(string.rep(' ', 1000), 2000) string.pack(f)",
        "local f = string.rep(string.rep(' ', 1000), 2000) string.unpack(f, '')",
        "local s = string.rep(string.rep('a', 1000), 2000) string.unpack('z', s)",
        "os.date(string.rep(string.rep('x', 1000), 2000))",
        "local s = string.rep(string.rep('a', 1000), 2000) tonumber(s, 36)",
        "local s = string.rep(string.rep('1', 1000), 2000) tonumber(s)",
    };
    // Each script gets a new state and the full budget from runWithin, so the order of the list
    // does not matter and a failure does not hide those after it.
    for (const char* script : scripts) {
        // If a function did its walk without counting it, the script could finish inside this
        // budget and return 0. The long strings are made by repeating a string of 1000 bytes,
        // which is charged far less than a million steps, so it takes the walk over them to use
        // the budget up.
        const Outcome run = runWithin(1000000, script);
        EXPECT_EQ(run.status, 1) << script;
        // Status 1 alone would also fit an ordinary Lua error, such as a mistyped script or a
        // refused argument, so the message has to name the limit. The text may stand anywhere in
        // the message, which allows for a position in front of it.
        EXPECT_NE(run.message.find("script stopped: instruction limit exceeded"), std::string::npos)
            << script << "\n" << run.message;
    }
    // The script's own chunk is charged by its length before it is compiled.
    const Outcome chunk = runWithin(1000000, "--" + std::string(300000, ' '));
    // The chunk is a single Lua comment of 300,002 characters, so running it does nothing and only
    // its length can cost steps. It has fewer characters than the budget has steps, so the limit
    // is reached only if a character is charged at more than three steps.
    EXPECT_EQ(chunk.status, 1);
    // Compared whole, unlike the messages above: the limit is reached before a line of the script
    // runs, so no position stands in front of the text.
    EXPECT_EQ(chunk.message, "script stopped: instruction limit exceeded");
    // A set is read once, a step per byte, and tested in one step however
    // long it was written: string.rep and the reading cost a million steps,
    // the tests a thousand.
    for (const char* script : {"assert(string.find(string.rep('b', 1000), '[' .. string.rep('a', 5e5) .. 'b]') == 1)",
                               "assert(not string.find(string.rep('b', 1000), '%f[' .. string.rep('a', 5e5) .. ']'))"}) {
        // The budget leaves about 100,000 steps beyond the million for making and reading the set.
        // Reading its 500,000 bytes a second time would go over, and reading them again for each
        // of the 1000 subject bytes would take some 500 million. The first script needs the b that
        // stands last in the set; the second tries the frontier along the whole subject and finds
        // none.
        const Outcome run = runWithin(1100000, script);
        // Status 0 means that the assert inside the script held too, so this checks the answer of
        // the search along with its cost.
        EXPECT_EQ(run.status, 0) << script << "\n" << run.message;
    }
}

// An argument that Lua's own function refuses before it reads a text costs
// nothing, so the error is Lua's however long the text: s is two million
// bytes made for some three thousand steps.
TEST(LuaBoundedLibrary, RefusedArgumentsAreNotCharged)
{
    // Each call uses s, which the loop below defines in front of it. The positions 0 and -3e6 both
    // fall before the first byte of a text of 2,000,000 bytes, and the bases 99 and 1 lie on
    // either side of the range 2 to 36 that tonumber accepts. This local cases hides the string of
    // the same name in the unnamed namespace.
    const struct {
        const char* call;
        // The error without the chunk name and line that Lua puts in front of it, which is why the
        // loop searches for it and does not compare the whole message.
        const char* message;
    } cases[] = {
        {"string.unpack('z', s, 0)", "bad argument #3 to 'unpack' (initial position out of string)"},
        {"string.unpack('z', s, -3e6)", "bad argument #3 to 'unpack' (initial position out of string)"},
        {"tonumber(s, 99)", "bad argument #2 to 'tonumber' (base out of range)"},
        {"tonumber(s, 1)", "bad argument #2 to 'tonumber' (base out of range)"},
    };
    for (const auto& c : cases) {
        // The text consists of the digit 1, which is valid in each base that tonumber accepts, so
        // in those two calls the base is the only thing that can be refused.
        const std::string script = std::string("local s = string.rep(string.rep('1', 1000), 2000) ") + c.call;
        // Reading s at a step per byte would take two million steps, twice this budget. If the
        // charge came before the check of the argument, the run would stop with the message of the
        // limit instead.
        const Outcome run = runWithin(1000000, script);
        EXPECT_EQ(run.status, 1) << c.call;
        // Both outcomes, the refusal and the limit, end with status 1, so it is the message that
        // decides this test.
        EXPECT_NE(run.message.find(c.message), std::string::npos) << c.call << "\n" << run.message;
    }
}

// Whatever an order function answers, the sort ends, at most with Lua's
// error for an inconsistent one, with the same elements, and nothing it does
// to the list can make it read or write out of place.
TEST(LuaBoundedLibrary, SortEndsWhateverTheOrderFunctionSays)
{
    // Each order function sorts 2000 numbers and then 300 behind a proxy. The numbers repeat from
    // call to call: from x = 11 the first is (11 * 69069 + 1) % 1000 = 760. Equal length and sum
    // before and after show that elements were only moved, even if an error stopped the sort
    // halfway. An index outside 1 to 300 makes the proxy raise the index itself, which is not the
    // accepted error, so the script fails. The budget of 100 million ends a sort that would not
    // stop.
    const Outcome run = runWithin(100000000, R"(
        local function filled(n)
            local t, x = {}, 11
            for i = 1, n do x = (x * 69069 + 1) % 4294967296 t[i] = x % 1000 end
            return t
        end
        local function sum(t)
            local s = 0
            for i = 1, #t do s = s + t[i] end
            return s
        end
        local calls = 0
        for _, order in ipairs({
            function() return true end,
            function() return false end,
            function(a, b) calls = calls + 1 return calls % 3 == 0 end,
            function(a, b) return a <= b end,
        }) do
            local t = filled(2000)
            local before = sum(t)
            local ok, err = pcall(table.sort, t, order)
            assert(ok or err:find('invalid order function for sorting'), err)
            assert(#t == 2000 and sum(t) == before)
            -- Through a list that checks every place read or written.
            local data = filled(300)
            local list = setmetatable({}, {
                __index = function(_, k) assert(k >= 1 and k <= 300, k) return data[k] end,
                __newindex = function(_, k, v) assert(k >= 1 and k <= 300, k) data[k] = v end,
                __len = function() return 300 end})
            ok, err = pcall(table.sort, list, order)
            assert(ok or err:find('invalid order function for sorting'), err)
        end
        -- An order function that empties the list while it sorts.
        local t = filled(100)
        local ok = pcall(table.sort, t, function(a, b)
            for i = 1, #t do t[i] = nil end
            return (a or 0) < (b or 0)
        end)
        assert(ok)
        -- Sorted, whatever the order of equal elements.
        t = filled(3000)
        table.sort(t)
        for i = 2, #t do assert(t[i - 1] <= t[i]) end
        table.sort(t, function(a, b) return a > b end)
        for i = 2, #t do assert(t[i - 1] >= t[i]) end
    )");
    // The checks are asserts inside the script, so status 0 stands for all of them together. The
    // function that empties the list can later be handed nil, which is why it compares (a or 0)
    // with (b or 0); without that, its own error would make the pcall fail. The last loops compare
    // neighbours with <= and >=, since filled gives repeated values.
    EXPECT_EQ(run.status, 0) << run.message;
}

// The class sets a gmatch iterator points into outlive the functions that
// made them.
TEST(LuaBoundedLibrary, IteratorsKeepWhatTheyUse)
{
    // Both iterators are made before the four functions are removed from string, so afterwards the
    // script reaches the matcher only through them. Lua frees an object with a finalizer only in a
    // cycle after the one that calls the finalizer, so a single collection could leave such memory
    // in place. The pattern long is 40 sets in a row and takes exactly 40 characters: the 80 of xy
    // give two matches of 20 pairs, the 40 z give one, and the fourth call gives nil. string.rep
    // must stay, since the checks use it.
    const Outcome run = runWithin(100000000, R"(
        local long = string.rep('[%a%d]', 40)
        local it = string.gmatch('a1 b2 c3', '(%a)(%d)')
        local words = string.gmatch(string.rep('xy', 40) .. ' ' .. string.rep('z', 40), long)
        string.find, string.match, string.gmatch, string.gsub = nil, nil, nil, nil
        collectgarbage()
        collectgarbage()
        local t = {}
        for a, d in it do t[#t + 1] = a .. d end
        assert(table.concat(t, ',') == 'a1,b2,c3', table.concat(t, ','))
        assert(words() == string.rep('xy', 20) and words() == string.rep('xy', 20))
        assert(words() == string.rep('z', 40) and words() == nil)
    )");
    // The asserts compare the matches themselves, so an iterator that ran on but matched something
    // else also ends in status 1. If the pairs were wrong, the message is the joined list that
    // came out instead of a1,b2,c3.
    EXPECT_EQ(run.status, 0) << run.message;
}
