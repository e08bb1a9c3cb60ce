// Stands in for the hourly progress bar of a run: the calendar only needs to
// advance it by one step per simulated hour.
#pragma once

class TvbkProgressStep {
public:
    virtual ~TvbkProgressStep() = default;
    // Advances the bar by one step.
    virtual void StepIt() = 0;
};
