/*
 * Lays out the icon bar's button groups from a table. For each plan in turn, the size of its first
 * bitmap gives the window's size, a parameter block describes the items, and the block is handed
 * to the new group window. The table's order is therefore the order on the bar, from left to
 * right.
 */
#include "tools/icon_bar/icon_bar_buttons.h"

#include "qvrtc/tool_button_group.h"
#include "qvrtc/tool_icon_bar.h"
#include "resources/art_ids.h"
#include "support/module.h"
#include "support/window.h"

namespace qvrtc {
namespace {

constexpr int kMaxItems = 4;
constexpr int kItemPadding = 3;
constexpr int kRowTop = 3;
constexpr int kStackTop = 1;

// A group's items show consecutive bitmaps. Its window is as large as the bitmaps plus the padding.
struct GroupPlan {
    int Id;
    UINT FirstBitmap;
    int Columns;
    int Rows;
    std::uint16_t Behaviour;
    SIZE Padding;
    int GapAfter = 6;
};

constexpr GroupPlan kGroups[] = {
    {kIconBarStyleGroup, IDB_BOLD, 4, 1, BTNS_CHECK, {22, 10}},
    {kIconBarAlignmentGroup, IDB_ALIGN_LEFT, 4, 1, BTNS_RADIO, {22, 10}},
    {kIconBarSpacingGroup, IDB_SPACING_SINGLE, 3, 1, BTNS_RADIO, {17, 10}},
    {kIconBarScriptGroup, IDB_SUPERSCRIPT, 1, 2, BTNS_RADIOOPTIONAL, {6, 12}},
    {kIconBarTabKindGroup, IDB_KIND_LEFT, 2, 2, BTNS_RADIO, {12, 12}},
    {kIconBarMarksGroup, IDB_SHOW_MARKS, 1, 1, BTNS_CHECK, {6, 10}, 2},
    {kIconBarColorGroup, IDB_TEXT_COLOR, 1, 1, BTNS_PUSH, {6, 10}},
};

ButtonGroupBlock<kMaxItems> BlockOf(const GroupPlan& plan, SIZE bitmap, const BitmapSet& bitmaps) {
    ButtonGroupBlock<kMaxItems> block{};
    // Must not exceed kMaxItems, the size of the block's item array; the largest plans in the
    // table reach it with 4.
    block.Group.Count = plan.Columns * plan.Rows;
    block.Group.Style = plan.Behaviour | BTNS_FITITEMS | BTNS_NOFOCUSRECT;
    block.Group.ItemWidth = bitmap.cx + kItemPadding;
    block.Group.ItemHeight = bitmap.cy + kItemPadding;
    for (int i = 0; i < block.Group.Count; ++i) {
        ButtonItemParams& item = block.Items[i];
        // A plain radio group starts with its first item pressed, so that one is chosen from the
        // outset; the optional kind starts with none.
        item.Flags = BTNI_ENABLED | (i == 0 && plan.Behaviour == BTNS_RADIO ? BTNI_PRESSED : 0);
        item.EnabledBitmap = item.DisabledBitmap = bitmaps[plan.FirstBitmap + i];
        item.BitmapPlacement = BTNA_HCENTER | (plan.Rows == 1 ? BTNA_VCENTER : BTNA_TOP);
    }
    return block;
}

} // namespace

void CreateIconBarGroups(HWND bar, int x, const BitmapSet& bitmaps) {
    for (const GroupPlan& plan : kGroups) {
        const SIZE bitmap = BitmapSize(bitmaps[plan.FirstBitmap]);
        // Four bitmaps 16 wide with a padding of 22 give 86, so with the usual gap of 6 the next
        // group starts 92 further right.
        const int width = plan.Columns * bitmap.cx + plan.Padding.cx;
        // The block is a local of this pass, so the group window may read it only while it is
        // being created.
        auto block = BlockOf(plan, bitmap, bitmaps);
        CreateWindowA(kButtonGroupClass, "", WS_CHILD | WS_VISIBLE, x, plan.Rows == 1 ? kRowTop : kStackTop,
                      width, plan.Rows * bitmap.cy + plan.Padding.cy, bar, ChildId(plan.Id), ModuleInstance(),
                      &block);
        x += width + plan.GapAfter;
    }
}

} // namespace qvrtc
