// The main-thread dispatcher of a Qt program: work posted from any thread
// is queued onto the main loop of the application and runs there. A program
// registers one for its run (from the object's creation to its end).
#pragma once

#include "Zav.Platform.Synchronize.h"

#include <memory>

class TvbkQtMainThreadDispatcher : public TvbkMainThreadDispatcher {
public:
    // Main thread, with the QApplication created: registers itself.
    TvbkQtMainThreadDispatcher();
    // Unregisters itself; work still queued is destroyed unrun.
    ~TvbkQtMainThreadDispatcher() override;
    TvbkQtMainThreadDispatcher(const TvbkQtMainThreadDispatcher&) = delete;
    TvbkQtMainThreadDispatcher& operator=(const TvbkQtMainThreadDispatcher&) = delete;

    void Post(std::function<void()> Work) override;

private:
    struct TAlive;
    std::shared_ptr<TAlive> FAlive;
};
