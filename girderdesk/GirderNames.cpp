/*
 * Names girders by position: indexes 0 to 3 of 4 give 左边梁, 中梁1, 中梁2 and 右边梁.
 */
#include "girderdesk/GirderNames.h"

#include "girderdesk/Numbers.h"

namespace Girderdesk {

std::string girderName(std::size_t index, std::size_t count)
{
    if (index == 0)
        return "左边梁";
    if (index + 1 == count)
        return "右边梁";
    return "中梁" + numberText(static_cast<long long>(index));
}

bool isEdgeGirder(const std::string& name) { return name == "左边梁" || name == "右边梁"; }

} // namespace Girderdesk
