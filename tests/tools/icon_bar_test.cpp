/*
 * Tests the icon bar as its owner sees it: clicks and keys must end in the right notification, and
 * the getters must then answer with the new value. Values set by message move the buttons without
 * notifying. Reported hands over the codes gathered since its last call, so each check covers only
 * the steps since the previous one. The bar starts with Liberation Sans in red at 12 points, or 48
 * quarter points. At the end the conversions of font sizes and the list of faces are tested
 * without a window.
 */
#include "qvrtc/para_format.h"
#include "qvrtc/tool_button_group.h"
#include "qvrtc/tool_icon_bar.h"
#include "resources/tools_ids.h"
#include "support/combo_box.h"
#include "tests/harness/mouse.h"
#include "tests/tools/tool_test.h"
#include "tools/fonts/font_list.h"

namespace qvrtc::test {
namespace {

constexpr COLORREF kRed = RGB(255, 0, 0);

class IconBar : public ToolTest {
public:
    IconBar() {
        Create(kIconBarClass, {640, 32});
        const CharFormat format = FormatOf("Liberation Sans", 48, kRed);
        Tell(IBM_SETFORMAT, 1, &format);
    }

    HWND Child(int id) const { return GetDlgItem(Tool, id); }
    LRESULT Current(int group) const { return Send(Child(group), BTNM_GETCURRENT); }
    // Buttons are 21 pixels apart, so column 2 is clicked at x = 52. The height matters in groups
    // with two rows: 6 hits the upper row and 20 the lower one.
    void ClickItem(int group, int column, int y = 12) const {
        SendClick(Child(group), {10 + 21 * column, y});
    }

    CharFormat Format() const {
        CharFormat format{};
        Tell(IBM_GETFORMAT, 0, &format);
        return format;
    }

    static void Press(int key) {
        // Taken once, because the key down can move the focus and the key up belongs to the same
        // window. The keys are sent and not posted, so they do not pass through a message loop.
        const HWND focus = GetFocus();
        Send(focus, WM_KEYDOWN, key);
        Send(focus, WM_KEYUP, key);
    }
};

TEST_F(IconBar, ClicksAreReportedWithTheEnginesValues) {
    ClickItem(kIconBarStyleGroup, 0);
    ClickItem(kIconBarStyleGroup, 1);
    // Superscript has a group of its own but lands in the same set of style bits as bold and
    // italic.
    ClickItem(kIconBarScriptGroup, 0, 6);
    EXPECT_EQ(Tell(IBM_GETSTYLE), kStyleBold | kStyleItalic | kStyleSuperscript);
    ClickItem(kIconBarAlignmentGroup, 1);
    EXPECT_EQ(Tell<Alignment>(IBM_GETALIGNMENT), Alignment::Center);
    ClickItem(kIconBarSpacingGroup, 2);
    EXPECT_EQ(Tell<Spacing>(IBM_GETSPACING), Spacing::Double);
    ClickItem(kIconBarTabKindGroup, 0, 20);
    EXPECT_EQ(Tell<TabKind>(IBM_GETTABKIND), TabKind::Decimal);
    ClickItem(kIconBarMarksGroup, 0);
    EXPECT_EQ(Tell(IBM_GETSHOWMARKS), 1);
    Tell(WM_RBUTTONDBLCLK);
    EXPECT_THAT(Reported(), ElementsAre(IBN_STYLE, IBN_STYLE, IBN_STYLE, IBN_ALIGNMENT, IBN_SPACING,
                                        IBN_TABKIND, IBN_SHOWMARKS, IBN_DBLCLK));
    SaveScreenshot(Tool, "icon_bar");
    Send(Child(kIconBarFaceBox), CB_SHOWDROPDOWN, TRUE);
    SaveScreenshot(Parent, "icon_bar_faces");
    Tell(IBM_CLOSEDROPDOWNS);
    EXPECT_FALSE(Send(Child(kIconBarFaceBox), CB_GETDROPPEDSTATE));
}

TEST_F(IconBar, SettersMoveTheButtonsSilently) {
    const Picture fresh = Screen();
    Tell(IBM_SETSTYLE, kStyleSubscript);
    // Replaces the whole style: the subscript set just before is gone, while underline and
    // superscript show in their two groups.
    Tell(IBM_SETSTYLE, kStyleUnderline | kStyleSuperscript);
    EXPECT_TRUE(Send(Child(kIconBarStyleGroup), BTNM_GETPRESSED, 2));
    EXPECT_TRUE(Send(Child(kIconBarScriptGroup), BTNM_GETPRESSED, 0));
    EXPECT_FALSE(Send(Child(kIconBarScriptGroup), BTNM_GETPRESSED, 1));
    Tell(IBM_SETALIGNMENT, Alignment::Right);
    // There is no button for 9. The group keeps showing the right alignment, but the getter still
    // answers with the value as it was set.
    Tell(IBM_SETALIGNMENT, 9);
    EXPECT_EQ(Current(kIconBarAlignmentGroup), 2);
    EXPECT_EQ(Tell(IBM_GETALIGNMENT), 9);
    Tell(IBM_SETSPACING, 1);
    Tell(IBM_SETTABKIND, 3);
    Tell(IBM_SETSHOWMARKS, 1);
    EXPECT_EQ(Current(kIconBarSpacingGroup), 1);
    EXPECT_EQ(Current(kIconBarTabKindGroup), 3);

    // Back at zero everywhere, the bar must look exactly as it did at the start, and none of the
    // setters may have notified.
    for (const UINT setter :
         {IBM_SETSTYLE, IBM_SETALIGNMENT, IBM_SETSPACING, IBM_SETTABKIND, IBM_SETSHOWMARKS})
        Tell(setter, 0);
    Tell(IBM_SETFONTMODE, 1);
    EXPECT_TRUE(Screen() == fresh);
    EXPECT_THAT(Reported(), IsEmpty());
}

TEST_F(IconBar, ATypedSizeCountsAtEnterUnlessItIsOutOfRange) {
    TypeInto(Tool, kIconBarSizeBox, "10,5");
    EXPECT_THAT(Reported(), IsEmpty());
    Press(VK_RETURN);
    EXPECT_THAT(Reported(), ElementsAre(IBN_SIZE));
    // Enter also rewrites the text in the standard form, with two decimals.
    EXPECT_EQ(ItemText(Tool, kIconBarSizeBox), "10,50");

    // Each refused text leaves the 42 from 10,5 in place and reports nothing, even the number too
    // large for an integer.
    for (const char* refused : {"200", "128", "0", "abc", "99999999999999999999"}) {
        TypeInto(Tool, kIconBarSizeBox, refused);
        Press(VK_RETURN);
        EXPECT_EQ(Format().Size, 42) << refused;
    }
    EXPECT_THAT(Reported(), IsEmpty());
    SelectItem(Tool, kIconBarSizeBox, 0);
    EXPECT_THAT(Reported(), ElementsAre(IBN_SIZE));
    EXPECT_EQ(Format().Size, 32);
    EXPECT_EQ(Format().Color, kRed);
    EXPECT_STREQ(Format().LogFont.lfFaceName, "Liberation Sans");
}

TEST_F(IconBar, AFaceCountsWhenPickedButNotWhileBrowsing) {
    const HWND box = Child(kIconBarFaceBox);
    SetFocus(box);
    Send(box, CB_SHOWDROPDOWN, TRUE);
    // With the list open, an arrow key changes the text shown but not the format. Only leaving the
    // box with Tab makes the choice count.
    Press(VK_DOWN);
    const std::string browsed = WindowText(box);
    EXPECT_NE(browsed, "Liberation Sans");
    EXPECT_THAT(Reported(), IsEmpty());
    Press(VK_TAB);
    EXPECT_THAT(Reported(), ElementsAre(IBN_FACE));
    EXPECT_EQ(Format().LogFont.lfFaceName, browsed);
    // The focus is in the edit field inside the size box, so its parent is compared.
    EXPECT_EQ(GetParent(GetFocus()), Child(kIconBarSizeBox));

    for (int face = 0; face < Send(box, CB_GETCOUNT); ++face) {
        SelectItem(Tool, kIconBarFaceBox, face);
        EXPECT_THAT(Reported(), ElementsAre(IBN_FACE));
        EXPECT_EQ(Format().LogFont.lfFaceName, ComboItemText(box, face));
        EXPECT_EQ(Format().Size, 48);
    }
    EXPECT_EQ(Send(box, CB_FINDSTRING, -1, "Liberation"), CB_ERR);
}

TEST_F(IconBar, AnUnknownFaceIsTakenByNameAndBackspaceDeletesOnce) {
    TypeInto(Tool, kIconBarFaceBox, std::string(40, 'x') + "y");
    // Posted, unlike in Press, so that the key goes through the message loop. One letter may go,
    // the y, and not two.
    PostMessageA(GetFocus(), WM_KEYDOWN, VK_BACK, 0);
    PumpMessages();
    EXPECT_EQ(ItemText(Tool, kIconBarFaceBox), std::string(40, 'x'));
    Press(VK_RETURN);
    // A LOGFONTA has room for 31 characters and the closing zero, so the rest of the name is cut
    // off.
    EXPECT_EQ(Format().LogFont.lfFaceName, std::string(31, 'x'));
}

TEST_F(IconBar, AFormatWithoutASizeGetsItFromItsHeight) {
    CharFormat format = FormatOf("Elsewhere", 0);
    // A height of 13 pixels at 96 to the inch is 13 * 72 / 96 = 9,75 points.
    format.LogFont.lfHeight = -13;
    Tell(IBM_SETFORMAT, 0, &format);
    EXPECT_EQ(ItemText(Tool, kIconBarSizeBox), "9,75");
    EXPECT_EQ(ItemText(Tool, kIconBarFaceBox), "Elsewhere");
    EXPECT_EQ(Tell(IBM_GETFACEFLAG), 1);
}

TEST_F(IconBar, OnlyAConfirmedColourIsKeptAndReported) {
    Tell(IBM_SETCOLOR, 0, kRed);
    for (const int button : {IDCANCEL, IDOK}) {
        // The click itself opens the modal colour box and returns only when that closes. Cancel
        // comes first, while the red is still there to be kept, and adds no notification.
        WithDialog([&] { ClickItem(kIconBarColorGroup, 0); },
                   [&](HWND dialog) {
                       SelectItem(dialog, IDC_COLOR_GRID, 8);
                       ClickButton(dialog, button);
                   });
        EXPECT_EQ(Tell<COLORREF>(IBM_GETCOLOR), button == IDOK ? RGB(0, 0, 255) : kRed);
    }
    EXPECT_THAT(Reported(), ElementsAre(IBN_COLOR));
}

TEST_F(IconBar, AChangeOfPrinterListsTheFacesAgainAndKeepsTheOneShown) {
    const HWND box = Child(kIconBarFaceBox);
    const LRESULT faces = Send(box, CB_GETCOUNT);
    // Taking one face out makes a new listing visible: the count stays short after the first two
    // messages and is full again only after the one that names the Windows section.
    Send(box, CB_DELETESTRING, faces - 1);
    Tell(WM_WININICHANGE, 0, "intl");
    Tell(WM_WININICHANGE);
    EXPECT_EQ(Send(box, CB_GETCOUNT), faces - 1);
    Tell(WM_WININICHANGE, 0, "Windows");
    EXPECT_EQ(Send(box, CB_GETCOUNT), faces);
    EXPECT_EQ(WindowText(box), "Liberation Sans");
    EXPECT_EQ(ItemText(Tool, kIconBarSizeBox), "12");
}

TEST_F(IconBar, TheClickThatActivatesTheApplicationPressesNoButton) {
    const auto answer = [&] {
        return Send(Child(kIconBarStyleGroup), WM_MOUSEACTIVATE, Parent,
                    MAKELPARAM(HTCLIENT, WM_LBUTTONDOWN));
    };
    EXPECT_EQ(answer(), MA_ACTIVATE);
    const OwnedWindow other(
        CreateWindowA("Static", "", WS_POPUP | WS_VISIBLE, 0, 0, 20, 20, nullptr, nullptr, nullptr, nullptr));
    SetActiveWindow(other.Get());
    EXPECT_EQ(answer(), MA_ACTIVATEANDEAT);
    MSG click{};
    // The button swallows the activating click, but a button down is left in the queue for the bar
    // itself.
    EXPECT_TRUE(PeekMessageA(&click, Tool, WM_LBUTTONDOWN, WM_LBUTTONDOWN, PM_REMOVE));
}

using IconBarDbcs = IconBar;

TEST_F(IconBarDbcs, ALongFaceNameIsCutBetweenItsCharacters) {
    // Twenty characters of two bytes each. A cut at 31 bytes would leave half a character, so the
    // name must end after 15 whole ones, at 30 bytes.
    std::string name;
    while (name.size() < 40) name += "\x83\x5C";
    SetWindowTextA(Child(kIconBarFaceBox), name.c_str());
    SetFocus(Child(kIconBarFaceBox));
    Press(VK_RETURN);
    EXPECT_EQ(Format().LogFont.lfFaceName, name.substr(0, 30));
}

using IconBarNoPrinter = IconBar;

TEST_F(IconBarNoPrinter, TheFormatKeepsItsFaceThroughASizeChange) {
    TypeInto(Tool, kIconBarSizeBox, "14");
    Press(VK_RETURN);
    EXPECT_EQ(Format().Size, 56);
    EXPECT_STREQ(Format().LogFont.lfFaceName, "Liberation Sans");
}

TEST(FontSizes, ConvertBetweenPixelsAndQuarterPoints) {
    // 40 quarters are 10 points, or 13,33 pixels, rounded to 13. The way back gives 39 and not 40,
    // so a size does not always survive the round trip.
    EXPECT_EQ(SizeToHeight(96, 40), 13);
    EXPECT_EQ(HeightToSize(96, 13), 39);
    EXPECT_EQ(HeightToSize(600, 100), 48);
}

TEST(FontSizes, RasterFacesOfferTheirOwnSizesAndScriptsNameTheirFace) {
    FontList list;
    // Calls the enumeration callbacks directly, as Windows would for a raster font, so the result
    // does not depend on the installed fonts.
    const auto report = [&](const std::string& face, int height, BYTE charSet) {
        LOGFONTA font = FormatOf(face, 0).LogFont;
        font.lfHeight = height;
        font.lfCharSet = charSet;
        const TEXTMETRICA metrics{};
        EnumFuncFonts(&font, &metrics, RASTER_FONTTYPE, ToParam(&list));
        EnumFuncSizes(&font, &metrics, RASTER_FONTTYPE, ToParam(&list));
    };
    const std::string longName(28, 'n');
    report("Dots", 24, EASTEUROPE_CHARSET);
    report(longName, 16, GREEK_CHARSET);
    report("Dots", 24, ANSI_CHARSET);
    // Dots came twice but counts once. The heights 24 and 16 are offered as 72 and 48 quarter
    // points, smallest first and without repeats.
    EXPECT_EQ(list.Faces().size(), 2u);
    EXPECT_THAT(list.OfferedSizes(), ElementsAre(48, 72));

    CharFormat format = FormatOf("Before", 40);
    format.LogFont.lfItalic = TRUE;
    // Offered size 1 is the 72 of Dots. The face takes the ending of the script reported first,
    // and the italic of the format stays.
    list.ApplyOfferedSize(1, format);
    EXPECT_STREQ(format.LogFont.lfFaceName, "Dots CE");
    EXPECT_TRUE(format.LogFont.lfItalic);
    list.ApplyOfferedSize(0, format);
    // 28 letters leave room for only three more, and this face keeps its bare name.
    EXPECT_EQ(format.LogFont.lfFaceName, longName);
}

} // namespace
} // namespace qvrtc::test
