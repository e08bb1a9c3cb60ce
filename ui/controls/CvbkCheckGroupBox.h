// Group boxes that frame input fields under a caption. TvbkGroupBox has a
// small collapse button at its top right corner that folds the box to its
// caption line; TvbkCheckGroupBox paints a check box in front of the caption
// that enables or disables every direct child, so that the user switches an
// optional group of settings on or off. Children are never hidden or moved
// by collapsing; the reduced height clips them.
#pragma once

#include "UvbkControlEvents.h"
#include "UvbkPlatformThemes.h"

#include <QGroupBox>
#include <QRect>

class TvbkGroupBox : public QGroupBox {
    Q_OBJECT

public:
    explicit TvbkGroupBox(QWidget* Parent = nullptr);
    explicit TvbkGroupBox(const QString& Title, QWidget* Parent = nullptr);

    bool Collapsable() const { return FCollapsable; }
    void SetCollapsable(bool Value);
    bool Expanded() const { return FExpanded; }
    // Before the first paint the value is held and applied by that paint.
    void SetExpanded(bool Value);
    // The height the box expands to.
    int DefHeight() const { return FDefHeight; }
    bool Painted() const { return FPainted; }

    // The title; the check group box draws it itself.
    QString Caption() const { return title(); }
    void SetCaption(const QString& Value);

    // The box's own state; with AncestorEnablesChilds every direct child
    // gets it too.
    void setEnabled(bool Value);

    // Form building: Loaded records the loaded height as the expanded height
    // and places the collapse button's hit area at the top right.
    virtual void Loaded();

    // Geometry of the last paint, in client coordinates.
    QRect OuterRect() const { return FOuterRect; }
    QRect CollapseRect() const { return FCollapseRect; }
    QRect CaptionRect() const { return FCaptionRect; }

    TNotifyEvent OnCollapseExpand;

protected:
    // Records the first paint and applies a held Expanded assignment; draws
    // nothing.
    virtual void Paint(QPainter& Canvas);
    // The box's own enabled state was set.
    virtual void EnabledSet(bool Value);
    // Children start below the caption line.
    void AdjustClientRect();
    // True: Paint draws the whole box; false: the plain group box is drawn
    // first.
    virtual bool DrawsItself() const { return false; }

    void paintEvent(QPaintEvent* Event) override;
    void changeEvent(QEvent* Event) override;
    void resizeEvent(QResizeEvent* Event) override;

    bool FCollapsable = true;
    bool FExpanded = true;
    int FDefHeight = 0;
    bool FPainted = false;
    QRect FOuterRect;
    QRect FCollapseRect;
    QRect FCaptionRect;
    bool FDoExpand = false;
    bool FExpValue = true;
    bool FAncestorEnablesChilds = true;

private:
    void ApplyExpanded(bool Value);
    bool FAppliedEnabled = true;
    TvbkFoldedLimits FSavedLimits;
};

class TvbkCheckGroupBox : public TvbkGroupBox {
    Q_OBJECT

public:
    explicit TvbkCheckGroupBox(QWidget* Parent = nullptr);
    explicit TvbkCheckGroupBox(const QString& Title, QWidget* Parent = nullptr);

    bool Checked() const { return FChecked; }
    void SetChecked(bool Value);
    bool FireOnCheckAtPropChange() const { return FFireOnCheckAtPropChange; }
    void SetFireOnCheckAtPropChange(bool Value) { FFireOnCheckAtPropChange = Value; }
    // Classic drawing embosses the caption of an unchecked box.
    bool EnabledCaption() const { return FEnabledCaption; }
    void SetEnabledCaption(bool Value);
    bool Flat() const { return FFlat; }
    void SetFlat(bool Value);
    // The classic frame is etched (true) or a single window-frame line.
    bool Ctl3D() const { return FCtl3D; }
    void SetCtl3D(bool Value);

    void Loaded() override;

    // The 13 x 13 check box of the last paint.
    QRect CheckRect() const { return FCheckRect; }

    TNotifyEvent OnCheck;
    TNotifyEvent OnClick;
    TNotifyEvent OnDblClick;
    TMouseEvent OnMouseDown;
    TMouseMoveEvent OnMouseMove;
    TMouseEvent OnMouseUp;
    TNotifyEvent OnEnter;
    TNotifyEvent OnExit;

protected:
    void Paint(QPainter& Canvas) override;
    void EnabledSet(bool Value) override;
    bool DrawsItself() const override { return true; }

    void mousePressEvent(QMouseEvent* Event) override;
    void mouseReleaseEvent(QMouseEvent* Event) override;
    void mouseDoubleClickEvent(QMouseEvent* Event) override;
    void mouseMoveEvent(QMouseEvent* Event) override;
    void leaveEvent(QEvent* Event) override;
    bool event(QEvent* Event) override;

private:
    void Init();
    void PaintThemed(QPainter& Canvas);
    void PaintClassic(QPainter& Canvas);
    void PaintCollapseButton(QPainter& Canvas);
    void FocusChanged(QWidget* Old, QWidget* Now);

    bool FChecked = false;
    QRect FCheckRect{QPoint(3, 0), QSize(13, 13)};
    bool FFireOnCheckAtPropChange = false;
    bool FEnabledCaption = false;
    bool FFlat = false;
    bool FCtl3D = true;
    bool FLeftDown = false;
    bool FCollapseHot = false;
    bool FCheckHot = false;
    QMetaObject::Connection FFocusConnection;

public:
    ~TvbkCheckGroupBox() override;
};
