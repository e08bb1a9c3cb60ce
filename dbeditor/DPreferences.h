// The editor's preferences: the tree colours of discontinued and of user
// compressors, and the motor efficiency of open compressors, which takes
// effect at every change (also when the dialog is then cancelled).
#pragma once

#include "Zav.Base.FontData.h"

#include <QDialog>
#include <QToolButton>

class QColorDialog;
class QSpinBox;
class QTabWidget;
class TvbkNumInp;

// A colour button with a small palette popup: "No Color", "Automatic", the
// colours, and "Other Colors..." (the full colour dialog).
class TvbkColorButton : public QToolButton {
    Q_OBJECT

public:
    explicit TvbkColorButton(QWidget* Parent = nullptr);

    TColor Color() const { return FColor; }
    void SetColor(TColor Value);
    // The colour "Automatic" gives.
    TColor DefaultColor = 0;

    QMenu* Palette() const { return FMenu; }
    QAction* NoColorAction;
    QAction* AutomaticAction;
    QAction* OtherColorsAction;
    // Chooses another colour (the full colour dialog; tests replace it).
    std::function<bool(TColor& Color)> OnOtherColor;

private:
    QMenu* FMenu;
    TColor FColor = 0;
};

class TPreferencesDlg : public QDialog {
    Q_OBJECT

public:
    explicit TPreferencesDlg(QWidget* Owner = nullptr);

    void EditEtaMotorChange();

    QTabWidget* PageControl;
    TvbkColorButton* CBDisconColor;
    TvbkColorButton* CBUserColor;
    TvbkNumInp* EditEtaMotor;
    QSpinBox* UpDown1;
    QPushButton* OKBtn;
    QPushButton* CancelBtn;

private:
    bool FInternalCall = false;
};
