// The text of one engine window as writer messages.
#pragma once

#include "qvrtc/rtf_messages.h"
#include "rtf/converter/converter_window.h"
#include "support/window.h"

#include <windows.h>

namespace qvrtc {

class StatusProgress;
struct DeviceFont;
struct EngineRecord;

// Whether a font goes out as a symbol font, whose bytes readers take for symbols, never for letters. A symbol
// face has no other character set, whatever was asked for.
bool RtfWritesSymbols(const DeviceFont& printer);

// Delivers writer messages until one of them fails. They go straight to the procedure of our own hidden
// child: there are several to a line, and SendMessage would double the time that saving takes.
class RtfChannel {
public:
    RtfChannel(HWND converter, WORD mode) : converter_(converter), mode_(mode) {}

    explicit operator bool() const { return !failed_; }
    void Fail() { failed_ = true; }

    template <class T = LPARAM>
    void Put(UINT message, T parameter = {}) {
        if (!failed_ && !RTFWndFn(converter_, message, mode_, ToParam(parameter))) Fail();
    }

private:
    HWND converter_;
    WORD mode_;
    bool failed_ = false;
};

// A pane does this for SBM_WRITERTFBODY.
bool RtfWriteBody(EngineRecord& engine, const RtfBodyContext& context, StatusProgress* progress = nullptr);

} // namespace qvrtc
