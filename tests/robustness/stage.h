// A parent for many short-lived engines and controls, and a document with some of everything to put in them.
#pragma once

#include "engine/core/engine_record.h"
#include "host/script_control.h"
#include "qvrtc/control_messages.h"
#include "qvrtc/engine_messages.h"
#include "qvrtc/engine_notifications.h"
#include "support/window.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace qvrtc::test {

// These files are in the current folder.
inline constexpr char kRtfFile[] = "sample.rtf"; // header, footer, formats, tabs, fields and two pictures
inline constexpr char kTextFile[] = "sample.txt";
inline constexpr char kBitmapFile[] = "sample.bmp";
inline constexpr char kNativeFile[] = "sample.sbd"; // after PutNativeFile: the same as kRtfFile

class Stage : public testing::Test {
public:
    Stage();
    ~Stage() override;

    // Each has panes and the focus. The control has all its bars too, and starts with kRtfFile.
    OwnedWindow NewEngine() const;
    OwnedWindow NewControl() const;

    // The same with kRtfFile loaded.
    OwnedWindow NewFilledEngine() const;

    void PutNativeFile() const;

    // Whether a child has told of a failure since the last call.
    bool TakeFailureReport() { return std::exchange(failureReported_, false); }

    HWND Frame = nullptr;
    std::function<void(HWND child, WORD code)> OnNotification;

private:
    static LRESULT CALLBACK FrameProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    ControlCreateParams controlParams_{};
    bool failureReported_ = false;
};

// The engine of a control; an engine itself.
HWND EngineIn(HWND window);

void TypeText(HWND window, std::string_view text);
void PressKey(HWND window, int key);

// Body, header and footer with all their formats and objects, for comparing.
std::string Contents(HWND engine);

// What is wrong with the body or a pane that claims to be usable; else an empty text.
std::string CheckUsableParts(HWND engine);

bool AllPartsUsable(HWND engine);

// The document, or a new one in place of an unusable one, is sound, takes typing and shows it.
void ExpectWorking(HWND engine);

} // namespace qvrtc::test
