/*
 * Turns the lines of an engine window, or the selected part of them, into writer messages for the
 * converter. RtfWriteBody builds a BodyWriter and runs it; for each line that is not left out it
 * sends the paragraph format, then the runs, then whatever break the line needs. The messages go
 * through one RtfChannel, which drops everything after a failure, so the methods don't check each
 * Put and Write reports the outcome at the end. The tab list written last is remembered from line
 * to line and has to be forgotten whenever \pard is sent.
 */
#include "rtf/driver/body_writer.h"

#include "engine/layout/view/status.h"
#include "engine/storage/blocks.h"
#include "engine/storage/field_table.h"
#include "engine/storage/font_table.h"
#include "engine/storage/line_text.h"
#include "engine/storage/lines.h"
#include "engine/storage/object_records.h"
#include "engine/storage/runs.h"
#include "engine/storage/tab_list.h"
#include "rtf/driver/rtf_units.h"
#include "support/arithmetic.h"
#include "support/dib.h"
#include "support/log_font.h"
#include "support/resolution.h"

#include <algorithm>
#include <new>
#include <optional>
#include <string>

namespace qvrtc {
namespace {

constexpr int kHalfPointsPerInch = 144;

// By Alignment.
constexpr UINT kAlignmentMessages[] = {IXM_WRITEQL, IXM_WRITEQR, IXM_WRITEQC, IXM_WRITEQJ};

// The run points at the text without copying it, so the characters have to stay alive until the
// Put that sends the run has returned.
RtfRun WithText(RtfRun run, std::string_view text) {
    run.Text = text.data();
    run.Length = text.size();
    return run;
}

// 0 stands for the natural size.
int ScalePercent(int shown, int natural) {
    // A picture shown 300 wide with a natural width of 200 gives 150. WritePicture puts the shown
    // size in place of a missing natural one, so natural is 0 only when shown is too, and the
    // comparison answers before the division.
    return shown == natural ? 0 : MulDiv(shown, 100, natural);
}

class BodyWriter {
public:
    BodyWriter(EngineRecord& engine, const RtfBodyContext& context);

    bool Write(StatusProgress* progress);

private:
    bool IsLeftOut(const LineRecord& line) const;
    void WriteLine(const PlacedLine& line);
    bool WriteParagraphFormat(const LineRecord& line);
    void WriteTabList(std::span<const TabItem> items);
    void WriteRuns(const PlacedLine& line);
    void WriteBreak(const PlacedLine& line, bool endsParagraph);
    void WritePicture(const PictureObject& object);
    void WriteField(const RunRecord& run);
    RtfRun RtfFillRunFormat(CharAttributes attributes);

    EngineRecord& engine_;
    RtfChannel out_;
    std::span<const std::uint16_t> fontNumbers_; // the parent may add fonts while it hears of the progress
    bool everything_;
    bool selectionOnly_;
    TextPosition first_;
    TextPosition last_;
    // The list the reader has in force for the current paragraph, 0 for none. It spares lines that
    // share a list from repeating it.
    HeapHandle writtenTabList_ = 0;
};

BodyWriter::BodyWriter(EngineRecord& engine, const RtfBodyContext& context)
    : engine_(engine), out_(context.Converter, context.Mode),
      fontNumbers_(context.FontNumbers, engine.Store.Fonts.size()),
      everything_(context.Flags & kRtfBodyEverything),
      selectionOnly_(context.Flags & kRtfBodySelectionOnly), last_{engine.LineCount - 1, kMaxLineLength} {
    // Without a selection the range runs to the end of the last line; its column is a mere upper
    // limit, which WriteRuns cuts to the length of the line.
    if (!selectionOnly_) return;
    const SelectionState selection{{static_cast<int>(context.AnchorLine), context.AnchorColumn},
                                   {static_cast<int>(context.EndLine), context.EndColumn}};
    first_ = selection.First();
    last_ = selection.Last();
}

bool BodyWriter::Write(StatusProgress* progress) {
    // Paragraph properties start from their defaults, which agrees with writtenTabList_ starting
    // at 0.
    out_.Put(IXM_WRITEPARD);
    for (const PlacedLine& line : LinesOf(engine_, TextFindLine(engine_, first_.Line), first_.Line)) {
        if (!out_ || line.Number > last_.Line) break;
        if (!IsLeftOut(line)) WriteLine(line);
        if (progress) progress->Advance(line.Number - first_.Line + 1, last_.Line - first_.Line + 1);
    }
    return static_cast<bool>(out_);
}

bool BodyWriter::IsLeftOut(const LineRecord& line) const {
    if (everything_) return false;
    // The option brings back hidden paragraphs but not lines with LineHidden; those go out with
    // everything_ alone.
    return line.Has(LineHidden) || (line.Has(LineHiddenPara) && !engine_.OptionFlags.ShowHiddenParas);
}

void BodyWriter::WriteLine(const PlacedLine& line) {
    const bool hasEndMarker = WriteParagraphFormat(line);
    WriteRuns(line);

    // A selection ends inside its last line, in front of whatever ends that line.
    const bool isLast = line.Number == last_.Line;
    // A wrapped line that has text and no end marker gets no break, so its words run on into the
    // next line and readers wrap them anew. A soft wrap that does need a break becomes \line,
    // which keeps the paragraph open.
    if (!isLast && (line.Has(LineHardEnd) || hasEndMarker || line.UsedLen == 0))
        WriteBreak(line, !line.Has(LineSoftWrap));
    // When the whole text is written, the last line keeps its page break although it gets no
    // paragraph break.
    if (line.Has(LinePageBreak) && !(isLast && selectionOnly_)) out_.Put(IXM_WRITEPAGE);
}

// True when it brought an end marker, which ends the paragraph with this line.
bool BodyWriter::WriteParagraphFormat(const LineRecord& line) {
    out_.Put(kAlignmentMessages[static_cast<int>(line.Align())]);
    // Single spacing sends nothing, as it is what \pard leaves in force.
    if (line.LineSpacing() == Spacing::OneAndHalf) out_.Put(IXM_WRITESL, kRtfOneAndHalfLines);
    if (line.LineSpacing() == Spacing::Double) out_.Put(IXM_WRITESL, kRtfTwoLines);

    const HeapHandle list = line.Has(LineHasTabList) ? line.TabList : 0;
    // The exchange records this line's list even when nothing is sent. A line with the same list
    // as the one before returns here, and so reports no end marker either.
    if (std::exchange(writtenTabList_, list) == list || list == 0) return false;
    const LineTabs tabs(engine_, line);
    WriteTabList(tabs.Items());
    return std::ranges::count(tabs.Items(), TabKind::EndMarker, &TabItem::Kind) > 0;
}

void BodyWriter::WriteTabList(std::span<const TabItem> items) {
    const auto left = std::ranges::find(items, TabKind::LeftIndent, &TabItem::Kind);
    // Looked up ahead of the loop, since a first-line indent may stand before the left indent in
    // the list. With the left indent at 500 and the first line at 200, \li gets 500 and \fi gets
    // -300.
    const int leftIndent = left == items.end() ? 0 : left->DocPosition;
    bool leftDue = left != items.end();
    const auto putLength = [this](UINT message, std::int64_t length) {
        out_.Put(message, DocToTwips(engine_, Saturate<int>(length)));
    };

    for (const TabItem& item : items) {
        const std::int64_t position = item.DocPosition;
        if (item.Kind == TabKind::RightIndent) {
            // \ri is measured from the right edge of the text: a position of 5500 in a width of
            // 6000 gives 500.
            putLength(IXM_WRITERI, engine_.TextWidth - position);
        } else if (IsIndent(item.Kind)) {
            // \fi counts from the left indent, so that has to come first.
            if (std::exchange(leftDue, false)) putLength(IXM_WRITELI, leftIndent);
            if (item.Kind == TabKind::FirstIndent) putLength(IXM_WRITEFI, position - leftIndent);
        } else {
            // The kind of a tab stop has to come before the \tx it applies to. A left-aligned stop
            // has no such word.
            if (item.Kind == TabKind::Right) out_.Put(IXM_WRITETQR);
            if (item.Kind == TabKind::Decimal) out_.Put(IXM_WRITETQDEC);
            if (item.Kind == TabKind::Center) out_.Put(IXM_WRITETQC);
            putLength(IXM_WRITETX, position);
        }
    }
}

void BodyWriter::WriteRuns(const PlacedLine& line) {
    const int length = LineTextLength(line, line.Ref);
    const int from = line.Number == first_.Line ? first_.Column : 0;
    const int to = line.Number == last_.Line ? std::min(last_.Column, length) : length;
    // This also covers a selection that ends at column 0 of its last line.
    if (from >= to) return;

    const LineText text(engine_, line);
    for (const PlacedRun& run : RunsOf(engine_, line)) {
        const int start = std::max(run.Start, from);
        // Cuts the run to the wanted columns. With columns 5 to 12 wanted, a run from 8 to 15
        // starts at 8 and gives 4 characters; a run outside them gives a count of 0 or less.
        const int count = std::min(run.End(), to) - start;
        if (count <= 0) continue;
        // A field or picture goes out whole as soon as the range touches it. Just tabs and text
        // are cut to count, and objects of other kinds are passed over.
        if (run.IsField()) {
            WriteField(run);
        } else if (run.IsPicture()) {
            WritePicture(ReadBlock<PictureObject>(engine_, run.Object));
        } else if (run.Type == RunTab) {
            const RtfRun format = RtfFillRunFormat(run.Attributes);
            for (int i = 0; i < count; ++i) out_.Put(IXM_WRITETAB, &format);
        } else if (!run.IsObject()) {
            const RtfRun piece = WithText(RtfFillRunFormat(run.Attributes), text.View().substr(start, count));
            out_.Put(IXM_WRITETEXT, &piece);
        }
    }
}

void BodyWriter::WriteBreak(const PlacedLine& line, bool endsParagraph) {
    // An empty line has nothing else to carry its format.
    const bool empty = line.UsedLen == 0 && line.FirstRun != kNoRun;
    const RtfRun format =
        empty ? RtfFillRunFormat(RunAttributes(engine_, ReadRun(engine_, line.FirstRun))) : RtfRun{};
    out_.Put(endsParagraph ? IXM_WRITEPAR : IXM_WRITELINE, empty ? &format : nullptr);
    if (!endsParagraph) return;
    // \pard stops the next paragraph from inheriting this one's format. It clears the tabs too, so
    // the remembered list must go with it, or a next paragraph with the same list would lose its
    // tabs. After \line the paragraph goes on and both stay.
    out_.Put(IXM_WRITEPARD);
    writtenTabList_ = 0;
}

void BodyWriter::WritePicture(const PictureObject& object) {
    // Sizes are taken as screen pixels: at 96 dpi a width of 192 becomes a goal of 2880 twips.
    const SIZE dpi = ResolutionOf(ScreenDC(engine_));
    const int width = object.NaturalWidth ? object.NaturalWidth : object.Width;
    const int height = object.NaturalHeight ? object.NaturalHeight : object.Height();
    // Owns the handle that the message borrows, so it has to live until the Put is done.
    const Bitmap bitmap = object.Metafile ? Bitmap() : DibToBitmap(object.Dib);
    const RtfPicture picture{
        .Bitmap = bitmap.Get(),
        .Metafile = object.Metafile,
        .GoalWidth = ConvertLength(width, kTwipsPerInch, dpi.cx),
        .GoalHeight = ConvertLength(height, kTwipsPerInch, dpi.cy),
        .PicWidth = ConvertLength(width, kUnitsMetric, dpi.cx),
        .PicHeight = ConvertLength(height, kUnitsMetric, dpi.cy),
        .ScaleX = ScalePercent(object.Width, width),
        .ScaleY = ScalePercent(object.Height(), height),
    };
    // An object with neither is skipped, because a message that fails would end the whole export.
    if (object.Metafile || object.Dib)
        out_.Put(object.Metafile ? IXM_WRITEMETAFILE : IXM_WRITEPICT, &picture);
}

void BodyWriter::WriteField(const RunRecord& run) {
    // The lock has to last for the whole method, as text points into the field.
    const HeapLock<const FieldObject> field(*engine_.Heap, run.Object);
    if (!everything_ && !field->IsVisible()) return;
    const std::string_view text = field->Text();
    // Stays unset for an input field without data in the table, which then gets no result at all.
    // An empty value still sends an empty result.
    std::optional<std::string_view> value;
    if (!field->IsInput())
        value = field->Width != 0 ? text : "";
    else if (const std::string* data = FieldTableGetData(engine_, run.Type))
        value = *data;

    // The instruction is words, which readers would take for symbols in a symbol font. There it goes in the
    // document's font, where a value goes with it that brings the field's look to readers.
    const RtfRun format = RtfFillRunFormat(field->Attributes);
    RtfRun instructionFormat = format;
    if (value && !value->empty() && RtfWritesSymbols(FontGetCache(engine_, field->Attributes.Font).Printer))
        instructionFormat.Font = fontNumbers_[0];
    const auto putPart = [&](UINT message, const RtfRun& look, std::string_view part) {
        const RtfRun written = WithText(look, part);
        out_.Put(message, &written);
    };

    out_.Put(IXM_WRITEFIELD);
    if (field->IsMultiLine()) out_.Put(IXM_WRITEFLDMULI);
    if (field->Has(FieldAttrOwnWidth))
        out_.Put(IXM_WRITEFLDWIDTH, ConvertLength(field->Width, kTwipsPerInch, PrnGetSetup(engine_).DpiX));
    if (field->IsInput()) {
        // The name goes without the braces around it.
        putPart(IXM_WRITEFLDINST, instructionFormat, text.size() < 2 ? "" : text.substr(1, text.size() - 2));
    } else {
        // Other fields are named by number, so a run of type 7 would give SBF7.
        putPart(IXM_WRITEFLDINST, instructionFormat, "SBF" + std::to_string(run.Type));
    }
    if (value) putPart(IXM_WRITEFLDRSLT, format, *value);
    out_.Put(IXM_ENDFIELD);
}

RtfRun BodyWriter::RtfFillRunFormat(CharAttributes attributes) {
    // A font without a number, such as one added since the writer was made, falls back to the
    // first font for number, size and style alike.
    const int font = attributes.Font < fontNumbers_.size() ? attributes.Font : 0;
    const FontEntry& entry = FontGetEntry(engine_, font);
    RtfRun run{.Font = fontNumbers_[font], .Size = entry.Size / 2, .Color = attributes.Color};
    for (const auto& [flag, style] : kRtfStyles)
        if (entry.Style & style) run.Flags |= flag;

    if (attributes.Style & (kStyleSubscript | kStyleSuperscript)) {
        const TEXTMETRICA& metrics = FontGetCache(engine_, font).Printer.Metrics;
        // The shift is half the ascent less the internal leading, in printer pixels. An ascent of
        // 100 with a leading of 20 gives 30 pixels, or 14 half-points at 300 dpi. The minimum of 1
        // also catches a negative result.
        const int pixels = metrics.tmAscent / 2 - metrics.tmInternalLeading;
        // A shift of 0 would read back as ordinary text.
        const int shift = std::max(ConvertLength(pixels, kHalfPointsPerInch, PrnGetSetup(engine_).DpiY), 1);
        if (attributes.Style & kStyleSubscript)
            run.Lower = shift;
        else
            run.Raise = shift;
    }
    return run;
}

} // namespace

bool RtfWritesSymbols(const DeviceFont& printer) {
    return ShowsSymbols(printer.Metrics) || printer.LogFont.lfCharSet == SYMBOL_CHARSET;
}

// Running out of memory is reported like a failed message. What was sent before that stays with
// the converter.
bool RtfWriteBody(EngineRecord& engine, const RtfBodyContext& context, StatusProgress* progress) try {
    return BodyWriter(engine, context).Write(progress);
} catch (const std::bad_alloc&) {
    return false;
}

} // namespace qvrtc
