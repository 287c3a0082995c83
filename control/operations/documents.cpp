#include "control/operations/documents.h"

#include "control/engine_access.h"
#include "control/operations/binding.h"
#include "control/operations/formatting.h"
#include "control/operations/pointer.h"
#include "control/operations/properties.h"
#include "control/operations/selection.h"
#include "qvrtc/native_modes.h"
#include "resources/control_ids.h"
#include "support/dbcs.h"
#include "support/module.h"

#include <commdlg.h>

#include <algorithm>

namespace qvrtc {
namespace {

constexpr std::size_t kExtensionLength = 3;

UINT SaveMessage(DocumentType type) {
    switch (type) {
    case DocumentType::Native: return SBM_SAVEDOCUMENT;
    case DocumentType::Text: return SBM_SAVETEXT;
    case DocumentType::OemText: return SBM_SAVETEXTALT;
    case DocumentType::Rtf: return SBM_SAVERTF;
    }
    return WM_NULL;
}

UINT InsertMessage(DocumentType type, InsertMode mode) {
    if (type == DocumentType::Rtf) return mode == InsertMode::Replace ? SBM_LOADRTF : SBM_INSERTRTF;
    return mode == InsertMode::Replace ? SBM_LOADTEXT : SBM_INSERTTEXT;
}

Pane PaneOf(Band band) {
    return band == Band::Header ? Pane::Header : band == Band::Footer ? Pane::Footer : Pane::Body;
}

UINT_PTR CALLBACK RTC_FileDialogHook(HWND dialog, UINT message, WPARAM, LPARAM) {
    if (message == WM_INITDIALOG) VmDialogInit(dialog);
    return 0;
}

// Pastes into the active pane, and answers by how much its text grew, not counting the replaced selection.
LONG PasteIntoActivePane(ControlRecord& control, const char* rtf) {
    const LONG kept = SendEngine(control, WM_GETTEXTLENGTH) - RTC_GetSelLength(control);
    const GlobalBlock block = GlobalFromText(rtf);
    const bool pasted = block && SendEngine(control, SBM_PASTERTF, 0, block.Get()) > 0;
    RTC_RebuildFieldTable(control, FieldRebuild::Merge);
    if (!pasted) return 0;

    RTC_SetMargins(control, control.printSpec.Margins);
    const LONG added = SendEngine(control, WM_GETTEXTLENGTH) - kept;
    if (control.sharedGridsheet) RTC_SyncGridsheetFields(control);
    return AnchorPlace(control) ? 0 : added;
}

} // namespace

bool RTC_InsertDocument(ControlRecord& control, const char* fileName, DocumentType type, InsertMode mode) {
    if (FieldAtCaret(control)) {
        MessageBoxA(control.hwndControl, LoadText(IDS_DOCUMENT_IN_FIELD).c_str(),
                    LoadText(IDS_ERROR_TITLE).c_str(), MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    if (!fileName || (type != DocumentType::Text && type != DocumentType::Rtf)) return false;

    // Even a load that fails has emptied the document, while an insertion that fails has taken itself back.
    const bool done = SendEngine<bool>(control, InsertMessage(type, mode), 0, fileName);
    RTC_RebuildFieldTable(control, mode == InsertMode::Replace ? FieldRebuild::Reset : FieldRebuild::Merge);
    if (mode == InsertMode::Replace) ApplyPointer(control);
    if (done && control.painterContext) {
        CallPainter(control, &PainterFunctions::QGS_RTE_SetNeedSave);
        if (control.sharedGridsheet) RTC_SyncGridsheetFields(control);
    }
    return done;
}

bool RTC_SaveDocument(ControlRecord& control, const char* fileName, DocumentType type) {
    if (!fileName || !*fileName) return false;
    const ScopedValue saving(control.savedFileName, fileName);
    return SendEngine<bool>(control, SaveMessage(type), kCreateFileMode, fileName);
}

bool RTC_InsertPicture(ControlRecord& control, const char* fileName) {
    const bool done = fileName && SendEngine(control, SBM_INSERTPICTURE, PictureSizeMode::Stretch, fileName);
    ApplyPointer(control);
    return done;
}

std::string RTC_FileExtension(std::string_view fileName) {
    const std::size_t point = MbStrRChr(fileName, '.');
    std::string extension(point == fileName.npos ? "" : fileName.substr(point + 1, kExtensionLength));
    StrToLower(extension);
    return extension;
}

std::optional<std::string> RTC_FileDialog(const ControlRecord& control) {
    std::string filter = LoadText(IDS_INSERT_FILE_FILTER);
    std::ranges::replace(filter, '\t', '\0');
    const std::string title = LoadText(IDS_INSERT_FILE_TITLE);
    char path[256] = "*.rtf";
    char fileTitle[256] = "";

    OPENFILENAMEA request{};
    request.lStructSize = OPENFILENAME_SIZE_VERSION_400A;
    request.hwndOwner = control.hwndControl;
    request.hInstance = ModuleInstance();
    request.lpstrFilter = filter.c_str();
    request.lpstrFile = path;
    request.nMaxFile = sizeof path;
    request.lpstrFileTitle = fileTitle;
    request.nMaxFileTitle = sizeof fileTitle;
    request.lpstrInitialDir = "*.rtf";
    request.lpstrTitle = title.c_str();
    request.Flags = OFN_ENABLEHOOK | OFN_EXTENSIONDIFFERENT;
    request.nFileExtension = kExtensionLength;
    request.lpstrDefExt = "rtf";
    request.lpfnHook = RTC_FileDialogHook;
    if (!VmFileDialog(&request)) return std::nullopt;
    return std::string(StrFromBuffer(path));
}

GlobalBlock SelectionRtf(const ControlRecord& control) {
    return GlobalBlock(SendEngine<HGLOBAL>(control, SBM_GETSELRTF));
}

// The engine renders only a selection, and selects nothing in display-only mode.
GlobalBlock DocumentRtf(ControlRecord& control) {
    const bool displayOnly = control.displayOnly;
    if (displayOnly) RTC_PropDisplayOnly.Set(control, FALSE);
    const ScopeExit restore([&] {
        if (displayOnly) RTC_PropDisplayOnly.Set(control, TRUE);
    });
    const RedrawSuspended suspended(control);
    if (RTC_SelectAll(control) <= 0) return {};
    GlobalBlock rtf = SelectionRtf(control);
    ClearSelection(control);
    return rtf;
}

LONG RTC_PasteRTF(ControlRecord& control, const char* rtf, Band band) {
    const ScopeExit backToBody([&] { SelectPane(control, Pane::Body); });
    const LONG added = rtf && SelectPane(control, PaneOf(band)) ? PasteIntoActivePane(control, rtf) : 0;
    return added != 0 ? added : kRefused;
}

} // namespace qvrtc
