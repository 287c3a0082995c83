// Working a property sheet as its user does.
#pragma once

#include "support/combo_box.h"
#include "tests/control/control_fixture.h"
#include "tests/harness/modal.h"

#include <prsht.h>

namespace qvrtc::test {

class SheetTest : public ControlTest {
public:
    // Opens a sheet with that control message, lets the user loose on it and closes it with the button.
    LRESULT RunSheet(UINT message, int button, const std::function<void()>& user) {
        LRESULT answer = -1;
        test::WithDialog([&] { answer = Tell(message); },
                         [&](HWND sheet) {
                             Sheet = sheet;
                             user();
                             Send(sheet, WM_COMMAND, button);
                         });
        return answer;
    }

    HWND Page(int index) const {
        if (Send(Sheet, PSM_HWNDTOINDEX, Send(Sheet, PSM_GETCURRENTPAGEHWND)) != index)
            Send(Sheet, PSM_SETCURSEL, index);
        return Send<HWND>(Sheet, PSM_GETCURRENTPAGEHWND);
    }

    bool HasPage(int index) const { return Send(Sheet, PSM_INDEXTOPAGE, index); }
    bool Apply() const { return Send(Sheet, PSM_APPLY); }

    static void Choose(HWND page, int id, const std::string& text) {
        SelectItem(page, id, ComboFindExact(GetDlgItem(page, id), text).value_or(CB_ERR));
    }
    static bool Enabled(HWND page, int id) { return IsWindowEnabled(GetDlgItem(page, id)); }
    static bool Visible(HWND page, int id) { return IsWindowVisible(GetDlgItem(page, id)); }

    HWND Sheet = nullptr;
};

} // namespace qvrtc::test
