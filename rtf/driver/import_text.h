// Imported text: the input's fonts and colours as the document's, and runs put in at the caret.
#pragma once

#include "engine/core/engine_record.h"
#include "qvrtc/rtf_messages.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string_view>
#include <tuple>
#include <vector>

namespace qvrtc {

inline std::string_view TextOf(const RtfRun& run) {
    return {run.Text, run.Length};
}

std::uint8_t RtfRunToStyle(const RtfRun& run);

class RtfTextImport {
public:
    explicit RtfTextImport(EngineRecord& engine) : engine_(engine) {}

    // The first entry of a number counts.
    void RtfFontMapAdd(const RtfFontDef& font);

    // No colour is added to the document: each stands for the nearest that it has.
    void AddColor(const RtfColorDef& entry);

    // Makes the run's format the current one. False, after SBN_OUTOFMEMORY, when the font table is full.
    bool TakeFormat(const RtfRun& run);

    // Hidden text is dropped.
    bool RtfImportText(const RtfRun& format, std::string_view text);

private:
    std::optional<std::uint16_t> RtfFontMapResolve(std::int32_t number, int size, std::uint8_t style);
    std::uint8_t MapColor(std::int32_t index) const;

    EngineRecord& engine_;
    std::map<std::int32_t, LOGFONTA> faces_;
    std::map<std::tuple<std::int32_t, int, std::uint8_t>, std::uint16_t> fonts_; // by number, size and style
    std::vector<std::uint8_t> colors_;
};

} // namespace qvrtc
