/*
 * Drives an RTF import through a converter child window. RtfImportBegin hangs the import state on
 * the engine and suspends notifications and word wrap, one message makes the converter read, and
 * FinishText flushes what is pending and drops the state. A file load brings in the header and
 * footer panes and leaves the layout of the main text to its caller; a paste, like a pane, ends in
 * FinishAndShow, which restores the view and reformats the changed lines. RtfWnd marks a window as
 * busy, and no import starts here while it is set.
 */
#include "rtf/driver/rtf_import.h"

#include "engine/layout/edit/edit_display.h"
#include "engine/layout/pages/pagination.h"
#include "engine/layout/text/caret_state.h"
#include "engine/layout/text/line_metrics.h"
#include "engine/layout/text/reformat.h"
#include "engine/layout/view/batch_update.h"
#include "qvrtc/engine_messages.h"
#include "resources/engine_ids.h"
#include "rtf/driver/converter_child.h"
#include "rtf/driver/import_state.h"
#include "support/global_memory.h"

#include <algorithm>
#include <optional>

namespace qvrtc {
namespace {

constexpr int kDefaultTabTwips = 720;

// Both ends are included: a whole document of 12 lines is 0 to 11.
struct LineRange {
    int First;
    int Last;
};

// Changed stays empty when the import put in no text, which still counts as complete.
struct ImportOutcome {
    bool Complete = true;
    std::optional<LineRange> Changed;
};

// Has to be taken before RtfImportBegin, which turns word wrap off.
RtfSuspendedView ViewOf(const EngineRecord& engine) {
    return {engine.StateFlags.ScreenValid, engine.ViewFlags.WordWrap};
}

// Puts in what still waits for the end of its paragraph or field, and forgets the import.
ImportOutcome FinishText(EngineRecord& engine) {
    engine.StopIfReplaced();
    // The state dies with this function, so whatever a caller still needs from it must be read
    // before.
    const Opaque<RtfImportState> state = std::move(engine.RtfImport);
    engine.RtfWnd = nullptr;
    if (!state || !state->FirstLineNo || engine.Destroyed) return {};
    // The first step that fails skips the ones after it.
    const bool complete =
        state->Field.FlushResult() && state->Paragraph.ApplyFormat() && state->Paragraph.EndDocument();

    LineRange changed{std::max(*state->FirstLineNo - 1, 0), engine.CaretLineNo}; // \page flags the line above
    // Fields ahead of the inserted text lie outside that range, so it grows to the whole document.
    if (state->Field.ChangedEarlierFields()) {
        LineCalcAllHeights(engine);
        changed = {0, engine.LineCount - 1};
    }
    PaginateInvalidateFrom(engine, changed.First);
    return {complete, changed};
}

// The end of an import that no file command follows up.
bool FinishAndShow(EngineRecord& engine, RtfSuspendedView view) {
    ScopeExit resume([&] {
        engine.ViewFlags.WordWrap = view.WordWrap;
        engine.StateFlags.ScreenValid = view.ScreenValid;
    });
    auto [complete, changed] = FinishText(engine);
    if (engine.Destroyed) return false;
    // The text went in unwrapped, so wrapping must be on again before the changed lines are
    // reformatted.
    engine.ViewFlags.WordWrap = view.WordWrap;
    if (changed && view.WordWrap &&
        LayoutReformatLines(engine, changed->First, changed->Last) == ReformatResult::Failed)
        complete = false;
    CaretUpdateX(engine);
    TextSyncCaretState(engine);
    if (view.ScreenValid) WndBatchUpdate(engine, Batch::End);
    return complete;
}

void SendToPanes(PaneWindows panes, UINT message, WPARAM wParam = 0, LPARAM lParam = 0) {
    for (const HWND pane : {panes.Header, panes.Footer})
        if (pane) Send(pane, message, wParam, lParam);
}

TransferResult ResultOf(LRESULT answer) {
    if (answer == SBN_LOADFAILED) return TransferResult::NotRtf;
    return answer == 0 ? TransferResult::Done : TransferResult::ReadError;
}

// The caller must have found RtfWnd empty, because a state already in place would be replaced.
void RtfImportBegin(EngineRecord& engine, HWND converter, ReadPurpose purpose) {
    engine.RtfImport = MakeOpaque<RtfImportState>(engine, converter, purpose);
    engine.RtfWnd = converter;
    RtfSetDefaultTab(engine, kDefaultTabTwips);
    if (engine.StateFlags.ScreenValid) WndBatchUpdate(engine, Batch::Begin);
    engine.StateFlags.NotifySuspended = true;
    engine.ViewFlags.WordWrap = false;
}

EngineRecord* MainOfPane(const EngineRecord& pane) {
    return pane.NotifyWnd != pane.Window ? EngineOf(pane.NotifyWnd) : nullptr;
}

// The messages that bring the panes in answer nothing, so a pane that cannot take part tells its main window
// so in the import's state, lest a header or footer be lost while the read reports success.
void BeginInPanes(EngineRecord& engine, HWND converter) {
    RtfImportState& state = *engine.RtfImport;
    SendToPanes(state.Panes, SBM_BEGINRTFIMPORT, ToParam(converter));
    for (const HWND pane : {state.Panes.Header, state.Panes.Footer}) {
        // RtfPaneImportBegin returns nothing when it refuses, but then leaves the pane without a
        // state.
        const EngineRecord* record = pane ? EngineOf(pane) : nullptr;
        if (pane && (!record || !record->RtfImport)) state.PaneFell = true;
    }
}

} // namespace

void RtfPaneImportBegin(EngineRecord& pane, HWND converter) {
    const EngineRecord* main = MainOfPane(pane);
    if (pane.RtfWnd || !main || !main->RtfImport || main->RtfImport->Converter != converter) return;
    const PaneWindows& panes = main->RtfImport->Panes;
    if (pane.Window == panes.Header || pane.Window == panes.Footer)
        RtfImportBegin(pane, converter, ReadPurpose::Load);
}

void RtfPaneImportEnd(EngineRecord& pane, RtfSuspendedView view) {
    EngineRecord* main = MainOfPane(pane);
    if (!pane.RtfImport || !main) return;
    // The main window's state must still exist to take this note, so the panes end before the main
    // window's FinishText.
    if (!FinishAndShow(pane, view) && main->RtfImport) main->RtfImport->PaneFell = true;
}

TransferResult RtfReadFile(EngineRecord& engine, const char* fileName, ReadPurpose purpose) {
    const OwnedWindow converter = RtfCreateConverter(engine);
    if (!converter || engine.RtfWnd) return TransferResult::ReadError;
    const ScopedValue screenValid(engine.StateFlags.ScreenValid), wordWrap(engine.ViewFlags.WordWrap);
    const ScopeExit keepAttributes([&engine, attributes = engine.CurAttributes()] {
        if (!engine.IsReplaced()) engine.SetCurAttributes(attributes);
    });
    const PaneWindows panes =
        engine.PaneFlags.HasPanes ? PaneWindows{engine.HeaderPane, engine.FooterPane} : PaneWindows{};
    StatusProgress progress(engine, IDS_LOADING);

    RtfImportBegin(engine, converter.Get(), purpose);
    // RtfPaneImportBegin looks itself up in this list, so it is filled before BeginInPanes sends
    // its message.
    engine.RtfImport->Panes = panes;
    engine.RtfImport->Progress = &progress;
    BeginInPanes(engine, converter.Get());
    const TransferResult result = engine.RtfImport->PaneFell
                                      ? TransferResult::ReadError
                                      : ResultOf(Send(converter.Get(), IXM_READFILE, 0, fileName));
    // Sent even when nothing was read, so that a pane that did begin is finished. The wrap setting
    // is the saved one, as the live flag is off by now.
    SendToPanes(panes, SBM_ENDRTFIMPORT, 0, MAKELONG(TRUE, wordWrap.Saved()));
    SendToPanes(panes, SBM_CARETTOSTART);
    // Read after the panes have ended, which may set PaneFell, and before FinishText takes the
    // state away.
    const bool panesWhole = engine.RtfImport && !engine.RtfImport->PaneFell;
    // FinishText stands first in the condition so that it runs even when a pane has failed.
    return FinishText(engine).Complete && panesWhole ? result : TransferResult::ReadError;
}

bool RtfInsertFromMemory(EngineRecord& engine, HGLOBAL block) {
    if (!engine.CanEdit() || engine.RtfWnd) return false;
    const GlobalView<const char> text(block);
    const OwnedWindow converter = RtfCreateConverter(engine);
    // The converter gets a bare pointer without a length, so a block with no NUL inside its bounds
    // is refused.
    if (!converter || std::ranges::find(text, '\0') == text.end()) return false;
    const EditWaitCursor waiting(engine);

    // The panes take no part, so a pasted header or footer is dropped.
    const RtfSuspendedView view = ViewOf(engine);
    RtfImportBegin(engine, converter.Get(), ReadPurpose::Insert);
    const bool read = Send(converter.Get(), IXM_READMEMORY, 0, text.data()) != kRtfReadAborted;
    // FinishAndShow comes first, so the view is restored after an aborted read too.
    return FinishAndShow(engine, view) && read;
}

} // namespace qvrtc
