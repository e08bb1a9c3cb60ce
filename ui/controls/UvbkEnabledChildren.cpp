#include "UvbkEnabledChildren.h"

#include <QEvent>
#include <QWidget>

TvbkEnabledChildren::TvbkEnabledChildren(QWidget& Container)
    : FContainer(Container), FAppliedEnabled(!Container.testAttribute(Qt::WA_ForceDisabled))
{
}

void TvbkEnabledChildren::Apply()
{
    // The container's own state: set by its own setEnabled, whatever its
    // ancestors are.
    FAppliedEnabled = !FContainer.testAttribute(Qt::WA_ForceDisabled);
    const QList<QWidget*> children = FContainer.findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    for (QWidget* child : children) {
        child->setEnabled(FAppliedEnabled);
        // Qt sends a nested container no change when its ancestor had already
        // disabled it, so it is told directly.
        if (auto* nested = dynamic_cast<TvbkEnabledChildren*>(child)) {
            nested->Apply();
        }
    }
}

void TvbkEnabledChildren::Changed(const QEvent& Event)
{
    if (Event.type() == QEvent::EnabledChange &&
        FAppliedEnabled != !FContainer.testAttribute(Qt::WA_ForceDisabled)) {
        Apply();
    }
}
