/*
 * Stands in for a drawing surface by turning each drawing call into an entry of Calls, made by
 * Record together with a copy of the current drawing state. Measuring calls add no entry and
 * answer from constants or from the settable device fields, so results do not depend on installed
 * fonts. The recorded calls can then be read back whole, by name or as plain strings.
 */
#include "CvbkRecordingCanvas.h"

#include "vbkMath.h"

#include <QImage>

std::string TvbkCanvasCall::Str() const
{
    std::string s = Name;
    for (std::int32_t a : Args) {
        s += ' ';
        s += std::to_string(a);
    }
    // Only TextOut appends its text; an empty one leaves a trailing space, as in "TextOut 5 6 ".
    // Pen, brush and font do not appear in the string and must be checked on the call itself.
    if (Name == "TextOut") {
        s += ' ';
        s += Text;
    }
    return s;
}

std::vector<std::string> TvbkRecordingCanvas::Strs() const
{
    std::vector<std::string> out;
    out.reserve(Calls.size());
    for (const TvbkCanvasCall& c : Calls) {
        out.push_back(c.Str());
    }
    return out;
}

// Returns copies in recorded order; the name must match exactly, and an unknown one gives an empty
// list.
std::vector<TvbkCanvasCall> TvbkRecordingCanvas::CallsNamed(const std::string& Name) const
{
    std::vector<TvbkCanvasCall> out;
    for (const TvbkCanvasCall& c : Calls) {
        if (c.Name == Name) {
            out.push_back(c);
        }
    }
    return out;
}

void TvbkRecordingCanvas::Record(const std::string& Name, std::vector<std::int32_t> Args, const std::string& Text)
{
    TvbkCanvasCall c;
    c.Name = Name;
    c.Args = std::move(Args);
    c.Text = Text;
    // The state is copied at the time of the call, so later changes to the canvas do not alter
    // earlier entries.
    c.Pen = Pen;
    c.Brush = Brush;
    c.Font = Font;
    c.Escapement = FontEscapement;
    c.TextAlign = TextAlign;
    Calls.push_back(std::move(c));
}

void TvbkRecordingCanvas::LineTo(std::int32_t X, std::int32_t Y)
{
    // Recorded before the position moves, since the start point is part of the entry: after a line
    // to (10, 0), LineTo(10, 5) gives "LineTo 10 0 10 5".
    Record("LineTo", {FPenPos.X, FPenPos.Y, X, Y});
    FPenPos = {X, Y};
}

namespace {
// The points (1, 2) and (3, 4) become 1 2 3 4; an empty list gives no arguments.
std::vector<std::int32_t> Flatten(const std::vector<TPoint>& Points)
{
    std::vector<std::int32_t> out;
    for (const TPoint& p : Points) {
        out.push_back(p.X);
        out.push_back(p.Y);
    }
    return out;
}
}  // namespace

void TvbkRecordingCanvas::Polyline(const std::vector<TPoint>& Points)
{
    Record("Polyline", Flatten(Points));
}

void TvbkRecordingCanvas::Polygon(const std::vector<TPoint>& Points)
{
    Record("Polygon", Flatten(Points));
}

void TvbkRecordingCanvas::Rectangle(std::int32_t X1, std::int32_t Y1, std::int32_t X2, std::int32_t Y2)
{
    // Recorded as passed: empty or reversed corners, which the painter canvas skips, still make an
    // entry.
    Record("Rectangle", {X1, Y1, X2, Y2});
}

void TvbkRecordingCanvas::Ellipse(std::int32_t X1, std::int32_t Y1, std::int32_t X2, std::int32_t Y2)
{
    Record("Ellipse", {X1, Y1, X2, Y2});
}

void TvbkRecordingCanvas::FillRect(const TRect& R)
{
    Record("FillRect", {R.Left, R.Top, R.Right, R.Bottom});
}

void TvbkRecordingCanvas::DrawFocusRect(const TRect& R)
{
    Record("DrawFocusRect", {R.Left, R.Top, R.Right, R.Bottom});
}

void TvbkRecordingCanvas::SetPixel(std::int32_t X, std::int32_t Y, TColor Color)
{
    Record("SetPixel", {X, Y, Color});
}

void TvbkRecordingCanvas::TextOut(std::int32_t X, std::int32_t Y, const std::string& Text)
{
    Record("TextOut", {X, Y}, Text);
}

void TvbkRecordingCanvas::StretchDraw(const TRect& R, const QImage& Picture)
{
    // Just the picture's size is kept, not its pixels; a null image is recorded as 0 x 0.
    Record("StretchDraw", {R.Left, R.Top, R.Right, R.Bottom, Picture.width(), Picture.height()});
}

TRect TvbkRecordingCanvas::ClipRect()
{
    // A clip without positive width and height counts as not set.
    if (Clip.Right > Clip.Left && Clip.Bottom > Clip.Top) {
        return Clip;
    }
    return {0, 0, Width, Height};
}

TSize TvbkRecordingCanvas::TextExtent(const std::string& Text)
{
    std::int32_t chars = 0;
    for (unsigned char c : Text) {
        // UTF-8 continuation bytes have the form 10xxxxxx and are not counted: "é" is 0xC3 0xA9,
        // of which only the first counts, so it is 7 pixels wide.
        if ((c & 0xC0) != 0x80) {
            ++chars;
        }
    }
    return {chars * CharWidth, LineHeight};
}

TTextMetric TvbkRecordingCanvas::GetTextMetrics()
{
    TTextMetric m;
    m.tmHeight = LineHeight;
    // Ascent and descent must add up to LineHeight: 11 + 3 = 14.
    m.tmAscent = 11;
    m.tmDescent = 3;
    m.tmInternalLeading = 2;
    m.tmExternalLeading = 1;
    m.tmAveCharWidth = CharWidth;
    m.tmMaxCharWidth = 14;
    vbkSetMetricStyle(m, Font);
    return m;
}

bool TvbkRecordingCanvas::GetOutlineTextMetrics(TOutlineTextMetric& Metrics)
{
    if (!HasOutlineMetrics) {
        return false;
    }
    Metrics.otmTextMetrics = GetTextMetrics();
    Metrics.otmAscent = 11;
    Metrics.otmDescent = -3;
    Metrics.otmLineGap = 1;
    Metrics.otmEMSquare = 2048;
    Metrics.otmptSubscriptSize = {8, 8};
    Metrics.otmptSubscriptOffset = {1, 2};
    Metrics.otmptSuperscriptSize = {8, 8};
    Metrics.otmptSuperscriptOffset = {1, 5};
    return true;
}

std::int32_t TvbkRecordingCanvas::HorzSize()
{
    // With the defaults 800 * 25.4 / 96 = 211.67, rounded to 212 millimetres; VertSize gives
    // 158.75, rounded to 159. The resolution must not be zero.
    return RoundHalfEven(Width * 25.4 / DpiX);
}

std::int32_t TvbkRecordingCanvas::VertSize()
{
    return RoundHalfEven(Height * 25.4 / DpiY);
}
