// The caption label of an edit control: a label in the edit's parent that
// follows the edit (placed left, right, above or below it at a spacing),
// takes its enabled state, visibility and reading direction, and gives the
// edit the focus when clicked or its accelerator key is pressed.
#pragma once

#include "CvbkTCClasses.h"
#include "UvbkControlEvents.h"
#include "UvbkPlatformColors.h"

#include <QLabel>
#include <QPointer>

class QMenu;

enum class TvbkTCAttachedLabelPosition { lpAbove, lpBelow, lpLeft, lpRight };
enum class TvbkTCAttachedLabelSpacingKind { skNearPoint, skFarPoint };

// The visible label.
class TvbkTCAttLabel : public QLabel {
    Q_OBJECT

public:
    // Edit is the control the label belongs to (not its Qt parent).
    explicit TvbkTCAttLabel(QWidget* Edit);

    QWidget* Edit() const { return FEdit; }
    // After a click the edit receives the focus.
    bool FocusOnClick = true;
    // The label sizes itself to its caption (as a platform label does);
    // false keeps the size it is given.
    bool AutoSize = true;
    bool Transparent() const { return !autoFillBackground(); }
    void SetTransparent(bool Value) { setAutoFillBackground(!Value); }
    // Tells the edit's forms which labels are attached ones.
    int Tag = 666;

    TNotifyEvent OnClick;
    TNotifyEvent OnDblClick;
    QMenu* PopupMenu = nullptr;

protected:
    void mousePressEvent(QMouseEvent* Event) override;
    void mouseReleaseEvent(QMouseEvent* Event) override;
    void mouseDoubleClickEvent(QMouseEvent* Event) override;
    void contextMenuEvent(QContextMenuEvent* Event) override;

private:
    QWidget* FEdit;
    bool FPressed = false;
};

class TvbkTCAttachedLabel : public TvbkTCPersistent {
public:
    // Owner is the edit; the label is created hidden from no one and placed
    // once the edit has a parent.
    explicit TvbkTCAttachedLabel(QWidget* Owner);
    ~TvbkTCAttachedLabel() override;

    TvbkTCAttLabel* AttLabel() const { return FLabel.data(); }

    TvbkTCAttachedLabelPosition Position() const { return FPosition; }
    void SetPosition(TvbkTCAttachedLabelPosition Value);
    int Spacing() const { return FSpacing; }
    void SetSpacing(int Value);
    TvbkTCAttachedLabelSpacingKind SpacingKind() const { return FSpacingKind; }
    void SetSpacingKind(TvbkTCAttachedLabelSpacingKind Value);

    // Forwarded to the label.
    QString Caption() const;
    void SetCaption(const QString& Value);
    bool Visible() const;
    void SetVisible(bool Value);
    bool Enabled() const;
    void SetEnabled(bool Value);
    bool FocusOnClick() const;
    void SetFocusOnClick(bool Value);
    QString Hint() const;
    void SetHint(const QString& Value);
    bool ShowHint() const { return FShowHint; }
    void SetShowHint(bool Value);
    bool WordWrap() const;
    void SetWordWrap(bool Value);
    bool Transparent() const;
    void SetTransparent(bool Value);
    bool ShowAccelChar() const { return FShowAccelChar; }
    void SetShowAccelChar(bool Value);
    // The label's background colour (a TColor); ParentColor true takes the
    // parent's.
    TColor Color() const { return FColor; }
    void SetColor(TColor Value);
    bool ParentColor() const { return FParentColor; }
    void SetParentColor(bool Value);
    QFont Font() const;
    void SetFont(const QFont& Value);
    bool ParentFont() const { return FParentFont; }
    void SetParentFont(bool Value);
    Qt::CursorShape Cursor() const;
    void SetCursor(Qt::CursorShape Value);
    Qt::LayoutDirection BiDiMode() const;
    void SetBiDiMode(Qt::LayoutDirection Value);
    QMenu* PopupMenu() const;
    void SetPopupMenu(QMenu* Value);

    // Places the label beside the edit, or gives it zero bounds while it
    // cannot be shown (no edit or parent, label or edit hidden).
    void UpdateLabelPosition();
    // The label joins the edit's new parent (a null parent keeps the old).
    void UpdateLabelParent();

private:
    QWidget* Edit() const;
    void ApplyCaption();
    void ApplyColor();

    TvbkTCAttachedLabelPosition FPosition = TvbkTCAttachedLabelPosition::lpLeft;
    int FSpacing = 4;
    TvbkTCAttachedLabelSpacingKind FSpacingKind = TvbkTCAttachedLabelSpacingKind::skNearPoint;
    QPointer<TvbkTCAttLabel> FLabel;  // the label's parent may destroy it first
    QString FCaption;
    bool FVisible = true;
    bool FShowHint = false;
    bool FShowAccelChar = true;
    TColor FColor;
    bool FParentColor = true;
    bool FParentFont = true;
    QSize FKeptSize;
};
