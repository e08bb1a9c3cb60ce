/*
 * Draws the program logo and builds a fixed-size splash window whose parts are placed by pixel
 * arithmetic instead of a layout. The constructor sizes the labels before it derives other
 * positions from them, and then calls SetStatusText, which fits the progress bar beside the status
 * label. SetStatusText also runs waiting events, so a click on the close button or Escape can
 * reach closeEvent or reject while the caller is busy loading. Both raise FCloseRequested, which
 * nothing here resets; the loading code has to look at it between steps.
 */
#include "DVardelSplash.h"

#include "CvbkProductVersionHandler.h"
#include "UvbkEventBoundary.h"
#include "UvbkTranslate.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QProgressBar>
#include <QScreen>

namespace {

constexpr int ClientWidth = 580;
constexpr int ClientHeight = 118;
constexpr int StatusTop = 86;

}  // namespace

QPixmap VardelLogo(int Size)
{
    QPixmap pixmap(Size, Size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    // The shapes are laid out on a 64 by 64 grid and scaled by s. At Size 32, s is 0.5 and the
    // blue square runs from 1 to 31.
    const double s = Size / 64.0;
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 84, 150));
    painter.drawRoundedRect(QRectF(2 * s, 2 * s, 60 * s, 60 * s), 10 * s, 10 * s);
    // A compressor cylinder with its discharge line.
    painter.setBrush(QColor(235, 242, 250));
    painter.drawRoundedRect(QRectF(14 * s, 18 * s, 24 * s, 32 * s), 6 * s, 6 * s);
    painter.setPen(QPen(QColor(235, 242, 250), 4 * s, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QPointF(38 * s, 26 * s), QPointF(52 * s, 26 * s));
    painter.drawLine(QPointF(52 * s, 26 * s), QPointF(52 * s, 46 * s));
    painter.setPen(QPen(QColor(220, 60, 40), 3 * s, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QPointF(20 * s, 28 * s), QPointF(32 * s, 28 * s));
    painter.drawLine(QPointF(20 * s, 34 * s), QPointF(32 * s, 34 * s));
    painter.drawLine(QPointF(20 * s, 40 * s), QPointF(32 * s, 40 * s));
    return pixmap;
}

TVardelSplashDlg::TVardelSplashDlg(TvbkProductVersionHandler& Handler, QWidget* Owner)
    : QDialog(Owner, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                         Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint)
{
    setObjectName("VardelSplashDlg");
    setWindowTitle(QString::fromStdString(Handler.ProductName()));
    setFixedSize(ClientWidth, ClientHeight);

    ImageLogo = new QLabel(this);
    ImageLogo->setObjectName("ImageLogo");
    ImageLogo->setPixmap(VardelLogo(64));
    ImageLogo->setGeometry(10, 10, 64, 64);

    LblProductName = new QLabel(QStringLiteral("Vardel"), this);
    LblProductName->setObjectName("LblProductName");
    QFont big = LblProductName->font();
    big.setPointSize(22);
    big.setBold(true);
    LblProductName->setFont(big);
    // The size must be final here, because Label1 and LblVersion are placed from this label's
    // width and height.
    LblProductName->adjustSize();
    LblProductName->move(88, 8);

    Label1 = new QLabel(vbkTranslate("- part of Quelvor"), this);
    Label1->setObjectName("Label1");
    QFont part = Label1->font();
    part.setPointSize(11);
    Label1->setFont(part);
    Label1->adjustSize();
    // Puts the bottom edge 4 pixels above that of the larger label, so that the two texts sit on
    // about the same line.
    Label1->move(LblProductName->x() + LblProductName->width() + 10,
                 LblProductName->y() + LblProductName->height() - Label1->height() - 4);

    LblVersion = new QLabel(vbkTranslate("Version") + " " + QString::fromStdString(Handler.Version()), this);
    LblVersion->setObjectName("LblVersion");
    LblVersion->adjustSize();
    LblVersion->move(90, LblProductName->y() + LblProductName->height() + 6);

    LblStatus = new QLabel(this);
    LblStatus->setObjectName("LblStatus");
    QPalette palette = LblStatus->palette();
    palette.setColor(QPalette::WindowText, QColor(0, 84, 150));
    LblStatus->setPalette(palette);
    LblStatus->move(10, StatusTop);

    ProgressDBLoading = new QProgressBar(this);
    ProgressDBLoading->setObjectName("ProgressDBLoading");
    ProgressDBLoading->setTextVisible(false);
    ProgressDBLoading->setRange(0, 100);
    ProgressDBLoading->setValue(0);

    SetStatusText(vbkTranslate("Loading main database:"));
    // A 580 by 118 window has its centre at (289, 58). With the screen's centre at (959, 519) the
    // window goes to (670, 461). Without a screen it is not moved.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

// Needs LblStatus and ProgressDBLoading to exist. With a label 150 pixels wide, the bar starts at
// 10 + 150 + 10 = 170 and is 580 - 10 - 170 = 400 wide; a text too long for the window gives width
// 0, not a negative one.
void TVardelSplashDlg::SetStatusText(const QString& Value)
{
    LblStatus->setText(Value);
    LblStatus->adjustSize();
    LblStatus->repaint();
    const int left = LblStatus->x() + LblStatus->width() + 10;
    const int height = 17;
    ProgressDBLoading->setGeometry(left, LblStatus->y() + (LblStatus->height() - height) / 2,
                                   std::max(0, width() - 10 - left), height);
    // Handlers of other waiting events run in here too, so callers must be in a state that bears
    // this.
    QCoreApplication::processEvents();
}

void TVardelSplashDlg::closeEvent(QCloseEvent* Event)
{
    FCloseRequested = true;
    // An accepted event would hide the dialog in the middle of the load.
    Event->ignore();
}

// QDialog::reject is deliberately not called, as it would hide the dialog.
void TVardelSplashDlg::reject()
{
    // Escape asks to close as the close button does.
    FCloseRequested = true;
}
