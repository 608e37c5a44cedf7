#pragma once

// The analysis records registered in the contract suite: a sample with distinct
// values and the key set of the format for each.

#include "analysis/HorPositionUI.h"
#include "core/tests/RecordContract.h"

namespace contract {

using namespace Spanwork;

template <>
struct Record<HorPositionUI> : RecordDefaults {
    static constexpr const char* golden = "analysis/tests/golden/HorPositionUI.json";
    static Keys keys() { return {"strLocateMode", "strComponent", "strObject"}; }
    static HorPositionUI sample(Sequence& s)
    {
        HorPositionUI x;
        x.strLocateMode = s.text();
        x.strComponent = s.text();
        x.strObject = s.text();
        return x;
    }
};

using AnalysisRecords = testing::Types<HorPositionUI>;

} // namespace contract
