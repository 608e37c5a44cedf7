#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>
#include <vector>

// Headers are also compiled into targets without the GBK execution charset,
// so they must stay ASCII-only.
TEST(Headers, LibraryHeadersAreAsciiOnly)
{
    namespace fs = std::filesystem;
    int checked = 0;
    for (const char* dir : {"core", "script", "structure", "sections", "analysis", "project"}) {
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

// The folders form one order: each may include only itself and the folders
// below it, so every layer can be read and built on what lies beneath.
TEST(Headers, IncludesFollowTheFolderOrder)
{
    namespace fs = std::filesystem;
    const std::vector<std::vector<std::string>> layers = {
        {"core"}, {"script"}, {"sections"}, {"structure"}, {"analysis"}, {"project"}, {"binding", "girderdesk"}};
    auto rankOf = [&](const std::string& folder) {
        for (std::size_t i = 0; i < layers.size(); ++i)
            for (const std::string& name : layers[i])
                if (name == folder)
                    return static_cast<int>(i);
        return -1;
    };
    const std::regex include(R"re(^\s*#\s*include\s*"([A-Za-z_]+)/)re");
    int checked = 0;
    for (const auto& layer : layers) {
        for (const std::string& folder : layer) {
            const fs::path root = fs::path(SPANWORK_SOURCE_DIR) / folder;
            if (!fs::exists(root))
                continue;
            const int rank = rankOf(folder);
            for (const auto& entry : fs::recursive_directory_iterator(root)) {
                const auto ext = entry.path().extension();
                if (ext != ".h" && ext != ".cpp")
                    continue;
                std::ifstream in(entry.path());
                std::string line;
                while (std::getline(in, line)) {
                    std::smatch m;
                    if (!std::regex_search(line, m, include))
                        continue;
                    const int target = rankOf(m[1].str());
                    if (target < 0)
                        continue; // not one of ours (e.g. "nlohmann/json.hpp" is <...> anyway)
                    ++checked;
                    EXPECT_LE(target, rank) << entry.path() << " includes " << m[1].str() << ": " << line;
                    if (target == rank && folder != m[1].str())
                        ADD_FAILURE() << entry.path() << " includes its sibling layer " << m[1].str();
                }
            }
        }
    }
    EXPECT_GT(checked, 0);
}
