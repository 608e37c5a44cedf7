#pragma once

#include <string>
#include <vector>

#include "sections/BaseSectionData.h"

// An outline drawn by a Lua script.
class SPANCORE_API ScriptSection : public BaseSectionData {
public:
    ScriptSection();
    ScriptSection(const ScriptSection&) = default;
    ScriptSection(ScriptSection&&) = default;
    ScriptSection& operator=(const ScriptSection&) = default;
    ScriptSection& operator=(ScriptSection&&) = default;
    ~ScriptSection() override;

    void toJson(nlohmann::json& obj) const override;
    // "names" is appended to, not replaced.
    void fromJson(nlohmann::json& obj) override;
    // Runs the script against the section's parameters at x (mm) and appends
    // one region per script region with points; true also when it fails.
    bool GetRegions(double x, Kq4Section* section, Kq4SectionShape& shape) override;

    // Appends each line of script followed by "\n" (a '\r' before it stays).
    void addScriptSection(const std::string& script);
    // The same, then names replaces the held names.
    void addScriptSection(const std::string& script, const std::vector<std::string>& names);

    std::string strScript;
    std::vector<std::string> names;
};
