// A main-thread dispatcher for tests: work posted from other threads waits
// in a queue until the test's own thread (registered as the main thread)
// runs it, so a test decides exactly when the main loop turns.
#pragma once

#include "Zav.Platform.Synchronize.h"

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <utility>

namespace testsupport {

class TestMainThreadDispatcher : public TvbkMainThreadDispatcher {
public:
    TestMainThreadDispatcher() { vbkSetMainThreadDispatcher(this); }
    ~TestMainThreadDispatcher() override { vbkSetMainThreadDispatcher(nullptr); }
    TestMainThreadDispatcher(const TestMainThreadDispatcher&) = delete;
    TestMainThreadDispatcher& operator=(const TestMainThreadDispatcher&) = delete;

    void Post(std::function<void()> Work) override
    {
        {
            std::lock_guard<std::mutex> lock(lock_);
            queue_.push_back(std::move(Work));
            ++posted_;
        }
        changed_.notify_all();
    }

    // Runs queued work, one item after the other, until done() holds. False
    // when no work arrives for `limit` (the thread that should post hangs).
    bool RunUntil(const std::function<bool()>& done, std::chrono::seconds limit = std::chrono::seconds(60))
    {
        while (!done()) {
            std::function<void()> work;
            {
                std::unique_lock<std::mutex> lock(lock_);
                if (!changed_.wait_for(lock, limit, [&] { return !queue_.empty(); }))
                    return false;
                work = std::move(queue_.front());
                queue_.pop_front();
            }
            work();
        }
        return true;
    }

    // Waits until `count` items have been posted in all (run or not).
    bool WaitForPosted(int count, std::chrono::seconds limit = std::chrono::seconds(60))
    {
        std::unique_lock<std::mutex> lock(lock_);
        return changed_.wait_for(lock, limit, [&] { return posted_ >= count; });
    }

    // Runs the work queued at this moment.
    void RunPending()
    {
        std::deque<std::function<void()>> now;
        {
            std::lock_guard<std::mutex> lock(lock_);
            now.swap(queue_);
        }
        for (auto& work : now)
            work();
    }

    int Posted()
    {
        std::lock_guard<std::mutex> lock(lock_);
        return posted_;
    }

private:
    std::mutex lock_;
    std::condition_variable changed_;
    std::deque<std::function<void()>> queue_;
    int posted_ = 0;
};

}  // namespace testsupport
