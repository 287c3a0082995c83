/*
 * Shows, lays out and hides the header and footer panes with the size bar between them, and
 * carries notifications and state between them and the main window. PaneFlags is what the
 * functions share: PanesShown decides what is passed on, ActivePane names the part being edited,
 * and FooterFocused remembers where the focus goes next time. Notifications come in through
 * PaneOnCommand, which deals with focus and the size bar itself and hands the rest to
 * PaneForwardCommand. PaneTakeFocus only moves the focus; a pane becomes active when its
 * SBN_SETFOCUS arrives.
 */
#include "engine/window/panes.h"

#include "engine/core/engine_record.h"
#include "engine/layout/edit/caret_position.h"
#include "engine/layout/preview/preview.h"
#include "engine/layout/view/batch_update.h"
#include "engine/layout/view/held_notifications.h"
#include "engine/layout/view/repaint.h"
#include "engine/objects/document/pane_windows.h"
#include "qvrtc/engine_messages.h"
#include "qvrtc/tool_pane_bar.h"
#include "support/window.h"

#include <algorithm>
#include <utility>

namespace qvrtc {
namespace {

// The bar overlaps the border of each pane by a pixel.
constexpr int kSizeBarHeight = 5;
// What the bar adds below the header: its 5 pixels less the one that it shares.
constexpr int kSizeBarRoom = kSizeBarHeight - 1;

// A reference, because PaneOnCommand stores through it and FollowWithRuler reads through it.
int& HOffsetOf(EngineRecord& engine, Pane pane) {
    return pane == Pane::Header   ? engine.HeaderHOffset
           : pane == Pane::Footer ? engine.FooterHOffset
                                  : engine.HOffset;
}

// The parent's ruler scrolls with whichever part is being edited.
void FollowWithRuler(EngineRecord& engine, Pane from, Pane to) {
    // The difference is old minus new: going from a header scrolled by 30 to a body scrolled by 10
    // reports 20. Equal offsets report nothing.
    if (const int dx = HOffsetOf(engine, from) - HOffsetOf(engine, to)) WndNotifyHScroll(engine, dx);
}

void AnnounceFont(EngineRecord& engine) {
    WndNotifyParent(engine, SBN_FONTFACECHANGE);
    WndNotifyParent(engine, SBN_CHARSTYLECHANGE);
}

void ShowPanes(EngineRecord& engine) {
    // The frame is removed only on the change from hidden to shown, which pairs it with
    // PaneRestoreFrame in HidePanes. Showing panes that are already there just lays them out and
    // gives them the focus again.
    if (!std::exchange(engine.PaneFlags.PanesShown, true)) PaneRemoveFrame(engine);
    PaneLayout(engine);
    PaneTakeFocus(engine);
}

void HidePanes(EngineRecord& engine) {
    PaneFlags& flags = engine.PaneFlags;
    // Cleared before the windows are hidden, so that what the panes send on their way out,
    // SBN_FAILED excepted, no longer reaches the parent.
    flags.PanesShown = false;
    // One step makes the body active and records which pane it replaces. If that was the footer,
    // the next PaneTakeFocus goes there; otherwise it goes to the header.
    flags.FooterFocused = std::exchange(flags.ActivePane, Pane::Body) == Pane::Footer;
    for (const HWND child : {engine.HeaderPane, engine.SizeBar, engine.FooterPane})
        SetWindowPos(child, nullptr, 0, 0, 0, 0,
                     SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_HIDEWINDOW);
    PaneRestoreFrame(engine);
    // ActivePane already says Body here, so the pane being left is told from FooterFocused.
    FollowWithRuler(engine, flags.FooterFocused ? Pane::Footer : Pane::Header, Pane::Body);
    WndNotifyParaFormat(engine);
    AnnounceFont(engine);
}

void ActivatePane(EngineRecord& engine, Pane pane, HWND window) {
    // The ruler comes first, while ActivePane still names the part that is being left.
    FollowWithRuler(engine, engine.PaneFlags.ActivePane, pane);
    engine.PaneFlags.ActivePane = pane;
    engine.PaneFlags.FooterFocused = pane == Pane::Footer;
    Send(window, SBM_NOTIFYPARAFORMAT);
    AnnounceFont(engine);
}

// What concerns printing, pagination or the making of a document stays between a pane and the main window,
// and so does any code that an engine window does not send.
bool IsForParent(WORD code) {
    // Each pair is a range with both ends included, and a pair of equal codes lets one code
    // through. The table leans on the numeric order of the SBN_ codes: a new code that falls
    // inside a range is passed on without being listed.
    constexpr std::pair<WORD, WORD> kPassed[] = {
        {SBN_LOWMEMORY, SBN_LOWRESOURCES},
        {SBN_ALIGNCHANGE, SBN_ALIGNCHANGE},
        {SBN_DBLCLK, SBN_DBLCLK},
        {SBN_FIELDCHANGE, SBN_KILLFOCUS},
        {SBN_FIELDVALIDATEQUERY, SBN_FIELDVALIDATEQUERY},
        {SBN_FIELDDBLCLK, SBN_SETHSCROLLRANGE},
        {SBN_SETVSCROLLRANGE, SBN_PARAFORMAT},
        {SBN_VSCROLL, SBN_VSCROLL},
        {SBN_POSITION, SBN_STATUSTEXT},
        {SBN_FILEEXISTS, SBN_FILEEXISTS},
        {SBN_FONTFACECHANGE, SBN_FONTSIZECHANGE},
        {SBN_KEYDOWN, SBN_SYSCHAR},
        {SBN_LBUTTONDOWN, SBN_CLICK},
        {SBN_FIELDTABLECHANGE, SBN_FIELDTABLECHANGE},
        {SBN_PICTUREDBLCLK, SBN_MODIFIED},
    };
    return std::ranges::any_of(kPassed,
                               [code](auto range) { return code >= range.first && code <= range.second; });
}

LRESULT PaneForwardCommand(EngineRecord& engine, HWND pane, WORD code) {
    // A hidden pane is silent, unless it has lost its text.
    if ((!engine.PaneFlags.PanesShown && code != SBN_FAILED) || !IsForParent(code)) return 0;
    // While the parent handles the notification, NotifySource names the pane, so that messages
    // with Route::Notifier sent in answer reach the pane that spoke. The former value comes back
    // at the end, which keeps nested notifications right.
    const ScopedValue source(engine.NotifySource, pane);
    return SendCommandToParent(engine.Window, code);
}

void MoveSplit(EngineRecord& engine) {
    // At this split the bar ends on the bottom edge and the footer keeps one pixel. The lower
    // bound of 1 keeps the clamp's limits in order when the window is very low.
    const int lowest = std::max<int>(ClientRect(engine.Window).bottom - kSizeBarRoom, 1);
    // The position is read as a signed 16-bit number: a bar dragged above the top may give -3,
    // which becomes 1, where 65533 would have become the lowest split. It must not reach 0, which
    // PaneLayout takes for no split at all.
    engine.PaneSplit = std::clamp<int>(Send<std::int16_t>(engine.SizeBar, PANEM_GETPOS), 1, lowest);
    PaneLayout(engine);
}

} // namespace

HWND ActivePaneWindow(const EngineRecord& engine) {
    switch (engine.PaneFlags.ActivePane) {
    case Pane::Header: return engine.HeaderPane;
    case Pane::Footer: return engine.FooterPane;
    default: return nullptr;
    }
}

bool PaneShow(EngineRecord& engine, bool show) {
    if (!engine.PaneFlags.HasPanes) return false;
    // Hiding panes that are not shown succeeds at once and leaves any open editor alone.
    if (!show && !engine.PaneFlags.PanesShown) return true;
    // The preview fills the same client area, so it goes before the panes come.
    if (engine.PreviewWnd) PreviewToggle(engine);
    // A pane that goes out of sight takes its open editor along, which would then hold its text unseen.
    if (!CaretLeaveEditors(engine) || (!show && !PaneCommitEditors(engine))) return false;
    if (show)
        ShowPanes(engine);
    else
        HidePanes(engine);
    return true;
}

bool PaneCommitEditors(const EngineRecord& engine) {
    // Stops at the first refusal, so the header's editor may already have taken its value when the
    // footer's refuses.
    for (const HWND pane : {engine.HeaderPane, engine.FooterPane})
        if (pane && Send(pane, SBM_GETREADONLY) && !Send(pane, SBM_COMMITFIELDEDIT, TRUE)) return false;
    return true;
}

void PaneLayout(EngineRecord& engine) {
    const RECT client = ClientRect(engine.Window);
    // An unset split, or one that leaves the bar no room, goes to the middle. With a bottom of
    // 400, splits from 1 to 396 stay and 397 becomes 200.
    if (engine.PaneSplit <= 0 || engine.PaneSplit > client.bottom - kSizeBarRoom)
        engine.PaneSplit = client.bottom / 2;

    HDWP batch = BeginDeferWindowPos(3);
    int y = 0;
    const auto place = [&](HWND child, int height) {
        // A missing child takes no height, and the next one moves up into its place.
        if (!child) return;
        // DeferWindowPos may return another handle than it was given, so the batch has to be
        // replaced each time.
        batch = DeferWindowPos(batch, child, nullptr, 0, y, client.right, height,
                               SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED | SWP_SHOWWINDOW);
        // The next child starts on the last pixel row of this one. With a split of 100 the bar
        // starts at 99 and the footer at 103.
        y += height - 1;
    };
    place(engine.HeaderPane, engine.PaneSplit);
    place(engine.SizeBar, kSizeBarHeight);
    // By now y is where the bar left it, so the footer gets what remains down to the bottom edge.
    place(engine.FooterPane, client.bottom - y);
    EndDeferWindowPos(batch);
}

void PaneTakeFocus(const EngineRecord& engine) {
    if (const HWND pane = engine.PaneFlags.FooterFocused ? engine.FooterPane : engine.HeaderPane)
        SetFocus(pane);
}

LRESULT PaneOnCommand(EngineRecord& engine, WORD id, WORD code, HWND child) {
    if (id == kSizeBarId && code == PANEN_MOVED && engine.PaneFlags.PanesShown) MoveSplit(engine);
    if (id != kHeaderPaneId && id != kFooterPaneId) return 0;

    const Pane pane = id == kHeaderPaneId ? Pane::Header : Pane::Footer;
    if (code == SBN_SETFOCUS) {
        // A hidden pane that took the focus to scroll must not take the messages away from the body.
        if (engine.PaneFlags.PanesShown) ActivatePane(engine, pane, child);
        return 0;
    }
    // FollowWithRuler works from these stored offsets, so they have to follow a pane's scrolling
    // even while it is hidden.
    if (code == SBN_HSCROLL) HOffsetOf(engine, pane) = Send<int>(child, SBM_GETHOFFSET);
    return PaneForwardCommand(engine, child, code);
}

void PaneRepaintBoth(const EngineRecord& engine) {
    for (const HWND pane : {engine.HeaderPane, engine.FooterPane}) {
        if (!pane) continue;
        InvalidateRect(pane, nullptr, FALSE);
        // Paints at once instead of waiting for the next WM_PAINT from the queue.
        UpdateWindow(pane);
    }
}

bool WndGetModified(const EngineRecord& engine) {
    const auto modified = [](HWND pane) { return pane && Send<bool>(pane, SBM_GETMODIFY); };
    return engine.StateFlags.Modified || modified(engine.HeaderPane) || modified(engine.FooterPane);
}

void WndSetModified(EngineRecord& engine, bool modified) {
    // Clearing has to reach both panes as well, or WndGetModified would go on answering true for
    // one of them. Setting marks just the part that is being edited.
    if (!modified) {
        engine.StateFlags.Modified = false;
        for (const HWND pane : {engine.HeaderPane, engine.FooterPane})
            if (pane) Send(pane, SBM_SETMODIFY, FALSE);
    } else if (engine.PaneFlags.ActivePane == Pane::Body) {
        WndMarkModified(engine);
    } else if (const HWND pane = ActivePaneWindow(engine)) {
        Send(pane, SBM_SETMODIFY, TRUE);
    }
}

} // namespace qvrtc
