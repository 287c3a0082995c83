// The converter's way to its parent: notifications, and the slot that IXM_GETVALUE reads.
#pragma once

#include "qvrtc/rtf_messages.h"
#include "support/window.h"

#include <windows.h>

namespace qvrtc {

class RtfParentLink {
public:
    explicit RtfParentLink(HWND converter)
        : converter_(converter), parent_(GetParent(converter)), id_(GetDlgCtrlID(converter)) {}

    // Gives the parent's answer, and leaves the slot as it is.
    LRESULT Notify(UINT code) {
        if (!converter_) return 0;
        const LRESULT answer = Send(parent_, WM_COMMAND, MAKEWPARAM(id_, code), converter_);
        if (answer == kRtfReadAborted) aborted_ = true;
        return answer;
    }

    template <class T>
    LRESULT Notify(UINT code, T value) {
        value_ = ToParam(value);
        return Notify(code);
    }

    LRESULT Value() const { return value_; }

    // Whether there is no point in reading on: the parent has given up, or has destroyed the converter.
    bool Aborted() const { return aborted_ || !converter_; }

    void Disconnect() { converter_ = nullptr; }

private:
    HWND converter_;
    HWND parent_;
    int id_;
    LRESULT value_ = 0;
    bool aborted_ = false;
};

} // namespace qvrtc
