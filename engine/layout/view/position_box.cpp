/*
 * Shows a percentage box that slides along the right edge of the text. Creating it saves the
 * pixels of the whole column and prepares the box's face in a bitmap, but puts nothing on the
 * screen; the first move does that. Each move restores the column around the new place and copies
 * the box in, and removal restores the whole column before both bitmaps are freed.
 */
#include "engine/layout/view/position_box.h"

#include "engine/core/engine_record.h"
#include "engine/layout/view/drawing.h"
#include "engine/layout/view/scroll_bars.h"

#include <string>

namespace qvrtc {
namespace {

constexpr int kBorder = 3; // a black line and two of bevel

// Built from the system's scroll bar metrics: an arrow width and a thumb width of 17 make a box 51
// wide.
SIZE BoxSize() {
    return {2 * GetSystemMetrics(SM_CXHSCROLL) + GetSystemMetrics(SM_CXHTHUMB),
            2 * GetSystemMetrics(SM_CYVSCROLL) + GetSystemMetrics(SM_CYVTHUMB)};
}

// The strip that the box travels in: at the right edge of the text, from the very top of the window.
RECT ColumnOf(const EngineRecord& engine, HDC dc) {
    // Negating the viewport origin gives the logical height of the client area's top. With an
    // origin 20 pixels down, the column starts at -20.
    POINT origin{};
    GetViewportOrgEx(dc, &origin);
    return {engine.TextRect.right - BoxSize().cx, -origin.y, engine.TextRect.right, engine.TextRect.bottom};
}

void RestoreColumn(const EngineRecord& engine, HDC dc, const RECT& column, int top, int bottom) {
    // At either end of the travel one of the two strips is empty.
    if (bottom <= top) return;
    // The bitmap's row 0 is the column's top: with the column starting at -20, row 50 belongs to
    // height 30.
    BitBlt(dc, column.left, top, Width(column), bottom - top, BitmapDC(dc, engine.PosBoxSaveUnder.Get()), 0,
           top - column.top, SRCCOPY);
}

void DrawRaisedFace(HDC dc, SIZE size) {
    const Pen shadow(CreatePen(PS_SOLID, 1, GetSysColor(COLOR_BTNSHADOW)));
    const SelectedObject face(dc, GetSysColorBrush(COLOR_BTNFACE));
    const SelectedObject outline(dc, GetStockObject(BLACK_PEN));
    Rectangle(dc, 0, 0, size.cx, size.cy);
    // Insets 1 and 2 make the bevel, which with the black outline fills kBorder.
    for (int inset = 1; inset < kBorder; ++inset)
        WndDrawFrame3D(dc, {inset, inset, size.cx - inset - 1, size.cy - inset - 1},
                       static_cast<HPEN>(GetStockObject(WHITE_PEN)), shadow.Get());
}

void DrawPercent(HDC dc, SIZE size, int percent) {
    const std::string text = std::to_string(percent) + " %";
    const RECT inside{kBorder, kBorder, size.cx - kBorder, size.cy - kBorder};
    // The height of one digit centres the text vertically; TA_CENTER does it horizontally, taking
    // x as the middle.
    SIZE digit{};
    GetTextExtentPoint32A(dc, "0", 1, &digit);
    SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
    SetTextAlign(dc, TA_CENTER);
    // The opaque rectangle wipes out the percentage drawn last time, and the clipping keeps the
    // border intact.
    ExtTextOutA(dc, size.cx / 2, size.cy / 2 - digit.cy / 2, ETO_OPAQUE | ETO_CLIPPED, &inside, text.c_str(),
                text.size(), nullptr);
}

} // namespace

// Both bitmaps are needed. If either could not be created, the box counts as not shown, and moves
// do nothing.
bool PaintPosBoxIsShown(const EngineRecord& engine) {
    return engine.PosBoxImage && engine.PosBoxSaveUnder;
}

void PaintPosBoxCreate(EngineRecord& engine) {
    const ScreenDC dc(engine);
    const SIZE size = BoxSize();
    const RECT column = ColumnOf(engine, dc);
    engine.PosBoxImage.Reset(CreateCompatibleBitmap(dc, size.cx, size.cy));
    engine.PosBoxSaveUnder.Reset(CreateCompatibleBitmap(dc, Width(column), Height(column)));
    if (!PaintPosBoxIsShown(engine)) return;

    // This must happen while the column still shows plain text, before any move has drawn the box
    // there.
    BitBlt(BitmapDC(dc, engine.PosBoxSaveUnder.Get()), 0, 0, Width(column), Height(column), dc, column.left,
           column.top, SRCCOPY);
    DrawRaisedFace(BitmapDC(dc, engine.PosBoxImage.Get()), size);
}

void PaintPosBoxMove(EngineRecord& engine, int thumb, int percent) {
    if (!PaintPosBoxIsShown(engine)) return;
    const ScreenDC dc(engine);
    const SIZE size = BoxSize();
    const RECT column = ColumnOf(engine, dc);
    // The box travels the column's height less its own: in a column of 451 with a box of 51, thumb
    // 25 puts it 100 below the top.
    const int y = column.top + (Height(column) - size.cy) * thumb / kVScrollRange;

    // Only the strips above and below the new place are restored, so the place itself changes
    // straight to the new box without a flash of text.
    RestoreColumn(engine, dc, column, column.top, y);
    RestoreColumn(engine, dc, column, y + size.cy, column.bottom);
    const BitmapDC image(dc, engine.PosBoxImage.Get());
    DrawPercent(image, size, percent);
    BitBlt(dc, column.left, y, size.cx, size.cy, image, 0, 0, SRCCOPY);
}

void PaintPosBoxRemove(EngineRecord& engine) {
    if (PaintPosBoxIsShown(engine)) {
        const ScreenDC dc(engine);
        const RECT column = ColumnOf(engine, dc);
        RestoreColumn(engine, dc, column, column.top, column.bottom);
    }
    // Done even when the box is not shown, as one bitmap may exist without the other.
    engine.PosBoxImage.Reset();
    engine.PosBoxSaveUnder.Reset();
}

} // namespace qvrtc
