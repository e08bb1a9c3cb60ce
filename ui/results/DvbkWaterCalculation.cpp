/*
 * Shows what water costs a water-cooled refrigeration system over a year, for a range of rainwater
 * tank sizes and for one selected size. Nearly every result comes from the same path: ReadControls
 * copies the fields into a working TvbkRainwaterInfo, CalcWaterConsumption or CalcTank simulates
 * the water, CalcTankEconomy prices it, and the charts, sums and monthly table are filled from
 * that. The fields hold display units while calculations and price files work per m³, so
 * PricesPerM3 and ShowPrices convert at the border. FUpdating keeps field changes made by the code
 * from starting a new calculation. Rain data and prices are files in the profile folder. The
 * caller sets values with SetValues, runs Execute and fetches the outcome with GetValues.
 */
#include "DvbkWaterCalculation.h"

#include "CvbkChart.h"
#include "CvbkItemGrid.h"
#include "CvbkMessageService.h"
#include "CvbkNumInp.h"
#include "CvbkProductVersionHandler.h"
#include "CvbkSortStringGrid.h"
#include "UvbkEventBoundary.h"
#include "UvbkPlatformFileDialogs.h"
#include "UvbkQuelvorFolders.h"
#include "UvbkTranslate.h"
#include "Zav.Base.FileUtils.h"
#include "Zav.Base.LocaleFormat.h"
#include "Zav.Base.MonthNames.h"
#include "Zav.Base.PlatformExceptions.h"
#include "Zav.Base.PlatformFormat.h"
#include "Zav.Pack.Types.h"
#include "Zav.Rainwater.h"
#include "Zav.Units.BasicUnits.h"
#include "vbkChartUtils.h"
#include "vbkGridUtil.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <filesystem>

namespace {

// Name of the price file inside the profile folder. Loaded reads it at start, and the two default
// buttons read and write the same file, so the name has to stay common to them.
constexpr const char* DefaultPricesFile = "DefaultPrices.wpc";
// Just below the largest finite double (about 1.797e308), so a field with this limit accepts
// practically any number while the limit itself stays finite.
constexpr double Unbounded = 1.7e308;
// The table's columns.
constexpr int ColFrom = 0;
// Upper end of a price band, in the display unit of volume. It is the only stored limit of a band;
// the lower end in ColFrom is derived from the row above.
constexpr int ColTo = 1;
// Price per display unit of volume. It converts the opposite way to ColTo when the unit changes: a
// larger unit gives smaller limits but higher prices.
constexpr int ColPrice = 2;

// Translated text as UTF-8 std::string, for the grid cells and file dialogs; Qt widgets take the
// QString of vbkTranslate directly.
std::string Tr(const char* Text)
{
    return vbkTranslate(Text).toStdString();
}

// Asks the user's format settings at each call instead of keeping a copy, so the numbers written
// next follow the current setting.
char DecimalSeparator()
{
    return vbkUserFormatSettings().DecimalSeparator;
}

// The size of one display unit of volume in m³, and a volume in m³ in the
// display unit.
double OneVolInM3()
{
    return VolumeToSI(1.0);
}

// Used for tank volumes and stored water, which the calculation holds in m³. Water sums are masses
// and go through MassToVol instead.
double ToVol(double M3)
{
    return VolumeFromSI(M3);
}

// A water mass (kg) in the display unit of volume.
double MassToVol(double Kg)
{
    // Takes 1000 kg of water as 1 m³: a sum of 2500 kg becomes 2.5 m³ and is then converted to the
    // display unit.
    return ToVol(Kg / 1000.0);
}

QString FormatCost(double Value)
{
    return QString::fromStdString(vbkFormatNumber(Value, 0));
}

// Fixed number of decimals with the user's separator. The yearly sums use 0 decimals and the
// monthly table uses 2.
QString Fixed(double Value, int Decimals)
{
    return QString::fromStdString(vbkFormatFixed(Value, Decimals, DecimalSeparator()));
}

// Prepares one number field. Type, decimals and limits come before the value, so the value meets
// the final settings. Min and Max are plain numbers in whatever unit the field shows: UpdateUnits
// converts the values later, but not these limits.
void SetUpNumInp(TvbkNumInp& Edit, double Min, double Max, double Value)
{
    Edit.SetDataType(dtDouble);
    Edit.SetNumericType(ntFixed);
    Edit.SetDecimals(2);
    Edit.SetMin(Min);
    Edit.SetMax(Max);
    Edit.SetValidate(vaMessage);
    Edit.SetValue(Value);
    Edit.setFixedWidth(90);
}

// The helpers from here to NewChart create a child of Parent, which owns and deletes it, and give
// it an object name equal to its member name, so it can be found with findChild or addressed in a
// style sheet.
QLabel* NewLabel(QWidget* Parent, const char* Name)
{
    auto* label = new QLabel(Parent);
    label->setObjectName(QString::fromLatin1(Name));
    return label;
}

QPushButton* NewButton(QWidget* Parent, const char* Name)
{
    auto* button = new QPushButton(Parent);
    button->setObjectName(QString::fromLatin1(Name));
    return button;
}

TvbkNumInp* NewNumInp(QWidget* Parent, const char* Name)
{
    auto* edit = new TvbkNumInp(Parent);
    edit->setObjectName(QString::fromLatin1(Name));
    return edit;
}

QGroupBox* NewGroup(QWidget* Parent, const char* Name)
{
    auto* group = new QGroupBox(Parent);
    group->setObjectName(QString::fromLatin1(Name));
    return group;
}

TvbkChart* NewChart(QWidget* Parent, const char* Name)
{
    auto* chart = new TvbkChart(Parent);
    chart->setObjectName(QString::fromLatin1(Name));
    return chart;
}

// The water treatment of an evaporative cooler: rain from the roof into
// the tank, mains water through the softener, both to the cooler, bleed-off
// to the drain.
QImage DrawWaterTreatment()
{
    // The drawing uses fixed pixel coordinates for 340 by 170, so a new size means moving the
    // shapes too. Shapes are painted in order, later ones over earlier ones.
    QImage image(340, 170, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor water(79, 129, 189);
    const QColor steel(110, 110, 110);
    const QPen pipe(water, 3);
    // Cloud and rain.
    p.setPen(Qt::NoPen);
    // Without an outline the three overlapping ellipses merge into a single cloud.
    p.setBrush(QColor(200, 205, 215));
    for (const QRect& r : {QRect(14, 10, 40, 24), QRect(38, 4, 40, 30), QRect(62, 12, 34, 22)}) {
        p.drawEllipse(r);
    }
    p.setPen(QPen(water, 2));
    // Five drops at x = 24, 39, 54, 69 and 84, each slanting 4 pixels to the left.
    for (int x = 24; x <= 84; x += 15) {
        p.drawLine(x, 40, x - 4, 50);
    }
    // Roof, gutter down to the tank.
    p.setPen(QPen(steel, 3));
    p.drawLine(8, 70, 56, 56);
    p.drawLine(56, 56, 104, 70);
    p.setPen(pipe);
    p.drawLine(104, 72, 112, 72);
    p.drawLine(112, 72, 112, 98);
    // Tank with water.
    p.setPen(QPen(steel, 2));
    p.setBrush(Qt::NoBrush);
    p.drawRect(96, 98, 36, 50);
    p.setPen(Qt::NoPen);
    // The water fills the lower half of the tank. The tank frame runs from x 96 to 132 and y 98 to
    // 148; this rectangle runs from 98 to 131 and 122 to 147 and so leaves the frame visible.
    p.setBrush(water.lighter(150));
    p.drawRect(98, 122, 33, 25);
    // Mains water through the softener.
    p.setPen(pipe);
    p.drawLine(150, 40, 176, 40);
    p.drawLine(176, 40, 176, 86);
    p.setPen(QPen(steel, 2));
    p.setBrush(QColor(235, 235, 235));
    // The softener is centred on the mains pipe at x = 176: the pipe ends at its top edge, y = 86,
    // and continues from its bottom edge, y = 120. Moving the box means moving both pipe ends.
    p.drawRoundedRect(164, 86, 24, 34, 4, 4);
    // Both to the cooler.
    p.setPen(pipe);
    // Runs from the right edge of the tank (132) to the left edge of the cooler (230). The
    // softened water joins it from above at x = 176, so both sources share the last stretch.
    p.drawLine(132, 136, 230, 136);
    p.drawLine(176, 120, 176, 136);
    // The cooler: a box with a fan on top and the bleed-off below.
    p.setPen(QPen(steel, 2));
    p.setBrush(QColor(245, 245, 245));
    p.drawRect(230, 70, 80, 80);
    p.drawEllipse(QRect(250, 52, 40, 14));
    p.setPen(QPen(water, 1));
    for (int x = 240; x <= 300; x += 10) {
        p.drawLine(x, 84, x, 110);
    }
    p.setPen(pipe);
    p.drawLine(310, 144, 330, 144);
    p.drawLine(330, 144, 330, 166);
    // Vapour.
    p.setPen(QPen(QColor(170, 170, 170), 2));
    for (int x = 256; x <= 284; x += 14) {
        QPainterPath wave;
        wave.moveTo(x, 48);
        // The control points lie 6 pixels to either side of x, which bends the rising line into an
        // S.
        wave.cubicTo(x - 6, 38, x + 6, 30, x, 20);
        p.drawPath(wave);
    }
    return image;
}

// The prices page: a tank with its price tag.
QImage DrawPrices()
{
    QImage image(160, 120, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor steel(110, 110, 110);
    p.setPen(QPen(steel, 2));
    p.setBrush(QColor(240, 240, 240));
    p.drawRoundedRect(20, 30, 70, 80, 6, 6);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(79, 129, 189).lighter(150));
    p.drawRect(22, 70, 67, 38);
    // The tag on its string.
    p.setPen(QPen(steel, 1));
    p.drawLine(90, 40, 112, 28);
    QPainterPath tag;
    // A five-cornered tag pointing left, with its tip at (104, 32). The string is drawn before it,
    // so the tag covers the string's end.
    tag.moveTo(112, 20);
    tag.lineTo(146, 20);
    tag.lineTo(146, 44);
    tag.lineTo(112, 44);
    tag.lineTo(104, 32);
    tag.closeSubpath();
    p.setBrush(QColor(253, 210, 33));
    p.drawPath(tag);
    p.setBrush(Qt::white);
    // The hole lies 6 pixels inside the tip and is painted last, in white, so it looks cut out of
    // the tag.
    p.drawEllipse(QPointF(110, 32), 2.5, 2.5);
    return image;
}

}  // namespace

// Returns a dialog made with new. With an AOwner, Qt deletes it together with the owner at the
// latest; without one, the caller has to delete it.
TvbkWaterCalculationDlg* TvbkWaterCalculationDlg::CreateVersion(QWidget* AOwner,
                                                                  TvbkProductVersionHandler& AProductVersionHandler)
{
    return new TvbkWaterCalculationDlg(AOwner, AProductVersionHandler);
}

TvbkWaterCalculationDlg::TvbkWaterCalculationDlg(QWidget* AOwner, TvbkProductVersionHandler& AProductVersionHandler)
    : QDialog(AOwner),
      FProductVersionHandler(AProductVersionHandler),
      FRainwaterInfo(std::make_unique<TvbkRainwaterInfo>())
{
    setObjectName(QStringLiteral("WaterCalculationDlg"));
    // The currency has to be known before Loaded, because UpdateUnits writes it into the unit
    // labels. BuildForm has to come before Loaded as well, since Loaded only fills widgets that
    // already exist.
    FCurrencyStr = vbkUserCurrencyString();
    BuildForm();
    Loaded();
}

// The comparison matters when several dialogs exist: destroying one that is not registered leaves
// the registered one in place.
TvbkWaterCalculationDlg::~TvbkWaterCalculationDlg()
{
    // A registered dialog takes itself away, so no view shows a freed one.
    if (vbkWaterCostDialog() == this) {
        vbkSetWaterCostDialog(nullptr);
    }
}

// Creates the widgets, their layout, limits and handlers, but no visible text. Tabs and labels
// start empty and Loaded writes their texts, addressing the tabs by index, so a change in the
// order of the addTab calls has to be repeated there.
void TvbkWaterCalculationDlg::BuildForm()
{
    auto* layout = new QVBoxLayout(this);
    PCMain = new QTabWidget(this);
    PCMain->setObjectName(QStringLiteral("PCMain"));
    layout->addWidget(PCMain, 1);

    // ---- page 1: consumption
    TSWaterConsumption = new QWidget(PCMain);
    TSWaterConsumption->setObjectName(QStringLiteral("TSWaterConsumption"));
    auto* consumption = new QHBoxLayout(TSWaterConsumption);
    auto* left = new QVBoxLayout;
    // Puts caption, field and unit into columns 0 to 2 of a grid. Unit may be null, as for the
    // number of tanks, which has none; its third column then stays empty.
    const auto row = [](QGridLayout* Grid, int Row, QLabel* Caption, QWidget* Edit, QLabel* Unit) {
        Grid->addWidget(Caption, Row, 0);
        Grid->addWidget(Edit, Row, 1);
        if (Unit != nullptr) {
            Grid->addWidget(Unit, Row, 2);
        }
    };
    GBWaterConsumption = NewGroup(TSWaterConsumption, "GBWaterConsumption");
    auto* rates = new QGridLayout(GBWaterConsumption);
    LblRechargingLossPct = NewLabel(GBWaterConsumption, "LblRechargingLossPct");
    EditRechargingLossPct = NewNumInp(GBWaterConsumption, "EditRechargingLossPct");
    LblRechargingLossPctUnit = NewLabel(GBWaterConsumption, "LblRechargingLossPctUnit");
    LblBleedOffPct = NewLabel(GBWaterConsumption, "LblBleedOffPct");
    EditBleedOffPct = NewNumInp(GBWaterConsumption, "EditBleedOffPct");
    LblBleedOffPctUnit = NewLabel(GBWaterConsumption, "LblBleedOffPctUnit");
    LblWindageLossPct = NewLabel(GBWaterConsumption, "LblWindageLossPct");
    EditWindageLossPct = NewNumInp(GBWaterConsumption, "EditWindageLossPct");
    LblWindageLossPctUnit = NewLabel(GBWaterConsumption, "LblWindageLossPctUnit");
    row(rates, 0, LblRechargingLossPct, EditRechargingLossPct, LblRechargingLossPctUnit);
    row(rates, 1, LblBleedOffPct, EditBleedOffPct, LblBleedOffPctUnit);
    row(rates, 2, LblWindageLossPct, EditWindageLossPct, LblWindageLossPctUnit);
    left->addWidget(GBWaterConsumption);

    GBRainWater = NewGroup(TSWaterConsumption, "GBRainWater");
    auto* rain = new QGridLayout(GBRainWater);
    LblLocation = NewLabel(GBRainWater, "LblLocation");
    CBRainWaterList = new QComboBox(GBRainWater);
    CBRainWaterList->setObjectName(QStringLiteral("CBRainWaterList"));
    CBRainWaterList->setMinimumWidth(150);
    LblRoofArea = NewLabel(GBRainWater, "LblRoofArea");
    EditRoofArea = NewNumInp(GBRainWater, "EditRoofArea");
    LblRoofAreaUnit = NewLabel(GBRainWater, "LblRoofAreaUnit");
    rain->addWidget(LblLocation, 0, 0);
    rain->addWidget(CBRainWaterList, 0, 1, 1, 2);
    row(rain, 1, LblRoofArea, EditRoofArea, LblRoofAreaUnit);
    left->addWidget(GBRainWater);

    GBTankSizes = NewGroup(TSWaterConsumption, "GBTankSizes");
    auto* sizes = new QGridLayout(GBTankSizes);
    LblNumTanks = NewLabel(GBTankSizes, "LblNumTanks");
    EditNumTanks = new QSpinBox(GBTankSizes);
    EditNumTanks->setObjectName(QStringLiteral("EditNumTanks"));
    // A plain count without a unit, so UpdateUnits leaves it alone. ReadControls hands it to
    // SetNumTanks as the number of sizes to calculate.
    EditNumTanks->setRange(2, 100);
    EditNumTanks->setValue(10);
    EditNumTanks->setFixedWidth(90);
    LblMaxSize = NewLabel(GBTankSizes, "LblMaxSize");
    EditTankMax = NewNumInp(GBTankSizes, "EditTankMax");
    LblMaxSizeUnit = NewLabel(GBTankSizes, "LblMaxSizeUnit");
    BtnCalcUpdate = NewButton(GBTankSizes, "BtnCalcUpdate");
    row(sizes, 0, LblNumTanks, EditNumTanks, nullptr);
    row(sizes, 1, LblMaxSize, EditTankMax, LblMaxSizeUnit);
    sizes->addWidget(BtnCalcUpdate, 2, 1);
    left->addWidget(GBTankSizes);
    ImageWaterTreatment = DrawWaterTreatment();
    ImgWaterTreatment = NewLabel(TSWaterConsumption, "ImgWaterTreatment");
    ImgWaterTreatment->setPixmap(QPixmap::fromImage(ImageWaterTreatment));
    ImgWaterTreatment->setAlignment(Qt::AlignCenter);
    left->addWidget(ImgWaterTreatment);
    left->addStretch(1);
    consumption->addLayout(left);

    PCPlot = new QTabWidget(TSWaterConsumption);
    PCPlot->setObjectName(QStringLiteral("PCPlot"));
    consumption->addWidget(PCPlot, 1);
    TSEconomy = new QWidget(PCPlot);
    TSEconomy->setObjectName(QStringLiteral("TSEconomy"));
    auto* economy = new QVBoxLayout(TSEconomy);
    economy->setContentsMargins(0, 0, 0, 0);
    ChartPV = NewChart(TSEconomy, "ChartPV");
    economy->addWidget(ChartPV);
    PCPlot->addTab(TSEconomy, QString());

    TSSelTankDetails = new QWidget(PCPlot);
    TSSelTankDetails->setObjectName(QStringLiteral("TSSelTankDetails"));
    auto* details = new QVBoxLayout(TSSelTankDetails);
    auto* groups = new QHBoxLayout;
    GBSelWater = NewGroup(TSSelTankDetails, "GBSelWater");
    auto* sums = new QGridLayout(GBSelWater);
    sums->setVerticalSpacing(2);
    // Creates the three labels of a result row and stores them through the reference parameters,
    // so the members passed in are not set before the call. The value is right-aligned with a
    // minimum width, which keeps the numbers in line below each other.
    const auto sumRow = [&](int Row, QLabel*& Caption, const char* CaptionName, QLabel*& Value,
                            const char* ValueName, QLabel*& Unit, const char* UnitName, QWidget* Parent,
                            QGridLayout* Grid) {
        Caption = NewLabel(Parent, CaptionName);
        Value = NewLabel(Parent, ValueName);
        Value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        Value->setMinimumWidth(70);
        Unit = NewLabel(Parent, UnitName);
        Grid->addWidget(Caption, Row, 0);
        Grid->addWidget(Value, Row, 1);
        Grid->addWidget(Unit, Row, 2);
    };
    sumRow(0, LblHSumRaw, "LblHSumRaw", LblSumRaw, "LblSumRaw", LblHSumRawUnit, "LblHSumRawUnit", GBSelWater, sums);
    sumRow(1, LblHSumRecharge, "LblHSumRecharge", LblSumRecharge, "LblSumRecharge", LblHSumRechargeUnit,
           "LblHSumRechargeUnit", GBSelWater, sums);
    sumRow(2, LblHSumRain, "LblHSumRain", LblSumRain, "LblSumRain", LblHSumRainUnit, "LblHSumRainUnit", GBSelWater,
           sums);
    sumRow(3, LblHSumMakeUp, "LblHSumMakeUp", LblSumMakeUp, "LblSumMakeUp", LblHSumMakeUpUnit, "LblHSumMakeUpUnit",
           GBSelWater, sums);
    sumRow(4, LblHSumBleed, "LblHSumBleed", LblSumBleed, "LblSumBleed", LblHSumBleedUnit, "LblHSumBleedUnit",
           GBSelWater, sums);
    sumRow(5, LblHSumEvap, "LblHSumEvap", LblSumEvap, "LblSumEvap", LblHSumEvapUnit, "LblHSumEvapUnit", GBSelWater,
           sums);
    sumRow(6, LblHSumWind, "LblHSumWind", LblSumWind, "LblSumWind", LblHSumWindUnit, "LblHSumWindUnit", GBSelWater,
           sums);
    groups->addWidget(GBSelWater);
    GBSelEconomy = NewGroup(TSSelTankDetails, "GBSelEconomy");
    auto* costs = new QGridLayout(GBSelEconomy);
    costs->setVerticalSpacing(2);
    sumRow(0, LblHInitialCost, "LblHInitialCost", LblInitialCost, "LblInitialCost", LblHInitialCostUnit,
           "LblHInitialCostUnit", GBSelEconomy, costs);
    sumRow(1, LblHYearlyCost, "LblHYearlyCost", LblYearlyCost, "LblYearlyCost", LblHYearlyCostUnit,
           "LblHYearlyCostUnit", GBSelEconomy, costs);
    sumRow(2, LblHPresentvalue, "LblHPresentvalue", LblPresentvalue, "LblPresentvalue", LblHPresentvalueUnit,
           "LblHPresentvalueUnit", GBSelEconomy, costs);
    costs->setRowStretch(3, 1);
    groups->addWidget(GBSelEconomy, 0, Qt::AlignTop);
    groups->addStretch(1);
    details->addLayout(groups);
    ChartWater = NewChart(TSSelTankDetails, "ChartWater");
    details->addWidget(ChartWater, 1);
    PCPlot->addTab(TSSelTankDetails, QString());

    TSMonthly = new QWidget(PCPlot);
    TSMonthly->setObjectName(QStringLiteral("TSMonthly"));
    auto* monthly = new QVBoxLayout(TSMonthly);
    SGMonth = new TvbkSortStringGrid(TSMonthly);
    SGMonth->setObjectName(QStringLiteral("SGMonth"));
    // Sorting stays off so that the months keep their calendar order.
    SGMonth->SetSortOnColumnClick(false);
    SGMonth->SetColCount(8);
    // One heading row and twelve months; the eight columns are the month name and seven water
    // quantities. UpdateSelectedTank sets the same sizes again, so both places change together.
    SGMonth->SetRowCount(13);
    SGMonth->SetFixedCols(1);
    SGMonth->SetFixedRows(1);
    monthly->addWidget(SGMonth, 1);
    auto* exportRow = new QHBoxLayout;
    exportRow->addStretch(1);
    BtnExportTable = NewButton(TSMonthly, "BtnExportTable");
    exportRow->addWidget(BtnExportTable);
    monthly->addLayout(exportRow);
    PCPlot->addTab(TSMonthly, QString());
    PCMain->addTab(TSWaterConsumption, QString());

    // ---- page 2: prices
    TSPrices = new QWidget(PCMain);
    TSPrices->setObjectName(QStringLiteral("TSPrices"));
    auto* prices = new QHBoxLayout(TSPrices);
    GBWaterPrices = NewGroup(TSPrices, "GBWaterPrices");
    auto* treatment = new QGridLayout(GBWaterPrices);
    LblPriceWaterSupply = NewLabel(GBWaterPrices, "LblPriceWaterSupply");
    EditPriceWaterSupply = NewNumInp(GBWaterPrices, "EditPriceWaterSupply");
    LblPriceWaterSupplyUnit = NewLabel(GBWaterPrices, "LblPriceWaterSupplyUnit");
    LblPriceSalt = NewLabel(GBWaterPrices, "LblPriceSalt");
    EditPriceSalt = NewNumInp(GBWaterPrices, "EditPriceSalt");
    LblPriceSaltUnit = NewLabel(GBWaterPrices, "LblPriceSaltUnit");
    LblPriceChemicals = NewLabel(GBWaterPrices, "LblPriceChemicals");
    EditPriceChemicals = NewNumInp(GBWaterPrices, "EditPriceChemicals");
    LblPriceChemicalsUnit = NewLabel(GBWaterPrices, "LblPriceChemicalsUnit");
    LblPriceDrainage = NewLabel(GBWaterPrices, "LblPriceDrainage");
    EditPriceDrainage = NewNumInp(GBWaterPrices, "EditPriceDrainage");
    LblPriceDrainageUnit = NewLabel(GBWaterPrices, "LblPriceDrainageUnit");
    row(treatment, 0, LblPriceWaterSupply, EditPriceWaterSupply, LblPriceWaterSupplyUnit);
    row(treatment, 1, LblPriceSalt, EditPriceSalt, LblPriceSaltUnit);
    row(treatment, 2, LblPriceChemicals, EditPriceChemicals, LblPriceChemicalsUnit);
    row(treatment, 3, LblPriceDrainage, EditPriceDrainage, LblPriceDrainageUnit);
    CBDrainWaterSupply = new QCheckBox(GBWaterPrices);
    CBDrainWaterSupply->setObjectName(QStringLiteral("CBDrainWaterSupply"));
    CBDrainWaterSupply->setChecked(true);
    LblDrainWaterSupplyNote = NewLabel(GBWaterPrices, "LblDrainWaterSupplyNote");
    LblDrainWaterSupplyNote->setIndent(20);
    treatment->addWidget(CBDrainWaterSupply, 4, 0, 1, 3);
    treatment->addWidget(LblDrainWaterSupplyNote, 5, 0, 1, 3);
    LblRainwaterTank = NewLabel(GBWaterPrices, "LblRainwaterTank");
    treatment->addWidget(LblRainwaterTank, 6, 0, 1, 3);
    IGRainwaterTank = new TvbkItemGrid(GBWaterPrices);
    IGRainwaterTank->setObjectName(QStringLiteral("IGRainwaterTank"));
    IGRainwaterTank->SetColCount(3);
    IGRainwaterTank->SetFixedCols(0);
    IGRainwaterTank->SetFixedRows(1);
    // The heading and four price bands, matching the default table that Loaded writes. ShowPrices
    // later sets the count to suit the loaded bands.
    IGRainwaterTank->SetRowCount(5);
    IGRainwaterTank->SetDefaultDrawing(true);
    IGRainwaterTank->setMinimumHeight(130);
    treatment->addWidget(IGRainwaterTank, 7, 0, 1, 3);
    auto* tableButtons = new QHBoxLayout;
    BtnAddRow = NewButton(GBWaterPrices, "BtnAddRow");
    BtnDeleteRow = NewButton(GBWaterPrices, "BtnDeleteRow");
    BtnUpdate = NewButton(GBWaterPrices, "BtnUpdate");
    for (QPushButton* b : {BtnAddRow, BtnDeleteRow, BtnUpdate}) {
        tableButtons->addWidget(b);
    }
    tableButtons->addStretch(1);
    treatment->addLayout(tableButtons, 8, 0, 1, 3);
    auto* fileButtons = new QGridLayout;
    BtnLoadPrices = NewButton(GBWaterPrices, "BtnLoadPrices");
    BtnSavePrices = NewButton(GBWaterPrices, "BtnSavePrices");
    BtnLoadDefaultPrices = NewButton(GBWaterPrices, "BtnLoadDefaultPrices");
    BtnSaveDefaultPrices = NewButton(GBWaterPrices, "BtnSaveDefaultPrices");
    fileButtons->addWidget(BtnLoadPrices, 0, 0);
    fileButtons->addWidget(BtnSavePrices, 0, 1);
    fileButtons->addWidget(BtnLoadDefaultPrices, 1, 0);
    fileButtons->addWidget(BtnSaveDefaultPrices, 1, 1);
    treatment->addLayout(fileButtons, 9, 0, 1, 3);
    treatment->setRowStretch(10, 1);
    prices->addWidget(GBWaterPrices, 3);

    auto* right = new QVBoxLayout;
    GBGeneralPrices = NewGroup(TSPrices, "GBGeneralPrices");
    auto* general = new QGridLayout(GBGeneralPrices);
    LblInstallationCosts = NewLabel(GBGeneralPrices, "LblInstallationCosts");
    EditInstallationCosts = NewNumInp(GBGeneralPrices, "EditInstallationCosts");
    LblInstallationCostsCurrency = NewLabel(GBGeneralPrices, "LblInstallationCostsCurrency");
    LblEquipmentCosts = NewLabel(GBGeneralPrices, "LblEquipmentCosts");
    EditEquipmentCosts = NewNumInp(GBGeneralPrices, "EditEquipmentCosts");
    LblEquipmentCostsCurrency = NewLabel(GBGeneralPrices, "LblEquipmentCostsCurrency");
    LblMaintenanceCosts = NewLabel(GBGeneralPrices, "LblMaintenanceCosts");
    EditMaintenanceCosts = NewNumInp(GBGeneralPrices, "EditMaintenanceCosts");
    LblMaintenanceCostsCurrency = NewLabel(GBGeneralPrices, "LblMaintenanceCostsCurrency");
    row(general, 0, LblInstallationCosts, EditInstallationCosts, LblInstallationCostsCurrency);
    row(general, 1, LblEquipmentCosts, EditEquipmentCosts, LblEquipmentCostsCurrency);
    row(general, 2, LblMaintenanceCosts, EditMaintenanceCosts, LblMaintenanceCostsCurrency);
    MemoGeneralPrices = NewLabel(GBGeneralPrices, "MemoGeneralPrices");
    MemoGeneralPrices->setWordWrap(true);
    MemoGeneralPrices->setFrameShape(QFrame::StyledPanel);
    MemoGeneralPrices->setMargin(4);
    general->addWidget(MemoGeneralPrices, 3, 0, 1, 3);
    right->addWidget(GBGeneralPrices);
    Image2 = NewLabel(TSPrices, "Image2");
    Image2->setPixmap(QPixmap::fromImage(DrawPrices()));
    Image2->setAlignment(Qt::AlignCenter);
    right->addWidget(Image2);
    right->addStretch(1);
    prices->addLayout(right, 2);
    PCMain->addTab(TSPrices, QString());

    // ---- page 3: precipitation
    TSPrecipitation = new QWidget(PCMain);
    TSPrecipitation->setObjectName(QStringLiteral("TSPrecipitation"));
    auto* precipitation = new QVBoxLayout(TSPrecipitation);
    auto* top = new QHBoxLayout;
    MemoPrecipitation = new QPlainTextEdit(TSPrecipitation);
    MemoPrecipitation->setObjectName(QStringLiteral("MemoPrecipitation"));
    MemoPrecipitation->setReadOnly(true);
    MemoPrecipitation->setFixedHeight(190);
    top->addWidget(MemoPrecipitation, 1);
    auto* actions = new QGridLayout;
    BtnLoadPrecipitation = NewButton(TSPrecipitation, "BtnLoadPrecipitation");
    LblEditLocation = NewLabel(TSPrecipitation, "LblEditLocation");
    EditLocation = new QLineEdit(TSPrecipitation);
    EditLocation->setObjectName(QStringLiteral("EditLocation"));
    BtnImportPrecipitation = NewButton(TSPrecipitation, "BtnImportPrecipitation");
    LblImported = NewLabel(TSPrecipitation, "LblImported");
    actions->addWidget(BtnLoadPrecipitation, 0, 0, 1, 2);
    actions->addWidget(LblEditLocation, 1, 0);
    actions->addWidget(EditLocation, 1, 1);
    actions->addWidget(BtnImportPrecipitation, 2, 0, 1, 2);
    actions->addWidget(LblImported, 3, 0, 1, 2);
    actions->setRowStretch(4, 1);
    top->addLayout(actions);
    precipitation->addLayout(top);
    ChartPercip = NewChart(TSPrecipitation, "ChartPercip");
    precipitation->addWidget(ChartPercip, 1);
    PCMain->addTab(TSPrecipitation, QString());

    // ---- below the pages
    auto* bottom = new QHBoxLayout;
    LblSelTankSize = NewLabel(this, "LblSelTankSize");
    EditSelTankSize = NewNumInp(this, "EditSelTankSize");
    LblSelTankSizeUnit = NewLabel(this, "LblSelTankSizeUnit");
    BtnOK = NewButton(this, "BtnOK");
    BtnCancel = NewButton(this, "BtnCancel");
    bottom->addWidget(LblSelTankSize);
    bottom->addWidget(EditSelTankSize);
    bottom->addWidget(LblSelTankSizeUnit);
    bottom->addStretch(1);
    bottom->addWidget(BtnOK);
    bottom->addWidget(BtnCancel);
    layout->addLayout(bottom);

    SetUpNumInp(*EditRechargingLossPct, -Unbounded, Unbounded, 11.5);
    SetUpNumInp(*EditBleedOffPct, -Unbounded, Unbounded, 20.0);
    SetUpNumInp(*EditWindageLossPct, -Unbounded, Unbounded, 0.005);
    // The roof area may be zero, while the two tank sizes below have a tiny positive minimum that
    // excludes zero.
    SetUpNumInp(*EditRoofArea, 0.0, 1e8, 0.0);
    SetUpNumInp(*EditTankMax, 1e-09, 1e6, 1.0);
    SetUpNumInp(*EditSelTankSize, 1e-09, 1e6, 1.0);
    for (TvbkNumInp* e : {EditPriceWaterSupply, EditPriceSalt, EditPriceChemicals, EditPriceDrainage}) {
        // Water prices have no practical limit and may be negative. The zeros are only start
        // values, since Loaded replaces them with the prices it reads.
        SetUpNumInp(*e, -Unbounded, Unbounded, 0.0);
    }
    for (TvbkNumInp* e : {EditInstallationCosts, EditEquipmentCosts, EditMaintenanceCosts}) {
        SetUpNumInp(*e, -1.7e308, 1.1e308, 0.0);
    }

    // The tank price table: "From" a text, "To" and "Price" numbers.
    TColumnKinds kinds;
    // "From" gets no number editor because it is not an input: BtnUpdateClick derives it from the
    // "To" of the row above. Only "To" and "Price" are edited.
    kinds.SetColumnKind(ColFrom, TColumnKind{ckNone, cpGrid, caRight});
    kinds.SetColumnKind(ColTo, TColumnKind{ckFloatEdit, cpGrid, caRight});
    kinds.SetColumnKind(ColPrice, TColumnKind{ckFloatEdit, cpGrid, caRight});
    IGRainwaterTank->SetColumnKinds(kinds);
    IGRainwaterTank->FloatEdit()->SetMin(-Unbounded);
    IGRainwaterTank->FloatEdit()->SetMax(Unbounded);

    ChartPV->SetLegendVisible(true);
    ChartPV->SetLegendAlignment(claBottom);
    ChartPV->SetLegendCheckBoxes(false);
    ChartPV->LeftAxis().SetGridVisible(true);

    // Connects a button to a member function without arguments. The lambda drops the bool that
    // clicked sends, and the handler runs inside vbkGuarded like the other Qt signal handlers
    // here.
    const auto click = [this](QPushButton* Button, void (TvbkWaterCalculationDlg::*Handler)()) {
        connect(Button, &QPushButton::clicked, this, vbkGuarded(this, [this, Handler](bool) { (this->*Handler)(); }));
    };
    click(BtnCalcUpdate, &TvbkWaterCalculationDlg::BtnCalcUpdateClick);
    click(BtnAddRow, &TvbkWaterCalculationDlg::BtnAddRowClick);
    click(BtnDeleteRow, &TvbkWaterCalculationDlg::BtnDeleteRowClick);
    click(BtnUpdate, &TvbkWaterCalculationDlg::BtnUpdateClick);
    click(BtnLoadPrices, &TvbkWaterCalculationDlg::BtnLoadPricesClick);
    click(BtnSavePrices, &TvbkWaterCalculationDlg::BtnSavePricesClick);
    click(BtnLoadDefaultPrices, &TvbkWaterCalculationDlg::BtnLoadDefaultPricesClick);
    click(BtnSaveDefaultPrices, &TvbkWaterCalculationDlg::BtnSaveDefaultPricesClick);
    click(BtnLoadPrecipitation, &TvbkWaterCalculationDlg::BtnLoadPrecipitationClick);
    click(BtnImportPrecipitation, &TvbkWaterCalculationDlg::BtnImportPrecipitationClick);
    click(BtnExportTable, &TvbkWaterCalculationDlg::BtnExportTableClick);
    // OK and Cancel only close the dialog with a result code. No field is copied back here; the
    // caller does that with GetValues after Execute returned true.
    connect(BtnOK, &QPushButton::clicked, this, vbkGuarded(this, [this](bool) { accept(); }));
    connect(BtnCancel, &QPushButton::clicked, this, vbkGuarded(this, [this](bool) { reject(); }));
    BtnOK->setDefault(true);
    // Assigned after the start values are set, so those do not trigger it. While SetValues or
    // UpdateUnits change several fields, FUpdating is true and the simulation is skipped;
    // otherwise it would run in the middle of the change with some fields still holding old
    // values.
    EditSelTankSize->OnChange = [this](QObject*) {
        if (!FUpdating) {
            UpdateSelectedTank();
        }
    };
    // The success message belongs to the name it was shown for, so any change of the name removes
    // it, including the one made when a file is loaded.
    connect(EditLocation, &QLineEdit::textChanged, this, vbkGuarded(this, [this](const QString&) {
                LblImported->clear();
            }));
    for (TvbkChart* chart : {ChartPV, ChartWater, ChartPercip}) {
        chart->OnDblClick = [](TvbkChart* Sender) { ShowChartEditor(*Sender, true); };
    }
    resize(1060, 700);
}

// Writes the texts and the start contents. The order counts: units first, then the default price
// table, then the list of locations and the default price file, which replaces the table. Needs
// the widgets of BuildForm and a set FCurrencyStr.
void TvbkWaterCalculationDlg::Loaded()
{
    setWindowTitle(vbkTranslate("Condenser water consumption"));
    // The indices follow the order in which BuildForm added the pages.
    PCMain->setTabText(0, vbkTranslate("Condenser water consumption"));
    PCMain->setTabText(1, vbkTranslate("Prices"));
    PCMain->setTabText(2, vbkTranslate("Precipitation data"));
    PCPlot->setTabText(0, vbkTranslate("Economy"));
    PCPlot->setTabText(1, vbkTranslate("Details for selected rainwater tank"));
    PCPlot->setTabText(2, vbkTranslate("Monthly water balance sheet"));
    GBWaterConsumption->setTitle(vbkTranslate("Water consumption rates:"));
    LblRechargingLossPct->setText(vbkTranslate("Recharging loss (in percent of softened water):"));
    LblBleedOffPct->setText(vbkTranslate("Bleed off water (in percent of makeup water):"));
    LblWindageLossPct->setText(vbkTranslate("Windage loss (in percent of circulating water):"));
    // The unit and currency labels are written as they stand.
    for (QLabel* unit : {LblRechargingLossPctUnit, LblBleedOffPctUnit, LblWindageLossPctUnit}) {
        unit->setText(QStringLiteral("%"));
    }
    GBRainWater->setTitle(vbkTranslate("Precipitation:"));
    LblLocation->setText(vbkTranslate("Location:"));
    LblRoofArea->setText(vbkTranslate("Roof area:"));
    GBTankSizes->setTitle(vbkTranslate("Rainwater tank sizes to calculate:"));
    LblNumTanks->setText(vbkTranslate("Number of tanks:"));
    LblMaxSize->setText(vbkTranslate("Maximum size:"));
    BtnCalcUpdate->setText(vbkTranslate("Update"));
    GBSelWater->setTitle(vbkTranslate("Water consumption:"));
    LblHSumRaw->setText(vbkTranslate("Yearly raw water consumption:"));
    LblHSumRecharge->setText(vbkTranslate("Yearly recharging loss:"));
    LblHSumRain->setText(vbkTranslate("Yearly rain water consumption:"));
    LblHSumMakeUp->setText(vbkTranslate("Yearly makeup water consumption:"));
    LblHSumBleed->setText(vbkTranslate("Yearly bleed off:"));
    LblHSumEvap->setText(vbkTranslate("Yearly evaporated:"));
    LblHSumWind->setText(vbkTranslate("Yearly windage loss:"));
    GBSelEconomy->setTitle(vbkTranslate("Economy:"));
    LblHInitialCost->setText(vbkTranslate("Initial cost:"));
    LblHYearlyCost->setText(vbkTranslate("Yearly cost:"));
    BtnExportTable->setText(vbkTranslate("Export"));
    GBWaterPrices->setTitle(vbkTranslate("Water treatment prices:"));
    LblPriceWaterSupply->setText(vbkTranslate("Water supply:"));
    LblPriceSalt->setText(vbkTranslate("Salt for water softener:"));
    LblPriceChemicals->setText(vbkTranslate("Chemicals:"));
    LblPriceDrainage->setText(vbkTranslate("Drainage fee:"));
    CBDrainWaterSupply->setText(vbkTranslate("Drainage fee includes only bleed off and recharging loss"));
    LblDrainWaterSupplyNote->setText(vbkTranslate("(i.e. no fee for evaporated water and windage loss)"));
    LblRainwaterTank->setText(vbkTranslate("Rainwater tank price function (incl. installation):"));
    BtnAddRow->setText(vbkTranslate("Add price"));
    BtnDeleteRow->setText(vbkTranslate("Delete price"));
    BtnUpdate->setText(vbkTranslate("Update"));
    BtnLoadPrices->setText(vbkTranslate("Load prices..."));
    BtnSavePrices->setText(vbkTranslate("Save prices..."));
    BtnLoadDefaultPrices->setText(vbkTranslate("Load default prices"));
    BtnSaveDefaultPrices->setText(vbkTranslate("Save as default"));
    GBGeneralPrices->setTitle(vbkTranslate("Prices not related to water treatment:"));
    LblInstallationCosts->setText(vbkTranslate("Installation cost:"));
    LblEquipmentCosts->setText(vbkTranslate("Equipment cost:"));
    LblMaintenanceCosts->setText(vbkTranslate("Yearly maintenance cost:"));
    MemoGeneralPrices->setText(
        vbkTranslate("These prices should include refrigeration system, cooling tower, pumps, fans etc. but not "
                     "rainwater tank!") +
        "\n\n" + vbkTranslate("These prices will be added to the water treatment prices when returning to the main "
                              "LCC calculation."));
    // The single lines are translated separately and joined with line breaks, and empty strings
    // give the blank lines. The last step quotes the same "Import data" text that the button gets,
    // so both read alike in any language.
    const QStringList instructions = {
        vbkTranslate("To include your own precipitation data, you should have precipitation data for your location "
                     "on an hourly basis."),
        QString(),
        vbkTranslate("The hourly values should be stored in a regular text file with one precipitation value per "
                     "line."),
        vbkTranslate("Note that the unit for precipitation should be millimeter."),
        QString(),
        vbkTranslate("I.e. the text file should consist of 8760 lines (365 days * 24 hours) with one value on each "
                     "line."),
        vbkTranslate("No headers, text, comments etc. should be present in the file."),
        QString(),
        vbkTranslate("When you have the file ready do the following:"),
        vbkTranslate("1) Load the precipitation data"),
        vbkTranslate("2) Edit the location name if necessary"),
        vbkTranslate("3) Press the ") + "\"" + vbkTranslate("Import data") + "\"" + vbkTranslate(" button"),
    };
    MemoPrecipitation->setPlainText(instructions.join('\n'));
    BtnLoadPrecipitation->setText(vbkTranslate("Load precipitation data"));
    BtnImportPrecipitation->setText(vbkTranslate("Import data"));
    LblEditLocation->setText(vbkTranslate("Location name:"));
    LblSelTankSize->setText(vbkTranslate("Selected rainwater tank size:"));
    BtnOK->setText(vbkTranslate("OK"));
    BtnCancel->setText(vbkTranslate("Cancel"));

    UpdateUnits();
    IGRainwaterTank->SetFlat(false);
    UpdateUnits();
    // The default tank price table.
    FUpdating = true;
    IGRainwaterTank->SetRowCount(5);
    // Upper band limits in the display unit, written after UpdateUnits so that they are not
    // converted. Together with zero prices they stand only until LoadPrices below shows what it
    // read.
    const double tos[] = {30, 80, 160, 100000};
    for (int r = 1; r <= 4; ++r) {
        IGRainwaterTank->SetFloatValue(ColTo, r, tos[r - 1]);
        IGRainwaterTank->SetFloatValue(ColPrice, r, 0.0);
    }
    FUpdating = false;
    // Has to follow the "To" values, from which it derives the "From" texts.
    BtnUpdateClick();
    IGRainwaterTank->AutosizeCols();
    FillLocations();
    // Comes after the default table because ShowPrices replaces both the number of rows and their
    // contents.
    LoadPrices(ProfilesFolder() + DefaultPricesFile);
    PCMain->setCurrentIndex(0);
    PCPlot->setCurrentIndex(0);
    ChartPercip->SetTitle(QString());
    LblImported->clear();
    SetGridColors(*SGMonth);
}

// The trailing separator lets callers append a file name with a plain +.
std::string TvbkWaterCalculationDlg::ProfilesFolder() const
{
    return AddTrailingBackslash(GetProfilesFolder(FProductVersionHandler));
}

// ------------------------------------------------------------ the caller

void TvbkWaterCalculationDlg::SetValues(const TvbkRainwaterInfo& RainwaterInfo)
{
    // Keeps a copy of the caller's data as the base of later calculations. BtnCalcUpdateClick and
    // UpdateSelectedTank start from this copy and overlay the current fields, so the copy itself
    // does not change while the user edits.
    FRainwaterInfo->Assign(RainwaterInfo);
    // Setting EditSelTankSize would otherwise start UpdateSelectedTank while the fields after it
    // still hold old values.
    FUpdating = true;
    EditRechargingLossPct->SetValue(RainwaterInfo.RechargingLossPct());
    EditBleedOffPct->SetValue(RainwaterInfo.BleedOffPct());
    EditWindageLossPct->SetValue(RainwaterInfo.WindageLossPct());
    const QString location = QString::fromStdString(TvbkRainwaterInfo::LocationName(RainwaterInfo.Location()));
    // findText gives -1 when the location has no file in the list, which leaves the box without a
    // selection, just like an empty name.
    CBRainWaterList->setCurrentIndex(location.isEmpty() ? -1 : CBRainWaterList->findText(location));
    // GetValue and SetValue exchange the number shown in the field, while GetSIValue, used for the
    // simulation, gives the SI value.
    EditRoofArea->SetValue(RainwaterInfo.RoofArea().GetValue());
    EditTankMax->SetValue(RainwaterInfo.MaxTankSize().GetValue());
    EditSelTankSize->SetValue(RainwaterInfo.SelTankSize().GetValue());
    EditNumTanks->setValue(RainwaterInfo.NumTanks());
    EditInstallationCosts->SetValue(RainwaterInfo.InstallationCosts());
    EditEquipmentCosts->SetValue(RainwaterInfo.EquipmentCosts());
    EditMaintenanceCosts->SetValue(RainwaterInfo.MaintenanceCosts());
    FUpdating = false;
    // One full calculation after the fields are complete. It uses the current interest rate,
    // inflation rate and life time, so these should be set before SetValues.
    BtnCalcUpdateClick();
}

// Reads the fields afresh and recalculates the selected tank, so the caller gets results that fit
// the fields even when Update was not pressed after the last edit. RainwaterInfo receives both the
// inputs and the results.
void TvbkWaterCalculationDlg::GetValues(TvbkRainwaterInfo& RainwaterInfo)
{
    ReadControls(RainwaterInfo);
    // A reference into RainwaterInfo, so CalcTank and CalcTankEconomy leave their results in the
    // caller's object. The sequence is the one of UpdateSelectedTank: initialize, set the volume,
    // simulate, then price.
    TvbkWaterUsageInfo& usage = RainwaterInfo.SelUsageInfo();
    usage.Initialize();
    usage.TankVol = RainwaterInfo.SelTankSize().GetSIValue();
    RainwaterInfo.CalcTank(usage);
    CalcTankEconomy(RainwaterInfo, usage, PricesPerM3(), FInterestRate, FInflationRate, FLifeTime, FCurrencyStr);
}

// Runs modally and returns true only when the dialog was accepted. The caller then has to call
// GetValues while the dialog still exists.
bool TvbkWaterCalculationDlg::Execute()
{
    return exec() == QDialog::Accepted;
}

// Renews the currency in the labels and in the price column heading. The title of the cost axis in
// ChartPV changes only with the next BtnCalcUpdateClick.
void TvbkWaterCalculationDlg::SetCurrencyStr(const std::string& Value)
{
    FCurrencyStr = Value;
    UpdateUnits();
}

// UpdateUnits is called because the label of the present value names the years. Charts and costs
// keep the old life time until the next calculation.
void TvbkWaterCalculationDlg::SetLifeTime(double Value)
{
    FLifeTime = Value;
    UpdateUnits();
}

// Copies the fields into Target and leaves FRainwaterInfo alone. Prices are not included; they are
// read separately by PricesPerM3.
void TvbkWaterCalculationDlg::ReadControls(TvbkRainwaterInfo& Target)
{
    Target.SetRechargingLossPct(EditRechargingLossPct->Value());
    Target.SetBleedOffPct(EditBleedOffPct->Value());
    Target.SetWindageLossPct(EditWindageLossPct->Value());
    const std::string location =
        CBRainWaterList->currentIndex() >= 0 ? CBRainWaterList->currentText().toStdString() : std::string();
    // The location is the file name without its extension, as FillLocations lists it, or empty
    // when nothing is selected. The rain is requested at each call, so a changed selection takes
    // effect with the next calculation.
    Target.LoadRain(ProfilesFolder(), location);
    Target.RoofArea().SetValue(EditRoofArea->Value());
    Target.MaxTankSize().SetValue(EditTankMax->Value());
    Target.SelTankSize().SetValue(EditSelTankSize->Value());
    Target.SetNumTanks(EditNumTanks->value());
    Target.SetInstallationCosts(EditInstallationCosts->Value());
    Target.SetEquipmentCosts(EditEquipmentCosts->Value());
    Target.SetMaintenanceCosts(EditMaintenanceCosts->Value());
}

// ------------------------------------------------------------ the charts

void TvbkWaterCalculationDlg::SetupBarSeries(TvbkChartSeries& Series, const QString& Title, TColor Color,
                                             int StackGroup)
{
    Series.SetColor(Color);
    Series.SetMarksVisible(false);
    Series.SetTitle(Title);
    Series.SetVertAxis(cvaLeft);
    // Series with the same group number are stacked on each other. The calculated sizes use group
    // 1 and the selected tank uses group 2, so its bar is separate from theirs.
    Series.SetStackGroup(StackGroup);
    Series.SetStacked(true);
    Series.SetShowInLegend(true);
}

// Resets a chart to a single empty line series, which callers then fill through Series(0).
// ClearSeries drops the earlier series, so it must not be used on ChartPV, where FSelInvest and
// FSelAnnual are kept as pointers.
void TvbkWaterCalculationDlg::SetupLine(TvbkChart& Chart, const QString& Title, const QString& LeftTitle)
{
    Chart.ClearSeries();
    Chart.LeftAxis().SetTitle(LeftTitle);
    Chart.SetTitle(Title);
    Chart.SetLegendVisible(false);
    Chart.BottomAxis().SetLabelsVisible(false);
    TvbkChartSeries* line = Chart.AddSeries(cskLine, QString());
    line->SetMarksVisible(false);
    line->SetPenWidth(2);
    line->SetColor(0x61BB9D);
}

// Recalculates the whole range of tank sizes and redraws the cost chart, then has
// UpdateSelectedTank add the selected size. It does not look at FUpdating, so code that sets
// fields calls it once at the end, as SetValues does.
void TvbkWaterCalculationDlg::BtnCalcUpdateClick()
{
    TvbkRainwaterInfo data;
    data.Assign(*FRainwaterInfo);
    ReadControls(data);
    data.CalcWaterConsumption();
    ChartPV->ClearSeries();
    // ClearSeries has just removed the series these two pointed to. Null tells UpdateSelectedTank
    // to create them again instead of clearing series that no longer exist.
    FSelInvest = nullptr;
    FSelAnnual = nullptr;
    ChartPV->LeftAxis().SetTitle(vbkTranslate("Present value") + " [" + QString::fromStdString(FCurrencyStr) + "]");
    ChartPV->SetTitle(QString());
    ChartPV->SetLegendVisible(true);
    TvbkChartSeries* invest = ChartPV->AddSeries(cskBar, QString());
    SetupBarSeries(*invest, vbkTranslate("Investment costs"), 0xBD814F, 1);
    TvbkChartSeries* operating = ChartPV->AddSeries(cskBar, QString());
    SetupBarSeries(*operating, vbkTranslate("Operating costs"), 0xD7B395, 1);
    // Read once before the loop, since the prices are the same for every tank size.
    const TvbkWaterPrices prices = PricesPerM3();
    for (const auto& usage : data.UsageList()) {
        // The costs are left in data and not in the list entry, so they have to be read right
        // after the call, before the next tank overwrites them.
        CalcTankEconomy(data, *usage, prices, FInterestRate, FInflationRate, FLifeTime, FCurrencyStr);
        invest->AddXY(ToVol(usage->TankVol), data.RWEquipmentCosts());
        // Both bars get the same x and are stacked, so their total height is the present value:
        // 8000 for the tank and 12000 for operation give a column of 20000.
        operating->AddXY(ToVol(usage->TankVol), data.RWPVMaintenance());
    }
    // Comes last so that the selected tank's series follow the two main ones in the chart.
    UpdateSelectedTank();
}

// Simulates only the selected tank and refreshes its line chart, its bars in ChartPV, the yearly
// sums and the monthly table. A change of the size field therefore costs one simulation, while the
// bars of the other sizes stay as they were last calculated.
void TvbkWaterCalculationDlg::UpdateSelectedTank()
{
    const QString vol = QString::fromStdString(VolumeUnitStr());
    SetupLine(*ChartWater, vbkTranslate("Water stored in selected rainwater tank during the year"),
              vbkTranslate("Volume") + " [" + vol + "]");
    TvbkRainwaterInfo data;
    data.Assign(*FRainwaterInfo);
    ReadControls(data);
    TvbkWaterUsageInfo& usage = data.SelUsageInfo();
    usage.Initialize();
    // In m³, as the simulation needs it; the charts convert it back with ToVol.
    usage.TankVol = data.SelTankSize().GetSIValue();
    std::vector<double> hours;
    std::vector<double> stored;
    hours.reserve(RainwaterHours);
    stored.reserve(RainwaterHours);
    // The callback collects one point for each hour CalcTank reports. TankWater is a volume in m³,
    // hence ToVol, while the sums in usage are masses and need MassToVol. The reserved capacity
    // only avoids reallocation.
    data.CalcTank(usage, [&](TvbkRainwaterInfo&, int Hour, double TankWater) {
        hours.push_back(Hour);
        stored.push_back(ToVol(TankWater));
    });
    ChartWater->Series(0)->SetPoints(hours, stored);

    // Null after a full recalculation, so the two series are added. Otherwise they still exist and
    // are only emptied, which keeps a single bar for the selected tank however often the size
    // changes.
    if (FSelInvest == nullptr) {
        FSelInvest = ChartPV->AddSeries(cskBar, QString());
        FSelAnnual = ChartPV->AddSeries(cskBar, QString());
    } else {
        FSelInvest->Clear();
        FSelAnnual->Clear();
    }
    SetupBarSeries(*FSelInvest, vbkTranslate("Selected tank investment costs"), 0x282F77, 2);
    SetupBarSeries(*FSelAnnual, vbkTranslate("Selected tank operating costs"), 0x4650C0, 2);
    // Has to follow CalcTank, whose water quantities it prices. The lines below read the costs it
    // leaves in data.
    CalcTankEconomy(data, usage, PricesPerM3(), FInterestRate, FInflationRate, FLifeTime, FCurrencyStr);
    FSelInvest->AddXY(ToVol(usage.TankVol), data.RWEquipmentCosts());
    FSelAnnual->AddXY(ToVol(usage.TankVol), data.RWPVMaintenance());

    // The sums are in kg. 1234567 kg is 1234.567 m³ and appears as 1235 when the display unit is
    // m³.
    LblSumRaw->setText(Fixed(MassToVol(usage.SumSupply), 0));
    LblSumRecharge->setText(Fixed(MassToVol(usage.SumRecharge), 0));
    LblSumRain->setText(Fixed(MassToVol(usage.SumRain), 0));
    LblSumMakeUp->setText(Fixed(MassToVol(usage.SumMakeUp), 0));
    LblSumBleed->setText(Fixed(MassToVol(usage.SumBleed), 0));
    LblSumEvap->setText(Fixed(MassToVol(usage.SumEvap), 0));
    LblSumWind->setText(Fixed(MassToVol(usage.SumWind), 0));
    LblInitialCost->setText(FormatCost(data.RWEquipmentCosts()));
    LblYearlyCost->setText(FormatCost(data.RWMaintenanceCosts()));
    // The same total as the height of the selected tank's column: initial cost plus the present
    // value of the yearly costs.
    LblPresentvalue->setText(FormatCost(data.RWEquipmentCosts() + data.RWPVMaintenance()));

    SGMonth->Clear();
    SGMonth->SetColCount(8);
    SGMonth->SetRowCount(13);
    const std::string unit = " [" + VolumeUnitStr() + "]";
    SGMonth->SetCells(0, 0, Tr("Month"));
    // The order has to match values[] in the month loop below, because both are addressed by
    // column number minus one. It differs from the order of the yearly sums above, where windage
    // loss comes last.
    const char* headings[] = {"Raw water",  "Recharging loss", "Rain water consumption", "Makeup water consumption",
                              "Bleed off", "Windage loss",    "Evaporated"};
    for (int c = 1; c <= 7; ++c) {
        SGMonth->SetCells(c, 0, Tr(headings[c - 1]) + unit);
    }
    for (int m = 1; m <= 12; ++m) {
        // Months count from 1 in the grid rows and in LongMonthName, but from 0 in the monthly
        // arrays: row 1 takes element 0, row 12 element 11.
        const auto i = static_cast<std::size_t>(m - 1);
        SGMonth->SetCells(0, m, UpperFirstChar(LongMonthName(m)));
        const double values[] = {usage.MonthSupply[i], usage.MonthRecharge[i], usage.MonthRain[i],
                                 usage.MonthMakeUp[i], usage.MonthBleed[i],    usage.MonthWind[i],
                                 usage.MonthEvap[i]};
        for (int c = 1; c <= 7; ++c) {
            SGMonth->SetCells(c, m, Fixed(MassToVol(values[c - 1]), 2).toStdString());
        }
    }
    // Comes after the cells are filled, since the widths follow their contents.
    AutoSizeGridColumns(*SGMonth, false);
}

// --------------------------------------------------- locations and rain

void TvbkWaterCalculationDlg::FillLocations()
{
    // Rebuilds the list from the files in the profile folder, both at start and after an import,
    // so it has to be emptied first to avoid double entries.
    CBRainWaterList->clear();
    const std::string ext = RainWaterExtension;
    ScanFiles(
        ProfilesFolder(), "*" + ext, false,
        [&](const std::string& Path, const TvbkSearchRec&) {
            // Only the file name is compared, exactly and with case. The size check leaves out a
            // file that consists of nothing but the extension, which would give an empty location
            // name.
            const std::string name = std::filesystem::path(Path).filename().string();
            // Only the names the rain reader opens again.
            if (name.size() > ext.size() && name.compare(name.size() - ext.size(), ext.size(), ext) == 0) {
                CBRainWaterList->addItem(QString::fromStdString(name.substr(0, name.size() - ext.size())));
            }
        },
        {});
    // A combo box selects its first item as soon as one is added. This returns it to no selection,
    // so ReadControls passes an empty location until the user or SetValues picks one.
    CBRainWaterList->setCurrentIndex(-1);
}

// Loads and checks a file and shows it in the chart, but stores nothing in the profile folder;
// that is left to BtnImportPrecipitationClick, which takes the lines kept in FPercipList.
void TvbkWaterCalculationDlg::BtnLoadPrecipitationClick()
{
    LblImported->clear();
    TvbkOpenDialog dialog(this);
    dialog.Title = Tr("Open precipitation data");
    dialog.Filter = Tr("All files") + " (*.*)|*.*";
    dialog.FileMustExist = true;
    if (!dialog.Execute()) {
        // On cancel, an earlier loaded file stays in the chart and can still be imported.
        return;
    }
    SetupLine(*ChartPercip, vbkTranslate("Hourly precipitation for the loaded location"),
              vbkTranslate("Precipitation") + " [mm]");
    // Dropped before the new file is read, so that when reading or parsing fails the import button
    // has nothing to store.
    FPercipList.reset();
    std::vector<std::string> lines = ReadTextLines(dialog.FileName);
    std::vector<double> hourly;
    const bool whole = ParsePrecipitation(lines, hourly);
    if (!whole) {
        EditLocation->clear();
        vbkShowError(this, vbkTranslate("File does not seem to have the right format!"));
        return;
    }
    // The line chart needs x values: the index of the line, so the first hour is 0 and the last of
    // 8760 is 8759.
    std::vector<double> x(hourly.size());
    for (std::size_t i = 0; i < x.size(); ++i) {
        x[i] = static_cast<double>(i);
    }
    ChartPercip->Series(0)->SetPoints(x, hourly);
    // The original lines are kept, not the parsed numbers, so the import writes the text as it was
    // loaded. Reached only after parsing succeeded; lines is moved from and not used again.
    FPercipList = std::move(lines);
    // Suggests the file name without folder and extension as the location name; the user can edit
    // it before importing.
    EditLocation->setText(QString::fromStdString(std::filesystem::path(dialog.FileName).stem().string()));
}

void TvbkWaterCalculationDlg::BtnImportPrecipitationClick()
{
    LblImported->clear();
    // Empty until a file was loaded successfully, and then the button does nothing.
    if (!FPercipList) {
        return;
    }
    const std::string name = EditLocation->text().toStdString();
    // The name becomes a file of the profile folder: nothing else.
    if (!ValidLocationName(name)) {
        vbkShowError(this, vbkTranslate("The location name must not be empty, \".\" or \"..\" and must not contain "
                                        "\"/\", \"\\\" or control characters."));
        return;
    }
    const std::string folder = ProfilesFolder();
    // Name plus extension, the reverse of what FillLocations strips, so the stored file appears in
    // the list under exactly this name.
    const std::filesystem::path target = std::filesystem::path(folder) / (name + RainWaterExtension);
    std::error_code ec;
    if (std::filesystem::exists(target, ec)) {
        if (!vbkAskYesNo(this, vbkTranslate("Location file already exists.") + "\r\n" +
                                   vbkTranslate("Do you want to overwrite the existing file?"))) {
            return;
        }
    }
    // Does nothing when the folder already exists. The error_code form reports through ec instead
    // of throwing.
    std::filesystem::create_directories(folder, ec);
    WriteTextLines(target.string(), *FPercipList);
    // Makes the new location available at once. The refill also clears the selection, so the
    // location has to be chosen again.
    FillLocations();
    LblImported->setText(vbkTranslate("Successfully imported!"));
}

// ---------------------------------------------------------------- prices

std::string TvbkWaterCalculationDlg::FromText(double To) const
{
    // The next band starts one cubic metre above the end of the previous one, expressed in the
    // display unit: in m³ a limit of 30 gives "31", in litres a limit of 30000 gives "31000". The
    // text is for reading only; TankBandsPerM3 uses just the "To" limits and prices.
    return vbkFormatGeneral(To + ToVol(1.0), DecimalSeparator());
}

// Renews the "From" column. The first band starts at 0 and each further one follows from the row
// above: limits of 30, 80 and 160 m³ give 0, 31, 81 and 161. It has to run after the "To" values
// were changed by code.
void TvbkWaterCalculationDlg::BtnUpdateClick()
{
    IGRainwaterTank->SetCells(ColFrom, 1, "0");
    for (int r = 2; r < IGRainwaterTank->RowCount(); ++r) {
        IGRainwaterTank->SetCells(ColFrom, r, FromText(IGRainwaterTank->FloatValue(ColTo, r - 1)));
    }
}

void TvbkWaterCalculationDlg::BtnAddRowClick()
{
    // The old row count is also the index of the new last row, because row 0 is the heading.
    const int r = IGRainwaterTank->RowCount();
    IGRainwaterTank->SetRowCount(r + 1);
    // The first band has only the heading above it and starts at "0"; a later one continues from
    // the limit of the row before.
    IGRainwaterTank->SetCells(ColFrom, r, r > 1 ? FromText(IGRainwaterTank->FloatValue(ColTo, r - 1)) : "0");
    IGRainwaterTank->SetFloatValue(ColTo, r, 100000.0);
    IGRainwaterTank->SetFloatValue(ColPrice, r, 0.0);
}

void TvbkWaterCalculationDlg::BtnDeleteRowClick()
{
    const int r = IGRainwaterTank->Row();
    // The heading cannot be deleted, and at least one band has to remain: with a row count of 2
    // nothing happens. The "From" texts of the other rows are renewed only by BtnUpdateClick.
    if (r >= 1 && r < IGRainwaterTank->RowCount() && IGRainwaterTank->RowCount() > 2) {
        IGRainwaterTank->DeleteRow(r, false);
    }
}

std::vector<TvbkTankPriceBand> TvbkWaterCalculationDlg::TankBandsPerM3() const
{
    const double one = OneVolInM3();
    std::vector<TvbkTankPriceBand> bands;
    for (int r = 1; r < IGRainwaterTank->RowCount(); ++r) {
        // A volume is multiplied by the unit size and a price per volume is divided by it. With a
        // unit of 0.001 m³, a limit of 5000 becomes 5 m³ and a price of 2 becomes 2000 per m³. The
        // bands keep the order of the rows.
        bands.push_back({IGRainwaterTank->FloatValue(ColTo, r) * one, IGRainwaterTank->FloatValue(ColPrice, r) / one});
    }
    return bands;
}

// The only way prices leave the fields, both for calculating and for saving, so CalcTankEconomy
// and the price files see prices per m³ whatever unit is shown. ShowPrices is the reverse.
TvbkWaterPrices TvbkWaterCalculationDlg::PricesPerM3() const
{
    const double one = OneVolInM3();
    TvbkWaterPrices prices;
    prices.WaterSupply = EditPriceWaterSupply->Value() / one;
    prices.Salt = EditPriceSalt->Value() / one;
    prices.Chemicals = EditPriceChemicals->Value() / one;
    prices.Drainage = EditPriceDrainage->Value() / one;
    prices.DrainWaterSupply = CBDrainWaterSupply->isChecked();
    prices.TankBands = TankBandsPerM3();
    return prices;
}

// Writes prices per m³ into the fields in the display unit, with factors inverse to those of
// PricesPerM3. None of these fields starts a calculation, so the charts show the new prices after
// the next update.
void TvbkWaterCalculationDlg::ShowPrices(const TvbkWaterPrices& Prices)
{
    const double one = OneVolInM3();
    EditPriceWaterSupply->SetValue(Prices.WaterSupply * one);
    EditPriceSalt->SetValue(Prices.Salt * one);
    EditPriceChemicals->SetValue(Prices.Chemicals * one);
    EditPriceDrainage->SetValue(Prices.Drainage * one);
    CBDrainWaterSupply->setChecked(Prices.DrainWaterSupply);
    // One row more than there are bands, for the heading. The count is set first so that the rows
    // written below exist and surplus old ones are gone.
    IGRainwaterTank->SetRowCount(static_cast<int>(Prices.TankBands.size()) + 1);
    for (std::size_t i = 0; i < Prices.TankBands.size(); ++i) {
        const int r = static_cast<int>(i) + 1;
        IGRainwaterTank->SetFloatValue(ColTo, r, Prices.TankBands[i].UpToM3 / one);
        IGRainwaterTank->SetFloatValue(ColPrice, r, Prices.TankBands[i].PricePerM3 * one);
    }
    // The bands carry no lower limits, so the "From" texts are derived from the new "To" values.
    BtnUpdateClick();
}

void TvbkWaterCalculationDlg::LoadPrices(const std::string& FileName)
{
    ShowPrices(LoadWaterPrices(FileName));
}

// Saves in prices per m³, so a file written with one display unit can be loaded with another.
void TvbkWaterCalculationDlg::SavePrices(const std::string& FileName)
{
    SaveWaterPrices(FileName, PricesPerM3());
}

void TvbkWaterCalculationDlg::BtnLoadPricesClick()
{
    TvbkOpenDialog dialog(this);
    dialog.Filter = Tr("Water prices") + " (*.wpc)|*.wpc";
    dialog.DefaultExt = "wpc";
    dialog.FileMustExist = true;
    dialog.InitialDir = ProfilesFolder();
    if (dialog.Execute()) {
        LoadPrices(dialog.FileName);
    }
}

void TvbkWaterCalculationDlg::BtnSavePricesClick()
{
    TvbkSaveDialog dialog(this);
    dialog.Filter = Tr("Water prices") + " (*.wpc)|*.wpc";
    dialog.DefaultExt = "wpc";
    dialog.OverwritePrompt = true;
    dialog.InitialDir = ProfilesFolder();
    if (dialog.Execute()) {
        SavePrices(dialog.FileName);
    }
}

// Replaces the prices on screen with those of the default file, without asking, just as Loaded
// does at start.
void TvbkWaterCalculationDlg::BtnLoadDefaultPricesClick()
{
    LoadPrices(ProfilesFolder() + DefaultPricesFile);
}

void TvbkWaterCalculationDlg::BtnSaveDefaultPricesClick()
{
    std::error_code ec;
    // The profile folder may not exist yet when nothing has been stored there, so it is created
    // before writing.
    std::filesystem::create_directories(ProfilesFolder(), ec);
    SavePrices(ProfilesFolder() + DefaultPricesFile);
}

void TvbkWaterCalculationDlg::BtnExportTableClick()
{
    // Exports the table as UpdateSelectedTank filled it last, that is, for the selected tank in
    // the display unit.
    ExportGridToExcel(*SGMonth, true, nullptr);
}

// ----------------------------------------------------------------- units

void TvbkWaterCalculationDlg::UpdateUnits()
{
    // The old state is restored at the end instead of simply setting false, so a caller that
    // already holds the guard keeps it.
    const bool updating = FUpdating;
    FUpdating = true;
    const QString vol = QString::fromStdString(VolumeUnitStr());
    const QString cur = QString::fromStdString(FCurrencyStr);
    // One volume unit of before in the units of now.
    const double k = VolumeFromPrevUnit(1.0);
    ChartPV->BottomAxis().SetTitle(vbkTranslate("Tank size") + " [" + vol + "]");
    LblSelTankSizeUnit->setText(vol);
    LblPriceWaterSupplyUnit->setText(cur + "/" + vol);
    LblPriceDrainageUnit->setText(cur + "/" + vol);
    LblPriceSaltUnit->setText(cur + "/" + vol + " " + vbkTranslate("softened water"));
    LblPriceChemicalsUnit->setText(cur + "/" + vol + " " + vbkTranslate("makeup water"));
    IGRainwaterTank->SetCells(ColFrom, 0, (vbkTranslate("From") + " [" + vol + "]").toStdString());
    IGRainwaterTank->SetCells(ColTo, 0, (vbkTranslate("To") + " [" + vol + "]").toStdString());
    IGRainwaterTank->SetCells(ColPrice, 0, (vbkTranslate("Price") + " [" + cur + "/" + vol + "]").toStdString());
    for (int r = 1; r < IGRainwaterTank->RowCount(); ++r) {
        // Limits are volumes and grow with the factor, while prices per volume are divided by it.
        // From m³ to litres k is 1000: a limit of 30 becomes 30000 and a price of 500 becomes 0.5.
        IGRainwaterTank->SetFloatValue(ColTo, r, VolumeFromPrevUnit(IGRainwaterTank->FloatValue(ColTo, r)));
        IGRainwaterTank->SetFloatValue(ColPrice, r, IGRainwaterTank->FloatValue(ColPrice, r) / k);
    }
    // Derives the "From" texts from the converted limits, so it must come after the loop.
    BtnUpdateClick();
    LblRoofAreaUnit->setText(QString::fromStdString(AreaUnitStr()));
    LblMaxSizeUnit->setText(vol);
    EditTankMax->SetValue(VolumeFromPrevUnit(EditTankMax->Value()));
    // The selected size is a volume too.
    EditSelTankSize->SetValue(VolumeFromPrevUnit(EditSelTankSize->Value()));
    // An area has its own conversion; the volume factor k does not apply to it.
    EditRoofArea->SetValue(AreaFromPrevUnit(EditRoofArea->Value()));
    for (TvbkNumInp* e : {EditPriceWaterSupply, EditPriceSalt, EditPriceChemicals, EditPriceDrainage}) {
        // Prices per volume again, hence division. The costs in GBGeneralPrices are plain amounts
        // and keep their values; only their currency labels change.
        e->SetValue(e->Value() / k);
    }
    for (QLabel* unit : {LblHSumRawUnit, LblHSumRechargeUnit, LblHSumRainUnit, LblHSumMakeUpUnit, LblHSumBleedUnit,
                         LblHSumEvapUnit, LblHSumWindUnit}) {
        unit->setText(vol);
    }
    for (QLabel* unit : {LblHInitialCostUnit, LblHYearlyCostUnit, LblHPresentvalueUnit, LblInstallationCostsCurrency,
                         LblEquipmentCostsCurrency, LblMaintenanceCostsCurrency}) {
        unit->setText(cur);
    }
    // The label contains the life time, which is why SetLifeTime calls this method.
    LblHPresentvalue->setText(vbkTranslate("Present value") + " (" + Fixed(FLifeTime, 0) + " " +
                              vbkTranslate("years lifetime") + ")");
    // Headings and numbers may have become longer or shorter, so the widths are adjusted after the
    // last change to the table.
    IGRainwaterTank->AutosizeCols();
    FUpdating = updating;
}
