/*
 * Maps a response spectrum and its two nested rule parameter sets to and from JSON. The nested
 * sets are handled as values of their own through the RulePtr overload of fields.
 */
#include "analysis/ResponseSpectrum.h"

#include "core/Fields.h"

namespace Spanwork {

// A new ResponseSpectrum therefore starts with these texts in both hRulePtr and vRulePtr, while
// its own strings start empty.
RulePtr::RulePtr() : category("I0"), period("0.35"), g("0.005"), coefficient("1.0"), type("II"), level("乙") {}

template <class IO>
void fields(IO& io, FieldRef<IO, RulePtr>& rule)
{
    io.text("category", rule.category, Presence::Unchecked);
    io.rawText("g", rule.g);
    io.rawText("period", rule.period);
    io.rawText("coefficient", rule.coefficient);
    io.text("type", rule.type, Presence::Unchecked);
    io.text("level", rule.level, Presence::Unchecked);
}

template <class IO>
void fields(IO& io, FieldRef<IO, ResponseSpectrum>& s)
{
    io.usePresence(Presence::Unchecked);
    io.text("hRule", s.hRule);
    io.text("vRule", s.vRule);
    // The explicit Checked overrides the Unchecked set above for the two nested objects; the texts
    // around them keep Unchecked.
    io.value("hRulePtr", s.hRulePtr, Presence::Checked);
    io.value("vRulePtr", s.vRulePtr, Presence::Checked);
    io.text("hFunction", s.hFunction);
    io.text("vFunction", s.vFunction);
    io.text("calcDirection", s.calcDirection);
    io.text("combinationMethod", s.combinationMethod);
    io.text("directionCombination", s.directionCombination);
    io.text("effectRule", s.effectRule);
    io.rawText("vAngle", s.vAngle);
    io.text("oFfsetForce", s.oFfsetForce);
}

void to_json(json& j, const RulePtr& rule) { writeFields(j, rule); }

void from_json(const json& j, RulePtr& rule) { readFields(j, rule); }

void to_json(json& j, const ResponseSpectrum& spectrum) { writeFields(j, spectrum); }

void from_json(const json& j, ResponseSpectrum& spectrum) { readFields(j, spectrum); }

} // namespace Spanwork
