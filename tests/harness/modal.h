// Playing the user while a modal loop runs.
#pragma once

#include <windows.h>

#include <functional>
#include <string>

namespace qvrtc::test {

using ModalUser = std::function<void(HWND popup)>;

// Calls `opener`, and from inside its message loop `user`, once a new window of that class is showing.
// The calls may nest.
void WithPopup(const char* windowClass, const std::function<void()>& opener, const ModalUser& user);

// The same for a dialog, property sheet or message box, which is cancelled if `user` leaves it open.
void WithDialog(const std::function<void()>& opener, const ModalUser& user);

void ClickButton(HWND dialog, int id);

// Replaces the text of an edit or combo box, character by character.
void TypeInto(HWND dialog, int id, const std::string& text);

// Selects an item of a list or combo box, and notifies the dialog as the control would.
void SelectItem(HWND dialog, int id, int index);

std::string ItemText(HWND dialog, int id);

} // namespace qvrtc::test
