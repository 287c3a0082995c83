// The colours and drawing steps of the tool windows and dialogs.
#pragma once

#include "support/gdi.h"

#include <windows.h>

#include <memory>
#include <string_view>
#include <vector>

namespace qvrtc {

// The artwork is drawn on these, so they do not follow the system's colours.
inline constexpr COLORREF kToolFace = RGB(0xC0, 0xC0, 0xC0);
inline constexpr COLORREF kToolLight = RGB(0xFF, 0xFF, 0xFF);
inline constexpr COLORREF kToolShadow = RGB(0x80, 0x80, 0x80);
inline constexpr COLORREF kToolEdge = RGB(0x7F, 0x7F, 0x7F); // along the bottom of a bar
inline constexpr COLORREF kToolInk = RGB(0, 0, 0);

// A window's paint, put together out of sight on a clean face and shown in one step.
class ToolPaint : Pinned {
public:
    explicit ToolPaint(HWND window);
    ~ToolPaint();
    operator HDC() const { return bufferDc_; }
    const RECT& Client() const { return client_; }

private:
    PaintDC windowDc_;
    RECT client_;
    Bitmap buffer_;
    BitmapDC bufferDc_;
};

// Paints a window that uses ToolPaint at once.
void RepaintTool(HWND window);

// The module's bitmaps with a range of numbers.
class BitmapSet {
public:
    BitmapSet(UINT firstId, UINT lastId);
    HBITMAP operator[](UINT id) const { return bitmaps_[id - firstId_].Get(); }

    // One set for all who ask for that range, loaded for the first of them and deleted with the last.
    template <UINT FirstId, UINT LastId>
    static std::shared_ptr<const BitmapSet> Shared() {
        static std::weak_ptr<const BitmapSet> live;
        auto set = live.lock();
        if (!set) live = set = std::make_shared<const BitmapSet>(FirstId, LastId);
        return set;
    }

private:
    UINT firstId_;
    std::vector<Bitmap> bitmaps_;
};

Font CreateToolFont(int height, int weight, DWORD pitchAndFamily);

inline RECT Inflated(RECT rect, int by) {
    InflateRect(&rect, by, by);
    return rect;
}

void FillSolid(HDC dc, const RECT& rect, COLORREF color);

// A line across the whole width of `area`.
void DrawRule(HDC dc, const RECT& area, int y, COLORREF color);

// The outermost pixels of a rectangle.
void DrawBevel(HDC dc, const RECT& rect, COLORREF topLeft, COLORREF bottomRight);

void DrawBitmap(HDC dc, POINT at, HBITMAP bitmap, DWORD operation = SRCCOPY);

// An item of an owner-drawn list: a text with a picture before it. Without a mask the picture is opaque.
void DrawListItem(const DRAWITEMSTRUCT& item, std::string_view text, HBITMAP picture, HBITMAP mask = nullptr);

// Answers WM_MEASUREITEM for a combo box of such items.
void MeasureListItem(MEASUREITEMSTRUCT& item);

} // namespace qvrtc
