// A document's colours, which runs and objects name by index.
#pragma once

#include <windows.h>

#include <cstdint>
#include <optional>

namespace qvrtc {

struct EngineRecord;

// Fills the table with the sixteen default colours.
void ColorTableInit(EngineRecord& engine);

// Black for an index outside the table.
COLORREF ColorAt(const EngineRecord& engine, int index);

// The entry that is this colour, or else the first that looks the same on the screen.
std::optional<std::uint8_t> WndFindColorIndex(const EngineRecord& engine, COLORREF color);

// Older documents number the default colours differently.
std::uint8_t ColorConvertOldIndex(std::uint8_t index);

} // namespace qvrtc
