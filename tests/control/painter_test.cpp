/*
 * Runs the control as it behaves when created with a painter context, where it serves a design
 * view instead of a form. The fixture opens a right-aligned word followed by one field, then
 * records what the control sends to the frame: status texts in Statuses and click records in
 * Clicks. Changes to the design itself are read from the painter object, through its save flag,
 * its computes and the count of view refreshes. The tests drive the engine with mouse and key
 * messages or call script functions, then compare these records with the text and the focus.
 */
#include "host/painter/painter_data.h"
#include "resources/control_ids.h"
#include "support/global_memory.h"
#include "tests/control/control_fixture.h"
#include "tests/harness/sample_pictures.h"

namespace qvrtc::test {
namespace {

using testing::ElementsAre;

class InThePainter : public ControlTest {
public:
    // The two callbacks are set before Reopen so that nothing sent while the control is being
    // created is missed.
    InThePainter() {
        Design.RedoView = [this] { ++Redone; };
        OnFrameMessage = [this](UINT message, WPARAM wParam, LPARAM lParam) {
            if (message == kPainterStatusMessage) Statuses.emplace_back(FromParam<const char*>(lParam));
            // The window property on the parent leads to a pointer to the record, hence the two
            // dereferences. The record is copied at once because the property goes away with the
            // control.
            if (message == WM_COMMAND && wParam == MAKEWPARAM(1, 0x18))
                Clicks.push_back(**GlobalView<const ClickRecord*>(GetPropA(Parent, "RTC_CLICK")));
        };
        Reopen();
    }

    // The old control goes first, so only one is open on the parent. BodyText and Painter are
    // plain pointers: the local string outlives the Open call, and Context lives as long as the
    // fixture.
    void Reopen() {
        DestroyWindow(Window());
        const std::string rtf = Rtf("\\qr word " + RtfField(Name));
        Open([&](ControlCreateParams& params) {
            params.Hosted = TRUE;
            params.BodyText = rtf.c_str();
            params.Painter = &Context;
        });
    }

    // The window is destroyed here, while Design and Context still exist, because the base
    // destructor runs only after these members are gone. The frame callback captures this object
    // and is dropped for the same reason.
    ~InThePainter() override {
        DestroyWindow(Window());
        OnFrameMessage = nullptr;
    }

    // At 300 characters the name is longer than a 255-character buffer could hold, so a cut in the
    // status text, the event argument or the pasted field would show.
    const std::string Name = std::string(300, 't');
    PainterObject Design;
    PainterContext Context{&Design, "Painter"};
    int Redone = 0;
    std::vector<std::string> Statuses;
    std::vector<ClickRecord> Clicks;
};

TEST_F(InThePainter, AClickIsDescribedAndItsRecordGoesWithTheControl) {
    PlaceCaret(1, 2);
    Send(Engine(), WM_LBUTTONUP);
    // The count is taken after the first click and so includes its record. A second click that
    // kept the old record beside the new one would raise it.
    const int blocks = CurrentVmMemoryUse().Blocks;
    Call("rtcInputFieldLocate", {0});
    Send(Engine(), WM_LBUTTONUP);
    EXPECT_EQ(CurrentVmMemoryUse().Blocks, blocks);

    EXPECT_THAT(Statuses, ElementsAre("Nothing Selected ", "Column: " + Name));
    ASSERT_EQ(Clicks.size(), 2u);
    const ClickRecord& text = Clicks[0];
    const ClickRecord& field = Clicks[1];
    EXPECT_TRUE(text.Control == Window() && text.Column == 1 && text.Alignment == 1 && !text.InField);
    EXPECT_EQ(LONG{text.Font.lfHeight}, 12);
    EXPECT_TRUE(text.BackColor == Params.BackColor);
    EXPECT_TRUE(field.InField && field.BackColor == Params.InputFieldBackColor);
    EXPECT_TRUE(Design.NeedsSave);
    EXPECT_EQ(GetFocus(), Frame);
    EXPECT_THAT(Raised(RTCN_BUTTONUP), testing::IsEmpty());

    DestroyWindow(Window());
    EXPECT_FALSE(GetPropA(Parent, "RTC_CLICK"));
}

TEST_F(InThePainter, AFieldIsNamedToTheParentAndAPictureKeepsTheFocus) {
    Call("rtcInputFieldLocate", {0});
    Press(VK_RETURN);
    ASSERT_EQ(Raised(RTCN_INPUTFIELDDBLCLK).size(), 1u);
    EXPECT_EQ(FromParam<const char*>(Raised(RTCN_INPUTFIELDDBLCLK)[0][0]), Name);

    PutFile("picture.bmp", QuarteredBitmapFile({20, 20}));
    PlaceCaret(1, 1);
    Call("rtcInsertPicture", {"picture.bmp"});
    PlaceCaret(1, 1);
    Send(Engine(), WM_LBUTTONUP);
    EXPECT_THAT(Statuses, ElementsAre("Bitmap Selected "));
    EXPECT_EQ(GetFocus(), Engine());
    Send(Engine(), WM_RBUTTONUP);
    EXPECT_EQ(GetFocus(), Frame);
}

TEST_F(InThePainter, WithoutItsModulesThePaintersFunctionsAreSkipped) {
    // Both rounds reopen the control, since the deletion at the end of a round takes the only
    // field away. One click is sent per round, which makes the two records expected after the
    // loop: clicks are still reported, but the deletion neither marks the design for saving nor
    // redoes the view.
    for (const int modulesFound : {0, 1}) {
        const ScopedVmFault fault(VmFault::Module, modulesFound);
        Reopen();
        WithDialog([this] { Tell(WM_COMMAND, IDM_PROPERTIES); },
                   [](HWND sheet) { Send(sheet, PSM_PRESSBUTTON, PSBTN_OK); });
        Call("rtcInputFieldLocate", {0});
        WithDialog([this] { Tell(WM_COMMAND, IDM_PROPERTIES); },
                   [](HWND sheet) { Send(sheet, PSM_PRESSBUTTON, PSBTN_OK); });
        Send(Engine(), WM_LBUTTONUP);
        Tell(WM_COMMAND, IDM_DELETE);
        EXPECT_EQ(Text(), "word ");
    }
    EXPECT_EQ(Clicks.size(), 2u);
    EXPECT_FALSE(Design.NeedsSave || Redone);
}

TEST_F(InThePainter, SelectionCommandsReportAndThePainterKeepsSomeKeys) {
    Tell(RTCM_SELECTLINEHEAD, 0, 0);
    Tell(RTCM_SELECTWORD);
    Tell(RTCM_SELECTALL);
    EXPECT_THAT(Statuses, ElementsAre("Nothing Selected ", "Text Selected ", "All Selected "));

    // Everything is still selected from the step before, so a cut carried out by the control would
    // empty the text. Ctrl+F2 would open the preview.
    for (const int key : {int{'X'}, int{'D'}, VK_F2}) Press(key, Ctrl);
    EXPECT_THAT(Text(), testing::StartsWith("word"));
    EXPECT_FALSE(Number("rtcIsPreview"));
}

TEST_F(InThePainter, DeletingAFieldDeletesItsComputeAndPastingEntersItsName) {
    Design.Computes[Name] = {};
    Call("rtcSelectTextAll");
    // The copy has to come before the deletion, which removes the only field. No field is left in
    // the text afterwards, so the one located at the end can only have come from the paste.
    Tell(RTCM_COPY);
    Call("rtcInputFieldLocate", {0});
    Tell(WM_COMMAND, IDM_DELETE);
    EXPECT_TRUE(Design.Computes.empty());
    EXPECT_EQ(Redone, 1);
    EXPECT_EQ(Text(), "word ");

    PutFile("other.txt", "other");
    Call("rtcInsertDocument", {"other.txt", true});
    EXPECT_TRUE(Design.NeedsSave);
    Tell(RTCM_PASTE);
    EXPECT_EQ(String("rtcInputFieldLocate", {0}), Name);
}

} // namespace
} // namespace qvrtc::test
