// The names and values of a document's fields, by id.
#pragma once

#include "qvrtc/object_blocks.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace qvrtc {

struct EngineRecord;

// The longest name or value. A field object, which carries the name, has to fit one heap block.
inline constexpr std::size_t kMaxFieldText = 16368;

struct FieldEntry {
    FieldId Id = 0;
    std::string Value = kUnsetFieldValue;
    std::optional<std::string> Name;
};

// A main window and its panes share one table. Entries are only ever added: they outlive their fields.
class FieldTable : public std::enable_shared_from_this<FieldTable> {
public:
    // Messages give the table's size in 16 bits, at ten bytes for each entry and for a leading dummy.
    static constexpr std::size_t kEntryBytes = 10;
    static constexpr std::size_t kMaxEntries = 0xFFFF / kEntryBytes - 1;

    // In the order of their making, without the dummy.
    std::span<const FieldEntry> Entries() const { return entries_; }
    std::size_t ByteSize() const { return (entries_.size() + 1) * kEntryBytes; }

    FieldEntry* Find(FieldId id);
    // Null when the id is new and the table is full.
    FieldEntry* FindOrAdd(FieldId id);

private:
    std::vector<FieldEntry> entries_;
    std::unordered_map<FieldId, std::size_t> indexOf_;
};

enum class FieldPart { Value, Name };

// A text lent to the host between SBM_LOCKFIELD and SBM_UNLOCKFIELD. It is a copy, stored back on unlocking,
// so that the host's pointer stays good whatever a pane does to the shared table meanwhile.
struct FieldLock {
    FieldId Id = 0;
    FieldPart Part = FieldPart::Value;
    std::string Text;
};

// Makes sure that the id has an entry and, given a name, names it. False leaves the table unchanged.
bool FieldTableAdd(EngineRecord& engine, FieldId id, std::optional<std::string_view> name = std::nullopt);

// The id of the entry with this name, ignoring case, or else an id that no entry has yet.
FieldId FieldTableFindName(const EngineRecord& engine, std::string_view name);

std::size_t FieldTableGetCount(const EngineRecord& engine);

// Entries count from 1 here; any other index gives 0.
FieldId FieldTableGetId(const EngineRecord& engine, std::size_t index);

// The id's value, good until the table changes; null for an unknown id.
const std::string* FieldTableGetData(const EngineRecord& engine, FieldId id);

// Stores a value, up to its first NUL, and leaves the layout alone; FieldChangeData also re-fits the text.
bool FieldTableSetData(EngineRecord& engine, FieldId id, std::string_view value);

// Lends out a value or a name, and makes the document unusable until it is unlocked. Null if there is none.
char* FieldTableLockData(EngineRecord& engine, FieldId id, FieldPart part);
void FieldTableUnlockData(EngineRecord& engine);

} // namespace qvrtc
