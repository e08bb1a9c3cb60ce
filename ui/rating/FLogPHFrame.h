// The "Log(p)-h" page of the rating points: the pressure-enthalpy diagram of
// one system's refrigerant on the program's own plot, with the cycle of the
// chosen rating point drawn into it, and under it a readout of the state
// under the mouse pointer (temperature, pressure, volume, density,
// enthalpy, entropy and quality).
//
// The lines come from a TLogPH on the frame's own SI refrigerant wrapper:
// one curve per line in the order the generators give them (the dome black,
// the isotherms red, the isochors green, the isentropes blue), the pressure
// axis logarithmic in bar, the enthalpy axis linear in kJ/kg, both with
// fixed tick lists. The line labels are free texts on white, 9 pixels
// high, placed in pixels beside their points (below the bottom edge, right
// of the right edge, above the top edge); the saturation labels of the
// isotherms sit beside short leader lines of 15 pixels. Before every paint
// the labels and leaders are placed again from the plot's current mapping,
// so a resize keeps their pixel distances.
//
// The lines are computed once per fluid: another rating point or another
// system with the same refrigerant only draws the cycle again; a boiler
// clears the diagram. The two cycle curves belong to the frame and are
// drawn on top of the lines. Main thread only.
#pragma once

#include "CLogPHCalculations.h"
#include "Refrig.CommonTypes.h"
#include "Zav.Base.FontData.h"

#include <QWidget>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class QLabel;
class QLineEdit;
class QPushButton;
class TRPResult;
class TRPResultList;
class TRefrigerantWrapper;
class TvbkCanvas;
class TvbkCurve;
class TvbkCurves;
class TvbkPanel;
class TvbkPlot;
class TvbkTextSettings;
struct TvbkFixedTick;

// A saturation label of an isotherm with its leader line: the leader curve
// in the plot, the label's text, the anchor (the dew or bubble point, kJ/kg
// and bar), the label's point and the kind (LblDew or LblBubble).
struct Tsat {
    TvbkCurve* tmpLineSeries = nullptr;
    TvbkTextSettings* tmpPointSeries = nullptr;
    // The leader's point the label belongs to: 1 for the dew line's and a
    // liquid line's leaders, 2 for the three-point leader of a label alone.
    std::int32_t PointIndex = 0;
    TLabelTypesSet SatType;
    double AnchorH = 0;
    double AnchorP = 0;
    // The label's point, kJ/kg and bar.
    double LabelH = 0;
    double LabelP = 0;
};
using TSatList = std::vector<Tsat>;

// The pressure labels: 0.1 .. 0.9, 1 .. 9, 10 .. 90, then 100 .. 200 every
// 10 when 100 < LeftMax < 200 bar, else 100 .. 1000 every 100.
std::vector<TvbkFixedTick> LogPHPressureTicks(double LeftMax, char DecimalSeparator);
// The enthalpy labels Min + i Step up to the first at or above Max, each
// placed at its whole part; none for a step that is zero or no finite
// number.
std::vector<TvbkFixedTick> LogPHEnthalpyTicks(double Min, double Max, double Step, char DecimalSeparator);
// Rounds Min down and Max up to multiples of Step (both unchanged for a
// step that is zero or no finite number).
void LogPHEnthalpyRange(double& Min, double& Max, double Step);

class TLogPHFrame : public QWidget {
    Q_OBJECT
public:
    explicit TLogPHFrame(QWidget* AOwner = nullptr);
    ~TLogPHFrame() override;

    // Shows the diagram of the system that owns the list with the cycle of
    // rating point RPIdx: a boiler clears it, another refrigerant than the
    // one shown replots the lines with that fluid's set-up, and in every
    // case the cycle is drawn again.
    void PlotDiagram(TRPResultList* ARPResultList, std::int32_t RPIdx);
    // The axes and property lines of the current fluid, painted once.
    void DoPlotDiagram();
    // The cycle of the chosen rating point: the MT stage (maroon) and the
    // LT stage (navy) each one polyline through its state points in the
    // order of the system type; nothing without a diagram. Repaints the
    // plot.
    void DrawCycle();
    // The point (H J/kg, P Pa) as (kJ/kg, bar) on the MT or the LT curve;
    // a point the cycle left unset (-1e100) or without pressure is left out.
    void AddCyclePoint(bool Mt, double H, double P);
    // No diagram: RNumber "N/A", the cycle curves empty, every line and
    // label removed.
    void ClearDiagram();

    // The state readout for a pointer at surface pixel (X, Y).
    void Chart1MouseMove(std::int32_t X, std::int32_t Y);

    // The lines of the current diagram and the saturation labels.
    const TRecordList& XisoList() const { return FXisoList; }
    const TRecordList& TisoList() const { return FTisoList; }
    const TRecordList& VisoList() const { return FVisoList; }
    const TRecordList& SisoList() const { return FSisoList; }
    const TSatList& SatList() const { return FSatList; }
    const TInitDiagramVals& PHDiagramVals() const { return FPHDiagramVals; }
    double LeftMin() const { return FLeftMin; }
    double LeftMax() const { return FLeftMax; }
    double BottomMin() const { return FBottomMin; }
    double BottomMax() const { return FBottomMax; }
    // The cycle curves (medium and low temperature), drawn after the lines.
    TvbkCurve& CycleLineSeriesMT() const { return *FCycleLineSeriesMT; }
    TvbkCurve& CycleLineSeriesLT() const { return *FCycleLineSeriesLT; }
    // How often the property lines were computed.
    std::int32_t LineRuns() const { return FLineRuns; }

    TvbkPlot* Chart1;
    TvbkPanel* PanelReadout;
    QLabel* LblTemperature;
    QLabel* LblPressure;
    QLabel* LblVolume;
    QLabel* LblDensity;
    QLabel* LblEnthalpy;
    QLabel* LblEntropy;
    QLabel* LblQuality;
    // The side panel with the window's edits, never shown.
    TvbkPanel* Panel10;
    QLineEdit* EdtPmax;
    QLineEdit* EdtPmin;
    QLineEdit* EdtTmax;
    QPushButton* BtnLogPH;

    // The compressed-liquid support and R-number of the fluid shown ("N/A"
    // when none).
    bool SupportLiq = false;
    std::string RNumber = "N/A";

private:
    // A line label: its free text, the point it belongs to (kJ/kg, bar) and
    // where it sits: Callout pixels above the point (below when negative),
    // or, RightOf, 6 pixels right of it.
    struct TLabelMark {
        TvbkTextSettings* Text = nullptr;
        double H = 0;
        double P = 0;
        std::int32_t Callout = 0;
        bool RightOf = false;
    };

    // DoPlotDiagram without the paint.
    void BuildDiagram();
    void DrawLines();
    void DrawLabels();
    // One curve of points 0 .. Npoints (J/kg and Pa) in kJ/kg and bar; a
    // width of 0 draws 1 pixel wide.
    TvbkCurve* DrawCurve(const TDoubleArray& p, const TDoubleArray& h, TColor color, std::int32_t linewidth,
                         std::int32_t Npoints, std::int32_t CurveType);
    // A label text at (H kJ/kg, P bar).
    void AddMark(const std::string& Text, TColor Color, double H, double P, std::int32_t Callout, bool RightOf);
    TvbkTextSettings* AddText(const std::string& Text, TColor Color);
    // Places every label and leader for the plot's current mapping.
    void PlaceLabels(TvbkCanvas& ACanvas);
    void PlaceText(TvbkCanvas& ACanvas, TvbkTextSettings& Text, double H, double P, std::int32_t Callout,
                   bool RightOf);
    void EditChange(QLineEdit* Edit, double& Target);
    void BtnLogPHClick();
    void Translate();

    TRPResult* FRPResult = nullptr;
    TRPResultList* FRPResultList = nullptr;
    std::unique_ptr<TRefrigerantWrapper> FRefrig;
    std::unique_ptr<TLogPH> FLogPH;
    TRecordList FXisoList;
    TRecordList FTisoList;
    TRecordList FVisoList;
    TRecordList FSisoList;
    TSatList FSatList;
    std::vector<TLabelMark> FMarks;
    TInitDiagramVals FPHDiagramVals;
    double FLeftMax = 0;
    double FLeftMin = 0;
    double FBottomMax = 0;
    double FBottomMin = 0;
    bool FPlotEverySecond = false;
    std::int32_t FLineRuns = 0;
    // The cycle curves, chained after the plot's own curves.
    std::unique_ptr<TvbkCurves> FCycleCurves;
    TvbkCurve* FCycleLineSeriesMT = nullptr;
    TvbkCurve* FCycleLineSeriesLT = nullptr;
};
