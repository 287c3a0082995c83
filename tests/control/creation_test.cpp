/*
 * Checks what the control makes of its creation parameters and of the properties set beforehand:
 * where the bars go, which text each band gets, which values are resolved, and when creation has
 * to fail. The tests pass their texts by adjusting the parameters inside Open. The control writes
 * resolved values back into the same block, which the fixture keeps as Params for the comparisons.
 */
#include "qvrtc/tool_icon_bar.h"
#include "tests/control/control_fixture.h"
#include "tests/harness/sample_pictures.h"

namespace qvrtc::test {
namespace {

using Creation = ControlTest;

TEST_F(Creation, StacksTheBarsLoadsTheBandsAndAnswersThroughTheBlock) {
    for (const char* property : {"ToolBar", "RulerBar", "TabBar", "HeaderFooter"}) Set(property, true);
    Set("BackColor", LONG{kHostColorButtonFace});
    const std::string body = Rtf("body"), header = Rtf("head"), footer = Rtf("foot");
    ASSERT_TRUE(Open([&](ControlCreateParams& params) {
        // Overrides the inches that Open has filled in and leaves the choice to the control, which
        // follows the Windows measurement setting.
        params.Unit = 0;
        params.BodyText = body.c_str();
        params.HeaderText = header.c_str();
        params.FooterText = footer.c_str();
    }));

    // The bars stack without gaps: 32 pixels for the icon bar, then 16 each for the ruler and the
    // tab bar, so the engine starts at 64.
    for (const auto& [id, top] : {std::pair<int, int>{kControlIconBarId, 0},
                                  {kControlRulerId, 32},
                                  {kControlTabBarId, 48},
                                  {kEngineId, 64}})
        EXPECT_EQ(RectInParent(GetDlgItem(Window(), id)).top, top) << id;
    // The engine reaches one pixel below the control's own bottom edge.
    EXPECT_EQ(RectInParent(Engine()).bottom, kPlace.bottom + 1);
    EXPECT_EQ(Params.BackColor, GetSysColor(COLOR_BTNFACE));
    EXPECT_EQ(Params.Unit, GetProfileIntA("intl", "iMeasure", 1) == 1 ? kUnitsInch : kUnitsMetric);
    EXPECT_EQ(Get("Unit").Number(), Params.Unit);
    EXPECT_FALSE(Get("Modified").Number());

    EXPECT_EQ(Text(), "body");
    Tell(RTCM_SELECTHEADER);
    EXPECT_EQ(Text(), "head");
    Tell(RTCM_SELECTFOOTER);
    EXPECT_EQ(Text(), "foot");
}

TEST_F(Creation, ADocumentFileKeepsTheOtherProperties) {
    PutFile("letter.rtf", Rtf("from a file"));
    Set("WordWrap", false);
    Set("DisplayOnly", true);
    Set("TabsVisible", true);
    Set("UndoDepth", 7);
    // Loading from a file must not put the properties set above back to defaults.
    Open([](ControlCreateParams& params) { params.DocumentFile = "letter.rtf"; });
    EXPECT_EQ(Text(), "from a file");
    EXPECT_FALSE(Get("WordWrap").Number());
    EXPECT_TRUE(Send(Engine(), SBM_GETDISPLAYONLY));
    EXPECT_TRUE(Get("TabsVisible").Number());
    EXPECT_EQ(Get("UndoDepth").Number(), 7);
}

TEST_F(Creation, ADisplayOnlyControlStillGetsItsTexts) {
    Set("DisplayOnly", true);
    OpenWith("to be read");
    EXPECT_EQ(Text(), "to be read");
    EXPECT_THAT(String("rtcCopyRTF", {false}), testing::HasSubstr("to be read"));
    EXPECT_TRUE(Send(Engine(), SBM_GETDISPLAYONLY));
}

TEST_F(Creation, FailsCleanlyWithoutABlockOrWithoutMemory) {
    EXPECT_FALSE(CreateWindowA(kControlClass, "", WS_CHILD, 0, 0, 9, 9, Parent, nullptr, nullptr, nullptr));
    Set("DocumentName", "name");
    // Allows a growing number of allocations before one fails. With 0 or 1 there is no window;
    // from 2 on it opens even though a later allocation may fail. The fixture's memory check then
    // covers what the failed attempts took.
    for (int successes = 0; successes < 6; ++successes) {
        const ScopedVmFault fault(VmFault::Allocation, successes);
        EXPECT_EQ(Open() != nullptr, successes >= 2) << successes;
        DestroyWindow(Window());
    }
}

TEST_F(Creation, ShowsALetter) {
    for (const char* property : {"ToolBar", "RulerBar", "TabBar"}) Set(property, true);
    OpenWith(R"(\qc{\b\fs40 Greetings}\par\pard\li720\tx2880 Dear )" + RtfField("name") +
             R"(,\par here is {\i italic}, {\ul underlined} and {\cf1 red}\tab text.\par )");
    Call("rtcInputFieldChangeData", {"name", "Ada Lovelace"});
    PutFile("picture.bmp", QuarteredBitmapFile({80, 60}));
    PlaceCaret(4, 1);
    EXPECT_EQ(Number("rtcInsertPicture", {"picture.bmp"}), 0);
    // In "here is italic" the word "italic" fills columns 9 to 14, so the icon bar must show the
    // style of that word.
    Call("rtcSelectText", {3, 9, 3, 14});
    SaveScreenshot(Frame, "control");
    EXPECT_EQ(Send(GetDlgItem(Window(), kControlIconBarId), IBM_GETSTYLE), Tell(RTCM_GETCHARSTYLE));
}

using CreationWithNoPrinter = ControlTest;

TEST_F(CreationWithNoPrinter, EditsButRefusesToPrint) {
    Set("MarginRight", 750);
    OpenWith("text");
    EXPECT_EQ(Text(), "text");
    // Switching preview on and off without a printer must not disturb the margins.
    Call("rtcPreview", {true});
    Call("rtcPreview", {false});
    EXPECT_EQ(Get("MarginRight").Number(), 750);
    EXPECT_EQ(Number("rtcPrint", {1, "", true, false}), -1);
}

} // namespace
} // namespace qvrtc::test
