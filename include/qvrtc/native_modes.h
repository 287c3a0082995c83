// Options of the messages that read and write native (.SBD) documents.
#pragma once

#include <windows.h>

namespace qvrtc {

// The open mode, in wParam, with which the save messages create their file.
inline constexpr UINT kCreateFileMode = OF_CREATE | OF_SHARE_DENY_NONE | OF_READWRITE;

// Reading and writing: lParam is a global block, or the address that receives one, instead of a file name.
inline constexpr UINT SBD_MODE_MEMORY = 0x08;

// Writing (SBM_SAVEDOCUMENTEX).
inline constexpr UINT SBD_MODE_FROMKIND1 = 0x02; // start at the first top-level heading
inline constexpr UINT SBD_MODE_SELECTION = 0x10; // the selected lines, short of the one where it ends
inline constexpr UINT SBD_MODE_ALTHEADER = 0x80; // begin with the second kind of header record

// Reading.
inline constexpr UINT SBD_MODE_FIELDSONLY = 0x20; // merge the field table, and nothing else
inline constexpr UINT SBD_MODE_SKIPFIELDS = 0x40; // leave the field table out

} // namespace qvrtc
