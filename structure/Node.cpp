#include "structure/Node.h"

#include <cmath>
#include <utility>

#include "core/IDManager.h"
#include "core/Json.h"

namespace Spanwork {

Node::Node() : id(drawID()), fitType("直线"), constraintPos("梁底"), refAxis("随全局") {}

void Node::setSpecialName(std::string name)
{
    bSpeNode = true;
    specialName = std::move(name);
}

void Node::setSpanNode(std::string name)
{
    bSpanLine = true;
    setSpecialName(std::move(name));
}

void Node::setSpanAndStructNode(std::string name)
{
    bSpanLine = true;
    setStructNode(std::move(name));
}

void Node::setStructNode(std::string name)
{
    bStructBlock = true;
    setSpecialName(std::move(name));
}

bool Node::isBefore(const Node& a, const Node& b)
{
    if (a.strBeginDist == "L")
        return false;
    if (b.strBeginDist == "L")
        return true;
    const bool bIsStart = b.strBeginDist == "0";
    if (a.strBeginDist == "0")
        return !bIsStart;
    if (bIsStart)
        return false;
    if (std::isnan(a.beginDist))
        return false;
    if (std::isnan(b.beginDist))
        return true;
    return a.beginDist < b.beginDist;
}

void to_json(json& j, const Node& node)
{
    writeValue(j, "id", node.id);
    writeValue(j, "bSpeNode", node.bSpeNode);
    writeValue(j, "bStructBlock", node.bStructBlock);
    writeValue(j, "bSpanLine", node.bSpanLine);
    writeValue(j, "bXuanBiLine", node.bXuanBiLine);
    writeValue(j, "beginDist", node.beginDist);
    writeText(j, "strBeginDist", node.strBeginDist);
    if (node.bSpeNode || node.bStructBlock)
        writeText(j, "specialName", node.specialName);
    if (node.bStructBlock) {
        writeText(j, "StructNameLeft", node.StructNameLeft);
        writeText(j, "StructNameRight", node.StructNameRight);
    }
    writeValue(j, "isOutLable", node.isOutLable);
    writeValue(j, "isReduceMoment", node.isReduceMoment);
    writeValue(j, "constraintWidth", node.constraintWidth);
    writeText(j, "constraintPos", node.constraintPos);
    writeText(j, "Section", node.Section);
    writeText(j, "subWeb", node.subWeb);
    writeText(j, "suddenChangeSection", node.suddenChangeSection);
    writeText(j, "suddenChangeSubWeb", node.suddenChangeSubWeb);
    writeText(j, "fitType", node.fitType);
    writeValue(j, "addWeight", node.addWeight);
    writeText(j, "refAxis", node.refAxis);
    writeValue(j, "originPt", node.originPt);
    writeValue(j, "XAxis", node.XAxis);
    writeValue(j, "YAxis", node.YAxis);
    writeText(j, "GJName", node.GJName);
}

void from_json(const json& j, Node& node)
{
    const Presence u = Presence::Unchecked;
    readValue(j, "id", node.id);
    readValue(j, "bSpeNode", node.bSpeNode, u);
    readValue(j, "bStructBlock", node.bStructBlock, u);
    readValue(j, "bSpanLine", node.bSpanLine, u);
    readValue(j, "bXuanBiLine", node.bXuanBiLine, u);
    readValue(j, "beginDist", node.beginDist, u);
    readText(j, "strBeginDist", node.strBeginDist, u);
    // A block boundary that is no special node writes its name but does not
    // read it back.
    if (node.bSpeNode)
        readText(j, "specialName", node.specialName, u);
    if (node.bStructBlock) {
        readText(j, "StructNameLeft", node.StructNameLeft, u);
        readText(j, "StructNameRight", node.StructNameRight, u);
    }
    readValue(j, "isOutLable", node.isOutLable, u);
    readValue(j, "isReduceMoment", node.isReduceMoment, u);
    readValue(j, "constraintWidth", node.constraintWidth, u);
    readText(j, "constraintPos", node.constraintPos, u);
    readText(j, "subWeb", node.subWeb, u);
    readText(j, "suddenChangeSection", node.suddenChangeSection, u);
    readText(j, "suddenChangeSubWeb", node.suddenChangeSubWeb, u);
    readText(j, "fitType", node.fitType, u);
    readValue(j, "addWeight", node.addWeight, u);
    readText(j, "Section", node.Section, u);
    readText(j, "refAxis", node.refAxis, u);
    readValue(j, "originPt", node.originPt, u);
    readValue(j, "XAxis", node.XAxis, u);
    readValue(j, "YAxis", node.YAxis, u);
    readText(j, "GJName", node.GJName, u);
}

} // namespace Spanwork
