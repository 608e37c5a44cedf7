#include "project/KQ4Project.h"

#include <utility>

#include "core/Fields.h"
#include "core/JsonFile.h"

namespace Spanwork {

std::string projectFilePath;

void setProjectFile(const std::string& path) { projectFilePath = path; }

KQ4Project::KQ4Project(const std::string& projectName) : name(projectName) {}

void KQ4Project::addModel(const KQ4Model& model) { modelList.push_back(model); }
void KQ4Project::addModelRelation(const KQ4ModelRelation& relation) { modelRelations.push_back(relation); }
void KQ4Project::addTLModel(const KQ4TLModel& model) { TLmodelList.push_back(model); }

void KQ4Project::writeJsonAs(std::string path) const
{
    // The path arrives in UTF-8, the form the file system takes here. Going
    // through code page 936 and back would lose names whose code page 936
    // bytes look like UTF-8, and names that code page 936 cannot hold.
    BuiltJson document;
    toJsonInto(document.value, *this);
    writeJsonFile(path, document.value);
}

void KQ4Project::writeJson() const
{
    BuiltJson document;
    toJsonInto(document.value, *this);
    writeJsonFile(projectFilePath, document.value);
}

namespace {

// The JSON type of a value, as a sentence names it.
std::string kindOf(const json& value)
{
    if (value.is_null())
        return "null";
    const std::string type = value.type_name();
    return (value.is_array() || value.is_object() ? "an " : "a ") + type;
}

} // namespace

void KQ4Project::readJson(const std::string& path)
{
    // Only a completely read project replaces this one; running out of
    // memory on the way is std::bad_alloc like any other failure.
    BuiltJson document;
    document.value = readJsonFile(path);
    // The id the library gives a key looked up in a value that is no object.
    if (!document.value.is_object())
        throw json::type_error::create(305, "the file is not a project: its root is " + kindOf(document.value),
                                       nullptr);
    KQ4Project fresh;
    from_json(document.value, fresh);
    *this = std::move(fresh);
}

namespace {

// Lists read only when present, null giving no element, each element
// appended; any other value that is no array is refused, naming the list.
constexpr ListRead presentList{Presence::Fetch, NonArray::ArrayOrNull, ListMode::Append};

constexpr auto readElement = [](const json& e, auto& item) { getValue(e, item); };
constexpr auto writeElement = [](json& e, const auto& item) { toJsonInto(e, item); };

} // namespace

template <class IO>
void fields(IO& io, FieldRef<IO, KQ4Project>& project)
{
    io.text("name", project.name, Presence::Unchecked);
    io.list("modelList", project.modelList, presentList);
    io.list("modelRelations", project.modelRelations, presentList);
    // Written only when there is one.
    appendedList(io, "TLmodelList", project.TLmodelList, presentList, readElement, writeElement);
}

void to_json(json& j, const KQ4Project& project) { writeFields(j, project); }
void from_json(const json& j, KQ4Project& project) { readFields(j, project); }

} // namespace Spanwork
