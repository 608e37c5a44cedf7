/*
 * Assigns the public statics their starting values directly and reaches the remaining counters
 * through the functions declared in detail. The order of the calls carries no data from one to the
 * next.
 */
#include "project/ProcessCounters.h"

#include "core/IDManager.h"
#include "project/SampleTypes.h"
#include "sections/Kq4Section.h"
#include "structure/ControlPolyLine.h"

namespace Spanwork {

// Defined beside the counters they reset, which their files keep to
// themselves.
namespace detail {
// Declared here by hand, so a definition that is renamed or takes other parameters shows up as an
// error at link time.
void resetValidCalWidthCounters();
void resetTendonRelLineCounter();
void resetSupportPositionCounter();
void resetStressCalPointCounter();
void resetSectionPartTitleCounter();
void resetShapeSectionCounter();
void resetRigidArmCounter();
void resetSectionPartNames();
} // namespace detail

void resetProcessCounters()
{
    KQSW_IDManager::maxID = 3000;
    KQSW_IDManager::autoCreateID = true;
    ControlPolyLine::maxTypeID = 1;
    Kq4Section::counter = 0;
    detail::resetSectionPartNames();
    Id_name::id_name.clear();
    detail::resetValidCalWidthCounters();
    detail::resetTendonRelLineCounter();
    detail::resetSupportPositionCounter();
    detail::resetStressCalPointCounter();
    detail::resetSectionPartTitleCounter();
    detail::resetShapeSectionCounter();
    detail::resetRigidArmCounter();
}

} // namespace Spanwork
