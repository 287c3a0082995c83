// Reading transfer blocks, of this version and of every earlier one. They come from outside, so a block is
// taken apart and checked whole before anything of it reaches a document.
#pragma once

#include "engine/storage/object_records.h"
#include "engine/storage/transfer_block.h"
#include "qvrtc/char_format.h"
#include "support/byte_reader.h"
#include "support/gdi.h"
#include "support/global_memory.h"

#include <memory>
#include <optional>
#include <string_view>
#include <variant>
#include <vector>

namespace qvrtc {

struct BlockDrawing {
    DrawingObject Object{};
    std::vector<DrawingItem> Items;
};

struct BlockPicture {
    PictureObject Object{};
    GlobalBlock Dib;
    qvrtc::Metafile Metafile;
};

using BlockObject = std::variant<BlockDrawing, BlockPicture, EmbeddedObject, FieldObject>;

// The views in these records point into the block.
struct BlockRun {
    std::uint16_t Type = RunText;
    CharAttributes Attributes{}; // by the block's own fonts and colours; an object's too
    std::string_view Text;       // of a text run, or a field's own
    std::unique_ptr<BlockObject> Object;

    int Length() const { return Object ? 1 : std::ssize(Text); }
};

struct BlockLine {
    TransferLine Entry{};
    std::optional<std::vector<TabItem>> Tabs;
    Bytes Extra;
    std::vector<BlockRun> Runs;
};

struct BlockFont {
    CharFormat Format{};
    std::uint8_t Style = 0;
};

struct BlockContents {
    std::vector<std::optional<BlockFont>> Fonts; // an absent one stands for the default font
    std::vector<COLORREF> Colors;                // none: the indexes are those of the default colours
    std::vector<BlockLine> Lines;
    int DpiX = 0;                // of the writer's printer; 0 when unknown
    bool FontsLackStyle = false; // each run's own style has yet to be given to its font
    bool TabsLackUnits = false;  // the tab items have no document positions
    bool LinesKeepKinds = false; // the lines' kinds and levels count
};

// Nothing for a damaged block.
std::optional<BlockContents> ReadTransferBlock(std::string_view text, Bytes format);

} // namespace qvrtc
