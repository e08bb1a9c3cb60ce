/*
 * Paints cell backgrounds, frames, lines and one-line text through a borrowed QPainter and
 * measures text with the canvas's own font. Colours are resolved by vbkToQColor at the moment of
 * drawing. Without a painter the drawing methods do nothing, while measuring still works.
 * Measuring and writing both pass the text through SingleLine, so a measured width matches what
 * TextRect writes.
 */
#include "UvbkPlatformCanvas.h"

#include <QFontMetrics>
#include <QLinearGradient>
#include <QPainter>

#include <algorithm>
#include <cstdlib>

QString TCanvas::SingleLine(const std::string& S)
{
    QString text = QString::fromStdString(S);
    for (QChar& c : text) {
        if (c == QLatin1Char('\n') || c == QLatin1Char('\r') || c == QLatin1Char('\t'))
            c = QLatin1Char(' ');
    }
    return text;
}

int TCanvas::TextWidth(const std::string& S) const
{
    // The key is the QFont part of Font, so a change of text colour alone keeps using the same
    // table of widths.
    std::unordered_map<std::string, int>& widths = FWidths[Font];
    if (const auto known = widths.find(S); known != widths.end())
        return known->second;
    // (Bounded: a canvas that has measured very many texts starts again.)
    if (widths.size() >= 20000)
        widths.clear();
    const int width = QFontMetrics(Font).horizontalAdvance(SingleLine(S));
    widths.emplace(S, width);
    return width;
}

int TCanvas::TextHeight(const std::string&) const
{
    return QFontMetrics(Font).height();
}

void TCanvas::FillRect(const QRect& R)
{
    if (!BrushClear)
        FillRectColor(R, BrushColor);
}

void TCanvas::FillRectColor(const QRect& R, TColor Color)
{
    if (FPainter && R.isValid())
        FPainter->fillRect(R, vbkToQColor(Color));
}

void TCanvas::GradientFillVertical(const QRect& R, TColor Top, TColor Bottom)
{
    if (!FPainter || !R.isValid())
        return;
    // In a single row both gradient stops would fall on the same point, so the row simply takes
    // Top.
    if (R.height() <= 1) {
        FPainter->fillRect(R, vbkToQColor(Top));
        return;
    }
    // Colour stops at the top and bottom pixel rows' centres, so the first
    // row is the top colour and the last the bottom colour.
    QLinearGradient gradient(0, R.top() + 0.5, 0, R.bottom() + 0.5);
    gradient.setColorAt(0.0, vbkToQColor(Top));
    gradient.setColorAt(1.0, vbkToQColor(Bottom));
    FPainter->fillRect(R, gradient);
}

void TCanvas::FrameRect(const QRect& R, TColor Color)
{
    if (!FPainter || !R.isValid())
        return;
    const QColor c = vbkToQColor(Color);
    FPainter->fillRect(QRect(R.left(), R.top(), R.width(), 1), c);
    FPainter->fillRect(QRect(R.left(), R.bottom(), R.width(), 1), c);
    FPainter->fillRect(QRect(R.left(), R.top(), 1, R.height()), c);
    FPainter->fillRect(QRect(R.right(), R.top(), 1, R.height()), c);
}

void TCanvas::DrawFocusRect(const QRect& R)
{
    if (!FPainter || !R.isValid())
        return;
    FPainter->save();
    QPen pen(vbkToQColor(clWindowText));
    pen.setStyle(Qt::DotLine);
    pen.setWidth(1);
    FPainter->setPen(pen);
    FPainter->setBrush(Qt::NoBrush);
    // A one-pixel pen reaches one pixel past the rectangle's right and bottom, so a 10 by 10 R is
    // drawn as 9 by 9 to stay inside.
    FPainter->drawRect(R.adjusted(0, 0, -1, -1));
    FPainter->restore();
}

void TCanvas::Line(int X1, int Y1, int X2, int Y2, TColor Color, int Width)
{
    if (!FPainter || Width <= 0)
        return;
    const QColor c = vbkToQColor(Color);
    // The added 1 includes both ends: Y from 2 to 5 fills 4 rows. A larger Width grows to the
    // right, or downwards for a horizontal line.
    if (X1 == X2)
        FPainter->fillRect(QRect(X1, std::min(Y1, Y2), Width, std::abs(Y2 - Y1) + 1), c);
    else if (Y1 == Y2)
        FPainter->fillRect(QRect(std::min(X1, X2), Y1, std::abs(X2 - X1) + 1, Width), c);
    else {
        FPainter->save();
        FPainter->setPen(QPen(c, Width));
        FPainter->drawLine(X1, Y1, X2, Y2);
        FPainter->restore();
    }
}

void TCanvas::TextRect(const QRect& R, int X, int Y, const std::string& S)
{
    if (!FPainter || !R.isValid())
        return;
    FillRect(R);
    if (S.empty())
        return;
    FPainter->save();
    // Intersecting narrows a clip the painter already has instead of replacing it.
    FPainter->setClipRect(R, Qt::IntersectClip);
    FPainter->setFont(Font);
    FPainter->setPen(vbkToQColor(Font.Color));
    const QFontMetrics metrics(Font);
    // drawText expects the baseline, so the ascent is added to the top edge Y.
    FPainter->drawText(QPoint(X, Y + metrics.ascent()), SingleLine(S));
    FPainter->restore();
}
