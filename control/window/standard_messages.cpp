// The messages of Windows, among them those by which a host treats the control as an edit field.
#include "control/host_events.h"
#include "control/operations/editing.h"
#include "control/operations/formatting.h"
#include "control/operations/preview.h"
#include "control/operations/printing.h"
#include "control/operations/selection.h"
#include "control/operations/tool_bars.h"
#include "control/window/creation.h"
#include "control/window/events.h"
#include "control/window/message_table.h"
#include "control/window/user_commands.h"
#include "qvrtc/control_messages.h"
#include "qvrtc/engine_notifications.h"
#include "support/dbcs.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <span>

namespace qvrtc {
namespace {

void OnSize(ControlRecord& control, const ControlMessage& message) {
    RTC_LayoutChildren(control);
    FitTextToWindow(control);
    if (!control.hosted || !control.IsAlive() || !GsSetEventArg(control.hwndControl, 0, message.wParam))
        return;
    GsSetEventArg(control.hwndControl, 1, LOWORD(message.lParam));
    GsSetEventArg(control.hwndControl, 2, HIWORD(message.lParam));
    RaiseGridsheetEvent(control, RTCN_GS_RESIZE);
}

LRESULT OnSetFocus(ControlRecord& control, const ControlMessage&) {
    FocusEngine(control);
    RepaintNow(control.hwndEngine);
    return RaiseFocusGained(control);
}

void OnGetMinMaxInfo(ControlRecord&, const ControlMessage& message) {
    constexpr LONG kLargest = std::numeric_limits<SHORT>::max();
    MINMAXINFO* const sizes = message.Block<MINMAXINFO>();
    if (!sizes) return;
    sizes->ptMinTrackSize = {0, 0};
    sizes->ptMaxTrackSize = {kLargest, kLargest};
}

LRESULT OnProfileChange(ControlRecord& control, const ControlMessage& message) {
    return IsPrintJobRunning() ? 0 : ToEngine<WM_WININICHANGE>(control, message);
}

LRESULT OnCommand(ControlRecord& control, const ControlMessage& message) {
    const WORD code = HIWORD(message.wParam);
    switch (LOWORD(message.wParam)) {
    case kEngineId: return OnEngineNotification(control, code);
    case kControlIconBarId: OnIconBarCommand(control, code); return 0;
    case kControlRulerId: OnRulerCommand(control, code); return 0;
    case kControlTabBarId: OnTabBarCommand(control, code); return 0;
    default: return RunMenuCommand(control, LOWORD(message.wParam));
    }
}

// Hosts rely on this being the selection, although WM_GETTEXTLENGTH measures the whole text.
LRESULT OnGetText(ControlRecord& control, const ControlMessage& message) {
    return message.lParam ? MbCopy({message.Block<char>(), message.wParam}, SelectedText(control)) : 0;
}

// Two kinds of caller meet here. Those of an edit field write the buffer's size into its first word, and
// nothing may go past it; the line is terminated wherever there is room. The others size the buffer from the
// line's length and one more and leave it as it came, often zeroed: a size of 0, which an edit field's caller
// never asks for, is theirs, and they get the whole line and its terminator.
LRESULT OnGetLine(ControlRecord& control, const ControlMessage& message) {
    if (!message.lParam) return 0;
    WORD size = 0;
    std::memcpy(&size, message.Block<char>(), sizeof size);
    const std::string line = RTC_GetCaretLineText(control);
    if (!size) {
        std::ranges::copy(line, message.Block<char>());
        message.Block<char>()[line.size()] = '\0';
        return line.size();
    }
    const std::span buffer(message.Block<char>(), size);
    const std::string_view copied = MbTruncate(line, buffer.size());
    std::ranges::copy(copied, buffer.begin());
    if (copied.size() < buffer.size()) buffer[copied.size()] = '\0';
    return copied.size();
}

LRESULT OnGetSel(ControlRecord& control, const ControlMessage&) {
    return MAKELONG(0, std::min<LONG>(RTC_GetSelLength(control), std::numeric_limits<WORD>::max()));
}

void OnSetSel(ControlRecord& control, const ControlMessage& message) {
    RTC_ExtendSel(control, HIWORD(message.lParam), LOWORD(message.lParam));
}

void OnReplaceSel(ControlRecord& control, const ControlMessage& message) {
    RTC_ReplaceSel(control, message.Text());
}

LONG CaretLineIndex(const ControlRecord& control) {
    return CaretPlace(control).Line;
}

HBRUSH BackBrush(const ControlRecord& control) {
    return control.backBrush.Get();
}

// The children cover the whole client area.
void EraseNothing(const ControlRecord&) {}

void FinishClosedPreview(ControlRecord& control) {
    if (WasPreviewClosedByEngine(control)) RTC_Preview(control, false);
}

constexpr ControlMessageEntry kMessages[] = {
    {WM_COMMAND, OnCommand},
    {kBackBrushRequest, Run<BackBrush>},
    {WM_DESTROY, Run<TearDown>},
    {WM_SIZE, Run<OnSize>},
    {WM_SETFOCUS, OnSetFocus},
    {WM_KILLFOCUS, Run<RaiseFocusLost>},
    {WM_ERASEBKGND, Run<EraseNothing>},
    {WM_GETMINMAXINFO, Run<OnGetMinMaxInfo>},
    {WM_GETTEXT, OnGetText},
    {WM_GETTEXTLENGTH, ToEngine<WM_GETTEXTLENGTH>},
    {WM_ENDSESSION, ToEngine<WM_ENDSESSION>},
    {WM_WININICHANGE, OnProfileChange},
    {WM_KEYDOWN, ToEngine<WM_KEYDOWN>},
    {WM_KEYUP, ToEngine<WM_KEYUP>},
    {WM_CHAR, ToEngine<WM_CHAR>},
    {WM_CUT, ToEngine<WM_CUT>},
    {WM_COPY, ToEngine<WM_COPY>},
    {WM_PASTE, ToEngine<WM_PASTE>},
    {WM_CLEAR, ToEngine<WM_CLEAR>},
    {EM_GETSEL, OnGetSel},
    {EM_SETSEL, Run<OnSetSel>},
    {EM_GETLINECOUNT, Run<RTC_GetLineCount>},
    {EM_LINELENGTH, Run<RTC_GetCaretLineLength>},
    {EM_REPLACESEL, Run<OnReplaceSel>},
    {EM_GETLINE, OnGetLine},
    {EM_CANUNDO, Run<RTC_CanUndo>},
    {EM_UNDO, Silent<Run<RTC_Undo>>},
    {EM_LINEFROMCHAR, Run<CaretLineIndex>},
    {kPreviewClosedMessage, Run<FinishClosedPreview>},
    {kResetBarsMessage, Run<ResetToolBars>},
};

} // namespace

std::span<const ControlMessageEntry> StandardMessages() {
    return kMessages;
}

} // namespace qvrtc
