#pragma once

#include <cstdint>
#include <optional>
#include <unordered_map>

// What a list's timer touches on each row, by the row's id: found once (by name, in the
// screen's NamedNodes) the first time a tick reaches the row and kept, so that a tick that runs
// every second on every row looks nothing up again. Cleared whenever the rows are drawn again,
// since new rows put new widgets under the same names. A row whose widgets were not found is
// remembered as such until then.
template <class Widgets>
class RowWidgetCache {
public:
    // The kept widgets of the row, found with find(id) -> std::optional<Widgets> the first
    // time; null when the row has none.
    template <class Find>
    Widgets* get(int32_t id, Find&& find) {
        auto known = m_rows.find(id);
        if (known == m_rows.end()) known = m_rows.emplace(id, find(id)).first;
        return known->second ? &*known->second : nullptr;
    }
    void clear() { m_rows.clear(); }
    size_t size() const { return m_rows.size(); }

private:
    std::unordered_map<int32_t, std::optional<Widgets>> m_rows;
};
