#pragma once

#include <vector>

#include "core/Export.h"

// Cosines and sines of n equal steps around the circle, entry i at angle
// i * (2 pi / n).
struct CircleTable {
    int count = 0;
    std::vector<double> cosValues;
    std::vector<double> sinValues;
};

// cos and sin of step i of n, from the process-wide table for n (built on
// first use, kept for the life of the process). The step taken is i mod n,
// also for a negative i; an n below 1 counts as 1.
SPANCORE_API double circleCos(int i, int n);
SPANCORE_API double circleSin(int i, int n);
