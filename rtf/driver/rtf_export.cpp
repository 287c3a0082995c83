#include "rtf/driver/rtf_export.h"

#include "engine/layout/pages/page_geometry.h"
#include "engine/layout/view/status.h"
#include "engine/storage/font_table.h"
#include "qvrtc/engine_messages.h"
#include "resources/engine_ids.h"
#include "rtf/driver/converter_child.h"
#include "rtf/driver/rtf_units.h"
#include "support/dbcs.h"
#include "support/file.h"
#include "support/log_font.h"

#include <algorithm>
#include <charconv>
#include <string>
#include <vector>

namespace qvrtc {
namespace {

// The RTF font number of each font of one window.
using FontNumbers = std::vector<std::uint16_t>;

// By DocInfoIndex.
constexpr UINT kInformationMessages[kDocInfoCount] = {IXM_WRITETITLE,   IXM_WRITESUBJECT,  IXM_WRITEOPERATOR,
                                                      IXM_WRITEAUTHOR,  IXM_WRITEKEYWORDS, IXM_WRITEDOCCOMM,
                                                      IXM_WRITECREATIM, IXM_WRITEREVTIM,   IXM_WRITEPRINTIM};

// A stamp is "yyyy-MM-dd-HH.mm.ss".
RtfDate RtfDateFromText(std::string_view stamp) {
    const auto numberAt = [stamp](std::size_t position, std::size_t digits) {
        const std::string_view field = stamp.substr(std::min(position, stamp.size()), digits);
        std::int32_t number = 0;
        std::from_chars(field.data(), field.data() + field.size(), number);
        return number;
    };
    return {numberAt(0, 4),  numberAt(5, 2),  numberAt(8, 2),
            numberAt(11, 2), numberAt(14, 2), numberAt(17, 2)};
}

struct WrittenFont {
    std::string Face;
    BYTE CharSet;
};

// The character set that the font's bytes are in. A double-byte process keeps all text but symbols in its
// own code page, whatever the font; a single-byte one in the font's, the default one being the process's.
BYTE WrittenCharSet(const DeviceFont& printer) {
    if (RtfWritesSymbols(printer)) return SYMBOL_CHARSET;
    return MbIsMultiByte() ? ProcessCharSet() : FontCharSetOf(printer.LogFont.lfCharSet);
}

class DocumentWriter {
public:
    DocumentWriter(EngineRecord& engine, HWND converter, WORD mode)
        : engine_(engine), converter_(converter), mode_(mode), out_(converter, mode) {}

    // A file gets the whole document, memory the selection.
    bool Write(const char* fileName);

private:
    FontNumbers WndMergeFontTable(HWND window);
    void WriteColorTable();
    void WriteInformation();
    int PaperLength(int printerPaper, int text, int margin, int defaultTwips) const;
    void WritePage();
    void WritePane(HWND pane, const FontNumbers& fonts, UINT begin, UINT end);
    RtfBodyContext Context(const FontNumbers& fonts) const;
    void WriteBody(const FontNumbers& fonts, StatusProgress& progress);

    EngineRecord& engine_;
    HWND converter_;
    WORD mode_;
    RtfChannel out_;
    std::vector<WrittenFont> faces_; // by RTF font number
};

bool DocumentWriter::Write(const char* fileName) {
    out_.Put(IXM_BEGINDOC, fileName);
    if (!out_) return false;
    StatusProgress progress(engine_, IDS_SAVING);
    out_.Put(IXM_WRITEDEFF, 0);

    const bool hasPanes = engine_.PaneFlags.HasPanes;
    out_.Put(IXM_WRITEFONTTABLE);
    const FontNumbers bodyFonts = WndMergeFontTable(engine_.Window);
    const FontNumbers headerFonts = WndMergeFontTable(hasPanes ? engine_.HeaderPane : nullptr);
    const FontNumbers footerFonts = WndMergeFontTable(hasPanes ? engine_.FooterPane : nullptr);
    out_.Put(IXM_ENDFONTTABLE);

    WriteColorTable();
    WriteInformation();
    WritePage();
    if (hasPanes && mode_ == IXM_MODE_FILE) {
        WritePane(engine_.HeaderPane, headerFonts, IXM_WRITEHEADER, IXM_ENDHEADER);
        WritePane(engine_.FooterPane, footerFonts, IXM_WRITEFOOTER, IXM_ENDFOOTER);
    }
    WriteBody(bodyFonts, progress);
    out_.Put(IXM_ENDDOC);
    return static_cast<bool>(out_);
}

// Writes the fonts that no window before this one had. A pane's table is read directly, because
// SBM_GETFONTENTRY names the face that the printer substitutes, not the one that the user chose. A face in
// two character sets is two fonts, since their bytes stand for other letters.
FontNumbers DocumentWriter::WndMergeFontTable(HWND window) {
    FontNumbers numbers;
    EngineRecord* source = window ? EngineOf(window) : nullptr;
    if (!source) return numbers;
    for (const FontEntry& entry : source->Store.Fonts) {
        const DeviceFont& printer = FontGetCache(*source, numbers.size()).Printer;
        const BYTE charSet = WrittenCharSet(printer);
        const auto known = std::ranges::find_if(faces_, [&](const WrittenFont& font) {
            return font.CharSet == charSet && MbEqualsNoCase(font.Face, entry.Face);
        });
        const int number = known - faces_.begin();
        if (known == faces_.end()) {
            const RtfFontDef definition{number, RtfFamilyOf(printer.LogFont.lfPitchAndFamily),
                                        entry.Face.size(), entry.Face.data(), charSet};
            out_.Put(IXM_WRITEFONT, &definition);
            faces_.push_back({entry.Face, charSet});
        }
        numbers.push_back(number);
    }
    return numbers;
}

void DocumentWriter::WriteColorTable() {
    if (engine_.Store.ColorTable.empty()) return;
    out_.Put(IXM_WRITECOLORTABLE);
    std::int32_t index = 0;
    for (const COLORREF color : engine_.Store.ColorTable) {
        const RtfColorDef entry{index++, color};
        out_.Put(IXM_WRITECOLOR, &entry);
    }
    out_.Put(IXM_ENDCOLORTABLE);
}

void DocumentWriter::WriteInformation() {
    out_.Put(IXM_WRITEINFO);
    for (std::size_t index = 0; index < kDocInfoCount; ++index) {
        const auto& text = engine_.DocInfo.Texts[index];
        if (!text) continue;
        if (index < kDocCreated) {
            const RtfString string{text->size(), text->data()};
            out_.Put(kInformationMessages[index], &string);
        } else if (!text->empty()) { // an empty date would come back as the year 0
            const RtfDate date = RtfDateFromText(*text);
            out_.Put(kInformationMessages[index], &date);
        }
    }
    out_.Put(IXM_WRITEVERSION, engine_.DocInfo.FormatVersion);
    out_.Put(IXM_WRITEVERN, engine_.DocInfo.EngineVersion);
    out_.Put(IXM_ENDINFO);
}

// A reader gets the text's size from the paper less its margins, and takes no margin as negative. So where
// there is no printer, or the text does not fit its paper, the paper is made to fit the text.
int DocumentWriter::PaperLength(int printerPaper, int text, int margin, int defaultTwips) const {
    if (printerPaper > 0 && printerPaper >= margin + text) return printerPaper;
    return text > 0 ? text + 2 * margin : MulDiv(defaultTwips, engine_.UnitsPerInch, kTwipsPerInch);
}

void DocumentWriter::WritePage() {
    const SIZE paper = PrnGetPhysPageSize(engine_);
    const int width = PaperLength(paper.cx, engine_.TextWidth, engine_.LeftMargin, kRtfDefaultPaper.cx);
    const int height = PaperLength(paper.cy, engine_.TextHeight, engine_.TopMargin, kRtfDefaultPaper.cy);
    const std::pair<UINT, int> lengths[] = {
        {IXM_WRITEPAPERW, width},
        {IXM_WRITEPAPERH, height},
        {IXM_WRITEMARGL, engine_.LeftMargin},
        {IXM_WRITEMARGR, engine_.TextWidth == 0 ? 0 : width - engine_.TextWidth - engine_.LeftMargin},
        {IXM_WRITEMARGT, engine_.TopMargin},
        {IXM_WRITEMARGB, engine_.TextHeight == 0 ? 0 : height - engine_.TextHeight - engine_.TopMargin},
        {IXM_WRITEDEFTAB, engine_.DefaultTab},
    };
    for (const auto& [message, length] : lengths) out_.Put(message, DocToTwips(engine_, length));
}

RtfBodyContext DocumentWriter::Context(const FontNumbers& fonts) const {
    return {.Converter = converter_, .FontNumbers = fonts.data(), .Mode = mode_, .Flags = kRtfBodyEverything};
}

void DocumentWriter::WritePane(HWND pane, const FontNumbers& fonts, UINT begin, UINT end) {
    if (fonts.empty()) return; // the pane could not be created
    const RtfBodyContext context = Context(fonts);
    out_.Put(begin);
    if (out_ && !Send(pane, SBM_WRITERTFBODY, 0, &context)) out_.Fail();
    out_.Put(end);
}

void DocumentWriter::WriteBody(const FontNumbers& fonts, StatusProgress& progress) {
    RtfBodyContext context = Context(fonts);
    if (mode_ == IXM_MODE_MEMORY) {
        context.Flags |= kRtfBodySelectionOnly;
        context.AnchorColumn = engine_.Sel.Anchor.Column;
        context.AnchorLine = engine_.Sel.Anchor.Line;
        context.EndColumn = engine_.Sel.End.Column;
        context.EndLine = engine_.Sel.End.Line;
    }
    if (out_ && !RtfWriteBody(engine_, context, &progress)) out_.Fail();
}

bool RtfWriteDocument(EngineRecord& engine, HWND converter, WORD mode, const char* fileName) {
    const ScopedValue converting(engine.RtfWnd, converter);
    return converter && DocumentWriter(engine, converter, mode).Write(fileName);
}

} // namespace

TransferResult RtfWriteFile(EngineRecord& engine, const char* fileName) {
    const OwnedWindow converter = RtfCreateConverter(engine);
    if (RtfWriteDocument(engine, converter.Get(), IXM_MODE_FILE, fileName)) return TransferResult::Done;
    // The converter cannot say why it failed, so the target is tried here: only after a failure, to spare
    // every save that succeeds, and without creating it, which would empty the file that the save has kept.
    const HostFile probe(fileName, OF_READWRITE);
    return !probe && probe.InUse() ? TransferResult::SharingViolation : TransferResult::WriteError;
}

HGLOBAL RtfCopyToMemory(EngineRecord& engine) {
    const OwnedWindow converter = RtfCreateConverter(engine);
    if (!RtfWriteDocument(engine, converter.Get(), IXM_MODE_MEMORY, nullptr)) return nullptr;
    return Send<HGLOBAL>(converter.Get(), IXM_GETVALUE); // still that of IXN_MEMORYDONE
}

} // namespace qvrtc
