#pragma once

#include <cstdint>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "core/Export.h"

// An effective-width control line (cantilever, web or split line).
class SPANCORE_API ValidCalWidth {
public:
    ValidCalWidth();

    virtual void toJson(nlohmann::json& obj) const;
    virtual void fromJson(nlohmann::json& obj);

    // Title = type and the next number of its counter: cantilever lines, web
    // lines, and one counter for all other types.
    void setType(const std::string& type);
    void setData(const double& dx, const std::string& strX, const std::string& strBX);
    void setData(const std::string& strX, const std::string& strBX);

    int64_t id;
    std::string strTitle;
    std::string controlLineType;
    double dx = 0.0;
    std::string strX = "0";
    std::string strBX;
    std::string posType;
    std::string boxW = "0";
    std::string boxBW;
    std::string ltW = "0";
    std::string rtW = "0";
    std::string lbW = "0";
    std::string rbW = "0";
    std::string applyPart;
    double bh = 0.0;
    double hh = 0.0;
    double hf = 0.0;
    std::string strBH = "100";
    std::string strHH = "100";
    std::string strHF = "100";
    bool bIn = true;
};
