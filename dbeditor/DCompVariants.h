// The dialogs of the compressor variant generators: each names the
// compressor it copies ("Create a copy of:" and its ID name), says what the
// copy is and asks for the generator's figures in numeric edits with two
// decimals; OK checks every edit's bounds before it closes. Created once
// at start-up and kept for the run: each use sets the compressor's name
// (and the correlation for the compressor's kind), the figures stay as the
// user left them.
#pragma once

#include "Zav.Compressor.Types.h"

#include <QDialog>
#include <QString>

#include <string>
#include <vector>

class QComboBox;
class QGridLayout;
class QGroupBox;
class QLabel;
class QPushButton;
class QVBoxLayout;
class TvbkNumInp;

class TCompVariantDlg : public QDialog {
    Q_OBJECT

public:
    // Name: the object name; Lines: the lines below the compressor's name.
    TCompVariantDlg(const char* Name, const QString& Caption, const std::vector<QString>& Lines,
                    QWidget* Owner = nullptr);

    void SetCompName(const std::string& IDName);

    // Refuses (the edit says why and takes the focus) while an edit holds a
    // value outside its bounds.
    void accept() override;

    QLabel* LblCopyOf;
    QLabel* LblCompName;
    QPushButton* OKBtn;
    QPushButton* CancelBtn;

protected:
    // A grid of inputs in the dialog's body (in Parent, a group box, when
    // given).
    QGridLayout* AddInputGrid(QGroupBox* Parent = nullptr);
    // A row of Grid: Before, the edit and After (a unit or the rest of the
    // sentence). Bounds of NaN: none.
    TvbkNumInp* AddInput(QGridLayout* Grid, const char* Name, const QString& Before, const QString& After,
                         double Default, double Min, double Max);
    // "Efficiency correlation:" with its three choices.
    QComboBox* AddCorrelationBox(QGridLayout* Grid);
    QGroupBox* AddGroup(const char* Name, const QString& Caption);

private:
    QVBoxLayout* FBody;
    std::vector<TvbkNumInp*> FInputs;
};

// The correlation box's choice ("Constant efficiency", "Reciprocating AC
// motor", "Scroll AC motor"; none: the default).
TEfficiencyCorrelation CorrelationOfChoice(const QComboBox& Box);
// Selects the choice of a compressor kind: reciprocating, scroll, else
// constant efficiency.
void PresetCorrelation(QComboBox& Box, TCompressorType Type);

// "Scale Compressor - Size...".
class TScaleSizeDlg : public TCompVariantDlg {
    Q_OBJECT
public:
    explicit TScaleSizeDlg(QWidget* Owner = nullptr);
    TvbkNumInp* EditSize;
};

// "Scale Compressor - Efficiency...".
class TScaleEfficiencyDlg : public TCompVariantDlg {
    Q_OBJECT
public:
    explicit TScaleEfficiencyDlg(QWidget* Owner = nullptr);
    TvbkNumInp* EditEfficiency;
};

// "Create Two Step Compressor...".
class TTwoStepCompDlg : public TCompVariantDlg {
    Q_OBJECT
public:
    explicit TTwoStepCompDlg(QWidget* Owner = nullptr);
    TvbkNumInp* EditPartLoad;
    TvbkNumInp* EditExtraLoss;
};

// "Create Digital Version...".
class TDigitalCompDlg : public TCompVariantDlg {
    Q_OBJECT
public:
    explicit TDigitalCompDlg(QWidget* Owner = nullptr);
    TvbkNumInp* EditOffTimeLoss;
    TvbkNumInp* EditMinCap;
};

// "Create Two Step Digital...".
class TTwoStageDigitalDlg : public TCompVariantDlg {
    Q_OBJECT
public:
    explicit TTwoStageDigitalDlg(QWidget* Owner = nullptr);
    TvbkNumInp* EditOffTimeLoss;
    TvbkNumInp* EditMinCap;
    TvbkNumInp* EditPartLoad;
    TvbkNumInp* EditExtraLoss;
};

// "Create Speed Controlled Version...".
class TSpeedCompDlg : public TCompVariantDlg {
    Q_OBJECT
public:
    explicit TSpeedCompDlg(QWidget* Owner = nullptr);
    TvbkNumInp* EditMinSpeed;
    TvbkNumInp* EditMaxSpeed;
    TvbkNumInp* EditDriveLoss;
    QComboBox* CBEffCorr;
};

// "Create Two Step Speed from Fixed Speed...".
class TTwoStepSpeedDlg : public TCompVariantDlg {
    Q_OBJECT
public:
    explicit TTwoStepSpeedDlg(QWidget* Owner = nullptr);
    QGroupBox* GBSpeed;
    QGroupBox* GBTwoStep;
    TvbkNumInp* EditMinSpeed;
    TvbkNumInp* EditMaxSpeed;
    TvbkNumInp* EditDriveLoss;
    QComboBox* CBEffCorr;
    TvbkNumInp* EditPartLoad;
    TvbkNumInp* EditExtraLoss;
};

// "Create Two Step Speed from Variable Speed...".
class TTwoStepSpeedSpeedDlg : public TCompVariantDlg {
    Q_OBJECT
public:
    explicit TTwoStepSpeedSpeedDlg(QWidget* Owner = nullptr);
    TvbkNumInp* EditPartLoad;
    TvbkNumInp* EditExtraLoss;
};

// "Shift Optimal Pressure Ratio...".
class TShiftEfficiencyDlg : public TCompVariantDlg {
    Q_OBJECT
public:
    explicit TShiftEfficiencyDlg(QWidget* Owner = nullptr);
    TvbkNumInp* EditShift;
};
