/*
 * Keeps a pen style, a width and a colour in step between a combo box and two optional linked
 * controls, a width up-down and a colour box. A user's pick arrives in Choose, a click on the
 * up-down in WidthClicked and a new colour in ColorBoxChanged; each stores the value, repaints
 * where the drawing depends on it and raises OnStyleChange. The setters push values the other way,
 * into the linked controls. Both directions keep one rule: a dashed style never stays together
 * with a width above 1. DrawItem paints every entry from this shared state, so a change of width
 * or colour alters all rows.
 */
#include "CvbkLineComboBox.h"

#include "UvbkEventBoundary.h"
#include "UvbkTranslate.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

namespace {

// The position of a name is the ordinal of its TPenStyle, since SetLineStyle and Choose cast
// between index and style. The order must therefore follow the enum.
constexpr const char* cStyleNames[7] = {"Solid", "Dash", "Dot", "DashDot", "DashDotDot", "Clear", "Pattern"};

}  // namespace

bool vbkIsDashedPenStyle(TPenStyle Style)
{
    return Style == psDash || Style == psDot || Style == psDashDot || Style == psDashDotDot;
}

Qt::PenStyle vbkToQtPenStyle(TPenStyle Style)
{
    switch (Style) {
        case psDash: return Qt::DashLine;
        case psDot: return Qt::DotLine;
        case psDashDot: return Qt::DashDotLine;
        case psDashDotDot: return Qt::DashDotDotLine;
        // Qt draws nothing with this style, so the row for psClear shows its width digits but no
        // line.
        case psClear: return Qt::NoPen;
        case psSolid:
        case psInsideFrame:
        default: return Qt::SolidLine;
    }
}

TvbkLineWidthUpDown::TvbkLineWidthUpDown(QWidget* Parent) : QSpinBox(Parent)
{
    setRange(0, 10);
    setSingleStep(1);
    setValue(1);
}

void TvbkLineWidthUpDown::stepBy(int Steps)
{
    // The step comes first so that the handler reads the new value from Position(). SetPosition
    // goes through setValue and not through here, so a width set by the combo box does not come
    // back as a click.
    QSpinBox::stepBy(Steps);
    vbkEventBoundary(this, [&] {
        if (OnWidthChange) {
            OnWidthChange(this);
        }
    });
}

TvbkLineStyleComboBox::TvbkLineStyleComboBox(QWidget* Parent) : TvbkLineComboBox(Parent)
{
    SetOwnerDraw(true);
    // QComboBox emits activated for a choice by the user and not for setCurrentIndex, so the
    // setters can move the selection without entering Choose.
    connect(this, &QComboBox::activated, this, vbkGuarded(this, [this](int Index) { Choose(Index); }));
    FillEntries();
}

TvbkLineStyleComboBox::~TvbkLineStyleComboBox()
{
    Detach();
}

void TvbkLineStyleComboBox::Detach()
{
    // The callbacks in the linked controls capture this box, and those controls may outlive it, so
    // they have to be cleared. The QPointers read as null when a control was destroyed first.
    if (FLineWidthUpDown) {
        FLineWidthUpDown->OnWidthChange = nullptr;
    }
    if (FLineColorComboBox) {
        FLineColorComboBox->OnColorChange = nullptr;
    }
}

void TvbkLineStyleComboBox::FillEntries()
{
    clear();
    for (const char* name : cStyleNames) {
        addItem(vbkTranslate(name));
    }
    setCurrentIndex(0);
}

void TvbkLineStyleComboBox::StyleChanged()
{
    if (OnStyleChange) {
        OnStyleChange(this);
    }
}

void TvbkLineStyleComboBox::SetLineStyle(TPenStyle Value)
{
    if (Value == FLineStyle) {
        return;
    }
    FLineStyle = Value;
    setCurrentIndex(static_cast<int>(Value));
    if (vbkIsDashedPenStyle(Value)) {
        FLineWidth = 1;
        if (FLineWidthUpDown) {
            FLineWidthUpDown->SetPosition(1);
        }
    }
    update();
}

void TvbkLineStyleComboBox::SetLineWidth(int Value)
{
    const auto width = static_cast<std::int16_t>(Value);
    if (width == FLineWidth) {
        return;
    }
    FLineWidth = width;
    if (FLineWidthUpDown) {
        FLineWidthUpDown->SetPosition(width);
    }
    if (width > 1 && vbkIsDashedPenStyle(FLineStyle)) {
        FLineStyle = psSolid;
        setCurrentIndex(0);
    }
    update();
    StyleChanged();
}

void TvbkLineStyleComboBox::SetLineColor(TColor Value)
{
    if (Value == FLineColor) {
        return;
    }
    // Stored before the colour box is told, because the answer re-enters this object. Without a
    // linked box nothing comes back, so the repaint and the event happen here.
    FLineColor = Value;
    if (FLineColorComboBox) {
        // Its change comes back through ColorBoxChanged.
        FLineColorComboBox->SetSelectedColor(Value);
    } else {
        update();
        StyleChanged();
    }
}

void TvbkLineStyleComboBox::SetShowNames(bool Value)
{
    if (Value == FShowNames) {
        return;
    }
    FShowNames = Value;
    if (FLineColorComboBox) {
        FLineColorComboBox->SetShowNames(Value);
    }
    update();
}

void TvbkLineStyleComboBox::Choose(int Index)
{
    if (Index < 0 || Index > psInsideFrame) {
        return;
    }
    FLineStyle = static_cast<TPenStyle>(Index);
    // A pick of Dash at width 4 brings the width down to 1, in the up-down too. Widths 0 and 1 are
    // left as they are.
    if (vbkIsDashedPenStyle(FLineStyle) && FLineWidth > 1) {
        FLineWidth = 1;
        if (FLineWidthUpDown) {
            FLineWidthUpDown->SetPosition(1);
        }
        update();
    }
    StyleChanged();
}

void TvbkLineStyleComboBox::WidthClicked()
{
    if (!FLineWidthUpDown) {
        return;
    }
    FLineWidth = static_cast<std::int16_t>(FLineWidthUpDown->Position());
    // The opposite resolution to Choose: the latest action wins, so stepping a dotted line from 1
    // to 2 keeps the 2 and makes the style solid.
    if (FLineWidth > 1 && vbkIsDashedPenStyle(FLineStyle)) {
        FLineStyle = psSolid;
        setCurrentIndex(0);
    }
    update();
    StyleChanged();
}

void TvbkLineStyleComboBox::ColorBoxChanged()
{
    if (!FLineColorComboBox) {
        return;
    }
    FLineColor = FLineColorComboBox->SelectedColor();
    update();
    StyleChanged();
}

void TvbkLineStyleComboBox::SetLineWidthUpDown(TvbkLineWidthUpDown* Value)
{
    // A control being replaced must lose its callback, or its clicks would still reach this box.
    if (FLineWidthUpDown && FLineWidthUpDown != Value) {
        FLineWidthUpDown->OnWidthChange = nullptr;
    }
    FLineWidthUpDown = Value;
    if (Value) {
        Value->OnWidthChange = [this](QObject*) { WidthClicked(); };
        // The box's width wins over the up-down's. A new box holds 0, so linking a new up-down
        // moves it from 1 to 0.
        Value->SetPosition(FLineWidth);
    }
}

void TvbkLineStyleComboBox::SetLineColorComboBox(TvbkLineColorComboBox* Value)
{
    if (FLineColorComboBox && FLineColorComboBox != Value) {
        FLineColorComboBox->OnColorChange = nullptr;
    }
    FLineColorComboBox = Value;
    if (Value) {
        // The link and callback are in place before the colour is pushed, so a change raised by
        // SetSelectedColor already passes through ColorBoxChanged and can raise OnStyleChange
        // while linking.
        Value->OnColorChange = [this](QObject*) { ColorBoxChanged(); };
        Value->SetSelectedColor(FLineColor);
        Value->SetShowNames(FShowNames);
    }
}

void TvbkLineStyleComboBox::DrawItem(QPainter& Painter, const QRect& Rect, int Index, bool)
{
    const int l = Rect.left();
    const int t = Rect.top();
    const int r = Rect.left() + Rect.width();   // exclusive right
    const int b = Rect.top() + Rect.height();   // exclusive bottom
    // The painter's incoming brush is the row background and its pen the text colour. Both are
    // saved because the line's own pen replaces the latter.
    const QBrush brush = Painter.brush();
    const QPen textPen = Painter.pen();
    Painter.fillRect(Rect, brush);
    const QFontMetrics metrics(font());
    // The name column has one width for all rows, measured on the longest untranslated name plus a
    // space, so the lines end at the same place.
    const int n = FShowNames ? metrics.horizontalAdvance(QStringLiteral("DashDotDot ")) : 0;
    const int y = (t + b) / 2;
    const int textY = t + (b - t - metrics.height()) / 2;
    // An index of -1 is drawn as a solid line, and itemText then gives an empty name.
    const auto style = static_cast<TPenStyle>(std::clamp(Index, 0, 6));
    QPen pen(vbkToQColor(FLineColor));
    pen.setStyle(vbkToQtPenStyle(style));
    pen.setCapStyle(Qt::FlatCap);
    if (vbkIsDashedPenStyle(style)) {
        pen.setWidth(1);
        Painter.setPen(pen);
        Painter.drawLine(l + 3, y, r - n - 3, y);
    } else {
        // The drawn width stays between 1 and the row height less 4: in a row 20 high, 30 is drawn
        // as 16 and 0 as 1. The digits still show the stored width.
        const int width = std::max(1, std::min<int>(FLineWidth, b - t - 4));
        const QString digits = QString::number(FLineWidth);
        // Leaves room for the digits. With r = 120, n = 60 and digits 7 wide, the line ends at 46
        // and the number starts at 48. The digits must follow the two fills below, which would
        // otherwise cover them.
        const int x1 = r - n - 3 - metrics.horizontalAdvance(digits) - 4;
        pen.setWidth(width);
        pen.setCapStyle(Qt::RoundCap);
        Painter.setPen(pen);
        Painter.drawLine(l + 3, y, x1, y);
        // Trims the pen's rounded ends.
        Painter.fillRect(QRect(QPoint(x1, t), QPoint(r - 1, b - 1)), brush);
        Painter.fillRect(QRect(QPoint(l, t), QPoint(l + 2, b - 1)), brush);
        Painter.setPen(textPen);
        Painter.drawText(x1 + 2, textY + metrics.ascent(), digits);
    }
    if (FShowNames) {
        Painter.setPen(textPen);
        Painter.drawText(r - n, textY + metrics.ascent(), itemText(Index));
    }
}

void TvbkLineStyleComboBox::mousePressEvent(QMouseEvent* Event)
{
    // The combo box handles the event before the handler sees it, here and in the move and release
    // methods.
    TvbkLineComboBox::mousePressEvent(Event);
    vbkEventBoundary(this, [&] {
        if (OnMouseDown) {
            const QPoint p = Event->position().toPoint();
            OnMouseDown(this, Event->button(), Event->modifiers(), p.x(), p.y());
        }
    });
}

void TvbkLineStyleComboBox::mouseMoveEvent(QMouseEvent* Event)
{
    TvbkLineComboBox::mouseMoveEvent(Event);
    vbkEventBoundary(this, [&] {
        if (OnMouseMove) {
            const QPoint p = Event->position().toPoint();
            OnMouseMove(this, Event->modifiers(), p.x(), p.y());
        }
    });
}

void TvbkLineStyleComboBox::mouseReleaseEvent(QMouseEvent* Event)
{
    TvbkLineComboBox::mouseReleaseEvent(Event);
    vbkEventBoundary(this, [&] {
        if (OnMouseUp) {
            const QPoint p = Event->position().toPoint();
            OnMouseUp(this, Event->button(), Event->modifiers(), p.x(), p.y());
        }
    });
}

int TvbkLineStyleComboBox::ItemExtraWidth() const
{
    // The line and the width digits beside the name.
    return 60;
}
