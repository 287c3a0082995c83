/*
 * Converts a stored device-dependent bitmap to a DIB, with a one-pixel image in its place where
 * the conversion fails.
 */
#include "engine/objects/pictures/stored_bitmap.h"

#include "support/dib.h"

namespace qvrtc {
namespace {

GlobalBlock WhiteDot() {
    // Rows of a device-dependent bitmap are word-aligned, so even a single pixel takes two bytes.
    constexpr WORD kRow = 0xFFFF;
    return DibFromDeviceBits(
        {.bmWidth = 1, .bmHeight = 1, .bmWidthBytes = sizeof kRow, .bmPlanes = 1, .bmBitsPixel = 1},
        BytesOf(kRow));
}

} // namespace

GlobalBlock PicDibFromStoredBitmap(PictureObject& picture, const BITMAP& shape, Bytes bits) {
    if (GlobalBlock dib = DibFromDeviceBits(shape, bits)) return dib;
    picture.SizeMode = PictureSizeMode::Stretch;
    return WhiteDot();
}

} // namespace qvrtc
