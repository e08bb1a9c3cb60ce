// Helpers of the plot library's tests: a printer whose answers the test
// sets, installed for one scope; the bytes a record writes; the box of the
// dark pixels of a picture.
#pragma once

#include "CvbkRecordingCanvas.h"
#include "UvbkPlatformPrinter.h"

#include <QImage>
#include <QRect>

#include <cstdio>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace plottest {

class TFakePrinter : public TvbkPrinter {
public:
    std::int32_t Count = 1;
    std::int32_t Index = 0;
    std::int32_t DefaultIndex = 0;  // what selecting the default printer gives (-1: none)
    bool ThrowOnSelect = false;
    bool CanOrient = true;
    TPrinterOrientation Orient = poPortrait;
    int OrientationWrites = 0;
    std::int32_t DpiX = 300, DpiY = 300;
    std::int32_t PageW = 2400, PageH = 3400;
    bool HasPhysical = true;
    std::int32_t PhysW = 2480, PhysH = 3508;
    bool HasOffset = true;
    std::int32_t OffsetL = 40, OffsetT = 50;

    std::int32_t PrinterCount() override { return Count; }
    std::int32_t PrinterIndex() override { return Index; }
    void SetPrinterIndex(std::int32_t I) override
    {
        if (ThrowOnSelect) {
            throw std::runtime_error("printer selection failed");
        }
        Index = I < 0 ? DefaultIndex : I;
    }
    bool SupportsOrientation() override { return CanOrient; }
    TPrinterOrientation Orientation() override { return Orient; }
    void SetOrientation(TPrinterOrientation V) override
    {
        Orient = V;
        ++OrientationWrites;
    }
    std::int32_t LogPixelsX() override { return DpiX; }
    std::int32_t LogPixelsY() override { return DpiY; }
    std::int32_t PageWidth() override { return PageW; }
    std::int32_t PageHeight() override { return PageH; }
    bool PhysicalPageSize(std::int32_t& W, std::int32_t& H) override
    {
        W = PhysW;
        H = PhysH;
        return HasPhysical;
    }
    bool PrintingOffset(std::int32_t& L, std::int32_t& T) override
    {
        L = OffsetL;
        T = OffsetT;
        return HasOffset;
    }

    // The job: pages drawn on one recording canvas (JobCanvas, its size the
    // printable page), page starts and the job's end logged in Events
    // ("BeginDoc", "NewPage", "EndDoc", "Abort"). FailAtPage > 0 makes the
    // start of that page fail (1: BeginDoc itself).
    TvbkRecordingCanvas JobCanvas;
    std::vector<std::string> Events;
    std::int32_t FailAtPage = 0;
    bool Open = false;
    std::int32_t Page = 0;
    std::string JobTitle;

    void BeginDoc() override
    {
        if (Open) {
            throw EPrinter("A print job is already running");
        }
        if (FailAtPage == 1) {
            throw EPrinter("the printer refused the document");
        }
        JobCanvas.DpiX = DpiX;
        JobCanvas.DpiY = DpiY;
        JobCanvas.Width = PageW;
        JobCanvas.Height = PageH;
        Open = true;
        Page = 1;
        Events.push_back("BeginDoc");
    }
    void EndDoc() override
    {
        if (!Open) {
            throw EPrinter("not printing");
        }
        Open = false;
        Events.push_back("EndDoc");
    }
    void NewPage() override
    {
        if (!Open) {
            throw EPrinter("not printing");
        }
        if (FailAtPage == Page + 1) {
            throw EPrinter("the printer refused a page");
        }
        ++Page;
        Events.push_back("NewPage");
    }
    void Abort() override
    {
        Open = false;
        Events.push_back("Abort");
    }
    bool Printing() override { return Open; }
    std::int32_t PageNumber() override { return Page; }
    TvbkCanvas& Canvas() override { return JobCanvas; }
    void SetTitle(const std::string& T) override { JobTitle = T; }
    std::string Title() override { return JobTitle; }
};

// Installs a printer for its lifetime.
class TScopedPrinter {
public:
    explicit TScopedPrinter(TvbkPrinter& P) : FBefore(vbkSetPrinter(&P)) {}
    ~TScopedPrinter() { vbkSetPrinter(FBefore); }
    TScopedPrinter(const TScopedPrinter&) = delete;
    TScopedPrinter& operator=(const TScopedPrinter&) = delete;

private:
    TvbkPrinter* FBefore;
};

// The bytes as upper-case hex pairs separated by blanks.
inline std::string Hex(const std::string& Bytes)
{
    std::string out;
    char buf[4];
    for (unsigned char c : Bytes) {
        std::snprintf(buf, sizeof buf, "%02X", c);
        if (!out.empty()) {
            out += ' ';
        }
        out += buf;
    }
    return out;
}

// The record a value writes.
template <class T>
std::string RecordOf(const T& Value)
{
    std::ostringstream s(std::ios::binary);
    Value.SaveToFile(s);
    return s.str();
}

// The smallest rectangle holding every dark pixel (all three channels below
// Threshold of 255, so red marks do not count) inside Area (the whole
// picture when empty); empty when there is none.
inline QRect DarkBox(const QImage& Image, QRect Area = {}, int Threshold = 128)
{
    if (Area.isNull()) {
        Area = Image.rect();
    }
    Area = Area.intersected(Image.rect());
    int l = INT32_MAX, t = INT32_MAX, r = -1, b = -1;
    for (int y = Area.top(); y <= Area.bottom(); ++y) {
        for (int x = Area.left(); x <= Area.right(); ++x) {
            const QRgb p = Image.pixel(x, y);
            if (qRed(p) < Threshold && qGreen(p) < Threshold && qBlue(p) < Threshold) {
                l = std::min(l, x);
                t = std::min(t, y);
                r = std::max(r, x);
                b = std::max(b, y);
            }
        }
    }
    return r < 0 ? QRect() : QRect(QPoint(l, t), QPoint(r, b));
}

}  // namespace plottest
