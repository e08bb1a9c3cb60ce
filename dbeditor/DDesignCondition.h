// The floating design-condition window of the performance tables: a
// borderless tool window over the design-condition frame, slightly
// transparent where the desktop composes windows. The tables vary Te and Tc
// themselves, so the frame's Te and Tc stay disabled and its set-editor
// button hidden. The main window shows it below its "Design condition"
// group and hides it again.
#pragma once

#include "UvbkControlEvents.h"
#include "Zav.Compressor.TestCondition.h"

#include <QWidget>

class TFrameVbkDesignCondition;
class TvbkProductVersionHandler;

class TDDesignConditionDlg : public QWidget {
    Q_OBJECT

public:
    TDDesignConditionDlg(QWidget* AOwner, TvbkProductVersionHandler& Handler);

    TTestCondition GetDesignCondition();
    // Shows the condition; OnCondChanged does not fire.
    void SetDesignCondition(const TTestCondition& Value);
    // The selected record's rating condition, shown for its own standard
    // (TFrameVbkDesignCondition::SetRatingCondition).
    void SetRatingCondition(const TTestCondition& Value);

    TFrameVbkDesignCondition* FrameDesignCondition;
    // The user changed the condition in the frame.
    TNotifyEvent OnCondChanged;
};
