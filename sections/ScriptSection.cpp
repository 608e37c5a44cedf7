#include "sections/ScriptSection.h"

#include "core/Fields.h"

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

// Not built yet: script parts run through the script runner of the outline
// evaluation.
bool ScriptSection::GetRegions(double, Kq4Section*, Kq4SectionShape&) { return false; }

void ScriptSection::addScriptSection(const std::string& script)
{
    std::string::size_type start = 0;
    while (start < script.size()) {
        std::string::size_type end = script.find('\n', start);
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
