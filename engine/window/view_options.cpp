/*
 * Applies view settings together with what has to follow from them. A setter stores its value in
 * the EngineRecord before it calls the helpers that bring the screen, the caret, the status or the
 * parent into line. The two display-only settings share MatchCaretToMode, which creates or
 * destroys the system caret to suit them. The scroll bar setters tell the parent the range before
 * the engine's own bar is brought into step.
 */
#include "engine/window/view_options.h"

#include "engine/layout/edit/selection.h"
#include "engine/layout/paint/picture_paint.h"
#include "engine/layout/text/caret_state.h"
#include "engine/layout/view/batch_update.h"
#include "engine/layout/view/brushes.h"
#include "engine/layout/view/object_frame.h"
#include "engine/layout/view/repaint.h"
#include "engine/layout/view/scroll_bars.h"
#include "engine/layout/view/status.h"
#include "engine/layout/view/system_caret.h"
#include "engine/storage/line_text.h"
#include "engine/window/line_commands.h"

namespace qvrtc {
namespace {

constexpr unsigned char kDelete = 127;

void MatchCaretToMode(EngineRecord& engine) {
    // The caret goes whether or not the window has the focus, but is created only with it.
    if (!SelIsAllowed(engine))
        WndDestroyCaret(engine);
    else if (engine.StateFlags2.HasFocus)
        WndCreateCaret(engine);
}

} // namespace

void WndSetGrayBackground(EngineRecord& engine, bool on) {
    engine.ViewFlags.GreyBackground = on;
    // The class brush has to match the new flag before the repaint erases the background.
    WndSetClassBrush(engine);
    WndRepaint(engine, Erase::Yes);
}

void WndSetBackgroundBitmap(EngineRecord& engine, HBITMAP bitmap) {
    engine.BkBitmap = bitmap ? PicCopyBitmap(engine, bitmap) : Bitmap();
    WndRepaint(engine, Erase::Yes);
}

void WndSetFieldColor(EngineRecord& engine, COLORREF color) {
    // The nearest colour that the screen can show is what is kept, so WndGetFieldColor may answer
    // with a slightly different colour from the one passed in.
    engine.FieldBrushColor = GetNearestColor(ScreenDC(engine), color);
    engine.FieldBrush.Reset(CreateSolidBrush(engine.FieldBrushColor));
    WndRepaint(engine);
}

COLORREF WndGetFieldColor(const EngineRecord& engine) {
    // The brush is tested and not the colour, since a colour of 0 is a valid black.
    return engine.FieldBrush ? engine.FieldBrushColor : kLightGray;
}

void WndSetFieldFrames(EngineRecord& engine, bool on) {
    engine.ViewFlags.FieldFrames = on;
    if (!on) TextSyncCaretState(engine); // an invisible field no longer stops the caret
    WndRepaint(engine, Erase::Yes);
}

void WndSetShowHidden(EngineRecord& engine, bool on) {
    engine.ViewFlags.ShowHidden = on;
    // The order matters. The caret first leaves a line that no longer shows, then its height in
    // the view is corrected, and its state is taken from the place where it ends up.
    CaretLeaveHiddenLine(engine);
    WndCorrectCaretY(engine);
    TextSyncCaretState(engine);
    WndRepaint(engine, Erase::Yes);
    WndUpdateCaret(engine);
    StatusShowPosition(engine);
}

void WndSetParaMark(EngineRecord& engine, unsigned char mark) {
    // Codes from 128 up are accepted. This needs the unsigned type: as signed characters they
    // would be negative and fail the first test.
    if (mark < ' ' || mark == kDelete) return;
    engine.ParaMark = static_cast<char>(mark);
    // The mark is also stored as the last character of the last line, so that has to change too.
    // The line must hold at least one character.
    WritableLineText(engine, ReadLine(engine, kLastLine)).Span().back() = engine.ParaMark;
    WndRepaint(engine);
}

void WndSetDisplayOnly(EngineRecord& engine, bool on) {
    // Setting the value that is already there must not drop the selection.
    if (std::exchange(engine.OptionFlags.DisplayOnly, on) == on) return;
    if (on) {
        // Noted before the selection and the frame are given up, since afterwards the flags no
        // longer tell whether there are marks to remove from the screen.
        const bool marked = engine.StateFlags2.ObjectFrameShown || engine.StateFlags.SelectionActive;
        engine.CaretItemKind = RunText;
        if (engine.StateFlags2.ObjectFrameShown) FrameDeselectObject(engine);
        SelSetActive(engine, false);
        if (marked) WndRepaint(engine);
    } else {
        // Typing in front of a picture or a field must know that it is there.
        TextSyncCaretState(engine, Examine::Object, Attributes::Keep);
    }
    MatchCaretToMode(engine);
}

void WndSetDisplayOnlyCaret(EngineRecord& engine, bool on) {
    // Outside display-only mode the option is just stored; WndSetDisplayOnly looks at the caret
    // again when that mode begins.
    if (std::exchange(engine.OptionFlags.DisplayOnlyCaret, on) != on && engine.OptionFlags.DisplayOnly)
        MatchCaretToMode(engine);
}

void WndSetFitWidth(EngineRecord& engine, bool on) {
    if (engine.StateFlags.NoReserve) engine.StateFlags2.FitWidth = on;
}

void WndSetFitHeight(EngineRecord& engine, bool on) {
    if (engine.StateFlags.NoReserve) engine.OptionFlags.FitHeight = on;
}

void WndSetParentHScroll(EngineRecord& engine, bool on) {
    engine.ParentHScroll = on;
    // The range is put into Notify before the parent is told, so that it is there while the parent
    // handles the notification. It carries the low 16 bits.
    engine.Notify.HRange = LOWORD(engine.HScrollMax);
    WndNotifyParent(engine, SBN_SETHSCROLLRANGE);
    ScrollSyncHorzBar(engine);
}

void WndSetParentVScroll(EngineRecord& engine, bool on) {
    engine.ParentVScroll = on;
    engine.Notify.VRange = kVScrollRange;
    WndNotifyParent(engine, SBN_SETVSCROLLRANGE);
    ScrollSyncVertBar(engine);
}

void WndSetStatusWindow(EngineRecord& engine, HWND window, const StatusLayout* layout) {
    engine.StatusWnd = window;
    engine.StatusLayout = layout;
    // Shows the position at once, without waiting for the caret to move.
    StatusShowPosition(engine);
}

} // namespace qvrtc
