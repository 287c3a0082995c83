/*
 * Collects faces and sizes from GDI's enumeration callbacks and turns a chosen size into a
 * LOGFONT. EnumerateFaces resets the object and takes the resolutions, so it must run before
 * EnumerateSizes, which replaces the sizes of the former face. Both pass the object itself through
 * the callbacks' LPARAM and use onScreen_ to tell AddFace and AddSize which device is reporting.
 * The Apply methods then read the sizes that were found last.
 */
#include "tools/fonts/font_list.h"

#include "support/arithmetic.h"
#include "support/dbcs.h"
#include "support/log_font.h"
#include "support/resolution.h"
#include "support/window.h"
#include "tools/number_text.h"

#include <algorithm>
#include <array>
#include <exception>

namespace qvrtc {
namespace {

// In whole points. A place in this table is also the index that ApplyOfferedSize takes when the
// sizes are not fixed.
constexpr std::array kStandardPoints{8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48, 72};

LOGFONTA PatternOf(std::string_view name) {
    const auto [face, charSet] = FaceSplitScript(name);
    LOGFONTA pattern{.lfCharSet = charSet};
    MbCopy(pattern.lfFaceName, face);
    return pattern;
}

void AppendScriptName(LOGFONTA& font) {
    const std::string_view name = StrFromBuffer(font.lfFaceName);
    // A name that already implies the character set is left alone, so no script is appended twice.
    if (FaceSplitScript(name).CharSet != font.lfCharSet)
        MbCopy(font.lfFaceName, FaceAppendScript(name, font.lfCharSet));
}

// The face, character set, height and other measures come from the new font; weight, italic,
// underline and strikeout stay.
void TakeFontKeepingStyles(CharFormat& format, LOGFONTA font) {
    font.lfWeight = format.LogFont.lfWeight;
    font.lfItalic = format.LogFont.lfItalic;
    font.lfUnderline = format.LogFont.lfUnderline;
    font.lfStrikeOut = format.LogFont.lfStrikeOut;
    format.LogFont = font;
}

} // namespace

int HeightToSize(int resolution, int height) {
    // An inch has 7200 hundredths of a point: 16 pixels at 96 per inch give 1200, which is 12
    // points and no hundredths. The product is taken in 64 bits, as it would leave an int from a
    // height of 298262 on.
    const int hundredths = Saturate<int>(std::int64_t{height} * 7200 / resolution);
    return RoundToQuarterPoints({hundredths / 100, hundredths % 100});
}

int SizeToHeight(int resolution, int quarterPoints) {
    // Works in tenths of a pixel and adds 5 to round: 40 quarter points at 96 per inch give 133
    // tenths, then 138 / 10 = 13 pixels.
    return (std::int64_t{resolution} * quarterPoints * 10 / 4 / 72 + 5) / 10;
}

void FontList::EnumerateFaces(HDC screen, HDC printer, ScreenFaces screenFaces) {
    *this = FontList();
    const HDC measured = printer ? printer : screen;
    screenResolution_ = ResolutionOf(screen).cy;
    printerResolution_ = ResolutionOf(measured).cy;
    printerScalesFreely_ = GetDeviceCaps(measured, TEXTCAPS) & TC_SA_CONTIN;

    // The printer must report first, while onScreen_ is still false from the reset. A face that
    // the screen reports later is then found as known and does not become screen-only.
    if (printer) EnumFontsA(printer, nullptr, EnumFuncFonts, ToParam(this));
    onScreen_ = true;
    if (screenFaces == ScreenFaces::Offer) EnumFontsA(screen, nullptr, EnumFuncFonts, ToParam(this));
}

void FontList::EnumerateSizes(HDC device, std::string_view face, bool screenOnly, SizeSearch search) {
    // Cleared before the early return below, so the sizes of the former face cannot be applied to
    // this one.
    sizes_.clear();
    // LF_FACESIZE counts the terminating null, which leaves 31 bytes for the name.
    sizedFace_ = MbTruncate(face, LF_FACESIZE - 1);
    onScreen_ = screenOnly;
    // An empty name would enumerate every face.
    if (!device || sizedFace_.empty()) return;
    if (search == SizeSearch::EveryScript) {
        LOGFONTA pattern = PatternOf(sizedFace_);
        EnumFontFamiliesExA(device, &pattern, EnumFuncSizes, ToParam(this), 0);
    } else {
        EnumFontsA(device, sizedFace_.c_str(), EnumFuncSizes, ToParam(this));
    }
}

void FontList::AddFace(const LOGFONTA& font, DWORD type) {
    // Of the screen's faces only the raster ones count; a TrueType face that the printer did not
    // report stays out of the list.
    if (onScreen_ && !(type & RASTER_FONTTYPE)) return;
    const std::string name(StrFromBuffer(font.lfFaceName));
    if (const auto known = FindFace(name)) {
        // The same face may be reported more than once, so its type bits are gathered in one
        // entry.
        faces_[*known].Types |= type;
        return;
    }
    const auto before = [](const std::string& a, const std::string& b) {
        // With a multibyte code page names are ordered by their bytes, otherwise by the rules of
        // the locale. FindFace compares for equality and does not depend on this order.
        return MbIsMultiByte() ? a < b : lstrcmpA(a.c_str(), b.c_str()) < 0;
    };
    faces_.insert(std::ranges::upper_bound(faces_, name, before, &FontFaceEntry::Name),
                  {name, type, onScreen_});
}

void FontList::AddSize(const LOGFONTA& font, const TEXTMETRICA& metrics, DWORD type) {
    const auto heightOf = [](const SizeEntry& entry) { return entry.LogFont.lfHeight; };
    const auto place = std::ranges::lower_bound(sizes_, font.lfHeight, {}, heightOf);
    // The first report of a height wins. Others of that height, such as those of further scripts,
    // are dropped.
    if (place != sizes_.end() && heightOf(*place) == font.lfHeight) return;

    // A screen font is measured by its character height, without the internal leading: 16 - 3 = 13
    // pixels at 96 per inch make 9.75 points.
    const int size = onScreen_ ? HeightToSize(screenResolution_, metrics.tmHeight - metrics.tmInternalLeading)
                               : HeightToSize(printerResolution_, font.lfHeight);
    SizeEntry entry{font, Saturate<std::uint16_t>(size), type};
    // With a width of 0, GDI picks the one that fits the height.
    entry.LogFont.lfWidth = 0;
    AppendScriptName(entry.LogFont);
    sizes_.insert(place, entry);
}

std::optional<int> FontList::FindFace(std::string_view name) const {
    const auto found = std::ranges::find(faces_, name, &FontFaceEntry::Name);
    return found == faces_.end() ? std::nullopt : std::optional<int>(found - faces_.begin());
}

bool FontList::HasFixedSizes() const {
    // The entry with the lowest height speaks for the whole face. Without sizes the answer is
    // false, which leads to the standard table.
    return !printerScalesFreely_ && !sizes_.empty() && (sizes_.front().Type & RASTER_FONTTYPE);
}

std::vector<int> FontList::OfferedSizes() const {
    std::vector<int> offered;
    if (faces_.empty()) return offered;
    if (HasFixedSizes())
        for (const SizeEntry& entry : sizes_) offered.push_back(entry.Size);
    else
        for (const int points : kStandardPoints) offered.push_back(points * 4);
    return offered;
}

void FontList::ApplyOfferedSize(std::size_t index, CharFormat& format) const {
    // Index 2 stands for 10 points here, so 40 quarter points are applied. The call at() throws
    // for an index beyond the table.
    if (!HasFixedSizes()) return ApplySize(kStandardPoints.at(index) * 4, printerResolution_, format);
    TakeFontKeepingStyles(format, sizes_.at(index).LogFont);
    format.Size = sizes_[index].Size;
}

void FontList::ApplySize(int quarterPoints, int resolution, CharFormat& format) const {
    // The smallest entry serves as a model for everything but the height, which is overwritten
    // below and so must be set after the copy. Without sizes only the name is taken over, and
    // without a name the format keeps its face.
    if (!sizes_.empty())
        TakeFontKeepingStyles(format, sizes_.front().LogFont);
    else if (!sizedFace_.empty())
        MbCopy(format.LogFont.lfFaceName, sizedFace_);
    format.Size = Saturate<std::uint16_t>(quarterPoints);
    format.LogFont.lfHeight = SizeToHeight(resolution, quarterPoints);
}

int CALLBACK EnumFuncFonts(const LOGFONTA* font, const TEXTMETRICA*, DWORD type, LPARAM list) try {
    FromParam<FontList*>(list)->AddFace(*font, type);
    return 1;
} catch (const std::exception&) {
    return 0;
}

int CALLBACK EnumFuncSizes(const LOGFONTA* font, const TEXTMETRICA* metrics, DWORD type, LPARAM list) try {
    FromParam<FontList*>(list)->AddSize(*font, *metrics, type);
    return 1;
} catch (const std::exception&) {
    return 0;
}

} // namespace qvrtc
