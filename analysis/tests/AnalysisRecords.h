#pragma once

// The analysis records registered in the contract suite: a sample with distinct
// values and the key set of the format for each.

#include "core/tests/RecordContract.h"
#include "structure/tests/StructureRecords.h"

namespace contract {

using namespace Spanwork;

using AnalysisRecords = testing::Types<HorPositionUI>;

} // namespace contract
