/*
 * Changes the character format of the selection, the field at the caret or the text still to be
 * typed, and reports fonts as a device shows them. Both setters store style and colour in the
 * record's current attributes first; ApplyCurrentFormat then looks up a font that suits them and
 * hands the change to the selection or the field. A false from that path reaches the parent as
 * SBN_OUTOFMEMORY. The functions that take a font index turn kCurrentFont into a real one, and
 * check it against the table, before they touch a cache entry.
 */
#include "engine/window/format/char_format.h"

#include "engine/layout/edit/caret_position.h"
#include "engine/layout/pages/pagination.h"
#include "engine/layout/text/caret_state.h"
#include "engine/layout/text/format_runs.h"
#include "engine/layout/text/line_metrics.h"
#include "engine/layout/text/reformat.h"
#include "engine/layout/view/repaint.h"
#include "engine/storage/color_table.h"
#include "engine/storage/font_table.h"
#include "engine/storage/object_runs.h"
#include "support/log_font.h"

namespace qvrtc {
namespace {

bool ApplyToSelection(EngineRecord& engine, std::uint32_t mask, const CharFormat* format) {
    if (!CharFmtApplyRange(engine, mask, format)) return false;
    // Only wrapped text has line breaks that depend on character widths, so without WordWrap the
    // lines are left as they are. The caret state is synced last, when runs and lines are final.
    if (engine.ViewFlags.WordWrap && LayoutReformatRange(engine) == ReformatResult::Failed) return false;
    TextSyncCaretState(engine, Examine::Object, Attributes::Keep);
    return true;
}

bool FieldSetCharFormat(EngineRecord& engine, std::uint32_t mask, const CharFormat* format) {
    const std::optional<PlacedRun> field = FieldAtCaret(engine);
    // With no field here the new current attributes are all there is to change, and that counts as
    // success.
    if (!field) return true;
    // The lock is a temporary that ends with this condition, so the line is free again before the
    // calls below work on it.
    if (!CharFmtApplyLine(engine, *LineLock(engine, engine.CaretLine), field->Start, field->End(), mask,
                          format))
        return false;
    PaginateInvalidateFrom(engine, engine.CaretLineNo);
    CaretUpdateX(engine);
    TextSyncCaretState(engine, Examine::Object, Attributes::Keep);
    return true;
}

// Makes the current font match the other current attributes, then formats whatever is selected.
bool ApplyCurrentFormat(EngineRecord& engine, std::uint32_t mask, const CharFormat* format) {
    const std::optional<std::uint16_t> font =
        CharFmtFindFont(engine, engine.CurFont, engine.CurStyle, mask, format);
    if (!font) return false;
    engine.CurFont = *font;

    if (engine.StateFlags.SelectionActive) return ApplyToSelection(engine, mask, format);
    if (engine.CaretItemKind >= RunFirstInputField) return FieldSetCharFormat(engine, mask, format);
    if (engine.CaretItemKind == RunEmbedded) CaretRemeasureLine(engine);
    return true;
}

bool FailForMemory(EngineRecord& engine) {
    WndNotifyParent(engine, SBN_OUTOFMEMORY);
    return false;
}

// Subscript wins when both are asked for.
std::uint8_t OneScriptPosition(std::uint8_t style) {
    return style & (kStyleFontBits | (style & kStyleSubscript ? kStyleSubscript : kStyleSuperscript));
}

std::optional<int> ResolveFont(const EngineRecord& engine, std::uint16_t font) {
    const int index = font == kCurrentFont ? engine.CurFont : font;
    // The current font goes through the same test. With 3 fonts in the table, 2 passes and 3 gives
    // nothing.
    if (index >= std::ssize(engine.Store.Fonts)) return std::nullopt;
    return index;
}

// `dc` may be null; the face is then the one that was asked for.
bool DescribeFont(EngineRecord& engine, std::uint16_t font, Device device, HDC dc, CharFormat& format) {
    const std::optional<int> index = ResolveFont(engine, font);
    if (!index || engine.OptionFlags.Locked) return false;
    // Overwrites the whole of `format`, so colour and face have to follow it; a refusal above
    // leaves the caller's copy as it was.
    format = FontGetCharFormat(engine, *index, device);
    format.Color = ColorAt(engine, engine.CurColor);
    if (dc) {
        const SelectedObject selected(dc, FontGetHandle(engine, *index, device));
        GetTextFaceA(dc, LF_FACESIZE, format.LogFont.lfFaceName);
    }
    return true;
}

} // namespace

bool CharFmtSetSelection(EngineRecord& engine, std::uint32_t mask, const CharFormat& format) {
    if (!engine.CanEdit() || !(mask & kChangeAll)) return false;
    WndMarkModified(engine);
    if (mask & kChangeStyle) {
        engine.CurStyle = FontStyleOf(format.LogFont);
        // Bold stands for a weight of exactly 700 here: 600 or 800 clears the bit.
        if (format.LogFont.lfWeight != FW_BOLD) engine.CurStyle &= ~kStyleBold;
    }
    if (mask & kChangeColor) engine.CurColor = WndFindColorIndex(engine, format.Color).value_or(0);
    if (!ApplyCurrentFormat(engine, mask, &format)) return FailForMemory(engine);

    WndNotifyParent(engine, SBN_FONTFACECHANGE);
    WndNotifyParent(engine, SBN_CHARSTYLECHANGE);
    WndRepaint(engine);
    return true;
}

bool CharFmtSet(EngineRecord& engine, std::uint8_t style, COLORREF color) {
    if (!engine.CanEdit()) return false;
    WndMarkModified(engine);
    const std::uint32_t mask =
        (style != kKeepStyle ? kChangeStyle : 0) | (color != kKeepColor ? kChangeColor : 0);
    if (mask & kChangeStyle) engine.CurStyle = OneScriptPosition(style);
    if (mask & kChangeColor) engine.CurColor = WndFindColorIndex(engine, color).value_or(0);
    // No CharFormat goes along, so the font is looked up from CurFont and from CurStyle as it was
    // just set.
    if (!ApplyCurrentFormat(engine, mask, nullptr)) return FailForMemory(engine);

    // Otherwise only the current attributes have changed, and nothing on the screen shows them
    // yet.
    if (engine.StateFlags.SelectionActive || IsObjectType(engine.CaretItemKind)) {
        WndRepaint(engine);
        WndNotifyParent(engine, SBN_CHARSTYLECHANGE);
    }
    return true;
}

bool CharFmtGetCaret(EngineRecord& engine, std::uint16_t font, CharFormat& format) {
    return DescribeFont(engine, font, Device::Printer, PrnObtainIC(engine), format);
}

bool CharFmtGetScreenFace(EngineRecord& engine, std::uint16_t font, CharFormat& format) {
    const OwnedDC display(CreateICA("DISPLAY", nullptr, nullptr, nullptr));
    return DescribeFont(engine, font, Device::Screen, display.Get(), format);
}

Font FontGetCurrentHandle(EngineRecord& engine, std::uint16_t font, Device device) {
    const std::optional<int> index = ResolveFont(engine, font);
    return index ? FontCreateChecked(engine, FontGetCache(engine, *index).On(device).LogFont) : Font();
}

bool FontGetCacheFlag(EngineRecord& engine, std::uint16_t font) {
    const std::optional<int> index = ResolveFont(engine, font);
    return index && engine.ViewFlags.PixelFonts && FontGetCache(engine, *index).FixedScreenFont;
}

void FontSetDefault(EngineRecord& engine, HFONT font, Repaint repaint, std::uint32_t mode) {
    if (engine.IsHeld()) return;
    // A null or unreadable font changes nothing, though the repaint asked for still happens.
    if (LOGFONTA description{}; font && GetObjectA(font, sizeof description, &description)) {
        // ScreenValid is false until this block ends, and gets its old value back before the
        // window is invalidated.
        const ScopedValue quiet(engine.StateFlags.ScreenValid, false);
        FontReplaceDefault(engine, description,
                           mode & kHeightInPrinterPixels ? HeightUnit::PrinterPixels
                                                         : HeightUnit::ScreenPixels);
        engine.CurFont = 0;
        engine.CurStyle = FontStyleOf(description);

        const CharFormat format = FontGetCharFormat(engine, 0, Device::Screen);
        if (engine.StateFlags.SelectionActive)
            ApplyToSelection(engine, (mode & kHeightUnitBits) | kChangeAll, &format);
        // Any line may use font 0, so all heights are computed again and pagination restarts at
        // the first line.
        LineCalcAllHeights(engine);
        CaretUpdateX(engine);
        PaginateInvalidateFrom(engine, 0);
        TextSyncCaretState(engine);
    }
    if (repaint == Repaint::Now) InvalidateRect(engine.Window, nullptr, TRUE);
}

} // namespace qvrtc
