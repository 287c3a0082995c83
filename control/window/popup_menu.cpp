/*
 * Shows the control's right-click menu and carries out its commands. ShowPopupMenu greys what the
 * caret's place does not allow, then lets Windows send the choice to the control as WM_COMMAND,
 * which the standard message handler passes to RunMenuCommand. Such a message can also come
 * without the menu, so RunMenuCommand applies the display-only rule again. DeleteAtCaret,
 * PasteAtCaret and ShowSheetAtCaret leave that check to their caller.
 */
#include "control/engine_access.h"
#include "control/operations/documents.h"
#include "control/operations/fields.h"
#include "control/operations/find_dialogs.h"
#include "control/operations/preview.h"
#include "control/operations/scrolling.h"
#include "control/pages/property_sheets.h"
#include "control/window/design_time.h"
#include "control/window/user_commands.h"
#include "resources/control_ids.h"

namespace qvrtc {
namespace {

constexpr int kScrollCommandLines = 10;

HMENU PopupMenu(const ControlRecord& control) {
    // TrackPopupMenu needs a popup, not a menu bar, hence the first submenu. It belongs to
    // control.menu and must not be destroyed separately.
    return GetSubMenu(control.menu.Get(), 0);
}

bool ChangesDocument(WORD id) {
    // An id missing here stays usable in display-only mode, since both the greying and
    // RunMenuCommand go by this list.
    return id == IDM_DELETE || id == IDM_CUT || id == IDM_PASTE || id == IDM_INSERT_FILE || id == IDM_REPLACE;
}

bool InsertChosenFile(ControlRecord& control) {
    ReleaseCapture();
    const std::optional<std::string> path = RTC_FileDialog(control);
    if (!path) return false;
    const DocumentType type = RTC_FileExtension(*path) == "rtf" ? DocumentType::Rtf : DocumentType::Text;
    RTC_InsertDocument(control, path->c_str(), type, InsertMode::AtCaret);
    RedoPainterView(control);
    return true;
}

bool ShowProperties(ControlRecord& control) {
    ReleaseCapture();
    const bool applied = ShowSheetAtCaret(control);
    RedoPainterView(control);
    return applied;
}

} // namespace

LRESULT ShowPopupMenu(const ControlRecord& control) {
    const HWND clicked = EditingWindow(control);
    // The engine gives the click in client coordinates of the clicked window, while TrackPopupMenu
    // wants screen coordinates.
    POINT place = PointOf(Send(clicked, SBM_GETNOTIFYLPARAM));
    ClientToScreen(clicked, &place);

    const HMENU menu = PopupMenu(control);
    const auto enable = [&](WORD id, bool possible) {
        EnableMenuItem(menu, id,
                       possible && !(control.displayOnly && ChangesDocument(id)) ? MF_ENABLED : MF_GRAYED);
    };
    const bool inField = FieldAtCaret(control) != 0;
    const bool hasText = SendEngine(control, SBM_CANCUT) && !IsCaretOnPicture(control);
    enable(IDM_INSERT_FILE, !inField);
    enable(IDM_CUT, hasText);
    enable(IDM_COPY, hasText);
    // With the caret in a field and nothing to cut, Delete stays enabled, because DeleteAtCaret
    // then removes the field, while Cut and Copy are grey.
    enable(IDM_DELETE, hasText || inField);
    enable(IDM_PASTE, SendEngine<bool>(control, SBM_CANPASTE));
    enable(IDM_REPLACE, true);
    return TrackPopupMenu(menu, TPM_RIGHTBUTTON, place.x, place.y, 0, control.hwndControl, nullptr);
}

LRESULT RunMenuCommand(ControlRecord& control, WORD id) {
    if (control.displayOnly && ChangesDocument(id)) return 0;
    switch (id) {
    case IDM_DELETE: return DeleteAtCaret(control);
    case IDM_CUT: return SendEngine(control, WM_CUT);
    case IDM_COPY: return SendEngine(control, WM_COPY);
    case IDM_PASTE: return PasteAtCaret(control);
    case IDM_PROPERTIES: return ShowProperties(control);
    case IDM_SCROLL_NEXT_PAGE: return RTC_ScrollNextPage(control);
    case IDM_SCROLL_NEXT_ROW: return RTC_ScrollNextRow(control);
    case IDM_INSERT_FILE: return InsertChosenFile(control);
    case IDM_SCROLL_DOWN: RTC_ScrollLines(control, kScrollCommandLines); return 1;
    case IDM_HEADER_FOOTER:
        // CheckMenuItem returns the earlier state, so the tick is the toggle's memory: unchecked
        // before passes true, checked before passes false.
        RTC_ShowHeadFoot(control, CheckMenuItem(PopupMenu(control), id, MF_CHECKED) == MF_UNCHECKED);
        return 1;
    case IDM_FIND: RTC_FindDialog(control); return 0;
    case IDM_FIND_NEXT: FindNextMatch(control); return 0;
    case IDM_FIND_PREVIOUS: FindPreviousMatch(control); return 0;
    case IDM_REPLACE: RTC_ReplaceDialog(control); return 0;
    default: return 0;
    }
}

LRESULT DeleteAtCaret(const ControlRecord& control) {
    LRESULT answer = 0;
    if (FieldAtCaret(control)) {
        // The painter must get the name before the deletion, while the caret is still in the
        // field.
        CallPainter(control, &PainterFunctions::QGS_RTE_DeleteCompute,
                    RTC_GetCurrentFieldName(control).c_str());
        RTC_DeleteCurrentField(control);
    } else {
        answer = SendEngine(control, WM_CLEAR);
    }
    RedoPainterView(control);
    return answer;
}

LRESULT PasteAtCaret(ControlRecord& control) {
    const LRESULT answer = SendEngine(control, WM_PASTE);
    if (control.painterContext) RTC_RebuildFieldTable(control, FieldRebuild::Reset);
    return answer;
}

bool ShowSheetAtCaret(ControlRecord& control) {
    // The order decides: a caret in a field opens that field's sheet even when text is selected,
    // and a selection goes before a picture.
    if (const FieldId id = FieldAtCaret(control))
        return RTC_GetFieldCompute(control, id) ? RTC_ComputeSheet(control, id)
                                                : RTC_InputFieldSheet(control, id);
    if (SendEngine(control, SBM_GETSELEXTENT)) return RTC_SelectedTextSheet(control);
    return IsCaretOnPicture(control) ? RTC_BitmapSheet(control) : RTC_GeneralSheet(control);
}

} // namespace qvrtc
