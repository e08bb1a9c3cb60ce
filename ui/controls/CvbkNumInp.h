// The single-line edit through which every number of both programs is
// typed. It holds a double with a range, a data type and a display format,
// keeps text and value in step, filters the typed keys and checks the number
// when the focus leaves it (Validate: a message, a silent clamp or nothing).
#pragma once

#include "CvbkNumInpCore.h"
#include "UvbkControlEvents.h"
#include "vbkLblCommonTypes.h"

#include <QLineEdit>

#include <cstdint>

class QMenu;

class TvbkCustomNumInp : public QLineEdit {
    Q_OBJECT

public:
    explicit TvbkCustomNumInp(QWidget* AOwner = nullptr);

    TDataType DataType() const { return FCore.FDataType; }
    void SetDataType(TDataType Value);
    std::uint16_t Decimals() const { return FCore.FDecimals; }
    void SetDecimals(std::uint16_t Value);
    std::uint16_t Digits() const { return FCore.FDigits; }
    void SetDigits(std::uint16_t Value);
    double Max() const { return FCore.FMax; }
    void SetMax(double Value);
    double Min() const { return FCore.FMin; }
    void SetMin(double Value);
    TNumericType NumericType() const { return FCore.FNumericType; }
    void SetNumericType(TNumericType Value);
    std::int32_t SignificantDigits() const { return FCore.FSignificantDigits; }
    void SetSignificantDigits(std::int32_t Value);
    // The number of a text the user changed (stored, without range check;
    // a text that is no number leaves the value), else the value held,
    // which the text may show rounded. Never raises.
    double Value();
    void SetValue(double Value);
    TValidate Validate() const { return FCore.FValidate; }
    void SetValidate(TValidate Value);

    // Writes the value into the text in the display format.
    virtual void UpdateText();
    virtual void ClampToDataType();
    virtual std::uint8_t AsByte() const { return FCore.AsByte(); }
    virtual double AsDouble() const { return FCore.AsDouble(); }
    virtual std::int16_t AsInteger() const { return FCore.AsInteger(); }
    virtual std::int32_t AsLongint() const { return FCore.AsLongint(); }
    virtual double AsReal() const { return FCore.AsReal(); }
    virtual std::int8_t AsShortInt() const { return FCore.AsShortInt(); }
    virtual float AsSingle() const { return FCore.AsSingle(); }
    virtual std::uint16_t AsWord() const { return FCore.AsWord(); }
    // The range check: may change the value, show the range message and
    // take the focus back; the text shows the value afterwards.
    virtual bool Valid(double AValue);
    // The check of leaving the edit, asked without leaving it (a form's
    // commit key): an accepted number raises OnExit, any other text its
    // message, as when the focus leaves.
    void CheckExit();

    // Characters the user can type (12, or Digits + 8 when more); a text the
    // control writes itself is never cut.
    int TypingLimit() const { return FCore.TypingLimit(); }

    // The edit's context menu; its Paste inserts the clipboard's text
    // unfiltered, or nothing when the text would exceed the typing limit.
    QMenu* CreateContextMenu();

    QSize sizeHint() const override;

    TNotifyEvent OnChange;
    TNotifyEvent OnClick;
    TNotifyEvent OnDblClick;
    TNotifyEvent OnEnter;
    // Raised only when the focus left with an accepted number.
    TNotifyEvent OnExit;
    TKeyEvent OnKeyDown;
    TKeyPressEvent OnKeyPress;
    TKeyEvent OnKeyUp;
    TMouseEvent OnMouseDown;
    TMouseMoveEvent OnMouseMove;
    TMouseEvent OnMouseUp;

Q_SIGNALS:
    // Beside OnExit: the focus left with an accepted number.
    void Exit();

protected:
    // The key filter of one typed character (a null character is dropped).
    virtual void KeyPress(QChar& Key);

    void keyPressEvent(QKeyEvent* Event) override;
    void keyReleaseEvent(QKeyEvent* Event) override;
    void focusInEvent(QFocusEvent* Event) override;
    void focusOutEvent(QFocusEvent* Event) override;
    void contextMenuEvent(QContextMenuEvent* Event) override;
    void mousePressEvent(QMouseEvent* Event) override;
    void mouseMoveEvent(QMouseEvent* Event) override;
    void mouseReleaseEvent(QMouseEvent* Event) override;
    void mouseDoubleClickEvent(QMouseEvent* Event) override;

private:
    bool TextIsOwn() const;
    void ExitCheck();
    void DoExit();
    void RefuseExit(const QString& Message);
    void SelectAndFocus();
    void InsertTyped(const QString& Typed);
    void PasteLimited();
    QString RangeMessage(double AValue) const;

    TvbkNumInpCore FCore;
    // The text UpdateText wrote last and whether the user has changed it since.
    QString FOwnText;
    bool FUserEdited = false;
    // A refused exit whose box is still to come or up.
    bool FExitRefusalPending = false;
};

class TvbkNumInp : public TvbkCustomNumInp {
    Q_OBJECT

public:
    using TvbkCustomNumInp::TvbkCustomNumInp;
};
