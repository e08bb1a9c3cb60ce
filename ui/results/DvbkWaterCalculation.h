// "Condenser water consumption": the economy of the water a system's
// evaporative cooling uses and of a rain-water tank that covers part of it.
// From the system's hourly evaporation, a location's hourly precipitation,
// the roof that feeds the tank and the water treatment's loss rates it
// balances the tank hour by hour, prices the bought water, softening salt,
// chemicals and drainage and the tank itself, and charts investment and
// present value of the operating cost over a range of tank sizes, so that
// the engineer can choose one. Its pages also import hourly precipitation
// files into the profile folder and load and save water-price files. One
// dialog serves the whole run: the main window makes it with CreateVersion
// and registers it for the life-cycle cost view (vbkSetWaterCostDialog),
// which shows it for one system's rain-water data; a registered dialog
// takes itself away when it is freed. Main thread only.
#pragma once

#include "UvbkControlEvents.h"
#include "UvbkWaterCostDialog.h"
#include "UvbkWaterCosts.h"
#include "Zav.Base.FontData.h"

#include <QDialog>
#include <QImage>

#include <memory>
#include <optional>
#include <string>
#include <vector>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QTabWidget;
class TvbkChart;
class TvbkChartSeries;
class TvbkItemGrid;
class TvbkNumInp;
class TvbkProductVersionHandler;
class TvbkRainwaterInfo;
class TvbkSortStringGrid;
class TvbkWaterUsageInfo;

class TvbkWaterCalculationDlg : public QDialog, public TvbkWaterCostDialogService {
    Q_OBJECT

public:
    // The dialog over the program's folders (the "Profiles" folder holds the
    // rain files and the default prices, which it loads).
    static TvbkWaterCalculationDlg* CreateVersion(QWidget* AOwner, TvbkProductVersionHandler& AProductVersionHandler);
    TvbkWaterCalculationDlg(QWidget* AOwner, TvbkProductVersionHandler& AProductVersionHandler);
    ~TvbkWaterCalculationDlg() override;

    // The caller's data in and out (TvbkWaterCostDialogService).
    void SetValues(const TvbkRainwaterInfo& RainwaterInfo) override;
    void GetValues(TvbkRainwaterInfo& RainwaterInfo) override;
    bool Execute() override;
    std::string CurrencyStr() const override { return FCurrencyStr; }
    void SetCurrencyStr(const std::string& Value) override;
    double LifeTime() const { return FLifeTime; }
    void SetLifeTime(double Value) override;
    double InterestRate() const { return FInterestRate; }
    void SetInterestRate(double Value) override { FInterestRate = Value; }
    double InflationRate() const { return FInflationRate; }
    void SetInflationRate(double Value) override { FInflationRate = Value; }
    // Rebuilds the unit and currency captions and converts the shown values
    // from the previous to the current units.
    void UpdateUnits() override;

    // The prices as the controls hold them, per m³ (the tank bands from the
    // table), and the same into the controls.
    TvbkWaterPrices PricesPerM3() const;
    void ShowPrices(const TvbkWaterPrices& Prices);
    // The data the dialog shows (a copy of the caller's).
    const TvbkRainwaterInfo& RainwaterInfo() const { return *FRainwaterInfo; }
    // The lines of the last precipitation file loaded; none after a failed
    // load.
    const std::optional<std::vector<std::string>>& PercipList() const { return FPercipList; }
    // The picture of the water treatment on the first page (the report
    // prints it).
    QImage ImageWaterTreatment;

    // Handlers of the form's controls.
    void BtnCalcUpdateClick();
    void UpdateSelectedTank();
    void BtnAddRowClick();
    void BtnDeleteRowClick();
    void BtnUpdateClick();
    void BtnLoadPricesClick();
    void BtnSavePricesClick();
    void BtnLoadDefaultPricesClick();
    void BtnSaveDefaultPricesClick();
    void BtnLoadPrecipitationClick();
    void BtnImportPrecipitationClick();
    void BtnExportTableClick();

    QTabWidget* PCMain;
    QWidget* TSWaterConsumption;
    QWidget* TSPrices;
    QWidget* TSPrecipitation;

    QGroupBox* GBWaterConsumption;
    QLabel* LblRechargingLossPct;
    TvbkNumInp* EditRechargingLossPct;
    QLabel* LblRechargingLossPctUnit;
    QLabel* LblBleedOffPct;
    TvbkNumInp* EditBleedOffPct;
    QLabel* LblBleedOffPctUnit;
    QLabel* LblWindageLossPct;
    TvbkNumInp* EditWindageLossPct;
    QLabel* LblWindageLossPctUnit;
    QGroupBox* GBRainWater;
    QLabel* LblLocation;
    QComboBox* CBRainWaterList;
    QLabel* LblRoofArea;
    TvbkNumInp* EditRoofArea;
    QLabel* LblRoofAreaUnit;
    QGroupBox* GBTankSizes;
    QLabel* LblNumTanks;
    QSpinBox* EditNumTanks;
    QLabel* LblMaxSize;
    TvbkNumInp* EditTankMax;
    QLabel* LblMaxSizeUnit;
    QPushButton* BtnCalcUpdate;
    QLabel* ImgWaterTreatment;

    QTabWidget* PCPlot;
    QWidget* TSEconomy;
    TvbkChart* ChartPV;
    QWidget* TSSelTankDetails;
    QGroupBox* GBSelWater;
    QLabel* LblHSumRaw;
    QLabel* LblSumRaw;
    QLabel* LblHSumRawUnit;
    QLabel* LblHSumRecharge;
    QLabel* LblSumRecharge;
    QLabel* LblHSumRechargeUnit;
    QLabel* LblHSumRain;
    QLabel* LblSumRain;
    QLabel* LblHSumRainUnit;
    QLabel* LblHSumMakeUp;
    QLabel* LblSumMakeUp;
    QLabel* LblHSumMakeUpUnit;
    QLabel* LblHSumBleed;
    QLabel* LblSumBleed;
    QLabel* LblHSumBleedUnit;
    QLabel* LblHSumEvap;
    QLabel* LblSumEvap;
    QLabel* LblHSumEvapUnit;
    QLabel* LblHSumWind;
    QLabel* LblSumWind;
    QLabel* LblHSumWindUnit;
    QGroupBox* GBSelEconomy;
    QLabel* LblHInitialCost;
    QLabel* LblInitialCost;
    QLabel* LblHInitialCostUnit;
    QLabel* LblHYearlyCost;
    QLabel* LblYearlyCost;
    QLabel* LblHYearlyCostUnit;
    QLabel* LblHPresentvalue;
    QLabel* LblPresentvalue;
    QLabel* LblHPresentvalueUnit;
    TvbkChart* ChartWater;
    QWidget* TSMonthly;
    TvbkSortStringGrid* SGMonth;
    QPushButton* BtnExportTable;

    QGroupBox* GBWaterPrices;
    QLabel* LblPriceWaterSupply;
    TvbkNumInp* EditPriceWaterSupply;
    QLabel* LblPriceWaterSupplyUnit;
    QLabel* LblPriceSalt;
    TvbkNumInp* EditPriceSalt;
    QLabel* LblPriceSaltUnit;
    QLabel* LblPriceChemicals;
    TvbkNumInp* EditPriceChemicals;
    QLabel* LblPriceChemicalsUnit;
    QLabel* LblPriceDrainage;
    TvbkNumInp* EditPriceDrainage;
    QLabel* LblPriceDrainageUnit;
    QCheckBox* CBDrainWaterSupply;
    QLabel* LblDrainWaterSupplyNote;
    QLabel* LblRainwaterTank;
    TvbkItemGrid* IGRainwaterTank;
    QPushButton* BtnAddRow;
    QPushButton* BtnDeleteRow;
    QPushButton* BtnUpdate;
    QPushButton* BtnLoadPrices;
    QPushButton* BtnSavePrices;
    QPushButton* BtnLoadDefaultPrices;
    QPushButton* BtnSaveDefaultPrices;
    QGroupBox* GBGeneralPrices;
    QLabel* LblInstallationCosts;
    TvbkNumInp* EditInstallationCosts;
    QLabel* LblInstallationCostsCurrency;
    QLabel* LblEquipmentCosts;
    TvbkNumInp* EditEquipmentCosts;
    QLabel* LblEquipmentCostsCurrency;
    QLabel* LblMaintenanceCosts;
    TvbkNumInp* EditMaintenanceCosts;
    QLabel* LblMaintenanceCostsCurrency;
    QLabel* MemoGeneralPrices;
    QLabel* Image2;

    QPlainTextEdit* MemoPrecipitation;
    QPushButton* BtnLoadPrecipitation;
    QPushButton* BtnImportPrecipitation;
    QLabel* LblEditLocation;
    QLineEdit* EditLocation;
    QLabel* LblImported;
    TvbkChart* ChartPercip;

    QLabel* LblSelTankSize;
    TvbkNumInp* EditSelTankSize;
    QLabel* LblSelTankSizeUnit;
    QPushButton* BtnOK;
    QPushButton* BtnCancel;

private:
    void BuildForm();
    void Loaded();
    std::string ProfilesFolder() const;
    // The rain files of the profile folder, without selection.
    void FillLocations();
    void ReadControls(TvbkRainwaterInfo& Target);
    void LoadPrices(const std::string& FileName);
    void SavePrices(const std::string& FileName);
    // The tank bands of the table, per m³.
    std::vector<TvbkTankPriceBand> TankBandsPerM3() const;
    // The "From" text of a row after one whose "To" is To.
    std::string FromText(double To) const;
    void SetupBarSeries(TvbkChartSeries& Series, const QString& Title, TColor Color, int StackGroup);
    void SetupLine(TvbkChart& Chart, const QString& Title, const QString& LeftTitle);

    TvbkProductVersionHandler& FProductVersionHandler;
    std::unique_ptr<TvbkRainwaterInfo> FRainwaterInfo;
    std::string FCurrencyStr;
    double FInterestRate = 4;
    double FInflationRate = 2;
    double FLifeTime = 10;
    TvbkChartSeries* FSelInvest = nullptr;
    TvbkChartSeries* FSelAnnual = nullptr;
    std::optional<std::vector<std::string>> FPercipList;
    // Values written by the dialog itself raise no change handlers.
    bool FUpdating = false;
};
