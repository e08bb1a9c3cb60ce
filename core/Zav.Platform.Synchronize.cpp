#include "Zav.Platform.Synchronize.h"

#include <condition_variable>
#include <exception>
#include <mutex>
#include <thread>

namespace {

// Constant-initialised, so they outlive every object with a destructor that
// might still hop.
std::mutex GDispatcherLock;
TvbkMainThreadDispatcher* GDispatcher = nullptr;
std::thread::id GMainThread;

// One piece of work on its way to the main thread.
struct THopTicket {
    bool Started = false;
    bool Done = false;
    std::exception_ptr Error;
};

}  // namespace

struct TvbkMainThreadHop::TState {
    std::mutex Lock;
    std::condition_variable Changed;
    bool Cancelled = false;
    int Running = 0;
};

void vbkSetMainThreadDispatcher(TvbkMainThreadDispatcher* Dispatcher)
{
    std::lock_guard<std::mutex> lock(GDispatcherLock);
    GDispatcher = Dispatcher;
    GMainThread = Dispatcher ? std::this_thread::get_id() : std::thread::id();
}

bool vbkIsMainThread()
{
    std::lock_guard<std::mutex> lock(GDispatcherLock);
    return GDispatcher && GMainThread == std::this_thread::get_id();
}

TvbkMainThreadHop::TvbkMainThreadHop() : FState(std::make_shared<TState>()) {}

bool TvbkMainThreadHop::Synchronize(const std::function<void()>& Work)
{
    const std::shared_ptr<TState> state = FState;
    if (vbkIsMainThread()) {
        if (Cancelled())
            return false;
        Work();
        return true;
    }
    {
        std::lock_guard<std::mutex> lock(state->Lock);
        if (state->Cancelled)
            return false;
    }
    auto ticket = std::make_shared<THopTicket>();
    // Work stays alive while this call waits; a queued item that is reached
    // after the call gave up never starts, so it never touches Work.
    const std::function<void()>* work = &Work;
    auto item = [state, ticket, work]() {
        {
            std::lock_guard<std::mutex> lock(state->Lock);
            if (state->Cancelled)
                return;
            ticket->Started = true;
            ++state->Running;
        }
        try {
            (*work)();
        } catch (...) {
            ticket->Error = std::current_exception();
        }
        {
            std::lock_guard<std::mutex> lock(state->Lock);
            ticket->Done = true;
            --state->Running;
        }
        state->Changed.notify_all();
    };
    {
        std::lock_guard<std::mutex> lock(GDispatcherLock);
        if (!GDispatcher)
            return false;
        GDispatcher->Post(std::move(item));
    }
    std::unique_lock<std::mutex> lock(state->Lock);
    // Work that has started is waited for even when the hop is cancelled
    // meanwhile: it runs on the main thread and will return.
    state->Changed.wait(lock, [&] { return ticket->Done || (state->Cancelled && !ticket->Started); });
    if (!ticket->Done)
        return false;
    // The exception goes with this thread alone from here on.
    std::exception_ptr error = std::move(ticket->Error);
    lock.unlock();
    if (error)
        std::rethrow_exception(error);
    return true;
}

void TvbkMainThreadHop::Cancel()
{
    {
        std::lock_guard<std::mutex> lock(FState->Lock);
        FState->Cancelled = true;
    }
    FState->Changed.notify_all();
}

bool TvbkMainThreadHop::Cancelled() const
{
    std::lock_guard<std::mutex> lock(FState->Lock);
    return FState->Cancelled;
}

bool TvbkMainThreadHop::WorkRunning() const
{
    std::lock_guard<std::mutex> lock(FState->Lock);
    return FState->Running > 0;
}
