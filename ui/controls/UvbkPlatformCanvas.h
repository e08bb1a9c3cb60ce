// The drawing surface the controls paint their cells on: a font with its
// colour, a brush, and the few drawing operations the grids use, over a
// painter while a paint runs. Outside painting it still measures text with
// its font.
#pragma once

#include "UvbkPlatformColors.h"

#include <QFont>
#include <QHash>
#include <QRect>

#include <string>
#include <unordered_map>

class QPainter;

// A font with its colour, as the cell-font hooks change it.
class TFont : public QFont {
public:
    TFont() = default;
    TFont(const QFont& Font, TColor AColor) : QFont(Font), Color(AColor) {}
    TColor Color = clWindowText;

    void Assign(const TFont& Source) { *this = Source; }
};

class TCanvas {
public:
    TFont Font;
    TColor BrushColor = clWindow;
    bool BrushClear = false;  // a clear brush: text is written without a background

    // The painter of the paint that runs, or none.
    QPainter* Painter() const { return FPainter; }
    void SetPainter(QPainter* APainter) { FPainter = APainter; }

    int TextWidth(const std::string& S) const;
    int TextHeight(const std::string& S) const;

    // Fills R with the brush colour (nothing with a clear brush).
    void FillRect(const QRect& R);
    // A plain fill of R with a colour, whatever the brush is.
    void FillRectColor(const QRect& R, TColor Color);
    // A vertical gradient from Top at the top edge to Bottom at the bottom.
    void GradientFillVertical(const QRect& R, TColor Top, TColor Bottom);
    // A one-pixel frame inside R.
    void FrameRect(const QRect& R, TColor Color);
    // A dotted focus frame inside R.
    void DrawFocusRect(const QRect& R);
    // A line from (X1, Y1) to (X2, Y2), both ends included, Width pixels thick.
    void Line(int X1, int Y1, int X2, int Y2, TColor Color, int Width = 1);
    // Writes S on one line with its top-left corner at (X, Y), clipped to R,
    // in the font's colour; the brush fills R first unless it is clear.
    void TextRect(const QRect& R, int X, int Y, const std::string& S);

    // The text as it is written on one line: line breaks and tabs become
    // blanks.
    static QString SingleLine(const std::string& S);

private:
    QPainter* FPainter = nullptr;
    // The widths measured so far, by font and text: a grid fitting its
    // columns measures every cell again each time.
    mutable QHash<QFont, std::unordered_map<std::string, int>> FWidths;
};
