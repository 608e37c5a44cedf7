/*
 * Runs the RecordContract suite once for each type in CoreRecords.
 */
#include "core/tests/CoreRecords.h"

namespace contract {

INSTANTIATE_TYPED_TEST_SUITE_P(Core, RecordContract, CoreRecords);

} // namespace contract
