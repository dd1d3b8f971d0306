/*
 * Builds a hash index over a JSON object's members in the constructor, then answers lookups by
 * name from it. insert and find walk the same probe sequence, from the hash's low bits to the
 * first empty slot, so both must use the same hash, mask and step. The readers that take a name go
 * through member(), so a missing name reaches them as the shared null.
 */
#include "core/JsonRecord.h"

#include "core/GameData.h"

#include <algorithm>

namespace {

// Doubling from 4 keeps a power of two, which the mask needs, and leaves empty slots, which end
// every probe: 5 members give 16 slots, 32 give 64.
uint32_t capacityFor(uint32_t members) {
    uint32_t capacity = 4;
    while (capacity < 2 * members) capacity *= 2;
    return capacity;
}

}  // namespace

// The store's one null value, which its helpers hand out for every missing member (a merge
// recognises it and writes nothing into it).
const rapidjson::Value& JsonRecord::missing() {
    // Bound once, so every call returns the same address, which contains() compares against.
    static const rapidjson::Value& null =
        GameData::getSubDictionary_json(rapidjson::Value(), std::string_view());
    return null;
}

JsonRecord::JsonRecord(const rapidjson::Value& record) : m_record(&record) {
    const uint32_t members = record.IsObject() ? record.MemberCount() : 0;
    const uint32_t capacity = capacityFor(members);
    if (capacity <= m_inline.size()) {
        m_slots = m_inline.data();
    } else {
        m_large = std::make_unique<Slot[]>(capacity);
        m_slots = m_large.get();
    }
    // The inline slots hold garbage until cleared. A record without members needs this too, since
    // find still probes.
    std::fill_n(m_slots, capacity, Slot{nullptr, nullptr, 0, 0});
    m_mask = capacity - 1;
    // Also keeps GetObject() from being called on a value that is not an object.
    if (members == 0) return;
    for (const auto& member : record.GetObject()) insert(member.name, member.value);
}

void JsonRecord::insert(const rapidjson::Value& name, const rapidjson::Value& value) {
    const std::string_view text(name.GetString(), name.GetStringLength());
    const uint32_t hash = hashOf(text);
    for (uint32_t i = hash & m_mask;; i = (i + 1) & m_mask) {
        Slot& slot = m_slots[i];
        if (!slot.value) {
            slot = {&value, text.data(), static_cast<uint32_t>(text.size()), hash};
            return;
        }
        // A later member of a name already held is not the one the helpers find.
        if (slot.hash == hash && sameName(std::string_view(slot.name, slot.length), text)) return;
    }
}

const rapidjson::Value& JsonRecord::find(uint32_t hash, std::string_view name) const {
    for (uint32_t i = hash & m_mask;; i = (i + 1) & m_mask) {
        const Slot& slot = m_slots[i];
        if (!slot.value) return missing();
        if (slot.hash == hash && sameName(std::string_view(slot.name, slot.length), name))
            return *slot.value;
    }
}

bool JsonRecord::contains(std::string_view name) const {
    // Compares addresses, not values: a member holding null has its own address and counts as
    // present.
    return &member(name) != &missing();
}

int32_t JsonRecord::integer(std::string_view name) const {
    return getInt(member(name));
}

int64_t JsonRecord::integer64(std::string_view name) const {
    return getInt64(member(name));
}

std::string JsonRecord::text(std::string_view name) const {
    const rapidjson::Value& value = member(name);
    return value.IsString() ? std::string(value.GetString(), value.GetStringLength())
                            : std::string();
}

void JsonRecord::assignText(std::string& out, const rapidjson::Value& member) {
    if (member.IsString()) {
        out.assign(member.GetString(), member.GetStringLength());
    } else {
        out.clear();
    }
}
