/*
 * Tests the dialogs for fonts, colours and backgrounds through the values they leave with the
 * caller. Font sizes are counted in quarter points, so 42 stands for 10,50 points. A font test may
 * open the dialog several times on one block, and each run then starts from what the one before it
 * left there. The colour dialog answers with the number of a swatch and writes the colour itself
 * through a pointer.
 */
#include "qvrtc/tool_dialogs.h"
#include "resources/tools_ids.h"
#include "support/combo_box.h"
#include "tests/harness/mouse.h"
#include "tests/tools/tool_test.h"
#include "tools/dialogs/color_dialogs.h"

namespace qvrtc::test {
namespace {

constexpr COLORREF kRed = RGB(255, 0, 0);

class FontDialog : public ToolTest {
public:
    // Returns the answer of the box, or -1 if the box never gave one.
    int Run(int button, const ModalUser& user) {
        int result = -1;
        WithDialog([&] { result = FontDialogBox(Parent, &Block); },
                   [&](HWND dialog) {
                       user(dialog);
                       ClickButton(dialog, button);
                   });
        return result;
    }

    FontDialogBlock Block{FormatOf("Liberation Sans", 42, kRed)};
};

TEST_F(FontDialog, AFaceChangeKeepsSizeAndColour) {
    const int result = Run(IDOK, [&](HWND dialog) {
        EXPECT_EQ(ItemText(dialog, IDC_FONT_SIZE), "10,50");
        SelectItem(dialog, IDC_FONT_FACE,
                   ComboFindExact(GetDlgItem(dialog, IDC_FONT_FACE), "Liberation Serif").value());
        ClickButton(dialog, IDC_FONT_BOLD);
        ClickButton(dialog, IDC_FONT_UNDERLINE);
        SaveScreenshot(dialog, "font_dialog");
        // Some pixel of the sample must have exactly the text colour, which shows that the sample
        // is drawn in the format's colour.
        EXPECT_THAT(PictureOf(WindowDC(GetDlgItem(dialog, IDC_FONT_SAMPLE)), {100, 60}).Pixels,
                    testing::Contains(kRed));
    });
    EXPECT_EQ(result, 1);
    const LOGFONTA& font = Block.Format.LogFont;
    EXPECT_STREQ(font.lfFaceName, "Liberation Serif");
    EXPECT_TRUE(font.lfWeight == FW_BOLD && font.lfUnderline && !font.lfItalic);
    EXPECT_EQ(Block.Format.Size, 42);
    EXPECT_EQ(Block.Format.Color, kRed);
}

TEST_F(FontDialog, SizesStopBelow127AndCancelChangesNothing) {
    // The order matters, as the block is carried from case to case: the refused 127 and -5 leave
    // the 42 of the fixture, while 126,75 is taken as 126,75 * 4 = 507.
    const std::pair<const char*, int> cases[] = {{"127", 42}, {"-5", 42}, {"126,75", 507}, {"12", 48}};
    for (const auto& [typed, size] : cases) {
        Run(IDOK, [&](HWND dialog) { TypeInto(dialog, IDC_FONT_SIZE, typed); });
        EXPECT_EQ(Block.Format.Size, size) << typed;
    }
    // Item 0 is another size than the 12 points in the block, so a Cancel that stored the
    // selection would show.
    EXPECT_EQ(Run(IDCANCEL, [](HWND dialog) { SelectItem(dialog, IDC_FONT_SIZE, 0); }), 0);
    EXPECT_EQ(Block.Format.Size, 48);
}

TEST_F(FontDialog, SwitchingScreenFontsOrStartingBlankTakesTheFirstSize) {
    Run(IDOK, [](HWND dialog) { ClickButton(dialog, IDC_FONT_SCREEN); });
    EXPECT_TRUE(Block.ScreenFonts);
    // The size falls back to 8 points, 32 quarters, instead of staying at 42; the face is kept.
    EXPECT_EQ(Block.Format.Size, 32);
    EXPECT_STREQ(Block.Format.LogFont.lfFaceName, "Liberation Sans");

    // Without a face and a size the dialog takes the first face of its list and 8 points. The red
    // given here is not kept either: the colour comes back as black.
    Block = {FormatOf("", 0, kRed)};
    std::string first;
    Run(IDOK, [&](HWND dialog) { first = ComboItemText(GetDlgItem(dialog, IDC_FONT_FACE), 0); });
    EXPECT_EQ(Block.Format.LogFont.lfFaceName, first);
    EXPECT_EQ(Block.Format.Size, 32);
    EXPECT_EQ(Block.Format.Color, 0u);
}

using FontDialogNoPrinter = FontDialog;

// The alias only gives the test a suite name of its own; the fixture is the same. 13 points are 13
// * 4 = 52 quarters.
TEST_F(FontDialogNoPrinter, TheFormatKeepsItsFace) {
    Run(IDOK, [](HWND dialog) {
        TypeInto(dialog, IDC_FONT_SIZE, "13");
        SelectItem(dialog, IDC_COLOR_GRID, 1);
    });
    EXPECT_STREQ(Block.Format.LogFont.lfFaceName, "Liberation Sans");
    EXPECT_EQ(Block.Format.Size, 52);
    EXPECT_EQ(Block.Format.Color, RGB(0x7F, 0, 0));
}

using ColorDialog = ToolTest;

TEST_F(ColorDialog, AnswersTheSwatchAndLeavesTheColourOnCancel) {
    COLORREF color = RGB(1, 2, 3);
    int result = 0;
    const auto open = [&] { result = ColorDialogBox(Parent, &color); };
    WithDialog(open, [](HWND dialog) {
        SaveScreenshot(dialog, "color_dialog");
        // Selected but never confirmed, so the caller's colour must stay as it was.
        SelectItem(dialog, IDC_COLOR_GRID, 0);
    });
    EXPECT_EQ(result, kColorDialogCancelled);
    EXPECT_EQ(color, RGB(1, 2, 3));

    // The starting colour, close to black, is not handed back unchanged: OK answers with swatch 15
    // and plain black.
    WithDialog(open, [](HWND dialog) { ClickButton(dialog, IDOK); });
    EXPECT_EQ(result, 15);
    EXPECT_EQ(color, 0u);

    WithDialog(open, [](HWND dialog) {
        const HWND grid = GetDlgItem(dialog, IDC_COLOR_GRID);
        // Five pixels in from the edges lies inside the top right swatch. The click selects it and
        // the double click closes the box, with no need for OK.
        const POINT topRight{ClientRect(grid).right - 5, 5};
        SendClick(grid, topRight);
        Send(grid, WM_LBUTTONDBLCLK, 0, MAKELPARAM(topRight.x, topRight.y));
    });
    EXPECT_EQ(result, 14);
    EXPECT_EQ(color, RGB(255, 255, 255));
}

TEST_F(ColorDialog, BackgroundsAreChosenApart) {
    BackgroundColors colors{RGB(255, 255, 255), kRed};
    WithDialog([&] { EXPECT_EQ(BgColorDialogBox(Parent, colors), 1); },
               [](HWND dialog) {
                   // Only the text background is chosen; the field background keeps its red.
                   SelectItem(dialog, IDC_BACKGROUND_TEXT, 2);
                   SaveScreenshot(dialog, "background_dialog");
                   ClickButton(dialog, IDOK);
               });
    EXPECT_EQ(colors.Text, RGB(255, 255, 0));
    EXPECT_EQ(colors.Field, kRed);
}

} // namespace
} // namespace qvrtc::test
