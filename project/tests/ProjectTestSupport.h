#pragma once

// Files written as they are, and a realistic project.

#include <filesystem>
#include <string>

#include "project/KQ4Project.h"

namespace projecttest {

void putFile(const std::filesystem::path& path, const std::string& bytes);

// One model with a part of every kind, its texts in code page 936.
Spanwork::KQ4Model sampleModel();
// The sample model, one relation and one transverse model.
Spanwork::KQ4Project sampleProject();

} // namespace projecttest
