/*
 * Builds the sample document that the editing tests work on and turns a document into one string
 * for comparison. WriteSampleDocument types the text and then formats it piece by piece. Describe
 * walks the lines and their runs and uses the three local helpers to spell out formats, objects
 * and paragraph looks. The clipboard functions open the clipboard for a single call, so none of
 * them leaves it open for the editor.
 */
#include "tests/engine/window/editing/sample_document.h"

#include "engine/storage/blocks.h"
#include "engine/storage/font_table.h"
#include "engine/storage/line_text.h"
#include "engine/storage/lines.h"
#include "engine/storage/object_records.h"
#include "engine/storage/runs.h"
#include "engine/storage/tab_list.h"
#include "support/clipboard.h"
#include "support/dib.h"
#include "tests/harness/sample_pictures.h"

#include <gtest/gtest.h>

#include <sstream>

namespace qvrtc::test {
namespace {

std::string FormatOf(const EngineRecord& engine, const RunRecord& run) {
    const CharAttributes attributes = RunAttributes(engine, run);
    const FontEntry& font = FontGetEntry(engine, attributes.Font);
    std::ostringstream out;
    // The unary plus makes a byte-sized value print as a number and not as a character.
    out << '{' << font.Face << ' ' << font.Size << " s" << +attributes.Style << " c" << +attributes.Color
        << '}';
    return out.str();
}

std::string ObjectOf(const EngineRecord& engine, const RunRecord& run) {
    // Fields leave first, because their block holds a FieldObject and is described by its text,
    // not by its width.
    if (run.IsField())
        return "<field " + std::string(HeapLock<const FieldObject>(*engine.Heap, run.Object)->Text()) + '>';
    std::string object = "<object " + std::to_string(run.Type) + ' ' +
                         std::to_string(ReadBlock<BoxObject>(engine, run.Object).Width);
    if (run.IsPicture()) {
        const auto picture = ReadBlock<PictureObject>(engine, run.Object);
        object += picture.Metafile ? " metafile" : DibGetInfo(picture.Dib) ? " dib" : " blank";
    }
    return object + '>';
}

std::string LookOf(const EngineRecord& engine, const LineRecord& line) {
    std::ostringstream out;
    out << "[a" << static_cast<int>(line.Align()) << " s" << static_cast<int>(line.LineSpacing());
    const LineTabs tabs(engine, line);
    for (const TabItem& item : tabs.Items())
        out << ' ' << static_cast<int>(item.Kind) << ':' << item.Position;
    out << ']';
    return out.str();
}

} // namespace

// Expects an empty editor, because the selections below address the typed lines by number.
void WriteSampleDocument(Editor& editor) {
    editor.Type(
        "Title\nThe quick brown fox jumps over the lazy dog, and then it runs on and on until the line has "
        "to wrap at least once, or better twice, which takes quite a few more words than one would think."
        "\nleft\tright\nend");
    editor.Select({0, 0}, {0, 5});
    editor.Send(SBM_SETCHARFORMAT, kStyleBold, kRed);
    editor.Send(SBM_SETALIGNMENT, Alignment::Center);

    editor.Select({1, 4}, {1, 9});
    // The size is in quarter points, so 72 means 18 points.
    CharFormat format{.Size = 72, .LogFont = {.lfFaceName = "Courier New"}};
    editor.Send(SBM_SETFONT, kChangeFace | kChangeSize | kHeightInQuarterPoints, &format);
    editor.MoveTo({1, 0});
    editor.Send(SBM_ADDTABSTOP, 1000, TabKind::Left);

    // Counted from the end, since the number of lines the second paragraph wraps into depends on
    // the width. The line before the last is "left\tright".
    editor.MoveTo({editor.Engine().LineCount - 2, 0});
    editor.Send(SBM_ADDTABSTOP, 6000, TabKind::Right);
    editor.Send(SBM_SETSPACING, Spacing::Double);
    editor.MoveTo({0, 0});
    // Keeps a later undo from taking the sample apart.
    editor.Send(SBM_EMPTYUNDO);
}

void InsertSamplePicture(const Editor& editor) {
    const GlobalBlock dib = DibFromBytes(AsBytes(QuarteredDib({24, 20})));
    const TextPosition at = editor.Caret();
    // The temporary bitmap lives until the end of this statement, so its handle is valid
    // throughout the call.
    EXPECT_EQ(editor.Send(SBM_INSERTBITMAP, DibToBitmap(dib.Get()).Get()), 1);
    // The picture takes one column, so this puts the caret right behind it. The message takes the
    // column before the line.
    editor.Send(SBM_SETCARETPOS, at.Column + 1, at.Line);
}

std::string Describe(const Editor& editor) {
    const EngineRecord& engine = editor.Engine();
    std::string out, format, look;
    for (const PlacedLine& line : LinesOf(engine)) {
        // A look or format is written only where it differs from the last one written, and both
        // are remembered across lines. Text therefore reads the same whether it is wrapped or
        // split into several runs of one format.
        if (const std::string own = LookOf(engine, line); std::exchange(look, own) != own) out += own;
        const LineText text(engine, line);
        for (const PlacedRun& run : RunsOf(engine, line)) {
            // A run may reach past the text of the line; the part beyond it is left out, and a run
            // with nothing left is skipped.
            const int end = std::min(run.End(), LineTextLength(line, line.Ref));
            if (end <= run.Start) continue;
            if (const std::string own = FormatOf(engine, run); std::exchange(format, own) != own) out += own;
            out += run.IsObject() ? ObjectOf(engine, run)
                                  : std::string(text.View().substr(run.Start, end - run.Start));
        }
        if (line.Has(LinePageBreak)) out += "<page>";
        // A wrap adds nothing, which keeps the result independent of the width of the window.
        if (line.Has(LineHardEnd)) out += line.EndsParagraph() ? "\n" : "<line>";
    }
    return out;
}

// Leaves the caret at the start of the document, so a caller has to make its own selection
// afterwards.
void Protect(Editor& editor, int lineNo) {
    editor.Select({lineNo, 0}, {lineNo, 1});
    editor.Send(SBM_SETPARAPROTECTED, 0);
    editor.MoveTo({0, 0});
}

std::string ClipboardText() {
    // Has to stay open until the text is copied, since the handle still belongs to the clipboard.
    const OpenedClipboard clipboard(nullptr);
    return GlobalText(GetClipboardData(CF_TEXT));
}

void PutOnClipboard(UINT format, HANDLE data) {
    // EmptyClipboard makes the window given here the owner; without one, SetClipboardData would
    // fail.
    const OpenedClipboard clipboard(GetDesktopWindow());
    ASSERT_TRUE(clipboard);
    EmptyClipboard();
    // A null handle would announce data to be rendered later, so null just leaves the clipboard
    // empty.
    if (data) SetClipboardData(format, data);
}

void PutTextOnClipboard(std::string_view text) {
    // Release gives up the memory, which belongs to the system once it is on the clipboard.
    PutOnClipboard(CF_TEXT, GlobalFromText(text).Release());
}

} // namespace qvrtc::test
