/*
 * Fills a list box with a fixed table of colours, draws them and reads back the choice. An item's
 * index is also its index in kSwatches, and both drawing and selection rely on that, so the items
 * must stay in table order.
 */
#include "tools/dialogs/color_grid.h"

#include "support/window.h"
#include "tools/drawing.h"

#include <algorithm>
#include <array>

namespace qvrtc {
namespace {

constexpr int kColumns = 8;
constexpr int kRows = 2;

// Column by column, a bright colour above its dark one. The dark ones are 0x7F, as in a new document's table.
constexpr std::array<COLORREF, kColumns * kRows> kSwatches{
    0x0000FF, 0x00007F, 0x00FFFF, 0x007F7F, 0x00FF00, 0x007F00, 0xFFFF00, 0x7F7F00,
    0xFF0000, 0x7F0000, 0xFF00FF, 0x7F007F, 0xC0C0C0, 0x7F7F7F, 0xFFFFFF, 0x000000};
constexpr int kBlackSwatch = kSwatches.size() - 1;

} // namespace

void FillColorGrid(HWND list, COLORREF color) {
    const RECT client = ClientRect(list);
    const RECT frame = RectInParent(list);
    // Trims what does not divide evenly: a client area of 163 by 41 loses 3 and 1 and holds cells
    // of 20 by 20.
    SetWindowPos(list, nullptr, 0, 0, Width(frame) - client.right % kColumns,
                 Height(frame) - client.bottom % kRows, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    Send(list, LB_SETITEMHEIGHT, 0, client.bottom / kRows);
    Send(list, LB_SETCOLUMNWIDTH, client.right / kColumns);
    Send(list, LB_RESETCONTENT);
    for (const COLORREF swatch : kSwatches) Send(list, LB_ADDSTRING, 0, swatch);
    // A colour not found gives index 16, which is brought down to 15, the black swatch.
    Send(list, LB_SETCURSEL,
         std::min<int>(std::ranges::find(kSwatches, color) - kSwatches.begin(), kBlackSwatch));
    Send(list, LB_SETTOPINDEX, 0);
}

int SelectedSwatch(HWND list) {
    // With no selection LB_GETCURSEL returns -1, which is a huge number as a UINT and so becomes
    // black as well.
    return std::min<UINT>(Send(list, LB_GETCURSEL), kBlackSwatch);
}

COLORREF SelectedColor(HWND list) {
    return kSwatches[SelectedSwatch(list)];
}

void DrawSwatch(const DRAWITEMSTRUCT& item) {
    // Also turns away the item number -1 that an empty list box sends to have its focus drawn.
    if (item.itemID >= kSwatches.size()) return;
    const COLORREF color = kSwatches[item.itemID];
    // Leaves a pixel free at the right and bottom, which separates the swatches.
    const RECT area{item.rcItem.left, item.rcItem.top, item.rcItem.right - 1, item.rcItem.bottom - 1};
    FillSolid(item.hDC, area, color);
    DrawBevel(item.hDC, area, kToolInk, kToolInk);
    if (!(item.itemState & ODS_SELECTED)) return;
    DrawBevel(item.hDC, Inflated(area, -1), kToolLight, kToolLight);
    DrawBevel(item.hDC, Inflated(area, -2), kToolInk, kToolInk);
}

} // namespace qvrtc
