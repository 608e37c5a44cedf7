#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <unistd.h>

namespace Girderdesk {

// A folder of the test's own, named after it, and the project file the
// builder writes there: tests that build whole projects from drawings.
class DrawingBuilds : public testing::Test {
protected:
    std::filesystem::path dir =
        std::filesystem::temp_directory_path() /
        ("drawing-" + std::to_string(::getpid()) + "-" + testing::UnitTest::GetInstance()->current_test_info()->name());
    std::string out = (dir / "out.json").string();
    void SetUp() override { std::filesystem::create_directories(dir); }
    void TearDown() override { std::filesystem::remove_all(dir); }

    // The text the build wrote to out, which is removed, so that a build that
    // fails next leaves no file of this one to be read.
    std::string written()
    {
        std::string text;
        {
            std::ifstream in(out, std::ios::binary);
            text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        }
        std::filesystem::remove(out);
        return text;
    }
};

} // namespace Girderdesk
