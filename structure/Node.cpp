/*
 * Marks nodes with names and roles and carries them to and from JSON. The setters all end in
 * setSpecialName, so a node has one name however many roles it gets. One field list serves both
 * directions, with IO::writing telling it which way it runs.
 */
#include "structure/Node.h"

#include <cmath>
#include <utility>

#include "core/IDManager.h"
#include "core/Fields.h"

namespace Spanwork {

// A default-constructed node draws an ID even if from_json fills it afterwards; a copy repeats the
// source's id.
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

// Sets three flags along the chain: bSpanLine here, bStructBlock in setStructNode, bSpeNode in
// setSpecialName. No setter clears a flag, so later calls add roles and replace the name.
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

template <class IO>
void fields(IO& io, FieldRef<IO, Node>& node)
{
    io.usePresence(Presence::Unchecked);
    io.value("id", node.id, Presence::Checked);
    // The flags must come before the names, because on reading the conditions below test the
    // values just read.
    io.value("bSpeNode", node.bSpeNode);
    io.value("bStructBlock", node.bStructBlock);
    io.value("bSpanLine", node.bSpanLine);
    io.value("bXuanBiLine", node.bXuanBiLine);
    io.value("beginDist", node.beginDist);
    io.text("strBeginDist", node.strBeginDist);
    // A block boundary that is no special node writes its name but does not
    // read it back.
    if (IO::writing ? (node.bSpeNode || node.bStructBlock) : node.bSpeNode)
        io.text("specialName", node.specialName);
    if (node.bStructBlock) {
        io.text("StructNameLeft", node.StructNameLeft);
        io.text("StructNameRight", node.StructNameRight);
    }
    io.value("isOutLable", node.isOutLable);
    io.value("isReduceMoment", node.isReduceMoment);
    io.value("constraintWidth", node.constraintWidth);
    io.text("constraintPos", node.constraintPos);
    io.text("subWeb", node.subWeb);
    io.text("suddenChangeSection", node.suddenChangeSection);
    io.text("suddenChangeSubWeb", node.suddenChangeSubWeb);
    io.text("fitType", node.fitType);
    io.value("addWeight", node.addWeight);
    io.text("Section", node.Section);
    io.text("refAxis", node.refAxis);
    io.value("originPt", node.originPt);
    io.value("XAxis", node.XAxis);
    io.value("YAxis", node.YAxis);
    io.text("GJName", node.GJName);
}

void to_json(json& j, const Node& node) { writeFields(j, node); }

void from_json(const json& j, Node& node) { readFields(j, node); }

} // namespace Spanwork
