// Stands in for the report component's preview control: the prepared pages
// of a report one below the other on a grey ground, each drawn at its own
// paper size and orientation and the zoom (1 is the paper at the screen's
// resolution), with page navigation, two zoom modes that follow the
// window (page width, whole page) and zooming by Ctrl and the mouse wheel.
// The current page is the one at the top of the view. Main thread only.
#pragma once

#include "UvbkControlEvents.h"

#include <QAbstractScrollArea>

#include <functional>
#include <vector>

class TvbkReport;

enum TvbkPreviewZoomMode { zmDefault, zmPageWidth, zmWholePage };

class TvbkReportPreview : public QAbstractScrollArea {
    Q_OBJECT

public:
    explicit TvbkReportPreview(QWidget* Parent = nullptr);

    // The report shown (not owned); nullptr shows nothing. Call Refresh
    // after its pages changed.
    void SetReport(const TvbkReport* Report);
    const TvbkReport* Report() const { return FReport; }
    // Lays the pages out anew and goes to the first.
    void Refresh();

    int PageCount() const;
    // The current page, from 1 (0 without pages).
    int PageNo() const { return FPageNo; }
    void SetPageNo(int Value);
    void First();
    void Prior();
    void Next();
    void Last();

    double Zoom() const { return FZoom; }
    // Sets the zoom (kept between 0.1 and 10) and the mode zmDefault.
    void SetZoom(double Value);
    TvbkPreviewZoomMode ZoomMode() const { return FZoomMode; }
    void SetZoomMode(TvbkPreviewZoomMode Value);

    // The wheel as the preview takes it: with Ctrl it zooms by a tenth per
    // step, otherwise it scrolls (Horizontal: sideways).
    void MouseWheel(int WheelDelta, Qt::KeyboardModifiers Shift, bool Horizontal);

    // The page changed (page number, page count).
    std::function<void(int PageNo, int PageCount)> OnPageChanged;

    // The rectangle of page Index (from 0) in the laid-out pages, pixels.
    QRect PageRect(int Index) const;

protected:
    void paintEvent(QPaintEvent* Event) override;
    void resizeEvent(QResizeEvent* Event) override;
    void wheelEvent(QWheelEvent* Event) override;
    void scrollContentsBy(int Dx, int Dy) override;

private:
    void Relayout();
    void UpdatePageFromScroll();
    double PixelsPerUnit() const;

    const TvbkReport* FReport = nullptr;
    double FZoom = 1.0;
    TvbkPreviewZoomMode FZoomMode = zmDefault;
    int FPageNo = 0;
    std::vector<QRect> FPages;
    bool FScrolling = false;
};
