/*
 * Checks how a worker thread hands work to the main thread and waits for it. Synchronize posts the
 * work to the dispatcher, blocks the worker, and returns whether the work ran. The test body is
 * the main thread, so it has to turn the queue or cancel the hop before it calls get() on a
 * waiting worker; otherwise each would wait for the other. Cancel ends the waiting and makes later
 * calls return false.
 */
#include "Zav.Platform.Synchronize.h"

#include "TestMainThreadDispatcher.h"

#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <stdexcept>
#include <thread>

using testsupport::TestMainThreadDispatcher;

TEST(MainThreadHop, WorkRunsOnTheMainThreadWhileTheWorkerWaits)
{
    TestMainThreadDispatcher dispatcher;
    TvbkMainThreadHop hop;
    const std::thread::id mainThread = std::this_thread::get_id();
    std::thread::id ranOn;
    int value = 0;
    auto worker = std::async(std::launch::async, [&] {
        const bool ran = hop.Synchronize([&] {
            ranOn = std::this_thread::get_id();
            value = 42;
        });
        // The work has finished when Synchronize returns.
        return ran && value == 42;
    });
    // The condition is checked on the main thread, which is also the one that writes value; the
    // worker reads it only after Synchronize has returned.
    ASSERT_TRUE(dispatcher.RunUntil([&] { return value == 42; }));
    EXPECT_TRUE(worker.get());
    EXPECT_EQ(ranOn, mainThread);
    EXPECT_TRUE(vbkIsMainThread());
}

TEST(MainThreadHop, AnExceptionOfTheWorkIsRaisedOnTheWorker)
{
    TestMainThreadDispatcher dispatcher;
    TvbkMainThreadHop hop;
    // The future is declared after the hop and so is destroyed first. Its destructor waits for the
    // thread, which keeps the hop alive as long as the worker uses it.
    auto worker = std::async(std::launch::async, [&] {
        try {
            hop.Synchronize([] { throw std::runtime_error("from the main thread"); });
        } catch (const std::runtime_error& e) {
            return std::string(e.what());
        }
        return std::string("nothing raised");
    });
    // The item must be in the queue before RunPending is called once, or there would be nothing to
    // run.
    ASSERT_TRUE(dispatcher.WaitForPosted(1));
    dispatcher.RunPending();  // the exception does not reach the main loop
    EXPECT_EQ(worker.get(), "from the main thread");
}

TEST(MainThreadHop, CancelReleasesAWaitingWorkerAndQueuedWorkNeverRuns)
{
    TestMainThreadDispatcher dispatcher;
    TvbkMainThreadHop hop;
    bool ran = false;
    auto worker = std::async(std::launch::async, [&] { return hop.Synchronize([&] { ran = true; }); });
    // Waiting for the post makes sure Cancel meets a worker that has already handed over its work,
    // not one that has yet to call Synchronize.
    ASSERT_TRUE(dispatcher.WaitForPosted(1));
    hop.Cancel();  // the main loop will not turn again for this worker
    EXPECT_FALSE(worker.get());
    dispatcher.RunPending();  // the queued item is reached after all
    EXPECT_FALSE(ran);
    // A cancelled hop hands nothing over any more.
    auto later = std::async(std::launch::async, [&] { return hop.Synchronize([&] { ran = true; }); });
    EXPECT_FALSE(later.get());
    // The one item is from the first call; the second returned false without posting.
    EXPECT_EQ(dispatcher.Posted(), 1);
}

TEST(MainThreadHop, WithoutDispatcherNothingRunsAndOnTheMainThreadWorkRunsAtOnce)
{
    {
        TvbkMainThreadHop hop;
        bool ran = false;
        // No dispatcher exists in this block, so Synchronize has to return false instead of
        // waiting for a turn that cannot come.
        auto worker = std::async(std::launch::async, [&] { return hop.Synchronize([&] { ran = true; }); });
        EXPECT_FALSE(worker.get());
        EXPECT_FALSE(ran);
    }
    TestMainThreadDispatcher dispatcher;
    TvbkMainThreadHop hop;
    int runs = 0;
    // On the main thread, posting and waiting would block the very thread that runs the queue, so
    // the work runs directly and nothing is posted.
    EXPECT_TRUE(hop.Synchronize([&] { ++runs; }));
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(dispatcher.Posted(), 0);
    hop.Cancel();
    // Cancel also closes this direct path.
    EXPECT_FALSE(hop.Synchronize([&] { ++runs; }));
    EXPECT_EQ(runs, 1);
}

TEST(MainThreadHop, WorkThatCancelsItsOwnHopStillFinishesBeforeTheWorkerGoesOn)
{
    TestMainThreadDispatcher dispatcher;
    TvbkMainThreadHop hop;
    std::atomic<bool> finished{false};
    bool sawRunning = false;
    auto worker = std::async(std::launch::async, [&] {
        const bool ran = hop.Synchronize([&] {
            // Cancel gives up work that has not started. This work is already running, so the
            // worker still waits for its end and gets true.
            hop.Cancel();  // the program closes from inside the work
            sawRunning = hop.WorkRunning();
            finished = true;
        });
        return ran && finished.load();
    });
    ASSERT_TRUE(dispatcher.RunUntil([&] { return finished.load(); }));
    EXPECT_TRUE(worker.get());
    EXPECT_TRUE(sawRunning);
    EXPECT_FALSE(hop.WorkRunning());
}
