#pragma once

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace gameserver {

class PlayerStore;

// Puts the changes of concurrent requests on disk together: a request that changed the store
// (saving grouped, under `storeMutex`) waits, with the lock let go, until a write that holds
// its change has ended. The first waiter that finds no write running writes every change made
// so far; those that change the store meanwhile wait for the next write. A request is answered
// only once its change is on disk, so an answered change survives a kill; a failed write rolls
// the store back to the file last written and fails every request whose change it undid.
class StoreSaver {
public:
    StoreSaver(PlayerStore& store, std::mutex& storeMutex);

    // True once the store as of `generation` (PlayerStore::generation() after the change) is on
    // disk; at once for 0. False with `error` when the write failed and the change is undone.
    bool waitSaved(uint64_t generation, std::string& error);
    // Files written so far.
    uint64_t writes() const;

private:
    struct Outcome {
        uint64_t generation = 0;  // the generation the write held
        bool written = false;
        uint64_t undoneThrough = 0;  // a failed write: the last generation rolled back
        std::string error;
    };
    Outcome writeOnce();
    bool undone(uint64_t generation) const;

    PlayerStore& m_store;
    std::mutex& m_storeMutex;
    mutable std::mutex m_mutex;
    std::condition_variable m_ended;
    bool m_writing = false;
    uint64_t m_saved = 0;
    uint64_t m_writes = 0;
    // The generations each failed write undid, (after, through].
    std::vector<std::pair<uint64_t, uint64_t>> m_undone;
    std::string m_lastError;
};

}  // namespace gameserver
