/*
 * Keeps field names and values in a vector, with a map from id to index, and serves them to the
 * engine through free functions that also accept an engine without a table. Texts are cut at their
 * first NUL before their length is checked. Locking lends the host a copy, which unlocking writes
 * back by id.
 */
#include "engine/storage/field_table.h"

#include "engine/core/engine_record.h"
#include "support/byte_reader.h"
#include "support/dbcs.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace qvrtc {
namespace {

FieldEntry* FindEntry(const EngineRecord& engine, FieldId id) {
    return engine.Store.Fields ? engine.Store.Fields->Find(id) : nullptr;
}

std::span<const FieldEntry> EntriesOf(const EngineRecord& engine) {
    return engine.Store.Fields ? engine.Store.Fields->Entries() : std::span<const FieldEntry>();
}

std::string* FindText(const EngineRecord& engine, FieldId id, FieldPart part) {
    FieldEntry* entry = FindEntry(engine, id);
    if (!entry) return nullptr;
    if (part == FieldPart::Value) return &entry->Value;
    return entry->Name ? &*entry->Name : nullptr;
}

} // namespace

FieldEntry* FieldTable::Find(FieldId id) {
    const auto found = indexOf_.find(id);
    // The pointer is good until the next entry is added, which can move the vector.
    return found == indexOf_.end() ? nullptr : &entries_[found->second];
}

FieldEntry* FieldTable::FindOrAdd(FieldId id) {
    if (FieldEntry* entry = Find(id)) return entry;
    // The limit is 65535 / 10 - 1 = 6552 entries; with the dummy they take 65530 bytes, which
    // still fits 16 bits.
    if (entries_.size() == kMaxEntries) return nullptr;

    entries_.push_back({.Id = id});
    // Should the map fail to take the id, the new entry goes again, so vector and map stay in
    // step.
    ScopeExit takeBack([this] { entries_.pop_back(); });
    indexOf_[id] = entries_.size() - 1;
    takeBack.Dismiss();
    return &entries_.back();
}

bool FieldTableAdd(EngineRecord& engine, FieldId id, std::optional<std::string_view> name) {
    std::optional<std::string> copy;
    // Copied and measured before anything is added: a refused name leaves no entry behind, and a
    // name that lies in the table survives the vector's growth.
    if (name) copy = UpToNul(*name);
    if (!engine.Store.Fields || (copy && copy->size() > kMaxFieldText)) return false;

    FieldEntry* entry = engine.Store.Fields->FindOrAdd(id);
    if (entry && copy) entry->Name = std::move(copy);
    return entry != nullptr;
}

FieldId FieldTableFindName(const EngineRecord& engine, std::string_view name) {
    if (!engine.Store.Fields) return kFirstFieldId;
    // Starting here makes the first id given out in an empty table kFirstFieldId + 1.
    FieldId largest = kFirstFieldId;
    for (const FieldEntry& entry : EntriesOf(engine)) {
        if (entry.Name && MbEqualsNoCase(*entry.Name, name)) return entry.Id;
        largest = std::max(largest, entry.Id);
    }
    if (largest < std::numeric_limits<FieldId>::max()) return largest + 1;
    // A document may use the very last id. Then the lowest free one serves, of which a full table leaves
    // many.
    FieldId id = kFirstFieldId + 1;
    while (FindEntry(engine, id)) ++id;
    return id;
}

std::size_t FieldTableGetCount(const EngineRecord& engine) {
    return EntriesOf(engine).size();
}

FieldId FieldTableGetId(const EngineRecord& engine, std::size_t index) {
    const auto entries = EntriesOf(engine);
    return index >= 1 && index <= entries.size() ? entries[index - 1].Id : 0;
}

const std::string* FieldTableGetData(const EngineRecord& engine, FieldId id) {
    return FindText(engine, id, FieldPart::Value);
}

bool FieldTableSetData(EngineRecord& engine, FieldId id, std::string_view value) {
    value = UpToNul(value);
    FieldEntry* entry = FindEntry(engine, id);
    if (!entry || value.size() > kMaxFieldText) return false;
    entry->Value = value;
    return true;
}

char* FieldTableLockData(EngineRecord& engine, FieldId id, FieldPart part) {
    const std::string* text = FindText(engine, id, part);
    if (!text) return nullptr;
    // There is one slot, so one text is lent at a time. The host may shorten it with an earlier
    // NUL, but has no room beyond its present length.
    engine.Store.LockedField = MakeOpaque<FieldLock>(FieldLock{id, part, *text});
    engine.StateFlags.Editable = false;
    return engine.Store.LockedField->Text.data();
}

void FieldTableUnlockData(EngineRecord& engine) {
    const Opaque<FieldLock> lock = std::move(engine.Store.LockedField);
    if (!lock) return;
    engine.StateFlags.Editable = true;
    // Looked up afresh, since the table may have grown and moved its entries during the lock.
    if (std::string* text = FindText(engine, lock->Id, lock->Part)) *text = UpToNul(lock->Text);
}

} // namespace qvrtc
