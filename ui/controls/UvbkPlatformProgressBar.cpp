#include "UvbkPlatformProgressBar.h"

#include <algorithm>
#include <limits>

TvbkProgressBar::TvbkProgressBar(QWidget* Parent) : QProgressBar(Parent)
{
    Apply();
}

void TvbkProgressBar::SetMinimum(int Value)
{
    FMinimum = Value;
    FMaximum = std::max(FMaximum, Value);
    Apply();
}

void TvbkProgressBar::SetMaximum(int Value)
{
    FMaximum = Value;
    FMinimum = std::min(FMinimum, Value);
    Apply();
}

void TvbkProgressBar::SetPosition(int Value)
{
    FPosition = Value;
    Apply();
}

void TvbkProgressBar::StepIt()
{
    // Widened, so that a step near the end of the int range cannot overflow.
    const long long next = static_cast<long long>(FPosition) + FStep;
    FPosition = static_cast<int>(std::clamp<long long>(next, std::numeric_limits<int>::min(),
                                                      std::numeric_limits<int>::max()));
    Apply();
}

void TvbkProgressBar::Apply()
{
    FPosition = std::clamp(FPosition, FMinimum, FMaximum);
    if (FMaximum > FMinimum) {
        setRange(FMinimum, FMaximum);
        setValue(FPosition);
    } else {
        // An empty range (no system or no point to run) shows an empty bar,
        // not the animated bar of an unknown amount of work.
        setRange(0, 1);
        setValue(0);
    }
}
