// Painting, batch updates, status texts and the view-state stack.
#include "engine/layout/view/cursor_shape.h"
#include "engine/layout/view/drawing.h"
#include "engine/layout/view/system_caret.h"
#include "engine/storage/record_pool.h"
#include "qvrtc/char_format.h"
#include "support/module.h"
#include "tests/harness/editor.h"

#include <gmock/gmock.h>

namespace qvrtc::test {
namespace {

constexpr COLORREF kYellow = RGB(255, 255, 0);

std::string NumberedLines(int count) {
    std::string text;
    for (int i = 0; i < count; ++i) text += "line " + std::to_string(i) + "\n";
    return text;
}

// A black bitmap of the size of the view.
struct Sheet {
    // Has to stay above Dc, which is built with this bitmap and is destroyed before it. The
    // screen's DC gives the bitmap the screen's colour format, so pictures of both can be
    // compared.
    Bitmap Image{CreateCompatibleBitmap(WindowDC(nullptr), Editor::kUsualSize.cx, Editor::kUsualSize.cy)};
    BitmapDC Dc{nullptr, Image.Get()};

    Picture Look() const { return PictureOf(Dc, Editor::kUsualSize); }
};

TEST(Painting, AGivenDcAndADrawingTargetGetWhatTheWindowShows) {
    Editor editor(Editor::kUsualStyle | SBS_HEADFOOT);
    editor.SetText(NumberedLines(40));
    // Extends a selection, so that the comparison covers highlighted text as well. The assertion
    // below makes sure that the view is filled far enough for it to mean something.
    editor.Press(VK_UP, Shift, 3);
    const Picture shown = editor.Screen();
    ASSERT_GT(shown.Ink().bottom, 250);

    const Sheet given, target;
    editor.Send(WM_PAINT, static_cast<HDC>(given.Dc));
    EXPECT_EQ(given.Look(), shown);

    editor.Send(SBM_SETDRAWTARGET, static_cast<HDC>(target.Dc));
    editor.Send(SBM_PAINTTARGET);
    EXPECT_EQ(target.Look(), shown);
    // While a target is set, painting goes there: the jump to the start leaves the window's pixels
    // as they were. The target must then match what the window shows once it has been released and
    // repainted.
    editor.Send(SBM_CARETTOSTART);
    EXPECT_EQ(editor.Screen(), shown);
    editor.Send(SBM_SETDRAWTARGET, 0);
    EXPECT_EQ(target.Look(), editor.Repainted());

    // A DC that has an origin of its own.
    editor.Send(SBM_SETVIEWORIGIN, 1, MAKELONG(30, 10));
    // The same picture is made in two ways: by moving the view's origin by 30 and 10, and, with
    // that undone, by giving the DC such an origin.
    const Picture shifted = editor.Repainted();
    editor.Send(SBM_SETVIEWORIGIN, 1, 0);
    const Sheet moved;
    SetViewportOrgEx(moved.Dc, 30, 10, nullptr);
    editor.Send(WM_PAINT, static_cast<HDC>(moved.Dc));
    EXPECT_EQ(moved.Look(), shifted);

    // The target gets the text also while the window itself is covered.
    const Picture uncovered = editor.Repainted();
    for (const UINT cover : {SBM_TOGGLEPREVIEW, SBM_LAYOUTPANES}) {
        SCOPED_TRACE(cover);
        // A fresh sheet for each round, since a used one would still hold the right picture from
        // the round before.
        const Sheet covered;
        editor.Send(SBM_SETDRAWTARGET, static_cast<HDC>(covered.Dc));
        ASSERT_TRUE(editor.Send(cover, 1));
        editor.Send(WM_PAINT);
        EXPECT_EQ(covered.Look(), uncovered);
        editor.Send(cover, 0);
        editor.Send(SBM_SETDRAWTARGET, 0);
    }
}

TEST(Painting, TheBackgroundIsGreyOrTheParentsAndTheOriginShiftsTheText) {
    Editor editor;
    editor.Type("Text");
    // Measured with the origin at 0, as the base for the shifted rectangles below.
    const RECT ink = editor.Screen().Ink();
    const Brush yellow(CreateSolidBrush(kYellow));
    editor.BackBrush = yellow.Get();
    editor.Send(SBM_SETVIEWORIGIN, 1, MAKELONG(30, 10));
    // Ink is measured against the background colour, so finding the text at the expected place
    // also shows that the parent's brush was used.
    const RECT shifted = editor.Screen().Ink(kYellow);
    EXPECT_NEAR(shifted.left, ink.left + 30, 1);
    EXPECT_NEAR(shifted.bottom, ink.bottom + 10, 1);

    editor.Send(SBM_SETGRAYBACKGROUND, 1);
    EXPECT_NEAR(editor.Screen().Ink(RGB(192, 192, 192)).right, shifted.right, 1);
    // An origin beyond the window leaves no room for text. The rectangle ends at 0 and does not
    // turn negative.
    editor.Send(SBM_SETVIEWORIGIN, 1, MAKELONG(900, 900));
    EXPECT_EQ(editor.Engine().TextRect.right, 0);
}

TEST(Painting, ShrinkingKeepsTheCaretLineInSight) {
    Editor editor;
    editor.SetText(NumberedLines(40));
    editor.Resize({600, 100});
    EXPECT_EQ(editor.Engine().CaretY + editor.Engine().CaretHeight, 100);
    // Neither size is taken over, the one sent while minimised nor the one with a width of 32000.
    // Both carry a height of 50, but the text rectangle keeps its bottom at 100.
    editor.Send(WM_SIZE, SIZE_MINIMIZED, MAKELPARAM(50, 50));
    editor.Send(WM_SIZE, SIZE_RESTORED, MAKELPARAM(32000, 50));
    EXPECT_EQ(editor.Engine().TextRect.bottom, 100);
}

TEST(Painting, GrayTextStaysInsideItsRectangle) {
    const Sheet sheet;
    PatBlt(sheet.Dc, 0, 0, 600, 300, WHITENESS);
    WndDrawGrayText(sheet.Dc, {100, 50}, ETO_CLIPPED, {100, 50, 130, 70}, "WWWWWWWWWW");
    const RECT ink = sheet.Look().Ink();
    // The text is far wider than the 30 pixels of the rectangle. Ink beyond 120 but not beyond 130
    // shows that it was cut at the edge rather than left out or drawn too short.
    EXPECT_TRUE(ink.left >= 100 && ink.top >= 50 && ink.right <= 130 && ink.right > 120 && ink.bottom <= 70);
}

TEST(Painting, HidingTextTakesTheCaretOffIt) {
    Editor editor;
    editor.SetText("shown\nhidden\nlast");
    editor.Send(SBM_SETSHOWHIDDENTEXT, 1);
    editor.MoveTo({1, 6});
    // Sets the flag straight in the line's record, so the editor learns of it with the next
    // message. The temporary lock ends with this statement, before the editor works on the line
    // again.
    LineLock(editor.Engine(), editor.Engine().CaretLine)->Set(LineHidden);
    const LONG bottom = editor.Repainted().Ink().bottom;
    editor.Send(SBM_SETSHOWHIDDENTEXT, 0);
    EXPECT_EQ(editor.Caret(), (TextPosition{2, 0}));
    // One line less is shown. The caret's height serves as the height of that line.
    EXPECT_EQ(editor.Screen().Ink().bottom, bottom - editor.Engine().CaretHeight);

    // With nothing in sight below, the caret goes back up.
    editor.Send(SBM_SETSHOWHIDDENTEXT, 1);
    LineLock(editor.Engine(), editor.Engine().CaretLine)->Set(LineHidden);
    editor.Send(SBM_SETSHOWHIDDENTEXT, 0);
    EXPECT_EQ(editor.Caret(), (TextPosition{0, 0}));
}

TEST(CursorShape, DependsOnThePlaceAndTheMode) {
    Editor editor;
    const auto shapeAt = [&](LONG x) {
        WndSetCursorShape(editor.Engine(), {x, 5});
        // The shape is read from the window class, where WndSetCursorShape leaves it.
        return FromParam<HCURSOR>(GetClassLongA(editor.Window(), GCL_HCURSOR));
    };
    const HCURSOR cross = LoadCursorA(nullptr, IDC_CROSS), arrow = LoadCursorA(nullptr, IDC_ARROW);
    editor.Send(SBM_SETCURSOR, cross);
    EXPECT_EQ(shapeAt(10), cross);
    // Left of the text a third shape appears, neither the one that was set nor the arrow.
    EXPECT_THAT(shapeAt(-2), testing::Not(testing::AnyOf(cross, arrow, nullptr)));
    editor.Send(SBM_SETDISPLAYONLY, 1);
    EXPECT_EQ(shapeAt(10), arrow);
    // The answer is the cursor that was set before. In display-only mode the arrow was shown, but
    // the cross was still remembered.
    EXPECT_EQ(editor.Send<HCURSOR>(SBM_SETCURSOR, arrow), cross);
}

TEST(BatchUpdate, HoldsPaintingAndSendsEachChangeOnce) {
    Editor editor;
    editor.SetText("one\ntwo");
    const Picture before = editor.Screen();
    editor.TakeNotifications();

    editor.Send(WM_SETREDRAW, FALSE);
    for (const Alignment align : {Alignment::Right, Alignment::Center}) {
        // The rounds use different sizes, 60 and 80 quarter points, that is 15 and 20 points, and
        // different alignments. Each round is therefore a real change, and sending them one by one
        // would give two notifications of a kind.
        CharFormat format{.Size = static_cast<std::uint16_t>(align == Alignment::Right ? 60 : 80)};
        editor.Send(SBM_SELECTALL);
        editor.Send(SBM_SETALIGNMENT, align);
        editor.Send(SBM_SETFONT, kChangeSize | kHeightInQuarterPoints, &format);
    }
    EXPECT_EQ(editor.Screen(), before);
    EXPECT_THAT(editor.Notifications, testing::IsEmpty());

    editor.Send(WM_SETREDRAW, TRUE);
    for (const WORD code : {SBN_ALIGNCHANGE, SBN_FONTFACECHANGE, SBN_CHARSTYLECHANGE, SBN_POSITION})
        EXPECT_EQ(editor.Count(code), 1) << code;
    // The font change is announced by SBN_FONTFACECHANGE, although the size is what was changed;
    // no SBN_FONTSIZECHANGE comes.
    EXPECT_EQ(editor.Count(SBN_FONTSIZECHANGE), 0);
    EXPECT_NE(editor.Screen(), before);
}

// The new document announces itself; what the old one held back is no news.
TEST(BatchUpdate, ANewDocumentDropsTheChangesThatTheOldOneHeld) {
    Editor editor;
    editor.SetText("one");
    editor.Send(WM_SETREDRAW, FALSE);
    editor.Send(SBM_SETALIGNMENT, Alignment::Right);
    editor.Send(SBM_SETSPACING, 1);
    // Empties the list, so that the counts below cover just what goes out from the new document
    // on.
    editor.TakeNotifications();
    editor.Send(SBM_NEWDOCUMENT);
    editor.Send(WM_SETREDRAW, TRUE);
    EXPECT_EQ(editor.Count(SBN_ALIGNCHANGE), 1);
    EXPECT_EQ(editor.Count(SBN_SPACINGCHANGE), 1);
    EXPECT_EQ(editor.Count(SBN_PARAFORMAT), 1);
}

TEST(BatchUpdate, ASnapshotIsShownUntilTheThaw) {
    Editor editor;
    // With a shifted origin the snapshot must come back at the right place too, not just with the
    // right content.
    editor.Send(SBM_SETVIEWORIGIN, 1, MAKELONG(10, 5));
    editor.SetText(NumberedLines(10));
    const Picture before = editor.Screen();
    editor.Send(SBM_SNAPSHOT, 0, MAKELONG(0, 1));
    editor.SetText("short");
    // The text has been replaced, but even a complete repaint still shows the snapshot.
    EXPECT_EQ(editor.Repainted(), before);

    editor.Send(SBM_SNAPSHOT, 1, MAKELONG(1, 0));
    EXPECT_EQ(editor.Engine().CaretY, 0);
    // After the thaw a single line is left to see, so the ink ends near the top.
    EXPECT_LT(editor.Screen().Ink().bottom, 30);
}

// The snapshot is shown on the screen, so it takes the screen's colours whatever the target draws in.
TEST(BatchUpdate, ASnapshotHasTheScreensFormat) {
    Editor editor;
    editor.SetText("one");
    // With one bit per pixel, a snapshot made to suit the target would differ from the screen in
    // its depth.
    const Bitmap mono(CreateBitmap(Editor::kUsualSize.cx, Editor::kUsualSize.cy, 1, 1, nullptr));
    const BitmapDC target(nullptr, mono.Get());
    editor.Send(SBM_SETDRAWTARGET, static_cast<HDC>(target));
    editor.Send(SBM_SNAPSHOT, 0, MAKELONG(0, 1));
    BITMAP image{};
    ASSERT_TRUE(GetObjectA(editor.Engine().SnapshotBitmap.Get(), sizeof image, &image));
    EXPECT_EQ(image.bmBitsPixel, GetDeviceCaps(WindowDC(nullptr), BITSPIXEL));
    EXPECT_EQ(image.bmPlanes, GetDeviceCaps(WindowDC(nullptr), PLANES));
    editor.Send(SBM_SNAPSHOT, 1, MAKELONG(1, 0));
    editor.Send(SBM_SETDRAWTARGET, 0);
}

// With the parent's scroll bars the order shows: the position goes out before the bars are asked.
TEST(CaretToEnd, ReportsThePositionAndThenBringsBothBarsInStep) {
    Editor editor(0);
    editor.Send(SBM_SETWORDWRAP, 0);
    // The last line is made much wider than the window, so that the jump to its end has to scroll
    // sideways.
    editor.SetText(NumberedLines(5) + std::string(300, 'w'));
    editor.Send(SBM_CARETTOSTART);
    editor.Send(SBM_SETPARENTVSCROLL, 1);
    editor.Send(SBM_SETPARENTHSCROLL, 1);
    const auto refresh = [&](UINT message) {
        editor.TakeNotifications();
        editor.Send(message);
        std::vector<WORD> codes = editor.TakeNotifications();
        // Keeps the codes for the position and the bars, so that other notifications in between do
        // not disturb the comparison of the order.
        std::erase_if(codes, [](WORD code) {
            return code != SBN_HSCROLL && code != SBN_POSITION && code != SBN_GETHSCROLLPOS &&
                   code != SBN_SETHSCROLLPOS && code != SBN_GETVSCROLLPOS && code != SBN_SETVSCROLLPOS;
        });
        return codes;
    };
    using testing::ElementsAre;
    EXPECT_THAT(refresh(SBM_CARETTOEND),
                ElementsAre(SBN_HSCROLL, SBN_POSITION, SBN_GETHSCROLLPOS, SBN_SETHSCROLLPOS,
                            SBN_GETVSCROLLPOS, SBN_SETVSCROLLPOS));
    // The offset stays, and the parent's horizontal bar, which answers 0, is corrected all the same.
    EXPECT_THAT(refresh(SBM_CARETTOEND), ElementsAre(SBN_POSITION, SBN_GETHSCROLLPOS, SBN_SETHSCROLLPOS,
                                                     SBN_GETVSCROLLPOS, SBN_SETVSCROLLPOS));
    // The offset goes back to 0, hence SBN_HSCROLL. The parent's bars answer 0 as well, so both
    // are asked but neither is set.
    EXPECT_THAT(refresh(SBM_NEWDOCUMENT),
                ElementsAre(SBN_POSITION, SBN_HSCROLL, SBN_GETHSCROLLPOS, SBN_GETVSCROLLPOS));
}

TEST(CaretInView, JumpsToTwoThirdsOfTheWidthAndBack) {
    Editor editor(0, {300, 100});
    EngineRecord& engine = editor.Engine();
    const struct {
        int HOffset, CaretX, NewHOffset, NewCaretX;
    } cases[] = {{0, 300, 0, 300}, {0, 450, 250, 200}, {500, -100, 200, 200}, {250, -150, 0, 100}};
    // Two thirds of the width of 300 are 200. A caret at 450 scrolls by 450 - 200 = 250 and then
    // stands at 200. With an offset of 250 and the caret at -150, its place in the text is 100;
    // 100 - 200 would be negative, so the offset stops at 0 and the caret stands at 100. A caret
    // exactly at 300 still counts as visible. The sum of offset and caret stays the same in all
    // rows.
    for (const auto& each : cases) {
        // Both values get back what they held before at the end of each round, so the rows do not
        // influence each other.
        const ScopedValue offset(engine.HOffset, each.HOffset), x(engine.CaretX, each.CaretX);
        EXPECT_EQ(WndKeepCaretXVisible(engine), each.HOffset == each.NewHOffset);
        EXPECT_EQ(std::pair(engine.HOffset, engine.CaretX), std::pair(each.NewHOffset, each.NewCaretX));
    }
}

TEST(CaretInView, InPageViewTheCaretShowsOnlyWhileItsLineStartsInTheView) {
    Editor editor(0, {300, 100});
    EngineRecord& engine = editor.Engine();
    editor.Send(SBM_SETPAGEVIEW, 1);
    // Makes sure that a caret starting at -3 still reaches into the view. It is hidden all the
    // same, because its line starts above the view.
    ASSERT_GT(engine.CaretHeight, 3);
    const struct {
        std::int64_t Top;
        bool Shown;
    } cases[] = {{0, true}, {-3, false}, {100, true}, {101, false}, {40, true}};
    for (const auto& each : cases) {
        // The caret is on the first line, so the negated page offset is where that line starts in
        // the view. At 100, the height of the view, it still counts as inside; at 101 it does not.
        engine.PageTopOffset = -each.Top;
        WndUpdateCaret(engine);
        EXPECT_EQ(engine.StateFlags.CaretShown, each.Shown) << each.Top;
        POINT caret{};
        GetCaretPos(&caret);
        if (each.Shown) {
            EXPECT_EQ(caret.y, each.Top);
        }
    }
}

TEST(Status, ProgressGoesToTheParentOrIntoTheStatusWindow) {
    Editor editor;
    editor.SetText(NumberedLines(300));
    // Drops the texts from loading, so that front() is the first one of the reformatting.
    editor.StatusTexts.clear();
    editor.Send(SBM_REFORMATALL);
    EXPECT_EQ(editor.StatusTexts.front(), "Format: 0%");
    EXPECT_THAT(editor.StatusTexts, testing::Contains("Format: 50%"));
    // An empty text at the end clears the progress from the parent's status line.
    EXPECT_EQ(editor.StatusTexts.back(), "");

    // This window draws no text of its own, so ink found in it was put there by the editor.
    RegisterWindowClass(ModuleInstance(), {"StatusStandIn", DefWindowProcA, 0, 0, nullptr, WHITE_BRUSH});
    const OwnedWindow status(CreateWindowExA(0, "StatusStandIn", "", WS_POPUP | WS_VISIBLE, 0, 400, 400, 20,
                                             nullptr, nullptr, ModuleInstance(), nullptr));
    // Lets the new window erase its background first; done later, that would wipe out what the
    // editor draws.
    PumpMessages();
    const StatusLayout layout{
        {{0, 0, 100, 20}}, {{100, 0, 200, 20}}, {{200, 0, 300, 20}}, {{300, 0, 400, 20}, 1}};
    editor.Send(SBM_SETSTATUSWINDOW, status.Get(), &layout);
    editor.TakeNotifications();
    editor.Send(SBM_REFORMATALL);
    editor.MoveTo({250, 2});
    // With a status window of its own, the editor sends the parent neither progress nor position.
    EXPECT_EQ(editor.Count(SBN_STATUSTEXT) + editor.Count(SBN_POSITION), 0);
    const RECT ink = PictureOf(WindowDC(status.Get()), {400, 20}).Ink();
    // The ink lies within the second and the third field, from 100 to 300. The first field is
    // blank again after the progress, and the fourth shows nothing.
    EXPECT_TRUE(ink.left >= 100 && ink.left < 110 && ink.right > 215 && ink.right < 300);
    // The window is declared after the editor and so destroyed before it. The editor is taken off
    // it first.
    editor.Send(SBM_SETSTATUSWINDOW);
}

TEST(ViewStack, RestoresViewsInReverseOrder) {
    Editor editor;
    editor.SetText(NumberedLines(100));
    editor.Send(SBM_SETMODIFY, 0);
    // Nothing has been pushed yet; this must pass without any effect on the pushes that follow.
    editor.Send(SBM_POPVIEWSTATE);
    editor.Select({60, 1}, {61, 3});
    const Picture first = editor.Screen();
    editor.Send(SBM_PUSHVIEWSTATE);
    editor.MoveTo({5, 2});
    editor.Send(SBM_PUSHVIEWSTATE);
    editor.Send(SBM_CARETTOEND);
    editor.Type("x");

    editor.Send(SBM_POPVIEWSTATE);
    EXPECT_EQ(editor.Caret(), (TextPosition{5, 2}));
    // The flag belongs to the saved state: it was 0 at the push and is 0 again, although "x" has
    // been typed since.
    EXPECT_EQ(editor.Send(SBM_GETMODIFY), 0);
    editor.Send(SBM_POPVIEWSTATE);
    EXPECT_EQ(editor.SelectedText(), "ine 60\nlin");
    EXPECT_NE(editor.Screen(), first) << "the caller repaints";
    EXPECT_EQ(editor.Repainted(), first);
}

TEST(ViewStack, ComesBackIntoWhatIsLeftOfTheText) {
    Editor editor;
    editor.SetText(NumberedLines(100));
    editor.Send(SBM_SETPAGEVIEW, 1);
    editor.Select({1, 6}, {80, 4});
    editor.Send(SBM_PUSHVIEWSTATE);
    editor.SetText("a\nbc\ndef");
    editor.Send(SBM_POPVIEWSTATE);
    EXPECT_EQ(editor.Caret(), (TextPosition{2, 3}));
    EXPECT_EQ(editor.SelectedText(), "\ndef");
    editor.Repainted();
    // The restored selection is a working one: the typed character replaces it.
    editor.Type("!");
    EXPECT_EQ(editor.Text(), "a\nbc!");
}

} // namespace
} // namespace qvrtc::test
