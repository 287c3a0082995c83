#include "engine/window/life_cycle.h"

#include "engine/core/window_list.h"
#include "engine/layout/edit/caret_position.h"
#include "engine/layout/paint/marks.h"
#include "engine/layout/printing/printer_setup.h"
#include "engine/layout/view/drawing.h"
#include "engine/layout/view/scroll_bars.h"
#include "engine/objects/document/defaults.h"
#include "engine/objects/document/document.h"
#include "engine/storage/blocks.h"
#include "engine/window/clipboard/clipboard_viewer.h"
#include "resources/art_ids.h"
#include "support/module.h"
#include "support/numbers.h"
#include "support/window.h"

#include <new>
#include <optional>

namespace qvrtc {
namespace {

constexpr char kDefaultParaMark = '\xA4';
constexpr int kMaxScrollInches = 22;

void ApplyStyle(EngineRecord& engine, DWORD style) {
    const bool fieldEditor = style & SBS_FIELDEDITOR;
    engine.StateFlags.NoReserve = fieldEditor;
    engine.StateFlags.OwnVScrollBar = style & WS_VSCROLL;
    engine.StateFlags.OwnHScrollBar = style & WS_HSCROLL;
    engine.StateFlags2.FitWidth = fieldEditor && (style & SBS_FITWIDTH);
    engine.StateFlags2.BlackText = !fieldEditor && (style & SBS_BLACKTEXT);
    engine.OptionFlags.FitHeight = fieldEditor && (style & SBS_FITHEIGHT);
    engine.OptionFlags.SendInputEvents = style & SBS_NOTIFYINPUT;
    engine.OptionFlags.UndoOn = style & SBS_UNDO;
    engine.PaneFlags.HasPanes = style & SBS_HEADFOOT;
    engine.PaneFlags.TypingReplaces = true;
    engine.PaneFlags.ScrollPosBox = true;
    engine.ParaMark = fieldEditor ? ' ' : kDefaultParaMark;
    if (!fieldEditor) engine.AltCursor = LoadCursorA(ModuleInstance(), MAKEINTRESOURCEA(IDCUR_MARGIN));
}

void SetScrollRanges(const EngineRecord& engine) {
    if (engine.StateFlags.OwnVScrollBar) SetScrollRange(engine.Window, SB_VERT, 0, kVScrollRange, FALSE);
    if (engine.StateFlags.OwnHScrollBar) SetScrollRange(engine.Window, SB_HORZ, 0, engine.HScrollMax, FALSE);
}

void MeasureScreen(EngineRecord& engine) {
    const ScreenDC dc(engine);
    engine.Line12pt = LOBYTE(GetDeviceCaps(dc, LOGPIXELSY) * 12 / 72);
    engine.HScrollMax = GetDeviceCaps(dc, LOGPIXELSX) * kMaxScrollInches;
    BmpGetTabMarkSize(engine);
    BmpGetGlyphSize(engine);
    SetScrollRanges(engine);
}

// A shared entry keeps the printer that has been chosen for it.
bool AcquirePrinter(EngineRecord& engine, HINSTANCE module) {
    const PrinterEntry entry = PrnAcquireDevice(engine, module);
    if (entry == PrinterEntry::New) PrnSelectHostPrinter(engine);
    return entry != PrinterEntry::Failed;
}

bool SetUpWindow(EngineRecord& engine, const CREATESTRUCTA& creation) try {
    if ((creation.style & SBS_SHAREDHEAP) && creation.lpCreateParams) {
        engine.StateFlags2.SharedHeap = true;
        engine.Heap = static_cast<PagedHeap*>(creation.lpCreateParams)->shared_from_this();
    }
    ApplyStyle(engine, creation.style);
    MeasureScreen(engine);
    engine.DecimalSep = NumDecimalSeparator();
    // A drive that is not ready fails the operation; it must not stop the host with a message box.
    SetErrorMode(SetErrorMode(0) | SEM_FAILCRITICALERRORS);
    if (!AcquirePrinter(engine, creation.hInstance)) return false;
    WndSetWindowDefaults(engine);
    return WndCreateDocument(engine);
} catch (const std::bad_alloc&) {
    return false;
}

// Both steps are harmless the second time.
void ReleaseDocumentAndPrinter(EngineRecord& engine) {
    WndDestroyDocument(engine);
    PrnReleaseDevice(engine);
}

} // namespace

EngineRecord* WndCreateRecord(HWND window) try {
    AcquireSharedArt();
    EngineWindowList().push_back(window);
    auto engine = std::make_unique<EngineRecord>();
    engine->Window = window;
    engine->Heap = std::make_shared<PagedHeap>();
    SetWindowLongA(window, 0, ToParam(engine.get()));
    return engine.release();
} catch (const std::bad_alloc&) {
    SendCommandToParent(window, SBN_CREATEFAILED);
    return nullptr;
}

void WndOnCreate(EngineRecord& engine, const CREATESTRUCTA& creation) {
    const WaitCursor wait;
    if (!SetUpWindow(engine, creation)) WndNotifyParent(engine, SBN_CREATEFAILED);
}

void WndOnStyleChanged(EngineRecord& engine, int which, const STYLESTRUCT& change) {
    if (which != GWL_STYLE || !((change.styleOld ^ change.styleNew) & (WS_VSCROLL | WS_HSCROLL))) return;
    engine.StateFlags.OwnVScrollBar = change.styleNew & WS_VSCROLL;
    engine.StateFlags.OwnHScrollBar = change.styleNew & WS_HSCROLL;
    SetScrollRanges(engine);
    ScrollSyncVertBar(engine);
    ScrollSyncHorzBar(engine);
}

// The process may end without destroying its windows, and the swap file must not outlive it.
void WndOnEndSession(EngineRecord& engine, bool ending) {
    if (!ending) return;
    engine.StateFlags.Editable = false;
    // Panes and field editors keep their documents in this window's heap.
    for (const HWND child : {engine.HeaderPane, engine.FooterPane, engine.FieldEditorWnd})
        if (child && EngineOf(child)) Send(child, WM_ENDSESSION, TRUE);
    WndFreeStore(engine);
    PrnReleaseDevice(engine);
    // The heap, and with it the swap file, goes as soon as no handler further up the stack works in it.
    engine.Heap = std::make_shared<PagedHeap>();
}

void WndOnDestroy(EngineRecord& engine) {
    if (engine.HasDocument()) CaretEndInPlaceEdit(engine);
    ClipViewerDestroy(engine);
}

void WndOnNcDestroy(EngineRecord& engine) {
    // Whatever happens below, no further message may find the record.
    const ScopeExit detach([&] {
        engine.Destroyed = true;
        SetWindowLongA(engine.Window, 0, 0);
        WndLeaveProcess(engine.Window);
    });
    std::optional<WaitCursor> wait;
    if (!engine.StateFlags.NoReserve) wait.emplace();
    if (std::exchange(engine.StateFlags2.FieldStatusShown, false)) WndNotifyStatusText(engine, "");
    // Done now, a failure can still be reported; but a handler further up the stack needs its document.
    if (engine.MessageDepth == 1) ReleaseDocumentAndPrinter(engine);
}

void WndLeaveProcess(HWND window) {
    std::erase(EngineWindowList(), window);
    ReleaseSharedArt();
}

} // namespace qvrtc
