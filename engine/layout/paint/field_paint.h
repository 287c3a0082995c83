#pragma once

#include "engine/layout/view/brushes.h"
#include "engine/storage/object_records.h"

namespace qvrtc {

// Paints all of `cell`, the field's room over the height of its line. The field is in its locked block.
void PaintFieldSegment(EngineRecord& engine, HDC dc, const RECT& cell, int baseline, FieldId id,
                       const FieldObject& field, Backdrop backdrop);

} // namespace qvrtc
