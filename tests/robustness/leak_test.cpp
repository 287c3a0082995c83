/*
 * Checks that using and destroying controls leaves the process holding what it held before.
 * UseAControl takes one control through editing, views, bars and saving, and the tests compare
 * holdings around such use. One test first shows that the measures react at all, without which an
 * empty difference would prove little.
 */
#include "qvrtc/object_blocks.h"
#include "tests/harness/surroundings.h"
#include "tests/robustness/failures.h"
#include "tests/robustness/holdings.h"
#include "tests/robustness/stage.h"

#include <cstdlib>

namespace qvrtc::test {
namespace {

constexpr int kUsualRounds = 2; // QVRTC_ROUNDS asks for more

class Leaks : public Stage {
protected:
    void UseAControl() const {
        const OwnedWindow window = NewControl();
        const HWND control = window.Get();
        Send(control, RTCM_SETCARETPOS, 3, 0);
        TypeText(control, "typed");
        Send(control, RTCM_SETCHARFORMAT, 1, RGB(0, 0, 255));
        Send(control, RTCM_INSERTPICTURE, 0, kBitmapFile);
        Send(control, RTCM_INSERTINPUTFIELD, FieldAttrEditable | FieldAttrVisible, "another");
        Send(control, RTCM_SELECTALL);
        // The clipboard still holds what was cut when the control goes, and CurrentHoldings
        // empties it before counting.
        for (const UINT command : {RTCM_CUT, RTCM_UNDO, RTCM_PASTE}) Send(control, command);
        PumpMessages();

        Send(control, RTCM_SETCARETPOS, 0, 0);
        TypeText(control, "in the field editor");
        EXPECT_TRUE(Send(GetDlgItem(control, kEngineId), SBM_GETREADONLY));
        // Return goes to whichever window has the focus, not to the engine by its handle.
        PressKey(GetFocus(), VK_RETURN);

        for (const UINT view : {RTCM_SHOWHEADFOOT, RTCM_PREVIEW}) {
            EXPECT_EQ(Send(control, view, TRUE), 1);
            PumpMessages();
            Send(control, view, FALSE);
        }
        for (const UINT bar : {RTCP_TOOLBAR, RTCP_RULERBAR, RTCP_TABBAR})
            for (const BOOL shown : {FALSE, TRUE}) Send(control, RTCM_SETPROPERTY, bar, shown);
        PumpMessages();
        EXPECT_EQ(Send(control, RTCM_SAVEDOCUMENT, 0, "saved.rtf"), 1);
    }
};

TEST_F(Leaks, EveryMeasureSeesOne) {
    // Comes before the baseline, so that what a first engine sets up for good is already counted
    // in it.
    NewEngine();
    const Holdings before = CurrentHoldings();
    EXPECT_EQ(ChangesSince(before), Holdings());

    const OwnedWindow control = NewControl();
    Holdings changes = ChangesSince(before);
    // Set by hand, as a live control is not expected to cause one. Any other measure that did not
    // move was dropped by ChangesSince, reads as 0 here and fails.
    changes["bad VM frees"] = 1;
    for (const auto& [name, count] : before) EXPECT_GT(changes[name], 0) << name;
}

TEST_F(Leaks, ControlsLeaveNothingBehind) {
    const char* asked = std::getenv("QVRTC_ROUNDS");
    // Text that is not a number gives 0 rounds, and then only the warm-up runs.
    const int rounds = asked ? std::atoi(asked) : kUsualRounds;

    // The first uses fill caches, the system's among them.
    UseAControl();
    UseAControl();
    const Holdings before = CurrentHoldings();
    for (int round = 1; round <= rounds && !HasFailure(); ++round) {
        UseAControl();
        ShowLife();
    }
    EXPECT_EQ(ChangesSince(before), Holdings());
}

} // namespace
} // namespace qvrtc::test
