/*
 * Keeps the timed callbacks of nodes in one list and fires those that are due on each update.
 * Schedules come in two kinds, told apart by a key or by a member function, and share add, retime
 * and advance. Removal only marks an entry dead; compact erases it, at once or, during an update,
 * when the update ends. That lets callbacks add and remove schedules freely while the list is
 * being walked.
 */
#include "engine/Scheduler.h"

#include <algorithm>

#include "engine/FiniteTimeAction.h"
#include "engine/Node.h"
#include "engine/SceneWarning.h"

namespace engine {

void Scheduler::schedule(Node* target, std::function<void(float)> callback, const std::string& key,
                         float interval, unsigned repeat, float delay) {
    if (!target || !callback) {
        sceneWarning("schedule: null target or callback refused");
        return;
    }
    // For a key already scheduled only the interval changes: the new callback, repeat count and
    // delay are dropped.
    if (Entry* existing = find(target, key)) {
        retime(*existing, interval);
        return;
    }
    auto entry = std::make_unique<Entry>();
    entry->key = key;
    entry->callback = std::move(callback);
    add(target, std::move(entry), interval, repeat, delay);
}

void Scheduler::schedule(Node* target, Tick tick, float interval, unsigned repeat, float delay) {
    if (!target || !tick) {
        sceneWarning("schedule: null target or callback refused");
        return;
    }
    if (Entry* existing = find(target, tick)) {
        retime(*existing, interval);
        return;
    }
    auto entry = std::make_unique<Entry>();
    entry->tick = tick;
    add(target, std::move(entry), interval, repeat, delay);
}

void Scheduler::retime(Entry& entry, float interval) {
    interval = std::max(interval, 0.0f);
    // A shorter interval must not fire a burst of catch-up ticks.
    entry.interval = interval;
    // With 0.9 s elapsed, a change from 1 s to 0.2 s leaves 0.2 s, so one tick is due rather than
    // four.
    entry.elapsed = std::min(entry.elapsed, interval);
}

void Scheduler::add(Node* target, std::unique_ptr<Entry> entry, float interval, unsigned repeat,
                    float delay) {
    entry->target = target;
    entry->interval = std::max(interval, 0.0f);
    entry->delay = std::max(delay, 0.0f);
    entry->repeat = repeat;
    entry->addedInFrame = m_frame;
    m_entries.push_back(std::move(entry));
}

// Entries of a member function have no key of their own, so they are skipped here. Dead ones are
// skipped too, which lets a key be scheduled anew before its old entry is erased.
Scheduler::Entry* Scheduler::find(const Node* target, const std::string& key) const {
    for (auto& entry : m_entries)
        if (!entry->dead && !entry->tick && entry->target == target && entry->key == key)
            return entry.get();
    return nullptr;
}

Scheduler::Entry* Scheduler::find(const Node* target, Tick tick) const {
    for (auto& entry : m_entries)
        if (!entry->dead && entry->tick == tick && entry->target == target) return entry.get();
    return nullptr;
}

void Scheduler::unschedule(const Node* target, const std::string& key) {
    if (Entry* entry = find(target, key)) entry->dead = true;
    compact();
}

void Scheduler::unscheduleAll(const Node* target) {
    for (auto& entry : m_entries)
        if (entry->target == target) entry->dead = true;
    compact();
}

bool Scheduler::isScheduled(const Node* target, const std::string& key) const {
    return find(target, key) != nullptr;
}

void Scheduler::unschedule(const Node* target, Tick tick) {
    if (Entry* entry = find(target, tick)) entry->dead = true;
    compact();
}

bool Scheduler::isScheduled(const Node* target, Tick tick) const {
    return find(target, tick) != nullptr;
}

void Scheduler::update(float dt) {
    m_updating = true;
    // Schedules made while updating sit past `count` and start with the next frame.
    const size_t count = m_entries.size();
    for (size_t i = 0; i < count; ++i) {
        // Entries live on the heap, so this reference stays valid when a callback's new schedule
        // makes the vector grow.
        Entry& entry = *m_entries[i];
        // The dead test comes first because a dead entry's target may already be destroyed.
        if (entry.dead || entry.addedInFrame >= m_frame || !entry.target->isRunning()) continue;
        advance(entry, dt);
    }
    m_updating = false;
    compact();
}

void Scheduler::advance(Entry& entry, float dt) {
    // The callback may drop the last outside reference to the node, which must survive until the
    // loop is done with it.
    RefPtr<Node> keep(entry.target);
    entry.elapsed += dt;
    bool tickedThisFrame = false;
    while (!entry.dead) {
        const bool first = entry.ticks == 0;
        // The delay replaces the interval for the first tick only: delay 2 and interval 0.5 tick
        // at 2, 2.5 and 3 s.
        const float due = first && entry.delay > 0.0f ? entry.delay : entry.interval;
        float passed = due;
        if (due <= 0.0f) {  // every frame, once
            if (tickedThisFrame) break;
            passed = entry.elapsed;
            entry.elapsed = 0.0f;
        } else {
            // The tolerance lets a sum of frame times that rounds just short of the due time still
            // count. The remainder is carried over, and kept from going negative: 0.25 s at
            // interval 0.1 ticks twice and leaves 0.05.
            if (entry.elapsed + FiniteTimeAction::kTimeTolerance < due) break;
            entry.elapsed = std::max(entry.elapsed - due, 0.0f);
        }
        ++entry.ticks;
        // repeat counts the ticks after the first, so 2 gives three in all. Marking before the
        // call lets the last tick schedule the same key again as a new entry.
        if (entry.repeat != kRepeatForever && entry.ticks > entry.repeat) entry.dead = true;
        tickedThisFrame = true;
        // The entry stays in place (compaction waits for the end of the update), so the
        // callback may unschedule itself or schedule anything.
        if (entry.tick)
            (entry.target->*entry.tick)(passed);
        else
            entry.callback(passed);
        if (due <= 0.0f) break;
    }
}

void Scheduler::compact() {
    // Erasing now would shift the entries under update's index and free the one being advanced.
    if (m_updating) return;
    std::erase_if(m_entries, [](auto& entry) { return entry->dead; });
}

void Scheduler::clear() {
    for (auto& entry : m_entries) entry->dead = true;
    compact();
}

size_t Scheduler::size() const {
    return std::count_if(m_entries.begin(), m_entries.end(),
                         [](auto& entry) { return !entry->dead; });
}

}  // namespace engine
