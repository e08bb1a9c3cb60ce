/*
 * Scales, prints, edits and copies charts. The page-size copy is the involved part:
 * CopyChartPageSize has BeginPageSizeChart move the live chart onto a hidden panel of page size,
 * enlarges its fonts on request and takes the picture, and EndPageSizeChart puts the chart back
 * into its old parent and layout place. One static record remembers that place, so a single chart
 * can be borrowed at a time and a begin needs its end before the next. Pictures go to a
 * replaceable sink, or to the clipboard when none is set.
 */
#include "vbkChartUtils.h"

#include "CvbkCanvasPanel.h"
#include "CvbkChart.h"
#include "CvbkQPainterCanvas.h"
#include "DvbkChartEditor.h"
#include "UvbkPlatformPrinter.h"
#include "UvbkTranslate.h"
#include "vbkGrphUtil.h"
#include "vbkMath.h"
#include "vbkPrnInfo.h"

#include <QApplication>
#include <QBoxLayout>
#include <QClipboard>
#include <QGridLayout>
#include <QLayout>
#include <QPointer>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <vector>

namespace {

TvbkChartPictureSink& PictureSink()
{
    static TvbkChartPictureSink sink;
    return sink;
}

// The one borrowing of a chart for a page-size copy.
struct TBorrowing {
    TvbkChart* Chart = nullptr;
    QPointer<TvbkCanvasPanel> Panel;
    QPointer<QWidget> Parent;
    QRect Geometry;
    bool Visible = false;
    // The chart's place in its parent's layout: a box layout's index or
    // a grid layout's cell; -1 when it was in none.
    int LayoutIndex = -1;
    int Row = 0, Column = 0, RowSpan = 1, ColumnSpan = 1;
};

TBorrowing& Borrowing()
{
    static TBorrowing borrowing;
    return borrowing;
}

}  // namespace

TvbkChartPictureSink vbkSetChartPictureSink(TvbkChartPictureSink Sink)
{
    TvbkChartPictureSink before = std::move(PictureSink());
    PictureSink() = std::move(Sink);
    return before;
}

std::vector<TvbkChartFont*> ChartFonts(TvbkChart& Chart)
{
    return Chart.Fonts();
}

// ---------------------------------------------------------------------------

TFontSaver::TFontSaver(TvbkChartFont& AFont, double Scale) : Font(AFont), OldSize(AFont.Size())
{
    // The old size was read before this, so the destructor brings back the exact value instead of
    // undoing a rounded product: size 10 at scale 1.16 becomes 12 and returns to 10.
    Font.SetSize(RoundHalfEven(OldSize * Scale));
}

TFontSaver::~TFontSaver()
{
    Font.SetSize(OldSize);
}

// ---------------------------------------------------------------------------

void ScaleAxisToSeries(TvbkChart& Chart, bool Left)
{
    TvbkChartAxis& axis = Left ? Chart.LeftAxis() : Chart.RightAxis();
    const TvbkChartVertAxis side = Left ? cvaLeft : cvaRight;
    double low = 0.0;
    double high = 0.0;
    bool any = false;
    for (int i = 0; i < Chart.SeriesCount(); ++i) {
        const TvbkChartSeries* series = Chart.Series(i);
        double a = 0.0;
        double b = 0.0;
        if (!series->Active() || !series->OnChart() || series->VertAxis() != side || !series->MinMaxY(a, b)) {
            continue;
        }
        // The flag keeps the starting zeros out of the range: series spanning 20 to 30 and 25 to
        // 40 give 20 to 40. If no series qualifies, 0 and 0 go on to NiceAxisScale.
        low = any ? std::min(low, a) : a;
        high = any ? std::max(high, b) : b;
        any = true;
    }
    double step = 0.0;
    std::int32_t steps = 0;
    std::int32_t minor = 0;
    std::int32_t decimals = 0;
    NiceAxisScale(low, high, step, steps, minor, decimals, true);
    axis.SetAutomatic(false);
    // Wide open first, so that neither end meets the other on the way.
    axis.SetMinimum(-1e100);
    axis.SetMaximum(1e100);
    axis.SetMaximumOffset(0);
    axis.SetMinimumOffset(0);
    axis.SetMinimum(low);
    axis.SetMaximum(high);
    axis.SetIncrement(step);
}

void ShowChartEditor(TvbkChart& Chart, bool ShowPrint)
{
    TvbkChartEditor editor(Chart, ShowPrint, Chart.window());
    editor.OnPrint = [](TvbkChart& C) { PrintChart(C); };
    editor.exec();
}

void PrintChart(TvbkChart& Chart)
{
    TvbkPrinter& printer = Printer();
    printer.SetTitle(vbkTranslate("Chart").toStdString());
    // BeginDoc stands before the try, so Abort is called only for a job that was started.
    printer.BeginDoc();
    try {
        const std::int32_t width = printer.PageWidth();
        const std::int32_t height = printer.PageHeight();
        // Drawn in screen pixels of the page's size, then stretched onto it.
        const int dpiX = std::max(1, printer.LogPixelsX());
        const int dpiY = std::max(1, printer.LogPixelsY());
        // A page 4960 dots wide at 600 dpi becomes 4960 * 96 / 600 = 793 pixels; the lower bound
        // of 1 keeps the image from being empty.
        const QImage picture =
            Chart.ToImage(QSize(std::max(1, width * 96 / dpiX), std::max(1, height * 96 / dpiY)));
        printer.Canvas().StretchDraw(TRect{0, 0, width, height}, picture);
        printer.EndDoc();
    } catch (...) {
        printer.Abort();
        throw;
    }
}

// ---------------------------------------------------------------------------

void PaperSizeOnWidget(const QWidget& Widget, double& Width, double& Height)
{
    // A canvas of the widget's resolution.
    QImage probe(1, 1, QImage::Format_RGB32);
    // Qt images hold their resolution in dots per metre, so 96 dpi becomes 3780.
    probe.setDotsPerMeterX(static_cast<int>(std::lround(Widget.logicalDpiX() / 0.0254)));
    probe.setDotsPerMeterY(static_cast<int>(std::lround(Widget.logicalDpiY() / 0.0254)));
    TvbkQPainterCanvas canvas(probe);
    GetPaperSizeOnCanvas(canvas, Width, Height);
}

double BeginPageSizeChart(TvbkChart& Chart)
{
    TBorrowing& b = Borrowing();
    if (b.Chart != nullptr) {
        throw std::logic_error("A chart is already drawn at page size");
    }
    QWidget* parent = Chart.parentWidget();
    auto* panel = new TvbkCanvasPanel(parent);
    panel->setObjectName(QStringLiteral("PageSizePanel"));
    panel->hide();

    double width = 0.0;
    double height = 0.0;
    double ratio = 1.0;
    try {
        // Measured before the chart is touched, so that a failure only has to remove the panel
        // again.
        PaperSizeOnWidget(*panel, width, height);
        // A printer of 600 dpi against a screen of 96 dpi gives 6.25.
        ratio = GetPrinterPageInfo().YPixPrInch / static_cast<double>(panel->logicalDpiY());
    } catch (...) {
        delete panel;
        throw;
    }
    // A landscape page.
    if (width < height) {
        std::swap(width, height);
    }
    panel->setGeometry(0, 0, std::max(1, RoundHalfEven(width)), std::max(1, RoundHalfEven(height)));

    // All of this is noted before setParent, which hides the chart, moves it and takes it out of
    // its layout.
    b.Chart = &Chart;
    b.Panel = panel;
    b.Parent = parent;
    b.Geometry = Chart.geometry();
    b.Visible = Chart.isVisibleTo(parent);
    b.LayoutIndex = -1;
    if (parent != nullptr && parent->layout() != nullptr) {
        QLayout* layout = parent->layout();
        b.LayoutIndex = layout->indexOf(&Chart);
        if (auto* grid = qobject_cast<QGridLayout*>(layout); grid != nullptr && b.LayoutIndex >= 0) {
            grid->getItemPosition(b.LayoutIndex, &b.Row, &b.Column, &b.RowSpan, &b.ColumnSpan);
        }
    }
    Chart.setParent(panel);
    Chart.setGeometry(panel->rect());
    // Needed because setParent hid the chart; it still stays off the screen, as the panel itself
    // is hidden.
    Chart.show();
    return ratio;
}

void EndPageSizeChart(TvbkChart& Chart)
{
    TBorrowing& b = Borrowing();
    // A call for a chart that is not the borrowed one does nothing, so a second end has no effect.
    if (b.Chart != &Chart) {
        return;
    }
    QWidget* parent = b.Parent.data();
    Chart.setParent(parent);
    if (parent != nullptr && parent->layout() != nullptr && b.LayoutIndex >= 0) {
        QLayout* layout = parent->layout();
        if (auto* box = qobject_cast<QBoxLayout*>(layout)) {
            // Going back in at the old index pushes the later items of the box to their former
            // places.
            box->insertWidget(b.LayoutIndex, &Chart);
        } else if (auto* grid = qobject_cast<QGridLayout*>(layout)) {
            grid->addWidget(&Chart, b.Row, b.Column, b.RowSpan, b.ColumnSpan);
        } else {
            layout->addWidget(&Chart);
        }
    }
    Chart.setGeometry(b.Geometry);
    Chart.setVisible(b.Visible);
    // The chart must have left the panel by now, since deleting a widget deletes its children. The
    // QPointer is null if the panel has already gone with its parent, and deleting null does
    // nothing.
    delete b.Panel.data();
    b = TBorrowing{};
}

void CopyChartPageSize(TvbkChart& Chart, bool ScaleFonts)
{
    const double ratio = BeginPageSizeChart(Chart);
    // Back in place on every path.
    struct TGiveBack {
        TvbkChart& Chart;
        ~TGiveBack() { EndPageSizeChart(Chart); }
    } giveBack{Chart};
    // Declared after giveBack and so destroyed first: the fonts get their sizes back before the
    // chart leaves the panel.
    std::vector<std::unique_ptr<TFontSaver>> fonts;
    if (ScaleFonts) {
        // The ratio 6.25 gives a scale of 1.16, while a ratio of 1 doubles the fonts.
        const double scale = 1.0 / ratio + 1.0;
        for (TvbkChartFont* font : ChartFonts(Chart)) {
            fonts.push_back(std::make_unique<TFontSaver>(*font, scale));
        }
    }
    vbkPutChartPicture(Chart.ToImage(Chart.size()));
}

void vbkPutChartPicture(const QImage& Picture)
{
    if (const TvbkChartPictureSink& sink = PictureSink()) {
        sink(Picture);
    } else {
        QApplication::clipboard()->setImage(Picture);
    }
}
