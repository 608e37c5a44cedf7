#pragma once

// Fills a circle table; the library keeps its tables itself. Internal: not
// exported.

#include "sections/CircleTable.h"

// Fills table for n steps.
void buildCircleTable(CircleTable& table, int n);
