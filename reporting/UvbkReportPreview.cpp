/*
 * Lays the report's pages out as a column of pixel rectangles in FPages and paints the ones in
 * view through vbkDrawReportPage. Relayout is the hub: a new report, a zoom change and a resize
 * all pass through it, and it rebuilds FPages and the scroll bar ranges from the zoom. The current
 * page and the vertical scroll bar drive each other: SetPageNo moves the bar, and scrolling finds
 * the page again through UpdatePageFromScroll, with FScrolling keeping the first from setting off
 * the second. SetPageNo indexes FPages by the report's own page count, so a report whose pages
 * changed needs Refresh before any navigation.
 */
#include "UvbkReportPreview.h"

#include "UvbkEventBoundary.h"
#include "UvbkPlatformReport.h"
#include "UvbkPlatformReportRenderer.h"

#include <QPainter>
#include <QPaintEvent>
#include <QScrollBar>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace {

constexpr int PageGap = 10;  // pixels around and between pages
constexpr double MinZoom = 0.1;
constexpr double MaxZoom = 10.0;

}  // namespace

TvbkReportPreview::TvbkReportPreview(QWidget* Parent) : QAbstractScrollArea(Parent)
{
    setObjectName(QStringLiteral("frxPreview"));
    // paintEvent fills the exposed area itself, so Qt need not erase it first.
    viewport()->setAutoFillBackground(false);
    setFocusPolicy(Qt::StrongFocus);
}

void TvbkReportPreview::SetReport(const TvbkReport* Report)
{
    FReport = Report;
    Refresh();
}

void TvbkReportPreview::Refresh()
{
    // Set before Relayout, because a fitting zoom mode measures the current page.
    FPageNo = PageCount() > 0 ? 1 : 0;
    Relayout();
    verticalScrollBar()->setValue(0);
    horizontalScrollBar()->setValue(0);
    if (OnPageChanged) {
        OnPageChanged(FPageNo, PageCount());
    }
}

int TvbkReportPreview::PageCount() const
{
    return FReport != nullptr ? FReport->PageCount() : 0;
}

double TvbkReportPreview::PixelsPerUnit() const
{
    return FZoom * logicalDpiX() / ReportUnitsPerInch;
}

void TvbkReportPreview::Relayout()
{
    const int count = PageCount();
    // Only the current page decides a fitted zoom; the other pages share it even when their paper
    // differs.
    if (count > 0 && FZoomMode != zmDefault) {
        // The current page fitted into the view.
        const TvbkReportPage& page = FReport->Pages(std::max(0, FPageNo - 1));
        const double dpi = logicalDpiX();
        const double w = page.PaperWidth() / 25.4 * dpi;
        const double h = page.PaperHeight() / 25.4 * dpi;
        const double roomW = std::max(1, viewport()->width() - 2 * PageGap);
        const double roomH = std::max(1, viewport()->height() - 2 * PageGap);
        // A4 at 96 dpi is 793.7 by 1122.5 pixels at zoom 1. A view of 1000 by 800 leaves 980 by
        // 780 inside the gaps, so zmPageWidth gives 980 / 793.7 = 1.23 and zmWholePage the smaller
        // ratio, 780 / 1122.5 = 0.69.
        FZoom = FZoomMode == zmPageWidth ? roomW / w : std::min(roomW / w, roomH / h);
        FZoom = std::clamp(FZoom, MinZoom, MaxZoom);
    }
    FPages.clear();
    const double ppu = PixelsPerUnit();
    int widest = 0;
    int y = PageGap;
    for (int i = 0; i < count; ++i) {
        const TvbkReportPage& page = FReport->Pages(i);
        const int w = static_cast<int>(std::lround(page.PaperWidth() * ReportUnitsPerMm * ppu));
        const int h = static_cast<int>(std::lround(page.PaperHeight() * ReportUnitsPerMm * ppu));
        FPages.emplace_back(0, y, w, h);
        widest = std::max(widest, w);
        y += h + PageGap;
    }
    const int contentW = widest + 2 * PageGap;
    for (QRect& r : FPages) {
        // Centres each page in the wider of content and view, so a portrait page sits in the
        // middle below a landscape one.
        r.moveLeft((std::max(contentW, viewport()->width()) - r.width()) / 2);
    }
    // FPages must be complete by now: a shrinking range can change a bar's value, and that calls
    // scrollContentsBy, which reads FPages.
    horizontalScrollBar()->setRange(0, std::max(0, contentW - viewport()->width()));
    horizontalScrollBar()->setPageStep(viewport()->width());
    verticalScrollBar()->setRange(0, std::max(0, y - viewport()->height()));
    verticalScrollBar()->setPageStep(viewport()->height());
    verticalScrollBar()->setSingleStep(20);
    viewport()->update();
}

QRect TvbkReportPreview::PageRect(int Index) const
{
    if (Index < 0 || Index >= static_cast<int>(FPages.size())) {
        return QRect();
    }
    return FPages[static_cast<std::size_t>(Index)];
}

void TvbkReportPreview::SetPageNo(int Value)
{
    if (PageCount() == 0) {
        return;
    }
    const int page = std::clamp(Value, 1, PageCount());
    FPageNo = page;
    // Near the end of the report the bar stops at its maximum before the wanted page reaches the
    // top. Without the flag, UpdatePageFromScroll would then replace the page just chosen with the
    // one it finds by position.
    FScrolling = true;
    verticalScrollBar()->setValue(FPages[static_cast<std::size_t>(page - 1)].top() - PageGap);
    FScrolling = false;
    viewport()->update();
    if (OnPageChanged) {
        OnPageChanged(FPageNo, PageCount());
    }
}

void TvbkReportPreview::First()
{
    SetPageNo(1);
}

void TvbkReportPreview::Prior()
{
    // On page 1 this asks for page 0, which SetPageNo clamps back to 1; Next relies on the same
    // clamp at the end.
    SetPageNo(FPageNo - 1);
}

void TvbkReportPreview::Next()
{
    SetPageNo(FPageNo + 1);
}

void TvbkReportPreview::Last()
{
    SetPageNo(PageCount());
}

void TvbkReportPreview::SetZoom(double Value)
{
    FZoomMode = zmDefault;
    FZoom = std::clamp(Value, MinZoom, MaxZoom);
    // Kept before Relayout, whose new ranges may scroll the view and so change FPageNo.
    const int page = FPageNo;
    Relayout();
    if (page > 0) {
        SetPageNo(page);
    }
}

void TvbkReportPreview::SetZoomMode(TvbkPreviewZoomMode Value)
{
    // With zmDefault the zoom stays at the value last fitted or set.
    FZoomMode = Value;
    const int page = FPageNo;
    Relayout();
    if (page > 0) {
        SetPageNo(page);
    }
}

void TvbkReportPreview::MouseWheel(int WheelDelta, Qt::KeyboardModifiers Shift, bool Horizontal)
{
    // Qt reports 120 per wheel notch, so a delta of 240 with Ctrl adds 0.2 to the zoom, and
    // smaller deltas count as fractions.
    const double steps = WheelDelta / 120.0;
    if (Shift.testFlag(Qt::ControlModifier)) {
        SetZoom(FZoom + 0.1 * steps);
        return;
    }
    QScrollBar* bar = Horizontal ? horizontalScrollBar() : verticalScrollBar();
    // A positive delta moves towards the start, hence the minus. One notch moves the vertical bar
    // by 3 * 20 = 60 pixels.
    bar->setValue(bar->value() - static_cast<int>(std::lround(steps * 3 * bar->singleStep())));
}

void TvbkReportPreview::UpdatePageFromScroll()
{
    if (FScrolling || FPages.empty()) {
        return;
    }
    // The test line lies a third of the way down the view: at scroll value 0 in a view 900 pixels
    // high, a page starting at 280 is already current. The tops ascend, so the last match wins.
    const int top = verticalScrollBar()->value() + viewport()->height() / 3;
    int page = 1;
    for (std::size_t i = 0; i < FPages.size(); ++i) {
        if (FPages[i].top() <= top) {
            page = static_cast<int>(i) + 1;
        }
    }
    if (page != FPageNo) {
        FPageNo = page;
        if (OnPageChanged) {
            OnPageChanged(FPageNo, PageCount());
        }
    }
}

void TvbkReportPreview::scrollContentsBy(int, int)
{
    vbkEventBoundary(this, [&] {
        UpdatePageFromScroll();
        viewport()->update();
    });
}

void TvbkReportPreview::resizeEvent(QResizeEvent* Event)
{
    vbkEventBoundary(this, [&] {
        QAbstractScrollArea::resizeEvent(Event);
        Relayout();
    });
}

void TvbkReportPreview::wheelEvent(QWheelEvent* Event)
{
    vbkEventBoundary(this, [&] {
        const bool horizontal = std::abs(Event->angleDelta().x()) > std::abs(Event->angleDelta().y());
        MouseWheel(horizontal ? Event->angleDelta().x() : Event->angleDelta().y(), Event->modifiers(), horizontal);
        Event->accept();
    });
}

void TvbkReportPreview::paintEvent(QPaintEvent* Event)
{
    vbkEventBoundary(this, [&] {
        QPainter painter(viewport());
        painter.fillRect(Event->rect(), QColor(128, 128, 128));
        if (FReport == nullptr) {
            return;
        }
        const QPoint offset(horizontalScrollBar()->value(), verticalScrollBar()->value());
        // FPages holds layout coordinates, so the view is moved into them for the test and each
        // page moved back for drawing.
        const QRect visible = viewport()->rect().translated(offset);
        for (std::size_t i = 0; i < FPages.size(); ++i) {
            const QRect page = FPages[i];
            if (!page.intersects(visible)) {
                continue;
            }
            const QRect onScreen = page.translated(-offset);
            painter.fillRect(onScreen, Qt::white);
            painter.setPen(QColor(64, 64, 64));
            // A one pixel pen draws a rectangle one pixel beyond its width and height, so the
            // frame is shrunk to stay on the paper.
            painter.drawRect(onScreen.adjusted(0, 0, -1, -1));
            painter.save();
            // Keeps whatever reaches past the paper off the grey ground. The restore below lifts
            // the clip, which would otherwise cut away the next page.
            painter.setClipRect(onScreen);
            vbkDrawReportPage(painter, *FReport, static_cast<int>(i), PixelsPerUnit(), onScreen.topLeft());
            painter.restore();
        }
    });
}
