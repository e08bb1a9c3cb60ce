// The pool that calculates a project's systems side by side: every job runs
// once, at most the given number at a time, each worker with the units and
// standard values of the thread that started the run; a failure stops the
// jobs after it and the first failure by index is the one raised.
#include "CvbkParallelRuns.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace {

TEST(ParallelRuns, EveryJobRunsOnceAndAtMostJobsAtATime)
{
    for (int jobs : {1, 3, 8}) {
        SCOPED_TRACE("jobs " + std::to_string(jobs));
        std::vector<std::atomic<int>> runs(20);
        std::atomic<int> running{0}, most{0};
        std::mutex lock;
        std::vector<int> ended;
        TvbkParallelRuns pool(jobs);
        pool.Start(
            20,
            [&](int i) {
                const int now = ++running;
                for (int seen = most.load(); now > seen && !most.compare_exchange_weak(seen, now);) {
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
                ++runs[static_cast<std::size_t>(i)];
                --running;
            },
            [&](int i, std::exception_ptr Error) {
                EXPECT_FALSE(Error);
                std::lock_guard<std::mutex> l(lock);
                ended.push_back(i);
            });
        const std::vector<std::exception_ptr> errors = pool.Wait();
        EXPECT_TRUE(pool.Finished());
        ASSERT_EQ(errors.size(), 20u);
        for (std::size_t i = 0; i < runs.size(); ++i) {
            EXPECT_EQ(runs[i].load(), 1) << i;
            EXPECT_FALSE(errors[i]) << i;
        }
        EXPECT_EQ(ended.size(), 20u);
        EXPECT_LE(most.load(), jobs);
        EXPECT_GE(most.load(), 1);
    }
    EXPECT_EQ(TvbkParallelRuns(0).Threads(), DefaultParallelJobs());
    EXPECT_GE(DefaultParallelJobs(), 1);
}

TEST(ParallelRuns, AWorkerCalculatesWithTheValuesOfTheStartingThread)
{
    InitUnitSystem();
    InitStandardDimValues();
    const TvbkStdValues keptStd = StdValues();
    const TStandardDimValues keptComp = StandardDimValues();
    // Values of this thread other than the defaults.
    StdValues().StdCondDTACSI = keptStd.StdCondDTACSI + 3.25;
    SetStandardDimValue(0, keptComp[0] + 1.5);
    const TStandardDimValues comp = StandardDimValues();
    const TvbkThreadValues here = TvbkThreadValues::OfThisThread();
    std::vector<double> seenStd(4, 0.0);
    std::vector<int> seenComp(4, 0), seenUnits(4, 0);
    TvbkParallelRuns::RunAll(4, 2, [&](int i) {
        const auto k = static_cast<std::size_t>(i);
        seenStd[k] = StdValues().StdCondDTACSI;
        seenComp[k] = StandardDimValues() == comp ? 1 : 0;
        seenUnits[k] = TvbkThreadValues::OfThisThread().Units == here.Units ? 1 : 0;
    });
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(seenStd[i], keptStd.StdCondDTACSI + 3.25) << i;
        EXPECT_EQ(seenComp[i], 1) << i;
        EXPECT_EQ(seenUnits[i], 1) << i;
    }
    // A thread that took nothing over reads zeros: the takeover is needed.
    double bare = -1.0;
    std::thread([&] { bare = StdValues().StdCondDTACSI; }).join();
    EXPECT_EQ(bare, 0.0);
    SetStdValues(keptStd);
    SetStandardDimValues(keptComp);
}

TEST(ParallelRuns, AFailureStopsTheJobsAfterItAndTheFirstByIndexIsRaised)
{
    // Job 5 fails at once, job 3 after a while: the jobs before 5 had all
    // started, so 3 fails too, and 3 is the failure a run one after the
    // other would have met.
    std::vector<std::atomic<int>> runs(40);
    try {
        TvbkParallelRuns::RunAll(40, 4, [&](int i) {
            ++runs[static_cast<std::size_t>(i)];
            if (i == 3) {
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
                throw std::runtime_error("system 3");
            }
            if (i == 5)
                throw std::runtime_error("system 5");
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        });
        ADD_FAILURE() << "no error raised";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "system 3");
    }
    for (int i = 0; i <= 5; ++i)
        EXPECT_EQ(runs[static_cast<std::size_t>(i)].load(), 1) << i;
    int later = 0;
    for (std::size_t i = 6; i < runs.size(); ++i)
        later += runs[i].load();
    EXPECT_LT(later, 34) << "the jobs after a failure do not start";

    // Stop from outside: the jobs running end, no other starts.
    TvbkParallelRuns pool(2);
    std::atomic<int> started{0};
    pool.Start(400, [&](int) {
        ++started;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    pool.Stop();
    const std::vector<std::exception_ptr> errors = pool.Wait();
    EXPECT_LT(started.load(), 400);
    for (const auto& e : errors)
        EXPECT_FALSE(e);
    // Another run on the same pool.
    std::atomic<int> again{0};
    pool.Start(3, [&](int) { ++again; });
    pool.Wait();
    EXPECT_EQ(again.load(), 3);
}

}  // namespace
