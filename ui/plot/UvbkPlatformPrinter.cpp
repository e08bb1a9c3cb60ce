/*
 * Runs printer selection, page measures and print jobs on a QPrinter that is either the caller's
 * or created on first need. FPrinter points to the one in use, and FOwn is set only for the
 * created one, which is how the methods tell the two cases apart. A job lasts as long as FCanvas
 * exists: BeginDoc creates it, Canvas and NewPage need it, and EndDoc or Abort releases it and
 * sets the page number back to 0. Printer returns the installed printer or else a process-wide
 * one.
 */
#include "UvbkPlatformPrinter.h"

#include "CvbkQPainterCanvas.h"

#include <QPageLayout>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>

#include <algorithm>
#include <cmath>

namespace {

TvbkPrinter* gInstalled = nullptr;

}  // namespace

TvbkQtPrinter::TvbkQtPrinter() = default;

// The caller's printer is borrowed and must outlive this object. It is listed as index 0, while
// FOwn stays empty.
TvbkQtPrinter::TvbkQtPrinter(QPrinter& Printer) : FPrinter(&Printer), FIndex(0) {}

TvbkQtPrinter::~TvbkQtPrinter()
{
    // A job still open is dropped, not finished, when the printer object goes away.
    if (FCanvas) {
        Abort();
    }
}

bool TvbkQtPrinter::IsPdf()
{
    return FPrinter != nullptr && FPrinter->outputFormat() == QPrinter::PdfFormat;
}

QPrinter& TvbkQtPrinter::QtPrinter()
{
    // Nearly every query comes through here, so even reading a page size creates the QPrinter if
    // there is none yet.
    if (FPrinter == nullptr) {
        FOwn = std::make_unique<QPrinter>(QPrinter::HighResolution);
        FPrinter = FOwn.get();
    }
    return *FPrinter;
}

std::int32_t TvbkQtPrinter::PrinterCount()
{
    if (FPrinter != nullptr && !FOwn) {
        return 1;  // the caller's printer is the one listed
    }
    const auto listed = static_cast<std::int32_t>(QPrinterInfo::availablePrinters().size());
    // A PDF file chosen in the print dialog is a printer too.
    return IsPdf() ? std::max<std::int32_t>(listed, 1) : listed;
}

std::int32_t TvbkQtPrinter::PrinterIndex()
{
    return FIndex;
}

void TvbkQtPrinter::SetPrinterIndex(std::int32_t Index)
{
    // A borrowed printer is never switched: the index is only remembered, with a negative one
    // turned into 0.
    if (FPrinter != nullptr && !FOwn) {
        FIndex = Index < 0 ? 0 : Index;
        return;
    }
    const QList<QPrinterInfo> printers = QPrinterInfo::availablePrinters();
    QPrinterInfo chosen;
    // Stays -1 when Index is past the end of the list, or when the default printer is missing or
    // not listed. The QPrinter then keeps the name it had.
    std::int32_t index = -1;
    if (Index < 0) {
        const QPrinterInfo def = QPrinterInfo::defaultPrinter();
        for (qsizetype i = 0; i < printers.size(); ++i) {
            if (!def.isNull() && printers[i].printerName() == def.printerName()) {
                index = static_cast<std::int32_t>(i);
                chosen = printers[i];
            }
        }
    } else if (Index < printers.size()) {
        index = Index;
        chosen = printers[Index];
    }
    FIndex = index;
    if (index >= 0) {
        QtPrinter().setPrinterName(chosen.printerName());
    }
}

bool TvbkQtPrinter::SupportsOrientation()
{
    // PDF output can be turned even when no system printer is selected and the index is -1.
    return FIndex >= 0 || IsPdf();
}

TPrinterOrientation TvbkQtPrinter::Orientation()
{
    return QtPrinter().pageLayout().orientation() == QPageLayout::Landscape ? poLandscape : poPortrait;
}

void TvbkQtPrinter::SetOrientation(TPrinterOrientation Value)
{
    QtPrinter().setPageOrientation(Value == poLandscape ? QPageLayout::Landscape : QPageLayout::Portrait);
}

std::int32_t TvbkQtPrinter::LogPixelsX()
{
    return QtPrinter().logicalDpiX();
}

std::int32_t TvbkQtPrinter::LogPixelsY()
{
    return QtPrinter().logicalDpiY();
}

namespace {

// Millimetres of the page layout to printer pixels. Qt's own pixel rectangles
// pass through whole points and are off by up to a few pixels; the layout's
// millimetres are exact.
std::int32_t MmToPixels(double Mm, int Resolution)
{
    // For example 210 mm at 600 pixels per inch is 210 * 600 / 25.4 = 4960.6, which gives 4961.
    return static_cast<std::int32_t>(std::nearbyint(Mm * Resolution / 25.4));
}

}  // namespace

std::int32_t TvbkQtPrinter::PageWidth()
{
    return MmToPixels(QtPrinter().pageLayout().paintRect(QPageLayout::Millimeter).width(), QtPrinter().resolution());
}

std::int32_t TvbkQtPrinter::PageHeight()
{
    return MmToPixels(QtPrinter().pageLayout().paintRect(QPageLayout::Millimeter).height(),
                      QtPrinter().resolution());
}

bool TvbkQtPrinter::PhysicalPageSize(std::int32_t& Width, std::int32_t& Height)
{
    // The full rectangle includes the margins, unlike the paint rectangle behind PageWidth and
    // PageHeight.
    const QRectF full = QtPrinter().pageLayout().fullRect(QPageLayout::Millimeter);
    Width = MmToPixels(full.width(), QtPrinter().resolution());
    Height = MmToPixels(full.height(), QtPrinter().resolution());
    return true;
}

bool TvbkQtPrinter::PrintingOffset(std::int32_t& Left, std::int32_t& Top)
{
    // The paint rectangle is placed relative to the paper's corner, so its left and top are the
    // strips themselves.
    const QRectF paint = QtPrinter().pageLayout().paintRect(QPageLayout::Millimeter);
    Left = MmToPixels(paint.left(), QtPrinter().resolution());
    Top = MmToPixels(paint.top(), QtPrinter().resolution());
    return true;
}

void TvbkQtPrinter::CheckPrinting(const char* What)
{
    if (!FCanvas) {
        throw EPrinter(std::string("The printer is not printing (") + What + ")");
    }
}

void TvbkQtPrinter::BeginDoc()
{
    if (FCanvas) {
        throw EPrinter("A print job is already running");
    }
    QPrinter& printer = QtPrinter();
    // Held locally until its painter is known to be active, so a refused document leaves FCanvas
    // empty and Printing false.
    auto canvas = std::make_unique<TvbkQPainterCanvas>(printer);
    if (!canvas->Painter().isActive()) {
        throw EPrinter("The printer cannot begin the document");
    }
    FCanvas = std::move(canvas);
    FPageNumber = 1;
}

void TvbkQtPrinter::EndDoc()
{
    CheckPrinting("end of the document");
    // The painter is ended before the canvas is released; after that Printing is false and a new
    // BeginDoc is accepted.
    FCanvas->End();
    FCanvas.reset();
    FPageNumber = 0;
}

void TvbkQtPrinter::NewPage()
{
    CheckPrinting("new page");
    // A refused page throws before the count goes up, and the job stays open for the caller to end
    // or abort.
    if (!QtPrinter().newPage()) {
        throw EPrinter("The printer cannot begin a new page");
    }
    ++FPageNumber;
}

void TvbkQtPrinter::Abort()
{
    if (!FCanvas) {
        return;
    }
    // The abort has to come before the painter ends, because ending it first would complete the
    // document. Without an open job the call does nothing, so it can be repeated.
    QtPrinter().abort();
    FCanvas->End();
    FCanvas.reset();
    FPageNumber = 0;
}

bool TvbkQtPrinter::Printing()
{
    return FCanvas != nullptr;
}

std::int32_t TvbkQtPrinter::PageNumber()
{
    return FPageNumber;
}

TvbkCanvas& TvbkQtPrinter::Canvas()
{
    CheckPrinting("canvas");
    return *FCanvas;
}

void TvbkQtPrinter::SetTitle(const std::string& Title)
{
    QtPrinter().setDocName(QString::fromStdString(Title));
}

std::string TvbkQtPrinter::Title()
{
    return QtPrinter().docName().toStdString();
}

TvbkPrinter& Printer()
{
    if (gInstalled != nullptr) {
        return *gInstalled;
    }
    // Never destroyed: a printer must not outlive the application's end.
    static TvbkQtPrinter* const system = new TvbkQtPrinter;
    return *system;
}

TvbkPrinter* vbkSetPrinter(TvbkPrinter* APrinter)
{
    // Returning the former printer lets a caller put it back afterwards.
    TvbkPrinter* before = gInstalled;
    gInstalled = APrinter;
    return before;
}
