/*
 * Puts two editors behind one interface, so that the same steps can be run and timed on either.
 * One is driven by calling script methods by name, the other by sending rich edit messages to its
 * window. Both fill the parent's client area, and the answers of both are reduced to yes or no.
 * Loading and saving in the stock editor go through Stream, which lends an open file to a callback
 * that moves the bytes piece by piece.
 */
#include "bench/subjects.h"

#include "host/script_control.h"
#include "qvrtc/control_messages.h"
#include "qvrtc/engine_styles.h"
#include "support/file.h"
#include "support/window.h"

#include <commdlg.h>
#include <richedit.h>

namespace qvrtc::bench {
namespace {

class OurControl : public Subject {
public:
    explicit OurControl(HWND parent) {
        ControlCreateParams params = control_.CreateParams();
        control_.Create(parent, 1, ClientRect(parent), params);
    }

    HWND TextWindow() const override { return GetDlgItem(control_.Window(), kEngineId); }
    bool Load(const std::string& file) override { return Succeeds("rtcInsertDocument", {file, true}); }
    bool Find(const std::string& word) override {
        return Succeeds("rtcFind", {word, true, false, false, false});
    }
    bool Save(const std::string& file) override { return Succeeds("rtcSaveDocument", {file}); }
    // A document of a single page counts as a failure, so the text must be long enough to fill
    // two.
    bool Paginate() override { return control_.Call("rtcPageCount").Number() > 1; }

    void MoveToMiddle() override {
        Send(control_.Window(), RTCM_SETCARETPOS, 10, Send(control_.Window(), RTCM_GETLINECOUNT) / 2);
    }

private:
    bool Succeeds(const char* method, std::vector<ScriptArgument> arguments) {
        // Both 0 and the negative kRefused count as failure.
        return control_.Call(method, std::move(arguments)).Number() > 0;
    }

    host::ScriptControl control_;
};

// The editor calls this again and again until a call leaves 0 in done, which ends the stream.
DWORD CALLBACK ReadPiece(DWORD_PTR file, BYTE* bytes, LONG size, LONG* done) {
    *done = FromParam<HostFile*>(file)->ReadSome(std::as_writable_bytes(std::span(bytes, size))).value_or(0);
    return 0;
}

DWORD CALLBACK WritePiece(DWORD_PTR file, BYTE* bytes, LONG size, LONG* done) {
    *done = size;
    // A nonzero answer stops the stream and reaches Stream as dwError.
    return !FromParam<HostFile*>(file)->Write(std::as_bytes(std::span(bytes, size)));
}

class StockEditor : public Subject {
public:
    explicit StockEditor(HWND parent) {
        // Loading this library registers the RichEdit20A class, so it must come before the window
        // is created.
        LoadLibraryA("riched20.dll");
        const RECT place = ClientRect(parent);
        window_.Reset(CreateWindowA("RichEdit20A", "", WS_CHILD | WS_VISIBLE | WS_VSCROLL | ES_MULTILINE, 0,
                                    0, place.right, place.bottom, parent, nullptr, nullptr, nullptr));
        // A rich edit window starts with a limit of 32,767 characters; without this, longer
        // documents would take no typed keys.
        Send(window_.Get(), EM_EXLIMITTEXT, 0, MAXLONG);
    }

    HWND TextWindow() const override { return window_.Get(); }
    bool Paginate() override { return false; }

    bool Load(const std::string& file) override {
        return Stream(EM_STREAMIN, {file.c_str(), OF_READ}, ReadPiece);
    }
    bool Save(const std::string& file) override {
        return Stream(EM_STREAMOUT, {file.c_str(), OF_CREATE | OF_WRITE}, WritePiece);
    }

    void MoveToMiddle() override {
        const int middle = GetWindowTextLengthA(window_.Get()) / 2;
        Send(window_.Get(), EM_SETSEL, middle, middle);
        Send(window_.Get(), EM_SCROLLCARET);
    }

    bool Find(const std::string& word) override {
        // The range from 0 to -1 is the whole text, wherever the caret stands.
        FINDTEXTA search{{0, -1}, word.c_str()};
        const LRESULT found = Send(window_.Get(), EM_FINDTEXT, FR_DOWN | FR_MATCHCASE, &search);
        Send(window_.Get(), EM_SETSEL, found, found + word.size());
        Send(window_.Get(), EM_SCROLLCARET);
        return found > 0 && UpdateWindow(window_.Get());
    }

private:
    // The file is a parameter, so it outlives the Send, during which all calls of the callback
    // take place.
    bool Stream(UINT message, HostFile file, EDITSTREAMCALLBACK transfer) {
        EDITSTREAM stream{static_cast<DWORD_PTR>(ToParam(&file)), 0, transfer};
        return Send(window_.Get(), message, SF_RTF, &stream) > 0 && stream.dwError == 0;
    }

    OwnedWindow window_;
};

} // namespace

std::unique_ptr<Subject> MakeOurControl(HWND parent) {
    return std::make_unique<OurControl>(parent);
}

std::unique_ptr<Subject> MakeStockEditor(HWND parent) {
    return std::make_unique<StockEditor>(parent);
}

} // namespace qvrtc::bench
