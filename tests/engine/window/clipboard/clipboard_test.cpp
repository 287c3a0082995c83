/*
 * Sends documents through the real clipboard, by messages and by keys, and compares what arrives
 * in another editor or another process. Further tests hold the clipboard open, put damaged data on
 * it or destroy its owner, and check that no text is lost. The last one plays a clipboard viewer,
 * which has the clipboard's owner paint and scroll the contents in the viewer's window. The
 * clipboard is shared by the whole session, so the steps of each test depend on what was put there
 * last.
 */
#include "engine/layout/edit/clipboard_owner.h"
#include "engine/objects/pictures/picture_insert.h"
#include "engine/storage/field_table.h"
#include "tests/engine/window/editing/sample_document.h"
#include "tests/harness/sample_fields.h"
#include "tests/harness/sample_pictures.h"
#include "tests/harness/surroundings.h"

#include <gmock/gmock.h>

namespace qvrtc::test {
namespace {

using testing::HasSubstr;

TEST(Clipboard, CarriesFormatsAndObjectsIntoAnotherDocument) {
    Editor source;
    WriteSampleDocument(source);
    source.Send(SBM_TOGGLEPAGEBREAK);
    // Both pictures and the field go in after "Th" on the second line. In the copied text below
    // only the field's name appears there, and the page break is a form feed.
    source.MoveTo({1, 2});
    InsertSamplePicture(source);
    InsertField(source, 10, "value");
    PicInsertMetafile(source.Engine(), QuarteredMetafile({30, 20}), {}, SIZE{30, 20});
    source.Send(SBM_SELECTALL);
    source.Send(WM_COPY);
    EXPECT_TRUE(ClipboardText().starts_with("Title\r\n\fThname10e quick")) << "no byte for a picture";
    EXPECT_FALSE(IsClipboardFormatAvailable(ClipBlockFormat())) << "which would be read with that text";

    Editor target;
    EXPECT_EQ(target.Send(SBM_CANPASTE), 1);
    target.Send(WM_PASTE);
    // The block format was not offered, so the objects and formats must have come by another
    // format on the clipboard.
    EXPECT_EQ(Describe(target), Describe(source));
    EXPECT_EQ(target.Caret(), (TextPosition{0, 0}));
    EXPECT_EQ(target.Send(SBM_GETPAGEPOS), MAKELONG(0, 2));
    EXPECT_THAT(target.StatusTexts, testing::Contains(HasSubstr("Insert: ")));
    SaveScreenshot(target.Window(), "pasted");

    // The source editor still lives here, so its window can answer if the other process asks it
    // for data.
    ASSERT_TRUE(RunOnHost(R"("$QVRTC_WINE" "$QVRTC_PROGRAM" --gtest_also_run_disabled_tests )"
                          "--gtest_filter=Clipboard.DISABLED_PasteIntoAFile"));
    EXPECT_EQ(FileContents("pasted.txt"), Describe(source)) << "in another process";
}

// The second process of the test above.
TEST(Clipboard, DISABLED_PasteIntoAFile) {
    Editor editor;
    editor.Send(WM_PASTE);
    // The description goes back through a file, as the processes share no memory and the first one
    // compares all of it.
    PutFile("pasted.txt", Describe(editor));
}

TEST(Clipboard, APageBreakAfterAPartialLineShiftsNoText) {
    Editor editor;
    editor.SetText("one\ntwo\nthree\n");
    editor.MoveTo({0, 0});
    editor.Send(SBM_TOGGLEPAGEBREAK);
    editor.Select({0, 1}, {2, 3});
    editor.Press(VK_INSERT, Ctrl);
    // Unlike the copy in the first test, this one has no form feed for the page break. If the
    // formats counted a byte that the text lacks, all that follows would be shifted by one.
    EXPECT_EQ(ClipboardText(), "ne\r\ntwo\r\nthr");
    editor.MoveTo({3, 0});
    editor.Press(VK_INSERT, Shift);
    EXPECT_EQ(editor.Text(), "one\ntwo\nthree\nne\ntwo\nthr");
}

TEST(Clipboard, APastedFieldLeavesAnotherOfItsIdAlone) {
    Editor source;
    InsertField(source, 10);
    source.Send(SBM_SELECTALL);
    source.Send(WM_COPY);

    Editor target;
    target.Send(SBM_ADDFIELD, 10, "other");
    target.Send(WM_PASTE);
    target.Send(WM_PASTE);
    // Id 10 belongs to "other" in the target, so the first paste gives the field the next id, 11.
    // The second paste must find that entry again and not add a third.
    EXPECT_EQ(target.Engine().CaretItemKind, 11);
    const auto fields = target.Engine().Store.Fields->Entries();
    ASSERT_EQ(fields.size(), 2u);
    EXPECT_EQ(fields[0].Name, "other");
    EXPECT_EQ(fields[1].Name, "name10");
}

TEST(Clipboard, APictureAloneTravelsInTheStandardFormats) {
    Editor editor;
    editor.Type("a");
    InsertSamplePicture(editor);
    PicInsertMetafile(editor.Engine(), QuarteredMetafile({30, 20}), {}, SIZE{30, 20});

    // Each picture is cut with just the caret before it and pasted back in the same place, so the
    // metafile is still at column 2 in the second round. A bitmap is offered as a DIB and a
    // metafile, a metafile only as itself.
    for (const int column : {1, 2}) {
        editor.MoveTo({0, column});
        editor.Send(WM_CUT);
        EXPECT_TRUE(IsClipboardFormatAvailable(CF_METAFILEPICT));
        EXPECT_EQ(IsClipboardFormatAvailable(CF_DIB), column == 1);
        EXPECT_FALSE(IsClipboardFormatAvailable(CF_TEXT) || IsClipboardFormatAvailable(ClipBlockFormat()));
        editor.Send(WM_PASTE);
    }
    EXPECT_THAT(Describe(editor), testing::ContainsRegex("a<object 6 24 dib><object 6 .. metafile>"));
}

TEST(Clipboard, ABusyOrDamagedClipboardCostsNoText) {
    Editor editor;
    editor.SetText("precious");
    editor.Send(SBM_SELECTALL);
    // While the parent has the clipboard open, no other window can open it. The cut must then keep
    // the text it could not copy, and both calls report failure.
    ASSERT_TRUE(OpenClipboard(editor.Parent()));
    editor.Send(WM_CUT);
    editor.Send(WM_PASTE);
    CloseClipboard();

    for (const UINT format : {ClipBlockFormat(), UINT{CF_DIB}}) {
        // Release gives up the memory, since the system owns what is on the clipboard.
        PutOnClipboard(format, GlobalFromText(std::string(200, 'x')).Release());
        editor.Send(WM_PASTE);
    }
    // Two from the busy clipboard and one for each damaged format. An empty clipboard, tried next,
    // must leave the selection alone as well.
    EXPECT_EQ(editor.Count(SBN_FAILED), 4);

    PutOnClipboard(0, nullptr);
    EXPECT_EQ(editor.Send(SBM_CANPASTE), 0);
    editor.Send(WM_PASTE);
    EXPECT_EQ(editor.SelectedText(), "precious");
    editor.Type("usable");
    EXPECT_EQ(editor.Text(), "usable");
}

TEST(Clipboard, OnlyTheStandardFormatsOutliveTheOwner) {
    const UINT hostsRtf = RegisterClipboardFormatA("Rich Text Format");
    {
        Editor editor;
        editor.SetText("one\ntwo");
        editor.Press(VK_INSERT, Ctrl);
        // Nothing is selected yet, so there is nothing to copy, and the key is answered with a
        // notification.
        EXPECT_EQ(editor.Count(SBN_READONLY), 1);
        editor.Send(SBM_SELECTALL);
        editor.Send(WM_COPY);
        EXPECT_TRUE(IsClipboardFormatAvailable(ClipBlockFormat()) &&
                    IsClipboardFormatAvailable(CF_OWNERDISPLAY));
        ASSERT_TRUE(OpenClipboard(editor.Parent()));
        // The clipboard is not emptied first, so the editor remains its owner and its own formats
        // stay beside the host's.
        SetClipboardData(hostsRtf, editor.Send<HGLOBAL>(SBM_GETSELRTF));
        CloseClipboard();
    }
    // The editor's window is gone here. What needs an owner goes with it, while data handed over
    // in full can still be pasted.
    EXPECT_TRUE(IsClipboardFormatAvailable(hostsRtf));
    EXPECT_FALSE(IsClipboardFormatAvailable(ClipBlockFormat()));
    Editor other;
    other.Send(WM_PASTE);
    EXPECT_EQ(other.Text(), "one\ntwo");
}

TEST(ClipboardViewer, IsPaintedAndScrolledByAHiddenChild) {
    Editor editor;
    std::string text;
    for (int line = 0; line < 100; ++line) text += "line " + std::to_string(line) + "\n";
    editor.SetText(text);
    editor.Send(SBM_SELECTALL);
    editor.Send(WM_COPY);

    // Room for four letters and the final zero: the name has to be cut to fit, not written past
    // the end.
    char name[5];
    editor.Send(WM_ASKCBFORMATNAME, sizeof name, name);
    EXPECT_STREQ(name, "Rich");

    const OwnedWindow viewer(CreateWindowExA(0, "STATIC", "", WS_POPUP | WS_VISIBLE | WS_VSCROLL, 0, 400, 200,
                                             100, nullptr, nullptr, nullptr, nullptr));
    const RECT area{0, 0, 180, 100};
    // The message takes a memory handle to the rectangle, not a pointer. The block is freed at the
    // end of the statement, when Send has returned.
    editor.Send(WM_SIZECLIPBOARD, viewer.Get(), GlobalFromBytes(BytesOf(area)).Get());
    ASSERT_TRUE(GetDlgItem(editor.Window(), kClipViewerId));
    // Paints into a bitmap in memory, so that the extent of the ink tells how much text was drawn.
    const auto inkOfPaint = [&] {
        const Canvas canvas({180, 100});
        const PAINTSTRUCT paint{.hdc = canvas, .rcPaint = area};
        editor.Send(WM_PAINTCLIPBOARD, viewer.Get(), GlobalFromBytes(BytesOf(paint)).Get());
        return PictureOf(canvas, {180, 100}).Ink();
    };
    EXPECT_GT(inkOfPaint().bottom, 80);

    editor.Send(WM_VSCROLLCLIPBOARD, viewer.Get(), MAKELPARAM(SB_THUMBPOSITION, 50));
    EXPECT_NEAR(GetScrollPos(viewer.Get(), SB_VERT), 50, 1);

    editor.Select({0, 0}, {0, 4});
    editor.Send(WM_COPY);
    // Without another size message the viewer shows the new contents, a single line, from the top
    // again.
    EXPECT_THAT(inkOfPaint().bottom, testing::AllOf(testing::Gt(0), testing::Lt(30)));

    // An empty rectangle says that the viewer no longer shows the clipboard, so the hidden child
    // must go.
    editor.Send(WM_SIZECLIPBOARD, viewer.Get(), GlobalFromBytes(BytesOf(RECT{})).Get());
    EXPECT_FALSE(GetDlgItem(editor.Window(), kClipViewerId));
}

} // namespace
} // namespace qvrtc::test
