// The lists of field ids that messages carry.
#pragma once

#include "qvrtc/object_blocks.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace qvrtc {

// Nothing stands for a null list, which is not the same as an empty one.
using FieldIdList = std::optional<std::vector<FieldId>>;

// Reads a counted list of 16-bit or of 8-bit ids.
template <class Id>
FieldIdList ReadFieldIdList(const Id* counted) {
    if (!counted) return std::nullopt;
    return std::vector<FieldId>(counted + 1, counted + 1 + *counted);
}

// A null list has no members.
inline bool IsListed(const FieldIdList& ids, FieldId id) {
    return ids && std::ranges::find(*ids, id) != ids->end();
}

} // namespace qvrtc
