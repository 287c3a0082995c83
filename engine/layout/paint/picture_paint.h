// Drawing pictures on the screen, and the geometry of their cropping, which printing shares.
#pragma once

#include "engine/storage/object_records.h"
#include "support/gdi.h"

#include <windows.h>

#include <cstdint>

namespace qvrtc {

struct EngineRecord;

// The palette that all pictures are drawn with: 256 evenly spread colours. It lasts from the first engine
// window to the last, and is null outside that time.
void PicCreateDefaultPalette();
void PicDeleteDefaultPalette();
HPALETTE PicDefaultPalette();

// How much of an unscaled picture its offsets leave to be seen.
SIZE PicGetVisibleSize(const PictureObject& picture);

// Where that part shows in `cell`, the room of a picture that starts at `origin`.
RECT PicGetDisplayRect(const RECT& cell, const PictureObject& picture, POINT origin);

// The largest rectangle with the proportions of `size` in the top left corner of `room`.
RECT PicFitRect(const RECT& room, SIZE size);

// Which part of a picture, in its own units, goes where in its room.
struct PictureMapping {
    POINT Source;
    SIZE SourceSize;
    RECT Target; // screen pixels from the room's corner
};

PictureMapping PicGetPlacement(const PictureObject& picture);

// Paints the whole cell: the picture, or its outline while picture frames are shown, and the background.
void PicDraw(EngineRecord& engine, HDC dc, const RECT& cell, const PictureObject& picture, POINT origin);

// Paints `area` with a background bitmap that lies at the document's origin, and beside it with the brush.
void PicDrawBitmap(HDC dc, const RECT& area, int hOffset, std::int64_t viewTop, HBITMAP bitmap, HBRUSH brush);

// Empty on failure.
Bitmap PicCopyBitmap(const EngineRecord& engine, HBITMAP bitmap);

} // namespace qvrtc
