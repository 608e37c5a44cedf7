#pragma once

#include <cstdint>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "core/Export.h"

class Kq4Section;
struct Kq4SectionShape;

// Base of the section parts. The virtual toJson/fromJson of a part handle only
// its own keys; writers and readers call BaseSectionData::toJson/fromJson by
// qualified name first for the base keys.
class SPANCORE_API BaseSectionData {
public:
    BaseSectionData();
    BaseSectionData(const BaseSectionData& other);
    BaseSectionData& operator=(const BaseSectionData& other);
    virtual ~BaseSectionData();

    virtual void toJson(nlohmann::json& obj) const;
    // Missing keys read as null and fail with type error 302; nothing is
    // inserted into obj.
    virtual void fromJson(nlohmann::json& obj);
    virtual bool GetRegions(double x, Kq4Section* section, Kq4SectionShape& shape);

    void setTitle(const std::string& title);
    // regionType = type, strTitle = type and the next number of the title
    // counter shared by every type.
    void setType(const std::string& type);

    int64_t id;
    std::string strTitle;
    bool bEmpty = false;
    std::string regionType;
    std::string sectionFlag;
    std::string className;
};
