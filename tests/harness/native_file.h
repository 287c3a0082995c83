// Native files put together and taken apart byte by byte, without the engine's own reader or writer.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace qvrtc::test {

std::string U8(int value);
std::string U16(int value);
std::string U32(std::uint32_t value);

std::string Record(int tag, std::string_view payload = {});

// A long payload as full records and a last one that is not, which may be empty.
std::string RecordInPieces(int tag, std::string_view payload);

// A header record, the body, and the end record.
std::string NativeFile(std::uint32_t version, std::string_view body);

// A paragraph's last line with its run and tab records.
std::string NativeLine(std::string_view text, std::string_view records, int flags = 0x14);
std::string NativeTextRun(int length, int style = 0, int color = 0, int font = 0);

// Run types 5 and 7, both 40 pixels wide with 30 above the base line and 10 below, and with forged handles.
std::string NativeDrawingRun();
std::string NativeEmbeddedRun();

// A 60-byte LOGFONT.
std::string FullLogFont(int height, std::string_view face);

struct ParsedRecord {
    int Tag;
    std::string Payload;
};

std::vector<ParsedRecord> ParseRecords(std::string_view file);

// Small documents in the older versions of the format, each with the text "old text".
std::string FontSlotFile();  // 1.5: bold 14-point Courier New in colour 4, and a field "slot"
std::string OldFieldFile();  // 1.13: field 12, named "city", with the value "Oslo"
std::string ShortTabsFile(); // 1.50 at 300 dpi: a left indent at 150, a right tab at 600, a 16 x 2 bitmap

} // namespace qvrtc::test
