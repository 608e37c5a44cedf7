/*
 * Runs the record contract on the second 28 structure records.
 */
#include "structure/tests/StructureRecords.h"

namespace contract {

INSTANTIATE_TYPED_TEST_SUITE_P(Structure, RecordContract, StructureRecordsPart2, NumberedFrom<28>);

} // namespace contract
