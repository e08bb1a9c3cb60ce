/*
 * Gets a chart picture from a part of the screen or from an image file. For the screen,
 * TakePicture minimises the program's windows, waits, grabs the screen and runs TSelectionOverlay
 * modally over the grab; the rectangle dragged there is cut out of the grabbed pixmap, not out of
 * the live screen. Cancelling and failing both end in nullopt.
 */
#include "UEnvelopePicture.h"

#include "CvbkMessageService.h"
#include "UvbkEventBoundary.h"
#include "UvbkPictureFile.h"
#include "UvbkTranslate.h"

#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImageReader>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QRubberBand>
#include <QScreen>
#include <QThread>

namespace {

// The grabbed screen full-screen under a rubber band.
class TSelectionOverlay : public QDialog {
public:
    explicit TSelectionOverlay(const QPixmap& Screen) : FScreen(Screen), FBand(QRubberBand::Rectangle, this)
    {
        setWindowFlags(Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::Tool);
        setCursor(Qt::CrossCursor);
        setGeometry(QGuiApplication::primaryScreen()->geometry());
    }

    QRect Selection() const { return FSelection; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.drawPixmap(rect(), FScreen);
    }
    void mousePressEvent(QMouseEvent* Event) override
    {
        FOrigin = Event->position().toPoint();
        FBand.setGeometry(QRect(FOrigin, QSize()));
        FBand.show();
    }
    void mouseMoveEvent(QMouseEvent* Event) override
    {
        FBand.setGeometry(QRect(FOrigin, Event->position().toPoint()).normalized());
    }
    void mouseReleaseEvent(QMouseEvent* Event) override
    {
        FSelection = QRect(FOrigin, Event->position().toPoint()).normalized();
        // A QRect built from two equal points is 1 by 1, so a plain click is rejected here, and so
        // is a drag along a straight horizontal or vertical line.
        if (FSelection.width() > 1 && FSelection.height() > 1)
            accept();
        else
            reject();
    }
    void keyPressEvent(QKeyEvent* Event) override
    {
        if (Event->key() == Qt::Key_Escape)
            reject();
    }

private:
    QPixmap FScreen;
    // Child of the dialog and member at once: members are destroyed before the QDialog base, so
    // the band has left the child list before Qt deletes the children.
    QRubberBand FBand;
    QPoint FOrigin;
    QRect FSelection;
};

// Keeps events running while it waits, so that the windows can really minimise and repaint; a
// plain sleep would block that. The short sleep keeps the loop from using a full processor core.
void Wait(int Milliseconds)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < Milliseconds) {
        QApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(10);
    }
}

}  // namespace

std::optional<QImage> TScreenPictureSource::TakePicture(QWidget* Owner)
{
    if (QGuiApplication::platformName() != QLatin1String("xcb")) {
        vbkShowInformation(Owner, vbkTranslate("Capturing the screen needs an X11 desktop"));
        return std::nullopt;
    }
    QWidget* window = Owner != nullptr ? Owner->window() : nullptr;
    QWidget* main = window != nullptr && window->parentWidget() != nullptr ? window->parentWidget()->window() : nullptr;
    for (QWidget* w : {window, main})
        if (w != nullptr)
            w->showMinimized();
    Wait(500);
    QScreen* screen = QGuiApplication::primaryScreen();
    const QPixmap grab = screen != nullptr ? screen->grabWindow(0) : QPixmap();
    std::optional<QImage> picture;
    if (!grab.isNull()) {
        TSelectionOverlay overlay(grab);
        if (overlay.exec() == QDialog::Accepted) {
            // The mouse can be released outside the overlay, so the rectangle is clipped to the
            // grab.
            const QRect area = overlay.Selection().intersected(QRect(QPoint(0, 0), grab.size()));
            if (!area.isEmpty())
                picture = grab.copy(area).toImage();
        }
    }
    // Reached after a cancel or a failed grab too, so the windows come back in every case. The
    // parent window is shown first and the owner's window after it.
    for (QWidget* w : {main, window})
        if (w != nullptr)
            w->showNormal();
    if (picture)
        QApplication::clipboard()->setImage(*picture);
    return picture;
}

std::optional<QImage> ReadEnvelopePicture(const QString& FileName, QString& Error)
{
    std::optional<QImage> image = vbkReadPictureFile(FileName.toStdString(), Error);
    if (!image)
        return std::nullopt;
    // Callers get one pixel format whatever the file held; RGB32 carries no transparency.
    return image->convertToFormat(QImage::Format_RGB32);
}
