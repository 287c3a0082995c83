#include "tests/harness/modal.h"

#include "support/dbcs.h"
#include "support/scope.h"
#include "support/window.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace qvrtc::test {
namespace {

struct Wait {
    const char* WindowClass;
    std::vector<HWND> Earlier;
    const ModalUser& User;
    bool Served = false;
};

Wait* innermostWait = nullptr;

std::vector<HWND> ShownPopups(const char* windowClass) {
    std::vector<HWND> shown;
    for (HWND window = nullptr; (window = FindWindowExA(nullptr, window, windowClass, nullptr));)
        if (IsWindowVisible(window)) shown.push_back(window);
    return shown;
}

void CALLBACK LookForPopup(HWND, UINT, UINT_PTR, DWORD) {
    Wait& wait = *innermostWait;
    for (const HWND window : ShownPopups(wait.WindowClass))
        if (std::ranges::count(wait.Earlier, window) == 0 && !std::exchange(wait.Served, true))
            wait.User(window);
}

bool IsComboBox(HWND window) {
    char name[16] = "";
    GetClassNameA(window, name, sizeof name);
    return MbEqualsNoCase(name, "ComboBox");
}

} // namespace

void WithPopup(const char* windowClass, const std::function<void()>& opener, const ModalUser& user) {
    Wait wait{windowClass, ShownPopups(windowClass), user};
    const ScopedValue waiting(innermostWait, &wait);
    const UINT_PTR timer = SetTimer(nullptr, 0, USER_TIMER_MINIMUM, LookForPopup);
    opener();
    KillTimer(nullptr, timer);
    EXPECT_TRUE(wait.Served) << "nothing was shown";
}

void WithDialog(const std::function<void()>& opener, const ModalUser& user) {
    WithPopup("#32770", opener, [&](HWND dialog) {
        user(dialog);
        PostMessageA(dialog, WM_CLOSE, 0, 0);
    });
}

void ClickButton(HWND dialog, int id) {
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(dialog, id))) << "button " << id;
    Send(GetDlgItem(dialog, id), BM_CLICK);
}

void TypeInto(HWND dialog, int id, const std::string& text) {
    const HWND control = GetDlgItem(dialog, id);
    const HWND edit = IsComboBox(control) ? FindWindowExA(control, nullptr, "Edit", nullptr) : control;
    SetFocus(edit);
    Send(edit, EM_SETSEL, 0, -1);
    if (text.empty()) Send(edit, WM_CLEAR);
    for (const char c : text) Send(edit, WM_CHAR, static_cast<unsigned char>(c));
}

void SelectItem(HWND dialog, int id, int index) {
    static_assert(CBN_SELCHANGE == LBN_SELCHANGE);
    const HWND control = GetDlgItem(dialog, id);
    EXPECT_NE(Send(control, IsComboBox(control) ? CB_SETCURSEL : LB_SETCURSEL, index), CB_ERR);
    SendCommandToParent(control, CBN_SELCHANGE);
}

std::string ItemText(HWND dialog, int id) {
    return WindowText(GetDlgItem(dialog, id));
}

} // namespace qvrtc::test
