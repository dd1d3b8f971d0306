/*
 * Lets one waiting request write the store for the others. waitSaved loops until its generation is
 * either undone or saved, sleeping while another thread writes and otherwise calling writeOnce
 * itself. The caller must not hold the store's mutex, since writeOnce locks it.
 */
#include "server/world/StoreSaver.h"

#include "server/world/PlayerStore.h"

#include <algorithm>

namespace gameserver {

StoreSaver::StoreSaver(PlayerStore& store, std::mutex& storeMutex)
    : m_store(store), m_storeMutex(storeMutex) {}

bool StoreSaver::waitSaved(uint64_t generation, std::string& error) {
    if (generation == 0) return true;
    std::unique_lock lock(m_mutex);
    for (;;) {
        // Tested before m_saved, which a later good write may raise past a generation that was
        // rolled back.
        if (undone(generation)) {
            error = m_lastError;
            return false;
        }
        if (m_saved >= generation) return true;
        if (m_writing) {
            m_ended.wait(lock);
            continue;
        }
        m_writing = true;
        lock.unlock();
        const Outcome outcome = writeOnce();
        lock.lock();
        m_writing = false;
        ++m_writes;
        if (outcome.written) {
            m_saved = std::max(m_saved, outcome.generation);
        } else {
            // With 5 saved and commits up to 8 by the time of the rollback, generations 6 to 8
            // fail, including those committed during the write.
            m_undone.emplace_back(m_saved, outcome.undoneThrough);
            m_lastError = outcome.error;
        }
        m_ended.notify_all();
    }
}

uint64_t StoreSaver::writes() const {
    std::lock_guard lock(m_mutex);
    return m_writes;
}

StoreSaver::Outcome StoreSaver::writeOnce() {
    Outcome outcome;
    std::string text;
    {
        // One lock covers both reads, so the generation matches the text.
        std::lock_guard lock(m_storeMutex);
        text = m_store.text();
        outcome.generation = m_store.generation();
    }
    // The disk's time is spent without the store's lock: the next requests change the store
    // meanwhile and go into the next write.
    outcome.written = m_store.write(text, outcome.error);
    std::lock_guard lock(m_storeMutex);
    if (outcome.written) {
        m_store.keepWritten(std::move(text));
    } else {
        outcome.undoneThrough = m_store.generation();
        m_store.rollBack();
    }
    return outcome;
}

bool StoreSaver::undone(uint64_t generation) const {
    return std::any_of(m_undone.begin(), m_undone.end(), [generation](const auto& range) {
        return generation > range.first && generation <= range.second;
    });
}

}  // namespace gameserver
