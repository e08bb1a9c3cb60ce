#include "CvbkChart.h"

#include "UvbkEventBoundary.h"
#include "UvbkPlatformColors.h"

#include <qcustomplot.h>

#include <QResizeEvent>

#include <algorithm>
#include <cmath>
#include <functional>
#include <numeric>
#include <string>

namespace {

const QString SeriesLayer = QStringLiteral("series");

// The series colours, taken in turn by new series.
constexpr TColor SeriesColors[] = {clRed,  clGreen,  clBlue,  clFuchsia, clTeal,
                                   clNavy, clMaroon, clOlive, clPurple,  clGray};

// The drawing surface: draws the chart anew in the paint after a change, so
// that a chart changed several times is laid out and drawn once, and a
// picture grabbed from the widget shows its present state.
class TvbkChartPlot : public QCustomPlot {
public:
    explicit TvbkChartPlot(QWidget* Parent) : QCustomPlot(Parent) {}

    std::function<void()> BeforeDraw;
    bool Dirty = true;

protected:
    void paintEvent(QPaintEvent* Event) override
    {
        vbkEventBoundary(this, [&] {
            if (Dirty) {
                Dirty = false;
                if (BeforeDraw) {
                    BeforeDraw();
                }
                // Draws into the paint buffers now; the refresh it asks for
                // finds nothing changed.
                replot(rpQueuedRefresh);
            }
            QCustomPlot::paintEvent(Event);
        });
    }
    void resizeEvent(QResizeEvent* Event) override
    {
        vbkEventBoundary(this, [&] {
            QCustomPlot::resizeEvent(Event);
            Dirty = true;
        });
    }
};

// A graph that also draws on the edge lines of the axis rectangle, where an
// automatic range puts a series' smallest and largest values.
class TvbkChartGraph : public QCPGraph {
public:
    using QCPGraph::QCPGraph;

protected:
    QRect clipRect() const override { return QCPGraph::clipRect().adjusted(-1, -1, 1, 1); }
};

QPen SeriesPen(TColor Color)
{
    QPen pen(vbkToQColor(Color));
    pen.setWidth(1);
    return pen;
}

QCPGraph::LineStyle LineStyleOf(TvbkChartSeriesKind Kind)
{
    return Kind == cskStepLine ? QCPGraph::lsStepLeft : QCPGraph::lsLine;
}

void SetUpAxis(QCPAxis* Axis)
{
    // Plain numbers up to ten digits (a year in seconds is 31536000).
    Axis->setNumberFormat("g");
    Axis->setNumberPrecision(10);
}

}  // namespace

struct TvbkChart::TImpl {
    TvbkChartPlot* Plot = nullptr;
};

struct TvbkChartSeries::TImpl {
    QCPGraph* Graph = nullptr;
};

// ---------------------------------------------------------------- chart

TvbkChart::TvbkChart(QWidget* Parent)
    : QWidget(Parent),
      FImpl(std::make_unique<TImpl>()),
      FBottomAxis(new TvbkChartAxis(*this, true)),
      FLeftAxis(new TvbkChartAxis(*this, false))
{
    FImpl->Plot = new TvbkChartPlot(this);
    FImpl->Plot->setGeometry(rect());
    FImpl->Plot->setBackground(QBrush(Qt::white));
    FImpl->Plot->setLocale(QLocale::c());
    SetUpAxis(FImpl->Plot->xAxis);
    SetUpAxis(FImpl->Plot->yAxis);
    FImpl->Plot->BeforeDraw = [this] { ApplyAxes(); };
    // The series lie above the axis lines, so that a curve along the edge
    // of an automatic range stays visible.
    FImpl->Plot->addLayer(SeriesLayer, FImpl->Plot->layer("axes"), QCustomPlot::limAbove);
    setMinimumSize(120, 90);
}

TvbkChart::~TvbkChart()
{
    // The series remove their graphs from the drawing surface, which the
    // widget deletes afterwards.
    FSeries.clear();
}

TvbkChartSeries* TvbkChart::AddSeries(TvbkChartSeriesKind Kind, const QString& Title)
{
    const int colorCount = static_cast<int>(std::size(SeriesColors));
    const TColor color = SeriesColors[FNextColor % colorCount];
    FNextColor = (FNextColor + 1) % colorCount;
    FSeries.push_back(std::unique_ptr<TvbkChartSeries>(new TvbkChartSeries(*this, Kind, Title, color)));
    Changed();
    return FSeries.back().get();
}

void TvbkChart::RemoveSeries(TvbkChartSeries* Series)
{
    auto found =
        std::find_if(FSeries.begin(), FSeries.end(), [&](const auto& S) { return S.get() == Series; });
    if (found == FSeries.end()) {
        throw EvbkChartError("The series does not belong to this chart");
    }
    FSeries.erase(found);
    Changed();
}

void TvbkChart::ClearSeries()
{
    FSeries.clear();
    FNextColor = 0;
    Changed();
}

TvbkChartSeries* TvbkChart::Series(int Index) const
{
    if (Index < 0 || Index >= SeriesCount()) {
        throw EvbkChartError("Series index out of range (" + std::to_string(Index) + ")");
    }
    return FSeries[static_cast<std::size_t>(Index)].get();
}

QImage TvbkChart::ToImage(const QSize& Size) const
{
    const int width = std::max(1, Size.width());
    const int height = std::max(1, Size.height());
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    ApplyAxes();
    {
        QCPPainter painter(&image);
        FImpl->Plot->toPainter(&painter, width, height);
    }
    // The surface was laid out for the picture: lay it out for the widget
    // again at its next paint.
    FImpl->Plot->Dirty = true;
    FImpl->Plot->update();
    return image;
}

void TvbkChart::resizeEvent(QResizeEvent* Event)
{
    vbkEventBoundary(this, [&] {
        QWidget::resizeEvent(Event);
        FImpl->Plot->setGeometry(rect());
    });
}

void TvbkChart::Changed()
{
    FImpl->Plot->Dirty = true;
    FImpl->Plot->update();
}

bool TvbkChart::DataRange(bool Horizontal, double& AMin, double& AMax) const
{
    bool any = false;
    for (const auto& series : FSeries) {
        if (!series->Visible()) {
            continue;
        }
        bool found = false;
        const QCPGraph* graph = series->FImpl->Graph;
        const QCPRange range = Horizontal ? graph->getKeyRange(found) : graph->getValueRange(found);
        if (!found) {
            continue;
        }
        AMin = any ? std::min(AMin, range.lower) : range.lower;
        AMax = any ? std::max(AMax, range.upper) : range.upper;
        any = true;
    }
    return any;
}

void TvbkChart::ApplyAxes() const
{
    const auto apply = [](const TvbkChartAxis& From, QCPAxis* To) {
        To->setLabel(From.FTitle);
        TvbkChartAxis::TRange range = From.Range();
        if (!(range.Max > range.Min)) {
            range = TvbkChartAxis::Widened(range.Min);
        }
        To->setRange(range.Min, range.Max);
    };
    apply(*FBottomAxis, FImpl->Plot->xAxis);
    apply(*FLeftAxis, FImpl->Plot->yAxis);
}

// ----------------------------------------------------------------- axis

TvbkChartAxis::TvbkChartAxis(TvbkChart& Chart, bool Horizontal) : FChart(Chart), FHorizontal(Horizontal) {}

QString TvbkChartAxis::Title() const
{
    return FTitle;
}

void TvbkChartAxis::SetTitle(const QString& Value)
{
    FTitle = Value;
    FChart.Changed();
}

TvbkChartAxis::TRange TvbkChartAxis::Widened(double Value)
{
    const double pad = Value == 0.0 ? 1.0 : std::abs(Value) * 0.1;
    return {Value - pad, Value + pad};
}

TvbkChartAxis::TRange TvbkChartAxis::Range() const
{
    double dataMin = 0.0;
    double dataMax = 0.0;
    const bool found =
        (FAutomaticMinimum || FAutomaticMaximum) && FChart.DataRange(FHorizontal, dataMin, dataMax);
    if (!FAutomaticMinimum && !FAutomaticMaximum) {
        return {FMinimum, FMaximum};
    }
    if (FAutomaticMinimum && FAutomaticMaximum) {
        if (!found) {
            return {0.0, 1.0};
        }
        return dataMax > dataMin ? TRange{dataMin, dataMax} : Widened(dataMin);
    }
    // One end fixed: the other follows the data but stays on its side.
    if (FAutomaticMaximum) {
        const double top = found ? dataMax : FMinimum + 1.0;
        return {FMinimum, top > FMinimum ? top : Widened(FMinimum).Max};
    }
    const double bottom = found ? dataMin : FMaximum - 1.0;
    return {bottom < FMaximum ? bottom : Widened(FMaximum).Min, FMaximum};
}

double TvbkChartAxis::Minimum() const
{
    return Range().Min;
}

double TvbkChartAxis::Maximum() const
{
    return Range().Max;
}

void TvbkChartAxis::CheckFinite(double Value) const
{
    if (!std::isfinite(Value)) {
        throw EvbkChartError("An axis limit must be a finite number");
    }
}

void TvbkChartAxis::SetMinimum(double Value)
{
    CheckFinite(Value);
    if (!FAutomaticMaximum && Value > FMaximum) {
        throw EvbkChartError("The axis minimum (" + std::to_string(Value) + ") is above its maximum (" +
                             std::to_string(FMaximum) + ")");
    }
    FMinimum = Value;
    FAutomaticMinimum = false;
    FChart.Changed();
}

void TvbkChartAxis::SetMaximum(double Value)
{
    CheckFinite(Value);
    if (!FAutomaticMinimum && Value < FMinimum) {
        throw EvbkChartError("The axis maximum (" + std::to_string(Value) + ") is below its minimum (" +
                             std::to_string(FMinimum) + ")");
    }
    FMaximum = Value;
    FAutomaticMaximum = false;
    FChart.Changed();
}

void TvbkChartAxis::SetMinMax(double AMin, double AMax)
{
    CheckFinite(AMin);
    CheckFinite(AMax);
    if (AMin > AMax) {
        throw EvbkChartError("The axis minimum (" + std::to_string(AMin) + ") is above its maximum (" +
                             std::to_string(AMax) + ")");
    }
    FMinimum = AMin;
    FMaximum = AMax;
    FAutomaticMinimum = false;
    FAutomaticMaximum = false;
    FChart.Changed();
}

void TvbkChartAxis::SetAutomatic(bool Value)
{
    if (!Value) {
        const TRange range = Range();
        FMinimum = range.Min;
        FMaximum = range.Max;
    }
    FAutomaticMinimum = Value;
    FAutomaticMaximum = Value;
    FChart.Changed();
}

void TvbkChartAxis::SetAutomaticMinimum(bool Value)
{
    if (!Value && FAutomaticMinimum) {
        FMinimum = Range().Min;
    }
    FAutomaticMinimum = Value;
    FChart.Changed();
}

void TvbkChartAxis::SetAutomaticMaximum(bool Value)
{
    if (!Value && FAutomaticMaximum) {
        FMaximum = Range().Max;
    }
    FAutomaticMaximum = Value;
    FChart.Changed();
}

// --------------------------------------------------------------- series

TvbkChartSeries::TvbkChartSeries(TvbkChart& Chart, TvbkChartSeriesKind Kind, const QString& Title,
                                 TColor Color)
    : FChart(Chart), FKind(Kind), FTitle(Title), FColor(Color), FImpl(std::make_unique<TImpl>())
{
    QCustomPlot* plot = Chart.FImpl->Plot;
    // The graph registers itself with the drawing surface, which owns it.
    FImpl->Graph = new TvbkChartGraph(plot->xAxis, plot->yAxis);
    FImpl->Graph->setLayer(SeriesLayer);
    FImpl->Graph->setName(Title);
    FImpl->Graph->setLineStyle(LineStyleOf(Kind));
    FImpl->Graph->setPen(SeriesPen(Color));
    // Lines on whole pixels, in the series' own colour.
    FImpl->Graph->setAntialiased(false);
}

TvbkChartSeries::~TvbkChartSeries()
{
    FChart.FImpl->Plot->removeGraph(FImpl->Graph);
}

void TvbkChartSeries::SetKind(TvbkChartSeriesKind Value)
{
    FKind = Value;
    FImpl->Graph->setLineStyle(LineStyleOf(Value));
    FChart.Changed();
}

void TvbkChartSeries::SetTitle(const QString& Value)
{
    FTitle = Value;
    FImpl->Graph->setName(Value);
    FChart.Changed();
}

void TvbkChartSeries::SetColor(TColor Value)
{
    FColor = Value;
    FImpl->Graph->setPen(SeriesPen(Value));
    FChart.Changed();
}

void TvbkChartSeries::SetVisible(bool Value)
{
    FVisible = Value;
    FImpl->Graph->setVisible(Value);
    FChart.Changed();
}

void TvbkChartSeries::SetPoints(const std::vector<double>& X, const std::vector<double>& Y)
{
    if (X.size() != Y.size()) {
        throw EvbkChartError("A series needs as many x values (" + std::to_string(X.size()) +
                             ") as y values (" + std::to_string(Y.size()) + ")");
    }
    const std::size_t count = X.size();
    QVector<QCPGraphData> data(static_cast<qsizetype>(count));
    if (std::is_sorted(X.begin(), X.end())) {
        for (std::size_t i = 0; i < count; ++i) {
            data[static_cast<qsizetype>(i)] = QCPGraphData(X[i], Y[i]);
        }
    } else {
        // Points of equal time keep their order (a step up and down).
        std::vector<std::size_t> order(count);
        std::iota(order.begin(), order.end(), std::size_t{0});
        std::stable_sort(order.begin(), order.end(),
                         [&](std::size_t A, std::size_t B) { return X[A] < X[B]; });
        for (std::size_t i = 0; i < count; ++i) {
            data[static_cast<qsizetype>(i)] = QCPGraphData(X[order[i]], Y[order[i]]);
        }
    }
    FImpl->Graph->data()->set(data, true);
    FChart.Changed();
}

void TvbkChartSeries::AddXY(double X, double Y)
{
    QSharedPointer<QCPGraphDataContainer> data = FImpl->Graph->data();
    if (data->isEmpty() || !(X < (data->constEnd() - 1)->key)) {
        data->add(QCPGraphData(X, Y));
    } else {
        // Behind the points of equal time, as a point list would be sorted.
        QVector<QCPGraphData> points(data->constBegin(), data->constEnd());
        const auto at =
            std::upper_bound(points.begin(), points.end(), X,
                             [](double Key, const QCPGraphData& Point) { return Key < Point.key; });
        points.insert(at, QCPGraphData(X, Y));
        data->set(points, true);
    }
    FChart.Changed();
}

void TvbkChartSeries::Clear()
{
    FImpl->Graph->data()->clear();
    FChart.Changed();
}

int TvbkChartSeries::Count() const
{
    return FImpl->Graph->dataCount();
}

void TvbkChartSeries::CheckIndex(int Index) const
{
    if (Index < 0 || Index >= Count()) {
        throw EvbkChartError("Point index out of range (" + std::to_string(Index) + ")");
    }
}

double TvbkChartSeries::XValue(int Index) const
{
    CheckIndex(Index);
    return FImpl->Graph->data()->at(Index)->key;
}

double TvbkChartSeries::YValue(int Index) const
{
    CheckIndex(Index);
    return FImpl->Graph->data()->at(Index)->value;
}

std::vector<double> TvbkChartSeries::XValues() const
{
    std::vector<double> values;
    values.reserve(static_cast<std::size_t>(Count()));
    for (const QCPGraphData& point : *FImpl->Graph->data()) {
        values.push_back(point.key);
    }
    return values;
}

std::vector<double> TvbkChartSeries::YValues() const
{
    std::vector<double> values;
    values.reserve(static_cast<std::size_t>(Count()));
    for (const QCPGraphData& point : *FImpl->Graph->data()) {
        values.push_back(point.value);
    }
    return values;
}
