// What the text and the fields are painted on.
#pragma once

#include <windows.h>

namespace qvrtc {

struct EngineRecord;

// The brush stays its owner's.
struct Backdrop {
    HBRUSH Brush;
    COLORREF Color;
};

// Both may ask the parent, so take them once for a whole repaint.
Backdrop WndGetBackBrush(EngineRecord& engine, HDC dc);
Backdrop WndGetFieldBrush(EngineRecord& engine, HDC dc);

// Makes the brush of the whole window class white or grey, as this window is.
void WndSetClassBrush(const EngineRecord& engine);

inline constexpr COLORREF kLightGray = RGB(0xC0, 0xC0, 0xC0);

} // namespace qvrtc
