// Tasks on kept threads: every task runs at once on a thread of its own (the walk's listing
// threads wait for one another), and a later group runs on the threads an earlier one left idle.
#include "scan/task_group.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <thread>

namespace quorvane {
namespace {

TEST(TaskGroup, TasksThatWaitForEachOtherAllRun) {
    constexpr int kTasks = 12;
    std::mutex m;
    std::condition_variable cv;
    int arrived = 0;
    bool allArrived = false;
    {
        scan::TaskGroup group;
        for (int i = 0; i < kTasks; ++i)
            group.start([&] {
                std::unique_lock lock(m);
                if (++arrived == kTasks) cv.notify_all();
                // A task queued behind another would never arrive: give up after a while.
                allArrived = cv.wait_for(lock, std::chrono::seconds(10), [&] { return arrived == kTasks; });
            });
        group.wait();
    }
    EXPECT_TRUE(allArrived);
    EXPECT_EQ(arrived, kTasks);
}

// The threads of this process, as the kernel counts them.
std::size_t processThreads() {
    std::size_t n = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator("/proc/self/task")) ++n;
    return n;
}

TEST(TaskGroup, ALaterGroupRunsOnTheThreadsAnEarlierOneLeftIdle) {
    constexpr int kTasks = 4;
    // The number of threads while four tasks all hold one.
    auto threadsWhileRunning = [&] {
        std::atomic<int> started{0};
        std::atomic<std::size_t> counted{0};
        scan::TaskGroup group;
        for (int i = 0; i < kTasks; ++i)
            group.start([&] {
                if (++started == kTasks) counted = processThreads();
                while (started.load() < kTasks) std::this_thread::yield();
            });
        group.wait();
        return counted.load();
    };
    threadsWhileRunning();
    const std::size_t idle = processThreads();
    EXPECT_EQ(threadsWhileRunning(), idle) << "a new thread was started";
}

} // namespace
} // namespace quorvane
