// A label that paints its caption as math text when IsMath is on (the
// captions with subscripts, Greek letters and dotted symbols of the system
// frames and the preferences). A caption ending with ":" writes the colon as
// a token of its own, so it stands after the scripts in normal mode.
#pragma once

#include "CvbkMathText.h"

#include <QLabel>

class TvbkMathLabel : public QLabel {
    Q_OBJECT
    Q_PROPERTY(bool IsMath READ IsMath WRITE SetIsMath)
    Q_PROPERTY(bool DefaultSize READ DefaultSize WRITE SetDefaultSize)
    Q_PROPERTY(int SuperscriptSize READ SuperscriptSize WRITE SetSuperscriptSize)
    Q_PROPERTY(int SuperscriptOffsetX READ SuperscriptOffsetX WRITE SetSuperscriptOffsetX)
    Q_PROPERTY(int SuperscriptOffsetY READ SuperscriptOffsetY WRITE SetSuperscriptOffsetY)
    Q_PROPERTY(int SubscriptSize READ SubscriptSize WRITE SetSubscriptSize)
    Q_PROPERTY(int SubscriptOffsetX READ SubscriptOffsetX WRITE SetSubscriptOffsetX)
    Q_PROPERTY(int SubscriptOffsetY READ SubscriptOffsetY WRITE SetSubscriptOffsetY)
    Q_PROPERTY(int dSmall READ dSmall WRITE SetdSmall)
    Q_PROPERTY(bool AutoSize READ AutoSize WRITE SetAutoSize)
    Q_PROPERTY(bool Transparent READ Transparent WRITE SetTransparent)

public:
    explicit TvbkMathLabel(QWidget* Parent = nullptr);
    explicit TvbkMathLabel(const QString& Caption, QWidget* Parent = nullptr);

    bool IsMath() const { return FIsMath; }
    void SetIsMath(bool Value);
    QChar SepChar() const { return FMathText.SepChar; }
    void SetSepChar(QChar Value);
    bool DefaultSize() const { return FMathText.DefaultSize; }
    void SetDefaultSize(bool Value);
    int SuperscriptSize() const { return FMathText.SuperscriptSize; }
    void SetSuperscriptSize(int Value) { SetScriptSetting(FMathText.SuperscriptSize, Value); }
    int SuperscriptOffsetX() const { return FMathText.SuperscriptOffsetX; }
    void SetSuperscriptOffsetX(int Value) { SetScriptSetting(FMathText.SuperscriptOffsetX, Value); }
    int SuperscriptOffsetY() const { return FMathText.SuperscriptOffsetY; }
    void SetSuperscriptOffsetY(int Value) { SetScriptSetting(FMathText.SuperscriptOffsetY, Value); }
    int SubscriptSize() const { return FMathText.SubscriptSize; }
    void SetSubscriptSize(int Value) { SetScriptSetting(FMathText.SubscriptSize, Value); }
    int SubscriptOffsetX() const { return FMathText.SubscriptOffsetX; }
    void SetSubscriptOffsetX(int Value) { SetScriptSetting(FMathText.SubscriptOffsetX, Value); }
    int SubscriptOffsetY() const { return FMathText.SubscriptOffsetY; }
    void SetSubscriptOffsetY(int Value) { SetScriptSetting(FMathText.SubscriptOffsetY, Value); }
    int dSmall() const { return FMathText.dSmall; }
    void SetdSmall(int Value);
    TFontStyles GreekStyle() const { return FMathText.GreekStyle; }
    void SetGreekStyle(TFontStyles Value);
    // The label takes the size of its math text when it paints (on by default).
    bool AutoSize() const { return FAutoSize; }
    void SetAutoSize(bool Value);
    // Off: the client area is filled with the background colour first.
    bool Transparent() const { return FTransparent; }
    void SetTransparent(bool Value);

    // The extent of the caption as math text; the label's size with IsMath
    // off or when measuring fails.
    int RealWidth();
    int RealHeight();

    // The layout the label paints with (tests set its sink).
    TvbkMathText& MathText() { return FMathText; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* Event) override;

private:
    void SetScriptSetting(std::int32_t& Setting, int Value);
    // The caption with the colon of its end as a token of its own.
    QString PaintedCaption() const;
    TCanvas LabelCanvas() const;

    TvbkMathText FMathText;
    bool FIsMath = false;
    bool FAutoSize = true;
    bool FTransparent = false;
};
