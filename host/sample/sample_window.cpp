/*
 * Runs a frame window that hosts the control and turns menu commands into calls on it. The
 * constructor makes the frame, sets the properties and only then creates the control, because the
 * creation block is a copy of the properties. Messages find their object through the frame's user
 * data; OnMessage then sorts WM_COMMAND into the control's events and the menu's commands. Do
 * joins the two halves of a failure: the negative answer of a call, and the error code that an
 * event left in lastError_ meanwhile. The exception it throws ends in a message box when a window
 * message started the command, and otherwise reaches the caller.
 */
#include "host/sample/sample_window.h"

#include "host/sample/sample_ids.h"
#include "qvrtc/control_messages.h"
#include "support/gdi.h"
#include "support/window.h"

#include <stdexcept>

namespace qvrtc::host {
namespace {

constexpr char kTitle[] = "QVRTC80 Sample";
// OnMessage tells the control's events from menu commands by this id, so no IDM_ value may equal
// it.
constexpr int kControlId = 1;

// No recorded error counts as Failed, which like any unlisted code adds nothing to the message.
std::string Reason(std::optional<ControlError> error) {
    switch (error.value_or(ControlError::Failed)) {
    case ControlError::ReadError: return ": the file is missing or cannot be read";
    case ControlError::LoadFailed: return ": it is not a Rich Text file";
    case ControlError::WriteError: return ": the file cannot be written";
    case ControlError::SharingViolation: return ": another program is using the file";
    case ControlError::PrinterSetupFailed: return ": there is no printer";
    case ControlError::LowMemory:
    case ControlError::OutOfMemory: return ": there is not enough memory";
    default: return "";
    }
}

// Keeps the program's path up to its last backslash: "C:\apps\sample.exe" gives
// "C:\apps\letter.rtf". Without a backslash, npos + 1 wraps to 0 and the bare name remains.
std::string BesideProgram(const char* name) {
    char program[MAX_PATH]{};
    const std::string_view path(program, GetModuleFileNameA(nullptr, program, MAX_PATH));
    return std::string(path.substr(0, path.rfind('\\') + 1)) + name;
}

} // namespace

SampleWindow::SampleWindow(Attended attended) : attended_(attended) {
    const WNDCLASSA frameClass{.lpfnWndProc = FrameProc,
                               .hInstance = GetModuleHandleA(nullptr),
                               .hCursor = LoadCursorA(nullptr, IDC_ARROW),
                               .lpszMenuName = MAKEINTRESOURCEA(IDR_SAMPLE),
                               .lpszClassName = kTitle};
    RegisterClassA(&frameClass);
    frame_ = CreateWindowA(kTitle, kTitle, WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, 0, 0, 780, 700, nullptr,
                           nullptr, frameClass.hInstance, nullptr);
    // Messages sent during CreateWindowA find no object yet, and FrameProc gives them to
    // DefWindowProcA. The pointer must be there before the control is created, or its first events
    // would be lost.
    SetWindowLongA(frame_, GWL_USERDATA, ToParam(this));

    for (const char* property : {"ToolBar", "RulerBar", "TabBar", "HeaderFooter", "InputFieldsVisible"})
        control_.Set(property, true);
    for (const char* margin : {"MarginLeft", "MarginTop", "MarginRight", "MarginBottom"})
        control_.Set(margin, 1000);
    ControlCreateParams params = control_.CreateParams();
    // CreateParams leaves the unit out, so it is set here.
    params.Unit = kUnitsInch;
    if (!control_.Create(frame_, kControlId, ClientRect(frame_), params))
        throw std::runtime_error("The control could not be created.");
}

SampleWindow::~SampleWindow() {
    // Cleared first, so that the messages of the destruction no longer reach this object. The
    // control is a child and goes with the frame, before control_ itself is destroyed.
    SetWindowLongA(frame_, GWL_USERDATA, 0);
    DestroyWindow(frame_);
}

void SampleWindow::Open(const std::string& file) {
    VmObject noGridsheet;
    // An empty object stands for no gridsheet. This goes past Do, so a negative answer does not
    // stop the opening.
    control_.Call("rtcgsShareData", {&noGridsheet});
    Do("rtcInsertDocument", {file, true}, "open " + file);
    // Reached only if the insertion succeeded; MayDiscardChanges then has nothing to ask about a
    // document just opened.
    control_.Set("Modified", false);
    SetWindowTextA(frame_, (file.substr(file.find_last_of("\\/") + 1) + " - " + kTitle).c_str());
}

void SampleWindow::OpenLetter() {
    // Has to come before the sharing below, since Open itself shares an empty object.
    Open(BesideProgram("letter.rtf"));
    customers_.AddRow({"Maren Holt", "14 Quince Row", "Ashby", "Bramley apple", "24.50"});
    customers_.AddRow({"Idris Vance", "2 Mill Yard", "Northolme", "Black mulberry", "38.00"});
    customers_.AddRow({"Sunniva Reyes", "71 Tern Walk", "Port Ellery", "Conference pear", "27.25"});
    VmObject gridsheet{customers_.OpenWindow()};
    Do("rtcgsShareData", {&gridsheet}, "fill in the letter");
    control_.Set("Modified", false);
}

void SampleWindow::Save(const std::string& file) {
    Do("rtcSaveDocument", {file}, "save " + file);
}

void SampleWindow::Print() {
    Do("rtcPrint", {1, "", true, attended_ == Attended::Yes}, "print");
}

void SampleWindow::Show() {
    ShowWindow(frame_, SW_SHOWNORMAL);
    UpdateWindow(frame_);
}

void SampleWindow::RunUntilClosed() {
    const HACCEL keys = LoadAcceleratorsA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDR_SAMPLE));
    // Ends at WM_QUIT, where GetMessageA answers 0, and also at its error answer of -1.
    for (MSG message; GetMessageA(&message, nullptr, 0, 0) > 0;) {
        // A key that became a command must not be dispatched as well, or the focused window would
        // receive it too.
        if (TranslateAcceleratorA(frame_, keys, &message)) continue;
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
}

// The function's try block keeps exceptions from passing through the system code that called the
// window procedure.
LRESULT CALLBACK SampleWindow::FrameProc(HWND frame, UINT message, WPARAM wParam, LPARAM lParam) try {
    auto* self = FromParam<SampleWindow*>(GetWindowLongA(frame, GWL_USERDATA));
    return self ? self->OnMessage(message, wParam, lParam) : DefWindowProcA(frame, message, wParam, lParam);
} catch (const std::exception& failure) {
    MessageBoxA(frame, failure.what(), kTitle, MB_ICONEXCLAMATION);
    return 0;
}

LRESULT SampleWindow::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_SIZE: MoveWindow(control_.Window(), 0, 0, LOWORD(lParam), HIWORD(lParam), TRUE); break;
    case WM_SETFOCUS: SetFocus(control_.Window()); break;
    case WM_COMMAND:
        LOWORD(wParam) == kControlId ? OnControlEvent(HIWORD(wParam)) : OnMenu(LOWORD(wParam));
        break;
    case WM_CLOSE:
        // The frame is not destroyed here: the loop ends, and the destructor does the rest. A
        // refusal leaves everything as it was.
        if (MayDiscardChanges()) PostQuitMessage(0);
        break;
    default: return DefWindowProcA(frame_, message, wParam, lParam);
    }
    return 0;
}

void SampleWindow::OnControlEvent(WORD code) {
    // The first events come while the control is still being created.
    const HWND control = GetDlgItem(frame_, kControlId);
    if (code == RTCN_ERROR)
        lastError_ = ControlError{Send<const EventArguments*>(control, RTCM_GETEVENTARGS)->at(0)};
}

void SampleWindow::OnMenu(WORD command) {
    const HWND control = control_.Window();
    switch (command) {
    case IDM_OPEN:
        // Refusing to discard and cancelling the dialog both end as nullopt, and nothing is
        // opened.
        if (const auto file =
                MayDiscardChanges() ? AskForFile(GetOpenFileNameA, OFN_FILEMUSTEXIST) : std::nullopt)
            Open(*file);
        break;
    case IDM_SAVE_AS:
        if (const auto file = AskForFile(GetSaveFileNameA, OFN_OVERWRITEPROMPT)) Save(*file);
        break;
    // Passes the opposite of the present state, so the same command also leaves the preview.
    case IDM_PREVIEW: Do("rtcPreview", {!control_.Call("rtcIsPreview").Number()}, "show the preview"); break;
    case IDM_PRINT: Print(); break;
    // Goes through WM_CLOSE to ask the same question about unsaved changes.
    case IDM_EXIT: Send(frame_, WM_CLOSE); break;
    case IDM_FIND: Send(control, RTCM_FIND); break;
    case IDM_FIND_NEXT: Send(control, RTCM_FINDNEXT); break;
    case IDM_REPLACE: Send(control, RTCM_REPLACE); break;
    case IDM_HEAD_FOOT: control_.Call("rtcShowHeadFoot", {!Send(control, RTCM_HASACTIVEPANE)}); break;
    case IDM_NEXT_ROW: control_.Call("rtcScrollNextRow"); break;
    case IDM_PRIOR_ROW: control_.Call("rtcScrollPriorRow"); break;
    }
}

// A method answers -1 when it fails, and has then usually said why with an error event.
void SampleWindow::Do(const std::string& method, std::vector<ScriptArgument> arguments,
                      const std::string& what) {
    // Otherwise an error from an earlier call could be given as the reason for this one. A failed
    // save to a.rtf with WriteError reads "Could not save a.rtf: the file cannot be written."
    lastError_.reset();
    if (control_.Call(method, std::move(arguments)).Number() < 0)
        throw std::runtime_error("Could not " + what + Reason(lastError_) + ".");
}

bool SampleWindow::MayDiscardChanges() {
    // An unmodified document needs no question. "No" is the default button, so a hasty Enter keeps
    // the changes.
    return !control_.Get("Modified").Number() ||
           MessageBoxA(frame_, "Discard your changes?", kTitle, MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) ==
               IDYES;
}

std::optional<std::string> SampleWindow::AskForFile(BOOL(WINAPI* dialog)(OPENFILENAMEA*), DWORD flags) {
    // Must start empty, because the dialog takes its content as the first suggestion.
    char file[MAX_PATH]{};
    OPENFILENAMEA request{.lStructSize = sizeof request,
                          .hwndOwner = frame_,
                          .lpstrFilter = "Rich Text (*.rtf)\0*.rtf\0Plain text (*.txt)\0*.txt\0",
                          .lpstrFile = file,
                          .nMaxFile = MAX_PATH,
                          .Flags = flags | OFN_HIDEREADONLY,
                          .lpstrDefExt = "rtf"};
    // The dialog answers zero for a cancel and for a failure alike; both count as no file.
    if (!dialog(&request)) return std::nullopt;
    return file;
}

} // namespace qvrtc::host
