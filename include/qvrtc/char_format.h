// Character formats, as they pass between the engine, the tool windows, the dialogs and the control.
#pragma once

#include <windows.h>

#include <cstdint>

namespace qvrtc {

// Style bits (SBM_SETCHARFORMAT, SBM_GETCHARSTYLE).
inline constexpr std::uint8_t kStyleBold = 0x01;
inline constexpr std::uint8_t kStyleUnderline = 0x02;
inline constexpr std::uint8_t kStyleItalic = 0x04;
inline constexpr std::uint8_t kStyleStrikeout = 0x08;
inline constexpr std::uint8_t kStyleSubscript = 0x10;
inline constexpr std::uint8_t kStyleSuperscript = 0x20;
inline constexpr std::uint8_t kStyleFontBits = 0x0F; // the styles that need a font of their own

// SBM_SETCHARFORMAT: leave the style, leave the colour.
inline constexpr std::uint8_t kKeepStyle = 0xFF;
inline constexpr COLORREF kKeepColor = 0xFFFFFFFF;

// In place of a font index: the font at the caret.
inline constexpr std::uint16_t kCurrentFont = 0xFFFF;

// The mask of SBM_SETFONT. Its low bits say what lfHeight measures when Size is 0.
inline constexpr std::uint32_t kHeightInScreenPixels = 0x00;
inline constexpr std::uint32_t kHeightInPrinterPixels = 0x01;
inline constexpr std::uint32_t kHeightInQuarterPoints = 0x02;
inline constexpr std::uint32_t kHeightUnitBits = 0x0F;
inline constexpr std::uint32_t kChangeStyle = 0x10;
inline constexpr std::uint32_t kChangeColor = 0x20;
inline constexpr std::uint32_t kChangeFace = 0x40;
inline constexpr std::uint32_t kChangeSize = 0x80;
inline constexpr std::uint32_t kChangeAll = 0xF0;

#pragma pack(push, 1)
struct CharFormat {
    std::uint16_t Size; // quarter points; 0: take it from LogFont.lfHeight
    LOGFONTA LogFont;
    COLORREF Color;
};
#pragma pack(pop)
static_assert(sizeof(CharFormat) == 66);

} // namespace qvrtc
