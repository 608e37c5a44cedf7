#pragma once

#include <array>
#include <string>
#include <vector>

#include "girderdesk/form/FormData.h"
#include "project/KQ4Model.h"
#include "sections/Kq4Section.h"

// The model's cross-sections: girder sections varying along the girder and
// the rectangular diaphragm sections. Every text is UTF-8.
namespace Girderdesk {

// The section values that the model builder hands to the section and rebar
// builders: the form's section data and the storage pair (total storage
// days, number of storage stages) as the construction row's texts.
struct SectionInput {
    SectionData values;
    std::array<std::string, 2> cunliang;
};

// The section of one girder, appended to the model's section list and
// returned. sectiontype names a T girder or a small box girder (another
// type gets no outline and no width lines); site is the left edge, the right
// edge or a middle girder, and any other text is laid out as a middle girder.
// spans in m from the girder's start.
Kq4Section createSection(Spanwork::KQ4Model& model, const std::string& sectiontype,
                         const std::string& sectionname, const SectionInput& sectiondata,
                         const std::vector<double>& spans, const std::string& site);

// A parameter holding maxV over the support zones (L1 from each girder end,
// L3 either side of each pier) and minV between them, with straight
// transitions over L2 and L4. The control points are added as computed.
void create_changeparam(Kq4Section& Section, double maxV, double minV, const std::vector<double>& spans, double L1,
                        double L2, double L3, double L4, const std::string& param, double defaultValude,
                        const std::string& remark);

// Parameters and outline of a T girder and of a small box girder.
void createTShapeSection(Kq4Section& Section, const SectionInput& sectiondata, const std::vector<double>& spans,
                         const std::string& site);
void createSmallBoxSection(Kq4Section& Section, const SectionInput& sectiondata, const std::vector<double>& spans,
                           const std::string& site);

// Rectangular diaphragm sections from [width D, height H] in mm, appended to
// the model's section list and returned: end and middle diaphragms, and the
// virtual diaphragms ([width, T1]) without temperature modes.
Kq4Section createHLSection(Spanwork::KQ4Model& model, const std::string& sectionname,
                           const std::array<double, 2>& sectiondata);
Kq4Section createXNHLSection(Spanwork::KQ4Model& model, const std::string& sectionname,
                             const std::array<double, 2>& sectiondata);

} // namespace Girderdesk
