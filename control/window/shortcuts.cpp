/*
 * Carries out the Ctrl shortcuts. RunShortcut first takes the commands that leave the text as it
 * is, which therefore work in display-only mode too, and hands the remaining keys to
 * RunEditingShortcut only when the document may be changed. Keys are virtual-key codes, so a
 * letter matches with or without Shift. While control.painterContext is set, some keys are left
 * unhandled.
 */
#include "control/engine_access.h"
#include "control/operations/formatting.h"
#include "control/operations/preview.h"
#include "control/operations/printing.h"
#include "control/operations/properties.h"
#include "control/window/user_commands.h"

namespace qvrtc {
namespace {

void ToggleStyle(const ControlRecord& control, BYTE toggled, BYTE cleared = 0) {
    // The XOR flips the style and the mask then drops its rival. With superscript on, toggling
    // subscript while clearing superscript leaves only subscript of the two; doing it again leaves
    // neither.
    RTC_SetTextStyle(control, (SendEngine<BYTE>(control, SBM_GETCHARSTYLE) ^ toggled) & ~cleared);
}

void ToggleMarks(ControlRecord& control) {
    // Each mark flips from its own state, so a mixed set stays mixed: tabs shown and the others
    // hidden becomes the reverse.
    for (const NumberProperty* marks :
         {&RTC_PropTabsVisible, &RTC_PropReturnsVisible, &RTC_PropSpacesVisible})
        marks->Set(control, !marks->Get(control));
}

void Print(ControlRecord& control) {
    if (control.hosted) {
        PrintSpec spec{};
        GsGetPrintSpec(control.hwndControl, &spec);
        RTC_PrintDocument(control, nullptr, spec, PrintProgress::Quiet);
    } else {
        PrintWithOwnSettings(control, nullptr);
    }
}

// The painter has its own use for the clipboard keys and for Ctrl+D.
void RunEditingShortcut(const ControlRecord& control, WORD key) {
    const bool shift = IsKeyDown(VK_SHIFT);
    const bool running = !control.painterContext;
    switch (key) {
    case '1': RTC_SetSpacing(control, Spacing::Single); break;
    case '5': RTC_SetSpacing(control, Spacing::OneAndHalf); break;
    case '2': RTC_SetSpacing(control, Spacing::Double); break;
    case 'B': ToggleStyle(control, kStyleBold); break;
    case 'U': ToggleStyle(control, kStyleUnderline); break;
    case 'I': ToggleStyle(control, kStyleItalic); break;
    case 'K': ToggleStyle(control, kStyleStrikeout); break;
    case 'L': RTC_SetAlignment(control, Alignment::Left); break;
    case 'R': RTC_SetAlignment(control, Alignment::Right); break;
    case 'E': RTC_SetAlignment(control, Alignment::Center); break;
    case 'J': RTC_SetAlignment(control, Alignment::Justified); break;
    case 'Z': SendEngine(control, SBM_UNDO); break;
    case VK_OEM_PLUS:
        ToggleStyle(control, shift ? kStyleSuperscript : kStyleSubscript,
                    shift ? kStyleSubscript : kStyleSuperscript);
        break;
    case 'V':
    case 'X':
        if (running) SendEngine(control, key == 'V' ? WM_PASTE : WM_CUT);
        break;
    case 'D':
        // With a painter context, Shift is needed as well.
        if (running || shift) RTC_FontDialog(control);
        break;
    case 'S':
        if (shift) ShowParagraphDialog(control);
        break;
    }
}

} // namespace

void RunShortcut(ControlRecord& control, WORD key) {
    // AltGr reads as Ctrl and Alt, and is there to type characters.
    if (!IsKeyDown(VK_CONTROL) || IsKeyDown(VK_MENU)) return;
    // A key that fails its condition falls through to the last branch. Ctrl+C with a painter
    // context can end in RunEditingShortcut, which has no case for it, so nothing happens.
    if (IsKeyDown(VK_F2) && !control.painterContext)
        RTC_Preview(control, true);
    else if (key == '8' && IsKeyDown(VK_SHIFT))
        ToggleMarks(control);
    else if (key == 'A')
        SendEngine(control, SBM_SELECTALL);
    else if (key == 'C' && !control.painterContext)
        SendEngine(control, WM_COPY);
    else if (key == 'P')
        Print(control);
    else if (!control.displayOnly)
        RunEditingShortcut(control, key);
}

} // namespace qvrtc
