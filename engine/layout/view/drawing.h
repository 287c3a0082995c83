// Small drawing primitives, and what all engine windows draw with.
#pragma once

#include <windows.h>

#include <string_view>

namespace qvrtc {

// These, and the pictures' palette, exist while any engine window does.
HBITMAP TabMarkBitmap();
HBITMAP LineBreakMarkBitmap();

// Each engine window counts itself in and out.
void AcquireSharedArt();
void ReleaseSharedArt();

// The part of the rectangle that lies left of or above the origin is left alone.
void WndInvertRect(HDC dc, int left, int top, int right, int bottom);

// Left and top edge with one pen, right and bottom edge with the other.
void WndDrawFrame3D(HDC dc, const RECT& rect, HPEN light, HPEN shadow);

// As ExtTextOutA, but greyed.
void WndDrawGrayText(HDC dc, POINT at, UINT options, const RECT& clip, std::string_view text,
                     const INT* advances = nullptr);

extern "C" BOOL CALLBACK GrayOutputFunc(HDC dc, LPARAM data, int count);

} // namespace qvrtc
