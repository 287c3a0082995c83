// The scroll bars are the window's own or the parent's. The vertical one shows a percentage of the lines,
// the horizontal one HOffset.
#pragma once

namespace qvrtc {

struct EngineRecord;

inline constexpr int kVScrollRange = 100;

void ScrollSyncVertBar(EngineRecord& engine);
void ScrollSyncHorzBar(EngineRecord& engine);

} // namespace qvrtc
