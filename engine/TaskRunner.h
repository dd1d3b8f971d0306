#pragma once

#include "engine/TaskQueue.h"

#include <chrono>
#include <functional>

namespace engine {

// For tests and tools without a frame loop: runs the tasks of a queue (HTTP completions and the
// like) on the calling thread until a condition holds or a real-time limit passes.
class TaskRunner {
public:
    // True when condition held before the limit passed.
    static bool runUntil(const std::function<bool()>& condition, std::chrono::milliseconds limit,
                         TaskQueue& queue = TaskQueue::main());
};

}  // namespace engine
