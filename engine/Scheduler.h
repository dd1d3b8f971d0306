#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Node;

// Per-node timed callbacks (Node::schedule is the usual way in). Ticks run in the order the
// schedules were made; a node's destructor ends its schedules.
class Scheduler {
public:
    void schedule(Node* target, std::function<void(float)> callback, const std::string& key,
                  float interval, unsigned repeat, float delay);
    void unschedule(const Node* target, const std::string& key);
    // A member function of the target, held as it is (no callable on the heap) and known by
    // itself rather than by a key.
    using Tick = void (Node::*)(float);
    void schedule(Node* target, Tick tick, float interval, unsigned repeat, float delay);
    void unschedule(const Node* target, Tick tick);
    bool isScheduled(const Node* target, Tick tick) const;
    void unscheduleAll(const Node* target);
    bool isScheduled(const Node* target, const std::string& key) const;

    // Called by the Director at the start of each frame step: schedules made from now on count
    // their time from the next frame.
    void beginFrame() { ++m_frame; }
    // Advances every schedule whose node is in the running scene.
    void update(float dt);

    void clear();
    size_t size() const;

private:
    struct Entry {
        Node* target = nullptr;
        std::string key;
        std::function<void(float)> callback;
        Tick tick = nullptr;  // instead of callback
        float interval = 0.0f;
        float delay = 0.0f;
        unsigned repeat = 0;
        unsigned ticks = 0;
        float elapsed = 0.0f;
        uint64_t addedInFrame = 0;
        bool dead = false;
    };
    Entry* find(const Node* target, const std::string& key) const;
    Entry* find(const Node* target, Tick tick) const;
    // A schedule of a key or a member function already there only changes its interval.
    static void retime(Entry& entry, float interval);
    void add(Node* target, std::unique_ptr<Entry> entry, float interval, unsigned repeat,
             float delay);
    void advance(Entry& entry, float dt);
    void compact();

    std::vector<std::unique_ptr<Entry>> m_entries;
    uint64_t m_frame = 0;
    bool m_updating = false;
};

}  // namespace engine
