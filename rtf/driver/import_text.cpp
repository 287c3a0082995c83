/*
 * Turns the input's font and colour numbers into the document's own and puts runs in at the caret.
 * Font and colour definitions are stored as they arrive, and a run looks its numbers up in them,
 * so a definition must come before the text that uses it. For a run, the style, colour and font
 * become the engine's current ones first, and then the text is inserted.
 */
#include "rtf/driver/import_text.h"

#include "engine/layout/edit/insert_text.h"
#include "engine/storage/font_table.h"
#include "rtf/driver/rtf_units.h"
#include "support/dbcs.h"
#include "support/log_font.h"

#include <algorithm>

namespace qvrtc {
namespace {

// Half points.
constexpr int kSizeOfUnsizedText = 20;
constexpr int kLargestSize = 3276;

constexpr std::int32_t kHighestColorIndex = 0xFFFF;

// Squared, as only the order matters; the largest value is 3 * 255 * 255 = 195075.
int Distance(COLORREF a, COLORREF b) {
    const int red = GetRValue(a) - GetRValue(b);
    const int green = GetGValue(a) - GetGValue(b);
    const int blue = GetBValue(a) - GetBValue(b);
    return red * red + green * green + blue * blue;
}

// The character set that the font's bytes are in once read. A double-byte process has the reader turn every
// text but a symbol font's into its own code page; a single-byte one keeps the bytes as the file has them.
BYTE CharSetOfText(std::int32_t fileCharSet) {
    if (fileCharSet == SYMBOL_CHARSET) return SYMBOL_CHARSET;
    const bool named = fileCharSet >= 0 && fileCharSet <= 0xFF && !MbIsMultiByte();
    const BYTE charSet = named ? static_cast<BYTE>(fileCharSet) : DEFAULT_CHARSET;
    // The process's own set is stored as DEFAULT_CHARSET, and so is a number outside 0 to 255.
    return FontCharSetOf(charSet) == ProcessCharSet() ? DEFAULT_CHARSET : charSet;
}

} // namespace

std::uint8_t RtfRunToStyle(const RtfRun& run) {
    // Raise wins when a run has both.
    std::uint8_t result = run.Raise > 0 ? kStyleSuperscript : run.Lower > 0 ? kStyleSubscript : 0;
    for (const auto& [flag, style] : kRtfStyles)
        if (run.Flags & flag) result |= style;
    return result;
}

void RtfTextImport::RtfFontMapAdd(const RtfFontDef& font) {
    std::string_view name(font.Name, font.NameLength);
    if (name.ends_with(';')) name.remove_suffix(1);
    LOGFONTA face{};
    face.lfCharSet = FaceShowsSymbols(name) ? SYMBOL_CHARSET : CharSetOfText(font.CharSet);
    face.lfQuality = DRAFT_QUALITY;
    face.lfPitchAndFamily = PitchAndFamilyOf(font.Family);
    MbCopy(face.lfFaceName, name);
    faces_.try_emplace(std::int32_t{font.Number}, face);
}

void RtfTextImport::AddColor(const RtfColorDef& entry) {
    if (entry.Index < 0 || entry.Index > kHighestColorIndex) return;
    const std::size_t index = entry.Index;
    const auto& table = engine_.Store.ColorTable;
    const auto nearest =
        std::ranges::min_element(table, {}, [&](COLORREF color) { return Distance(color, entry.Color); });
    // The table only grows. If the first entry has index 5, slots 0 to 4 hold 0 and so mean the
    // document's first colour until they are defined.
    colors_.resize(std::max(colors_.size(), index + 1));
    colors_[index] = static_cast<std::uint8_t>(nearest - table.begin());
}

std::uint8_t RtfTextImport::MapColor(std::int32_t index) const {
    // A negative index becomes a huge unsigned one, fails both bounds and gives 0. An index that
    // the input did not define is used directly if the document's table reaches that far.
    const std::size_t position = index;
    if (position < colors_.size()) return colors_[position];
    return position < engine_.Store.ColorTable.size() ? index : 0;
}

// A number that the input never defined keeps the face and size of the text before it.
std::optional<std::uint16_t> RtfTextImport::RtfFontMapResolve(std::int32_t number, int size,
                                                              std::uint8_t style) {
    const auto face = faces_.find(number);
    if (face == faces_.end()) return FontDeriveStyle(engine_, engine_.CurFont, style);
    const std::tuple key(number, size, style);
    if (const auto known = fonts_.find(key); known != fonts_.end()) return known->second;

    // Half points become quarter points: 24, which is 12 points, is stored as 48.
    CharFormat format{.Size = static_cast<std::uint16_t>(size * 2), .LogFont = face->second};
    const HDC printer = PrnObtainIC(engine_);
    const bool deviceFont = printer && FontIsDeviceFont(printer, face->second.lfFaceName);
    format.LogFont.lfHeight = format.Size;
    format.LogFont.lfOutPrecision = deviceFont ? OUT_DEFAULT_PRECIS : OUT_TT_PRECIS;
    const auto font = FontFindOrAdd(engine_, format, style, HeightUnit::QuarterPoints);
    // A failure is not remembered, so a later run with the same key tries again.
    if (font) fonts_.emplace(key, *font);
    return font;
}

bool RtfTextImport::TakeFormat(const RtfRun& run) {
    // The style comes first because the font lookup reads its font bits. If that lookup fails,
    // style and colour have already changed while CurFont has not.
    engine_.CurStyle = RtfRunToStyle(run);
    engine_.CurColor = MapColor(run.Color);
    // A size of zero or less counts as 20 half points, which is 10 points.
    const int size = run.Size > 0 ? std::min(int{run.Size}, kLargestSize) : kSizeOfUnsizedText;
    const auto font = RtfFontMapResolve(run.Font, size, engine_.CurStyle & kStyleFontBits);
    if (font)
        engine_.CurFont = *font;
    else
        WndNotifyParent(engine_, SBN_OUTOFMEMORY);
    return font.has_value();
}

bool RtfTextImport::RtfImportText(const RtfRun& format, std::string_view text) {
    // Returns before TakeFormat, so hidden text leaves the current format alone, whereas an empty
    // run still sets it.
    if (format.Flags & kRtfHidden) return true;
    return TakeFormat(format) && (text.empty() || EditImportText(engine_, text));
}

} // namespace qvrtc
