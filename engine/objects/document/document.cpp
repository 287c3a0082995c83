/*
 * Builds, tears down and replaces the document that an engine record holds. Creation makes the
 * heap, the store, the reset state, the defaults and the first line in that order, and only then
 * marks the record Editable, sets up pages and panes and tells the parent. A failure on the way
 * goes through the ordinary destruction, which therefore has to cope with a half-made document.
 * Notifications and the destruction of child windows can run other handlers, so the code checks
 * afterwards whether the window or its document is still the same.
 */
#include "engine/objects/document/document.h"

#include "engine/layout/edit/caret_position.h"
#include "engine/layout/edit/selection.h"
#include "engine/layout/pages/page_geometry.h"
#include "engine/layout/pages/page_layout.h"
#include "engine/layout/pages/pagination.h"
#include "engine/layout/preview/preview.h"
#include "engine/layout/text/caret_state.h"
#include "engine/layout/view/batch_update.h"
#include "engine/layout/view/held_notifications.h"
#include "engine/layout/view/repaint.h"
#include "engine/layout/view/scroll_bars.h"
#include "engine/layout/view/status.h"
#include "engine/layout/view/system_caret.h"
#include "engine/objects/document/defaults.h"
#include "engine/objects/document/pane_windows.h"
#include "engine/storage/blocks.h"
#include "engine/storage/color_table.h"
#include "engine/storage/date_stamp.h"
#include "engine/storage/field_table.h"
#include "engine/storage/lines.h"
#include "engine/storage/runs.h"
#include "engine/storage/undo_stack.h"
#include "support/window.h"

#include <new>

namespace qvrtc {
namespace {

// Without a swap file the document still works, in memory.
void OpenHeap(EngineRecord& engine) {
    // With SharedHeap the record keeps the heap it already holds, the one its blocks have in
    // common with the main window.
    if (engine.StateFlags2.SharedHeap) return;
    engine.Heap = std::make_shared<PagedHeap>();
    if (!engine.Heap->Open(engine.Window)) WndNotifyParent(engine, SBN_SWAPOPENFAILED);
}

bool CreateStore(EngineRecord& engine) {
    TextStore& store = engine.Store;
    if (!engine.StateFlags.NoReserve) {
        store.Reserve = GlobalZeroed(kReserveSize);
        if (!store.Reserve) return false;
    }
    // A pane may still have the field table that WndFreeStore left it; a new one would part it
    // from the main window's fields.
    if (!store.Fields) store.Fields = std::make_shared<FieldTable>();
    if (engine.OptionFlags.UndoOn) store.Undo = MakeOpaque<UndoStack>();
    ColorTableInit(engine);
    return true;
}

// CurAlign and CurSpacing stay, so that the parent hears of their change.
void ResetCaretAndView(EngineRecord& engine) {
    // The new document has a single line, which CreateText reaches as kLastLine, so the caret and
    // the page top both start there.
    engine.CaretLine = engine.PageTopLine = kLastLine;
    engine.CaretLineNo = engine.CaretColumn = engine.CaretPage = engine.CaretX = engine.CaretY = 0;
    engine.PageTopLineNo = engine.PageTopSkip = engine.HOffset = engine.TypeAheadCount = 0;
    engine.ViewTop = engine.PageTopOffset = 0;
    engine.PageCount = 1;
    engine.CaretItemKind = RunText;
    engine.CaretItemWidth = kTextCaretWidth;
    engine.SetCurAttributes({});
    engine.LastTabList = 0;
    engine.Pagination = {};
    engine.Page.Cursor = {};
    engine.Sel = {};
    SelSetActive(engine, false);
}

void ResetState(EngineRecord& engine) {
    StateFlags& state = engine.StateFlags;
    // The cursor belongs to the window class, not to this window, so a change is undone with the
    // document that made it. The exchange sees to it that this happens once.
    if (std::exchange(state.ClassCursorChanged, false))
        SetClassLongA(engine.Window, GCL_HCURSOR, ToParam(engine.SavedClassCursor));
    state.ScreenValid = state.CaretHeightChanged = true;
    state.Modified = state.NotifySuspended = state.ReadOnly = false;
    WndDropHeldChanges(engine); // the new document announces itself
    engine.OptionFlags.Locked = false;
    engine.StateFlags2.ObjectFrameShown = false;
    engine.StateFlags2.LineKindRules = true;
}

bool CreateText(EngineRecord& engine) {
    if (!TextCreateFirstLine(engine)) return false;
    const LineLock line(engine, kLastLine);
    if (!line || !TextBeginFormatRun(engine, *line, line->UsedLen)) return false;
    engine.CaretHeight = line->Height();
    return true;
}

// Running out of memory in any step ends in the same false as a refused step. Nothing is undone
// here, because WndCreateDocument destroys what was made.
bool CreateContents(EngineRecord& engine) try {
    engine.DocInfo = {.FormatVersion = 1, .EngineVersion = kEngineVersion};
    StrSetDateTimeStamp(engine.DocInfo.Texts[kDocCreated]);
    OpenHeap(engine);
    if (!CreateStore(engine)) return false;
    ResetCaretAndView(engine);
    ResetState(engine);
    PrnInitPageGeometry(engine);
    if (!WndSetDocumentDefaults(engine)) return false;
    // Without a printer the window gives the width, and one that has its size gets no WM_SIZE to say so.
    if (engine.DevTextWidth < 1) WndStoreTextWidthPixels(engine, engine.TextRect.right);
    return CreateText(engine);
} catch (const std::bad_alloc&) {
    return false;
}

// Panes that were on show are left first: the main window gets its frame, the focus and a new
// caret back before the new panes are created.
void RenewPanes(EngineRecord& engine) {
    if (std::exchange(engine.PaneFlags.PanesShown, false)) {
        engine.PaneFlags.FooterFocused = false;
        PaneRestoreFrame(engine);
        WndCreateCaret(engine);
    }
    PaneCreate(engine);
}

void AnnounceDocument(EngineRecord& engine) {
    for (const WORD code : {SBN_FONTFACECHANGE, SBN_CHARSTYLECHANGE, SBN_DOCCREATED, SBN_DEFTABCHANGE})
        WndNotifyParent(engine, code);
    WndNotifyParaFormat(engine);
    engine.LastTabList.reset(); // the next WM_SIZE reports it again, when the width may be known
}

void DestroyChildren(EngineRecord& engine) {
    const ScopedValue destroying(engine.StateFlags.DestroyingChild, true);
    engine.PaneFlags.ActivePane = Pane::Body;
    // Each handle is cleared before its window is destroyed, so that messages sent meanwhile find
    // no child to work with.
    for (HWND* child : {&engine.FieldEditorWnd, &engine.HeaderPane, &engine.FooterPane})
        if (const HWND window = std::exchange(*child, nullptr); IsWindow(window)) DestroyWindow(window);
    // The bar is only hidden, and PaneCreate uses it again for the next document.
    if (IsWindow(engine.SizeBar)) ShowWindow(engine.SizeBar, SW_HIDE);
}

void ReleaseDeviceObjects(EngineRecord& engine) {
    const ScreenDC dc(engine);
    // GDI does not delete a font that is selected into a DC, so a stock font takes its place
    // before the document's fonts go.
    SelectObject(dc, GetStockObject(SYSTEM_FONT));
    SelectClipRgn(dc, nullptr);
    // The contexts are the entry's. Another window may be printing on its DC page by page, which counts as a
    // job only while each page is drawn, so a document that goes takes them with it only from the last user.
    if (!PrnJobRunning() && !PrnIsShared(engine)) PrnDeleteDCs(engine);
    engine.BackBrush.Reset();
}

} // namespace

void WndFreeStore(EngineRecord& engine) {
    // A pane's field table is shared with the main window, so it outlives the pane's text and is
    // put into the emptied store below.
    const std::shared_ptr<FieldTable> sharedFields =
        IsPaneWindow(engine.Window) ? engine.Store.Fields : nullptr;
    if (engine.MessageDepth > 1) {
        // Room for all three is made first, so that the vector need not grow after something has
        // been moved. The heap is copied, since the record goes on using it; the import and the
        // store are moved out.
        engine.Retired.reserve(engine.Retired.size() + 3);
        engine.Retired.push_back(engine.Heap);
        engine.Retired.push_back(std::move(engine.RtfImport));
        engine.Retired.push_back(std::make_shared<TextStore>(std::move(engine.Store)));
    }
    engine.RtfImport = nullptr;
    engine.RtfWnd = nullptr;
    engine.Store = {.Fields = sharedFields};
    // From 4 both become 5: the handler now running goes along with the change, while the document
    // that others began with counts as gone.
    engine.HandlerSerial = ++engine.DocumentSerial;
}

bool WndCreateDocument(EngineRecord& engine) {
    engine.StateFlags.Editable = false;
    // A pane reports to the main window, and a main window to itself.
    engine.NotifyWnd = IsPaneWindow(engine.Window) ? GetParent(engine.Window) : engine.Window;
    // The parent is notified while the contents are made and may destroy the window then, so
    // success alone is not enough.
    if (!CreateContents(engine) || engine.Destroyed) {
        WndDestroyDocument(engine);
        return false;
    }
    // Raised only when the contents are complete, as IsUsablePane takes this flag as the sign that
    // a pane has its text.
    engine.StateFlags.Editable = true;
    PaginateSetBodyHeight(engine);
    PaginateInvalidateFrom(engine, 0);
    TextSyncCaretState(engine);
    if (engine.PaneFlags.HasPanes) RenewPanes(engine);
    AnnounceDocument(engine);
    return !engine.Destroyed;
}

void WndDestroyDocument(EngineRecord& engine) {
    engine.StopIfReplaced();
    ReleaseDeviceObjects(engine);
    DestroyChildren(engine);
    engine.StopIfReplaced();
    engine.StateFlags.Editable = false;
    WndFreeStore(engine);
    // A heap that a handler further up the stack still works in closes when that lets go of it.
    const bool lastUser = engine.Heap.use_count() == 1 && !engine.StateFlags2.SharedHeap;
    // The count is taken after the store has gone. A retired copy or another user makes it 2 or
    // more, and a record that never got a heap has 0, so Close is not reached through a null
    // pointer.
    if (lastUser && !engine.Heap->Close()) WndNotifyParent(engine, SBN_SWAPCLOSEFAILED);
}

bool WndReplaceDocument(EngineRecord& engine) {
    WndDestroyDocument(engine);
    if (WndCreateDocument(engine)) return true;
    WndNotifyParent(engine, SBN_CREATEFAILED);
    return false;
}

void WndNewDocument(EngineRecord& engine) {
    const WaitCursor wait;
    // Taken before the replacement sets HOffset to 0, since the report at the end needs the old
    // value to compare with.
    const int oldHOffset = engine.HOffset;
    if (engine.HasDocument() && !CaretLeaveEditors(engine)) return;
    WndReplaceDocument(engine);
    if (engine.StateFlags.ScreenValid) {
        WndRepaint(engine);
        StatusShowPosition(engine);
        WndReportHScroll(engine, oldHOffset);
        ScrollSyncVertBar(engine);
    }
    PreviewRepaint(engine);
}

} // namespace qvrtc
