// A combo box whose list holds strings.
#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qvrtc {

std::optional<int> ComboSelection(HWND box);
std::optional<LRESULT> ComboSelectedData(HWND box);

// Empty for an index outside the list.
std::string ComboItemText(HWND box, int index);

// Unlike the box's own search, this one minds case.
std::optional<int> ComboFindExact(HWND box, std::string_view text);

// Writes the text into the box, and selects it when the list has it.
void ComboShowText(HWND box, const std::string& text);

// Replaces the list, which also empties the box's text.
void ComboFill(HWND box, const std::vector<std::string>& items);

} // namespace qvrtc
