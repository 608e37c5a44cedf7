#pragma once

struct lua_State;

// Replaces table.insert, table.remove, table.move, table.sort and
// table.concat by versions that give Lua 5.3's results and errors (positions
// checked as signed numbers) and charge their work through chargeScriptWork:
// a step per element moved or joined and per comparison, and a comparison of
// two texts a step per byte they have in common. table.unpack stays Lua's
// own, charged a step per value (LuaBoundedLibrary.h). The sort is a heap sort, so it ends after
// O(n log n) comparisons whatever the order function answers; equal elements
// may end in another order than Lua's, and an inconsistent order function
// leaves the elements in some order instead of raising. Order functions and
// __lt stay Lua calls, counted like any other. The table library must be open.
void openBoundedTable(lua_State* L);
