/*
 * Runs a stored Lua script against the section's parameters at one position and adds the regions
 * it draws to a shape. The parameter values are worked out first, while the caller's geometry lock
 * still holds; the lock is given up just for the run and taken back on return. One field list
 * serves both reading and writing.
 */
#include "sections/ScriptSection.h"

#include <string>
#include <vector>

#include "core/Fields.h"
#include "sections/Kq4Section.h"
#include "sections/SectionMutexes.h"
#include "sections/SectionScript.h"

template <class IO>
void fields(IO& io, Spanwork::FieldRef<IO, ScriptSection>& p)
{
    using namespace Spanwork;
    io.usePresence(Presence::Fetch);
    io.text("strScript", p.strScript);
    appendedTextList(io, "names", p.names, ListRead{Presence::Fetch, NonArray::Empty, ListMode::Append});
}

ScriptSection::ScriptSection()
{
    regionType = "脚本截面";
    className = "ScriptSection";
}

ScriptSection::~ScriptSection() = default;

void ScriptSection::toJson(nlohmann::json& obj) const { Spanwork::writeFields(obj, *this); }

void ScriptSection::fromJson(nlohmann::json& obj) { Spanwork::readFields(obj, *this); }

bool ScriptSection::GetRegions(double x, Kq4Section* section, Kq4SectionShape& shape)
{
    if (!section)
        return true;
    std::vector<std::string> names;
    std::vector<double> values;
    // x arrives in millimetres and calcParam takes metres, so 2500 goes in as 2.5.
    section->calcParam(names, values, x / 1000.0);
    // The run touches nothing of the section: the geometry evaluation that
    // called this lets other threads on meanwhile.
    const GeometryLockReleased released;
    // A failed script adds nothing; the part still counts as evaluated.
    evaluateSectionScript(strScript, names, values, shape.regionList);
    return true;
}

void ScriptSection::addScriptSection(const std::string& script)
{
    std::string::size_type start = 0;
    while (start < script.size()) {
        std::string::size_type end = script.find('\n', start);
        // A last line without its own newline still gets one: "a\nb" is stored as "a\nb\n", while
        // "a\n" gains no empty line.
        if (end == std::string::npos)
            end = script.size();
        strScript.append(script, start, end - start);
        strScript += '\n';
        start = end + 1;
    }
}

void ScriptSection::addScriptSection(const std::string& script, const std::vector<std::string>& names_)
{
    addScriptSection(script);
    names = names_;
}
