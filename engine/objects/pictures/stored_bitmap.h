// Pictures that older files and transfer blocks keep as device-dependent bitmaps.
#pragma once

#include "engine/storage/object_records.h"
#include "support/byte_reader.h"
#include "support/global_memory.h"

#include <windows.h>

namespace qvrtc {

// The picture's DIB, made from a bitmap as it was stored: its description, and rows of bmWidthBytes each.
// Several planes, for one, are more than this screen makes; such a picture gets a white dot stretched over
// its room, since one without an image could not be saved again. For a description that DeviceBitsSize
// takes, nothing only when memory runs out.
GlobalBlock PicDibFromStoredBitmap(PictureObject& picture, const BITMAP& shape, Bytes bits);

} // namespace qvrtc
