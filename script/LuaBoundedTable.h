#pragma once

struct lua_State;

// Replaces table.insert, table.remove, table.move, table.sort and
// table.concat by versions that give Lua 5.3's results and errors (positions
// checked as signed numbers) and charge their work through chargeScriptWork:
// a step per element moved or joined and per comparison, and a comparison of
// two texts a step per byte they have in common. table.unpack stays Lua's
// own, charged a step per value (LuaBoundedLibrary.h). The sort is Lua
// 5.3's quicksort, so that it compares, reads and writes in Lua's order and
// raises Lua's errors, "invalid order function for sorting" among them; only
// once a split has come out lopsided are its pivots taken at random places,
// as Lua's are. Order functions and __lt stay Lua calls, counted like any
// other. The table library must be open.
void openBoundedTable(lua_State* L);
