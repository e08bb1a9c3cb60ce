// The main window's "3. Economy" tab: the emission factors and energy
// prices, the refrigerant charge table with the lifetime CO2-equivalent
// emissions of every system (result table and stacked bar chart), and the
// link between the project and the life-cycle cost frame. (Kept apart from
// the page controls: the frame's header brings the simulation's object
// list template, whose name the page control's object list also has.)
#include "MQuelvor.h"

#include "CRefrigWrapper.h"
#include "CvbkChart.h"
#include "CvbkNumInp.h"
#include "CvbkSortStringGrid.h"
#include "FLifeCycleCosts.h"
#include "UvbkColorValues.h"
#include "UvbkEventBoundary.h"
#include "UvbkGnuGettext.h"
#include "UvbkTranslate.h"
#include "Zav.Base.LocaleFormat.h"
#include "Zav.Base.PlatformFormat.h"
#include "Zav.Pack.Model.h"
#include "Zav.Pack.Properties.h"
#include "Zav.Pack.Types.h"
#include "Zav.PackSystem.h"
#include "Zav.Units.BasicUnits.h"
#include "vbkGridUtil.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

// The fixed rows of the result table.
constexpr TColor CO2ResultsFixedColor = 15461355;  // red, green and blue 235
// A charge or rate typed above this magnitude is refused like text that
// is no number: every product of the emissions stays finite.
constexpr double MaxChargeTableEntry = 1e12;

// Grid cells and headers are put together as std::string; chart titles and series names take the
// QString of vbkTranslate directly.
std::string Tr(const char* Text)
{
    return vbkTranslate(Text).toStdString();
}

// Hands back the pointer with its own type, so a widget can be created, named and stored in a
// typed member in one expression.
template <class T>
T* Named(T* Widget, const char* Name)
{
    Widget->setObjectName(Name);
    return Widget;
}

// Serves both the factors (3 decimals) and the prices (2 decimals). The type, decimals and range
// are set before the value, so the first value already meets the rules of the edit.
TvbkNumInp* EconomyEdit(QWidget* Parent, const char* Name, double Value, int Decimals)
{
    auto* edit = Named(new TvbkNumInp(Parent), Name);
    edit->SetDataType(dtDouble);
    edit->SetNumericType(ntFixed);
    edit->SetDecimals(static_cast<std::uint16_t>(Decimals));
    // The smallest allowed entry lies just above zero, so neither zero nor a negative factor or
    // price is within the range.
    edit->SetMin(1e-10);
    edit->SetMax(1.7e308);
    edit->SetValidate(vaMessage);
    edit->SetValue(Value);
    edit->setMinimumWidth(90);
    edit->setMaximumWidth(110);
    return edit;
}

// Charges with 2 decimals, rates with 1 (fixed, the user's separator).
std::string FixedText(double Value, int Decimals)
{
    // The charge table is written with this function and ReadChargeCell compares against it, so
    // both sides must pass the same number of decimals for the same row.
    return vbkFormatFixed(Value, Decimals, vbkUserFormatSettings().DecimalSeparator);
}

// A cell of the charge table into Value; a cell that is no number (or a
// huge one) leaves it as it was, and so does one that still shows the
// value as it was written (a charge shown rounded in pounds stays the
// kilograms it was).
void ReadChargeCell(const TvbkStringGrid& Grid, int ACol, int ARow, int Decimals, double& Value)
{
    // With a stored 11.0231 and 2 decimals the cell shows 11.02. If it still reads 11.02 the value
    // stays 11.0231; without this test every update would cut it to 11.02.
    if (Grid.GetCells(ACol, ARow) == FixedText(Value, Decimals))
        return;
    double read = 0.0;
    if (!vbkTextToFloat(Grid.GetCells(ACol, ARow), vbkUserFormatSettings().DecimalSeparator, read))
        return;
    // The test for a finite number has to be there as well: a NaN compares false with any limit
    // and would pass the second condition. The absolute value applies the limit to both signs.
    if (!std::isfinite(read) || std::fabs(read) > MaxChargeTableEntry)
        return;
    Value = read;
}

// The refrigerant's global warming potential (20 or 100 years); 0 for a
// refrigerant the wrapper does not know.
double GwpOf(TRefrigerantWrapper& Wrapper, const std::string& RNumber, bool Use20Year)
{
    // The wrapper is switched to the new refrigerant and queried at once, because the caller uses
    // the same wrapper for the next one. A result of 0 makes the leakage and recycle loss of that
    // refrigerant 0.
    Wrapper.SetRNumber(RNumber);
    if (Wrapper.Error() || !Wrapper.Refrigerant)
        return 0.0;
    return Use20Year ? Wrapper.Refrigerant->GWP20() : Wrapper.Refrigerant->GWP100();
}

// The project's emission factors into their edits, in the display units.
void ShowEmissionFactors(TFQuelvor& W)
{
    // The project is dereferenced without a test, so callers must make sure there is one, as
    // ShowEnergyPrices and ShowCO2Inputs do.
    const TvbkPackProject& project = *W.Project();
    W.EditCO2Emission->SetValue(project.GetDispCO2Release());
    W.EditCO2CostsGas->SetValue(project.GetDispCO2ReleaseGas());
    W.EditCO2CostsOil->SetValue(project.GetDispCO2ReleaseOil());
    W.EditCO2CostsSolid->SetValue(project.GetDispCO2ReleaseSolid());
}

// The four price edits into the project.
void ReadEnergyPrices(TFQuelvor& W)
{
    // Needs a project, like ShowEmissionFactors. The prices are stored just as typed, without the
    // display-unit setters that the emission factors go through.
    TvbkPackProject& project = *W.Project();
    project.PowerCosts = W.EditEnergyPrice->Value();
    project.EnergyCostsGas = W.EditEnergyPriceGas->Value();
    project.EnergyCostsOil = W.EditEnergyPriceOil->Value();
    project.EnergyCostsSolid = W.EditEnergyPriceSolid->Value();
}

}  // namespace

// ------------------------------------------------------------------ pages

void TFQuelvor::BuildEnergyPricesPage()
{
    QWidget* page = Sheet(TSEnergyPrices);
    auto* layout = new QGridLayout(page);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->setHorizontalSpacing(10);
    layout->setVerticalSpacing(8);

    // One row describes a whole group box: texts, object names and the first factor, plus the
    // addresses of the window's members that receive the created widgets. The loop below fills
    // those members through the pointers, so later code can use them by name.
    struct TGroupRow {
        const char *Group, *GroupName;
        const char *FactorCaption, *FactorLabel, *FactorEdit, *FactorUnit;
        double Factor;
        const char *PriceCaption, *PriceLabel, *PriceEdit, *PriceUnit;
        QLabel** FactorLabelOut;
        TvbkNumInp** FactorEditOut;
        QLabel** FactorUnitOut;
        QLabel** PriceLabelOut;
        TvbkNumInp** PriceEditOut;
        QLabel** PriceUnitOut;
    };
    // The factors given here stand in the edits until ShowEmissionFactors replaces them with those
    // of a project; the prices all start at 1.0.
    const TGroupRow rows[4] = {
        {"Electricity", "GBElectricity", "CO2e emissions, electricity:", "LblCO2Costs", "EditCO2Emission",
         "LblCO2CostsUnit", 0.53, "Expected average electricity cost:", "LblEnergyPrice", "EditEnergyPrice",
         "LblEnergyPriceUnit", &LblCO2Costs, &EditCO2Emission, &LblCO2CostsUnit, &LblEnergyPrice, &EditEnergyPrice,
         &LblEnergyPriceUnit},
        {"Gas boiler", "GBGasBoiler", "CO2e emissions, gas:", "LblCO2CostsGas", "EditCO2CostsGas",
         "LblCO2CostsGasUnit", 0.201, "Expected average gas cost:", "LblEnergyPriceGas", "EditEnergyPriceGas",
         "LblEnergyPriceGasUnit", &LblCO2CostsGas, &EditCO2CostsGas, &LblCO2CostsGasUnit, &LblEnergyPriceGas,
         &EditEnergyPriceGas, &LblEnergyPriceGasUnit},
        {"Liquid fuel/oil boiler", "GBOilBoiler", "CO2e emissions, oil:", "LblCO2CostsOil", "EditCO2CostsOil",
         "LblCO2CostsOilUnit", 0.279, "Expected average oil cost:", "LblEnergyPriceOil", "EditEnergyPriceOil",
         "LblEnergyPriceOilUnit", &LblCO2CostsOil, &EditCO2CostsOil, &LblCO2CostsOilUnit, &LblEnergyPriceOil,
         &EditEnergyPriceOil, &LblEnergyPriceOilUnit},
        {"Solid fuel/wood boiler", "GBSolidBoiler", "CO2e emissions, wood:", "LblCO2CostsSolid",
         "EditCO2CostsSolid", "LblCO2CostsSolidUnit", 0.395, "Expected average solid fuel cost:",
         "LblEnergyPriceSolid", "EditEnergyPriceSolid", "LblEnergyPriceSolidUnit", &LblCO2CostsSolid,
         &EditCO2CostsSolid, &LblCO2CostsSolidUnit, &LblEnergyPriceSolid, &EditEnergyPriceSolid,
         &LblEnergyPriceSolidUnit},
    };
    for (int i = 0; i < 4; ++i) {
        const TGroupRow& row = rows[i];
        auto* group = Named(new QGroupBox(row.Group, page), row.GroupName);
        auto* gl = new QGridLayout(group);
        *row.FactorLabelOut = Named(new QLabel(row.FactorCaption, group), row.FactorLabel);
        *row.FactorEditOut = EconomyEdit(group, row.FactorEdit, row.Factor, 3);
        *row.FactorUnitOut = Named(new QLabel("kg/kWh", group), row.FactorUnit);
        *row.PriceLabelOut = Named(new QLabel(row.PriceCaption, group), row.PriceLabel);
        *row.PriceEditOut = EconomyEdit(group, row.PriceEdit, 1.0, 2);
        *row.PriceUnitOut = Named(new QLabel(group), row.PriceUnit);
        gl->addWidget(*row.FactorLabelOut, 0, 0);
        gl->addWidget(*row.FactorEditOut, 0, 1);
        gl->addWidget(*row.FactorUnitOut, 0, 2);
        gl->addWidget(*row.PriceLabelOut, 1, 0);
        gl->addWidget(*row.PriceEditOut, 1, 1);
        gl->addWidget(*row.PriceUnitOut, 1, 2);
        gl->setColumnMinimumWidth(2, 70);
        gl->setColumnStretch(3, 1);
        layout->addWidget(group, i, 0);
        // Unit texts stay as the unit system writes them.
        TP_IgnoreObjectName(row.FactorUnit);
        TP_IgnoreObjectName(row.PriceUnit);
    }
    // The edits of the four groups stand one below the other.
    int captionWidth = 0;
    // Every group has its own grid layout, so their columns do not line up by themselves. The
    // widest of the eight captions becomes the minimum for all: with hints of 150 and 180 pixels,
    // both labels get 180.
    for (const TGroupRow& row : rows)
        captionWidth = std::max({captionWidth, (*row.FactorLabelOut)->sizeHint().width(),
                                 (*row.PriceLabelOut)->sizeHint().width()});
    for (const TGroupRow& row : rows) {
        (*row.FactorLabelOut)->setMinimumWidth(captionWidth);
        (*row.PriceLabelOut)->setMinimumWidth(captionWidth);
    }
    auto* currency = Named(new QGroupBox("Currency:", page), "GBCurrency");
    auto* cl = new QHBoxLayout(currency);
    EditCurrency = Named(new QLineEdit(currency), "EditCurrency");
    EditCurrency->setMaximumWidth(90);
    cl->addWidget(EditCurrency);
    cl->addStretch();
    layout->addWidget(currency, 4, 0);
    auto* buttons = new QHBoxLayout();
    UpdateEnergyPricesBtn = Named(new QPushButton("&Update", page), "UpdateEnergyPricesBtn");
    UpdateEnergyPricesBtn->setMinimumWidth(90);
    buttons->addWidget(UpdateEnergyPricesBtn);
    buttons->addStretch();
    layout->addLayout(buttons, 5, 0);
    layout->setColumnStretch(1, 1);
    layout->setRowStretch(6, 1);
    // Fills the four price units, so it has to come after the loop that creates the labels and
    // after the currency edit. The edit is still empty here, so the units begin with the slash.
    EditCurrencyChange();

    connect(UpdateEnergyPricesBtn, &QPushButton::clicked, this, vbkGuarded(this, [this](auto&&...) {
                if (!RefuseWhileCalculating())
                    UpdateEnergyPricesBtnClick();
            }));
}

// FLCCFrame must exist before this runs, since its update handler is set here. The page also
// registers the handler that renews the costs and the emissions after a year run.
void TFQuelvor::BuildCO2Page()
{
    QWidget* page = Sheet(TSCO2);
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(6, 6, 6, 6);
    auto* top = new QHBoxLayout();
    UpdateCO2Btn = Named(new QPushButton("&Update", page), "UpdateCO2Btn");
    UpdateCO2Btn->setMinimumWidth(90);
    // The two radio buttons get a parent of their own: Qt makes radio buttons with the same parent
    // exclude each other, so checking one clears the other.
    auto* gwp = Named(new QWidget(page), "PanelGwp");
    auto* gl = new QHBoxLayout(gwp);
    gl->setContentsMargins(0, 0, 0, 0);
    RBUseGwp100 = Named(new QRadioButton("Use 100-year GWP", gwp), "RBUseGwp100");
    RBUseGwp20 = Named(new QRadioButton("Use 20-year GWP", gwp), "RBUseGwp20");
    RBUseGwp100->setChecked(true);
    gl->addWidget(RBUseGwp100);
    gl->addWidget(RBUseGwp20);
    top->addWidget(UpdateCO2Btn);
    top->addSpacing(16);
    top->addWidget(gwp);
    top->addStretch();
    layout->addLayout(top);

    SGCO2Release = Named(new TvbkSortStringGrid(page), "SGCO2Release");
    // ReadCO2Inputs finds charge, recycle rate and leakage rate by their row numbers 1 to 3, so
    // the rows must not be sorted.
    SGCO2Release->SetSortOnColumnClick(false);
    SGCO2Release->SetColCount(2);
    SGCO2Release->SetRowCount(4);
    SGCO2Release->SetFixedCols(1);
    SGCO2Release->SetFixedRows(1);
    TvbkGridOptions options = SGCO2Release->Options();
    options.Include(goEditing);
    SGCO2Release->SetOptions(options);
    // Four rows and room for a scroll bar.
    SGCO2Release->setFixedHeight(4 * (SGCO2Release->DefaultRowHeight() + 1) + 24);
    layout->addWidget(SGCO2Release);

    PanelCO2Results = Named(new QWidget(page), "PanelCO2Results");
    auto* rl = new QVBoxLayout(PanelCO2Results);
    rl->setContentsMargins(0, 0, 0, 0);
    SGCO2Results = Named(new TvbkSortStringGrid(PanelCO2Results), "SGCO2Results");
    // Row i + 1 belongs to system i, the same order as the bars of the chart, so sorting stays off
    // here too.
    SGCO2Results->SetSortOnColumnClick(false);
    SGCO2Results->SetColCount(6);
    SGCO2Results->SetRowCount(2);
    SGCO2Results->SetFixedCols(1);
    SGCO2Results->SetFixedRows(1);
    rl->addWidget(SGCO2Results);
    // Height for the header and one row; CalcCO2Emissions sets it again for the actual number of
    // systems.
    PanelCO2Results->setFixedHeight(2 * (SGCO2Results->DefaultRowHeight() + 1) + 5);
    layout->addWidget(PanelCO2Results);

    CO2Chart = Named(new TvbkChart(page), "CO2Chart");
    CO2Chart->setMinimumHeight(220);
    layout->addWidget(CO2Chart, 1);

    connect(UpdateCO2Btn, &QPushButton::clicked, this, vbkGuarded(this, [this](auto&&...) {
                if (!RefuseWhileCalculating())
                    UpdateCO2BtnClick();
            }));
    // The economy tab shows the pages' systems: a page added, deleted or
    // renamed since the table was laid out gets its column when the tab
    // is shown.
    QTabWidget* mainTabs = AsTabs(PCMain);
    // While the headers still match, nothing is rewritten, so entries that were typed but not yet
    // taken over by Update survive a change of tabs. During loading the table is left alone.
    connect(mainTabs, &QTabWidget::currentChanged, this, vbkGuarded(this, [this, mainTabs](auto&&...) {
                if (FProject && !FLoadingProject && mainTabs->currentWidget() == Sheet(TSEconomy) &&
                    !ChargeTableCurrent())
                    ShowChargeTable();
            }));
    FLCCFrame->OnUpdated = [this](QObject*) { LCCUpdated(); };
    // The order matters: BuildChargeTable ends up in LCCFrameToProject, which reads costs back
    // from the frame's entries. RebuildLCC must first have made entries for the present systems
    // and their new yearly energies.
    OnYearRunFinished.push_back([this] {
        RebuildLCC();
        BuildChargeTable();
    });
    // Gives the result table its headings and the chart its empty series; without a project the
    // calculation stops after that.
    CalcCO2Emissions();
}

// ------------------------------------------------------------ the project

void TFQuelvor::ShowEnergyPrices()
{
    if (!FProject)
        return;
    ShowEmissionFactors(*this);
    EditEnergyPrice->SetValue(FProject->PowerCosts);
    EditEnergyPriceGas->SetValue(FProject->EnergyCostsGas);
    EditEnergyPriceOil->SetValue(FProject->EnergyCostsOil);
    EditEnergyPriceSolid->SetValue(FProject->EnergyCostsSolid);
}

// Builds the price units from the currency and the electric energy unit, for the fuels as well,
// since their backup energy goes through the same conversion.
void TFQuelvor::EditCurrencyChange()
{
    const QString unit = EditCurrency->text() + "/" + QString::fromStdString(ElectricEnergyUnitStr());
    for (QLabel* label : {LblEnergyPriceUnit, LblEnergyPriceGasUnit, LblEnergyPriceOilUnit, LblEnergyPriceSolidUnit})
        label->setText(unit);
    // The frame takes currency, interest, inflation and lifetime in one call, so the project's
    // three numbers are passed along unchanged. The project's own currency is set later, when
    // LCCFrameToProject reads the frame.
    if (FProject && FLCCFrame)
        FLCCFrame->SetLCCInfo(EditCurrency->text().toStdString(), FProject->InvestRate, FProject->Inflation,
                              FProject->LifeTime);
}

// Price of the energy used by the system's backup heater; needs a project. Any boiler type other
// than the three fuels costs the electricity price, in line with CalcCO2Emissions, which counts
// such a backup as electricity.
double TFQuelvor::FuelPrice(const TvbkPackSystem& System) const
{
    switch (System.BackupHeaterInfo().BoilerType()) {
    case TBackupBoilerType::Gas:
        return FProject->EnergyCostsGas;
    case TBackupBoilerType::Liquid:
        return FProject->EnergyCostsOil;
    case TBackupBoilerType::Solid:
        return FProject->EnergyCostsSolid;
    default:
        return FProject->PowerCosts;
    }
}

// ------------------------------------------------------------ charge table

std::vector<std::string> TFQuelvor::ChargeTableHeaders() const
{
    // One header per data column, in page order. A cascade A followed by a boiler B gives A_LT,
    // A_MT and B, so columns 1 to 3. ShowChargeTable and ReadCO2Inputs walk the systems in the
    // same way and must keep to this order, with LT before MT.
    std::vector<std::string> headers;
    for (const TvbkPackSystem* system : SystemPageSystems()) {
        const std::string& name = system->SystemName();
        const std::string mt = system->Properties().Pack().RNumber();
        if (CascadeSystemTypes.Contains(system->SystemType())) {
            headers.push_back(name + "_LT" + " (" + system->LTProperties().Pack().RNumber() + ")");
            headers.push_back(name + "_MT" + " (" + mt + ")");
        } else if (system->SystemType() == stBoiler) {
            headers.push_back(name + " (-)");
        } else {
            headers.push_back(name + " (" + mt + ")");
        }
    }
    return headers;
}

void TFQuelvor::LayoutChargeTable()
{
    // Only headings and row captions are written here. The cells below stay empty until
    // ShowChargeTable fills them, so a caller that wants values has to go on to that.
    const std::vector<std::string> headers = ChargeTableHeaders();
    SGCO2Release->Clear();
    SGCO2Release->SetColCount(std::max(2, 2 * static_cast<int>(SystemPageSystems().size())));
    SGCO2Release->SetCells(0, 1, Tr("Refrigerant charge") + " [" + MassUnitStr() + "]");
    SGCO2Release->SetCells(0, 2, Tr("Recycle rate") + " [%]");
    SGCO2Release->SetCells(0, 3, Tr("Leakage rate") + "[%/" + Tr("year") + "]");
    int col = 1;
    for (const std::string& header : headers)
        SGCO2Release->SetCells(col++, 0, header);
    // After the loop col is the number of headers plus one: three headers give four columns. The
    // minimum of two keeps one ordinary column beside the fixed one when there are no systems.
    SGCO2Release->SetColCount(std::max(2, col));
}

// The new layout clears the cells and ShowCO2Inputs fills them from the project. The calculation
// in between takes the charges and rates from the systems, not from this table, so empty cells do
// not disturb it.
void TFQuelvor::BuildChargeTable()
{
    LayoutChargeTable();
    CalcCO2Emissions();
    ShowCO2Inputs();
    AutoSizeGridColumns(*SGCO2Release, false);
}

// The header texts serve as the key of the layout. Besides a page added, deleted or renamed, a
// changed refrigerant or a change to or from a cascade also makes the table out of date.
bool TFQuelvor::ChargeTableCurrent() const
{
    const std::vector<std::string> headers = ChargeTableHeaders();
    // The caption column is taken off first. With no systems the table still has two columns, so 1
    // is compared with 0 and the table is simply laid out anew.
    if (SGCO2Release->ColCount() - 1 != static_cast<int>(headers.size()))
        return false;
    for (std::size_t i = 0; i < headers.size(); ++i)
        if (SGCO2Release->GetCells(static_cast<int>(i) + 1, 0) != headers[i])
            return false;
    return true;
}

void TFQuelvor::ShowChargeTable()
{
    // A page added or renamed since the last layout gets its column.
    if (!ChargeTableCurrent())
        LayoutChargeTable();
    // The decimals 2, 1 and 1 must match those passed in ReadCO2Inputs, or untouched cells would
    // look edited and their rounded text would replace the stored value.
    const auto write = [this](int Col, double Charge, double Recycle, double Leakage) {
        SGCO2Release->SetCells(Col, 1, FixedText(Charge, 2));
        SGCO2Release->SetCells(Col, 2, FixedText(Recycle, 1));
        SGCO2Release->SetCells(Col, 3, FixedText(Leakage, 1));
    };
    int col = 1;
    for (const TvbkPackSystem* system : SystemPageSystems()) {
        const TvbkPackSystemLCCInfo& info = system->LCCInfo();
        // A cascade fills two columns from one system, the LT circuit first; the MT values of
        // every system follow in the next column.
        if (CascadeSystemTypes.Contains(system->SystemType()))
            write(col++, info.DispChargeLT(), info.RecycleRateLT(), info.LeakageRateLT());
        write(col++, info.DispChargeMT(), info.RecycleRateMT(), info.LeakageRateMT());
    }
    AutoSizeGridColumns(*SGCO2Release, false);
}

void TFQuelvor::ShowCO2Inputs()
{
    // Without a project the edits, the radio buttons and the table keep what they show.
    if (!FProject)
        return;
    ShowEmissionFactors(*this);
    RBUseGwp100->setChecked(FProject->Use100YearGwp);
    RBUseGwp20->setChecked(FProject->Use20YearGwp);
    ShowChargeTable();
}

// Takes the emission factors, the GWP choice and the charge table into the project. The first two
// do not depend on the table's columns, so they are stored before the table is checked.
void TFQuelvor::ReadCO2Inputs()
{
    if (!FProject)
        return;
    FProject->SetDispCO2Release(EditCO2Emission->Value());
    FProject->SetDispCO2ReleaseGas(EditCO2CostsGas->Value());
    FProject->SetDispCO2ReleaseOil(EditCO2CostsOil->Value());
    FProject->SetDispCO2ReleaseSolid(EditCO2CostsSolid->Value());
    FProject->Use100YearGwp = RBUseGwp100->isChecked();
    FProject->Use20YearGwp = RBUseGwp20->isChecked();
    // A table laid out for other pages (one deleted since) would give a
    // system another system's column: it is shown anew instead.
    if (!ChargeTableCurrent()) {
        ShowChargeTable();
        return;
    }
    int col = 1;
    for (TvbkPackSystem* system : SystemPageSystems()) {
        TvbkPackSystemLCCInfo& info = system->LCCInfo();
        // Each argument comes in with the present value and is changed only by a cell that holds a
        // new, acceptable number.
        const auto read = [this](int Col, double& Charge, double& Recycle, double& Leakage) {
            ReadChargeCell(*SGCO2Release, Col, 1, 2, Charge);
            ReadChargeCell(*SGCO2Release, Col, 2, 1, Recycle);
            ReadChargeCell(*SGCO2Release, Col, 3, 1, Leakage);
        };
        if (CascadeSystemTypes.Contains(system->SystemType())) {
            // The getters supply values in the display unit and the setters take them back, so
            // local copies are needed in between. A cell that is refused leaves its copy alone,
            // and the setter gets the old value again.
            double charge = info.DispChargeLT(), recycle = info.RecycleRateLT(), leakage = info.LeakageRateLT();
            read(col++, charge, recycle, leakage);
            info.SetDispChargeLT(charge);
            info.SetRecycleRateLT(recycle);
            info.SetLeakageRateLT(leakage);
        } else if (system->SystemType() == stBoiler) {
            // The column of a boiler is counted though not read; otherwise the next system would
            // read its charge from the boiler's column.
            ++col;
            continue;
        }
        double charge = info.DispChargeMT(), recycle = info.RecycleRateMT(), leakage = info.LeakageRateMT();
        read(col++, charge, recycle, leakage);
        info.SetDispChargeMT(charge);
        info.SetRecycleRateMT(recycle);
        info.SetLeakageRateMT(leakage);
    }
}

// ---------------------------------------------------------- the emissions

void TFQuelvor::CalcCO2Emissions()
{
    // Must come first: it brings the lifetime entered in the cost frame into the project, from
    // which it is read further down.
    LCCFrameToProject();
    const std::vector<TvbkPackSystem*> systems = SystemPageSystems();

    TvbkSortStringGrid& grid = *SGCO2Results;
    grid.SetCustomFixedColor(CO2ResultsFixedColor);
    grid.Clear();
    grid.ClearFixed();
    grid.SetColCount(6);
    const std::string unit = " [" + MassUnitStr() + " CO2]";
    const char* const kHeads[5] = {"Leakage", "Recycle loss", "Indirect", "Direct", "Total"};
    for (int c = 0; c < 5; ++c)
        grid.SetCells(c + 1, 0, Tr(kHeads[c]) + unit);
    // One header plus one row per system, at least two in all. Three systems give four rows; with
    // a row height of 24 the panel below becomes 4 * 25 + 5 = 105 pixels high.
    grid.SetRowCount(std::max(2, static_cast<int>(systems.size()) + 1));
    for (int r = 1; r < grid.RowCount(); ++r)
        grid.AddFixedRow(r);
    SetGridColors(grid);
    PanelCO2Results->setFixedHeight(grid.RowCount() * (grid.DefaultRowHeight() + 1) + 5);

    TvbkChart& chart = *CO2Chart;
    chart.ClearSeries();
    chart.SetTitle(QString());
    chart.SetTitle(vbkTranslate("CO2 Emissions in lifetime"));
    chart.LeftAxis().SetTitle(QString::fromStdString(MassUnitStr()) + " " + vbkTranslate("CO2 equivalents"));
    // Starts the colours from the beginning again, so that the four series keep the same colours
    // from one calculation to the next.
    ResetOtherColorIndex();
    TvbkChartSeries* series[4] = {};
    // The order here, in the first four headings and in the values array must agree, as all three
    // are addressed by the same index.
    const char* const kSeries[4] = {"Leakage", "Recycle loss", "Indirect", "Direct"};
    for (int k = 0; k < 4; ++k) {
        series[k] = chart.AddSeries(cskBar, vbkTranslate(kSeries[k]));
        series[k]->SetMarksVisible(false);
        series[k]->SetColor(NextOtherColor());
        // One stack per system: each series on the one before it.
        series[k]->SetStacked(true);
    }
    chart.SetLegendVisible(true);
    chart.BottomAxis().SetGridVisible(false);
    chart.LeftAxis().SetMaximumOffset(8);

    // By now the table has its headings and the chart its four empty series, which is what shows
    // when there is no project.
    if (!FProject) {
        AutoSizeGridColumns(grid, false);
        return;
    }
    TRefrigerantWrapper wrapper;
    const bool use20 = FProject->Use20YearGwp;
    const double lifeTime = FProject->LifeTime;
    // The factor is in the display unit, so the energies below are converted with
    // ElectricEnergyFromSI before they are multiplied with it.
    const double factor = EditCO2Emission->Value();
    for (std::size_t i = 0; i < systems.size(); ++i) {
        const TvbkPackSystem& system = *systems[i];
        const TvbkPackSystemLCCInfo& info = system.LCCInfo();
        const TvbkSystemType type = system.SystemType();
        double leakage = 0.0, recycleLoss = 0.0;
        // A system whose pack has no refrigerant component keeps 0 for leakage and recycle loss.
        if (system.Properties().Pack().GetNComp() > 0) {
            const double gwp = GwpOf(wrapper, system.Properties().Pack().RNumber(), use20);
            // The full charge counts for every year. A charge of 10, leakage of 5 % a year, 15
            // years and a GWP of 2000 give 10 * 0.05 * 15 * 2000 = 15000.
            leakage = info.DispChargeMT() * info.LeakageRateMT() / 100.0 * lifeTime * gwp;
            // What is not recovered at the end counts once, without the lifetime: with a recycle
            // rate of 90 % the same charge gives 10 * 0.1 * 2000 = 2000.
            recycleLoss = info.DispChargeMT() * (1.0 - info.RecycleRateMT() / 100.0) * gwp;
            // The LT circuit has its own charge, rates and refrigerant, and its share is added to
            // the same two sums. The shared wrapper now holds the LT refrigerant, but the MT value
            // was copied before.
            if (CascadeSystemTypes.Contains(type)) {
                const double gwpLT = GwpOf(wrapper, system.LTProperties().Pack().RNumber(), use20);
                leakage += info.DispChargeLT() * info.LeakageRateLT() / 100.0 * lifeTime * gwpLT;
                recycleLoss += info.DispChargeLT() * (1.0 - info.RecycleRateLT() / 100.0) * gwpLT;
            }
        }
        // A factor of 0.5, a yearly 1000 and 15 years give 7500.
        double indirect = factor * ElectricEnergyFromSI(system.EYearly()) * lifeTime;
        double direct = 0.0;
        // The backup energy comes on top of the yearly energy, for heating systems only. Burnt
        // fuel goes to the direct emissions with its own factor: 0.2 * 2000 * 15 = 6000. An
        // electric backup goes to the indirect ones with the electricity factor.
        if (HeatingSystemTypes.Contains(type)) {
            const double backup = ElectricEnergyFromSI(system.EYearlyBackup());
            switch (system.BackupHeaterInfo().BoilerType()) {
            case TBackupBoilerType::Gas:
                direct = EditCO2CostsGas->Value() * backup * lifeTime;
                break;
            case TBackupBoilerType::Liquid:
                direct = EditCO2CostsOil->Value() * backup * lifeTime;
                break;
            case TBackupBoilerType::Solid:
                direct = EditCO2CostsSolid->Value() * backup * lifeTime;
                break;
            default:
                indirect += factor * backup * lifeTime;
                break;
            }
        }
        const QString name = QString::fromStdString(system.SystemName());
        const double values[4] = {leakage, recycleLoss, indirect, direct};
        // The system's index is the position on the axis, so the four values of one system stack
        // up in one bar labelled with its name.
        for (int k = 0; k < 4; ++k)
            series[k]->AddXY(static_cast<double>(i), values[k], name);
        const double total = leakage + recycleLoss + indirect + direct;
        const int row = static_cast<int>(i) + 1;
        grid.SetCells(0, row, system.SystemName());
        // Protects the division for the shares; a system without emissions shows just its name.
        // With 15000, 2000, 7500 and 6000 the total is 30500 and the leakage share 49.2 %.
        if (total > 0.0) {
            for (int k = 0; k < 4; ++k)
                grid.SetCells(k + 1, row,
                              vbkFormatNumber(values[k], 0) + " (" + FixedText(values[k] / total * 100.0, 1) +
                                  "%)");
            grid.SetCells(5, row, vbkFormatNumber(total, 0));
        }
    }
    AutoSizeGridColumns(grid, false);
}

// Reading comes first because the calculation takes charges, rates and GWP choice from the project
// and its systems, not from the controls.
void TFQuelvor::UpdateCO2BtnClick()
{
    ReadCO2Inputs();
    CalcCO2Emissions();
}

void TFQuelvor::UpdateEnergyPricesBtnClick()
{
    if (!FProject)
        return;
    // The prices have to be in the project before the cost entries are updated, since both the
    // electricity price and FuelPrice are read from it.
    ReadEnergyPrices(*this);
    UpdateCO2BtnClick();
    // Every entry gets the new prices before the frame is told to update, so that it works with
    // them. Systems without an entry are passed over.
    for (const TvbkPackSystem* system : SystemPageSystems())
        if (TvbkLCCCalcInfo* entry = LCCEntryOf(system, false)) {
            entry->LifeCycleCost.SetEnergyPrice(FProject->PowerCosts);
            entry->EBackupFuelCost = FuelPrice(*system);
        }
    FLCCFrame->UpdateLCCBtnClick();
}

// ------------------------------------------------------ life-cycle costs

TvbkLCCCalcInfo* TFQuelvor::LCCEntryOf(const TvbkPackSystem* System, bool TakeInputs)
{
    for (std::size_t i = 0; i < FLCCSystems.size(); ++i)
        if (FLCCSystems[i] == System) {
            const int index = static_cast<int>(i);
            return TakeInputs ? FLCCFrame->GetLCCCalcInfo(index) : FLCCFrame->SetLCCCalcInfo(index);
        }
    return nullptr;
}

// Both lists are emptied together, since an index into one is used for the other.
void TFQuelvor::ClearLCC()
{
    FLCCSystems.clear();
    FLCCFrame->ClearLCCInfo();
}

// Makes one new cost entry per system from its yearly energies. The old entries are dropped, so
// equipment, installation and maintenance costs come from the project again through
// ProjectToLCCFrame.
void TFQuelvor::RebuildLCC()
{
    if (!FProject)
        return;
    ClearLCC();
    FLCCFrame->SetFixedReference(true);
    const std::vector<TvbkPackSystem*> systems = SystemPageSystems();
    // The first system marked as reference wins. Its index fits the frame because the entries are
    // added below in the same order.
    for (std::size_t i = 0; i < systems.size(); ++i)
        if (systems[i]->ReferenceSystem()) {
            FLCCFrame->SetRefIdx(static_cast<int>(i));
            break;
        }
    for (const TvbkPackSystem* system : systems) {
        auto entry = std::make_unique<TvbkLCCCalcInfo>();
        entry->ETotal = ElectricEnergyFromSI(system->EYearly());
        entry->EBackup = ElectricEnergyFromSI(system->EYearlyBackup());
        entry->EBackupFuelCost = FuelPrice(*system);
        entry->RainwaterInfo.Assign(system->RainwaterInfo());
        entry->CalcName = system->SystemName();
        // The entry is moved into the frame, so it must be complete before this call and not be
        // used after it. The system is appended right after, which keeps the positions in both
        // lists equal.
        FLCCFrame->AddLCCInfo(std::move(entry));
        FLCCSystems.push_back(system);
    }
    // Needs FLCCSystems filled, as it looks up each entry there to set costs and prices; the
    // calculation follows once they are in place.
    ProjectToLCCFrame();
    FLCCFrame->FillGrid();
    FLCCFrame->CalcLCCInfo();
}

void TFQuelvor::ProjectToLCCFrame()
{
    // While a project is loading nothing is copied to the frame.
    if (FLoadingProject || !FProject)
        return;
    for (const TvbkPackSystem* system : SystemPageSystems())
        if (TvbkLCCCalcInfo* entry = LCCEntryOf(system, false)) {
            TvbkLifeCycleCost& lcc = entry->LifeCycleCost;
            const TvbkPackSystemLCCInfo& info = system->LCCInfo();
            lcc.SetEquipmentCost(info.EquipmentCost());
            lcc.SetInstallationCost(info.InstallationCost());
            lcc.SetMaintenanceCost(info.MaintenanceCost());
            entry->RainwaterInfo.Assign(system->RainwaterInfo());
            lcc.SetEnergyPrice(FProject->PowerCosts);
            entry->EBackupFuelCost = FuelPrice(*system);
        }
    FLCCFrame->FillGrid();
    // Copied before the frame reports the update, which reads it back.
    const std::string currency = FProject->Currency;
    FLCCFrame->SetLCCInfo(currency, FProject->InvestRate, FProject->Inflation, FProject->LifeTime);
    const QString shown = QString::fromStdString(currency);
    // Setting a text moves the cursor of a line edit to the end and drops the selection, so an
    // equal text is left alone.
    if (EditCurrency->text() != shown)
        EditCurrency->setText(shown);
}

void TFQuelvor::LCCFrameToProject()
{
    // While a project is loading, what the frame and the edits show may belong to the state before
    // and must not overwrite the loaded values.
    if (FLoadingProject || !FProject)
        return;
    std::string currency;
    double interest = 0.0, inflation = 0.0, lifeTime = 0.0;
    FLCCFrame->GetLCCInfo(currency, interest, inflation, lifeTime);
    FProject->Currency = currency;
    FProject->InvestRate = interest;
    FProject->Inflation = inflation;
    FProject->LifeTime = lifeTime;
    // The energy prices are taken from this window's own edits, not from the frame.
    ReadEnergyPrices(*this);
    // Costs and rainwater data go back only to systems that have an entry; the others keep what
    // they have.
    for (TvbkPackSystem* system : SystemPageSystems())
        if (TvbkLCCCalcInfo* entry = LCCEntryOf(system, true)) {
            TvbkPackSystemLCCInfo& info = system->LCCInfo();
            info.SetEquipmentCost(entry->LifeCycleCost.EquipmentCost());
            info.SetInstallationCost(entry->LifeCycleCost.InstallationCost());
            info.SetMaintenanceCost(entry->LifeCycleCost.MaintenanceCost());
            system->RainwaterInfo().Assign(entry->RainwaterInfo);
        }
}

// A lifetime changed in the frame alters leakage, indirect and direct emissions, which all scale
// with it, so the table and the chart are calculated again.
void TFQuelvor::LCCUpdated()
{
    LCCFrameToProject();
    CalcCO2Emissions();
}
