/*
 * Opens property sheets and keeps two window properties on a page: the block it edits, and a mark
 * that it has changed. A page attaches its block once, enters to get it back and leaves after each
 * message; the last message removes both properties. VmPageDefProc reports an edit to the sheet,
 * and WatchSheet, listening there, sets the mark.
 */
#include "qvrtc/host_pages.h"
#include "support/window.h"

#include <commctrl.h>

#include <algorithm>
#include <cstring>
#include <string>

extern "C" IMAGE_DOS_HEADER __ImageBase;

namespace qvrtc {
namespace {

constexpr char kBlockProperty[] = "VmPageBlock";
constexpr char kChangedProperty[] = "VmPageChanged";

// A sheet does not tell which of its pages have changed, so the VM listens in.
LRESULT CALLBACK WatchSheet(HWND sheet, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id, DWORD_PTR) {
    if (message == PSM_CHANGED) SetPropA(FromParam<HWND>(wParam), kChangedProperty, sheet);
    if (message == PSM_UNCHANGED) RemovePropA(FromParam<HWND>(wParam), kChangedProperty);
    if (message == WM_NCDESTROY) RemoveWindowSubclass(sheet, WatchSheet, id);
    return DefSubclassProc(sheet, message, wParam, lParam);
}

bool IsEdit(WORD code, HWND control) {
    // Clicking a push button changes no value, but a click on a check box or radio button does.
    if (code == BN_CLICKED)
        return !(Send(control, WM_GETDLGCODE) & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON));
    return code == EN_CHANGE || code == CBN_SELCHANGE || code == CBN_EDITCHANGE;
}

} // namespace

// With a child window as its parent, a sheet would leave the rest of the application enabled.
int WINAPI VmPropertySheet(const PROPSHEETHEADERA* header) {
    PROPSHEETHEADERA request{};
    // The caller's header may be shorter than this one; what it lacks stays zero.
    std::memcpy(&request, header, std::min<std::size_t>(header->dwSize, sizeof request));
    request.hwndParent = GetAncestor(header->hwndParent, GA_ROOT);
    // Cancelling gives 0 and a failure -1, so both come out as FALSE.
    return PropertySheetA(&request) > 0;
}

HINSTANCE WINAPI VmGetInstance() {
    // The linker places this symbol at the start of the module, and that address is the module's
    // handle.
    return reinterpret_cast<HINSTANCE>(&__ImageBase);
}

void* WINAPI VmPageAttach(HWND page, void* data) {
    // Every page of a sheet does this, but the same procedure and id leave just one subclass.
    SetWindowSubclass(GetParent(page), WatchSheet, 0, 0);
    SetPropA(page, kBlockProperty, data);
    return data;
}

void* WINAPI VmPageEnter(HWND page) {
    return GetPropA(page, kBlockProperty);
}

void WINAPI VmPageLeave(HWND page, UINT message) {
    if (message != WM_NCDESTROY) return;
    RemovePropA(page, kBlockProperty);
    RemovePropA(page, kChangedProperty);
}

INT_PTR WINAPI VmPageDefProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
    // Only a message from a control has its window in lParam.
    if (message == WM_COMMAND && lParam && IsEdit(HIWORD(wParam), FromParam<HWND>(lParam)))
        Send(GetParent(page), PSM_CHANGED, page);
    return message == WM_MEASUREITEM || message == WM_DRAWITEM;
}

BOOL WINAPI VmPageChanged(HWND page) {
    return GetPropA(page, kChangedProperty) != nullptr;
}

// This VM keeps its texts as pages show them.
void WINAPI VmPrepareText(char*) {}

void WINAPI VmPrepareNumberText(const char* text, char* prepared) {
    char separator[10] = "";
    GetProfileStringA("intl", "sDecimal", ".", separator, sizeof separator);
    std::string number = text;
    // With a decimal comma "3,5" becomes "3.5". An empty separator would be found at 0 and put a
    // point in front. The result is never longer than the text.
    if (const std::size_t at = number.find(separator); separator[0] && at != std::string::npos)
        number.replace(at, std::strlen(separator), ".");
    std::memcpy(prepared, number.c_str(), number.size() + 1);
}

} // namespace qvrtc
