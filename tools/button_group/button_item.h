// One button of a group, and how it looks.
#pragma once

#include "qvrtc/tool_button_group.h"

#include <windows.h>

#include <cstdint>
#include <string>

namespace qvrtc {

class ButtonItem {
public:
    explicit ButtonItem(const ButtonItemParams& params);

    bool Holds(POINT point) const;
    bool HasMnemonic(char letter) const;

    // Both take the group's BTNS_ bits, and draw the text in the context's font.
    void Draw(HDC dc, std::uint16_t style) const;
    void DrawFocus(HDC dc, std::uint16_t style) const;

    RECT Frame{}; // its right and bottom belong to it
    bool Pressed;
    bool Enabled;
    HBITMAP EnabledBitmap;
    std::string Text;

private:
    HBITMAP ShownBitmap() const { return Enabled ? EnabledBitmap : disabledBitmap_; }
    UINT TextFormat() const;
    RECT Outline() const { return {Frame.left, Frame.top, Frame.right + 1, Frame.bottom + 1}; }
    RECT TextArea(HDC dc) const;
    RECT BitmapArea() const;
    RECT Sunk(RECT area) const;

    HBITMAP disabledBitmap_;
    std::uint16_t bitmapPlacement_;
    std::uint16_t textPlacement_;
};

} // namespace qvrtc
