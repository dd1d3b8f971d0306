#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "core/Json.h"
#include "core/SameText.h"

// The members of one record, indexed by name once, so that a row reading a dozen fields of its
// record walks the record's members once instead of once per field. It reads as the store's
// JSON helpers read (GameData::getSubDictionary_json, getInt, getInt64, getString_json): the
// first member of a name wins, a missing member is the store's shared null value, and a record
// that is not an object has no members.
//
// The index points into the record: the record must outlive it and keep its members while it is
// read. Made on the stack for the time a row is built or redrawn; a record of up to
// kInlineMembers members takes no heap.
class JsonRecord {
public:
    static constexpr size_t kInlineMembers = 32;

    explicit JsonRecord(const rapidjson::Value& record);
    JsonRecord(const JsonRecord&) = delete;
    JsonRecord& operator=(const JsonRecord&) = delete;

    const rapidjson::Value& record() const { return *m_record; }

    // The member of that name, or the shared null value.
    const rapidjson::Value& member(std::string_view name) const { return find(hashOf(name), name); }
    // Whether the record has a member of that name, whatever its value (null included).
    bool contains(std::string_view name) const;
    // getInt, getInt64 of the member: -1 when missing.
    int32_t integer(std::string_view name) const;
    int64_t integer64(std::string_view name) const;
    // The member's text when it is a string, else empty.
    std::string text(std::string_view name) const;
    // The same text of a member already found, written into `out` so that a kept buffer serves.
    static void assignText(std::string& out, const rapidjson::Value& member);

    // One pass over the record's members for a few fields, without an index: each entry is the
    // first member of that name, or the shared null. For a handful of fields read every second
    // (a timer's), where building an index costs more than the searches it saves.
    template <size_t N>
    static std::array<const rapidjson::Value*, N> pick(
        const rapidjson::Value& record, const std::array<std::string_view, N>& names);

    // Whether two names are equal (sameText): a row reads a score of names a record.
    static constexpr bool sameName(std::string_view a, std::string_view b) {
        return sameText(a, b);
    }

    // The shared null value of the store's helpers.
    static const rapidjson::Value& missing();

    // Cheap and good enough for member names: a probe compares the names it meets anyway.
    static constexpr uint32_t hashOf(std::string_view name) {
        if (name.empty()) return 0;
        const auto at = [name](size_t i) {
            return static_cast<uint32_t>(static_cast<unsigned char>(name[i]));
        };
        return (static_cast<uint32_t>(name.size()) * 0x9E3779B1u) ^ (at(0) << 8) ^
               (at(name.size() - 1) << 16) ^ (at(name.size() / 2) * 0x85EBCA6Bu);
    }

private:
    // Left uninitialised until the index clears the slots it uses.
    struct Slot {
        const rapidjson::Value* value;  // null: an empty slot
        const char* name;
        uint32_t length;
        uint32_t hash;
    };

    const rapidjson::Value& find(uint32_t hash, std::string_view name) const;
    void insert(const rapidjson::Value& name, const rapidjson::Value& value);

    const rapidjson::Value* m_record;
    // Open addressing over a power of two at least twice the members, so that a probe is short.
    Slot* m_slots = nullptr;
    uint32_t m_mask = 0;
    std::array<Slot, 2 * kInlineMembers> m_inline;
    std::unique_ptr<Slot[]> m_large;
};

template <size_t N>
std::array<const rapidjson::Value*, N> JsonRecord::pick(
    const rapidjson::Value& record, const std::array<std::string_view, N>& names) {
    static_assert(N <= 32, "a field is a bit of a 32-bit mask");
    const rapidjson::Value* const none = &missing();
    std::array<const rapidjson::Value*, N> found;
    found.fill(none);
    if (!record.IsObject()) return found;
    // The length and the two end characters of a name, compared before the name itself: most
    // names differ there, and a full compare of every member with every field would cost more
    // than the rest of a timer's tick.
    const auto keyOf = [](std::string_view name) {
        if (name.empty()) return uint32_t{0};
        return (static_cast<uint32_t>(name.size()) & 0xFFFFu) |
               (static_cast<uint32_t>(static_cast<unsigned char>(name.front())) << 16) |
               (static_cast<uint32_t>(static_cast<unsigned char>(name.back())) << 24);
    };
    std::array<uint32_t, N> keys;
    for (size_t i = 0; i < N; ++i) keys[i] = keyOf(names[i]);
    size_t left = N;
    for (const auto& member : record.GetObject()) {
        const std::string_view name(member.name.GetString(), member.name.GetStringLength());
        const uint32_t key = keyOf(name);
        // Without a branch a field: a member matches a field's key rarely.
        uint32_t candidates = 0;
        for (size_t i = 0; i < N; ++i) candidates |= static_cast<uint32_t>(keys[i] == key) << i;
        for (size_t i = 0; candidates != 0; ++i, candidates >>= 1) {
            if (!(candidates & 1u) || found[i] != none || !sameName(names[i], name)) continue;
            found[i] = &member.value;
            if (--left == 0) return found;
            break;
        }
    }
    return found;
}
