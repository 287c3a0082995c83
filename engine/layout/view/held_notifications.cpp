#include "engine/layout/view/held_notifications.h"

#include "engine/storage/font_table.h"
#include "engine/storage/record_pool.h"
#include "engine/storage/tab_list.h"
#include "support/dbcs.h"
#include "support/global_memory.h"

#include <utility>

namespace qvrtc {

void WndNotifyFontChange(EngineRecord& engine, const FontEntry& was, const FontEntry& is) {
    if (&was == &is) return;
    if (!MbEqualsNoCase(was.Face, is.Face))
        WndNotifyParent(engine, SBN_FONTFACECHANGE);
    else if (was.Size != is.Size)
        WndNotifyParent(engine, SBN_FONTSIZECHANGE);
}

void WndNotifyParaFormat(EngineRecord& engine, RecordRef line) {
    if (engine.StateFlags.NotifySuspended) {
        engine.Held.ParaFormat = true;
        return;
    }
    const GlobalBlock copy = TabCopyForFormat(engine, ReadLine(engine, line));
    const GlobalView<const TabList> format(copy);
    if (!format) return;
    const ScopedValue lent(engine.Notify.ParaFormat, format.data());
    WndNotifyParent(engine, SBN_PARAFORMAT);
}

void WndNotifyParaFormat(EngineRecord& engine) {
    WndNotifyParaFormat(engine, engine.CaretLine);
}

void WndFlushNotifications(EngineRecord& engine) {
    engine.StateFlags.NotifySuspended = false;
    const HeldNotifications held = std::exchange(engine.Held, {});
    if (held.ParaFormat) WndNotifyParaFormat(engine);
    if (held.CharStyle) WndNotifyParent(engine, SBN_CHARSTYLECHANGE);
    if (held.Align) WndNotifyParent(engine, SBN_ALIGNCHANGE);
    if (held.Spacing) WndNotifyParent(engine, SBN_SPACINGCHANGE);
    if (held.FontFace || held.FontSize)
        WndNotifyParent(engine, held.FontFace ? SBN_FONTFACECHANGE : SBN_FONTSIZECHANGE);
    if (engine.TypeAheadCount == 0 && std::exchange(engine.OptionFlags.PositionPending, false))
        WndNotifyParent(engine, SBN_POSITIONEND);
}

void WndDropHeldChanges(EngineRecord& engine) {
    engine.Held = {.ParaFormat = engine.Held.ParaFormat};
}

} // namespace qvrtc
