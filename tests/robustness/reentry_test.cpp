// The parent answers each notification of a command in turn by destroying the window or replacing its
// document.
#include "tests/harness/surroundings.h"
#include "tests/robustness/failures.h"
#include "tests/robustness/stage.h"
#include "tests/robustness/steps.h"

namespace qvrtc::test {
namespace {

// Each test picks one answer, and Sweep repeats an action once for every notification it chooses
// to answer. The fixture keeps no handle to the window under test, because an answer may destroy
// it; Child asks the frame afresh each time.
class Reentry : public Stage {
protected:
    using Answer = std::function<void(HWND child)>;

    void SetUp() override { PutNativeFile(); }

    // Runs the action with the first notification answered, then the second, until there are no more.
    void Sweep(const std::function<void()>& prepare, const std::function<void()>& action,
               const Answer& answer) {
        // The start moves on with each sweep, so that a stride doesn't keep skipping the same
        // notifications. With a stride of 17, the first sweep answers numbers 0, 17 and 34, the
        // second 1, 18 and 35.
        for (int answered = sweeps_++ % Stride(kUsualStride); !HasFailure();
             answered += Stride(kUsualStride)) {
            ShowLife();
            prepare();
            int seen = 0;
            WORD answeredCode = 0;
            OnNotification = [&](HWND child, WORD code) {
                // Counting goes on after the answer, so notifications that the answer itself
                // causes are counted but not answered again.
                if (seen++ != answered) return;
                answeredCode = code;
                answer(child);
            };
            action();
            // Messages still in the queue belong to the action, so they are handled while the
            // answer is in place. It is taken away before the checks below, which cause
            // notifications of their own.
            PumpMessages();
            OnNotification = nullptr;
            // The action sent too few notifications to reach this one. If 17 is to be answered and
            // 17 were seen, they were numbers 0 to 16, and the sweep is finished.
            if (seen <= answered) return;

            SCOPED_TRACE(testing::Message() << "notification " << answered << ", code " << answeredCode);
            EXPECT_EQ(GetCapture(), nullptr);
            if (!Child()) continue;
            EXPECT_TRUE(AllPartsUsable(EngineIn(Child())));
            ExpectWorking(EngineIn(Child()));
        }
    }

    // A window that has survived one attempt serves for the next.
    void SweepSteps(OwnedWindow (Stage::*create)() const, std::span<const Step> steps, const Answer& answer) {
        const auto createChild = [&] { (this->*create)().Release(); };
        const auto fillChild = [&] {
            if (!Child()) createChild();
            ASSERT_TRUE(Send(EngineIn(Child()), SBM_LOADRTF, 0, kRtfFile));
            SetFocus(Child());
        };
        // Creation is swept first, with the old child destroyed before each round. Release lets
        // the new window outlive its owner object, so that Child can find it afterwards.
        Sweep([&] { DestroyWindow(Child()); }, createChild, answer);
        for (std::size_t index = 0; index < steps.size(); index += Stride(kUsualStepStride)) {
            const Step& step = steps[index];
            SCOPED_TRACE(step.Name);
            Sweep(
                fillChild, [&] { step.Run(Child()); }, answer);
        }
    }

    void SweepEngine(const Answer& answer) { SweepSteps(&Stage::NewEngine, EngineSteps(), answer); }
    void SweepControl(const Answer& answer) { SweepSteps(&Stage::NewControl, ControlSteps(), answer); }

private:
    static constexpr int kUsualStride = 17;
    static constexpr int kUsualStepStride = 5;

    HWND Child() const { return GetWindow(Frame, GW_CHILD); }

    // Counts the sweeps of one test; googletest makes a new fixture for each test, so it starts
    // from 0 there.
    int sweeps_ = 0;
};

TEST_F(Reentry, TheEngineIsDestroyed) {
    SweepEngine(DestroyWindow);
}

TEST_F(Reentry, TheEngineGetsANewDocument) {
    SweepEngine([](HWND engine) { Send(engine, SBM_NEWDOCUMENT); });
}

TEST_F(Reentry, TheEngineLoadsAnotherDocument) {
    SweepEngine([](HWND engine) { Send(engine, SBM_LOADRTF, 0, kRtfFile); });
}

TEST_F(Reentry, TheControlIsDestroyed) {
    SweepControl(DestroyWindow);
}

TEST_F(Reentry, TheControlGetsANewDocument) {
    SweepControl([](HWND control) { Send(control, RTCM_NEWDOCUMENT); });
}

} // namespace
} // namespace qvrtc::test
