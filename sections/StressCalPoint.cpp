/*
 * Implements a stress point that numbers itself on construction and holds its position both as
 * texts and as numbers. The constructor draws an ID and takes the next number from a counter
 * shared by the whole process. Copying a point copies its ID and title and takes no new ones.
 */
#include "sections/StressCalPoint.h"

#include <atomic>

#include "core/Fields.h"
#include "core/Format.h"
#include "core/IDManager.h"

namespace {

std::atomic<int32_t> counter{0};

} // namespace

// Declared where the process counters are reset together.
namespace Spanwork::detail {
// Affects later titles only: points that already exist keep theirs, so a number can then occur
// twice.
void resetStressCalPointCounter() { counter = 0; }
} // namespace Spanwork::detail

template <class IO>
void fields(IO& io, Spanwork::FieldRef<IO, StressCalPoint>& p)
{
    io.usePresence(Spanwork::Presence::Fetch);
    io.text("strTitle", p.strTitle);
    io.text("applySection", p.applySection);
    io.rawText("posX", p.posX);
    io.rawText("posY", p.posY);
    // Read from their own keys and not parsed again from posX and posY.
    io.value("dx", p.dx);
    io.value("dy", p.dy);
    io.value("bCalMain", p.bCalMain);
    io.value("bAutoCalcShear", p.bAutoCalcShear);
    io.value("id", p.id);
}

// Runs before any fromJson, so a loaded point has also used up an ID and a number.
StressCalPoint::StressCalPoint() : id(Spanwork::drawID())
{
    strTitle = "应力点" + std::to_string(Spanwork::advanceCounter(counter, "the stress point counter") + 1);
}

void StressCalPoint::toJson(nlohmann::json& obj) const { Spanwork::writeFields(obj, *this); }

void StressCalPoint::fromJson(nlohmann::json& obj) { Spanwork::readFields(obj, *this); }

void StressCalPoint::setTitle(const std::string& title) { strTitle = title; }

void StressCalPoint::setData(const std::string& x, const std::string& y)
{
    posX = x;
    posY = y;
    // Both parses finish before either member changes: with x = "1.5" and y = "abc" the second one
    // fails and dx does not become 1.5 on its own.
    const double newX = Spanwork::stodDecimal(x);
    const double newY = Spanwork::stodDecimal(y);
    dx = newX;
    dy = newY;
}

// The numbers are taken as given, without being compared with the texts; the caller keeps them in
// agreement.
void StressCalPoint::setData(const std::string& x, const std::string& y, double valueX, double valueY)
{
    posX = x;
    posY = y;
    dx = valueX;
    dy = valueY;
}
