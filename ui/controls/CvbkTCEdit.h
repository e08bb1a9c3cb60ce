// The program's single-line edit (TvbkTCEdit) with an attached caption
// label, an optional button inside its right edge, colours for the enabled
// and the disabled state, a filter of allowed characters, a minimum height
// from its font, a registry saver for its text and a mode without a visible
// editor (ShowEditor false); and the drop-down edit built on it
// (TvbkTCCustomDropDownEdit), whose button opens a drop-down window that a
// subclass supplies, placed below the edit (above it where the screen is
// too short) and closed by a click elsewhere, focus loss and the usual keys.
#pragma once

#include "CvbkGrids.h"
#include "CvbkTCAttachedLabel.h"
#include "CvbkTCClasses.h"
#include "UvbkControlEvents.h"
#include "UvbkPlatformColors.h"

#include <QLineEdit>
#include <QPointer>

class QMenu;
#include "UvbkImageList.h"
class TvbkTCCustomEdit;

enum class TvbkTCEditButtonKind { bkCustom, bkEllipsis, bkDropDown, bkFileOpen, bkFileSave, bkBrowse, bkCalc };

// The button face: reacts to left presses only (it produces no clicks),
// hot while the mouse is over it, pressed from press to release.
class TvbkDownButton : public QWidget {
    Q_OBJECT

public:
    explicit TvbkDownButton(TvbkTCCustomEdit* Edit, QWidget* Parent);

    void SetBtnKind(TvbkTCEditButtonKind Value);
    TvbkTCEditButtonKind BtnKind() const { return FBtnKind; }
    bool Down() const { return FDown; }
    bool MouseInControl() const { return FMouseInControl; }

protected:
    void paintEvent(QPaintEvent* Event) override;
    void mousePressEvent(QMouseEvent* Event) override;
    void mouseReleaseEvent(QMouseEvent* Event) override;
    void enterEvent(QEnterEvent* Event) override;
    void leaveEvent(QEvent* Event) override;

private:
    TvbkTCCustomEdit* FEdit;
    bool FDown = false;
    bool FMouseInControl = false;
    TvbkTCEditButtonKind FBtnKind = TvbkTCEditButtonKind::bkCustom;
};

// The published face of the edit's button.
class TvbkTCEditButton {
public:
    explicit TvbkTCEditButton(TvbkTCCustomEdit* Edit);

    TvbkTCEditButtonKind Kind() const { return FKind; }
    void SetKind(TvbkTCEditButtonKind Value);
    int Width() const { return FWidth; }
    void SetWidth(int Value);
    bool Visible() const { return FVisible; }
    void SetVisible(bool Value);
    QString Hint() const { return FHint; }
    // A hint that is not empty switches the button's hint display on.
    void SetHint(const QString& Value);
    Qt::CursorShape Cursor() const { return FCursor; }
    void SetCursor(Qt::CursorShape Value);

    TvbkTCCustomEdit* Edit() const { return FEdit; }
    TvbkDownButton* Btn() const;

private:
    TvbkTCCustomEdit* FEdit;
    TvbkTCEditButtonKind FKind = TvbkTCEditButtonKind::bkCustom;
    int FWidth = 20;
    bool FVisible = false;
    QString FHint;
    Qt::CursorShape FCursor = Qt::ArrowCursor;
};

// Keeps the edit's text under RegKey, value RegValue.
class TvbkTCEditRegistrySaver : public TvbkTCValueRegistrySaver {
public:
    explicit TvbkTCEditRegistrySaver(TvbkTCCustomEdit* aOwner);
    void SaveValues(TvbkRegistry& Reg) override;
    void LoadValues(TvbkRegistry& Reg) override;

private:
    TvbkTCCustomEdit* FEdit;
};

class TvbkTCCustomEdit : public QLineEdit {
    Q_OBJECT

public:
    explicit TvbkTCCustomEdit(QWidget* Parent = nullptr);
    ~TvbkTCCustomEdit() override;

    TAlignment Alignment() const { return FAlignment; }
    void SetAlignment(TAlignment Value);
    TvbkTCAttachedLabel* AttachedLabel() const { return FAttachedLabel.get(); }
    bool AutoSelect() const { return FAutoSelect; }
    void SetAutoSelect(bool Value) { FAutoSelect = Value; }
    // The edit takes its minimum height (the platform's auto-size).
    bool AutoSize() const { return FAutoSize; }
    void SetAutoSize(bool Value);
    TvbkTCEditButton* Button() const { return FButton.get(); }
    TColor Color() const { return FColor; }
    void SetColor(TColor Value);
    TColor ColorDisabled() const { return FColorDisabled; }
    void SetColorDisabled(TColor Value);
    Qt::CursorShape CursorBorder() const { return FCursorBorder; }
    void SetCursorBorder(Qt::CursorShape Value) { FCursorBorder = Value; }
    QChar PasswordChar() const { return FPasswordChar; }
    // A character other than null shows the text masked.
    void SetPasswordChar(QChar Value);
    TvbkTCEditRegistrySaver* TextRegistrySaver() const { return FRegistrySaver.get(); }
    const QString& ValidChars() const { return FValidChars; }
    void SetValidChars(const QString& Value) { FValidChars = Value; }
    bool ValidateChars() const { return FValidateChars; }
    void SetValidateChars(bool Value) { FValidateChars = Value; }
    bool ShowEditor() const { return FShowEditor; }
    // True makes the edit writable with a caret, false read-only without.
    void SetShowEditor(bool Value);
    QMenu* PopupMenu = nullptr;

    // The bounds, then the label follows (also while the edit is hidden).
    void SetBounds(int ALeft, int ATop, int AWidth, int AHeight);
    // The text written by code.
    virtual void SetText(const QString& Value);
    // Selects characters SelStart up to SelEnd (-1: to the end).
    void SetSelection(int SelStart, int SelEnd);

    // The edit's colour for its current state.
    TColor ActualColor() const { return isEnabled() ? FColor : FColorDisabled; }
    // The host of the button (zero wide while the button is hidden).
    QWidget* BtnControl() const { return FBtnControl; }
    TvbkDownButton* Btn() const { return FBtn; }

    virtual void SaveToRegistry(TvbkRegistry& Reg);
    virtual void LoadFromRegistry(TvbkRegistry& Reg);
    // The font's character height + 8, at least 21.
    virtual int GetMinHeight() const;
    virtual void ButtonClick();
    virtual void ButtonMouseDown();

    // What a form calls once it has set the edit up: the saver loads the
    // text, and the height is adjusted.
    virtual void Loaded();
    bool Loading() const { return FLoading; }
    void SetLoading(bool Value) { FLoading = Value; }

    void AdjustHeight();
    void UpdateButtonBounds();

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    void setVisible(bool Visible) override;

    TNotifyEvent OnButtonClick;
    TNotifyEvent OnButtonLeftMouseDown;
    TNotifyEvent OnMouseEnter;
    TNotifyEvent OnMouseLeave;
    TNotifyEvent OnChange;
    TNotifyEvent OnEnter;
    TNotifyEvent OnExit;
    TKeyEvent OnKeyDown;
    TKeyPressEvent OnKeyPress;
    TMouseEvent OnMouseDown;
    // The attached label's click events.
    TNotifyEvent& OnLabelClick() { return FAttachedLabel->AttLabel()->OnClick; }
    TNotifyEvent& OnLabelDblClick() { return FAttachedLabel->AttLabel()->OnDblClick; }

protected:
    // A key down; Key 0 consumes it. The edit runs ButtonClick for Alt+Up,
    // Alt+Down and F4 without Alt and consumes them.
    virtual void KeyDown(int& Key, TShiftState Shift);
    // A typed character (Enter "\r", Escape "\x1b", Backspace "\b"); a null
    // Key drops it.
    virtual void KeyPress(QChar& Key);
    // Offers Enter (the default button) to the owning window; true when a
    // button took it.
    bool DialogKey(int Key);
    void DoChange();

    void keyPressEvent(QKeyEvent* Event) override;
    void focusInEvent(QFocusEvent* Event) override;
    void focusOutEvent(QFocusEvent* Event) override;
    void resizeEvent(QResizeEvent* Event) override;
    void moveEvent(QMoveEvent* Event) override;
    void changeEvent(QEvent* Event) override;
    void enterEvent(QEnterEvent* Event) override;
    void leaveEvent(QEvent* Event) override;
    void mouseMoveEvent(QMouseEvent* Event) override;
    void mousePressEvent(QMouseEvent* Event) override;
    void contextMenuEvent(QContextMenuEvent* Event) override;

    void UpdateColor();
    void UpdateEditRect();
    void UpdateCursor(const QPoint& Pos);

private:
    TAlignment FAlignment = taLeftJustify;
    std::unique_ptr<TvbkTCAttachedLabel> FAttachedLabel;
    bool FAutoSelect = true;
    bool FAutoSize = true;
    std::unique_ptr<TvbkTCEditButton> FButton;
    TColor FColor = clWindow;
    TColor FColorDisabled = clBtnFace;
    Qt::CursorShape FCursorBorder = Qt::ArrowCursor;
    bool FShowEditor = true;
    QWidget* FBtnControl;
    QString FValidChars;
    bool FValidateChars = false;
    std::unique_ptr<TvbkTCEditRegistrySaver> FRegistrySaver;
    TvbkDownButton* FBtn;
    QChar FPasswordChar;
    bool FLoading = false;
    bool FAdjusting = false;
};

class TvbkTCEdit : public TvbkTCCustomEdit {
    Q_OBJECT

public:
    using TvbkTCCustomEdit::TvbkTCCustomEdit;
};

using TvbkDropDownCloseUpEvent = std::function<void(QObject* Sender, bool Accept)>;

class TvbkTCCustomDropDownEdit : public TvbkTCCustomEdit {
    Q_OBJECT

public:
    explicit TvbkTCCustomDropDownEdit(QWidget* Parent = nullptr);
    ~TvbkTCCustomDropDownEdit() override;

    TvbkDownButton* EditButton() const { return Btn(); }
    QWidget* DropDownControl() const { return GetDropDownControl(); }
    int DropDownItemHeight() const { return GetDropDownItemHeight(); }
    bool DroppedDown() const;
    void SetDroppedDown(bool Value);
    int DropDownWidth() const;
    void SetDropDownWidth(int Value);
    int DropDownHeight() const;
    void SetDropDownHeight(int Value);
    int DropDownCount() const { return FDropDownCount; }
    void SetDropDownCount(int Value);
    const QString& EmptyItemText() const { return FEmptyItemText; }
    void SetEmptyItemText(const QString& Value);
    int EmptyItemImageIndex() const { return FEmptyItemImageIndex; }
    void SetEmptyItemImageIndex(int Value);
    TvbkImageList* Images() const { return FImages; }
    void SetImages(TvbkImageList* Value);
    int ImageIndex() const { return FImageIndex; }
    void SetImageIndex(int Value);
    bool ShowImageInEditor() const { return FShowImageInEditor; }
    void SetShowImageInEditor(bool Value);

    virtual void DoDropDown();
    virtual void DoAfterDropDown();
    virtual void DoCloseUp(bool Accept);
    virtual bool HasSelection() const { return true; }
    virtual QWidget* GetDropDownControl() const = 0;
    virtual int GetDropDownItemHeight() const { return 0; }
    virtual void DropDown();
    virtual void CloseUp(bool Accept);

    void ButtonMouseDown() override;
    int GetMinHeight() const override;
    void Loaded() override;

    void UpdateDropDownHeight();
    // Gives the focus back to the edit when the window system has activated
    // the drop-down's window, which never keeps it.
    void ReturnFocus();

    TNotifyEvent OnDropDown;
    TNotifyEvent OnAfterDropDown;
    TvbkDropDownCloseUpEvent OnCloseUp;

protected:
    // Runs whenever Images is assigned.
    virtual void ImagesChanged() {}

    void KeyDown(int& Key, TShiftState Shift) override;
    void paintEvent(QPaintEvent* Event) override;
    void mousePressEvent(QMouseEvent* Event) override;
    void mouseDoubleClickEvent(QMouseEvent* Event) override;
    void focusOutEvent(QFocusEvent* Event) override;
    void resizeEvent(QResizeEvent* Event) override;
    void wheelEvent(QWheelEvent* Event) override;
    void contextMenuEvent(QContextMenuEvent* Event) override;

private:
    void Toggle() { SetDroppedDown(!DroppedDown()); }

    int FDropDownCount = 10;
    QString FEmptyItemText;
    int FEmptyItemImageIndex = -1;
    QPointer<TvbkImageList> FImages;
    QMetaObject::Connection FChangeLink;
    QMetaObject::Connection FDestroyLink;
    int FImageIndex = 0;
    bool FShowImageInEditor = true;
    int FOldWidth = 0;
    bool FHookInstalled = false;
};
