/*
 * Paints the tool windows through an off-screen bitmap and supplies the small drawing steps that
 * their paint code and the owner-drawn lists share. A ToolPaint is made on the stack in WM_PAINT:
 * its constructor prepares a grey buffer, the caller draws into it, and its destructor copies the
 * result to the window.
 */
#include "tools/drawing.h"

#include "qvrtc/host_vm.h"
#include "support/module.h"
#include "support/window.h"

namespace qvrtc {
namespace {

constexpr int kItemPictureX = 4;
constexpr int kItemTextX = 20;
constexpr UINT kEditFieldItem = static_cast<UINT>(-1);

} // namespace

// The members are built in the order of their declaration, and each needs the ones before it. The
// bitmap is made compatible with the window's context, because a new memory context would give a
// monochrome one.
ToolPaint::ToolPaint(HWND window)
    : windowDc_(window), client_(ClientRect(window)),
      buffer_(CreateCompatibleBitmap(windowDc_, client_.right, client_.bottom)),
      bufferDc_(windowDc_, buffer_.Get()) {
    FillSolid(bufferDc_, client_, kToolFace);
    SetBkMode(bufferDc_, TRANSPARENT);
}

ToolPaint::~ToolPaint() {
    // The body of a destructor runs before the members are destroyed, so both contexts and the
    // bitmap still exist here.
    BitBlt(windowDc_, 0, 0, client_.right, client_.bottom, bufferDc_, 0, 0, SRCCOPY);
}

void RepaintTool(HWND window) {
    // No erasing is needed, since ToolPaint covers the whole client area; leaving it out avoids
    // flicker.
    InvalidateRect(window, nullptr, FALSE);
    UpdateWindow(window);
}

BitmapSet::BitmapSet(UINT firstId, UINT lastId) : firstId_(firstId) {
    // The pictures must stand in the order of their numbers without a gap, because operator[]
    // finds one by its distance from the first.
    for (UINT id = firstId; id <= lastId; ++id) bitmaps_.push_back(LoadModuleBitmap(id));
}

Font CreateToolFont(int height, int weight, DWORD pitchAndFamily) {
    return Font(VmCreateFontDirect(height, 0, 0, 0, weight, FALSE, FALSE, FALSE, ANSI_CHARSET,
                                   OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, pitchAndFamily,
                                   "MS Sans Serif"));
}

void FillSolid(HDC dc, const RECT& rect, COLORREF color) {
    SetDCBrushColor(dc, color);
    FillRect(dc, &rect, StockBrush(DC_BRUSH));
}

void DrawRule(HDC dc, const RECT& area, int y, COLORREF color) {
    FillSolid(dc, {area.left, y, area.right, y + 1}, color);
}

void DrawBevel(HDC dc, const RECT& rect, COLORREF topLeft, COLORREF bottomRight) {
    DrawRule(dc, rect, rect.top, topLeft);
    FillSolid(dc, {rect.left, rect.top, rect.left + 1, rect.bottom}, topLeft);
    // Drawn after the top and left lines, these two take over the shared corners: in a 10 by 10
    // rectangle at the origin, pixels (9, 0) and (0, 9) get bottomRight.
    DrawRule(dc, rect, rect.bottom - 1, bottomRight);
    FillSolid(dc, {rect.right - 1, rect.top, rect.right, rect.bottom}, bottomRight);
}

void DrawBitmap(HDC dc, POINT at, HBITMAP bitmap, DWORD operation) {
    if (!bitmap) return;
    // A monochrome bitmap takes its two colours from the context.
    const SavedDC saved(dc);
    SetTextColor(dc, kToolInk);
    SetBkColor(dc, kToolLight);
    const SIZE size = BitmapSize(bitmap);
    BitBlt(dc, at.x, at.y, size.cx, size.cy, BitmapDC(dc, bitmap), 0, 0, operation);
}

void DrawListItem(const DRAWITEMSTRUCT& item, std::string_view text, HBITMAP picture, HBITMAP mask) {
    const HDC dc = item.hDC;
    const RECT& area = item.rcItem;
    const SavedDC saved(dc);
    if (item.itemState & ODS_SELECTED) {
        SetTextColor(dc, GetSysColor(COLOR_HIGHLIGHTTEXT));
        SetBkColor(dc, GetSysColor(COLOR_HIGHLIGHT));
    }
    TEXTMETRICA metrics{};
    GetTextMetricsA(dc, &metrics);
    // ETO_OPAQUE fills the whole item with the background colour, also behind the picture, so the
    // text must come first.
    ExtTextOutA(dc, area.left + kItemTextX, area.top + (Height(area) - metrics.tmHeight) / 2,
                ETO_OPAQUE | ETO_CLIPPED, &area, text.data(), text.size(), nullptr);

    const POINT at{area.left + kItemPictureX, area.top + (Height(area) - BitmapSize(picture).cy) / 2};
    // MERGEPAINT turns the ground white where the mask is black and leaves it where the mask is
    // white. SRCAND then puts the picture on the white part; outside it the picture must be white
    // to leave the ground alone.
    DrawBitmap(dc, at, mask, MERGEPAINT);
    DrawBitmap(dc, at, picture, mask ? SRCAND : SRCCOPY);
}

void MeasureListItem(MEASUREITEMSTRUCT& item) {
    // With base units 16 pixels high, the edit field gets 14 and a list item 13.
    item.itemHeight = HIWORD(GetDialogBaseUnits()) - (item.itemID == kEditFieldItem ? 2 : 3);
}

} // namespace qvrtc
