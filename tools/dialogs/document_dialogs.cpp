/*
 * Shows and changes a document's page format and its information texts in two dialogs. Both take
 * the engine's window, fill their fields from its answers when they are built, and send changes
 * back on OK. The format dialog checks its fields before it sends anything, so refused input
 * leaves the engine untouched and the dialog open. Lengths are in thousandths and travel to and
 * from the engine as 16-bit halves of one value, across in the low word and down in the high word.
 */
#include "tools/dialogs/document_dialogs.h"

#include "qvrtc/engine_blocks.h"
#include "qvrtc/engine_messages.h"
#include "resources/tools_ids.h"
#include "support/global_memory.h"
#include "support/numbers.h"
#include "tools/dialogs/tool_dialog.h"
#include "tools/number_text.h"

#include <array>
#include <cstdio>

namespace qvrtc {
namespace {

class DocFormatDialog final : public ToolDialog {
public:
    DocFormatDialog(HWND window, HWND engine) : ToolDialog(window), engine_(engine) {
        Show(IDC_FORMAT_WIDTH, IDC_FORMAT_HEIGHT, Ask(SBM_GETPAGESIZE));
        Show(IDC_FORMAT_LEFT, IDC_FORMAT_TOP, Ask(SBM_GETMARGINS));
        Show(IDC_FORMAT_RIGHT, IDC_FORMAT_BOTTOM, Ask(SBM_GETRIGHTBOTTOMMARGINS));
        ToolDlgSetThousandths(window, IDC_FORMAT_TABS, Send<WORD>(engine, SBM_GETDEFAULTTAB));
    }

private:
    void OnCommand(int id, WORD code) override {
        // Apply returns false after a refusal, and the dialog then stays open with the focus on
        // the field to correct.
        if (id == IDOK && Apply()) End(kDialogConfirmed);
        if (id == IDCANCEL) End(kDialogCancelled);
        if (id == IDC_FORMAT_PRINTER) ShowPrinterValues();
        if (code == EN_KILLFOCUS) NormalizeLength(id);
    }

    SIZE Ask(UINT message) const {
        const LRESULT pair = Send(engine_, message);
        return {LOWORD(pair), HIWORD(pair)};
    }

    void Show(int acrossId, int downId, SIZE lengths) const {
        ToolDlgSetThousandths(Window(), acrossId, lengths.cx);
        ToolDlgSetThousandths(Window(), downId, lengths.cy);
    }

    int Length(int id) const { return ToolDlgGetThousandths(Window(), id); }

    // Changes the fields alone; the engine gets the new margins when the user confirms with OK.
    void ShowPrinterValues() const {
        const SIZE page = Ask(SBM_GETPAGESIZE);
        const SIZE offset = Ask(SBM_GETPRINTOFFSET);
        const SIZE printable = Ask(SBM_GETPRINTABLESIZE);
        Show(IDC_FORMAT_WIDTH, IDC_FORMAT_HEIGHT, page);
        Show(IDC_FORMAT_LEFT, IDC_FORMAT_TOP, offset);
        // What the printer cannot reach on the far side becomes the margin there: a page 8268 wide
        // with 7768 printable and an offset of 250 leaves 250. A negative remainder becomes 0.
        Show(IDC_FORMAT_RIGHT, IDC_FORMAT_BOTTOM,
             {std::max(page.cx - printable.cx - offset.cx, 0L),
              std::max(page.cy - printable.cy - offset.cy, 0L)});
    }

    // Returns false in every case, so that Apply can pass the result straight on.
    bool Refuse(int id) const {
        MessageBeep(MB_OK);
        Focus(id);
        return false;
    }

    bool Apply() const {
        // Each length must fit in 16 bits, as MAKELONG would cut a larger one: 70000 would arrive
        // as 4464.
        for (const int id : {IDC_FORMAT_WIDTH, IDC_FORMAT_HEIGHT, IDC_FORMAT_TOP, IDC_FORMAT_LEFT,
                             IDC_FORMAT_BOTTOM, IDC_FORMAT_RIGHT, IDC_FORMAT_TABS})
            if (Length(id) < 0 || Length(id) > UINT16_MAX) return Refuse(id);
        // The engine is given a text area, not right and bottom margins. A page of 8268 with 1000
        // on either side leaves 6268, and nothing left over is refused.
        const int width = Length(IDC_FORMAT_WIDTH) - Length(IDC_FORMAT_LEFT) - Length(IDC_FORMAT_RIGHT);
        const int height = Length(IDC_FORMAT_HEIGHT) - Length(IDC_FORMAT_TOP) - Length(IDC_FORMAT_BOTTOM);
        if (width <= 0) return Refuse(IDC_FORMAT_LEFT);
        if (height <= 0) return Refuse(IDC_FORMAT_TOP);

        // Remembers the setting and turns wrapping off, so the margins and the tab width are
        // changed without wrapping in between.
        const LRESULT wordWrap = Send(engine_, SBM_GETWORDWRAP);
        Send(engine_, SBM_SETWORDWRAP, FALSE);
        Send(engine_, SBM_SETMARGINS, 0, MAKELONG(Length(IDC_FORMAT_LEFT), Length(IDC_FORMAT_TOP)));
        Send(engine_, SBM_SETDEFAULTTAB, Length(IDC_FORMAT_TABS));
        // Wrapping is on again for the last step, which then fits the text to all of the changes.
        Send(engine_, SBM_SETWORDWRAP, wordWrap);
        Send(engine_, SBM_SETTEXTAREA, 0, MAKELONG(width, height));
        return true;
    }

    HWND engine_;
};

std::string LocalDateTime(std::string_view stamp) {
    // Takes the order and separators from the user's "intl" settings, with day first, a full stop
    // and a colon as the fallbacks.
    const auto order =
        static_cast<DateOrder>(GetProfileIntA("intl", "iDate", static_cast<int>(DateOrder::DayFirst)));
    return ToolDlgFormatDateTime(stamp, order, NumProfileSeparator("sDate", '.'),
                                 NumProfileSeparator("sTime", ':'));
}

std::string VersionText(std::uint32_t version) {
    char text[16];
    // The high word is the major number, the next byte the minor one and the lowest byte a
    // character: 0x00020541 gives "2.05A". The longest result has ten characters, so the buffer is
    // large enough.
    std::snprintf(text, sizeof text, "%u.%02u%c", HIWORD(version), HIBYTE(version), LOBYTE(version));
    return text;
}

// The nine text fields are numbered in the order of the engine's texts.
class DocInfoDialog final : public ToolDialog {
public:
    DocInfoDialog(HWND window, HWND engine) : ToolDialog(window), engine_(engine) {
        DocInfoBlock info{};
        Send(engine, SBM_GETDOCINFO, 0, &info);
        std::array<GlobalBlock, kDocInfoCount> texts;
        // Every handle goes into its block before the first text is read, so a failure while
        // reading finds them already held.
        for (std::size_t i = 0; i < kDocInfoCount; ++i) texts[i].Reset(info.Texts[i]);
        for (std::size_t i = 0; i < kDocInfoCount; ++i) {
            const std::string text = GlobalText(texts[i].Get());
            // The control ids must be consecutive from IDC_INFO_TITLE. The first kDocInfoSettable
            // texts are shown as they are, and the rest are stamps to be formatted.
            SetText(IDC_INFO_TITLE + i, i < kDocInfoSettable ? text : LocalDateTime(text));
        }
        SetText(IDC_INFO_VERSION, std::to_string(info.FormatVersion));
        SetText(IDC_INFO_PROGRAM, VersionText(info.EngineVersion));
    }

private:
    void OnCommand(int id, WORD) override {
        if (id == IDCANCEL) End(kDialogCancelled);
        if (id != IDOK) return;
        // Owns the strings that info points into, so it has to outlive the Send below and must not
        // change once the pointers are taken.
        std::array<std::string, kDocInfoSettable> texts;
        DocInfoTexts info{};
        for (std::size_t i = 0; i < kDocInfoSettable; ++i) {
            texts[i] = Text(IDC_INFO_TITLE + i);
            info.Texts[i] = texts[i].c_str();
        }
        Send(engine_, SBM_SETDOCINFO, 0, &info);
        End(kDialogConfirmed);
    }

    HWND engine_;
};

} // namespace

int DocFormatDialogBox(HWND owner, HWND engine) {
    return RunToolDialog(owner, IDD_DOC_FORMAT, ToolDialogProc<DocFormatDialog, HWND>, &engine);
}

int DocInfoDialogBox(HWND owner, HWND engine) {
    return RunToolDialog(owner, IDD_DOC_INFO, ToolDialogProc<DocInfoDialog, HWND>, &engine);
}

} // namespace qvrtc
