// The commands that set and report character formats. A font index may be kCurrentFont.
#pragma once

#include "engine/core/edit_options.h"
#include "qvrtc/char_format.h"
#include "support/gdi.h"

#include <cstdint>

namespace qvrtc {

struct EngineRecord;

// These go to the selection, or else to the field at the caret, or else wait for the next character typed.
bool CharFmtSetSelection(EngineRecord& engine, std::uint32_t mask, const CharFormat& format);
bool CharFmtSet(EngineRecord& engine, std::uint8_t style, COLORREF color);

// A font as the printer, or the screen, really shows it, with the current colour.
bool CharFmtGetCaret(EngineRecord& engine, std::uint16_t font, CharFormat& format);
bool CharFmtGetScreenFace(EngineRecord& engine, std::uint16_t font, CharFormat& format);

// Empty for an index outside the table.
Font FontGetCurrentHandle(EngineRecord& engine, std::uint16_t font, Device device);

// Whether the screen shows the font at the pixel height that was asked for.
bool FontGetCacheFlag(EngineRecord& engine, std::uint16_t font);

// Makes a GDI font the document's font 0. Its height is in screen pixels, unless `mode` has
// kHeightInPrinterPixels.
void FontSetDefault(EngineRecord& engine, HFONT font, Repaint repaint, std::uint32_t mode);

} // namespace qvrtc
