#include "control/window/control_window.h"

#include "control/window/creation.h"
#include "control/window/message_table.h"

#include <algorithm>
#include <exception>

namespace qvrtc {
namespace {

ControlHandler FindHandler(UINT message) {
    for (const auto table : {StandardMessages(), OwnMessages(), GridsheetMessages()})
        if (const auto entry = std::ranges::find(table, message, &ControlMessageEntry::Id);
            entry != table.end())
            return entry->Handler;
    return nullptr;
}

LRESULT Refusal(UINT message) {
    return message >= WM_USER || message == WM_COMMAND || message == WM_CREATE ? kRefused : 0;
}

LRESULT HandleMessage(HWND window, const ControlMessage& message) {
    if (message.Id == WM_CREATE) return RTC_OnCreate(window, *message.Block<CREATESTRUCTA>()) ? 0 : kRefused;

    const ControlRef control = RTC_GetRecord(window);
    if (message.Id == WM_NCDESTROY) {
        if (control) TearDown(*control); // a Gridsheet has turned WM_DESTROY away
        return DefWindowProcA(window, message.Id, message.wParam, message.lParam);
    }

    const ControlHandler handler = FindHandler(message.Id);
    const auto dispatch = [&] {
        if (!handler) return DefWindowProcA(window, message.Id, message.wParam, message.lParam);
        return control ? handler(*control, message) : Refusal(message.Id);
    };
    if (!control || !control->hosted) return dispatch();

    GsHookBlock hook{};
    if (GsPreFilter(window, &hook)) return kRefused;
    const ScopeExit postHook([&] {
        if (control->IsAlive() || IsWindow(window)) GsPostHook(window, &hook);
    });
    return dispatch();
}

} // namespace

LRESULT CALLBACK RTC_WndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) try {
    return HandleMessage(window, {message, wParam, lParam});
} catch (const std::exception&) {
    return Refusal(message);
}

} // namespace qvrtc
