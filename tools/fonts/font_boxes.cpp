/*
 * Keeps a face box, a size box and the public Format in step. ListFaces has to come first, as it
 * opens the printer and fills the list that the other methods look things up in. The Show methods
 * write to the boxes and leave the format alone, while the Apply methods write the format from a
 * size and the face whose sizes were listed last. The Follow methods react to the user, with
 * typing_ remembering what a half-typed size has replaced.
 */
#include "tools/fonts/font_boxes.h"

#include "qvrtc/host_vm.h"
#include "resources/art_ids.h"
#include "support/combo_box.h"
#include "support/dbcs.h"
#include "support/window.h"
#include "tools/number_text.h"

namespace qvrtc {
namespace {

OwnedDC OpenHostPrinter() {
    char* driver = nullptr;
    char* device = nullptr;
    char* port = nullptr;
    char names[kVmPrinterBufferSize];
    if (!VmGetDefaultPrinter(&driver, &device, &port, names)) return {};
    // An information context can be asked about fonts and capabilities, but not drawn on.
    return OwnedDC(CreateICA(driver, device, port, nullptr));
}

// At CBN_SELCHANGE the box still shows its former text.
std::string SelectedText(HWND box) {
    const std::optional<int> selection = ComboSelection(box);
    return selection ? ComboItemText(box, *selection) : WindowText(box);
}

} // namespace

FontBoxes::FontBoxes(HWND faceBox, HWND sizeBox, SizeRules rules)
    : faceBox_(faceBox), sizeBox_(sizeBox), rules_(rules) {
    for (const HWND box : {faceBox, sizeBox}) Send(box, CB_SETEXTENDEDUI, TRUE);
}

void FontBoxes::ListFaces(ScreenFaces screenFaces) {
    printer_ = OpenHostPrinter();
    // The printer may be null here; the list then takes its measures from the screen.
    list_.EnumerateFaces(WindowDC(faceBox_), printer_.Get(), screenFaces);
    std::vector<std::string> names;
    for (const FontFaceEntry& face : list_.Faces()) names.push_back(face.Name);
    ComboFill(faceBox_, names);
}

void FontBoxes::ShowFace(const std::string& name) {
    const std::optional<int> index = list_.FindFace(name);
    // A face that is not listed leaves ScreenFace as the caller set it. ListSizes reads the flag,
    // so it is settled before the call below.
    if (index) ScreenFace = list_.Faces()[*index].ScreenOnly;
    Send(faceBox_, CB_SETCURSEL, index.value_or(CB_ERR));
    // Clearing the selection also clears the edit field, so the name is written after it. This
    // keeps an unlisted name visible.
    SetWindowTextA(faceBox_, name.c_str());
    ListSizes(name);
}

void FontBoxes::ShowFirstFace() {
    ScreenFace = false;
    ShowFace(list_.Faces().empty() ? "" : list_.Faces().front().Name);
}

void FontBoxes::ShowSize(int quarterPoints) {
    typing_.reset();
    ComboShowText(sizeBox_, QuarterPointsToSizeText(quarterPoints));
}

void FontBoxes::ShowFormat() {
    ShowFace(std::string(StrFromBuffer(Format.LogFont.lfFaceName)));
    ShowSize(Format.Size);
}

// A choice from the list goes through ShowFace, which rewrites the box and updates ScreenFace.
// While the user types, the box must not be rewritten, so only the sizes are listed.
void FontBoxes::FollowFaceBox(WORD notification) {
    if (notification == CBN_SELCHANGE)
        ShowFace(SelectedText(faceBox_));
    else
        ListSizes(WindowText(faceBox_));
}

bool FontBoxes::FollowSizeBox(WORD notification) {
    if (notification == CBN_SELCHANGE) {
        typing_.reset();
        const std::string text = SelectedText(sizeBox_);
        SetWindowTextA(sizeBox_, text.c_str());
        return ApplySizeText(text);
    }
    // On the way to a refused 200 the user has typed a usable 20, which must not stay.
    const std::string text = WindowText(sizeBox_);
    // Typing 2, 20, 200 is one run, as each text begins with the one before, and a refusal at 200
    // brings back the size from before the 2. Going back to 20 starts a new run from that restored
    // size.
    if (!typing_ || !text.starts_with(typing_->Text)) typing_ = {"", Format.Size, Format.LogFont.lfHeight};
    typing_->Text = text;
    if (ApplySizeText(text)) return true;
    Format.Size = typing_->FormerSize;
    Format.LogFont.lfHeight = typing_->FormerHeight;
    return false;
}

void FontBoxes::ApplySelectedSize() {
    list_.ApplyOfferedSize(ComboSelection(sizeBox_).value_or(0), Format);
}

bool FontBoxes::ApplySizeText(const std::string& text) {
    // An offered size is taken whatever the limit. Others are cut to whole points before the
    // comparison: with a limit of 128, 511 quarter points count as 127 and pass, 512 are refused.
    const int size = rules_.Read(text);
    if (const auto index = ComboFindExact(sizeBox_, QuarterPointsToSizeText(size)))
        list_.ApplyOfferedSize(*index, Format);
    else if (size > 0 && size / 4 < rules_.PointLimit)
        list_.ApplySize(size, ScreenFace ? list_.ScreenResolution() : list_.PrinterResolution(), Format);
    else
        return false;
    return true;
}

void FontBoxes::NormalizeSizeText() {
    // An empty field stays empty instead of being read as a number.
    if (const std::string text = WindowText(sizeBox_); !text.empty()) ShowSize(rules_.Read(text));
}

void FontBoxes::DrawFace(const DRAWITEMSTRUCT& item, const BitmapSet& icons) const {
    // Windows passes -1 as the item of an empty box; unsigned, it lies beyond the end of the list.
    if (item.itemID >= list_.Faces().size()) return;
    const FontFaceEntry& face = list_.Faces()[item.itemID];
    // The first match decides: a screen-only TrueType face gets the screen picture, and a TrueType
    // face that the device also reports as its own gets the scalable one.
    if (face.ScreenOnly)
        DrawListItem(item, face.Name, icons[IDB_FACE_SCREEN], icons[IDB_FACE_SCREEN_MASK]);
    else if (face.Types & TRUETYPE_FONTTYPE)
        DrawListItem(item, face.Name, icons[IDB_FACE_SCALABLE], icons[IDB_FACE_SCALABLE_MASK]);
    else if (face.Types & DEVICE_FONTTYPE)
        DrawListItem(item, face.Name, icons[IDB_FACE_PRINTER], icons[IDB_FACE_PRINTER_MASK]);
    else
        DrawListItem(item, face.Name, nullptr);
}

void FontBoxes::ListSizes(const std::string& face) {
    const WindowDC screen(faceBox_);
    // Without a printer the device is null for a printer face. No sizes are then found, and the
    // list offers the standard ones if it has faces.
    list_.EnumerateSizes(ScreenFace ? screen : printer_.Get(), face, ScreenFace, rules_.Search);
    std::vector<std::string> sizes;
    for (const int size : list_.OfferedSizes()) sizes.push_back(QuarterPointsToSizeText(size));
    // Filling the box drops its text, so the text is read before and shown again after.
    const std::string shown = WindowText(sizeBox_);
    ComboFill(sizeBox_, sizes);
    ComboShowText(sizeBox_, shown);
    typing_.reset();
}

} // namespace qvrtc
