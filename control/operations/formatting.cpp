/*
 * Reads and changes the formats of the selection and the page margins by messages to the engine,
 * which holds them; nothing is kept here. Indents go through ParagraphIndent, which fetches the
 * caret's paragraph format, turns an absolute tab position into a distance and back, and hands
 * over the changed block. Margins are packed two to a message, left with top and right with
 * bottom.
 */
#include "control/operations/formatting.h"

#include "control/engine_access.h"

#include <algorithm>

namespace qvrtc {
namespace {

// One indent of the caret's paragraph, in the block that SBM_SETPARAFORMAT takes back.
class ParagraphIndent {
public:
    // With the text area 5000 wide, a right indent at position 4800 has the value 200, and setting
    // 300 moves it to 4700. A first line at 200 with the left indent at 300 has the value -100.
    // Without a left indent the first line counts from 0.
    ParagraphIndent(const ControlRecord& control, TabKind kind)
        : block_(CaretParagraphFormat(control)), list_(block_) {
        if (!list_) return;
        item_ = Find(kind);
        if (kind == TabKind::RightIndent) {
            origin_ = LOWORD(SendEngine(control, SBM_GETTEXTAREA));
            direction_ = -1;
        } else if (const TabItem* left = Find(TabKind::LeftIndent); left && kind == TabKind::FirstIndent) {
            origin_ = left->DocPosition;
        }
    }

    const TabList* List() const { return list_.data(); }
    // Also 0 where the paragraph has no item of this kind, so a caller cannot tell that from an
    // indent of 0.
    LONG Value() const { return item_ ? direction_ * (item_->DocPosition - origin_) : 0; }

    void SetValue(std::int64_t value) {
        if (item_) item_->DocPosition = static_cast<std::int32_t>(origin_ + direction_ * value);
    }

private:
    TabItem* Find(TabKind kind) const {
        const std::span<TabItem> items = list_->Items();
        const auto item =
            std::ranges::find_if(items, [kind](const TabItem& each) { return each.Kind == kind; });
        return item == items.end() ? nullptr : &*item;
    }

    // The view is built from the block, so the block has to be declared first; it is then also
    // released last.
    GlobalBlock block_;
    GlobalView<TabList> list_;
    TabItem* item_ = nullptr;
    LONG origin_ = 0;
    LONG direction_ = 1;
};

} // namespace

Alignment RTC_GetAlignment(const ControlRecord& control) {
    return SendEngine<Alignment>(control, SBM_GETALIGNMENT);
}

void RTC_SetAlignment(const ControlRecord& control, Alignment alignment) {
    SendEngine(control, SBM_SETALIGNMENT, alignment);
}

Spacing RTC_GetSpacing(const ControlRecord& control) {
    return SendEngine<Spacing>(control, SBM_GETSPACING);
}

void RTC_SetSpacing(const ControlRecord& control, Spacing spacing) {
    SendEngine(control, SBM_SETSPACING, spacing);
}

bool RTC_GetStyleBit(const ControlRecord& control, BYTE bit) {
    return SendEngine(control, SBM_GETCHARSTYLE) & bit;
}

bool RTC_SetTextStyle(const ControlRecord& control, BYTE style) {
    return SendEngine<bool>(control, SBM_SETCHARFORMAT, style, kKeepColor);
}

COLORREF RTC_GetTextColor(const ControlRecord& control) {
    return CaretFormat(control, FontVariant::Screen).value_or(CharFormat{}).Color;
}

bool RTC_SetTextColor(const ControlRecord& control, COLORREF color) {
    return SendEngine<bool>(control, SBM_SETCHARFORMAT, kKeepStyle, color);
}

LONG RTC_GetParagraphSetting(const ControlRecord& control, TabKind indent) {
    return ParagraphIndent(control, indent).Value();
}

bool RTC_SetParagraphSetting(const ControlRecord& control, TabKind indent, LONG value) {
    ParagraphIndent setting(control, indent);
    setting.SetValue(value);
    // A list that could not be had sends nothing and gives false. Where only the indent is
    // missing, the list goes back unchanged.
    return setting.List() && SendEngine(control, SBM_SETPARAFORMAT, 0, setting.List());
}

PageMargins RTC_GetMargins(const ControlRecord& control) {
    const POINT leftTop = PointOf(SendEngine(control, SBM_GETMARGINS));
    const POINT rightBottom = PointOf(SendEngine(control, SBM_GETRIGHTBOTTOMMARGINS));
    return {.Left = leftTop.x, .Right = rightBottom.x, .Top = leftTop.y, .Bottom = rightBottom.y};
}

bool RTC_SetMargins(const ControlRecord& control, PageMargins margins) {
    // The engine holds a margin in 16 bits. One that is larger is as far off the sheet as the engine can say,
    // where the rest of it, cut to 16 bits, could well be on the sheet.
    const auto toWord = [](LONG margin) { return static_cast<WORD>(std::min<LONG>(margin, UINT16_MAX)); };
    const POINT border = PointOf(SendEngine(control, SBM_GETPRINTOFFSET));
    const POINT leftTop{std::max(margins.Left, border.x), std::max(margins.Top, border.y)};
    // A left margin of 70000 goes out as 65535; cut to its low 16 bits it would be 4464.
    SendEngine(control, SBM_SETMARGINS, 0, MAKELONG(toWord(leftTop.x), toWord(leftTop.y)));
    return SendEngine<bool>(control, SBM_SETRIGHTBOTTOMMARGINS, 0,
                            MAKELONG(toWord(margins.Right), toWord(margins.Bottom)));
}

// The preview shows the printed page, whose width has nothing to do with the window's.
void FitTextToWindow(ControlRecord& control) {
    // During a preview the fitting is only noted, and RestoreView does it once the preview has
    // gone.
    if (control.preview)
        control.preview->Resized = true;
    else if (!control.keepTextWidth && SendEngine(control, SBM_GETWORDWRAP))
        SendEngine(control, SBM_SETTEXTWIDTH, 0);
}

} // namespace qvrtc
