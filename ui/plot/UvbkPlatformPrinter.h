// Stands in for the platform's process-wide printer object as the plot
// library asks it: the list of printers and the current one, its
// orientation, its resolution and printable page in pixels, the two
// device queries for the paper size and the left and top non-printable
// strips (each may be unsupported), and the print job with its title, its
// pages and the canvas of the page. The program uses the Qt printers of the
// system (TvbkQtPrinter); a test installs its own printer with
// vbkSetPrinter. Main thread only.
#pragma once

#include "Zav.Base.PlatformExceptions.h"

#include <cstdint>
#include <memory>
#include <string>

class QPrinter;
class TvbkCanvas;
class TvbkQPainterCanvas;

// A print job refused: one already open, none open, or the device refuses
// to begin a document or a page.
class EPrinter : public Exception {
public:
    explicit EPrinter(const std::string& message) : Exception(message) {}
};

enum TPrinterOrientation : std::uint8_t { poPortrait, poLandscape };

class TvbkPrinter {
public:
    virtual ~TvbkPrinter() = default;
    // The number of printers the system lists.
    virtual std::int32_t PrinterCount() = 0;
    // The current printer, -1 for none. Setting -1 selects the system's
    // default printer (the index stays -1 when there is none).
    virtual std::int32_t PrinterIndex() = 0;
    virtual void SetPrinterIndex(std::int32_t Index) = 0;
    virtual bool SupportsOrientation() = 0;
    virtual TPrinterOrientation Orientation() = 0;
    virtual void SetOrientation(TPrinterOrientation Value) = 0;
    // Pixels per inch (LOGPIXELSX, LOGPIXELSY).
    virtual std::int32_t LogPixelsX() = 0;
    virtual std::int32_t LogPixelsY() = 0;
    // The printable page in pixels.
    virtual std::int32_t PageWidth() = 0;
    virtual std::int32_t PageHeight() = 0;
    // The paper in pixels; false when the printer does not tell it.
    virtual bool PhysicalPageSize(std::int32_t& Width, std::int32_t& Height) = 0;
    // The left and top non-printable strips in pixels; false when the
    // printer does not tell them.
    virtual bool PrintingOffset(std::int32_t& Left, std::int32_t& Top) = 0;

    // The print job. BeginDoc opens a document on the current printer
    // (EPrinter when one is open or the device refuses); while it is open
    // Canvas draws on the current page with the corner of the printable area
    // as origin, NewPage finishes the page and starts the next, PageNumber
    // counts the pages from 1. EndDoc finishes the document, Abort drops it.
    // Canvas, NewPage and EndDoc without an open job raise EPrinter.
    virtual void BeginDoc() = 0;
    virtual void EndDoc() = 0;
    virtual void NewPage() = 0;
    virtual void Abort() = 0;
    virtual bool Printing() = 0;
    virtual std::int32_t PageNumber() = 0;
    virtual TvbkCanvas& Canvas() = 0;
    // The job's title (the document name the printing system shows).
    virtual void SetTitle(const std::string& Title) = 0;
    virtual std::string Title() = 0;
};

// The printers of the system through Qt. Built over a QPrinter of the
// caller (a PDF printer counts as the one listed printer), or over its own
// QPrinter on the system's printers.
class TvbkQtPrinter : public TvbkPrinter {
public:
    TvbkQtPrinter();
    explicit TvbkQtPrinter(QPrinter& Printer);
    ~TvbkQtPrinter() override;

    // The QPrinter of the current printer (a page can be drawn on it).
    QPrinter& QtPrinter();

    std::int32_t PrinterCount() override;
    std::int32_t PrinterIndex() override;
    void SetPrinterIndex(std::int32_t Index) override;
    bool SupportsOrientation() override;
    TPrinterOrientation Orientation() override;
    void SetOrientation(TPrinterOrientation Value) override;
    std::int32_t LogPixelsX() override;
    std::int32_t LogPixelsY() override;
    std::int32_t PageWidth() override;
    std::int32_t PageHeight() override;
    bool PhysicalPageSize(std::int32_t& Width, std::int32_t& Height) override;
    bool PrintingOffset(std::int32_t& Left, std::int32_t& Top) override;

    void BeginDoc() override;
    void EndDoc() override;
    void NewPage() override;
    void Abort() override;
    bool Printing() override;
    std::int32_t PageNumber() override;
    TvbkCanvas& Canvas() override;
    void SetTitle(const std::string& Title) override;
    std::string Title() override;

private:
    bool IsPdf();
    void CheckPrinting(const char* What);
    std::unique_ptr<QPrinter> FOwn;
    QPrinter* FPrinter = nullptr;
    std::int32_t FIndex = -1;
    std::unique_ptr<TvbkQPainterCanvas> FCanvas;
    std::int32_t FPageNumber = 0;
};

// The printer in use: the system's Qt printers unless one was installed.
TvbkPrinter& Printer();
// Installs a printer (nullptr: the system's again) and returns the one
// installed before (nullptr for the system's). The caller keeps ownership.
TvbkPrinter* vbkSetPrinter(TvbkPrinter* APrinter);
