// Bringing lines back into shape after a change. When lines change, each of these marks the document
// modified, keeps caret, selection and undo on their text, and repaints. Pagination restarts in any case.
#pragma once

namespace qvrtc {

struct EngineRecord;

enum class ReformatResult {
    Failed,    // memory ran out; the lines are as far as they got
    Unchanged, // nothing was repainted: showing the edit is the caller's business
    Changed,
};

enum class ReformatScope {
    NearCaret,       // as far as the effect of a small edit reaches
    CaretLineEdited, // the same, when the view is right but for the caret's line: repaints only what it must
    Paragraph,
};

ReformatResult LayoutReformatAtCaret(EngineRecord& engine, ReformatScope scope);

// The paragraphs that the two ends of the selection span, whether or not it is active.
ReformatResult LayoutReformatRange(EngineRecord& engine);

// The paragraphs that hold these lines and those between them.
ReformatResult LayoutReformatLines(EngineRecord& engine, int firstLineNo, int lastLineNo);

// With a progress display. A change also ends the selection.
ReformatResult LayoutReformatAll(EngineRecord& engine);

} // namespace qvrtc
