#include "engine/objects/fields/field_text.h"

#include "engine/core/message_scope.h"
#include "engine/layout/edit/caret_position.h"
#include "engine/layout/pages/pagination.h"
#include "engine/layout/text/caret_state.h"
#include "engine/layout/text/line_metrics.h"
#include "engine/layout/text/reformat.h"
#include "engine/layout/view/batch_update.h"
#include "engine/layout/view/object_frame.h"
#include "engine/layout/view/repaint.h"
#include "engine/layout/view/scrolling.h"
#include "engine/objects/object_edit.h"
#include "engine/storage/blocks.h"
#include "engine/storage/field_table.h"
#include "engine/storage/font_table.h"
#include "engine/storage/line_text.h"
#include "engine/storage/lines.h"
#include "engine/storage/object_runs.h"

#include <algorithm>
#include <ranges>
#include <vector>

namespace qvrtc {
namespace {

bool HoldsField(const EngineRecord& engine, const LineRecord& line, FieldId id) {
    for (const PlacedRun& run : RunsOf(engine, line))
        if (run.IsField() && run.Type == id) return true;
    return false;
}

// Gives the numbers of the first lines of their paragraphs.
std::vector<int> RemeasureLinesWith(EngineRecord& engine, FieldId id) {
    std::vector<int> paragraphs;
    int paragraph = 0;
    for (const PlacedLine& line : LinesOf(engine)) {
        if (HoldsField(engine, line, id)) {
            LineCalcHeight(engine, *LineLock(engine, line.Ref));
            if (paragraphs.empty() || paragraphs.back() != paragraph) paragraphs.push_back(paragraph);
        }
        if (line.EndsParagraph()) paragraph = line.Number + 1;
    }
    return paragraphs;
}

// From the last to the first, so that the line numbers still to come stay true. Nothing is painted.
ReformatResult RefitParagraphs(EngineRecord& engine, const std::vector<int>& paragraphs) {
    const ScopedValue unpainted(engine.StateFlags.ScreenValid, false);
    ReformatResult result = ReformatResult::Unchanged;
    for (const int first : paragraphs | std::views::reverse) {
        const ReformatResult fit = LayoutReformatLines(engine, first, first);
        if (fit == ReformatResult::Failed) return fit;
        if (fit == ReformatResult::Changed) result = fit;
    }
    return result;
}

// A caret where a line wraps may be left on either line, but one on a field has to be in front of it.
void ReturnCaretToField(EngineRecord& engine) {
    if (engine.CaretLine == kLastLine || engine.CaretColumn < LineTextLength(engine, engine.CaretLine))
        return;
    engine.CaretColumn = 0;
    ScrollFollowCaret(engine, CaretWalkToLine(engine, engine.CaretLineNo + 1).Height, Repaint::No);
}

bool LayOutNewValue(EngineRecord& engine, FieldId id) {
    if (engine.Destroyed) return true;
    const std::vector<int> paragraphs = RemeasureLinesWith(engine, id);
    if (paragraphs.empty()) return true;

    const bool onField = IsFieldType(engine.CaretItemKind);
    const int hOffset = engine.HOffset;
    PaginateInvalidateFrom(engine, paragraphs.front());
    const ReformatResult fit =
        engine.ViewFlags.WordWrap ? RefitParagraphs(engine, paragraphs) : ReformatResult::Unchanged;
    if (onField) ReturnCaretToField(engine);
    CaretUpdateX(engine);
    WndCorrectCaretY(engine);
    if (onField) TextSyncCaretState(engine);
    if (engine.StateFlags2.ObjectFrameShown) FrameComputeRect(engine);

    // A host sets many values in a row: unless lines have moved, painting can wait for the last of them.
    if (fit == ReformatResult::Unchanged && engine.HOffset == hOffset)
        InvalidateRect(engine.Window, nullptr, FALSE);
    else
        WndRefreshView(engine, hOffset);
    return fit != ReformatResult::Failed;
}

// Body, header and footer share their values. A message reaches all three, but an edit is made in one.
void LayOutInOtherParts(const EngineRecord& engine, FieldId id) {
    const EngineRecord* main = engine.Destroyed ? nullptr : EngineOf(engine.NotifyWnd);
    if (!main) return;
    for (const HWND window : {main->Window, main->HeaderPane, main->FooterPane}) {
        EngineRecord* part = window && window != engine.Window ? EngineOf(window) : nullptr;
        if (!part || !part->CanEdit()) continue;
        const MessageScope scope(*part);
        LayOutNewValue(*part, id);
    }
}

bool ReplaceOwnText(EngineRecord& engine, const PlacedRun& field, std::string_view text) {
    const RunLock run(engine, field.Ref);
    if (!run || text.size() > kMaxFieldText) return false;
    const HeapHandle resized = MemAllocRounded(engine, run->Object, sizeof(FieldObject) + text.size());
    if (!resized) return false;
    run->Object = resized;

    const HeapLock<FieldObject> object(*engine.Heap, resized);
    object->TextLength = static_cast<std::uint16_t>(text.size());
    std::ranges::copy(text, object->TextData());
    return true;
}

bool IsInputField(const EngineRecord& engine, const PlacedRun& run) {
    return ReadBlock<FieldObject>(engine, run.Object).IsInput();
}

void ShowFieldsAnew(EngineRecord& engine) {
    CaretUpdateX(engine);
    TextSyncCaretState(engine);
    WndRepaint(engine, Erase::Yes);
}

} // namespace

bool FieldChangeData(EngineRecord& engine, FieldId id, std::string_view value) {
    if (!FieldTableSetData(engine, id, value)) return false;
    WndMarkModified(engine);
    return LayOutNewValue(engine, id);
}

std::optional<std::string> FieldCurrentText(EngineRecord& engine) {
    const auto run = FieldAtCaret(engine);
    if (!run) return std::nullopt;
    const HeapLock<const FieldObject> field(*engine.Heap, run->Object);
    if (!field->IsInput()) return std::string(field->Text());
    const std::string* value = FieldTableGetData(engine, run->Type);
    return value ? *value : std::string();
}

int FieldGetText(EngineRecord& engine, char* buffer) {
    const auto run = FieldAtCaret(engine);
    if (!run || !buffer) return -1;
    const bool terminated = IsInputField(engine, *run) && FieldTableGetData(engine, run->Type);
    const std::string text = *FieldCurrentText(engine);
    const int count = std::ssize(text) + (terminated ? 1 : 0);
    std::copy_n(text.c_str(), count, buffer);
    return count;
}

int FieldGetTextLength(EngineRecord& engine) {
    const auto text = FieldCurrentText(engine);
    return text ? std::ssize(*text) : -1;
}

bool FieldSetCurrentText(EngineRecord& engine, std::string_view text) {
    WndMarkModified(engine);
    const auto run = FieldAtCaret(engine);
    if (!run) return false;
    if (IsInputField(engine, *run) && !engine.ViewFlags.ShowFieldNames) {
        if (!FieldChangeData(engine, run->Type, text)) return false;
        LayOutInOtherParts(engine, run->Type);
        return true;
    }
    if (!ReplaceOwnText(engine, *run, text)) return false;
    ObjectRemeasureCaretLine(engine);
    return true;
}

bool FieldFillWithChar(EngineRecord& engine, char fill) {
    const auto run = FieldAtCaret(engine);
    if (!run) return false;
    const auto field = ReadBlock<FieldObject>(engine, run->Object);
    const int fillWidth = FontGetCache(engine, field.Attributes.Font).Printer.Width(fill);
    if (fillWidth == 0) return false;

    const std::string text(field.Width / fillWidth, fill);
    if (field.IsInput()) return FieldTableSetData(engine, run->Type, text);
    return ReplaceOwnText(engine, *run, text) && text.size() != field.TextLength;
}

std::optional<std::uint8_t> FieldGetValue(EngineRecord& engine) {
    const auto run = FieldAtCaret(engine);
    if (!run) return std::nullopt;
    return ReadBlock<FieldObject>(engine, run->Object).Value;
}

bool FieldSetValue(EngineRecord& engine, std::uint8_t value) {
    WndMarkModified(engine);
    const auto run = FieldAtCaret(engine);
    if (!run || IsInputField(engine, *run)) return false;
    HeapLock<FieldObject>(*engine.Heap, run->Object)->Value = value;
    return true;
}

void FieldShowNames(EngineRecord& engine, bool show) {
    engine.ViewFlags.ShowFieldNames = show;
    ShowFieldsAnew(engine);
}

void FieldShowValues(EngineRecord& engine, bool show) {
    engine.OptionFlags.FieldLocation = show;
    ShowFieldsAnew(engine);
}

} // namespace qvrtc
