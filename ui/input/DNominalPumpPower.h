// "Nominal Pump Power": proposes the nominal power of the liquid pump of a
// pumped evaporator system from the nominal cooling capacity and
// evaporating temperature, the circulation ratio (or outlet quality), the
// bypass share, the pressure increase and the pump efficiency:
//   W = n x Qe / r / (1 - bypass) x v' x dp / eta
// with r the latent heat and v' the saturated-liquid volume at Te.
//
// The caller sets the pack's refrigerant and nominal point with SetInfo,
// shows the dialog modally and after OK reads EditWPump (power display
// unit) and EditDPPump (pressure-difference display unit, its next
// default). A refrigerant whose latent heat or liquid volume is not
// defined at Te, or a bypass of 100 %, gives no power: an error box names
// the reason and the shown power stays.
#pragma once

#include <QDialog>

#include <memory>
#include <string>

class QLabel;
class QPushButton;
class QRadioButton;
class TRefrigerantWrapper;
class TvbkCoolingCapacity;
class TvbkNumInp;
class TvbkTemperature;

class TNominalPumpPowerDlg : public QDialog {
    Q_OBJECT

public:
    explicit TNominalPumpPowerDlg(QWidget* AOwner = nullptr);
    ~TNominalPumpPowerDlg() override;

    // Te and Qe in their display units; DPDefault in the pressure-difference
    // display unit, negative: 1 bar for "R744", 0.1 bar for any other.
    void SetInfo(const std::string& ARNumber, double ATe, double AQeNom, double DPDefault);
    // Runs the calculation into EditWPump; false (with the error box) when
    // the refrigerant or the bypass gives no power.
    bool CalculatePower();

    const TRefrigerantWrapper& Refrig() const { return *FRefrig; }
    // The last calculation gave the power shown (false before the first and
    // after a refused one): only then is EditWPump a result to take.
    bool PowerCalculated() const { return FCalculated; }

    QRadioButton* RBCirculationNumber;
    TvbkNumInp* EditCirculationNumber;
    QRadioButton* RBOutletQuality;
    TvbkNumInp* EditOutletQuality;
    QLabel* LblFBypass;
    TvbkNumInp* EditFBypass;
    QLabel* LblDPPump;
    TvbkNumInp* EditDPPump;
    QLabel* LblDPPumpUnit;
    QLabel* LblEtaPump;
    TvbkNumInp* EditEtaPump;
    QLabel* LblEtaPumpUnit;
    QPushButton* BtnWPump;
    TvbkNumInp* EditWPump;
    QLabel* LblWPumpUnit;
    QPushButton* OKBtn;
    QPushButton* CancelBtn;

protected:
    void showEvent(QShowEvent* Event) override;

private:
    void ChooseClick();
    void RatioChange();
    void QualityChange();
    // Writes the value without the range check: the two linked fields may
    // pass through values outside each other's range while typing.
    static void SetLinked(TvbkNumInp& Edit, double Value);

    std::unique_ptr<TvbkTemperature> FTe;
    std::unique_ptr<TvbkCoolingCapacity> FQeNom;
    std::unique_ptr<TRefrigerantWrapper> FRefrig;
    bool FLinking = false;
    bool FCalculated = false;
};
