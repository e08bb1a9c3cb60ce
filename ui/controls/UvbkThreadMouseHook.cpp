/*
 * Watches the application's events through one event filter and reports left-button presses to the
 * set procedure. The static pointer in Hook owns the filter, and setting a hook first unhooks the
 * earlier one, so two are not installed together.
 */
#include "UvbkThreadMouseHook.h"

#include "UvbkEventBoundary.h"

#include <QApplication>
#include <QMouseEvent>

#include <memory>

namespace {

class TvbkMouseHookFilter : public QObject {
public:
    explicit TvbkMouseHookFilter(TvbkMouseHookProc Proc) : FProc(std::move(Proc)) {}

    bool eventFilter(QObject* Watched, QEvent* Event) override
    {
        if (Event->type() != QEvent::MouseButtonPress && Event->type() != QEvent::MouseButtonDblClick)
            return false;
        auto* widget = qobject_cast<QWidget*>(Watched);
        const auto* mouse = static_cast<QMouseEvent*>(Event);
        // The filter also sees events sent to objects that are not widgets, such as native
        // windows; those are skipped.
        if (widget == nullptr || mouse->button() != Qt::LeftButton)
            return false;
        // Runs a copy, so the callable outlives a call that sets or removes the hook.
        const TvbkMouseHookProc proc = FProc;
        vbkEventBoundary(widget, [&] { proc(widget, mouse->globalPosition().toPoint()); });
        return false;
    }

private:
    TvbkMouseHookProc FProc;
};

std::unique_ptr<TvbkMouseHookFilter>& Hook()
{
    static std::unique_ptr<TvbkMouseHookFilter> hook;
    return hook;
}

}  // namespace

void vbkSetThreadMouseHook(TvbkMouseHookProc Proc)
{
    vbkUnhookThreadMouseHook();
    Hook() = std::make_unique<TvbkMouseHookFilter>(std::move(Proc));
    qApp->installEventFilter(Hook().get());
}

void vbkUnhookThreadMouseHook()
{
    if (Hook()) {
        qApp->removeEventFilter(Hook().get());
        // The hook may be removed from inside its own procedure.
        Hook().release()->deleteLater();
    }
}

bool vbkThreadMouseHookSet()
{
    return Hook() != nullptr;
}
