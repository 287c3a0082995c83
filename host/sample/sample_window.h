#pragma once

#include "host/gridsheet/gridsheet_data.h"
#include "host/script_control.h"
#include "qvrtc/control_events.h"

#include <commdlg.h>

#include <optional>
#include <string>

namespace qvrtc::host {

// A frame window around the control, which it drives as a script would: by exports and control messages.
// A command that fails throws std::runtime_error with a message for the user.
class SampleWindow : Pinned {
public:
    enum class Attended { No, Yes };

    explicit SampleWindow(Attended attended);
    ~SampleWindow();

    void Open(const std::string& file);
    // Opens the letter that lies beside the program, and fills its fields from a few rows.
    void OpenLetter();
    void Save(const std::string& file);
    void Print();

    void Show();
    void RunUntilClosed();

private:
    static LRESULT CALLBACK FrameProc(HWND frame, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam);
    void OnControlEvent(WORD code);
    void OnMenu(WORD command);

    void Do(const std::string& method, std::vector<ScriptArgument> arguments, const std::string& what);
    bool MayDiscardChanges();
    std::optional<std::string> AskForFile(BOOL(WINAPI* dialog)(OPENFILENAMEA*), DWORD flags);

    Attended attended_;
    HWND frame_ = nullptr;
    Gridsheet customers_{{"name", "street", "town", "plant", "price"}};
    ScriptControl control_;
    std::optional<ControlError> lastError_;
};

} // namespace qvrtc::host
