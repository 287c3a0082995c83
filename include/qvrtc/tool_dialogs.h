// The modal font, paragraph and colour dialogs that the module exports.
#pragma once

#include "qvrtc/char_format.h"

#include <windows.h>

#include <cstdint>

namespace qvrtc {

#pragma pack(push, 1)

struct FontDialogBlock {
    CharFormat Format; // in, and out on OK
    std::uint32_t Reserved[8];
    BOOL ScreenFace;  // out on OK: only the screen has the chosen face
    BOOL ScreenFonts; // in, and out on OK: the screen's raster faces are offered too
};
static_assert(sizeof(FontDialogBlock) == 106);

struct ParagraphDialogBlock {
    HWND Engine; // the dialog reads and changes this window's selected paragraphs
    std::uint32_t Reserved[6];
};
static_assert(sizeof(ParagraphDialogBlock) == 28);

#pragma pack(pop)

inline constexpr int kColorDialogCancelled = -1;

extern "C" {

// These answer 1 for OK, 0 for Cancel and -1 when the dialog cannot be created.
int WINAPI FontDialogBox(HWND owner, FontDialogBlock* block);
int WINAPI ParagraphDialogBox(HWND owner, ParagraphDialogBlock* block);

// Stores the chosen colour and answers the index of its swatch, 0 to 15, or kColorDialogCancelled.
int WINAPI ColorDialogBox(HWND owner, COLORREF* color);

// Their procedures. The dialog's parameter is the runner's second argument.
INT_PTR CALLBACK FontDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK ParagraphDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK ColorDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

} // extern "C"

} // namespace qvrtc
