#pragma once

#include "engine/core/engine_record.h"
#include "engine/storage/records.h"
#include "support/byte_reader.h"

#include <optional>
#include <span>
#include <string_view>

namespace qvrtc {

// Puts the lines of a file in front of the caret, then joins the last of them with the text after the caret.
// The document is whole between any two calls, and untouched until the first line begins. Nothing is wrapped.
class LineImporter : Pinned {
public:
    // What becomes of the text before the caret, when that stands inside a line.
    enum class Head { KeepsItsLine, JoinsFirstLine };

    LineImporter(EngineRecord& engine, Head head) : engine_(engine), head_(head) {}

    // Tab stops count only where a paragraph begins. `attributes` are those of the line while it is empty.
    bool BeginLine(std::uint16_t flags, CharAttributes attributes, std::span<const TabItem> tabs = {});

    // What a line cannot hold goes on in another, in the same paragraph.
    bool AppendText(std::string_view text, CharAttributes attributes, std::uint16_t type);
    bool AppendObject(std::uint16_t type, Bytes object);

    // Puts a manual page break after the line begun last, or after the one before that.
    void BreakPageAfterLine();
    void BreakPageBeforeLine();

    // What an empty last line does to the paragraph after the caret.
    enum class EmptyTail { Vanishes, LendsItsFormat };

    // Also after a failure, to mend the cut at the caret.
    bool Finish(EmptyTail emptyTail);

private:
    bool OpenAtCaret();
    bool AddLine(std::uint16_t flags, CharAttributes attributes, std::span<const TabItem> tabs);
    bool FillNewLine(RecordRef line, std::uint16_t flags, CharAttributes attributes,
                     std::span<const TabItem> tabs);
    bool ContinueOnNewLine(CharAttributes attributes);
    bool Append(std::string_view bytes, const RunRecord& run);
    void CloseLine();
    void DropLine(); // the one being filled, which has no text
    void BreakPageAfter(RecordRef line);
    bool JoinWithNext(RecordRef line, int number);

    EngineRecord& engine_;
    Head head_;
    std::optional<int> headLineNo_; // of the text that was before the caret
    std::optional<RecordRef> line_; // the one being filled
};

} // namespace qvrtc
