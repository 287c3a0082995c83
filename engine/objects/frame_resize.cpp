/*
 * Fits the object at the caret to the rectangle in engine.FrameRect, which must hold the dragged
 * frame before the call. FrameResizeObject finds the run, then either has ResizeField set a
 * field's width or has ResizeBox split the new height of a picture or embedded object into its
 * parts above and below the base line. The frame is computed afresh only at the end, once the
 * object has its new size.
 */
#include "engine/objects/frame_resize.h"

#include "engine/layout/view/object_frame.h"
#include "engine/layout/view/repaint.h"
#include "engine/objects/fields/field_properties.h"
#include "engine/objects/object_edit.h"
#include "engine/storage/blocks.h"
#include "engine/storage/object_runs.h"
#include "support/arithmetic.h"

#include <algorithm>

namespace qvrtc {
namespace {

// The box slides across the base line until all of it is on one side.
LineHeight Moved(LineHeight box, int down) {
    // The clamp stops the box when an edge reaches the base line: {100, 20} moved down by 30 gives
    // {70, 50}, but moved by -50 it gives {120, 0}.
    down = std::clamp(down, -box.Descent, box.Ascent);
    return {box.Ascent - down, box.Descent + down};
}

LineHeight TopDragged(LineHeight box, int down) {
    // A top edge pulled below the base line takes the excess off the descent: {100, 50} dragged
    // down by 130 gives {0, 20}.
    const int ascent = box.Ascent - down;
    return {std::max(ascent, 0), box.Descent + std::min(ascent, 0)};
}

// A box that stands on the base line stays there, and grows upwards.
LineHeight BottomDragged(LineHeight box, int down) {
    if (box.Descent == 0) return {box.Ascent + down, 0};
    const int descent = box.Descent + down;
    return {box.Ascent + std::min(descent, 0), std::max(descent, 0)};
}

void ResizeBox(EngineRecord& engine, const PlacedRun& run) {
    const RECT frame = engine.FrameRect;
    const HeapLock<BoxObject> box(*engine.Heap, run.Object);
    // Where the top of the box was before the drag. A box with less ascent than its line starts
    // that much below CaretY.
    const int top = engine.CaretY + std::max(ReadLine(engine, engine.CaretLine).Ascent - box->Ascent, 0);
    const int topDown = frame.top - top;
    const bool sameSize = Width(frame) == box->Width && Height(frame) == box->Height();

    const LineHeight old{box->Ascent, box->Descent};
    // An unchanged size means that the whole box was moved. If only the width changed, the last
    // case gets a difference of 0 and keeps the height.
    const LineHeight height = sameSize       ? Moved(old, topDown)
                              : topDown != 0 ? TopDragged(old, topDown)
                                             : BottomDragged(old, Height(frame) - old.Total());
    box->Width = Saturate<std::uint16_t>(Width(frame));
    box->Ascent = Saturate<std::uint16_t>(height.Ascent);
    box->Descent = Saturate<std::uint16_t>(height.Descent);
    if (sameSize || !run.IsPicture()) return;

    // An unscaled picture is cropped by the left and top edges, as it is by the other two.
    const HeapLock<PictureObject> picture(*engine.Heap, run.Object);
    if (picture->SizeMode != PictureSizeMode::Natural) return;
    // Pulling the left edge 10 pixels to the right lowers OffsetX by 10, so the cut falls on that
    // side of the image.
    picture->OffsetX = Saturate<std::int16_t>(picture->OffsetX + engine.CaretX - frame.left);
    picture->OffsetY = Saturate<std::int16_t>(picture->OffsetY - topDown);
}

bool ResizeField(EngineRecord& engine, const PlacedRun& run) {
    const auto field = ReadBlock<FieldObject>(engine, run.Object);
    if (run.Type < RunFirstInputField || !field.HasWidth()) return false;
    const int width = ConvertLength(Width(engine.FrameRect), PrnGetSetup(engine).ScaleX, kUnitScale);
    // A width that comes out the same skips the call but still counts as sized.
    if (width != field.Width)
        FieldSetWidths(engine, std::vector<FieldId>{run.Type}, width, WidthUnit::Device);
    return true;
}

} // namespace

bool FrameResizeObject(EngineRecord& engine) {
    const PlacedRun run = RunAtCaret(engine);
    if (!run.IsObject() || (run.IsField() && !ResizeField(engine, run))) return false;
    if (run.Type == RunPicture || run.Type == RunEmbedded) {
        ResizeBox(engine, run);
        ObjectRemeasureCaretLine(engine);
        WndNotifyParent(engine, SBN_OBJECTRESIZE);
    }
    // The parent may destroy the control while it handles the notification, so nothing may be laid
    // out or painted after that.
    if (engine.Destroyed) return true;

    FrameComputeRect(engine);
    WndRepaint(engine);
    WndMarkModified(engine);
    return true;
}

} // namespace qvrtc
