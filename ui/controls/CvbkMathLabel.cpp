/*
 * Shows a caption either as an ordinary QLabel or, with IsMath on, through a TvbkMathText that
 * lays out scripts, Greek letters and dots. The layout runs twice for each paint: a measuring pass
 * at the origin gives the extent, then a writing pass is shifted so that the extent starts at 0,0.
 * The setters change the layout's settings directly and ask for a repaint, and for a new size hint
 * where they call updateGeometry.
 */
#include "CvbkMathLabel.h"

#include "UvbkEventBoundary.h"

#include <QPaintEvent>
#include <QPainter>

TvbkMathLabel::TvbkMathLabel(QWidget* Parent) : QLabel(Parent) {}

TvbkMathLabel::TvbkMathLabel(const QString& Caption, QWidget* Parent) : QLabel(Caption, Parent) {}

void TvbkMathLabel::SetIsMath(bool Value)
{
    if (Value != FIsMath) {
        FIsMath = Value;
        // sizeHint switches between QLabel's size and the math extent, so layouts must ask again.
        updateGeometry();
        update();
    }
}

void TvbkMathLabel::SetSepChar(QChar Value)
{
    FMathText.SepChar = Value;
    updateGeometry();
    update();
}

void TvbkMathLabel::SetDefaultSize(bool Value)
{
    FMathText.DefaultSize = Value;
    updateGeometry();
    update();
}

void TvbkMathLabel::SetScriptSetting(std::int32_t& Setting, int Value)
{
    Setting = Value;
    // With the font's own script metrics the percentages play no part.
    if (!FMathText.DefaultSize) {
        updateGeometry();
        update();
    }
}

void TvbkMathLabel::SetdSmall(int Value)
{
    FMathText.dSmall = Value;
    update();
}

void TvbkMathLabel::SetGreekStyle(TFontStyles Value)
{
    FMathText.GreekStyle = Value;
    updateGeometry();
    update();
}

void TvbkMathLabel::SetAutoSize(bool Value)
{
    // The size itself changes in the next paintEvent; switching this off keeps the current size.
    FAutoSize = Value;
    update();
}

void TvbkMathLabel::SetTransparent(bool Value)
{
    FTransparent = Value;
    update();
}

TCanvas TvbkMathLabel::LabelCanvas() const
{
    TCanvas canvas;
    canvas.Font = TFont(font(), vbkFromQColor(palette().color(foregroundRole())));
    return canvas;
}

QString TvbkMathLabel::PaintedCaption() const
{
    QString caption = text();
    if (caption.endsWith(QLatin1Char(':'))) {
        // A caption "x;_;1;^:" becomes "x;_;1;^;:", so "^" is read as a mark that ends the
        // subscript and the colon follows at normal height.
        caption.insert(caption.size() - 1, QLatin1Char(';'));
    }
    return caption;
}

int TvbkMathLabel::RealWidth()
{
    if (!FIsMath) {
        return width();
    }
    try {
        TCanvas canvas = LabelCanvas();
        FMathText.GetExtent(0, 0, canvas, text());
        return FMathText.XMax() - FMathText.XMin();
    } catch (...) {
        return width();
    }
}

int TvbkMathLabel::RealHeight()
{
    if (!FIsMath) {
        return height();
    }
    try {
        TCanvas canvas = LabelCanvas();
        FMathText.GetExtent(0, 0, canvas, text());
        return FMathText.YMax() - FMathText.YMin();
    } catch (...) {
        return height();
    }
}

QSize TvbkMathLabel::sizeHint() const
{
    if (!FIsMath) {
        return QLabel::sizeHint();
    }
    // Measuring changes the layout's state, so this const method works on a copy.
    TvbkMathText measure = FMathText;
    measure.SetSink(nullptr);
    TCanvas canvas = LabelCanvas();
    measure.GetExtent(0, 0, canvas, PaintedCaption());
    // Agrees with the size paintEvent sets: for an extent from -2 to 30 both give 33.
    return QSize(measure.XMax() - measure.XMin() + 1, measure.YMax() - measure.YMin() + 1);
}

void TvbkMathLabel::paintEvent(QPaintEvent* Event)
{
    if (!FIsMath) {
        QLabel::paintEvent(Event);
        return;
    }
    vbkEventBoundary(this, [&] {
        const QString caption = PaintedCaption();
        TCanvas canvas = LabelCanvas();
        FMathText.GetExtent(0, 0, canvas, caption);
        // Ink left of or above the origin has a negative minimum; the shift brings it inside the
        // label.
        const int dx = -FMathText.XMin();
        const int dy = -FMathText.YMin();
        if (FAutoSize) {
            const QSize size(dx + FMathText.XMax() + 1, dy + FMathText.YMax() + 1);
            // Resizes only on a difference, so the repaint that follows finds the size settled.
            if (size != this->size()) {
                resize(size);
            }
        }
        QPainter painter(this);
        canvas.SetPainter(&painter);
        if (!FTransparent) {
            canvas.FillRectColor(rect(), vbkFromQColor(palette().color(backgroundRole())));
        }
        canvas.BrushClear = true;
        if (isEnabled()) {
            FMathText.WriteMath(dx, dy, canvas, caption);
        } else {
            // Disabled text looks engraved: a light copy one pixel right and down, then the dark
            // one, which must come second to lie on top.
            canvas.Font.Color = clBtnHighlight;
            FMathText.WriteMath(dx + 1, dy + 1, canvas, caption);
            canvas.Font.Color = clBtnShadow;
            FMathText.WriteMath(dx, dy, canvas, caption);
        }
    });
}
