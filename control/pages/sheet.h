// Putting a property sheet together and running it.
#pragma once

#include "control/control_record.h"
#include "control/engine_access.h"
#include "qvrtc/char_format.h"
#include "qvrtc/host_pages.h"
#include "support/scope.h"

#include <windows.h>

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace qvrtc {

// What an object sheet was opened on: the object at the caret, and the Gridsheet row that its fields showed.
// A host's script may move, replace or delete either while the sheet is open. What the user confirms still
// belongs to them, or, where they are gone, to nothing.
struct SheetTarget {
    TextPlace Place;
    WORD RunType = 0;                    // a field's id, or the picture's run type
    std::array<LRESULT, 3> Picture = {}; // its size mode, size and offset, as every picture has that run type
    unsigned Document = 0;               // of ControlRecord::documentsMade
    HWND Gridsheet = nullptr;
    LONG Row = 0;
    unsigned RowOrder = 0;
    std::string RowText; // what the row gave the field

    enum class Where { Current, Other, Gone };
    Where RowNow(const ControlRecord& control) const;
};

// For the length of an update, the caret stands on the object that the sheet was opened on, and then goes
// back where the host had put it, with the host's selection. False when that object cannot be found: a field
// that has moved is found only where it is the one of its name.
class AtSheetObject : Pinned {
public:
    AtSheetObject(const ControlRecord& control, const PropPageData& data);
    ~AtSheetObject();

    explicit operator bool() const { return reached_; }

private:
    bool Reach(const SheetTarget& target) const;

    const ControlRecord& control_;
    std::optional<TextPlace> hostsCaret_;
    std::optional<TextPlace> hostsAnchor_;
    bool reached_ = true;
};

// Holds the blocks that the pages work on. A sheet has at most one Font and one Pointer page.
class ControlSheet : Pinned {
public:
    explicit ControlSheet(ControlRecord& control);
    ~ControlSheet();

    void AddPage(int templateId, DLGPROC procedure);
    void AddFontPage(); // after the first page, which decides whose background it edits
    void AddPointerPage(const std::string& pointerName);
    void AddPainterPage(const PROPSHEETPAGEA& page); // unless the painter has left it blank

    // The sheet edits the object at the caret, and the fields of the current row.
    void AimAtCaret();

    // True when the sheet was closed with OK or a page applied its values.
    bool Run(UINT captionId);

    // Of a sheet that is open and aimed, else null.
    static SheetTarget* TargetOf(const PropPageData& data);

    PropPageData Data{};

private:
    void Add(HINSTANCE instance, int templateId, DLGPROC procedure, void* block, const char* title = nullptr);

    ControlRecord& control_;
    std::optional<SheetTarget> target_;
    std::vector<PROPSHEETPAGEA_V1> pages_;
    CharFormat format_{};
    FontPageData fontPage_{};
    PointerPageData pointerPage_{};
    std::string fontTitle_;
    std::string pointerTitle_;
};

} // namespace qvrtc
