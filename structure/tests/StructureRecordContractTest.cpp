/*
 * Runs the record contract on the first 28 structure records.
 */
#include "structure/tests/StructureRecords.h"

namespace contract {

INSTANTIATE_TYPED_TEST_SUITE_P(Structure, RecordContract, StructureRecordsPart1, NumberedFrom<0>);

} // namespace contract
