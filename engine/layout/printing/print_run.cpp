#include "engine/layout/printing/print_run.h"

namespace qvrtc {
namespace {

void LoadLine(EngineRecord& engine, RecordRef line) {
    PrintRun& run = *engine.Page.Run;
    run.Line = *LinesOf(engine, line, engine.Page.Cursor.LineNumber);
    run.Revision = engine.Pagination.Revision;
    run.Size = PageLineHeight(engine, run.Line);
    run.Layout.reset();
}

} // namespace

void PrintItem::Reset(const PrintJobRecord& record, std::string_view text, std::vector<INT> widths) {
    bytes_.assign(reinterpret_cast<const char*>(&record), sizeof record).append(text);
    widths_ = std::move(widths);
    (*this)->Count = text.size();
    (*this)->Widths = widths_.empty() ? nullptr : widths_.data();
}

bool PrintFindLine(EngineRecord& engine) {
    const PrintRun& run = *engine.Page.Run;
    const int lineNo = engine.Page.Cursor.LineNumber;
    if (engine.Destroyed || lineNo >= engine.LineCount) return false;
    if (run.Revision != engine.Pagination.Revision || run.Line.Number != lineNo)
        LoadLine(engine, TextFindLine(engine, lineNo));
    return true;
}

void PrintNextLine(EngineRecord& engine) {
    PageCursor& cursor = engine.Page.Cursor;
    ++cursor.LineNumber;
    cursor.LineColumn = 0;
    cursor.Stage = LineStage::New;
    if (const PlacedLine& line = engine.Page.Run->Line; !line.IsLast()) LoadLine(engine, line.Next);
}

} // namespace qvrtc
