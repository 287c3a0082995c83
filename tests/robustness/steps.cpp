/*
 * Holds two tables of named actions that drive an engine or a whole control through window
 * messages. Each action is a lambda without captures, stored as a plain function pointer, so
 * actions share nothing but the helpers here, the files in the current folder and the window they
 * are given. They drop nearly all answers, since an action may be cut short by a failure or by the
 * death of its window, and the caller judges the result. The files must have been written
 * beforehand, the native one by Stage::PutNativeFile.
 */
#include "tests/robustness/steps.h"

#include "qvrtc/engine_editing.h"
#include "qvrtc/native_modes.h"
#include "qvrtc/object_blocks.h"
#include "qvrtc/print_blocks.h"
#include "support/global_memory.h"
#include "tests/harness/mouse.h"
#include "tests/harness/surroundings.h"
#include "tests/robustness/stage.h"

namespace qvrtc::test {
namespace {

// Gives the steps something to replace, cut, copy or format. The caret is placed first, as the
// selection is extended from there. The messages are the engine's own, so a control has to be
// passed through EngineIn.
void SelectSome(HWND engine) {
    Send(engine, SBM_SETCARETPOS, 3, 0);
    Send(engine, SBM_EXTENDSEL, 2, 3);
}

void EditField(HWND engine) {
    PressKey(engine, VK_RETURN);
    TypeText(engine, "n");
    // The focus is asked for again before each input, because starting to edit a field may move it
    // from the engine to another window.
    TypeText(GetFocus(), "ew");
    PressKey(GetFocus(), VK_RETURN);
}

// The order decides what a sweep with a stride covers. Taking every fifth entry gives "load RTF",
// "type and undo", "format" and "print", so a new entry in the middle changes which of the later
// ones run.
const Step kEngineSteps[] = {
    {"load RTF", [](HWND engine) { Send(engine, SBM_LOADRTF, 0, kRtfFile); }},
    {"load a native file", [](HWND engine) { Send(engine, SBM_LOADDOCUMENT, 0, kNativeFile); }},
    {"load a missing file", [](HWND engine) { Send(engine, SBM_LOADTEXT, 0, "missing"); }},
    {"insert files",
     [](HWND engine) {
         Send(engine, SBM_INSERTTEXT, 0, kTextFile);
         Send(engine, SBM_INSERTRTF, 0, kRtfFile);
         Send(engine, SBM_INSERTDOCUMENT, 0, kNativeFile);
     }},
    {"save",
     [](HWND engine) {
         // All three formats go to the same name, so each save after the first meets a file that
         // is already there.
         for (const UINT save : {SBM_SAVERTF, SBM_SAVEDOCUMENT, SBM_SAVETEXT})
             Send(engine, save, kCreateFileMode, "saved");
     }},
    {"type and undo",
     [](HWND engine) {
         SelectSome(engine);
         TypeText(engine, "a");
         for (const int key : {VK_RETURN, VK_BACK, VK_DELETE}) PressKey(engine, key);
         Send(engine, SBM_UNDO, 5);
     }},
    {"move",
     [](HWND engine) {
         for (const int key : {VK_DOWN, VK_DOWN, VK_END, VK_NEXT}) PressKey(engine, key);
         Send(engine, WM_HSCROLL, SB_PAGERIGHT);
         // The body of the sample contains "bold red", so this search has something to find.
         Send(engine, SBM_FINDREPLACE, kFindNewSearch, "red");
     }},
    {"drag",
     [](HWND engine) {
         QueueDrag(engine, {200, 5}, {20, 70});
     }},
    {"cut and paste",
     [](HWND engine) {
         // Without a selection the cut would put nothing on the clipboard for the paste to bring
         // back.
         SelectSome(engine);
         Send(engine, WM_CUT);
         Send(engine, WM_PASTE);
     }},
    {"copy and paste RTF",
     [](HWND engine) {
         SelectSome(engine);
         // The block is held until the step ends, so it outlives the paste that reads it.
         const GlobalBlock rtf(Send<HGLOBAL>(engine, SBM_GETSELRTF));
         Send(engine, SBM_PASTERTF, 0, rtf.Get());
     }},
    {"format",
     [](HWND engine) {
         SelectSome(engine);
         Send(engine, SBM_SETCHARFORMAT, 1, RGB(0, 0, 255));
         Send(engine, SBM_SETALIGNMENT, Alignment::Center);
         Send(engine, SBM_ADDTABSTOP, 2000, TabKind::Left);
         Send(engine, SBM_SETTEXTWIDTH, 5000);
         Send(engine, SBM_REFORMATALL);
     }},
    {"insert objects",
     [](HWND engine) {
         SelectSome(engine);
         Send(engine, SBM_INSERTPICTURE, 0, kBitmapFile);
         // The same id serves to insert the field and then to set its text, so the second message
         // reaches the new field if the first one worked.
         const InsertFieldBlock field{40, FieldAttrEditable | FieldAttrVisible, "another"};
         Send(engine, SBM_INSERTFIELD, 0, &field);
         Send(engine, SBM_SETFIELDTEXT, field.Id, "its value");
     }},
    {"edit a field", EditField},
    {"edit the header",
     [](HWND engine) {
         Send(engine, SBM_LAYOUTPANES, TRUE);
         TypeText(engine, "a");
         Send(engine, SBM_INSERTRTF, 0, kRtfFile);
         Send(engine, SBM_LAYOUTPANES, FALSE);
     }},
    {"preview",
     [](HWND engine) {
         Send(engine, SBM_PAGINATE);
         Send(engine, SBM_TOGGLEPREVIEW);
         // Painting waits for the message queue, so without this the preview would be switched off
         // again before it was ever drawn.
         PumpMessages();
         Send(engine, SBM_TOGGLEPREVIEW);
     }},
    {"print", [](HWND engine) { Send(engine, SBM_PRINT, PrintMode::Document); }},
};

// Taking every fifth entry here gives "insert and save" and "preview".
const Step kControlSteps[] = {
    {"insert and save",
     [](HWND control) {
         Send(control, RTCM_SETCARETPOS, 3, 0);
         // On a field, a message box would wait for the user.
         if (Send(EngineIn(control), SBM_GETCARETRUNTYPE) >= kFirstFieldId) return;
         Send(control, RTCM_INSERTDOCUMENT, DocumentType::Rtf, kRtfFile);
         Send(control, RTCM_SAVEDOCUMENT, 0, "saved");
     }},
    {"type and click",
     [](HWND control) {
         // The selection goes to the inner engine, while the text and the key go to the control,
         // which has to pass them on.
         SelectSome(EngineIn(control));
         TypeText(control, "a");
         PressKey(control, VK_NEXT);
         QueueDrag(EngineIn(control), {100, 5}, {20, 30});
     }},
    {"paste RTF into the header",
     [](HWND control) { Send(control, RTCM_PASTERTF, Band::Header, R"({\rtf1 one\par{\b two}})"); }},
    {"fields",
     [](HWND control) {
         EditField(EngineIn(control));
         Send(control, RTCM_SETCARETPOS, 3, 0);
         Send(control, RTCM_INSERTINPUTFIELD, FieldAttrEditable | FieldAttrVisible, "another");
     }},
    {"show the panes",
     [](HWND control) {
         Send(control, RTCM_SHOWHEADFOOT, TRUE);
         TypeText(control, "a");
         Send(control, RTCM_SHOWHEADFOOT, FALSE);
     }},
    {"preview",
     [](HWND control) {
         Send(control, RTCM_PREVIEW, TRUE);
         PumpMessages();
         Send(control, RTCM_PREVIEW, FALSE);
     }},
    {"print",
     [](HWND control) {
         // Starts from zeros, so each field not set below is zero or null.
         PrintSpec request{};
         request.Copies = 1;
         request.Quiet = TRUE;
         Send(control, RTCM_PRINT, 0, &request);
     }},
};

} // namespace

// The table has static storage, so the span and references to its steps stay valid for the whole
// run.
std::span<const Step> EngineSteps() {
    return kEngineSteps;
}

std::span<const Step> ControlSteps() {
    return kControlSteps;
}

} // namespace qvrtc::test
