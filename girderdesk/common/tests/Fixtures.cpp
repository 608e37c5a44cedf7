/*
 * Writes minimal DXF drawings for tests and locates committed samples under the source directory.
 */
#include "girderdesk/common/tests/Fixtures.h"

#include <fstream>

#include "core/Text.h"
#include "girderdesk/common/Numbers.h"

namespace Girderdesk {

void writeGbkDrawing(const std::string& path, const std::vector<DrawnPolyline>& polylines)
{
    std::string text = "  0\nSECTION\n  2\nHEADER\n  9\n$ACADVER\n  1\nAC1015\n  0\nENDSEC\n"
                       "  0\nSECTION\n  2\nENTITIES\n";
    for (const DrawnPolyline& p : polylines) {
        // Group 90 carries the vertex count; the handle 2F repeats for each polyline.
        text += "  0\nLWPOLYLINE\n  5\n2F\n100\nAcDbEntity\n  8\n" + p.layer + "\n100\nAcDbPolyline\n 90\n"
                + numberText(static_cast<long long>(p.vertices.size())) + "\n 70\n0\n";
        for (const auto& [x, y] : p.vertices)
            text += " 10\n" + numberText(x) + "\n 20\n" + numberText(y) + "\n";
    }
    text += "  0\nENDSEC\n  0\nEOF\n";
    // The text is built in UTF-8 and converted whole, so layer names reach the file as code page
    // 936 bytes; binary mode keeps the line ends as LF.
    std::ofstream(path, std::ios::binary) << Spanwork::convertStrict(text, "UTF-8", "CP936").text;
}

std::string sample(const std::string& name)
{
    return std::string(SPANWORK_SOURCE_DIR) + "/girderdesk/tests/data/" + name;
}

} // namespace Girderdesk
