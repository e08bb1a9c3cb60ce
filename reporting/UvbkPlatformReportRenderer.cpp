/*
 * Paints report pages with a QPainter. vbkDrawReportPage is the common core: it takes the placed
 * objects of one page and paints them in report units under a scaled painter. vbkRenderReportPage
 * runs it on a white image, and vbkWriteReportPages runs it once per page of a paged device.
 * vbkPrintReport checks the printer first and then hands its Qt device to vbkWriteReportPages. On
 * a paged device a page's layout has to be set before that page begins, and the layout found at
 * the start is put back at the end.
 */
#include "UvbkPlatformReportRenderer.h"

#include "UvbkPlatformColors.h"
#include "UvbkPlatformPrinter.h"
#include "UvbkPlatformReport.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPrinter>

#include <cmath>

namespace {

// Paints the fill, then the text, then the frame, so that neither fill nor text covers the frame
// lines. All positions are in report units.
void DrawMemo(QPainter& Painter, const TvbkMemoView& Memo, const QRectF& R, const std::string& Text)
{
    if (Memo.FillColor != clNone) {
        Painter.fillRect(R, vbkToQColor(Memo.FillColor));
    }
    const std::vector<QString> lines = Memo.TextLines(Text, R.width());
    if (!lines.empty()) {
        const double spacing = Memo.LineSpacing() + Memo.LineGap;
        // The gap counts only between lines: three lines of height 15 with a gap of 2 give 17 * 3
        // - 2 = 49.
        const double block = spacing * static_cast<double>(lines.size()) - Memo.LineGap;
        double y = R.top() + MemoGap;
        if (Memo.VAlign == vaBottom) {
            y = R.bottom() - MemoGap - block;
        } else if (Memo.VAlign == vaCenter) {
            y = R.top() + (R.height() - block) / 2;
        }
        // drawText places text by its baseline, so the first line sits one ascent below the top of
        // the block.
        const double baseline = y + Memo.Ascent();
        Painter.save();
        // Set before the painter is scaled for the font, because R is in report units.
        // Intersecting keeps a clip the caller has already set.
        if (Memo.Clipped) {
            Painter.setClipRect(R, Qt::IntersectClip);
        }
        // The font is at ReportFontScale times its size in units.
        Painter.scale(1.0 / ReportFontScale, 1.0 / ReportFontScale);
        Painter.setFont(ReportQtFont(Memo.Font));
        Painter.setPen(vbkToQColor(Memo.Font.Color));
        for (std::size_t i = 0; i < lines.size(); ++i) {
            double x = R.left() + MemoGap;
            if (Memo.HAlign == taRightJustify) {
                x = R.right() - MemoGap - Memo.LineWidth(lines[i]);
            } else if (Memo.HAlign == taCenter) {
                x = R.left() + (R.width() - Memo.LineWidth(lines[i])) / 2;
            }
            const double y = baseline + spacing * static_cast<double>(i);
            // Multiplying the position by ReportFontScale cancels the scaling above, so the text
            // lands at x, y in report units.
            Painter.drawText(QPointF(x * ReportFontScale, y * ReportFontScale), lines[i]);
        }
        // Also drops the clip, which would otherwise cut off the outer half of the frame lines.
        Painter.restore();
    }
    if (Memo.Frame != 0 && Memo.FrameWidth > 0) {
        Painter.save();
        QPen pen(vbkToQColor(Memo.FrameColor), Memo.FrameWidth);
        // A square cap runs half the pen width past each end, so two sides that meet fill their
        // corner.
        pen.setCapStyle(Qt::SquareCap);
        Painter.setPen(pen);
        if ((Memo.Frame & ftLeft) != 0) {
            Painter.drawLine(R.topLeft(), R.bottomLeft());
        }
        if ((Memo.Frame & ftRight) != 0) {
            Painter.drawLine(R.topRight(), R.bottomRight());
        }
        if ((Memo.Frame & ftTop) != 0) {
            Painter.drawLine(R.topLeft(), R.topRight());
        }
        if ((Memo.Frame & ftBottom) != 0) {
            Painter.drawLine(R.bottomLeft(), R.bottomRight());
        }
        Painter.restore();
    }
}

// QPageSize takes the size as in portrait and the orientation turns it: a landscape page of 297 x
// 210 mm is passed as 210 x 297 with Landscape.
QPageLayout PageLayout(const TvbkReportPage& Page)
{
    const bool portrait = Page.Orientation() == poPortrait;
    const QSizeF portraitSize = portrait ? QSizeF(Page.PaperWidth(), Page.PaperHeight())
                                         : QSizeF(Page.PaperHeight(), Page.PaperWidth());
    QPageLayout layout(QPageSize(portraitSize, QPageSize::Millimeter, QString(), QPageSize::FuzzyMatch),
                       portrait ? QPageLayout::Portrait : QPageLayout::Landscape, QMarginsF(),
                       QPageLayout::Millimeter, QMarginsF());
    // Puts the painter's origin at the corner of the paper instead of the corner of the printable
    // area.
    layout.setMode(QPageLayout::FullPageMode);
    return layout;
}

// Puts a device's page layout back when the writing ends, also by an error.
class TLayoutRestore {
public:
    explicit TLayoutRestore(QPagedPaintDevice& Device) : FDevice(Device), FLayout(Device.pageLayout()) {}
    ~TLayoutRestore() { FDevice.setPageLayout(FLayout); }
    TLayoutRestore(const TLayoutRestore&) = delete;
    TLayoutRestore& operator=(const TLayoutRestore&) = delete;

private:
    QPagedPaintDevice& FDevice;
    QPageLayout FLayout;
};

}  // namespace

void vbkDrawReportPage(QPainter& Painter, const TvbkReport& Report, int Index, double PixelsPerUnit,
                       QPointF PaperOrigin)
{
    const std::vector<TvbkPlacedObject> objects = Report.PlacedObjects(Index);
    Painter.save();
    // Translated before scaling, so PaperOrigin counts in the caller's coordinates and not in
    // report units.
    Painter.translate(PaperOrigin);
    Painter.scale(PixelsPerUnit, PixelsPerUnit);
    Painter.setRenderHint(QPainter::Antialiasing, true);
    Painter.setRenderHint(QPainter::TextAntialiasing, true);
    Painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    for (const TvbkPlacedObject& placed : objects) {
        if (const auto* memo = dynamic_cast<const TvbkMemoView*>(placed.Object)) {
            DrawMemo(Painter, *memo, placed.Bounds, placed.Text);
        } else if (const auto* picture = dynamic_cast<const TvbkPictureView*>(placed.Object)) {
            if (!picture->Picture.isNull()) {
                // The picture is stretched to its bounds; its own proportions are not kept.
                Painter.drawImage(placed.Bounds, picture->Picture);
            }
        }
    }
    Painter.restore();
}

QImage vbkRenderReportPage(const TvbkReport& Report, int Index, double Dpi)
{
    const TvbkReportPage& page = Report.Pages(Index);
    // Written as a negation so that NaN is refused too.
    if (!(Dpi > 0) || Dpi > 600) {
        throw EReportError("A page cannot be drawn at " + std::to_string(Dpi) + " dpi");
    }
    // Paper sizes are in millimetres: 210 mm at 150 dpi gives 210 / 25.4 * 150 = 1240.2, so 1240
    // pixels.
    const int width = static_cast<int>(std::lround(page.PaperWidth() / 25.4 * Dpi));
    const int height = static_cast<int>(std::lround(page.PaperHeight() / 25.4 * Dpi));
    QImage image(std::max(width, 1), std::max(height, 1), QImage::Format_RGB32);
    const int dotsPerMeter = static_cast<int>(std::lround(Dpi / 0.0254));
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
    image.fill(Qt::white);
    QPainter painter(&image);
    vbkDrawReportPage(painter, Report, Index, Dpi / ReportUnitsPerInch);
    return image;
}

void vbkWriteReportPages(const TvbkReport& Report, QPagedPaintDevice& Device, int First, int Last)
{
    if (Last < 0) {
        Last = Report.PageCount() - 1;
    }
    // For a report without pages Last is -1 by now, so First = 0 lies above it and the call is
    // refused.
    if (First < 0 || First > Last || Last >= Report.PageCount()) {
        throw EReportError("The report has no pages " + std::to_string(First + 1) + " to " +
                           std::to_string(Last + 1));
    }
    // Declared before the painter and so destroyed after it: the layout returns only when painting
    // has ended, also when an exception leaves the loop.
    const TLayoutRestore restore(Device);
    Device.setPageLayout(PageLayout(Report.Pages(First)));
    QPainter painter;
    if (!painter.begin(&Device)) {
        throw EReportError("The device cannot begin the report's pages");
    }
    for (int index = First; index <= Last; ++index) {
        if (index > First) {
            // A new layout takes effect with the next page, so it has to be set before newPage.
            Device.setPageLayout(PageLayout(Report.Pages(index)));
            if (!Device.newPage()) {
                throw EReportError("The device cannot begin page " + std::to_string(index + 1));
            }
        }
        const double dpiX = Device.logicalDpiX();
        const double dpiY = Device.logicalDpiY();
        painter.save();
        // Evens out devices with unequal resolutions: at 600 x 1200 dpi heights are doubled, and
        // the uniform scale from dpiX then fits both directions.
        painter.scale(1.0, dpiY / dpiX);
        vbkDrawReportPage(painter, Report, index, dpiX / ReportUnitsPerInch);
        painter.restore();
    }
    painter.end();
}

void vbkPrintReport(const TvbkReport& Report, TvbkPrinter& APrinter, const std::string& Title, int First,
                    int Last)
{
    auto* printer = dynamic_cast<TvbkQtPrinter*>(&APrinter);
    if (printer == nullptr) {
        throw EPrinter("The printer cannot print report pages");
    }
    // Checked before the title is set, so a running job keeps its own title.
    if (printer->Printing()) {
        throw EPrinter("A print job is already running");
    }
    printer->SetTitle(Title);
    vbkWriteReportPages(Report, printer->QtPrinter(), First, Last);
}
