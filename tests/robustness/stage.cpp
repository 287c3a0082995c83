/*
 * Puts engines and controls into a frame window, feeds them sample files and judges the state they
 * are left in. The constructor opens the frame and writes the files, so they exist before an
 * engine or control is created; the native file needs an engine to write it and comes later,
 * through PutNativeFile. Each WM_COMMAND of a child passes through FrameProc, which first notes
 * failures for TakeFailureReport and then lets OnNotification react. The free functions below work
 * on window handles and look the engine up again at each call, since a window or its panes may be
 * gone by then.
 */
#include "tests/robustness/stage.h"

#include "qvrtc/control_events.h"
#include "qvrtc/native_modes.h"
#include "support/module.h"
#include "tests/harness/consistency.h"
#include "tests/harness/sample_pictures.h"
#include "tests/harness/surroundings.h"
#include "tests/robustness/failures.h"
#include "tests/rtf/rtf_editor.h"

#include <algorithm>
#include <vector>

namespace qvrtc::test {
namespace {

constexpr char kFrameClass[] = "Stage";
// Must differ from kEngineId: FrameProc and EngineIn take a window with that id for a bare engine.
constexpr int kControlId = 77;
constexpr SIZE kSize{420, 200};

std::string Hex(std::string_view bytes) {
    std::string digits;
    // Unsigned, because a byte above 127 would otherwise give a negative index. The byte A7 gives
    // 10 and 7, hence "a7".
    for (const unsigned char byte : bytes)
        digits += {"0123456789abcdef"[byte / 16], "0123456789abcdef"[byte % 16]};
    return digits;
}

std::string MetafileBytes() {
    const Metafile metafile = QuarteredMetafile({20, 20});
    // With no buffer, the call returns the size needed; the second call fills a string of that
    // size.
    std::string bytes(GetMetaFileBitsEx(metafile.Get(), 0, nullptr), '\0');
    GetMetaFileBitsEx(metafile.Get(), bytes.size(), bytes.data());
    return bytes;
}

// The field stands in the header and again at the very start of the body. The bitmap is 16 by 2
// pixels of one bit, so each row takes 2 bytes: ff00 and then 00ff. The metafile follows as hex
// digits made at run time.
std::string SampleRtf() {
    const std::string field =
        R"({\field{\*\fldinst the name of the customer}{\fldrslt Ada Lovelace, London}})";
    return Rtf(R"({\header head )" + field + R"(\par}{\footer\qc foot\par})" + field +
               R"( has {\b\cf1 bold red} words in a paragraph that is long enough to )"
               R"(need a second line, however wide the page may be.\par)"
               R"(\qr\li360\tx1440 one\tab two\line three\par\pard )"
               R"({\pict\wbitmap0\picw16\pich2\wbmbitspixel1\wbmplanes1\wbmwidthbytes2 ff0000ff})"
               R"({\pict\wmetafile8\picw500\pich500\picwgoal300\pichgoal300 )" +
               Hex(MetafileBytes()) + R"(}\page the end)");
}

bool IsFailure(WORD code) {
    // Relies on the failure codes being numbered in one run between these two. A failed printer
    // setup lies in that range but isn't counted.
    return code >= SBN_BADFORMAT && code <= SBN_SHARINGVIOLATION && code != SBN_PRINTERSETUPFAILED;
}

// The body comes first, then header and footer. Missing panes, windows without an engine record
// and engines without a document are dropped, so the result may hold fewer than three windows or
// none.
std::vector<HWND> PartsOf(HWND engine) {
    const EngineRecord* record = EngineOf(engine);
    if (!record) return {};
    std::vector<HWND> parts{engine, record->HeaderPane, record->FooterPane};
    std::erase_if(parts,
                  [](HWND part) { return !part || !EngineOf(part) || !EngineOf(part)->HasDocument(); });
    return parts;
}

// Needs a window with an engine record, which PartsOf guarantees for what it returns.
bool IsUsable(HWND part) {
    return EngineOf(part)->StateFlags.Editable;
}

} // namespace

Stage::Stage() {
    const HINSTANCE instance = GetModuleHandleA(nullptr);
    RegisterWindowClass(instance, {kFrameClass, FrameProc, 0, 0, IDC_ARROW, GRAY_BRUSH});
    Frame = CreateWindowA(kFrameClass, "", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, kSize.cx, kSize.cy,
                          nullptr, nullptr, instance, nullptr);
    // Stored after the frame is created, so messages sent during creation find no stage and get
    // the default handling in FrameProc.
    SetWindowLongA(Frame, GWL_USERDATA, ToParam(this));
    SetForegroundWindow(Frame);
    PumpMessages();

    controlParams_ = host::ScriptControl().CreateParams();
    controlParams_.ToolBar = controlParams_.RulerBar = controlParams_.TabBar = TRUE;
    controlParams_.HeaderFooter = TRUE;
    controlParams_.DocumentName = "a name for the print job";
    controlParams_.DocumentFile = kRtfFile;

    PutFile(kRtfFile, SampleRtf());
    PutFile(kTextFile,
            "A first paragraph, which is long enough to be wrapped on a page of any usual width or so, "
            "and then some.\r\none\ttwo\r\n\r\nthe end");
    PutFile(kBitmapFile, QuarteredBitmapFile({16, 16}));
}

Stage::~Stage() {
    // Children that go down with the frame may still notify it, and the callback may refer to
    // locals of a test that has already ended.
    OnNotification = nullptr;
    DestroyWindow(Frame);
}

LRESULT CALLBACK Stage::FrameProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    Stage* const stage = FromParam<Stage*>(GetWindowLongA(window, GWL_USERDATA));
    if (!stage || message != WM_COMMAND) return DefWindowProcA(window, message, wParam, lParam);

    const auto child = FromParam<HWND>(lParam);
    const WORD code = HIWORD(wParam);
    // A bare engine tells of a failure by the notification code itself. A control sends one code
    // for all errors, and the error number is the first of its event arguments, fetched here while
    // the notification is being handled.
    if (LOWORD(wParam) == kEngineId) {
        stage->failureReported_ |= IsFailure(code);
    } else if (code == RTCN_ERROR) {
        const auto error =
            static_cast<ControlError>(Send<const EventArguments*>(child, RTCM_GETEVENTARGS)->front());
        stage->failureReported_ |=
            error >= ControlError::OutOfMemory && error != ControlError::PrinterSetupFailed;
    }
    // Lives until the return, so it covers everything that OnNotification does.
    const Unfailing unfailing;
    if (stage->OnNotification) stage->OnNotification(child, code);
    return 0;
}

OwnedWindow Stage::NewEngine() const {
    constexpr DWORD kStyle = WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_VSCROLL | WS_HSCROLL |
                             SBS_NOTIFYINPUT | SBS_UNDO | SBS_HEADFOOT;
    OwnedWindow engine(CreateWindowA(kEngineClass, "", kStyle, 0, 0, kSize.cx, kSize.cy, Frame,
                                     ChildId(kEngineId), GetModuleHandleA(nullptr), nullptr));
    // Creation may have failed, and SetFocus with a null window would take the keyboard focus away
    // from whatever has it.
    if (engine) SetFocus(engine.Get());
    return engine;
}

OwnedWindow Stage::NewControl() const {
    // A copy, because this method is const and the window gets a pointer to changeable parameters.
    // Each control thus starts from the same values, whatever an earlier one did to its own.
    ControlCreateParams params = controlParams_;
    OwnedWindow control(CreateWindowA(kControlClass, "", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0,
                                      kSize.cx, kSize.cy, Frame, ChildId(kControlId),
                                      GetModuleHandleA(nullptr), &params));
    if (control) SetFocus(control.Get());
    return control;
}

OwnedWindow Stage::NewFilledEngine() const {
    OwnedWindow engine = NewEngine();
    EXPECT_TRUE(Send(engine.Get(), SBM_LOADRTF, 0, kRtfFile));
    return engine;
}

void Stage::PutNativeFile() const {
    // The temporary engine lives to the end of the full expression, so it is destroyed after the
    // save and just the file remains.
    EXPECT_TRUE(Send(NewFilledEngine().Get(), SBM_SAVEDOCUMENT, kCreateFileMode, kNativeFile));
}

HWND EngineIn(HWND window) {
    // GetDlgItem looks among direct children and gives null when there is no engine, for example
    // in a control whose creation stopped early.
    return GetDlgCtrlID(window) == kEngineId ? window : GetDlgItem(window, kEngineId);
}

void TypeText(HWND window, std::string_view text) {
    // Unsigned, so that the byte E9 arrives as 233 and not as a sign-extended negative number.
    for (const unsigned char character : text) Send(window, WM_CHAR, character, 1);
}

// These messages are sent straight to the window and don't pass through TranslateMessage, so no
// WM_CHAR follows from them. Characters need TypeText.
void PressKey(HWND window, int key) {
    Send(window, WM_KEYDOWN, key, 1);
    Send(window, WM_KEYUP, key, 1);
}

std::string Contents(HWND engine) {
    std::string contents;
    for (const HWND part : PartsOf(engine)) {
        const TextStore& store = EngineOf(part)->Store;
        // A part that holds one bitmap and one metafile ends in "|2|". The bars keep the parts
        // apart, so text that moved from one to another shows up in a comparison.
        contents += Outline(part) + '|' + std::to_string(store.Bitmaps.size() + store.Metafiles.size()) + '|';
    }
    return contents;
}

std::string CheckUsableParts(HWND engine) {
    std::string faults;
    for (const HWND part : PartsOf(engine))
        if (IsUsable(part)) faults += CheckDocument(*EngineOf(part));
    return faults;
}

bool AllPartsUsable(HWND engine) {
    // Body, header and footer. A pane that doesn't exist is missing from PartsOf, so it makes this
    // false just as an uneditable one does.
    return std::ranges::count_if(PartsOf(engine), IsUsable) == 3;
}

// Leaves preview, field editing and pane layout first, because an interrupted action may have
// stopped in any of them and the typing below is looked for in the body. A document that is still
// usable is kept and checked as it is; a new one replaces it only if a part is unusable. The
// caller must pass a living engine.
void ExpectWorking(HWND engine) {
    if (Send(engine, SBM_ISPREVIEW)) Send(engine, SBM_TOGGLEPREVIEW);
    Send(engine, SBM_COMMITFIELDEDIT);
    Send(engine, SBM_LAYOUTPANES, FALSE);
    if (!AllPartsUsable(engine)) Send(engine, SBM_NEWDOCUMENT);
    ASSERT_TRUE(AllPartsUsable(engine));
    ASSERT_EQ(CheckUsableParts(engine), "");
    Send(engine, SBM_CARETTOEND);
    TypeText(engine, "ok");
    // A page break that ends the document stays after what is typed at its end.
    const std::string words = Words(engine);
    EXPECT_TRUE(words.ends_with("ok") || words.ends_with("ok\f")) << words;
    const EngineRecord& record = *EngineOf(engine);
    EXPECT_TRUE(record.StateFlags.ScreenValid && record.ViewFlags.WordWrap && !record.RtfWnd);
}

} // namespace qvrtc::test
