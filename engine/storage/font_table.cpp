/*
 * Finds, adds, measures and realizes the fonts of a document. Adding one settles its logical fonts
 * for screen and printer; the first FontGetCache then measures them, the printer's first, because
 * the screen's usually takes its face and pitch from there. GDI handles come later still, when
 * FontGetHandle is asked for one, and are dropped together once many are kept. Fonts are created
 * through FontCreateChecked, which may notify the parent of low resources. Entry 0 has to exist,
 * as it stands in for any bad index.
 */
#include "engine/storage/font_table.h"

#include "qvrtc/host_vm.h"
#include "support/arithmetic.h"
#include "support/log_font.h"
#include "support/resolution.h"
#include "support/window.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>

namespace qvrtc {
namespace {

// The last index is thus 32766, which fits the 16-bit results below.
constexpr std::size_t kMaxFonts = 0x7FFF;

// In quarter points. To draw a few letters of ten times this size takes minutes and gigabytes.
constexpr int kLargestSize = 4 * 1638;

// GDI objects are a scarce resource of the whole process.
constexpr std::size_t kMaxKeptHandles = 64;

constexpr int kLowResourcePercent = 25;
// Far above the low mark, so an unknown figure counts as plenty.
constexpr int kUnknownResourcePercent = 0xFFFF;

int FreeResourcePercent() {
    const DWORD version = GetVersion();
    if (LOBYTE(version) >= 3 && HIBYTE(version) >= 10) {
        MEMORYSTATUS status{};
        GlobalMemoryStatus(&status);
        return 100 - status.dwMemoryLoad;
    }
    const HMODULE kernel = GetModuleHandleA("KERNEL");
    const FARPROC entry = kernel ? GetProcAddress(kernel, "GETHEAPSPACES") : nullptr;
    if (!entry) return kUnknownResourcePercent;
    const DWORD spaces = FromParam<DWORD(WINAPI*)(HMODULE)>(ToParam(entry))(GetModuleHandleA("GDI"));
    // The low word is what is free and the high word the whole: 30 of 120 gives 25. A whole of 0
    // must not be divided by.
    return HIWORD(spaces) ? LOWORD(spaces) * 100 / HIWORD(spaces) : kUnknownResourcePercent;
}

// Asking can cost more than making a font, and a document makes its fonts all at once.
int RecentFreeResourcePercent() {
    constexpr DWORD kFreshMilliseconds = 1000;
    static DWORD askedAt = GetTickCount();
    static int percent = FreeResourcePercent();
    // The unsigned difference stays right when the tick count wraps to 0. On the first call the
    // figure has just been fetched, so it is not asked for twice.
    if (const DWORD now = GetTickCount(); now - askedAt > kFreshMilliseconds) {
        askedAt = now;
        percent = FreeResourcePercent();
    }
    return percent;
}

// Carries one more decimal digit and rounds on it: 10 from 96 to 600 dpi is 625 tenths, which
// gives 63. The 64-bit product keeps large heights from overflowing.
int ScaleRounded(int value, int to, int from) {
    return Saturate<int>((std::int64_t{value} * to * 10 / from + 5) / 10);
}

// A font for as long as it is selected into a DC.
class RealizedFont {
public:
    RealizedFont(EngineRecord& engine, HDC dc, const LOGFONTA& font)
        : dc_(dc), font_(FontCreateChecked(engine, font)), selected_(dc, font_.Get()) {}

    TEXTMETRICA Metrics() const {
        TEXTMETRICA metrics{};
        GetTextMetricsA(dc_, &metrics);
        return metrics;
    }

    // The height without internal leading is what a negative lfHeight asks for, so the result can
    // be negated and used to request the same font again.
    int CharacterHeight() const {
        const TEXTMETRICA metrics = Metrics();
        return metrics.tmHeight - metrics.tmInternalLeading;
    }

    std::string Face() const {
        char face[LF_FACESIZE]{};
        GetTextFaceA(dc_, LF_FACESIZE, face);
        return std::string(StrFromBuffer(face));
    }

private:
    // The order of these members matters. They are destroyed from the last, so the font is
    // deselected before it is deleted; GDI does not delete a font that is still selected.
    HDC dc_;
    Font font_;
    SelectedObject selected_;
};

// GDI adds the overhang once to the extent of a whole string. Taking it off each character lets
// widths be summed: an extent of 9 with an overhang of 1 counts as 8.
std::uint16_t MeasureCharacter(HDC dc, std::string_view character, const TEXTMETRICA& metrics) {
    SIZE extent{};
    GetTextExtentPoint32A(dc, character.data(), character.size(), &extent);
    return Saturate<std::uint16_t>(extent.cx - metrics.tmOverhang);
}

// Every document, pane and field editor asks for the same few fonts, and measuring one takes 256 calls.
class RecentWidths {
public:
    using Widths = decltype(DeviceFont::Widths);

    // The metrics and the realized face tell one device's font from another's.
    const Widths& Of(HDC dc, const DeviceFont& font, const std::string& face) {
        // The rest of Face starts as zeros. The keys are compared as raw bytes, so differing bytes
        // behind a name can cause a needless measurement, but never a match between different
        // fonts.
        Key key{font.LogFont, font.Metrics};
        MbCopy(key.Face, face);
        const auto isSame = [&](const Entry& entry) {
            return std::memcmp(&entry.Font, &key, sizeof key) == 0;
        };
        if (const auto known = std::ranges::find_if(entries_, isSame); known != entries_.end())
            return known->Table;

        // The slots are reused in turn, however recently they were read: the 129th new font takes
        // slot 0 again. The table returned is therefore good only until later calls; FontMeasure
        // copies it at once.
        Entry& entry = entries_[oldest_++ % entries_.size()];
        entry.Font = key;
        for (std::size_t code = 0; code < entry.Table.size(); ++code) {
            const char byte = static_cast<char>(code);
            entry.Table[code] = MeasureCharacter(dc, {&byte, 1}, font.Metrics);
        }
        return entry.Table;
    }

private:
    struct Key {
        LOGFONTA LogFont;
        TEXTMETRICA Metrics;
        char Face[LF_FACESIZE];
    };
    struct Entry {
        Key Font;
        Widths Table;
    };

    std::array<Entry, 128> entries_{};
    std::size_t oldest_ = 0;
} recentWidths;

// Returns the face that the device really uses.
std::string FontMeasure(EngineRecord& engine, HDC dc, DeviceFont& font) {
    const RealizedFont realized(engine, dc, font.LogFont);
    font.Metrics = realized.Metrics();
    std::string face = realized.Face();
    font.Widths = recentWidths.Of(dc, font, face);
    // These widths and the handle belong to the former logical font. The handle is made anew at
    // the next FontGetHandle.
    font.DoubleByteWidths.clear();
    font.Handle.Reset();
    return face;
}

void MeasureScreenFont(EngineRecord& engine, DeviceFont& font) {
    FontMeasure(engine, ScreenDC(engine), font);

    // Stored line heights and sizes depend on these figures, whichever Courier the screen has.
    const bool courier = StrFromBuffer(font.LogFont.lfFaceName).starts_with("Courier");
    // This comes after FontMeasure, so that the key in RecentWidths holds the device's own
    // metrics. A 12-point Courier at 96 dpi has height 16 and gets lines of 14 + 5 = 19 pixels.
    if (courier && std::abs(font.LogFont.lfHeight) == 16) {
        font.Metrics.tmAscent = 14;
        font.Metrics.tmDescent = 5;
    }
}

// Without a printer the screen plays its part.
std::string MeasurePrinterFont(EngineRecord& engine, DeviceFont& font, int size) {
    const HDC printer = PrnObtainIC(engine);
    const ScreenDC screen(engine);
    const HDC dc = printer ? printer : screen;

    font.LogFont.lfHeight = -FontSizeToHeight(size, ResolutionOf(dc).cy);
    // A printer may have the face in certain heights only. If 50 is asked for and 48 comes back,
    // the font is requested as 48 from here on. A height of 0 stays, since it leaves the choice to
    // GDI.
    if (printer && font.LogFont.lfHeight != 0)
        font.LogFont.lfHeight = -RealizedFont(engine, dc, font.LogFont).CharacterHeight();
    return FontMeasure(engine, dc, font);
}

void MeasureCache(EngineRecord& engine, FontCache& cache, int size) {
    // Set before the work: making a font can notify the parent, and a request for this font from
    // there must not start measuring again.
    cache.Measured = true;
    const std::string face = MeasurePrinterFont(engine, cache.Printer, size);
    if (!cache.FixedScreenFont) {
        // The bit's name is the wrong way round: it is set for variable pitch.
        const BYTE kind = cache.Printer.Metrics.tmPitchAndFamily;
        LOGFONTA& screen = cache.Screen.LogFont;
        screen.lfPitchAndFamily =
            (kind & kFontFamilyBits) | (kind & TMPF_FIXED_PITCH ? VARIABLE_PITCH : FIXED_PITCH);
        // Taken from the size, not from the height that the printer settled on: size 48 at 96 dpi
        // gives -16.
        screen.lfHeight = -FontSizeToHeight(size, ResolutionOf(ScreenDC(engine)).cy);
        // Without a reported face the screen keeps the one that was asked for.
        if (!face.empty()) MbCopy(screen.lfFaceName, face);
    }
    MeasureScreenFont(engine, cache.Screen);
}

// Asking for TrueType can make a printer pass over its own font of that name.
void PreferNamedFace(EngineRecord& engine, HDC printer, LOGFONTA& font) {
    if (font.lfCharSet != DEFAULT_CHARSET || font.lfQuality != DRAFT_QUALITY ||
        font.lfOutPrecision != OUT_TT_PRECIS)
        return;
    const std::string_view wanted = StrFromBuffer(font.lfFaceName);
    if (RealizedFont(engine, printer, font).Face() == wanted) return;
    LOGFONTA stroked = font;
    stroked.lfOutPrecision = OUT_STROKE_PRECIS;
    // The precision changes only where that gets the named face; otherwise the request stays as it
    // came. The names must match exactly, case included.
    if (RealizedFont(engine, printer, stroked).Face() == wanted) font.lfOutPrecision = OUT_STROKE_PRECIS;
}

// The screen height that stands for what the printer makes of a height in screen pixels.
int PrintableScreenHeight(EngineRecord& engine, HDC printer, LOGFONTA font) {
    const int printerDpi = ResolutionOf(printer).cy, screenDpi = ResolutionOf(ScreenDC(engine)).cy;
    const int wanted = Saturate<int>(std::llabs(font.lfHeight));
    font.lfHeight = -ScaleRounded(wanted, printerDpi, screenDpi);
    const int got = RealizedFont(engine, printer, font).CharacterHeight();
    // An exact hit returns the wanted height itself, because converting back can drift: 14 at 96
    // dpi is 11 at 72 dpi, and 11 converts back to 15. If 13 pixels ask a 600 dpi printer for 81
    // and it makes 75, the screen gets 12.
    return got == -font.lfHeight ? wanted : ScaleRounded(got, screenDpi, printerDpi);
}

// Settles the two logical fonts. Heights and widths wait for the first use.
Opaque<FontCache> FontBuildCache(EngineRecord& engine, LOGFONTA font, int size, HeightUnit unit) {
    const HDC printer = PrnObtainIC(engine);
    font.lfWidth = 0; // no one width could suit both devices
    if (printer) PreferNamedFace(engine, printer, font);

    auto cache = MakeOpaque<FontCache>();
    // The printer's lfHeight is still the caller's here, in whatever unit; MeasurePrinterFont
    // replaces it with one made from the size.
    cache->Screen.LogFont = cache->Printer.LogFont = font;
    cache->FixedScreenFont = engine.ViewFlags.PixelFonts && unit == HeightUnit::ScreenPixels;
    if (!cache->FixedScreenFont) return cache;

    const int dpi = ResolutionOf(ScreenDC(engine)).cy;
    // Bounds the height before a printer font is made from it. At 96 dpi the largest size, 6552
    // quarter points, is 2184 pixels; a greater height gives way to one computed from the size.
    const bool keepsHeight =
        printer && font.lfHeight != 0 && std::llabs(font.lfHeight) <= FontSizeToHeight(kLargestSize, dpi);
    cache->Screen.LogFont.lfHeight =
        keepsHeight ? -PrintableScreenHeight(engine, printer, font) : -FontSizeToHeight(size, dpi);
    return cache;
}

int SizeFromHeight(EngineRecord& engine, const LOGFONTA& font, HeightUnit unit) {
    const int height = font.lfHeight;
    // A height of 0 leaves the size to GDI, which the printer would be told as 0; it gets what the screen
    // shows.
    if (height == 0) {
        const ScreenDC screen(engine);
        return FontHeightToSize(screen, RealizedFont(engine, screen, font).CharacterHeight());
    }
    if (unit == HeightUnit::QuarterPoints) return Saturate<std::uint16_t>(std::llabs(height));
    // Without a printer, printer pixels are read at the screen's resolution.
    const HDC printer = unit == HeightUnit::PrinterPixels ? PrnObtainIC(engine) : nullptr;
    return printer ? FontHeightToSize(printer, height) : FontHeightToSize(ScreenDC(engine), height);
}

std::optional<std::uint16_t> AddEntry(EngineRecord& engine, FontEntry entry) {
    std::vector<FontEntry>& fonts = engine.Store.Fonts;
    // Growing the table can move its entries, so references to a FontEntry end here, while those
    // to its cache stay good.
    if (fonts.size() >= kMaxFonts) return std::nullopt;
    fonts.push_back(std::move(entry));
    return fonts.size() - 1;
}

DeviceFont& MeasuredFont(EngineRecord& engine, int font, Device device) {
    // Called for its effect: it measures the font if that is still to be done. The cache is then
    // fetched again through the entry, which gives it without const.
    FontGetCache(engine, font);
    return FontGetEntry(engine, font).Cache->On(device);
}

void DropHandlesIfTooMany(EngineRecord& engine) {
    const auto& fonts = engine.Store.Fonts;
    // Counts entries, each of which may hold two handles, so up to 128 can exist before the limit
    // of 64 is reached.
    const std::size_t kept = std::ranges::count_if(fonts, [](const FontEntry& entry) {
        return entry.Cache->Screen.Handle || entry.Cache->Printer.Handle;
    });
    if (kept < kMaxKeptHandles) return;
    // All of them go, whoever got them, so a handle from FontGetHandle must not be selected or
    // kept across a request for another.
    for (const FontEntry& entry : fonts) {
        entry.Cache->Screen.Handle.Reset();
        entry.Cache->Printer.Handle.Reset();
    }
}

} // namespace

HeightUnit HeightUnitOf(std::uint32_t mask) {
    switch (mask & kHeightUnitBits) {
    case kHeightInScreenPixels: return HeightUnit::ScreenPixels;
    case kHeightInPrinterPixels: return HeightUnit::PrinterPixels;
    default: return HeightUnit::QuarterPoints;
    }
}

int FontSizeToHeight(int size, int dpi) {
    // Quarter points over 4 are points, at 72 to the inch; the factor 10 is in both halves, and
    // the 5 adds under a hundredth of a pixel. So 11 points, size 44, at 96 dpi come to 14.67 and
    // give 14.
    return Saturate<int>((std::llabs(size) * dpi * 10 / 4 + 5) / 720);
}

int FontHeightToSize(HDC dc, int height) {
    constexpr int kRoundUpFrom = 38;
    // Rounding up from .38 makes up for heights that were truncated. At 96 dpi 14 pixels are 10.50
    // points and give 11, or size 44, which FontSizeToHeight turns into 14 again; 11 pixels are
    // 8.25 points and give 8.
    const std::int64_t hundredths = std::llabs(height) * 7200 / ResolutionOf(dc).cy;
    return Saturate<std::uint16_t>((hundredths / 100 + (hundredths % 100 >= kRoundUpFrom)) * 4);
}

void FontSetStyle(LOGFONTA& font, std::uint8_t style) {
    // Each attribute is set or cleared, so nothing of the font's former style remains.
    font.lfWeight = style & kStyleBold ? FW_BOLD : FW_NORMAL;
    font.lfUnderline = (style & kStyleUnderline) != 0;
    font.lfItalic = (style & kStyleItalic) != 0;
    font.lfStrikeOut = (style & kStyleStrikeout) != 0;
}

const FontEntry& FontGetEntry(const EngineRecord& engine, int font) {
    const std::vector<FontEntry>& fonts = engine.Store.Fonts;
    // With an empty table, at(0) throws instead of reading past the end.
    return font >= 0 && font < std::ssize(fonts) ? fonts[font] : fonts.at(0);
}

const FontCache& FontGetCache(EngineRecord& engine, int font) {
    const FontEntry& entry = FontGetEntry(engine, font);
    FontCache& cache = *entry.Cache;
    // Measuring waits until here, so fonts that are added but never used cost no widths.
    if (!cache.Measured) MeasureCache(engine, cache, entry.Size);
    return cache;
}

bool FontShowsSymbols(EngineRecord& engine, int font) {
    return ShowsSymbols(FontGetCache(engine, font).Printer.Metrics);
}

std::optional<std::uint16_t> FontForDoubleByteText(EngineRecord& engine, int font) {
    if (!FontShowsSymbols(engine, font)) return font;
    // Size and style are read out first, because adding a font below can move the entries.
    const int size = FontGetEntry(engine, font).Size;
    const std::uint8_t style = FontGetEntry(engine, font).Style;
    CharFormat format = FontGetCharFormat(engine, 0, Device::Printer);
    // This size takes precedence over the lfHeight that came with font 0.
    format.Size = static_cast<std::uint16_t>(size);
    auto text = FontFindOrAdd(engine, format, style, HeightUnit::QuarterPoints);
    if (text && FontShowsSymbols(engine, *text)) {
        // The second try names the character set outright. The font of the first try stays in the
        // table even if it is not the one returned.
        format.LogFont.lfCharSet = ProcessCharSet();
        text = FontFindOrAdd(engine, format, style, HeightUnit::QuarterPoints);
    }
    if (text && !FontShowsSymbols(engine, *text)) return text;
    // The document's own font is always there, in whatever size, where the table has no room for another.
    if (FontShowsSymbols(engine, 0)) return std::nullopt;
    return 0;
}

int FontDoubleByteWidth(EngineRecord& engine, int font, Device device, MbCode code) {
    DeviceFont& measured = MeasuredFont(engine, font, device);
    if (const auto known = measured.DoubleByteWidths.find(code); known != measured.DoubleByteWidths.end())
        return known->second;

    const WindowDC dc(engine.Window, device == Device::Printer ? PrnObtainIC(engine) : engine.DrawTarget);
    const SelectedObject selected(dc, FontGetHandle(engine, font, device));
    // The lead byte is the high one: code 0x8140 is measured as the bytes 0x81 and 0x40.
    const char pair[] = {static_cast<char>(HIBYTE(code)), static_cast<char>(LOBYTE(code))};
    return measured.DoubleByteWidths[code] = MeasureCharacter(dc, {pair, 2}, measured.Metrics);
}

HFONT FontGetHandle(EngineRecord& engine, int font, Device device) {
    DeviceFont& measured = MeasuredFont(engine, font, device);
    if (!measured.Handle) {
        // Done before the new handle is made, so that this one outlives the clearing.
        DropHandlesIfTooMany(engine);
        measured.Handle = FontCreateChecked(engine, measured.LogFont);
    }
    return measured.Handle.Get();
}

LineHeight FontLineHeight(EngineRecord& engine, CharAttributes attributes) {
    const TEXTMETRICA& metrics = FontGetCache(engine, attributes.Font).Screen.Metrics;
    // With an ascent of 14 and an internal leading of 3 the shift is 4: superscript then needs 18
    // above the baseline, and subscript 4 more below it.
    const int shift = metrics.tmAscent / 2 - metrics.tmInternalLeading;
    return {metrics.tmAscent + (attributes.Style & kStyleSuperscript ? shift : 0),
            metrics.tmDescent + (attributes.Style & kStyleSubscript ? shift : 0)};
}

CharFormat FontGetCharFormat(EngineRecord& engine, int font, Device device) {
    return {static_cast<std::uint16_t>(FontGetEntry(engine, font).Size),
            FontGetCache(engine, font).On(device).LogFont};
}

BYTE FontCharSetOf(BYTE charSet) {
    return charSet == DEFAULT_CHARSET ? ProcessCharSet() : charSet;
}

std::optional<std::uint16_t> FontFindByName(const EngineRecord& engine, std::string_view face, int size,
                                            std::uint8_t style, BYTE charSet) {
    const std::vector<FontEntry>& fonts = engine.Store.Fonts;
    const auto found = std::ranges::find_if(fonts, [&](const FontEntry& entry) {
        // Style bits outside kStyleFontBits do not make another font. The face compared is the one
        // asked for, not the one that a device put in its place.
        return entry.Size == size && entry.Style == (style & kStyleFontBits) &&
               FontCharSetOf(entry.Cache->Printer.LogFont.lfCharSet) == FontCharSetOf(charSet) &&
               MbEqualsNoCase(entry.Face, face);
    });
    if (found == fonts.end()) return std::nullopt;
    return found - fonts.begin();
}

std::optional<std::uint16_t> FontFindOrAdd(EngineRecord& engine, const CharFormat& format, std::uint8_t style,
                                           HeightUnit unit) {
    LOGFONTA font = format.LogFont;
    // A size given outright wins over lfHeight, and either way it is capped at kLargestSize.
    const int size =
        std::min<int>(format.Size ? format.Size : SizeFromHeight(engine, font, unit), kLargestSize);
    // Leaves the last of the LF_FACESIZE bytes for the closing NUL.
    std::string face(MbTruncate(StrFromBuffer(font.lfFaceName), LF_FACESIZE - 1));
    if (face.empty() && !engine.Store.Fonts.empty()) face = FontGetEntry(engine, engine.CurFont).Face;
    // The unit plays no part in the search, so a format in pixels can get an entry that was made
    // from a size.
    if (const auto found = FontFindByName(engine, face, size, style, font.lfCharSet)) return found;

    style &= kStyleFontBits;
    // Cleared whole so that nothing of a longer former name can stay behind the new one, as
    // RecentWidths compares these bytes too.
    std::ranges::fill(font.lfFaceName, '\0');
    MbCopy(font.lfFaceName, face);
    FontSetStyle(font, style);
    return AddEntry(engine, {size, std::move(face), style, FontBuildCache(engine, font, size, unit)});
}

std::optional<std::uint16_t> FontDeriveStyle(EngineRecord& engine, int base, std::uint8_t style) {
    const FontEntry& entry = FontGetEntry(engine, base);
    const BYTE charSet = entry.Cache->Printer.LogFont.lfCharSet;
    if (const auto found = FontFindByName(engine, entry.Face, entry.Size, style, charSet)) return found;

    style &= kStyleFontBits;
    auto cache = MakeOpaque<FontCache>();
    cache->FixedScreenFont = entry.Cache->FixedScreenFont;
    for (const Device device : {Device::Screen, Device::Printer}) {
        // Starts from the logical fonts of the base, so a fixed screen font keeps its height.
        // Measured is left false, and the new style gets widths of its own at first use.
        cache->On(device).LogFont = entry.Cache->On(device).LogFont;
        FontSetStyle(cache->On(device).LogFont, style);
    }
    return AddEntry(engine, {entry.Size, entry.Face, style, std::move(cache)});
}

std::uint16_t FontOrDefault(EngineRecord& engine, std::optional<std::uint16_t> font) {
    if (!font) WndNotifyParent(engine, SBN_OUTOFMEMORY);
    return font.value_or(0);
}

void FontReplaceDefault(EngineRecord& engine, const LOGFONTA& font, HeightUnit unit) {
    const int size = SizeFromHeight(engine, font, unit);
    const Opaque<FontCache> cache = FontBuildCache(engine, font, size, unit);
    // Fetched after the new cache is complete, since building it can notify the parent. The
    // contents are then moved into the old cache, whose address others may hold.
    FontEntry& entry = engine.Store.Fonts.at(0);
    entry.Size = size;
    entry.Face = StrFromBuffer(font.lfFaceName);
    entry.Style = FontStyleOf(font);
    *entry.Cache = std::move(*cache);
}

void FontRemeasureAll(EngineRecord& engine) {
    // The old figures and handles stay until FontGetCache next asks for the font and measures it
    // again.
    for (const FontEntry& entry : engine.Store.Fonts) entry.Cache->Measured = false;
}

Font FontCreateChecked(EngineRecord& engine, const LOGFONTA& font) {
    FontReportResources(engine, RecentFreeResourcePercent());
    return Font(VmCreateFont(&font));
}

void FontReportResources(EngineRecord& engine, int percentFree) {
    if (percentFree >= kLowResourcePercent) {
        engine.LowResPercent.reset();
    } else if (percentFree < engine.LowResPercent.value_or(kLowResourcePercent)) {
        engine.LowResPercent = percentFree;
        engine.Notify.WParam = percentFree;
        WndNotifyParent(engine, SBN_LOWRESOURCES);
    }
}

bool FontIsDeviceFont(HDC dc, const char* face) {
    int type = 0;
    // The type stays 0, which means no, if the device lists no font of that name.
    EnumFontsA(dc, face, EnumFuncFontsX, ToParam(&type));
    return type != 0;
}

int CALLBACK EnumFuncFontsX(const LOGFONTA*, const TEXTMETRICA*, DWORD type, LPARAM result) {
    *FromParam<int*>(result) = type & DEVICE_FONTTYPE;
    // Zero ends the enumeration, so the first font listed decides.
    return 0;
}

} // namespace qvrtc
