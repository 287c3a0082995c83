/*
 * Puts the selection's transfer block or the picture at the caret on the Windows clipboard and
 * answers for it afterwards. A block is turned into two sets of global memory: the clipboard takes
 * one, and the process keeps the other in retained, from which render requests and the child
 * viewer are served. EmptyClipboard sends WM_DESTROYCLIPBOARD to the previous owner, and the
 * answer to that message clears retained, so a new set is stored only once the clipboard has been
 * filled.
 */
#include "engine/layout/edit/clipboard_owner.h"

#include "engine/layout/edit/selection.h"
#include "engine/layout/edit/transfer_writer.h"
#include "engine/layout/paint/picture_paint.h"
#include "engine/storage/blocks.h"
#include "engine/storage/object_runs.h"
#include "qvrtc/engine_messages.h"
#include "support/clipboard.h"
#include "support/dib.h"
#include "support/metafile.h"
#include "support/window.h"

#include <new>

namespace qvrtc {
namespace {

struct BlockHandles {
    GlobalBlock Text;
    GlobalBlock Format;
    GlobalBlock PlainText;

    // True only when all three allocations succeeded; a partial set counts as none.
    explicit operator bool() const { return Text && Format && PlainText; }
};

// The clipboard has one owner at a time, so one copy serves every window of the process.
BlockHandles retained;

BlockHandles ToHandles(const TransferBlock& block) {
    return {GlobalFromText(block.Text), GlobalFromBytes(block.Format), GlobalFromText(block.PlainText)};
}

struct PictureFormats {
    MetafilePictBlock Pict;
    GlobalBlock Dib;
    qvrtc::Bitmap Bitmap;

    bool PutOn(const OpenedClipboard& clipboard) {
        // The first two results are kept in variables so that all three formats are tried. A
        // single chain of || would stop at the first one that succeeds.
        const bool pict = clipboard.Put(CF_METAFILEPICT, Pict);
        const bool dib = clipboard.Put(CF_DIB, Dib);
        return clipboard.Put(CF_BITMAP, Bitmap) || pict || dib;
    }
};

// A metafile picture yields only CF_METAFILEPICT. A DIB picture yields the DIB, a bitmap made from
// it and, if that worked, a metafile made from the bitmap.
PictureFormats FormatsOf(const PictureObject& picture) {
    if (picture.Metafile)
        return {.Pict = PicMetafileToPict(picture.Metafile, {picture.Width, picture.Height()})};
    PictureFormats formats{.Dib = MemDupGlobal(picture.Dib), .Bitmap = DibToBitmap(picture.Dib)};
    if (formats.Bitmap) formats.Pict = PicBitmapToMetafile(formats.Bitmap.Get());
    return formats;
}

// While the clipboard is open and its owner is answering, a format is set without opening it again.
void RenderCopy(UINT format, const GlobalBlock& source) {
    GlobalBlock copy = MemDupGlobal(source.Get());
    // On success the system owns the memory, so the handle must be released here. On failure it
    // stays with the copy.
    if (copy && SetClipboardData(format, copy.Get())) copy.Release();
}

} // namespace

UINT ClipBlockFormat() {
    return RegisterClipboardFormatA("Scribane");
}

UINT ClipApartBlockFormat() {
    return RegisterClipboardFormatA("Scribane Block");
}

UINT ClipBlockTextFormat() {
    return RegisterClipboardFormatA("Scribane Text");
}

bool ClipPut(EngineRecord& engine, const TransferBlock& block) {
    // Both sets are made before the clipboard is opened, so running out of memory leaves the
    // present contents alone.
    BlockHandles given = ToHandles(block);
    BlockHandles kept = ToHandles(block);
    if (!given || !kept) return false;

    const bool apart = block.Text != block.PlainText;
    const OpenedClipboard clipboard(engine.Window);
    if (!clipboard || !EmptyClipboard() ||
        !clipboard.Put(apart ? ClipApartBlockFormat() : ClipBlockFormat(), given.Format))
        return false;
    // For this format Windows wants a null handle: the owner draws the contents itself.
    SetClipboardData(CF_OWNERDISPLAY, nullptr);
    if ((apart && !clipboard.Put(ClipBlockTextFormat(), given.Text)) ||
        !clipboard.Put(CF_TEXT, given.PlainText)) {
        // Empties the clipboard again, so that no reader finds a format half without its text.
        EmptyClipboard();
        return false;
    }
    retained = std::move(kept);
    if (engine.ClipViewerChild) {
        const TransferHandles handles = ClipRetained();
        Send(engine.ClipViewerChild, SBM_INSERTBLOCK, FALSE, &handles);
    }
    return true;
}

bool ClipPutPicture(EngineRecord& engine) {
    const auto run = PictureAtCaret(engine);
    if (!run) return false;
    const auto picture = ReadBlock<PictureObject>(engine, run->Object);
    if (!picture.Metafile && !picture.Dib) return true; // an empty frame has nothing to offer
    PictureFormats formats = FormatsOf(picture);
    if (!formats.Pict && !formats.Dib) return false;

    const OpenedClipboard clipboard(engine.Window);
    return clipboard && EmptyClipboard() && formats.PutOn(clipboard);
}

bool ClipCopy(EngineRecord& engine) try {
    if (!engine.StateFlags.SelectionActive) return ClipPutPicture(engine);
    if (!ClipPut(engine, ClipBuildBlock(engine))) return false;
    // An ordinary selection stays as it is; only a marked block is let go, and only after the copy
    // has succeeded.
    if (engine.StateFlags.BlockMarked) SelDrop(engine);
    return true;
} catch (const std::bad_alloc&) {
    return false;
}

TransferHandles ClipRetained() {
    return {retained.Text.Get(), retained.Format.Get()};
}

// Answers from the retained set. With nothing retained, or for a format not listed here, no data
// is set.
void ClipRender(UINT format) {
    if (format == CF_OWNERDISPLAY)
        SetClipboardData(format, nullptr);
    else if (format == CF_TEXT && retained)
        RenderCopy(format, retained.PlainText);
    else if (format == ClipBlockTextFormat() && retained)
        RenderCopy(format, retained.Text);
    else if ((format == ClipBlockFormat() || format == ClipApartBlockFormat()) && retained)
        RenderCopy(format, retained.Format);
}

void ClipOnDestroyClipboard(EngineRecord& engine) {
    retained = {};
    if (engine.ClipViewerChild) Send(engine.ClipViewerChild, SBM_NEWDOCUMENT);
}

void ClipRenderAll(EngineRecord& engine) {
    const OpenedClipboard clipboard(engine.Window);
    // Another program may have taken the clipboard since, and its contents must not be replaced.
    if (!clipboard || GetClipboardOwner() != engine.Window) return;

    // The handles belong to the clipboard and die with EmptyClipboard, so everything worth keeping
    // is copied first and put back after.
    GlobalBlock text = MemDupGlobal(GetClipboardData(CF_TEXT));
    // Copying offers no RTF, but a host may have added its own to what we put there.
    const UINT rtfFormat = RegisterClipboardFormatA("Rich Text Format");
    GlobalBlock rtf = MemDupGlobal(GetClipboardData(rtfFormat));
    PictureFormats pictures{.Dib = MemDupGlobal(GetClipboardData(CF_DIB))};
    if (const HANDLE pict = GetClipboardData(CF_METAFILEPICT)) pictures.Pict = PicCopyMetafilePict(pict);
    if (const HANDLE bitmap = GetClipboardData(CF_BITMAP))
        pictures.Bitmap = PicCopyBitmap(engine, static_cast<HBITMAP>(bitmap));

    if (!EmptyClipboard()) return;
    clipboard.Put(CF_TEXT, text);
    clipboard.Put(rtfFormat, rtf);
    pictures.PutOn(clipboard);
}

} // namespace qvrtc
