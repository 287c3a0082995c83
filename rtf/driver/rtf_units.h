// RTF's measures and font families, and the engine's.
#pragma once

#include "engine/core/engine_record.h"
#include "qvrtc/char_format.h"
#include "qvrtc/rtf_messages.h"
#include "support/log_font.h"
#include "support/resolution.h"

#include <windows.h>

#include <utility>

namespace qvrtc {

inline constexpr SIZE kRtfDefaultPaper{12240, 15840};

// \sl for the two wider spacings.
inline constexpr int kRtfOneAndHalfLines = 360;
inline constexpr int kRtfTwoLines = 480;

inline int DocToTwips(const EngineRecord& engine, int length) {
    return ConvertLength(length, kTwipsPerInch, engine.UnitsPerInch);
}

// To the nearest ten units, which undoes the truncation on the way out.
inline int TwipsToDoc(const EngineRecord& engine, int twips) {
    return MulDiv(twips * engine.UnitsPerInch / kTwipsPerInch, 1, 10) * 10;
}

inline constexpr std::pair<RtfFamily, BYTE> kRtfFamilies[] = {
    {RtfFamily::Swiss, FF_SWISS},   {RtfFamily::Modern, FF_MODERN},    {RtfFamily::Roman, FF_ROMAN},
    {RtfFamily::Script, FF_SCRIPT}, {RtfFamily::Decor, FF_DECORATIVE},
};

inline RtfFamily RtfFamilyOf(BYTE pitchAndFamily) {
    for (const auto& [family, bits] : kRtfFamilies)
        if (bits == (pitchAndFamily & kFontFamilyBits)) return family;
    return RtfFamily::Nil;
}

inline BYTE PitchAndFamilyOf(RtfFamily wanted) {
    for (const auto& [family, bits] : kRtfFamilies)
        if (family == wanted) return bits;
    return FF_DONTCARE;
}

// The styles that both sides have as a bit.
inline constexpr std::pair<std::uint32_t, std::uint8_t> kRtfStyles[] = {
    {kRtfBold, kStyleBold},
    {kRtfItalic, kStyleItalic},
    {kRtfUnderline, kStyleUnderline},
    {kRtfStrike, kStyleStrikeout},
};

} // namespace qvrtc
