/*
 * Draws one button and answers whether a point or mnemonic belongs to it. Text and bitmap are
 * placed separately inside Frame according to their placement bits, and both shift together while
 * the button is pressed. Frame includes its right and bottom edges, whereas Win32 rectangles do
 * not, so hit tests and bevels go through Outline, which is one pixel larger there.
 */
#include "tools/button_group/button_item.h"

#include "support/dbcs.h"
#include "tools/drawing.h"

namespace qvrtc {
namespace {

constexpr int kInset = 3;
constexpr int kSinkDepth = 2;

} // namespace

ButtonItem::ButtonItem(const ButtonItemParams& params)
    : Pressed(params.Flags & BTNI_PRESSED), Enabled(params.Flags & BTNI_ENABLED),
      EnabledBitmap(params.EnabledBitmap), Text(StrFromBuffer(params.Text)),
      disabledBitmap_(params.DisabledBitmap), bitmapPlacement_(params.BitmapPlacement),
      textPlacement_(params.TextPlacement) {}

bool ButtonItem::Holds(POINT point) const {
    // Neighbours that share an edge both hold the points on it, and a search through the items
    // then finds the earlier one.
    const RECT outline = Outline();
    return PtInRect(&outline, point);
}

bool ButtonItem::HasMnemonic(char letter) const {
    std::string text = Text;
    // Both sides are put in upper case, so the letter S finds "&S" in "&save".
    std::string marked{'&', letter};
    StrToUpper(text);
    StrToUpper(marked);
    return MbStrStr(text, marked) != std::string::npos;
}

void ButtonItem::Draw(HDC dc, std::uint16_t style) const {
    if (!Text.empty()) {
        RECT area = TextArea(dc);
        SetTextColor(dc, Enabled ? kToolInk : kToolShadow);
        DrawTextA(dc, Text.c_str(), Text.size(), &area, TextFormat() | DT_CENTER | DT_NOCLIP);
    }
    const RECT bitmapArea = BitmapArea();
    DrawBitmap(dc, {bitmapArea.left, bitmapArea.top}, ShownBitmap());

    DrawBevel(dc, Outline(), kToolInk, kToolInk);
    if (Pressed) {
        // A pressed button has this single inner bevel; BTNS_DEEPFRAME adds a second one to raised
        // buttons alone.
        DrawBevel(dc, Inflated(Outline(), -1), kToolShadow, kToolFace);
        return;
    }
    DrawBevel(dc, Inflated(Outline(), -1), kToolLight, kToolShadow);
    if (style & BTNS_DEEPFRAME) DrawBevel(dc, Inflated(Outline(), -2), kToolLight, kToolShadow);
}

void ButtonItem::DrawFocus(HDC dc, std::uint16_t style) const {
    if (style & BTNS_FOCUSFRAME) DrawBevel(dc, Inflated(Outline(), 1), kToolInk, kToolInk);
    if (style & BTNS_NOFOCUSRECT) return;
    // Goes round the text, or round the bitmap when there is no text.
    const RECT area = Text.empty() ? BitmapArea() : Inflated(TextArea(dc), 1);
    SetTextColor(dc, kToolInk);
    DrawFocusRect(dc, &area);
}

UINT ButtonItem::TextFormat() const {
    return textPlacement_ & BTNA_SINGLELINE ? 0 : DT_WORDBREAK;
}

RECT ButtonItem::TextArea(HDC dc) const {
    // Half the frame's width is where wrapped text breaks. DT_CALCRECT then changes the rectangle
    // to the size the text needs.
    RECT area{0, 0, Width(Frame) / 2, Height(Frame) / 2};
    DrawTextA(dc, Text.c_str(), Text.size(), &area, TextFormat() | DT_CALCRECT);

    // Right and bottom are the defaults, and centring overrides either side. Text 40 wide in a
    // frame from 0 to 100 starts at 57, at 3 with BTNA_LEFT alone, or at 30 when centred.
    int x = Frame.right - Width(area) - kInset;
    if ((textPlacement_ & (BTNA_LEFT | BTNA_RIGHT)) == BTNA_LEFT) x = Frame.left + kInset;
    if (textPlacement_ & BTNA_HCENTER) x = Frame.left + (Width(Frame) - Width(area)) / 2;
    int y = Frame.bottom - Height(area) - kInset;
    if ((textPlacement_ & (BTNA_TOP | BTNA_BOTTOM)) == BTNA_TOP) y = Frame.top + kInset;
    if (textPlacement_ & BTNA_VCENTER) y = Frame.top + (Height(Frame) - Height(area)) / 2;

    OffsetRect(&area, x, y);
    IntersectRect(&area, &area, &Frame);
    return Sunk(area);
}

RECT ButtonItem::BitmapArea() const {
    const SIZE size = BitmapSize(ShownBitmap());
    // Unlike text, a bitmap goes to the left and top by default.
    LONG x = Frame.left + kInset;
    if (bitmapPlacement_ & BTNA_RIGHT) x = Frame.right - size.cx - kInset;
    if (bitmapPlacement_ & BTNA_HCENTER) x = Frame.left + Width(Frame) / 2 - size.cx / 2;
    LONG y = Frame.top + kInset;
    if (bitmapPlacement_ & BTNA_BOTTOM) y = Frame.bottom - size.cy - kInset;
    // Sits one pixel below the middle: a bitmap 16 high in a frame 40 high starts 20 - 8 + 1 = 13
    // down.
    if (bitmapPlacement_ & BTNA_VCENTER) y = Frame.top + Height(Frame) / 2 - size.cy / 2 + 1;
    return Sunk({x, y, x + size.cx, y + size.cy});
}

RECT ButtonItem::Sunk(RECT area) const {
    if (Pressed) OffsetRect(&area, kSinkDepth, kSinkDepth);
    return area;
}

} // namespace qvrtc
