#include "rtf/driver/import_paragraph.h"

#include "engine/layout/edit/breaks.h"
#include "engine/layout/edit/deletion.h"
#include "engine/layout/edit/line_edits.h"
#include "engine/layout/edit/paragraph_flags.h"
#include "engine/layout/edit/tab_commands.h"
#include "engine/layout/view/scrolling.h"
#include "engine/storage/line_text.h"
#include "engine/storage/record_pool.h"
#include "engine/storage/tab_list.h"
#include "rtf/driver/rtf_units.h"
#include "support/arithmetic.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

namespace qvrtc {
namespace {

// Every insertion walks its line's runs, so a paragraph of many is built as several lines. Where word wrap
// will join them again they can be short; without it they stay, and are cut only far beyond the window.
constexpr int kMostPiecesBeforeWrapping = 24;
constexpr int kMostPiecesUnwrapped = 256;

Spacing SpacingOf(int twips) {
    if (std::abs(twips) < kRtfOneAndHalfLines) return Spacing::Single;
    return std::abs(twips) < kRtfTwoLines ? Spacing::OneAndHalf : Spacing::Double;
}

} // namespace

RtfParagraphImport::RtfParagraphImport(EngineRecord& engine)
    : engine_(engine),
      mostPieces_(engine.ViewFlags.WordWrap ? kMostPiecesBeforeWrapping : kMostPiecesUnwrapped) {}

void RtfParagraphImport::SetFormat(UINT code, int twips) {
    const int length = TwipsToDoc(engine_, twips);
    switch (code) {
    case IXN_QL: alignment_ = Alignment::Left; break;
    case IXN_QR: alignment_ = Alignment::Right; break;
    case IXN_QC: alignment_ = Alignment::Center; break;
    case IXN_QJ: alignment_ = Alignment::Justified; break;
    case IXN_SL: spacing_ = SpacingOf(twips); break;
    case IXN_LI: tabs_.Left = length; break;
    case IXN_FI:
        if (twips != 0) tabs_.FirstLine = length;
        break;
    case IXN_RI:
    case IXN_ABSW:
        tabs_.RightFromLeft = code == IXN_ABSW;
        tabs_.Right = tabs_.RightFromLeft ? length : std::max(length, 0);
        break;
    case IXN_TQR: nextStop_ = TabKind::Right; break;
    case IXN_TQC: nextStop_ = TabKind::Center; break;
    case IXN_TQDEC: nextStop_ = TabKind::Decimal; break;
    case IXN_TX:
        if (tabs_.Stops.size() < kMaxTabItems)
            tabs_.Stops.push_back({.DocPosition = length, .Kind = nextStop_});
        nextStop_ = TabKind::Left;
        break;
    }
}

void RtfParagraphImport::ClearTabs() {
    tabs_ = {.Clear = true};
    ownsTabs_ = false;
}

bool RtfParagraphImport::ApplyFormat() {
    const LineRecord line = ReadLine(engine_, engine_.CaretLine);
    if (alignment_ && alignment_ != line.Align()) ParaSetAlignment(engine_, *alignment_);
    if (spacing_ && spacing_ != line.LineSpacing()) ParaSetSpacing(engine_, *spacing_);
    if (tabs_.Clear && line.Has(LineHasTabList)) ParaSetFormat(engine_, {});
    alignment_.reset();
    spacing_.reset();
    return ApplyTabs(std::exchange(tabs_, {}));
}

// The indents go first: an item is refused where another one stands, and a stop is the lesser loss.
bool RtfParagraphImport::ApplyTabs(const TabChanges& changes) {
    bool done = true;
    const auto note = [&](TabOutcome outcome) {
        ownsTabs_ = true;
        if (outcome == TabOutcome::OutOfMemory) done = false;
    };
    if (changes.Left) note(TabSetList(engine_, TabKind::LeftIndent, *changes.Left));
    // A set paragraph format may have left an indent anywhere: the sums saturate, and the tab list refuses.
    const auto leftIndent = [&] { return std::int64_t{LeftIndent()}; };
    if (changes.FirstLine)
        note(TabSetList(engine_, TabKind::FirstIndent, Saturate<int>(leftIndent() + *changes.FirstLine)));
    if (const auto right = changes.Right) {
        const std::int64_t position =
            changes.RightFromLeft ? leftIndent() + *right : std::int64_t{engine_.TextWidth} - *right;
        note(TabSetList(engine_, TabKind::RightIndent, Saturate<int>(position)));
    }
    for (const TabItem& stop : changes.Stops) note(TabSetStop(engine_, stop.DocPosition, stop.Kind));
    return done;
}

int RtfParagraphImport::LeftIndent() const {
    const LineTabs tabs(engine_, ReadLine(engine_, engine_.CaretLine));
    return TabGetIndentMarkersDoc(engine_, tabs.Items()).Left;
}

bool RtfParagraphImport::EndParagraph() {
    if (!ApplyFormat()) return false;
    return EditInsertBreak(engine_, Break::Paragraph, Undo::Skip, Repaint::No,
                           ownsTabs_ ? TabsAfterBreak::Copy : TabsAfterBreak::None);
}

bool RtfParagraphImport::EndLine() {
    return EditInsertBreak(engine_, Break::Line, Undo::Skip, Repaint::No);
}

bool RtfParagraphImport::MakeRoomForPiece() {
    pieces_ = engine_.CaretColumn == 0 ? 1 : pieces_ + 1;
    const bool full = engine_.CaretColumn > 0 && RoomAtCaret(engine_) <= 0; // an object would be refused
    if (pieces_ <= mostPieces_ && !full) return true;
    pieces_ = 1;
    const LineRecord line = ReadLine(engine_, engine_.CaretLine);
    if (!LineIsOrdinary(line) || LineIsProtected(engine_, line)) return true;
    const auto upper = SplitCaretLine(engine_);
    if (!upper) return false;
    LineSetEnd(engine_, *upper, LineSoftWrap);
    ScrollFollowCaret(engine_, ReadLine(engine_, *upper).Height(), Repaint::No);
    return true;
}

// A page break is a flag of the line before it, so there has to be such a line.
bool RtfParagraphImport::EndPage() {
    const LineRecord current = ReadLine(engine_, engine_.CaretLine);
    const bool needsLine =
        engine_.CaretColumn > 0 || current.IsFirst() || ReadLine(engine_, current.Prev).Has(LinePageBreak);
    const int caretPage = engine_.CaretPage;
    const int lines = engine_.LineCount;
    if (needsLine && !EndParagraph()) return false;
    // A protected line refuses the break, and with it the page's, which would otherwise go to the line above.
    if (needsLine && engine_.LineCount == lines) return true;

    const LineLock line(engine_, ReadLine(engine_, engine_.CaretLine).Prev);
    if (!line->EndsPage()) ++engine_.CaretPage;
    LineSetPageBreaks(engine_, *line, LinePageBreak);
    pageSplit_.reset();
    if (needsLine) pageSplit_ = {engine_.CaretLineNo, engine_.LineCount, caretPage};
    return true;
}

bool RtfParagraphImport::EndDocument() {
    const auto split = std::exchange(pageSplit_, std::nullopt);
    if (!split || engine_.CaretLine != kLastLine || engine_.CaretColumn != 0 ||
        engine_.CaretLineNo != split->Line || engine_.LineCount != split->LineCount)
        return true;
    const LineRecord last = ReadLine(engine_, engine_.CaretLine);
    if (LineTextLength(last, engine_.CaretLine) > 0 || LineIsProtected(engine_, ReadLine(engine_, last.Prev)))
        return true;
    // Backspace keeps the page break of the line that it joins.
    if (!EditBackspace(engine_, Undo::Skip)) return false;
    engine_.CaretPage = split->CaretPage;
    return true;
}

} // namespace qvrtc
