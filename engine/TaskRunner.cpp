/*
 * Polls a queue and a condition on the calling thread, sleeping a millisecond between tries.
 */
#include "engine/TaskRunner.h"

#include <thread>

namespace engine {

bool TaskRunner::runUntil(const std::function<bool()>& condition, std::chrono::milliseconds limit,
                          TaskQueue& queue) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    for (;;) {
        queue.runPending();
        if (condition()) return true;
        // Checked last, so even a zero limit runs the queue and tests the condition once.
        if (std::chrono::steady_clock::now() >= deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

}  // namespace engine
