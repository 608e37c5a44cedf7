/*
 * Test fixture that keeps the path of its own directory in dir between SetUp and TearDown, and
 * offers helpers to read back what a test wrote there.
 */
#pragma once

// A fresh folder under /tmp for each test, removed afterwards.

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

class TempFolderTest : public testing::Test {
protected:
    void SetUp() override
    {
        // A writable array, since mkdtemp replaces the X characters in place with the name it
        // created.
        char pattern[] = "/tmp/spanwork-test-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir = pattern;
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    static std::string content(const std::filesystem::path& p)
    {
        std::ifstream in(p, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }

    // The names a folder holds, sorted.
    static std::vector<std::string> names(const std::filesystem::path& folder)
    {
        std::vector<std::string> found;
        for (const auto& entry : std::filesystem::directory_iterator(folder))
            found.push_back(entry.path().filename().string());
        // Directory iteration has no specified order, so sorting lets tests compare against a
        // fixed list.
        std::sort(found.begin(), found.end());
        return found;
    }

    std::filesystem::path dir;
};
