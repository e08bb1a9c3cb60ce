// A label that draws its caption at an angle (degrees, counter-clockwise),
// as the profile help dialogs do for their vertical axis captions. A font
// that is no outline font is replaced by "Arial" ("Courier New" when it is
// fixed-pitch), since only outline fonts rotate.
#pragma once

#include <QLabel>
#include <QPoint>

class TvbkRotateLabel : public QLabel {
    Q_OBJECT
    Q_PROPERTY(int Angle READ Angle WRITE SetAngle)
    Q_PROPERTY(bool AutoSize READ AutoSize WRITE SetAutoSize)
    Q_PROPERTY(bool Transparent READ Transparent WRITE SetTransparent)

public:
    explicit TvbkRotateLabel(QWidget* Parent = nullptr);

    int Angle() const { return FFontAngle; }
    // Stored as 0 to 359 (450 holds 90, -90 holds 270); a change repaints.
    void SetAngle(int Value);
    // With AutoSize the label takes the size of the rotated text when it
    // paints (on by default; off in the help dialogs).
    bool AutoSize() const { return FAutoSize; }
    void SetAutoSize(bool Value);
    bool Transparent() const { return FTransparent; }
    void SetTransparent(bool Value);

    struct TTextPosition {
        QPoint Origin;  // where the text's cell starts, before the centring
        int TotalWidth = 0;
        int TotalHeight = 0;
    };
    // The extent and start of a text in the label's font at its angle.
    TTextPosition TextPosition(const QString& Text) const;
    // Where the caption starts when the label paints: the text position with
    // the centring of a centred label applied.
    QPoint DrawOrigin() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* Event) override;

private:
    // Replaces a font that is no outline font.
    void CheckFont();
    QString PaintedCaption() const;

    int FFontAngle = 45;
    bool FAutoSize = true;
    bool FTransparent = false;
};
