#include "tools/dialogs/file_dialogs.h"

#include "qvrtc/host_vm.h"
#include "resources/tools_ids.h"
#include "support/dbcs.h"
#include "support/dib.h"
#include "support/module.h"
#include "tools/dialogs/tool_dialog.h"
#include "tools/drawing.h"

namespace qvrtc {
namespace {

constexpr int kMaxTypedName = 64;
constexpr int kDocumentFormats = 4;
constexpr int kPictureFormats = 6;

struct FileRequest {
    FileDialogRecord& Record;
    int Template;
};

// Where the last part of a path starts.
std::size_t NameStart(std::string_view path) {
    return std::max(MbStrRChr(path, '\\') + 1, MbStrRChr(path, ':') + 1);
}

class FileDialog final : public ToolDialog {
public:
    FileDialog(HWND window, const FileRequest& request);

private:
    void OnCommand(int id, WORD code) override;
    void OnDrawItem(const DRAWITEMSTRUCT& item) override;

    std::string Extension() const {
        return LoadText((pictures_ ? IDS_PICTURE_EXTENSIONS : IDS_DOCUMENT_EXTENSIONS) + format_);
    }
    std::string SelectedEntry(int list) const;
    void List(const std::string& pattern);
    void ChooseFormat(int format);
    void ChooseFile();
    void LoadPreview();
    void Confirm();
    bool Store(std::string name);

    FileDialogRecord& record_;
    bool pictures_;
    bool mustExist_;
    int format_;
    std::string pattern_;
    GlobalBlock preview_;
};

FileDialog::FileDialog(HWND window, const FileRequest& request)
    : ToolDialog(window), record_(request.Record), pictures_(request.Template == IDD_FILE_PICTURE),
      mustExist_(request.Template != IDD_FILE_SAVE),
      format_(record_.Format < (pictures_ ? kPictureFormats : kDocumentFormats) ? record_.Format : 0) {
    LimitText(IDC_FILE_NAME, kMaxTypedName);
    SetCurrentDirectoryA(std::string(StrFromBuffer(record_.Path)).c_str());
    ChooseFormat(format_);
    if (record_.Name[0] != '\0') SetText(IDC_FILE_NAME, std::string(StrFromBuffer(record_.Name)));
}

void FileDialog::OnCommand(int id, WORD code) {
    switch (id) {
    case IDOK: return Confirm();
    case IDCANCEL: return End(kDialogCancelled);
    case IDC_FILE_NAME: return Enable(IDOK, !Text(IDC_FILE_NAME).empty());
    case IDC_FILE_PREVIEW: return LoadPreview();
    case IDC_FILE_LIST:
        if (code == LBN_SELCHANGE) ChooseFile();
        if (code == LBN_DBLCLK) Confirm();
        return;
    case IDC_FILE_FOLDERS:
        if (code == LBN_DBLCLK) List(SelectedEntry(id) + pattern_);
        return;
    default:
        if (id >= IDC_FILE_NATIVE && id <= IDC_FILE_RTF && id - IDC_FILE_NATIVE != format_)
            ChooseFormat(id - IDC_FILE_NATIVE);
    }
}

void FileDialog::OnDrawItem(const DRAWITEMSTRUCT& item) {
    const RECT inside = Inflated(item.rcItem, -1);
    DrawBevel(item.hDC, item.rcItem, kToolShadow, kToolLight);
    FillSolid(item.hDC, inside, kToolFace);
    const std::optional<DibInfo> info = DibGetInfo(preview_.Get());
    if (!info) return;

    const Palette palette = DibCreatePalette(preview_.Get());
    const SavedDC saved(item.hDC);
    if (palette && SelectPalette(item.hDC, palette.Get(), FALSE)) RealizePalette(item.hDC);
    SetStretchBltMode(item.hDC, COLORONCOLOR);
    DibStretchDraw(item.hDC, inside, preview_.Get(), {0, 0, info->Size().cx, info->Size().cy});
}

std::string FileDialog::SelectedEntry(int list) const {
    char entry[MAX_PATH] = "";
    DlgDirSelectExA(Window(), entry, sizeof entry, list);
    return entry;
}

// A pattern with a directory in front moves there.
void FileDialog::List(const std::string& pattern) {
    char spec[MAX_PATH];
    MbCopy(spec, pattern);
    if (!DlgDirListA(Window(), spec, IDC_FILE_LIST, IDC_FILE_PATH, DDL_READWRITE)) return;
    pattern_ = pattern.substr(NameStart(pattern));
    char everything[MAX_PATH] = "*.*";
    DlgDirListA(Window(), everything, IDC_FILE_FOLDERS, 0, DDL_DIRECTORY | DDL_DRIVES | DDL_EXCLUSIVE);
    SetText(IDC_FILE_NAME, pattern_);
}

void FileDialog::ChooseFormat(int format) {
    format_ = format;
    CheckRadioButton(Window(), IDC_FILE_NATIVE, IDC_FILE_RTF, IDC_FILE_NATIVE + format);
    List("*" + Extension());
}

void FileDialog::ChooseFile() {
    SetText(IDC_FILE_NAME, SelectedEntry(IDC_FILE_LIST));
    if (pictures_) LoadPreview();
}

void FileDialog::LoadPreview() {
    preview_ = IsChecked(IDC_FILE_PREVIEW) ? DibLoadFile(Text(IDC_FILE_NAME).c_str()) : GlobalBlock();
    InvalidateRect(Item(IDC_FILE_PREVIEW_BOX), nullptr, FALSE);
}

void FileDialog::Confirm() {
    const std::string name = Text(IDC_FILE_NAME);
    if (name.find_first_of("*?") != std::string::npos) return List(name);
    if (!name.empty() && Store(name)) return End(kDialogConfirmed);
    MessageBeep(MB_OK);
    Focus(IDC_FILE_NAME);
}

bool FileDialog::Store(std::string name) {
    if (name.find('.', NameStart(name)) == std::string::npos) name += Extension();
    OFSTRUCT file{};
    if (VmOpenFile(name.c_str(), &file, mustExist_ ? OF_EXIST : OF_PARSE) < 0) return false;

    // A path that fills the host's record may have been cut short.
    const std::string_view path = StrFromBuffer(file.szPathName);
    const std::size_t split = NameStart(path);
    if (path.size() + 1 >= sizeof file.szPathName || path.size() - split >= sizeof record_.Name) return false;
    MbCopy(record_.Path, path.substr(0, split));
    MbCopy(record_.Name, path.substr(split));
    record_.Format = format_;
    return true;
}

int RunFileDialog(HWND owner, int templateId, FileDialogRecord& record) {
    FileRequest request{record, templateId};
    return RunToolDialog(owner, templateId, ToolDialogProc<FileDialog, FileRequest>, &request);
}

} // namespace

int OpenFileDialogBox(HWND owner, FileDialogRecord& record) {
    return RunFileDialog(owner, IDD_FILE_OPEN, record);
}

int InsertFileDialogBox(HWND owner, FileDialogRecord& record) {
    return RunFileDialog(owner, IDD_FILE_INSERT, record);
}

int DeleteFileDialogBox(HWND owner, FileDialogRecord& record) {
    return RunFileDialog(owner, IDD_FILE_DELETE, record);
}

int SaveFileDialogBox(HWND owner, FileDialogRecord& record) {
    return RunFileDialog(owner, IDD_FILE_SAVE, record);
}

int InsertPictureDialogBox(HWND owner, FileDialogRecord& record) {
    return RunFileDialog(owner, IDD_FILE_PICTURE, record);
}

} // namespace qvrtc
