// The unit-system dialog ("Units"): one display unit for each of 13
// quantities, the mains frequency of the power supply and COP or EER. The
// buttons European, American and SI fill the choices from a preset; only
// OK writes them into the thread's unit system (after saving the units
// shown until now as the previous ones, so the windows can convert).
#pragma once

#include "Zav.Units.BasicUnits.h"

#include <QDialog>

#include <array>

class QComboBox;
class QPushButton;
class QRadioButton;

inline constexpr int UnitListCount = 13;
using TUnitSetNum = std::array<int, UnitListCount>;

class TUnitSystemDlg : public QDialog {
    Q_OBJECT

public:
    explicit TUnitSystemDlg(QWidget* Owner = nullptr);

    void BtnEuropeanClick();
    void BtnAmericanClick();
    void BtnSIClick();
    // The choices into the thread's unit system and the mains frequency.
    void OKBtnClick();

    // The quantity of the unit system each list sets, in list order.
    static TUnitQuantity ListQuantity(int Index);
    // The unit of the list's selected item (each item carries its unit as
    // its data).
    TConvType SelectedUnit(int Index) const;

    std::array<QComboBox*, UnitListCount> CBUnits{};
    TUnitSetNum EuropeanSet{}, SISet{}, AmericanSet{};
    QPushButton* BtnEuropean;
    QPushButton* BtnAmerican;
    QPushButton* BtnSI;
    QRadioButton* RB50Hz;
    QRadioButton* RB60Hz;
    QRadioButton* RBCOP;
    QRadioButton* RBEER;
    QPushButton* OKBtn;
    QPushButton* CancelBtn;

private:
    void FillLists();
    void ShowCurrent();
    void ApplySet(const TUnitSetNum& Set);
};
