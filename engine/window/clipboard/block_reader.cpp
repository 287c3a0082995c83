/*
 * Turns a transfer block, given as plain text and a binary description of its format, into
 * BlockContents. The header yields the version, and from then on the version decides which record
 * layouts are read and how older ones are widened to the present ones. Two cursors advance
 * together: the format says how many bytes each run takes from the text. A fault does not throw
 * but puts the format reader into a failed state that lasts, and Parse then gives nothing.
 */
#include "engine/window/clipboard/block_reader.h"

#include "engine/objects/pictures/stored_bitmap.h"
#include "engine/storage/color_table.h"
#include "engine/storage/field_table.h"
#include "engine/storage/paged_heap.h"
#include "engine/storage/tab_list.h"
#include "support/dib.h"
#include "support/metafile.h"

#include <algorithm>
#include <limits>

namespace qvrtc {
namespace {

// A writer's version is its major number, its minor number and its build.
constexpr std::uint32_t Version(int major, int minor) {
    // Version(1, 12) is 0x10C00. The low byte is left for the build, so a plain comparison puts
    // versions in order.
    return major << 16 | minor << 8;
}

// The layout from before there were versions: its first word is 0.
constexpr std::uint32_t kLegacy = 0;

// The versions that brought something new.
constexpr std::uint32_t kProtectedLines = Version(1, 12);
// Build 0x20 of 1.12, or 0x10C20. It lies above kProtectedLines and so has to be tested by
// equality.
constexpr std::uint32_t kBuildWithoutProtection = kProtectedLines | 0x20;
constexpr std::uint32_t kWideRunTypes = Version(1, 13);
constexpr std::uint32_t kLineKinds = Version(1, 14); // also multi-line fields
constexpr std::uint32_t kFieldValues = Version(1, 15);
constexpr std::uint32_t kColorTables = Version(1, 20);
constexpr std::uint32_t kDibPictures = Version(1, 21);
constexpr std::uint32_t kSizeModes = Version(1, 22);
constexpr std::uint32_t kHiddenParagraphs = Version(1, 25);
constexpr std::uint32_t kMetafilePictures = Version(1, 28);
constexpr std::uint32_t kWideTabItems = Version(1, 91);
constexpr std::uint32_t kExtraBlocks = Version(2, 1); // also the header's kind and level

constexpr std::uint16_t kRetiredLineFlag = 0x0040;
constexpr std::size_t kOldPictureSize = 24;
// Of the 24 bytes in the stream, the last two carry nothing that is used in blocks of this age.
constexpr std::size_t kOldestPictureUsed = 22;
constexpr int kLegacyFontSlots = 4;

#pragma pack(push, 1)

// These records are read straight from the stream, so they are packed and their member order is
// the stream's order.
struct OldTabItem {
    std::uint16_t Position;
    TabKind Kind;
    std::uint8_t Unused;
};

struct OldRun {
    std::uint16_t Unused;
    std::uint16_t More;
    std::uint8_t Type;
    std::uint16_t Length;
    CharAttributes Attributes;
};

// Two bits of slot give 0 to 3, matching the four fonts of the legacy header. A first byte of 0x85
// is style 5 with slot 2.
struct LegacyAttributes {
    std::uint8_t Style : 6;
    std::uint8_t FontSlot : 2;
    std::uint8_t Color;

    CharAttributes Widened() const { return {Style, ColorConvertOldIndex(Color), FontSlot}; }
};

// Unlike OldRun, it has the attributes before the length.
struct LegacyRun {
    std::uint16_t Unused;
    std::uint16_t More;
    std::uint8_t Type;
    LegacyAttributes Attributes;
    std::uint16_t Length;
};

struct LegacyBox {
    LegacyAttributes Attributes;
    std::uint16_t Width;
    std::uint8_t Ascent;
    std::uint8_t Descent;

    BoxObject Widened() const { return {Attributes.Widened(), Width, Ascent, Descent}; }
};

#pragma pack(pop)

static_assert(sizeof(OldTabItem) == 4 && sizeof(OldRun) == 11);
// BITMAP ends in a pointer: 16 bytes of LONGs, 4 of WORDs and 4 for the pointer make 24 only where
// pointers have 32 bits.
static_assert(sizeof(LegacyRun) == 9 && sizeof(LegacyBox) == 6 && sizeof(BITMAP) == 24);

// Any fault makes the format reader fail, after which all reads give zeros and the loops end.
class BlockParser {
public:
    BlockParser(std::string_view text, Bytes format) : text_(text), format_(format) {}

    std::optional<BlockContents> Parse() {
        // Looks at the first word through a reader of its own, so format_ stays at the start. An
        // empty format also reads as 0 here and then fails in the legacy header.
        const bool legacy = ByteReader(format_).Read<std::uint16_t>() == 0;
        const std::uint32_t lineCount = legacy ? ReadLegacyHeader() : ReadHeader();
        // The header has to be read first, as it sets version_. A line count greater than the data
        // can fill makes the reader fail, which ends the loop below.
        contents_.TabsLackUnits = version_ < kWideTabItems;
        while (format_ && contents_.Lines.size() < lineCount) contents_.Lines.push_back(ReadLine());
        if (!format_) return std::nullopt;
        return std::move(contents_);
    }

private:
    // Does not stop the caller, so the code after a call still has to cope with the value that was
    // refused.
    void Require(bool holds) {
        if (!holds) format_.Fail();
    }

    // The first `size` bytes of a record whose other members came later.
    template <class Record>
    Record ReadStartOf(std::size_t size) {
        // Members beyond `size` stay zero, which is what later code sees for anything the writer
        // did not know of.
        Record record{};
        const Bytes bytes = format_.Take(size);
        std::ranges::copy(bytes, reinterpret_cast<std::byte*>(&record));
        return record;
    }

    Bytes ReadCounted() { return format_.Take(format_.Read<std::uint32_t>()); }
    std::uint16_t ReadWordSlot() { return format_.Read<Slot<std::uint16_t>>().Value; }

    std::string_view TakeText(std::size_t length) {
        // When too much is asked for, substr gives what there is, so the prefix removed is never
        // longer than the text.
        Require(length <= text_.size());
        const std::string_view taken = text_.substr(0, length);
        text_.remove_prefix(taken.size());
        return taken;
    }

    void SkipText(std::string_view expected) {
        // A missing line end is no fault, because the format alone decides where lines end.
        if (text_.starts_with(expected)) text_.remove_prefix(expected.size());
    }

    void AddFont(std::uint16_t size, LOGFONTA logFont, std::uint8_t style) {
        // The name comes from outside and may lack its terminator.
        logFont.lfFaceName[LF_FACESIZE - 1] = '\0';
        contents_.Fonts.push_back(BlockFont{{.Size = size, .LogFont = logFont}, style});
    }

    std::uint32_t ReadLegacyHeader() {
        format_.Skip(sizeof(std::uint16_t));
        const auto lineCount = format_.Read<std::uint32_t>();
        format_.Skip(sizeof(std::uint32_t));
        for (int slot = 0; slot < kLegacyFontSlots; ++slot) {
            const bool present = format_.Read<std::uint8_t>() == 1;
            AddFont(0, format_.Read<LOGFONTA>(), 0);
            // A missing font still fills its bytes in the stream and keeps its place in the list,
            // since runs refer to fonts by slot number.
            if (!present) contents_.Fonts.back().reset();
        }
        contents_.FontsLackStyle = true;
        return lineCount;
    }

    std::uint32_t ReadHeader() {
        Require(ReadWordSlot() == kTransferMagic);
        const auto lineCount = format_.Read<std::uint32_t>();
        version_ = format_.Read<std::uint32_t>();
        Require(version_ >= Version(1, 0));
        const auto kind = format_.Read<Slot<std::uint8_t>>().Value;
        // Older blocks have the byte for the kind too, so it is read in any case but counts only
        // from 2.1 on.
        if (version_ >= kExtraBlocks) {
            contents_.LinesKeepKinds = kind != KindBlock;
            format_.Skip(sizeof TransferHeader::Level);
        }
        contents_.DpiX = format_.Read<TransferPage>().DpiX.Value;

        // The count is read once, as the loop starts. The test of format_ keeps a large count from
        // adding empty fonts after the data has run out.
        for (int left = ReadWordSlot(); left > 0 && format_; --left) {
            const auto font = format_.Read<TransferFont>();
            AddFont(font.Size.Value, font.LogFont, font.Style.Value);
        }
        for (int left = ReadWordSlot(); left > 0 && format_; --left)
            contents_.Colors.push_back(format_.Read<COLORREF>());
        // The entries have to be read to reach what follows, even when they are not used. An empty
        // table also switches off the colour check in CheckIndexes.
        if (version_ < kColorTables) contents_.Colors.clear();
        return lineCount;
    }

    // The bits that meant something else to this writer.
    std::uint16_t ForeignFlags() const {
        // For 1.13 this gives the retired flag, LineHiddenPara and LineHasExtra, but not
        // LineProtected.
        std::uint16_t flags = 0;
        if (version_ < kProtectedLines || version_ == kBuildWithoutProtection) flags |= LineProtected;
        if (version_ < kLineKinds) flags |= kRetiredLineFlag;
        if (version_ < kHiddenParagraphs) flags |= LineHiddenPara;
        if (version_ < kExtraBlocks) flags |= LineHasExtra;
        return flags;
    }

    TransferLine ReadLineEntry() {
        // Before 1.14 the entry stopped short of the level, which then stays zero.
        if (version_ != kLegacy)
            return ReadStartOf<TransferLine>(version_ < kLineKinds ? offsetof(TransferLine, Level)
                                                                   : sizeof(TransferLine));
        TransferLine entry{.Length = format_.Read<std::uint16_t>()};
        format_.Skip(sizeof(std::uint16_t));
        entry.Flags = format_.Read<std::uint16_t>();
        return entry;
    }

    std::vector<TabItem> ReadTabs() {
        std::vector<TabItem> items(format_.Read<TabList>().Count);
        // Both item layouts end up as TabItem. Positions are passed on in the writer's terms,
        // which TabsLackUnits tells the user of the block.
        for (TabItem& item : items) {
            if (version_ >= kWideTabItems) {
                item = format_.Read<TabItem>();
            } else {
                const auto old = format_.Read<OldTabItem>();
                item = {.Position = old.Position, .Kind = old.Kind};
            }
        }
        TabAddFirstIndent(items);
        return items;
    }

    BlockLine ReadLine() {
        BlockLine line{.Entry = ReadLineEntry()};
        // Has to be done before the flags are tested. Otherwise a bit with another meaning would
        // make the reader look for an extra block that the stream does not hold.
        line.Entry.Flags &= ~ForeignFlags();
        const std::uint16_t flags = line.Entry.Flags;
        if (flags & LineHasTabList) line.Tabs = ReadTabs();
        if (flags & LineHasExtra) {
            line.Extra = ReadCounted();
            // An extra block begins with its own size, that field included: 10 bytes are preceded
            // by a count of 10 and start with another 10.
            Require(line.Extra.size() <= PagedHeap::kMaxBlockSize && !line.Extra.empty() &&
                    ByteReader(line.Extra).Read<std::uint32_t>() == line.Extra.size());
        }

        int length = 0;
        // Even an empty line has one run, which carries its attributes. The insertion code relies
        // on finding it.
        for (bool more = true; more && format_;) {
            const TransferRun entry = ReadRunEntry();
            length += line.Runs.emplace_back(ReadRun(entry)).Length();
            // Tested after each run, so that the sum stays small however many runs follow.
            Require(length <= kMaxLineLength);
            more = entry.More != 0;
        }
        // "ab", a picture and "c" have to come with a line length of 4, since the picture counts
        // as one.
        Require(length == line.Entry.Length);
        // From "ab\r\ncd" the line takes "ab" and skips the line end, so the next run starts at
        // "cd".
        if (flags & LineHardEnd) SkipText("\r\n");
        if (flags & LinePageBreak) SkipText("\f");
        return line;
    }

    // Gives each of the three layouts as a TransferRun, so that the code after it need not know
    // the version.
    TransferRun ReadRunEntry() {
        if (version_ >= kWideRunTypes) return format_.Read<TransferRun>();
        if (version_ != kLegacy) {
            const auto old = format_.Read<OldRun>();
            return {0, old.More, old.Type, old.Length, old.Attributes};
        }
        const auto legacy = format_.Read<LegacyRun>();
        return {0, legacy.More, legacy.Type, legacy.Length, legacy.Attributes.Widened()};
    }

    BlockRun ReadRun(const TransferRun& entry) {
        BlockRun run{entry.Type, entry.Attributes};
        // An object's own attributes replace those of the run entry. The callers copy them out
        // before moving the object in here.
        const auto hold = [&run](auto object, CharAttributes attributes) {
            run.Attributes = attributes;
            run.Object = std::make_unique<BlockObject>(std::move(object));
        };
        if (!IsObjectType(entry.Type)) {
            run.Text = TakeText(entry.Length);
        } else if (entry.Type == RunDrawing) {
            BlockDrawing drawing = ReadDrawing();
            const CharAttributes attributes = drawing.Object.Attributes;
            hold(std::move(drawing), attributes);
        } else if (entry.Type == RunPicture) {
            BlockPicture picture = ReadPicture();
            const CharAttributes attributes = picture.Object.Attributes;
            hold(std::move(picture), attributes);
        } else if (entry.Type == RunEmbedded && version_ >= kWideRunTypes) {
            // Before 1.13 this type value is read as a field, as is any other object type not
            // handled above.
            const EmbeddedObject embedded = ReadEmbedded();
            hold(embedded, embedded.Attributes);
        } else {
            FieldObject field = ReadField();
            const std::string_view text = TakeText(field.TextLength);
            // A name too long for a field object costs only itself, as in a native file: the field keeps its
            // place, its look and its value, as one made without a name.
            if (text.size() <= kMaxFieldText)
                run.Text = text;
            else
                field.TextLength = 0;
            hold(field, field.Attributes);
        }
        CheckIndexes(run.Attributes);
        return run;
    }

    // A writer that had no table to write means the reader's defaults.
    void CheckIndexes(CharAttributes attributes) {
        // The check comes after the object's attributes have replaced the run's, so it covers the
        // ones that will be used. Legacy slots pass in any case, as that header gives four fonts.
        Require(contents_.Fonts.empty() || attributes.Font < contents_.Fonts.size());
        Require(contents_.Colors.empty() || attributes.Color < contents_.Colors.size());
    }

    BlockDrawing ReadDrawing() {
        // Steps over the byte that stands for the object in the text.
        TakeText(1);
        BlockDrawing drawing;
        if (version_ == kLegacy) {
            drawing.Object = {format_.Read<LegacyBox>().Widened()};
            format_.Skip(sizeof drawing.Object.ItemCount + sizeof drawing.Object.FirstItem);
            return drawing;
        }
        drawing.Object = format_.Read<DrawingObject>();
        // The handles come from the writer's memory and serve here only to say whether another
        // item follows. After a fault the next item reads as zeros, so its Next is 0 and the loop
        // ends.
        for (HeapHandle next = drawing.Object.FirstItem; next; next = drawing.Items.back().Next) {
            drawing.Items.push_back(format_.Read<DrawingItem>());
            Require(drawing.Items.size() <= std::numeric_limits<std::uint16_t>::max());
        }
        return drawing;
    }

    PictureObject ReadPictureObject() {
        if (version_ >= kMetafilePictures) return format_.Read<PictureObject>();
        if (version_ >= kSizeModes) return ReadStartOf<PictureObject>(kOldPictureSize);
        if (version_ != kLegacy) {
            // The two unused bytes are skipped and not copied, so whatever they held does not end
            // up in a member.
            const auto picture = ReadStartOf<PictureObject>(kOldestPictureUsed);
            format_.Skip(kOldPictureSize - kOldestPictureUsed);
            return picture;
        }
        PictureObject picture{format_.Read<LegacyBox>().Widened()};
        format_.Skip(sizeof picture.Dib);
        picture.NaturalWidth = format_.Read<std::uint16_t>();
        picture.NaturalHeight = format_.Read<std::uint16_t>();
        picture.OffsetX = format_.Read<std::int16_t>();
        picture.OffsetY = format_.Read<std::int16_t>();
        return picture;
    }

    BlockPicture ReadPicture() {
        TakeText(1);
        BlockPicture picture{ReadPictureObject()};
        if (version_ < kDibPictures) {
            picture.Dib = ReadDeviceBitmap(picture.Object);
        } else if (const Bytes bits = ReadCounted(); bits.empty()) {
            // Leaves before the Require below, which would fail the whole block for a picture
            // without bits.
            return picture; // the writer could not read it: only its room is left
        } else if (picture.Object.Metafile) {
            // The stored handle only tells which kind the bits are. Its value is replaced when the
            // picture is inserted.
            picture.Metafile = MetafileFromBits(bits);
        } else {
            picture.Dib = DibFromBytes(bits);
        }
        Require(picture.Dib || picture.Metafile);
        return picture;
    }

    GlobalBlock ReadDeviceBitmap(PictureObject& picture) {
        const auto description = format_.Read<BITMAP>();
        const std::optional<std::size_t> size = DeviceBitsSize(description);
        // The size is worked out from the description and compared with what is left before any
        // bits are taken.
        Require(size && *size <= format_.Remaining());
        // Require does not return, so a missing size still has to become 0 here.
        const Bytes bits = format_.Take(size.value_or(0));
        return format_ ? PicDibFromStoredBitmap(picture, description, bits) : GlobalBlock();
    }

    EmbeddedObject ReadEmbedded() {
        TakeText(1);
        auto embedded = format_.Read<EmbeddedObject>();
        // The writer's handle has no meaning in this process. The embedded data itself is skipped,
        // not kept.
        embedded.Display = 0;
        format_.Skip(format_.Read<TransferEmbeddedData>().Size);
        return embedded;
    }

    FieldObject ReadField() {
        if (version_ >= kFieldValues) return format_.Read<FieldObject>();
        // Blocks from 1.14 stop before the value, so it stays zero.
        if (version_ >= kLineKinds) return ReadStartOf<FieldObject>(offsetof(FieldObject, Value));
        // Initializers in braces are evaluated from left to right, so the reads follow the stream.
        // The order of the members has to stay as it is. Fields of this age have one line.
        return {.Attributes = version_ == kLegacy ? format_.Read<LegacyAttributes>().Widened()
                                                  : format_.Read<CharAttributes>(),
                .Width = format_.Read<std::uint16_t>(),
                .TextLength = format_.Read<std::uint16_t>(),
                .Flags = format_.Read<std::uint8_t>(),
                .LineCount = 1};
    }

    std::string_view text_;
    ByteReader format_;
    // Stays at kLegacy unless ReadHeader finds a version, so the legacy path has nothing to set.
    std::uint32_t version_ = kLegacy;
    BlockContents contents_;
};

} // namespace

std::optional<BlockContents> ReadTransferBlock(std::string_view text, Bytes format) {
    return BlockParser(text, format).Parse();
}

} // namespace qvrtc
