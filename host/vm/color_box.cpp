/*
 * Fills and draws the combo boxes in which a page offers colours. An item holds its name as text
 * and its colour as item data, so drawing needs no other table, and a page can read the choice
 * back from the box.
 */
#include "qvrtc/host_pages.h"
#include "support/combo_box.h"
#include "support/gdi.h"
#include "support/window.h"

namespace qvrtc {
namespace {

struct NamedColor {
    const char* Name;
    COLORREF Color;
};

// The dark ones are those of a document's table, since text in any other colour comes out black.
constexpr NamedColor kColors[] = {
    {"Black", RGB(0, 0, 0)},      {"White", RGB(255, 255, 255)}, {"Silver", RGB(192, 192, 192)},
    {"Gray", RGB(127, 127, 127)}, {"Red", RGB(255, 0, 0)},       {"Maroon", RGB(127, 0, 0)},
    {"Yellow", RGB(255, 255, 0)}, {"Olive", RGB(127, 127, 0)},   {"Lime", RGB(0, 255, 0)},
    {"Green", RGB(0, 127, 0)},    {"Aqua", RGB(0, 255, 255)},    {"Teal", RGB(0, 127, 127)},
    {"Blue", RGB(0, 0, 255)},     {"Navy", RGB(0, 0, 127)},      {"Fuchsia", RGB(255, 0, 255)},
    {"Purple", RGB(127, 0, 127)},
};

constexpr int kItemHeight = 9; // in dialog units
constexpr int kMargin = 2;

} // namespace

void WINAPI VmFillColorCombo(PainterHelp*, HWND box, COLORREF color, int) {
    const auto add = [&](const NamedColor& entry) {
        // The box answers where it put the entry, and the colour is attached at that index.
        const LRESULT index = Send(box, CB_ADDSTRING, 0, entry.Name);
        Send(box, CB_SETITEMDATA, index, entry.Color);
        if (entry.Color == color) Send(box, CB_SETCURSEL, index);
    };
    Send(box, CB_RESETCONTENT);
    for (const NamedColor& entry : kColors) add(entry);
    // With no match among the 16 names, the colour itself becomes a 17th entry and is selected, so
    // an unusual colour is not lost when the page is applied.
    if (!ComboSelection(box)) add({"Custom", color});
}

void WINAPI VmMeasureColorItem(HWND page, MEASUREITEMSTRUCT* item) {
    // Dialog units follow the page's font: 9 units are 9/8 of its height, so 18 pixels for a
    // height of 16.
    RECT size{0, 0, 0, kItemHeight};
    if (MapDialogRect(page, &size)) item->itemHeight = size.bottom;
}

void WINAPI VmDrawColorItem(const DRAWITEMSTRUCT* item) {
    // An item of -1 means that the box has nothing to draw.
    if (static_cast<int>(item->itemID) < 0) return;
    const HDC dc = item->hDC;
    const SavedDC saved(dc);
    const bool selected = item->itemState & ODS_SELECTED;
    RECT area = item->rcItem;
    FillRect(dc, &area, GetSysColorBrush(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));

    // For an item 18 pixels high at left 0, the swatch runs from 2 to 36 and the text starts at
    // 40.
    const int swatchEnd = area.left + 2 * Height(area);
    // SetDCBrushColor shows only while the DC brush is the selected one.
    SelectObject(dc, StockBrush(DC_BRUSH));
    SetDCBrushColor(dc, Send<COLORREF>(item->hwndItem, CB_GETITEMDATA, item->itemID));
    Rectangle(dc, area.left + kMargin, area.top + kMargin, swatchEnd, area.bottom - kMargin);

    area.left = swatchEnd + 2 * kMargin;
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
    DrawTextA(dc, ComboItemText(item->hwndItem, item->itemID).c_str(), -1, &area, DT_SINGLELINE | DT_VCENTER);
}

} // namespace qvrtc
