/*
 * Passes tasks between threads through one vector guarded by a mutex.
 */
#include "engine/TaskQueue.h"

namespace engine {

TaskQueue& TaskQueue::main() {
    static TaskQueue* queue = new TaskQueue();
    return *queue;
}

void TaskQueue::post(Task task) {
    std::lock_guard lock(m_mutex);
    m_tasks.push_back(std::move(task));
}

size_t TaskQueue::runPending() {
    std::vector<Task> batch;
    {
        std::lock_guard lock(m_mutex);
        // Taking the batch out under the lock and running it unlocked lets a task post again
        // without deadlock.
        batch.swap(m_tasks);
    }
    for (auto& task : batch) task();
    return batch.size();
}

bool TaskQueue::empty() const {
    std::lock_guard lock(m_mutex);
    return m_tasks.empty();
}

}  // namespace engine
