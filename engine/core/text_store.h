#pragma once

#include "engine/core/heap_handle.h"
#include "engine/core/opaque.h"
#include "support/gdi.h"
#include "support/global_memory.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace qvrtc {

class FieldTable;
class UndoStack;
struct FieldLock;
struct FontCache;
struct ViewStateStack;

// A heap block divided into slots for line or run records.
struct SegmentEntry {
    HeapHandle Block = 0;
    int FreeSlots = 0;
    int SearchFrom = 0; // no slot below this one is free
};

struct FontEntry {
    int Size = 0; // quarter points
    std::string Face;
    std::uint8_t Style = 0; // kStyleFontBits
    Opaque<FontCache> Cache;
};

// Everything that belongs to one document. Assigning an empty store frees it all, except for the blocks
// in the paged heap, which go when the heap is closed.
struct TextStore {
    std::vector<SegmentEntry> LineSegs;
    std::vector<SegmentEntry> RunSegs;
    std::vector<FontEntry> Fonts; // only ever grows; entry 0 is the default font
    std::vector<COLORREF> ColorTable;
    std::vector<GlobalBlock> Bitmaps; // the packed DIBs of the picture runs
    std::vector<Metafile> Metafiles;
    std::shared_ptr<FieldTable> Fields; // shared with the panes
    Opaque<FieldLock> LockedField;      // between SBM_LOCKFIELD and SBM_UNLOCKFIELD
    Opaque<UndoStack> Undo;             // null without SBS_UNDO
    Opaque<ViewStateStack> ViewStack;   // made by the first push
    GlobalBlock Reserve;                // given up when memory runs out, so that the user can still save
};

} // namespace qvrtc
