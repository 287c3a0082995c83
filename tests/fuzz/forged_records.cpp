// Native files and transfer blocks, which share most of their records.
#include "tests/fuzz/forgery.h"

#include "engine/objects/files/sbd_format.h"
#include "engine/storage/transfer_block.h"
#include "qvrtc/engine_styles.h"
#include "qvrtc/object_blocks.h"
#include "tests/harness/native_file.h"

#include <algorithm>
#include <cstdlib>

namespace qvrtc::test {
namespace {

constexpr int kFonts = 2;
constexpr int kColors = 3;

constexpr int Version(int major, int minor) {
    return major << 16 | minor << 8;
}

// Each brought a change to one of the formats.
constexpr int kVersions[] = {Version(1, 5),  Version(1, 9),  Version(1, 10), Version(1, 12), Version(1, 13),
                             Version(1, 14), Version(1, 15), Version(1, 20), Version(1, 21), Version(1, 22),
                             Version(1, 25), Version(1, 28), Version(1, 91), Version(2, 1),  Version(2, 3)};

class RecordForger {
protected:
    RecordForger(Dice& dice, int version) : dice_(dice), version_(version) {}

    bool Since(int major, int minor) const { return version_ >= Version(major, minor); }

    std::string Byte(int low, int high) { return U8(dice_.Mostly(low, high)); }
    std::string Word(int low, int high) { return U16(dice_.Mostly(low, high)); }
    std::string Word(int usual) { return Word(usual, usual); }
    std::string Long(int low, int high) { return U32(dice_.Mostly(low, high)); }
    std::string Long(int usual) { return Long(usual, usual); }

    int LineFlags() {
        int flags = LineShown |
                    dice_.From<int>({LineHardEnd, LineHardEnd, LineHardEnd, LineSoftWrap, LineEndBits, 0});
        for (const int flag : {LinePageBreak, LineHidden, LineAutoPageBreak, LineProtected, LineHiddenPara})
            if (dice_.OneIn(12)) flags |= flag;
        if (dice_.OneIn(3)) flags |= LineHasTabList | dice_.Below(4) | dice_.Below(3) << 8;
        return dice_.Mostly(flags) & 0xFFFF;
    }

    std::string TabList() {
        if (Since(1, 91)) return ForgeTabList(dice_);
        const std::string items = dice_.Several(4, [&] { return Word(0, 3000) + Byte(0, 9) + U8(0); });
        return Word(std::ssize(items) / sizeof(SbdShortTab)) + items;
    }

    int FontSize() { return 4 * dice_.From({10, 12}); }
    std::string LogFont() { return FullLogFont(dice_.Mostly(-100), ForgeFace(dice_)); }
    std::string Attributes() { return Byte(0, 63) + Byte(0, kColors - 1) + Word(0, kFonts - 1); }
    std::string SlotAttributes() { return Byte(0, 255) + Byte(0, kColors - 1); }
    std::string Box() { return Attributes() + Word(1, 200) + Word(1, 60) + Word(0, 9); }

    // All but the attributes, and the value that follows in later versions.
    std::string FieldHead(const std::string& text) {
        const int flags = dice_.Any() & 0x3FF;
        const std::string start = Word(0, 1500) + Word(std::ssize(text));
        return Since(1, 14) ? start + Word(dice_.OneIn(4) ? flags : flags | FieldAttrVisible) + Byte(1, 2)
                            : start + U8(flags);
    }

    std::string PictureHead(bool metafile) {
        const std::string head =
            Box() + Long(!metafile) + Word(1, 90) + Word(1, 90) + Word(-9, 9) + Word(-9, 9) + Word(0, 2);
        if (!Since(1, 28)) return head;
        return head + Long(metafile) + Long(0) + Long(0) + Long(0, 90) + Long(0, 90) + U32(0);
    }

    std::string DeviceBitmap() {
        const int depth = dice_.From({1, 8, 32});
        return Long(0) + Long(16) + Long(2) + Long(2 * depth) + Word(1) + Word(depth) + Long(0) +
               std::string(4 * depth, 'Z');
    }

    Dice& dice_;
    int version_;
};

class NativeForger : RecordForger {
public:
    NativeForger(Dice& dice, int version) : RecordForger(dice, version) {}

    std::string File(bool withPanes) {
        AddPage();
        AddFonts();
        for (int left = dice_.Below(3); left > 0; --left) AddFieldEntry();
        for (const int pane : {SBD_TAG_HEADERPANE, SBD_TAG_FOOTERPANE})
            if (withPanes && dice_.OneIn(6)) AddCounted(pane, "", NativeForger(dice_, version_).File(false));
        for (int left = dice_.Between(1, 5); left > 0; --left) AddLine();
        return NativeFile(dice_.Mostly(version_), dice_.DamageOrder(records_));
    }

private:
    void Add(int tag, const std::string& payload = {}) {
        if (dice_.OneIn(8 * dice_.Oddness)) tag = dice_.Between(SBD_TAG_OLDHEADER, SBD_TAG_KIND7RUN);
        records_.push_back(Record(tag, payload));
    }

    // The next tag is that of a record in pieces, of which a short one is the last.
    void AddInPieces(int tag, const std::string& head, const std::string& data) {
        Add(tag + dice_.OneIn(4), head + data);
    }

    void AddCounted(int tag, const std::string& head, const std::string& data) {
        AddInPieces(tag, head + Long(std::ssize(data)), data);
    }

    void AddPage() {
        if (dice_.OneIn(2)) return;
        Add(SBD_TAG_DEVICEDPI, Word(96, 600) + Word(96, 600));
        Add(SBD_TAG_SCREENDPI, Word(96, 120) + Word(96, 120));
        Add(SBD_TAG_UNITS, Word(dice_.From({kUnitsMetric, kUnitsInch})));
        Add(SBD_TAG_PAGE,
            Word(0, 2000) + Word(0, 2000) + Word(1000, 9000) + Word(1000, 9000) + Word(0, 1500));
        Add(SBD_TAG_COLORS, Word(kColors) + Long(0) + Long(0xFF) + Long(0, 0xFFFFFF));
        Add(SBD_TAG_DOCINFO + dice_.Below(9), ForgeWords(dice_) + '\0');
    }

    std::string ShortFont() {
        return Word(FontSize()) + Word(-16) + Word(0) + Word(0) + Word(0) + Word(400) +
               LogFont().substr(offsetof(LOGFONTA, lfItalic));
    }

    void AddFonts() {
        if (!Since(1, 10)) return Add(SBD_TAG_FONTSLOT + dice_.Below(kSbdFontSlots), Word(48) + LogFont());
        Add(SBD_TAG_FONTCOUNT, Word(kFonts));
        for (int font = 0; font < kFonts; ++font) {
            if (dice_.OneIn(6)) Add(SBD_TAG_FONTALT, ShortFont());
            Add(SBD_TAG_FONT, (Since(1, 14) ? ShortFont() : Word(40) + LogFont()) + Byte(0, 1));
        }
    }

    void AddFieldEntry() {
        const int id = dice_.Mostly(kFirstFieldId, kFirstFieldId + 3);
        const std::string value = ForgeText(dice_) + '\0', name = ForgeWords(dice_) + '\0';
        if (Since(1, 14)) {
            Add(SBD_TAG_FIELDDATA, U16(id) + U32(0) + U32(0) + value);
            Add(SBD_TAG_FIELDNAME, U16(id) + name);
        } else {
            Add(SBD_TAG_OLDFIELDDATA, U16(id) + U32(0) + value);
            Add(SBD_TAG_OLDFIELDNAME, U8(id) + name);
        }
    }

    // These add a run, and answer with what stands for it in the line's text.
    std::string AddText(int type, const std::string& text) {
        const std::string length = Word(std::ssize(text));
        if (Since(1, 14))
            Add(SBD_TAG_TEXTRUN, Word(type) + length + Attributes());
        else
            Add(SBD_TAG_OLDTEXTRUN,
                U8(type) + (Since(1, 10) ? length + Attributes() : U32(0) + SlotAttributes() + length));
        return text;
    }

    std::string AddField() {
        const int id = dice_.Mostly(RunFirstField, kFirstFieldId + 3);
        const std::string name = ForgeWords(dice_), head = FieldHead(name);
        if (!Since(1, 13))
            Add(SBD_TAG_OLDOBJECTRUN,
                U8(id) + (Since(1, 10) ? Attributes() : SlotAttributes()) + head + name);
        else if (Since(1, 15) && dice_.OneIn(2))
            Add(SBD_TAG_OBJECTRUNFULL, U16(id) + Attributes() + head + Byte(0, 9) + name);
        else
            Add(SBD_TAG_OBJECTRUN, U16(id) + Attributes() + head + name);
        return {kFieldByte};
    }

    std::string AddPicture() {
        if (!Since(1, 21))
            Add(SBD_TAG_BITMAP, PictureHead(false) + DeviceBitmap());
        else if (Since(1, 28) && dice_.OneIn(2))
            AddCounted(SBD_TAG_METAFILE, PictureHead(true), ForgeMetafile(dice_));
        else
            AddInPieces(SBD_TAG_DIB, PictureHead(false) + Long(sizeof(BITMAPINFOHEADER)), ForgeDib(dice_));
        return {kPictureByte};
    }

    std::string AddRun() {
        switch (dice_.Below(16)) {
        case 0:
        case 1: return AddField();
        case 2: return AddPicture();
        case 3: Add(SBD_TAG_OBJECTRUN, Word(RunDrawing) + Box() + U8(0)); return {kDrawingByte};
        case 4: Add(SBD_TAG_KIND7RUN, Word(RunEmbedded) + Box()); return {kEmbeddedByte};
        case 5: return AddText(RunMarker, {dice_.From({kMarkOpenByte, kMarkCloseByte})});
        case 6:
        case 7: return AddText(RunTab, "\t");
        default: return AddText(dice_.OneIn(8) ? RunMarkedText : RunText, ForgeWords(dice_));
        }
    }

    void AddLine() {
        const std::size_t at = records_.size();
        const std::string text = dice_.Several(4, [&] { return AddRun(); });
        const int flags = LineFlags();
        records_.insert(records_.begin() + at,
                        Record(Since(1, 13) ? SBD_TAG_LINETEXT : SBD_TAG_OLDLINETEXT, U16(flags) + text));
        if (flags & LineHasTabList && !dice_.OneIn(4)) Add(SBD_TAG_TABS, TabList());
        Add(SBD_TAG_LINEEND);
    }

    std::vector<std::string> records_;
};

class BlockForger : RecordForger {
public:
    static constexpr int kLegacy = 0;

    BlockForger(Dice& dice, int version) : RecordForger(dice, version) {}

    std::string Block() {
        std::vector<std::string> lines(dice_.Between(1, 4));
        for (std::string& line : lines) line = Line();
        const std::string format = dice_.DamageBytes(Header(std::ssize(lines)) + dice_.DamageOrder(lines));
        const std::string text = dice_.DamageBytes(text_);
        return U16(std::ssize(text)) + text + format;
    }

private:
    struct Run {
        int Type;
        std::string Text;
        std::string Object;
    };

    std::string Header(int lines) {
        if (version_ == kLegacy) {
            std::string header = U16(0) + Long(lines) + U32(0);
            for (std::size_t slot = 0; slot < kSbdFontSlots; ++slot) header += Byte(0, 1) + LogFont();
            return header;
        }
        std::string header =
            U32(kTransferMagic) + Long(lines) + Long(version_) + Long(dice_.OneIn(3) ? KindLevel : KindBlock);
        if (Since(2, 1)) header += Long(0, 3);
        for (std::size_t at = 0; at < sizeof(TransferPage); at += 4) header += Long(96, 600);
        header += Long(kFonts);
        for (int font = 0; font < kFonts; ++font) header += Long(FontSize()) + LogFont() + Long(0, 1);
        return header + Long(kColors) + Long(0) + Long(0xFF) + Long(0, 0xFFFFFF);
    }

    std::string LegacyBox() { return SlotAttributes() + Word(1, 200) + Byte(1, 60) + Byte(0, 9); }

    std::string Picture() {
        if (version_ == kLegacy)
            return LegacyBox() + U32(1) + Word(16) + Word(2) + Word(0) + Word(0) + DeviceBitmap();
        if (!Since(1, 21)) return PictureHead(false) + DeviceBitmap();
        const bool metafile = Since(1, 28) && dice_.OneIn(2);
        const std::string bits = metafile ? ForgeMetafile(dice_) : dice_.OneIn(9) ? "" : ForgeDib(dice_);
        return PictureHead(metafile) + Long(std::ssize(bits)) + bits;
    }

    std::string Drawing() {
        if (version_ == kLegacy) return LegacyBox() + Word(0) + Long(0);
        const auto item = [&](int next) {
            return Long(next) + Word(0) + Word(0, 900) + Word(0, 900) + Word(0, 900) + Word(0, 900) + U32(0) +
                   U32(0);
        };
        return Box() + Word(2) + Long(1) + item(1) + item(0);
    }

    Run Field() {
        const std::string name = ForgeWords(dice_);
        return {dice_.Between(RunFirstField, kFirstFieldId + 3), name,
                (version_ == kLegacy ? SlotAttributes() : Attributes()) + FieldHead(name) +
                    (Since(1, 15) ? Byte(0, 9) : "")};
    }

    Run AnyRun() {
        switch (dice_.Below(16)) {
        case 0:
        case 1: return Field();
        case 2: return {RunPicture, " ", Picture()};
        case 3: return {RunDrawing, " ", Drawing()};
        case 4: return Since(1, 13) ? Run{RunEmbedded, " ", Box() + Long(0) + Word(2) + Long(0)} : Field();
        case 5: return {RunMarker, {dice_.From({kMarkOpenByte, kMarkCloseByte})}};
        case 6:
        case 7: return {RunTab, "\t"};
        default: return {dice_.OneIn(8) ? RunMarkedText : RunText, ForgeWords(dice_)};
        }
    }

    std::string RunEntry(int type, int length, bool more) {
        const std::string link = U16(0) + U16(more);
        if (version_ == kLegacy) return link + Byte(type, type) + SlotAttributes() + Word(length);
        return link + (Since(1, 13) ? Word(type) : Byte(type, type)) + Word(length) + Attributes();
    }

    std::string Line() {
        std::string runs;
        int length = 0;
        for (int left = dice_.Between(1, 4); left > 0; --left) {
            const Run run = AnyRun();
            const int runLength = run.Object.empty() ? std::ssize(run.Text) : 1;
            runs += RunEntry(run.Type, runLength, left > 1) + run.Object;
            length += runLength;
            text_ += run.Text;
        }
        const int flags = LineFlags() | (Since(2, 1) && dice_.OneIn(8) ? LineHasExtra : 0);
        if (flags & LineHardEnd) text_ += "\r\n";
        if (flags & LinePageBreak) text_ += '\f';

        std::string line = Word(length) + Word(12) + (version_ == kLegacy ? "" : Word(3)) + U16(flags);
        if (Since(1, 14)) line += Byte(0, 3) + Byte(KindPlain, KindGroupLast);
        if (flags & LineHasTabList) line += TabList();
        if (flags & LineHasExtra) line += Long(8) + Long(8) + Long(0);
        return line + runs;
    }

    std::string text_;
};

int AnyVersion(Dice& dice) {
    return dice.OneIn(3) ? kEngineVersion : dice.From(kVersions);
}

} // namespace

std::string ForgeTabList(Dice& dice) {
    constexpr int kUnitsToADot = 4;
    const int count = dice.OneIn(4 * dice.Oddness) ? kMaxTabItems : dice.Below(6);
    std::string list = U16(count);
    for (int item = 0, position = 0; item < count; ++item) {
        position += dice.Below(600);
        list += U32(dice.Mostly(position)) + U32(dice.Mostly(kUnitsToADot * position)) +
                U8(dice.Mostly(0, 9)) + U8(0);
    }
    return list;
}

std::string ForgeNativeFile(Dice& dice) {
    return dice.DamageBytes(NativeForger(dice, AnyVersion(dice)).File(true));
}

std::string ForgeTransferBlock(Dice& dice) {
    return BlockForger(dice, dice.OneIn(10) ? BlockForger::kLegacy : AnyVersion(dice)).Block();
}

} // namespace qvrtc::test
