// Decides which window a notification of the converter is for, and what it means there.
#include "engine/layout/edit/delete_selection.h"
#include "engine/layout/edit/insert_text.h"
#include "engine/layout/edit/kept_selection.h"
#include "engine/storage/color_table.h"
#include "engine/storage/paged_heap.h"
#include "engine/storage/undo_stack.h"
#include "qvrtc/engine_messages.h"
#include "rtf/driver/import_picture.h"
#include "rtf/driver/import_state.h"
#include "rtf/driver/rtf_import.h"
#include "support/dbcs.h"
#include "support/scope.h"
#include "support/window.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <exception>

namespace qvrtc {
namespace {

enum class Topic {
    Nothing,
    Band,       // the start or end of a header or footer
    StyleSheet, // its start or end
    Shared,     // fonts, colours and page values, which the panes need too
    Information,
    Nesting, // the rest are for the window that the text goes to
    Format,
    Content,
};

Topic TopicOf(UINT code) {
    if (code >= IXN_HEADER && code <= IXN_ENDFOOTERF) return Topic::Band;
    if (code >= IXN_VERN && code <= IXN_VERSION) return Topic::Information;
    if (code >= IXN_PAPERW && code <= IXN_MARGB) return Topic::Shared;
    if (code >= IXN_QL && code <= IXN_TX) return Topic::Format;
    switch (code) {
    case IXN_STYLESHEET:
    case IXN_ENDSTYLESHEET: return Topic::StyleSheet;
    case IXN_FONT:
    case IXN_DEFTAB:
    case IXN_COLORTABLE:
    case IXN_COLOR: return Topic::Shared;
    case IXN_IGNORABLE:
    case IXN_ENDIGNORABLE:
    case IXN_FLDINST:
    case IXN_ENDFLDINST: return Topic::Nesting;
    case IXN_FI:
    case IXN_ABSW: return Topic::Format;
    case IXN_TEXT:
    case IXN_TAB:
    case IXN_PARD:
    case IXN_PAR:
    case IXN_LINE:
    case IXN_PAGE:
    case IXN_PAGEBB:
    case IXN_CELL:
    case IXN_ROW:
    case IXN_BITMAP:
    case IXN_METAFILE:
    case IXN_PNTEXT:
    case IXN_ENDPNTEXT:
    case IXN_FIELD:
    case IXN_ENDFIELD:
    case IXN_FLDRSLT:
    case IXN_ENDFLDRSLT:
    case IXN_FLDMULI:
    case IXN_FLDWIDTH: return Topic::Content;
    default: return Topic::Nothing;
    }
}

std::string StampOf(const RtfDate& date) {
    const auto part = [](std::int32_t value, unsigned limit) {
        return std::min<unsigned>(LOWORD(value), limit);
    };
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, "%04u-%02u-%02u-%02u.%02u.%02u", part(date.Year, 9999),
                  part(date.Month, 12), part(date.Day, 31), part(date.Hour, 23), part(date.Minute, 59),
                  part(date.Second, 59));
    return stamp;
}

// Serves one notification. Whatever answers bool is false when an edit failed.
class Sink {
public:
    Sink(EngineRecord& engine, RtfImportState& state, UINT code)
        : engine_(engine), state_(state), code_(code) {}

    bool Route();

    template <class T = int>
    T Value() const {
        if (!value_) value_ = Send(state_.Converter, IXM_GETVALUE);
        return FromParam<T>(*value_);
    }

private:
    bool Forward(HWND pane) const { return Send(pane, SBM_RTFIMPORTITEM, code_) != kRtfReadAborted; }
    bool Skipping() const { return state_.IgnorableDepth > 0 || state_.StyleSheetDepth > 0; }

    void OnBand();
    bool OnShared();
    void OnInformation();
    void OnNesting();
    bool OnFormat();
    bool InsertsPiece() const;
    bool OnContent();
    bool OnBreak();
    void ApplyPage();
    bool BeginEditing();

    EngineRecord& engine_;
    RtfImportState& state_;
    UINT code_;
    mutable std::optional<LRESULT> value_;
};

bool Sink::Route() {
    const Topic topic = TopicOf(code_);
    switch (topic) {
    case Topic::Nothing: break;
    case Topic::Band: OnBand(); break;
    case Topic::StyleSheet: state_.StyleSheetDepth += code_ == IXN_STYLESHEET ? 1 : -1; break;
    case Topic::Shared: return Skipping() || OnShared();
    case Topic::Information:
        if (!Skipping()) OnInformation();
        break;
    case Topic::Nesting:
        if (state_.BandPane) return Forward(state_.BandPane);
        OnNesting();
        break;
    case Topic::Format:
    case Topic::Content:
        if (state_.BandDepth > 1 || state_.StyleSheetDepth > 0) break;
        if (state_.BandDepth == 1) return !state_.BandPane || Forward(state_.BandPane);
        if (Skipping())
            return code_ != IXN_TEXT || state_.Field.AddText(*Value<const RtfRun*>(), state_.IgnorableDepth);
        return BeginEditing() && (topic == Topic::Format ? OnFormat() : OnContent());
    }
    return true;
}

// Only the plain header and footer have a pane to go to.
void Sink::OnBand() {
    const bool begins = (code_ - IXN_HEADER) % 2 == 0;
    if (!begins) {
        if (--state_.BandDepth == 0) state_.BandPane = nullptr;
        return;
    }
    if (++state_.BandDepth > 1 || Skipping()) return;
    ApplyPage();
    if (code_ == IXN_HEADER) state_.BandPane = state_.Panes.Header;
    if (code_ == IXN_FOOTER) state_.BandPane = state_.Panes.Footer;
}

bool Sink::OnShared() {
    for (const HWND pane : {state_.Panes.Header, state_.Panes.Footer})
        if (pane && !Forward(pane)) return false;
    RtfPageValues& page = state_.Page;
    switch (code_) {
    case IXN_FONT: state_.Text.RtfFontMapAdd(*Value<const RtfFontDef*>()); break;
    case IXN_COLORTABLE:
        if (state_.Purpose == ReadPurpose::Load) ColorTableInit(engine_);
        break;
    case IXN_COLOR: state_.Text.AddColor(*Value<const RtfColorDef*>()); break;
    case IXN_DEFTAB: RtfSetDefaultTab(engine_, Value()); break;
    case IXN_PAPERW: page.PaperWidth = Value(); break;
    case IXN_PAPERH: page.PaperHeight = Value(); break;
    case IXN_MARGL: page.Left = std::abs(Value()); break;
    case IXN_MARGR: page.Right = std::abs(Value()); break;
    case IXN_MARGT: page.Top = std::abs(Value()); break;
    case IXN_MARGB: page.Bottom = std::abs(Value()); break;
    }
    return true;
}

void Sink::OnInformation() {
    DocumentInfo& info = engine_.DocInfo;
    const auto setText = [&](DocInfoIndex index) {
        const RtfString& text = *Value<const RtfString*>();
        info.Texts[index] = MbTruncate(UpToNul({text.Text, text.Length}), PagedHeap::kMaxBlockSize - 1);
    };
    switch (code_) {
    case IXN_VERN: info.EngineVersion = Value(); break;
    case IXN_VERSION: info.FormatVersion = Value(); break;
    case IXN_TITLE: setText(kDocTitle); break;
    case IXN_SUBJECT: setText(kDocSubject); break;
    case IXN_OPERATOR: setText(kDocOperator); break;
    case IXN_AUTHOR: setText(kDocAuthor); break;
    case IXN_KEYWORDS: setText(kDocKeywords); break;
    case IXN_DOCCOMM: setText(kDocComment); break;
    case IXN_CREATIM: info.Texts[kDocCreated] = StampOf(*Value<const RtfDate*>()); break;
    case IXN_REVTIM: info.Texts[kDocRevised] = StampOf(*Value<const RtfDate*>()); break;
    case IXN_PRINTIM: info.Texts[kDocPrinted] = StampOf(*Value<const RtfDate*>()); break;
    }
}

void Sink::OnNesting() {
    switch (code_) {
    case IXN_IGNORABLE: ++state_.IgnorableDepth; break;
    case IXN_ENDIGNORABLE: --state_.IgnorableDepth; break;
    case IXN_FLDINST: state_.Field.BeginInstruction(state_.IgnorableDepth); break;
    case IXN_ENDFLDINST: state_.Field.EndInstruction(state_.IgnorableDepth); break;
    }
}

bool Sink::OnFormat() {
    const bool isIndent = code_ == IXN_LI || code_ == IXN_RI || code_ == IXN_FI || code_ == IXN_ABSW;
    if (isIndent) ApplyPage();
    state_.Paragraph.SetFormat(code_, isIndent || code_ == IXN_SL || code_ == IXN_TX ? Value() : 0);
    return true;
}

// An empty run stands before a break, and must not leave that break alone on a line.
bool Sink::InsertsPiece() const {
    if (code_ == IXN_TEXT) {
        const RtfRun& run = *Value<const RtfRun*>();
        return run.Length > 0 && !(run.Flags & kRtfHidden);
    }
    return code_ == IXN_TAB || code_ == IXN_CELL || code_ == IXN_FIELD || code_ == IXN_BITMAP ||
           code_ == IXN_METAFILE;
}

bool Sink::OnContent() {
    ApplyPage();
    if (InsertsPiece() && !state_.Paragraph.MakeRoomForPiece()) return false;
    RtfFieldImport& field = state_.Field;
    switch (code_) {
    case IXN_TEXT: return field.AddText(*Value<const RtfRun*>(), state_.IgnorableDepth);
    case IXN_TAB: return field.FlushResult() && (field.InInstruction() || EditImportText(engine_, "\t"));
    case IXN_CELL: return state_.Text.RtfImportText({}, " ");
    case IXN_BITMAP: return RtfImportBitmap(engine_, *Value<const RtfPicture*>());
    case IXN_METAFILE: return RtfImportMetafile(engine_, *Value<const RtfPicture*>());
    case IXN_FIELD: return field.Begin();
    case IXN_ENDFIELD: return field.End();
    case IXN_FLDRSLT:
    case IXN_ENDFLDRSLT: field.SetInResult(code_ == IXN_FLDRSLT); return true;
    case IXN_FLDMULI: field.SetMultiLine(); return true;
    case IXN_FLDWIDTH: field.SetWidth(Value()); return true;
    case IXN_PNTEXT:
    case IXN_ENDPNTEXT: state_.InParagraphNumber = code_ == IXN_PNTEXT; return true;
    case IXN_PARD:
        if (!state_.InParagraphNumber) state_.Paragraph.ClearTabs();
        return true;
    default: return OnBreak();
    }
}

bool Sink::OnBreak() {
    RtfFieldImport& field = state_.Field;
    RtfParagraphImport& paragraph = state_.Paragraph;
    switch (code_) {
    case IXN_PAR: return field.TakeBreak(code_) || (field.FlushResult() && paragraph.EndParagraph());
    case IXN_LINE: return field.TakeBreak(code_) || paragraph.EndLine();
    case IXN_PAGEBB: return field.IsOpen() || paragraph.EndParagraph();
    case IXN_PAGE: return paragraph.EndPage();
    default: return paragraph.EndLine(); // a table's row
    }
}

// The panes get the page now too, since there may be no content for them.
void Sink::ApplyPage() {
    if (!state_.Page.Pending) return;
    RtfApplyPageSetup(engine_, state_.Page);
    for (const HWND window : {state_.Panes.Header, state_.Panes.Footer})
        if (EngineRecord* pane = window ? EngineOf(window) : nullptr; pane && pane->RtfImport)
            RtfApplyPageSetup(*pane, pane->RtfImport->Page);
}

// Not before the first content, so that input which is no RTF leaves the selection alone.
bool Sink::BeginEditing() {
    if (state_.FirstLineNo) return true;
    if (engine_.StateFlags.SelectionActive) {
        // So that an import which fails can give the selection back without memory.
        if (engine_.SelectionKept) {
            engine_.SelectionKept->SetAside();
            // The parent has moved the selection meanwhile, and what it now holds could not be given back.
            if (!engine_.SelectionKept->IsSetAside()) return false;
        }
        if (EditDeleteSelection(engine_, Undo::Skip) != Deletion::Done) return false;
    }
    UndoClear(engine_);
    state_.FirstLineNo = engine_.CaretLineNo;
    return true;
}

// An item's value is a block of the converter's that fits only the code that it is handing over: to the
// window whose import it serves, which may pass the item on to a pane. A host can send the same messages
// from a notification, or with no import running, and those are left alone. The sender of a WM_COMMAND is
// its child; SBM_RTFIMPORTITEM has none.
bool IsHandedOver(const EngineRecord& engine, const RtfImportState& state, UINT code, HWND sender) {
    if (state.Serving) return false;
    if (sender) return sender == state.Converter && GetParent(sender) == engine.Window;
    const EngineRecord* main = engine.NotifyWnd != engine.Window ? EngineOf(engine.NotifyWnd) : nullptr;
    return main && main->RtfImport && main->RtfImport->Converter == state.Converter &&
           main->RtfImport->Serving == code;
}

} // namespace

LRESULT RtfImportNotify(EngineRecord& engine, UINT code, HWND converter) try {
    if (code == IXN_OPENFAILED) return SBN_READERROR;
    if (code == IXN_NOTRTF) return SBN_LOADFAILED;
    if (!engine.RtfImport) return 0; // a converter that is writing
    RtfImportState& state = *engine.RtfImport;
    if (!IsHandedOver(engine, state, code, converter)) return 0;
    const ScopedValue serving(state.Serving, code);
    Sink sink(engine, state, code);
    if (code == IXN_PROGRESS && state.Progress) state.Progress->ShowPercent(sink.Value());

    // A metafile's bits are the parent's to free, whether it uses them, drops them or lends them to a pane.
    const bool ownsBits = code == IXN_METAFILE && GetParent(state.Converter) == engine.Window;
    const GlobalBlock bits(ownsBits ? sink.Value<const RtfPicture*>()->MetafileBits : nullptr);
    return sink.Route() ? 0 : kRtfReadAborted;
} catch (const std::exception&) {
    return kRtfReadAborted;
}

LRESULT RtfImportForwarded(EngineRecord& pane, UINT code) {
    return RtfImportNotify(pane, code, nullptr);
}

} // namespace qvrtc
