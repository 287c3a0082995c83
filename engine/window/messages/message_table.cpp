/*
 * Joins the Windows and engine message tables into one array indexed by message number, so that
 * finding a row takes a bounds check and a single load.
 */
#include "engine/window/messages/message_table.h"

#include "qvrtc/engine_messages.h"

#include <array>

namespace qvrtc {

const MessageRow* FindMessageRow(UINT id) {
    // Built once, on the first call. It holds pointers into the tables, so these must outlive it.
    static const auto index = [] {
        std::array<const MessageRow*, SBM_FIELDTABLEGROWN + 1> rows{};
        // An id in both tables ends up with the engine's row, as that is stored last. An id above
        // SBM_FIELDTABLEGROWN makes at() throw, so that constant has to stay the highest id.
        for (const auto table : {WindowsMessages(), EngineMessages()})
            for (const MessageRow& row : table) rows.at(row.Id) = &row;
        return rows;
    }();
    // An id inside the range but without a row is null as well, because the array starts out
    // zeroed.
    return id < index.size() ? index[id] : nullptr;
}

} // namespace qvrtc
