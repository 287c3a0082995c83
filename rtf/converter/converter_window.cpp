/*
 * Turns window messages into calls on an RTF reader and an RTF writer, and reports to the parent
 * by notifications. WM_CREATE makes the window's one record and WM_DESTROY gives it up. A read
 * runs to its end inside its own message, whereas a write is spread over IXM_BEGINDOC, the content
 * messages and IXM_ENDDOC. The mode in wParam sends a write to the file or to the memory output,
 * but both share one writer.
 */
#include "rtf/converter/converter_window.h"

#include "qvrtc/rtf_messages.h"
#include "rtf/converter/output.h"
#include "rtf/converter/parent_link.h"
#include "rtf/converter/reader.h"
#include "rtf/converter/writer.h"
#include "support/window.h"

#include <exception>
#include <memory>
#include <optional>

namespace qvrtc {
namespace {

// Members are destroyed in reverse order, so the reader, which is built on Parent, goes before it.
struct RtfRecord {
    explicit RtfRecord(HWND window) : Parent(window) {}

    RtfParentLink Parent;
    std::optional<RtfReader> Reader; // kept after the read, since the value slot may point into it
    RtfWriter Writer;
    RtfOutput File;
    RtfOutput Memory;
};

// Window long 0. A message holds a second share, because the parent may destroy the window in a notification.
using RecordShare = std::shared_ptr<RtfRecord>;

// Writing a document sends thousands of messages to one window, so its share is remembered rather than
// asked of USER each time. A window's messages come on its own thread.
struct LastWindow {
    HWND Window = nullptr;
    RecordShare* Share = nullptr;
};
thread_local LastWindow lastWindow;

RecordShare* WindowShare(HWND window) {
    if (window != lastWindow.Window)
        lastWindow = {window, FromParam<RecordShare*>(GetWindowLongA(window, 0))};
    return lastWindow.Share;
}

void SetWindowShare(HWND window, RecordShare* share) {
    SetWindowLongA(window, 0, ToParam(share));
    // Messages that precede WM_CREATE cache a null share for this handle, and WM_DESTROY is about
    // to free the cached one, so the next lookup must read the window long again.
    lastWindow = {};
}

LRESULT OnCreate(HWND window) try {
    SetWindowShare(window, new RecordShare(std::make_shared<RtfRecord>(window)));
    return 0;
} catch (const std::exception&) {
    return -1;
}

void OnDestroy(HWND window) {
    // Frees the window's share on return; a message still running keeps the record alive through
    // its own copy.
    const std::unique_ptr<RecordShare> share(WindowShare(window));
    SetWindowShare(window, nullptr);
    if (share) (*share)->Parent.Disconnect();
}

LRESULT OnRead(RtfRecord& record, UINT message, const char* source) try {
    // Destroys the previous reader, so a value that pointed into it ends here.
    RtfReader& reader = record.Reader.emplace(record.Parent);
    const bool fromFile = message == IXM_READFILE;
    switch (fromFile ? reader.RtfParseFile(source) : reader.RtfParseMemory(source)) {
    case RtfReadResult::OpenFailed: return record.Parent.Notify(IXN_OPENFAILED);
    // Memory input that is not RTF answers 0, just as a successful read does; only a file is
    // reported.
    case RtfReadResult::NotRtf: return fromFile ? record.Parent.Notify(IXN_NOTRTF) : 0;
    case RtfReadResult::Aborted: return kRtfReadAborted;
    default: return 0;
    }
} catch (const std::exception&) {
    record.Reader.reset();
    return kRtfReadAborted;
}

bool BeginDocument(RtfRecord& record, RtfOutput& out, const char* fileName) {
    if (&out == &record.Memory)
        out.BeginMemory();
    else if (!out.BeginFile(fileName))
        return false;
    record.Writer.Begin(out);
    return true;
}

bool EndDocument(RtfRecord& record, RtfOutput& out) {
    out.Put('}');
    if (&out == &record.File) return out.EndFile();
    GlobalBlock block = out.EndMemory();
    if (!block) return false;
    // Release hands the block to the parent, which owns it from here on.
    record.Parent.Notify(IXN_MEMORYDONE, block.Release());
    return true;
}

bool Write(RtfRecord& record, RtfOutput& out, UINT message, LPARAM lParam) try {
    if (message == IXM_BEGINDOC) return BeginDocument(record, out, FromParam<const char*>(lParam));
    if (message == IXM_ENDDOC) return EndDocument(record, out);
    return record.Writer.Write(out, message, lParam) && out.Commit();
} catch (const std::exception&) {
    return false;
}

LRESULT OnWrite(RtfRecord& record, UINT message, WPARAM wParam, LPARAM lParam) {
    RtfOutput& out = LOWORD(wParam) == IXM_MODE_MEMORY ? record.Memory : record.File;
    if (Write(record, out, message, lParam)) return 1;
    // The output is given up before the parent hears of the error, since the parent may destroy
    // the window while it handles the notification.
    out.Abandon();
    record.Parent.Notify(IXN_WRITEERROR);
    return 0;
}

} // namespace

extern "C" LRESULT CALLBACK RTFWndFn(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_CREATE) return OnCreate(window);
    if (message == WM_DESTROY) {
        OnDestroy(window);
        return 0;
    }
    if (const RecordShare* share = WindowShare(window)) {
        // A copy, because the share that the pointer leads to is deleted if the window is
        // destroyed during the call.
        const RecordShare record = *share;
        if (message == IXM_GETVALUE) return record->Parent.Value();
        if (message == IXM_READFILE || message == IXM_READMEMORY)
            return OnRead(*record, message, FromParam<const char*>(lParam));
        if (message == IXM_BEGINDOC || message == IXM_ENDDOC || RtfWriter::Knows(message))
            return OnWrite(*record, message, wParam, lParam);
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

} // namespace qvrtc
