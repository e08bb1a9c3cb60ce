// The "Economy" tab's life-cycle cost comparison of the systems of a
// project: the interest rate, inflation rate and lifetime, each system's
// equipment, installation and yearly maintenance costs (typed into two
// grids side by side), and per system its life-cycle cost compared with the
// reference system (the fixed one, else the one cheapest to buy): payback
// time, internal rate of return, the yearly and life-cycle cost differences
// in a result grid, a chart of lying bars (initial, energy and maintenance
// cost stacked, the life-cycle cost and the payback written onto each bar)
// and a plot of the accumulated cost over the lifetime. For a system with an
// evaporative cooler the rain-water and water-cost dialog adds its tank and
// water costs. The main window fills the entries after a run or a load and
// reads them back on OnUpdated; the frame never touches the project. Main
// thread only.
#pragma once

#include "CvbkLCCCalcInfo.h"
#include "UvbkControlEvents.h"

#include <QWidget>

#include <memory>
#include <string>
#include <vector>

class QComboBox;
class QGroupBox;
class QLabel;
class QPainter;
class QPushButton;
class QSplitter;
class QTabWidget;
class QToolButton;
class TvbkCanvasPanel;
class TvbkChart;
class TvbkChartSeries;
class TvbkImageList;
class TvbkNumInp;
class TvbkPanel;
class TvbkSortStringGrid;

// The entry behind an item of the list of systems with evaporative cooling.
struct TvbkCTIdent {
    int Index = 0;
};

class TLCCFrame : public QWidget {
    Q_OBJECT

public:
    explicit TLCCFrame(QWidget* AOwner = nullptr);
    ~TLCCFrame() override;

    // Frees every entry and rebuilds the grids (one empty data column).
    void ClearLCCInfo();
    // Appends an entry, which the frame then owns.
    void AddLCCInfo(std::unique_ptr<TvbkLCCCalcInfo> AInfo);
    // Entry Index for the caller to fill; nullptr beyond the last one.
    TvbkLCCCalcInfo* SetLCCCalcInfo(int Index);
    // Entry Index with the frame's inputs taken over first; nullptr beyond
    // the last one.
    TvbkLCCCalcInfo* GetLCCCalcInfo(int Index);
    int LCCCalcInfoCount() const { return FLCCCalcInfos.Count(); }
    // Stores the currency, shows the three settings (the lifetime kept
    // within its edit's range), rewrites the captions and recalculates
    // (OnUpdated).
    void SetLCCInfo(const std::string& CurrencyStr, double InterestRate, double InflationRate, double LifeTime);
    // The currency and the three settings as the edits show them.
    void GetLCCInfo(std::string& CurrencyStr, double& InterestRate, double& InflationRate, double& LifeTime);
    // Rebuilds the grids, the list of evaporative coolers and the results
    // (without OnUpdated).
    void FillGrid();
    // The Update path.
    void CalcLCCInfo();
    // After a unit-system change: brings the water-cost dialog to the
    // frame's currency or its units up to date.
    void UpdateUnits();
    // The chart or the plot as a picture on the clipboard: 0.8 of the
    // page's width and 0.6 of its height (half a portrait page's).
    void CopyLCCChart();
    void CopyLCCPlot();

    // The reference: the entry RefIdx when FixedReference, else the one
    // with the lowest initial cost (the first of equal ones).
    bool FixedReference() const { return FFixedReference; }
    void SetFixedReference(bool Value) { FFixedReference = Value; }
    int RefIdx() const { return FRefIdx; }
    void SetRefIdx(int Value) { FRefIdx = Value; }
    // The reference of the last calculation; nullptr before it and while
    // there are no entries.
    const TvbkLCCCalcInfo* ReferenceCalc() const { return FReferenceCalc; }
    const std::string& CurrencyStr() const { return FCurrencyStr; }
    // The details (inputs and result grid) are shown.
    bool Down() const { return FDown; }
    // The picture MsgUpDown shows: 0 while the details are shown, 1 while
    // hidden.
    int MsgUpDownImageIndex() const { return FDown ? 0 : 1; }

    // Raised after every recalculation of the Update path.
    TNotifyEvent OnUpdated;

    // Handlers of the form's controls.
    void UpdateLCCBtnClick();
    void EditCurrencyChange();
    void BtnWaterConsumptionClick();
    void MsgUpDownClick();
    bool SGAnnualCostCanEditCell(int ACol, int ARow) const;
    // Paints the life-cycle cost and payback texts onto the bars.
    void LCCChartAfterDraw(TvbkChart& Sender, QPainter& Canvas);

    TvbkPanel* PanelTop;
    QLabel* LblInterestCap;
    TvbkNumInp* EditInterest;
    QLabel* LblInterestUnit;
    QLabel* LblInflationCap;
    TvbkNumInp* EditInflation;
    QLabel* LblInflationUnit;
    QLabel* LblLifeTimeCap;
    TvbkNumInp* EditLifeTime;
    QLabel* LblLifeTimeUnit;
    QPushButton* UpdateLCCBtn;
    QGroupBox* GBEvapCooling;
    QLabel* LblCTSystems;
    QComboBox* CBCTSystems;
    QPushButton* BtnWaterConsumption;
    QToolButton* MsgUpDown;
    TvbkImageList* ImageListMsgUpDown;

    TvbkPanel* PanelDetails;
    TvbkPanel* PanelInput;
    QSplitter* Splitter1;
    TvbkPanel* PanelInitial;
    QLabel* LblInitialCost;
    TvbkSortStringGrid* SGInitialCost;
    TvbkPanel* PanelOperating;
    QLabel* LblAnnualCost;
    TvbkSortStringGrid* SGAnnualCost;
    QLabel* LblResult;
    TvbkSortStringGrid* SGLifeCycleCost;

    QTabWidget* PCLCC;
    QWidget* TSDiagram;
    QWidget* TSPlot;
    TvbkCanvasPanel* PanelLCCChart;
    TvbkChart* LCCChart;
    TvbkCanvasPanel* PanelLCCPlot;
    TvbkChart* LCCPlot;

private:
    void Loaded();
    void TransferInputs();
    // WriteInputs: the cost cells too (a rebuild), else only what the
    // calculation gives.
    void CalcAndShowResults(bool WriteInputs);
    void DrawLCCChart();
    void DrawLCCPlot();
    void FillCTSystems();
    void ArrangeInputPanels();
    void WriteCaptions();
    void CopyPanelChart(TvbkCanvasPanel& Panel, TvbkChart& Chart);
    // A cost cell's number (thousands separators taken out), rewritten in
    // the cost format; 0 with the text left alone when it is no number.
    double ReadCostCell(TvbkSortStringGrid& Grid, int ACol, int ARow);

    TvbkLCCCalcInfoList FLCCCalcInfos;
    TvbkLCCCalcInfo* FReferenceCalc = nullptr;
    TvbkChartSeries* ESeries = nullptr;
    bool FFixedReference = false;
    int FRefIdx = 0;
    bool FDown = true;
    bool FArranging = false;
    std::string FCurrencyStr;
    std::vector<TvbkCTIdent> FCTIdents;
};
