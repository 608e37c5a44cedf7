#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <clocale>
#include <cstdlib>
#include <functional>
#include <new>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include "core/Text.h"
#include "core/tests/ProcessStatus.h"
#include "core/tests/Utf8Switch.h"

using namespace Spanwork;

namespace {

std::string bytes(std::initializer_list<int> list)
{
    std::string s;
    for (int b : list)
        s += static_cast<char>(b);
    return s;
}

} // namespace

TEST(Utf8Validation, Table)
{
    struct Case {
        std::string text;
        bool valid;
    } cases[] = {
        {"", false},
        {"abc", true},
        {bytes({0xE6, 0x88, 0xAA, 0xE9, 0x9D, 0xA2}), true},     // 截面
        {bytes({0xF0, 0x9F, 0x98, 0x80}), true},                 // U+1F600
        {bytes({0xC0, 0x80}), false},                            // overlong NUL
        {bytes({0xE0, 0x80, 0xAF}), false},                      // overlong '/'
        {bytes({0xED, 0xA0, 0x80}), false},                      // surrogate
        {bytes({0xF4, 0x90, 0x80, 0x80}), false},                // above U+10FFFF
        {bytes({0xF8, 0x88, 0x80, 0x80, 0x80}), false},          // lead byte F8
        {bytes({0xE6, 0x88}), false},                            // cut short
        {bytes({0x80}), false},                                  // lone continuation
        {bytes({0xE6, 0x00, 0xAA}), false},                      // NUL is no continuation
        {std::string("a\0", 2) + bytes({0xFF}), true},           // judged up to the NUL
        {std::string("\0", 1), true},
        {bytes({0xBD, 0xD8, 0xC3, 0xE6}), false},                // GBK 截面
    };
    for (const Case& c : cases)
        EXPECT_EQ(isValidUtf8(c.text), c.valid) << testing::PrintToString(c.text);
}

TEST(CodePages, ConversionTable)
{
    const std::string gbk = bytes({0xBD, 0xD8, 0xC3, 0xE6});
    const std::string utf8 = bytes({0xE6, 0x88, 0xAA, 0xE9, 0x9D, 0xA2});
    EXPECT_EQ(gbk, "截面"); // the source literal is compiled to code page 936
    EXPECT_EQ(utf8, u8"截面");

    struct Case {
        std::string input, toUtf8, toLocal;
    } cases[] = {
        {"", "", ""},
        {"plain ASCII", "plain ASCII", "plain ASCII"},
        {gbk, utf8, gbk},
        {utf8, utf8, gbk},
        // a lone GBK lead byte at the end: no partial result
        {bytes({'a', 0x81}), "", bytes({'a', 0x81})},
        // a character that GBK lacks; its bytes are valid GBK as well (馃榾),
        // but as UTF-8 they are written as they are
        {bytes({0xF0, 0x9F, 0x98, 0x80}), bytes({0xF0, 0x9F, 0x98, 0x80}), ""},
        {bytes({'x', 0xF0, 0x9F, 0x98, 0x80}), bytes({'x', 0xF0, 0x9F, 0x98, 0x80}), ""},
        {u8"한국", u8"한국", ""},
        // a tag character, which glibc's iconv would drop without failing
        {u8"a\U000E0041", u8"a\U000E0041", ""},
        // a character that GBK lacks, in bytes that are no GBK either
        {u8"❤", u8"❤", ""},
        // U+2160 and the full-width parentheses
        {u8"Ⅰ类", u8"Ⅰ类", bytes({0xA2, 0xF1, 0xC0, 0xE0})},
        {u8"（）", u8"（）", bytes({0xA3, 0xA8, 0xA3, 0xA9})},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(string_to_utf8(c.input), c.toUtf8) << testing::PrintToString(c.input);
        EXPECT_EQ(utf8_to_string(c.input), c.toLocal) << testing::PrintToString(c.input);
    }
}

TEST(CodePages, GbkBytesThatFormValidUtf8PassUnchanged)
{
    // C3 A9 is a GBK character and also the UTF-8 form of U+00E9.
    const std::string text = bytes({0xC3, 0xA9});
    EXPECT_EQ(string_to_utf8(text), text);
}

// A text read from a file is held so that writing it gives its bytes back,
// whatever its characters: in code page 936 where those bytes are no UTF-8,
// in UTF-8 where code page 936 lacks a character or its bytes would be taken
// for the UTF-8 of other characters.
TEST(CodePages, HeldTextsWriteBackAsRead)
{
    const struct {
        std::string utf8, held;
    } cases[] = {
        {"", ""},
        {"D12", "D12"},
        {u8"截面", "截面"},
        {u8"Ⅰ类 €", bytes({0xA2, 0xF1, 0xC0, 0xE0, 0x20, 0x80})},
        // code page 936 bytes that are the UTF-8 of other characters
        {u8"小1", u8"小1"},   // D0 A1 31: "С1"
        {u8"位A", u8"位A"},   // CE BB 41: "λA"
        {u8"斜", u8"斜"},     // D0 B1: "б"
        {u8"鏂囦腑", u8"鏂囦腑"}, // E6 96 87 E4 B8 AD: "文中"
        {u8"细砂", u8"细砂"},
        {u8"圆", u8"圆"},
        // characters that code page 936 lacks
        {u8"😀梁", u8"😀梁"},
        {u8"한국", u8"한국"},
        {u8"A™", u8"A™"},
        {u8"a\u00A0b", u8"a\u00A0b"},
        {u8"a\U000E0041b", u8"a\U000E0041b"},
        // a NUL ends the text
        {std::string("ab\0c", 4), "ab"},
    };
    for (const auto& c : cases) {
        const std::string held = heldText(c.utf8);
        EXPECT_EQ(held, c.held) << testing::PrintToString(c.utf8);
        EXPECT_EQ(string_to_utf8(held), c.utf8.substr(0, c.utf8.find('\0'))) << testing::PrintToString(c.utf8);
    }
    // What is no UTF-8 is held as it is, as utf8_to_string leaves it.
    EXPECT_EQ(heldText("截面"), "截面");
    EXPECT_EQ(heldText(bytes({0xFF})), bytes({0xFF}));
    spanworktest::Utf8SwitchGuard guard;
    checkTUF8(false);
    EXPECT_EQ(heldText(u8"截面"), u8"截面");
}

// A caller's text that a project file holds and gives back as it is: written
// unchanged, and every character read back into code page 936.
TEST(CodePages, TextsAProjectFileKeeps)
{
    const struct {
        std::string text;
        bool kept;
    } cases[] = {
        {"", true},
        {"plain ASCII", true},
        {u8"截面", true},
        {u8"Ⅰ类 €ü", true},
        {u8"细砂", true},
        {std::string("a\0b", 3), false},         // cut at the NUL
        {u8"示例😀", false},                    // no code page 936 form
        {u8"€😀", false},                       // written as it is, read back empty
        {u8"츤梁", false},
        {u8"❤", false},
        {bytes({0xBD, 0xD8, 0xC3, 0xE6}), false}, // code page 936 bytes are converted
    };
    for (const auto& c : cases) {
        EXPECT_EQ(fileKeepsText(c.text), c.kept) << testing::PrintToString(c.text);
        if (c.kept) {
            EXPECT_EQ(string_to_utf8(heldText(string_to_utf8(c.text))), c.text);
        }
    }
}

TEST(CodePages, NulRules)
{
    const std::string gbkWithNul = std::string("截") + std::string("\0", 1) + "面";
    // Not valid UTF-8 before the NUL: converted, and the result ends at the NUL.
    EXPECT_EQ(string_to_utf8(gbkWithNul), u8"截");

    // Valid UTF-8 passes up to the NUL: the bytes after it never reach the
    // serializer, which would reject them.
    const std::string utf8WithNul = std::string(u8"截") + std::string("\0", 1) + bytes({0xFF});
    EXPECT_EQ(string_to_utf8(utf8WithNul), u8"截");
    EXPECT_EQ(string_to_utf8(std::string("abc\0\xFF", 5)), "abc");
    EXPECT_EQ(string_to_utf8(std::string("\0\xFF", 2)), "");
    // Converting it ends at the NUL.
    EXPECT_EQ(utf8_to_string(utf8WithNul), "截");
    EXPECT_EQ(utf8_to_string(std::string("\0abc", 4)), "");
}

TEST(CodePages, SwitchOff)
{
    spanworktest::Utf8SwitchGuard guard;
    EXPECT_TRUE(checkTUF8(false));
    EXPECT_FALSE(checkTUF8(false));
    const std::string utf8 = u8"截面";
    // Every text is taken as code page 936: the UTF-8 bytes are converted again.
    EXPECT_NE(string_to_utf8(utf8), utf8);
    EXPECT_EQ(string_to_utf8(utf8), gbkToUtf8(utf8));
    EXPECT_EQ(string_to_utf8("截面"), u8"截面");
    // utf8_to_string returns every text unchanged.
    EXPECT_EQ(utf8_to_string(utf8), utf8);
    EXPECT_FALSE(checkTUF8(true));
    EXPECT_EQ(string_to_utf8(utf8), utf8);
}

TEST(CodePages, LocaleIsLeftAlone)
{
    const std::string before = std::setlocale(LC_ALL, nullptr);
    (void)string_to_utf8("截面");
    (void)utf8_to_string(u8"截面");
    (void)string_to_utf8(bytes({'a', 0x81}));        // failed conversion
    (void)utf8_to_string(bytes({0xF0, 0x9F, 0x98, 0x80})); // failed conversion
    EXPECT_EQ(std::string(std::setlocale(LC_ALL, nullptr)), before);
}

TEST(CodePages, StrictConversionReportsWhereItStops)
{
    struct Case {
        std::string input;
        const char *from, *to;
        int error;
        std::string output;
        std::size_t failedAt;
    } cases[] = {
        {"", "CP936", "UTF-8", 0, "", 0},
        // NULs are characters like any other
        {std::string("\0截\0", 4), "CP936", "UTF-8", 0, std::string("\0", 1) + u8"截" + std::string("\0", 1), 0},
        {bytes({'a', 'b', 0x81, 0x20, 'c'}), "CP936", "UTF-8", EILSEQ, "", 2},  // no GBK trail byte
        {bytes({'a', 0xBD, 0xD8, 0x81}), "GBK", "UTF-8", EINVAL, "", 3},        // cut inside a character
        {std::string("x") + u8"\U0001F600", "UTF-8", "GBK", EILSEQ, "", 1},     // no GBK form
        {"abc", "NO-SUCH-CODE", "UTF-8", EINVAL, "", 0},
    };
    for (const Case& c : cases) {
        const StrictConversion r = convertStrict(c.input, c.from, c.to);
        EXPECT_EQ(r.error, c.error) << testing::PrintToString(c.input);
        EXPECT_EQ(r.text, c.output) << testing::PrintToString(c.input);
        if (c.error != 0) {
            EXPECT_EQ(r.failedAt, c.failedAt) << testing::PrintToString(c.input);
        }
    }
    // glibc's CP936 is the GBK that the library's own conversions use.
    EXPECT_EQ(convertStrict("截面", "CP936", "UTF-8").text, gbkToUtf8("截面"));
}

// Code page 936's user-defined area: three blocks of pairs, in the code
// page's order onto the private-use characters U+E000 to U+E765, both ways,
// in every conversion (glibc's own tables have none of them).
TEST(CodePages, UserDefinedAreaMapsToPrivateUse)
{
    const struct {
        int lead, trail;
        char32_t character;
    } cases[] = {
        {0xAA, 0xA1, 0xE000}, {0xAA, 0xE9, 0xE048}, {0xAB, 0xA1, 0xE05E}, {0xAF, 0xFE, 0xE233},
        {0xF8, 0xA1, 0xE234}, {0xF9, 0xA1, 0xE292}, {0xFE, 0xFE, 0xE4C5},
        {0xA1, 0x40, 0xE4C6}, {0xA1, 0x7E, 0xE504}, {0xA1, 0x80, 0xE505}, {0xA1, 0xA0, 0xE525},
        {0xA2, 0x40, 0xE526}, {0xA7, 0xA0, 0xE765},
    };
    for (const auto& c : cases) {
        const std::string local = "A" + bytes({c.lead, c.trail}) + "梁";
        std::string utf8 = "A";
        appendUtf8(utf8, c.character);
        utf8 += u8"梁";
        EXPECT_EQ(string_to_utf8(local), utf8) << testing::PrintToString(local);
        EXPECT_EQ(utf8_to_string(utf8), local) << testing::PrintToString(utf8);
        EXPECT_EQ(heldText(utf8), local) << testing::PrintToString(utf8);
        for (const char* name : {"GBK", "CP936"}) {
            EXPECT_EQ(convertStrict(local, name, "UTF-8").text, utf8) << name << testing::PrintToString(local);
            EXPECT_EQ(convertStrict(utf8, "UTF-8", name).text, local) << name << testing::PrintToString(utf8);
        }
        spanworktest::Utf8SwitchGuard guard;
        checkTUF8(false);
        EXPECT_EQ(string_to_utf8(local), utf8) << testing::PrintToString(local);
    }
    // Around the blocks nothing changes: 7F is never a trail byte, and the
    // private-use characters after U+E765 have no code page 936 form.
    EXPECT_EQ(string_to_utf8(bytes({0xA1, 0x7F})), "");
    EXPECT_EQ(utf8_to_string(u8"\uE766"), "");
    const StrictConversion cut = convertStrict(bytes({'a', 0xA1, 0x7F}), "GBK", "UTF-8");
    EXPECT_EQ(cut.error, EILSEQ);
    EXPECT_EQ(cut.failedAt, 1u);
}

// Long texts of user-defined characters, alone, among others and before an
// error: converted as each character alone is, the error where it is.
TEST(CodePages, UserDefinedAreaInLongTexts)
{
    // The 1,894 pairs in the code page's order, and U+E000 on.
    std::string local;
    std::string utf8;
    char32_t next = 0xE000;
    const auto add = [&](int lead, int trail) {
        local += bytes({lead, trail});
        appendUtf8(utf8, next++);
    };
    for (int lead = 0xAA; lead <= 0xAF; ++lead)
        for (int trail = 0xA1; trail <= 0xFE; ++trail)
            add(lead, trail);
    for (int lead = 0xF8; lead <= 0xFE; ++lead)
        for (int trail = 0xA1; trail <= 0xFE; ++trail)
            add(lead, trail);
    for (int lead = 0xA1; lead <= 0xA7; ++lead)
        for (int trail = 0x40; trail <= 0xA0; ++trail)
            if (trail != 0x7F)
                add(lead, trail);
    ASSERT_EQ(next, char32_t(0xE766));

    // Alone, after a text too long for the short path, and each between
    // others (ASCII, CJK, and 80, which glibc reads as the euro sign).
    std::string betweenLocal = std::string(300, 'a');
    std::string betweenUtf8 = betweenLocal;
    for (std::size_t i = 0, k = 0; i < local.size(); i += 2, ++k) {
        const std::string others[][2] = {{"\xBD\xD8", u8"截"}, {"b", "b"}, {"\x80", u8"\u20AC"}};
        betweenLocal += local.substr(i, 2) + others[k % 3][0];
        betweenUtf8 += utf8.substr(k * 3, 3) + others[k % 3][1];
    }
    const std::pair<std::string, std::string> texts[] = {{local, utf8}, {betweenLocal, betweenUtf8}};
    for (const auto& [l, u] : texts) {
        EXPECT_EQ(string_to_utf8(l), u);
        EXPECT_EQ(utf8_to_string(u), l);
        EXPECT_EQ(heldText(u), l);
        EXPECT_TRUE(fileKeepsText(u));
        EXPECT_FALSE(fileKeepsText(l));
        const StrictConversion toUtf8 = convertStrict(l, "GBK", "UTF-8");
        const StrictConversion toLocal = convertStrict(u, "UTF-8", "CP936");
        EXPECT_EQ(toUtf8.text, u);
        EXPECT_EQ(toLocal.text, l);
        EXPECT_TRUE(toUtf8.userDefined && toLocal.userDefined);
    }

    // An error after user-defined characters is where it is, and the cut of
    // a character at the end is EINVAL as before.
    const std::string e000 = u8"\uE000";
    const struct {
        std::string input;
        const char *from, *to;
        int error;
        std::size_t failedAt;
    } failing[] = {
        {local + bytes({0xFF, 0xAA, 0xA1}), "GBK", "UTF-8", EILSEQ, local.size()},
        {bytes({0xAA, 0xA1, 0x81, 0x20, 0xAA, 0xA1}), "GBK", "UTF-8", EILSEQ, 2},
        {bytes({0xAA, 0xA1, 0xA1, 0x7F, 0xAA, 0xA1}), "GBK", "UTF-8", EILSEQ, 2},
        {bytes({0xAA, 0xA1, 0xBD, 0xD8, 0x81}), "GBK", "UTF-8", EINVAL, 4},
        {utf8 + bytes({0xE1}) + e000, "UTF-8", "GBK", EILSEQ, utf8.size()},
        {e000 + u8"\U0001F600" + e000, "UTF-8", "GBK", EILSEQ, 3},
        {e000 + bytes({0xED, 0xA0, 0x80}) + e000, "UTF-8", "GBK", EILSEQ, 3}, // a surrogate
        {e000 + bytes({0xC0, 0x80}) + e000, "UTF-8", "GBK", EILSEQ, 3},       // an overlong NUL
        {e000 + u8"\uE766" + e000, "UTF-8", "GBK", EILSEQ, 3},               // after the area
        {e000 + e000 + bytes({0xEE, 0x80}), "UTF-8", "GBK", EINVAL, 6},
    };
    for (const auto& f : failing) {
        const StrictConversion r = convertStrict(f.input, f.from, f.to);
        EXPECT_EQ(r.error, f.error) << testing::PrintToString(f.input);
        EXPECT_EQ(r.failedAt, f.failedAt) << testing::PrintToString(f.input);
        EXPECT_EQ(r.text, "");
    }
}

// Each thread converts with descriptors of its own.
TEST(CodePages, ThreadsConvertIndependently)
{
    auto work = [](int seed, bool& ok) {
        ok = true;
        for (int i = 0; i < 2000; ++i) {
            const std::string name = "截面" + std::to_string(seed * 10000 + i);
            ok = ok && string_to_utf8(name) == u8"截面" + std::to_string(seed * 10000 + i) &&
                 utf8_to_string(string_to_utf8(name)) == name;
        }
    };
    bool results[4] = {};
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back(work, t, std::ref(results[t]));
    for (std::thread& thread : threads)
        thread.join();
    for (bool ok : results)
        EXPECT_TRUE(ok);
}

// Where memory has run out, a thread's first conversion raises
// std::bad_alloc (it gave the empty text, and went on giving it for the
// thread's life), and once memory is back it converts.
TEST(CodePages, RunningOutOfMemoryIsBadAlloc)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "AddressSanitizer's shadow memory outgrows any address-space limit";
#endif
    enum { Waiting, Ready, Limited, Loosened, OutOfMemory = 10, Converted = 11, Empty = 12, NotLimited = 13 };
    const pid_t pid = fork();
    if (pid == 0) {
        std::atomic<int> stage{Waiting};
        int first = 0;
        int after = 0;
        // Made before the limit. It uses up the memory it can reach (its
        // own arena of the heap, and the others it would fall back on), then
        // converts for the first time.
        std::thread converter([&] {
            std::vector<void*> held;
            held.reserve(std::size_t(1) << 20);
            // Reserved before the limit, however late the thread starts.
            stage = Ready;
            while (stage.load() != Limited)
                std::this_thread::yield();
            for (std::size_t size = 4096; size >= 16; size /= 2)
                while (held.size() < held.capacity())
                    if (void* p = std::malloc(size))
                        held.push_back(p);
                    else
                        break;
            try {
                first = string_to_utf8("截面").empty() ? Empty : Converted;
            } catch (const std::bad_alloc&) {
                first = OutOfMemory;
            }
            for (void* p : held)
                std::free(p);
            stage = Waiting;
            while (stage.load() != Loosened)
                std::this_thread::yield();
            after = string_to_utf8("截面") == u8"截面" ? Converted : Empty;
        });
        while (stage.load() != Ready)
            std::this_thread::yield();
        rlimit limit{RLIM_INFINITY, RLIM_INFINITY};
        if (const long kb = spanworktest::statusKb("VmSize"); kb > 0)
            limit.rlim_cur = static_cast<rlim_t>(kb) * 1024;
        if (setrlimit(RLIMIT_AS, &limit) != 0)
            _exit(NotLimited);
        stage = Limited;
        while (stage.load() != Waiting)
            std::this_thread::yield();
        limit.rlim_cur = RLIM_INFINITY;
        setrlimit(RLIMIT_AS, &limit);
        stage = Loosened;
        converter.join();
        _exit(first == OutOfMemory && after == Converted ? 0 : first * 10 + after);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFEXITED(status)) << status;
    EXPECT_EQ(WEXITSTATUS(status), 0);
}
