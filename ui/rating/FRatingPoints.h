// The rating tab: the engineer types the project's rating points (one
// column each) into the refrigeration or the heat-pump input grid; after a
// rating run the frame shows one result page per system with a selection
// button over every point column, and for the picked point of the shown
// system its cycle in the log p-h diagram, the state points under a picture
// of the system, the condenser or gas-cooler temperature profiles and the
// run's warnings.
//
// The main window drives it: LinkRatingPointsInfoLists binds the project's
// definitions; UpdateOptions, SetValues, GetValues, AddWarnings,
// AddRatingPoint and DeleteRatingPoint edit them; a rating run calls
// Clear, InitSimulation, SetReferenceSystem and FillResults per system
// (the reference first) and DoneSimulation; UpdateUnits follows a change
// of the unit system. The frame owns its pages, grids, buttons, the log
// p-h frame, the warnings tree and the stored result lists; definitions,
// systems and calculators stay the caller's. Main thread only.
#pragma once

#include "CRatingpoints.h"
#include "Zav.Convert.StrToFloat.h"
#include "Zav.Pack.Types.h"

#include <QImage>
#include <QPoint>
#include <QPointer>
#include <QWidget>

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class QLabel;
class QPushButton;
class QSplitter;
class QTabWidget;
class QToolButton;
class TFrameWarningResultsTree;
class TLogPHFrame;
class TRatingPointsCalculator;
class TvbkBalloonHint;
class TvbkChart;
class TvbkChartSeries;
class TvbkInputWarningList;
class TvbkPackSystem;
class TvbkPackSystemList;
class TvbkPanel;
class TvbkProductVersionHandler;
class TvbkSortStringGrid;
class TvbkStringGrid;

// The two line series of the temperature-profile chart: the refrigerant
// and the heat sink.
struct TCondenserPlotInfo {
    TvbkChartSeries* FTRefTemp = nullptr;
    TvbkChartSeries* FTSinkTemp = nullptr;
};

class TFrameRatingPoints : public QWidget {
    Q_OBJECT
public:
    static constexpr int MaxRatingPoints = 35;
    static constexpr int MinFirstColumnWidth = 200;
    static constexpr int MinOtherColumnWidth = 50;

    TFrameRatingPoints(QWidget* AOwner, TvbkProductVersionHandler* AProductVersionHandler);
    ~TFrameRatingPoints() override;

    // The project's definitions; the frame never frees them.
    void LinkRatingPointsInfoLists(TRatingPointsInfoList* ARatingPointsInfoList,
                                   TRatingPointsInfoListHP* ARatingPointsInfoListHP);
    // Frees every result page; the stored results and the detail views
    // stay until the next run.
    void Clear();

    // Input grids: the mode and rows from the project's systems, the grid
    // from and into the definitions, the load check before a run, and one
    // point more or less.
    void UpdateOptions(const TvbkPackSystemList& ASystemList);
    void SetValues();
    void GetValues();
    void AddWarnings(TvbkInputWarningList& InputWarnings, TvbkBalloonHint* BHWarning, const QPoint& origin);
    void AddRatingPoint();
    void DeleteRatingPoint();

    // The rating run.
    void InitSimulation(const std::vector<TvbkPackSystem*>& SysList);
    void SetReferenceSystem(const TRatingPointsCalculator& SysCalc, int SysIdx);
    void FillResults(const TRatingPointsCalculator& SysCalc, int SysIdx, bool ShowSavings);
    // Builds and fills the page of FRPResultList.
    void DoFillResults();
    void DoneSimulation();
    void UpdateUnits();

    // The views of the picked point RPIdx of a system: the state-point
    // table (the picture too when the system type changes), the picture
    // from "System diagrams statepoints" below the program folder, and the
    // condenser or gas-cooler temperature profiles.
    void FillStatePoints(TRPResultList& L);
    void ShowSystemPicture(TRPResultList& L);
    void PlotTemperatureProfiles(TRPResultList& L);

    // What the views show and the tests read.
    bool IsHeating() const { return FIsHeating; }
    bool HasLT() const { return FHasLT; }
    bool HasAdvCond() const { return FHasAdvCond; }
    bool HasWetBulbCond() const { return FHasWetBulbCond; }
    // The flags of system i (false beyond the project's systems).
    bool HasLTOf(int i) const;
    bool HasAdvCondOf(int i) const;
    bool HasWetBulbCondOf(int i) const;
    std::int32_t RPIdx() const { return FRPIdx; }
    TvbkSystemType ShownSystemType() const { return FSystemType; }
    int FirstColumnWidth() const { return FFirstColumnWidth; }
    int OtherColumnWidths() const { return FOtherColumnWidths; }
    // The width the layout gives the left panel.
    int Panel1Width() const { return FPanel1Width; }
    // The visible input grid.
    TvbkSortStringGrid* InputGrid() const;
    const TSystemsResultsList& SystemsListRPResultList() const { return *FSystemsListRPResultList; }
    // The result grid of system i (nullptr without a page).
    TvbkSortStringGrid* ResultGrid(int i) const;
    // The selection buttons of a result grid, in column order.
    std::vector<QToolButton*> SelectionButtons(const TvbkSortStringGrid& Grid) const;
    TLogPHFrame& LogPHFrame() const { return *FLogPHFrame; }
    TFrameWarningResultsTree& WarningRPResultsTree() const { return *FWarningRPResultsTree; }
    const TCondenserPlotInfo& CondenserPlotInfo() const { return FCondenserPlotInfo; }
    // The picture shown (null when none).
    const QImage& SystemPicture() const;
    // How often the picture was loaded from its folder.
    int PictureLoads() const { return FPictureLoads; }

    TvbkPanel* Panel1;
    TvbkPanel* PanelInputs;
    TvbkSortStringGrid* SGRatingPointInputs;
    TvbkSortStringGrid* SGRatingPointInputsHP;
    TvbkPanel* PanelResults;
    QTabWidget* PCRatingPointsResults;
    TvbkPanel* PanelExport;
    QPushButton* BtnExportResults;
    QSplitter* Splitter1;
    TvbkPanel* Panel2;
    QTabWidget* PCMain;
    QWidget* TSLogPHdiagram;
    QWidget* TSStatePoints;
    TvbkPanel* PanelStatePointsTop;
    QPushButton* BtnExportOverview;
    QPushButton* BitBtn1;
    QLabel* ImageSystem;
    TvbkSortStringGrid* SGStatePoints;
    QWidget* TSTGasCoolerTempProfiles;
    TvbkChart* CondenserChart;
    QWidget* TSRPMessages;

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    // The rows of the visible mode's grid and what each holds.
    enum class TInputRow : std::uint8_t { Tamb, RelHum, CapLoadLT, CapLoad, TSupply, TReturn, CapLoadHP };
    std::vector<TInputRow> InputRows() const;
    std::string InputCaption(TInputRow Row) const;
    // The definition's value of a row in the display unit, and back.
    double InputValue(int Point, TInputRow Row) const;
    void SetInputValue(int Point, TInputRow Row, double Value);
    static std::string InputText(double Value);
    void WriteInputCaptions(TvbkSortStringGrid& Grid);

    double CellToFloat(const std::string& Text);
    void UpdateInputPanelHeight();
    void UpdateInputColumnWidths();
    void SetPanel1Width(int Width);
    void AddResultPage(QTabWidget& PageControl, const std::string& Caption, int PageIndex);
    void FreeResultPages();
    void CreateSelectionButtons(TvbkSortStringGrid& Grid);
    void PlaceSelectionButtons(TvbkSortStringGrid& Grid);
    void RatingPointButtonClick(QToolButton* Sender);
    void PCRatingPointsResultsChange(int Index);
    void FocusActivatedButton();
    void SGRatingPointInputsColumnMoved(QObject* Sender, int FromIndex, int ToIndex);
    void BtnExportResultsClick();
    void StoreList(std::unique_ptr<TRPResultList> List, int SysIdx);
    void ShowDetails(TRPResultList& L, bool DiagramFirst);

    void BtnExportOverviewClick();
    void BitBtn1Click();

    void Translate();

    TvbkProductVersionHandler* FProductVersionHandler;
    TRatingPointsInfoList* FRatingPointsInfoList = nullptr;
    TRatingPointsInfoListHP* FRatingPointsInfoListHP = nullptr;
    TvbkStrToFloatConverter FStrToFloatConverter;
    TLogPHFrame* FLogPHFrame;
    TFrameWarningResultsTree* FWarningRPResultsTree;
    std::unique_ptr<TSystemsResultsList> FSystemsListRPResultList;
    std::vector<QPointer<TvbkSortStringGrid>> FSGResultGridList;
    TRPResultList* FRPResultList = nullptr;
    QPointer<TvbkSortStringGrid> FSGResultGrid;
    TCondenserPlotInfo FCondenserPlotInfo;
    std::vector<double> FRefTotList;
    const TRatingPointsCalculator* FSysCalc = nullptr;
    bool FShowSavings = true;
    std::int32_t FRPIdx = 0;
    TvbkSystemType FSystemType = stOneStage;
    bool FSystemTypeShown = false;
    bool FIsHeating = false;
    bool FHasLT = false;
    bool FHasAdvCond = false;
    bool FHasWetBulbCond = false;
    // One entry per system of the project.
    std::vector<bool> FHasLTList;
    std::vector<bool> FHasAdvCondList;
    std::vector<bool> FHasWetBulbCondList;
    int FFirstColumnWidth = 0;
    int FOtherColumnWidths = 0;
    int FMinPanelWidthByResultsGrid = 0;
    int FPanel1Width = 417;
    QPointer<QToolButton> FActivatedBitBtn;
    bool FBuildingPages = false;
    QImage FPicture;
    int FPictureLoads = 0;
};
