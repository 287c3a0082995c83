/*
 * Sets and reads the control's properties the two ways a host can, by script name and by window
 * message. Before the window exists a script's value is stored in the object's fields, and
 * creating the window hands the stored values over. After that, reads and writes go to the window,
 * and the tests check that both ways agree. A table of numeric properties drives the broad tests,
 * while texts, units, colours and bars have tests of their own.
 */
#include "qvrtc/tool_icon_bar.h"
#include "support/gdi.h"
#include "tests/control/control_fixture.h"

namespace qvrtc::test {
namespace {

using Properties = ControlTest;

// Field is the key under which the object stores the value while there is no window. An Id of 0
// marks a property that has no message, so it is set by script only. No Value is 0, which lets a
// test tell a value that arrived from an empty answer.
const struct {
    const char* Name;
    int Field;
    VmType Type;
    LONG Value;
    UINT Id = 0;
} kNumbers[] = {
    {"BackColor", 14, VmType::Long, RGB(255, 255, 0), RTCP_BACKCOLOR},
    {"DisplayOnly", 35, VmType::Boolean, 1, RTCP_DISPLAYONLY},
    {"HScrollBar", 12, VmType::Boolean, 1},
    {"InputFieldBackColor", 21, VmType::Long, RGB(0, 255, 0), RTCP_INPUTFIELDBACKCOLOR},
    {"InputFieldNamesVisible", 23, VmType::Boolean, 1, RTCP_INPUTFIELDNAMESVISIBLE},
    {"InputFieldsVisible", 22, VmType::Boolean, 1, RTCP_INPUTFIELDSVISIBLE},
    {"MarginBottom", 33, VmType::Long, 400},
    {"MarginLeft", 30, VmType::Long, 500},
    {"MarginRight", 32, VmType::Long, 600},
    {"MarginTop", 31, VmType::Long, 700},
    {"PictureFrame", 17, VmType::Boolean, 1, RTCP_PICTUREFRAME},
    {"PopMenu", 28, VmType::Boolean, 1, RTCP_POPMENU},
    {"ReturnsVisible", 18, VmType::Boolean, 1, RTCP_RETURNSVISIBLE},
    {"RulerBar", 24, VmType::Boolean, 1, RTCP_RULERBAR},
    {"SpacesVisible", 19, VmType::Boolean, 1, RTCP_SPACESVISIBLE},
    {"TabBar", 25, VmType::Boolean, 1, RTCP_TABBAR},
    {"TabsVisible", 20, VmType::Boolean, 1, RTCP_TABSVISIBLE},
    {"ToolBar", 26, VmType::Boolean, 1, RTCP_TOOLBAR},
    {"UndoDepth", 29, VmType::Int, 9},
    {"VScrollBar", 13, VmType::Boolean, 1},
    {"WordWrap", 16, VmType::Boolean, 1, RTCP_WORDWRAP},
    {"Modified", 15, VmType::Boolean, 1},
};

TEST_F(Properties, SetEarlyTheyWaitInTheObjectAndReachTheWindow) {
    // The fields are emptied so that the count below covers only what this test stores: the
    // table's entries and three more. The refused Unit must add none.
    Object().Fields.clear();
    for (const auto& property : kNumbers) {
        EXPECT_FALSE(Set(property.Name, property.Value).Value) << property.Name;
        EXPECT_EQ(std::get<LONG>(Object().Fields[property.Field]), property.Value) << property.Name;
        // The value is stored but cannot be read back yet; without a window the answer is 0.
        EXPECT_EQ(Get(property.Name).Number(), 0) << property.Name;
    }
    Set("HeaderFooter", true);
    Set("DocumentName", "Report");
    Set("Pointer", "Cross!");
    EXPECT_EQ(Object().Fields.size(), std::size(kNumbers) + 3);
    EXPECT_EQ(Set("Unit", 2540).Number(), -1);
    EXPECT_FALSE(Get("Pointer").Text);

    Open();
    for (const auto& property : kNumbers) {
        const ScriptResult result = Get(property.Name);
        EXPECT_EQ(result.Number(), property.Value) << property.Name;
        EXPECT_EQ(result.Value->Type, property.Type) << property.Name;
    }
    EXPECT_EQ(Get("DocumentName").Text, "Report");
    EXPECT_EQ(Get("Pointer").Text, "CROSS!");
    // Once the window exists this property can no longer be changed, although the attempt is
    // answered with 0 and not with an error.
    EXPECT_EQ(Set("HeaderFooter", false).Number(), 0);
    EXPECT_TRUE(Get("HeaderFooter").Number());
}

TEST_F(Properties, ScriptsAndMessagesAgreeAndEachChangesOnlyItself) {
    Open();
    for (const auto& property : kNumbers) {
        SCOPED_TRACE(property.Name);
        // This gives 1 for UndoDepth and 0 for the others, which differs from the table's value in
        // all cases, so setting that value afterwards is a real change.
        const LONG other = property.Type == VmType::Int;
        EXPECT_EQ(Set(property.Name, other).Number(), 0);
        EXPECT_EQ(Get(property.Name).Number(), other);
        const ScriptResult refused = Set(property.Name, ScriptNull{});
        EXPECT_TRUE(refused.IsNull() && refused.Number() == -1);
        if (property.Id)
            Tell(RTCM_SETPROPERTY, property.Id, property.Value);
        else
            Set(property.Name, property.Value);
    }
    // Reading everything again after all the changes, and not inside the first loop, shows up a
    // property that altered another.
    for (const auto& property : kNumbers) {
        EXPECT_EQ(Get(property.Name).Number(), property.Value) << property.Name;
        EXPECT_EQ(Tell(RTCM_GETPROPERTY, property.Id), property.Id ? property.Value : 0) << property.Name;
    }
}

TEST_F(Properties, AWindowThatIsNoControlReadsAsEmptyAndRefusesAll) {
    // The object now holds the handle of a real window that is not the control, so testing for a
    // valid handle is not enough to pass. The true handle comes back at the end of the scope.
    const ScopedValue foreign(Object().Window, Parent);
    for (const auto& property : kNumbers) {
        EXPECT_EQ(Get(property.Name).Number(), 0) << property.Name;
        EXPECT_EQ(Set(property.Name, 1).Number(), -1) << property.Name;
    }
    EXPECT_EQ(Get("DocumentName").Text, "");
    EXPECT_EQ(Set("Pointer", "No!").Number(), -1);
}

TEST_F(Properties, TextsOfAnyLengthComeBackAndAUnitMustBePositive) {
    Open();
    const std::string name(1000, 'N');
    for (const char* property : {"DocumentName", "Pointer"}) {
        Set(property, name);
        EXPECT_EQ(Get(property).Text, name);
    }
    Tell(RTCM_SETPOINTERNAME, 0, "sizewe!");
    // The system cursor is found although the name is in lower case.
    EXPECT_EQ(Send<HCURSOR>(Engine(), SBM_SETCURSOR), LoadCursorA(nullptr, IDC_SIZEWE));

    EXPECT_EQ(Set("Unit", 0).Number(), -1);
    // The refused 0 leaves the former unit in place.
    EXPECT_EQ(Get("Unit").Number(), 1000);
    EXPECT_EQ(Set("Unit", 2540).Number(), 0);
    EXPECT_EQ(Tell(RTCM_GETPROPERTY, RTCP_UNIT), 2540);
}

// A script's int holds no more, but the creation block has room for it.
TEST_F(Properties, AnUndoDepthPastTheMostTheEngineKeepsGetsTheMost) {
    Open([](ControlCreateParams& params) { params.UndoDepth = 1000000; });
    EXPECT_EQ(Get("UndoDepth").Number(), 32767);
}

TEST_F(Properties, BackColorIsPaintedAndOnlyTheMessageConvertsHostColours) {
    Open();
    Set("BackColor", RGB(255, 255, 0));
    EXPECT_EQ(GetPixel(WindowDC(Engine()), 200, 100), RGB(255, 255, 0));
    // A script's host colour is kept as the plain number it is, whereas the message below looks up
    // the system colour and stores the result.
    Set("BackColor", LONG{kHostColorWorkspace});
    EXPECT_EQ(Get("BackColor").Number(), LONG{kHostColorWorkspace});
    Tell(RTCM_SETPROPERTY, RTCP_BACKCOLOR, kHostColorSystem | COLOR_HIGHLIGHT);
    EXPECT_EQ(COLORREF(Get("BackColor").Number()), GetSysColor(COLOR_HIGHLIGHT));
}

TEST_F(Properties, BarsAndScrollBarsAddedLaterFollowTheText) {
    Set("VScrollBar", false);
    OpenWith("\\b " + NumberedLines(100));
    Set("RulerBar", true);
    // Switching on a bar that is already there must not add a second one, which would push the
    // engine down to 32 instead of 16.
    Set("RulerBar", true);
    EXPECT_EQ(RectInParent(Engine()).top, 16);
    Set("RulerBar", false);
    EXPECT_FALSE(GetDlgItem(Window(), kControlRulerId));
    Set("ToolBar", true);
    // The text is bold, and a bar created after the text was loaded must still show its style.
    EXPECT_EQ(Send(GetDlgItem(Window(), kControlIconBarId), IBM_GETSTYLE), 1);

    Set("VScrollBar", true);
    PlaceCaret(100, 1);
    EXPECT_EQ(GetScrollPos(Engine(), SB_VERT), 100);
}

} // namespace
} // namespace qvrtc::test
