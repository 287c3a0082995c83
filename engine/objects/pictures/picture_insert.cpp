/*
 * Turns DIBs, bitmaps, files and metafiles into a picture run at the caret. The public functions
 * work out a natural size and build a PictureObject, and all of them end in InsertKeeping, which
 * clears the selection, stores the handle in the document's list, inserts the run and then
 * measures and shows the line. The record holds bare handles, while the lists in engine.Store own
 * them. Insert drops the contents when it fails, whereas PicReinsertObject gives them back to its
 * caller.
 */
#include "engine/objects/pictures/picture_insert.h"

#include "engine/core/engine_record.h"
#include "engine/objects/object_edit.h"
#include "engine/storage/records.h"
#include "engine/storage/undo_stack.h"
#include "support/arithmetic.h"
#include "support/dib.h"
#include "support/resolution.h"

#include <algorithm>
#include <cstdlib>
#include <utility>
#include <vector>

namespace qvrtc {
namespace {

// For one side of a clipboard metafile that suggests no size.
constexpr int kDefaultMetafileSide = 300;

// Whether a successful insertion empties the undo stack; PicReinsertObject passes Keep.
enum class History { Clear, Keep };

// One of the two is set.
struct Contents {
    GlobalBlock Dib;
    Metafile Drawing;
};

PictureObject MakePicture(SIZE natural, const PicturePlacement& placement) {
    const SIZE display = placement.DisplaySize;
    PictureObject picture{};
    picture.NaturalWidth = Saturate<std::uint16_t>(natural.cx);
    picture.NaturalHeight = Saturate<std::uint16_t>(natural.cy);
    // Each side falls back by itself, without regard to proportions: a natural size of 200 by 100
    // with a display size of {50, 0} gives 50 by 100. Descent stays 0, so a new picture stands on
    // the base line with its whole height in Ascent.
    picture.Width = Saturate<std::uint16_t>(display.cx ? display.cx : natural.cx);
    picture.Ascent = Saturate<std::uint16_t>(display.cy ? display.cy : natural.cy);
    picture.SizeMode = placement.SizeMode;
    return picture;
}

// The handle is listed first, so that nothing can fail once the run is in the line. Where the run cannot go
// in, the owner gets its handle back.
template <class Owner>
bool InsertOwning(EngineRecord& engine, const PictureObject& picture, std::vector<Owner>& list,
                  Owner& owner) {
    list.push_back(std::move(owner));
    // Runs on any exit before Dismiss. It takes the last entry, so nothing else may be added to
    // the list in between.
    ScopeExit unlist([&] {
        owner = std::move(list.back());
        list.pop_back();
    });
    if (!ObjectInsertRun(engine, RunPicture, BytesOf(picture))) return false;
    unlist.Dismiss();
    return true;
}

// The contents stay the caller's where the picture does not go in.
bool InsertKeeping(EngineRecord& engine, PictureObject picture, Contents& contents, CaretAdvance advance,
                   History history) {
    // Empty contents are turned down first, so that a picture that could not be made leaves the
    // selection alone.
    if ((!contents.Dib && !contents.Drawing) || !ObjectMakeWay(engine)) return false;
    picture.Attributes = engine.CurAttributes();
    // The handles are copied into the record before InsertOwning moves their owner into the list
    // and leaves `contents` empty. A metafile takes precedence, and the record never names both.
    picture.Metafile = contents.Drawing.Get();
    picture.Dib = contents.Drawing ? nullptr : contents.Dib.Get();
    const bool inserted = contents.Drawing
                              ? InsertOwning(engine, picture, engine.Store.Metafiles, contents.Drawing)
                              : InsertOwning(engine, picture, engine.Store.Bitmaps, contents.Dib);
    if (!inserted) return false;

    if (history == History::Clear) UndoClear(engine);
    // ObjectInsertRun leaves the caret in front of the object. The step past it comes before the
    // remeasuring, which brings the caret's horizontal position up to date.
    if (advance == CaretAdvance::PastObject) ++engine.CaretColumn;
    ObjectRemeasureCaretLine(engine);
    WndMarkModified(engine);
    return ObjectShowInserted(engine);
}

// Takes the contents by value, so whatever InsertKeeping leaves in them is freed on return.
bool Insert(EngineRecord& engine, PictureObject picture, Contents contents, CaretAdvance advance,
            History history = History::Clear) {
    return InsertKeeping(engine, picture, contents, advance, history);
}

// Positive extents are hundredths of a millimetre; negative ones only give the proportions.
SIZE NaturalSizeOf(const EngineRecord& engine, const METAFILEPICT& pict) {
    const std::int64_t x = pict.xExt;
    const std::int64_t y = pict.yExt;
    // Dividing extents of mixed sign gives a negative length, hence the absolute value. A side is
    // at least one pixel.
    const auto side = [](std::int64_t pixels) { return std::max<LONG>(Saturate<LONG>(std::abs(pixels)), 1); };
    if (x == 0 || y == 0) return {kDefaultMetafileSide, kDefaultMetafileSide};
    // The side with the negative extent becomes 300 and the other follows: extents of -400 and
    // -200 give 300 by 150, while 400 and -200 give 600 by 300.
    if (x < 0) return {kDefaultMetafileSide, side(y * kDefaultMetafileSide / x)};
    if (y < 0) return {side(x * kDefaultMetafileSide / y), kDefaultMetafileSide};

    const ScreenDC dc(engine);
    const auto toPixels = [&](std::int64_t extent, int resolution, int millimetres) {
        // On a screen 1920 pixels and 508 mm wide, an extent of 2540 gives 2540 * 1920 / (508 *
        // 100) = 96 pixels. The lower limit of 1 prevents a division by zero if the device reports
        // no size.
        return side(extent * GetDeviceCaps(dc, resolution) /
                    (std::max(GetDeviceCaps(dc, millimetres), 1) * 100));
    };
    return {toPixels(x, HORZRES, HORZSIZE), toPixels(y, VERTRES, VERTSIZE)};
}

SIZE NaturalSizeOf(const EngineRecord& engine, const PlaceableHeader& header) {
    const ScreenDC dc(engine);
    // A header without a resolution is read as twips. At 1440 units per inch, a box 2880 units
    // wide takes 192 pixels on a 96 dpi screen. The absolute values allow for edges given in
    // reverse.
    const int perInch = header.UnitsPerInch ? header.UnitsPerInch : kTwipsPerInch;
    return {MulDiv(std::abs(header.Right - header.Left), GetDeviceCaps(dc, LOGPIXELSX), perInch),
            MulDiv(std::abs(header.Bottom - header.Top), GetDeviceCaps(dc, LOGPIXELSY), perInch)};
}

} // namespace

bool PicInsertDib(EngineRecord& engine, GlobalBlock dib, const PicturePlacement& placement) {
    // The block is examined before it is moved on; one that gives no information ends here, with
    // the document untouched.
    const auto info = DibGetInfo(dib.Get());
    return info &&
           Insert(engine, MakePicture(info->Size(), placement), {.Dib = std::move(dib)}, placement.Advance);
}

bool PicInsertBitmap(EngineRecord& engine, HBITMAP bitmap, const PicturePlacement& placement) {
    return PicInsertDib(engine, DibFromBitmap(bitmap), placement);
}

bool PicInsertFile(EngineRecord& engine, const char* fileName, PictureSizeMode sizeMode) {
    const WaitCursor wait;
    return fileName && PicInsertDib(engine, DibLoadFile(fileName), {.SizeMode = sizeMode});
}

bool PicInsertMetafile(EngineRecord& engine, Metafile metafile, const PicturePlacement& placement,
                       SIZE naturalSize) {
    return Insert(engine, MakePicture(naturalSize, placement), {.Drawing = std::move(metafile)},
                  placement.Advance);
}

bool PicInsertMetafile(EngineRecord& engine, Metafile metafile, const PicturePlacement& placement,
                       const PlaceableHeader& header) {
    PictureObject picture = MakePicture(NaturalSizeOf(engine, header), placement);
    picture.Bounds = {header.Left, header.Top, header.Right, header.Bottom};
    // Only the bits go on to RTF, the clipboard and the printer.
    metafile = MetafileWithWindow(std::move(metafile), header);
    return Insert(engine, picture, {.Drawing = std::move(metafile)}, placement.Advance);
}

bool PicInsertMetafilePict(EngineRecord& engine, HGLOBAL pict, CaretAdvance advance) {
    const GlobalView<const METAFILEPICT> view(pict);
    if (!view) return false;
    const METAFILEPICT source = *view;
    const PictureSizeMode mode =
        source.mm == MM_ISOTROPIC ? PictureSizeMode::KeepRatio : PictureSizeMode::Stretch;
    // The bits are copied into a new metafile, so the document never owns the handle inside the
    // caller's block.
    return PicInsertMetafile(engine, MetafileFromBits(MetafileGetBits(source.hMF)), {advance, mode},
                             NaturalSizeOf(engine, source));
}

bool PicReinsertObject(EngineRecord& engine, const PictureObject& saved, GlobalBlock& dib, Metafile& metafile,
                       CaretAdvance advance) {
    // The saved record does not go through MakePicture, so it keeps its size, descent, offsets and
    // size mode; only its attributes and handles are replaced. After a refused insertion the moves
    // below return the handles, and after a successful one they leave both arguments empty.
    Contents contents{std::move(dib), std::move(metafile)};
    const bool inserted = InsertKeeping(engine, saved, contents, advance, History::Keep);
    dib = std::move(contents.Dib);
    metafile = std::move(contents.Drawing);
    return inserted;
}

} // namespace qvrtc
