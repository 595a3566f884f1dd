#include "scan/task_group.h"

#include <deque>
#include <thread>
#include <vector>

namespace quorvane::scan {

namespace {

class KeptThreads {
public:
    static KeptThreads& shared() {
        static KeptThreads threads;
        return threads;
    }

    ~KeptThreads() {
        {
            std::lock_guard lock(mutex_);
            stop_ = true;
        }
        wake_.notify_all();
        for (std::thread& t : threads_) t.join();
    }

    void start(std::function<void()> task) {
        std::unique_lock lock(mutex_);
        tasks_.push_back(std::move(task));
        // A thread that was woken counts as idle until it takes its task, so each waiting task
        // has a thread of its own.
        if (idle_ >= tasks_.size()) {
            lock.unlock();
            wake_.notify_one();
            return;
        }
        threads_.emplace_back([this] { serve(); });
    }

private:
    void serve() {
        std::unique_lock lock(mutex_);
        for (;;) {
            ++idle_;
            wake_.wait(lock, [&] { return stop_ || !tasks_.empty(); });
            --idle_;
            if (tasks_.empty()) return; // stopping
            std::function<void()> task = std::move(tasks_.front());
            tasks_.pop_front();
            lock.unlock();
            task();
            lock.lock();
        }
    }

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::function<void()>> tasks_;
    std::vector<std::thread> threads_;
    std::size_t idle_ = 0;
    bool stop_ = false;
};

} // namespace

void TaskGroup::start(std::function<void()> task) {
    {
        std::lock_guard lock(mutex_);
        ++running_;
        started_ = true;
    }
    KeptThreads::shared().start([this, task = std::move(task)] {
        task();
        // Told under the lock: once `wait` sees none running, this thread no longer touches
        // the group.
        std::lock_guard lock(mutex_);
        if (--running_ == 0) done_.notify_all();
    });
}

void TaskGroup::wait() {
    std::unique_lock lock(mutex_);
    done_.wait(lock, [&] { return running_ == 0; });
}

bool TaskGroup::started() const {
    std::lock_guard lock(mutex_);
    return started_;
}

} // namespace quorvane::scan
