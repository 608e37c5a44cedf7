#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

using Layers = std::vector<std::vector<std::string>>;

// The place of folder in an order of layers, lowest first; -1 where it is
// in none.
int rankIn(const Layers& layers, const std::string& folder)
{
    for (std::size_t i = 0; i < layers.size(); ++i)
        for (const std::string& name : layers[i])
            if (name == folder)
                return static_cast<int>(i);
    return -1;
}

bool isSource(const std::filesystem::path& path)
{
    return path.extension() == ".h" || path.extension() == ".cpp";
}

} // namespace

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
    const Layers layers = {
        {"core"}, {"script"}, {"sections"}, {"structure"}, {"analysis"}, {"project"}, {"binding", "girderdesk"}};
    const std::regex include(R"re(^\s*#\s*include\s*"([A-Za-z_]+)/)re");
    int checked = 0;
    for (const auto& layer : layers) {
        for (const std::string& folder : layer) {
            const fs::path root = fs::path(SPANWORK_SOURCE_DIR) / folder;
            if (!fs::exists(root))
                continue;
            const int rank = rankIn(layers, folder);
            for (const auto& entry : fs::recursive_directory_iterator(root)) {
                if (!isSource(entry.path()))
                    continue;
                std::ifstream in(entry.path());
                std::string line;
                while (std::getline(in, line)) {
                    std::smatch m;
                    if (!std::regex_search(line, m, include))
                        continue;
                    const int target = rankIn(layers, m[1].str());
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

// The desktop tool's folders follow the way its data goes, lowest first: the
// helpers of every layer, then the drawing's reader and the form's values
// (which include neither each other), the model built from both, the
// commands over the form, and last the window and the run command without a
// screen (again neither including the other). The benchmark sits beside them.
namespace {

const Layers girderdeskLayers = {
    {"common"}, {"drawing", "form"}, {"model"}, {"commands"}, {"bench", "headless", "window"}};

// The folder of girderdesk/ a file lies in, empty for a file directly in it.
std::string girderdeskFolder(const std::filesystem::path& file)
{
    const std::filesystem::path root = std::filesystem::path(SPANWORK_SOURCE_DIR) / "girderdesk";
    const std::filesystem::path relative = file.lexically_relative(root);
    return std::distance(relative.begin(), relative.end()) > 1 ? relative.begin()->string() : std::string();
}

// Every source of girderdesk/ with its lines.
std::vector<std::pair<std::filesystem::path, std::vector<std::string>>> girderdeskSources()
{
    namespace fs = std::filesystem;
    std::vector<std::pair<fs::path, std::vector<std::string>>> sources;
    const fs::path root = fs::path(SPANWORK_SOURCE_DIR) / "girderdesk";
    if (!fs::exists(root))
        return sources;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        if (!entry.is_regular_file() || !isSource(entry.path()))
            continue;
        std::ifstream in(entry.path());
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);)
            lines.push_back(line);
        sources.emplace_back(entry.path(), std::move(lines));
    }
    std::sort(sources.begin(), sources.end());
    return sources;
}

} // namespace

TEST(Headers, GirderdeskFoldersFollowTheirOrder)
{
    const std::regex include(R"re(^\s*#\s*include\s*"girderdesk/([A-Za-z_]+)/)re");
    int checked = 0;
    for (const auto& [file, lines] : girderdeskSources()) {
        const std::string folder = girderdeskFolder(file);
        const int rank = rankIn(girderdeskLayers, folder);
        if (rank < 0) {
            ADD_FAILURE() << file << " lies in no folder of the tool's order";
            continue;
        }
        for (const std::string& line : lines) {
            std::smatch m;
            if (!std::regex_search(line, m, include))
                continue;
            ++checked;
            const int target = rankIn(girderdeskLayers, m[1].str());
            EXPECT_GE(target, 0) << file << " includes a file of no folder: " << line;
            EXPECT_LE(target, rank) << file << " includes the higher folder " << m[1].str() << ": " << line;
            if (target == rank && folder != m[1].str())
                ADD_FAILURE() << file << " includes its sibling folder " << m[1].str() << ": " << line;
        }
    }
    EXPECT_GT(checked, 0);
}

// Only the window uses Qt's widgets: the layers below it are Qt-free, and
// the commands and the run command without a screen use Qt Core alone
// (GIRDERDESK_QT_CORE_HEADERS is Qt Core's header folder, where the tool is
// built), so that the run command needs no window system.
TEST(Headers, OnlyTheWindowIncludesQtWidgets)
{
    const std::regex qtInclude(R"re(^\s*#\s*include\s*<(Q[A-Za-z_/]*)>)re");
    int checked = 0;
    for (const auto& [file, lines] : girderdeskSources()) {
        const std::string folder = girderdeskFolder(file);
        if (folder == "window")
            continue;
        const bool qtCore = folder == "commands" || folder == "headless";
        for (const std::string& line : lines) {
            std::smatch m;
            if (!std::regex_search(line, m, qtInclude))
                continue;
            ++checked;
            if (!qtCore) {
                ADD_FAILURE() << file << " lies below Qt's layers and includes " << m[1].str();
                continue;
            }
#ifdef GIRDERDESK_QT_CORE_HEADERS
            EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(GIRDERDESK_QT_CORE_HEADERS) / m[1].str()))
                << file << " includes " << m[1].str() << ", which is no header of Qt Core";
#endif
        }
    }
    EXPECT_GT(checked, 0);
}

// A header with its source is one unit; no unit of the tool reaches itself
// through the units it includes, so each can be read on what it includes.
TEST(Headers, GirderdeskUnitsIncludeNoCircle)
{
    namespace fs = std::filesystem;
    const fs::path root = fs::path(SPANWORK_SOURCE_DIR);
    const std::regex include(R"re(^\s*#\s*include\s*"(girderdesk/[^"]+)\.h")re");
    std::map<std::string, std::set<std::string>> includes;
    for (const auto& [file, lines] : girderdeskSources()) {
        const std::string unit = (file.lexically_relative(root).parent_path() / file.stem()).generic_string();
        includes[unit];
        for (const std::string& line : lines) {
            std::smatch m;
            if (std::regex_search(line, m, include) && m[1].str() != unit)
                includes[unit].insert(m[1].str());
        }
    }
    ASSERT_FALSE(includes.empty());
    // Depth first; a unit met again while it is on the path closes a circle.
    std::map<std::string, int> state; // 1 on the path, 2 done
    std::vector<std::string> path;
    std::function<void(const std::string&)> visit = [&](const std::string& unit) {
        state[unit] = 1;
        path.push_back(unit);
        for (const std::string& next : includes[unit]) {
            if (state[next] == 1) {
                std::string circle;
                for (auto it = std::find(path.begin(), path.end(), next); it != path.end(); ++it)
                    circle += *it + " -> ";
                ADD_FAILURE() << "units include each other in a circle: " << circle << next;
            } else if (state[next] == 0) {
                visit(next);
            }
        }
        path.pop_back();
        state[unit] = 2;
    };
    for (const auto& entry : includes)
        if (state[entry.first] == 0)
            visit(entry.first);
}
