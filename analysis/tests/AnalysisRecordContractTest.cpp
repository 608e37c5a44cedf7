#include "analysis/tests/AnalysisRecords.h"

namespace contract {

INSTANTIATE_TYPED_TEST_SUITE_P(Analysis, RecordContract, AnalysisRecords);

} // namespace contract
