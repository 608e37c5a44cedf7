#pragma once

struct lua_State;

// Replaces the library functions whose C loops no hook can interrupt by
// versions of this library that give Lua 5.3's results and errors and charge
// their work through chargeScriptWork: string.find, string.match,
// string.gmatch and string.gsub (a step per pattern byte read, per test of a
// pattern item and per byte a test compares, scans or skips, and per
// replacement byte), string.rep (a step per repetition) and table.insert,
// table.remove, table.move (a step per element moved), table.sort (a step
// per comparison, and per byte two texts have in common) and table.concat
// (LuaBoundedTable.h). The functions whose loops walk a span, a count or a
// format that their arguments give are wrapped: the wrapper charges the
// steps and runs Lua's own function (a step per byte that utf8.len,
// utf8.codepoint and utf8.offset walk and that the utf8.codes iterator
// skips, per result of string.byte and table.unpack, per byte of the text
// arguments of string.format, of the format of string.pack,
// string.packsize, string.unpack and os.date and of the text that tonumber
// converts, and per byte that string.unpack may search for a zero). The
// base, string, table, utf8 and os libraries must be open. The helpers it
// charges and wraps with are ScriptWork.h's.
void openBoundedLibrary(lua_State* L);
