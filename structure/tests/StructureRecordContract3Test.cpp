/*
 * Runs the record contract on the last 26 structure records.
 */
#include "structure/tests/StructureRecords.h"

namespace contract {

INSTANTIATE_TYPED_TEST_SUITE_P(Structure, RecordContract, StructureRecordsPart3, NumberedFrom<56>);

} // namespace contract
