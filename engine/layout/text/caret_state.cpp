/*
 * Works out what stands at the caret (plain or marked text, a field or a box) and brings the
 * engine's current values in line with it. TextSyncCaretState first has a CaretItem built from the
 * caret's line and runs, then stores its kind, attributes and size in the engine, and last sends
 * the notifications. These compare old values with new ones, so the old ones have to be taken
 * before they are overwritten.
 */
#include "engine/layout/text/caret_state.h"

#include "engine/layout/text/field_extent.h"
#include "engine/layout/view/held_notifications.h"
#include "engine/storage/blocks.h"
#include "engine/storage/font_table.h"
#include "engine/storage/line_text.h"
#include "engine/storage/object_records.h"
#include "engine/storage/runs.h"
#include "resources/engine_ids.h"
#include "support/module.h"

#include <algorithm>
#include <optional>
#include <string>

namespace qvrtc {
namespace {

// The defaults describe plain text, so a function that has only attributes to give can leave the
// rest out.
struct CaretItem {
    CharAttributes Attributes{};
    std::uint16_t Kind = RunText;
    int Width = kTextCaretWidth;
    std::optional<std::string> FieldName; // to be shown as status text
};

CaretItem FieldItem(EngineRecord& engine, const RunRecord& run) {
    const HeapLock<const FieldObject> field(*engine.Heap, run.Object);
    CaretItem item{field->Attributes};
    // A field that is not visible, while field frames are off, counts as text in the field's own
    // attributes. A field of width 0 that is not for input still reports its run type. Either way
    // the width stays that of the text caret.
    if (!field->IsVisible() && !engine.ViewFlags.FieldFrames) {
        if (!field->IsInput() && field->Width == 0) item.Kind = run.Type;
        return item;
    }

    item.Kind = run.Type;
    // The item outlives the lock on the field, so it holds its own copy of the name.
    if (field->IsInput() && !engine.ViewFlags.ShowFieldNames) item.FieldName = field->Text();
    // Without a set width the field is as wide as its text. That may be empty and measure 0, hence
    // the lower bound. A set width of 0 matches neither branch and leaves the default.
    if (!field->HasWidth())
        item.Width = std::max(MeasureFieldText(engine, run.Type, *field).Screen, kTextCaretWidth);
    else if (field->Width != 0)
        item.Width = ConvertLength(field->Width, kUnitScale, PrnGetSetup(engine).ScaleX);
    return item;
}

CaretItem ObjectItem(EngineRecord& engine, const RunRecord& run) {
    if (run.IsField()) return FieldItem(engine, run);
    const auto box = ReadBlock<BoxObject>(engine, run.Object);
    return {box.Attributes, run.Type, run.Type == RunEmbedded ? kTextCaretWidth : box.Width};
}

CaretItem TextItem(const EngineRecord& engine, const LineRecord& line, int column) {
    const LineText text(engine, line);
    bool marked = false;
    PlacedRun before{};
    // The walk stops at the first run that reaches the column, so on a boundary the run to the
    // left decides: with runs 0 to 4 and 4 to 9, column 4 takes the first. Marks met on the way
    // switch `marked` on and off.
    for (const PlacedRun& run : RunsOf(engine, line)) {
        before = run;
        if (run.Type == RunMarker && (text[run.Start] == kMarkOpenByte || text[run.Start] == kMarkCloseByte))
            marked = text[run.Start] == kMarkOpenByte;
        if (run.End() >= column) break;
    }

    // At the start of a selection made backwards, it is the selected text that counts.
    const bool selectedBackwards = engine.StateFlags.SelectionActive && engine.Sel.End < engine.Sel.Anchor;
    const bool useNext = selectedBackwards && column == before.End() && !before.IsLast();
    // At column 0 the walk has already looked at the first run, so an opening mark there has set
    // `marked` although the caret is still before it. Testing the byte at the caret undoes that.
    return {RunAttributes(engine, useNext ? ReadRun(engine, before.Next) : before),
            marked && text[column] != kMarkOpenByte ? RunMarkedText : RunText};
}

CaretItem ItemAtCaret(EngineRecord& engine, const LineRecord& line, Examine examine) {
    // The end mark has no format worth typing in; the text before it has.
    if (engine.CaretLine == kLastLine && line.UsedLen == 1 && !line.IsFirst()) {
        const LineRecord previous = ReadLine(engine, line.Prev);
        return {RunAttributes(engine, TextFindRun(engine, previous, previous.UsedLen))};
    }
    if (examine == Examine::Object && engine.CaretColumn < line.UsedLen)
        if (const PlacedRun run = TextFindRun(engine, line, engine.CaretColumn); run.IsObject())
            return ObjectItem(engine, run);
    return TextItem(engine, line, engine.CaretColumn);
}

void ResizeCaret(EngineRecord& engine, const CaretItem& item, int height) {
    // A framed picture or embedded object raises the flag even when width and height are the same
    // as before. The flag is only ever raised here, so it has to be cleared elsewhere.
    const bool framed =
        engine.StateFlags2.ObjectFrameShown && (item.Kind == RunPicture || item.Kind == RunEmbedded);
    if (framed || engine.CaretItemWidth != item.Width || engine.CaretHeight != height)
        engine.StateFlags.CaretHeightChanged = true;
    engine.CaretItemWidth = item.Width;
    engine.CaretHeight = height;
}

void ShowFieldStatus(EngineRecord& engine, const std::optional<std::string>& name) {
    // The flag remembers whether a name was current at the last call. A name is sent again on
    // every call while the screen is valid, but the empty text that clears it goes out only once.
    const bool wasShown = std::exchange(engine.StateFlags2.FieldStatusShown, name.has_value());
    if (name && engine.StateFlags.ScreenValid)
        WndNotifyStatusText(engine, LoadText(IDS_FIELD_STATUS) + *name);
    if (!name && wasShown) WndNotifyStatusText(engine, {});
}

void NotifyCharChanges(EngineRecord& engine, CharAttributes old, std::uint16_t oldKind) {
    const FontEntry &was = FontGetEntry(engine, old.Font), &is = FontGetEntry(engine, engine.CurFont);
    // With Attributes::Keep the current values still equal the old ones, so only a different kind
    // of item can count as a change of style.
    const bool restyled = was.Style != is.Style || old.Style != engine.CurStyle ||
                          old.Color != engine.CurColor || oldKind != engine.CaretItemKind;
    WndNotifyFontChange(engine, was, is);
    if (restyled) WndNotifyParent(engine, SBN_CHARSTYLECHANGE);
}

void NotifyParagraphChanges(EngineRecord& engine, const LineRecord& line) {
    // Each value is stored before its own notification goes out, but alignment is reported while
    // spacing and tabs still hold the previous line's values.
    if (std::exchange(engine.CurAlign, line.Align()) != line.Align())
        WndNotifyParent(engine, SBN_ALIGNCHANGE);
    if (std::exchange(engine.CurSpacing, line.LineSpacing()) != line.LineSpacing())
        WndNotifyParent(engine, SBN_SPACINGCHANGE);
    if (std::exchange(engine.LastTabList, line.TabList) != line.TabList) WndNotifyParaFormat(engine);
}

} // namespace

void TextSyncCaretState(EngineRecord& engine, Examine examine, Attributes attributes) {
    const LineRecord line = ReadLine(engine, engine.CaretLine);
    const CaretItem item = ItemAtCaret(engine, line, examine);

    const CharAttributes old = engine.CurAttributes();
    const std::uint16_t oldKind = std::exchange(engine.CaretItemKind, item.Kind);
    if (attributes == Attributes::Refresh) engine.SetCurAttributes(item.Attributes);
    ResizeCaret(engine, item, line.Height());

    ShowFieldStatus(engine, item.FieldName);
    NotifyCharChanges(engine, old, oldKind);
    NotifyParagraphChanges(engine, line);
}

} // namespace qvrtc
