// Stands in for the platform's blocking synchronisation of a worker thread
// with the main thread.
//
// The program gives the core one main-thread dispatcher: an object that
// queues a piece of work to run later on the main thread, from its main loop
// (the Qt program does it with a queued connection). The core builds the
// blocking call on top of it: a worker thread hands work to the main thread
// through a TvbkMainThreadHop and waits until it has run. The wait ends early
// when the hop is cancelled on the main thread (the program closes), so a
// worker never waits for a main loop that has gone.
#pragma once

#include <functional>
#include <memory>

class TvbkMainThreadDispatcher {
public:
    virtual ~TvbkMainThreadDispatcher() = default;
    // Queues Work to run once on the main thread and returns at once. Called
    // from any thread. Work that is never run is destroyed unrun.
    virtual void Post(std::function<void()> Work) = 0;
};

// Registers the dispatcher of the main thread; the calling thread becomes
// the main thread. Nullptr unregisters it: once the call returns, the
// dispatcher is no longer used, and hops that would need it fail.
void vbkSetMainThreadDispatcher(TvbkMainThreadDispatcher* Dispatcher);
// True on the thread that registered the dispatcher.
bool vbkIsMainThread();

// One worker's road to the main thread. Copies share the same state.
class TvbkMainThreadHop {
public:
    TvbkMainThreadHop();

    // Worker thread: runs Work on the main thread and returns after it ran;
    // an exception raised by Work is raised again here. Returns false,
    // without Work having run, when the hop is cancelled before or while it
    // waits, or when no dispatcher is registered. On the main thread itself
    // Work runs at once (unless cancelled).
    bool Synchronize(const std::function<void()>& Work);

    // Main thread: every waiting and every later Synchronize returns false;
    // work still queued is skipped when the main loop comes to it.
    void Cancel();
    bool Cancelled() const;
    // Main thread: true while work handed over by this hop runs, that is when
    // the caller is called from inside such work.
    bool WorkRunning() const;

private:
    struct TState;
    std::shared_ptr<TState> FState;
};
