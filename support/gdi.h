// Owners for GDI objects and device contexts.
#pragma once

#include "support/scope.h"
#include "support/unique_handle.h"

#include <windows.h>

namespace qvrtc {

using Bitmap = UniqueHandle<HBITMAP, DeleteObject>;
using Brush = UniqueHandle<HBRUSH, DeleteObject>;
using Font = UniqueHandle<HFONT, DeleteObject>;
using Palette = UniqueHandle<HPALETTE, DeleteObject>;
using Pen = UniqueHandle<HPEN, DeleteObject>;
using Region = UniqueHandle<HRGN, DeleteObject>;
using Metafile = UniqueHandle<HMETAFILE, DeleteMetaFile>;
using OwnedDC = UniqueHandle<HDC, DeleteDC>; // from CreateDC, CreateIC or CreateCompatibleDC

// A window's DC, or the screen's for a null window.
class WindowDC : Pinned {
public:
    // A `substitute` is used in place of the window's DC, and is not released.
    explicit WindowDC(HWND window, HDC substitute = nullptr)
        : window_(window), dc_(substitute ? substitute : GetDC(window)), borrowed_(substitute) {}
    ~WindowDC() {
        if (dc_ && !borrowed_) ReleaseDC(window_, dc_);
    }
    operator HDC() const { return dc_; }

private:
    HWND window_;
    HDC dc_;
    bool borrowed_;
};

// BeginPaint and EndPaint.
class PaintDC : Pinned {
public:
    explicit PaintDC(HWND window) : window_(window) { BeginPaint(window, &paint_); }
    ~PaintDC() { EndPaint(window_, &paint_); }
    operator HDC() const { return paint_.hdc; }
    const RECT& Area() const { return paint_.rcPaint; }

private:
    HWND window_;
    PAINTSTRUCT paint_{};
};

// Keeps an object selected. Declare it after the object's owner, so that it is deselected first.
class SelectedObject : Pinned {
public:
    SelectedObject(HDC dc, HGDIOBJ object)
        : dc_(dc), previous_(object ? SelectObject(dc, object) : nullptr) {}
    ~SelectedObject() {
        if (previous_) SelectObject(dc_, previous_);
    }

private:
    HDC dc_;
    HGDIOBJ previous_;
};

// SaveDC and RestoreDC.
class SavedDC : Pinned {
public:
    explicit SavedDC(HDC dc) : dc_(dc), level_(SaveDC(dc)) {}
    ~SavedDC() {
        if (level_) RestoreDC(dc_, level_);
    }

private:
    HDC dc_;
    int level_;
};

// A memory DC, compatible with `like`, that draws on or from a bitmap.
class BitmapDC {
public:
    BitmapDC(HDC like, HBITMAP bitmap) : dc_(CreateCompatibleDC(like)), selected_(dc_.Get(), bitmap) {}
    operator HDC() const { return dc_.Get(); }

private:
    OwnedDC dc_;
    SelectedObject selected_;
};

// Shows the hourglass.
class WaitCursor : Pinned {
public:
    WaitCursor() : previous_(SetCursor(LoadCursorA(nullptr, IDC_WAIT))) {}
    ~WaitCursor() { SetCursor(previous_); }

private:
    HCURSOR previous_;
};

inline int Width(const RECT& rect) {
    return rect.right - rect.left;
}

inline int Height(const RECT& rect) {
    return rect.bottom - rect.top;
}

inline SIZE BitmapSize(HBITMAP bitmap) {
    BITMAP info{};
    GetObjectA(bitmap, sizeof info, &info);
    return {info.bmWidth, info.bmHeight};
}

inline HBRUSH StockBrush(int which) {
    return static_cast<HBRUSH>(GetStockObject(which));
}

} // namespace qvrtc
