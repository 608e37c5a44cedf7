#pragma once

#include <vector>

#include "girderdesk/form/FormData.h"
#include "project/KQ4Model.h"

// The prestressing of the girders, from the tendon tables of the form.
namespace Girderdesk {

// One Tendon per girder of allspans (left to right), appended to the model's
// tendon list: the span tendons of every filled row of the vertical-bend
// table and, with more than one span, the pier-top tendons of every filled
// row of the pier table. The first girder's span count governs every girder.
// The plan-bend table is not used.
void tendon_crosswise(Spanwork::KQ4Model& model, const Rows& tendon_crosswisedata,
                      const Rows& tendon_negativedata, const Rows& tendon_PWdata,
                      const std::vector<std::vector<double>>& allspans);

// Reads every filled row of both tendon tables as a bridge of several spans
// does, raising the builder's BuildError for the first bad cell.
void checkTendonTables(const Rows& tendon_crosswisedata, const Rows& tendon_negativedata);

} // namespace Girderdesk
