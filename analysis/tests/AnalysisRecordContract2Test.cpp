/*
 * Runs the contract tests on the second part, numbered 24 to 46.
 */
#include "analysis/tests/AnalysisRecords.h"

namespace contract {

INSTANTIATE_TYPED_TEST_SUITE_P(Analysis, RecordContract, AnalysisRecordsPart2, NumberedFrom<24>);

} // namespace contract
