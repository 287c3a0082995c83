// A printer for machines that have none: Wine's PostScript driver, writing each job to a file.
#pragma once

#include <string>

namespace qvrtc::host {

inline constexpr char kFilePrinterName[] = "PostScript File";

// Makes it the default printer. `description` is a PPD file, `output` a path outside Wine.
bool InstallFilePrinter(std::string description, const std::string& output);

void RemoveFilePrinter();

} // namespace qvrtc::host
