// The auto-generated pack dialog: instead of compressors from the database
// a pack of generated ones, by their number, kind and speed control and the
// dimensioning evaporating and condensing temperatures (or, for a
// transcritical pack, the gas-cooler pressure). On OK the pack model's
// automatic-dimensioning fields take the values and the pack generates the
// compressors. Main thread only.
#pragma once

#include <QDialog>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QSpinBox;
class TvbkCompressorPackModel;
class TvbkNumInp;
class TvbkPackSystem;
class TvbkProductVersionHandler;

class TvbkAutoCompPackDlg : public QDialog {
    Q_OBJECT

public:
    TvbkAutoCompPackDlg(QWidget* AOwner, TvbkProductVersionHandler& AProductVersionHandler);
    ~TvbkAutoCompPackDlg() override;

    // Loads the MT pack (IsLTPack false) or the LT pack of the system. A
    // stored generated kind the refrigerant does not allow is reset in the
    // pack at once.
    void SetSystem(TvbkPackSystem& ASystem, bool IsLTPack);
    // After OK: the values into the pack, which generates its compressors;
    // the MT pack's standard condenser and evaporator follow.
    void GetSystem(TvbkPackSystem& ASystem);
    // Unit labels and the shown values into the current display units.
    void UpdateUnits();

    bool TransCrit() const { return FTransCrit; }

    QGroupBox* GBSystemType;
    QLabel* Label3;
    QLabel* LblRefrigerant;
    QLabel* Label2;
    QComboBox* CBCompressorType;
    QGroupBox* GBCompressorPack;
    QLabel* Label1;
    QSpinBox* EditNComp;
    QCheckBox* CBSpeedCtrlComp;
    QLabel* LblDimTe;
    TvbkNumInp* EditDimTe;
    QLabel* LblDimTeUnit;
    QLabel* LblDimTc;
    TvbkNumInp* EditDimTc;
    QLabel* LblDimTcUnit;
    QPushButton* OKBtn;
    QPushButton* CancelBtn;

protected:
    void showEvent(QShowEvent* Event) override;

private:
    TvbkCompressorPackModel& EditedPack(TvbkPackSystem& ASystem) const;
    bool HeatPump(const TvbkPackSystem& ASystem) const;
    void CBCompressorTypeChange();
    // False, with the message, when a subcritical pack's condensing
    // temperature is not below the critical temperature - 0.1 K.
    bool CheckDimTc();
    void OKBtnClick();
    // The refrigerant's critical temperature, K.
    double CriticalTemperature() const;

    TvbkProductVersionHandler& FProductVersionHandler;
    TvbkPackSystem* FSystem = nullptr;
    bool FIsLTPack = false;
    bool FTransCrit = false;
    bool FInternalCall = false;
    bool FUnitsShown = false;
};
