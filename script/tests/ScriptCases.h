#pragma once

#include <string>

// Scripts that the tests and the benchmark share.

// 2^(p-1)+1 non-integral floats that Lua 5.3's float hash puts in one chain
// once the table t grows to 2^p nodes: the rehash of the one assignment
// that grows it costs their count squared, where no hook runs.
inline std::string collidingFloatKeys(int p)
{
    return "local P = " + std::to_string(p) +
           "\nlocal M, N, k, t = 2^P-1, 2^(P-1)+1, 0, {}\n"
           "for e = 31, -2000, -1 do\n"
           "  local ni = 2^30 + ((12345 - e) - 2^30) % M\n"
           "  while ni < 2^31 and k < N do k = k+1; t[(ni+0.5)*2.0^(e-31)] = true; ni = ni+M end\n"
           "  if k >= N then break end\n"
           "end\n";
}

// Classes as scripts write them: count classes whose metatables have a base
// as their own metatable, objects made and asked for a point, and the
// averages set as the first point (corners sets a rectangle of four).
inline std::string classesScript(int count, int objects, bool corners = false)
{
    return "local Base = {}\nBase.__index = Base\n"
           "function Base.new(cls, x, y) return setmetatable({x = x, y = y}, cls) end\n"
           "function Base:scaled(f) return self.x * f, self.y * f end\n"
           "local classes = {}\n"
           "for c = 1, " + std::to_string(count) + " do\n"
           "  local C = setmetatable({}, Base)\n  C.__index = C\n  C.factor = c\n"
           "  function C:point() return self:scaled(self.factor) end\n"
           "  classes[c] = C\nend\n"
           "local sx, sy, n = 0, 0, 0\n"
           "for i = 1, " + std::to_string(objects) + " do\n"
           "  local o = Base.new(classes[i % #classes + 1], i % 7, i % 5)\n"
           "  local x, y = o:point()\n  sx, sy, n = sx + x, sy + y, n + 1\nend\n" +
           (corners ? "local corners = {{0, 0}, {sx / n, 0}, {sx / n, sy / n}, {0, sy / n}}\n"
                      "for i, c in ipairs(corners) do\n"
                      "  Section0.Region[1].Point[i].x = c[1]\n  Section0.Region[1].Point[i].y = c[2]\nend\n"
                    : "Section0.Region[1].Point[1].x = sx / n\nSection0.Region[1].Point[1].y = sy / n\n");
}
