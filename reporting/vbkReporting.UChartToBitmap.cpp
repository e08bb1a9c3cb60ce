/*
 * Draws a live chart widget into an image, either at a size derived from the printer's paper or at
 * a size the caller gives. ChartToBitmap lends the chart to a hidden panel, while ChartPicture
 * leaves it where it stands. Both change the widget itself and rely on a local state object whose
 * destructor undoes the changes, on a normal return as well as on an exception. The image is
 * therefore finished before the chart gets its old look back.
 */
#include "vbkReporting.UChartToBitmap.h"

#include "CvbkCanvasPanel.h"
#include "CvbkChart.h"
#include "CvbkQPainterCanvas.h"
#include "vbkMath.h"
#include "vbkPrnInfo.h"

#include <QBoxLayout>
#include <QFormLayout>
#include <QGridLayout>
#include <QLayout>
#include <QPointer>
#include <QSplitter>
#include <QStackedLayout>

#include <cmath>
#include <memory>
#include <vector>

namespace {

// The layout below Root that holds Widget as a direct item.
QLayout* FindLayout(QLayout* Root, QWidget* Widget)
{
    // Spacer and widget items return a null layout, so the recursion below ends here for them.
    if (Root == nullptr) {
        return nullptr;
    }
    // indexOf sees direct items alone, which is why nested layouts need the search below.
    if (Root->indexOf(Widget) >= 0) {
        return Root;
    }
    for (int i = 0; i < Root->count(); ++i) {
        if (QLayout* found = FindLayout(Root->itemAt(i)->layout(), Widget)) {
            return found;
        }
    }
    return nullptr;
}

// Where a widget stands in its parent: the parent, its geometry and
// visibility and its cell in the parent's layout or splitter. Moving the
// widget to another parent takes it out of these; Restore puts it back.
class TWidgetPlace {
public:
    explicit TWidgetPlace(QWidget& Widget)
        : FWidget(&Widget),
          FParent(Widget.parentWidget()),
          FGeometry(Widget.geometry()),
          FHidden(Widget.isHidden())
    {
        // A splitter manages its children by index and size without a layout, so this case is
        // settled before the layout search.
        if (auto* splitter = qobject_cast<QSplitter*>(FParent.data())) {
            FSplitter = splitter;
            FIndex = splitter->indexOf(&Widget);
            FSizes = splitter->sizes();
            return;
        }
        FLayout = FParent ? FindLayout(FParent->layout(), &Widget) : nullptr;
        if (FLayout == nullptr) {
            return;
        }
        FIndex = FLayout->indexOf(&Widget);
        // Alignment belongs to the layout item, which is deleted when the widget leaves; it has to
        // be read while the chart is still in place.
        FAlignment = FLayout->itemAt(FIndex)->alignment();
        if (auto* box = qobject_cast<QBoxLayout*>(FLayout.data())) {
            FStretch = box->stretch(FIndex);
        } else if (auto* grid = qobject_cast<QGridLayout*>(FLayout.data())) {
            grid->getItemPosition(FIndex, &FRow, &FColumn, &FRowSpan, &FColumnSpan);
        } else if (auto* form = qobject_cast<QFormLayout*>(FLayout.data())) {
            form->getWidgetPosition(&Widget, &FRow, &FRole);
        } else if (auto* stacked = qobject_cast<QStackedLayout*>(FLayout.data())) {
            // Taking out the shown widget makes the stack switch to another one, so the current
            // index is noted for Restore.
            FCurrent = stacked->currentIndex();
        }
    }

    void Restore()
    {
        if (!FWidget) {
            return;
        }
        // Comes first so that the widget is a child of its old parent again before it is put into
        // the cell. setParent also hides a widget, hence the show at the end.
        FWidget->setParent(FParent);
        if (FSplitter) {
            FSplitter->insertWidget(FIndex, FWidget);
            // Inserting a widget redistributes the room, so the noted sizes are applied
            // afterwards.
            FSplitter->setSizes(FSizes);
        } else if (FLayout) {
            if (auto* box = qobject_cast<QBoxLayout*>(FLayout.data())) {
                box->insertWidget(FIndex, FWidget, FStretch, FAlignment);
            } else if (auto* grid = qobject_cast<QGridLayout*>(FLayout.data())) {
                grid->addWidget(FWidget, FRow, FColumn, FRowSpan, FColumnSpan, FAlignment);
            } else if (auto* form = qobject_cast<QFormLayout*>(FLayout.data())) {
                form->setWidget(FRow, FRole, FWidget);
            } else if (auto* stacked = qobject_cast<QStackedLayout*>(FLayout.data())) {
                stacked->insertWidget(FIndex, FWidget);
                stacked->setCurrentIndex(FCurrent);
            } else {
                FLayout->addWidget(FWidget);
            }
        }
        FWidget->setGeometry(FGeometry);
        // isHidden tells an explicit hide from a widget that is merely inside an invisible parent;
        // the latter must be shown again, or it would be missing once its parent appears.
        if (!FHidden) {
            FWidget->show();
        }
    }

private:
    // Guarded pointers turn null when their object is destroyed, so Restore skips a widget,
    // splitter or layout that has gone meanwhile.
    QPointer<QWidget> FWidget;
    QPointer<QWidget> FParent;
    QRect FGeometry;
    bool FHidden;
    QPointer<QSplitter> FSplitter;
    QList<int> FSizes;
    QPointer<QLayout> FLayout;
    int FIndex = -1;
    Qt::Alignment FAlignment;
    int FStretch = 0;
    int FRow = 0;
    int FColumn = 0;
    int FRowSpan = 1;
    int FColumnSpan = 1;
    QFormLayout::ItemRole FRole = QFormLayout::FieldRole;
    int FCurrent = -1;
};

// The paper of the current printer in the panel's pixels; gives the
// printer's vertical pixels per inch over the panel's.
double PaperOnPanel(const QWidget& Panel, double& W, double& H)
{
    QImage probe(1, 1, QImage::Format_ARGB32);
    // Qt images hold their resolution in dots per metre, and an inch is 0.0254 m: 96 dpi becomes
    // 3780. The one-pixel image thus stands in for the panel's resolution.
    probe.setDotsPerMeterX(static_cast<int>(std::lround(Panel.logicalDpiX() / 0.0254)));
    probe.setDotsPerMeterY(static_cast<int>(std::lround(Panel.logicalDpiY() / 0.0254)));
    TvbkQPainterCanvas canvas(probe);
    GetPaperSizeOnCanvas(canvas, W, H);
    return static_cast<double>(GetPrinterPageInfo().YPixPrInch) / canvas.PixelsPerInchY();
}

// Everything the drawing changes, undone in reverse order when it ends: the
// chart back in its place and the panel freed, the legend's alignment, the
// font sizes.
struct TDrawingState {
    explicit TDrawingState(TvbkChart& AChart) : Chart(AChart), Legend(AChart.LegendAlignment()) {}
    TDrawingState(const TDrawingState&) = delete;
    TDrawingState& operator=(const TDrawingState&) = delete;

    TvbkChart& Chart;
    TvbkChartLegendAlignment Legend;
    std::vector<std::unique_ptr<TFontSaver>> Fonts;
    std::unique_ptr<TWidgetPlace> Place;
    std::unique_ptr<TvbkCanvasPanel> Panel;

    ~TDrawingState()
    {
        // The chart must leave the panel before the panel is freed, since a Qt parent deletes its
        // children. Place is still null if an exception came before it was recorded, and then
        // nothing was moved.
        if (Place) {
            Place->Restore();
        }
        Panel.reset();
        Chart.SetLegendAlignment(Legend);
        // Popping from the back fixes the order; a vector's own destruction does not promise one.
        // Should a font be listed twice, the saver made first runs last and has the final word.
        while (!Fonts.empty()) {
            Fonts.pop_back();
        }
    }
};

// The first cursor off while the chart draws into a picture, on again
// afterwards; the legend's alignment put back.
struct TPictureState {
    TPictureState(TvbkChart& AChart) : Chart(AChart), Legend(AChart.LegendAlignment())
    {
        if (Chart.CursorCount() > 0) {
            Cursor = Chart.Cursor(0);
            Cursor->SetActive(false);
        }
    }
    TPictureState(const TPictureState&) = delete;
    TPictureState& operator=(const TPictureState&) = delete;
    ~TPictureState()
    {
        // Runs after the returned image has been built, so the picture keeps the drawing's
        // settings while the widget goes back to its own.
        Chart.SetLegendAlignment(Legend);
        if (Cursor != nullptr) {
            Cursor->SetActive(true);
        }
        Chart.update();
    }

    TvbkChart& Chart;
    TvbkChartLegendAlignment Legend;
    TvbkChartCursor* Cursor = nullptr;
};

}  // namespace

void ChartToBitmap(TvbkChart& Chart, QImage& Bitmap, bool ScaleFonts)
{
    TDrawingState state(Chart);
    state.Panel = std::make_unique<TvbkCanvasPanel>(Chart.parentWidget());
    state.Panel->hide();
    double paperW = 0;
    double paperH = 0;
    const double r = PaperOnPanel(*state.Panel, paperW, paperH);
    state.Panel->resize(RoundHalfEven(0.8 * paperW), RoundHalfEven(0.6 * paperH));
    // The place is read before setParent, which would take the chart out of the layout and change
    // its parent.
    state.Place = std::make_unique<TWidgetPlace>(Chart);
    Chart.setParent(state.Panel.get());
    Chart.setGeometry(state.Panel->rect());

    if (ScaleFonts) {
        // With 600 printer pixels per inch over 96 on the panel, r is 6.25 and the fonts grow by 1
        // / 6.25 + 1 = 1.16.
        const double scale = 1 / r + 1;
        for (TvbkChartFont* font : Chart.Fonts()) {
            state.Fonts.push_back(std::make_unique<TFontSaver>(*font, scale));
        }
    }
    Chart.SetLegendAlignment(claBottom);
    Bitmap = Chart.ToImage(Chart.size()).convertToFormat(QImage::Format_ARGB32);
}

QImage ChartPicture(TvbkChart& Chart, const QSize& Size, bool LegendAtBottom)
{
    // Reads the legend's alignment at construction, so it has to stand before the change below.
    const TPictureState state(Chart);
    if (LegendAtBottom) {
        Chart.SetLegendAlignment(claBottom);
    }
    return Chart.ToImage(Size).convertToFormat(QImage::Format_ARGB32);
}
