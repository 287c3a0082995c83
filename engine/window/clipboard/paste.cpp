/*
 * Inserts outside content in two stages: the source is first copied into an Offer, then an
 * Inserter picks the insertion routine by the type the Offer holds. The clipboard and the handles
 * of a message differ only in the first stage. Insert turns the outcome into a caret update or a
 * notification to the parent, and after a failed insertion it also ends editing. Both entry points
 * give true when inserting is not allowed, since nothing has failed then.
 */
#include "engine/window/clipboard/paste.h"

#include "engine/layout/edit/clipboard_owner.h"
#include "engine/layout/edit/edit_display.h"
#include "engine/layout/edit/insert_text.h"
#include "engine/layout/edit/line_edits.h"
#include "engine/layout/edit/selection.h"
#include "engine/layout/view/repaint.h"
#include "engine/layout/view/status.h"
#include "engine/layout/view/system_caret.h"
#include "engine/objects/pictures/picture_insert.h"
#include "engine/window/clipboard/block_insert.h"
#include "qvrtc/host_vm.h"
#include "support/clipboard.h"
#include "support/dib.h"

#include <algorithm>
#include <new>
#include <variant>

namespace qvrtc {
namespace {

// Nothing means that no known format was found. Unusable means that the clipboard did not open or
// that the data could not be copied.
struct Nothing {};
struct Unusable {};

// Our own copy of what is to be inserted: inserting notifies the parent and may cut to the clipboard, so the
// clipboard has to be closed by then.
using Offer = std::variant<Nothing, Unusable, TransferBlock, std::string, GlobalBlock, MetafilePictBlock>;

// The text half is as long as the format half says, and may hold NULs.
Offer CopyBlock(HGLOBAL textHandle, HGLOBAL formatHandle) {
    const GlobalView<const char> text(textHandle);
    const GlobalView<const std::byte> format(formatHandle);
    if (!text || !format) return Unusable{};
    // One closing NUL is dropped and any other is kept: \"ab\" with one NUL gives two bytes, with
    // two NULs it gives three.
    const auto textEnd = text.back() == '\0' ? text.end() - 1 : text.end();
    return TransferBlock{{text.begin(), textEnd}, {format.begin(), format.end()}};
}

// Keeps an empty copy out of the Offer, so the Inserter's picture cases need no test of their own.
Offer IfUsable(auto copy) {
    if (!copy) return Unusable{};
    return copy;
}

std::string ConvertedByHost(const std::string& text) {
    const int length = std::ssize(text);
    // The extra byte is for the NUL: a reported length of 5 makes a buffer of 6. A negative length
    // counts as 0. The text is then cut at its first NUL, which drops what the conversion left
    // unused.
    std::string converted(std::max(VmConvertTextLength(text.c_str(), length, 0, 1), 0) + 1, '\0');
    VmConvertText(text.c_str(), length, converted.data(), std::ssize(converted), 0, 1);
    converted.resize(UpToNul(converted).size());
    return converted;
}

// The order of the tests is the order of preference. The first format that yields a handle
// decides; if its copy then fails, the result is Unusable and the later formats are not tried.
Offer TakeFromClipboard(const EngineRecord& engine) try {
    const OpenedClipboard clipboard(engine.Window);
    if (!clipboard) return Unusable{};
    // The format half is looked for first, as it alone tells our own block from plain text. Each
    // format half has its own partner: the apart block a text format of its own, the other one
    // CF_TEXT.
    if (const HANDLE format = GetClipboardData(ClipApartBlockFormat()))
        return CopyBlock(GetClipboardData(ClipBlockTextFormat()), format);
    if (const HANDLE format = GetClipboardData(ClipBlockFormat()))
        return CopyBlock(GetClipboardData(CF_TEXT), format);
    if (const HANDLE text = GetClipboardData(CF_TEXT)) return ConvertedByHost(GlobalText(text));
    if (const HANDLE dib = GetClipboardData(CF_DIB)) return IfUsable(DibCopy(dib));
    if (const HANDLE bitmap = GetClipboardData(CF_BITMAP))
        return IfUsable(DibFromBitmap(static_cast<HBITMAP>(bitmap)));
    if (const HANDLE pict = GetClipboardData(CF_METAFILEPICT)) return IfUsable(PicCopyMetafilePict(pict));
    return Nothing{};
} catch (const std::bad_alloc&) {
    return Unusable{};
}

// Rejected leaves the document usable, while Failed makes Insert close it for editing.
struct Inserter {
    EngineRecord& Engine;
    Undo Recording;

    // For routines that tell only success or failure; their false counts as the graver Failed.
    static Insertion Outcome(bool done) { return done ? Insertion::Done : Insertion::Failed; }

    Insertion operator()(Nothing) const { return Outcome(EditRefuse()); }
    Insertion operator()(Unusable) const { return Insertion::Rejected; }
    Insertion operator()(const TransferBlock& block) const {
        return EditInsertBlock(Engine, block.Text, block.Format, Recording);
    }
    Insertion operator()(const std::string& text) const {
        return Outcome(EditInsertText(Engine, text, Recording));
    }

    // A picture that cannot be inserted leaves the text whole.
    Insertion operator()(GlobalBlock& dib) const {
        // The block is moved out of the offer, which is why this case takes it by non-const
        // reference. Insert has the offer by value, so no caller loses anything.
        return PicInsertDib(Engine, std::move(dib)) ? Insertion::Done : Insertion::Rejected;
    }
    Insertion operator()(const MetafilePictBlock& pict) const {
        return PicInsertMetafilePict(Engine, pict.Get()) ? Insertion::Done : Insertion::Rejected;
    }
};

bool Insert(EngineRecord& engine, Offer offer, Undo undo) {
    const Insertion outcome = std::visit(Inserter{engine, undo}, offer);
    if (outcome == Insertion::Done) {
        WndUpdateCaret(engine);
        StatusShowPosition(engine);
        return true;
    }
    // A failed insertion may have stopped halfway, so editing ends and the selection goes before
    // the parent hears of it. A rejected one is only reported.
    if (outcome == Insertion::Failed) {
        engine.StateFlags.Editable = false;
        SelSetActive(engine, false);
    }
    WndNotifyParent(engine, SBN_FAILED);
    if (outcome == Insertion::Failed) WndRepaint(engine);
    return false;
}

bool TakesPaste(const EngineRecord& engine) {
    return engine.CanEdit() && !engine.OptionFlags.DisplayOnly;
}

} // namespace

bool ClipCanPaste(const EngineRecord& engine) {
    // These have to match the formats TakeFromClipboard asks for; a new one belongs in both
    // places.
    const UINT formats[] = {ClipApartBlockFormat(), ClipBlockFormat(), CF_TEXT, CF_BITMAP, CF_DIB,
                            CF_METAFILEPICT};
    return TakesPaste(engine) && std::ranges::any_of(formats, IsClipboardFormatAvailable);
}

bool ClipPaste(EngineRecord& engine) {
    if (!TakesPaste(engine)) return true;
    const EditWaitCursor wait(engine);
    return Insert(engine, TakeFromClipboard(engine), Undo::Record);
}

bool ClipPasteBlock(EngineRecord& engine, const TransferHandles& handles, Undo undo) {
    // Unlike ClipPaste this does not look at DisplayOnly, so a display-only engine can still be
    // filled by message. Plain text from the handle also skips the host's conversion.
    if (!engine.CanEdit() || (!handles.Format && !handles.Text)) return true;
    return Insert(engine, handles.Format ? CopyBlock(handles.Text, handles.Format) : GlobalText(handles.Text),
                  undo);
}

} // namespace qvrtc
