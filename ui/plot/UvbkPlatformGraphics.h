// Stands in for the platform's graphics layer as the plot library draws on
// it: a canvas with a pen, a brush and a font, lines, shapes, pixels, text
// output and measurement (with the text metrics and the outline values of
// scalable fonts), rotated text, the inverting pen mode and the device
// capabilities (resolution and size).
//
// How the plot library draws (the chart approach of the whole program).
// Every plot, result chart and printed page is drawn by the program's own
// code through this one interface, never through a charting framework: the
// axes, curves, labels and texts compute integer pixel positions with the
// roundings of vbkMath.h and hand them to a TvbkCanvas. Two canvases
// implement it:
// - TvbkQPainterCanvas (CvbkQPainterCanvas.h) draws with a QPainter on a
//   widget, a QImage, a QPrinter page or a QPdfWriter, antialiasing off,
//   and maps the pixel rules below once for all callers;
// - TvbkRecordingCanvas (CvbkRecordingCanvas.h) draws nothing and logs
//   every call with its integer coordinates and the state it drew with,
//   with fixed text metrics (7 pixels per character, 14 high), so that
//   tests compare exact drawing commands without a display or fonts.
//
// The pixel rules are those of the program's original platform, on which
// the stored plot layouts were made: a line from A to B colours A but not
// B; a rectangle or ellipse from (X1, Y1) to (X2, Y2) covers X1 to X2 - 1
// and Y1 to Y2 - 1, outline included; pen widths are device pixels (0 and
// 1 both one pixel); text is placed by the top-left corner of its cell, or
// by its baseline with talBaseline; a font's escapement turns the text
// counter-clockwise about that reference point, in tenths of a degree.
// Colours are TColor integers; system colours are resolved when drawn.
#pragma once

#include "UvbkPlatformColors.h"
#include "UvbkPlatformPenStyle.h"
#include "Zav.Base.FontData.h"

#include <cstdint>
#include <string>
#include <vector>

class QImage;

// pmCopy draws the pen colour; pmNotXor gives not (pen xor below): a black
// pen inverts what lies below, a white one leaves it, and a line drawn
// twice disappears (the rubber band and the drawn line of the plot).
enum TPenMode : std::uint8_t { pmCopy, pmNotXor };

enum TBrushStyle : std::uint8_t {
    bsSolid,
    bsClear,
    bsHorizontal,
    bsVertical,
    bsFDiagonal,
    bsBDiagonal,
    bsCross,
    bsDiagCross
};

enum TTextAlign : std::uint8_t { talTopLeft, talBaseline };

struct TvbkPen {
    TColor Color = clBlack;
    std::int32_t Width = 1;
    TPenStyle Style = psSolid;
    TPenMode Mode = pmCopy;
    bool operator==(const TvbkPen&) const = default;
};

struct TvbkBrush {
    TColor Color = clWhite;
    TBrushStyle Style = bsSolid;
    bool operator==(const TvbkBrush&) const = default;
};

struct TPoint {
    std::int32_t X = 0;
    std::int32_t Y = 0;
    bool operator==(const TPoint&) const = default;
};

struct TSize {
    std::int32_t cx = 0;
    std::int32_t cy = 0;
    bool operator==(const TSize&) const = default;
};

struct TRect {
    std::int32_t Left = 0;
    std::int32_t Top = 0;
    std::int32_t Right = 0;
    std::int32_t Bottom = 0;
    bool operator==(const TRect&) const = default;
};

// The metrics of the canvas's current font, in device pixels.
struct TTextMetric {
    std::int32_t tmHeight = 0;  // ascent + descent: the height of a text line
    std::int32_t tmAscent = 0;
    std::int32_t tmDescent = 0;
    std::int32_t tmInternalLeading = 0;  // tmHeight less the character height
    std::int32_t tmExternalLeading = 0;  // extra space the font asks for between lines
    std::int32_t tmAveCharWidth = 0;
    std::int32_t tmMaxCharWidth = 0;
    std::int32_t tmWeight = 400;  // 400 normal, 700 bold
    bool tmItalic = false;
    bool tmUnderlined = false;
    bool tmStruckOut = false;
    std::uint8_t tmCharSet = 1;
    std::uint8_t tmPitchAndFamily = 0;
};

// The outline values of a scalable font (descent negative, below the
// baseline), beside its plain metrics. The script values are the size (x
// the width, y the height of the small font) and the offset (x to the
// right, y away from the baseline: down for a subscript, up for a
// superscript) the font recommends for sub- and superscripts, in pixels.
struct TOutlineTextMetric {
    TTextMetric otmTextMetrics;
    std::int32_t otmAscent = 0;
    std::int32_t otmDescent = 0;
    std::int32_t otmLineGap = 0;
    std::uint32_t otmEMSquare = 0;
    TPoint otmptSubscriptSize;
    TPoint otmptSubscriptOffset;
    TPoint otmptSuperscriptSize;
    TPoint otmptSuperscriptOffset;
};

// A * B / C rounded half away from zero, as the platform scales font sizes
// between resolutions; -1 when C is 0 or the result is beyond +-2147483647.
std::int32_t vbkMulDiv(std::int32_t A, std::int32_t B, std::int32_t C);

// Font size and height at the 96 pixels per inch the font values are kept
// in: a point size s has the height -(s * 96 / 72) (a negative height is
// the character height in pixels, rounded half away from zero), and a
// height h the size -(h * 72 / 96).
std::int32_t vbkFontHeightFromSize(std::int32_t Size);
std::int32_t vbkFontSizeFromHeight(std::int32_t Height);
// Sets Size and, consistent with it, Height (or the other way round).
void vbkSetFontSize(TvbkFontData& Font, std::int32_t Size);
void vbkSetFontHeight(TvbkFontData& Font, std::int32_t Height);
// A new font as the platform makes it: 8 points, default character set,
// the window-text colour; the name is "Tahoma"; the plot values set their own.
TvbkFontData vbkDefaultFont();

// The weight, italic, underline, strike-out, character set and pitch of a
// text metric from the font.
void vbkSetMetricStyle(TTextMetric& Metric, const TvbkFontData& Font);

class TvbkCanvas {
public:
    virtual ~TvbkCanvas() = default;

    // The drawing state; every drawing call uses the state at the call.
    TvbkPen Pen;
    TvbkBrush Brush;
    TvbkFontData Font = vbkDefaultFont();
    // Counter-clockwise turn of the text, tenths of a degree.
    std::int32_t FontEscapement = 0;
    TTextAlign TextAlign = talTopLeft;

    // The pen position that LineTo starts from.
    TPoint PenPos() const { return FPenPos; }
    void MoveTo(std::int32_t X, std::int32_t Y) { FPenPos = {X, Y}; }
    // A line from the pen position to (X, Y) without its end pixel; the pen
    // moves there.
    virtual void LineTo(std::int32_t X, std::int32_t Y) = 0;
    // The connected lines through the points (each segment without its end
    // pixel, the last point not drawn).
    virtual void Polyline(const std::vector<TPoint>& Points) = 0;
    // The closed outline through the points, filled with the brush.
    virtual void Polygon(const std::vector<TPoint>& Points) = 0;
    // Outline with the pen and fill with the brush of X1..X2-1, Y1..Y2-1.
    virtual void Rectangle(std::int32_t X1, std::int32_t Y1, std::int32_t X2, std::int32_t Y2) = 0;
    // The ellipse inside the same box.
    virtual void Ellipse(std::int32_t X1, std::int32_t Y1, std::int32_t X2, std::int32_t Y2) = 0;
    // Fills R (right and bottom excluded) with the brush, no outline.
    virtual void FillRect(const TRect& R) = 0;
    // A dotted frame inside R, drawn inverting (drawn twice it disappears).
    virtual void DrawFocusRect(const TRect& R) = 0;
    virtual void SetPixel(std::int32_t X, std::int32_t Y, TColor Color) = 0;
    // Writes Text at (X, Y) in the font's colour; a brush that is not clear
    // fills the text cell first.
    virtual void TextOut(std::int32_t X, std::int32_t Y, const std::string& Text) = 0;
    // The picture stretched onto R (right and bottom excluded), whatever the
    // pen and brush are.
    virtual void StretchDraw(const TRect& R, const QImage& Picture) = 0;
    // The clipping rectangle in canvas pixels: the drawable area unless a
    // clip narrows it.
    virtual TRect ClipRect() = 0;

    // Measurement with the current font (escapement ignored).
    virtual TSize TextExtent(const std::string& Text) = 0;
    std::int32_t TextWidth(const std::string& Text) { return TextExtent(Text).cx; }
    std::int32_t TextHeight(const std::string& Text) { return TextExtent(Text).cy; }
    virtual TTextMetric GetTextMetrics() = 0;
    // False for a font without outline values (a bitmap font).
    virtual bool GetOutlineTextMetrics(TOutlineTextMetric& Metrics) = 0;

    // Device capabilities: pixels per inch (LOGPIXELSX, LOGPIXELSY), the
    // drawable size in pixels (HORZRES, VERTRES) and in millimetres
    // (HORZSIZE, VERTSIZE).
    virtual std::int32_t PixelsPerInchX() = 0;
    virtual std::int32_t PixelsPerInchY() = 0;
    virtual std::int32_t HorzRes() = 0;
    virtual std::int32_t VertRes() = 0;
    virtual std::int32_t HorzSize() = 0;
    virtual std::int32_t VertSize() = 0;

protected:
    TPoint FPenPos;
};
