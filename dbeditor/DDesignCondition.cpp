/*
 * Wraps the design-condition frame in a borderless window and passes its changes on. The frame
 * holds the condition; the getter and setters only forward to it, so there is no second copy to
 * keep in step.
 */
#include "DDesignCondition.h"

#include "FvbkDesignCondition.h"
#include "UvbkEventBoundary.h"

#include <QFrame>
#include <QVBoxLayout>

TDDesignConditionDlg::TDDesignConditionDlg(QWidget* AOwner, TvbkProductVersionHandler& Handler)
    : QWidget(AOwner, Qt::Tool | Qt::FramelessWindowHint)
{
    setObjectName("DDesignConditionDlg");
    // Opaque where no compositor blends windows.
    setWindowOpacity(230 / 255.0);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(1, 1, 1, 1);
    // Stands in for the window border that FramelessWindowHint removes.
    auto* border = new QFrame(this);
    border->setFrameShape(QFrame::Box);
    auto* inner = new QVBoxLayout(border);
    inner->setContentsMargins(4, 4, 4, 4);
    FrameDesignCondition = new TFrameVbkDesignCondition(border, Handler);
    FrameDesignCondition->setObjectName("FrameDesignCondition");
    FrameDesignCondition->SetEditVisible(false);
    FrameDesignCondition->SetTeTcEnabled(false);
    FrameDesignCondition->ShowCondition();
    // Installed after the setup calls above, so none of them can reach it. OnCondChanged is looked
    // up at each change and may therefore be assigned after construction or left empty; it
    // receives this window as sender, not the frame.
    FrameDesignCondition->OnConditionChanged = [this](QObject*) {
        if (OnCondChanged)
            OnCondChanged(this);
    };
    inner->addWidget(FrameDesignCondition);
    layout->addWidget(border);
    adjustSize();
}

TTestCondition TDDesignConditionDlg::GetDesignCondition()
{
    return FrameDesignCondition->DesignCondition();
}

void TDDesignConditionDlg::SetDesignCondition(const TTestCondition& Value)
{
    FrameDesignCondition->SetDesignCondition(Value);
}

void TDDesignConditionDlg::SetRatingCondition(const TTestCondition& Value)
{
    FrameDesignCondition->SetRatingCondition(Value);
}
