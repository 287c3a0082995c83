#include "engine/layout/edit/tab_commands.h"

#include "engine/layout/edit/paragraph_range.h"
#include "engine/layout/edit/selection.h"
#include "engine/layout/edit/tab_items.h"
#include "engine/layout/pages/pagination.h"
#include "engine/layout/text/line_metrics.h"
#include "engine/layout/text/reformat.h"
#include "engine/layout/view/batch_update.h"
#include "engine/layout/view/held_notifications.h"
#include "engine/layout/view/system_caret.h"
#include "engine/storage/blocks.h"
#include "engine/storage/line_text.h"
#include "engine/storage/runs.h"
#include "engine/storage/tab_list.h"
#include "engine/storage/undo_stack.h"
#include "support/arithmetic.h"

#include <algorithm>
#include <functional>

namespace qvrtc {
namespace {

struct StepResult {
    TabOutcome Outcome = TabOutcome::Refused;
    bool Report = false;     // the parent is to hear the paragraph's format
    bool AddMarkers = false; // the paragraph becomes a marked stretch
    int FirstPosition = 0;   // of the first-line indent, when the step set that

    bool IsDone() const { return Outcome == TabOutcome::Done; }
};

// Changes a copy of one paragraph's items.
using ParaStep = std::function<StepResult(TabItems&)>;

TabOutcome DoneIf(bool done) {
    return done ? TabOutcome::Done : TabOutcome::Refused;
}

TabItem ItemAt(const EngineRecord& engine, int docPosition, TabKind kind) {
    return {DocToDeviceX(engine, docPosition), docPosition, kind};
}

// Gives all lines of the paragraph one new list, or none for no items. A failure changes nothing.
bool ReplaceList(EngineRecord& engine, const LineRange& paragraph, const TabItems& items) {
    OwnedBlock list(engine, items.empty() ? 0 : TabNewList(engine, items));
    if ((!list && !items.empty()) || !TabUnshareList(engine, paragraph.First.Prev, paragraph.Last.Next))
        return false;

    const HeapHandle handle = list.Release();
    std::vector<HeapHandle> former;
    ForEachLineIn(engine, paragraph, [&](LineRecord& line) {
        if (std::ranges::find(former, HeapHandle{line.TabList}) == former.end())
            former.push_back(HeapHandle{line.TabList});
        line.TabList = handle;
        line.Set(LineHasTabList, handle != 0);
    });
    std::erase(former, ReadLine(engine, paragraph.First.Prev).TabList);
    std::erase(former, ReadLine(engine, paragraph.Last.Next).TabList);
    for (HeapHandle& unused : former) MemFree(engine, unused);

    if (paragraph.Holds(engine.CaretLineNo)) engine.LastTabList = handle;
    return true;
}

// Puts the two bytes that bound a marked stretch at the start of a line, each in a run of its own.
bool InsertMarkers(EngineRecord& engine, RecordRef ref) {
    const LineLock line(engine, ref);
    const char markers[] = {kMarkOpenByte, kMarkCloseByte};
    const RunRecord run = MakeTextRun(engine.CurAttributes(), 1, RunMarker);
    if (!LineReserve(engine, *line, line->UsedLen + 2) || !TextInsertRun(engine, *line, 0, run)) return false;
    if (!TextInsertRun(engine, *line, 1, run)) {
        TextDeleteRuns(engine, *line, 0, 1);
        return false;
    }
    LineInsertBytes(engine, *line, 0, {markers, sizeof markers});
    LineCalcHeight(engine, *line);

    UndoClear(engine);
    SelSetActive(engine, false);
    if (ref == engine.CaretLine) engine.CaretColumn = 0;
    return true;
}

// `line` is the one that a marked stretch begins on, when the step makes one.
StepResult StepParagraph(EngineRecord& engine, const LineRange& paragraph, RecordRef line,
                         const ParaStep& step) {
    TabItems items;
    std::ranges::copy(LineTabs(engine, ReadLine(engine, line)).Items(), std::back_inserter(items));

    StepResult result = step(items);
    if (!result.IsDone()) return result;
    if (!ReplaceList(engine, paragraph, items) || (result.AddMarkers && !InsertMarkers(engine, line)))
        result.Outcome = TabOutcome::OutOfMemory;
    return result;
}

LineRange ParagraphOf(const EngineRecord& engine, const PlacedLine& line) {
    return ParaWiden(engine, {line, line});
}

// The caret's paragraph always counts, since the answers are about it. An anchor at the very start of a later
// paragraph leaves that one out, unless it is in the document's last line.
LineRange SelectedParagraphs(const EngineRecord& engine) {
    const TextPosition anchor = engine.StateFlags.SelectionActive ? engine.Sel.Anchor : engine.Caret();
    const bool stopsShort =
        anchor.Line > engine.CaretLineNo && anchor.Column == 0 && anchor.Line < engine.LineCount - 1;
    const auto [first, last] = std::minmax({engine.CaretLineNo, stopsShort ? anchor.Line - 1 : anchor.Line});
    return ParaWiden(engine, {PlacedLineAt(engine, first), PlacedLineAt(engine, last)});
}

bool ParaRelayout(EngineRecord& engine, int firstLineNo, int lastLineNo) {
    const ReformatResult result = engine.ViewFlags.WordWrap
                                      ? LayoutReformatLines(engine, firstLineNo, lastLineNo)
                                      : ReformatResult::Unchanged;
    if (result == ReformatResult::Unchanged) {
        const int oldHOffset = engine.HOffset;
        PaginateInvalidateFrom(engine, firstLineNo);
        CaretUpdateX(engine);
        WndKeepCaretXVisible(engine);
        WndRefreshView(engine, oldHOffset);
    }
    WndUpdateCaret(engine);
    return result != ReformatResult::Failed;
}

// Steps every selected paragraph, then fits and shows them all at once. The parent hears nothing before the
// last list is in place.
StepResult ParaForEachSelected(EngineRecord& engine, const ParaStep& step) {
    const LineRange selected = SelectedParagraphs(engine);
    // A paragraph is worked on at the line where a walk from the caret to the anchor meets it: the caret's
    // own at the caret, the anchor's below it at the anchor, and any other at its end.
    const int anchorLine = engine.StateFlags.SelectionActive ? engine.Sel.Anchor.Line : engine.CaretLineNo;
    const auto meetingLine = [&](const LineRange& paragraph) {
        if (paragraph.Holds(engine.CaretLineNo)) return engine.CaretLine;
        if (anchorLine > engine.CaretLineNo && paragraph.Holds(anchorLine))
            return PlacedLineAt(engine, anchorLine).Ref;
        return paragraph.Last.Ref;
    };
    StepResult atCaret;
    bool changed = false;
    for (LineRange paragraph = ParagraphOf(engine, selected.First);;) {
        const StepResult result = StepParagraph(engine, paragraph, meetingLine(paragraph), step);
        changed |= result.Outcome != TabOutcome::Refused;
        if (paragraph.Holds(engine.CaretLineNo)) atCaret = result;
        if (paragraph.Last.Ref == selected.Last.Ref) break;
        const RecordRef next = paragraph.Last.Next;
        paragraph = ParagraphOf(engine, {ReadLine(engine, next), next, paragraph.Last.Number + 1});
    }

    if (changed && !ParaRelayout(engine, selected.First.Number, selected.Last.Number))
        atCaret.Outcome = TabOutcome::OutOfMemory;
    if (changed) WndMarkModified(engine);
    if (atCaret.Report) WndNotifyParaFormat(engine);
    return atCaret;
}

TabOutcome StepCaretParagraph(EngineRecord& engine, const ParaStep& step) {
    const LineRange paragraph = ParagraphOf(engine, PlacedLineAt(engine, engine.CaretLineNo));
    const StepResult result = StepParagraph(engine, paragraph, engine.CaretLine, step);
    // Nobody has been told of the new list, so the next refresh of the caret's state is to report it.
    if (result.IsDone()) engine.LastTabList.reset();
    return result.Outcome;
}

TabItem* FindIndent(TabItems& items, TabKind kind) {
    const auto found =
        std::find_if(items.rbegin(), items.rend(), [=](auto& item) { return item.Kind == kind; });
    return found == items.rend() ? nullptr : &*found;
}

int IndentOf(const Indents& indents, TabKind kind) {
    if (kind == TabKind::RightIndent) return indents.Right;
    return kind == TabKind::FirstIndent ? indents.First : indents.Left;
}

// The three indents come into being together: the one set at its new place, the others where they have been
// by default, the first-line indent with the left one. Each must find its place free, as a stop must.
bool AddMissingIndents(const EngineRecord& engine, TabItems& items, TabKind kind, int docPosition) {
    const Indents device = TabGetIndentMarkers(engine, items);
    const Indents doc = TabGetIndentMarkersDoc(engine, items);
    const TabItem set = ItemAt(engine, docPosition, kind);
    const TabItem left =
        kind == TabKind::LeftIndent ? set : TabItem{device.Left, doc.Left, TabKind::LeftIndent};
    const TabItem right =
        kind == TabKind::RightIndent ? set : TabItem{device.Right, doc.Right, TabKind::RightIndent};
    const TabItem first =
        kind == TabKind::FirstIndent ? set : TabItem{left.Position, left.DocPosition, TabKind::FirstIndent};
    // The one asked for comes first, and so has the first claim on its place.
    TabItems made{left, first, right};
    std::ranges::stable_partition(made, [=](const TabItem& item) { return item.Kind == kind; });
    for (const TabItem& indent : made)
        if (!FindIndent(items, indent.Kind) && !TabInsertItem(items, indent, MarkerCheck::Off)) return false;
    return true;
}

StepResult TabSetIndentStep(const EngineRecord& engine, TabItems& items, TabKind kind, int docPosition) {
    if (!IsIndent(kind)) return {};
    const StepResult done{TabOutcome::Done, true};
    if (!FindIndent(items, kind)) {
        const bool firstMade = !FindIndent(items, TabKind::FirstIndent);
        if (!AddMissingIndents(engine, items, kind, docPosition)) return {};
        return {done.Outcome, done.Report, false,
                firstMade ? FindIndent(items, TabKind::FirstIndent)->Position : 0};
    }

    TabItem& indent = *FindIndent(items, kind);
    TabItem* first = FindIndent(items, TabKind::FirstIndent);
    if (first && kind == TabKind::LeftIndent) {
        const std::int64_t hang = std::int64_t{first->DocPosition} - indent.DocPosition;
        *first = ItemAt(engine, Saturate<int>(docPosition + hang), TabKind::FirstIndent);
    }
    indent = ItemAt(engine, docPosition, kind);

    const bool firstSet = first && kind != TabKind::RightIndent;
    const StepResult result{done.Outcome, done.Report, false, firstSet ? first->Position : 0};
    TabSortItems(items);
    return result;
}

} // namespace

bool ParaSetFormat(EngineRecord& engine, std::span<const TabItem> items) {
    TabItems format(items.begin(), items.begin() + std::min(items.size(), kMaxTabItems));
    for (TabItem& item : format) item.Position = DocToDeviceX(engine, item.DocPosition);
    TabSortItems(format);

    const auto applyFormat = [&](TabItems& present) -> StepResult {
        const bool addMarkers = TabHasMarkedStretch(format) && !TabHasMarkedStretch(present);
        present = format;
        return {.Outcome = TabOutcome::Done, .Report = true, .AddMarkers = addMarkers};
    };
    return ParaForEachSelected(engine, applyFormat).IsDone();
}

std::optional<int> TabAddStop(EngineRecord& engine, int docPosition, TabKind kind) {
    TabItem stop = ItemAt(engine, docPosition, kind);
    if (docPosition == kTabAtCaret) {
        stop.Position =
            ConvertLength(engine.HOffset + engine.CaretX, PrnGetSetup(engine).ScaleX, kUnitScale) + 1;
        stop.DocPosition = DeviceToDocX(engine, stop.Position);
    }

    // A tab bar draws the new stop itself: it needs the format for a new list, or to take a stop back.
    const auto addStop = [&](TabItems& items) -> StepResult {
        const bool added = TabInsertItem(items, stop, MarkerCheck::On);
        return {.Outcome = DoneIf(added), .Report = !added || items.size() == 1};
    };
    if (!ParaForEachSelected(engine, addStop).IsDone()) return std::nullopt;
    return int{stop.Position};
}

bool TabRemoveStop(EngineRecord& engine, int position) {
    const auto removeStop = [=](TabItems& items) -> StepResult {
        return {DoneIf(TabRemoveItem(items, position))};
    };
    return ParaForEachSelected(engine, removeStop).IsDone();
}

bool TabMoveStop(EngineRecord& engine, TabStopMove& move) {
    const TabStopMove asked = move;
    const int position = DocToDeviceX(engine, asked.To);
    const auto moveStop = [&](TabItems& items) -> StepResult {
        return {DoneIf(TabMoveItem(items, asked.From, position, asked.To))};
    };
    const bool moved = ParaForEachSelected(engine, moveStop).IsDone();
    move = {moved ? position : 0, 0};
    return moved;
}

bool TabSetIndents(EngineRecord& engine, IndentChange& change) {
    const TabKind kind = change.Kind;
    const int docPosition = change.DocPosition;
    const StepResult result = ParaForEachSelected(
        engine, [&](TabItems& items) { return TabSetIndentStep(engine, items, kind, docPosition); });
    if (!result.IsDone()) {
        // Refused, the block tells where the caret's paragraph has that indent.
        const LineTabs tabs(engine, ReadLine(engine, engine.CaretLine));
        if (IsIndent(kind)) change.Position = IndentOf(TabGetIndentMarkers(engine, tabs.Items()), kind);
        return false;
    }
    change.Position = DocToDeviceX(engine, docPosition);
    change.FirstPosition = result.FirstPosition;
    return true;
}

TabOutcome TabSetStop(EngineRecord& engine, int docPosition, TabKind kind) {
    return StepCaretParagraph(engine, [&](TabItems& items) -> StepResult {
        return {DoneIf(TabInsertItem(items, ItemAt(engine, docPosition, kind), MarkerCheck::Off))};
    });
}

TabOutcome TabSetList(EngineRecord& engine, TabKind indent, int docPosition) {
    return StepCaretParagraph(
        engine, [&](TabItems& items) { return TabSetIndentStep(engine, items, indent, docPosition); });
}

} // namespace qvrtc
