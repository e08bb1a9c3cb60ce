/*
 * Lays out text, tables, rules and pictures page by page on a printer or preview canvas. Start or
 * Preview sets the canvas and InitDraw resets the layout; font, margins, detail area, header and
 * footer are set after that and before the first output. Positions count from the paper edge, in
 * inches or millimetres, and are turned into device pixels. The writing methods share
 * LastYPosition, the top of the current line in inches: Y -1 moves it down a line, breaking the
 * page if needed, and Y -2 stays on it. Header, footer and page number are drawn when a page is
 * left, in NewPage or Quit.
 */
#include "vbkPrnObj.h"

#include "UvbkPlatformCanvas.h"
#include "UvbkPlatformColors.h"
#include "vbkMath.h"
#include "vbkPrnInfo.h"

#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QScreen>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

// The length of the UTF-8 sequence that starts with byte C.
std::size_t CodePointLength(unsigned char C)
{
    if (C < 0x80) {
        return 1;
    }
    // The high bits of the lead byte give the length: 0xC3 masked with 0xE0 is 0xC0, so two bytes;
    // 0xE2 masked with 0xF0 is 0xE0, so three.
    if ((C & 0xE0) == 0xC0) {
        return 2;
    }
    if ((C & 0xF0) == 0xE0) {
        return 3;
    }
    if ((C & 0xF8) == 0xF0) {
        return 4;
    }
    return 1;  // a stray continuation byte counts alone
}

// The screen's logical resolution (pictures are sized from it), 96 without
// a screen.
void ScreenPixelsPerInch(std::int32_t& X, std::int32_t& Y)
{
    X = 96;
    Y = 96;
    if (QGuiApplication::instance() != nullptr) {
        if (const QScreen* screen = QGuiApplication::primaryScreen()) {
            X = RoundHalfEven(screen->logicalDotsPerInchX());
            Y = RoundHalfEven(screen->logicalDotsPerInchY());
        }
    }
}

// The math-text writer lays out with Qt fonts measured at the screen's
// resolution: the canvas font is handed to it at the point size that has
// the device's pixel size on the screen, and its output comes back to the
// canvas at the device's point size.
class TCanvasMathSink : public TvbkMathTextSink {
public:
    explicit TCanvasMathSink(TvbkCanvas& ACanvas) : FCanvas(ACanvas) {}

    static TFont ToQtFont(TvbkCanvas& C)
    {
        std::int32_t sx = 96;
        std::int32_t sy = 96;
        ScreenPixelsPerInch(sx, sy);
        // The way from device to screen size: 10 points at 600 dots per inch are 83.3 pixels, and
        // on a 96 dpi screen that pixel size needs 62.5 points. Widths measured with this font are
        // therefore device pixels. The absolute value lets a negative size count like a positive
        // one.
        const double px = std::abs(C.Font.Size) * static_cast<double>(C.PixelsPerInchY()) / 72.0;
        TFont f;
        f.setFamily(QString::fromStdString(C.Font.Name));
        // Qt accepts only point sizes above zero, hence the lower limit of 1.
        f.setPointSizeF(std::max(1.0, px * 72.0 / sy));
        f.setBold((C.Font.Style & fsBold) != 0);
        f.setItalic((C.Font.Style & fsItalic) != 0);
        f.setUnderline((C.Font.Style & fsUnderline) != 0);
        f.setStrikeOut((C.Font.Style & fsStrikeOut) != 0);
        f.Color = C.Font.Color;
        return f;
    }

    void TextOut(int X, int Y, const QString& Text, const TFont& Font) override
    {
        std::int32_t sx = 96;
        std::int32_t sy = 96;
        ScreenPixelsPerInch(sx, sy);
        const TvbkFontData kept = FCanvas.Font;
        const double px = Font.pointSizeF() * sy / 72.0;
        // Reverses ToQtFont: 62.5 points on a 96 dpi screen are 83.3 pixels, which at 600 dots per
        // inch are 10 points again. Canvas sizes are whole points, so the result is rounded and
        // kept at 1 or more.
        vbkSetFontSize(FCanvas.Font, std::max(1, RoundHalfEven(px * 72.0 / FCanvas.PixelsPerInchY())));
        FCanvas.Font.Name = Font.family().toStdString();
        FCanvas.Font.Color = Font.Color;
        TFontStyles style = 0;
        style |= Font.bold() ? fsBold : 0;
        style |= Font.italic() ? fsItalic : 0;
        style |= Font.underline() ? fsUnderline : 0;
        style |= Font.strikeOut() ? fsStrikeOut : 0;
        FCanvas.Font.Style = style;
        FCanvas.TextOut(X, Y, Text.toStdString());
        // The whole font is put back, because the math-text writer changes size and style from
        // piece to piece while the canvas font stays the base for the text that follows.
        FCanvas.Font = kept;
    }

    void Dot(int X, int Y, int R, TColor Color) override
    {
        const TvbkPen pen = FCanvas.Pen;
        const TvbkBrush brush = FCanvas.Brush;
        FCanvas.Pen.Color = Color;
        FCanvas.Pen.Style = psSolid;
        FCanvas.Brush.Color = Color;
        FCanvas.Brush.Style = bsSolid;
        // The box is 2R + 1 wide, so the dot is centred on its pixel: X 10 with R 2 runs from 8 to
        // 13.
        FCanvas.Ellipse(X - R, Y - R, X + R + 1, Y + R + 1);
        FCanvas.Pen = pen;
        FCanvas.Brush = brush;
    }

private:
    TvbkCanvas& FCanvas;
};

}  // namespace

// Count is in characters, not bytes, so a cut never falls inside a complete UTF-8 sequence: a
// two-byte letter after an "a" gives three bytes for Count 2. A sequence broken off at the end of
// the text can push the index past it, which the final minimum catches.
std::string vbkCutText(const std::string& Text, std::size_t Count)
{
    std::size_t at = 0;
    for (std::size_t n = 0; n < Count && at < Text.size(); ++n) {
        at += CodePointLength(static_cast<unsigned char>(Text[at]));
    }
    return Text.substr(0, std::min(at, Text.size()));
}

// Replaces the first "%d" by hand, not through a printf call, so other percent signs in a caller's
// text stay plain characters. "Page %d" with 7 gives "Page 7"; a text without "%d" comes back
// unchanged.
std::string vbkPageNumberText(const std::string& Format, std::int32_t Number)
{
    const std::size_t at = Format.find("%d");
    if (at == std::string::npos) {
        return Format;
    }
    return Format.substr(0, at) + std::to_string(Number) + Format.substr(at + 2);
}

TvbkPrintObject::TvbkPrintObject() : FMathText(std::make_unique<TvbkMathText>()) {}

TvbkPrintObject::~TvbkPrintObject() = default;

TvbkCanvas& TvbkPrintObject::Cnv()
{
    // Methods that draw or measure fetch the canvas here, so a call before Start or after the end
    // of a job raises an exception instead of following a null pointer.
    if (Canvas == nullptr) {
        throw Exception("The page printer has no canvas: start a print job or a preview first");
    }
    return *Canvas;
}

// --- Job and page -----------------------------------------------------------

void TvbkPrintObject::Start()
{
    FNumCols = 0;
    TvbkPrinter& printer = Printer();
    // When the printer already has a job open, this object only joins it: Quit and Abort then
    // leave the job to whoever began it. The state must be read before BeginDoc, which would make
    // the answer true in either case.
    Joined = printer.Printing();
    if (!Joined)
        printer.BeginDoc();
    Printing = true;
    Canvas = &printer.Canvas();
    InitDraw();
}

// Draws on the caller's canvas without a printer job. Printing is not set here, so page metrics
// come from the canvas, page numbers from UserPageNum, and NewPage asks the printer for nothing.
// The canvas must outlive the drawing, as only its address is kept.
void TvbkPrintObject::Preview(TvbkCanvas& ACanvas)
{
    Canvas = &ACanvas;
    InitDraw();
}

void TvbkPrintObject::InitDraw()
{
    AutoPaging = true;
    Wrap = false;
    // Must come before SetMargins_inch: the conversions between pixels and inches and the gutters
    // used there are filled in by this call.
    RefreshPageMetrics();
    PageNumber.Text.clear();
    // Passing the gutters as margins brings the margins back to the smallest printable values,
    // which also undoes larger ones left from an earlier job.
    SetMargins_inch(PixelsToInchesVertical(GutterTop), PixelsToInchesVertical(GutterBottom),
                    PixelsToInchesHorizontal(GutterLeft), PixelsToInchesHorizontal(GutterRight));
    for (THeaderFooterLine& line : Header) {
        line.Text.clear();
    }
    for (THeaderFooterLine& line : Footer) {
        line.Text.clear();
    }
    HeaderCoordinates.Boxed = false;
    HeaderCoordinates.LineUnder = false;
    HeaderCoordinates.Shading = 0;
    FooterCoordinates.Boxed = false;
    FooterCoordinates.LineOver = false;
    FooterCoordinates.Shading = 0;
    CurrentTab = 0;
    LastYPosition = 0;
    // Counts the pages of this run from 1. PageOffset and the detail area are not reset here, so
    // they keep what the caller last set.
    PageNumbers = 1;
}

void TvbkPrintObject::DoneDraw()
{
    WriteHeader();
    WriteFooter();
    WritePageNumber();
}

// Finishes the last page, which no NewPage call has closed, and only then ends the job. In a
// preview only the header, footer and page number are drawn, and the canvas stays set.
void TvbkPrintObject::Quit()
{
    DoneDraw();
    if (Printing) {
        if (!Joined)
            Printer().EndDoc();
        Printing = false;
        Joined = false;
        Canvas = nullptr;
    }
}

void TvbkPrintObject::Abort()
{
    if (Printing) {
        // The object lets go of the job before the printer is asked to abort, so it is already
        // detached if that call throws, and a second Abort does nothing.
        Printing = false;
        Canvas = nullptr;
        if (!Joined)
            Printer().Abort();
        Joined = false;
    }
}

// Header, footer and page number belong to the page being left, so they are drawn before the
// printer moves on; the page number is also read from the printer at that moment. Changes to the
// header texts thus take effect on the current page up to this call.
void TvbkPrintObject::NewPage()
{
    WriteHeader();
    WriteFooter();
    WritePageNumber();
    // Set after the header and footer, whose lines move LastYPosition themselves. One line above
    // DetailTop means that the next line written with Y -1 lands exactly on DetailTop. The
    // handlers below already see this position.
    LastYPosition = DetailTop - GetLineHeightInches();
    if (Printing) {
        Printer().NewPage();
    }
    if (OnNewPage) {
        OnNewPage(this);
    }
    if (OnNewPageRegular) {
        OnNewPageRegular(this);
    }
    // Counted after the handlers have run, so inside them PageNumbers still has the count of the
    // page that was left.
    ++PageNumbers;
}

void TvbkPrintObject::SetOrientation(TPrinterOrientation Orient)
{
    Printer().SetOrientation(Orient);
    if (Canvas != nullptr) {
        RefreshPageMetrics();
    }
}

std::int32_t TvbkPrintObject::GetPageNumber()
{
    // On the printer the number follows the printer's own page count plus PageOffset: page 3 with
    // offset 4 is printed as 7. A preview has no such count and shows the number the caller put in
    // UserPageNum.
    if (Printing) {
        return Printer().PageNumber() + PageOffset;
    }
    return UserPageNum;
}

void TvbkPrintObject::SetTitle(const std::string& Value)
{
    FTitle = Value;
    // The printer gets the title only while no job is open; during a job just the stored copy
    // changes.
    if (!Printer().Printing())
        Printer().SetTitle(Value);
}

// --- Geometry ---------------------------------------------------------------

void TvbkPrintObject::RefreshPageMetrics()
{
    TvbkCanvas& c = Cnv();
    // Line heights are computed from this copy of the metrics, not from the canvas, so each font
    // change has to pass through here before lines are placed.
    TextMetrics = c.GetTextMetrics();
    if (Printing) {
        const TPageSize_pix page = GetPrinterPageInfo();
        TotalPageWidthPixels = page.PhysicalWidth;
        TotalPageHeightPixels = page.PhysicalHeight;
        GutterLeft = page.LeftGutter;
        GutterRight = page.RightGutter;
        GutterTop = page.TopGutter;
        GutterBottom = page.BottomGutter;
        PixelsPerInchHorizontal = RoundHalfEven(page.XPixPrInch);
        PixelsPerInchVertical = RoundHalfEven(page.YPixPrInch);
    } else {
        // A preview canvas has no printer page to ask, so the gutters are turned from millimetres
        // into its pixels: 4 mm at 10 pixels per millimetre give 40. A canvas that reports no size
        // in millimetres gives a factor of 0 and so no gutter.
        const float perMmX = c.HorzSize() > 0 ? static_cast<float>(c.HorzRes()) / c.HorzSize() : 0.0f;
        const float perMmY = c.VertSize() > 0 ? static_cast<float>(c.VertRes()) / c.VertSize() : 0.0f;
        PixelsPerInchHorizontal = c.PixelsPerInchX();
        PixelsPerInchVertical = c.PixelsPerInchY();
        // The clip rectangle stands for the whole sheet of paper in a preview.
        const TRect clip = c.ClipRect();
        TotalPageWidthPixels = clip.Right - clip.Left;
        TotalPageHeightPixels = clip.Bottom - clip.Top;
        const TPageSize_mm page = GetPageSize_mm();
        GutterLeft = RoundHalfEven(static_cast<double>(page.LeftGutter) * perMmX);
        GutterRight = RoundHalfEven(static_cast<double>(page.RightGutter) * perMmX);
        GutterTop = RoundHalfEven(static_cast<double>(page.TopGutter) * perMmY);
        GutterBottom = RoundHalfEven(static_cast<double>(page.BottomGutter) * perMmY);
    }
    TotalPageWidthInches = PixelsToInchesHorizontal(TotalPageWidthPixels);
    TotalPageHeightInches = PixelsToInchesVertical(TotalPageHeightPixels);
    // Margins are only raised here, never lowered: a left margin of 50 with a gutter of 60 becomes
    // 60, while 100 stays. Margins the caller has set thus survive the refresh that comes with
    // each font change.
    TopMargin = std::max(TopMargin, GutterTop);
    BottomMargin = std::max(BottomMargin, GutterBottom);
    LeftMargin = std::max(LeftMargin, GutterLeft);
    RightMargin = std::max(RightMargin, GutterRight);
}

// Cuts the fraction off instead of rounding, so a pixel position never lies beyond the wanted
// length: 1.255 inches at 100 dots per inch are 125 pixels.
std::int32_t TvbkPrintObject::InchesToPixelsHorizontal(float Inches) const
{
    return Trunc(static_cast<double>(Inches) * PixelsPerInchHorizontal);
}

std::int32_t TvbkPrintObject::InchesToPixelsVertical(float Inches) const
{
    return Trunc(static_cast<double>(Inches) * PixelsPerInchVertical);
}

float TvbkPrintObject::PixelsToInchesHorizontal(std::int32_t Pixels) const
{
    // Before the first refresh the resolution may still be zero; the result is then 0 instead of a
    // division by zero.
    return PixelsPerInchHorizontal > 0 ? static_cast<float>(Pixels) / static_cast<float>(PixelsPerInchHorizontal)
                                       : 0.0f;
}

float TvbkPrintObject::PixelsToInchesVertical(std::int32_t Pixels) const
{
    return PixelsPerInchVertical > 0 ? static_cast<float>(Pixels) / static_cast<float>(PixelsPerInchVertical)
                                     : 0.0f;
}

void TvbkPrintObject::GetPixelsPermm(float& X, float& Y) const
{
    // The resolution divided by 25.4, rounded to four decimals: 300 dots per inch give 118110
    // after rounding and 11.811 pixels per millimetre after the last division.
    X = static_cast<float>(RoundHalfEven(PixelsPerInchHorizontal * 100000000.0 / 254000.0) / 10000.0);
    Y = static_cast<float>(RoundHalfEven(PixelsPerInchVertical * 100000000.0 / 254000.0) / 10000.0);
}

void TvbkPrintObject::GetPixelsPerInch(std::int32_t& X, std::int32_t& Y) const
{
    X = PixelsPerInchHorizontal;
    Y = PixelsPerInchVertical;
}

// The printable size, without the gutters; GetPhysicalDimensions gives the whole sheet.
void TvbkPrintObject::GetPixelsPerPage(std::int32_t& X, std::int32_t& Y) const
{
    X = TotalPageWidthPixels - GutterLeft - GutterRight;
    Y = TotalPageHeightPixels - GutterTop - GutterBottom;
}

void TvbkPrintObject::GetPhysicalDimensions(std::int32_t& X, std::int32_t& Y) const
{
    X = TotalPageWidthPixels;
    Y = TotalPageHeightPixels;
}

void TvbkPrintObject::GetGutter(std::int32_t& Top, std::int32_t& Bottom, std::int32_t& Left,
                                std::int32_t& Right) const
{
    Top = GutterTop;
    Bottom = GutterBottom;
    Left = GutterLeft;
    Right = GutterRight;
}

// The right margin is kept as a distance from the right paper edge, so it is turned into a
// position here: a page of 2480 pixels with a margin of 177 ends at 2303.
std::int32_t TvbkPrintObject::RightEdgePix() const
{
    return TotalPageWidthPixels - std::max(RightMargin, GutterRight);
}

float TvbkPrintObject::GetPageWidth_inch() const
{
    return PixelsToInchesHorizontal(RightEdgePix()) - PixelsToInchesHorizontal(LeftMargin);
}

TRect TvbkPrintObject::GetPageRect_pix() const
{
    return {LeftPix(), TopPix(), RightPix(), BottomPix()};
}

std::int32_t TvbkPrintObject::LeftPix() const
{
    return std::max(LeftMargin, GutterLeft);
}

std::int32_t TvbkPrintObject::RightPix() const
{
    return RightEdgePix();
}

std::int32_t TvbkPrintObject::TopPix() const
{
    return InchesToPixelsVertical(DetailTop);
}

std::int32_t TvbkPrintObject::BottomPix() const
{
    return InchesToPixelsVertical(DetailBottom);
}

// The middle between the margins, used for pictures. Centred text lines use the middle of the
// printable area instead, so the two differ when the left and right margins are unequal.
std::int32_t TvbkPrintObject::CenterXPix() const
{
    return LeftPix() + Div(RightPix() - LeftPix(), 2);
}

// --- Margins, detail area, vertical position -------------------------------

void TvbkPrintObject::SetMargins_inch(float Top, float Bottom, float Left, float Right)
{
    // Margins that would leave no width for text are refused as a pair, and both sides fall back
    // to the gutters. Height is tested separately, so a bad pair there does not affect left and
    // right.
    if (Left + Right >= TotalPageWidthInches) {
        LeftMargin = GutterLeft;
        RightMargin = GutterRight;
    } else {
        // Zero or less asks for the smallest margin. At 300 dots per inch with a gutter of 50
        // pixels, 1 inch gives 300, while 0.1 inch would be 30 and is raised to 50.
        LeftMargin = Left <= 0 ? GutterLeft : std::max(InchesToPixelsHorizontal(Left), GutterLeft);
        RightMargin = Right <= 0 ? GutterRight : std::max(InchesToPixelsHorizontal(Right), GutterRight);
    }
    if (Top + Bottom >= TotalPageHeightInches) {
        TopMargin = GutterTop;
        BottomMargin = GutterBottom;
    } else {
        TopMargin = Top <= 0 ? GutterTop : std::max(InchesToPixelsVertical(Top), GutterTop);
        BottomMargin = Bottom <= 0 ? GutterBottom : std::max(InchesToPixelsVertical(Bottom), GutterBottom);
    }
}

void TvbkPrintObject::SetMargins_mm(float Top, float Bottom, float Left, float Right)
{
    SetMargins_inch(mmInch(Top), mmInch(Bottom), mmInch(Left), mmInch(Right));
}

void TvbkPrintObject::SetDetailTopBottom_inch(float Top, float Bottom)
{
    DetailTop = Top;
    DetailBottom = Bottom;
    // The first line written with Y -1 then lands on DetailTop. The line height is that of the
    // font set now, so the body font has to be chosen before the detail area.
    LastYPosition = Top - GetLineHeightInches();
}

void TvbkPrintObject::SetDetailTopBottom_mm(float Top, float Bottom)
{
    SetDetailTopBottom_inch(mmInch(Top), mmInch(Bottom));
}

float TvbkPrintObject::GetDetailHeight_inch() const
{
    return std::fabs(DetailTop - DetailBottom);
}

// Skips LineCount lines from the top: with 3 the position is on the third line, and the next line
// written with Y -1 is the fourth. Zero or less leaves it ready for the first line. A count beyond
// the detail area runs into page breaks through NextLine.
void TvbkPrintObject::SetYPosition_lft(std::int32_t LineCount)
{
    LastYPosition = DetailTop - GetLineHeightInches();
    NewLines(LineCount);
}

// Leaves room for LineCount lines above DetailBottom: with 2, the next two lines written with Y -1
// start two line heights and one line height above it. Negative counts are treated as 0.
void TvbkPrintObject::SetYPosition_lfb(std::int32_t LineCount)
{
    LastYPosition = DetailBottom - static_cast<float>(std::max(LineCount, 0) + 1) * GetLineHeightInches();
}

void TvbkPrintObject::NextLine()
{
    const float next = LastYPosition + GetLineHeightInches();
    // The test is on the top of the coming line. After a page break the position is not moved
    // further, because NewPage has left it one line above DetailTop, ready for the next write.
    // Unlike a write with Y -1, this breaks the page even when AutoPaging is off.
    if (next > DetailBottom) {
        NewPage();
    } else {
        LastYPosition = next;
    }
}

void TvbkPrintObject::NewLines(std::int32_t Number)
{
    for (std::int32_t i = 0; i < Number; ++i) {
        NextLine();
    }
}

std::int32_t TvbkPrintObject::GetLinesLeft()
{
    const float height = GetLineHeightInches();
    // Without a line height, as before the font metrics are read, the division below has no
    // meaning, so no lines are reported. Otherwise only whole lines count: 1 inch left at 0.3 inch
    // a line gives 3.
    if (height <= 0) {
        return 0;
    }
    return std::max(0, Trunc((DetailBottom - LastYPosition) / height));
}

std::int32_t TvbkPrintObject::GetPixelsLeftOnPage() const
{
    return InchesToPixelsVertical(DetailBottom - LastYPosition);
}

// Counts over the whole printable height, whatever the detail area is; GetLinesInDetailArea counts
// between DetailTop and DetailBottom.
std::int32_t TvbkPrintObject::GetLinesPerPage()
{
    return Div(TotalPageHeightPixels - GutterTop - GutterBottom, GetLineHeightPixels());
}

std::int32_t TvbkPrintObject::GetLinesInDetailArea()
{
    return Div(InchesToPixelsVertical(DetailBottom) - InchesToPixelsVertical(DetailTop), GetLineHeightPixels());
}

// --- Fonts -----------------------------------------------------------------

void TvbkPrintObject::ApplyFontRules(const std::string& AName, std::int32_t Size, TFontStyles Style, TColor Color)
{
    TvbkCanvas& c = Cnv();
    // An empty name, size 0 and clDefault each mean "leave as it is", but the style has no such
    // value and is replaced on every call. The metrics are not refreshed here; that is left to the
    // caller.
    if (!AName.empty()) {
        c.Font.Name = AName;
    }
    if (Size != 0) {
        vbkSetFontSize(c.Font, Size);
    }
    c.Font.Style = Style;
    if (Color != clDefault) {
        c.Font.Color = Color;
    }
}

void TvbkPrintObject::SetFontInformation(const std::string& AName, std::int32_t Size, TFontStyles Style,
                                         TColor Color)
{
    ApplyFontRules(AName, Size, Style, Color);
    // Without this the line height would still be that of the previous font, and the next lines
    // would be spaced wrongly.
    RefreshPageMetrics();
}

void TvbkPrintObject::SetFontInformation(const TvbkFontData& AFont)
{
    Cnv().Font = AFont;
    RefreshPageMetrics();
}

void TvbkPrintObject::GetFontInformation(std::string& AName, std::int32_t& Size, TFontStyles& Style, TColor& Color)
{
    const TvbkFontData& f = Cnv().Font;
    AName = f.Name;
    Size = f.Size;
    Style = f.Style;
    Color = f.Color;
}

void TvbkPrintObject::GetFontInformation(TvbkFontData& AFont)
{
    const TvbkFontData& f = Cnv().Font;
    // Only these four properties are filled in; other fields of AFont keep the caller's values.
    AFont.Name = f.Name;
    vbkSetFontSize(AFont, f.Size);
    AFont.Style = f.Style;
    AFont.Color = f.Color;
}

std::string TvbkPrintObject::GetFontName()
{
    return Cnv().Font.Name;
}

std::int32_t TvbkPrintObject::GetFontSize()
{
    return Cnv().Font.Size;
}

// There is one place for a saved font, so a second save overwrites the first and calls cannot be
// nested. The name is kept to 30 characters, and RestoreSavedFont goes back through
// SetFontInformation so that the line metrics follow.
void TvbkPrintObject::SaveCurrentFont()
{
    const TvbkFontData& f = Cnv().Font;
    CurrentFontName = vbkCutText(f.Name, 30);
    CurrentFontSize = f.Size;
    CurrentFontStyle = f.Style;
    CurrentFontColor = f.Color;
}

void TvbkPrintObject::RestoreSavedFont()
{
    SetFontInformation(CurrentFontName, CurrentFontSize, CurrentFontStyle, CurrentFontColor);
}

std::int32_t TvbkPrintObject::GetTextWidth(const std::string& Text)
{
    TvbkCanvas& c = Cnv();
    // Formulas have their own layout, so their width has to come from the writer that will draw
    // them. The temporary canvas carries only the font, scaled by ToQtFont so that the result is
    // in device pixels like that of the plain branch.
    if (MathText) {
        TCanvas math;
        math.Font = TCanvasMathSink::ToQtFont(c);
        return FMathText->TextWidth(math, QString::fromStdString(Text));
    }
    return c.TextWidth(Text);
}

float TvbkPrintObject::GetTextWidth_mm(const std::string& Text)
{
    return PixelsTommHorizontal(GetTextWidth(Text));
}

std::int32_t TvbkPrintObject::GetLineHeightPixels() const
{
    return TextMetrics.tmHeight + TextMetrics.tmExternalLeading;
}

float TvbkPrintObject::GetLineHeightInches() const
{
    return PixelsToInchesVertical(GetLineHeightPixels());
}

std::int32_t TvbkPrintObject::GetColumnsPerLine()
{
    // An estimate from the width of a "B", exact only for fonts whose characters are equally wide.
    return Div(TotalPageWidthPixels - GutterLeft - GutterRight, Cnv().TextWidth("B"));
}

// --- Text ------------------------------------------------------------------

std::int32_t TvbkPrintObject::XPosToPixels(float X) const
{
    // Zero and above is a distance from the paper edge, not from the margin; below zero stands for
    // the left margin. Either way the result is not left of the printable area.
    const std::int32_t x = X >= 0 ? InchesToPixelsHorizontal(X) : LeftMargin;
    return std::max(x, GutterLeft);
}

// Turns a Y argument into pixels and moves LastYPosition along with it. Since Y -1 can advance the
// line and even start a page, a caller must use it once for each line and keep the result.
std::int32_t TvbkPrintObject::YPosToPixels(float Y)
{
    if (Y > -0.01f) {
        std::int32_t y = std::max(InchesToPixelsVertical(Y), GutterTop);
        // A position below the paper is drawn at the bottom of the printable area, although
        // LastYPosition still takes the requested value.
        if (y > TotalPageHeightPixels) {
            y = TotalPageHeightPixels - GutterBottom;
        }
        LastYPosition = Y;
        return y;
    }
    if (Y == -1.0f) {
        // The page breaks when the top of the new line would lie below DetailBottom, so a line may
        // still start exactly on it. NewPage leaves the position one line above DetailTop, and the
        // step below then reaches the first line of the new page.
        if (AutoPaging && LastYPosition + GetLineHeightInches() > DetailBottom) {
            NewPage();
        }
        const float next = LastYPosition + GetLineHeightInches();
        LastYPosition = next;
        return InchesToPixelsVertical(next);
    }
    if (Y == -2.0f) {
        // Stays on the current line, so several texts can be written side by side, such as the
        // cells of one table row.
        return InchesToPixelsVertical(LastYPosition);
    }
    return 0;
}

float TvbkPrintObject::ToInchY(float Y_mm)
{
    // The codes -1 and -2 must pass unconverted: -1 taken as millimetres would be about -0.039
    // inch, which matches none of the cases in YPosToPixels and would end at pixel 0.
    return Y_mm <= -0.01f ? Y_mm : mmInch(Y_mm);
}

void TvbkPrintObject::DrawText(std::int32_t X, std::int32_t Y, const std::string& Text)
{
    TvbkCanvas& c = Cnv();
    if (MathText) {
        TCanvas math;
        math.Font = TCanvasMathSink::ToQtFont(c);
        TCanvasMathSink sink(c);
        TvbkMathTextSink* before = FMathText->Sink();
        // The sink is a local object, so the writer must not keep its address after this call. The
        // earlier sink is put back on the normal path and on the error path alike.
        FMathText->SetSink(&sink);
        try {
            FMathText->WriteMath(X, Y, math, QString::fromStdString(Text));
        } catch (...) {
            FMathText->SetSink(before);
            throw;
        }
        FMathText->SetSink(before);
        return;
    }
    c.TextOut(X, Y, Text);
}

void TvbkPrintObject::WriteAtPixel(std::int32_t X, float Y, const std::string& Text)
{
    // A negative X, which right-aligned or centred text gets when it is wider than the space to
    // its left, falls back to the left margin.
    const std::int32_t x = std::max(X >= 0 ? X : LeftMargin, GutterLeft);
    // Done once and before wrapping: this call may break the page and sets the line from which the
    // wrapped pieces continue.
    std::int32_t y = YPosToPixels(Y);
    if (Wrap) {
        // The room ends one "W" before the right margin. That reserve takes up the character with
        // which a wrapped piece passes the limit.
        const std::int32_t available = TotalPageWidthPixels - std::max(RightMargin, GutterRight) - x -
                                       Cnv().TextWidth("W");
        if (GetTextWidth(Text) > available) {
            // Pieces break inside words: a piece takes characters while it is
            // narrower than the room, and always at least one, so a text that
            // starts at or past the right margin still ends.
            std::size_t at = 0;
            bool first = true;
            while (at < Text.size()) {
                // With a room of 100 pixels and characters 30 wide, the piece grows through 30, 60
                // and 90 and stops at 120, so it takes four characters. Steps are whole UTF-8
                // sequences, so none is split between two lines.
                std::size_t end = at;
                do {
                    end += CodePointLength(static_cast<unsigned char>(Text[end]));
                    // A sequence broken off at the end of the text would otherwise move the index
                    // past the end.
                    end = std::min(end, Text.size());
                } while (end < Text.size() && GetTextWidth(Text.substr(at, end - at)) < available);
                if (!first) {
                    // Moving LastYPosition with each further piece makes the next Y -1 write
                    // continue below the whole wrapped text, not over its second line.
                    const float next = LastYPosition + GetLineHeightInches();
                    y = InchesToPixelsVertical(next);
                    LastYPosition = next;
                }
                DrawText(x - GutterLeft, y - GutterTop, Text.substr(at, end - at));
                first = false;
                at = end;
            }
            return;
        }
    }
    // Positions count from the paper edge, but the canvas starts at the printable area: x 295 with
    // a gutter of 60 is drawn at 235.
    DrawText(x - GutterLeft, y - GutterTop, Text);
}

void TvbkPrintObject::WriteLine_inch(float X, float Y, const std::string& Text)
{
    std::int32_t x = XPosToPixels(X);
    // The tab, in inches, is added to explicit positions as well as to the left margin.
    if (CurrentTab > 0) {
        x += InchesToPixelsHorizontal(CurrentTab);
    }
    WriteAtPixel(x, Y, Text);
}

void TvbkPrintObject::WriteLine_mm(float X, float Y, const std::string& Text)
{
    WriteLine_inch(mmInch(X), ToInchY(Y), Text);
}

void TvbkPrintObject::WriteLineRight_inch(float Y, const std::string& Text)
{
    // The text is measured with the font that is current now, so the font has to be set before the
    // call.
    WriteAtPixel(RightEdgePix() - GetTextWidth(Text), Y, Text);
}

void TvbkPrintObject::WriteLineRight_mm(float Y, const std::string& Text)
{
    WriteLineRight_inch(ToInchY(Y), Text);
}

void TvbkPrintObject::WriteLineCenter_inch(float Y, const std::string& Text)
{
    // Centres between the gutters, whatever the margins are: a page of 2480 pixels with gutters of
    // 60 and 40 has its middle at 1250, and a text 300 wide starts at 1100.
    WriteAtPixel(Div(TotalPageWidthPixels + GutterLeft - GutterRight, 2) - Div(GetTextWidth(Text), 2), Y, Text);
}

void TvbkPrintObject::WriteLineCenter_mm(float Y, const std::string& Text)
{
    WriteLineCenter_inch(ToInchY(Y), Text);
}

void TvbkPrintObject::WriteScript_mm(float& X, float Y, const std::string& Text, const std::string& Script,
                                     bool Super)
{
    // Writes the text, then the script in a smaller font behind it, and returns in X the end of
    // both, so calls can be chained along a line. X has to be a real position, as the text width
    // is added to it. Font and line position are the same afterwards as after the main text.
    TvbkCanvas& c = Cnv();
    const TvbkFontData kept = c.Font;
    float perMmX = 0;
    float perMmY = 0;
    GetPixelsPermm(perMmX, perMmY);

    WriteLine_mm(X, Y, Text);
    X += static_cast<float>(GetTextWidth(Text)) / perMmX;

    // Writing the script at an explicit Y overwrites LastYPosition, so the line of the main text
    // is remembered here and put back at the end.
    const float keptLine = LastYPosition;
    std::int32_t y = InchesToPixelsVertical(LastYPosition);
    TOutlineTextMetric outline;
    if (c.GetOutlineTextMetrics(outline)) {
        // From the top of the line down to the baseline of the main text; the font's offsets are
        // measured from there. This has to use the metrics of the large font, before the refresh
        // below replaces them.
        y += TextMetrics.tmAscent + TextMetrics.tmExternalLeading;
        const TPoint size = Super ? outline.otmptSuperscriptSize : outline.otmptSubscriptSize;
        const TPoint offset = Super ? outline.otmptSuperscriptOffset : outline.otmptSubscriptOffset;
        // The small font's character height is the recommended size.
        vbkSetFontSize(c.Font, std::max(1, RoundHalfEven(size.Y * 72.0 / std::max(1, PixelsPerInchVertical))));
        X += static_cast<float>(offset.X) / perMmX;
        y += Super ? -offset.Y : offset.Y;
        RefreshPageMetrics();
        // Back from the baseline to the top of the small text, now with the small font's metrics.
        // With ascents of 100 and 60, no leading and a subscript offset of 15, the script starts
        // 55 pixels below the line's top.
        y -= TextMetrics.tmAscent + TextMetrics.tmExternalLeading;
    } else {
        // For fonts without outline metrics: the script gets 60 percent of the size, so 10 points
        // become 6. A subscript is lowered by the difference of the two heights, which aligns the
        // bottoms; a superscript stays at the top of the line.
        const std::int32_t mainHeight = c.TextHeight(Script);
        vbkSetFontSize(c.Font, std::max(1, RoundHalfEven(kept.Size * 0.6)));
        RefreshPageMetrics();
        if (!Super) {
            y += mainHeight - c.TextHeight(Script);
        }
    }
    // The pixel position goes back to millimetres because WriteLine_mm expects them; being zero or
    // more, it is taken as an absolute position and starts no page.
    WriteLine_mm(X, static_cast<float>(y) / perMmY, Script);
    X += static_cast<float>(GetTextWidth(Script)) / perMmX;

    LastYPosition = keptLine;
    SetFontInformation(kept);
}

void TvbkPrintObject::WriteSubScript_mm(float& X, float Y, const std::string& Text, const std::string& SubScript)
{
    WriteScript_mm(X, Y, Text, SubScript, false);
}

void TvbkPrintObject::WriteSuperScript_mm(float& X, float Y, const std::string& Text,
                                          const std::string& SuperScript)
{
    WriteScript_mm(X, Y, Text, SuperScript, true);
}

// --- Header, footer, page number -------------------------------------------

namespace {

// Builds one stored line of header or footer. Nothing is drawn yet, so font and text are copied
// here and used when the page is left. Text is limited to 240 characters and the font name to 80.
THeaderFooterLine MakeLine(float YPosition, const std::string& Text, std::int32_t Alignment,
                           const std::string& FontName, std::int32_t FontSize, TFontStyles FontStyle,
                           TColor FontColor)
{
    THeaderFooterLine line;
    line.Text = vbkCutText(Text, 240);
    line.YPosition = YPosition;
    line.Alignment = Alignment;
    line.FontName = vbkCutText(FontName, 80);
    line.FontSize = FontSize;
    line.FontStyle = FontStyle;
    line.FontColor = FontColor;
    return line;
}

}  // namespace

void TvbkPrintObject::SetHeaderInformation_inch(std::int32_t Line, float YPosition, const std::string& Text,
                                                std::uint16_t Alignment, const std::string& FontName,
                                                std::uint16_t FontSize, TFontStyles FontStyle, TColor FontColor)
{
    // Line numbers start at 1 and are shifted to the array index below. A number outside the range
    // is ignored, which keeps the index inside the array.
    if (Line < 1 || Line > MaxHeaderFooterLines) {
        return;
    }
    Header[static_cast<std::size_t>(Line - 1)] =
        MakeLine(YPosition, Text, Alignment, FontName, FontSize, FontStyle, FontColor);
}

void TvbkPrintObject::SetHeaderInformation_mm(std::int32_t Line, float YPosition, const std::string& Text,
                                              std::uint16_t Alignment, const std::string& FontName,
                                              std::uint16_t FontSize, TFontStyles FontStyle, TColor FontColor)
{
    SetHeaderInformation_inch(Line, mmInch(YPosition), Text, Alignment, FontName, FontSize, FontStyle, FontColor);
}

void TvbkPrintObject::SetHeaderInformation_mm(std::int32_t Line, float YPosition, const std::string& Text,
                                              std::uint16_t Alignment, const TvbkFontData& AFont)
{
    SetHeaderInformation_mm(Line, YPosition, Text, Alignment, AFont.Name, static_cast<std::uint16_t>(AFont.Size),
                            AFont.Style, AFont.Color);
}

void TvbkPrintObject::SetFooterInformation_inch(std::int32_t Line, float YPosition, const std::string& Text,
                                                std::uint16_t Alignment, const std::string& FontName,
                                                std::uint16_t FontSize, TFontStyles FontStyle, TColor FontColor)
{
    if (Line < 1 || Line > MaxHeaderFooterLines) {
        return;
    }
    Footer[static_cast<std::size_t>(Line - 1)] =
        MakeLine(YPosition, Text, Alignment, FontName, FontSize, FontStyle, FontColor);
}

void TvbkPrintObject::SetFooterInformation_mm(std::int32_t Line, float YPosition, const std::string& Text,
                                              std::uint16_t Alignment, const std::string& FontName,
                                              std::uint16_t FontSize, TFontStyles FontStyle, TColor FontColor)
{
    SetFooterInformation_inch(Line, mmInch(YPosition), Text, Alignment, FontName, FontSize, FontStyle, FontColor);
}

void TvbkPrintObject::SetFooterInformation_mm(std::int32_t Line, float YPosition, const std::string& Text,
                                              std::uint16_t Alignment, const TvbkFontData& AFont)
{
    SetFooterInformation_mm(Line, YPosition, Text, Alignment, AFont.Name, static_cast<std::uint16_t>(AFont.Size),
                            AFont.Style, AFont.Color);
}

void TvbkPrintObject::SetPageNumberInformation_inch(float YPosition, const std::string& Text,
                                                    std::uint16_t Alignment, const std::string& FontName,
                                                    std::uint16_t FontSize, TFontStyles FontStyle, TColor FontColor)
{
    // Stored with the "%d" still in it; the number is put in afresh for each page by
    // WritePageNumber. An empty text switches page numbers off.
    PageNumber.YPosition = YPosition;
    PageNumber.Text = vbkCutText(Text, 240);
    PageNumber.Alignment = Alignment;
    PageNumber.FontName = vbkCutText(FontName, 80);
    PageNumber.FontSize = FontSize;
    PageNumber.FontStyle = FontStyle;
    PageNumber.FontColor = FontColor;
}

void TvbkPrintObject::SetPageNumberInformation_mm(float YPosition, const std::string& Text, std::uint16_t Alignment,
                                                  const std::string& FontName, std::uint16_t FontSize,
                                                  TFontStyles FontStyle, TColor FontColor)
{
    SetPageNumberInformation_inch(mmInch(YPosition), Text, Alignment, FontName, FontSize, FontStyle, FontColor);
}

void TvbkPrintObject::SetPageNumberInformation_mm(float YPosition, const std::string& Text, std::uint16_t Alignment,
                                                  const TvbkFontData& AFont)
{
    SetPageNumberInformation_mm(YPosition, Text, Alignment, AFont.Name, static_cast<std::uint16_t>(AFont.Size),
                                AFont.Style, AFont.Color);
}

void TvbkPrintObject::SetHeaderDimensions_inch(float XTop, float YTop, float XBottom, float YBottom, bool Boxed,
                                               std::uint16_t LineWidth, std::uint16_t Shading, bool LineUnder,
                                               TPenStyle LineStyle)
{
    // Shading stands before LineWidth here, the other way round than in the parameter list. Both
    // have the same type, so a swap would not be noticed by the compiler.
    HeaderCoordinates = {XTop, YTop, XBottom, YBottom, Boxed, Shading, LineWidth, LineUnder, LineStyle};
}

void TvbkPrintObject::SetHeaderDimensions_mm(float XTop, float YTop, float XBottom, float YBottom, bool Boxed,
                                             std::uint16_t LineWidth, std::uint16_t Shading, bool LineUnder,
                                             TPenStyle LineStyle)
{
    SetHeaderDimensions_inch(mmInch(XTop), mmInch(YTop), mmInch(XBottom), mmInch(YBottom), Boxed, LineWidth,
                             Shading, LineUnder, LineStyle);
}

void TvbkPrintObject::SetFooterDimensions_inch(float XTop, float YTop, float XBottom, float YBottom, bool Boxed,
                                               std::uint16_t LineWidth, std::uint16_t Shading, bool LineOver,
                                               TPenStyle LineStyle)
{
    FooterCoordinates = {XTop, YTop, XBottom, YBottom, Boxed, Shading, LineWidth, LineOver, LineStyle};
}

void TvbkPrintObject::SetFooterDimensions_mm(float XTop, float YTop, float XBottom, float YBottom, bool Boxed,
                                             std::uint16_t LineWidth, std::uint16_t Shading, bool LineOver,
                                             TPenStyle LineStyle)
{
    SetFooterDimensions_inch(mmInch(XTop), mmInch(YTop), mmInch(XBottom), mmInch(YBottom), Boxed, LineWidth,
                             Shading, LineOver, LineStyle);
}

void TvbkPrintObject::WriteAligned(std::int32_t Alignment, float Y, const std::string& Text)
{
    // 0 is left, 1 centred and 2 right; another value draws nothing.
    switch (Alignment) {
        case 0: {
            // At the left margin, with the tab.
            std::int32_t x = LeftMargin;
            if (CurrentTab > 0) {
                x += InchesToPixelsHorizontal(CurrentTab);
            }
            WriteAtPixel(x, Y, Text);
            break;
        }
        case 1:
            WriteLineCenter_inch(Y, Text);
            break;
        case 2:
            WriteLineRight_inch(Y, Text);
            break;
        default:
            break;
    }
}

void TvbkPrintObject::WriteHeaderFooterLines(const std::array<THeaderFooterLine, MaxHeaderFooterLines>& Lines)
{
    const TvbkFontData kept = Cnv().Font;
    for (const THeaderFooterLine& line : Lines) {
        if (line.Text.empty()) {
            continue;
        }
        SetFontInformation(line.FontName, line.FontSize, line.FontStyle, line.FontColor);
        WriteAligned(line.Alignment, line.YPosition, line.Text);
        // The text font comes back after each line, not just at the end. A line with an empty font
        // name or size 0 thus takes those from the body text and not from the line before it, and
        // the line height is right again for the body.
        SetFontInformation(kept);
    }
}

void TvbkPrintObject::WriteHeader()
{
    // Header texts stay on one line each, however long, since a wrapped piece would run into the
    // rule or the text below.
    const bool keptWrap = Wrap;
    Wrap = false;
    const THeaderCoordinates& h = HeaderCoordinates;
    // The box goes under the texts, so that a filled box does not hide them.
    if (h.Boxed) {
        if (h.Shading != 0) {
            DrawBoxShaded_inch(h.XTop, h.YTop, h.XBottom, h.YBottom, h.LineWidth, h.Shading);
        } else {
            DrawBox_inch(h.XTop, h.YTop, h.XBottom, h.YBottom, h.LineWidth);
        }
    }
    WriteHeaderFooterLines(Header);
    if (h.LineUnder) {
        DrawLine_inch(h.XTop, h.YBottom, h.XBottom, h.YBottom, h.LineWidth, h.LineStyle, clBlack);
    }
    Wrap = keptWrap;
}

void TvbkPrintObject::WriteFooter()
{
    const bool keptWrap = Wrap;
    // The footer lies below the detail area, so a footer line placed with Y -1 would ask for a new
    // page, and NewPage would write the footer again. Paging is therefore off until the footer is
    // done.
    const bool keptPaging = AutoPaging;
    Wrap = false;
    AutoPaging = false;
    const TFooterCoordinates& f = FooterCoordinates;
    if (f.Boxed) {
        if (f.Shading != 0) {
            DrawBoxShaded_inch(f.XTop, f.YTop, f.XBottom, f.YBottom, f.LineWidth, f.Shading);
        } else {
            DrawBox_inch(f.XTop, f.YTop, f.XBottom, f.YBottom, f.LineWidth);
        }
    }
    WriteHeaderFooterLines(Footer);
    if (f.LineOver) {
        DrawLine_inch(f.XTop, f.YTop, f.XBottom, f.YTop, f.LineWidth, f.LineStyle, clBlack);
    }
    Wrap = keptWrap;
    AutoPaging = keptPaging;
}

void TvbkPrintObject::WritePageNumber()
{
    if (PageNumber.Text.empty()) {
        return;
    }
    // Read here, while the page is still current, and put into the stored text, which itself stays
    // unchanged for the next page.
    const std::string text = vbkPageNumberText(PageNumber.Text, GetPageNumber());
    const TvbkFontData kept = Cnv().Font;
    const bool keptWrap = Wrap;
    const bool keptPaging = AutoPaging;
    Wrap = false;
    // The number usually stands beside the footer, so paging is switched off for the same reason
    // as in WriteFooter.
    AutoPaging = false;
    SetFontInformation(PageNumber.FontName, PageNumber.FontSize, PageNumber.FontStyle, PageNumber.FontColor);
    WriteAligned(PageNumber.Alignment, PageNumber.YPosition, text);
    Wrap = keptWrap;
    AutoPaging = keptPaging;
    SetFontInformation(kept);
}

// --- Lines and boxes -------------------------------------------------------

void TvbkPrintObject::PixelLine(std::int32_t X1, std::int32_t Y1, std::int32_t X2, std::int32_t Y2,
                                std::uint16_t LineWidth, TPenStyle LineStyle, TColor LineColor)
{
    TvbkCanvas& c = Cnv();
    const TvbkPen kept = c.Pen;
    c.Pen.Width = LineWidth;
    c.Pen.Style = LineStyle;
    c.Pen.Color = LineColor;
    // Lines get the same shift by the gutters as text, so a rule and a text given the same
    // position meet on paper.
    c.MoveTo(X1 - GutterLeft, Y1 - GutterTop);
    c.LineTo(X2 - GutterLeft, Y2 - GutterTop);
    c.Pen = kept;
}

void TvbkPrintObject::DrawLine_inch(float TopX, float TopY, float BottomX, float BottomY, std::uint16_t LineWidth,
                                    TPenStyle LineStyle, TColor LineColor)
{
    PixelLine(InchesToPixelsHorizontal(TopX), InchesToPixelsVertical(TopY), InchesToPixelsHorizontal(BottomX),
              InchesToPixelsVertical(BottomY), LineWidth, LineStyle, LineColor);
}

void TvbkPrintObject::DrawLine_mm(float TopX, float TopY, float BottomX, float BottomY, std::uint16_t LineWidth,
                                  TPenStyle LineStyle)
{
    DrawLine_inch(mmInch(TopX), mmInch(TopY), mmInch(BottomX), mmInch(BottomY), LineWidth, LineStyle, clBlack);
}

void TvbkPrintObject::DrawLineLeftRight_mm(float Y, std::uint16_t LineWidth, TPenStyle LineStyle)
{
    // Y -2 means the current line and is tested before the conversion; other values are
    // millimetres from the top of the paper. The line spans the margins.
    const std::int32_t y = InchesToPixelsVertical(Y == -2.0f ? LastYPosition : mmInch(Y));
    PixelLine(LeftPix(), y, RightPix(), y, LineWidth, LineStyle, clBlack);
}

void TvbkPrintObject::DrawBoxShaded_inch(float XTop, float YTop, float XBottom, float YBottom,
                                         std::uint16_t LineWidth, std::uint16_t Shading)
{
    TvbkCanvas& c = Cnv();
    const std::int32_t keptWidth = c.Pen.Width;
    const TColor keptColor = c.Brush.Color;
    // One byte is used for red, green and blue alike, which gives a grey: 200 becomes 0xC8C8C8, 0
    // is black and 255 white. Pen colour, pen style and brush style are taken as the canvas has
    // them.
    const std::int32_t grey = Shading & 0xFF;
    c.Pen.Width = LineWidth;
    c.Brush.Color = grey | (grey << 8) | (grey << 16);
    c.Rectangle(InchesToPixelsHorizontal(XTop) - GutterLeft, InchesToPixelsVertical(YTop) - GutterTop,
                InchesToPixelsHorizontal(XBottom) - GutterLeft, InchesToPixelsVertical(YBottom) - GutterTop);
    c.Pen.Width = keptWidth;
    c.Brush.Color = keptColor;
}

void TvbkPrintObject::DrawBoxShaded_mm(float XTop, float YTop, float XBottom, float YBottom,
                                       std::uint16_t LineWidth, std::uint16_t Shading)
{
    DrawBoxShaded_inch(mmInch(XTop), mmInch(YTop), mmInch(XBottom), mmInch(YBottom), LineWidth, Shading);
}

void TvbkPrintObject::DrawBox_inch(float XTop, float YTop, float XBottom, float YBottom, std::uint16_t LineWidth)
{
    // Shading 255 is white, so with a solid brush even a plain box covers what was drawn under it.
    // It has to be drawn before its contents.
    DrawBoxShaded_inch(XTop, YTop, XBottom, YBottom, LineWidth, 255);
}

void TvbkPrintObject::DrawBox_mm(float XTop, float YTop, float XBottom, float YBottom, std::uint16_t LineWidth)
{
    DrawBox_inch(mmInch(XTop), mmInch(YTop), mmInch(XBottom), mmInch(YBottom), LineWidth);
}

void TvbkPrintObject::SetLineWidth(std::uint16_t Width)
{
    Cnv().Pen.Width = Width;
}

std::int32_t TvbkPrintObject::GetLineWidth()
{
    return Cnv().Pen.Width;
}

void TvbkPrintObject::SetTransparentText(bool Value)
{
    FTransparentText = Value;
    // Without a canvas only the flag is stored, as there is no brush to change yet.
    if (Canvas != nullptr) {
        Canvas->Brush.Style = Value ? bsClear : bsSolid;
    }
}

// --- Table columns ---------------------------------------------------------

const TColumnInfo& TvbkPrintObject::Column(std::int32_t Col) const
{
    // Columns are numbered from 1. Numbers outside the range are pulled to the nearest valid
    // column, so 0 reads the first one, and the index stays inside the array.
    return ColumnInformation[static_cast<std::size_t>(std::clamp(Col, 1, MaxPrintColumns) - 1)];
}

std::int32_t TvbkPrintObject::ColumnRightPix(std::int32_t Col) const
{
    const TColumnInfo& c = Column(Col);
    return InchesToPixelsHorizontal(c.XPosition + c.Length);
}

void TvbkPrintObject::CreateColumn_inch(std::uint16_t Number, float XPosition, float Length)
{
    if (Number < 1 || Number > MaxPrintColumns) {
        return;
    }
    ColumnInformation[Number - 1u] = {XPosition, Length};
    // Keeps the highest number defined, not how many were defined: creating just column 4 gives 4.
    // DrawRowLine takes this as the last column of the table.
    FNumCols = std::max<std::int32_t>(FNumCols, Number);
}

void TvbkPrintObject::CreateColumn_mm(std::uint16_t Number, float XPosition, float Length)
{
    CreateColumn_inch(Number, mmInch(XPosition), mmInch(Length));
}

float TvbkPrintObject::GetColumnWidth_inch(std::int32_t Col) const
{
    return Column(Col).Length;
}

void TvbkPrintObject::WriteLineColumn_inch(std::uint16_t ColumnNumber, float Y, const std::string& Text)
{
    // Goes through WriteLine_inch, so the tab shifts this text. The left, right and centred
    // variants below place their text by pixel and ignore the tab.
    WriteLine_inch(Column(ColumnNumber).XPosition, Y, Text);
}

void TvbkPrintObject::WriteLineColumn_mm(std::uint16_t ColumnNumber, float Y, const std::string& Text)
{
    WriteLineColumn_inch(ColumnNumber, ToInchY(Y), Text);
}

void TvbkPrintObject::WriteLineColumnLeft_inch(std::uint16_t ColumnNumber, float Y, const std::string& Text)
{
    WriteAtPixel(InchesToPixelsHorizontal(Column(ColumnNumber).XPosition + FCellSpace), Y, Text);
}

void TvbkPrintObject::WriteLineColumnLeft_mm(std::uint16_t ColumnNumber, float Y, const std::string& Text)
{
    WriteLineColumnLeft_inch(ColumnNumber, ToInchY(Y), Text);
}

void TvbkPrintObject::WriteLineColumnRight_inch(std::uint16_t ColumnNumber, float Y, const std::string& Text)
{
    // A column at 2 inches, 1.5 long, ends at pixel 1050 at 300 dots per inch. A text 200 wide
    // with a cell space of 0.05 inch, 15 pixels, then starts at 835.
    WriteAtPixel(ColumnRightPix(ColumnNumber) - GetTextWidth(Text) - InchesToPixelsHorizontal(FCellSpace), Y, Text);
}

void TvbkPrintObject::WriteLineColumnRight_mm(std::uint16_t ColumnNumber, float Y, const std::string& Text)
{
    WriteLineColumnRight_inch(ColumnNumber, ToInchY(Y), Text);
}

void TvbkPrintObject::WriteLineColumnCenter_inch(std::uint16_t ColumnNumber, float Y, const std::string& Text)
{
    const TColumnInfo& c = Column(ColumnNumber);
    WriteAtPixel(InchesToPixelsHorizontal(c.XPosition) + Div(InchesToPixelsHorizontal(c.Length), 2) -
                     Div(GetTextWidth(Text), 2),
                 Y, Text);
}

void TvbkPrintObject::WriteLineColumnCenter_mm(std::uint16_t ColumnNumber, float Y, const std::string& Text)
{
    WriteLineColumnCenter_inch(ColumnNumber, ToInchY(Y), Text);
}

void TvbkPrintObject::WriteLineColumnCenterRange_inch(std::uint16_t Col1, std::uint16_t Col2, float Y,
                                                      const std::string& Text)
{
    const std::int32_t first = std::clamp<std::int32_t>(Col1, 1, MaxPrintColumns);
    const std::int32_t last = std::clamp<std::int32_t>(Col2, 1, MaxPrintColumns);
    // Only the lengths are added up, so the text is centred correctly when the columns adjoin
    // without gaps. With Col2 below Col1 the sum stays 0 and the text is centred on the left edge
    // of the first column.
    std::int32_t sum = 0;
    for (std::int32_t col = first; col <= last; ++col) {
        sum += InchesToPixelsHorizontal(Column(col).Length);
    }
    WriteAtPixel(InchesToPixelsHorizontal(Column(first).XPosition) + Div(sum, 2) - Div(GetTextWidth(Text), 2), Y,
                 Text);
}

void TvbkPrintObject::WriteLineColumnCenterRange_mm(std::uint16_t Col1, std::uint16_t Col2, float Y,
                                                    const std::string& Text)
{
    WriteLineColumnCenterRange_inch(Col1, Col2, ToInchY(Y), Text);
}

void TvbkPrintObject::FillCellRange(std::int32_t Col1, std::int32_t Col2, TPenStyle LineStyle, TColor LineColor,
                                    TBrushStyle FillStyle, TColor FillColor)
{
    TvbkCanvas& c = Cnv();
    const TvbkPen keptPen = c.Pen;
    const TvbkBrush keptBrush = c.Brush;
    c.Pen.Width = 1;
    c.Pen.Style = LineStyle;
    c.Pen.Color = LineColor;
    c.Brush.Style = FillStyle;
    c.Brush.Color = FillColor;
    // The cell is one line high and starts at LastYPosition, the line that Y -2 writes to. A solid
    // fill covers earlier text there, so the cells of a row are filled first and written
    // afterwards.
    c.Rectangle(InchesToPixelsHorizontal(Column(Col1).XPosition) - GutterLeft,
                InchesToPixelsVertical(LastYPosition) - GutterTop, ColumnRightPix(Col2) - GutterLeft,
                InchesToPixelsVertical(LastYPosition + GetLineHeightInches()) - GutterTop);
    c.Pen.Width = keptPen.Width;
    c.Pen.Style = keptPen.Style;
    c.Pen.Color = keptPen.Color;
    c.Brush.Style = keptBrush.Style;
    c.Brush.Color = keptBrush.Color;
}

void TvbkPrintObject::FillCell(std::int32_t Col, TPenStyle LineStyle, TColor LineColor, TBrushStyle FillStyle,
                               TColor FillColor)
{
    FillCellRange(Col, Col, LineStyle, LineColor, FillStyle, FillColor);
}

void TvbkPrintObject::FrameCell(std::int32_t Col, TPenStyle LineStyle, TColor LineColor)
{
    // The clear brush leaves the inside of the cell untouched, so a frame may also be drawn after
    // the text.
    FillCellRange(Col, Col, LineStyle, LineColor, bsClear, clWhite);
}

void TvbkPrintObject::FrameCellRange(std::int32_t Col1, std::int32_t Col2, TPenStyle LineStyle, TColor LineColor)
{
    FillCellRange(Col1, Col2, LineStyle, LineColor, bsClear, clWhite);
}

void TvbkPrintObject::DrawRowLine(std::uint16_t LineWidth, TPenStyle LineStyle, TColor LineColor)
{
    // The line runs from the first column to the end of the highest one created, so columns have
    // to be defined before it is drawn.
    const TColumnInfo& last = Column(FNumCols);
    DrawLine_inch(Column(1).XPosition, LastYPosition, last.XPosition + last.Length, LastYPosition, LineWidth,
                  LineStyle, LineColor);
    // Moves the position below the rule so that the next row does not touch it: a width of 3 takes
    // 4 pixels, and width 0 takes 2.
    LastYPosition += PixelsToInchesVertical(LineWidth == 0 ? 2 : LineWidth + 1);
}

// --- Pictures --------------------------------------------------------------

std::int32_t TvbkPrintObject::MarginWidthPix() const
{
    return RightEdgePix() - std::max(LeftMargin, GutterLeft);
}

std::int32_t TvbkPrintObject::DetailHeightPix() const
{
    return InchesToPixelsVertical(DetailBottom) - InchesToPixelsVertical(DetailTop);
}

void TvbkPrintObject::NaturalSize(const QImage& Picture, std::int32_t& W, std::int32_t& H) const
{
    std::int32_t screenX = 96;
    std::int32_t screenY = 96;
    ScreenPixelsPerInch(screenX, screenY);
    // Keeps the size the picture has on the screen: 96 pixels on a 96 dpi screen are one inch, so
    // 600 pixels on a printer with 600 dots per inch.
    W = Trunc(static_cast<double>(Picture.width()) * PixelsPerInchHorizontal / screenX);
    H = Trunc(static_cast<double>(Picture.height()) * PixelsPerInchVertical / screenY);
}

void TvbkPrintObject::WidthFit(std::int32_t& W, std::int32_t& H) const
{
    const std::int32_t room = MarginWidthPix();
    if (W > room) {
        // The height is computed first, while W still has the old width. With a room of 1000, a
        // picture of 2000 by 500 becomes 1000 by 250; narrower ones are not enlarged.
        H = Trunc(static_cast<double>(room) / W * H);
        W = room;
    }
}

void TvbkPrintObject::HeightFit(std::int32_t& W, std::int32_t& H, std::int32_t Limit)
{
    if (H > Limit) {
        // The same rule as in WidthFit with the sides exchanged: W needs the old height, so H is
        // changed last.
        W = Trunc(static_cast<double>(Limit) / H * W);
        H = Limit;
    }
}

void TvbkPrintObject::StretchPicture(std::int32_t X, std::int32_t Y, std::int32_t W, std::int32_t H,
                                     const QImage& Picture)
{
    // Rendered at its own size and stretched as device-independent bits.
    const QImage bits = Picture.convertToFormat(QImage::Format_RGB32);
    Cnv().StretchDraw({X, Y, X + W, Y + H}, bits);
}

void TvbkPrintObject::DrawLogo(const QImage& Picture, TLogoPos LogoPos, bool AboveBelowHeadFoot)
{
    if (Picture.isNull()) {
        return;
    }
    std::int32_t w = 0;
    std::int32_t h = 0;
    NaturalSize(Picture, w, h);
    // Width first, then height: the second step can only make the width smaller, so the result
    // still fits between the margins.
    WidthFit(w, h);
    HeightFit(w, h, DetailHeightPix());
    std::int32_t x = 0;
    switch (LogoPos) {
        case lpUpLeft:
        case lpDownLeft:
            x = LeftPix();
            break;
        case lpUpCenter:
        case lpDownCenter:
            x = CenterXPix() - Div(w, 2);
            break;
        case lpUpRight:
        case lpDownRight:
            x = RightPix() - w;
            break;
    }
    const bool up = LogoPos == lpUpLeft || LogoPos == lpUpCenter || LogoPos == lpUpRight;
    std::int32_t y = 0;
    if (AboveBelowHeadFoot) {
        // An upper logo ends at the lower edge of the header and a lower one begins at the upper
        // edge of the footer; otherwise both stay inside the detail area. LastYPosition is not
        // touched, so a logo does not move the text.
        y = up ? InchesToPixelsVertical(HeaderCoordinates.YBottom) - h
               : InchesToPixelsVertical(FooterCoordinates.YTop);
    } else {
        y = up ? TopPix() : BottomPix() - h;
    }
    StretchPicture(x, y, w, h, Picture);
}

void TvbkPrintObject::DrawCentred(const QImage& Picture, bool UpdateYPos, bool FitRoom)
{
    if (Picture.isNull()) {
        return;
    }
    // Taken before YPosToPixels below, which moves the position and may start a new page.
    const std::int32_t room = GetPixelsLeftOnPage();
    std::int32_t w = 0;
    std::int32_t h = 0;
    NaturalSize(Picture, w, h);
    WidthFit(w, h);
    HeightFit(w, h, FitRoom ? room : DetailHeightPix());
    const std::int32_t x = CenterXPix() - Div(w, 2);
    const std::int32_t y = YPosToPixels(-1);
    StretchPicture(x, y, w, h, Picture);
    // Puts the position at the lower edge of the picture. Without it the position stays at the
    // picture's top, where the Y -1 step has set it, and the next line is written one line height
    // below that.
    if (UpdateYPos) {
        LastYPosition = PixelsToInchesVertical(y + h);
    }
}

void TvbkPrintObject::DrawGraphicCenter(const QImage& Picture, bool UpdateYPos)
{
    DrawCentred(Picture, UpdateYPos, false);
}

void TvbkPrintObject::DrawGraphicCenterFit(const QImage& Picture, bool UpdateYPos)
{
    DrawCentred(Picture, UpdateYPos, true);
}

void TvbkPrintObject::DrawGraphic_mm(float XLeft, float YTop, float WantedWidth_mm, float WantedHeight_mm,
                                     const QImage& Picture, bool UpdateYPos)
{
    if (Picture.isNull()) {
        return;
    }
    std::int32_t w0 = 0;
    std::int32_t h0 = 0;
    NaturalSize(Picture, w0, h0);
    // A side of zero would lead to a division by zero in the proportions below.
    if (w0 <= 0 || h0 <= 0) {
        return;
    }
    // A negative size asks for the natural one, separately for width and height.
    std::int32_t g = WantedWidth_mm < 0 ? w0 : mmToPixelsHorizontal(WantedWidth_mm);
    std::int32_t h = WantedHeight_mm < 0 ? h0 : mmToPixelsVertical(WantedHeight_mm);
    WidthFit(g, h);
    HeightFit(g, h, DetailHeightPix());
    // Keep the picture's proportions inside the wanted box.
    std::int32_t r = h0;
    // r is the height that belongs to the width g at the picture's own proportions. A picture of
    // 800 by 400 wanted as 400 by 100 gives r 200; as that is more than 100, the width is halved
    // to 200 and the result is 200 by 100.
    if (g < w0) {
        r = Trunc(static_cast<double>(g) / w0 * h0);
    }
    if (r > h && r > 0) {
        g = Trunc(static_cast<double>(h) / r * g);
    }
    const std::int32_t x = XPosToPixels(mmInch(XLeft));
    const std::int32_t y = YPosToPixels(ToInchY(YTop));
    StretchPicture(x, y, g, h, Picture);
    if (UpdateYPos) {
        LastYPosition = PixelsToInchesVertical(y + h);
    }
}

// Tells whether the picture, reduced as the drawing methods do it, has room below the current
// position. It draws and moves nothing, so a caller can decide on a page break first. DY is extra
// space in pixels.
bool TvbkPrintObject::GraphicFitsOnPage(const QImage& Picture, std::int32_t DY)
{
    std::int32_t w = 0;
    std::int32_t h = 0;
    NaturalSize(Picture, w, h);
    WidthFit(w, h);
    h = std::min(h, DetailHeightPix());
    // Room that is used up exactly counts as too little: 1000 pixels left with DY 100 and a height
    // of 900 give 0 and so false.
    return GetPixelsLeftOnPage() - DY - h > 0;
}
