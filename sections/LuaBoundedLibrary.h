#pragma once

struct lua_State;

// Replaces the library functions whose C loops no hook can interrupt by
// versions that behave alike and charge their work through
// chargeScriptWork: string.find, string.match, string.gmatch and string.gsub
// (one step per pattern item tried, per character scanned or compared and per
// replacement character), string.rep (one step per repetition) and
// table.insert, table.remove and table.move (one step per element moved).
// The string and table libraries must be open.
void openBoundedLibrary(lua_State* L);

// Charges steps of library work to the running script and checks its time;
// raises the script's stop error (does not return) once either is spent.
// Defined by the owner of the state (LuaBinding.cpp).
void chargeScriptWork(lua_State* L, long long steps);
