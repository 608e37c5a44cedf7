/*
 * Converts text between Qt's strings and UTF-8 std::string, and sorts characters into printable
 * and not by their Unicode category.
 */
#include "girderdesk/commands/QtText.h"

#include <QByteArray>
#include <QChar>

namespace Girderdesk {

std::string utf8(const QString& text)
{
    // The length goes along with the pointer, so a zero character inside the text does not cut it.
    const QByteArray bytes = text.toUtf8();
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

QString qtext(const std::string& text)
{
    return QString::fromUtf8(text.data(), static_cast<int>(text.size()));
}

bool printable(char32_t c)
{
    switch (QChar::category(static_cast<uint>(c))) {
    case QChar::Other_Control:
    case QChar::Other_Format:
    case QChar::Other_Surrogate:
    case QChar::Other_PrivateUse:
    case QChar::Other_NotAssigned:
    // U+00A0 is a Separator_Space too, yet only U+0020 passes.
    case QChar::Separator_Space:
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph:
        return c == U' ';
    default:
        return true;
    }
}

} // namespace Girderdesk
