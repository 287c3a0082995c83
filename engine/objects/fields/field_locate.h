#pragma once

#include "engine/objects/fields/field_id_list.h"

#include <cstdint>
#include <optional>

namespace qvrtc {

struct EngineRecord;

struct FoundField {
    FieldId Id = 0;
    int Column = 0;
    int LineNo = 0;
};

// The nearest field after or before the caret, not counting the one that it stands on. A null list accepts
// every id. The caret stays where it is.
std::optional<FoundField> FieldLocate(EngineRecord& engine, const FieldIdList& ids, FieldLocateFlags flags);

} // namespace qvrtc
