// Stands in for a thread-wide mouse hook: while set, a procedure sees every
// left-button press (and double click) that reaches a widget of the
// program, before the widget itself; the press always goes on. One hook at
// a time: setting it again replaces the procedure.
#pragma once

#include <QPoint>

#include <functional>

class QWidget;

using TvbkMouseHookProc = std::function<void(QWidget* Target, QPoint GlobalPos)>;

void vbkSetThreadMouseHook(TvbkMouseHookProc Proc);
void vbkUnhookThreadMouseHook();
bool vbkThreadMouseHookSet();
