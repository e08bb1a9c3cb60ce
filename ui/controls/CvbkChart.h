// The chart control of the forms: a value chart with a bottom and a left
// axis and any number of series drawn over them, line series and step
// series (the value of a point held until the next point's time). Series
// are created and owned by their chart; their points are given in one call
// (a yearly profile of one-minute intervals is 525 600 points) or added one
// by one, and read back point by point. An axis takes its range from the
// series on it until a fixed end is set. The chart paints itself as a
// widget and renders at any size into a picture.
//
// This unit is the only code that knows the charting library beneath it;
// nothing of the library appears in this header.
#pragma once

#include "Zav.Base.FontData.h"
#include "Zav.Base.PlatformExceptions.h"

#include <QImage>
#include <QSize>
#include <QString>
#include <QWidget>

#include <memory>
#include <vector>

class TvbkChart;

// A wrong use of a chart, an axis or a series (a minimum above the maximum,
// point lists of different lengths, a point index out of range).
class EvbkChartError : public Exception {
public:
    explicit EvbkChartError(const std::string& message) : Exception(message) {}
};

enum TvbkChartSeriesKind {
    cskLine,      // straight lines from point to point
    cskStepLine,  // each point's value held up to the next point's time
};

// One axis of a chart. Each end is automatic (the smallest or largest value
// of the visible series on the axis) until it is set; Minimum and Maximum
// read the range the chart is drawn with.
class TvbkChartAxis {
public:
    TvbkChartAxis(const TvbkChartAxis&) = delete;
    TvbkChartAxis& operator=(const TvbkChartAxis&) = delete;

    QString Title() const;
    void SetTitle(const QString& Value);

    double Minimum() const;
    double Maximum() const;
    // Fixes that end. A minimum above the maximum (or a maximum below the
    // minimum) raises EvbkChartError and leaves the range as it was.
    void SetMinimum(double Value);
    void SetMaximum(double Value);
    void SetMinMax(double AMin, double AMax);

    // Both ends automatic, or both fixed at the range drawn now.
    bool Automatic() const { return FAutomaticMinimum && FAutomaticMaximum; }
    void SetAutomatic(bool Value);
    bool AutomaticMinimum() const { return FAutomaticMinimum; }
    void SetAutomaticMinimum(bool Value);
    bool AutomaticMaximum() const { return FAutomaticMaximum; }
    void SetAutomaticMaximum(bool Value);

private:
    friend class TvbkChart;
    struct TRange {
        double Min;
        double Max;
    };
    TvbkChartAxis(TvbkChart& Chart, bool Horizontal);
    TRange Range() const;
    // A drawable range around a single value.
    static TRange Widened(double Value);
    void CheckFinite(double Value) const;

    TvbkChart& FChart;
    bool FHorizontal;
    QString FTitle;
    bool FAutomaticMinimum = true;
    bool FAutomaticMaximum = true;
    double FMinimum = 0.0;
    double FMaximum = 0.0;
};

// One series of a chart. Points keep their time order: a point list out of
// order is sorted by time, points of equal time keep their order.
class TvbkChartSeries {
public:
    TvbkChartSeries(const TvbkChartSeries&) = delete;
    TvbkChartSeries& operator=(const TvbkChartSeries&) = delete;
    ~TvbkChartSeries();

    TvbkChart& ParentChart() const { return FChart; }
    TvbkChartSeriesKind Kind() const { return FKind; }
    void SetKind(TvbkChartSeriesKind Value);

    QString Title() const { return FTitle; }
    void SetTitle(const QString& Value);
    TColor Color() const { return FColor; }
    void SetColor(TColor Value);
    bool Visible() const { return FVisible; }
    void SetVisible(bool Value);

    // All points at once; X and Y of different lengths raise EvbkChartError
    // and keep the points as they were.
    void SetPoints(const std::vector<double>& X, const std::vector<double>& Y);
    void AddXY(double X, double Y);
    void Clear();

    int Count() const;
    // The point at Index (0 .. Count - 1, else EvbkChartError).
    double XValue(int Index) const;
    double YValue(int Index) const;
    std::vector<double> XValues() const;
    std::vector<double> YValues() const;

private:
    friend class TvbkChart;
    struct TImpl;
    TvbkChartSeries(TvbkChart& Chart, TvbkChartSeriesKind Kind, const QString& Title, TColor Color);
    void CheckIndex(int Index) const;

    TvbkChart& FChart;
    TvbkChartSeriesKind FKind;
    QString FTitle;
    TColor FColor;
    bool FVisible = true;
    std::unique_ptr<TImpl> FImpl;
};

class TvbkChart : public QWidget {
    Q_OBJECT

public:
    explicit TvbkChart(QWidget* Parent = nullptr);
    ~TvbkChart() override;

    TvbkChartAxis& BottomAxis() { return *FBottomAxis; }
    const TvbkChartAxis& BottomAxis() const { return *FBottomAxis; }
    TvbkChartAxis& LeftAxis() { return *FLeftAxis; }
    const TvbkChartAxis& LeftAxis() const { return *FLeftAxis; }

    // A new series, owned by the chart, drawn over the others; its colour is
    // the next of the chart's series colours.
    TvbkChartSeries* AddSeries(TvbkChartSeriesKind Kind, const QString& Title);
    // Deletes the series (a series of another chart raises EvbkChartError).
    void RemoveSeries(TvbkChartSeries* Series);
    void ClearSeries();
    int SeriesCount() const { return static_cast<int>(FSeries.size()); }
    TvbkChartSeries* Series(int Index) const;

    // The chart drawn at the given size (at least 1 x 1) on white.
    QImage ToImage(const QSize& Size) const;

protected:
    void resizeEvent(QResizeEvent* Event) override;

private:
    friend class TvbkChartAxis;
    friend class TvbkChartSeries;
    struct TImpl;
    // Something drawn changed: the next paint draws it anew.
    void Changed();
    // The smallest and largest value of the visible series on one axis;
    // false without any point.
    bool DataRange(bool Horizontal, double& AMin, double& AMax) const;
    // Gives the library the axis titles and ranges.
    void ApplyAxes() const;

    std::unique_ptr<TImpl> FImpl;
    std::unique_ptr<TvbkChartAxis> FBottomAxis;
    std::unique_ptr<TvbkChartAxis> FLeftAxis;
    std::vector<std::unique_ptr<TvbkChartSeries>> FSeries;
    int FNextColor = 0;
};
