#pragma once

#include "support/scope.h"

#include <windows.h>

namespace qvrtc::test {

// Every test program starts with the full stop, whatever a crashed one has left in the profile.
inline void SetDecimalSeparator(const char* separator = ".") {
    WriteProfileStringA("intl", "sDecimal", separator);
}

// While it lives, the user writes numbers with a comma.
class DecimalComma : Pinned {
public:
    DecimalComma() { SetDecimalSeparator(","); }
    ~DecimalComma() { SetDecimalSeparator(); }
};

} // namespace qvrtc::test
