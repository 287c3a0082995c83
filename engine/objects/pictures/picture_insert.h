// Inserting a picture at the caret. None of these can be undone, so all but PicReinsertObject empty the
// undo stack. A picture that is handed over belongs to the document, or is freed when inserting fails.
#pragma once

#include "engine/storage/object_records.h"
#include "support/gdi.h"
#include "support/global_memory.h"
#include "support/metafile.h"

#include <windows.h>

namespace qvrtc {

struct EngineRecord;

enum class CaretAdvance { Stay, PastObject };

struct PicturePlacement {
    CaretAdvance Advance = CaretAdvance::Stay;
    PictureSizeMode SizeMode = PictureSizeMode::Stretch;
    SIZE DisplaySize{}; // screen pixels; a side of 0 takes the natural length
};

// `dib` is in the form that support/dib.h makes; for one from the clipboard pass DibCopy(handle).
bool PicInsertDib(EngineRecord& engine, GlobalBlock dib, const PicturePlacement& placement = {});
bool PicInsertBitmap(EngineRecord& engine, HBITMAP bitmap, const PicturePlacement& placement = {});

// A Windows bitmap file, at its natural size.
bool PicInsertFile(EngineRecord& engine, const char* fileName, PictureSizeMode sizeMode);

// The natural size is given in screen pixels, or follows from a placeable header.
bool PicInsertMetafile(EngineRecord& engine, Metafile metafile, const PicturePlacement& placement,
                       SIZE naturalSize);
bool PicInsertMetafile(EngineRecord& engine, Metafile metafile, const PicturePlacement& placement,
                       const PlaceableHeader& header);

// Copies the metafile of a METAFILEPICT block.
bool PicInsertMetafilePict(EngineRecord& engine, HGLOBAL pict, CaretAdvance advance = CaretAdvance::Stay);

// Puts a deleted picture back. The handles in `saved` are ignored: its contents are `metafile` or else `dib`,
// which it takes, and which stay the caller's where the picture does not go back.
bool PicReinsertObject(EngineRecord& engine, const PictureObject& saved, GlobalBlock& dib, Metafile& metafile,
                       CaretAdvance advance);

} // namespace qvrtc
