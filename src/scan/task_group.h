#pragma once
// Tasks run on threads kept for the whole run. Starting a thread costs about as much as listing
// a folder of fifty plug-ins, and a scan of a tree the cache knows takes a few milliseconds, so
// the scan's listing and reading threads are taken from threads that earlier scans started and
// that wait, idle, for the next task. A task runs on an idle kept thread or, when none is idle,
// on a new one; kept threads end with the program.
#include <condition_variable>
#include <functional>
#include <mutex>

namespace quorvane::scan {

// The tasks one piece of work started; `wait` returns once each of them has returned.
class TaskGroup {
public:
    TaskGroup() = default;
    ~TaskGroup() { wait(); }
    TaskGroup(const TaskGroup&) = delete;
    TaskGroup& operator=(const TaskGroup&) = delete;

    void start(std::function<void()> task);
    void wait();
    bool started() const;

private:
    mutable std::mutex mutex_;
    std::condition_variable done_;
    int running_ = 0;
    bool started_ = false;
};

} // namespace quorvane::scan
