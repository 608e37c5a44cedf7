/*
 * Runs the contract tests on the first part, numbered 0 to 23.
 */
#include "analysis/tests/AnalysisRecords.h"

namespace contract {

INSTANTIATE_TYPED_TEST_SUITE_P(Analysis, RecordContract, AnalysisRecordsPart1, NumberedFrom<0>);

} // namespace contract
