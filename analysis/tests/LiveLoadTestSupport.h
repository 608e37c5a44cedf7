#pragma once

#include <cstdint>

#include <nlohmann/json.hpp>

#include "analysis/HorizontalInfluenceLine.h"
#include "analysis/InfluenceSurface.h"
#include "analysis/VerticalInfluenceLine.h"

// The impact-factor record every new live-load case writes.
inline nlohmann::json defaultImpactJson()
{
    return nlohmann::json::parse(
        R"({"dF":0.0,"dHg":0.0,"dL":0.0,"dM1":0.0,"dN":0.0,"df":0.0,"dh":0.0,"dhc":0.0,"dnada":0.0,)"
        R"("iSide":0,"standType":-1,"strComponent":"","strNode":"","structorType":""})");
}

// The surface the girder tool builds for a three-girder deck with two end
// diaphragms at x 12.5 and 42.5, span 30.
Spanwork::InfluenceSurface girderToolSurface();
// Checks, key by key, that written is what that surface (with this ID) writes.
void expectGirderToolSurfaceJson(const nlohmann::json& written, int32_t id);

// A longitudinal and a transverse case with every member set.
Spanwork::VerticalInfluenceLine filledVertical();
Spanwork::HorizontalInfluenceLine filledHorizontal();
