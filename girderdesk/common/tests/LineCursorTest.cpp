#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "girderdesk/common/LineCursor.h"
#include "girderdesk/common/TextLines.h"

using namespace Girderdesk;

namespace {

struct Lines {
    std::vector<std::string> texts;
    std::vector<bool> ascii;
};

Lines cursorLines(const std::string& text)
{
    Lines out;
    LineCursor cursor(text);
    std::string_view line;
    while (cursor.next(line)) {
        out.texts.emplace_back(line);
        out.ascii.push_back(cursor.ascii());
        EXPECT_EQ(cursor.number(), out.texts.size());
    }
    return out;
}

// The lines one character at a time: what both the cursor and splitLines
// must give.
std::vector<std::string> referenceLines(const std::string& text)
{
    std::vector<std::string> lines;
    std::string current;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r' || c == '\n') {
            lines.push_back(current);
            current.clear();
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
        } else {
            current += c;
        }
    }
    if (!current.empty())
        lines.push_back(current);
    return lines;
}

bool asciiOnly(const std::string& s)
{
    for (char c : s)
        if (static_cast<unsigned char>(c) >= 0x80)
            return false;
    return true;
}

} // namespace

// The cursor (and splitLines, which collects its lines) ends a line at LF,
// CR LF and a lone CR, and tells ASCII lines apart, where lines and line
// ends (a CR LF among them) straddle the 64-byte blocks it reads at a time.
TEST(LineCursor, SplitsAtEveryLineEndAcrossBlocks)
{
    const char* const ends[] = {"\n", "\r\n", "\r"};
    std::vector<std::string> texts = {"", "\n", "\r\n", "\r", "a", "a\n", "\n\n", "\r\r\n\n", "\xE4\xB8\xBB"};
    // Lines of every length from 0 to 150 bytes with every kind of end, a
    // high byte at the start, the end or nowhere.
    for (std::size_t shift = 0; shift < 3; ++shift) {
        std::string text;
        for (std::size_t length = 0; length <= 150; ++length) {
            std::string line(length, 'x');
            if (length > 0 && length % 3 == shift)
                line[length % 2 ? 0 : length - 1] = '\xB0';
            text += line + ends[(length + shift) % 3];
        }
        texts.push_back(text);
        texts.push_back(text + "tail without an end \xC3\xA9");
        texts.push_back(text.substr(1));
    }
    // A CR LF split by every block boundary.
    for (std::size_t at = 60; at < 70; ++at)
        texts.push_back(std::string(at, 'y') + "\r\n" + std::string(70, 'z') + "\r\n");
    for (const std::string& text : texts) {
        const Lines lines = cursorLines(text);
        EXPECT_EQ(lines.texts, referenceLines(text)) << testing::PrintToString(text);
        EXPECT_EQ(splitLines(text), referenceLines(text)) << testing::PrintToString(text);
        for (std::size_t k = 0; k < lines.texts.size(); ++k)
            EXPECT_EQ(lines.ascii[k], asciiOnly(lines.texts[k])) << k << " " << testing::PrintToString(text);
    }
}
