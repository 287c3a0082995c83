/*
 * Runs the modal Find and Replace dialogs and the repeated searches over one FindState kept in the
 * control's record. The dialog procedure keeps a pointer to that record as a window property, and
 * a button first reads the dialog's items into the state and then acts on it. Find Next goes
 * through RTC_FindByScope, while the replace buttons go through FindToReplace and ReplaceMatch.
 * The Find dialog's OK only stores the state, and the search follows after the dialog has gone. A
 * scope of None means that there is nothing to search.
 */
#include "control/operations/find_dialogs.h"

#include "control/engine_access.h"
#include "control/operations/editing.h"
#include "control/operations/search.h"
#include "resources/control_ids.h"
#include "support/dbcs.h"
#include "support/module.h"

#include <algorithm>
#include <exception>

namespace qvrtc {
namespace {

constexpr std::size_t kMaxSearchText = 255;
constexpr char kControlProperty[] = "PFINDDLG"; // of a dialog: the record of its control

// The dialog's list is filled in this order and read back by index, so the list must not sort its
// entries. The last entry is the one chosen at first.
constexpr struct {
    UINT Name;
    FindScope Scope;
} kScopeList[] = {
    {IDS_SCOPE_DOWN, FindScope::Down}, {IDS_SCOPE_UP, FindScope::Up}, {IDS_SCOPE_ALL, FindScope::All}};

// The search itself. Downwards it takes in a match that starts at the caret.
bool FindFromCaret(ControlRecord& control, FindScope scope) {
    const FindState& state = control.findState;
    if (!state.SearchText || scope == FindScope::None) return false;
    return RTC_Find(control, *state.SearchText,
                    {.Forward = scope != FindScope::Up,
                     .IgnoreCase = !state.MatchCase,
                     .WholeWords = state.WholeWords,
                     .FromCaret = scope != FindScope::All}) > 0;
}

void RTC_FindByScope(ControlRecord& control, FindScope scope) {
    const auto selection = [&] { return std::pair(CaretPlace(control), AnchorPlace(control)); };
    const auto before = selection();
    // Searching down from a match that is already selected can find that same match again, which
    // leaves caret and anchor as they were. Only then is a second search needed to get on.
    if (FindFromCaret(control, scope) && scope == FindScope::Down && selection() == before)
        RTC_FindNext(control);
}

// Unlike Find Next, Replace starts with the match that is already selected.
bool FindToReplace(ControlRecord& control) {
    const FindScope scope = control.findState.Scope;
    if (const std::optional<TextPlace> anchor = AnchorPlace(control)) {
        const TextPlace caret = CaretPlace(control);
        // The caret goes to the end from which the search can meet the selection again: its start
        // when searching down, its end when searching up.
        MoveCaret(control, scope == FindScope::Up ? std::max(caret, *anchor) : std::min(caret, *anchor));
    }
    return FindFromCaret(control, scope);
}

// A selection that is still there was not replaced.
bool ReplaceMatch(const ControlRecord& control) {
    return RTC_ReplaceSel(control, control.findState.Replacement.c_str()) != kRefused &&
           !AnchorPlace(control);
}

// Counts back instead of returning to where the match was, because the lines may have wrapped anew.
void MoveCaretBack(const ControlRecord& control, LONG bytes) {
    TextPlace place = CaretPlace(control);
    for (place.Column -= bytes; place.Column < 0 && place.Line > 0;)
        place.Column += LineLength(control, --place.Line);
    MoveCaret(control, std::max(place, TextPlace{}));
}

// Goes on beyond each replacement, so that it never finds its own.
void ReplaceAll(ControlRecord& control) {
    const WaitCursor wait;
    const RedrawSuspended suspended(control);
    // After the first match, All goes on as Down. Starting at the top each time would find "a"
    // again in its replacement "aa" and never end.
    const FindScope onwards = control.findState.Scope == FindScope::Up ? FindScope::Up : FindScope::Down;
    for (bool found = FindToReplace(control); found && ReplaceMatch(control);
         found = FindFromCaret(control, onwards))
        if (onwards == FindScope::Up) MoveCaretBack(control, std::ssize(control.findState.Replacement));
}

std::string ItemText(HWND dialog, int id) {
    return std::string(MbTruncate(WindowText(GetDlgItem(dialog, id)), kMaxSearchText));
}

void RTC_FindDlgInit(HWND dialog, const FindState& state) {
    CheckDlgButton(dialog, IDC_FIND_MATCH_CASE, state.MatchCase);
    CheckDlgButton(dialog, IDC_FIND_WHOLE_WORDS, state.WholeWords);
    const HWND list = GetDlgItem(dialog, IDC_FIND_SCOPE);
    for (const auto& entry : kScopeList) Send(list, CB_ADDSTRING, 0, LoadText(entry.Name).c_str());
    Send(list, CB_SETCURSEL, std::size(kScopeList) - 1);
    if (state.SearchText) SetDlgItemTextA(dialog, IDC_FIND_TEXT, state.SearchText->c_str());
}

void RTC_FindDlgRead(HWND dialog, FindState& state) {
    state.MatchCase = IsDlgButtonChecked(dialog, IDC_FIND_MATCH_CASE);
    state.WholeWords = IsDlgButtonChecked(dialog, IDC_FIND_WHOLE_WORDS);
    state.SearchText = ItemText(dialog, IDC_FIND_TEXT);
    state.Replacement = ItemText(dialog, IDC_FIND_REPLACEMENT);
    // With nothing chosen, CB_GETCURSEL gives -1, which as an unsigned number is beyond the table
    // and so falls to All.
    const auto chosen = Send<std::size_t>(GetDlgItem(dialog, IDC_FIND_SCOPE), CB_GETCURSEL);
    state.Scope = chosen < std::size(kScopeList) ? kScopeList[chosen].Scope : FindScope::All;
}

bool OnButton(HWND dialog, ControlRecord& control, int id) {
    // Enter can send IDOK even to a dialog that has no such button, and Escape sends IDCANCEL
    // likewise. Only the cancel is let through then.
    if (id != IDCANCEL && !GetDlgItem(dialog, id)) return false;
    const auto read = [&] { RTC_FindDlgRead(dialog, control.findState); };
    switch (id) {
    case IDOK:
        read();
        EndDialog(dialog, 0);
        break;
    case IDCANCEL:
        control.findState.Scope = FindScope::None;
        EndDialog(dialog, 0);
        break;
    case IDC_FIND_NEXT:
        read();
        RTC_FindByScope(control, control.findState.Scope);
        break;
    case IDC_FIND_REPLACE:
        read();
        if (FindToReplace(control)) ReplaceMatch(control);
        break;
    case IDC_FIND_REPLACE_ALL:
        read();
        ReplaceAll(control);
        break;
    default: return false;
    }
    if (!control.IsAlive()) EndDialog(dialog, 0);
    return true;
}

void RunDialog(ControlRecord& control, int templateId, DLGPROC procedure) {
    // If the dialog never opens, the scope stays None and the search after it does nothing. Cancel
    // puts None back to the same effect.
    control.findState.Scope = FindScope::None;
    VmDialogBox(ModuleInstance(), templateId, control.hwndControl, procedure, ToParam(&control));
}

} // namespace

void RTC_FindDialog(ControlRecord& control) {
    RunDialog(control, IDD_CONTROL_FIND, RTC_Find_Proc);
    RTC_FindByScope(control, control.findState.Scope);
}

void RTC_ReplaceDialog(ControlRecord& control) {
    RunDialog(control, IDD_CONTROL_REPLACE, RTC_Replace_Proc);
}

void FindNextMatch(ControlRecord& control) {
    RTC_FindByScope(control, FindScope::Down);
}

void FindPreviousMatch(ControlRecord& control) {
    RTC_FindByScope(control, FindScope::Up);
}

INT_PTR CALLBACK RTC_Find_Proc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) try {
    if (message == WM_INITDIALOG) {
        if (!RTC_SetRecordProp(dialog, kControlProperty, FromParam<void*>(lParam))) EndDialog(dialog, 0);
        RTC_FindDlgInit(dialog, FromParam<ControlRecord*>(lParam)->findState);
        VmDialogInit(dialog);
        return TRUE;
    }
    if (message == WM_DESTROY) FreeRecordProp(dialog, kControlProperty);
    if (message != WM_COMMAND) return FALSE;
    auto* control = static_cast<ControlRecord*>(GetRecordProp(dialog, kControlProperty));
    return control && OnButton(dialog, *control, LOWORD(wParam));
} catch (const std::exception&) {
    return FALSE;
}

// The two dialogs differ only in the buttons that they have.
INT_PTR CALLBACK RTC_Replace_Proc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    return RTC_Find_Proc(dialog, message, wParam, lParam);
}

} // namespace qvrtc
