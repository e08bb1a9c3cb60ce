// No exception ever leaves a Qt event handler: every slot, event override and
// timer callback of the user interface runs its body through
// vbkEventBoundary. A failure (std::exception or any other thrown object)
// is shown in an error box (its message, the error icon, OK) through the
// message service, and the handler returns normally, so the program goes on.
#pragma once

#include <QPointer>
#include <QWidget>

#include <type_traits>
#include <utility>

// Shows the exception being handled; call it only inside a catch block.
// A std::exception shows its message, anything else a general text. Never
// throws (a failure of the box itself is written to standard error).
void vbkShowCurrentException(QWidget* Parent) noexcept;

// Runs Body and gives its result; when Body throws, shows the error and gives
// a value-initialised result (false, 0, nullptr) instead.
template <class TBody>
auto vbkEventBoundary(QWidget* Parent, TBody&& Body) noexcept -> std::invoke_result_t<TBody&>
{
    using TResult = std::invoke_result_t<TBody&>;
    try {
        if constexpr (std::is_void_v<TResult>) {
            Body();
            return;
        } else {
            return Body();
        }
    } catch (...) {
        vbkShowCurrentException(Parent);
    }
    if constexpr (!std::is_void_v<TResult>) {
        return TResult{};
    }
}

// Wraps a slot or timer callback for connect: the returned callable runs Body
// with the signal's arguments inside the boundary, its error box over
// Parent's window (or the active window once Parent is gone).
template <class TBody>
auto vbkGuarded(QWidget* Parent, TBody Body)
{
    return [Owner = QPointer<QWidget>(Parent), Body = std::move(Body)](auto&&... Args) mutable {
        vbkEventBoundary(Owner.data(), [&] { Body(std::forward<decltype(Args)>(Args)...); });
    };
}
