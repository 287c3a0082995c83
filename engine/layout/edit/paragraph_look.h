// Keeping one alignment, one spacing and one tab list to a paragraph while paragraphs are split and joined.
#pragma once

#include "engine/core/engine_record.h"
#include "engine/storage/undo_record.h"

#include <memory>
#include <optional>
#include <utility>

namespace qvrtc {

ParagraphLook ParaLookOf(const EngineRecord& engine, const LineRecord& line);

// Gives the line's paragraph this look. Without memory for a tab list it has none, and the answer is false.
bool ParaApplyLook(EngineRecord& engine, RecordRef line, const ParagraphLook& look);

// A paragraph's look, with a copy of its tab list made at once, so that giving it to a paragraph later needs
// no memory. Made from no look, it has nothing to give.
class PreparedLook {
public:
    PreparedLook(EngineRecord& engine, std::optional<ParagraphLook> look);
    PreparedLook(EngineRecord& engine, const LineRecord& line)
        : PreparedLook(engine, ParaLookOf(engine, line)) {}
    PreparedLook(PreparedLook&& other) noexcept
        : engine_(other.engine_), heap_(other.heap_), look_(std::move(other.look_)),
          list_(std::exchange(other.list_, 0)) {}
    PreparedLook& operator=(PreparedLook&&) = delete;
    ~PreparedLook();

    bool Ready() const { return !look_ || !look_->Tabs || list_; }

    // Gives the look to the line's paragraph, as ParaApplyLook does; the copy goes with it.
    bool Apply(RecordRef line);

private:
    EngineRecord* engine_;
    std::shared_ptr<PagedHeap> heap_; // the document's, which a parent may replace meanwhile
    std::optional<ParagraphLook> look_;
    HeapHandle list_;
};

// Gives all lines of the paragraph the look of this one.
void ParaSpreadLook(EngineRecord& engine, RecordRef line);

// Makes the line the last of its paragraph, which gets a tab list of its own when there is memory for it.
void ParaEndAt(EngineRecord& engine, RecordRef line);

} // namespace qvrtc
