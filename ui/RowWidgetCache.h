#pragma once

#include <cstdint>
#include <optional>
#include <vector>

// What a list's timer touches on each row, by the row's id: found once (by name, in the
// screen's NamedNodes) the first time a tick reaches the row and kept, so that a tick that runs
// every second on every row looks nothing up again. Cleared whenever the rows are drawn again,
// since new rows put new widgets under the same names. A row whose widgets were not found is
// remembered as such until then.
template <class Widgets>
class RowWidgetCache {
public:
    // The kept widgets of the row, found with find(id) -> std::optional<Widgets> the first
    // time; null when the row has none. Valid until the next get or clear.
    template <class Find>
    Widgets* get(int32_t id, Find&& find) {
        Entry* entry = entryOf(id);
        if (!entry) entry = &m_rows.emplace_back(Entry{id, find(id)});
        return entry->widgets ? &*entry->widgets : nullptr;
    }
    void clear() {
        m_rows.clear();
        m_next = 0;
    }
    size_t size() const { return m_rows.size(); }

private:
    struct Entry {
        int32_t id;
        std::optional<Widgets> widgets;
    };

    // A tick asks for the rows in the order it asked last time, so the entry after the last
    // one found is tried first; any other order still finds every entry.
    Entry* entryOf(int32_t id) {
        const size_t count = m_rows.size();
        // Wrapped by a comparison, not a division: this runs on every row of every tick.
        const size_t first = m_next < count ? m_next : 0;
        for (size_t tried = 0; tried < count; ++tried) {
            const size_t at = first + tried < count ? first + tried : first + tried - count;
            if (m_rows[at].id != id) continue;
            m_next = at + 1;
            return &m_rows[at];
        }
        m_next = m_rows.size() + 1;  // the entry about to be added is the one after the last
        return nullptr;
    }

    std::vector<Entry> m_rows;
    size_t m_next = 0;
};
