#pragma once

#include <array>
#include <bit>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/Json.h"
#include "core/JsonRecord.h"

// The store's readers of a value as an integer (core/GameData.h).
int32_t getInt(const rapidjson::Value& value);
int64_t getInt64(const rapidjson::Value& value);

// A fixed list of the members a list's rows read from each of its records, with the table from a
// name to its place in the list worked out when the program is compiled. Reading a record walks
// its members once and finds each name in that table, so a row that reads twenty fields of its
// record neither searches the record once per field nor indexes it first. It reads as the
// store's JSON helpers read (GameData::getSubDictionary_json, getInt, getInt64,
// getString_json): the first member of a name wins, a missing member is the store's shared null
// value, and a record that is not an object has no members.
//
//   enum Field : size_t { kId, kName, kFieldCount };
//   constexpr JsonFields<kFieldCount> kFields({"mission_id", "mission_name"});
//   const auto mission = kFields.read(record);
//   mission.integer(kId);
//
// The records of one list are read faster with an Order kept across them (see Order):
//
//   JsonFields<kFieldCount>::Order order;
//   for (const auto& record : list.GetArray()) rows.push_back(rowOf(kFields.read(record, order)));
template <size_t N>
class JsonFields {
public:
    static_assert(N > 0 && N < 256, "a field's place is a byte of the table");

    // The members of one record, in the order of the names. They point into the record, which
    // must outlive them and keep its members while they are read.
    class Values {
    public:
        const rapidjson::Value& operator[](size_t field) const { return *m_found[field]; }
        // getInt, getInt64 of the member: -1 when missing.
        int32_t integer(size_t field) const { return getInt(*m_found[field]); }
        int64_t integer64(size_t field) const { return getInt64(*m_found[field]); }
        // The member's text when it is a string, else empty.
        std::string text(size_t field) const {
            const rapidjson::Value& value = *m_found[field];
            return value.IsString() ? std::string(value.GetString(), value.GetStringLength())
                                    : std::string();
        }
        // Whether the record has the member, whatever its value (null included).
        bool contains(size_t field) const { return m_found[field] != &JsonRecord::missing(); }

    private:
        friend class JsonFields;
        std::array<const rapidjson::Value*, N> m_found;
    };

    // The names must differ from one another.
    consteval explicit JsonFields(const std::array<std::string_view, N>& names) : m_names(names) {
        m_slots.fill(0);
        for (size_t field = 0; field < N; ++field) {
            for (size_t other = 0; other < field; ++other) {
                // Thrown while compiling: a list that names a member twice does not compile.
                if (names[other] == names[field]) throw "a member is named twice";
            }
            uint32_t at = JsonRecord::hashOf(names[field]) & kMask;
            while (m_slots[at] != 0) at = (at + 1) & kMask;
            m_slots[at] = static_cast<uint8_t>(field + 1);
        }
    }

    // The places of the fields among the members of the last record read with it, as a guess
    // for the next record: the records of one list come from one answer, member for member in
    // the same order, so each member is compared first with the field found at its place and
    // looked up only when that is not its name. A guess is always checked, so records of any
    // order read alike; only a record that differs from the last costs the look-ups.
    class Order {
    private:
        friend class JsonFields;
        // Members past these places are looked up every time.
        static constexpr size_t kPlaces = 64;
        // The field at each place plus one; 0: none, or not known yet.
        std::array<uint8_t, kPlaces> m_fieldAt{};
    };

    Values read(const rapidjson::Value& record) const { return read(record, nullptr); }
    // The same, guided by the order of the last record read with `order`, which it then keeps.
    Values read(const rapidjson::Value& record, Order& order) const { return read(record, &order); }

    // The place of the name in the list, or N when it is none of them.
    constexpr size_t placeOf(std::string_view name) const {
        for (uint32_t at = JsonRecord::hashOf(name) & kMask;; at = (at + 1) & kMask) {
            const uint8_t slot = m_slots[at];
            if (slot == 0) return N;
            if (JsonRecord::sameName(m_names[slot - 1u], name)) return slot - 1u;
        }
    }

private:
    Values read(const rapidjson::Value& record, Order* order) const {
        const rapidjson::Value* const none = &JsonRecord::missing();
        Values values;
        values.m_found.fill(none);
        if (!record.IsObject()) return values;
        size_t left = N;
        size_t place = 0;
        for (const auto& member : record.GetObject()) {
            const std::string_view name(member.name.GetString(), member.name.GetStringLength());
            const size_t field = fieldAt(place++, name, order);
            if (field == N || values.m_found[field] != none) continue;
            values.m_found[field] = &member.value;
            if (--left == 0) break;
        }
        return values;
    }

    // The field of the member named `name` at that place of its record, guessed from `order`
    // first; the order learns the place of a member it did not know.
    size_t fieldAt(size_t place, std::string_view name, Order* order) const {
        if (!order || place >= Order::kPlaces) return placeOf(name);
        uint8_t& known = order->m_fieldAt[place];
        if (known != 0 && JsonRecord::sameName(m_names[known - 1u], name)) return known - 1u;
        const size_t field = placeOf(name);
        known = field == N ? 0 : static_cast<uint8_t>(field + 1);
        return field;
    }

    // At least twice the names, so that a name the list lacks meets an empty slot soon.
    static constexpr size_t kSlotCount = std::bit_ceil(2 * N < 8 ? size_t{8} : 2 * N);
    static constexpr uint32_t kMask = static_cast<uint32_t>(kSlotCount - 1);

    std::array<std::string_view, N> m_names;
    // The place of each name plus one, at its hash; 0 marks an empty slot.
    std::array<uint8_t, kSlotCount> m_slots{};
};
