/*
 * Brings a scroll bar into line with the engine's position, whether the window owns the bar or the
 * parent does. Either way the present position is asked for first, and nothing is set when it
 * already agrees.
 */
#include "engine/layout/view/scroll_bars.h"

#include "engine/core/engine_record.h"

namespace qvrtc {
namespace {

void SyncOwnBar(const EngineRecord& engine, int bar, int position) {
    if (GetScrollPos(engine.Window, bar) != position) SetScrollPos(engine.Window, bar, position, TRUE);
}

void SyncParentBar(EngineRecord& engine, WORD ask, WORD tell, std::uint16_t& detail, int position) {
    // Only low words are compared, as `detail` holds 16 bits.
    if (LOWORD(WndNotifyParent(engine, ask)) == LOWORD(position)) return;
    // Must be filled in before the parent is told.
    detail = LOWORD(position);
    WndNotifyParent(engine, tell);
}

} // namespace

void ScrollSyncVertBar(EngineRecord& engine) {
    // 64 bits keep the multiplication from overflowing.
    const std::int64_t line = engine.OptionFlags.PageView ? engine.PageTopLineNo : engine.CaretLineNo;
    const int position =
        engine.LineCount > 1 ? static_cast<int>(line * kVScrollRange / (engine.LineCount - 1)) : 0;
    if (engine.StateFlags.OwnVScrollBar)
        SyncOwnBar(engine, SB_VERT, position);
    else if (engine.ParentVScroll)
        SyncParentBar(engine, SBN_GETVSCROLLPOS, SBN_SETVSCROLLPOS, engine.Notify.VPos, position);
}

void ScrollSyncHorzBar(EngineRecord& engine) {
    if (engine.StateFlags.OwnHScrollBar)
        SyncOwnBar(engine, SB_HORZ, engine.HOffset);
    else if (engine.ParentHScroll)
        SyncParentBar(engine, SBN_GETHSCROLLPOS, SBN_SETHSCROLLPOS, engine.Notify.HPos, engine.HOffset);
}

} // namespace qvrtc
