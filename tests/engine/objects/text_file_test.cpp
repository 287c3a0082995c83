#include "engine/storage/paged_heap.h"
#include "qvrtc/native_modes.h"
#include "tests/harness/editor.h"
#include "tests/harness/native_file.h"

#include <gmock/gmock.h>

namespace qvrtc::test {
namespace {

using namespace std::string_literals;

void Read(Editor& editor, UINT message, std::string_view file) {
    PutFile("in.txt", file);
    ASSERT_TRUE(editor.Send(message, 0, "in.txt"));
}

std::string Exported(Editor& editor) {
    EXPECT_TRUE(editor.Send(SBM_SAVETEXT, kCreateFileMode, "out.txt"));
    return FileContents("out.txt");
}

TEST(TextFileTest, LoadsAndSavesItsBytes) {
    const std::string toBlockEnd(4095, 'x'), overLineLimit(20000, 'y');
    const std::pair<std::string, std::string> cases[] = {
        {"", ""},
        {"a\r\nb\nc\r\r\nd\re", "a\r\nb\r\nc\r\nde"},
        {"a\r\n", "a\r\n"},
        {"\ta\t\tb\t", "\ta\t\tb\t"},
        {"a\r\n\fb\r\nc\fd\r\ne", "a\r\n\fb\r\ncd\r\n\fe"},
        {"a\0b\x1B\4\x80\xFF"s, "a b  \x80\xFF"},
        {toBlockEnd + "\r\nz", toBlockEnd + "\r\nz"},
        {overLineLimit, overLineLimit},
    };
    Editor editor;
    for (const auto& [in, out] : cases) {
        Read(editor, SBM_LOADTEXT, in);
        EXPECT_FALSE(editor.Send(SBM_GETMODIFY));
        EXPECT_TRUE(Exported(editor) == out) << in.substr(0, 30);
    }
}

TEST(TextFileTest, InsertedTextStartsOnALineOfItsOwn) {
    Editor editor;
    editor.SetText("headtail");
    editor.MoveTo({0, 4});
    Read(editor, SBM_INSERTTEXT, "");
    EXPECT_EQ(editor.Text(), "headtail");

    editor.MoveTo({0, 4});
    editor.Send(SBM_SETMODIFY, FALSE);
    Read(editor, SBM_INSERTTEXT, "one\r\ntwo");
    EXPECT_EQ(editor.Text(), "head\none\ntwotail");
    EXPECT_TRUE(editor.Send(SBM_GETMODIFY));
}

TEST(TextFileTest, FieldsExportTheirValuesAndPicturesNothing) {
    Editor editor;
    for (const auto& [file, text] : {std::pair(OldFieldFile(), "old textOslo"),
                                     {FontSlotFile(), "old textslot"},
                                     {ShortTabsFile(), "old text"}}) {
        Read(editor, SBM_LOADDOCUMENT, file);
        EXPECT_EQ(Exported(editor), text);
    }
}

TEST(TextFileTest, ALargeFileIsEditedThroughTheSwapFile) {
    std::string text;
    for (int line = 0; line < 40000; ++line)
        text += "line " + std::to_string(line) + " of a rather long file of text\r\n";
    Editor editor;
    Read(editor, SBM_LOADTEXT, text);
    EXPECT_GT(editor.Engine().Heap->PageCount(), PagedHeap::kMaxPagesInMemory);
    EXPECT_LE(editor.Engine().Heap->PagesInMemory(), PagedHeap::kMaxPagesInMemory);

    for (const int line : {0, 20000, 39999}) {
        editor.MoveTo({line, 0});
        editor.Type("new ");
        text.insert(text.find("line " + std::to_string(line) + " "), "new ");
    }
    EXPECT_TRUE(Exported(editor) == text);
}

TEST(TextFileDbcsTest, KeepsCharactersWholeAcrossBlocksAndLines) {
    std::string text = "x";
    while (text.size() < 20000) text += "\x82\xA0\x88\x9F";
    text += "\r\ncut\x82\r\n\x82\tend";
    Editor editor;
    Read(editor, SBM_LOADTEXT, text);
    EXPECT_TRUE(Exported(editor) == text);
    const std::vector<std::string> lines = editor.Lines();
    for (std::size_t line = 1; line + 2 < lines.size(); ++line) ASSERT_EQ(lines[line].size() % 2, 0u) << line;
}

} // namespace
} // namespace qvrtc::test
