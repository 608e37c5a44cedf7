#pragma once

#include <nlohmann/json.hpp>

// The impact-factor record every new live-load case writes.
inline nlohmann::json defaultImpactJson()
{
    return nlohmann::json::parse(
        R"({"dF":0.0,"dHg":0.0,"dL":0.0,"dM1":0.0,"dN":0.0,"df":0.0,"dh":0.0,"dhc":0.0,"dnada":0.0,)"
        R"("iSide":0,"standType":-1,"strComponent":"","strNode":"","structorType":""})");
}
