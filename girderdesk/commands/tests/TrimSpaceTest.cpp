/*
 * Compares trimSpace with QString::trimmed for the code points below 0x30000, so that both agree
 * on what white space is.
 */
#include <gtest/gtest.h>

#include <string>

#include <QByteArray>
#include <QString>

#include "girderdesk/common/Numbers.h"

using namespace Girderdesk;

// The reader's white space is the one QString::trimmed strips.
TEST(NumberRead, TrimsTheSameSetAsQt)
{
    for (char32_t c = 0; c < 0x30000; ++c) {
        if ((c >= 0xD800 && c <= 0xDFFF) || c == 0xFEFF) // fromUtf8 drops a leading BOM
            continue;
        std::string text;
        appendUtf8(text, c);
        // The x keeps the result from being empty and puts the character at both ends, so leading
        // and trailing trimming are both tested.
        const std::string padded = text + "x" + text;
        const QString q = QString::fromUtf8(padded.data(), static_cast<int>(padded.size())).trimmed();
        const QByteArray expected = q.toUtf8();
        ASSERT_EQ(trimSpace(padded), std::string(expected.constData(), static_cast<std::size_t>(expected.size())))
            << "U+" << std::hex << static_cast<unsigned>(c);
    }
}
