// A coordinate list that draws itself on a plot surface: its line style,
// drawing clipped to the axis ranges with the first and last crossing of
// the plot frame, step drawing of live data, the pixel distance for
// selection with the mouse, its data range, and plain text files of points.
//
// Drawing walks the points once. A segment with both ends inside is drawn
// as it is; a segment that enters or leaves the area is cut at the frame; a
// segment with both ends outside is drawn from frame to frame where its
// line crosses the area. A point that is not a number is outside, so it
// breaks the line. The line equations are taken in a virtual plot space of
// the frame's aspect, so that they hold in pixel terms: y = a x + b, y
// downwards.
#pragma once

#include "CvbkCurvebase.h"

#include <cstdint>
#include <string>

class TvbkPlotTarget;
class TvbkSeperatorDlg;
class TvbkColumnsDlg;
class TvbkOpenDialog;

enum TBorder : std::uint8_t { BLeft, BTop, BRight, BBottom, BNone };
enum TEqType : std::uint8_t { EqIncli, EqVert, EqHorz };

// Where a curve meets the border of the plot area.
struct TCrossPoint {
    TBorder Border = BNone;
    // A data point.
    double X = 0;
    double Y = 0;
    // The pixel on the border.
    std::int32_t Xep = 0;
    std::int32_t Yep = 0;
    // The line y = a x + b in pixels (vertical: b is the pixel x;
    // horizontal: b is the pixel y).
    double a = 0;
    double b = 0;
    TEqType EqType = EqIncli;
    // The index of the point the record belongs to.
    std::int32_t InsideIndex = 0;
};

class TvbkACurve : public TCurveBase {
public:
    // With a parent the axis ranges and the plot rectangle are taken from it.
    explicit TvbkACurve(TvbkPlotTarget* AParent = nullptr);
    ~TvbkACurve() override = default;

    // The points (with their label values), CanDelete and the line style.
    void Assign(const TvbkACurve& Source);

    const TvbkLineStyle& CurveStyle() const { return FCurveStyle; }
    TvbkLineStyle& CurveStyle() { return FCurveStyle; }
    void SetCurveStyle(const TvbkLineStyle& AValue) { FCurveStyle.Assign(AValue); }
    TColor Color() const { return FCurveStyle.Color().Value(); }
    void SetColor(TColor AValue) { FCurveStyle.Color().SetValue(AValue); }
    // The stored pen width (without page-true scaling).
    std::int32_t Width() const { return FCurveStyle.Width().IntValue(); }
    void SetWidth(std::int32_t AValue) { FCurveStyle.Width().SetIntValue(AValue); }
    TPenStyle PenStyle() const { return FCurveStyle.PenStyle().Value(); }
    void SetPenStyle(TPenStyle AValue) { FCurveStyle.PenStyle().SetValue(AValue); }
    bool LineDraw() const { return FCurveStyle.LineDraw().Value(); }
    void SetLineDraw(bool AValue) { FCurveStyle.LineDraw().SetValue(AValue); }
    bool ShouldDraw() const { return FCurveStyle.ShouldDraw().Value(); }
    void SetShouldDraw(bool AValue) { FCurveStyle.ShouldDraw().SetValue(AValue); }
    bool PointsDraw() const { return FCurveStyle.PointsDraw().Value(); }
    void SetPointsDraw(bool AValue) { FCurveStyle.PointsDraw().SetValue(AValue); }
    std::int32_t PointsSize() const { return FCurveStyle.PointsSize().UnitValue(); }
    void SetPointsSize(std::int32_t AValue) { FCurveStyle.PointsSize().SetUnitValue(AValue); }
    TSymbol Symbol() const { return FCurveStyle.Symbol(); }
    void SetSymbol(TSymbol AValue) { FCurveStyle.SetSymbol(AValue); }

    // Draws only what the last Add appended (live data), unclipped; a point
    // beyond the Y axis range rescales the plot instead.
    virtual void StepDraw(TvbkPlotTarget& Parent, TvbkCanvas& ACanvas);
    // Draws the curve clipped to the plot area and records where it
    // crosses the frame.
    virtual void DrawCurve(TvbkPlotTarget& Parent, TvbkCanvas& ACanvas);
    // The range of X or Y ('x' or any other character) without NaN; false
    // with 10 and 0 for fewer than 2 points.
    virtual bool GetXMaxMin(TvbkPlotTarget& Parent, double& XkMax, double& XkMin);
    virtual bool GetYMaxMin(TvbkPlotTarget& Parent, double& YkMax, double& YkMin);
    virtual bool GetMaxMin(TvbkPlotTarget& Parent, double& kMax, double& kMin, char AType);

    // The line through two data points in pixel terms.
    void GetEquation(TvbkPlotTarget& Parent, const TCoordinateSet& AData1, const TCoordinateSet& AData2,
                     TCrossPoint& CrossPoint) const;
    // The pixel x at pixel y Yc (0 for a horizontal line), and the pixel y at
    // pixel x Xc.
    static std::int32_t GetX(const TCrossPoint& CrossPoint, double Yc);
    static std::int32_t GetY(const TCrossPoint& CrossPoint, double Xc);
    using TCurveBase::GetX;
    using TCurveBase::GetY;

    // The pixel distance of (X, Y) from the curve and in AIndex the nearer
    // segment (1 for the first, k for the segment ending at point k);
    // 2147483647 for fewer than 2 points.
    double GetMinDist(TvbkPlotTarget& Parent, std::int32_t X, std::int32_t Y, std::int32_t& AIndex);
    // The index of the point nearest to X walking from the first point.
    std::int32_t PointAtX(double X) const;
    // Draws the curve in the selection colour (AValue) or normally.
    void IndicateSelected(TvbkPlotTarget& Parent, TvbkCanvas& ACanvas, std::int32_t AIndex, bool AValue);

    // Reads points from a text file: the X and Y columns the column dialog
    // gives. True also after Cancel; false when a line does not convert or
    // the file cannot be read (the points read so far stay).
    bool LoadFromDisk(TvbkOpenDialog& OpenDlg, TvbkColumnsDlg& ColumnDlg);
    // Writes one line X<separator>Y per point in the export dialog's format.
    // True after writing and after Cancel; false when writing failed, the
    // previous file then kept.
    bool SaveToDisk(TvbkSeperatorDlg& SaveDlg);

    // The coordinate record and the line style (key "CS").
    void SaveToIni(const std::string& Section, TvbkBinaryIniFile& AIni) const;
    void LoadFromIni(const std::string& Section, TvbkBinaryIniFile& AIni);
    void SaveToFile(std::ostream& F) const;
    void LoadFromFile(std::istream& F);

    // Results of the last drawing.
    TvbkCanvas* Canvas = nullptr;
    double XMax = 0, XMin = 0, YMax = 0, YMin = 0;
    std::int32_t XLeft = 0, XRight = 0, YTop = 0, YBottom = 0;
    TCrossPoint FirstCrossPoint;
    TCrossPoint LastCrossPoint;
    bool CurveInPlot = false;
    bool NoPointsInPlot = false;
    bool HasPointLabels = false;
    // The plot refuses to delete a curve without it.
    bool CanDelete = true;

protected:
    // The axis ranges and the plot rectangle of the parent.
    void TakeGeometry(TvbkPlotTarget& Parent);
    bool Inside(const TCoordinateSet& P) const;
    // A data point in the virtual plot space of the frame's aspect (y
    // downwards; logarithms on logarithmic axes); raises where it cannot
    // be mapped.
    void ToVirtual(TvbkPlotTarget& Parent, const TCoordinateSet& P, double& X, double& Y) const;
    // The border point of the segment from P to Q on P's side (the line
    // through them, extended beyond P), with the equation of (P, Q).
    void BorderPoint(TvbkPlotTarget& Parent, const TCoordinateSet& P, const TCoordinateSet& Q,
                     TCrossPoint& CrossPoint) const;
    // The chord of a segment whose ends both lie outside; true when drawn.
    bool DrawChord(TvbkPlotTarget& Parent, TvbkCanvas& ACanvas, const TCoordinateSet& P1,
                   const TCoordinateSet& P2);
    // The point's symbol, or its pixel.
    void DrawMark(TvbkPlotTarget& Parent, TvbkCanvas& ACanvas, const TCoordinateSet& P, bool Symbol);

    TvbkLineStyle FCurveStyle;
};
