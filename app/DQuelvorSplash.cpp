/*
 * Lays out a fixed-width window from a top panel with texts and a progress bar and a bottom panel
 * for a picture. The constructor gives both panels their full size; the first show event then runs
 * FormShow, which cuts the window down to the top panel or regrows it around the picture.
 * SetStatusText refits the bar and handles pending events, so a close by the user can arrive while
 * the caller is busy. closeEvent only sets a flag and keeps the window, which goes away through
 * AcceptClose.
 */
#include "DQuelvorSplash.h"
#include "UvbkPictureFile.h"

#include "CvbkProductVersionHandler.h"
#include "UvbkEventBoundary.h"
#include "UvbkGnuGettext.h"
#include "UvbkTranslate.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QProgressBar>
#include <QScreen>

#include <algorithm>
#include <filesystem>

namespace {

// The bottom panel gets what the top one leaves, 200 - 89 = 111 pixels, and its picture label 540
// - 2 * 4 = 532 by 111 - 2 * 4 = 103. FormShow subtracts the same 111 again, so a changed size
// belongs here and not in the geometry calls.
constexpr int kWidth = 540;
constexpr int kHeight = 200;
constexpr int kTopHeight = 89;
constexpr int kLogoMargin = 4;
const QColor kTextColor(0x36, 0x84, 0x48);

}  // namespace

QPixmap MakersMark()
{
    QPixmap mark(100, 47);
    // A new pixmap has undefined contents; the transparent fill also lets the background show
    // around the rounded corners.
    mark.fill(Qt::transparent);
    QPainter p(&mark);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(kTextColor);
    p.setPen(Qt::NoPen);
    p.drawRoundedRect(QRectF(2, 2, 96, 43), 8, 8);
    // Text is drawn with the pen, and NoPen is still set from the rectangle.
    p.setPen(Qt::white);
    QFont font("Arial");
    font.setPixelSize(24);
    font.setBold(true);
    p.setFont(font);
    p.drawText(QRect(0, 0, 100, 47), Qt::AlignCenter, "Zav");
    return mark;
}

TQuelvorSplashPublicDlg::TQuelvorSplashPublicDlg(TvbkProductVersionHandler& PVH, bool ShowLogo,
                                                 const std::string& LogoFile, QWidget* AParent)
    : QWidget(AParent, Qt::Tool | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                           Qt::WindowMinimizeButtonHint),
      FShowLogo(ShowLogo), FLogoFile(LogoFile)
{
    setObjectName("QuelvorSplashPublicDlg");
    setWindowTitle("Quelvor");
    setFixedSize(kWidth, kHeight);

    PanelTop = new QFrame(this);
    PanelTop->setObjectName("PanelTop");
    PanelTop->setGeometry(0, 0, kWidth, kTopHeight);
    PanelTop->setAutoFillBackground(true);
    QPalette top = PanelTop->palette();
    top.setColor(QPalette::Window, QColor(0xF4, 0xF8, 0xF4));
    PanelTop->setPalette(top);

    Image1 = new QLabel(PanelTop);
    Image1->setObjectName("Image1");
    Image1->setGeometry(8, 8, 100, 47);
    Image1->setPixmap(MakersMark());

    QPalette text = palette();
    text.setColor(QPalette::WindowText, kTextColor);
    Label2 = new QLabel("Quelvor", PanelTop);
    Label2->setObjectName("Label2");
    QFont big("Arial");
    big.setPixelSize(32);
    Label2->setFont(big);
    Label2->setPalette(text);
    Label2->setGeometry(120, 8, 250, 40);

    LblVersion = new QLabel(PanelTop);
    LblVersion->setObjectName("LblVersion");
    QFont mid("Arial");
    mid.setPixelSize(19);
    LblVersion->setFont(mid);
    LblVersion->setPalette(text);
    LblVersion->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    LblVersion->setGeometry(384, 13, 145, 22);

    LblStatus = new QLabel("Loading main database:", PanelTop);
    LblStatus->setObjectName("LblStatus");
    LblStatus->setPalette(text);
    LblStatus->setGeometry(8, 56, 177, 22);

    ProgressDBLoading = new QProgressBar(PanelTop);
    ProgressDBLoading->setObjectName("ProgressDBLoading");
    ProgressDBLoading->setOrientation(Qt::Horizontal);
    ProgressDBLoading->setTextVisible(false);
    ProgressDBLoading->setGeometry(192, 56, 337, 24);

    PanelBottom = new QFrame(this);
    PanelBottom->setObjectName("PanelBottom");
    PanelBottom->setGeometry(0, kTopHeight, kWidth, kHeight - kTopHeight);
    ImageLogo = new QLabel(PanelBottom);
    ImageLogo->setObjectName("ImageLogo");
    ImageLogo->setGeometry(kLogoMargin, kLogoMargin, kWidth - 2 * kLogoMargin,
                           kHeight - kTopHeight - 2 * kLogoMargin);

    // Translation comes first: the version line is built from its own translated pattern, and
    // SetStatusText must measure the translated status text to place the bar after it.
    TranslateComponent(this);
    LblVersion->setText(vbkTranslate("Version %s").replace("%s", QString::fromStdString(PVH.Version())));
    SetStatusText(LblStatus->text());
    if (QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

void TQuelvorSplashPublicDlg::FormShow()
{
    ImageLogo->hide();
    // The constructed height, 200. All later heights are derived from it, so it is read before the
    // window shrinks to 200 - 111 = 89, the result that stays at each early return.
    const int fullHeight = height();
    setFixedHeight(fullHeight - PanelBottom->height());
    PanelBottom->hide();
    std::error_code ec;
    if (!FShowLogo || FLogoFile.empty() || !std::filesystem::is_regular_file(FLogoFile, ec))
        return;
    QString error;
    const std::optional<QImage> picture = vbkReadPictureFile(FLogoFile, error);
    if (!picture)
        return;  // not a picture (or none to read): no logo
    const QPixmap logo = QPixmap::fromImage(*picture);
    // Placed by the picture's own width; a picture taller than the panel
    // is wide gets an area that high and is fitted into it, keeping its
    // aspect.
    const int logoHeight = std::min(logo.height(), PanelBottom->width());
    // A 300 x 120 picture gets x = (540 - 300) / 2 = 120 and an area of 300 x 120. An 800 x 600
    // one gets x = 0 and an area of 540 x 540, in which it is scaled to 540 x 405 and centred.
    const int x = std::max(0, (width() - logo.width()) / 2);
    const int areaWidth = std::min(logo.width(), kWidth - x);
    const int panelHeight = kLogoMargin + logoHeight + kLogoMargin;
    PanelBottom->setGeometry(0, kTopHeight, kWidth, panelHeight);
    ImageLogo->setGeometry(x, kLogoMargin, areaWidth, logoHeight);
    ImageLogo->setAlignment(Qt::AlignCenter);
    ImageLogo->setPixmap(logo.scaled(areaWidth, logoHeight, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    PanelBottom->show();
    ImageLogo->show();
    // Replaces the planned 111 pixels by the real panel height: for a picture 120 high, 200 - 111
    // + 128 = 217.
    setFixedHeight(fullHeight - (kHeight - kTopHeight) + panelHeight);
}

void TQuelvorSplashPublicDlg::showEvent(QShowEvent* Event)
{
    vbkEventBoundary(this, [&] {
        QWidget::showEvent(Event);
        // FormShow calculates from the constructed height, so it must run for the first show event
        // only. The flag is set before the call, so a show event during it cannot enter again.
        if (!FShown) {
            FShown = true;
            FormShow();
        }
    });
}

// Fits the label to its text and gives the bar the rest of the row, with 10 pixels on both sides.
// A text 100 wide makes the label 102, so the bar starts at 8 + 102 + 10 = 120 and is 540 - 120 -
// 10 = 410 wide; a text too long leaves it width 0.
void TQuelvorSplashPublicDlg::SetStatusText(const QString& Value)
{
    LblStatus->setText(Value);
    LblStatus->resize(LblStatus->fontMetrics().horizontalAdvance(Value) + 2, LblStatus->height());
    const int x = LblStatus->x() + LblStatus->width() + 10;
    ProgressDBLoading->setGeometry(x, ProgressDBLoading->y(), std::max(0, PanelTop->width() - x - 10),
                                   ProgressDBLoading->height());
    LblStatus->repaint();
    // Other handlers, closeEvent among them, can run inside this call, so callers should look at
    // CloseRequested after it.
    QCoreApplication::processEvents();
}

void TQuelvorSplashPublicDlg::AcceptClose()
{
    // Hides instead of calling close(), which would end in closeEvent and be ignored there.
    hide();
}

void TQuelvorSplashPublicDlg::closeEvent(QCloseEvent* Event)
{
    FCloseRequested = true;
    Event->ignore();
}
