#pragma once

// A folder for project files, files written as they are, and a realistic
// project.

#include <cstdint>
#include <filesystem>
#include <string>

#include "core/tests/TempFolder.h"
#include "project/KQ4Project.h"

namespace projecttest {

// A fresh folder; path(name) is the file name in it as the project's
// readers and writers take it.
class ProjectFolderTest : public TempFolderTest {
protected:
    std::string path(const std::string& name) const { return (dir / name).string(); }
};

void putFile(const std::filesystem::path& path, const std::string& bytes);

// One model with a part of every kind, its texts in code page 936.
Spanwork::KQ4Model sampleModel();
// The sample model, one relation and one transverse model.
Spanwork::KQ4Project sampleProject();

// One ID and one of each process-wide default title: control line, section,
// the three effective-width lines, tendon line, support, stress point,
// section part, parametric shape and rigid arm.
struct Fresh {
    int64_t id;
    std::string line, section, cantilever, web, split, tendonLine, support, stressPoint, part, shape, rigidArm;
};
Fresh drawOnce();

} // namespace projecttest
