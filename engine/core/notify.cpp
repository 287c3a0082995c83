/*
 * Puts notification codes through one gate and sends those that pass to the parent as commands.
 * Details go into the record's NotifyData first, since the parent can read them only while the
 * send is under way. The wrappers differ in what they do when the parent has replaced the document
 * meanwhile: stop the handler, accept the new document, or not look at all.
 */
#include "engine/core/notify.h"

#include "engine/core/engine_record.h"
#include "support/dbcs.h"
#include "support/window.h"

namespace qvrtc {
namespace {

// Where a suspended notification is remembered; null for those that are never held.
bool* HeldFlag(HeldNotifications& held, WORD code) {
    switch (code) {
    case SBN_PARAFORMAT: return &held.ParaFormat;
    case SBN_CHARSTYLECHANGE: return &held.CharStyle;
    case SBN_FONTFACECHANGE: return &held.FontFace;
    case SBN_FONTSIZECHANGE: return &held.FontSize;
    case SBN_ALIGNCHANGE: return &held.Align;
    case SBN_SPACINGCHANGE: return &held.Spacing;
    default: return nullptr;
    }
}

bool IsUnwanted(const EngineRecord& engine, WORD code) {
    const bool keyboard = code >= SBN_KEYDOWN && code <= SBN_SYSCHAR;
    const bool mouse = code >= SBN_LBUTTONDOWN && code <= SBN_CLICK;
    return (keyboard || mouse || code == SBN_MODIFIED) && !engine.OptionFlags.SendInputEvents;
}

// Held codes leave only a flag, so several font changes during a suspension count as one. Codes
// without a flag are sent even then.
LRESULT Notify(EngineRecord& engine, WORD code) {
    if (engine.Destroyed || IsUnwanted(engine, code)) return 0;
    if (bool* held = HeldFlag(engine.Held, code); held && engine.StateFlags.NotifySuspended) {
        *held = true;
        return 0;
    }
    if (code == SBN_POSITION) engine.OptionFlags.PositionPending = true;
    const ScopedValue source(engine.NotifySource, engine.Window);
    return SendCommandToParent(engine.Window, code);
}

} // namespace

LRESULT WndNotifyParent(EngineRecord& engine, WORD code) {
    engine.StopIfReplaced();
    const LRESULT answer = Notify(engine, code);
    engine.StopIfReplaced();
    return answer;
}

// An unwanted event returns before NotifyData is touched, so the details of an earlier one stay.
LRESULT WndNotifyEvent(EngineRecord& engine, WORD code, WPARAM wParam, LPARAM lParam) {
    if (IsUnwanted(engine, code)) return 0;
    engine.Notify.WParam = LOWORD(wParam);
    engine.Notify.LParam = lParam;
    engine.StopIfReplaced();
    const LRESULT answer = Notify(engine, code);
    engine.AcceptReplacement();
    return answer;
}

void WndNotifyStatusText(EngineRecord& engine, std::string_view text) {
    engine.Notify.TextLen = MbCopy(engine.Notify.Text, text);
    WndNotifyParent(engine, SBN_STATUSTEXT);
}

void WndClearStatusText(EngineRecord& engine) {
    engine.Notify.TextLen = MbCopy(engine.Notify.Text, "");
    // Calls Notify directly, because StopIfReplaced could end the handler here.
    Notify(engine, SBN_STATUSTEXT);
}

void WndMarkModified(EngineRecord& engine) {
    // The flag is set before the send, so an edit the parent makes while handling SBN_MODIFIED
    // does not announce it again.
    if (!std::exchange(engine.StateFlags.Modified, true)) WndNotifyParent(engine, SBN_MODIFIED);
}

} // namespace qvrtc
