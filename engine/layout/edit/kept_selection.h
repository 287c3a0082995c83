// Text that takes the place of a selection, and may have to give it back where no memory is left.
#pragma once

#include "engine/core/engine_record.h"
#include "engine/storage/records.h"

#include <memory>
#include <optional>
#include <vector>

namespace qvrtc {

// The paragraphs that a selection touches, copied while there is memory. When the selection is deleted, the
// copies take the lines' places and the deletion works on them, while the lines themselves wait aside, whole
// and with their objects; so putting them back is only relinking. Objects outside the selection stay shared
// with the copies, and belong to whichever of the two ends up in the document.
class KeptSelection : Pinned {
public:
    // Hooks itself into the engine. A selection that protection, a marked block or an outline would not let
    // go whole is not kept.
    explicit KeptSelection(EngineRecord& engine);
    ~KeptSelection();

    bool Applies() const { return applies_; }
    bool Ready() const { return ready_; }
    bool IsSetAside() const { return setAside_; }

    // Just before the selection is deleted. Asks for no memory, and does nothing when the selection or the
    // document is no longer the one that was copied.
    void SetAside();

    // Asks for no memory. Puts the lines back in place of the paragraphs that now stand where they stood,
    // with the caret at the selection's start; when they were never set aside, there is nothing to do. False
    // when the document is another.
    bool PutBack();

private:
    // Lines of the document, as they stand now.
    struct Span {
        RecordRef First;
        RecordRef Last;
        int FirstNumber;
    };
    // Which objects of a line that is freed go with it: those that it alone has, or none.
    enum class Objects { Own, None };

    bool Copy(int firstParagraph, RecordRef first, int firstNumber);
    bool CopyLine(const LineRecord& line, int number, HeapHandle tabs);
    bool Covers(int lineNumber, int column) const;
    bool IsShared(HeapHandle object) const;
    bool IsIntact() const;
    // The paragraphs that stand where the copied ones stood.
    std::optional<Span> Region() const;
    void DropFromRing(RecordRef line);
    void FreeAside(RecordRef line, HeapHandle keptTabs, Objects objects);
    void FreeAllAside(Objects objects);

    EngineRecord& engine_;
    std::shared_ptr<PagedHeap> heap_;
    unsigned serial_;
    int lineCount_ = 0;
    TextPosition from_, to_;
    int firstParagraph_ = 0;
    int paragraphsAfter_ = 0;
    RecordRef above_ = kLastLine;       // the line before the paragraphs, if there is one
    std::uint16_t abovePageBreaks_ = 0; // which an inserted page break may have changed
    std::vector<RecordRef> lines_;      // in the ring
    std::vector<RecordRef> aside_;      // their copies, and once set aside the lines themselves
    std::vector<HeapHandle> shared_;    // sorted
    bool applies_ = false;
    bool ready_ = false;
    bool setAside_ = false;
    bool putBack_ = false;
};

} // namespace qvrtc
