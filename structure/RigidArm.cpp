#include "structure/RigidArm.h"

#include "core/Fields.h"
#include "core/IDManager.h"
#include "core/NumberText.h"
#include "core/Text.h"
#include "core/Utf8.h"

namespace Spanwork {

namespace {

// Process-wide; reading a file advances it too. Only resetProcessCounters()
// puts it back.
std::atomic<int32_t> rigidArmNumber{1};

// Drops the last whole character: one UTF-8 sequence when the text is valid
// UTF-8, else one code page 936 character (a lead byte 81-FE takes the next
// byte with it), so a name is never cut inside a character.
void dropLastCharacter(std::string& text)
{
    if (text.empty())
        return;
    std::size_t last = 0;
    if (isValidUtf8(text)) {
        last = text.size() - 1;
        while (last > 0 && (static_cast<unsigned char>(text[last]) & 0xC0) == 0x80)
            --last;
    } else {
        for (std::size_t i = 0; i < text.size();) {
            last = i;
            const unsigned char c = static_cast<unsigned char>(text[i]);
            i += (c >= 0x81 && c <= 0xFE && i + 1 < text.size()) ? 2 : 1;
        }
    }
    text.erase(last);
}

} // namespace

// Declared where the process counters are reset together.
namespace detail {
void resetRigidArmCounter() { rigidArmNumber = 1; }
} // namespace detail

RigidArm::RigidArm()
    : id(drawID()), name("钢臂" + num_to_std_string(advanceCounter(rigidArmNumber, "the rigid-arm counter"), 0))
{
}

void RigidArm::addNode(const std::string& structName, const std::string& nodeName)
{
    if (nodeGroup.empty()) {
        nodeGroup = structName + "." + nodeName;
        return;
    }
    std::string structure = structName;
    if (hasAsciiCharacter(structure, 'P'))
        dropLastCharacter(structure);
    nodeGroup += "@" + structure + "." + nodeName;
}

template <class IO>
void fields(IO& io, FieldRef<IO, RigidArm>& arm)
{
    io.value("id", arm.id);
    io.text("name", arm.name, Presence::Unchecked);
    io.text("nodeGroup", arm.nodeGroup, Presence::Unchecked);
}

void to_json(json& j, const RigidArm& arm) { writeFields(j, arm); }

void from_json(const json& j, RigidArm& arm) { readFields(j, arm); }

} // namespace Spanwork
