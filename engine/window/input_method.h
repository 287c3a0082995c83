// Following the keyboard's language and its input method.
#pragma once

#include <windows.h>

namespace qvrtc {

struct EngineRecord;

// Puts the composition window at the caret, in the current font.
void WndImePlace(EngineRecord& engine);

// WM_INPUTLANGCHANGE: gives the selection, or what is typed next, the font of another script.
void WndOnInputLanguage(EngineRecord& engine, BYTE charSet);

} // namespace qvrtc
