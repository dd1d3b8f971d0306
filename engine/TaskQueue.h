#pragma once

#include <functional>
#include <mutex>
#include <vector>

namespace engine {

// Work handed from other threads (the HTTP client's worker) to the main thread. The frame loop
// runs what is pending at the start of every frame, so game code never runs beside a callback.
class TaskQueue {
public:
    using Task = std::function<void()>;

    static TaskQueue& main();

    // Any thread.
    void post(Task task);
    // Main thread only. Runs the tasks pending at the moment of the call; tasks posted while they
    // run wait for the next call. Returns how many ran.
    size_t runPending();
    bool empty() const;

private:
    mutable std::mutex m_mutex;
    std::vector<Task> m_tasks;
};

}  // namespace engine
