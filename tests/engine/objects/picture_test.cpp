#include "engine/objects/pictures/picture_insert.h"
#include "engine/storage/blocks.h"
#include "engine/storage/object_runs.h"
#include "support/dib.h"
#include "tests/harness/editor.h"
#include "tests/harness/sample_pictures.h"
#include "tests/harness/surroundings.h"

#include <gtest/gtest.h>

namespace qvrtc::test {
namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr SIZE kNatural{96, 48}; // an inch by half an inch

enum class Kind { Dib, Metafile };

class Pictures : public testing::Test {
protected:
    Pictures() { editor.Send(SBM_SETUNITS, kUnitsInch); }

    LRESULT InsertFile(DibFormat format = {}, PictureSizeMode mode = PictureSizeMode::Stretch) {
        PutFile("picture.bmp", QuarteredBitmapFile(kNatural, format));
        return editor.Send(SBM_INSERTPICTURE, mode, "picture.bmp");
    }

    // Alone in a new document, with the caret on it.
    void StartWith(Kind kind, PictureSizeMode mode) {
        editor.Send(SBM_NEWDOCUMENT);
        editor.Send(SBM_SETUNITS, kUnitsInch);
        if (kind == Kind::Dib)
            InsertFile({}, mode);
        else
            PicInsertMetafile(editor.Engine(), QuarteredMetafile({1000, 1000}), {.SizeMode = mode}, kNatural);
        editor.MoveTo({0, 0});
    }

    // With the caret, and so the sizing frame, out of the way.
    Picture Shown() {
        editor.MoveTo({0, 1});
        const Picture screen = editor.Screen();
        editor.MoveTo({0, 0});
        return screen;
    }

    Quarters QuartersIn(SIZE size) {
        const Picture screen = Shown();
        const auto at = [&](int x, int y) { return screen.At(size.cx * x / 4, size.cy * y / 4); };
        return {at(1, 1), at(3, 1), at(1, 3), at(3, 3)};
    }

    PictureObject AtCaret() {
        return ReadBlock<PictureObject>(editor.Engine(), PictureAtCaret(editor.Engine()).value().Object);
    }

    Editor editor;
};

TEST_F(Pictures, FileIsInsertedAtItsNaturalSizeAndTheCaretStepsOverIt) {
    editor.Type("ab");
    editor.MoveTo({0, 0});
    editor.Send(SBM_SETMODIFY, 0);
    editor.TakeNotifications();
    ASSERT_EQ(InsertFile({.BitCount = 8}), 1);

    EXPECT_EQ(editor.Text(), "\4ab");
    EXPECT_EQ(editor.Caret(), (TextPosition{0, 1}));
    EXPECT_EQ(editor.Count(SBN_MODIFIED), 1);
    EXPECT_FALSE(editor.Send(SBM_CANUNDO));
    EXPECT_EQ(editor.Screen(), editor.Repainted());
    EXPECT_EQ(QuartersIn(kNatural), kQuarters);
    EXPECT_EQ(editor.Send(SBM_GETPICTURESIZE), MAKELONG(1000, 500));
    EXPECT_EQ(editor.Send<PictureSizeMode>(SBM_GETPICTURESIZEMODE), PictureSizeMode::Stretch);
}

TEST_F(Pictures, UnreadableFileInsertsNothingYetMovesTheCaret) {
    editor.SetText("ab");
    editor.MoveTo({0, 0});
    PutFile("text.bmp", "BM is how this text begins, but no picture follows, however far one reads.");
    EXPECT_EQ(editor.Send(SBM_INSERTPICTURE, 0, "text.bmp"), 0);
    EXPECT_EQ(editor.Text(), "ab");
    EXPECT_EQ(editor.Caret(), (TextPosition{0, 1}));

    EXPECT_EQ(editor.Send<DWORD>(SBM_GETPICTURESIZE), kNoPictureMeasure);
    EXPECT_EQ(editor.Send<DWORD>(SBM_GETPICTUREOFFSET), kNoPictureMeasure);
    EXPECT_EQ(editor.Send(SBM_GETPICTURESIZEMODE), kNoPictureSizeMode);
    EXPECT_EQ(editor.Send(SBM_SETPICTURESIZE, 0, MAKELONG(10, 10)), 0);
}

TEST_F(Pictures, ReplaceASelectionOfSeveralLinesOrPadAShortLine) {
    editor.SetText("first\nsecond\nthird\nlast");
    editor.Select({0, 2}, {2, 3});
    InsertFile();
    EXPECT_EQ(editor.Text(), "fi\4rd\nlast");

    editor.MoveTo({0, 8});
    const Bitmap bitmap = DibToBitmap(DibFromBytes(AsBytes(QuarteredDib(kNatural))).Get());
    EXPECT_EQ(editor.Send(SBM_INSERTBITMAP, bitmap.Get()), 1);
    EXPECT_EQ(editor.Text(), "fi\4rd   \4\nlast");

    editor.Send(SBM_SELECTALL);
    editor.Send(WM_CLEAR);
    EXPECT_TRUE(editor.Engine().Store.Bitmaps.empty());
}

TEST_F(Pictures, NothingIsKeptOfOneThatWouldPassTheLineLimit) {
    editor.SetText("short\n");
    editor.MoveTo({0, kMaxLineLength});
    const std::size_t bytesInUse = editor.Engine().Heap->BytesInUse();
    EXPECT_EQ(InsertFile(), 0);
    EXPECT_EQ(editor.Engine().Heap->BytesInUse(), bytesInUse);
    EXPECT_TRUE(editor.Engine().Store.Bitmaps.empty());
}

TEST_F(Pictures, SizeModeDecidesHowTheRoomIsFilled) {
    const struct {
        PictureSizeMode Mode;
        SIZE Covered;
    } cases[] = {
        {PictureSizeMode::Natural, {48, 48}}, // cropped to its left half
        {PictureSizeMode::Stretch, {48, 96}},
        {PictureSizeMode::KeepRatio, {48, 24}},
    };
    for (const Kind kind : {Kind::Dib, Kind::Metafile}) {
        for (const auto& [mode, covered] : cases) {
            SCOPED_TRACE(testing::Message() << "kind " << int(kind) << ", mode " << int(mode));
            StartWith(kind, mode);
            ASSERT_EQ(editor.Send(SBM_SETPICTURESIZE, 0, MAKELONG(500, 1000)), 1);
            const Quarters leftHalf{kRed, kRed, kBlue, kBlue};
            EXPECT_EQ(QuartersIn(covered), mode == PictureSizeMode::Natural ? leftHalf : kQuarters);
            const Picture screen = Shown();
            EXPECT_NE(screen.At(covered.cx - 1, covered.cy - 1), kWhite);
            EXPECT_EQ(screen.At(covered.cx, 10), kWhite);
            EXPECT_EQ(screen.At(10, covered.cy), kWhite);

            EXPECT_EQ(editor.Send(SBM_SETPICTURESIZE, 0, MAKELONG(0, 0)), 1); // nothing to fit it into
        }
    }
}

TEST_F(Pictures, OffsetsCropOrShiftAnUnscaledPicture) {
    for (const Kind kind : {Kind::Dib, Kind::Metafile}) {
        SCOPED_TRACE(int(kind));
        StartWith(kind, PictureSizeMode::Natural);
        ASSERT_EQ(editor.Send(SBM_SETPICTUREOFFSET, 0, MAKELONG(-500, -250)), 1);
        EXPECT_EQ(editor.Send(SBM_GETPICTUREOFFSET), MAKELONG(-500, -250));
        EXPECT_EQ(QuartersIn(kNatural), (Quarters{kYellow, kWhite, kWhite, kWhite}));

        editor.Send(SBM_SETPICTUREOFFSET, 0, MAKELONG(500, 250));
        EXPECT_EQ(QuartersIn(kNatural), (Quarters{kWhite, kWhite, kWhite, kRed}));
    }
}

TEST_F(Pictures, SurviveCuttingUndoingAndPasting) {
    for (const Kind kind : {Kind::Dib, Kind::Metafile}) {
        SCOPED_TRACE(int(kind));
        StartWith(kind, PictureSizeMode::Stretch);
        editor.Send(WM_CUT);
        EXPECT_EQ(editor.Text(), "");
        editor.Send(SBM_UNDO);
        EXPECT_EQ(QuartersIn(kNatural), kQuarters);

        editor.Send(SBM_NEWDOCUMENT);
        editor.Send(WM_PASTE);
        EXPECT_EQ(editor.Text(), "\4");
        EXPECT_EQ(QuartersIn(kNatural), kQuarters);
        EXPECT_NEAR(AtCaret().Width, kNatural.cx, 1); // a metafile travels with its size in millimetres
    }
}

TEST_F(Pictures, FramesOptionShowsAnOutlineInstead) {
    StartWith(Kind::Dib, PictureSizeMode::Stretch);
    editor.Send(SBM_SETPICTUREFRAMES, TRUE);
    EXPECT_EQ(QuartersIn(kNatural), (Quarters{kWhite, kWhite, kWhite, kWhite}));
    EXPECT_EQ(Shown().At(20, 0), kBlack);
    EXPECT_EQ(Shown().At(kNatural.cx - 1, 12), kBlack);
}

TEST_F(Pictures, ClipboardMetafileGetsItsSizeFromItsExtents) {
    const WindowDC screen(nullptr);
    const int pixelsIn20mm = 20 * GetDeviceCaps(screen, HORZRES) / GetDeviceCaps(screen, HORZSIZE);
    const struct {
        int Mapping, X, Y;
        int Width, Height; // 0 where it depends on the screen
        PictureSizeMode Mode;
    } cases[] = {
        {MM_ANISOTROPIC, 0, 0, 300, 300, PictureSizeMode::Stretch},
        {MM_ANISOTROPIC, -4, -1, 300, 75, PictureSizeMode::Stretch},
        {MM_ISOTROPIC, 1, -2, 150, 300, PictureSizeMode::KeepRatio},
        {MM_HIMETRIC, 2000, 1000, pixelsIn20mm, 0, PictureSizeMode::Stretch},
    };
    const Metafile metafile = QuarteredMetafile({8, 8});
    for (const auto& expected : cases) {
        SCOPED_TRACE(&expected - cases);
        const METAFILEPICT pict{expected.Mapping, expected.X, expected.Y, metafile.Get()};
        ASSERT_TRUE(PicInsertMetafilePict(editor.Engine(), GlobalFromBytes(BytesOf(pict)).Get()));
        EXPECT_EQ(AtCaret().Width, expected.Width);
        EXPECT_TRUE(expected.Height == 0 || AtCaret().Height() == expected.Height);
        EXPECT_EQ(AtCaret().SizeMode, expected.Mode);
    }
    EXPECT_EQ(editor.Engine().Store.Metafiles.size(), std::size(cases));
}

TEST_F(Pictures, PlaceableMetafileBringsItsOwnSize) {
    const PlaceableHeader header{
        .Key = PlaceableHeader::kKey, .Right = 1440, .Bottom = 720, .UnitsPerInch = 1440};
    ASSERT_TRUE(PicInsertMetafile(editor.Engine(), QuarteredMetafile({1440, 720}), {}, header));
    EXPECT_EQ(editor.Send(SBM_GETPICTURESIZE), MAKELONG(1000, 500));
    EXPECT_EQ(QuartersIn(kNatural), kQuarters);
}

TEST_F(Pictures, BackgroundBitmapIsCopiedAndScrollsWithTheText) {
    editor.Send(SBM_SETBKBITMAP, DibToBitmap(DibFromBytes(AsBytes(QuarteredDib({200, 200}))).Get()).Get());
    EXPECT_EQ(editor.Screen().At(50, 150), kBlue);
    EXPECT_EQ(editor.Screen().At(150, 50), kGreen);
    EXPECT_EQ(editor.Screen().At(250, 50), kWhite);

    editor.Send(SBM_SETHSCROLLPOS, 0, 100);
    EXPECT_EQ(editor.Screen().At(50, 150), kYellow);
    EXPECT_EQ(editor.Screen().At(150, 50), kWhite);
}

} // namespace
} // namespace qvrtc::test
