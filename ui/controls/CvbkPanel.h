// Stands in for the platform's panel: a frame that paints its colour, an
// outer and an inner bevel with a border between them, and its caption
// (centred unless Alignment says otherwise), and raises the panel's mouse,
// resize, focus and context-menu events. Child widgets are laid out inside
// the bevels and the border.
#pragma once

#include "UvbkControlEvents.h"

#include <QColor>
#include <QFrame>

class QPainter;

enum class TBevelCut { bvNone, bvLowered, bvRaised, bvSpace };

class TvbkPanel : public QFrame {
    Q_OBJECT
    Q_PROPERTY(QString Caption READ Caption WRITE SetCaption)
    Q_PROPERTY(Qt::Alignment Alignment READ Alignment WRITE SetAlignment)
    Q_PROPERTY(int BevelWidth READ BevelWidth WRITE SetBevelWidth)
    Q_PROPERTY(int BorderWidth READ BorderWidth WRITE SetBorderWidth)
    Q_PROPERTY(QColor Color READ Color WRITE SetColor)
    Q_PROPERTY(bool ParentBackground READ ParentBackground WRITE SetParentBackground)

public:
    explicit TvbkPanel(QWidget* Parent = nullptr);
    ~TvbkPanel() override;

    QString Caption() const { return FCaption; }
    void SetCaption(const QString& Value);
    // Horizontal placement of the caption; it is always centred vertically.
    Qt::Alignment Alignment() const { return FAlignment; }
    void SetAlignment(Qt::Alignment Value);
    TBevelCut BevelInner() const { return FBevelInner; }
    void SetBevelInner(TBevelCut Value);
    TBevelCut BevelOuter() const { return FBevelOuter; }
    void SetBevelOuter(TBevelCut Value);
    int BevelWidth() const { return FBevelWidth; }
    void SetBevelWidth(int Value);
    int BorderWidth() const { return FBorderWidth; }
    void SetBorderWidth(int Value);
    // The fill colour; the window colour of the palette until set.
    QColor Color() const;
    void SetColor(const QColor& Value);
    // True: the parent's background shows through; false: the panel fills
    // itself with Color.
    bool ParentBackground() const { return FParentBackground; }
    void SetParentBackground(bool Value);

    TNotifyEvent OnClick;
    TNotifyEvent OnDblClick;
    TMouseEvent OnMouseDown;
    TMouseMoveEvent OnMouseMove;
    TMouseEvent OnMouseUp;
    TNotifyEvent OnResize;
    // The focus moved into the panel or one of its children, or out of them.
    TNotifyEvent OnEnter;
    TNotifyEvent OnExit;
    TContextPopupEvent OnContextPopup;

protected:
    // The panel's own painting: background, bevels, caption.
    virtual void Paint(QPainter& Canvas);

    void paintEvent(QPaintEvent* Event) override;
    void mousePressEvent(QMouseEvent* Event) override;
    void mouseReleaseEvent(QMouseEvent* Event) override;
    void mouseDoubleClickEvent(QMouseEvent* Event) override;
    void mouseMoveEvent(QMouseEvent* Event) override;
    void resizeEvent(QResizeEvent* Event) override;
    void contextMenuEvent(QContextMenuEvent* Event) override;
    // The focus moved between widgets: raises OnEnter or OnExit when it
    // entered or left the panel.
    virtual void FocusChanged(QWidget* Old, QWidget* Now);

private:
    void UpdateMargins();
    static void DrawBevel(QPainter& Canvas, QRect& Rect, TBevelCut Cut, int Width, const QPalette& Colours);

    QString FCaption;
    Qt::Alignment FAlignment = Qt::AlignHCenter;
    TBevelCut FBevelInner = TBevelCut::bvNone;
    TBevelCut FBevelOuter = TBevelCut::bvRaised;
    int FBevelWidth = 1;
    int FBorderWidth = 0;
    QColor FColor;
    bool FParentBackground = true;
    bool FLeftDown = false;
    QMetaObject::Connection FFocusConnection;
};
