// Panels whose enabled state is passed on to their direct children, so that
// disabling the panel greys out everything in it and enabling it enables
// every child again. TvbkEnabledPanel is the one the forms place; it has the
// panel's mouse, resize and focus events and no key events.
#pragma once

#include "CvbkPanel.h"
#include "UvbkEnabledChildren.h"

class TvbkCustomEnabledPanel : public TvbkPanel, public TvbkEnabledChildren {
    Q_OBJECT

public:
    explicit TvbkCustomEnabledPanel(QWidget* Parent = nullptr);

    // The panel's own state, then each direct child's.
    void setEnabled(bool Value);

protected:
    void changeEvent(QEvent* Event) override;
};

class TvbkEnabledPanel : public TvbkCustomEnabledPanel {
    Q_OBJECT

public:
    explicit TvbkEnabledPanel(QWidget* Parent = nullptr);
};
