#include <gtest/gtest.h>

#include <cstring>
#include <future>
#include <string>
#include <system_error>

#include "girderdesk/common/FileErrors.h"

using namespace Girderdesk;

namespace {

bool holdsChinese(const std::string& text)
{
    // The UTF-8 lead bytes of U+4E00 to U+9FFF.
    for (unsigned char c : text)
        if (c >= 0xE4 && c <= 0xE9)
            return true;
    return false;
}

} // namespace

// The system's texts are English under every locale: every cause the C
// library names is told in Chinese, and so is one it does not know.
TEST(FileErrors, EveryCauseTheSystemNamesIsToldInChinese)
{
    int named = 0;
    for (int error = 1; error < 256; ++error) {
        const char* name = strerrorname_np(error);
        if (!name)
            continue;
        ++named;
        SCOPED_TRACE(name);
        const std::string text = systemErrorText(std::error_code(error, std::generic_category()));
        EXPECT_TRUE(holdsChinese(text)) << text;
        EXPECT_EQ(text.find(std::strerror(error)), std::string::npos) << text;
        EXPECT_EQ(systemErrorText(std::error_code(error, std::system_category())), text);
    }
    EXPECT_GT(named, 100);
    EXPECT_EQ(systemErrorText(std::error_code(9999, std::generic_category())), "未知的系统错误（错误码9999）");
    const std::string other = systemErrorText(std::make_error_code(std::future_errc::broken_promise));
    EXPECT_TRUE(holdsChinese(other)) << other;
    EXPECT_EQ(other.find("broken"), std::string::npos) << other;
}
