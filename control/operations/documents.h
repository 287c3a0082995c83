// Files, and the document as RTF.
#pragma once

#include "control/control_record.h"
#include "support/global_memory.h"

#include <optional>
#include <string>
#include <string_view>

namespace qvrtc {

enum class InsertMode { AtCaret, Replace };

bool RTC_InsertDocument(ControlRecord& control, const char* fileName, DocumentType type, InsertMode mode);
bool RTC_SaveDocument(ControlRecord& control, const char* fileName, DocumentType type);
bool RTC_InsertPicture(ControlRecord& control, const char* fileName);

// Up to three characters after the last point, in lower case.
std::string RTC_FileExtension(std::string_view fileName);

// Asks the user for an RTF or text file.
std::optional<std::string> RTC_FileDialog(const ControlRecord& control);

// Blocks that hold RTF and a terminator, and are often larger than that. Empty when there is no text.
GlobalBlock SelectionRtf(const ControlRecord& control);
GlobalBlock DocumentRtf(ControlRecord& control); // leaves the caret at the start

// Leaves the body active. Answers the number of characters added, or kRefused.
LONG RTC_PasteRTF(ControlRecord& control, const char* rtf, Band band);

} // namespace qvrtc
