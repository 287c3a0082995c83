// A bare converter window under a parent that only listens.
#pragma once

#include "qvrtc/rtf_messages.h"
#include "support/scope.h"
#include "support/window.h"

#include <windows.h>

#include <functional>

namespace qvrtc::test {

// Pinned because the parent window stores the address of this object; a moved or copied one would
// leave it pointing at the wrong place.
class Converter : Pinned {
public:
    // Gets a notification's code and what IXM_GETVALUE answers, and gives the parent's answer.
    using Listener = std::function<LRESULT(UINT code, LRESULT value)>;

    explicit Converter(Listener listener)
        : listener_(std::move(listener)), parent_(CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 0, 0,
                                                                  nullptr, nullptr, nullptr, nullptr)) {
        // The address goes in before the procedure, and both before the child exists.
        // ParentProcedure uses the pointer unchecked, and the converter may notify as early as
        // during its creation.
        SetWindowLongA(parent_.Get(), GWL_USERDATA, ToParam(this));
        SetWindowLongA(parent_.Get(), GWL_WNDPROC, ToParam(&ParentProcedure));
        window_ = CreateWindowExA(0, kRtfConverterClass, "", WS_CHILD, 0, 0, 0, 0, parent_.Get(),
                                  ChildId(kRtfConverterId), nullptr, nullptr);
    }

    HWND Window() const { return window_; }

private:
    static LRESULT CALLBACK ParentProcedure(HWND parent, UINT message, WPARAM wParam, LPARAM lParam) {
        if (message != WM_COMMAND || LOWORD(wParam) != kRtfConverterId)
            return DefWindowProcA(parent, message, wParam, lParam);
        const auto* self = FromParam<Converter*>(GetWindowLongA(parent, GWL_USERDATA));
        // The value is fetched from the sender while it waits, and the listener's result becomes
        // the answer to its WM_COMMAND.
        return self->listener_(HIWORD(wParam), Send(FromParam<HWND>(lParam), IXM_GETVALUE));
    }

    // Declared before the parent window and so destroyed after it: a notification sent while the
    // windows go down still finds a listener.
    Listener listener_;
    OwnedWindow parent_;
    // Not owned here; it is a child window and is destroyed with its parent.
    HWND window_;
};

} // namespace qvrtc::test
