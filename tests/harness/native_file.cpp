#include "tests/harness/native_file.h"

namespace qvrtc::test {
namespace {

std::string Zeros(std::size_t count) {
    return std::string(count, '\0');
}

std::string Terminated(std::string text) {
    return text + '\0';
}

} // namespace

std::string U8(int value) {
    return {static_cast<char>(value)};
}

std::string U16(int value) {
    return U8(value) + U8(value >> 8);
}

std::string U32(std::uint32_t value) {
    return U16(value & 0xFFFF) + U16(value >> 16);
}

std::string Record(int tag, std::string_view payload) {
    return U16(tag) + U16(payload.size()) + std::string(payload);
}

std::string RecordInPieces(int tag, std::string_view payload) {
    std::string pieces;
    for (std::size_t at = 0; at <= payload.size(); at += 0xFFFF)
        pieces += Record(tag, payload.substr(at, 0xFFFF));
    return pieces;
}

std::string NativeFile(std::uint32_t version, std::string_view body) {
    const std::string saveCount = version >= 0x00010900 ? U32(7) : "";
    return Record(0xC001, U32(1) + U32(version) + saveCount) + std::string(body) + Record(0xC002);
}

std::string NativeLine(std::string_view text, std::string_view records, int flags) {
    return Record(0xC042, U16(flags) + std::string(text)) + std::string(records) + Record(0xC01C);
}

std::string NativeTextRun(int length, int style, int color, int font) {
    return Record(0xC040, U16(0) + U16(length) + U8(style) + U8(color) + U16(font));
}

std::string NativeDrawingRun() {
    return Record(0xC041, U16(5) + U32(0) + U16(40) + U16(30) + U16(10) + std::string(1 + 30, '\1'));
}

std::string NativeEmbeddedRun() {
    return Record(0xC053, U16(7) + U32(0) + U16(40) + U16(30) + U16(10) + U32(0xDEADBEEF));
}

std::string FullLogFont(int height, std::string_view face) {
    return U32(height) + Zeros(12) + U32(400) + Zeros(8) + std::string(face) + Zeros(32 - face.size());
}

std::vector<ParsedRecord> ParseRecords(std::string_view file) {
    const auto word = [&](std::size_t at) { return (file.at(at) & 0xFF) | (file.at(at + 1) & 0xFF) << 8; };
    std::vector<ParsedRecord> records;
    for (std::size_t at = 0; at < file.size(); at += 4 + word(at + 2))
        records.push_back({word(at), std::string(file.substr(at + 4, word(at + 2)))});
    return records;
}

std::string FontSlotFile() {
    const std::string boldInSlot1 = U8(0x41);
    return NativeFile(
        0x00010500, Record(0xC015, U16(56) + FullLogFont(-58, "Courier New")) +
                        Record(0xC003, U16(0x1C) + "old text\1") +
                        Record(0xC00A, U8(0) + Zeros(4) + boldInSlot1 + U8(4) + U16(8)) +
                        Record(0xC018, U8(10) + boldInSlot1 + U8(0) + U16(200) + U16(4) + U8(0x20) + "slot") +
                        Record(0xC01C));
}

std::string OldFieldFile() {
    const std::string fonts =
        Record(0xC012, U16(1)) + Record(0xC013, U16(40) + FullLogFont(-42, "Arial") + U8(4));
    const std::string table = Record(0xC021, U16(12) + U32(0xDEADBEEF) + Terminated("Oslo")) +
                              Record(0xC026, U8(12) + Terminated("city"));
    const std::string runs = Record(0xC00A, U8(0) + U16(8) + U8(4) + U8(0) + U16(0)) +
                             Record(0xC041, U16(12) + U32(0) + U16(0) + U16(4) + U8(0x2C) + "city");
    return NativeFile(0x00010D00, fonts + table + NativeLine("old text\1", runs));
}

std::string ShortTabsFile() {
    const std::string picture =
        U32(0) + U16(16) + U16(2) + U16(0) + U32(0xDEADBEEF) + U16(16) + U16(2) + Zeros(6);
    const std::string bitmap =
        U32(0) + U32(16) + U32(2) + U32(2) + U16(1) + U16(1) + U32(0) + "\xF0\x0F\xAA\x55";
    const std::string tabs = Record(0xC019, U8(2) + U8(0) + U16(150) + U16(6) + U16(600) + U16(1));
    return NativeFile(
        0x00013200,
        Record(0xC022, U16(300) + U16(300)) +
            NativeLine("old text\4", NativeTextRun(8) + Record(0xC01D, picture + bitmap) + tabs, 0x94));
}

} // namespace qvrtc::test
