// The control's message interface: three tables of messages and their handlers.
#pragma once

#include "control/engine_access.h"

#include <span>
#include <type_traits>

namespace qvrtc {

struct ControlMessage {
    UINT Id;
    WPARAM wParam;
    LPARAM lParam;

    template <class T>
    T* Block() const {
        return FromParam<T*>(lParam);
    }
    const char* Text() const { return Block<const char>(); }
};

using ControlHandler = LRESULT (*)(ControlRecord& control, const ControlMessage& message);

struct ControlMessageEntry {
    UINT Id;
    ControlHandler Handler;
};

std::span<const ControlMessageEntry> StandardMessages();
std::span<const ControlMessageEntry> OwnMessages();
std::span<const ControlMessageEntry> GridsheetMessages();

// What the control posts itself, for work that has to wait until a child has finished its own.
inline constexpr UINT kPreviewClosedMessage = WM_APP;
inline constexpr UINT kResetBarsMessage = WM_APP + 1;

inline void PostToSelf(const ControlRecord& control, UINT message) {
    if (control.IsAlive()) PostMessageA(control.hwndControl, message, 0, 0);
}

// The handler that runs a function, with or without the message. One without a result answers 0.
template <auto Function>
LRESULT Run(ControlRecord& control, const ControlMessage& message) {
    const auto call = [&] {
        if constexpr (std::is_invocable_v<decltype(Function), ControlRecord&>)
            return Function(control);
        else
            return Function(control, message);
    };
    if constexpr (std::is_void_v<decltype(call())>) {
        call();
        return 0;
    } else {
        return ToParam(call());
    }
}

// The same handler, for a message that answers 0 whatever happened.
template <ControlHandler Handler>
LRESULT Silent(ControlRecord& control, const ControlMessage& message) {
    Handler(control, message);
    return 0;
}

// The handler that sends the engine a message with the same parameters.
template <UINT EngineMessage>
LRESULT ToEngine(ControlRecord& control, const ControlMessage& message) {
    return SendEngine(control, EngineMessage, message.wParam, message.lParam);
}

// Shared by the control's own messages and a Gridsheet's.
LRESULT OnScrollToRow(ControlRecord& control, const ControlMessage& message);
LONG CurrentRow(const ControlRecord& control);

} // namespace qvrtc
