// The rule of the enabling containers (TvbkEnabledGroupBox,
// TvbkCustomEnabledPanel): when the container's own enabled state is set,
// every direct child widget gets that state as its own. Qt greys all
// descendants of a disabled widget itself; this rule also re-enables direct
// children that code had disabled. Children of children follow only through
// their own enabling containers.
#pragma once

class QEvent;
class QWidget;

// The second base of each enabling container.
class TvbkEnabledChildren {
public:
    explicit TvbkEnabledChildren(QWidget& Container);
    virtual ~TvbkEnabledChildren() = default;
    TvbkEnabledChildren(const TvbkEnabledChildren&) = delete;
    TvbkEnabledChildren& operator=(const TvbkEnabledChildren&) = delete;

    // After the container's own state was set: passes it to the direct
    // children (always, also when it did not change); a child that is an
    // enabling container passes it on in turn.
    void Apply();
    // From the container's changeEvent: passes the state on when the
    // container's own state changed through QWidget::setEnabled; a change
    // that only comes from an ancestor leaves the children alone.
    void Changed(const QEvent& Event);

private:
    QWidget& FContainer;
    bool FAppliedEnabled = true;
};
