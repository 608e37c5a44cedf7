/*
 * Moves a cable anchor to and from JSON and keeps each coordinate twice, as text and as number.
 * setData sets both forms together, while a JSON read fills them from separate keys.
 */
#include "sections/CableAnchor.h"

#include "core/Fields.h"
#include "core/Format.h"
#include "core/IDManager.h"

template <class IO>
void fields(IO& io, Spanwork::FieldRef<IO, CableAnchor>& a)
{
    io.usePresence(Spanwork::Presence::Fetch);
    io.value("id", a.id);
    io.text("strTitle", a.strTitle);
    io.rawText("posX", a.posX);
    io.rawText("posY", a.posY);
    io.value("dx", a.dx);
    io.value("dy", a.dy);
    io.text("vertCalMethod", a.vertCalMethod);
}

CableAnchor::CableAnchor() : id(Spanwork::drawID()), vertCalMethod("偏位法") {}

void CableAnchor::toJson(nlohmann::json& obj) const { Spanwork::writeFields(obj, *this); }

void CableAnchor::fromJson(nlohmann::json& obj) { Spanwork::readFields(obj, *this); }

void CableAnchor::setData(const std::string& x, const std::string& y)
{
    // Both texts are parsed before any member changes, so a bad y cannot leave a new x behind.
    const double newX = Spanwork::stodDecimal(x);
    const double newY = Spanwork::stodDecimal(y);
    dx = newX;
    dy = newY;
    posX = x;
    posY = y;
}
