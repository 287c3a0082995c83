#include "engine/layout/text/caret_placement.h"

#include "engine/layout/text/caret_state.h"
#include "engine/layout/text/line_metrics.h"
#include "engine/layout/view/batch_update.h"
#include "engine/layout/view/system_caret.h"
#include "engine/storage/line_text.h"
#include "engine/storage/lines.h"
#include "engine/storage/object_runs.h"

#include <algorithm>

namespace qvrtc {
namespace {

void PutCaretLineOnTop(EngineRecord& engine) {
    engine.PageTopLine = engine.CaretLine;
    engine.PageTopLineNo = engine.CaretLineNo;
    engine.PageTopOffset = 0;
    engine.PageTopSkip = 0;
    engine.CaretY = 0;
}

int FirstColumn(const EngineRecord& engine) {
    return FieldIsZeroWidthAt(engine, ReadLine(engine, engine.CaretLine)) ? 1 : 0;
}

} // namespace

void CaretToDocStart(EngineRecord& engine, CaretState state) {
    engine.CaretLine = TextFirstLine(engine);
    engine.CaretLineNo = 0;
    engine.CaretPage = 0;
    engine.CaretColumn = FirstColumn(engine);
    engine.HOffset = 0;
    engine.ViewTop = 0;
    PutCaretLineOnTop(engine);
    CaretUpdateX(engine);
    if (state == CaretState::Refresh) TextSyncCaretState(engine);
}

void CaretToDocEnd(EngineRecord& engine) {
    const LineRecord last = ReadLine(engine, kLastLine);
    engine.CaretLine = kLastLine;
    engine.CaretLineNo = engine.LineCount - 1;
    engine.CaretPage = std::max(engine.PageCount - 1 - last.EndsPage(), 0);
    engine.CaretColumn = LineTextLength(last, kLastLine);
    engine.HOffset = 0;
    engine.ViewTop = std::max<std::int64_t>(engine.TotalHeight - Height(engine.TextRect), 0);
    if (engine.OptionFlags.PageView) {
        PutCaretLineOnTop(engine);
        engine.ViewTop = engine.TotalHeight - last.Height();
    } else if (engine.StateFlags.ScreenValid) {
        engine.CaretY = std::max<int>(engine.TextRect.bottom - last.Height(), 0);
        WndCorrectCaretY(engine);
    }
    CaretUpdateX(engine);
    TextSyncCaretState(engine);
}

void CaretToLineStart(EngineRecord& engine) {
    engine.CaretColumn = FirstColumn(engine);
    if (engine.CaretItemKind == RunMarkedText) {
        const std::size_t opening =
            LineText(engine, ReadLine(engine, engine.CaretLine)).View().find(kMarkOpenByte);
        if (opening != std::string_view::npos) engine.CaretColumn = opening + 1;
    }
    CaretUpdateX(engine);
    TextSyncCaretState(engine);
}

void CaretToLineEnd(EngineRecord& engine) {
    engine.CaretColumn = LineTextLength(engine, engine.CaretLine);
    if (engine.CaretColumn == 0) engine.HOffset = 0;
    CaretUpdateX(engine);
    WndKeepCaretXVisible(engine);
    TextSyncCaretState(engine);
}

} // namespace qvrtc
