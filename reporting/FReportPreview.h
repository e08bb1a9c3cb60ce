// The frame of the report tab: the report's prepared pages in the own
// preview with page navigation and zoom, printing, export to PDF and to
// every other registered export format, and the progress bar the report
// build uses. It holds no report logic: the owner fills Report() and is
// asked through OnRequestUpdate before every print and export whether the
// report should be built anew. Main thread only.
#pragma once

#include "UvbkControlEvents.h"
#include "UvbkPlatformReport.h"
#include "UvbkReportExport.h"

#include <QWidget>

#include <memory>
#include <string>
#include <vector>

class QComboBox;
class QLabel;
class QMenu;
class QProgressBar;
class QPushButton;
class QToolButton;
class TvbkReportPreview;

class TFrameReportPreview : public QWidget {
    Q_OBJECT

public:
    explicit TFrameReportPreview(QWidget* Parent = nullptr);
    ~TFrameReportPreview() override;

    // The report shown; the owner fills it and calls ShowReport.
    TvbkReport& Report() { return FReport; }
    // Shows the report's pages from the first.
    void ShowReport();
    TvbkReportPreview& Preview() const { return *FPreview; }
    QProgressBar* PBBuildProgress() const { return FBuildProgress; }

    bool OpenAfterExport() const { return FOpenAfterExport; }
    // Sets the choice of every export filter of the frame.
    void SetOpenAfterExport(bool Value);

    // Raised before every print and export.
    TNotifyEvent OnRequestUpdate;

    // The wheel over the preview: scrolls, or zooms with Ctrl, and then
    // shows the zoom in the zoom box.
    void MouseWheelScroll(int WheelDelta, Qt::KeyboardModifiers Shift, const QPoint& MousePos, bool Horizontal);

    // The frame's export filters.
    TvbkPDFExport& PDFExport() { return FPDFExport; }
    TvbkXLSXExport& XLSXExport() { return FXLSXExport; }
    TvbkODSExport& ODSExport() { return FODSExport; }
    TvbkODTExport& ODTExport() { return FODTExport; }
    TvbkDOCXExport& DOCXExport() { return FDOCXExport; }
    TvbkPPTXExport& PPTXExport() { return FPPTXExport; }

    // The commands as the buttons and the menu run them.
    void BtnPrintClick();
    void BtnPDFClick();
    void ExportWith(TvbkReportExporter& Exporter);
    void BtnZoomInClick();
    void BtnZoomOutClick();
    // The export menu filled again from the registered filters.
    void FillExportMenu();

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override;
    void wheelEvent(QWheelEvent* Event) override;

private:
    void ZoomCloseUp(int Index);
    void ZoomExit();
    void ApplyZoomIndex(int Index);
    void SelectZoomItem(int Index);
    void PageChanged(int PageNo, int PageCount);
    void RequestUpdate();
    bool IsOwnFilter(const TvbkReportExporter& Exporter) const;

    TvbkReport FReport;
    TvbkPDFExport FPDFExport;
    TvbkXLSXExport FXLSXExport;
    TvbkODSExport FODSExport;
    TvbkODTExport FODTExport;
    TvbkDOCXExport FDOCXExport;
    TvbkPPTXExport FPPTXExport;
    // The frame's filters in the order of the export menu, PDF first.
    std::vector<TvbkReportExporter*> OwnFilters();
    bool FOpenAfterExport = false;
    bool FInternalCall = false;

    QPushButton* FBtnPrint = nullptr;
    QPushButton* FBtnPDF = nullptr;
    QToolButton* FBtnExport = nullptr;
    QMenu* FExportPopup = nullptr;
    QToolButton* FBtnFirst = nullptr;
    QToolButton* FBtnPrev = nullptr;
    QToolButton* FBtnNext = nullptr;
    QToolButton* FBtnLast = nullptr;
    QToolButton* FBtnZoomOut = nullptr;
    QComboBox* FZoomPct = nullptr;
    QToolButton* FBtnZoomIn = nullptr;
    QLabel* FLblPage = nullptr;
    QProgressBar* FBuildProgress = nullptr;
    TvbkReportPreview* FPreview = nullptr;
};
