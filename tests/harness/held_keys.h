#pragma once

#include "support/scope.h"

#include <windows.h>

namespace qvrtc::test {

enum Modifier : unsigned { Plain = 0, Shift = 1, Ctrl = 2 };

// While it lives, GetKeyState reports these keys as down.
class HeldKeys : Pinned {
public:
    explicit HeldKeys(unsigned modifiers);
    ~HeldKeys();

private:
    BYTE saved_[256];
};

// Changes what GetKeyState reports, until the HeldKeys around it goes.
void SetKeyDown(int key, bool down);

} // namespace qvrtc::test
