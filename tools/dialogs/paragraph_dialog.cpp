#include "qvrtc/engine_messages.h"
#include "qvrtc/para_format.h"
#include "qvrtc/tool_dialogs.h"
#include "resources/art_ids.h"
#include "resources/tools_ids.h"
#include "support/arithmetic.h"
#include "support/byte_reader.h"
#include "support/combo_box.h"
#include "support/global_memory.h"
#include "tools/dialogs/tool_dialog.h"
#include "tools/drawing.h"
#include "tools/number_text.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <vector>

namespace qvrtc {
namespace {

constexpr std::size_t kIndentItems = 3;
constexpr std::size_t kMaxStops = kMaxTabItems - kIndentItems;
constexpr std::int64_t kLargestPage = UINT16_MAX;

// The radio buttons of each group, by the value that they stand for.
using Choices = std::span<const int>;
constexpr std::array kAlignmentButtons{IDC_PARA_ALIGN_LEFT, IDC_PARA_ALIGN_RIGHT, IDC_PARA_ALIGN_CENTER,
                                       IDC_PARA_ALIGN_JUSTIFY};
constexpr std::array kSpacingButtons{IDC_PARA_SPACING_SINGLE, IDC_PARA_SPACING_ONE_HALF,
                                     IDC_PARA_SPACING_DOUBLE};
constexpr std::array kKindButtons{IDC_PARA_TAB_LEFT, IDC_PARA_TAB_RIGHT, IDC_PARA_TAB_DECIMAL,
                                  IDC_PARA_TAB_CENTER};

std::vector<TabItem> ReadTabItems(HWND engine) {
    HGLOBAL handle = nullptr;
    Send(engine, SBM_GETPARAFORMAT, 0, &handle);
    const GlobalBlock block(handle);
    const GlobalView<std::byte> bytes(block);
    ByteReader reader(bytes);
    std::vector<TabItem> items(reader.Read<TabList>().Count);
    for (TabItem& item : items) item = reader.Read<TabItem>();
    return reader ? items : std::vector<TabItem>();
}

// The dialog shows the stops that align text and the three indents; the rest of a list it leaves alone.
bool IsShown(TabKind kind) {
    return kind <= TabKind::Center || IsIndent(kind);
}

// The engine works out the device position.
TabItem ItemAt(std::int64_t position, TabKind kind) {
    return {0, static_cast<std::int32_t>(std::clamp(position, -kLargestPage, kLargestPage)), kind};
}

class ParagraphDialog final : public ToolDialog {
public:
    ParagraphDialog(HWND window, const ParagraphDialogBlock& block);

private:
    void OnCommand(int id, WORD code) override;
    void OnDrawItem(const DRAWITEMSTRUCT& item) override;
    void OnTabBox(WORD code);

    void Choose(Choices buttons, std::size_t value) const;
    std::uint8_t Chosen(Choices buttons) const;
    int Length(int id) const { return ToolDlgGetThousandths(Window(), id); }
    std::uint16_t StandardTab() const {
        return Saturate<std::uint16_t>(std::llabs(Length(IDC_PARA_STANDARD_TAB)));
    }

    void ShowIndents(const std::vector<TabItem>& items) const;
    bool HasRoom() const { return stops_.size() + kept_.size() < kMaxStops; }
    std::optional<int> FindTypedStop() const;
    void InsertStop(const TabItem& stop);
    void AddTypedStop();
    void DeleteStop();
    void DeleteAllStops();
    void ChangeKind();
    void UpdateButtons() const;

    std::vector<TabItem> ItemsToApply() const;
    void Apply() const;

    HWND engine_;
    HWND tabBox_;
    int textWidth_;
    std::vector<TabItem> stops_; // in the order of the box's items
    std::vector<TabItem> kept_;  // what the dialog does not show, in the list's order
    BitmapSet kindPictures_{IDB_LIST_LEFT, IDB_LIST_CENTER};
};

ParagraphDialog::ParagraphDialog(HWND window, const ParagraphDialogBlock& block)
    : ToolDialog(window), engine_(block.Engine), tabBox_(Item(IDC_PARA_TABS)),
      textWidth_(LOWORD(Send(engine_, SBM_GETTEXTAREA))) {
    Choose(kAlignmentButtons, Send<WORD>(engine_, SBM_GETALIGNMENT));
    Choose(kSpacingButtons, Send<WORD>(engine_, SBM_GETSPACING));
    Choose(kKindButtons, 0);
    ToolDlgSetThousandths(window, IDC_PARA_STANDARD_TAB, Send<WORD>(engine_, SBM_GETDEFAULTTAB));

    const std::vector<TabItem> items = ReadTabItems(engine_);
    ShowIndents(items);
    for (const TabItem& item : items)
        if (!IsShown(item.Kind) && HasRoom()) kept_.push_back(item);
    for (const TabItem& item : items)
        if (item.Kind <= TabKind::Center) InsertStop({0, item.DocPosition, item.Kind});
    UpdateButtons();
}

void ParagraphDialog::OnCommand(int id, WORD code) {
    switch (id) {
    case IDOK: Apply(); return End(kDialogConfirmed);
    case IDCANCEL: return End(kDialogCancelled);
    case IDC_PARA_ADD: return AddTypedStop();
    case IDC_PARA_DELETE: return DeleteStop();
    case IDC_PARA_DELETE_ALL: return DeleteAllStops();
    case IDC_PARA_TABS: return OnTabBox(code);
    case IDC_PARA_TAB_LEFT:
    case IDC_PARA_TAB_RIGHT:
    case IDC_PARA_TAB_CENTER:
    case IDC_PARA_TAB_DECIMAL: return ChangeKind();
    case IDC_PARA_STANDARD_TAB:
        if (code == EN_KILLFOCUS) ToolDlgSetThousandths(Window(), id, StandardTab());
        return;
    default:
        if (code == EN_KILLFOCUS) NormalizeLength(id);
    }
}

void ParagraphDialog::OnDrawItem(const DRAWITEMSTRUCT& item) {
    if (item.itemID >= stops_.size()) return;
    const TabItem& stop = stops_[item.itemID];
    DrawListItem(item, ThousandthsToText(stop.DocPosition),
                 kindPictures_[IDB_LIST_LEFT + static_cast<int>(stop.Kind)]);
}

void ParagraphDialog::OnTabBox(WORD code) {
    if (code == CBN_SELCHANGE) {
        const std::optional<int> selection = ComboSelection(tabBox_);
        if (!selection) return;
        const TabItem& stop = stops_.at(*selection);
        ToolDlgSetThousandths(Window(), IDC_PARA_TABS, stop.DocPosition);
        Choose(kKindButtons, static_cast<int>(stop.Kind));
    }
    if (code == CBN_KILLFOCUS && !Text(IDC_PARA_TABS).empty()) NormalizeLength(IDC_PARA_TABS);
    if (code == CBN_SELCHANGE || code == CBN_EDITUPDATE || code == CBN_EDITCHANGE) UpdateButtons();
}

void ParagraphDialog::Choose(Choices buttons, std::size_t value) const {
    const int chosen = buttons[value < buttons.size() ? value : 0];
    for (const int button : buttons) Check(button, button == chosen);
}

std::uint8_t ParagraphDialog::Chosen(Choices buttons) const {
    const auto found = std::ranges::find_if(buttons, [&](int button) { return IsChecked(button); });
    return found == buttons.end() ? 0 : found - buttons.begin();
}

// The list counts every indent from the left edge; the fields show what the user thinks of.
void ParagraphDialog::ShowIndents(const std::vector<TabItem>& items) const {
    const auto position = [&](TabKind kind, std::int64_t otherwise) -> std::int64_t {
        const auto found = std::ranges::find(items, kind, &TabItem::Kind);
        return found == items.end() ? otherwise : found->DocPosition;
    };
    const auto show = [&](int id, std::int64_t length) {
        ToolDlgSetThousandths(Window(), id, Saturate<int>(length));
    };
    const std::int64_t left = position(TabKind::LeftIndent, 0);
    show(IDC_PARA_LEFT_INDENT, left);
    show(IDC_PARA_RIGHT_INDENT, textWidth_ - position(TabKind::RightIndent, textWidth_));
    show(IDC_PARA_FIRST_LINE, position(TabKind::FirstIndent, left) - left);
}

std::optional<int> ParagraphDialog::FindTypedStop() const {
    if (Text(IDC_PARA_TABS).empty()) return std::nullopt;
    const int typed = Length(IDC_PARA_TABS);
    const auto found =
        std::ranges::find_if(stops_, [&](const TabItem& stop) { return stop.DocPosition == typed; });
    return found == stops_.end() ? std::nullopt : std::optional<int>(found - stops_.begin());
}

void ParagraphDialog::InsertStop(const TabItem& stop) {
    if (!HasRoom()) return;
    const auto place = std::ranges::find_if(
        stops_, [&](const TabItem& next) { return next.DocPosition > stop.DocPosition; });
    const int index = place - stops_.begin();
    stops_.insert(place, stop);
    Send(tabBox_, CB_INSERTSTRING, index, ThousandthsToText(stop.DocPosition).c_str());
}

void ParagraphDialog::AddTypedStop() {
    const TabItem stop = ItemAt(Length(IDC_PARA_TABS), TabKind{Chosen(kKindButtons)});
    ToolDlgSetThousandths(Window(), IDC_PARA_TABS, stop.DocPosition);
    if (!FindTypedStop()) InsertStop(stop);
    Focus(IDC_PARA_TABS);
    UpdateButtons();
}

void ParagraphDialog::DeleteStop() {
    const std::optional<int> selection = ComboSelection(tabBox_);
    if (const std::optional<int> index = selection ? selection : FindTypedStop()) {
        Send(tabBox_, CB_DELETESTRING, *index);
        stops_.erase(stops_.begin() + *index);
    }
    Focus(IDC_PARA_TABS);
    UpdateButtons();
}

void ParagraphDialog::DeleteAllStops() {
    Send(tabBox_, CB_RESETCONTENT);
    stops_.clear();
    Focus(IDC_PARA_TABS);
    UpdateButtons();
}

void ParagraphDialog::ChangeKind() {
    const std::optional<int> selection = ComboSelection(tabBox_);
    if (!selection) return;
    stops_.at(*selection).Kind = TabKind{Chosen(kKindButtons)};
    RedrawWindow(tabBox_, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN);
}

void ParagraphDialog::UpdateButtons() const {
    const bool listed = FindTypedStop().has_value();
    Enable(IDC_PARA_ADD, !listed && !Text(IDC_PARA_TABS).empty());
    Enable(IDC_PARA_DELETE, listed);
    Enable(IDC_PARA_DELETE_ALL, !stops_.empty());
}

std::vector<TabItem> ParagraphDialog::ItemsToApply() const {
    const std::int64_t left = Length(IDC_PARA_LEFT_INDENT);
    const std::int64_t right = Length(IDC_PARA_RIGHT_INDENT);
    const std::int64_t firstLine = Length(IDC_PARA_FIRST_LINE);
    std::vector<TabItem> items;
    if (left != 0 || right != 0 || firstLine != 0)
        items = {ItemAt(left, TabKind::LeftIndent), ItemAt(left + firstLine, TabKind::FirstIndent),
                 ItemAt(textWidth_ - right, TabKind::RightIndent)};
    items.insert(items.end(), stops_.begin(), stops_.end());
    items.insert(items.end(), kept_.begin(), kept_.end());
    // Where items share a position, the indents come first, then the dialog's stops, then what it kept.
    std::ranges::stable_sort(items, {}, &TabItem::DocPosition);
    return items;
}

void ParagraphDialog::Apply() const {
    const std::vector<TabItem> items = ItemsToApply();
    ByteWriter list;
    list.Write(TabList{static_cast<std::uint8_t>(items.size())});
    list.Append(std::as_bytes(std::span(items)));

    // With word wrap off meanwhile, the text is wrapped once and not after every step.
    const bool wordWrap = Send(engine_, SBM_GETWORDWRAP);
    const bool newStandardTab = StandardTab() != Send<WORD>(engine_, SBM_GETDEFAULTTAB);
    Send(engine_, WM_SETREDRAW, FALSE);
    Send(engine_, SBM_SETWORDWRAP, FALSE);
    Send(engine_, SBM_SETDEFAULTTAB, StandardTab());
    Send(engine_, SBM_SETALIGNMENT, Chosen(kAlignmentButtons));
    Send(engine_, SBM_SETSPACING, Chosen(kSpacingButtons));
    Send(engine_, SBM_SETWORDWRAP, wordWrap);
    Send(engine_, SBM_SETPARAFORMAT, 0, list.Written().data());
    if (newStandardTab && wordWrap) Send(engine_, SBM_REFORMATALL);
    Send(engine_, WM_SETREDRAW, TRUE);
}

} // namespace

INT_PTR CALLBACK ParagraphDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    return ToolDialogProc<ParagraphDialog, ParagraphDialogBlock>(dialog, message, wParam, lParam);
}

int WINAPI ParagraphDialogBox(HWND owner, ParagraphDialogBlock* block) {
    return RunToolDialog(owner, IDD_PARAGRAPH, ParagraphDlgProc, block);
}

} // namespace qvrtc
