#pragma once

// The analysis record that the structure records nest; kept apart so that the
// structure suite needs none of the others.

#include "analysis/HorPositionUI.h"
#include "core/tests/RecordContract.h"

namespace contract {

template <>
struct Record<Spanwork::HorPositionUI> : RecordDefaults {
    static constexpr const char* golden = "analysis/tests/golden/HorPositionUI.json";
    static Keys keys() { return {"strLocateMode", "strComponent", "strObject"}; }
    static Spanwork::HorPositionUI sample(Sequence& s)
    {
        Spanwork::HorPositionUI x;
        x.strLocateMode = s.text();
        x.strComponent = s.text();
        x.strObject = s.text();
        return x;
    }
};

} // namespace contract
