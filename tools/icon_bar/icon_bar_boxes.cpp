/*
 * Builds the icon bar's two editable combo boxes and replaces the window procedures of their inner
 * windows. The edit fields share one key handler, which reports Tab, Return and Escape to the bar
 * on release and tracks the arrow keys. The face box's drop-down list answers text queries from a
 * FontList held in a window property, once AttachFaceList has been called on the finished box.
 * Messages not handled here go on to the window class's own procedure.
 */
#include "tools/icon_bar/icon_bar_boxes.h"

#include "qvrtc/tool_icon_bar.h"
#include "support/gdi.h"
#include "support/module.h"
#include "tools/tool_record.h"

#include <cstring>

namespace qvrtc {
namespace {

constexpr int kFaceBoxWidth = 120;
constexpr int kSizeBoxWidth = 60;
constexpr int kFaceListWidth = 160;
constexpr int kDroppedHeight = 125; // the closed box, and a list of about 100 pixels

COMBOBOXINFO PartsOf(HWND box) {
    COMBOBOXINFO parts{.cbSize = sizeof parts};
    GetComboBoxInfo(box, &parts);
    return parts;
}

// The former procedure is not kept, because CallClassProcedure looks it up in the class; a
// procedure set on the window by someone else would be bypassed.
void Subclass(HWND window, WNDPROC procedure) {
    SetWindowLongPtrA(window, GWLP_WNDPROC, ToParam(procedure));
}

LRESULT CallClassProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return CallWindowProcA(FromParam<WNDPROC>(GetClassLongPtrA(window, GCLP_WNDPROC)), window, message,
                           wParam, lParam);
}

HWND CreateBox(HWND bar, int id, DWORD style, POINT leftCenter, int width, HFONT font) {
    style |= WS_CHILD | WS_VISIBLE | WS_VSCROLL | CBS_DROPDOWN | CBS_AUTOHSCROLL;
    const HWND box = CreateWindowA("ComboBox", "", style, 0, 0, width, kDroppedHeight, bar, ChildId(id),
                                   ModuleInstance(), nullptr);
    Send(box, WM_SETFONT, font);
    // An owner-drawn box and a plain one would differ in height.
    Send(box, CB_SETITEMHEIGHT, -1, HIWORD(GetDialogBaseUnits()) - 1);
    // Centring comes last because the font and item height change the closed box's height. A
    // height of 21 puts the top 10 pixels above the centre.
    SetWindowPos(box, nullptr, leftCenter.x, leftCenter.y - Height(RectInParent(box)) / 2, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    return box;
}

bool EndsEntry(WPARAM key) {
    return key == VK_TAB || key == VK_RETURN || key == VK_ESCAPE;
}

// Backspace acts at once, since the host's message loop may keep its character from the box.
void DeleteBackward(HWND edit, LPARAM keyData) {
    CallClassProcedure(edit, WM_CHAR, VK_BACK, keyData);
    MSG waiting{};
    // The first look leaves the message queued, so a different character that comes next is not
    // lost.
    if (PeekMessageA(&waiting, edit, WM_CHAR, WM_CHAR, PM_NOREMOVE) && waiting.wParam == VK_BACK)
        PeekMessageA(&waiting, edit, WM_CHAR, WM_CHAR, PM_REMOVE);
}

LRESULT HandleBoxKeys(UINT report, HWND edit, UINT message, WPARAM wParam, LPARAM lParam) {
    const HWND box = GetParent(edit);
    const HWND bar = GetParent(box);
    // Without this, a dialog's keyboard handling would take Tab, Return and Escape before the edit
    // field saw them.
    if (message == WM_GETDLGCODE) return DLGC_WANTALLKEYS;
    // Press and character are swallowed, so a held key that repeats still gives one report, on
    // release, and the edit control does not act on it.
    if ((message == WM_KEYDOWN || message == WM_CHAR) && EndsEntry(wParam)) return 0;
    if (message == WM_KEYUP && EndsEntry(wParam)) {
        const IconBarBoxKey key{box, wParam};
        return Send(bar, report, GetDlgCtrlID(box), &key);
    }
    if (message == WM_KEYDOWN && wParam == VK_BACK) {
        DeleteBackward(edit, lParam);
        return 0;
    }
    if ((message == WM_KEYDOWN || message == WM_KEYUP) && (wParam == VK_UP || wParam == VK_DOWN))
        IconBarSetArrowKeyHeld(bar, message == WM_KEYDOWN);
    // The key then comes up in another window.
    if (message == WM_KILLFOCUS) IconBarSetArrowKeyHeld(bar, false);
    return CallClassProcedure(edit, message, wParam, lParam);
}

} // namespace

HWND CreateFaceBox(HWND bar, int x, int centerY, HFONT font) {
    const HWND box = CreateBox(bar, kIconBarFaceBox, CBS_OWNERDRAWFIXED | CBS_HASSTRINGS, {x, centerY},
                               kFaceBoxWidth, font);
    Send(box, CB_SETDROPPEDWIDTH, kFaceListWidth);
    Subclass(PartsOf(box).hwndItem, SBIconNameComboWndFn);
    return box;
}

HWND CreateSizeBox(HWND bar, int x, int centerY, HFONT font) {
    const HWND box = CreateBox(bar, kIconBarSizeBox, 0, {x, centerY}, kSizeBoxWidth, font);
    Subclass(PartsOf(box).hwndItem, SBIconSizeComboWndFn);
    return box;
}

void AttachFaceList(HWND faceBox, const FontList& list) {
    const HWND window = PartsOf(faceBox).hwndList;
    // Set before the procedure is replaced, so that the new one finds the list from its first
    // message on.
    SetPropA(window, kParameterProperty, const_cast<FontList*>(&list));
    Subclass(window, SBIconNameListWndFn);
}

LRESULT CALLBACK SBIconNameComboWndFn(HWND edit, UINT message, WPARAM wParam, LPARAM lParam) {
    return HandleBoxKeys(IBM_NAMEKEY, edit, message, wParam, lParam);
}

LRESULT CALLBACK SBIconSizeComboWndFn(HWND edit, UINT message, WPARAM wParam, LPARAM lParam) {
    return HandleBoxKeys(IBM_SIZEKEY, edit, message, wParam, lParam);
}

// Searches are exact, so that the box never completes a typed name to another face.
LRESULT CALLBACK SBIconNameListWndFn(HWND list, UINT message, WPARAM wParam, LPARAM lParam) {
    const auto fonts = [&] { return static_cast<const FontList*>(GetPropA(list, kParameterProperty)); };
    char* const text = FromParam<char*>(lParam);
    switch (message) {
    case LB_GETTEXT:
    case LB_GETTEXTLEN: {
        if (!fonts() || (message == LB_GETTEXT && !text)) return 0;
        // The index is unsigned, so -1 arrives as a huge value and is refused here as well.
        if (wParam >= fonts()->Faces().size()) return LB_ERR;
        const std::string& name = fonts()->Faces()[wParam].Name;
        // Copies the terminator too, but the result leaves it out: "Arial" writes 6 bytes and
        // returns 5. The caller's buffer must have room for the terminator.
        if (message == LB_GETTEXT) std::memcpy(text, name.c_str(), name.size() + 1);
        return name.size();
    }
    case LB_FINDSTRING:
    // The start index in wParam is not used, and a name that is not found gives LB_ERR.
    case LB_FINDSTRINGEXACT: return fonts() && text ? fonts()->FindFace(text).value_or(LB_ERR) : LB_ERR;
    case WM_NCDESTROY: RemovePropA(list, kParameterProperty); break;
    }
    return CallClassProcedure(list, message, wParam, lParam);
}

} // namespace qvrtc
