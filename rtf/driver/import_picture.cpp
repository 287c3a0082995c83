#include "rtf/driver/import_picture.h"

#include "engine/objects/pictures/picture_insert.h"
#include "rtf/driver/rtf_units.h"
#include "support/byte_reader.h"
#include "support/dib.h"
#include "support/global_memory.h"
#include "support/metafile.h"
#include "support/resolution.h"

#include <algorithm>
#include <limits>

namespace qvrtc {
namespace {

// Rounded, and within what a line can hold. 0 leaves the choice to the picture.
LONG Pixels(int length, int numerator, int denominator) {
    return std::clamp<int>(MulDiv(length, numerator, denominator), 0,
                           std::numeric_limits<std::int16_t>::max());
}

SIZE GoalSize(const RtfPicture& picture, SIZE dpi) {
    return {Pixels(picture.GoalWidth, dpi.cx, kTwipsPerInch),
            Pixels(picture.GoalHeight, dpi.cy, kTwipsPerInch)};
}

PicturePlacement PlacementOf(const RtfPicture& picture, SIZE size) {
    if (picture.ScaleX != 0) size.cx = Pixels(size.cx, picture.ScaleX, 100);
    if (picture.ScaleY != 0) size.cy = Pixels(size.cy, picture.ScaleY, 100);
    return {CaretAdvance::PastObject, PictureSizeMode::Stretch, size};
}

} // namespace

bool RtfImportBitmap(EngineRecord& engine, const RtfPicture& picture) {
    // A bitmap too large for a picture is passed over, as a metafile that cannot be played is.
    if (!DibInfoOfBitmap(picture.Bitmap)) return true;
    return PicInsertBitmap(engine, picture.Bitmap,
                           PlacementOf(picture, GoalSize(picture, ResolutionOf(ScreenDC(engine)))));
}

bool RtfImportMetafile(EngineRecord& engine, const RtfPicture& picture) {
    Metafile metafile = MetafileFromBits(GlobalView<const std::byte>(picture.MetafileBits));
    if (!metafile) return true;
    const SIZE dpi = ResolutionOf(ScreenDC(engine));
    SIZE size = GoalSize(picture, dpi);
    if (const auto header = ByteReader(BytesOf(picture.Placeable)).Read<PlaceableHeader>();
        header.IsPresent())
        return PicInsertMetafile(engine, std::move(metafile), PlacementOf(picture, size), header);

    // A bare metafile has no size of its own; \picw and \pich give one in hundredths of a millimetre.
    if (size.cx == 0) size.cx = Pixels(picture.PicWidth, dpi.cx, kUnitsMetric);
    if (size.cy == 0) size.cy = Pixels(picture.PicHeight, dpi.cy, kUnitsMetric);
    return PicInsertMetafile(engine, std::move(metafile), PlacementOf(picture, size), size);
}

} // namespace qvrtc
