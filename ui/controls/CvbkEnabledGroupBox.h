// A group box whose enabled state is passed on to its direct children, so
// that disabling the box greys out everything in it and enabling it enables
// every child again.
#pragma once

#include "UvbkEnabledChildren.h"

#include <QGroupBox>

class TvbkEnabledGroupBox : public QGroupBox, public TvbkEnabledChildren {
    Q_OBJECT

public:
    explicit TvbkEnabledGroupBox(QWidget* Parent = nullptr);
    explicit TvbkEnabledGroupBox(const QString& Title, QWidget* Parent = nullptr);

    // The box's own state, then each direct child's.
    void setEnabled(bool Value);

protected:
    void changeEvent(QEvent* Event) override;
};
