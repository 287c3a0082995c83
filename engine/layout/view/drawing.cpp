#include "engine/layout/view/drawing.h"

#include "engine/layout/paint/picture_paint.h"
#include "qvrtc/engine_blocks.h"
#include "resources/art_ids.h"
#include "support/module.h"
#include "support/window.h"

#include <algorithm>

namespace qvrtc {
namespace {

struct SharedArt {
    int Users = 0;
    Bitmap TabMark;
    Bitmap LineBreakMark;
} sharedArt;

} // namespace

HBITMAP TabMarkBitmap() {
    return sharedArt.TabMark.Get();
}

HBITMAP LineBreakMarkBitmap() {
    return sharedArt.LineBreakMark.Get();
}

void AcquireSharedArt() {
    if (sharedArt.Users++ > 0) return;
    sharedArt.TabMark = LoadModuleBitmap(IDB_MARK_TAB);
    sharedArt.LineBreakMark = LoadModuleBitmap(IDB_MARK_LINE_BREAK);
    PicCreateDefaultPalette();
}

void ReleaseSharedArt() {
    if (sharedArt.Users == 0 || --sharedArt.Users > 0) return;
    sharedArt = {};
    PicDeleteDefaultPalette();
}

void WndInvertRect(HDC dc, int left, int top, int right, int bottom) {
    const RECT rect{std::max(left, 0), std::max(top, 0), right, bottom};
    if (!IsRectEmpty(&rect)) InvertRect(dc, &rect);
}

void WndDrawFrame3D(HDC dc, const RECT& rect, HPEN light, HPEN shadow) {
    const SelectedObject pen(dc, light);
    MoveToEx(dc, rect.left, rect.bottom, nullptr);
    LineTo(dc, rect.left, rect.top);
    LineTo(dc, rect.right, rect.top);
    SelectObject(dc, shadow);
    LineTo(dc, rect.right, rect.bottom);
    LineTo(dc, rect.left, rect.bottom);
}

void WndDrawGrayText(HDC dc, POINT at, UINT options, const RECT& clip, std::string_view text,
                     const INT* advances) {
    // GrayStringA takes a length or a size of 0 as a request to read the block as a string.
    if (text.empty() || IsRectEmpty(&clip)) return;
    const RECT area{0, 0, Width(clip), Height(clip)};
    const GrayTextBlock block{dc,
                              static_cast<std::int16_t>(at.x - clip.left),
                              static_cast<std::int16_t>(at.y - clip.top),
                              static_cast<std::uint16_t>(options),
                              &area,
                              text.data(),
                              advances};
    GrayStringA(dc, StockBrush(GRAY_BRUSH), GrayOutputFunc, ToParam(&block), text.size(), clip.left, clip.top,
                area.right, area.bottom);
}

extern "C" BOOL CALLBACK GrayOutputFunc(HDC dc, LPARAM data, int count) {
    const auto& block = *FromParam<const GrayTextBlock*>(data);
    SetTextAlign(dc, GetTextAlign(block.Dc));
    return ExtTextOutA(dc, block.X, block.Y, block.Options, block.Clip, block.Text, count, block.Advances);
}

} // namespace qvrtc
