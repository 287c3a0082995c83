// What the print driver, the page formatter and the drawer share between the driver's begin and end.
#pragma once

#include "engine/layout/pages/page_metrics.h"
#include "engine/layout/text/line_layout.h"
#include "qvrtc/print_blocks.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qvrtc {

// Counts as a running job: the printer's DC outlives it.
struct RunningJob : Pinned {
    RunningJob() { PrnBeginJob(); }
    ~RunningJob() { PrnEndJob(); }
};

// The drawing item, with its characters behind it.
class PrintItem {
public:
    PrintItem() { Reset({}); }

    PrintJobRecord& operator*() { return *reinterpret_cast<PrintJobRecord*>(bytes_.data()); }
    PrintJobRecord* operator->() { return &**this; }
    std::string_view Text() const { return std::string_view(bytes_).substr(sizeof(PrintJobRecord)); }
    std::span<const INT> Widths() const { return widths_; }

    void Reset(const PrintJobRecord& record, std::string_view text = {}, std::vector<INT> widths = {});

private:
    std::string bytes_;
    std::vector<INT> widths_;
};

struct PrintRun {
    RunningJob Job;
    PrintItem Item;
    bool ItemPending = false; // made, and not yet drawn
    bool Busy = false;        // an outer message is using the run, so nothing may end or replace it
    bool Failed = false;      // the printer refused a page, or a line would not be wholly on its sheet
    PaneHeights Panes;

    // The cursor's line, as of a revision of the document.
    PlacedLine Line{};
    std::optional<unsigned> Revision;
    PageLineSize Size;
    std::optional<LineLayout> Layout; // made for the line's first item
    int LineX = 0;

    // Where the item came from.
    std::uint16_t Font = 0;
    HeapHandle Object = 0;
};

// 0 asks for all pages, and a range that runs backwards for its first.
inline int PrintLastPage(const PrintPageBlock& block) {
    return block.LastPage == 0 ? std::numeric_limits<int>::max()
                               : std::max<int>(block.LastPage, +block.FirstPage);
}

// Makes the run's line that of the cursor, which takes a search if the document has changed since the last
// time. False at the document's end.
bool PrintFindLine(EngineRecord& engine);

// Steps the cursor to the start of the next line.
void PrintNextLine(EngineRecord& engine);

} // namespace qvrtc
