/*
 * Shows series, axes, legend, annotations and cursors on a QCustomPlot surface, which is brought
 * in line with them just before it is needed. Setters store a value and leave a mark: for a
 * repaint, for a rebuilt layout, or for a new copy of a series' points. The next paint, picture or
 * geometry query runs Prepare, which works off the marks, sets the axis ranges and lays out the
 * surface. Queries for pixels therefore lay out first. What the after-draw handler raises is held
 * back until the library has finished drawing.
 */
#include "CvbkChart.h"

#include "UvbkEventBoundary.h"
#include "UvbkPlatformColors.h"
#include "Zav.Base.LocaleFormat.h"
#include "Zav.Base.PlatformFormat.h"

#include <qcustomplot.h>

#include <QApplication>
#include <QDate>
#include <QFile>
#include <QMouseEvent>
#include <QPageSize>
#include <QPdfWriter>
#include <QResizeEvent>

#include <algorithm>
#include <cmath>
#include <exception>
#include <map>
#include <mutex>
#include <numeric>
#include <string>
#include <thread>

namespace {

const QString SeriesLayer = QStringLiteral("series");
// Marks and cursors, above the series and below the legend.
const QString MarksLayer = QStringLiteral("marks");
// What the chart's owner paints over a finished drawing, above the legend.
const QString AfterDrawLayer = QStringLiteral("afterdraw");

// The room between a mark and its point, and inside the mark's frame.
constexpr int MarkGap = 4;
// Added on both sides of the text, with two more pixels for the frame: a text of 20 x 11 pixels
// gets a mark of 28 x 15.
constexpr int MarkPadX = 3;
constexpr int MarkPadY = 1;

// The series colours, taken in turn by new series.
constexpr TColor SeriesColors[] = {clRed,  clGreen,  clBlue,  clFuchsia, clTeal,
                                   clNavy, clMaroon, clOlive, clPurple,  clGray};

// The side of a legend entry's check box and the room of its symbol.
constexpr int CheckBoxSize = 11;
constexpr int SymbolWidth = 22;
constexpr int ItemSpacing = 4;

// The share of a category the bars of all stack groups fill.
constexpr double BarsShare = 0.8;

// Takes the application's font as it is at the time of the call; a later change of that font does
// not reach fonts already made.
QFont DefaultChartFont()
{
    QFont font = QApplication::font();
    font.setPointSize(8);
    return font;
}

// A day serial as a text of the tokens "dd", "MM", "hh" and "nn".
QString FormatDaySerial(double Serial, const QString& Format)
{
    // The whole part counts days from 30 December 1899 and the fraction is the time of day:
    // 45000.75 is 15 March 2023, 18:00. floor keeps the fraction positive for serials below zero,
    // so -0.25 is 18:00 on the day before day 0.
    const double days = std::floor(Serial);
    long long seconds = std::llround((Serial - days) * 86400.0);
    QDate date = QDate(1899, 12, 30).addDays(static_cast<qint64>(days));
    // Rounding to whole seconds can reach 24:00:00, as for a time 0.3 s before midnight. That
    // instant is 00:00 of the next day, so the date has to move with it.
    if (seconds >= 86400) {
        seconds -= 86400;
        date = date.addDays(1);
    }
    const int hour = static_cast<int>(seconds / 3600);
    const int minute = static_cast<int>(seconds % 3600 / 60);
    const auto two = [](int Value) { return QStringLiteral("%1").arg(Value, 2, 10, QLatin1Char('0')); };
    QString text;
    for (int i = 0; i < Format.size();) {
        // Reads two characters at a time. What is no token is copied as one character, so "dd-MM"
        // is read as "dd", "-", "MM". A single character left at the end matches no token and is
        // copied too.
        const QString token = Format.mid(i, 2);
        if (token == QLatin1String("dd")) {
            text += two(date.day());
        } else if (token == QLatin1String("MM")) {
            text += two(date.month());
        } else if (token == QLatin1String("hh")) {
            text += two(hour);
        } else if (token == QLatin1String("nn")) {
            text += two(minute);
        } else {
            text += Format[i];
            ++i;
            continue;
        }
        i += 2;
    }
    return text;
}

// The drawing surface: draws the chart anew in the paint after a change, so
// that a chart changed several times is laid out and drawn once, and a
// picture grabbed from the widget shows its present state. Clicks on the
// legend and double clicks go to the chart.
class TvbkChartPlot : public QCustomPlot {
public:
    explicit TvbkChartPlot(QWidget* Parent) : QCustomPlot(Parent) {}

    std::function<void()> BeforeDraw;
    // The widget's drawing is complete.
    std::function<void()> AfterPaint;
    std::function<void(const QPoint&)> OnClick;
    std::function<void(const QPoint&)> OnMouseMove;
    std::function<void()> OnDoubleClick;
    // Set by whatever changes the picture and cleared by the paint that draws it. It starts as
    // true so that the first paint prepares the chart.
    bool Dirty = true;

    // Opens the library's protected layout pass to the chart, which needs pixel sizes before
    // anything is drawn.
    void LayoutNow() { updateLayout(); }

protected:
    void paintEvent(QPaintEvent* Event) override
    {
        vbkEventBoundary(this, [&] {
            if (Dirty) {
                // Cleared before the preparation, so that a change made by a handler during it
                // sets the mark again and gets a paint of its own.
                Dirty = false;
                if (BeforeDraw) {
                    BeforeDraw();
                }
                // Draws into the paint buffers now; the refresh it asks for
                // finds nothing changed.
                replot(rpQueuedRefresh);
            }
            QCustomPlot::paintEvent(Event);
            // The library has left its drawing by now, so this is where an error held back from
            // the after-draw handler may be raised.
            if (AfterPaint) {
                AfterPaint();
            }
        });
    }
    void resizeEvent(QResizeEvent* Event) override
    {
        vbkEventBoundary(this, [&] {
            QCustomPlot::resizeEvent(Event);
            // Legend wrapping, pixel offsets and label spacing depend on the size and are worked
            // out in Prepare, so the next paint has to pass through it.
            Dirty = true;
        });
    }
    void mousePressEvent(QMouseEvent* Event) override
    {
        vbkEventBoundary(this, [&] {
            FPressedAt = Event->position().toPoint();
            QCustomPlot::mousePressEvent(Event);
        });
    }
    void mouseMoveEvent(QMouseEvent* Event) override
    {
        vbkEventBoundary(this, [&] {
            QCustomPlot::mouseMoveEvent(Event);
            if (OnMouseMove) {
                OnMouseMove(Event->position().toPoint());
            }
        });
    }
    void mouseReleaseEvent(QMouseEvent* Event) override
    {
        vbkEventBoundary(this, [&] {
            QCustomPlot::mouseReleaseEvent(Event);
            const QPoint at = Event->position().toPoint();
            // A press and release count as a click when they lie at most 3 pixels apart, across
            // and down added: 2 and 1 is a click, 2 and 2 is a drag.
            if (Event->button() == Qt::LeftButton && (at - FPressedAt).manhattanLength() <= 3 && OnClick) {
                OnClick(at);
            }
        });
    }
    void mouseDoubleClickEvent(QMouseEvent* Event) override
    {
        // The second press of a double click arrives here and not in mousePressEvent, so the
        // release that follows is still compared with the position of the first press.
        vbkEventBoundary(this, [&] {
            QCustomPlot::mouseDoubleClickEvent(Event);
            if (Event->button() == Qt::LeftButton && OnDoubleClick) {
                OnDoubleClick();
            }
        });
    }

private:
    QPoint FPressedAt;
};

// Markers at pixel positions, each in its colour (the pen's colour for
// those without).
struct TvbkChartMarkers {
    bool Visible = false;
    int Size = 4;
    TvbkChartPointerStyle Style = cpsCircle;
    // One colour for each point that is no gap, in drawing order. Prepare fills it by the same
    // rule by which Draw skips points; if the two differed, the colours would slip to other
    // points.
    std::vector<QColor> Colors;

    template <typename TContainer, typename TToPixels>
    void Draw(QCPPainter& Painter, const TContainer& Data, const QColor& PenColor, TToPixels ToPixels) const
    {
        if (!Visible || Data.isEmpty()) {
            return;
        }
        if (Style == cpsRectangle) {
            Painter.setPen(QPen(Qt::black, 1));
        } else {
            Painter.setPen(Qt::NoPen);
        }
        const double r = Size / 2.0;
        std::size_t i = 0;
        for (auto it = Data.constBegin(); it != Data.constEnd(); ++it) {
            const QPointF at = ToPixels(*it);
            // A gap has no finite pixel position. It is passed over before the colour index moves
            // on: with a red point, a gap and a blue point the list is red, blue, and index 1
            // belongs to the third point.
            if (!std::isfinite(at.x()) || !std::isfinite(at.y())) {
                continue;
            }
            Painter.setBrush(i < Colors.size() ? Colors[i] : PenColor);
            ++i;
            if (Style == cpsRectangle) {
                Painter.drawRect(QRectF(at.x() - r, at.y() - r, Size, Size));
            } else {
                Painter.drawEllipse(at, r, r);
            }
        }
    }
};

// A graph that also draws on the edge lines of the axis rectangle, where an
// automatic range puts a series' smallest and largest values, with markers
// at its points.
class TvbkChartGraph : public QCPGraph {
public:
    using QCPGraph::QCPGraph;
    TvbkChartMarkers Markers;

protected:
    QRect clipRect() const override { return QCPGraph::clipRect().adjusted(-1, -1, 1, 1); }
    void draw(QCPPainter* Painter) override
    {
        QCPGraph::draw(Painter);
        // Drawn after the line, so that the markers cover it.
        Markers.Draw(*Painter, *mDataContainer, pen().color(),
                     [this](const QCPGraphData& D) { return coordsToPixels(D.key, D.value); });
    }
};

// A curve (points joined in their order) with markers, each in its point's
// colour.
class TvbkChartCurve : public QCPCurve {
public:
    using QCPCurve::QCPCurve;
    TvbkChartMarkers Markers;

protected:
    QRect clipRect() const override { return QCPCurve::clipRect().adjusted(-1, -1, 1, 1); }
    void draw(QCPPainter* Painter) override
    {
        QCPCurve::draw(Painter);
        Markers.Draw(*Painter, *mDataContainer, pen().color(),
                     [this](const QCPCurveData& D) { return coordsToPixels(D.key, D.value); });
    }
};

// Bars that tell where one of them is drawn.
class TvbkChartBars : public QCPBars {
public:
    using QCPBars::QCPBars;
    // Gives the library's protected bar geometry in pixels, with stacking and the place within the
    // bars group taken into account. It is right only for the layout made last, so callers lay out
    // first.
    QRectF Rect(double Key, double Value) const { return getBarRect(Key, Value); }
};

// The ticks of an axis: at Minimum + k x Increment when an increment is
// set, at the categories with their labels, or chosen by the library;
// labelled as day serials, with the category labels or as numbers.
class TvbkChartTicker : public QCPAxisTicker {
public:
    // Zero leaves the choice to the category labels or, without those, to the library.
    double Increment = 0.0;
    // The axis minimum before the pixel offsets widen the range, so the ticks start at the wanted
    // minimum and not at the widened edge.
    double Origin = 0.0;
    bool DateTime = false;
    QString DateTimeFormat;
    // Category labels by whole x value; empty without.
    std::map<long long, QString> Labels;
    // The axis whose ticks these are, for the room its labels have.
    QCPAxis* Axis = nullptr;

protected:
    double getTickStep(const QCPRange& Range) override
    {
        // A set increment comes before category labels, and these come before the library's own
        // step. createTickVector has to test in the same order.
        if (Increment > 0.0) {
            return Increment;
        }
        if (!Labels.empty()) {
            return 1.0;
        }
        return QCPAxisTicker::getTickStep(Range);
    }
    int getSubTickCount(double TickStep) override
    {
        if (Increment > 0.0 || !Labels.empty()) {
            return 0;
        }
        return QCPAxisTicker::getSubTickCount(TickStep);
    }
    QVector<double> createTickVector(double TickStep, const QCPRange& Range) override
    {
        // Kept for getTickLabel, which judges by it whether a tick is a rounded zero. It has to be
        // set before LabelSpacing below, which already asks for labels.
        FLastStep = TickStep;
        QVector<double> ticks;
        if (!Labels.empty() && !(Increment > 0.0)) {
            for (const auto& [key, label] : Labels) {
                // The slack keeps a category that lies on the edge of the range when the limit is
                // off by a rounding error.
                if (key >= Range.lower - 1e-9 && key <= Range.upper + 1e-9) {
                    ticks.push_back(static_cast<double>(key));
                }
            }
            return ticks;
        }
        if (Increment > 0.0) {
            // Not more ticks than pixels could ever show.
            const double first = std::ceil((Range.lower - Origin) / TickStep - 1e-9);
            // First and last count steps from Origin. The slack is needed because 0.3 / 0.1 comes
            // out just below 3 in floating point, and floor alone would lose the last tick.
            const double last = std::floor((Range.upper - Origin) / TickStep + 1e-9);
            // An increment of 1 on an axis of 31536000 seconds would make millions of ticks;
            // beyond 10000 steps the library picks its own.
            if (last - first > 10000.0) {
                return QCPAxisTicker::createTickVector(QCPAxisTicker::getTickStep(Range), Range);
            }
            // Every n-th tick only, where the labels of all of them would
            // run into each other along the axis.
            const double every = LabelSpacing(first, last, TickStep);
            // The multiples are counted from Origin and not from the first visible tick. With
            // first = -1 and every fifth tick, k starts at 0, so the tick at Origin itself keeps
            // its label.
            for (double k = std::ceil(first / every - 1e-9) * every; k <= last; k += every) {
                ticks.push_back(Origin + k * TickStep);
            }
            return ticks;
        }
        return QCPAxisTicker::createTickVector(TickStep, Range);
    }
    QString getTickLabel(double Tick, const QLocale& Locale, QChar FormatChar, int Precision) override
    {
        if (!Labels.empty()) {
            // The tick is rounded to the whole number under which Prepare stored the label. A tick
            // without a category stays blank instead of showing a number.
            const auto found = Labels.find(std::llround(Tick));
            return found == Labels.end() ? QString() : found->second;
        }
        if (DateTime) {
            QString format = DateTimeFormat;
            if (format.isEmpty()) {
                // Without an increment the step counts as a whole day, so dates alone are shown.
                // An increment of 1/24, one hour, adds hours and minutes.
                const double step = Increment > 0.0 ? Increment : 1.0;
                format = step >= 1.0 - 1e-9 ? QStringLiteral("dd-MM") : QStringLiteral("dd-MM hh:nn");
            }
            return FormatDaySerial(Tick, format);
        }
        // A tick that is zero but for the rounding of Origin + k x step
        // (5.684341886e-14) is labelled "0".
        if (FLastStep > 0.0 && std::fabs(Tick) < FLastStep * 1e-9) {
            Tick = 0.0;
        }
        return QCPAxisTicker::getTickLabel(Tick, Locale, FormatChar, Precision);
    }

private:
    // 1, or the whole number n > 1 for which the labels of the ticks
    // Origin + k x Step with k a multiple of n, from First to Last, fit
    // side by side (one space apart) on the axis as it is drawn next.
    double LabelSpacing(double First, double Last, double Step)
    {
        // With a single tick, or with the labels switched off, nothing can collide.
        if (!Axis || !Axis->tickLabels() || !Axis->axisRect() || !Axis->parentPlot() || Last <= First) {
            return 1.0;
        }
        const bool horizontal = Axis->orientation() == Qt::Horizontal;
        // The axis as last laid out: a new size is laid out once more.
        const double length = AxisLength();
        // Remembered so that Prepare can tell whether the layout has since given the axis another
        // length.
        FUsedLength = length;
        if (!(length > 0.0)) {
            return 1.0;
        }
        const QFontMetricsF metrics(Axis->tickLabelFont());
        // Labels turned by more than 45 degrees are treated as standing across their usual
        // direction.
        const bool across = std::fabs(Axis->tickLabelRotation()) > 45.0;
        double size = 0.0;
        // Where the text runs along the axis its width decides; otherwise the line height does, as
        // for level labels on a vertical axis or turned labels on a horizontal one.
        if (horizontal != across) {
            const QString format = Axis->numberFormat();
            const QChar formatChar = format.isEmpty() ? QLatin1Char('g') : format.at(0);
            // Three labels stand for the rest, which keeps the measuring cheap on an axis with
            // thousands of ticks. The widest of them counts.
            for (const double k : {First, std::floor((First + Last) / 2.0), Last}) {
                const QString label = getTickLabel(Origin + k * Step, Axis->parentPlot()->locale(), formatChar,
                                                   Axis->numberPrecision());
                size = std::max(size, metrics.horizontalAdvance(label));
            }
            size += metrics.horizontalAdvance(QLatin1Char(' '));
        } else {
            size = metrics.height();
        }
        const double count = Last - First + 1.0;
        if (count * size <= length) {
            return 1.0;
        }
        // n labels at every n-th of count ticks: ceil(count / n) x size <= length.
        double every = std::ceil(count * size / length);
        // The quotient alone can be too small. Ten labels of 100 pixels on 250 give 4, which
        // leaves three labels and 300 pixels; 5 leaves two labels and 200 pixels and fits.
        while (every < count && std::ceil(count / every) * size > length) {
            every += 1.0;
        }
        return every;
    }

    double AxisLength() const
    {
        const QRect rect = Axis->axisRect()->rect();
        return Axis->orientation() == Qt::Horizontal ? rect.width() : rect.height();
    }

    double FLastStep = 0.0;
    // The axis length the labels were last spaced for; -1 before.
    double FUsedLength = -1.0;

public:
    // The labels were spaced for an axis of another length than it now has.
    bool SpacedForAnotherLength() const
    {
        // Half a pixel of tolerance. An axis whose labels were not spaced yet answers no.
        return FUsedLength >= 0.0 && Axis && Axis->axisRect() && std::fabs(AxisLength() - FUsedLength) > 0.5;
    }
};

void SetUpAxis(QCPAxis* Axis)
{
    // Plain numbers up to ten digits (a year in seconds is 31536000).
    Axis->setNumberFormat("g");
    Axis->setNumberPrecision(10);
    auto* ticker = new TvbkChartTicker;
    // The ticker points back at its axis for the length and font of the labels, while the axis
    // holds the ticker through the shared pointer.
    ticker->Axis = Axis;
    Axis->setTicker(QSharedPointer<QCPAxisTicker>(ticker));
}

// The item at Index of one of the chart's lists; out of range raises.
template <class T>
T* ItemAt(const std::vector<std::unique_ptr<T>>& Items, int Index, const char* What)
{
    if (Index < 0 || Index >= static_cast<int>(Items.size())) {
        throw EvbkChartError(std::string(What) + " index out of range (" + std::to_string(Index) + ")");
    }
    return Items[static_cast<std::size_t>(Index)].get();
}

// The cast is unchecked. It holds for the axes that went through SetUpAxis, which are the three
// this chart uses.
TvbkChartTicker& TickerOf(QCPAxis* Axis)
{
    return static_cast<TvbkChartTicker&>(*Axis->ticker());
}

// What the chart draws on a layer of its own in one go: the series' marks.
class TvbkChartPainting : public QCPLayerable {
public:
    // Registers with the layer, so the library calls draw when that layer's turn comes; Paint is
    // then free to be set or left empty.
    TvbkChartPainting(QCustomPlot* Plot, const QString& Layer) : QCPLayerable(Plot, Layer) {}
    std::function<void(QPainter&)> Paint;

protected:
    void applyDefaultAntialiasingHint(QCPPainter* Painter) const override { Painter->setAntialiasing(false); }
    void draw(QCPPainter* Painter) override
    {
        if (Paint) {
            Paint(*Painter);
        }
    }
};

}  // namespace

// One entry of the legend: the check box, the series' symbol, its title.
class TvbkChartLegendItem : public QCPAbstractLegendItem {
public:
    TvbkChartLegendItem(QCPLegend* Legend, TvbkChartSeries* ASeries, bool ACheckBox)
        : QCPAbstractLegendItem(Legend), Series(ASeries), CheckBox(ACheckBox)
    {
        setSelectable(false);
    }

    // Not owned, and read at each measuring and drawing, so an entry has to be gone before its
    // series is.
    TvbkChartSeries* Series;
    bool CheckBox;

private:
    // The size of the title with the title and font it was measured for. Mutable, because the size
    // hint that fills it is const.
    mutable bool FTextSized = false;
    mutable QString FSizedTitle;
    mutable QFont FSizedFont;
    mutable QSize FTextSize;

public:
    // The room the entry needs with its margins.
    QSize OuterSize() const { return minimumOuterSizeHint(); }

    // Centred on the middle line of the entry: around y = 20 the box of 11 pixels covers 15 to 25.
    QRect CheckRect() const
    {
        const QRect r = rect();
        return {r.left(), r.center().y() - CheckBoxSize / 2, CheckBoxSize, CheckBoxSize};
    }

protected:
    QSize minimumOuterSizeHint() const override
    {
        // Measured again only for another title or font (the layout asks
        // for every entry at each replot).
        if (!FTextSized || FSizedTitle != Series->Title() || FSizedFont != mFont) {
            FSizedTitle = Series->Title();
            FSizedFont = mFont;
            FTextSize = QFontMetrics(mFont).size(Qt::TextSingleLine, FSizedTitle);
            FTextSized = true;
        }
        const QSize text = FTextSize;
        // With a check box the parts before the title take 11 + 4 + 22 + 4 = 41 pixels, without
        // one 26. draw moves x along by the same amounts, so both have to change together.
        const int width = (CheckBox ? CheckBoxSize + ItemSpacing : 0) + SymbolWidth + ItemSpacing + text.width();
        const int height = std::max(text.height(), CheckBoxSize + 2);
        return {width + mMargins.left() + mMargins.right(), height + mMargins.top() + mMargins.bottom()};
    }
    void draw(QCPPainter* Painter) override
    {
        const QRect r = rect();
        int x = r.left();
        const int middle = r.center().y();
        Painter->setAntialiasing(false);
        if (CheckBox) {
            const QRect box = CheckRect();
            Painter->setPen(QPen(QColor(112, 112, 112)));
            Painter->setBrush(Qt::white);
            // A frame drawn with a pen of one pixel comes out one pixel larger than its rectangle
            // each way, hence the smaller rectangle.
            Painter->drawRect(box.adjusted(0, 0, -1, -1));
            if (Series->Active()) {
                QPen tick(Qt::black);
                tick.setWidth(2);
                Painter->setPen(tick);
                // The two strokes of the tick are laid out by hand for a box of 11 pixels; another
                // CheckBoxSize needs other coordinates.
                Painter->drawLine(QLineF(box.left() + 2, box.top() + 5, box.left() + 4, box.top() + 8));
                Painter->drawLine(QLineF(box.left() + 4, box.top() + 8, box.left() + 8, box.top() + 2));
            }
            x += CheckBoxSize + ItemSpacing;
        }
        const QColor color = vbkToQColor(Series->Color());
        if (Series->Kind() == cskBar) {
            Painter->setPen(QPen(color.darker(140)));
            Painter->setBrush(color);
            Painter->drawRect(QRect(x + 3, middle - 5, SymbolWidth - 6, 10));
        } else {
            QPen pen(color);
            pen.setWidth(std::max(1, Series->PenWidth()));
            Painter->setPen(pen);
            Painter->drawLine(QLineF(x, middle, x + SymbolWidth, middle));
        }
        x += SymbolWidth + ItemSpacing;
        Painter->setFont(mFont);
        Painter->setPen(QPen(mTextColor));
        Painter->drawText(QRect(x, r.top(), r.right() - x + 1, r.height()), Qt::AlignLeft | Qt::AlignVCenter,
                          Series->Title());
    }
};

// Holds plain pointers to library objects. The surface is a child of the widget and deletes what
// is registered with it or stands in its layout. A legend place or entry that stands in no layout
// needs care of its own, which the destructor and DropLegendItems give.
struct TvbkChart::TImpl {
    TvbkChartPlot* Plot = nullptr;
    // The plot between the titles: the axis rectangle and the legend.
    QCPLayoutGrid* Middle = nullptr;
    // The legend beside the plot above an empty row that takes the rest of
    // the height; above or below the plot between two empty columns that
    // centre it.
    QCPLayoutGrid* LegendColumn = nullptr;
    QCPLayoutGrid* LegendRow = nullptr;
    // The entries per row of a legend above or below the plot as placed.
    int LegendWrap = 0;
    // The entries of a legend above or below the plot, in legend order.
    std::vector<TvbkChartLegendItem*> LegendItems;
    TvbkChartPainting* Marks = nullptr;
    TvbkChartPainting* AfterDraw = nullptr;
    // True while OnAfterDraw paints: the surface stays laid out for the
    // drawing in progress.
    bool Drawing = false;
    // What OnAfterDraw raised in the drawing in progress.
    std::exception_ptr AfterDrawError;
    std::vector<QCPItemLine*> Cursors;
    // In the order of FTexts: 0 and 1 stand above the plot, 2 and 3 below it.
    QCPTextElement* Texts[4] = {};
    QCPTextElement* LegendTitle = nullptr;
    QCPBarsGroup* BarsGroup = nullptr;
    // Paired by position with FAnnotations, as Cursors is with FCursors, so each pair of lists has
    // to grow together.
    std::vector<QCPItemText*> Annotations;
    // Asks Prepare to rebuild titles, legend, bar stacks and annotations. True at first, so that
    // the first preparation builds the layout.
    bool StructureDirty = true;
};

// Rebuild fills one of the three pointers according to the kind of the series, and the others stay
// null. The drawing surface owns the object.
struct TvbkChartSeries::TImpl {
    TvbkChartGraph* Graph = nullptr;
    TvbkChartBars* Bars = nullptr;
    TvbkChartCurve* Curve = nullptr;
    // The points changed since Prepare last copied them to the library. Keeping this per series
    // spares long curves a copy when something else changed.
    bool DataDirty = true;

    QCPAbstractPlottable* Plottable() const
    {
        if (Curve != nullptr) {
            return Curve;
        }
        return Graph != nullptr ? static_cast<QCPAbstractPlottable*>(Graph) : static_cast<QCPAbstractPlottable*>(Bars);
    }
};

// ----------------------------------------------------------------- font

void TvbkChartFont::SetFont(const QFont& Value)
{
    FFont = Value;
    // Texts of another size need other room, so the layout is rebuilt and not just repainted.
    FChart.StructureChanged();
}

void TvbkChartFont::SetSize(int Value)
{
    // Qt accepts point sizes above zero only.
    FFont.setPointSize(std::max(1, Value));
    FChart.StructureChanged();
}

// ---------------------------------------------------------------- chart

TvbkChart::TvbkChart(QWidget* Parent)
    : QWidget(Parent),
      FImpl(std::make_unique<TImpl>()),
      FBottomAxis(new TvbkChartAxis(*this, TvbkChartAxis::akBottom)),
      FLeftAxis(new TvbkChartAxis(*this, TvbkChartAxis::akLeft)),
      FRightAxis(new TvbkChartAxis(*this, TvbkChartAxis::akRight)),
      FLegendFont(*this, DefaultChartFont()),
      FLegendTitleFont(*this, DefaultChartFont())
{
    for (auto& font : FTextFonts) {
        font.reset(new TvbkChartFont(*this, DefaultChartFont()));
    }
    // Set on the font itself and not through SetSize, which would mark the surface as changed
    // while there is no surface yet.
    FTextFonts[0]->FFont.setPointSize(10);
    TvbkChartPlot* plot = new TvbkChartPlot(this);
    plot->setObjectName(QStringLiteral("ChartSurface"));
    FImpl->Plot = plot;
    plot->setGeometry(rect());
    plot->setBackground(QBrush(Qt::white));
    // Tick labels get a decimal point whatever the user's locale is.
    plot->setLocale(QLocale::c());
    // The legend is filled with entries of the chart's own; the library's automatic ones would
    // stand beside them.
    plot->setAutoAddPlottableToLegend(false);
    for (QCPAxis* axis : {plot->xAxis, plot->yAxis, plot->yAxis2}) {
        SetUpAxis(axis);
    }
    // The owner's handler goes first, so that what it changes is part of this drawing.
    plot->BeforeDraw = [this] {
        BeforeDraw();
        Prepare();
    };
    plot->AfterPaint = [this] { RaiseAfterDrawError(); };
    plot->OnClick = [this](const QPoint& At) { LegendClicked(At); };
    plot->OnMouseMove = [this](const QPoint& At) { MouseMoved(At); };
    plot->OnDoubleClick = [this] {
        if (OnDblClick) {
            OnDblClick(this);
        }
    };
    // The series lie above the axis lines, so that a curve along the edge
    // of an automatic range stays visible.
    plot->addLayer(SeriesLayer, plot->layer("axes"), QCustomPlot::limAbove);
    plot->addLayer(MarksLayer, plot->layer(SeriesLayer), QCustomPlot::limAbove);
    FImpl->Marks = new TvbkChartPainting(plot, MarksLayer);
    FImpl->Marks->Paint = [this](QPainter& Painter) {
        for (const auto& series : FSeries) {
            if (series->MarksVisible() && series->Active() && series->OnChart()) {
                series->DrawMarks(Painter);
            }
        }
    };
    plot->addLayer(AfterDrawLayer, plot->layer(QStringLiteral("legend")), QCustomPlot::limAbove);
    FImpl->AfterDraw = new TvbkChartPainting(plot, AfterDrawLayer);
    FImpl->AfterDraw->Paint = [this](QPainter& Painter) {
        if (!OnAfterDraw) {
            return;
        }
        // Nothing the handler raises may leave the library in the middle
        // of its drawing: it is raised again once the drawing is complete.
        Painter.save();
        Painter.setFont(FBottomAxis->LabelsFont().Font());
        Painter.setPen(QPen(Qt::black));
        Painter.setBrush(Qt::NoBrush);
        // While this is set, LayOut returns at once. The handler can therefore ask for positions
        // and rectangles without the layout being changed under the running drawing.
        FImpl->Drawing = true;
        try {
            OnAfterDraw(this, Painter);
        } catch (...) {
            // The first error is kept if the handler fails again before it has been raised.
            if (!FImpl->AfterDrawError) {
                FImpl->AfterDrawError = std::current_exception();
            }
        }
        FImpl->Drawing = false;
        Painter.restore();
    };

    // The layout: titles above, the axis rectangle with the legend beside
    // it, feet below.
    QCPLayoutGrid* layout = plot->plotLayout();
    QCPAxisRect* axisRect = plot->axisRect();
    // Taking an element out leaves its cell empty; simplify then removes the row and column that
    // hold nothing.
    layout->take(axisRect);
    layout->simplify();
    FImpl->Middle = new QCPLayoutGrid;
    FImpl->Middle->addElement(0, 0, axisRect);
    layout->addElement(0, 0, FImpl->Middle);
    // The library puts its legend inside the axis rectangle. It is taken out here, so that it gets
    // room of its own beside the plot.
    axisRect->insetLayout()->take(plot->legend);
    axisRect->insetLayout()->simplify();
    plot->legend->setVisible(false);
    plot->legend->setBorderPen(QPen(QColor(160, 160, 160)));
    FImpl->LegendColumn = new QCPLayoutGrid;
    FImpl->LegendColumn->addElement(0, 0, plot->legend);
    FImpl->LegendColumn->addElement(1, 0, new QCPLayoutElement(plot));
    // The library wants stretch factors above zero. 0.001 against 1.0 leaves the legend little
    // more than its minimum height.
    FImpl->LegendColumn->setRowStretchFactor(0, 0.001);
    FImpl->LegendColumn->setRowStretchFactor(1, 1.0);
    FImpl->LegendColumn->setMargins(QMargins(0, 10, 8, 10));
    FImpl->LegendRow = new QCPLayoutGrid;
    FImpl->LegendRow->addElement(0, 0, new QCPLayoutElement(plot));
    // Column 1 stays free between the two fillers; Prepare puts the legend there when it stands
    // above or below the plot.
    FImpl->LegendRow->addElement(0, 2, new QCPLayoutElement(plot));
    FImpl->LegendRow->setColumnStretchFactors({1.0, 0.001, 1.0});
    FImpl->LegendRow->setMargins(QMargins(8, 4, 8, 6));
    for (int i = 0; i < 4; ++i) {
        FImpl->Texts[i] = new QCPTextElement(plot, QString(), FTextFonts[i]->Font());
        FImpl->Texts[i]->setVisible(false);
    }
    FImpl->BarsGroup = new QCPBarsGroup(plot);
    // Columns of the same category stand 2 pixels apart, whatever the scale of the axis.
    FImpl->BarsGroup->setSpacingType(QCPBarsGroup::stAbsolute);
    FImpl->BarsGroup->setSpacing(2);
    setMinimumSize(120, 90);
}

TvbkChart::~TvbkChart()
{
    // The series remove their graphs from the drawing surface, which the
    // widget deletes afterwards.
    FSeries.clear();
    // The surface deletes what its layout holds: the legend's places too.
    for (QCPLayoutGrid* place : {FImpl->LegendColumn, FImpl->LegendRow}) {
        if (place->layout() == nullptr) {
            // An empty cell (the legend's, while it stands elsewhere) must
            // not reach the surface's layout.
            for (int row = 0; row < place->rowCount(); ++row) {
                for (int column = 0; column < place->columnCount(); ++column) {
                    if (!place->hasElement(row, column)) {
                        place->addElement(row, column, new QCPLayoutElement(FImpl->Plot));
                    }
                }
            }
            // Joined to the layout so that the surface deletes it with the rest. At most one of
            // the two places stands in the layout at a time, so at least one comes through here.
            FImpl->Middle->addElement(0, FImpl->Middle->columnCount(), place);
        }
    }
}

// The returned pointer stays valid while further series are added, because the list holds the
// series by pointer; the chart keeps the ownership. The ten colours repeat, so the eleventh series
// after a clear is red again.
TvbkChartSeries* TvbkChart::AddSeries(TvbkChartSeriesKind Kind, const QString& Title)
{
    const int colorCount = static_cast<int>(std::size(SeriesColors));
    const TColor color = SeriesColors[FNextColor % colorCount];
    FNextColor = (FNextColor + 1) % colorCount;
    FSeries.push_back(std::unique_ptr<TvbkChartSeries>(new TvbkChartSeries(*this, Kind, Title, color)));
    StructureChanged();
    return FSeries.back().get();
}

void TvbkChart::RemoveSeries(TvbkChartSeries* Series)
{
    // The pointer is compared and not followed until it is found in the list. After a successful
    // call it is no longer valid.
    auto found =
        std::find_if(FSeries.begin(), FSeries.end(), [&](const auto& S) { return S.get() == Series; });
    if (found == FSeries.end()) {
        throw EvbkChartError("The series does not belong to this chart");
    }
    // The legend's entries point at their series: gone before it is, so
    // that no layout pass (a resize) before the next drawing meets it.
    DropLegendItems();
    FSeries.erase(found);
    StructureChanged();
}

void TvbkChart::DropLegendItems() const
{
    // Entries not placed yet belong to no legend.
    for (TvbkChartLegendItem* item : FImpl->LegendItems) {
        // Entries above or below the plot are made first and placed later by WrapLegend, so some
        // may stand in no layout and are deleted one by one. Those in the legend go with
        // clearItems.
        if (item->layout() == nullptr) {
            delete item;
        }
    }
    FImpl->LegendItems.clear();
    // Zero matches no real number of columns and so makes WrapLegend place the next entries.
    FImpl->LegendWrap = 0;
    FImpl->Plot->legend->clearItems();
}

namespace {

// Long point lists kept for reuse, shared by the charts of the process. The lock guards both the
// flag and the lists.
struct TPointStore {
    std::mutex Lock;
    bool Open = false;
    // By room.
    std::multimap<std::size_t, std::vector<TvbkChartPoint>> Lists;
};

TPointStore& PointStore()
{
    // Made at the first use, which the language guards when several threads get here at once.
    static TPointStore store;
    return store;
}

// Lists let go of on a thread of their own (hundreds of MB of a yearly
// run's curves take a while to give back).
void ReleaseAside(std::vector<std::vector<TvbkChartPoint>>&& Lists)
{
    // The lists move into the thread's own function object, so nothing of the caller is used after
    // the return.
    std::thread([Released = std::move(Lists)]() mutable { Released.clear(); }).detach();
}

}  // namespace

void TvbkChartPointStore::Open()
{
    std::lock_guard<std::mutex> lock(PointStore().Lock);
    PointStore().Open = true;
}

void TvbkChartPointStore::Close()
{
    // The lists are moved out under the lock and let go of after it, so other threads do not wait
    // for the memory to be given back.
    std::vector<std::vector<TvbkChartPoint>> left;
    {
        std::lock_guard<std::mutex> lock(PointStore().Lock);
        PointStore().Open = false;
        for (auto& [room, list] : PointStore().Lists)
            left.push_back(std::move(list));
        PointStore().Lists.clear();
    }
    if (!left.empty())
        ReleaseAside(std::move(left));
}

bool TvbkChartPointStore::IsOpen()
{
    std::lock_guard<std::mutex> lock(PointStore().Lock);
    return PointStore().Open;
}

std::vector<TvbkChartPoint> TvbkChartPointStore::Take(std::size_t Count)
{
    std::lock_guard<std::mutex> lock(PointStore().Lock);
    auto& lists = PointStore().Lists;
    // The smallest list with enough room, since the map is sorted by capacity.
    const auto fits = lists.lower_bound(Count);
    // A list with more than four times the wanted room stays for a larger request: one for 100000
    // points takes at most 400000, as long as MinPoints is no larger than the request. An empty
    // result tells the caller to reserve memory himself.
    if (fits == lists.end() || fits->first > 4 * std::max(Count, MinPoints))
        return {};
    std::vector<TvbkChartPoint> list = std::move(fits->second);
    lists.erase(fits);
    return list;
}

bool TvbkChartPointStore::Give(std::vector<TvbkChartPoint>& Points)
{
    // On false the list is left as it was and stays with the caller; short lists are not worth
    // keeping.
    if (Points.capacity() < MinPoints)
        return false;
    std::lock_guard<std::mutex> lock(PointStore().Lock);
    if (!PointStore().Open)
        return false;
    // Drops the points but keeps the memory, which is what the store is after.
    Points.clear();
    const std::size_t room = Points.capacity();
    PointStore().Lists.emplace(room, std::move(Points));
    // Leaves the caller with a definitely empty list instead of a moved-from one.
    Points = {};
    return true;
}

std::size_t TvbkChartPointStore::Count()
{
    std::lock_guard<std::mutex> lock(PointStore().Lock);
    return PointStore().Lists.size();
}

void TvbkChartPoints::Reserve(std::size_t Count)
{
    if (FPoints.capacity() >= Count)
        return;
    // A list from the store replaces FPoints as a whole, so it is asked for only while there are
    // no points that would have to be carried over.
    if (Count >= TvbkChartPointStore::MinPoints && FPoints.empty()) {
        std::vector<TvbkChartPoint> kept = TvbkChartPointStore::Take(Count);
        // The empty list that stands for "nothing found" fails this test and leads to an ordinary
        // reservation below.
        if (kept.capacity() >= Count) {
            FPoints = std::move(kept);
            return;
        }
    }
    FPoints.reserve(Count);
}

void TvbkChart::ClearSeries()
{
    DropLegendItems();
    // The points of many long series (the hourly curves of a yearly run,
    // hundreds of MB) are given back on a thread of their own: the window
    // need not wait for it.
    // While the point store is open, the long lists go to it instead.
    std::vector<std::vector<TvbkChartSeries::TPoint>> points;
    std::size_t count = 0;
    for (const auto& series : FSeries) {
        if (TvbkChartPointStore::Give(series->FPoints))
            continue;
        count += series->FPoints.size();
        // Moved out before the series are destroyed, so that their destruction has no points left
        // to free.
        points.push_back(std::move(series->FPoints));
    }
    FSeries.clear();
    FNextColor = 0;
    StructureChanged();
    constexpr std::size_t kPointsReleasedAside = 1000000;
    // With fewer than a million points the lists are freed here, when the function returns.
    if (count >= kPointsReleasedAside)
        ReleaseAside(std::move(points));
}

TvbkChartSeries* TvbkChart::Series(int Index) const
{
    return ItemAt(FSeries, Index, "Series");
}

// Index is one of the places 0 to 3, and the caller has to keep to them.
void TvbkChart::SetText(int Index, const QString& Value)
{
    FTexts[Index] = Value;
    StructureChanged();
}

void TvbkChart::SetLegendVisible(bool Value)
{
    FLegendVisible = Value;
    StructureChanged();
}

void TvbkChart::SetLegendAlignment(TvbkChartLegendAlignment Value)
{
    FLegendAlignment = Value;
    StructureChanged();
}

void TvbkChart::SetLegendCheckBoxes(bool Value)
{
    FLegendCheckBoxes = Value;
    StructureChanged();
}

void TvbkChart::SetLegendTitle(const QString& Value)
{
    FLegendTitle = Value;
    StructureChanged();
}

// A series switched off stays listed, since its check box is the way to switch it on again.
std::vector<TvbkChartSeries*> TvbkChart::LegendSeries() const
{
    std::vector<TvbkChartSeries*> listed;
    for (const auto& series : FSeries) {
        if (series->OnChart() && series->ShowInLegend()) {
            listed.push_back(series.get());
        }
    }
    return listed;
}

void TvbkChart::SetHorizontalBars(bool Value)
{
    if (FHorizontalBars == Value) {
        return;
    }
    FHorizontalBars = Value;
    // Bars swap their key and value axes with this setting, so their library objects are set up
    // anew. Lines and curves keep their axes.
    for (const auto& series : FSeries) {
        if (series->FKind == cskBar) {
            series->Rebuild();
        }
    }
    StructureChanged();
}

void TvbkChart::SetMarginLeft(int Value)
{
    // Prepare sets the margins on each pass, so no rebuilt layout is asked for.
    FMarginLeft = std::max(0, Value);
    Changed();
}

void TvbkChart::SetMarginRight(int Value)
{
    FMarginRight = std::max(0, Value);
    Changed();
}

QRect TvbkChart::PlotRect() const
{
    LayOut();
    return FImpl->Plot->axisRect()->rect();
}

// The rectangle includes the margins of the entry. It is empty while the legend is hidden and for
// a series that is not listed.
QRect TvbkChart::LegendItemRect(const TvbkChartSeries* Series) const
{
    LayOut();
    if (!FLegendVisible) {
        return {};
    }
    QCPLegend* legend = FImpl->Plot->legend;
    for (int i = 0; i < legend->itemCount(); ++i) {
        // The legend's title is an element of the same grid; the cast gives null for it.
        const auto* item = dynamic_cast<const TvbkChartLegendItem*>(legend->item(i));
        if (item != nullptr && item->Series == Series) {
            return item->outerRect();
        }
    }
    return {};
}

QRect TvbkChart::LegendCheckBoxRect(const TvbkChartSeries* Series) const
{
    LayOut();
    if (!FLegendVisible || !FLegendCheckBoxes) {
        return {};
    }
    QCPLegend* legend = FImpl->Plot->legend;
    for (int i = 0; i < legend->itemCount(); ++i) {
        const auto* item = dynamic_cast<const TvbkChartLegendItem*>(legend->item(i));
        if (item != nullptr && item->Series == Series) {
            return item->CheckRect();
        }
    }
    return {};
}

void TvbkChart::LegendClicked(const QPoint& At)
{
    if (!FLegendVisible || !FLegendCheckBoxes) {
        return;
    }
    LayOut();
    QCPLegend* legend = FImpl->Plot->legend;
    for (int i = 0; i < legend->itemCount(); ++i) {
        auto* item = dynamic_cast<TvbkChartLegendItem*>(legend->item(i));
        // The whole entry reacts, its symbol and title as well as the box.
        if (item != nullptr && item->outerRect().contains(At)) {
            TvbkChartSeries* series = item->Series;
            series->SetActive(!series->Active());
            if (OnLegendCheck) {
                OnLegendCheck(this, series);
            }
            // The search ends here, because the switch and the handler may have changed the series
            // and with them the legend being searched.
            return;
        }
    }
}

TvbkChartAnnotation* TvbkChart::AddAnnotation()
{
    FAnnotations.push_back(std::unique_ptr<TvbkChartAnnotation>(new TvbkChartAnnotation(*this)));
    auto* item = new QCPItemText(FImpl->Plot);
    item->setClipToAxisRect(false);
    // Coordinates are shares of the axis rectangle, with 0, 0 at its upper left corner, so the
    // text keeps its place when the chart is resized or the ranges change.
    item->position->setType(QCPItemPosition::ptAxisRectRatio);
    item->position->setCoords(0.0, 0.0);
    item->setPositionAlignment(Qt::AlignLeft | Qt::AlignTop);
    item->setTextAlignment(Qt::AlignLeft | Qt::AlignTop);
    item->setPadding(QMargins(6, 4, 6, 4));
    item->position->setAxisRect(FImpl->Plot->axisRect());
    item->setLayer(QStringLiteral("legend"));
    item->setVisible(false);
    FImpl->Annotations.push_back(item);
    StructureChanged();
    return FAnnotations.back().get();
}

TvbkChartAnnotation* TvbkChart::Annotation(int Index) const
{
    return ItemAt(FAnnotations, Index, "Annotation");
}

QRect TvbkChart::AnnotationRect(const TvbkChartAnnotation* Annotation) const
{
    LayOut();
    for (std::size_t i = 0; i < FAnnotations.size(); ++i) {
        if (FAnnotations[i].get() != Annotation) {
            continue;
        }
        if (!Annotation->Active() || Annotation->Text().isEmpty()) {
            return {};
        }
        const QCPItemText* item = FImpl->Annotations[i];
        // The item is aligned by its upper left corner, so its position is that corner, and adding
        // the padding leads to the text itself.
        const QPoint at = item->position->pixelPosition().toPoint();
        const QFontMetrics metrics(item->font());
        const QRect text = metrics.boundingRect(QRect(), Qt::TextDontClip | Qt::AlignLeft, item->text());
        const QMargins pad = item->padding();
        return {at.x() + pad.left(), at.y() + pad.top(), text.width(), text.height()};
    }
    return {};
}

TvbkChartCursor* TvbkChart::AddCursor()
{
    FCursors.push_back(std::unique_ptr<TvbkChartCursor>(new TvbkChartCursor(*this)));
    auto* line = new QCPItemLine(FImpl->Plot);
    line->setLayer(MarksLayer);
    line->setClipToAxisRect(true);
    // A line on whole pixels in the cursor's own colour.
    line->setAntialiased(false);
    for (QCPItemPosition* end : {line->start, line->end}) {
        end->setAxes(FImpl->Plot->xAxis, FImpl->Plot->yAxis);
        end->setAxisRect(FImpl->Plot->axisRect());
        // Across, the ends follow the x value; up and down they are shares of the plot's height.
        // The line thus spans the plot from top to bottom whatever the vertical range is.
        end->setTypeX(QCPItemPosition::ptPlotCoords);
        end->setTypeY(QCPItemPosition::ptAxisRectRatio);
    }
    line->setVisible(false);
    FImpl->Cursors.push_back(line);
    // Without tracking, Qt reports mouse moves only while a button is held.
    FImpl->Plot->setMouseTracking(true);
    Changed();
    return FCursors.back().get();
}

TvbkChartCursor* TvbkChart::Cursor(int Index) const
{
    return ItemAt(FCursors, Index, "Cursor");
}

void TvbkChart::MouseMoved(const QPoint& At)
{
    QCPAxisRect* axisRect = FImpl->Plot->axisRect();
    if (FCursors.empty() || !axisRect->rect().contains(At)) {
        return;
    }
    // Converted once with the range of the present layout, so the active cursors all move to the
    // same value.
    const double value = FImpl->Plot->xAxis->pixelToCoord(At.x());
    for (const auto& cursor : FCursors) {
        if (!cursor->Active()) {
            continue;
        }
        cursor->FXValue = value;
        Changed();
        if (cursor->OnChange) {
            cursor->OnChange(cursor.get());
        }
    }
}

// The pointers lead into the chart's own parts and end with them, so the list has to be fetched
// again after series are added or removed. The fonts of annotations are not in it.
std::vector<TvbkChartFont*> TvbkChart::Fonts()
{
    std::vector<TvbkChartFont*> fonts;
    for (TvbkChartAxis* axis : {FBottomAxis.get(), FLeftAxis.get(), FRightAxis.get()}) {
        fonts.push_back(&axis->LabelsFont());
        fonts.push_back(&axis->TitleFont());
    }
    fonts.push_back(&FootFont());
    fonts.push_back(&SubFootFont());
    fonts.push_back(&TitleFont());
    fonts.push_back(&SubTitleFont());
    fonts.push_back(&LegendFont());
    fonts.push_back(&LegendTitleFont());
    for (const auto& series : FSeries) {
        fonts.push_back(&series->MarksFont());
    }
    return fonts;
}

void TvbkChart::RaiseAfterDrawError() const
{
    if (FImpl->AfterDrawError) {
        std::exception_ptr error = FImpl->AfterDrawError;
        // Forgotten before it is raised, so that one failure is reported once and not again by the
        // next drawing.
        FImpl->AfterDrawError = nullptr;
        std::rethrow_exception(error);
    }
}

void TvbkChart::BeforeDraw() const
{
    if (OnBeforeDrawChart) {
        OnBeforeDrawChart(const_cast<TvbkChart*>(this));
    }
}

QImage TvbkChart::ToImage(const QSize& Size) const
{
    BeforeDraw();
    const int width = std::max(1, Size.width());
    const int height = std::max(1, Size.height());
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    TvbkChartPlot* plot = FImpl->Plot;
    const QRect oldViewport = plot->viewport();
    // Prepare reads the size from the viewport for wrapping, offsets and label spacing, so the
    // picture's size has to be set before it runs.
    plot->setViewport(QRect(0, 0, width, height));
    Prepare();
    {
        QCPPainter painter(&image);
        plot->toPainter(&painter, width, height);
    }
    plot->setViewport(oldViewport);
    // The surface was laid out for the picture: lay it out for the widget
    // again at its next paint.
    plot->Dirty = true;
    plot->update();
    // Raised after the viewport is back and the repaint is asked for, so a failing handler does
    // not leave the widget laid out for the picture.
    RaiseAfterDrawError();
    return image;
}

void TvbkChart::Draw(QPainter& Painter, const QRect& Rect) const
{
    if (Rect.width() <= 0 || Rect.height() <= 0) {
        return;
    }
    // Goes through a picture of the size of Rect, so the target receives pixels and not lines, a
    // PDF or printer page included.
    Painter.drawImage(Rect, ToImage(Rect.size()));
}

void TvbkChart::SaveToPng(const QString& FileName, const QSize& Size) const
{
    if (!ToImage(Size).save(FileName, "PNG")) {
        throw EvbkChartError("Cannot write the picture file \"" + FileName.toStdString() + "\"");
    }
}

void TvbkChart::SaveToPdf(const QString& FileName, const QSize& Size) const
{
    BeforeDraw();
    const int width = std::max(1, Size.width());
    const int height = std::max(1, Size.height());
    {
        // Not even an empty file where the folder refuses it.
        QFile probe(FileName);
        // Opening for writing creates the file or empties an existing one. The probe closes at the
        // end of its block, before the writer opens the same name.
        if (!probe.open(QIODevice::WriteOnly)) {
            throw EvbkChartError("Cannot write the PDF file \"" + FileName.toStdString() + "\"");
        }
    }
    QPdfWriter writer(FileName);
    // A pixel of the chart is 1/96 inch on the page.
    writer.setResolution(96);
    // Pixels to points of 1/72 inch: a chart 960 pixels wide becomes a page of 720 points, 10
    // inches.
    writer.setPageSize(QPageSize(QSizeF(width * 72.0 / 96.0, height * 72.0 / 96.0), QPageSize::Point));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    TvbkChartPlot* plot = FImpl->Plot;
    const QRect oldViewport = plot->viewport();
    plot->setViewport(QRect(0, 0, width, height));
    Prepare();
    bool drawn = false;
    {
        QCPPainter painter(&writer);
        // The painter stays inactive when the writer cannot begin its page. The error waits until
        // the surface is restored.
        if (painter.isActive()) {
            plot->toPainter(&painter, width, height);
            drawn = true;
        }
    }
    plot->setViewport(oldViewport);
    plot->Dirty = true;
    plot->update();
    RaiseAfterDrawError();
    if (!drawn) {
        throw EvbkChartError("Cannot write the PDF file \"" + FileName.toStdString() + "\"");
    }
}

void TvbkChart::resizeEvent(QResizeEvent* Event)
{
    vbkEventBoundary(this, [&] {
        QWidget::resizeEvent(Event);
        FImpl->Plot->setGeometry(rect());
    });
}

// Enough for what Prepare sets on each pass, such as ranges, axis titles, cursors and visibility.
// Several calls before the next paint lead to one drawing, as Qt merges the update requests.
void TvbkChart::Changed()
{
    FImpl->Plot->Dirty = true;
    FImpl->Plot->update();
}

// Needed for what Prepare rebuilds on request alone: titles, legend, the stacking of bars and
// annotations. With Changed instead, the old state of these would stay on the screen.
void TvbkChart::StructureChanged()
{
    FImpl->StructureDirty = true;
    Changed();
}

// The smallest distance between neighbouring x values of the visible bars. Values 1, 1, 2 and 4
// have distances 0, 1 and 2 and give 1. Zero comes from several series sharing a category and is
// passed over. With one category or none the width is 1.
double TvbkChart::BarCategoryWidth() const
{
    std::vector<double> keys;
    for (const auto& series : FSeries) {
        if (series->Kind() != cskBar || !series->Active() || !series->OnChart()) {
            continue;
        }
        for (const auto& p : series->FPoints) {
            if (!p.Null && std::isfinite(p.X)) {
                keys.push_back(p.X);
            }
        }
    }
    std::sort(keys.begin(), keys.end());
    double width = 0.0;
    for (std::size_t i = 1; i < keys.size(); ++i) {
        const double gap = keys[i] - keys[i - 1];
        if (gap > 0.0 && (width == 0.0 || gap < width)) {
            width = gap;
        }
    }
    return width > 0.0 ? width : 1.0;
}

// Returns false and leaves AMin and AMax untouched when no visible series has a value on that
// axis.
bool TvbkChart::DataRange(TvbkChartAxis::TKind Kind, double& AMin, double& AMax) const
{
    bool any = false;
    const auto take = [&](double Low, double High) {
        AMin = any ? std::min(AMin, Low) : Low;
        AMax = any ? std::max(AMax, High) : High;
        any = true;
    };
    // The stacks of the bars per group and category: the sums above and
    // below zero.
    std::map<std::pair<int, double>, std::pair<double, double>> stacks;
    for (std::size_t index = 0; index < FSeries.size(); ++index) {
        const auto& series = FSeries[index];
        if (!series->Active() || !series->OnChart()) {
            continue;
        }
        const bool bar = series->Kind() == cskBar;
        // The axes of the series' x and y values.
        const bool lying = bar && FHorizontalBars;
        const TvbkChartAxis::TKind xAxis = lying ? TvbkChartAxis::akLeft : TvbkChartAxis::akBottom;
        const TvbkChartAxis::TKind yAxis =
            lying ? TvbkChartAxis::akBottom
                  : (series->VertAxis() == cvaRight ? TvbkChartAxis::akRight : TvbkChartAxis::akLeft);
        if (Kind == xAxis) {
            double low = 0.0;
            double high = 0.0;
            bool found = false;
            for (const auto& p : series->FPoints) {
                if (p.Null || !std::isfinite(p.X)) {
                    continue;
                }
                low = found ? std::min(low, p.X) : p.X;
                high = found ? std::max(high, p.X) : p.X;
                found = true;
            }
            if (found) {
                // Bars reach half a category beyond their x value: months 1 to 12 need a range of
                // 0.5 to 12.5.
                const double half = bar ? 0.5 * BarCategoryWidth() : 0.0;
                take(low - half, high + half);
            }
            continue;
        }
        if (Kind != yAxis) {
            continue;
        }
        if (!bar) {
            double low = 0.0;
            double high = 0.0;
            if (series->MinMaxY(low, high)) {
                take(low, high);
            }
            continue;
        }
        for (const auto& p : series->FPoints) {
            if (p.Null || !std::isfinite(p.Y)) {
                continue;
            }
            // An unstacked series is a stack of its own.
            const int stack = series->Stacked() ? series->StackGroup() : -1 - static_cast<int>(index);
            auto& sums = stacks[{stack, p.X}];
            (p.Y >= 0.0 ? sums.first : sums.second) += p.Y;
        }
    }
    for (const auto& [where, sums] : stacks) {
        // Bars grow from zero, so zero belongs to the range. Stacked values of 3 and 4 give 0 to
        // 7, and a further -2 in the same stack extends this to -2.
        take(std::min(0.0, sums.second), std::max(0.0, sums.first));
    }
    return any;
}

// The order matters: the structure decides which elements take up room, the ranges decide the tick
// labels, and the layout needs both. The pixel offsets can be worked out only once the plot has
// its size, and they change the ranges again.
void TvbkChart::Prepare() const
{
    TvbkChartPlot* plot = FImpl->Plot;
    plot->plotLayout()->setMargins(QMargins(FMarginLeft, 0, FMarginRight, 0));
    if (FImpl->StructureDirty) {
        FImpl->StructureDirty = false;
        // Titles, the plot with its legend, feet.
        QCPLayoutGrid* layout = plot->plotLayout();
        const auto takeFrom = [](QCPLayoutGrid* Layout, QCPLayoutElement* Element) {
            // An element that stands elsewhere or nowhere is left alone, so the helper can be
            // called without knowing where the last pass put it.
            if (Element != nullptr && Element->layout() == Layout) {
                Layout->take(Element);
            }
        };
        for (QCPTextElement* text : FImpl->Texts) {
            takeFrom(layout, text);
        }
        takeFrom(layout, FImpl->Middle);
        layout->simplify();
        for (int i = 0; i < 4; ++i) {
            QCPTextElement* text = FImpl->Texts[i];
            text->setText(FTexts[i]);
            text->setFont(FTextFonts[i]->Font());
            // A text without a row is still registered with the surface and would be drawn, so it
            // has to be hidden as well.
            text->setVisible(!FTexts[i].isEmpty());
        }
        int row = 0;
        const auto addRow = [&](QCPLayoutElement* Element, double Stretch) {
            layout->addElement(row, 0, Element);
            layout->setRowStretchFactor(row, Stretch);
            ++row;
        };
        for (int i : {0, 1}) {
            if (!FTexts[i].isEmpty()) {
                addRow(FImpl->Texts[i], 0.001);
            }
        }
        addRow(FImpl->Middle, 1.0);
        for (int i : {2, 3}) {
            if (!FTexts[i].isEmpty()) {
                addRow(FImpl->Texts[i], 0.001);
            }
        }

        // The legend in a column of its own beside the plot, its entries one
        // below the other from the top, or in a row of its own above or
        // below it, its entries side by side (WrapLegend).
        QCPLegend* legend = plot->legend;
        QCPAxisRect* axisRect = plot->axisRect();
        takeFrom(FImpl->Middle, FImpl->LegendColumn);
        takeFrom(FImpl->Middle, FImpl->LegendRow);
        takeFrom(FImpl->Middle, axisRect);
        FImpl->Middle->simplify();
        takeFrom(FImpl->LegendColumn, legend);
        takeFrom(FImpl->LegendRow, legend);
        const bool across = FLegendAlignment == claTop || FLegendAlignment == claBottom;
        if (across) {
            FImpl->LegendRow->addElement(0, 1, legend);
        } else {
            FImpl->LegendColumn->addElement(0, 0, legend);
        }
        FImpl->LegendWrap = 0;
        DropLegendItems();
        if (FImpl->LegendTitle != nullptr) {
            takeFrom(legend, FImpl->LegendTitle);
            // Made anew when there is a title, so that its text and font need no update of their
            // own.
            delete FImpl->LegendTitle;
            FImpl->LegendTitle = nullptr;
            legend->simplify();
        }
        legend->setFont(FLegendFont.Font());
        legend->setVisible(FLegendVisible);
        if (!FLegendVisible) {
            FImpl->Middle->addElement(0, 0, axisRect);
        } else {
            QCPLayoutGrid* place = across ? FImpl->LegendRow : FImpl->LegendColumn;
            // On the left or above the plot the legend comes first in the grid, otherwise the plot
            // does.
            const bool first = FLegendAlignment == claLeft || FLegendAlignment == claTop;
            QCPLayoutElement* elements[2] = {first ? static_cast<QCPLayoutElement*>(place) : axisRect,
                                             first ? static_cast<QCPLayoutElement*>(axisRect) : place};
            for (int i = 0; i < 2; ++i) {
                // One above the other the elements take rows 0 and 1, side by side they take
                // columns 0 and 1.
                FImpl->Middle->addElement(across ? i : 0, across ? 0 : i, elements[i]);
            }
            const QList<double> stretch = first ? QList<double>{0.001, 1.0} : QList<double>{1.0, 0.001};
            if (across) {
                FImpl->Middle->setRowStretchFactors(stretch);
            } else {
                FImpl->Middle->setColumnStretchFactors(stretch);
            }
            if (!FLegendTitle.isEmpty()) {
                FImpl->LegendTitle = new QCPTextElement(plot, FLegendTitle, FLegendTitleFont.Font());
                // Put on the legend's layer, so that the title is drawn together with the legend.
                FImpl->LegendTitle->setLayer(legend->layer());
                legend->addElement(FImpl->LegendTitle);
            }
            for (TvbkChartSeries* series : LegendSeries()) {
                auto* item = new TvbkChartLegendItem(legend, series, FLegendCheckBoxes);
                item->setFont(FLegendFont.Font());
                if (across) {
                    // Placed by WrapLegend.
                    FImpl->LegendItems.push_back(item);
                } else {
                    legend->addItem(item);
                }
            }
        }

        // The bars: each stack group one column of every category, the
        // groups side by side, the active bars of a stacked group on top
        // of each other in their order.
        std::vector<int> groups;
        std::map<int, QCPBars*> topOfGroup;
        FImpl->BarsGroup->clear();
        for (const auto& series : FSeries) {
            TvbkChartBars* bars = series->FImpl->Bars;
            if (bars == nullptr) {
                continue;
            }
            // The bars are released from their old stacks before new ones are built; a series that
            // is now hidden would otherwise still carry others.
            bars->moveAbove(nullptr);
        }
        int columns = 0;
        for (const auto& series : FSeries) {
            TvbkChartBars* bars = series->FImpl->Bars;
            if (bars == nullptr || !series->Active() || !series->OnChart()) {
                continue;
            }
            // A stacked series goes on top of the last visible bars of its group; anything else
            // opens a new column. With A and B stacked in one group and C in another there are two
            // columns.
            const auto below = topOfGroup.find(series->StackGroup());
            if (series->Stacked() && below != topOfGroup.end()) {
                bars->moveAbove(below->second);
            } else {
                ++columns;
            }
            topOfGroup[series->StackGroup()] = bars;
            FImpl->BarsGroup->append(bars);
        }
        const double category = BarCategoryWidth();
        for (const auto& series : FSeries) {
            if (series->FImpl->Bars != nullptr) {
                // Two columns in categories 1 apart get bars 0.4 wide, 0.8 being shared between
                // them.
                series->FImpl->Bars->setWidth(BarsShare * category / std::max(1, columns));
            }
        }
        for (std::size_t i = 0; i < FAnnotations.size(); ++i) {
            const TvbkChartAnnotation& annotation = *FAnnotations[i];
            QCPItemText* item = FImpl->Annotations[i];
            item->setText(annotation.Text());
            item->setFont(annotation.FFont.Font());
            item->setColor(vbkToQColor(annotation.TextColor()));
            item->setVisible(annotation.Active() && !annotation.Text().isEmpty());
        }
    }
    // Outside the part done on request, because a moving cursor asks for a repaint and not for a
    // new structure.
    for (std::size_t i = 0; i < FCursors.size(); ++i) {
        const TvbkChartCursor& cursor = *FCursors[i];
        QCPItemLine* line = FImpl->Cursors[i];
        line->start->setCoords(cursor.XValue(), 0.0);
        line->end->setCoords(cursor.XValue(), 1.0);
        line->setPen(QPen(vbkToQColor(cursor.Color())));
        line->setVisible(cursor.Active());
    }
    // Before the layout below, as the number of rows decides how much height the legend takes from
    // the plot.
    WrapLegend();

    // The points.
    for (const auto& series : FSeries) {
        TvbkChartSeries::TImpl& impl = *series->FImpl;
        QCPAbstractPlottable* plottable = impl.Plottable();
        plottable->setVisible(series->Active() && series->OnChart());
        if (!impl.DataDirty) {
            continue;
        }
        impl.DataDirty = false;
        const auto& points = series->FPoints;
        if (impl.Graph != nullptr) {
            QVector<QCPGraphData> data(static_cast<qsizetype>(points.size()));
            std::vector<QColor> colors;
            for (std::size_t i = 0; i < points.size(); ++i) {
                // The library interrupts a line at NaN, which turns the point into a visible gap
                // instead of joining its neighbours.
                const double y = points[i].Null ? std::numeric_limits<double>::quiet_NaN() : points[i].Y;
                data[static_cast<qsizetype>(i)] = QCPGraphData(points[i].X, y);
                if (!points[i].Null && std::isfinite(points[i].X)) {
                    const TColor c = i < series->FPointColors.size() ? series->FPointColors[i] : TColor(-1);
                    colors.push_back(vbkToQColor(c == TColor(-1) ? series->Color() : c));
                }
            }
            // The second argument promises sorted points and spares the library a sort. SetPoints
            // and Insert keep lines in the order of x for this.
            impl.Graph->data()->set(data, true);
            impl.Graph->Markers.Colors = std::move(colors);
        } else if (impl.Curve != nullptr) {
            QVector<QCPCurveData> data;
            data.reserve(static_cast<qsizetype>(points.size()));
            std::vector<QColor> colors;
            for (std::size_t i = 0; i < points.size(); ++i) {
                if (points[i].Null) {
                    continue;
                }
                // The running number is the curve's parameter and keeps the points in the order
                // given, even where x goes back. Gaps are left out, so the curve joins the points
                // on either side.
                data.push_back(QCPCurveData(static_cast<double>(data.size()), points[i].X, points[i].Y));
                const TColor c = i < series->FPointColors.size() ? series->FPointColors[i] : TColor(-1);
                colors.push_back(vbkToQColor(c == TColor(-1) ? series->Color() : c));
            }
            impl.Curve->data()->set(data, true);
            impl.Curve->Markers.Colors = std::move(colors);
        } else {
            QVector<QCPBarsData> data;
            data.reserve(static_cast<qsizetype>(points.size()));
            for (const auto& p : points) {
                if (!p.Null && std::isfinite(p.X)) {
                    data.push_back(QCPBarsData(p.X, p.Y));
                }
            }
            impl.Bars->data()->set(data, true);
        }
    }

    // The axes: the right one only with a series on it; category labels
    // on the bottom axis from the first series that has them.
    bool right = false;
    const TvbkChartSeries* labelled = nullptr;
    for (const auto& series : FSeries) {
        if (!series->OnChart()) {
            continue;
        }
        const bool lying = series->Kind() == cskBar && FHorizontalBars;
        // Lying bars have their values on the bottom axis, so one of them does not bring up the
        // right axis whatever its setting is.
        right = right || (series->VertAxis() == cvaRight && !lying);
        if (labelled == nullptr && !series->FLabels.empty()) {
            labelled = series.get();
        }
    }
    plot->yAxis2->setVisible(right);
    // The axis of the category labels: the left one for lying bars.
    const bool labelsLeft = labelled != nullptr && labelled->Kind() == cskBar && FHorizontalBars;
    struct TApplied {
        const TvbkChartAxis* From;
        QCPAxis* To;
        TvbkChartAxis::TRange Range;
    };
    std::vector<TApplied> applied = {{FBottomAxis.get(), plot->xAxis, {}},
                                     {FLeftAxis.get(), plot->yAxis, {}},
                                     {FRightAxis.get(), plot->yAxis2, {}}};
    for (TApplied& a : applied) {
        const TvbkChartAxis& from = *a.From;
        QCPAxis* to = a.To;
        to->setLabel(from.FTitle);
        to->setLabelFont(from.FTitleFont.Font());
        to->setTickLabelFont(from.FLabelsFont.Font());
        to->grid()->setVisible(from.FGridVisible);
        to->setTickLabels(from.FLabelsVisible);
        TvbkChartAxis::TRange range = from.Range();
        // Two fixed limits may be equal, but an axis needs some length: 5 to 5 is shown as 4.5 to
        // 5.5.
        if (!(range.Max > range.Min)) {
            range = TvbkChartAxis::Widened(range.Min);
        }
        a.Range = range;
        to->setRange(range.Min, range.Max);
        TvbkChartTicker& ticker = TickerOf(to);
        ticker.Increment = from.FIncrement;
        ticker.Origin = range.Min;
        ticker.DateTime = from.FDateTime;
        ticker.DateTimeFormat = from.FDateTimeFormat;
        // The ticker lives as long as its axis, so labels of an earlier pass would stay.
        ticker.Labels.clear();
        const bool labelAxis = labelsLeft ? from.FKind == TvbkChartAxis::akLeft : from.Horizontal();
        if (labelAxis && labelled != nullptr && !from.FDateTime) {
            for (std::size_t i = 0; i < labelled->FPoints.size(); ++i) {
                // Labels and points run side by side, as Insert keeps both lists equally long once
                // one label is set. Where two points round to the same whole x, the first label
                // stays.
                ticker.Labels.emplace(std::llround(labelled->FPoints[i].X), labelled->FLabels[i]);
            }
        }
    }
    // The offsets in pixels of the laid-out plot.
    plot->LayoutNow();
    bool offsets = false;
    for (TApplied& a : applied) {
        const int low = a.From->FMinimumOffset;
        const int high = a.From->FMaximumOffset;
        if (low == 0 && high == 0) {
            continue;
        }
        const QRect axisRect = plot->axisRect()->rect();
        const int length = a.From->Horizontal() ? axisRect.width() : axisRect.height();
        // Without at least a few pixels between the offsets the division below would give a
        // senseless scale or divide by zero.
        if (length <= low + high + 1) {
            continue;
        }
        // A range of 0 to 100 on 220 pixels with 10 pixels at either end leaves 200, thus 0.5 a
        // pixel, and the axis is set to -5 to 105. The data then starts and ends 10 pixels inside
        // the edge.
        const double perPixel = (a.Range.Max - a.Range.Min) / (length - low - high);
        a.To->setRange(a.Range.Min - low * perPixel, a.Range.Max + high * perPixel);
        offsets = true;
    }
    if (offsets) {
        // The widened ranges can bring other tick labels, whose room changes the size of the plot.
        plot->LayoutNow();
    }
    // Tick labels spaced for the axes of the previous layout: once more for
    // these.
    for (QCPAxis* axis : {plot->xAxis, plot->yAxis, plot->yAxis2}) {
        if (TickerOf(axis).SpacedForAnotherLength()) {
            // One pass lays out all the axes, so the first that needs it ends the search.
            plot->LayoutNow();
            break;
        }
    }
}

void TvbkChart::WrapLegend() const
{
    if (!FLegendVisible || (FLegendAlignment != claTop && FLegendAlignment != claBottom)) {
        return;
    }
    QCPLegend* legend = FImpl->Plot->legend;
    const std::vector<TvbkChartLegendItem*>& items = FImpl->LegendItems;
    // Starts at 1, which keeps the divisor below above zero when there are no entries.
    int widest = 1;
    for (const TvbkChartLegendItem* item : items) {
        widest = std::max(widest, item->OuterSize().width());
    }
    const QMargins outer = FImpl->LegendRow->margins();
    const QMargins inner = legend->margins();
    // The legend's frame takes a pixel on each side.
    const int room = FImpl->Plot->viewport().width() - outer.left() - outer.right() - inner.left() - inner.right() - 2;
    const int spacing = legend->columnSpacing();
    const int count = std::max(1, static_cast<int>(items.size()));
    // n columns need n widths and n - 1 spacings, hence one spacing more on both sides of the
    // division. With 300 pixels, entries of 90 and a spacing of 5, 305 / 95 gives 3. A legend that
    // is too narrow still gets one column.
    const int columns = std::clamp((room + spacing) / (widest + spacing), 1, count);
    // Each preparation passes here; as long as the number of columns stays the same, the placed
    // entries are left where they are.
    if (columns == FImpl->LegendWrap) {
        return;
    }
    FImpl->LegendWrap = columns;
    // All are taken out before any is placed, so that no entry lands in a cell another still
    // holds.
    for (TvbkChartLegendItem* item : items) {
        if (item->layout() == legend) {
            legend->take(item);
        }
    }
    legend->simplify();
    const int top = FImpl->LegendTitle != nullptr ? 1 : 0;
    for (std::size_t i = 0; i < items.size(); ++i) {
        const int index = static_cast<int>(i);
        // Row by row: with five entries in three columns the fourth starts the second row. A title
        // takes row 0 and moves the entries down by one.
        legend->addElement(top + index / columns, index % columns, items[i]);
    }
}

void TvbkChart::LayOut() const
{
    if (FImpl->Drawing) {
        // Laid out for the drawing that OnAfterDraw paints over.
        return;
    }
    TvbkChartPlot* plot = FImpl->Plot;
    // A chart not shown yet gets its resize events only when shown.
    if (plot->geometry() != rect()) {
        plot->setGeometry(rect());
    }
    // The geometry queries are meant for the widget, so the viewport has to be the widget's own
    // and not that of a picture.
    if (plot->viewport() != plot->rect()) {
        plot->setViewport(plot->rect());
    }
    Prepare();
    // The ranges may have changed without a drawing, so the pixels on the surface can no longer be
    // relied on.
    plot->Dirty = true;
    plot->update();
}

// ----------------------------------------------------------------- axis

TvbkChartAxis::TvbkChartAxis(TvbkChart& Chart, TKind Kind)
    : FChart(Chart), FKind(Kind), FLabelsFont(Chart, DefaultChartFont()), FTitleFont(Chart, DefaultChartFont())
{
}

QString TvbkChartAxis::Title() const
{
    return FTitle;
}

void TvbkChartAxis::SetTitle(const QString& Value)
{
    FTitle = Value;
    FChart.Changed();
}

// Makes a range from one value, a tenth of its size to each side: 50 gives 45 to 55 and -20 gives
// -22 to -18. Zero has no size of its own and gives -1 to 1.
TvbkChartAxis::TRange TvbkChartAxis::Widened(double Value)
{
    const double pad = Value == 0.0 ? 1.0 : std::abs(Value) * 0.1;
    return {Value - pad, Value + pad};
}

TvbkChartAxis::TRange TvbkChartAxis::Range() const
{
    double dataMin = 0.0;
    double dataMax = 0.0;
    // The points are searched only when an end is automatic, as this runs through every visible
    // series.
    const bool found = (FAutomaticMinimum || FAutomaticMaximum) && FChart.DataRange(FKind, dataMin, dataMax);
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
        // With the minimum fixed at 10 and the highest value at 8, the top becomes 11, so the
        // range does not turn round. Without data it lies 1 above the minimum.
        const double top = found ? dataMax : FMinimum + 1.0;
        return {FMinimum, top > FMinimum ? top : Widened(FMinimum).Max};
    }
    // The mirror case: a maximum fixed at 10 with data from 12 upwards gives a bottom of 9.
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
    // Compared with the other end only when that one is fixed too; an automatic maximum gives way.
    // Equal limits are allowed.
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

// Sets both ends in one step. Going from a fixed 0 to 10 to 20 to 30 with SetMinimum first would
// raise, because 20 lies above the old maximum. Nothing is changed when a check fails.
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
        // Switching off freezes the range as it is now. It has to be read before the flags change,
        // since Range goes by them.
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
    // An end that was fixed already keeps its value; just an automatic one is frozen where the
    // data has put it.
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

void TvbkChartAxis::SetIncrement(double Value)
{
    // Zero is allowed and hands the choice of ticks back to the category labels or the library.
    if (!std::isfinite(Value) || Value < 0.0) {
        throw EvbkChartError("An axis increment must be a finite number of at least 0");
    }
    FIncrement = Value;
    FChart.Changed();
}

void TvbkChartAxis::SetMinimumOffset(int Value)
{
    // In pixels, not in axis values. Prepare turns it into a wider range once the size of the plot
    // is known, while Minimum goes on reporting the range without it.
    FMinimumOffset = Value;
    FChart.Changed();
}

void TvbkChartAxis::SetMaximumOffset(int Value)
{
    FMaximumOffset = Value;
    FChart.Changed();
}

void TvbkChartAxis::SetGridVisible(bool Value)
{
    FGridVisible = Value;
    FChart.Changed();
}

void TvbkChartAxis::SetLabelsVisible(bool Value)
{
    FLabelsVisible = Value;
    FChart.Changed();
}

void TvbkChartAxis::SetDateTime(bool Value)
{
    // The values then count as day serials, and category labels are not used on this axis.
    FDateTime = Value;
    FChart.Changed();
}

void TvbkChartAxis::SetDateTimeFormat(const QString& Value)
{
    FDateTimeFormat = Value;
    FChart.Changed();
}

namespace {

QCPAxis* LibraryAxis(QCustomPlot* Plot, bool Horizontal, bool Right)
{
    return Horizontal ? Plot->xAxis : (Right ? Plot->yAxis2 : Plot->yAxis);
}

}  // namespace

std::vector<QString> TvbkChartAxis::TickLabels() const
{
    FChart.LayOut();
    const QCPAxis* axis = LibraryAxis(FChart.FImpl->Plot, Horizontal(), FKind == akRight);
    const QVector<double> ticks = axis->tickVector();
    const QVector<QString> labels = axis->tickVectorLabels();
    std::vector<QString> texts;
    for (qsizetype i = 0; i < labels.size() && i < ticks.size(); ++i) {
        texts.push_back(labels[i]);
    }
    return texts;
}

int TvbkChartAxis::CalcPosValue(double Value) const
{
    // Each call prepares the whole chart, unless it comes from the after-draw handler, so the
    // result fits the present data and size. The pixel offsets are part of it.
    FChart.LayOut();
    const QCPAxis* axis = LibraryAxis(FChart.FImpl->Plot, Horizontal(), FKind == akRight);
    return static_cast<int>(std::lround(axis->coordToPixel(Value)));
}

double TvbkChartAxis::CalcPosPoint(int Pixel) const
{
    FChart.LayOut();
    const QCPAxis* axis = LibraryAxis(FChart.FImpl->Plot, Horizontal(), FKind == akRight);
    return axis->pixelToCoord(Pixel);
}

// --------------------------------------------------------------- cursor

TvbkChartCursor::TvbkChartCursor(TvbkChart& Chart) : FChart(Chart), FColor(clBlack) {}

void TvbkChartCursor::SetActive(bool Value)
{
    FActive = Value;
    FChart.Changed();
}

void TvbkChartCursor::SetXValue(double Value)
{
    // OnChange is not called from here; it tells of moves by the mouse.
    if (!std::isfinite(Value)) {
        throw EvbkChartError("A cursor's value must be a finite number");
    }
    FXValue = Value;
    FChart.Changed();
}

void TvbkChartCursor::SetColor(TColor Value)
{
    FColor = Value;
    FChart.Changed();
}

// ----------------------------------------------------------- annotation

TvbkChartAnnotation::TvbkChartAnnotation(TvbkChart& Chart)
    : FChart(Chart), FTextColor(clBlack), FFont(Chart, DefaultChartFont())
{
}

void TvbkChartAnnotation::SetText(const QString& Value)
{
    FText = Value;
    // Prepare copies text, colour, font and visibility in its structure part, so the annotation's
    // setters all ask for that and not for a plain repaint.
    FChart.StructureChanged();
}

void TvbkChartAnnotation::SetActive(bool Value)
{
    FActive = Value;
    FChart.StructureChanged();
}

void TvbkChartAnnotation::SetTextColor(TColor Value)
{
    FTextColor = Value;
    FChart.StructureChanged();
}

// --------------------------------------------------------------- series

TvbkChartSeries::TvbkChartSeries(TvbkChart& Chart, TvbkChartSeriesKind Kind, const QString& Title,
                                 TColor Color)
    : FChart(Chart),
      FKind(Kind),
      FTitle(Title),
      FColor(Color),
      FMarksFont(new TvbkChartFont(Chart, DefaultChartFont())),
      FImpl(std::make_unique<TImpl>())
{
    // Makes the library object at once, so the chart's surface has to exist before a series is
    // added.
    Rebuild();
}

TvbkChartSeries::~TvbkChartSeries()
{
    // The bars take themselves out of their group and their stack.
    FChart.FImpl->Plot->removePlottable(FImpl->Plottable());
}

// Makes the library object on the first call and copies the settings on each, so setters can call
// it as often as they like. The object is kept, and with it the points it already holds.
void TvbkChartSeries::Rebuild()
{
    QCustomPlot* plot = FChart.FImpl->Plot;
    QCPAxis* valueAxis = FVertAxis == cvaRight ? plot->yAxis2 : plot->yAxis;
    const QColor color = vbkToQColor(FColor);
    if (FKind == cskBar) {
        if (FImpl->Bars == nullptr) {
            FImpl->Bars = new TvbkChartBars(plot->xAxis, valueAxis);
            FImpl->Bars->setLayer(SeriesLayer);
            FImpl->Bars->setWidthType(QCPBars::wtPlotCoords);
            FImpl->Bars->setStackingGap(0);
            FImpl->Bars->setAntialiased(false);
        }
        // Lying bars: their categories up the left axis, their values along
        // the bottom one.
        FImpl->Bars->setKeyAxis(FChart.FHorizontalBars ? plot->yAxis : plot->xAxis);
        FImpl->Bars->setValueAxis(FChart.FHorizontalBars ? plot->xAxis : valueAxis);
        FImpl->Bars->setName(FTitle);
        FImpl->Bars->setPen(QPen(color.darker(140)));
        FImpl->Bars->setBrush(color);
        return;
    }
    if (FKind == cskCurve) {
        if (FImpl->Curve == nullptr) {
            FImpl->Curve = new TvbkChartCurve(plot->xAxis, valueAxis);
            FImpl->Curve->setLayer(SeriesLayer);
            FImpl->Curve->setAntialiased(false);
        }
        FImpl->Curve->setValueAxis(valueAxis);
        FImpl->Curve->setName(FTitle);
        QPen pen(color);
        pen.setWidth(std::max(1, FPenWidth));
        FImpl->Curve->setPen(pen);
        FImpl->Curve->Markers.Visible = FPointerVisible;
        FImpl->Curve->Markers.Size = FPointerSize;
        FImpl->Curve->Markers.Style = FPointerStyle;
        return;
    }
    if (FImpl->Graph == nullptr) {
        // The graph registers itself with the drawing surface, which owns it.
        FImpl->Graph = new TvbkChartGraph(plot->xAxis, valueAxis);
        FImpl->Graph->setLayer(SeriesLayer);
        // Lines on whole pixels, in the series' own colour.
        FImpl->Graph->setAntialiased(false);
    }
    FImpl->Graph->setValueAxis(valueAxis);
    FImpl->Graph->setName(FTitle);
    // A step line holds the value of a point until the next point and then jumps.
    FImpl->Graph->setLineStyle(FKind == cskStepLine ? QCPGraph::lsStepLeft : QCPGraph::lsLine);
    QPen pen(color);
    pen.setWidth(std::max(1, FPenWidth));
    FImpl->Graph->setPen(pen);
    FImpl->Graph->Markers.Visible = FPointerVisible;
    FImpl->Graph->Markers.Size = FPointerSize;
    FImpl->Graph->Markers.Style = FPointerStyle;
}

void TvbkChartSeries::Changed()
{
    // Marks this series alone for copying; the points of the others stay as they are in the
    // library.
    FImpl->DataDirty = true;
    FChart.Changed();
}

void TvbkChartSeries::SetKind(TvbkChartSeriesKind Value)
{
    // Bars, curves and lines are drawn by different library classes, and Rebuild does not exchange
    // an object once it is made. Plain lines and step lines share one class and can change into
    // each other.
    if ((Value == cskBar) != (FKind == cskBar)) {
        throw EvbkChartError("A bar series and a line series cannot change into each other");
    }
    if ((Value == cskCurve) != (FKind == cskCurve)) {
        throw EvbkChartError("A curve and a line series cannot change into each other");
    }
    FKind = Value;
    Rebuild();
    FChart.Changed();
}

void TvbkChartSeries::SetTitle(const QString& Value)
{
    FTitle = Value;
    Rebuild();
    FChart.StructureChanged();
}

void TvbkChartSeries::SetColor(TColor Value)
{
    FColor = Value;
    Rebuild();
    FChart.Changed();
}

void TvbkChartSeries::SetPenWidth(int Value)
{
    FPenWidth = std::max(1, Value);
    Rebuild();
    FChart.Changed();
}

void TvbkChartSeries::SetActive(bool Value)
{
    FActive = Value;
    // More than visibility hangs on it: the remaining bars are stacked anew and share out the
    // width among fewer or more columns.
    FChart.StructureChanged();
}

void TvbkChartSeries::SetVertAxis(TvbkChartVertAxis Value)
{
    FVertAxis = Value;
    Rebuild();
    FChart.StructureChanged();
}

void TvbkChartSeries::SetShowInLegend(bool Value)
{
    FShowInLegend = Value;
    FChart.StructureChanged();
}

void TvbkChartSeries::SetOnChart(bool Value)
{
    if (Value && !FOnChart) {
        // Joining the chart: the last series, drawn over the others.
        auto& list = FChart.FSeries;
        const auto self = std::find_if(list.begin(), list.end(), [this](const auto& S) { return S.get() == this; });
        if (self != list.end()) {
            // Moves this series to the end and keeps the order of the others: A, B, C becomes B,
            // C, A. The indices for Series shift with it.
            std::rotate(self, self + 1, list.end());
        }
        QCPAbstractPlottable* plottable = FImpl->Plottable();
        // Leaving the layer and coming back places the object last on it, so it is drawn over the
        // rest. The list order alone would not change that.
        plottable->setLayer(QStringLiteral("main"));
        plottable->setLayer(SeriesLayer);
    }
    FOnChart = Value;
    FChart.StructureChanged();
}

void TvbkChartSeries::SetStackGroup(int Value)
{
    FStackGroup = Value;
    FChart.StructureChanged();
}

void TvbkChartSeries::SetStacked(bool Value)
{
    FStacked = Value;
    FChart.StructureChanged();
}

void TvbkChartSeries::SetPoints(const std::vector<double>& X, const std::vector<double>& Y)
{
    if (X.size() != Y.size()) {
        throw EvbkChartError("A series needs as many x values (" + std::to_string(X.size()) +
                             ") as y values (" + std::to_string(Y.size()) + ")");
    }
    const std::size_t count = X.size();
    std::vector<TPoint> points(count);
    const auto point = [&](std::size_t I) {
        // A point with one value that is not finite becomes a gap and still counts as a point, so
        // indices match the input when no sorting is needed.
        return TPoint{X[I], Y[I], !std::isfinite(Y[I]) || !std::isfinite(X[I])};
    };
    if (FKind == cskCurve || std::is_sorted(X.begin(), X.end())) {
        for (std::size_t i = 0; i < count; ++i) {
            points[i] = point(i);
        }
    } else {
        // Points of equal time keep their order (a step up and down).
        std::vector<std::size_t> order(count);
        // The indices are sorted and not the values, because x and y come in two separate lists
        // that have to move together.
        std::iota(order.begin(), order.end(), std::size_t{0});
        std::stable_sort(order.begin(), order.end(),
                         [&](std::size_t A, std::size_t B) { return X[A] < X[B]; });
        for (std::size_t i = 0; i < count; ++i) {
            points[i] = point(order[i]);
        }
    }
    // The new list is complete before the old one goes, so a mismatch in length leaves the series
    // untouched. Labels and colours belonged to the old points and go with them.
    FPoints = std::move(points);
    FLabels.clear();
    FPointColors.clear();
    Changed();
}

void TvbkChartSeries::SetPoints(TvbkChartPoints&& Points)
{
    std::vector<TPoint> points = std::move(Points.FPoints);
    if (FKind != cskCurve && !Points.FSorted) {
        // Points of equal time keep their order (a step up and down).
        std::stable_sort(points.begin(), points.end(), [](const TPoint& A, const TPoint& B) { return A.X < B.X; });
    }
    // The caller's list is left empty and marked as sorted, ready to be filled again.
    Points.FPoints.clear();
    Points.FSorted = true;
    FPoints = std::move(points);
    FLabels.clear();
    FPointColors.clear();
    Changed();
}

void TvbkChartSeries::Insert(const TPoint& Point, const QString& Label)
{
    auto at = FPoints.end();
    // Points mostly arriving in order go straight to the end; just an earlier x is searched for.
    // With x values 1, 2, 2 and 3, a new 2 goes to index 3.
    if (FKind != cskCurve && !FPoints.empty() && Point.X < FPoints.back().X) {
        // Behind the points of equal time, as a point list would be sorted.
        at = std::upper_bound(FPoints.begin(), FPoints.end(), Point.X,
                              [](double Key, const TPoint& P) { return Key < P.X; });
    }
    // Taken before the insertion, which makes the iterator invalid, and used to keep labels and
    // colours in step with the points.
    const auto index = at - FPoints.begin();
    const bool labelled = !FLabels.empty() || !Label.isEmpty();
    if (labelled) {
        // Empty labels for the points before the first labelled one.
        FLabels.resize(FPoints.size());
    }
    FPoints.insert(at, Point);
    if (labelled) {
        FLabels.insert(FLabels.begin() + index, Label);
    }
    if (!FPointColors.empty()) {
        // -1 stands for the colour of the series. An empty list means that no point has a colour
        // of its own.
        FPointColors.insert(FPointColors.begin() + index, TColor(-1));
    }
    Changed();
}

void TvbkChartSeries::AddXYColor(double X, double Y, TColor Color)
{
    AddXY(X, Y);
    SetPointColor(Count() - 1, Color);
}

TColor TvbkChartSeries::PointColor(int Index) const
{
    CheckIndex(Index);
    const auto i = static_cast<std::size_t>(Index);
    return i < FPointColors.size() && FPointColors[i] != TColor(-1) ? FPointColors[i] : FColor;
}

void TvbkChartSeries::SetPointColor(int Index, TColor Color)
{
    CheckIndex(Index);
    // The list is made as long as the points at the first colour; the points in between are filled
    // with -1 and keep the colour of the series.
    FPointColors.resize(FPoints.size(), TColor(-1));
    FPointColors[static_cast<std::size_t>(Index)] = Color;
    Changed();
}

void TvbkChartSeries::SetPointerVisible(bool Value)
{
    FPointerVisible = Value;
    Rebuild();
    FChart.Changed();
}

void TvbkChartSeries::SetPointerStyle(TvbkChartPointerStyle Value)
{
    FPointerStyle = Value;
    Rebuild();
    FChart.Changed();
}

void TvbkChartSeries::SetPointerSize(int Value)
{
    FPointerSize = std::max(1, Value);
    Rebuild();
    FChart.Changed();
}

void TvbkChartSeries::AddXY(double X, double Y, const QString& Label)
{
    Insert({X, Y, !std::isfinite(X) || !std::isfinite(Y)}, Label);
}

void TvbkChartSeries::AddNullXY(double X, double Y, const QString& Label)
{
    // A gap with a place on the x axis: it interrupts a line and can carry a category label
    // without a value.
    Insert({X, Y, true}, Label);
}

void TvbkChartSeries::Clear()
{
    // Clearing keeps the memory, so refilling the series with as many points needs no new room.
    FPoints.clear();
    FLabels.clear();
    FPointColors.clear();
    Changed();
}

int TvbkChartSeries::Count() const
{
    return static_cast<int>(FPoints.size());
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
    return FPoints[static_cast<std::size_t>(Index)].X;
}

double TvbkChartSeries::YValue(int Index) const
{
    CheckIndex(Index);
    return FPoints[static_cast<std::size_t>(Index)].Y;
}

QString TvbkChartSeries::Label(int Index) const
{
    CheckIndex(Index);
    // The list of labels is either empty or as long as the points, so one test is enough.
    return FLabels.empty() ? QString() : FLabels[static_cast<std::size_t>(Index)];
}

bool TvbkChartSeries::IsNull(int Index) const
{
    CheckIndex(Index);
    return FPoints[static_cast<std::size_t>(Index)].Null;
}

void TvbkChartSeries::SetNull(int Index, bool Value)
{
    CheckIndex(Index);
    TPoint& point = FPoints[static_cast<std::size_t>(Index)];
    // A value that is not finite stays a gap.
    point.Null = Value || !std::isfinite(point.Y) || !std::isfinite(point.X);
    Changed();
}

std::vector<double> TvbkChartSeries::XValues() const
{
    std::vector<double> values;
    values.reserve(FPoints.size());
    for (const TPoint& point : FPoints) {
        values.push_back(point.X);
    }
    return values;
}

std::vector<double> TvbkChartSeries::YValues() const
{
    std::vector<double> values;
    values.reserve(FPoints.size());
    for (const TPoint& point : FPoints) {
        values.push_back(point.Y);
    }
    return values;
}

// Gaps are left out. With nothing but gaps the result is false and the arguments keep their
// values.
bool TvbkChartSeries::MinMaxY(double& AMin, double& AMax) const
{
    bool found = false;
    for (const TPoint& p : FPoints) {
        if (p.Null) {
            continue;
        }
        AMin = found ? std::min(AMin, p.Y) : p.Y;
        AMax = found ? std::max(AMax, p.Y) : p.Y;
        found = true;
    }
    return found;
}

QRectF TvbkChartSeries::BarRect(int Index) const
{
    CheckIndex(Index);
    if (FImpl->Bars == nullptr) {
        throw EvbkChartError("Only a bar series has bars");
    }
    // The bar's place depends on the axis ranges, the stack and its neighbours, so the chart is
    // laid out before the library is asked.
    FChart.LayOut();
    const TPoint& point = FPoints[static_cast<std::size_t>(Index)];
    if (point.Null || !FActive || !FOnChart) {
        return {};
    }
    return FImpl->Bars->Rect(point.X, point.Y).normalized();
}

void TvbkChartSeries::SetMarksVisible(bool Value)
{
    FMarksVisible = Value;
    FChart.Changed();
}

QString TvbkChartSeries::MarkText(int Index) const
{
    CheckIndex(Index);
    const double value = FPoints[static_cast<std::size_t>(Index)].Y;
    // Thousands grouped, up to three decimals.
    const char separator = vbkUserFormatSettings().DecimalSeparator;
    std::string text = vbkFormatNumber(value, 3);
    // Trailing zeros go only where there are decimals: "2.500" becomes "2.5", and "2.000" loses
    // its separator too and becomes "2". With an exponent the zeros at the end may belong to it
    // and stay.
    if (const std::size_t point = text.find(separator); point != std::string::npos && text.find('E') == std::string::npos) {
        text.erase(text.find_last_not_of('0') + 1);
        if (text.back() == separator) {
            text.pop_back();
        }
    }
    return QString::fromStdString(text);
}

QRect TvbkChartSeries::MarkRect(int Index) const
{
    CheckIndex(Index);
    FChart.LayOut();
    // Empty when the point has no mark, be it a gap, outside the plot or left out because its mark
    // would cover another.
    for (const TMark& mark : LaidOutMarks()) {
        if (mark.Index == Index) {
            return mark.Rect;
        }
    }
    return {};
}

// Works on the layout as it stands and does not ask for a new one, since DrawMarks calls it in the
// middle of a drawing. Other callers have to lay out first.
std::vector<TvbkChartSeries::TMark> TvbkChartSeries::LaidOutMarks() const
{
    std::vector<TMark> marks;
    if (!FMarksVisible || !FActive || !FOnChart) {
        return marks;
    }
    const QCustomPlot* plot = FChart.FImpl->Plot;
    const QCPAxis* keyAxis = plot->xAxis;
    const QCPAxis* valueAxis = FVertAxis == cvaRight ? plot->yAxis2 : plot->yAxis;
    // Half a pixel wider on each side, so that a point on the very edge of an automatic range
    // keeps its mark despite rounding.
    const QRectF area = QRectF(plot->axisRect()->rect()).adjusted(-0.5, -0.5, 0.5, 0.5);
    const QFontMetrics metrics(FMarksFont->Font());
    QRect last;
    for (std::size_t i = 0; i < FPoints.size(); ++i) {
        const TPoint& p = FPoints[i];
        if (p.Null || !std::isfinite(p.X) || !std::isfinite(p.Y)) {
            continue;
        }
        QPointF at(keyAxis->coordToPixel(p.X), valueAxis->coordToPixel(p.Y));
        const bool below = FImpl->Bars != nullptr && p.Y < 0.0;
        const bool lying = FImpl->Bars != nullptr && FChart.FHorizontalBars;
        if (FImpl->Bars != nullptr) {
            // For bars the mark stands at the end away from zero. The rectangle is used and not
            // the value, because a stacked bar ends higher than its own value.
            const QRectF bar = FImpl->Bars->Rect(p.X, p.Y).normalized();
            at = lying ? QPointF(below ? bar.left() : bar.right(), bar.center().y())
                       : QPointF(bar.center().x(), below ? bar.bottom() : bar.top());
        }
        if (!area.contains(at)) {
            continue;
        }
        const int index = static_cast<int>(i);
        const QString text = MarkText(index);
        const QSize size = metrics.size(Qt::TextSingleLine, text) + QSize(2 * MarkPadX + 2, 2 * MarkPadY + 2);
        QRect rect;
        if (lying) {
            // Beside the end of a lying bar, centred on it.
            const int x = static_cast<int>(std::lround(at.x()));
            const int top = static_cast<int>(std::lround(at.y() - size.height() / 2.0));
            rect = QRect(below ? x - MarkGap - size.width() : x + MarkGap, top, size.width(), size.height());
        } else {
            const int left = static_cast<int>(std::lround(at.x() - size.width() / 2.0));
            const int y = static_cast<int>(std::lround(at.y()));
            rect = QRect(left, below ? y + MarkGap : y - MarkGap - size.height(), size.width(), size.height());
        }
        // Compared with the mark placed last, so the first of a crowd stays and the next follow
        // once there is room again.
        if (!last.isNull() && rect.intersects(last)) {
            continue;
        }
        marks.push_back({index, rect, text});
        last = rect;
    }
    return marks;
}

void TvbkChartSeries::DrawMarks(QPainter& Painter) const
{
    Painter.setFont(FMarksFont->Font());
    for (const TMark& mark : LaidOutMarks()) {
        Painter.setPen(QPen(QColor(128, 128, 128)));
        Painter.setBrush(QColor(255, 255, 225));
        // One pixel less each way, as the frame's pen adds it again; the frame then fills the
        // rectangle that MarkRect reports.
        Painter.drawRect(mark.Rect.adjusted(0, 0, -1, -1));
        Painter.setPen(QPen(Qt::black));
        Painter.drawText(mark.Rect, Qt::AlignCenter, mark.Text);
    }
}
