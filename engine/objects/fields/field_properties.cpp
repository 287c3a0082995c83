#include "engine/objects/fields/field_properties.h"

#include "engine/layout/edit/caret_position.h"
#include "engine/layout/pages/pagination.h"
#include "engine/layout/text/caret_state.h"
#include "engine/layout/text/field_extent.h"
#include "engine/layout/text/line_metrics.h"
#include "engine/layout/view/batch_update.h"
#include "engine/layout/view/repaint.h"
#include "engine/layout/view/status.h"
#include "engine/layout/view/system_caret.h"
#include "engine/objects/object_edit.h"
#include "engine/storage/blocks.h"
#include "engine/storage/lines.h"
#include "engine/storage/object_runs.h"
#include "support/arithmetic.h"

namespace qvrtc {
namespace {

constexpr std::uint16_t kAssignableFlags = FieldAttrAlign | FieldAttrEditable | FieldAttrVisible |
                                           FieldAttrControlsLine | FieldAttrOwnWidth | FieldAttrMultiLine;

// The last line, where the caret can always go, is never hidden.
void ChangeFlags(const LineLock& line, FieldObject& field, std::uint16_t value, FlagChange change) {
    field.Flags = FieldApplyAttributes(field.Flags, value, change);
    if (field.Has(FieldAttrControlsLine))
        line->Set(LineHidden, !field.IsVisible() && line.Ref() != kLastLine);
}

// Calls change(line, field) for every field whose id is listed, and measures their lines again.
template <class Change>
void ChangeListedFields(EngineRecord& engine, const FieldIdList& ids, Change change) {
    for (const PlacedLine& placed : LinesOf(engine)) {
        bool changed = false;
        for (const PlacedRun& run : RunsOf(engine, placed)) {
            if (!run.IsField() || !IsListed(ids, run.Type)) continue;
            change(LineLock(engine, placed.Ref), *HeapLock<FieldObject>(*engine.Heap, run.Object));
            changed = true;
        }
        if (!changed) continue;
        LineCalcHeight(engine, *LineLock(engine, placed.Ref));
        PaginateInvalidateFrom(engine, placed.Number);
    }
}

bool CaretLineIsShown(const EngineRecord& engine) {
    return LineIsShown(engine, ReadLine(engine, engine.CaretLine));
}

void MoveCaretToNextShownLine(EngineRecord& engine) {
    const LineWalk walk = TextFindParagraphEnd(engine, engine.CaretLine, Direction::Forward);
    CaretWalkToLine(engine, engine.CaretLineNo + walk.Lines);
}

void ShowChanges(EngineRecord& engine) {
    if (engine.Destroyed || !engine.StateFlags.ScreenValid) return;
    WndRefreshView(engine, engine.HOffset);
    WndUpdateCaret(engine);
}

std::uint16_t DeviceWidth(const EngineRecord& engine, int width, WidthUnit unit) {
    return Saturate<std::uint16_t>(unit == WidthUnit::Document ? DocToDeviceX(engine, width) : width);
}

} // namespace

std::uint16_t FieldApplyAttributes(std::uint16_t flags, std::uint16_t value, FlagChange change) {
    const std::uint16_t open = flags & FieldAttrInput ? 0xFFFF : ~FieldAttrOwnWidth;
    const std::uint16_t affected = open & (change == FlagChange::Assign ? kAssignableFlags : value);
    return (flags & ~affected) | (change == FlagChange::Remove ? 0 : value & affected);
}

std::optional<std::uint16_t> FieldGetAttributes(EngineRecord& engine) {
    const auto run = FieldAtCaret(engine);
    if (!run) return std::nullopt;
    return std::uint16_t{ReadBlock<FieldObject>(engine, run->Object).Flags};
}

bool FieldSetAttributes(EngineRecord& engine, std::uint16_t value, FlagChange change) {
    const auto run = FieldAtCaret(engine);
    if (!run) return false;
    const bool wasShown = CaretLineIsShown(engine);
    {
        const LineLock line(engine, engine.CaretLine);
        const HeapLock<FieldObject> field(*engine.Heap, run->Object);
        if (!line || !field) return false;
        const bool hadOwnWidth = field->Has(FieldAttrOwnWidth);
        ChangeFlags(line, *field, value, change);
        if (field->IsInput() && field->Has(FieldAttrOwnWidth) && !hadOwnWidth)
            field->Width = FieldWidthOfText(engine, field->Attributes, field->Text());
        LineCalcHeight(engine, *line);
    }
    PaginateInvalidateFrom(engine, engine.CaretLineNo);

    const bool leaveLine = CaretLineIsShown(engine) != wasShown;
    if (leaveLine) {
        MoveCaretToNextShownLine(engine);
        CaretPlaceAtX(engine, engine.CaretX);
    }
    ObjectRemeasureCaretLine(engine);
    if (leaveLine && engine.StateFlags.ScreenValid) {
        WndUpdateCaret(engine);
        StatusShowPosition(engine);
    }
    WndMarkModified(engine);
    return true;
}

bool FieldSetAttributesByIds(EngineRecord& engine, const FieldIdList& ids, std::uint16_t value,
                             FlagChange change) {
    if (!ids) return false;
    ChangeListedFields(engine, ids, [&](const LineLock& line, FieldObject& field) {
        ChangeFlags(line, field, value, change);
    });

    if (!CaretLineIsShown(engine)) MoveCaretToNextShownLine(engine);
    CaretPlaceAtX(engine, engine.CaretX);
    WndCorrectCaretY(engine);
    TextSyncCaretState(engine);
    ShowChanges(engine);
    return true;
}

std::uint16_t FieldWidthOfText(EngineRecord& engine, CharAttributes attributes, std::string_view text) {
    std::int64_t width = 0;
    for (const Extent advance : MeasureCharacters(engine, attributes.Font, text)) width += advance.Printer;
    return Saturate<std::uint16_t>(width);
}

std::optional<int> FieldGetWidth(EngineRecord& engine) {
    const auto run = FieldAtCaret(engine);
    if (!run) return std::nullopt;
    const auto field = ReadBlock<FieldObject>(engine, run->Object);
    return field.HasWidth() ? std::optional(DeviceToDocX(engine, field.Width)) : std::nullopt;
}

bool FieldSetWidth(EngineRecord& engine, int width, WidthUnit unit) {
    const auto run = FieldAtCaret(engine);
    if (!run || !ReadBlock<FieldObject>(engine, run->Object).HasWidth()) return false;
    HeapLock<FieldObject>(*engine.Heap, run->Object)->Width = DeviceWidth(engine, width, unit);
    ObjectRemeasureCaretLine(engine);
    WndRepaint(engine);
    WndMarkModified(engine);
    return true;
}

void FieldSetWidths(EngineRecord& engine, const FieldIdList& ids, int width, WidthUnit unit) {
    if (!ids) return;
    const WaitCursor wait;
    const std::uint16_t deviceWidth = DeviceWidth(engine, width, unit);
    ChangeListedFields(engine, ids, [&](const LineLock&, FieldObject& field) {
        if (field.HasWidth()) field.Width = deviceWidth;
    });
    WndCorrectCaretY(engine);
    ObjectRemeasureCaretLine(engine);

    // Despite its name, the member that this notification uses carries the width.
    engine.Notify.FieldId =
        static_cast<std::uint16_t>(unit == WidthUnit::Document ? width : DeviceToDocX(engine, width));
    WndNotifyParent(engine, SBN_FIELDUPDATE);
    ShowChanges(engine);
}

} // namespace qvrtc
