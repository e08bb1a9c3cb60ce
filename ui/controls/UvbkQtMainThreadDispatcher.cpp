/*
 * Queues work from any thread onto the application's event loop, guarded by a shared flag that
 * outlives the dispatcher, so that a queued call arriving after its destruction does nothing.
 */
#include "UvbkQtMainThreadDispatcher.h"

#include "UvbkEventBoundary.h"

#include <QCoreApplication>
#include <QMetaObject>

#include <atomic>

struct TvbkQtMainThreadDispatcher::TAlive {
    std::atomic<bool> Alive{true};
};

TvbkQtMainThreadDispatcher::TvbkQtMainThreadDispatcher() : FAlive(std::make_shared<TAlive>())
{
    vbkSetMainThreadDispatcher(this);
}

TvbkQtMainThreadDispatcher::~TvbkQtMainThreadDispatcher()
{
    FAlive->Alive = false;
    vbkSetMainThreadDispatcher(nullptr);
}

void TvbkQtMainThreadDispatcher::Post(std::function<void()> Work)
{
    QCoreApplication* app = QCoreApplication::instance();
    // Without an application object there is no loop to run on, so the work is dropped silently.
    if (app == nullptr)
        return;
    QMetaObject::invokeMethod(
        app,
        [Alive = FAlive, Work = std::move(Work)] {
            if (Alive->Alive)
                vbkEventBoundary(nullptr, Work);
        },
        Qt::QueuedConnection);
}
