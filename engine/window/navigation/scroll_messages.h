// WM_VSCROLL and WM_HSCROLL, whole: from taking the focus to showing the caret's new position.
#pragma once

namespace qvrtc {

struct EngineRecord;

// `code` is an SB_ value, `thumb` the position that comes with the two thumb codes.
void ScrollOnVScroll(EngineRecord& engine, int code, int thumb);
void ScrollOnHScroll(EngineRecord& engine, int code, int thumb);

} // namespace qvrtc
