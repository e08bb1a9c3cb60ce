/*
 * Shows a small text balloon whose stem points at a control or a point, and hides it after a time.
 * The activating calls store the texts and pick the side of the anchor, then Show has the window
 * lay itself out, places it by the stem's tip and starts the timer. The window wraps and measures
 * the text in Set and keeps the pieces, so painting draws what was measured. One window is made on
 * first use and reused after being hidden.
 */
#include "UvbkPlatformBalloonHint.h"

#include "UvbkEventBoundary.h"

#include <QApplication>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <QStyle>
#include <QTextLayout>
#include <QTimer>

#include <algorithm>
#include <cmath>

namespace {

constexpr int Padding = 8;
constexpr int StemHeight = 10;
constexpr int StemWidth = 14;
constexpr int IconSize = 16;

}  // namespace

// The popup: a rounded box with its stem at the top-left (below the anchor)
// or the bottom-left (above it).
class TvbkBalloonWindow : public QWidget {
public:
    TvbkBalloonWindow() : QWidget(nullptr, Qt::ToolTip | Qt::FramelessWindowHint)
    {
        setAttribute(Qt::WA_ShowWithoutActivating);
        // Without this the corners outside the rounding and the strip beside the stem would show
        // as a solid rectangle.
        setAttribute(Qt::WA_TranslucentBackground);
        setObjectName(QStringLiteral("BalloonHint"));
    }

    void Set(const QString& Title, const QStringList& Lines, TvbkBalloonIcon Icon, int MaxWidth, bool StemTop)
    {
        FTitle = Title;
        FIcon = Icon;
        FStemTop = StemTop;
        QFont bold = font();
        bold.setBold(true);
        const QFontMetrics titleMetrics(bold);
        const QFontMetrics textMetrics(font());
        // The 6 is the gap between icon and text; paintEvent moves x by the same sum, so both must
        // change together.
        const int iconRoom = Icon == TvbkBalloonIcon::ikNone ? 0 : IconSize + 6;
        // With a MaxWidth of 300 and an icon this leaves 300 - 16 - 22 = 262 pixels; a tiny
        // MaxWidth still gives 40.
        const int textRoom = std::max(40, MaxWidth - 2 * Padding - iconRoom);
        // Each line wraps at the room left.
        FWrapped.clear();
        int widest = titleMetrics.horizontalAdvance(Title);
        for (const QString& line : Lines) {
            QTextLayout layout(line, font());
            layout.beginLayout();
            for (;;) {
                QTextLine piece = layout.createLine();
                if (!piece.isValid()) {
                    break;
                }
                // The width set here decides where the piece ends, so its start and length are
                // read afterwards.
                piece.setLineWidth(textRoom);
                FWrapped << line.mid(piece.textStart(), piece.textLength()).trimmed();
                widest = std::max(widest, static_cast<int>(std::ceil(piece.naturalTextWidth())));
            }
            layout.endLayout();
            if (line.isEmpty()) {
                FWrapped << QString();
            }
        }
        widest = std::min(widest, textRoom);
        FTitleHeight = Title.isEmpty() ? 0 : titleMetrics.height() + (FWrapped.isEmpty() ? 0 : 4);
        FLineHeight = textMetrics.height();
        const int body = std::max(FTitleHeight + FLineHeight * static_cast<int>(FWrapped.size()),
                                  Icon == TvbkBalloonIcon::ikNone ? 0 : IconSize);
        const int w = std::min(MaxWidth, widest + iconRoom + 2 * Padding);
        // One 15 pixel line with an icon and no title gives a body of 16, the icon's height, and
        // 16 + 16 + 10 = 42 pixels in all.
        resize(w, body + 2 * Padding + StemHeight);
        update();
    }

    // Where the stem's tip lies in the window.
    QPoint StemTip() const { return FStemTop ? QPoint(Padding + 2, 0) : QPoint(Padding + 2, height() - 1); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        vbkEventBoundary(this, [&] {
            QPainter canvas(this);
            canvas.setRenderHint(QPainter::Antialiasing, true);
            // The half pixel puts the one pixel pen on pixel centres, which keeps the straight
            // edges sharp under antialiasing.
            const QRectF box = FStemTop
                                   ? QRectF(0.5, StemHeight + 0.5, width() - 1, height() - StemHeight - 1)
                                   : QRectF(0.5, 0.5, width() - 1, height() - StemHeight - 1);
            QPainterPath outline;
            outline.addRoundedRect(box, 6, 6);
            QPainterPath stem;
            const qreal tipX = Padding + 2.5;
            if (FStemTop) {
                stem.moveTo(tipX, 0.5);
                // The stem reaches one pixel into the box, so that united merges the two into one
                // outline with no line between them.
                stem.lineTo(tipX, box.top() + 1);
                stem.lineTo(tipX + StemWidth, box.top() + 1);
            } else {
                stem.moveTo(tipX, height() - 0.5);
                stem.lineTo(tipX, box.bottom() - 1);
                stem.lineTo(tipX + StemWidth, box.bottom() - 1);
            }
            stem.closeSubpath();
            outline = outline.united(stem);
            const QPalette& colours = palette();
            canvas.setPen(QPen(colours.color(QPalette::ToolTipText), 1));
            canvas.setBrush(colours.color(QPalette::ToolTipBase));
            canvas.drawPath(outline);
            canvas.setRenderHint(QPainter::Antialiasing, false);
            int x = Padding;
            // This is 10 + 8 = 18 with the stem on top and 0 + 8 = 8 with it at the bottom; the
            // cast drops the half pixel.
            const int top = static_cast<int>(box.top()) + Padding;
            if (FIcon != TvbkBalloonIcon::ikNone) {
                QStyle::StandardPixmap kind = QStyle::SP_MessageBoxInformation;
                if (FIcon == TvbkBalloonIcon::ikWarning) {
                    kind = QStyle::SP_MessageBoxWarning;
                } else if (FIcon == TvbkBalloonIcon::ikError) {
                    kind = QStyle::SP_MessageBoxCritical;
                }
                const QIcon icon = style()->standardIcon(kind, nullptr, this);
                icon.paint(&canvas, QRect(x, top, IconSize, IconSize));
                x += IconSize + 6;
            }
            canvas.setPen(colours.color(QPalette::ToolTipText));
            int y = top;
            if (!FTitle.isEmpty()) {
                QFont bold = font();
                bold.setBold(true);
                canvas.setFont(bold);
                canvas.drawText(QRect(x, y, width() - x - Padding, FTitleHeight),
                                Qt::AlignLeft | Qt::AlignTop, FTitle);
                y += FTitleHeight;
                canvas.setFont(font());
            }
            for (const QString& line : FWrapped) {
                canvas.drawText(QRect(x, y, width() - x - Padding, FLineHeight), Qt::AlignLeft | Qt::AlignTop,
                                line);
                y += FLineHeight;
            }
        });
    }

private:
    QString FTitle;
    QStringList FWrapped;
    TvbkBalloonIcon FIcon = TvbkBalloonIcon::ikNone;
    bool FStemTop = true;
    int FTitleHeight = 0;
    int FLineHeight = 0;
};

TvbkBalloonHint::TvbkBalloonHint(QObject* Owner) : QObject(Owner)
{
    FTimer = new QTimer(this);
    FTimer->setSingleShot(true);
    // Passing this as the context ends the connection with the object, so the captured pointer is
    // not used after it.
    connect(FTimer, &QTimer::timeout, this, vbkGuarded(nullptr, [this](auto&&...) { CancelHint(); }));
}

TvbkBalloonHint::~TvbkBalloonHint()
{
    // The window has no parent widget that would delete it.
    delete FWindow.data();
}

bool TvbkBalloonHint::Showing() const
{
    return FWindow != nullptr && FWindow->isVisible();
}

QWidget* TvbkBalloonHint::Window() const
{
    return FWindow.data();
}

void TvbkBalloonHint::CancelHint()
{
    FTimer->stop();
    if (FWindow != nullptr) {
        FWindow->hide();
    }
}

void TvbkBalloonHint::ActivateHint(QWidget* Control, const QStringList& Lines, const QString& Title,
                                   int VisibleTime)
{
    if (Control == nullptr) {
        return;
    }
    FTitle = Title;
    FLines = Lines;
    // Clears the icon an earlier ActivateHintPos may have left.
    FIcon = TvbkBalloonIcon::ikNone;
    if (FPosition == TvbkBalloonPosition::bpRightUp) {
        Show(Control->mapToGlobal(QPoint(Control->width() / 2, 0)), false, VisibleTime);
        return;
    }
    // Below the control's middle; above it when the screen has no room below.
    const QPoint below = Control->mapToGlobal(QPoint(Control->width() / 2, Control->height()));
    bool stemTop = true;
    if (const QScreen* screen = Control->screen()) {
        // An unshown window measures the height the hint would take. With below.y() at 1000, a
        // height of 60 and a screen bottom of 1079 it fits (1060); from 1030 it would end at 1090,
        // so it goes above.
        TvbkBalloonWindow probe;
        probe.Set(Title, Lines, FIcon, FMaxWidth, true);
        stemTop = below.y() + probe.height() <= screen->geometry().bottom();
    }
    Show(stemTop ? below : Control->mapToGlobal(QPoint(Control->width() / 2, 0)), stemTop, VisibleTime);
}

void TvbkBalloonHint::ActivateHintPos(QWidget* Window, const QPoint& Point, const QStringList& Lines,
                                      const QString& Title, int VisibleTime, TvbkBalloonIcon Icon)
{
    FTitle = Title;
    FLines = Lines;
    FIcon = Icon;
    // Without a window, Point is taken as a screen position.
    const QPoint global = Window != nullptr ? Window->mapToGlobal(Point) : Point;
    Show(global, FPosition != TvbkBalloonPosition::bpRightUp, VisibleTime);
}

void TvbkBalloonHint::Show(const QPoint& GlobalAnchor, bool Below, int VisibleTime)
{
    if (FWindow == nullptr) {
        FWindow = new TvbkBalloonWindow();
    }
    // Set must run before StemTip, as the tip depends on the stem's side and, above the anchor, on
    // the new height: at 60 pixels it is (10, 59), so an anchor at (500, 300) puts the window at
    // (490, 241).
    FWindow->Set(FTitle, FLines, FIcon, FMaxWidth, Below);
    FAnchor = GlobalAnchor;
    FWindow->move(GlobalAnchor - FWindow->StemTip());
    FWindow->show();
    // The countdown of an earlier hint must not hide this one; with a VisibleTime of 0 or less it
    // then stays until CancelHint.
    FTimer->stop();
    if (VisibleTime > 0) {
        FTimer->start(VisibleTime);
    }
}
