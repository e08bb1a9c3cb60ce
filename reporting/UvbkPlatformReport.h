// Stands in for the report component on whose pages the report library lays
// out its reports: a report holds pages; a page has its paper size and
// orientation, four margins in millimetres, a page font and a display list
// of positioned objects in report units (96 per inch): memos (text in a
// font, aligned, optionally word-wrapped, framed and filled), pictures and
// page header and footer bands that hold memos and pictures of their own.
//
// Positions of the objects on a page are measured from the corner of the
// page's printable area (inside the margins); positions inside a band from
// the band's top-left corner. The page's objects are drawn in the order they
// were added. Texts are shown as they stand; only a memo whose expressions
// are switched on replaces exactly "[Page#]" and "[TotalPages#]" by the page
// number and the page count when it is drawn. Nothing else in a text is
// evaluated.
//
// The memo measures itself (CalcWidth, CalcHeight) with the metrics of its
// font at 96 dpi plus one inner gap on each side (MemoGap); it draws with the
// same metrics at every resolution (UvbkPlatformReportRenderer.h), so a memo as wide and high as
// it measures holds its text. Main thread only (fonts need the application).
#pragma once

#include "CvbkGrids.h"
#include "UvbkPlatformCanvas.h"
#include "UvbkPlatformPrinter.h"

#include <QFont>
#include <QImage>
#include <QRectF>
#include <QString>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class TvbkReportPage;

// A report that cannot be drawn or written (a device refuses to paint, a page
// index outside the report).
class EReportError : public Exception {
public:
    explicit EReportError(const std::string& message) : Exception(message) {}
};

// Report units per inch, and per millimetre as the report library counts
// them (five decimals of 96 / 25.4).
inline constexpr double ReportUnitsPerInch = 96.0;
inline constexpr double ReportUnitsPerMm = 3.77953;
// The inner gap of every memo between its edges and its text, in report
// units, on each of the four sides; measuring and drawing use the same.
inline constexpr double MemoGap = 2.0;

enum TvbkMemoVAlign : std::uint8_t { vaTop, vaBottom, vaCenter };

// The edges of a memo's frame.
using TvbkFrameTypes = std::uint8_t;
enum TvbkFrameType : std::uint8_t { ftLeft = 1, ftRight = 2, ftTop = 4, ftBottom = 8 };
inline constexpr TvbkFrameTypes ftAll = ftLeft | ftRight | ftTop | ftBottom;

enum TvbkBandType : std::uint8_t { btPageHeader, btPageFooter };

// Report fonts are measured and drawn at ReportFontScale times their size in
// report units and scaled down: font engines round a font's pixel size to a
// whole pixel, which at 96 dpi would make a 10-point font (13.33 units) a
// 13-unit one. Integer point sizes come out exact at this scale.
inline constexpr int ReportFontScale = 6;

// The Qt font a report font measures and draws with: the family and style of
// Font at ReportFontScale times its pixel size at 96 dpi, without hinting.
// The family "Arial" resolves to Liberation Sans where Arial is not
// installed.
QFont ReportQtFont(const QFont& Font);

// The memo's text with the two page variables replaced: "[Page#]" by
// PageNumber and "[TotalPages#]" by TotalPages, in one pass from the left
// (a replacement is never read again).
std::string ExpandPageVariables(const std::string& Text, int PageNumber, int TotalPages);

// One positioned object. Left, Top, Width and Height are report units.
class TvbkReportObject {
public:
    virtual ~TvbkReportObject() = default;
    TvbkReportObject(const TvbkReportObject&) = delete;
    TvbkReportObject& operator=(const TvbkReportObject&) = delete;

    double Left = 0;
    double Top = 0;
    double Width = 0;
    double Height = 0;

    void SetBounds(double ALeft, double ATop, double AWidth, double AHeight);

protected:
    TvbkReportObject() = default;
};

class TvbkMemoView : public TvbkReportObject {
public:
    TvbkMemoView();

    std::string Text;
    TFont Font;  // black Arial 10 at creation
    TAlignment HAlign = taLeftJustify;
    TvbkMemoVAlign VAlign = vaTop;
    // Lines wider than the room inside the gaps break at blanks (a word
    // wider than the room stays whole on its line); never with AutoWidth.
    bool WordWrap = true;
    // The width follows the text (CalcWidth of the text as shown), kept at
    // the left edge, the right edge or the centre by HAlign.
    bool AutoWidth = false;
    // "[Page#]" and "[TotalPages#]" are evaluated when drawn.
    bool AllowExpressions = false;
    // Extra room between two lines of the text, report units: the lines
    // stand LineSpacing + LineGap apart.
    double LineGap = 0;
    // The text is cut at the memo's edges.
    bool Clipped = true;
    TvbkFrameTypes Frame = 0;
    double FrameWidth = 1;  // report units
    TColor FrameColor = clBlack;
    TColor FillColor = clNone;  // clNone: no fill

    // The text as this memo shows it on page PageNumber of TotalPages.
    std::string DisplayText(int PageNumber, int TotalPages) const;
    // The lines of Text as drawn: its line breaks (CR LF, LF or CR; a break
    // at the end adds no line) and, with WordWrap, the breaks at blanks
    // within the width.
    std::vector<QString> TextLines(const std::string& AText) const;
    // The same lines in a memo of width AWidth.
    std::vector<QString> TextLines(const std::string& AText, double AWidth) const;
    // The advance of one line of text in the memo's font.
    double LineWidth(const QString& Line) const;
    // The width the text needs: its widest line plus the gap on both sides.
    double CalcWidth() const;
    double CalcWidth(const std::string& AText) const;
    // The height the text needs at the memo's width: its lines times the
    // font's line spacing, LineGap between two lines, plus the gap above
    // and below.
    double CalcHeight() const;
    double CalcHeight(const std::string& AText) const;
    // The font's line spacing and ascent at 96 dpi, in report units.
    double LineSpacing() const;
    double Ascent() const;
};

class TvbkPictureView : public TvbkReportObject {
public:
    QImage Picture;
    // The object takes the picture's size, one unit per pixel.
    bool AutoSize = false;
};

// A page header or footer band: a strip of the page at Top with Height that
// holds objects placed relative to its corner. The band does not clip them:
// an object may reach past the band's height. Left is 0 and Width the page's
// client width.
class TvbkReportBand : public TvbkReportObject {
public:
    explicit TvbkReportBand(TvbkBandType AType) : FBandType(AType) {}

    TvbkBandType BandType() const { return FBandType; }
    TvbkMemoView& AddMemo();
    TvbkPictureView& AddPicture();
    int Count() const { return static_cast<int>(FObjects.size()); }
    const TvbkReportObject& Objects(int Index) const;
    TvbkReportObject& Objects(int Index);

private:
    TvbkBandType FBandType;
    std::vector<std::unique_ptr<TvbkReportObject>> FObjects;
};

// An object as drawn on one page: its rectangle in report units from the
// paper's top-left corner (margins, bands and auto-sizing applied) and, for a
// memo, the text as shown there.
struct TvbkPlacedObject {
    const TvbkReportObject* Object = nullptr;
    QRectF Bounds;
    std::string Text;
};

class TvbkReportPage {
public:
    // A4 portrait, 10 mm margins, black Arial 10.
    TvbkReportPage();
    TvbkReportPage(const TvbkReportPage&) = delete;
    TvbkReportPage& operator=(const TvbkReportPage&) = delete;

    std::string Name;
    // Millimetres.
    double LeftMargin = 10;
    double RightMargin = 10;
    double TopMargin = 10;
    double BottomMargin = 10;
    TFont Font;

    // The paper as the page stands, in millimetres: turning the page swaps
    // the two.
    double PaperWidth() const;
    double PaperHeight() const;
    // The paper's width and height in portrait, whatever the orientation.
    void SetPaperSize(double PortraitWidth_mm, double PortraitHeight_mm);
    TPrinterOrientation Orientation() const { return FOrientation; }
    // Turns the page. Its page footer bands keep their distance from the
    // bottom of the printable area; every other object keeps its place.
    void SetOrientation(TPrinterOrientation Value);

    // The printable area in report units.
    double ClientWidth() const;
    double ClientHeight() const;

    TvbkMemoView& AddMemo();
    TvbkPictureView& AddPicture();
    TvbkReportBand& AddBand(TvbkBandType AType);
    int Count() const { return static_cast<int>(FObjects.size()); }
    const TvbkReportObject& Objects(int Index) const;
    TvbkReportObject& Objects(int Index);

    // Every object to draw, in drawing order (the objects of a band in the
    // band's place), as drawn on page PageNumber of TotalPages. Bands
    // themselves are not listed.
    std::vector<TvbkPlacedObject> PlacedObjects(int PageNumber, int TotalPages) const;

private:
    double FPortraitWidth = 210;
    double FPortraitHeight = 297;
    TPrinterOrientation FOrientation = poPortrait;
    std::vector<std::unique_ptr<TvbkReportObject>> FObjects;
};

class TvbkReport {
public:
    TvbkReport() = default;
    TvbkReport(const TvbkReport&) = delete;
    TvbkReport& operator=(const TvbkReport&) = delete;

    // A new last page with the defaults of a new page and a name no other
    // page of the report has ("Page1", "Page2", ...).
    TvbkReportPage& AddPage();
    int PageCount() const { return static_cast<int>(FPages.size()); }
    // EReportError for an index outside the report.
    const TvbkReportPage& Pages(int Index) const;
    TvbkReportPage& Pages(int Index);
    // Removes every page.
    void Clear();

    // The objects of page Index (from 0) as drawn, the page numbers counted
    // from 1.
    std::vector<TvbkPlacedObject> PlacedObjects(int Index) const;

private:
    std::vector<std::unique_ptr<TvbkReportPage>> FPages;
    int FNameCounter = 0;
};
