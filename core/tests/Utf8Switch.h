#pragma once

// Restores the UTF-8 switch (checkTUF8) when a test that turns it off ends.

#include "core/Text.h"

namespace spanworktest {

struct Utf8SwitchGuard {
    bool saved = Spanwork::utf8PassThrough;
    ~Utf8SwitchGuard() { Spanwork::checkTUF8(saved); }
};

} // namespace spanworktest
