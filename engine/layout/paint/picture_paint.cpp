/*
 * Draws pictures held as DIBs or as metafiles, cropped, stretched or fitted by their size mode,
 * and also the bitmap behind a document. PicDraw finds the visible rectangle with
 * PicGetDisplayRect and from it the place of the DIB, the metafile or the outline. PicGetPlacement
 * goes through the same geometry without drawing, for a room whose corner is at zero. The drawing
 * helpers change the DC freely and leave it to the SavedDC of their caller to put it back. One
 * palette is shared by all pictures and is selected while it exists.
 */
#include "engine/layout/paint/picture_paint.h"

#include "engine/core/engine_record.h"
#include "engine/layout/paint/background.h"
#include "engine/layout/view/brushes.h"
#include "support/arithmetic.h"
#include "support/dib.h"
#include "support/metafile.h"

#include <algorithm>
#include <array>

namespace qvrtc {
namespace {

Palette defaultPalette;

int VisibleLength(int room, int natural, int offset) {
    // A negative offset crops the start: 100 at -30 leaves 70. A positive one pushes the picture
    // into the room: 100 in a room of 80 at 20 also has just 60 to show. An offset past either end
    // gives 0.
    return std::clamp(offset < 0 ? natural + offset : room - offset, 0, natural);
}

// How much negative offsets cut from the picture's left and top.
POINT CropOf(const PictureObject& picture) {
    return {std::max(-picture.OffsetX, 0), std::max(-picture.OffsetY, 0)};
}

SIZE NaturalSize(const PictureObject& picture) {
    return {picture.NaturalWidth, picture.NaturalHeight};
}

RECT RectAt(POINT corner, SIZE size) {
    return {corner.x, corner.y, corner.x + size.cx, corner.y + size.cy};
}

void ExcludeFromClip(HDC dc, const RECT& rect) {
    ExcludeClipRect(dc, rect.left, rect.top, rect.right, rect.bottom);
}

// Where a DIB goes, and also the outline that stands for any picture.
RECT TargetRect(const PictureObject& picture, const RECT& cell, const RECT& display) {
    if (picture.SizeMode == PictureSizeMode::Natural) return display;
    // A ratio needs the DIB's size. Without it the whole cell is used, as it is for stretching.
    const auto dib = picture.SizeMode == PictureSizeMode::KeepRatio ? DibGetInfo(picture.Dib) : std::nullopt;
    return dib ? PicFitRect(cell, dib->Size()) : cell;
}

void DrawOutline(HDC dc, const RECT& rect) {
    // Pen and brush stay selected on return, and the null brush leaves the inside of the frame as
    // it is.
    SelectObject(dc, GetStockObject(BLACK_PEN));
    SelectObject(dc, GetStockObject(NULL_BRUSH));
    Rectangle(dc, rect.left, rect.top, rect.right, rect.bottom);
}

// Returns the part of the cell that it has covered.
RECT DrawDib(HDC dc, const PictureObject& picture, const RECT& target) {
    const auto dib = DibGetInfo(picture.Dib);
    // The empty rectangle excludes nothing from the clip, so PicDraw goes on to fill the whole
    // cell with background.
    if (!dib || IsRectEmpty(&target)) return {};
    // Shrinking drops surplus rows and columns instead of merging their colours.
    SetStretchBltMode(dc, COLORONCOLOR);
    if (picture.SizeMode == PictureSizeMode::Natural)
        DibDraw(dc, target, picture.Dib, CropOf(picture));
    else
        DibStretchDraw(dc, target, picture.Dib, RectAt({}, dib->Size()));
    return target;
}

RECT MetafileViewport(const PictureObject& picture, SIZE window, const RECT& cell, const RECT& display) {
    const POINT crop = CropOf(picture);
    switch (picture.SizeMode) {
    case PictureSizeMode::Natural:
        // The viewport is that of the uncropped picture, moved out by the crop: a display edge at
        // 100 with an offset of -30 puts it at 70. The clip in DrawMetafile hides what sticks out.
        return RectAt({display.left - crop.x, display.top - crop.y}, NaturalSize(picture));
    case PictureSizeMode::Stretch: return cell;
    case PictureSizeMode::KeepRatio: return PicFitRect(display, window);
    }
    return {};
}

// Only a default: most metafiles begin by setting a window of their own.
RECT MetafileWindow(const PictureObject& picture) {
    const RECT bounds = picture.Bounds;
    // Metafiles without usable bounds fall back on a window from zero over their natural size.
    return IsRectEmpty(&bounds) ? RectAt({}, NaturalSize(picture)) : bounds;
}

SIZE SizeOf(const RECT& rect) {
    // The subtraction is done in 64 bits, since extreme bounds overflow a LONG: from
    // -2,000,000,000 to 2,000,000,000 is cut to 2,147,483,647.
    return {Saturate<LONG>(std::int64_t{rect.right} - rect.left),
            Saturate<LONG>(std::int64_t{rect.bottom} - rect.top)};
}

void DrawMetafile(HDC dc, const PictureObject& picture, const RECT& cell, const RECT& display) {
    const RECT window = MetafileWindow(picture);
    // Must come before playing, because the viewport scales the records but does not confine them.
    IntersectClipRect(dc, cell.left, cell.top, cell.right, cell.bottom);
    MetafilePlay(dc, picture.Metafile, {window.left, window.top}, SizeOf(window),
                 MetafileViewport(picture, SizeOf(window), cell, display));
}

} // namespace

void PicCreateDefaultPalette() {
    constexpr std::array<BYTE, 8> kRamp8{0x00, 0x26, 0x4B, 0x7F, 0x93, 0xC0, 0xDB, 0xFF};
    constexpr std::array<BYTE, 4> kRamp4{0x00, 0x7F, 0xC0, 0xFF};
    std::array<PALETTEENTRY, 256> entries{};
    // The index holds three bits of red, three of green and two of blue. Entry 37 takes step 1 of
    // each ramp: 37 / 32, 37 / 4 % 8 and 37 % 4 are all 1.
    for (std::size_t i = 0; i < entries.size(); ++i)
        entries[i] = {kRamp8[i / 32], kRamp8[i / 4 % 8], kRamp4[i % 4], 0};
    defaultPalette = PaletteFromEntries(entries);
}

void PicDeleteDefaultPalette() {
    defaultPalette.Reset();
}

HPALETTE PicDefaultPalette() {
    return defaultPalette.Get();
}

SIZE PicGetVisibleSize(const PictureObject& picture) {
    return {VisibleLength(picture.Width, picture.NaturalWidth, picture.OffsetX),
            VisibleLength(picture.Height(), picture.NaturalHeight, picture.OffsetY)};
}

RECT PicGetDisplayRect(const RECT& cell, const PictureObject& picture, POINT origin) {
    const SIZE visible = PicGetVisibleSize(picture);
    // For a cell from 100 to 180 and an offset of 20, a picture 100 wide starts at 120 and shows
    // 60, ending at the cell's edge.
    return RectAt({std::max(cell.left, origin.x + std::max(int{picture.OffsetX}, 0)),
                   std::max(cell.top, origin.y + std::max(int{picture.OffsetY}, 0))},
                  {std::min<LONG>(visible.cx, Width(cell)), std::min<LONG>(visible.cy, Height(cell))});
}

RECT PicFitRect(const RECT& room, SIZE size) {
    // Also keeps the divisions below from meeting a room without width or height.
    if (IsRectEmpty(&room) || size.cx <= 0 || size.cy <= 0) return {};
    const std::int64_t width = size.cx * std::int64_t{kUnitScale};
    const std::int64_t height = size.cy * std::int64_t{kUnitScale};
    // The side that must shrink more fills the room and the other follows from its factor. A size
    // of 400 by 200 in a room of 100 by 100 has factors in the ratio 4 to 2, so the result is 100
    // by 50. The larger factor is at least 1, so dividing by it is possible.
    const std::int64_t shrinkX = width / Width(room);
    const std::int64_t shrinkY = height / Height(room);

    RECT fitted = room;
    if (shrinkX > shrinkY) fitted.bottom = room.top + static_cast<LONG>(height / shrinkX);
    if (shrinkX < shrinkY) fitted.right = room.left + static_cast<LONG>(width / shrinkY);
    return fitted;
}

PictureMapping PicGetPlacement(const PictureObject& picture) {
    const RECT cell{0, 0, picture.Width, picture.Height()};
    const RECT display = PicGetDisplayRect(cell, picture, {});
    if (!picture.Dib) {
        const RECT window = MetafileWindow(picture);
        return {{window.left, window.top},
                SizeOf(window),
                MetafileViewport(picture, SizeOf(window), cell, display)};
    }
    // Source and target have the same size here, so an unscaled DIB stays unscaled.
    if (picture.SizeMode == PictureSizeMode::Natural) return {CropOf(picture), SizeOf(display), display};
    const auto dib = DibGetInfo(picture.Dib);
    return {{}, dib ? dib->Size() : SIZE{}, TargetRect(picture, cell, display)};
}

void PicDraw(EngineRecord& engine, HDC dc, const RECT& cell, const PictureObject& picture, POINT origin) {
    const HBRUSH background = WndGetBackBrush(engine, dc).Brush;
    const RECT display = PicGetDisplayRect(cell, picture, origin);
    const SavedDC saved(dc);
    if (engine.ViewFlags.PictureFrames) {
        PaintFillBackground(engine, dc, cell, background);
        DrawOutline(dc, TargetRect(picture, cell, display));
        return;
    }

    if (defaultPalette) {
        SelectPalette(dc, defaultPalette.Get(), FALSE);
        RealizePalette(dc);
    }
    // A DIB is drawn first and the background around it, so that nothing flickers.
    if (picture.Dib) ExcludeFromClip(dc, DrawDib(dc, picture, TargetRect(picture, cell, display)));
    // After a DIB this fills just what the clip still lets through. A metafile need not cover its
    // area, so its background has to be complete before it is played.
    PaintFillBackground(engine, dc, cell, background);
    if (!picture.Dib && picture.Metafile) DrawMetafile(dc, picture, cell, display);
}

void PicDrawBitmap(HDC dc, const RECT& area, int hOffset, std::int64_t viewTop, HBITMAP bitmap,
                   HBRUSH brush) {
    const SIZE size = BitmapSize(bitmap);
    // The bitmap's place in view coordinates. A bitmap 200 wide at an offset of 30 reaches from 0
    // to 170; at -30 it lies from 30 to 230.
    const RECT inView{std::max(-hOffset, 0), 0, size.cx - hOffset, Saturate<LONG>(size.cy - viewTop)};
    const SavedDC saved(dc);
    if (RECT shown; IntersectRect(&shown, &area, &inView)) {
        // The cast holds, because shown.top lies above the bitmap's bottom in the view and the sum
        // stays below its height.
        BitBlt(dc, shown.left, shown.top, Width(shown), Height(shown), BitmapDC(dc, bitmap),
               hOffset + shown.left, static_cast<int>(viewTop + shown.top), SRCCOPY);
        // Keeps the brush off the pixels just copied, so the fill below paints only beside them.
        ExcludeFromClip(dc, shown);
    }
    FillRect(dc, &area, brush);
}

Bitmap PicCopyBitmap(const EngineRecord& engine, HBITMAP bitmap) {
    const SIZE size = BitmapSize(bitmap);
    if (size.cx == 0) return {};
    const ScreenDC screen(engine);
    const BitmapDC source(screen, bitmap);
    // Made compatible with the DC that holds the original, so the copy gets the original's colour
    // format and not the screen's.
    Bitmap copy(CreateCompatibleBitmap(source, size.cx, size.cy));
    if (!copy || !BitBlt(BitmapDC(screen, copy.Get()), 0, 0, size.cx, size.cy, source, 0, 0, SRCCOPY))
        return {};
    return copy;
}

} // namespace qvrtc
