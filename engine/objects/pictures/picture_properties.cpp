/*
 * Reads and changes the size mode, size and offset of the picture at the caret. The getters work
 * on a copy of its record, while the setters pass a small change to ChangePicture, which applies
 * it in the heap and then remeasures, repaints and marks the document modified. Axis converts
 * between document units and the screen pixels that the record stores, separately for each
 * direction because the printer's resolution and scale may differ.
 */
#include "engine/objects/pictures/picture_properties.h"

#include "engine/layout/view/repaint.h"
#include "engine/objects/object_edit.h"
#include "engine/storage/blocks.h"
#include "engine/storage/object_runs.h"
#include "support/arithmetic.h"

#include <algorithm>

namespace qvrtc {
namespace {

// Lengths go by way of the printer's units, rounded at each step, so that a picture prints at the size given.
struct Axis {
    int UnitsPerInch;
    int PrinterDpi;
    int Scale;

    // With 254 units per inch, a 300 dpi printer and a Scale of three times kUnitScale, a length
    // of 100 becomes 118 printer units and then 39 pixels.
    int ToPixels(int length) const {
        return MulDiv(MulDiv(length, PrinterDpi, UnitsPerInch), kUnitScale, Scale);
    }
    // The way back rounds as well: those 39 pixels become 117 printer units and then 99, so a
    // length that was set may read back slightly different.
    int ToUnits(int pixels) const {
        return MulDiv(MulDiv(pixels, Scale, kUnitScale), UnitsPerInch, PrinterDpi);
    }
};

Axis Across(const EngineRecord& engine) {
    const PageSetup& setup = PrnGetSetup(engine);
    return {engine.UnitsPerInch, setup.DpiX, setup.ScaleX};
}

Axis Down(const EngineRecord& engine) {
    const PageSetup& setup = PrnGetSetup(engine);
    return {engine.UnitsPerInch, setup.DpiY, setup.ScaleY};
}

std::optional<PictureObject> ReadPicture(const EngineRecord& engine) {
    const auto run = PictureAtCaret(engine);
    return run ? std::optional(ReadBlock<PictureObject>(engine, run->Object)) : std::nullopt;
}

template <class Change>
bool ChangePicture(EngineRecord& engine, Change change) {
    const auto run = PictureAtCaret(engine);
    if (!run) return false;
    // The lock lasts only for this statement, so the block is unlocked again before the line is
    // remeasured. `change` must not keep the reference.
    change(*HeapLock<PictureObject>(*engine.Heap, run->Object));
    ObjectRemeasureCaretLine(engine);
    WndRepaint(engine);
    WndMarkModified(engine);
    return true;
}

// How much of a new height goes above the base line.
int ShareAbove(const PictureObject& picture, int height) {
    // A picture that stands on the base line stays on it. This also keeps a zero Descent out of
    // the division below.
    if (picture.Descent == 0) return height;
    const std::int64_t ratio = picture.Ascent * kUnitScale / picture.Descent;
    return static_cast<int>(std::min<std::int64_t>(height, height * ratio / kUnitScale));
}

} // namespace

std::optional<PictureSizeMode> PicGetSizeMode(EngineRecord& engine) {
    const auto picture = ReadPicture(engine);
    if (!picture) return std::nullopt;
    return PictureSizeMode{picture->SizeMode};
}

bool PicSetSizeMode(EngineRecord& engine, PictureSizeMode mode) {
    return ChangePicture(engine, [&](PictureObject& picture) { picture.SizeMode = mode; });
}

std::optional<SIZE> PicGetSize(EngineRecord& engine) {
    const auto picture = ReadPicture(engine);
    if (!picture) return std::nullopt;
    return SIZE{Across(engine).ToUnits(picture->Width), Down(engine).ToUnits(picture->Height())};
}

bool PicSetSize(EngineRecord& engine, SIZE size) {
    return ChangePicture(engine, [&](PictureObject& picture) {
        // The height is limited to 16 bits before it is split, so that Ascent and Descent add up
        // to exactly this value.
        const int height = Saturate<std::uint16_t>(Down(engine).ToPixels(size.cy));
        picture.Width = Saturate<std::uint16_t>(Across(engine).ToPixels(size.cx));
        // ShareAbove reads the old Ascent and Descent, so neither may be assigned before it has
        // run. Its result is at most `height`, which keeps the remainder below from going
        // negative.
        picture.Ascent = ShareAbove(picture, height);
        picture.Descent = height - picture.Ascent;
    });
}

std::optional<POINT> PicGetOffset(EngineRecord& engine) {
    const auto picture = ReadPicture(engine);
    if (!picture) return std::nullopt;
    return POINT{Across(engine).ToUnits(picture->OffsetX), Down(engine).ToUnits(picture->OffsetY)};
}

bool PicSetOffset(EngineRecord& engine, POINT offset) {
    return ChangePicture(engine, [&](PictureObject& picture) {
        // Offsets are signed, unlike the sizes, so the image may be shifted either way within its
        // box.
        picture.OffsetX = Saturate<std::int16_t>(Across(engine).ToPixels(offset.x));
        picture.OffsetY = Saturate<std::int16_t>(Down(engine).ToPixels(offset.y));
    });
}

} // namespace qvrtc
