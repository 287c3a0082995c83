/*
 * Reads 16-bit metafiles record by record and rebuilds them with sizes counted from the records
 * that were kept. ReadHeader and ReadRecord share one ByteReader, whose failed state tells the
 * caller about damage; MetafileFromBits puts each record through IsSafeToPlay and writes out those
 * that pass. MetafileWithWindow and PicCopyMetafilePict send their bits the same way. The
 * functions that give METAFILEPICT blocks end in MakePict, where the metafile passes from its
 * owner into the block.
 */
#include "support/metafile.h"

#include "support/arithmetic.h"
#include "support/dib.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace qvrtc {
namespace {

constexpr WORD kMemoryMetafile = 1;
constexpr WORD kDiskMetafile = 2;
constexpr WORD kVersion1 = 0x0100;
constexpr WORD kVersion3 = 0x0300;
constexpr WORD kEndFunction = 0;
constexpr DWORD kHeaderWords = sizeof(METAHEADER) / sizeof(WORD);
// A DWORD for the record's size in words, which counts these three too, and a WORD for its
// function.
constexpr DWORD kRecordHeadWords = 3;

struct Record {
    WORD Function = kEndFunction;
    Bytes Parameters;
};

// The header comes back even when it is refused, so the reader's state is what tells the two cases
// apart.
METAHEADER ReadHeader(ByteReader& reader) {
    const auto header = reader.Read<METAHEADER>();
    const bool known = (header.mtType == kMemoryMetafile || header.mtType == kDiskMetafile) &&
                       (header.mtVersion == kVersion1 || header.mtVersion == kVersion3) &&
                       header.mtHeaderSize == kHeaderWords;
    if (!known) reader.Fail();
    return header;
}

// Nothing at the end record, at the end of the bits, and at a damaged record, which also fails the reader.
std::optional<Record> ReadRecord(ByteReader& reader) {
    // Too few bytes for a record head count as the end and not as damage, so bits without an end
    // record are still accepted.
    if (reader.Remaining() < kRecordHeadWords * sizeof(WORD)) return std::nullopt;
    const auto words = reader.Read<DWORD>();
    const auto function = reader.Read<WORD>();
    if (function == kEndFunction) return std::nullopt;
    // The first test keeps the subtraction from wrapping around. The second compares in words, so
    // that no product can overflow: a size of 5 needs 2 words of parameters, for which 4 remaining
    // bytes are just enough.
    if (words < kRecordHeadWords || words - kRecordHeadWords > reader.Remaining() / sizeof(WORD)) {
        reader.Fail();
        return std::nullopt;
    }
    return Record{function, reader.Take((words - kRecordHeadWords) * sizeof(WORD))};
}

// With DIB_PAL_COLORS the colour table is of words. Of the picture's rows, a band has only some.
bool HoldsDib(ByteReader& parameters, WORD usage = DIB_RGB_COLORS, std::optional<WORD> bandRows = {}) {
    const Bytes dib = parameters.TakeRest();
    const std::optional<DibInfo> info = DibReadHeader(dib);
    if (!info) return false;
    // An entry of such a table takes 2 bytes instead of an RGBQUAD's 4, so the bits begin 2 bytes
    // sooner for each colour: 32 bytes for 16 colours.
    const std::size_t spared =
        usage == DIB_PAL_COLORS && info->Header.biBitCount <= 8 ? info->ColorCount * sizeof(WORD) : 0;
    const bool isBand = bandRows && info->Header.biCompression == BI_RGB;
    std::uint64_t bits = info->Header.biSizeImage;
    // A band of 10 rows from a 100-row picture of 40000 bytes needs 40000 / 100 * 10 = 4000.
    if (isBand) bits = bits / info->Header.biHeight * *bandRows;
    const Bytes held = dib.subspan(std::min(info->BitsOffset - spared, dib.size()));
    if (bits > held.size()) return false;
    // GDI decodes coded bits whole, so a few of them must not stand for a large picture either.
    return isBand || DibRowsShown(*info, held.first(bits)) == info->Header.biHeight;
}

// GDI believes the counts and the object numbers in a record, and reads or writes wherever they lead.
bool IsSafeToPlay(const Record& record, WORD objectCount) {
    ByteReader in(record.Parameters);
    // Uses a reader of its own, so that `in` keeps its place for the picture that may follow.
    const auto wordAt = [&](std::size_t index) {
        ByteReader reader(record.Parameters);
        reader.Skip(index * sizeof(WORD));
        return reader.Read<WORD>();
    };
    // Counts in 64 bits: 65535 polygons of 65535 points each come to some 17 billion bytes, which
    // would wrap around in 32 bits and pass for a small number.
    const auto skipWords = [&](std::uint64_t count) {
        return in.Skip(Saturate<std::size_t>(count * sizeof(WORD))), bool(in);
    };
    // META_SETWINDOWEXT is 0x020C, for example, and has 2 words of parameters.
    const std::size_t usualWords = HIBYTE(record.Function); // a function's number begins with it

    switch (record.Function) {
    // The first word is an index into the object table: with 3 objects, 0 to 2 pass.
    case META_SELECTOBJECT:
    case META_DELETEOBJECT:
    case META_SELECTPALETTE:
    case META_SELECTCLIPREGION:
    case META_INVERTREGION:
    case META_PAINTREGION: return skipWords(1) && wordAt(0) < objectCount;
    case META_FILLREGION:
    case META_FRAMEREGION: return skipWords(usualWords) && std::max(wordAt(0), wordAt(1)) < objectCount;
    // A count, then two words for each point: 3 points need 7 words.
    case META_POLYLINE:
    case META_POLYGON: return skipWords(1 + 2 * wordAt(0));
    case META_POLYPOLYGON: {
        std::uint64_t points = 0;
        // The loop ends as soon as the reader fails, so a false count does not keep it running. It
        // leaves `in` behind the counts, where the points begin.
        for (int left = in.Read<WORD>(); left > 0 && in; --left) points += in.Read<WORD>();
        return skipWords(2 * points);
    }
    // The text is padded to whole words: 5 characters take 3 of them, which makes 6 with the count
    // and the position.
    case META_TEXTOUT: return skipWords(3 + (wordAt(0) + 1) / 2);
    case META_EXTTEXTOUT: return skipWords(4 + (wordAt(2) + 1) / 2);
    case META_ESCAPE: return skipWords(2 + (wordAt(1) + 1) / 2);
    case META_CREATEPALETTE:
    case META_SETPALENTRIES:
    case META_ANIMATEPALETTE: return skipWords(2 + 2 * wordAt(1));
    case META_STRETCHDIB: return skipWords(11) && HoldsDib(in, wordAt(2));
    // The second word is the number of rows in this band, the first the usage of the colour table.
    case META_SETDIBTODEV: return skipWords(9) && HoldsDib(in, wordAt(0), wordAt(1));
    case META_DIBCREATEPATTERNBRUSH:
        return skipWords(2) && HoldsDib(in, wordAt(0) == BS_PATTERN ? DIB_RGB_COLORS : wordAt(1));
    case META_DIBBITBLT:
    case META_DIBSTRETCHBLT: // the last of the usual words is there only in place of a picture
        // META_DIBBITBLT is 0x0940: exactly 9 words mean that there is no picture, otherwise one
        // has to begin after the first 8.
        return record.Parameters.size() == usualWords * sizeof(WORD) ||
               (skipWords(usualWords - 1) && HoldsDib(in));
    default: return skipWords(usualWords);
    }
}

// Returns the record's size in words.
DWORD WriteRecord(ByteWriter& out, const Record& record) {
    const DWORD words = kRecordHeadWords + record.Parameters.size() / sizeof(WORD);
    out.Write(words);
    out.Write(record.Function);
    out.Append(record.Parameters);
    return words;
}

// The metafile is released only once the block exists; if the allocation fails, its owner still
// deletes it. An empty metafile gives an empty block.
MetafilePictBlock MakePict(METAFILEPICT pict, Metafile metafile) {
    pict.hMF = metafile.Get();
    GlobalBlock block = metafile ? GlobalFromBytes(BytesOf(pict)) : GlobalBlock();
    if (block) metafile.Release();
    return MetafilePictBlock(block.Release());
}

// A freely scalable picture that suggests, in hundredths of a millimetre, the size it has on the screen.
MetafilePictBlock MakeScalablePict(Metafile metafile, SIZE pixels) {
    const WindowDC screen(nullptr);
    // On a screen 1920 pixels and 480 mm wide, 960 pixels give 960 * 480 * 100 / 1920 = 24000,
    // that is 240 mm.
    const auto toMetric = [&](std::int64_t length, int millimetres, int resolution) {
        return Saturate<LONG>(length * GetDeviceCaps(screen, millimetres) * 100 /
                              std::max(GetDeviceCaps(screen, resolution), 1));
    };
    return MakePict({MM_ANISOTROPIC, toMetric(pixels.cx, HORZSIZE, HORZRES),
                     toMetric(pixels.cy, VERTSIZE, VERTRES), nullptr},
                    std::move(metafile));
}

} // namespace

Metafile MetafileFromBits(Bytes bits) {
    ByteReader reader(bits);
    METAHEADER header = ReadHeader(reader);

    // GDI trusts the header's sizes, and writers often get them wrong: they are made anew from the records.
    ByteWriter records;
    header.mtMaxRecord = kRecordHeadWords;
    // A record that fails the check is left out and the others stay; only a failed reader refuses
    // the whole metafile.
    while (const auto record = ReadRecord(reader))
        if (IsSafeToPlay(*record, header.mtNoObjects))
            header.mtMaxRecord = std::max(DWORD{header.mtMaxRecord}, WriteRecord(records, *record));
    if (!reader) return {};
    // ReadRecord never hands out the end record, so one is written here: a default Record has
    // function 0 and no parameters.
    WriteRecord(records, Record{});
    header.mtType = kMemoryMetafile;
    // One record of 5 words and the end record give 9 + 5 + 3 = 17.
    header.mtSize = kHeaderWords + records.Written().size() / sizeof(WORD);

    ByteWriter checked;
    checked.Write(header);
    checked.Append(records.Written());
    const Bytes all = checked.Written();
    return Metafile(SetMetaFileBitsEx(all.size(), reinterpret_cast<const BYTE*>(all.data())));
}

std::vector<std::byte> MetafileGetBits(HMETAFILE metafile) {
    std::vector<std::byte> bits(GetMetaFileBitsEx(metafile, 0, nullptr));
    if (!bits.empty()) bits.resize(GetMetaFileBitsEx(metafile, bits.size(), bits.data()));
    return bits;
}

Metafile MetafileCopy(HMETAFILE metafile) {
    return Metafile(CopyMetaFileA(metafile, nullptr));
}

Metafile MetafileWithWindow(Metafile metafile, const PlaceableHeader& header) {
    const std::vector<std::byte> bits = MetafileGetBits(metafile.Get());
    if (bits.empty() || header.Right <= header.Left || header.Bottom <= header.Top) return metafile;
    ByteReader reader(bits);
    ByteWriter out;
    out.Write(reader.Read<METAHEADER>());
    // The parameters of a record stand in reverse order, y before x. Saturating matters for the
    // extent, since the difference of two 16-bit edges can reach 65535.
    const auto supply = [&](WORD function, int x, int y) {
        const std::int16_t parameters[] = {Saturate<std::int16_t>(y), Saturate<std::int16_t>(x)};
        if (!PicFindMetaRecord(bits, function)) WriteRecord(out, {function, BytesOf(parameters)});
    };
    if (header.Left != 0 || header.Top != 0) supply(META_SETWINDOWORG, header.Left, header.Top);
    supply(META_SETWINDOWEXT, header.Right - header.Left, header.Bottom - header.Top);
    // The old records follow the supplied ones, so the window is set before anything is drawn. The
    // copied header's sizes no longer fit, but MetafileFromBits counts them again.
    out.Append(reader.TakeRest());
    return MetafileFromBits(out.Written());
}

Metafile MetafileFromBitmap(HBITMAP bitmap) {
    const SIZE size = BitmapSize(bitmap);
    const BitmapDC source(nullptr, bitmap);
    const HDC recorder = CreateMetaFileA(nullptr);
    if (!recorder) return {};
    SetWindowOrgEx(recorder, 0, 0, nullptr);
    SetWindowExtEx(recorder, size.cx, size.cy, nullptr);
    const bool drawn = size.cx > 0 && BitBlt(recorder, 0, 0, size.cx, size.cy, source, 0, 0, SRCCOPY);
    // Closing ends the recording and frees its DC, so it happens even when nothing was drawn.
    Metafile metafile(CloseMetaFile(recorder));
    return drawn ? std::move(metafile) : Metafile();
}

void MetafilePlay(HDC dc, HMETAFILE metafile, POINT windowOrigin, SIZE windowSize, RECT target) {
    // This needs the caller's mapping and so comes before the mode is changed. The RECT is
    // converted as its two corner points.
    LPtoDP(dc, reinterpret_cast<POINT*>(&target), 2);
    if (IsRectEmpty(&target)) return;
    const SavedDC saved(dc);
    // The mode goes first, because the fixed modes ignore the extents set below.
    SetMapMode(dc, MM_ANISOTROPIC);
    SetWindowOrgEx(dc, windowOrigin.x, windowOrigin.y, nullptr);
    SetWindowExtEx(dc, windowSize.cx, windowSize.cy, nullptr);
    SetViewportOrgEx(dc, target.left, target.top, nullptr);
    SetViewportExtEx(dc, Width(target), Height(target), nullptr);
    PlayMetaFile(dc, metafile);
}

std::optional<Bytes> PicFindMetaRecord(Bytes bits, WORD function) {
    ByteReader reader(bits);
    ReadHeader(reader);
    while (const auto record = ReadRecord(reader))
        if (record->Function == function) return record->Parameters;
    return std::nullopt;
}

// A missing record is read as empty bytes, so one test of the reader covers that and a record that
// is too short.
std::optional<SIZE> MetafileFindWindowExtent(Bytes bits) {
    ByteReader reader(PicFindMetaRecord(bits, META_SETWINDOWEXT).value_or(Bytes()));
    const auto y = reader.Read<std::int16_t>();
    const auto x = reader.Read<std::int16_t>();
    return reader ? std::optional(SIZE{x, y}) : std::nullopt;
}

void MetafilePictFree(HGLOBAL pict) {
    // The view's scope ends with this statement, before the block is freed.
    if (const GlobalView<const METAFILEPICT> view(pict); view && view->hMF) DeleteMetaFile(view->hMF);
    GlobalFree(pict);
}

MetafilePictBlock PicCopyMetafilePict(HGLOBAL pict) {
    if (!pict) return MetafilePictBlock(GlobalZeroed(sizeof(METAFILEPICT)).Release());
    const GlobalView<const METAFILEPICT> source(pict);
    return source ? MakePict(*source, MetafileFromBits(MetafileGetBits(source->hMF))) : MetafilePictBlock();
}

MetafilePictBlock PicBitmapToMetafile(HBITMAP bitmap) {
    return MakeScalablePict(MetafileFromBitmap(bitmap), BitmapSize(bitmap));
}

MetafilePictBlock PicMetafileToPict(HMETAFILE metafile, SIZE pixels) {
    // One zero is enough to replace both sides. Extents may be negative to mirror the picture,
    // hence the absolute values.
    if (pixels.cx == 0 || pixels.cy == 0) {
        const SIZE extent = MetafileFindWindowExtent(MetafileGetBits(metafile)).value_or(SIZE{});
        pixels = {std::abs(extent.cx), std::abs(extent.cy)};
    }
    return MakeScalablePict(MetafileCopy(metafile), pixels);
}

} // namespace qvrtc
