/*
 * Runs numbered jobs on worker threads that draw the next index from a counter under FLock. Start
 * creates the workers; each applies the captured thread values and loops in Work until the indices
 * run out or FStop is set. Wait joins them and hands back one error slot per job. FActive, the
 * workers not yet ended, is what Finished and Wait look at.
 */
#include "CvbkParallelRuns.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

TvbkThreadValues TvbkThreadValues::OfThisThread()
{
    TvbkThreadValues values;
    for (int q = 0; q < UnitQuantityCount; ++q)
        values.Units[static_cast<std::size_t>(q)] = CurrentUnit(static_cast<TUnitQuantity>(q));
    values.ShowCOP = UseCOP();
    values.Std = StdValues();
    values.Comp = StandardDimValues();
    return values;
}

void TvbkThreadValues::Apply() const
{
    // Runs before the loop so that the copied units replace whatever it sets; SavePreviousUnits
    // follows the loop so that it works from the copied ones.
    InitUnitSystem();
    for (int q = 0; q < UnitQuantityCount; ++q)
        SetCurrentUnit(static_cast<TUnitQuantity>(q), Units[static_cast<std::size_t>(q)]);
    SetUseCOP(ShowCOP);
    SavePreviousUnits();
    SetStdValues(Std);
    SetStandardDimValues(Comp);
}

int DefaultParallelJobs()
{
    // hardware_concurrency may return 0 when the count is not known.
    return static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
}

TvbkParallelRuns::TvbkParallelRuns(int Jobs, TvbkThreadValues Values)
    : FJobs(Jobs > 0 ? Jobs : DefaultParallelJobs()), FValues(std::move(Values))
{
}

TvbkParallelRuns::~TvbkParallelRuns()
{
    Stop();
    for (std::thread& t : FThreads)
        if (t.joinable())
            t.join();
}

void TvbkParallelRuns::Start(int Count, TJob Job, TEnded OnEnded)
{
    int threads = 0;
    {
        std::lock_guard<std::mutex> lock(FLock);
        if (FStarted)
            throw std::logic_error("a parallel run is already started");
        FStarted = true;
        FStop.store(false, std::memory_order_release);
        FJob = std::move(Job);
        FOnEnded = std::move(OnEnded);
        FCount = std::max(Count, 0);
        FNext = 0;
        FErrors.assign(static_cast<std::size_t>(FCount), nullptr);
        // Eight threads for three jobs start three; a count of 0 starts none, and Wait then
        // returns an empty list at once.
        threads = std::min(FJobs, FCount);
        FThreads.reserve(static_cast<std::size_t>(threads));
    }
    // A thread the system refuses leaves the jobs to the others; with none
    // at all the refusal is raised once the run is wound up.
    for (int i = 0; i < threads; ++i) {
        try {
            {
                std::lock_guard<std::mutex> lock(FLock);
                // Counted before the thread exists, so Finished() cannot see 0 while a worker is
                // being created.
                ++FActive;
            }
            FThreads.emplace_back([this] { Work(); });
        } catch (...) {
            {
                std::lock_guard<std::mutex> lock(FLock);
                --FActive;
            }
            if (!FThreads.empty())
                break;
            // Also clears FStarted, so Start can be called again after the refusal.
            Wait();
            throw;
        }
    }
}

void TvbkParallelRuns::Stop()
{
    FStop.store(true, std::memory_order_release);
}

bool TvbkParallelRuns::Finished() const
{
    std::lock_guard<std::mutex> lock(FLock);
    return FActive == 0;
}

std::vector<std::exception_ptr> TvbkParallelRuns::Wait()
{
    {
        std::unique_lock<std::mutex> lock(FLock);
        FChanged.wait(lock, [this] { return FActive == 0; });
    }
    for (std::thread& t : FThreads)
        t.join();
    FThreads.clear();
    std::lock_guard<std::mutex> lock(FLock);
    FStarted = false;
    FJob = nullptr;
    FOnEnded = nullptr;
    return std::move(FErrors);
}

void TvbkParallelRuns::Work()
{
    FValues.Apply();
    for (;;) {
        int index = -1;
        {
            std::lock_guard<std::mutex> lock(FLock);
            // Testing and advancing under one lock gives each index to a single worker.
            if (!Stopped() && FNext < FCount)
                index = FNext++;
        }
        if (index < 0)
            break;
        std::exception_ptr error;
        try {
            FJob(index);
        } catch (...) {
            error = std::current_exception();
            Stop();
        }
        if (FOnEnded) {
            try {
                // Called outside FLock, possibly by several workers at once, so the callback must
                // guard what it shares.
                FOnEnded(index, error);
            } catch (...) {
                // What takes the results over failed: the job counts as failed.
                if (!error)
                    error = std::current_exception();
                Stop();
            }
        }
        {
            std::lock_guard<std::mutex> lock(FLock);
            FErrors[static_cast<std::size_t>(index)] = error;
        }
    }
    {
        std::lock_guard<std::mutex> lock(FLock);
        --FActive;
    }
    // The members are still there after the unlock, because Wait and the destructor join this
    // thread.
    FChanged.notify_all();
}

void TvbkParallelRuns::RunAll(int Count, int Jobs, const TJob& Job)
{
    TvbkParallelRuns runs(Jobs);
    runs.Start(Count, Job);
    // If jobs 2 and 5 both failed, the error of job 2 is raised.
    for (const std::exception_ptr& error : runs.Wait())
        if (error)
            std::rethrow_exception(error);
}
