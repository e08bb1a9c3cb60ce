// The line pickers: a box of the seven pen styles, each drawn as a line in
// its style with the width beside it, linked to an up-down for the width and
// a colour box for the colour. The dashed styles draw one pixel wide only, so
// choosing one sets the width to 1 and a wider line turns a dashed style
// into a solid one.
#pragma once

#include "CvbkColor.h"
#include "CvbkOwnerDrawComboBox.h"
#include "UvbkPlatformPenStyle.h"

#include <QPointer>
#include <QSpinBox>

#include <cstdint>


// Dash, dot, dash-dot and dash-dot-dot.
bool vbkIsDashedPenStyle(TPenStyle Style);
Qt::PenStyle vbkToQtPenStyle(TPenStyle Style);

// The width of a line: 0 to 10 in steps of 1, at 1 when new. A click on
// either arrow raises OnWidthChange after the step.
class TvbkLineWidthUpDown : public QSpinBox {
    Q_OBJECT
    Q_PROPERTY(int Increment READ Increment WRITE SetIncrement)
    Q_PROPERTY(int Min READ Min WRITE SetMin)
    Q_PROPERTY(int Max READ Max WRITE SetMax)
    Q_PROPERTY(int Position READ Position WRITE SetPosition)
    Q_PROPERTY(bool Wrap READ Wrap WRITE SetWrap)

public:
    explicit TvbkLineWidthUpDown(QWidget* Parent = nullptr);

    int Increment() const { return singleStep(); }
    void SetIncrement(int Value) { setSingleStep(Value); }
    int Min() const { return minimum(); }
    void SetMin(int Value) { setMinimum(Value); }
    int Max() const { return maximum(); }
    void SetMax(int Value) { setMaximum(Value); }
    int Position() const { return value(); }
    void SetPosition(int Value) { setValue(Value); }
    bool Wrap() const { return wrapping(); }
    void SetWrap(bool Value) { setWrapping(Value); }

    void stepBy(int Steps) override;

    TNotifyEvent OnWidthChange;
};

class TvbkLineComboBox : public TvbkOwnerDrawComboBox {
    Q_OBJECT

public:
    using TvbkOwnerDrawComboBox::TvbkOwnerDrawComboBox;
};

class TvbkLineStyleComboBox : public TvbkLineComboBox {
    Q_OBJECT
    Q_PROPERTY(bool ShowNames READ ShowNames WRITE SetShowNames)
    Q_PROPERTY(int LineWidth READ LineWidth WRITE SetLineWidth)

public:
    explicit TvbkLineStyleComboBox(QWidget* Parent = nullptr);
    ~TvbkLineStyleComboBox() override;

    TColor LineColor() const { return FLineColor; }
    void SetLineColor(TColor Value);
    TPenStyle LineStyle() const { return FLineStyle; }
    // Selects the style's entry; a dashed style sets the width to 1. Raises
    // no OnStyleChange.
    void SetLineStyle(TPenStyle Value);
    bool ShowNames() const { return FShowNames; }
    void SetShowNames(bool Value);
    std::int16_t LineWidth() const { return FLineWidth; }
    // A width above 1 turns a dashed style into solid; raises OnStyleChange.
    void SetLineWidth(int Value);
    TvbkLineWidthUpDown* LineWidthUpDown() const { return FLineWidthUpDown; }
    void SetLineWidthUpDown(TvbkLineWidthUpDown* Value);
    TvbkLineColorComboBox* LineColorComboBox() const { return FLineColorComboBox; }
    void SetLineColorComboBox(TvbkLineColorComboBox* Value);

    TNotifyEvent OnStyleChange;
    // Mouse events of the box.
    TMouseEvent OnMouseDown;
    TMouseMoveEvent OnMouseMove;
    TMouseEvent OnMouseUp;

    void DrawItem(QPainter& Painter, const QRect& Rect, int Index, bool Selected) override;

protected:
    int ItemExtraWidth() const override;
    void mousePressEvent(QMouseEvent* Event) override;
    void mouseMoveEvent(QMouseEvent* Event) override;
    void mouseReleaseEvent(QMouseEvent* Event) override;

private:
    void FillEntries();
    void Choose(int Index);
    void WidthClicked();
    void ColorBoxChanged();
    void StyleChanged();
    void Detach();

    bool FShowNames = true;
    TPenStyle FLineStyle = psSolid;
    QPointer<TvbkLineWidthUpDown> FLineWidthUpDown;
    QPointer<TvbkLineColorComboBox> FLineColorComboBox;
    std::int16_t FLineWidth = 0;
    TColor FLineColor = clBlack;
};
