// Stands in for the progress bar of the platform's control library that the
// runs, the table export and the report build step: a bar with Minimum,
// Maximum, Position and Step, where StepIt advances Position by Step. The
// position stays within Minimum to Maximum, so steps beyond the last one
// leave the bar full. The calendar of a run steps it through
// TvbkProgressStep.
#pragma once

#include "Zav.Platform.ProgressStep.h"

#include <QProgressBar>

class TvbkProgressBar : public QProgressBar, public TvbkProgressStep {
    Q_OBJECT
    Q_PROPERTY(int Minimum READ Minimum WRITE SetMinimum)
    Q_PROPERTY(int Maximum READ Maximum WRITE SetMaximum)
    Q_PROPERTY(int Position READ Position WRITE SetPosition)
    Q_PROPERTY(int Step READ Step WRITE SetStep)

public:
    // Minimum 0, Maximum 100, Position 0, Step 1: every bar of the programs
    // advances one unit per hour, point, column or chapter.
    explicit TvbkProgressBar(QWidget* Parent = nullptr);

    int Minimum() const { return FMinimum; }
    // A minimum above the maximum moves the maximum along.
    void SetMinimum(int Value);
    int Maximum() const { return FMaximum; }
    // A maximum below the minimum moves the minimum along.
    void SetMaximum(int Value);
    int Position() const { return FPosition; }
    // Clamped to Minimum .. Maximum.
    void SetPosition(int Value);
    int Step() const { return FStep; }
    void SetStep(int Value) { FStep = Value; }

    // Position := Position + Step (clamped).
    void StepIt() override;

private:
    void Apply();

    int FMinimum = 0;
    int FMaximum = 100;
    int FPosition = 0;
    int FStep = 1;
};
