// A document's fonts. What prints is what shows: the printer's font is made first, and the face that the
// printer really uses becomes the screen's. Both are measured once, so layout need not ask GDI for widths.
#pragma once

#include "engine/core/engine_record.h"
#include "engine/storage/records.h"
#include "qvrtc/char_format.h"
#include "support/dbcs.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <unordered_map>

namespace qvrtc {

// A font on one device.
struct DeviceFont {
    LOGFONTA LogFont{};
    TEXTMETRICA Metrics{};
    std::array<std::uint16_t, 256> Widths{};                    // without the overhang
    std::unordered_map<MbCode, std::uint16_t> DoubleByteWidths; // those met so far
    Font Handle;                                                // made when first drawn with

    int Width(char byte) const { return Widths[static_cast<unsigned char>(byte)]; }
};

struct FontCache {
    DeviceFont Screen;
    DeviceFont Printer;
    bool FixedScreenFont = false; // the screen's font is the one asked for, not derived from the printer's
    bool Measured = false;

    DeviceFont& On(Device device) { return device == Device::Screen ? Screen : Printer; }
    const DeviceFont& On(Device device) const { return device == Device::Screen ? Screen : Printer; }
};

// What the lfHeight of a format measures.
enum class HeightUnit { ScreenPixels, PrinterPixels, QuarterPoints };

// From the low bits of a change mask.
HeightUnit HeightUnitOf(std::uint32_t mask);

// Sizes are in quarter points. The height is positive and truncated; the size is whole points.
int FontSizeToHeight(int size, int dpi);
int FontHeightToSize(HDC dc, int height);

void FontSetStyle(LOGFONTA& font, std::uint8_t style);

// Here and below, an index outside the table stands for font 0. The cache's address never changes.
const FontEntry& FontGetEntry(const EngineRecord& engine, int font);
const FontCache& FontGetCache(EngineRecord& engine, int font);

// Whether the font that the printer makes shows symbols, whose bytes are characters each in any code page.
bool FontShowsSymbols(EngineRecord& engine, int font);

// The font for double-byte text typed in `font`. A symbol font has none, so the text takes the document's
// face in its size and style, or the face that GDI has for the process's script where that one shows symbols
// too, or the document's font itself where the table has no room for either. Nothing where every one of them
// shows symbols.
std::optional<std::uint16_t> FontForDoubleByteText(EngineRecord& engine, int font);

// The width of a double-byte character, measured the first time that it is asked for.
int FontDoubleByteWidth(EngineRecord& engine, int font, Device device, MbCode code);

// The GDI font, which stays the table's: deselect it before asking for another.
HFONT FontGetHandle(EngineRecord& engine, int font, Device device);

// The room that text in these attributes needs, raised or lowered for super- and subscript.
LineHeight FontLineHeight(EngineRecord& engine, CharAttributes attributes);

// The entry's size with the LOGFONT of one device, of width 0; the colour is left 0.
CharFormat FontGetCharFormat(EngineRecord& engine, int font, Device device);

// The character set that a font's text is in. The default one is that of the process's code page.
BYTE FontCharSetOf(BYTE charSet);

// Faces compare without regard to case. The same face in another character set is another font, since its
// bytes stand for other letters.
std::optional<std::uint16_t> FontFindByName(const EngineRecord& engine, std::string_view face, int size,
                                            std::uint8_t style, BYTE charSet);

// The font for a format. An empty face means the current font's; a size of 0 follows from the height.
std::optional<std::uint16_t> FontFindOrAdd(EngineRecord& engine, const CharFormat& format, std::uint8_t style,
                                           HeightUnit unit);

// The font that differs from `base` only in its style.
std::optional<std::uint16_t> FontDeriveStyle(EngineRecord& engine, int base, std::uint8_t style);

// For readers that go on without a font that could not be added: tells the parent, and gives the default.
std::uint16_t FontOrDefault(EngineRecord& engine, std::optional<std::uint16_t> font);

// Makes this font entry 0.
void FontReplaceDefault(EngineRecord& engine, const LOGFONTA& font, HeightUnit unit);

// After a change of printer.
void FontRemeasureAll(EngineRecord& engine);

// A GDI font from the host, after a look at the system's resources.
Font FontCreateChecked(EngineRecord& engine, const LOGFONTA& font);

// Sends SBN_LOWRESOURCES for each new low under a quarter.
void FontReportResources(EngineRecord& engine, int percentFree);

bool FontIsDeviceFont(HDC dc, const char* face);

extern "C" int CALLBACK EnumFuncFontsX(const LOGFONTA* font, const TEXTMETRICA* metrics, DWORD type,
                                       LPARAM result);

} // namespace qvrtc
