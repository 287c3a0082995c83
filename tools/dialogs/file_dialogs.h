// Dialogs that ask for the name of a document or picture file. Browsing changes the current directory.
#pragma once

#include <windows.h>

#include <cstdint>

namespace qvrtc {

// Where the dialog starts and, after OK, what was chosen. A choice that does not fit is refused.
struct FileDialogRecord {
    char Path[128]; // after OK it ends in a backslash
    char Name[14];
    std::uint16_t Format; // native, ANSI, OEM, RTF; for pictures BMP, PCX, GIF, TIF, TGA, WMF
};

// All answer 1 for OK and 0 for Cancel. Only the save dialog accepts a file that does not exist.
int OpenFileDialogBox(HWND owner, FileDialogRecord& record);
int InsertFileDialogBox(HWND owner, FileDialogRecord& record);
int DeleteFileDialogBox(HWND owner, FileDialogRecord& record);
int SaveFileDialogBox(HWND owner, FileDialogRecord& record);
int InsertPictureDialogBox(HWND owner, FileDialogRecord& record);

} // namespace qvrtc
