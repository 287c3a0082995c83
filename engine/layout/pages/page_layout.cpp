#include "engine/layout/pages/page_layout.h"

#include "engine/layout/pages/page_geometry.h"
#include "engine/layout/pages/pagination.h"
#include "engine/layout/text/caret_placement.h"
#include "engine/layout/text/line_metrics.h"
#include "engine/layout/text/reformat.h"
#include "engine/layout/view/batch_update.h"
#include "engine/layout/view/held_notifications.h"
#include "engine/layout/view/repaint.h"
#include "engine/storage/lines.h"

#include <algorithm>

namespace qvrtc {
namespace {

// Messages and files give the page values 16 bits.
int FitToWord(int length) {
    return std::clamp(length, INT16_MIN, UINT16_MAX);
}

void StoreX(const EngineRecord& engine, int length, int& docValue, int& deviceValue) {
    docValue = FitToWord(length);
    deviceValue = FitToWord(DocToDeviceX(engine, docValue));
}

void StoreY(const EngineRecord& engine, int length, int& docValue, int& deviceValue) {
    docValue = FitToWord(length);
    deviceValue = FitToWord(DocToDeviceY(engine, docValue));
}

void StoreTextWidth(EngineRecord& engine, int width) {
    if (width == 0)
        WndStoreTextWidthPixels(engine, engine.TextRect.right);
    else
        StoreX(engine, width, engine.TextWidth, engine.DevTextWidth);
    WndSettleTextArea(engine);
}

void FollowTextWidth(EngineRecord& engine) {
    WndNotifyParaFormat(engine);
    if (engine.ViewFlags.WordWrap) {
        WndReformatAll(engine);
    } else {
        // Lines that are not aligned left move with the right edge.
        CaretUpdateX(engine);
        WndRepaint(engine);
    }
    PaginateInvalidateFrom(engine, 0);
}

// A stop's device position is the true one.
void RescaleTabStops(EngineRecord& engine) {
    HeapHandle done = 0;
    for (const PlacedLine& line : LinesOf(engine)) {
        if (!line.Has(LineHasTabList) || !line.TabList || line.TabList == done) continue;
        done = line.TabList;
        const HeapLock<TabList> list(*engine.Heap, line.TabList);
        for (TabItem& item : list->Items()) item.DocPosition = DeviceToDocX(engine, item.Position);
    }
}

ReformatResult FitAllLinesUnseen(EngineRecord& engine) {
    const ScopedValue wrapping(engine.ViewFlags.WordWrap, true);
    const ScopedValue frozen(engine.StateFlags.ScreenValid, false);
    CaretToDocStart(engine, CaretState::Leave);
    return LayoutReformatAll(engine);
}

} // namespace

void WndSetLeftMargin(EngineRecord& engine, int left) {
    StoreX(engine, left, engine.LeftMargin, engine.DevLeftMargin);
}

void WndSetTopMargin(EngineRecord& engine, int top) {
    StoreY(engine, top, engine.TopMargin, engine.DevTopMargin);
    PaginateInvalidateFrom(engine, 0);
}

void WndSetMargins(EngineRecord& engine, int left, int top) {
    WndSetLeftMargin(engine, left);
    WndSetTopMargin(engine, top);
    WndMarkModified(engine);
}

void WndSetTextHeight(EngineRecord& engine, int height) {
    StoreY(engine, height, engine.TextHeight, engine.DevTextHeight);
    WndSettleTextArea(engine);
    PaginateInvalidateFrom(engine, 0);
}

void WndSetTextWidth(EngineRecord& engine, int width) {
    StoreTextWidth(engine, width);
    FollowTextWidth(engine);
}

void WndSetTextWidthPixels(EngineRecord& engine, int pixels) {
    WndStoreTextWidthPixels(engine, pixels ? pixels : engine.TextRect.right);
    FollowTextWidth(engine);
}

void WndSetTextArea(EngineRecord& engine, int width, int height) {
    StoreTextWidth(engine, width);
    if (height != 0) WndSetTextHeight(engine, height);
    FollowTextWidth(engine);
    WndMarkModified(engine);
}

// A margin in the unprintable border counts from the border's edge, on the right as on the left, so that the
// lines end where the printer can still print them.
void WndSetRightBottomMargins(EngineRecord& engine, int right, int bottom) {
    const SIZE paper = PrnGetPhysPageSize(engine);
    const SIZE offset = PrnGetPrintingOffset(engine), printable = PrnGetPrintableSize(engine);
    int left = engine.LeftMargin;
    if (printable.cx > 0) {
        left = std::max<int>(left, offset.cx);
        right = std::max<int>(right, paper.cx - offset.cx - printable.cx);
    }
    const int width = paper.cx - left - right;
    const int height = paper.cy - engine.TopMargin - bottom;
    if (paper.cx > 0 && width > 0 && height > 0) WndSetTextArea(engine, width, height);
}

void WndStoreTextWidthPixels(EngineRecord& engine, int pixels) {
    engine.DevTextWidth = FitToWord(ConvertLength(FitToWord(pixels), PrnGetSetup(engine).ScaleX, kUnitScale));
    // A pane that is not shown has no width: it takes the body's, on whose pages it is printed.
    const EngineRecord* body =
        engine.NotifyWnd && engine.NotifyWnd != engine.Window ? EngineOf(engine.NotifyWnd) : nullptr;
    if (engine.DevTextWidth < 1 && body) engine.DevTextWidth = body->DevTextWidth;
    engine.TextWidth = FitToWord(DeviceToDocX(engine, engine.DevTextWidth));
}

void WndSettleTextArea(EngineRecord& engine) {
    if (engine.DevTextWidth < 1) WndStoreTextWidthPixels(engine, engine.TextRect.right);
    PrnSupplyTextHeight(engine);
}

void WndSetUnits(EngineRecord& engine, unsigned unitsPerInch) {
    if (unitsPerInch == 0 || unitsPerInch > UINT16_MAX ||
        static_cast<int>(unitsPerInch) == engine.UnitsPerInch)
        return;
    const WaitCursor wait;
    WndRescalePage(engine, unitsPerInch);
    RescaleTabStops(engine);
    WndNotifyParaFormat(engine);
}

void WndRescalePage(EngineRecord& engine, unsigned unitsPerInch) {
    for (int* value :
         {&engine.TextWidth, &engine.TextHeight, &engine.DefaultTab, &engine.LeftMargin, &engine.TopMargin})
        *value = FitToWord(ConvertLength(*value, unitsPerInch, engine.UnitsPerInch));
    engine.UnitsPerInch = static_cast<int>(unitsPerInch);
}

void WndReformatAll(EngineRecord& engine) {
    if (!engine.CanEdit()) return;
    const WaitCursor wait;
    const int oldHOffset = engine.HOffset;
    if (FitAllLinesUnseen(engine) == ReformatResult::Failed) {
        engine.StateFlags.Editable = false;
        WndNotifyParent(engine, SBN_FAILED);
    }
    CaretToDocStart(engine);
    WndRefreshView(engine, oldHOffset);
}

} // namespace qvrtc
