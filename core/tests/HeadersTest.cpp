#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

// Headers are also compiled into targets without the GBK execution charset,
// so they must stay ASCII-only.
TEST(Headers, LibraryHeadersAreAsciiOnly)
{
    namespace fs = std::filesystem;
    int checked = 0;
    for (const char* dir : {"core", "structure", "sections", "analysis", "project"}) {
        const fs::path root = fs::path(SPANWORK_SOURCE_DIR) / dir;
        if (!fs::exists(root))
            continue;
        for (const auto& entry : fs::recursive_directory_iterator(root)) {
            if (entry.path().extension() != ".h")
                continue;
            std::ifstream in(entry.path(), std::ios::binary);
            const std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            ++checked;
            for (std::size_t i = 0; i < content.size(); ++i) {
                const unsigned char c = static_cast<unsigned char>(content[i]);
                ASSERT_LT(c, 0x80) << entry.path() << " holds a non-ASCII byte at offset " << i;
            }
        }
    }
    EXPECT_GT(checked, 0);
}
