// Imported paragraphs: their formats and the breaks between them.
#pragma once

#include "engine/core/engine_record.h"
#include "qvrtc/para_format.h"

#include <optional>
#include <vector>

namespace qvrtc {

// Format words may come anywhere in a paragraph and any number of times, and our own files repeat them on
// every line. So they are collected, and applied once when the paragraph is complete.
class RtfParagraphImport {
public:
    // Made while the window's word wrap is still as the user set it.
    explicit RtfParagraphImport(EngineRecord& engine);

    // Takes in the notification of a format word.
    void SetFormat(UINT code, int twips);
    void ClearTabs();

    // Gives the caret's paragraph what has been collected. These are false when memory runs out.
    bool ApplyFormat();
    bool EndParagraph();
    bool EndLine();
    bool EndPage();

    // A page break that nothing followed belongs to the last line itself, as the native format keeps it,
    // and not to a line of its own. False when memory runs out.
    bool EndDocument();

    // Counts a run, tab or object that is about to go into the caret's line.
    bool MakeRoomForPiece();

private:
    // Document units.
    struct TabChanges {
        bool Clear = false;
        std::optional<int> Left;
        std::optional<int> FirstLine; // from the left indent
        std::optional<int> Right;
        bool RightFromLeft = false; // a width, instead of a distance from the right margin
        std::vector<TabItem> Stops;
    };

    bool ApplyTabs(const TabChanges& changes);
    int LeftIndent() const;

    EngineRecord& engine_;
    int mostPieces_;
    int pieces_ = 0; // in the caret's line
    std::optional<Alignment> alignment_;
    std::optional<Spacing> spacing_;
    TabChanges tabs_;
    TabKind nextStop_ = TabKind::Left;
    bool ownsTabs_ = false; // the paragraph's list is the input's, so the next paragraph inherits it

    // The caret's place after the line that EndPage made last, while nothing has come after it.
    struct PageSplit {
        int Line;
        int LineCount;
        int CaretPage; // before the break
    };
    std::optional<PageSplit> pageSplit_;
};

} // namespace qvrtc
