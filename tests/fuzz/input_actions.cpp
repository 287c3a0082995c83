/*
 * Hands forged data to the editor by every route in the table below: a file, a memory block, a
 * plain pointer, a pair of handles or the clipboard. Each table row joins a message with its
 * weight, the ranges of its two numbers, the function that performs it and the one that forges its
 * data. Performing needs nothing but the step, so a saved step sends the same bytes again without
 * any dice. The result tells the player whether the input was accepted.
 */
#include "tests/fuzz/actions.h"

#include "engine/layout/edit/clipboard_owner.h"
#include "support/byte_reader.h"
#include "support/clipboard.h"
#include "support/global_memory.h"
#include "support/metafile.h"
#include "tests/fuzz/forgery.h"

#include <algorithm>

namespace qvrtc::test {
namespace {

LRESULT AsFile(Editor& editor, const Step& step) {
    PutFile("input", step.Data);
    return editor.Send(step.What->Message, step.First, "input");
}

// The block is a temporary that lives until Send has returned, so the engine must be done with it
// by then.
LRESULT AsMemory(Editor& editor, const Step& step) {
    return editor.Send(step.What->Message, 0, GlobalFromText(step.Data).Get());
}

// Goes as a zero-terminated string, so a zero byte in the data cuts the text short.
LRESULT AsText(Editor& editor, const Step& step) {
    return editor.Send(step.What->Message, 0, step.Data.c_str());
}

// Splits the data in order: with a size of 3 in front, the next three bytes become Text and
// whatever remains becomes Format.
struct BlockHalves {
    explicit BlockHalves(std::string_view data) {
        ByteReader reader(AsBytes(data));
        Text = GlobalFromText(reader.TakeText(reader.Read<std::uint16_t>()));
        Format = GlobalFromBytes(reader.TakeRest());
    }

    GlobalBlock Text, Format;
};

LRESULT AsBlock(Editor& editor, const Step& step) {
    const BlockHalves block(step.Data);
    const TransferHandles handles{block.Text.Get(), block.Format.Get()};
    return editor.Send(SBM_INSERTBLOCK, step.First, &handles);
}

// Pastes what another program would put on the clipboard.
LRESULT Paste(Editor& editor, const auto& put) {
    {
        // The inner scope ends before WM_PASTE is sent, because a window cannot open the clipboard
        // while another has it open.
        const OpenedClipboard clipboard(editor.Parent());
        EmptyClipboard();
        put(clipboard);
    }
    editor.Send(WM_PASTE);
    // WM_PASTE has no result of its own, so a failure shows only as a notification. The player
    // empties the list before each step.
    return editor.Count(SBN_FAILED) == 0;
}

LRESULT PasteBlock(Editor& editor, const Step& step) {
    BlockHalves block(step.Data);
    return Paste(editor, [&](const OpenedClipboard& clipboard) {
        clipboard.Put(CF_TEXT, block.Text);
        clipboard.Put(ClipBlockFormat(), block.Format);
    });
}

// The format is a template argument so that each instance has the plain signature the table needs.
template <UINT Format>
LRESULT PasteAs(Editor& editor, const Step& step) {
    GlobalBlock block = GlobalFromText(step.Data);
    return Paste(editor, [&](const OpenedClipboard& clipboard) { clipboard.Put(Format, block); });
}

LRESULT PasteMetafile(Editor& editor, const Step& step) {
    Metafile metafile = MetafileFromBits(AsBytes(step.Data));
    // Bits that make no metafile count as refused, and the clipboard stays as it was.
    if (!metafile) return 0;
    GlobalBlock block =
        GlobalFromBytes(BytesOf(METAFILEPICT{MM_ANISOTROPIC, step.First, step.Second, metafile.Release()}));
    return Paste(editor, [&](const OpenedClipboard& clipboard) { clipboard.Put(CF_METAFILEPICT, block); });
}

// Weights are shares of their sum, 97 when no action is left out. A message of 0 marks actions
// that go through Paste. Scripts refer to actions by name, so a renamed one makes older scripts
// unreadable.
constexpr Action kActions[] = {
    {FUZZ_MESSAGE(SBM_LOADRTF), 5, AsFile, {}, {}, ForgeRtf},
    {FUZZ_MESSAGE(SBM_INSERTRTF), 4, AsFile, {}, {}, ForgeRtf},
    {FUZZ_MESSAGE(SBM_PASTERTF), 20, AsMemory, {}, {}, ForgeRtf},
    {FUZZ_MESSAGE(SBM_LOADDOCUMENT), 1, AsFile, {}, {}, ForgeNativeFile},
    {FUZZ_MESSAGE(SBM_LOADDOCUMENTPART), 5, AsMemory, {}, {}, ForgeNativeFile},
    {FUZZ_MESSAGE(SBM_INSERTDOCUMENT), 3, AsFile, {}, {}, ForgeNativeFile},
    {FUZZ_MESSAGE(SBM_INSERTDOCUMENTPART), 20, AsMemory, {}, {}, ForgeNativeFile},
    {FUZZ_MESSAGE(SBM_LOADDOCUMENTDATA), 1, AsFile, {}, {}, ForgeNativeFile},
    {FUZZ_MESSAGE(SBM_LOADTEXT), 1, AsFile, {}, {}, ForgeText},
    {FUZZ_MESSAGE(SBM_INSERTTEXT), 3, AsFile, {}, {}, ForgeText},
    {FUZZ_MESSAGE(WM_SETTEXT), 1, AsText, {}, {}, ForgeText},
    {FUZZ_MESSAGE(SBM_INSERTPICTURE), 7, AsFile, {0, 2}, {}, ForgeBitmapFile},
    {FUZZ_MESSAGE(SBM_INSERTBLOCK), 20, AsBlock, {0, 3}, {}, ForgeTransferBlock},
    {"PasteBlock", 0, 2, PasteBlock, {}, {}, ForgeTransferBlock},
    {"PasteText", 0, 2, PasteAs<CF_TEXT>, {}, {}, ForgeText},
    {"PasteDib", 0, 1, PasteAs<CF_DIB>, {}, {}, ForgeDib},
    {"PasteMetafile", 0, 1, PasteMetafile, {-100, 3000}, {-100, 3000}, ForgeMetafile},
};

} // namespace

std::span<const Action> InputActions() {
    return kActions;
}

} // namespace qvrtc::test
