/*
 * Stores a construction joint and moves it to and from JSON. One fields template lists the keys
 * for both directions, so a key added there is written and read alike; writeToFile builds the same
 * object through toJson before it touches the file.
 */
#include "sections/ConstructionJoint.h"

#include "core/Fields.h"
#include "core/IDManager.h"
#include "core/JsonFile.h"

template <class IO>
void fields(IO& io, Spanwork::FieldRef<IO, ConstructionJoint>& c)
{
    io.usePresence(Spanwork::Presence::Fetch);
    io.text("strTitle", c.strTitle);
    io.text("applySection", c.applySection);
    io.value("bToLeft", c.bToLeft);
    io.rawText("subSectionName", c.subSectionName);
    io.rawText("strPos", c.strPos);
    io.value("id", c.id);
}

// Each new joint draws an id, but a copy keeps the id of its source.
ConstructionJoint::ConstructionJoint() : applySection("主截面"), id(Spanwork::drawID()) {}

void ConstructionJoint::setData(bool toLeft, const std::string& subSection, const std::string& pos,
                                const std::string& apply)
{
    bToLeft = toLeft;
    subSectionName = subSection;
    strPos = pos;
    applySection = apply;
}

void ConstructionJoint::toJson(nlohmann::json& obj) const { Spanwork::writeFields(obj, *this); }

void ConstructionJoint::fromJson(nlohmann::json& obj) { Spanwork::readFields(obj, *this); }

void ConstructionJoint::writeToFile(const std::string& path) const
{
    Spanwork::BuiltJson value;
    toJson(value.value);
    Spanwork::writeJsonFile(path, value.value);
}
