/*
 * Collects the measures, fonts, colours and fields that the records of a native file announce, and
 * translates the file's own numbers into those of the open document. Records arrive through
 * ReadTableRecord and ReadFieldRecord, which fill the members; the Map methods and ReadTabs then
 * answer from them. Order matters: resolutions and units have to come before the fonts, page and
 * tabs that are scaled by them, and MergeFields has to run before MapField can know of a
 * renumbered field.
 */
#include "engine/objects/files/sbd_tables.h"

#include "engine/layout/pages/page_geometry.h"
#include "engine/layout/pages/page_layout.h"
#include "engine/storage/color_table.h"
#include "engine/storage/field_table.h"
#include "engine/storage/font_table.h"
#include "engine/storage/tab_list.h"
#include "support/arithmetic.h"
#include "support/resolution.h"

#include <algorithm>
#include <cstring>

namespace qvrtc {
namespace {

constexpr std::size_t kMaxColors = 256;

// Far off any paper, and small enough for layout to add such positions up.
constexpr int kFarthestTab = 0x00FFFFFF;

// The product is formed in 64 bits because a stored position times a resolution can exceed an int.
// At 300 dpi in the file and 600 here, 150 becomes 150 * 600 / 300 = 300.
int Rescale(int value, int to, int from) {
    return Saturate<int>(std::int64_t{value} * to / from);
}

SIZE PrinterResolution(const EngineRecord& engine) {
    return {PrnGetSetup(engine).DpiX, PrnGetSetup(engine).DpiY};
}

// A number that others will be divided by.
int ReadDivisor(ByteReader& payload) {
    const int value = payload.Read<std::uint16_t>();
    // A zero fails the reader, yet 1 is still returned, so that a caller which divides before
    // looking at the reader does not divide by zero.
    if (value == 0) payload.Fail();
    return std::max(value, 1);
}

SIZE ReadResolution(ByteReader& payload) {
    return {ReadDivisor(payload), ReadDivisor(payload)};
}

// The short form keeps five measures as separate numbers and the remaining members of LOGFONTA as
// raw bytes, which are laid over the tail of the structure.
CharFormat ReadShortFont(ByteReader& payload) {
    const auto font = payload.Read<SbdFont>();
    CharFormat format{font.Size, {font.Height, font.Width, font.Escapement, font.Orientation, font.Weight}};
    std::ranges::copy(BytesOf(font.Rest),
                      std::as_writable_bytes(std::span(&format.LogFont, 1)).last(sizeof font.Rest).begin());
    return format;
}

CharFormat ReadFullFont(ByteReader& payload) {
    return {payload.Read<std::uint16_t>(), payload.Read<LOGFONTA>()};
}

std::string ReadText(ByteReader& payload) {
    return std::string(UpToNul(AsText(payload.TakeRest())));
}

// A text too long for the field table is passed over, so that one record costs no more than itself.
std::optional<std::string> ReadFieldText(ByteReader& payload) {
    std::string text = ReadText(payload);
    if (text.size() > kMaxFieldText) return std::nullopt;
    return text;
}

} // namespace

// Until the file states its resolutions, those of this printer and screen stand in for them, and
// Rescale then leaves lengths as they are.
SbdTables::SbdTables(EngineRecord& engine, SbdVersion version, ReadPurpose purpose)
    : engine_(engine), version_(version), purpose_(purpose), printerDpi_(PrinterResolution(engine)),
      screenDpi_(ResolutionOf(WindowDC(engine.Window))) {}

void SbdTables::ReadTableRecord(std::uint16_t tag, ByteReader& payload) {
    switch (tag) {
    case SBD_TAG_DEVICEDPI: printerDpi_ = ReadResolution(payload); break;
    case SBD_TAG_SCREENDPI: screenDpi_ = ReadResolution(payload); break;
    case SBD_TAG_UNITS: unitsPerInch_ = ReadDivisor(payload); break;
    case SBD_TAG_PAGE: ReadPage(payload); break;
    case SBD_TAG_COLORS: ReadColors(payload); break;
    case SBD_TAG_FONT: ReadFont(payload); break;
    case SBD_TAG_FONTALT: nextScreenFont_ = ReadShortFont(payload); break;
    case SBD_TAG_FONTCOUNT:
        // The announced count limits how many entries ReadFont keeps, and a repeated announcement
        // starts the list afresh.
        fontsAnnounced_ = payload.Read<std::uint16_t>();
        fonts_.clear();
        break;
    default:
        // A tag below the base wraps to a huge unsigned number and fails the range test, so one
        // comparison checks both ends.
        if (const std::size_t slot = tag - SBD_TAG_FONTSLOT; slot < kSbdFontSlots && version_.IsOld())
            ReadFontSlot(slot, payload);
        if (const std::size_t index = tag - SBD_TAG_DOCINFO; index < kDocInfoCount)
            engine_.DocInfo.Texts[index] = ReadText(payload);
    }
}

void SbdTables::ReadFieldRecord(std::uint16_t tag, ByteReader& payload) {
    if (tag == SBD_TAG_FIELDDATA) {
        AddFieldData(payload.Read<SbdFieldEntry>().Id, payload);
    } else if (tag == SBD_TAG_FIELDNAME) {
        AddFieldName(payload.Read<std::uint16_t>(), payload);
    } else if (tag == SBD_TAG_OLDFIELDDATA && version_.IsOld()) {
        const auto id = payload.Read<FieldId>();
        payload.Skip(sizeof(std::uint32_t));
        AddFieldData(id, payload);
    } else if (tag == SBD_TAG_OLDFIELDNAME && version_.IsOld()) {
        AddFieldName(payload.Read<std::uint8_t>(), payload);
    }
}

bool SbdTables::MergeFields() {
    // The list is emptied as it is handed over, so a second call enters only fields read since.
    // The first failure ends the merge, and entries made before it stay.
    return std::ranges::all_of(std::exchange(fields_, {}),
                               [this](const FileField& field) { return MergeField(field); });
}

std::vector<TabItem> SbdTables::ReadTabs(ByteReader& payload) const {
    std::vector<TabItem> items(payload.Read<TabList>().Count);
    for (TabItem& item : items) {
        if (version_.IsBefore(1, 91)) {
            const auto stored = payload.Read<SbdShortTab>();
            item = {MapPrinterX(stored.Position), 0, static_cast<TabKind>(stored.Kind)};
            item.DocPosition = DeviceToDocX(engine_, item.Position);
        } else {
            item = payload.Read<TabItem>();
            item.Position = MapPrinterX(item.Position);
            item.DocPosition = ConvertLength(item.DocPosition, engine_.UnitsPerInch, unitsPerInch_);
        }
        item.Position = std::clamp(+item.Position, -kFarthestTab, kFarthestTab);
        item.DocPosition = std::clamp(+item.DocPosition, -kFarthestTab, kFarthestTab);
    }
    if (version_.IsBefore(2, 3)) TabAddFirstIndent(items);
    return items;
}

CharAttributes SbdTables::MapAttributes(CharAttributes stored) {
    // A font number beyond the table falls back to the file's first font, and a file without fonts
    // gets the document's font 0.
    const std::size_t number = stored.Font < fonts_.size() ? stored.Font : 0;
    return {stored.Style, MapColor(stored.Color),
            fonts_.empty() ? std::uint16_t{0} : SbdMapFont(fonts_[number])};
}

CharAttributes SbdTables::MapSlotAttributes(std::uint8_t styleAndSlot, std::uint8_t color) {
    // 0xC5 splits into style 0x05 from the low six bits and slot 3 from the upper two, which
    // cannot go beyond the four slots.
    constexpr int kStyleBitCount = 6;
    const std::uint8_t style = styleAndSlot & ((1 << kStyleBitCount) - 1);
    const std::uint16_t base = fontSlots_[styleAndSlot >> kStyleBitCount];
    return {style, MapColor(color), FontOrDefault(engine_, FontDeriveStyle(engine_, base, style))};
}

FieldId SbdTables::MapField(FieldId stored) const {
    const auto found = renumberedFields_.find(stored);
    return found != renumberedFields_.end() ? found->second : stored;
}

int SbdTables::MapPrinterX(int stored) const {
    return Rescale(stored, PrnGetSetup(engine_).DpiX, printerDpi_.cx);
}

void SbdTables::ReadFont(ByteReader& payload) {
    // Braces evaluate their elements from left to right, so the font is read before its style
    // byte. The pending screen font is taken and cleared in between, so it belongs to this font
    // and not also to the next.
    FileFont font{ForOurPrinter(version_.IsOld() ? ReadFullFont(payload) : ReadShortFont(payload)),
                  std::exchange(nextScreenFont_, {}), payload.Read<std::uint8_t>()};
    if (font.Screen)
        font.Screen->LogFont.lfHeight =
            Rescale(font.Screen->LogFont.lfHeight, ResolutionOf(WindowDC(engine_.Window)).cy, screenDpi_.cy);
    if (fonts_.size() < fontsAnnounced_) fonts_.push_back(font);
}

void SbdTables::ReadFontSlot(std::size_t slot, ByteReader& payload) {
    const CharFormat format = ForOurPrinter(ReadFullFont(payload));
    if (payload)
        fontSlots_[slot] =
            FontOrDefault(engine_, FontFindOrAdd(engine_, format, 0, HeightUnit::PrinterPixels));
}

// The text that a file is inserted into has to keep its own colours.
void SbdTables::ReadColors(ByteReader& payload) {
    const std::size_t count = payload.Read<std::uint16_t>();
    // The stated count is capped by the bytes left: 1000 announced colours with 40 bytes remaining
    // make a vector of 10, and no read runs past the record.
    std::vector<COLORREF> colors(std::min({count, payload.Remaining() / sizeof(COLORREF), kMaxColors}));
    for (COLORREF& color : colors) color = payload.Read<COLORREF>();

    if (purpose_ == ReadPurpose::Load) {
        engine_.Store.ColorTable = std::move(colors);
        return;
    }
    colorMap_.assign(kMaxColors, 0);
    std::ranges::transform(colors, colorMap_.begin(),
                           [this](COLORREF color) { return WndFindColorIndex(engine_, color).value_or(0); });
}

void SbdTables::ReadPage(ByteReader& payload) {
    if (purpose_ == ReadPurpose::Insert) return;
    const auto page = payload.Read<SbdPage>();
    // Checked before the first store, so a broken record leaves the page settings untouched.
    if (!payload) return;

    const SIZE dpi = PrinterResolution(engine_);
    const auto store = [this](int value, int resolution, int& inUnits, int& onDevice) {
        inUnits = Saturate<std::uint16_t>(ConvertLength(value, engine_.UnitsPerInch, unitsPerInch_));
        onDevice = Saturate<std::uint16_t>(ConvertLength(value, resolution, unitsPerInch_));
    };
    store(page.LeftMargin, dpi.cx, engine_.LeftMargin, engine_.DevLeftMargin);
    store(page.TopMargin, dpi.cy, engine_.TopMargin, engine_.DevTopMargin);
    store(page.TextWidth, dpi.cx, engine_.TextWidth, engine_.DevTextWidth);
    store(page.TextHeight, dpi.cy, engine_.TextHeight, engine_.DevTextHeight);
    store(page.DefaultTab, dpi.cx, engine_.DefaultTab, engine_.DevDefaultTab);
    engine_.DevDefaultTab = std::max(engine_.DevDefaultTab, 1);
    WndSettleTextArea(engine_);
}

void SbdTables::AddFieldData(FieldId id, ByteReader& payload) {
    fields_.push_back({.Id = id, .Listed = true, .Value = ReadFieldText(payload)});
}

void SbdTables::AddFieldName(FieldId id, ByteReader& payload) {
    if (payload.Remaining() == 0) return;
    // A name belongs to the data record just before it with the same id. Standing alone it makes
    // an unlisted entry, which MergeField enters only if the document already has that field.
    if (fields_.empty() || fields_.back().Id != id) fields_.push_back({id});
    if (std::optional<std::string> name = ReadFieldText(payload)) fields_.back().Name = std::move(name);
}

bool SbdTables::MergeField(const FileField& field) {
    if (!engine_.Store.Fields) return false;
    FieldId id = field.Id;
    const FieldEntry* existing = engine_.Store.Fields->Find(id);
    if (!existing && !field.Listed) return true;

    // Ids start from the same number in every document, so an inserted field may meet a stranger under its
    // own.
    const bool stranger =
        existing && existing->Name && field.Name && !MbEqualsNoCase(*existing->Name, *field.Name);
    // Only an insertion gives the newcomer another id, recorded for MapField; a name missing on
    // either side counts as no conflict.
    if (stranger && purpose_ == ReadPurpose::Insert)
        id = renumberedFields_[field.Id] = FieldTableFindName(engine_, *field.Name);
    if (!FieldTableAdd(engine_, id, field.Name)) return false;

    // A file that is not old fills in only a value still unset, while an old one overwrites what
    // the document holds.
    const bool replaces = version_.IsOld() || *FieldTableGetData(engine_, id) == kUnsetFieldValue;
    return !field.Value || !replaces || FieldTableSetData(engine_, id, *field.Value);
}

// The height matters only to a font without a size; the others have theirs worked out anew.
CharFormat SbdTables::ForOurPrinter(CharFormat format) const {
    format.LogFont.lfHeight = Rescale(format.LogFont.lfHeight, PrnGetSetup(engine_).DpiY, printerDpi_.cy);
    return format;
}

std::uint16_t SbdTables::SbdMapFont(FileFont& font) {
    // The font is added to the document at its first use and the index kept, so later runs skip
    // the search and unused fonts of the file leave no entry.
    if (!font.Index && font.Screen) {
        const ScopedValue pixelFonts(engine_.ViewFlags.PixelFonts, true);
        font.Index = FontOrDefault(
            engine_, FontFindOrAdd(engine_, *font.Screen, font.Style, HeightUnit::ScreenPixels));
    } else if (!font.Index) {
        font.Index = FontOrDefault(
            engine_, FontFindOrAdd(engine_, font.Printer, font.Style, HeightUnit::PrinterPixels));
    }
    return *font.Index;
}

std::uint8_t SbdTables::MapColor(std::uint8_t stored) const {
    return colorMap_.empty() ? stored : colorMap_[stored];
}

} // namespace qvrtc
