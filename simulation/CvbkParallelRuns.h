// The systems of a project calculated side by side: a small pool of worker
// threads that takes the jobs 0 .. Count-1 in their order, one job a thread
// at a time. Both the headless year run and the main window's yearly
// calculation use it.
//
// Units, the standard dimensioning values and the compressor standard
// values are blocks per thread: a new thread reads zeros until it takes a
// copy over. The pool takes the copy (TvbkThreadValues) on the thread that
// makes it and every worker applies it before its first job, so a system
// calculates on a worker exactly as it would on the thread that started the
// run.
//
// A job that raises stops the run: no job starts after it, the jobs already
// running end, and the error of each job stays with its index. Stop() does
// the same from outside (the jobs running must look for it themselves, for
// example through their progress steps).
#pragma once

#include "Zav.Compressor.StandardDimValues.h"
#include "Zav.PackSystem.StandardComponentDimValues.h"
#include "Zav.Units.BasicUnits.h"

#include <array>
#include <atomic>
#include <condition_variable>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

// What a worker thread takes over from the thread that starts a run.
struct TvbkThreadValues {
    std::array<TConvType, UnitQuantityCount> Units{};
    bool ShowCOP = true;
    TvbkStdValues Std;
    TStandardDimValues Comp{};

    // The values of the calling thread.
    static TvbkThreadValues OfThisThread();
    // Makes them the calling thread's.
    void Apply() const;
};

// The number of threads a run uses by default: the machine's cores (at
// least one).
int DefaultParallelJobs();

class TvbkParallelRuns {
public:
    // Job(i) on a worker thread; OnEnded(i, Error) on the same thread right
    // after it, with the error it raised or nullptr.
    using TJob = std::function<void(int)>;
    using TEnded = std::function<void(int, std::exception_ptr)>;

    // Jobs: the most threads at a time; 0 or less: DefaultParallelJobs().
    // Values: what every worker applies before its first job.
    explicit TvbkParallelRuns(int Jobs = 0, TvbkThreadValues Values = TvbkThreadValues::OfThisThread());
    // Stops and waits for the jobs running.
    ~TvbkParallelRuns();
    TvbkParallelRuns(const TvbkParallelRuns&) = delete;
    TvbkParallelRuns& operator=(const TvbkParallelRuns&) = delete;

    // Starts Count jobs and returns at once; a run at a time (a second
    // Start before Wait raises std::logic_error).
    void Start(int Count, TJob Job, TEnded OnEnded = {});
    // No further job starts.
    void Stop();
    bool Stopped() const { return FStop.load(std::memory_order_acquire); }
    // True once every job started has ended and no other will start.
    bool Finished() const;
    // Waits until Finished(); gives the error of each job (nullptr for one
    // that ended well or never started).
    std::vector<std::exception_ptr> Wait();
    // The most threads a run uses.
    int Threads() const { return FJobs; }

    // Start, Wait, and raises the error of the first job (by index) that
    // raised: the error a sequential run of the jobs would have met first.
    // Jobs after a failed one may not have run.
    static void RunAll(int Count, int Jobs, const TJob& Job);

private:
    void Work();

    const int FJobs;
    const TvbkThreadValues FValues;
    mutable std::mutex FLock;
    std::condition_variable FChanged;
    std::vector<std::thread> FThreads;
    std::vector<std::exception_ptr> FErrors;
    TJob FJob;
    TEnded FOnEnded;
    int FCount = 0;
    int FNext = 0;
    int FActive = 0;     // workers that have not ended
    bool FStarted = false;
    std::atomic<bool> FStop{false};
};
