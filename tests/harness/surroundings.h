// What a test has around it. Its current directory is an empty scratch folder, which the
// host's commands share, so plain file names mean the same on both sides.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>
#include <vector>

namespace qvrtc::test {

// Where the PostScript printer puts each job.
inline constexpr char kPrinterOutput[] = "printed.ps";

// A scratch file's full name outside Wine.
std::string HostPath(std::string_view name);

// Runs a shell command outside Wine and tells whether it succeeded.
bool RunOnHost(std::string_view command);

std::string FileContents(const std::string& name);
void PutFile(const std::string& name, std::string_view contents);
// The names of what a folder holds, in no particular order.
std::vector<std::string> FilesIn(const std::string& folder);

// Dispatches messages until none is waiting.
void PumpMessages();

// Writes what the screen shows of a window to build/screenshots/NAME.png.
void SaveScreenshot(HWND window, std::string_view name);

} // namespace qvrtc::test
