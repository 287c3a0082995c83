/*
 * Replaces the document's text, reads it out as plain text or as a length, and copies its
 * information texts in and out. Setting the text runs as an ordinary select, delete and insert
 * with drawing and notifications held back, after which the view is brought up to date once.
 * Reading goes line by line and stops when the buffer is full.
 */
#include "engine/window/document_text.h"

#include "engine/layout/edit/delete_selection.h"
#include "engine/layout/edit/insert_text.h"
#include "engine/layout/edit/selection.h"
#include "engine/layout/edit/transfer_writer.h"
#include "engine/layout/view/batch_update.h"
#include "engine/layout/view/held_notifications.h"
#include "engine/layout/view/repaint.h"
#include "engine/layout/view/scroll_bars.h"
#include "engine/layout/view/scrolling.h"
#include "engine/storage/blocks.h"
#include "engine/storage/lines.h"
#include "engine/storage/object_records.h"
#include "engine/storage/runs.h"
#include "support/dbcs.h"

#include <new>
#include <optional>
#include <string>

namespace qvrtc {
namespace {

constexpr int kLineEndLength = 2; // CR LF

Deletion ReplaceAllText(EngineRecord& engine, std::string_view text) {
    // Both flags return to their old values when this function ends, so WndSetText then sees
    // whether the screen was valid before the change.
    const ScopedValue frozen(engine.StateFlags.ScreenValid, false);
    const ScopedValue quiet(engine.StateFlags.NotifySuspended, true);
    const CharAttributes attributes = engine.CurAttributes();
    const Alignment align = engine.CurAlign;
    const Spacing spacing = engine.CurSpacing;

    // When there is nothing to select there is nothing to delete, and that counts as done.
    const Deletion deletion =
        SelSelectAll(engine) ? EditDeleteSelection(engine, Undo::Record) : Deletion::Done;
    if (deletion != Deletion::Done) return deletion;
    // Deleting can change the current formats, so they are put back before the insertion, which
    // uses them for the new text.
    engine.SetCurAttributes(attributes);
    engine.CurAlign = align;
    engine.CurSpacing = spacing;
    return EditInsertText(engine, text, Undo::Record) ? Deletion::Done : Deletion::Failed;
}

// An object's own text takes the place of its one byte; only fields have any.
int PlainLength(const EngineRecord& engine, const LineRecord& line) {
    int length =
        line.UsedLen + (line.Has(LineEndBits) ? kLineEndLength : 0) + (line.Has(LinePageBreak) ? 1 : 0);
    for (const PlacedRun& run : RunsOf(engine, line))
        if (run.IsObject())
            length += (run.IsField() ? ReadBlock<FieldObject>(engine, run.Object).TextLength : 0) - 1;
    return length;
}

} // namespace

bool WndSetText(EngineRecord& engine, std::string_view text) {
    const int oldHOffset = engine.HOffset;
    const Deletion outcome = ReplaceAllText(engine, text);
    // Changes noted during the replacement are discarded, so the parent is not told of them.
    WndDropHeldChanges(engine);
    // Only a failure closes the document for editing; any other outcome short of Done just returns
    // false.
    if (outcome == Deletion::Failed) {
        engine.StateFlags.Editable = false;
        WndNotifyParent(engine, SBN_FAILED);
    }
    WndCorrectCaretY(engine);
    ScrollUpdatePageViewPos(engine);
    if (engine.StateFlags.ScreenValid) {
        WndRepaint(engine);
        WndReportHScroll(engine, oldHOffset);
        ScrollSyncVertBar(engine);
    }
    return outcome == Deletion::Done;
}

int WndGetText(const EngineRecord& engine, std::span<char> buffer) {
    std::optional<WaitCursor> wait;
    if (!engine.StateFlags.NoReserve) wait.emplace();

    std::size_t used = 0;
    std::string text;
    for (const PlacedLine& line : LinesOf(engine)) {
        text.clear();
        ClipCopyPlainText(engine, line, text);
        // Each copy starts where the last one ended. One shorter than its text means that the
        // buffer is full, and later lines must not be tried, or a short one might still fit and
        // leave a gap.
        const std::size_t copied = MbCopy(buffer.subspan(used), text);
        used += copied;
        if (copied < text.size()) break;
    }
    return static_cast<int>(used) + 1;
}

int WndGetTextLength(const EngineRecord& engine) {
    // Starting below zero takes off one line end. Two lines of 5 and 3 characters, both with line
    // ends and no objects, give 7 + 5 - 2 = 10.
    int length = -kLineEndLength;
    for (const PlacedLine& line : LinesOf(engine)) length += PlainLength(engine, line);
    return length;
}

bool WndGetDocInfo(const EngineRecord& engine, DocInfoBlock& block) {
    const DocumentInfo& info = engine.DocInfo;
    // The block is overwritten, not freed, so handles it held before are lost to the caller. Texts
    // the document lacks stay null.
    block = {.FormatVersion = info.FormatVersion, .EngineVersion = info.EngineVersion};
    bool complete = true;
    for (std::size_t i = 0; i < kDocInfoCount; ++i) {
        if (!info.Texts[i]) continue;
        // The caller owns each handle from here on. A failed copy leaves a null one, and the
        // remaining texts are still copied.
        block.Texts[i] = GlobalFromText(*info.Texts[i]).Release();
        complete &= block.Texts[i] != nullptr;
    }
    return complete;
}

bool WndSetDocInfo(EngineRecord& engine, const DocInfoTexts& texts) try {
    bool complete = true;
    for (std::size_t i = 0; i < kDocInfoSettable; ++i) {
        std::optional<std::string>& stored = engine.DocInfo.Texts[i];
        // Cleared first, so a null entry removes the stored text, and one that is too long leaves
        // none behind.
        stored.reset();
        if (!texts.Texts[i]) continue;
        // Documents are stored, and read back, with texts of at most one heap block.
        const std::string_view text = texts.Texts[i];
        if (text.size() < PagedHeap::kMaxBlockSize)
            stored = text;
        else
            complete = false;
    }
    return complete;
} catch (const std::bad_alloc&) {
    return false;
}

} // namespace qvrtc
