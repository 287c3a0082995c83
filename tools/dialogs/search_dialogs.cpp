#include "tools/dialogs/search_dialogs.h"

#include "qvrtc/engine_blocks.h"
#include "qvrtc/engine_editing.h"
#include "qvrtc/engine_messages.h"
#include "resources/tools_ids.h"
#include "support/dbcs.h"
#include "tools/dialogs/tool_dialog.h"

namespace qvrtc {
namespace {

constexpr std::size_t kMaxSearchText = 127;

struct OptionButton {
    int Id;
    WPARAM Option;
};

constexpr OptionButton kOptionButtons[] = {{IDC_SEARCH_WHOLE_WORDS, kFindWholeWords},
                                           {IDC_SEARCH_IGNORE_CASE, kFindIgnoreCase},
                                           {IDC_SEARCH_FROM_CARET, kFindFromCaret},
                                           {IDC_SEARCH_BACKWARD, kFindBackward}};

// Serves both templates; the plain search lacks the controls for replacing.
class SearchDialog final : public ToolDialog {
public:
    SearchDialog(HWND window, SearchBlock& block) : ToolDialog(window), block_(block) {
        Show(IDC_SEARCH_TEXT, block.Text);
        Show(IDC_SEARCH_REPLACEMENT, block.Replacement);
        for (const auto& [id, option] : kOptionButtons) Check(id, block.Options & option);
        Check(IDC_SEARCH_FORWARD, !(block.Options & kFindBackward));
        UpdateButtons();
    }

private:
    void OnCommand(int id, WORD code) override {
        switch (id) {
        case IDOK: return Confirm(kDialogConfirmed);
        case IDC_SEARCH_REPLACE_ALL: return Confirm(kReplaceAllChosen);
        case IDCANCEL: return End(kDialogCancelled);
        case IDC_SEARCH_TEXT: return UpdateButtons();
        case IDC_SEARCH_WHOLE_WORDS:
        case IDC_SEARCH_IGNORE_CASE:
        case IDC_SEARCH_FROM_CARET:
            if (code == BN_CLICKED) Toggle(id);
        }
    }

    void Show(int id, std::string_view text) const {
        LimitText(id, kMaxSearchText);
        SetText(id, std::string(MbTruncate(text, kMaxSearchText)));
    }

    void UpdateButtons() const {
        for (const int id : {IDOK, IDC_SEARCH_REPLACE_ALL}) Enable(id, !Text(IDC_SEARCH_TEXT).empty());
    }

    void Confirm(int result) {
        if (Text(IDC_SEARCH_TEXT).empty()) return;
        block_.Text = Text(IDC_SEARCH_TEXT);
        if (Item(IDC_SEARCH_REPLACEMENT)) block_.Replacement = Text(IDC_SEARCH_REPLACEMENT);
        block_.Options = kFindNewSearch;
        for (const auto& [id, option] : kOptionButtons)
            if (IsChecked(id)) block_.Options |= option;
        End(result);
    }

    SearchBlock& block_;
};

class ReplaceConfirmDialog final : public ToolDialog {
public:
    ReplaceConfirmDialog(HWND window, SearchBlock& block) : ToolDialog(window), block_(block) {}

private:
    void OnCommand(int id, WORD) override {
        bool stays = false;
        switch (id) {
        case IDOK: stays = ReplaceAndFindNext(); break;
        case IDC_CONFIRM_SKIP: stays = Find(block_.Options & ~kFindNewSearch); break;
        case IDC_CONFIRM_ALL: ReplaceAll(); break;
        case IDCANCEL: break;
        default: return;
        }
        if (stays) return;
        block_.Options |= kFindNewSearch;
        End(kDialogCancelled);
    }

    bool Find(WPARAM options) const {
        return Send(block_.Engine, SBM_FINDREPLACE, options, block_.Text.c_str()) == 1;
    }

    // The search goes on from the far side of the replacement, which may itself hold a match.
    bool ReplaceAndFindNext() const {
        const auto* caret = Send<const ResultPair*>(block_.Engine, SBM_GETCARETPOS);
        if (!caret) return false;
        const ResultPair match = *caret;
        if (!Send(block_.Engine, SBM_REPLACESEL, 0, block_.Replacement.c_str())) return false;
        if (block_.Options & kFindBackward) Send(block_.Engine, SBM_SETCARETPOS, match.Column, match.Line);
        UpdateWindow(block_.Engine);
        return Find(block_.Options | kFindNewSearch | kFindFromCaret);
    }

    void ReplaceAll() const {
        Send(block_.Engine, WM_SETREDRAW, FALSE);
        while (ReplaceAndFindNext()) {
        }
        Send(block_.Engine, WM_SETREDRAW, TRUE);
    }

    SearchBlock& block_;
};

} // namespace

int SearchDialogBox(HWND owner, SearchBlock& block) {
    return RunToolDialog(owner, IDD_SEARCH, ToolDialogProc<SearchDialog, SearchBlock>, &block);
}

int SearchReplaceDialogBox(HWND owner, SearchBlock& block) {
    return RunToolDialog(owner, IDD_SEARCH_REPLACE, ToolDialogProc<SearchDialog, SearchBlock>, &block);
}

int ReplaceConfirmDialogBox(HWND owner, SearchBlock& block) {
    return RunToolDialog(owner, IDD_REPLACE_CONFIRM, ToolDialogProc<ReplaceConfirmDialog, SearchBlock>,
                         &block);
}

} // namespace qvrtc
