// The chart control of the forms: a value chart with a bottom axis, a left
// and a right axis and any number of series drawn over them: line series,
// step series (the value of a point held until the next point's time) and
// bar series, which stand side by side per stack group at each category
// and are stacked inside their group. Series are created and owned by their
// chart; their points are given in one call (a yearly profile of one-minute
// intervals is 525 600 points) or added one by one, and read back point by
// point. A point can be a gap (null): it keeps its value but draws nothing,
// so a line breaks there. An axis takes its range from the active series on
// it until a fixed end is set; it numbers its ticks by itself, from a fixed
// increment, as day-serial dates or with the category labels of the bars.
// The chart has titles above and below, a legend beside, above or below the
// plot whose check boxes switch series on and off, marks that write a
// series' values at its points, text annotations and tracking cursors (a
// vertical line that follows the mouse). It paints itself as a widget,
// renders at any size into a picture or onto a painter, and writes PNG and
// PDF files; a handler hears of every drawing before it starts, another
// draws over every finished drawing. The bars of a chart stand up from the
// bottom axis, or lie along it with their categories up the left axis.
//
// This unit is the only code that knows the charting library beneath it;
// nothing of the library appears in this header. Main thread only.
#pragma once

#include "Zav.Base.FontData.h"
#include "Zav.Base.PlatformExceptions.h"

#include <QFont>
#include <QImage>
#include <QRect>
#include <QRectF>
#include <QSize>
#include <QString>
#include <QWidget>

#include <cmath>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class QPainter;
class TvbkChart;

// A wrong use of a chart, an axis or a series (a minimum above the maximum,
// point lists of different lengths, a point index out of range), or a
// picture file that cannot be written.
class EvbkChartError : public Exception {
public:
    explicit EvbkChartError(const std::string& message) : Exception(message) {}
};

enum TvbkChartSeriesKind {
    cskLine,      // straight lines from point to point
    cskStepLine,  // each point's value held up to the next point's time
    cskBar,       // one bar per point, standing at its x value
    cskCurve,     // straight lines from point to point in the order the points were given
};

// The shape of a series' markers.
enum TvbkChartPointerStyle { cpsCircle, cpsRectangle };

// The vertical axis a series is drawn against.
enum TvbkChartVertAxis { cvaLeft, cvaRight };

// The side of the plot the legend stands on: right and left with its
// entries one below the other from the top, top and bottom with its
// entries side by side, centred, in as many rows as the width needs.
enum TvbkChartLegendAlignment { claRight, claLeft, claTop, claBottom };

// The day serial of 1 January 2007 (day 0 is 30 December 1899).
constexpr double vbkChartDay2007 = 39083.0;

// One font of a chart (axis labels, axis title, the chart's titles, the
// legend, a series' marks); a change redraws the chart.
class TvbkChartFont {
public:
    TvbkChartFont(const TvbkChartFont&) = delete;
    TvbkChartFont& operator=(const TvbkChartFont&) = delete;

    QFont Font() const { return FFont; }
    void SetFont(const QFont& Value);
    // The size in points.
    int Size() const { return FFont.pointSize(); }
    void SetSize(int Value);

private:
    friend class TvbkChart;
    friend class TvbkChartAxis;
    friend class TvbkChartAnnotation;
    friend class TvbkChartSeries;
    TvbkChartFont(TvbkChart& Chart, const QFont& Font) : FChart(Chart), FFont(Font) {}
    TvbkChart& FChart;
    QFont FFont;
};

// One axis of a chart. Each end is automatic (the smallest or largest value
// of the active series on the axis; bars include zero and half a category
// on both sides) until it is set; a category of bars is the smallest
// distance between the x values of the bars (1 with a single x value), so
// that bars over any numbers stand apart; Minimum and Maximum read the range the
// chart is drawn with. The offsets widen the drawn range by that many
// pixels beyond each end.
class TvbkChartAxis {
public:
    TvbkChartAxis(const TvbkChartAxis&) = delete;
    TvbkChartAxis& operator=(const TvbkChartAxis&) = delete;

    QString Title() const;
    void SetTitle(const QString& Value);

    double Minimum() const;
    double Maximum() const;
    // Fixes that end. A minimum above the maximum (or a maximum below the
    // minimum) or a value that is not finite raises EvbkChartError and
    // leaves the range as it was.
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

    // The distance of the ticks from the minimum on: Minimum + k x
    // Increment. 0 lets the axis choose its ticks. Negative or not finite
    // raises EvbkChartError.
    double Increment() const { return FIncrement; }
    void SetIncrement(double Value);

    // Pixels added beyond each end of the range.
    int MinimumOffset() const { return FMinimumOffset; }
    void SetMinimumOffset(int Value);
    int MaximumOffset() const { return FMaximumOffset; }
    void SetMaximumOffset(int Value);

    bool GridVisible() const { return FGridVisible; }
    void SetGridVisible(bool Value);
    // The numbers (dates, category labels) at the ticks; shown on a new
    // chart. Hidden, the axis keeps its ticks and its title.
    bool LabelsVisible() const { return FLabelsVisible; }
    void SetLabelsVisible(bool Value);

    // Values are day serials (vbkChartDay2007 is 1 January 2007) labelled
    // with DateTimeFormat: "dd" day, "MM" month, "hh" hour, "nn" minute
    // (for example "dd-MM", "dd-MM hh", "dd-MM hh:nn"). An empty format
    // takes "dd-MM" for increments of a day and more, else "dd-MM hh:nn".
    bool DateTime() const { return FDateTime; }
    void SetDateTime(bool Value);
    QString DateTimeFormat() const { return FDateTimeFormat; }
    void SetDateTimeFormat(const QString& Value);

    // The labels of the ticks as drawn now, left to right or bottom to top.
    std::vector<QString> TickLabels() const;

    // The pixel (in the chart widget) of a value on this axis, and the
    // value at a pixel; the chart lays itself out first.
    int CalcPosValue(double Value) const;
    double CalcPosPoint(int Pixel) const;

    TvbkChartFont& LabelsFont() { return FLabelsFont; }
    TvbkChartFont& TitleFont() { return FTitleFont; }

private:
    friend class TvbkChart;
    struct TRange {
        double Min;
        double Max;
    };
    enum TKind { akBottom, akLeft, akRight };
    TvbkChartAxis(TvbkChart& Chart, TKind Kind);
    bool Horizontal() const { return FKind == akBottom; }
    TRange Range() const;
    // A drawable range around a single value.
    static TRange Widened(double Value);
    void CheckFinite(double Value) const;

    TvbkChart& FChart;
    TKind FKind;
    QString FTitle;
    bool FAutomaticMinimum = true;
    bool FAutomaticMaximum = true;
    double FMinimum = 0.0;
    double FMaximum = 0.0;
    double FIncrement = 0.0;
    int FMinimumOffset = 0;
    int FMaximumOffset = 0;
    bool FGridVisible = true;
    bool FLabelsVisible = true;
    bool FDateTime = false;
    QString FDateTimeFormat;
    TvbkChartFont FLabelsFont;
    TvbkChartFont FTitleFont;
};

// The points of a series, gathered on any thread and handed to the series
// whole (TvbkChartSeries::SetPoints): a value that is not finite is a gap
// point, and the list knows whether its x values are in order.
struct TvbkChartPoint {
    double X;
    double Y;
    bool Null;
};

// The long point lists charts have cleared, kept for lists made soon after
// while the store is open: a yearly run clears the last run's hourly
// curves and makes as many new ones of the same length on its workers, and
// a list taken over has its memory already, where a new one has every page
// of it handed out by the system anew (on all workers at once). Closing the
// store gives back what was not taken. Thread-safe.
class TvbkChartPointStore {
public:
    static void Open();
    static void Close();
    static bool IsOpen();
    // A list of no points with room for at least Count (and not more than
    // a few times that) from the store, or one without room when none fits.
    static std::vector<TvbkChartPoint> Take(std::size_t Count);
    // Kept (emptied, its room unchanged) while the store is open and the
    // list is long; else left as it is. True when kept.
    static bool Give(std::vector<TvbkChartPoint>& Points);
    // The lists kept now.
    static std::size_t Count();
    // Lists shorter than this are not kept.
    static constexpr std::size_t MinPoints = 4096;
};

// Opens the store for the life of an object (a store opened before stays
// open).
class TvbkChartPointStoreOpen {
public:
    TvbkChartPointStoreOpen() : FOpened(!TvbkChartPointStore::IsOpen())
    {
        if (FOpened)
            TvbkChartPointStore::Open();
    }
    ~TvbkChartPointStoreOpen()
    {
        if (FOpened)
            TvbkChartPointStore::Close();
    }
    TvbkChartPointStoreOpen(const TvbkChartPointStoreOpen&) = delete;
    TvbkChartPointStoreOpen& operator=(const TvbkChartPointStoreOpen&) = delete;

private:
    bool FOpened;
};

class TvbkChartPoints {
public:
    // Room for Count points (a long list takes its room from the store
    // where it can).
    void Reserve(std::size_t Count);
    // One point; Null makes it a gap point that keeps Y.
    void Add(double X, double Y, bool Null = false)
    {
        if (!FPoints.empty() && X < FPoints.back().X)
            FSorted = false;
        FPoints.push_back({X, Y, Null || !std::isfinite(X) || !std::isfinite(Y)});
    }
    std::size_t size() const { return FPoints.size(); }
    bool empty() const { return FPoints.empty(); }
    const TvbkChartPoint& operator[](std::size_t Index) const { return FPoints[Index]; }
    // The x values ascend (points of equal x in any order).
    bool Sorted() const { return FSorted; }

private:
    friend class TvbkChartSeries;
    std::vector<TvbkChartPoint> FPoints;
    bool FSorted = true;
};

// One series of a chart. Points keep their time order: a point list out of
// order is sorted by time, points of equal time keep their order. An
// inactive series is not drawn and not counted in automatic ranges, but
// keeps its place in the legend (unchecked). A series taken off the chart
// (OnChart false) keeps its points but is neither drawn nor listed.
class TvbkChartSeries {
public:
    TvbkChartSeries(const TvbkChartSeries&) = delete;
    TvbkChartSeries& operator=(const TvbkChartSeries&) = delete;
    ~TvbkChartSeries();

    TvbkChart& ParentChart() const { return FChart; }
    TvbkChartSeriesKind Kind() const { return FKind; }
    // Line and step kinds change into each other; a bar or a curve series
    // stays one (EvbkChartError).
    void SetKind(TvbkChartSeriesKind Value);

    QString Title() const { return FTitle; }
    void SetTitle(const QString& Value);
    // A number of the owner's (the unit of the quantity, for example).
    int Tag() const { return FTag; }
    void SetTag(int Value) { FTag = Value; }
    TColor Color() const { return FColor; }
    void SetColor(TColor Value);
    // The line width in pixels (lines; a bar's outline stays 1).
    int PenWidth() const { return FPenWidth; }
    void SetPenWidth(int Value);
    bool Active() const { return FActive; }
    void SetActive(bool Value);
    bool Visible() const { return Active(); }
    void SetVisible(bool Value) { SetActive(Value); }
    TvbkChartVertAxis VertAxis() const { return FVertAxis; }
    void SetVertAxis(TvbkChartVertAxis Value);
    bool ShowInLegend() const { return FShowInLegend; }
    void SetShowInLegend(bool Value);
    bool OnChart() const { return FOnChart; }
    // Putting a series on the chart makes it the chart's last series.
    void SetOnChart(bool Value);

    // Bars: the stack group (bars of one group stand in one column of each
    // category, the groups side by side in the order they first appear)
    // and whether the series stacks on the series before it in its group.
    int StackGroup() const { return FStackGroup; }
    void SetStackGroup(int Value);
    bool Stacked() const { return FStacked; }
    void SetStacked(bool Value);

    // All points at once; X and Y of different lengths raise EvbkChartError
    // and keep the points as they were. A value that is not finite makes a
    // gap point. Line, step and bar series keep their points sorted by x; a
    // curve keeps them in the order given.
    void SetPoints(const std::vector<double>& X, const std::vector<double>& Y);
    // The same with the points taken over (the list is left empty); gaps as
    // the list marks them.
    void SetPoints(TvbkChartPoints&& Points);
    // One point, with the label of its category (bars).
    void AddXY(double X, double Y, const QString& Label = QString());
    // A gap point that keeps Y.
    void AddNullXY(double X, double Y, const QString& Label = QString());
    void Clear();

    int Count() const;
    // The point at Index (0 .. Count - 1, else EvbkChartError).
    double XValue(int Index) const;
    double YValue(int Index) const;
    QString Label(int Index) const;
    bool IsNull(int Index) const;
    void SetNull(int Index, bool Value);
    std::vector<double> XValues() const;
    std::vector<double> YValues() const;

    // Markers at the points of a line, step or curve series (not at gaps),
    // filled in each point's colour (the series colour unless set): circles
    // without outline, or squares with a black outline; Size in pixels.
    bool PointerVisible() const { return FPointerVisible; }
    void SetPointerVisible(bool Value);
    int PointerSize() const { return FPointerSize; }
    void SetPointerSize(int Value);
    TvbkChartPointerStyle PointerStyle() const { return FPointerStyle; }
    void SetPointerStyle(TvbkChartPointerStyle Value);
    // A point with its marker colour.
    void AddXYColor(double X, double Y, TColor Color);
    TColor PointColor(int Index) const;
    void SetPointColor(int Index, TColor Color);

    // The smallest and largest value of the points that are not gaps;
    // false without any.
    bool MinMaxY(double& AMin, double& AMax) const;

    // Where a bar of this series is drawn (chart widget pixels), between
    // the top of the bar below it in its stack and its own top (lying bars:
    // between the end of the bar before it and its own end). Inside
    // OnAfterDraw: where it is drawn in the drawing the handler paints
    // over (a picture of another size too).
    QRectF BarRect(int Index) const;

    // Marks: the value of every point in the drawn range that is not a gap,
    // written with up to three decimals and the user's separators (the
    // number form of tables, trailing zeros dropped) in a small framed box
    // centred above the point (above a bar, below a bar below zero); a
    // mark that would overlap the series' mark before it is left out.
    // Hidden at creation.
    bool MarksVisible() const { return FMarksVisible; }
    void SetMarksVisible(bool Value);
    TvbkChartFont& MarksFont() { return *FMarksFont; }
    // The text of the point's mark, and where the mark is drawn now (chart
    // widget pixels; empty when not drawn).
    QString MarkText(int Index) const;
    QRect MarkRect(int Index) const;

private:
    friend class TvbkChart;
    struct TImpl;
    using TPoint = TvbkChartPoint;
    TvbkChartSeries(TvbkChart& Chart, TvbkChartSeriesKind Kind, const QString& Title, TColor Color);
    void CheckIndex(int Index) const;
    void Insert(const TPoint& Point, const QString& Label);
    struct TMark {
        int Index;
        QRect Rect;
        QString Text;
    };
    // The marks drawn with the chart laid out as it is, in point order.
    std::vector<TMark> LaidOutMarks() const;
    void DrawMarks(QPainter& Painter) const;
    // The library's graph or bars for these settings.
    void Rebuild();
    void Changed();

    TvbkChart& FChart;
    TvbkChartSeriesKind FKind;
    QString FTitle;
    int FTag = 0;
    TColor FColor;
    int FPenWidth = 1;
    bool FActive = true;
    TvbkChartVertAxis FVertAxis = cvaLeft;
    bool FShowInLegend = true;
    bool FOnChart = true;
    int FStackGroup = 0;
    bool FStacked = false;
    bool FMarksVisible = false;
    std::unique_ptr<TvbkChartFont> FMarksFont;
    std::vector<TPoint> FPoints;
    // Empty while no point has a colour of its own; else one per point, -1
    // for the series colour.
    std::vector<TColor> FPointColors;
    bool FPointerVisible = false;
    int FPointerSize = 4;
    TvbkChartPointerStyle FPointerStyle = cpsCircle;
    // Empty while no point has a label.
    std::vector<QString> FLabels;
    std::unique_ptr<TImpl> FImpl;
};

// A text shown over the chart at the top left of its plot area.
class TvbkChartAnnotation {
public:
    TvbkChartAnnotation(const TvbkChartAnnotation&) = delete;
    TvbkChartAnnotation& operator=(const TvbkChartAnnotation&) = delete;

    QString Text() const { return FText; }
    void SetText(const QString& Value);
    bool Active() const { return FActive; }
    void SetActive(bool Value);
    TColor TextColor() const { return FTextColor; }
    void SetTextColor(TColor Value);
    TvbkChartFont& Font() { return FFont; }

private:
    friend class TvbkChart;
    TvbkChartAnnotation(TvbkChart& Chart);
    TvbkChart& FChart;
    QString FText;
    bool FActive = false;
    TColor FTextColor;
    TvbkChartFont FFont;
};

// A tracking cursor: a vertical line across the plot at a value of the
// bottom axis. While active it is drawn and follows the mouse over the
// plot; an inactive one keeps its value and draws nothing.
class TvbkChartCursor {
public:
    using TCursorEvent = std::function<void(TvbkChartCursor* Sender)>;
    TvbkChartCursor(const TvbkChartCursor&) = delete;
    TvbkChartCursor& operator=(const TvbkChartCursor&) = delete;

    bool Active() const { return FActive; }
    void SetActive(bool Value);
    // The bottom-axis value the line stands at; not finite raises
    // EvbkChartError.
    double XValue() const { return FXValue; }
    void SetXValue(double Value);
    TColor Color() const { return FColor; }
    void SetColor(TColor Value);

    // The mouse moved the cursor.
    TCursorEvent OnChange;

private:
    friend class TvbkChart;
    explicit TvbkChartCursor(TvbkChart& Chart);
    TvbkChart& FChart;
    bool FActive = true;
    double FXValue = 0.0;
    TColor FColor;
};

class TvbkChart : public QWidget {
    Q_OBJECT

public:
    using TNotifyEvent = std::function<void(TvbkChart* Sender)>;
    using TSeriesEvent = std::function<void(TvbkChart* Sender, TvbkChartSeries* Series)>;
    using TCanvasEvent = std::function<void(TvbkChart* Sender, QPainter& Canvas)>;

    explicit TvbkChart(QWidget* Parent = nullptr);
    ~TvbkChart() override;

    TvbkChartAxis& BottomAxis() { return *FBottomAxis; }
    const TvbkChartAxis& BottomAxis() const { return *FBottomAxis; }
    TvbkChartAxis& LeftAxis() { return *FLeftAxis; }
    const TvbkChartAxis& LeftAxis() const { return *FLeftAxis; }
    // Shown while a series on the chart is drawn against it.
    TvbkChartAxis& RightAxis() { return *FRightAxis; }
    const TvbkChartAxis& RightAxis() const { return *FRightAxis; }

    // A new series, owned by the chart, drawn over the others; its colour is
    // the next of the chart's series colours.
    TvbkChartSeries* AddSeries(TvbkChartSeriesKind Kind, const QString& Title);
    // Deletes the series (a series of another chart raises EvbkChartError).
    void RemoveSeries(TvbkChartSeries* Series);
    void ClearSeries();
    int SeriesCount() const { return static_cast<int>(FSeries.size()); }
    TvbkChartSeries* Series(int Index) const;

    // Texts above (Title, SubTitle) and below (Foot, SubFoot) the plot;
    // an empty one takes no room.
    QString Title() const { return FTexts[0]; }
    void SetTitle(const QString& Value) { SetText(0, Value); }
    QString SubTitle() const { return FTexts[1]; }
    void SetSubTitle(const QString& Value) { SetText(1, Value); }
    QString Foot() const { return FTexts[2]; }
    void SetFoot(const QString& Value) { SetText(2, Value); }
    QString SubFoot() const { return FTexts[3]; }
    void SetSubFoot(const QString& Value) { SetText(3, Value); }
    TvbkChartFont& TitleFont() { return *FTextFonts[0]; }
    TvbkChartFont& SubTitleFont() { return *FTextFonts[1]; }
    TvbkChartFont& FootFont() { return *FTextFonts[2]; }
    TvbkChartFont& SubFootFont() { return *FTextFonts[3]; }

    // The legend beside the plot (right at creation): one entry per series
    // on the chart that shows in the legend, with a check box for Active
    // when LegendCheckBoxes. Hidden until switched on.
    bool LegendVisible() const { return FLegendVisible; }
    void SetLegendVisible(bool Value);
    TvbkChartLegendAlignment LegendAlignment() const { return FLegendAlignment; }
    void SetLegendAlignment(TvbkChartLegendAlignment Value);
    bool LegendCheckBoxes() const { return FLegendCheckBoxes; }
    void SetLegendCheckBoxes(bool Value);
    QString LegendTitle() const { return FLegendTitle; }
    void SetLegendTitle(const QString& Value);
    TvbkChartFont& LegendFont() { return FLegendFont; }
    TvbkChartFont& LegendTitleFont() { return FLegendTitleFont; }
    // The series listed, in legend order, and where an entry and its check
    // box are drawn now (chart widget pixels; empty when not listed).
    std::vector<TvbkChartSeries*> LegendSeries() const;
    QRect LegendItemRect(const TvbkChartSeries* Series) const;
    QRect LegendCheckBoxRect(const TvbkChartSeries* Series) const;

    // Bars lie along the bottom axis, which holds their values; their
    // categories (the points' x values, with their labels) go up the left
    // axis from the bottom, half a category beyond the first and the last.
    // Lines are drawn as ever. False on a new chart.
    bool HorizontalBars() const { return FHorizontalBars; }
    void SetHorizontalBars(bool Value);

    // The space in pixels kept free left and right of everything drawn (0
    // on a new chart), and the plot area inside the axes as drawn now
    // (chart widget pixels).
    int MarginLeft() const { return FMarginLeft; }
    void SetMarginLeft(int Value);
    int MarginRight() const { return FMarginRight; }
    void SetMarginRight(int Value);
    QRect PlotRect() const;

    // A new annotation, owned by the chart, inactive and empty.
    TvbkChartAnnotation* AddAnnotation();
    int AnnotationCount() const { return static_cast<int>(FAnnotations.size()); }
    TvbkChartAnnotation* Annotation(int Index) const;
    // Where an active annotation's text is drawn now (empty when inactive).
    QRect AnnotationRect(const TvbkChartAnnotation* Annotation) const;

    // A new tracking cursor, owned by the chart, active, at the bottom
    // axis value 0.
    TvbkChartCursor* AddCursor();
    int CursorCount() const { return static_cast<int>(FCursors.size()); }
    TvbkChartCursor* Cursor(int Index) const;

    // Every font of the chart, each once: labels and title of the bottom,
    // the left and the right axis; foot, sub-foot, title and sub-title;
    // legend and legend title; the marks of every series in series order.
    std::vector<TvbkChartFont*> Fonts();

    // The chart drawn at the given size (at least 1 x 1) on white, or
    // onto a painter into a rectangle of it.
    QImage ToImage(const QSize& Size) const;
    void Draw(QPainter& Painter, const QRect& Rect) const;
    // Picture files of the chart at that size; a file that cannot be
    // written raises EvbkChartError.
    void SaveToPng(const QString& FileName, const QSize& Size) const;
    void SaveToPdf(const QString& FileName, const QSize& Size) const;

    // A double click on the chart.
    TNotifyEvent OnDblClick;
    // A series switched on or off by its legend check box.
    TSeriesEvent OnLegendCheck;
    // A drawing of the chart begins (on the screen, into a picture or a
    // file), before anything is drawn; what the handler raises ends the
    // drawing and reaches the caller (on the screen: the error box).
    TNotifyEvent OnBeforeDrawChart;
    // A drawing of the chart is complete (on the screen, into a picture or
    // a file): the handler paints over it with the painter of that drawing,
    // in its pixels, its font the chart's labels font, its pen black. What
    // it raises reaches the caller once the drawing is complete (on the
    // screen: the error box).
    TCanvasEvent OnAfterDraw;

protected:
    void resizeEvent(QResizeEvent* Event) override;

private:
    friend class TvbkChartAxis;
    friend class TvbkChartSeries;
    friend class TvbkChartFont;
    friend class TvbkChartAnnotation;
    friend class TvbkChartCursor;
    struct TImpl;
    // Something drawn changed: the next paint draws it anew.
    void Changed();
    // The structure of the drawing (layout, legend, bar stacks) changed.
    void StructureChanged();
    void SetText(int Index, const QString& Value);
    // The width of a category of bars: the smallest distance between two x
    // values of the active bars on the chart, 1 without two of them.
    double BarCategoryWidth() const;
    // The range of the active series on one axis; false without any point.
    bool DataRange(TvbkChartAxis::TKind Kind, double& AMin, double& AMax) const;
    // Gives the library everything for a drawing in the viewport it has.
    void Prepare() const;
    // Prepared and laid out for the widget's own size.
    void LayOut() const;
    void LegendClicked(const QPoint& At);
    // The entries of a legend above or below the plot in rows as wide as
    // the drawing allows.
    void WrapLegend() const;
    // Takes every entry out of the legend and frees it.
    void DropLegendItems() const;
    // The active cursors follow the mouse at a pixel of the surface.
    void MouseMoved(const QPoint& At);
    void BeforeDraw() const;
    // The error OnAfterDraw raised in the drawing just made, raised again.
    void RaiseAfterDrawError() const;

    std::unique_ptr<TImpl> FImpl;
    std::unique_ptr<TvbkChartAxis> FBottomAxis;
    std::unique_ptr<TvbkChartAxis> FLeftAxis;
    std::unique_ptr<TvbkChartAxis> FRightAxis;
    std::vector<std::unique_ptr<TvbkChartSeries>> FSeries;
    std::vector<std::unique_ptr<TvbkChartAnnotation>> FAnnotations;
    std::vector<std::unique_ptr<TvbkChartCursor>> FCursors;
    QString FTexts[4];
    std::unique_ptr<TvbkChartFont> FTextFonts[4];
    bool FLegendVisible = false;
    TvbkChartLegendAlignment FLegendAlignment = claRight;
    bool FLegendCheckBoxes = true;
    QString FLegendTitle;
    TvbkChartFont FLegendFont;
    TvbkChartFont FLegendTitleFont;
    int FNextColor = 0;
    int FMarginLeft = 0;
    int FMarginRight = 0;
    bool FHorizontalBars = false;
};
