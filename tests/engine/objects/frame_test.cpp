/*
 * Works the sizing frame that the editor draws round the object at the caret, by clicking and by
 * dragging its handles. The fixture puts a picture on the third line and computes the handle
 * positions from the engine's current FrameRect, so a position must be taken anew once the frame
 * has moved or changed its size. A drag is judged by the object's stored width, ascent, descent
 * and offsets, by the notifications, and by comparing the screen with a repainted one. The last
 * tests turn to fields, embedded objects and drawings.
 */
#include "engine/layout/view/object_frame.h"
#include "engine/storage/blocks.h"
#include "engine/storage/object_runs.h"
#include "tests/harness/native_file.h"
#include "tests/harness/sample_fields.h"
#include "tests/harness/sample_pictures.h"
#include "tests/harness/surroundings.h"

#include <gtest/gtest.h>

#include <array>

namespace qvrtc::test {
namespace {

constexpr COLORREF kBlack = RGB(0, 0, 0);

// Width, ascent, descent, and the two offsets.
using Geometry = std::array<int, 5>;

// A picture of 100 by 60 pixels on the third line, with the caret on it.
class Frames : public testing::Test {
protected:
    void StartWith(PictureSizeMode mode) {
        editor.SetText("one\ntwo\nthree  four\nfive");
        // Column 6 lies between the two spaces. Inserting leaves the caret behind the picture, so
        // one step to the left puts it on the picture and brings up the frame.
        editor.MoveTo({2, 6});
        PutFile("picture.bmp", QuarteredBitmapFile({100, 60}));
        editor.Send(SBM_INSERTPICTURE, mode, "picture.bmp");
        editor.Press(VK_LEFT);
        ASSERT_TRUE(FrameShown());
    }

    bool FrameShown() const { return editor.Engine().StateFlags2.ObjectFrameShown; }

    // The middle of a handle; columns and rows count from 0 to 2.
    POINT HandleAt(int column, int row) const {
        const RECT frame = editor.Engine().FrameRect;
        // The middles lie 3 pixels inside the frame's edges. A frame 100 wide has them at 3, 50
        // and 97 from its left edge, one 60 high at 3, 30 and 57 from its top.
        return {frame.left + 3 + column * (Width(frame) - 6) / 2,
                frame.top + 3 + row * (Height(frame) - 6) / 2};
    }

    void DragHandle(int column, int row, int dx, int dy) {
        const POINT from = HandleAt(column, row);
        editor.Drag({from, {from.x + dx / 2, from.y}, {from.x + dx, from.y + dy}});
    }

    Geometry Measured() const {
        const EngineRecord& engine = editor.Engine();
        const auto picture = ReadBlock<PictureObject>(engine, PictureAtCaret(engine).value().Object);
        return {picture.Width, picture.Ascent, picture.Descent, picture.OffsetX, picture.OffsetY};
    }

    Editor editor;
};

TEST_F(Frames, NineHandlesComeAndGoWithTheCaret) {
    StartWith(PictureSizeMode::Stretch);
    SaveScreenshot(editor.Window(), "sizing_frame");
    using enum FrameHitCode;
    const FrameHitCode codes[3][3] = {
        {TopLeft, Top, TopRight}, {Left, Centre, Right}, {BottomLeft, Bottom, BottomRight}};
    const Picture framed = editor.Screen();
    EXPECT_EQ(framed, editor.Repainted());
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            const POINT point = HandleAt(column, row);
            EXPECT_EQ(framed.At(point.x, point.y), kBlack);
            EXPECT_EQ(FrameHitTestHandle(editor.Engine(), point).Code, codes[row][column]);
        }
    }
    const RECT frame = editor.Engine().FrameRect;
    EXPECT_EQ(FrameHitTestHandle(editor.Engine(), {frame.left + 20, frame.top}).Code, Inside);
    EXPECT_EQ(FrameHitTestHandle(editor.Engine(), {frame.left + 20, frame.top - 1}).Code, Outside);

    // The click on the first line takes the caret off the picture. The pixel that the corner
    // handle covered must then show the picture's red again.
    editor.Click({5, 5});
    EXPECT_FALSE(FrameShown());
    EXPECT_EQ(editor.Screen().At(frame.left + 2, frame.top + 2), kRed);
    editor.Click({frame.left + 20, frame.top + 20});
    EXPECT_EQ(editor.Screen(), framed);
}

TEST_F(Frames, DoNotStayBehindWhenTheCaretGoesOnToAField) {
    StartWith(PictureSizeMode::Stretch);
    editor.Press(VK_RIGHT);
    InsertField(editor, 12);
    editor.MoveTo({2, 6});
    ASSERT_TRUE(FrameShown());
    editor.Press(VK_TAB, Ctrl);
    EXPECT_FALSE(FrameShown());
}

TEST_F(Frames, DraggingAHandleResizesOrCropsThePicture) {
    const struct {
        PictureSizeMode Mode;
        int Column, Row, Dx, Dy;
        // The offsets tell cropping from stretching: pulling the top left corner in by 30 and 10
        // gives 70 by 50 either way, but the picture of natural size also gets offsets of -30 and
        // -10. The middle handle shifts the base line: 25 down splits the height of 60 into 35 and
        // 25, and 90 down stops at 0 and 60.
        Geometry Expected;
    } cases[] = {
        {PictureSizeMode::Stretch, 2, 2, 40, 20, {140, 80, 0, 0, 0}},
        {PictureSizeMode::Stretch, 0, 0, 30, 10, {70, 50, 0, 0, 0}},
        {PictureSizeMode::Stretch, 1, 0, 0, -15, {100, 75, 0, 0, 0}},
        {PictureSizeMode::Natural, 0, 0, 30, 10, {70, 50, 0, -30, -10}},
        {PictureSizeMode::Natural, 1, 1, 0, 25, {100, 35, 25, 0, 0}},
        {PictureSizeMode::Stretch, 1, 1, 0, 90, {100, 0, 60, 0, 0}},
    };
    for (const auto& drag : cases) {
        SCOPED_TRACE(&drag - cases);
        StartWith(drag.Mode);
        // The modified flag is cleared so that the drag alone has to raise SBN_MODIFIED, and just
        // once.
        editor.Send(SBM_SETMODIFY, 0);
        editor.TakeNotifications();
        DragHandle(drag.Column, drag.Row, drag.Dx, drag.Dy);
        EXPECT_EQ(Measured(), drag.Expected);
        EXPECT_EQ(editor.Count(SBN_OBJECTRESIZE), 1);
        EXPECT_EQ(editor.Count(SBN_MODIFIED), 1);
        EXPECT_TRUE(FrameShown());
        EXPECT_EQ(editor.Screen(), editor.Repainted());
    }
}

TEST_F(Frames, PictureAcrossTheBaseLineLosesItsLowerPartFirst) {
    StartWith(PictureSizeMode::Stretch);
    DragHandle(1, 1, 0, 20);
    DragHandle(1, 2, 0, 10);
    EXPECT_EQ(Measured(), (Geometry{100, 40, 30, 0, 0}));
    // Of the 35 pixels, 30 use up the descent and the other 5 come off the ascent, which goes from
    // 40 to 35.
    DragHandle(1, 2, 0, -35);
    EXPECT_EQ(Measured(), (Geometry{100, 35, 0, 0, 0}));
}

TEST_F(Frames, LeaveNoHoleWhenTheViewScrollsSideways) {
    StartWith(PictureSizeMode::Stretch);
    editor.Resize({150, 150});
    for (const int code : {SB_LINERIGHT, SB_LINELEFT}) {
        editor.Send(WM_HSCROLL, code);
        EXPECT_EQ(editor.Screen(), editor.Repainted());
    }
}

TEST_F(Frames, FollowThePictureWhenPageViewScrolls) {
    StartWith(PictureSizeMode::Stretch);
    editor.Send(SBM_CARETTOEND);
    editor.Type(std::string(60, '\n'));
    editor.Send(SBM_CARETTOSTART);
    editor.Send(SBM_SETPAGEVIEW, TRUE);
    editor.MoveTo({2, 6});
    POINT corner = HandleAt(0, 0);

    editor.Send(WM_VSCROLL, SB_LINEDOWN);
    // The line after the last is the first one, so this takes off the height of the first line,
    // which is how far one step scrolls.
    corner.y -= ReadLine(editor.Engine(), ReadLine(editor.Engine(), kLastLine).Next).Height();
    EXPECT_EQ(FrameHitTestHandle(editor.Engine(), corner).Code, FrameHitCode::TopLeft);
    EXPECT_EQ(editor.Screen().At(corner.x, corner.y), kBlack);

    editor.Send(WM_VSCROLL, SB_PAGEDOWN);
    EXPECT_FALSE(FrameHitTest(editor.Engine(), corner));
    EXPECT_EQ(editor.Screen(), editor.Repainted());

    editor.Press(VK_RIGHT); // which brings the picture back, without its frame
    EXPECT_FALSE(FrameShown());
    EXPECT_EQ(editor.Screen(), editor.Repainted());
}

TEST_F(Frames, FieldHasOneHandleThatSizesAllFieldsOfItsId) {
    InsertField(editor, 12, "fixed", kUsualFieldFlags | FieldAttrOwnWidth);
    InsertField(editor, 12, nullptr, kUsualFieldFlags | FieldAttrOwnWidth);
    InsertField(editor, 13, "as wide as its value");
    editor.Send(SBM_SETUNITS, kUnitsInch);
    EngineRecord& engine = editor.Engine();
    editor.MoveTo({0, 2});
    EXPECT_FALSE(FrameSelectObject(engine));

    editor.MoveTo({0, 0});
    ASSERT_TRUE(FrameSelectObject(engine));
    EXPECT_EQ(FrameHitTestHandle(engine, HandleAt(0, 0)).Code, FrameHitCode::Inside);
    // A drag is given as a difference, so this one is whatever brings the frame to 192 pixels,
    // which are 2000 units.
    DragHandle(2, 1, 192 - Width(engine.FrameRect), 0);
    editor.MoveTo({0, 1});
    EXPECT_EQ(editor.Send(SBM_GETFIELDWIDTH), 2000);
}

TEST_F(Frames, EmbeddedObjectTakesItsNewSizeAndADrawingKeepsItsOwn) {
    PutFile("objects.sbd",
            NativeFile(kEngineVersion, NativeLine("\6\5", NativeEmbeddedRun() + NativeDrawingRun())));
    ASSERT_TRUE(editor.Send(SBM_LOADDOCUMENT, 0, "objects.sbd"));
    // Both objects get the same drag of 20 by 15. The embedded one grows by 20 in width and by 15
    // in descent and keeps its ascent; the drawing stays as it was and sends no SBN_OBJECTRESIZE,
    // hence the total of 1.
    for (const auto& [column, expected] : {std::pair(0, std::array{60, 30, 25}), {1, {40, 30, 10}}}) {
        editor.MoveTo({0, column});
        EngineRecord& engine = editor.Engine();
        ASSERT_TRUE(FrameSelectObject(engine));
        DragHandle(2, 2, 20, 15);
        const auto box = ReadBlock<BoxObject>(engine, RunAtCaret(engine).Object);
        EXPECT_EQ((std::array<int, 3>{box.Width, box.Ascent, box.Descent}), expected);
    }
    EXPECT_EQ(editor.Count(SBN_OBJECTRESIZE), 1);
}

} // namespace
} // namespace qvrtc::test
