/*
 * Carries events out of a control, to its parent window or through the Gridsheet. A parent finds
 * the arguments in the record while it handles the event. Once the window is gone nothing is
 * raised and the answer is 0.
 */
#include "control/host_events.h"

#include "qvrtc/gridsheet.h"
#include "support/window.h"

namespace qvrtc {

LRESULT SendEventToParent(ControlRecord& control, WORD code, const EventArguments& arguments) {
    if (!control.IsAlive()) return 0;
    control.eventArgs = arguments;
    const LRESULT reply = SendCommandToParent(control.hwndControl, code);
    // The handler may have destroyed the window; the record still stands because the caller holds
    // a share.
    control.eventArgs = {};
    return reply;
}

LRESULT RaiseEvent(ControlRecord& control, WORD code, const EventArguments& arguments) {
    return control.hosted ? 0 : SendEventToParent(control, code, arguments);
}

LONG RaiseGridsheetEvent(const ControlRecord& control, int event, std::initializer_list<LONG> arguments) {
    if (!control.IsAlive()) return 0;
    for (int index = 0; const LONG argument : arguments)
        GsSetEventArg(control.hwndControl, index++, argument);
    return GsTriggerEvent(control.hwndControl, event);
}

} // namespace qvrtc
