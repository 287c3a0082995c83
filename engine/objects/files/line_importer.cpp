/*
 * Puts text and objects into the document as new lines directly above the caret's line. BeginLine
 * closes the line before it and has AddLine make the next, AppendText and AppendObject fill it,
 * and Finish closes the last one and joins it with what follows. The caret's line stays below what
 * is inserted, so its number, its page and the page count are moved by hand whenever a line or
 * page break comes or goes. Appending works on the current line, so a BeginLine that succeeded has
 * to come first.
 */
#include "engine/objects/files/line_importer.h"

#include "engine/layout/edit/breaks.h"
#include "engine/layout/edit/caret_position.h"
#include "engine/layout/edit/selection.h"
#include "engine/layout/text/line_join.h"
#include "engine/layout/text/line_metrics.h"
#include "engine/storage/blocks.h"
#include "engine/storage/char_classes.h"
#include "engine/storage/line_text.h"
#include "engine/storage/lines.h"
#include "engine/storage/runs.h"
#include "engine/storage/tab_list.h"
#include "engine/storage/undo_stack.h"
#include "support/dbcs.h"

#include <new>

namespace qvrtc {
namespace {

constexpr std::uint16_t kParagraphFormatBits = LineAlignBits | LineSpacingBits | LineHasTabList;

// Gives the rest of a paragraph the format of one of its lines.
void SpreadParagraphFormat(EngineRecord& engine, const LineRecord& model) {
    for (const PlacedLine& line : LinesOf(engine, model.Next, 0)) {
        const LineLock changed(engine, line.Ref);
        changed->SetBits(kParagraphFormatBits, model.Flags);
        changed->TabList = model.TabList;
        // Neighbouring lines may share one tab list, so it is freed at the last of them. With
        // lines A and B on list 5 and the model on 7, A still sees 5 in the line after it and
        // frees nothing; B sees another list there and frees 5.
        const bool lastUser = line.IsLast() || ReadLine(engine, line.Next).TabList != line.TabList;
        if (lastUser && line.TabList != model.TabList) engine.Heap->Free(line.TabList);
        if (line.EndsParagraph()) break;
    }
}

} // namespace

bool LineImporter::BeginLine(std::uint16_t flags, CharAttributes attributes, std::span<const TabItem> tabs) {
    if (line_)
        CloseLine();
    else if (!OpenAtCaret())
        return false;
    return AddLine(flags, attributes, tabs);
}

bool LineImporter::AppendText(std::string_view text, CharAttributes attributes, std::uint16_t type) {
    while (!text.empty()) {
        // An empty part means that nothing more fits; the text is then left as it is and tried
        // again on a new line.
        const std::string_view part = MbTruncate(text, kMaxLineLength - ReadLine(engine_, *line_).UsedLen);
        if (part.empty() ? !ContinueOnNewLine(attributes)
                         : !Append(part, MakeTextRun(attributes, part.size(), type)))
            return false;
        text.remove_prefix(part.size());
    }
    return true;
}

bool LineImporter::AppendObject(std::uint16_t type, Bytes object) {
    const bool full = ReadLine(engine_, *line_).UsedLen == kMaxLineLength;
    // The placeholder takes one byte, so only a line that is exactly full has to go on in another.
    // An object's bytes begin with its attributes, which the new line needs while it is empty.
    if (full && !ContinueOnNewLine(ByteReader(object).Read<CharAttributes>())) return false;

    OwnedBlock block(engine_, MemAllocCopy(engine_, object));
    const char placeholder = PlaceholderFor(type);
    if (!block || !Append({&placeholder, 1}, MakeObjectRun(type, block.Get()))) return false;
    // Until the run with its handle is in the line, the copy belongs to this method; after that it
    // goes with the run.
    block.Release();
    return true;
}

void LineImporter::BreakPageAfterLine() {
    BreakPageAfter(*line_);
}

void LineImporter::BreakPageBeforeLine() {
    BreakPageAfter(ReadLine(engine_, *line_).Prev);
}

bool LineImporter::Finish(EmptyTail emptyTail) {
    bool joined = true;
    if (line_) {
        CloseLine();
        const LineRecord last = ReadLine(engine_, *line_);
        // An empty line that ends a page is kept, or its page break would be lost.
        if (last.UsedLen == 0 && !last.EndsPage() && emptyTail == EmptyTail::Vanishes) {
            DropLine();
        } else if (!JoinWithNext(*line_, engine_.CaretLineNo - 1)) {
            // An empty line that ends in no break would show nothing of itself to whoever takes the insertion
            // back, and needs no join to go.
            if (last.UsedLen == 0) DropLine();
            joined = false;
        }
    }
    // With no line begun, the cut made by OpenAtCaret is closed whatever the head mode. The line
    // is looked up by its number, and the earlier result is tested last so that this join is tried
    // even after the other failed.
    if (headLineNo_ && (head_ == Head::JoinsFirstLine || !line_))
        joined = JoinWithNext(TextFindLine(engine_, *headLineNo_), *headLineNo_) && joined;
    return joined;
}

bool LineImporter::OpenAtCaret() {
    SelSetActive(engine_, false);
    UndoClear(engine_);
    CaretClampToText(engine_);
    if (engine_.CaretColumn > 0) {
        const int number = engine_.CaretLineNo;
        if (!EditInsertBreak(engine_, Break::Paragraph, Undo::Skip, Repaint::No) ||
            engine_.CaretLineNo == number)
            return false;
        headLineNo_ = number;
    }
    return TabUnshareList(engine_, ReadLine(engine_, engine_.CaretLine).Prev, engine_.CaretLine);
}

bool LineImporter::AddLine(std::uint16_t flags, CharAttributes attributes, std::span<const TabItem> tabs) {
    const std::optional<RecordRef> ref = TextInsertLineBefore(engine_, engine_.CaretLine);
    if (!ref) return false;
    // Whatever ends the reading, a failed allocation too, leaves no line half made.
    try {
        if (!FillNewLine(*ref, flags, attributes, tabs)) {
            TextDeleteLine(engine_, *ref);
            return false;
        }
    } catch (const std::bad_alloc&) {
        TextDeleteLine(engine_, *ref);
        throw;
    }

    // Taken over only when the line is complete; after a failure line_ still names the line
    // before, which Finish can close.
    line_ = ref;
    const LineRecord line = ReadLine(engine_, *ref);
    ++engine_.CaretLineNo;
    engine_.CaretPage += line.EndsPage();
    engine_.PageCount += line.EndsPage();
    return true;
}

bool LineImporter::FillNewLine(RecordRef ref, std::uint16_t flags, CharAttributes attributes,
                               std::span<const TabItem> tabs) {
    const LineLock line(engine_, ref);
    if (!line) return false;
    const LineRecord previous = ReadLine(engine_, line->Prev);
    const bool beginsParagraph = line->IsFirst() || previous.EndsParagraph();
    const bool ownTabs = beginsParagraph && !tabs.empty();

    // A line that goes on with a paragraph shares the handle of the line above, and tabs passed
    // for it are ignored. The flag is then set from the handle, whatever the caller's flags said.
    line->TabList = ownTabs ? TabNewList(engine_, tabs) : beginsParagraph ? 0 : previous.TabList;
    line->Flags = flags;
    line->Set(LineHasTabList, line->TabList != 0);
    // The run of length 0 keeps the attributes while the line has no text. A list that was wanted
    // but not made counts as a failure, and AddLine then deletes the line.
    return !(ownTabs && !line->TabList) &&
           TextInsertRunAfter(engine_, *line, kNoRun, MakeTextRun(attributes, 0));
}

// The new line takes over how the full one was to end.
bool LineImporter::ContinueOnNewLine(CharAttributes attributes) {
    CloseLine();
    const LineLock full(engine_, *line_);
    const std::uint16_t flags = full->Flags;
    // A page end moves to the new line along with the flags: it is counted off here and AddLine
    // counts it again, so page 3 goes to 2 and back to 3.
    engine_.CaretPage -= full->EndsPage();
    engine_.PageCount -= full->EndsPage();
    full->Clear(LineEndBits | LinePageBreakBits);
    return AddLine(flags, attributes, {});
}

bool LineImporter::Append(std::string_view bytes, const RunRecord& run) {
    const LineLock line(engine_, *line_);
    const int at = line->UsedLen;
    EditSettleLeadByte(engine_, *line, line->UsedLen);
    // Room and run come before the bytes, so a false return leaves the text without them.
    if (!LineReserve(engine_, *line, at + bytes.size()) || !TextInsertRun(engine_, *line, at, run))
        return false;
    LineInsertBytes(engine_, *line, at, bytes);
    if (MbIsMultiByte()) EditSetCharFlags(engine_, *line, at, bytes.size());
    return true;
}

void LineImporter::DropLine() {
    const LineRecord line = ReadLine(engine_, *line_);
    // Takes back what AddLine counted. line_ keeps its value, by which Finish still knows that a
    // line was begun, but the record it names is gone.
    engine_.CaretPage -= line.EndsPage();
    engine_.PageCount -= line.EndsPage();
    TextDeleteLine(engine_, *line_);
    --engine_.CaretLineNo;
}

void LineImporter::CloseLine() {
    const LineLock line(engine_, *line_);
    EditSettleLeadByte(engine_, *line, line->UsedLen);
    LineCalcHeight(engine_, *line);
}

void LineImporter::BreakPageAfter(RecordRef ref) {
    const LineLock line(engine_, ref);
    // Counted before the bit is set, so a line that already ends a page adds nothing.
    engine_.CaretPage += !line->EndsPage();
    engine_.PageCount += !line->EndsPage();
    line->Set(LinePageBreak);
}

// Two lines that are too long to be one stay two lines of one paragraph. A join that fails leaves both lines
// as they were, their ends too, so that what was inserted can still be found and taken back.
bool LineImporter::JoinWithNext(RecordRef ref, int number) {
    const LineRecord line = ReadLine(engine_, ref), next = ReadLine(engine_, line.Next);
    LineLock(engine_, ref)->Clear(LineEndBits);
    if (line.UsedLen + next.UsedLen <= kMaxLineLength) {
        LineJoin join{ref, number + 1, next.UsedLen, !next.Has(LineSoftWrap)};
        if (!TextJoinNextLine(engine_, join)) {
            LineLock(engine_, ref)->SetBits(LineEndBits, line.Flags);
            return false;
        }
        ref = join.Target;
    }
    // The paragraph may go on after the joined line, never past the document's end.
    if (const LineRecord joined = ReadLine(engine_, ref); ref != kLastLine && !joined.EndsParagraph())
        SpreadParagraphFormat(engine_, joined);
    return true;
}

} // namespace qvrtc
