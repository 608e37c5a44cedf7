/*
 * Runs the contract suite over SectionRecordsPart2, numbering from 17 because SectionRecordsPart1
 * holds 17 types.
 */
#include "sections/tests/SectionRecords.h"

namespace contract {

INSTANTIATE_TYPED_TEST_SUITE_P(Section, RecordContract, SectionRecordsPart2, NumberedFrom<17>);

} // namespace contract
