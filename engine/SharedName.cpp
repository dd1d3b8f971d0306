#include "engine/SharedName.h"

#include <array>
#include <functional>
#include <unordered_set>

namespace engine {

namespace {

// Looks names up by view, so that a name already kept is found without making a string.
struct NameHash {
    using is_transparent = void;
    size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
};

// Elements of an unordered set keep their address while the set grows.
std::unordered_set<std::string, NameHash, std::equal_to<>>& names() {
    static std::unordered_set<std::string, NameHash, std::equal_to<>> table;
    return table;
}

// The names asked for last, by a key cheaper than the table's hash: a list asks for the same
// few pictures and fonts row after row, and a compare costs less than hashing the whole name.
constexpr size_t kRecentSlots = 64;
std::array<const std::string*, kRecentSlots> recent{};

size_t recentSlot(std::string_view name) {
    const size_t size = name.size();
    if (size == 0) return 0;
    const auto at = [name](size_t i) {
        return static_cast<size_t>(static_cast<unsigned char>(name[i]));
    };
    // The end of a picture name is its number and extension; its middle tells folders apart.
    const size_t number = size > 5 ? at(size - 5) : at(0);
    return (size * 7 + number * 31 + at(size / 2) * 3 + at(size - 1)) % kRecentSlots;
}

}  // namespace

const std::string& SharedName::of(std::string_view name) {
    const size_t slot = recentSlot(name);
    if (const std::string* seen = recent[slot]; seen && *seen == name) return *seen;
    auto& table = names();
    auto found = table.find(name);
    if (found == table.end()) found = table.emplace(name).first;
    recent[slot] = &*found;
    return *found;
}

const std::string& SharedName::empty() {
    static const std::string none;
    return none;
}

}  // namespace engine
