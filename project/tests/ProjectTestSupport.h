#pragma once

// A temporary folder per test, file bytes, and a realistic project.

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "project/KQ4Project.h"

namespace projecttest {

class TempFolder : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    std::filesystem::path dir;
};

std::string fileBytes(const std::filesystem::path& path);
void putFile(const std::filesystem::path& path, const std::string& bytes);

// One model with a part of every kind, its texts in code page 936.
Spanwork::KQ4Model sampleModel();
// The sample model, one relation and one transverse model.
Spanwork::KQ4Project sampleProject();

} // namespace projecttest
