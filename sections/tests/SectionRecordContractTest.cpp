/*
 * Runs the contract suite over SectionRecordsPart1, whose 17 types take numbers 0 to 16.
 */
#include "sections/tests/SectionRecords.h"

namespace contract {

INSTANTIATE_TYPED_TEST_SUITE_P(Section, RecordContract, SectionRecordsPart1, NumberedFrom<0>);

} // namespace contract
