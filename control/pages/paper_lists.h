// The paper sizes and paper sources of the default printer.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace qvrtc {

struct PaperChoice {
    std::string Name;
    WORD Code; // a DMPAPER_ or DMBIN_ value; 0 leaves the choice to the printer
};

// Both start with the choice 0, which is the only one without a printer.
std::vector<PaperChoice> RTC_PaperSizeList();
std::vector<PaperChoice> RTC_PaperSourceList();

} // namespace qvrtc
