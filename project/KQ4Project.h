#pragma once

#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "core/Export.h"
#include "core/KQ4ModelRelation.h"
#include "core/KQ4TLModel.h"
#include "project/KQ4Model.h"

namespace Spanwork {

// The path writeJson writes to: empty until setProjectFile.
extern SPANCORE_API std::string projectFilePath;
SPANCORE_API void setProjectFile(const std::string& path);

// The document: models, their relations and the transverse models, written
// to and read from one project file.
class SPANCORE_API KQ4Project {
public:
    KQ4Project() = default;
    // The name is stored as given.
    explicit KQ4Project(const std::string& projectName);

    void addModel(const KQ4Model& model);
    void addModelRelation(const KQ4ModelRelation& relation);
    void addTLModel(const KQ4TLModel& model);

    // Writes the project file; the path is UTF-8. The previous file is only
    // replaced once the whole text is made. Raises std::system_error when the
    // file cannot be written.
    void writeJsonAs(std::string path) const;
    // The same to projectFilePath.
    void writeJson() const;
    // Replaces the whole project by the file's, or raises and leaves the
    // project as it was.
    void readJson(const std::string& path);

    std::vector<KQ4Model> modelList;
    std::string name;
    std::vector<KQ4ModelRelation> modelRelations;
    std::vector<KQ4TLModel> TLmodelList;
};

SPANCORE_API void to_json(nlohmann::json& j, const KQ4Project& project);
SPANCORE_API void from_json(const nlohmann::json& j, KQ4Project& project);

} // namespace Spanwork
