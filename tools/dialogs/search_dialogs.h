// Dialogs that ask what to search for, and that step through the matches in an engine window.
#pragma once

#include <windows.h>

#include <string>

namespace qvrtc {

struct SearchBlock {
    std::string Text;
    std::string Replacement;
    WPARAM Options = 0; // of SBM_FINDREPLACE
    HWND Engine = nullptr;
};

inline constexpr int kReplaceAllChosen = 2;

// These only fill the block, for a new search. They answer 1, 0 for Cancel, or kReplaceAllChosen.
int SearchDialogBox(HWND owner, SearchBlock& block);
int SearchReplaceDialogBox(HWND owner, SearchBlock& block);

// With a match selected in the engine, asks about it and about each further one. Answers 0.
int ReplaceConfirmDialogBox(HWND owner, SearchBlock& block);

} // namespace qvrtc
