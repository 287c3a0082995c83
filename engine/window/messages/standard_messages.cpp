// The messages of Windows itself.
#include "engine/layout/edit/clipboard_owner.h"
#include "engine/layout/edit/delete_selection.h"
#include "engine/layout/edit/deletion.h"
#include "engine/layout/preview/preview.h"
#include "engine/layout/printing/printer_setup.h"
#include "engine/layout/view/batch_update.h"
#include "engine/layout/view/brushes.h"
#include "engine/layout/view/cursor_shape.h"
#include "engine/layout/view/held_notifications.h"
#include "engine/layout/view/repaint.h"
#include "engine/layout/view/status.h"
#include "engine/objects/document/pane_windows.h"
#include "engine/storage/records.h"
#include "engine/window/clipboard/clipboard_viewer.h"
#include "engine/window/clipboard/paste.h"
#include "engine/window/document_text.h"
#include "engine/window/editing/keyboard.h"
#include "engine/window/focus.h"
#include "engine/window/format/char_format.h"
#include "engine/window/input_method.h"
#include "engine/window/life_cycle.h"
#include "engine/window/messages/binding.h"
#include "engine/window/messages/handlers.h"
#include "engine/window/navigation/mouse.h"
#include "engine/window/navigation/scroll_messages.h"
#include "engine/window/painting.h"
#include "engine/window/panes.h"
#include "rtf/driver/rtf_import.h"
#include "support/dbcs.h"

namespace qvrtc {
namespace {

using namespace binding;

// Passes the message on unchanged, so Windows does with it what it would do without the engine.
LRESULT Default(EngineRecord& engine, const Message& message) {
    return DefWindowProcA(engine.Window, message.Id, message.WParam, message.LParam);
}

// True when the engine is to go on: the parent has neither swallowed the event nor taken the document away.
bool Offer(EngineRecord& engine, WORD code, const Message& message) {
    // The parent runs its own code in here and may destroy the window or drop the document, so
    // both are checked after the call and not before it.
    const bool swallowed = WndNotifyEvent(engine, code, message.WParam, message.LParam);
    return !swallowed && !engine.Destroyed && engine.HasDocument();
}

// The same for events that cannot be swallowed.
bool Tell(EngineRecord& engine, WORD code, const Message& message) {
    // The parent's answer is dropped on purpose; what it did to the window still decides whether
    // handling goes on.
    WndNotifyEvent(engine, code, message.WParam, message.LParam);
    return !engine.Destroyed && engine.HasDocument();
}

// The code and the handler are template arguments, so each instance is a plain MessageHandler that
// a constant table row can point to.
template <WORD Code, MessageHandler* Handle>
LRESULT Offered(EngineRecord& engine, const Message& message) {
    return Offer(engine, Code, message) ? Handle(engine, message) : 0;
}

// Without a handler of its own, a row only informs the parent and answers 0, as those of the
// middle and right buttons do.
template <WORD Code, MessageHandler* Handle = Answer<0>>
LRESULT Told(EngineRecord& engine, const Message& message) {
    return Tell(engine, Code, message) ? Handle(engine, message) : 0;
}

// Windows has its own use for the system keys, also while the window has no document.
template <WORD Code, MessageHandler* Handle>
LRESULT OnSystemKey(EngineRecord& engine, const Message& message) {
    // The document is not part of this test, unlike in Offer: a window without one must still
    // reach Default below, or system keys such as Alt+F4 would do nothing there.
    if (WndNotifyEvent(engine, Code, message.WParam, message.LParam) || engine.Destroyed) return 0;
    return engine.HasDocument() ? Handle(engine, message) : Default(engine, message);
}

LRESULT OnKeyDown(EngineRecord& engine, const Message& message) {
    // Set before the parent is asked, so it also holds when the parent swallows the key; OnKeyUp
    // clears it.
    engine.StateFlags2.EnterIdleSeen = true;
    if (!Offer(engine, SBN_KEYDOWN, message)) return 0;
    // Auto-repeat sends more key-down messages without a release, and only the first one sets the
    // goal. Holding Down from x 300 across a line that ends at 120 therefore still aims at 300 on
    // the line after it.
    if (!std::exchange(engine.PaneFlags.KeyDown, true)) engine.GoalX = engine.CaretX;
    KeyOnKeyDown(engine, message.WParam);
    WndImePlace(engine);
    return 0;
}

LRESULT OnKeyUp(EngineRecord& engine, const Message& message) {
    KeyOnKeyUp(engine);
    engine.PaneFlags.KeyDown = false;
    // The release gives up the old goal: if the caret has come to rest at 120, the next vertical
    // move starts from 120.
    engine.GoalX = engine.CaretX;
    // Sends what was held back while the key was down, so the parent hears of those changes before
    // it hears SBN_KEYUP.
    WndFlushNotifications(engine);
    engine.StateFlags2.EnterIdleSeen = false;
    if (Tell(engine, SBN_KEYUP, message)) WndImePlace(engine);
    return 0;
}

LRESULT OnLButtonDown(EngineRecord& engine, const Message& message) {
    // Read before the parent is told and before the press is handled, because either may move the
    // caret off the object.
    const bool leavesEmbedded = engine.CaretItemKind == RunEmbedded && engine.OptionFlags.Locked;
    // The parent may let the release through while it is told of the press, or of the focus that the press
    // gives: the click is then over before the press takes the mouse, and it ends as the release would end
    // it.
    const unsigned releases = engine.ButtonUps;
    if (!Tell(engine, SBN_LBUTTONDOWN, message)) return 0;
    MouseOnLButtonDown(engine, PointOf(message.LParam));
    // A changed count means that OnLButtonUp ran in the meantime. If the press has captured the
    // mouse after that, no further release will come to end it, so it is ended here.
    if (!engine.Destroyed && engine.ButtonUps != releases && engine.OptionFlags.MouseCaptured)
        MouseOnLButtonUp(engine);
    // Leaving an embedded object in a locked window redraws the whole text area, not just the
    // places where the caret was and is.
    if (leavesEmbedded) WndInvalidateRect(engine, engine.TextRect, Erase::Yes);
    return 0;
}

LRESULT OnLButtonUp(EngineRecord& engine, const Message& message) {
    // Counted first, wherever the mouse is, since OnLButtonDown compares this number to notice a
    // release that came early.
    ++engine.ButtonUps;
    // The parent hears of a click only when the release falls in the text. A release outside still
    // ends the press; one inside ends it unless the parent has taken the window or the document
    // away.
    if (!WndPtInText(engine, PointOf(message.LParam)) || Tell(engine, SBN_CLICK, message))
        MouseOnLButtonUp(engine);
    return 0;
}

LRESULT OnSetCursor(EngineRecord& engine, const Message& message) {
    // Child windows pass this message up to their parent, so the handle is compared to leave their
    // cursors alone; the hit code leaves out borders and scroll bars.
    if (FromParam<HWND>(message.WParam) == engine.Window && LOWORD(message.LParam) == HTCLIENT) {
        WndSetCursorShape(engine, WndGetMousePos(engine));
        if (IsWindowVisible(engine.Window))
            SetCursor(FromParam<HCURSOR>(GetClassLongA(engine.Window, GCL_HCURSOR)));
    }
    return Default(engine, message);
}

LRESULT OnMenuSelect(EngineRecord& engine, const Message& message) {
    // Windows reports a closed menu by a high word of 0xFFFF together with a null menu handle.
    // Each other selection means that a menu is open, which keeps the flag set.
    const bool closing = HIWORD(message.WParam) == 0xFFFF && message.LParam == 0;
    engine.StateFlags2.EnterIdleSeen = !closing;
    return 0;
}

LRESULT OnClose(EngineRecord& engine, const Message& message) {
    // The preview has to end first, because the default handling of WM_CLOSE destroys the window.
    if (engine.PreviewWnd) PreviewToggle(engine);
    return Default(engine, message);
}

// All windows that share the printer have to follow it, and only the first of them would see the change.
void OnProfileChange(EngineRecord& engine, std::string_view section) {
    if (!MbEqualsNoCase(section, "windows") || !PrnIsDefaultPrinter(engine)) return;
    // The printer is set with the body as the active pane; the scoped value puts the former pane
    // back when the function returns.
    const ScopedValue body(engine.PaneFlags.ActivePane, Pane::Body);
    PrnSetPrinter(engine, nullptr);
    WndRepaint(engine);
}

LRESULT OnCommand(EngineRecord& engine, WORD id, WORD code, HWND child) {
    // The child's control id selects the receiver. Ids other than the two named here go to the
    // pane code, so a new kind of child needs its own case.
    switch (id) {
    case kRtfConverterId: return RtfImportNotify(engine, code, child);
    case kClipViewerId: return ClipViewerOnCommand(engine, code);
    default: return PaneOnCommand(engine, id, code, child);
    }
}

LRESULT PassToParent(EngineRecord& engine, const Message& message) {
    // A window without a parent gives a null handle, for which SendTo answers 0.
    return message.SendTo(GetParent(engine.Window));
}

LRESULT OnImeNotify(EngineRecord& engine, const Message& message) {
    // The parent is informed, but its answer is not handed back to the sender.
    PassToParent(engine, message);
    return 0;
}

LRESULT OnChildBrushRequest(EngineRecord& engine, const Message& message) {
    const auto child = FromParam<HWND>(message.LParam);
    // A pane is coloured by whatever surrounds the control, so its question goes one level further
    // up and that answer is returned.
    if (IsPaneWindow(child)) return PassToParent(engine, message);
    // Answering 0 supplies no brush. A brush is given just for the field editor, and just while
    // the text is read-only.
    if (GetDlgCtrlID(child) != kFieldEditorId || !engine.StateFlags.ReadOnly) return 0;
    return ToParam(WndGetFieldBrush(engine, FromParam<HDC>(message.WParam)).Brush);
}

// Turning redraw off opens a batch and turning it on closes it, so a sender has to send the two in
// pairs.
void OnSetRedraw(EngineRecord& engine, bool redraw) {
    WndBatchUpdate(engine, redraw ? Batch::End : Batch::Begin);
}

bool OnSetText(EngineRecord& engine, const char* text) {
    // A null pointer counts as empty text, so WndSetText need not deal with null.
    return WndSetText(engine, text ? text : "");
}

int OnGetText(EngineRecord& engine, UINT size, char& buffer) {
    // The size and the first character become one span, which tells WndGetText how much room it
    // has.
    return WndGetText(engine, {&buffer, size});
}

// Otherwise the parent hears that the command is refused.
bool HasSomethingToTake(EngineRecord& engine) {
    if (OnCanCut(engine)) return true;
    WndNotifyParent(engine, SBN_READONLY);
    return false;
}

void OnCut(EngineRecord& engine) {
    // The parent gets at most one of the two codes from here: a refusal has already sent
    // SBN_READONLY and stops the test before ClipCut runs.
    if (HasSomethingToTake(engine) && ClipCut(engine, Undo::Record) == Deletion::Failed)
        WndNotifyParent(engine, SBN_FAILED);
}

// Its row asks for Editing (1+2+4 = 7) where cut and clear ask for Typing (15). The missing 8 is
// NotDisplayOnly, so text that is only displayed can still be copied.
void OnCopy(EngineRecord& engine) {
    if (!HasSomethingToTake(engine)) return;
    if (ClipCopy(engine))
        StatusShowPosition(engine);
    else
        WndNotifyParent(engine, SBN_FAILED);
}

void OnClear(EngineRecord& engine) {
    if (!HasSomethingToTake(engine)) return;
    // The two deletions answer in different types, brought to one bool here. For a selection, each
    // result other than Failed counts as done.
    const bool done = engine.StateFlags.SelectionActive
                          ? EditDeleteSelection(engine, Undo::Record) != Deletion::Failed
                          : EditDeleteObject(engine, Undo::Record);
    if (done) return;
    // Cleared before the parent is told, so that a parent which looks at the state during the
    // notification already finds editing switched off.
    engine.StateFlags.Editable = false;
    WndNotifyParent(engine, SBN_FAILED);
    WndRepaint(engine);
}

// The record is unused, because the format alone tells ClipRender what to supply; the parameter is
// there to fit the binding.
void OnRenderFormat(EngineRecord&, UINT format) {
    ClipRender(format);
}

void OnAskFormatName(EngineRecord&, UINT size, char& buffer) {
    ClipViewerFormatName({&buffer, size});
}

using enum Route;
using enum Guard;

// The order of the rows does not matter, as they are looked up by id, but of two rows with one id
// the later wins. W and L stand for the whole parameters and WLow, WHigh, LLow and LHigh for their
// halves, in the order of the handler's arguments. Rows marked Anytime also run without a
// document, so their handlers must not count on one.
constexpr MessageRow kRows[] = {
    // The window.
    {WM_CREATE, Local, Anytime, Call<WndOnCreate, L>},
    {WM_CLOSE, Local, Anytime, OnClose},
    {WM_DESTROY, Local, Anytime, Call<WndOnDestroy>},
    {WM_NCDESTROY, Local, Anytime, Call<WndOnNcDestroy>},
    {WM_ENDSESSION, Local, Anytime, Call<WndOnEndSession, W>},
    {WM_SIZE, Local, Anytime, Call<WndOnSize, W, L>},
    {WM_STYLECHANGED, Local, Anytime, Call<WndOnStyleChanged, W, L>},
    {WM_PAINT, Local, Anytime, Call<WndOnPaint, W>},
    {WM_ERASEBKGND, Local, Anytime, Call<WndOnEraseBackground, W>},
    {WM_SETREDRAW, Forwarded, None, Call<OnSetRedraw, W>},
    {WM_SETCURSOR, Local, Anytime, OnSetCursor},
    {WM_HSCROLL, Forwarded, None, Call<ScrollOnHScroll, WLow, WHigh>},
    {WM_VSCROLL, Forwarded, None, Call<ScrollOnVScroll, WLow, WHigh>},
    {WM_TIMER, Local, Anytime, Do<WndNotifyParent, SBN_TIMER>},
    {WM_WININICHANGE, Local, None, Call<OnProfileChange, L>},
    {WM_DEVMODECHANGE, Local, Anytime, Answer<0>},

    // Its children.
    {WM_COMMAND, Local, None, Call<OnCommand, WLow, WHigh, L>},
    {kBackBrushRequest, Local, Anytime, OnChildBrushRequest},
    {WM_CTLCOLOREDIT, Local, Anytime, OnChildBrushRequest},

    // Focus, and the modal loops during which pagination waits.
    {WM_SETFOCUS, Local, Anytime, Call<WndOnSetFocus, W, L>},
    {WM_KILLFOCUS, Local, Anytime, Call<WndOnKillFocus, W, L>},
    {WM_MOUSEACTIVATE, Local, Anytime, Call<WndOnMouseActivate, W, L>},
    {WM_MENUSELECT, Local, Anytime, OnMenuSelect},
    {WM_CANCELMODE, Local, Anytime, Set<&StateFlags2::EnterIdleSeen, true>},
    {WM_ENTERIDLE, Local, Anytime, Set<&StateFlags2::EnterIdleSeen, true>},

    // The keyboard.
    {WM_GETDLGCODE, Local, Anytime, Answer<DLGC_WANTCHARS | DLGC_WANTALLKEYS>},
    {WM_KEYDOWN, Local, None, OnKeyDown},
    {WM_KEYUP, Local, None, OnKeyUp},
    {WM_CHAR, Forwarded, None, Offered<SBN_CHAR, Do<KeyOnChar, W>>},
    {WM_SYSKEYDOWN, Local, Anytime, OnSystemKey<SBN_SYSKEYDOWN, Call<KeyOnSysKeyDown, W, L>>},
    {WM_SYSKEYUP, Local, Anytime, OnSystemKey<SBN_SYSKEYUP, Call<KeyOnSysKeyUp, W, L>>},
    {WM_SYSCHAR, Local, Anytime, OnSystemKey<SBN_SYSCHAR, Call<KeyOnSysChar, W, L>>},
    {WM_INPUTLANGCHANGE, Local, None, Call<WndOnInputLanguage, W>},
    {WM_IME_NOTIFY, Local, Anytime, OnImeNotify},

    // The mouse.
    {WM_MOUSEMOVE, Local, None, Told<SBN_MOUSEMOVE, Call<MouseOnMove, W, L>>},
    {WM_LBUTTONDOWN, Local, None, OnLButtonDown},
    {WM_LBUTTONUP, Local, None, Told<SBN_LBUTTONUP, OnLButtonUp>},
    {WM_LBUTTONDBLCLK, Local, None, Told<SBN_LBUTTONDBLCLK, Call<MouseOnDblClk, L>>},
    {WM_MBUTTONDOWN, Local, Anytime, Told<SBN_MBUTTONDOWN>},
    {WM_MBUTTONUP, Local, Anytime, Told<SBN_MBUTTONUP>},
    {WM_MBUTTONDBLCLK, Local, Anytime, Told<SBN_MBUTTONDBLCLK>},
    {WM_RBUTTONDOWN, Local, Anytime, Told<SBN_RBUTTONDOWN>},
    {WM_RBUTTONUP, Local, Anytime, Told<SBN_RBUTTONUP>},
    {WM_RBUTTONDBLCLK, Local, Anytime, Told<SBN_RBUTTONDBLCLK>},

    // Text and font.
    {WM_SETTEXT, Forwarded, Typing, Call<OnSetText, L>},
    {WM_GETTEXT, Forwarded, None, Call<OnGetText, W, L>},
    {WM_GETTEXTLENGTH, Forwarded, None, Call<WndGetTextLength>},
    {WM_SETFONT, Forwarded, None, Call<OnSetDefaultFont, W, LLow, LHigh>},
    {WM_GETFONT, Forwarded, None, Call<FontGetCurrentHandle, kCurrentFont, Device::Screen>},

    // The clipboard and its viewer.
    {WM_CUT, Forwarded, Typing, Call<OnCut>},
    {WM_COPY, Forwarded, Editing, Call<OnCopy>},
    {WM_PASTE, Forwarded, None, Do<ClipPaste>},
    {WM_CLEAR, Forwarded, Typing, Call<OnClear>},
    {WM_RENDERFORMAT, Local, Anytime, Call<OnRenderFormat, W>},
    {WM_RENDERALLFORMATS, Local, Anytime, Call<ClipRenderAll>},
    {WM_DESTROYCLIPBOARD, Local, Anytime, Call<ClipOnDestroyClipboard>},
    {WM_ASKCBFORMATNAME, Local, Anytime, Call<OnAskFormatName, W, L>},
    {WM_PAINTCLIPBOARD, Local, None, Call<ClipViewerPaint, W, L>},
    {WM_SIZECLIPBOARD, Local, None, Call<ClipViewerSize, W, L>},
    {WM_HSCROLLCLIPBOARD, Local, None, Call<ClipViewerScroll, W, WM_HSCROLL, L>},
    {WM_VSCROLLCLIPBOARD, Local, None, Call<ClipViewerScroll, W, WM_VSCROLL, L>},
};

} // namespace

// The array has static storage, so the row pointers that FindMessageRow keeps stay valid.
std::span<const MessageRow> WindowsMessages() {
    return kRows;
}

} // namespace qvrtc
