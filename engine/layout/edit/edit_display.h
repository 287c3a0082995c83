// What comes before and after every edit of the text.
#pragma once

#include "engine/layout/text/reformat.h"
#include "support/gdi.h"

#include <cstdint>
#include <optional>

namespace qvrtc {

// What the caret is on after an edit, and so what the next key does.
enum class CaretItem {
    AsTyped,    // text in the attributes just used, even in front of an object
    TextBefore, // text like that before the caret
    Examined,   // as after a move of the caret
};

// Made once a command knows that it will change something, and before it looks at what: it marks the document
// modified, and the parent may answer that in any way. It notes the view, so as to repaint little afterwards.
class EditDisplay : Pinned {
public:
    EditDisplay(EngineRecord& engine, CaretItem item);

    // These fit the lines again and bring caret, window and scroll bars in step. False when memory ran out.
    bool ShowCaretLine();
    bool ShowWindow(ReformatScope scope);
    bool ShowLines(int firstLineNo, int lastLineNo);

private:
    struct View {
        int LineNo, LineCount, CaretY, HOffset;
        std::int64_t TotalHeight, ViewTop;

        bool operator==(const View&) const = default;
    };

    View CurrentView() const;
    void SyncCaret();
    ReformatResult Fit(ReformatScope scope);
    bool Finish(ReformatResult fitted, int firstLineNo, bool onlyCaretLine);
    void Paint(bool onlyCaretLine);

    EngineRecord& engine_;
    CaretItem item_;
    View before_;
};

// The hourglass for an edit that may take long. A field editor's never do.
class EditWaitCursor {
public:
    explicit EditWaitCursor(const EngineRecord& engine);

private:
    std::optional<WaitCursor> cursor_;
};

} // namespace qvrtc
