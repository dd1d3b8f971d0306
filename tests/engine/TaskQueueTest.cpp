/*
 * Checks that runPending runs posted tasks on the thread that calls it and returns their number,
 * leaving a task posted meanwhile for the next call.
 */
#include "engine/TaskQueue.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

TEST(TaskQueue, RunsTasksPostedFromAnotherThreadOnTheCallingThread) {
    engine::TaskQueue queue;
    std::thread::id ranOn;
    std::thread worker([&] { queue.post([&] { ranOn = std::this_thread::get_id(); }); });
    // Joining first makes sure the task is queued before runPending looks.
    worker.join();
    EXPECT_EQ(queue.runPending(), 1u);
    EXPECT_EQ(ranOn, std::this_thread::get_id());
}

TEST(TaskQueue, TaskPostedWhileRunningWaitsForTheNextRun) {
    engine::TaskQueue queue;
    int runs = 0;
    queue.post([&] {
        ++runs;
        queue.post([&] { ++runs; });
    });
    EXPECT_EQ(queue.runPending(), 1u);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(queue.runPending(), 1u);
    EXPECT_EQ(runs, 2);
}

}  // namespace
