#pragma once

#include "engine/core/engine_record.h"
#include "engine/objects/files/sbd_records.h"
#include "engine/objects/files/transfer_result.h"
#include "qvrtc/object_blocks.h"

#include <array>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace qvrtc {

// What a native file says about its own measures, fonts, colours and fields, and how these translate
// into the document's.
class SbdTables {
public:
    SbdTables(EngineRecord& engine, SbdVersion version, ReadPurpose purpose);

    // Both pass over the records that are not theirs, and fail the reader for a broken one.
    void ReadTableRecord(std::uint16_t tag, ByteReader& payload);
    void ReadFieldRecord(std::uint16_t tag, ByteReader& payload);

    // Enters the fields read so far in the document's table.
    bool MergeFields();

    std::vector<TabItem> ReadTabs(ByteReader& payload) const;

    CharAttributes MapAttributes(CharAttributes stored);
    // The oldest files choose one of four fonts with the top bits of the style byte.
    CharAttributes MapSlotAttributes(std::uint8_t styleAndSlot, std::uint8_t color);
    FieldId MapField(FieldId stored) const;
    int MapPrinterX(int stored) const;

private:
    struct FileFont {
        CharFormat Printer{};
        std::optional<CharFormat> Screen;
        std::uint8_t Style = 0;
        std::optional<std::uint16_t> Index; // in the document, once it has been used
    };

    struct FileField {
        FieldId Id = 0;
        bool Listed = false; // by a data record, which makes an entry even when its value is not kept
        std::optional<std::string> Value;
        std::optional<std::string> Name;
    };

    void ReadFont(ByteReader& payload);
    void ReadFontSlot(std::size_t slot, ByteReader& payload);
    void ReadColors(ByteReader& payload);
    void ReadPage(ByteReader& payload);
    void AddFieldData(FieldId id, ByteReader& payload);
    void AddFieldName(FieldId id, ByteReader& payload);
    bool MergeField(const FileField& field);
    CharFormat ForOurPrinter(CharFormat format) const;
    std::uint16_t SbdMapFont(FileFont& font);
    std::uint8_t MapColor(std::uint8_t stored) const;

    EngineRecord& engine_;
    SbdVersion version_;
    ReadPurpose purpose_;
    SIZE printerDpi_, screenDpi_; // the file's
    int unitsPerInch_ = kUnitsMetric;
    std::size_t fontsAnnounced_ = 0;
    std::vector<FileFont> fonts_;
    std::optional<CharFormat> nextScreenFont_;
    std::array<std::uint16_t, kSbdFontSlots> fontSlots_{};
    std::vector<std::uint8_t> colorMap_; // empty while the file's colour numbers are the document's
    std::vector<FileField> fields_;      // not merged yet
    std::map<FieldId, FieldId> renumberedFields_;
};

} // namespace qvrtc
