// Stands in for the balloon hint of the platform's control pack: a frameless
// popup with a title, text lines and an optional icon that stays for a given
// time. It is placed automatically below (or, without room, above) a
// control, or right-up from a point of a window: its stem then sits at the
// point and the balloon extends to the right and upwards. Lines wrap at the
// maximum width.
#pragma once

#include <QPointer>
#include <QStringList>
#include <QWidget>

class QTimer;

enum class TvbkBalloonPosition { bpAuto, bpRightUp };
enum class TvbkBalloonIcon { ikNone, ikInformation, ikWarning, ikError };

class TvbkBalloonWindow;

class TvbkBalloonHint : public QObject {
    Q_OBJECT

public:
    explicit TvbkBalloonHint(QObject* Owner = nullptr);
    ~TvbkBalloonHint() override;

    // The widest the balloon grows, in pixels (300 by default).
    int MaxWidth() const { return FMaxWidth; }
    void SetMaxWidth(int Value) { FMaxWidth = Value; }
    TvbkBalloonPosition Position() const { return FPosition; }
    void SetPosition(TvbkBalloonPosition Value) { FPosition = Value; }

    // Shows the balloon at Control for VisibleTime milliseconds.
    void ActivateHint(QWidget* Control, const QStringList& Lines, const QString& Title, int VisibleTime);
    // Shows the balloon at Point of Window (window coordinates; screen
    // coordinates without a window) with Icon.
    void ActivateHintPos(QWidget* Window, const QPoint& Point, const QStringList& Lines, const QString& Title,
                         int VisibleTime, TvbkBalloonIcon Icon);
    void CancelHint();

    bool Showing() const;
    QString Title() const { return FTitle; }
    QStringList Lines() const { return FLines; }
    TvbkBalloonIcon Icon() const { return FIcon; }
    // The screen point the stem touches.
    QPoint Anchor() const { return FAnchor; }
    // The popup itself (for rendering it).
    QWidget* Window() const;

private:
    void Show(const QPoint& GlobalAnchor, bool Below, int VisibleTime);

    int FMaxWidth = 300;
    TvbkBalloonPosition FPosition = TvbkBalloonPosition::bpAuto;
    QString FTitle;
    QStringList FLines;
    TvbkBalloonIcon FIcon = TvbkBalloonIcon::ikNone;
    QPoint FAnchor;
    QPointer<TvbkBalloonWindow> FWindow;
    QTimer* FTimer = nullptr;
};
