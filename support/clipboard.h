#pragma once

#include "support/scope.h"

#include <windows.h>

namespace qvrtc {

// Keeps the clipboard open. False when another program has it.
class OpenedClipboard : Pinned {
public:
    explicit OpenedClipboard(HWND window) : open_(OpenClipboard(window)) {}
    ~OpenedClipboard() {
        if (open_) CloseClipboard();
    }

    explicit operator bool() const { return open_; }

    // Hands the data of a UniqueHandle over; on failure its owner keeps it.
    bool Put(UINT format, auto& data) const {
        if (!data || !SetClipboardData(format, data.Get())) return false;
        data.Release();
        return true;
    }

private:
    bool open_ = false;
};

} // namespace qvrtc
