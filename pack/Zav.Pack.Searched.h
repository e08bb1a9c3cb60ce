// How the operating-point solvers tell a search that found nothing from a
// fault of the program. A search that ends in the platform's Exception
// family (the root finders' own failures: not bracketed, steps exhausted,
// a NaN met; a list index a model asked for beyond its data) or in a
// model's floating-point fault (EMathError) has found nothing. Anything
// else (an index out of range of a standard container, an allocation that
// fails, a logic error) is a programming error and passes to the caller.
#pragma once

#include "Zav.Base.CheckedMath.h"
#include "Zav.Base.PlatformExceptions.h"

#include <utility>

// Runs Search; its result, or false where it ended in one of the failures
// above.
template <typename F>
bool Searched(F&& Search)
{
    try {
        return static_cast<bool>(std::forward<F>(Search)());
    } catch (const Exception&) {
        return false;
    } catch (const EMathError&) {
        return false;
    }
}
