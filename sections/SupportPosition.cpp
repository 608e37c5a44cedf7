/*
 * Implements a support position that titles itself from a process-wide counter and keeps its
 * coordinates purely as texts. Construction draws the ID and the number; loading from JSON
 * afterwards works on a position that already has both.
 */
#include "sections/SupportPosition.h"

#include <atomic>

#include "core/Fields.h"
#include "core/IDManager.h"

namespace {

std::atomic<int32_t> counter{0};

} // namespace

// Declared where the process counters are reset together.
namespace Spanwork::detail {
// The counter is local to this file, so code elsewhere can restart the numbering only through this
// function.
void resetSupportPositionCounter() { counter = 0; }
} // namespace Spanwork::detail

template <class IO>
void fields(IO& io, Spanwork::FieldRef<IO, SupportPosition>& p)
{
    io.usePresence(Spanwork::Presence::Fetch);
    io.value("id", p.id);
    io.text("strTitle", p.strTitle);
    io.rawText("posX", p.posX);
    io.rawText("posY", p.posY);
}

SupportPosition::SupportPosition() : id(Spanwork::drawID())
{
    // The counter starts at 0, and the added 1 makes titles count from 1.
    strTitle = "支座位" + std::to_string(Spanwork::advanceCounter(counter, "the support position counter") + 1);
}

void SupportPosition::toJson(nlohmann::json& obj) const { Spanwork::writeFields(obj, *this); }

void SupportPosition::fromJson(nlohmann::json& obj) { Spanwork::readFields(obj, *this); }

// Stores the texts without parsing them, so a malformed coordinate is not noticed here.
void SupportPosition::setSupportPos(const std::string& x, const std::string& y)
{
    posX = x;
    posY = y;
}
