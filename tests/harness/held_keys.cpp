#include "tests/harness/held_keys.h"

namespace qvrtc::test {

void SetKeyDown(int key, bool down) {
    constexpr BYTE kKeyDown = 0x80;
    BYTE keys[256];
    GetKeyboardState(keys);
    keys[key] = down ? kKeyDown : 0;
    SetKeyboardState(keys);
}

HeldKeys::HeldKeys(unsigned modifiers) {
    GetKeyboardState(saved_);
    SetKeyDown(VK_SHIFT, modifiers & Shift);
    SetKeyDown(VK_CONTROL, modifiers & Ctrl);
}

HeldKeys::~HeldKeys() {
    SetKeyboardState(saved_);
}

} // namespace qvrtc::test
