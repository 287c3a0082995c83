/*
 * Wraps lines anew after a change, then puts caret, view and modified mark in order. The entry
 * points choose where to start and when to stop; Reformat runs that fit and does the follow-up
 * work, and FitLines is the loop beneath them, handing one line after another to a WordWrapper.
 * Line numbers, the caret and the line count can change while it runs, so the stop tests read them
 * afresh. Progress and change notices can end with the engine destroyed, so Destroyed is tested
 * before work goes on.
 */
#include "engine/layout/text/reformat.h"

#include "engine/layout/edit/caret_position.h"
#include "engine/layout/edit/selection.h"
#include "engine/layout/pages/pagination.h"
#include "engine/layout/text/caret_state.h"
#include "engine/layout/text/line_metrics.h"
#include "engine/layout/text/word_wrap.h"
#include "engine/layout/view/batch_update.h"
#include "engine/layout/view/field_editor_window.h"
#include "engine/layout/view/repaint.h"
#include "engine/layout/view/scroll_bars.h"
#include "engine/layout/view/scrolling.h"
#include "engine/layout/view/status.h"
#include "engine/layout/view/system_caret.h"
#include "engine/storage/char_classes.h"
#include "support/dbcs.h"

#include <algorithm>
#include <optional>

namespace qvrtc {
namespace {

// The line must not be the document's first. ParagraphStart keeps to this, because a first line
// opens a paragraph.
PlacedLine LineBefore(const EngineRecord& engine, const PlacedLine& line) {
    return {ReadLine(engine, line.Prev), line.Prev, line.Number - 1};
}

// The number is clamped, so one that lies past the end after lines were joined still finds a line.
PlacedLine FindLine(const EngineRecord& engine, int number) {
    number = std::clamp(number, 0, engine.LineCount - 1);
    return *LinesOf(engine, TextFindLine(engine, number), number);
}

PlacedLine ParagraphStart(const EngineRecord& engine, PlacedLine line) {
    while (!LineOpensParagraph(engine, line)) line = LineBefore(engine, line);
    return line;
}

// A position beyond its line's end keeps its column when text moves up under it.
void StepOutOfPair(const EngineRecord& engine, int lineNo, int& column) {
    // A column between the bytes of a double-byte character moves behind it: if bytes 4 and 5 are
    // a pair, column 5 becomes 6.
    if (MbIsMultiByte() && IsTrailClass(EditGetCharFlags(engine, FindLine(engine, lineNo), column))) ++column;
}

// Ends a fit on lines that are final, since until then text can still move under a position. The
// selection's ends are adjusted only while it is active.
ReformatResult EndFit(EngineRecord& engine, ReformatResult result) {
    StepOutOfPair(engine, engine.CaretLineNo, engine.CaretColumn);
    if (engine.StateFlags.SelectionActive)
        for (TextPosition* end : {&engine.Sel.Anchor, &engine.Sel.End})
            StepOutOfPair(engine, end->Line, end->Column);
    return result;
}

// Fits one line after another until `isDone(line, changed)` says so, or the document ends.
ReformatResult FitLines(EngineRecord& engine, PlacedLine line, auto isDone) {
    const ScopedValue itemKind(engine.CaretItemKind);
    WordWrapper wrapper(engine);
    ReformatResult result = ReformatResult::Unchanged;
    // This comes before the first line is fitted, so pagination restarts even if nothing changes
    // or the fit fails.
    PaginateInvalidateFrom(engine, line.Number);
    for (;;) {
        const ReformatResult fitted = wrapper.Fit(line);
        // One changed line makes the whole result Changed, and unchanged lines after it do not
        // take that back.
        if (fitted != ReformatResult::Unchanged) result = fitted;
        // The last line ends the fit without a call to isDone, so the stop tests need not look for
        // the document's end.
        if (fitted == ReformatResult::Failed || line.IsLast()) return EndFit(engine, result);
        // After destruction the lines must not be read again, which EndFit would do.
        if (isDone(line, fitted == ReformatResult::Changed))
            return engine.Destroyed ? result : EndFit(engine, result);
        // isDone may have put a fresh record into line, and the walk goes on from that one.
        line = {ReadLine(engine, line.Next), line.Next, line.Number + 1};
    }
}

ReformatResult FitParagraphs(EngineRecord& engine, int firstLineNo, int lastLineNo) {
    // Counted from the document's end, a line keeps its number while those above it come and go.
    const int linesAfter = engine.LineCount - 1 - lastLineNo;
    return FitLines(engine, ParagraphStart(engine, FindLine(engine, firstLineNo)),
                    [&](const PlacedLine& line, bool) {
                        return line.EndsParagraph() && engine.LineCount - 1 - line.Number <= linesAfter;
                    });
}

// The top of a line near the caret's, in galley view.
std::int64_t TopOfLine(const EngineRecord& engine, int number) {
    return engine.CaretY +
           TextStepLines(engine, engine.CaretLine, number - engine.CaretLineNo, StepOver::ShownLines).Height;
}

// Fits the lines that a small edit at the caret can reach, and knows how little of the view that changes.
class NearCaretFit {
public:
    // Has to be built before the fit runs: the total height and the top taken here are what
    // ChangedBand compares with afterwards.
    explicit NearCaretFit(EngineRecord& engine)
        : engine_(engine), start_{ReadLine(engine, engine.CaretLine), engine.CaretLine, engine.CaretLineNo},
          totalHeight_(engine.TotalHeight) {
        // The line before may have room for a word that has become shorter.
        if (!start_.IsFirst() && !ReadLine(engine, start_.Prev).Has(LineHardEnd))
            start_ = LineBefore(engine, start_);
        // Taken once start_ is final, for it must be the top of the line where the fit begins.
        top_ = TopOfLine(engine, start_.Number);
    }

    ReformatResult operator()() {
        return FitLines(engine_, start_, [this](const PlacedLine& line, bool changed) {
            if (line.Has(LineHardEnd) || (!changed && line.Number > engine_.CaretLineNo))
                lastLineNo_ = line.Number;
            return lastLineNo_.has_value();
        });
    }

    // Nothing when the text above has moved in the view as well.
    std::optional<RECT> ChangedBand() const {
        if (engine_.OptionFlags.PageView || TopOfLine(engine_, start_.Number) != top_) return std::nullopt;
        RECT band = engine_.TextRect;
        band.top = std::max<std::int64_t>(band.top, top_);
        // With the same total height, what lies below the last fitted line has not moved, so the
        // band ends where the next line begins. If the height differs, or the fit ran to the
        // document's end, it reaches the bottom of the text area.
        if (lastLineNo_ && engine_.TotalHeight == totalHeight_)
            band.bottom = std::min<std::int64_t>(band.bottom, TopOfLine(engine_, *lastLineNo_ + 1));
        return band;
    }

private:
    EngineRecord& engine_;
    PlacedLine start_;
    std::int64_t totalHeight_;
    std::int64_t top_ = 0;
    std::optional<int> lastLineNo_; // nothing when the fit went on to the document's end
};

ReformatResult FitDocument(EngineRecord& engine) {
    StatusProgress progress(engine, IDS_FORMATTING);
    // Showing the progress display can already have destroyed the engine.
    if (engine.Destroyed) return ReformatResult::Unchanged;
    // The parent hears of the progress, and may edit the text then; but lines on the move are not painted.
    const ScopedValue screenValid(engine.StateFlags.ScreenValid, false);
    return FitLines(engine, *LinesOf(engine), [&](PlacedLine& line, bool) {
        const unsigned revision = engine.Pagination.Revision;
        progress.Advance(line.Number + 1, engine.LineCount);
        if (engine.Destroyed) return true;
        // A new revision means that the pagination was touched during the call, so the copy of the
        // line may be out of date. It is found again by number before FitLines follows its Next.
        if (engine.Pagination.Revision != revision) line = FindLine(engine, line.Number);
        return line.IsLast();
    });
}

void KeepCaretLineInView(EngineRecord& engine) {
    if (!engine.StateFlags.NoReserve) {
        // The caret's line should fit whole: with the bottom at 300 and a height of 20, a CaretY
        // of 290 becomes 280. A line taller than the text area starts at 0.
        const int lowest = engine.TextRect.bottom - ReadLine(engine, engine.CaretLine).Height();
        engine.CaretY = std::min(engine.CaretY, std::max(lowest, 0));
    }
    WndCorrectCaretY(engine);
    ScrollUpdatePageViewPos(engine);
}

// Text can wrap into a line that is hidden; the caret cannot rest there as it is.
void PlaceCaretAnew(EngineRecord& engine) {
    // The selection and its active flag are held over the move, so that only the caret ends up
    // elsewhere.
    const ScopedValue selection(engine.Sel);
    const ScopedValue active(engine.StateFlags.SelectionActive);
    EditMoveCaretTo(engine, engine.Caret());
}

void ShowChange(EngineRecord& engine, const NearCaretFit* onlyChange) {
    // Kept from before WndKeepCaretXVisible, which may scroll sideways; a full refresh needs the
    // old offset. If the view moved or was not valid, a band would not cover enough, so none is
    // asked for.
    const int oldHOffset = engine.HOffset;
    const bool viewStays = WndKeepCaretXVisible(engine) && engine.StateFlags.ScreenValid;
    const std::optional<RECT> band = viewStays && onlyChange ? onlyChange->ChangedBand() : std::nullopt;
    if (!band) return WndRefreshView(engine, oldHOffset);
    WndInvalidateRect(engine, *band);
    ScrollSyncVertBar(engine);
    StatusShowPosition(engine);
}

ReformatResult Reformat(EngineRecord& engine, auto&& fit, const NearCaretFit* onlyChange = nullptr) {
    // Must be asked before the fit, which can change the caret's line. A caret that was in a
    // hidden line already is not placed anew below.
    const bool wasShown = LineIsShown(engine, ReadLine(engine, engine.CaretLine));
    const ReformatResult result = fit();
    if (engine.Destroyed) return result;
    // A failed fit may have moved lines too, so the caret's line is brought into view before the
    // early return. The document is not marked modified in that case.
    if (result != ReformatResult::Unchanged) KeepCaretLineInView(engine);
    if (result == ReformatResult::Failed) return result;

    // An edit can shift the caret without changing how lines wrap, so its x and state are renewed
    // for an unchanged result as well.
    CaretUpdateX(engine);
    TextSyncCaretState(engine, IsObjectType(engine.CaretItemKind) ? Examine::Object : Examine::TextOnly,
                       Attributes::Keep);
    if (result == ReformatResult::Unchanged) return result;

    WndMarkModified(engine);
    if (engine.Destroyed) return result;
    if (wasShown && !LineIsShown(engine, ReadLine(engine, engine.CaretLine))) PlaceCaretAnew(engine);
    if (engine.StateFlags.NoReserve && engine.OptionFlags.FitHeight) FieldEditFitHeight(engine);
    ShowChange(engine, onlyChange);
    return result;
}

} // namespace

ReformatResult LayoutReformatAtCaret(EngineRecord& engine, ReformatScope scope) {
    if (scope == ReformatScope::Paragraph)
        return LayoutReformatLines(engine, engine.CaretLineNo, engine.CaretLineNo);
    // The same object does the fit and later tells which band changed. It is passed on for
    // repainting only under CaretLineEdited; under NearCaret the rest of the view may be out of
    // date, so all of it is refreshed.
    NearCaretFit fit(engine);
    return Reformat(engine, fit, scope == ReformatScope::CaretLineEdited ? &fit : nullptr);
}

ReformatResult LayoutReformatRange(EngineRecord& engine) {
    return LayoutReformatLines(engine, engine.Sel.First().Line, engine.Sel.Last().Line);
}

ReformatResult LayoutReformatLines(EngineRecord& engine, int firstLineNo, int lastLineNo) {
    return Reformat(engine, [&] { return FitParagraphs(engine, firstLineNo, lastLineNo); });
}

ReformatResult LayoutReformatAll(EngineRecord& engine) {
    return Reformat(engine, [&] {
        const ReformatResult result = FitDocument(engine);
        // This happens inside the fit, so the selection is gone before Reformat repaints. An
        // unchanged or failed fit leaves it active.
        if (result == ReformatResult::Changed) SelSetActive(engine, false);
        return result;
    });
}

} // namespace qvrtc
