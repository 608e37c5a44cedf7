/*
 * Implements a tendon reference line with its own ID, a title numbered from a process-wide
 * counter, a layout type and a position in texts. Construction supplies the ID, title and default
 * type; setData or fromJson then fills in the rest.
 */
#include "sections/TendonRelLine.h"

#include <atomic>

#include "core/Fields.h"
#include "core/IDManager.h"

namespace {

std::atomic<int32_t> counter{0};

} // namespace

// Declared where the process counters are reset together.
namespace Spanwork::detail {
void resetTendonRelLineCounter() { counter = 0; }
} // namespace Spanwork::detail

template <class IO>
void fields(IO& io, Spanwork::FieldRef<IO, TendonRelLine>& l)
{
    io.usePresence(Spanwork::Presence::Fetch);
    io.value("id", l.id);
    io.text("strTitle", l.strTitle);
    io.text("strType", l.strType);
    io.rawText("posX", l.posX);
    io.rawText("posY", l.posY);
    // Handled as a number like id, not through the text calls used for the position.
    io.value("strAngle", l.strAngle);
}

// The default type is stored data that ends up in the JSON, so changing the wording changes what
// is written.
TendonRelLine::TendonRelLine() : id(Spanwork::drawID()), strType("横竖向布置")
{
    strTitle = "钢束位" + std::to_string(Spanwork::advanceCounter(counter, "the tendon line counter") + 1);
}

void TendonRelLine::toJson(nlohmann::json& obj) const { Spanwork::writeFields(obj, *this); }

void TendonRelLine::fromJson(nlohmann::json& obj) { Spanwork::readFields(obj, *this); }

// The first argument is the type here but the x text in the two-argument form.
void TendonRelLine::setData(const std::string& type, const std::string& x, const std::string& y, double angle)
{
    strType = type;
    posX = x;
    posY = y;
    strAngle = angle;
}

void TendonRelLine::setData(const std::string& x, const std::string& y)
{
    posX = x;
    posY = y;
}
