#pragma once

#include <cmath>
#include <cstdint>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "core/Export.h"
#include "structure/Point.h"

namespace Spanwork {

// One node of a component: a position along the control line with the marks
// and names the project file carries for it.
class SPANCORE_API Node {
public:
    // Draws an ID.
    Node();
    // Moving copies: a node moved from keeps its values.
    Node(const Node&) = default;
    Node& operator=(const Node&) = default;
    ~Node() = default;

    // The setters store the name unchanged.
    void setSpecialName(std::string name);
    void setSpanNode(std::string name);
    void setSpanAndStructNode(std::string name);
    void setStructNode(std::string name);

    // Node order: position text "0" first, "L" last, the rest by position
    // (NaN positions after all numbers). A strict weak order, so two "0"
    // texts are equivalent rather than each before the other.
    // Inline: sorts and look-ups call it once per node pair.
    static bool isBefore(const Node& a, const Node& b)
    {
        if (isOneChar(a.strBeginDist, 'L'))
            return false;
        if (isOneChar(b.strBeginDist, 'L'))
            return true;
        const bool bIsStart = isOneChar(b.strBeginDist, '0');
        if (isOneChar(a.strBeginDist, '0'))
            return !bIsStart;
        if (bIsStart)
            return false;
        if (std::isnan(a.beginDist))
            return false;
        if (std::isnan(b.beginDist))
            return true;
        return a.beginDist < b.beginDist;
    }

    // BeamGJ's sort moves nodes member by member (relocate in BeamGJ.cpp):
    // a new member is moved there too.
    int32_t number = 0; // never written or read
    int64_t id = 0;
    std::string strBeginDist;
    double beginDist = -1.0;
    bool bSpeNode = false;
    bool bStructBlock = false;
    std::string StructNameLeft;
    std::string StructNameRight;
    std::string specialName;
    bool isOutLable = false;
    bool bSpanLine = false;
    bool bXuanBiLine = false;
    bool isReduceMoment = false;
    std::string Section;
    std::string suddenChangeSection;
    std::string fitType;
    double constraintWidth = 0.0;
    std::string constraintPos;
    std::string subWeb;
    std::string suddenChangeSubWeb;
    double addWeight = 0.0;
    std::string refAxis;
    Point originPt;
    Direct XAxis{1.0, 0.0, 0.0};
    Direct YAxis{0.0, 1.0, 0.0};
    std::string GJName;

private:
    static bool isOneChar(const std::string& text, char c) { return text.size() == 1 && text[0] == c; }
};

SPANCORE_API void to_json(nlohmann::json& j, const Node& node);
SPANCORE_API void from_json(const nlohmann::json& j, Node& node);

} // namespace Spanwork
