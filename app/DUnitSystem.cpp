/*
 * Fills one combo box per quantity from a single static table and moves the choices between the
 * boxes and the current unit system. The position in that table is the shared key: the same index
 * selects the box, its quantity and its entry in the three preset arrays. The constructor creates
 * the boxes, FillLists adds the items and derives the presets, and ShowCurrent then selects the
 * units in use, in that order. The preset buttons change only the widgets; OKBtnClick reads them
 * back and stores the result.
 */
#include "DUnitSystem.h"

#include "DPackDefinition.h"
#include "UvbkEventBoundary.h"
#include "UvbkGnuGettext.h"
#include "UvbkTranslate.h"
#include "Zav.Units.ConvUtils.h"
#include "Zav.Units.StdConvs.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <vector>

namespace {

// An item of a list: its unit and the flags from which the preset marks
// follow.
struct TUnitItem {
    // Points to the unit's identifier, which FillLists reads when it builds the item.
    const TConvType* Unit;
    bool Preset;
    bool American;
};

struct TUnitList {
    const char* Caption;
    const char* Name;
    TUnitQuantity Quantity;
    std::vector<TUnitItem> Items;
};

// The table behind the dialog, built at the first call and shared by all later ones. It must hold
// exactly UnitListCount lists, because the loops index it up to that number without a check. Item
// order matters too: the first item of a list is its European preset, so pressure starts with bar,
// and a new first item would change what the European button selects.
const std::vector<TUnitList>& UnitLists()
{
    static const std::vector<TUnitList> lists = {
        {"Temperature:", "CBTUnit", TUnitQuantity::Temperature,
         {{&tuDegreeCelsius, false, false}, {&tuKelvin, true, false}, {&tuDegreeFahrenheit, true, true},
          {&tuDegreeRankine, false, false}}},
        {"Temperature difference:", "CBDTUnit", TUnitQuantity::TemperatureDiff,
         {{&tduKelvin, true, false}, {&tduDegreeCelsius, false, false}, {&tduDegreeRankine, false, false},
          {&tduDegreeFahrenheit, true, true}}},
        {"Pressure:", "CBPUnit", TUnitQuantity::Pressure,
         {{&puBar, false, false}, {&puKilopascal, false, false}, {&puPascal, true, false},
          {&puPoundForcePerSquareInch, true, true}, {&puPoundForcePerSquareFoot, false, false}}},
        {"Pressure drop:", "CBDPUnit", TUnitQuantity::PressureDiff,
         {{&puBar, false, false}, {&puPascal, true, false}, {&puKilopascal, false, false},
          {&puPoundForcePerSquareInch, true, true}, {&puPoundForcePerSquareFoot, false, false}}},
        {"Cooling capacity:", "CBQeUnit", TUnitQuantity::CoolingCapacity,
         {{&hfuKilowatt, false, false}, {&hfuWatt, true, false}, {&hfuBritishThermalUnitPerHour, false, false},
          {&hfuKiloBritishThermalUnitPerHour, true, true}, {&hfuBritishThermalUnitPerMinute, false, false},
          {&hfuBritishThermalUnitPerSecond, false, false}, {&hfuTonOfRefrigeration, false, false},
          {&hfuMegawatt, false, false}}},
        {"Heating capacity:", "CBQcUnit", TUnitQuantity::HeatingCapacity,
         {{&hfuKilowatt, false, false}, {&hfuWatt, true, false}, {&hfuBritishThermalUnitPerHour, false, false},
          {&hfuKiloBritishThermalUnitPerHour, true, true}, {&hfuBritishThermalUnitPerMinute, false, false},
          {&hfuBritishThermalUnitPerSecond, false, false}, {&hfuTonOfRefrigeration, false, false},
          {&hfuMegawatt, false, false}}},
        {"Power:", "CBWUnit", TUnitQuantity::Power,
         {{&pwuKilowatt, true, true}, {&pwuWatt, true, false}, {&pwuHorsepowerUS, false, false},
          {&pwuHorsepowerUK, false, false}, {&pwuHorsepowerMetric, false, false}, {&pwuMegawatt, false, false}}},
        {"Energy:", "CBEUnit", TUnitQuantity::ElectricEnergy,
         {{&euKilowattHour, true, true}, {&euJoule, true, false}, {&euKilojoule, false, false},
          {&euMegajoule, false, false}, {&euWattHour, false, false}, {&euMegawattHour, false, false},
          {&euBritishThermalUnit, false, false}, {&euKiloBritishThermalUnit, false, false}}},
        {"Mass:", "CBMUnit", TUnitQuantity::Mass,
         {{&muKilograms, true, false}, {&muShortTons, false, false}, {&muOunces, false, false},
          {&muPounds, true, true}, {&muStones, false, false}, {&muTonnes, false, false}}},
        {"Volume:", "CBVUnit", TUnitQuantity::Volume,
         {{&vuCubicMeters, true, false}, {&vuCubicInches, false, false}, {&vuCubicFeet, false, false},
          {&vuLiters, false, false}, {&vuFluidGallons, true, true}, {&vuCubicDecameters, false, false},
          {&vuCubicYards, false, false}}},
        {"Area:", "CBAUnit", TUnitQuantity::Area,
         {{&auSquareMeters, true, false}, {&auSquareInches, false, false}, {&auSquareFeet, true, true}}},
        {"Mass flow:", "CBMdotUnit", TUnitQuantity::MassFlow,
         {{&mfuKilogramPerHour, false, false}, {&mfuKilogramPerSecond, true, false},
          {&mfuPoundPerHour, true, true}, {&mfuPoundPerMinute, false, false}, {&mfuPoundPerSecond, false, false}}},
        {"Volume flow:", "CBVdotUnit", TUnitQuantity::VolumeFlow,
         {{&vfuCubicMeterPerHour, false, false}, {&vfuCubicMeterPerSecond, true, false},
          {&vfuLiterPerSecond, false, false}, {&vfuLiterPerHour, false, false},
          {&vfuGallonUSPerMinute, true, true}, {&vfuCubicFootPerMinute, false, false},
          {&vfuCubicFootPerSecond, false, false}, {&vfuCubicInchPerMinute, false, false},
          {&vfuCubicDecameterPerHour, false, false}}},
    };
    return lists;
}

// The parent decides which buttons exclude each other: radio buttons with the same parent form one
// group, so the frequency pair and the COP/EER pair each need their own group box.
QRadioButton* Radio(const char* Name, const char* Caption, QWidget* Parent)
{
    auto* button = new QRadioButton(Caption, Parent);
    button->setObjectName(Name);
    return button;
}

QPushButton* Button(const char* Name, const char* Caption, QWidget* Parent)
{
    auto* button = new QPushButton(Caption, Parent);
    button->setObjectName(Name);
    return button;
}

}  // namespace

TUnitQuantity TUnitSystemDlg::ListQuantity(int Index)
{
    // at() throws std::out_of_range for an index outside 0 to 12; a negative one becomes a huge
    // unsigned value and throws as well.
    return UnitLists().at(static_cast<std::size_t>(Index)).Quantity;
}

TUnitSystemDlg::TUnitSystemDlg(QWidget* Owner) : QDialog(Owner)
{
    setObjectName("UnitSystemDlg");
    setWindowTitle("Units");
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout();
    auto* scroll = new QScrollArea(this);
    scroll->setObjectName("ScrollBox");
    scroll->setWidgetResizable(true);
    auto* box = new QWidget(scroll);
    auto* grid = new QGridLayout(box);
    // Row i of the grid, CBUnits[i] and list i of the table belong together. FillLists,
    // ShowCurrent, ApplySet and SelectedUnit rely on this pairing, and on all the boxes existing
    // once the loop is done.
    for (int i = 0; i < UnitListCount; ++i) {
        const TUnitList& list = UnitLists()[static_cast<std::size_t>(i)];
        auto* combo = new QComboBox(box);
        combo->setObjectName(list.Name);
        combo->setMinimumWidth(280);
        CBUnits[static_cast<std::size_t>(i)] = combo;
        auto* label = new QLabel(list.Caption, box);
        label->setBuddy(combo);
        grid->addWidget(label, i, 0);
        grid->addWidget(combo, i, 1);
    }
    // The empty row below the last list takes the spare height, so the lists stay together at the
    // top.
    grid->setRowStretch(UnitListCount, 1);
    scroll->setWidget(box);
    top->addWidget(scroll, 1);
    auto* presets = new QVBoxLayout();
    BtnEuropean = Button("BtnEuropean", "European", this);
    BtnAmerican = Button("BtnAmerican", "American", this);
    BtnSI = Button("BtnSI", "SI", this);
    presets->addWidget(BtnEuropean);
    presets->addWidget(BtnAmerican);
    presets->addWidget(BtnSI);
    presets->addStretch(1);
    top->addLayout(presets);
    layout->addLayout(top, 1);

    auto* options = new QHBoxLayout();
    auto* supply = new QGroupBox("Power supply:", this);
    supply->setObjectName("GBPowerSupply");
    auto* supplyLayout = new QHBoxLayout(supply);
    RB50Hz = Radio("RB50Hz", "50 Hz", supply);
    RB60Hz = Radio("RB60Hz", "60 Hz", supply);
    RB50Hz->setChecked(true);
    supplyLayout->addWidget(RB50Hz);
    supplyLayout->addWidget(RB60Hz);
    auto* cop = new QGroupBox("Coefficient of performance (AHRI):", this);
    cop->setObjectName("GBCOP");
    auto* copLayout = new QHBoxLayout(cop);
    RBCOP = Radio("RBCOP", "Use COP", cop);
    RBEER = Radio("RBEER", "Use EER", cop);
    RBCOP->setChecked(true);
    copLayout->addWidget(RBCOP);
    copLayout->addWidget(RBEER);
    options->addWidget(supply);
    options->addWidget(cop, 1);
    layout->addLayout(options);

    auto* buttons = new QHBoxLayout();
    OKBtn = Button("OKBtn", "OK", this);
    OKBtn->setDefault(true);
    CancelBtn = Button("CancelBtn", "Cancel", this);
    buttons->addStretch(1);
    buttons->addWidget(OKBtn);
    buttons->addWidget(CancelBtn);
    layout->addLayout(buttons);

    // The item texts are translated one by one in FillLists, so the captions are done before there
    // are items. ShowCurrent searches the items by their data and therefore has to follow
    // FillLists.
    TranslateComponent(this);
    FillLists();
    ShowCurrent();
    // Tall enough for all thirteen lists; the scroll box serves smaller screens.
    resize(560, 510);

    connect(BtnEuropean, &QPushButton::clicked, this, vbkGuarded(this, [this](auto&&...) { BtnEuropeanClick(); }));
    connect(BtnAmerican, &QPushButton::clicked, this, vbkGuarded(this, [this](auto&&...) { BtnAmericanClick(); }));
    connect(BtnSI, &QPushButton::clicked, this, vbkGuarded(this, [this](auto&&...) { BtnSIClick(); }));
    // OKBtnClick only stores the choices; closing is done here. If storing throws, accept() is not
    // reached and the dialog does not close as accepted.
    connect(OKBtn, &QPushButton::clicked, this, vbkGuarded(this, [this](auto&&...) {
                OKBtnClick();
                accept();
            }));
    connect(CancelBtn, &QPushButton::clicked, this, vbkGuarded(this, [this](auto&&...) { reject(); }));
}

// Rebuilds the items of each box and works out, from the flags in the table, which item each
// preset selects. Clearing first lets it run again without doubling items, but the selection is
// lost, so ShowCurrent or a preset has to set it afterwards.
void TUnitSystemDlg::FillLists()
{
    for (int i = 0; i < UnitListCount; ++i) {
        const std::size_t q = static_cast<std::size_t>(i);
        QComboBox* combo = CBUnits[q];
        combo->clear();
        // European and American start at the first item; SI starts at -1, meaning none found yet,
        // which the test below needs to recognise the first candidate.
        EuropeanSet[q] = 0;
        SISet[q] = -1;
        AmericanSet[q] = 0;
        int index = 0;
        for (const TUnitItem& item : UnitLists()[q].Items) {
            const TConvType unit = *item.Unit;
            // The unit is stored as an int beside the text. ShowCurrent and SelectedUnit work with
            // this value alone, so translated texts may change freely.
            combo->addItem(vbkTranslate(ConvTypeToDescription(unit).c_str()) + " " +
                               QString::fromStdString(ConvTypeToUnitStr(unit, true)),
                           QVariant::fromValue<int>(unit));
            // For temperature, item 0 (Celsius) has no mark and stays European, item 1 (Kelvin) is
            // a preset without the American flag and becomes SI, and item 2 (Fahrenheit) has both
            // flags and becomes American: 0, 1 and 2. For power, kilowatt at 0 has both flags, so
            // it is the European and the American choice, and watt at 1 is SI.
            if (item.Preset && item.American)
                AmericanSet[q] = index;
            else if (item.Preset && SISet[q] < 0)
                SISet[q] = index;
            else if (item.Preset)
                AmericanSet[q] = index;
            ++index;
        }
    }
}

// Brings the widgets in line with the unit system in use, without changing it.
void TUnitSystemDlg::ShowCurrent()
{
    for (int i = 0; i < UnitListCount; ++i) {
        QComboBox* combo = CBUnits[static_cast<std::size_t>(i)];
        const int found = combo->findData(QVariant::fromValue<int>(CurrentUnit(ListQuantity(i))));
        // findData gives -1 for a unit that is not among the items; the first item is then
        // selected, so a box is not left without a choice.
        combo->setCurrentIndex(found >= 0 ? found : 0);
    }
    // Both buttons of a pair are set because Qt ignores unchecking the checked button of an
    // exclusive group. For 60 Hz the first call has no effect while RB50Hz is checked, and
    // checking RB60Hz then releases it.
    RB50Hz->setChecked(DefaultFrequency() == f50);
    RB60Hz->setChecked(DefaultFrequency() == f60);
    RBCOP->setChecked(UseCOP());
    RBEER->setChecked(!UseCOP());
}

// Selects in each box the item number held at the same position of Set; a -1, as FillLists leaves
// for a list without an SI mark, selects the first item.
void TUnitSystemDlg::ApplySet(const TUnitSetNum& Set)
{
    for (int i = 0; i < UnitListCount; ++i) {
        const std::size_t q = static_cast<std::size_t>(i);
        CBUnits[q]->setCurrentIndex(Set[q] >= 0 ? Set[q] : 0);
    }
}

void TUnitSystemDlg::BtnEuropeanClick()
{
    ApplySet(EuropeanSet);
    // Checking one button is enough: its partner in the same group box is released by Qt.
    RB50Hz->setChecked(true);
    RBCOP->setChecked(true);
}

void TUnitSystemDlg::BtnAmericanClick()
{
    ApplySet(AmericanSet);
    RB60Hz->setChecked(true);
    RBEER->setChecked(true);
}

// Differs from European in the units alone, for example pascal (item 2) instead of bar (item 0)
// for pressure; frequency and COP are the same.
void TUnitSystemDlg::BtnSIClick()
{
    ApplySet(SISet);
    RB50Hz->setChecked(true);
    RBCOP->setChecked(true);
}

TConvType TUnitSystemDlg::SelectedUnit(int Index) const
{
    // Without a selected item the data would be an invalid QVariant and the result 0; the
    // constructor prevents this by selecting an item in each box.
    return static_cast<TConvType>(CBUnits[static_cast<std::size_t>(Index)]->currentData().toInt());
}

void TUnitSystemDlg::OKBtnClick()
{
    // Has to come before the loop: once SetCurrentUnit has run, the old units are overwritten and
    // the new ones would be saved as the previous ones.
    SavePreviousUnits();
    for (int i = 0; i < UnitListCount; ++i)
        SetCurrentUnit(ListQuantity(i), SelectedUnit(i));
    SetDefaultFrequency(RB50Hz->isChecked() ? f50 : f60);
    SetUseCOP(RBCOP->isChecked());
}
