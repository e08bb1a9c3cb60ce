// Lays out and draws a caption with subscripts, superscripts, Greek letters
// and dots from a markup of tokens separated by SepChar (";"): "^" starts or
// ends superscripts, "_" subscripts (repeated inside its own mode it writes a
// comma), "dot" puts a dot over the last letter written, a Greek letter's
// name ("delta", "DELTA") draws that letter; any other token is text.
// "x;^;2" is x squared, "m;dot" a dotted m, "ΔP;_;min;^;):" a ΔP with the
// subscript min followed by "):". The layout draws through a sink (the
// canvas's painter unless another is set), so positions can be checked
// without pixels; GetExtent measures without drawing.
#pragma once

#include "UvbkPlatformCanvas.h"

#include <QChar>
#include <QFont>
#include <QPoint>
#include <QString>

#include <cstdint>

// The font's recommended sizes (x the width, y the height) and offsets (x
// to the right, y away from the baseline) of sub- and superscripts in
// pixels, from its OS/2 table; false when it has none.
bool vbkFontScriptMetrics(const QFont& Font, QPoint& SubSize, QPoint& SubOfs, QPoint& SupSize, QPoint& SupOfs);

// Where a layout pass puts its text and dots.
class TvbkMathTextSink {
public:
    virtual ~TvbkMathTextSink() = default;
    // Text with the top-left corner of its cell at (X, Y), in Font and the
    // font's colour.
    virtual void TextOut(int X, int Y, const QString& Text, const TFont& Font) = 0;
    // A filled circle of radius R centred on (X, Y).
    virtual void Dot(int X, int Y, int R, TColor Color) = 0;
};

class TvbkMathText {
public:
    QChar SepChar = QLatin1Char(';');
    bool HandleGreek = true;
    // Script sizes and offsets from the font's own script metrics instead of
    // the percentages (the percentages when the font has none).
    bool DefaultSize = false;
    std::int32_t SuperscriptSize = 60;     // % of the font size
    std::int32_t SuperscriptOffsetX = 0;   // % of the width of "A"
    std::int32_t SuperscriptOffsetY = 20;  // % of the height of "W"
    std::int32_t SubscriptSize = 60;
    std::int32_t SubscriptOffsetX = 8;
    std::int32_t SubscriptOffsetY = 50;
    std::int32_t dSmall = 15;  // dot drop over a short lower-case letter, % of its height
    TFontStyles GreekStyle = 0;

    // Draws S with its top-left at (X, Y) and leaves its extent in XMin ..
    // YMax; the canvas font is restored afterwards, also on a failure.
    void WriteMath(int X, int Y, TCanvas& Canvas, const QString& S);
    // The same pass without drawing.
    void GetExtent(int X, int Y, TCanvas& Canvas, const QString& S);
    int TextWidth(TCanvas& Canvas, const QString& S);
    int TextHeight(TCanvas& Canvas, const QString& S);

    int XMin() const { return FXMin; }
    int XMax() const { return FX; }
    int YMin() const { return FYMin; }
    int YMax() const { return FYMax; }

    // The sink drawing goes to; nullptr (the default): the canvas's painter.
    void SetSink(TvbkMathTextSink* ASink) { FSink = ASink; }
    TvbkMathTextSink* Sink() const { return FSink; }

    // The Greek letter a token names (lower-case name: small letter, name in
    // capitals: capital, any other mix of case: small letter) with the Latin
    // letter the short-letter rules read, or false.
    static bool GreekLetter(const QString& Token, QChar& Letter, QChar& Latin);

private:
    void Pass(int X, int Y, TCanvas& Canvas, const QString& S);
    void WriteToken(TCanvas& Canvas, const QString& Text, const QString& Rule);
    void NormalWrite(TCanvas& Canvas, const QString& Text, const QString& Rule);
    void SuperscriptWrite(TCanvas& Canvas, const QString& Text, const QString& Rule);
    void SubscriptWrite(TCanvas& Canvas, const QString& Text, const QString& Rule);
    void ScriptMetrics(const TCanvas& Canvas);
    void SetDotAnchor(const TCanvas& Canvas, const QString& Text, const QString& Rule);
    void DrawDot(TCanvas& Canvas);
    void Output(TCanvas& Canvas, const QString& Text);

    TvbkMathTextSink* FSink = nullptr;
    int FX = 0;
    int FY = 0;
    int FYOrg = 0;
    int FXMin = 0;
    int FYMin = 0;
    int FYMax = 0;
    int FYTop = 0;
    int FXCenter = 0;
    bool FDown = false;
    bool FUp = false;
    bool FGreek = false;
    QString FLastStr;
    int FDefH = 0;
    int FDefW = 0;
    int FDotRadius = 1;
    // Script font size (y) and offsets in pixels.
    QPoint FSubSize;
    QPoint FSubOfs;
    QPoint FSupSize;
    QPoint FSupOfs;
    bool NoWrite = false;
};
