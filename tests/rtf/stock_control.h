// The system's own rich edit control, which reads and writes RTF as other programs do.
#pragma once

#include <string>
#include <string_view>

namespace qvrtc::test {

// The RTF that the stock control writes of what it has read.
std::string PassThroughStockControl(std::string_view rtf);

// The text that the stock control shows of the RTF, with CR for a paragraph end.
std::string StockControlText(std::string_view rtf);

// The same in UTF-16, for text that the process's code page lacks.
std::wstring StockControlWideText(std::string_view rtf);

} // namespace qvrtc::test
