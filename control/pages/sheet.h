// Putting a property sheet together and running it.
#pragma once

#include "control/control_record.h"
#include "qvrtc/char_format.h"
#include "qvrtc/host_pages.h"
#include "support/scope.h"

#include <windows.h>

#include <string>
#include <vector>

namespace qvrtc {

// Holds the blocks that the pages work on. A sheet has at most one Font and one Pointer page.
class ControlSheet : Pinned {
public:
    explicit ControlSheet(ControlRecord& control);
    ~ControlSheet();

    void AddPage(int templateId, DLGPROC procedure);
    void AddFontPage(); // after the first page, which decides whose background it edits
    void AddPointerPage(const std::string& pointerName);
    void AddPainterPage(const PROPSHEETPAGEA& page); // unless the painter has left it blank

    // True when the sheet was closed with OK or a page applied its values.
    bool Run(UINT captionId);

    PropPageData Data{};

private:
    void Add(HINSTANCE instance, int templateId, DLGPROC procedure, void* block, const char* title = nullptr);

    ControlRecord& control_;
    std::vector<PROPSHEETPAGEA_V1> pages_;
    CharFormat format_{};
    FontPageData fontPage_{};
    PointerPageData pointerPage_{};
    std::string fontTitle_;
    std::string pointerTitle_;
};

} // namespace qvrtc
