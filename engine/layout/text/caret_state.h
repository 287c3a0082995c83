#pragma once

namespace qvrtc {

struct EngineRecord;

// CaretItemWidth in text; on an object it is the object's width.
inline constexpr int kTextCaretWidth = 2;

// Whether an object right after the caret counts as the item at the caret.
enum class Examine { TextOnly, Object };

// Whether CurStyle, CurColor and CurFont are taken from the text.
enum class Attributes { Refresh, Keep };

// Brings the current item, attributes and paragraph values in line with the text at CaretLine and
// CaretColumn, and tells the parent what has changed.
void TextSyncCaretState(EngineRecord& engine, Examine examine = Examine::Object,
                        Attributes attributes = Attributes::Refresh);

} // namespace qvrtc
