// Draws the pages of a report (UvbkPlatformReport.h) with a QPainter: onto a
// picture at any resolution, onto the pages of a PDF writer or a printer,
// and onto any painter (a preview). Report units are scaled to the device;
// every page keeps its own paper size and orientation on a paged device.
// Main thread only.
#pragma once

#include <QImage>
#include <QPointF>

#include <string>

class QPagedPaintDevice;
class QPainter;
class TvbkPrinter;
class TvbkReport;

// Draws page Index (from 0) of the report with the paper's top-left corner
// at PaperOrigin of the painter's coordinates, PixelsPerUnit of them per
// report unit. The paper itself is not painted. EReportError for an index
// outside the report.
void vbkDrawReportPage(QPainter& Painter, const TvbkReport& Report, int Index, double PixelsPerUnit,
                       QPointF PaperOrigin = QPointF());

// Page Index as a white picture of its paper at Dpi pixels per inch (the
// picture's resolution is set to Dpi as well). EReportError for a
// resolution that is not above 0 or above 600 dpi.
QImage vbkRenderReportPage(const TvbkReport& Report, int Index, double Dpi);

// Writes pages First to Last (from 0; Last -1: to the end) onto a PDF writer
// or a printer, one device page each, in that page's paper size and
// orientation, drawn from the paper's corner at the device's resolution. The
// device's page layout is restored afterwards. EReportError when the range
// holds no page of the report or the device does not begin painting.
void vbkWriteReportPages(const TvbkReport& Report, QPagedPaintDevice& Device, int First = 0, int Last = -1);

// Prints pages First to Last on a printer of the system's Qt printers (as a
// rule the one of Printer()) as one job named Title. EPrinter when the
// printer is busy with a job of its own or is no Qt printer; EReportError as
// for vbkWriteReportPages.
void vbkPrintReport(const TvbkReport& Report, TvbkPrinter& APrinter, const std::string& Title, int First = 0,
                    int Last = -1);
