/*
 * Shows an explanatory diagram of temperature over capacity for a heat exchanger in a small
 * fixed-size dialog. The picture widget paints axes, guides, curves and marks from the figure,
 * while the dialog lays the texts over it as child labels. Figure coordinates are used directly as
 * pixels of the picture, with y growing downwards and no scaling, so lines and label boxes must be
 * specified for the same fixed layout.
 */
#include "UvbkExchangerProfileHelp.h"

#include "CvbkRotateLabel.h"
#include "UvbkEventBoundary.h"
#include "UvbkTranslate.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QPushButton>
#include <QScreen>

#include <cmath>

namespace {

constexpr int PictureHeight = 372;

// Draws a triangle 8 pixels long and 8 wide that points from From towards Tip. With From (100, 50)
// and Tip (108, 50) the direction is (1, 0), and the base corners are (100, 54) and (100, 46). The
// painter's current pen and brush apply, so the caller sets a brush to get a filled head.
void ArrowHead(QPainter& Painter, const QPointF& Tip, const QPointF& From)
{
    const double dx = Tip.x() - From.x();
    const double dy = Tip.y() - From.y();
    const double length = std::hypot(dx, dy);
    // Points that nearly coincide give no usable direction, and a length of zero would be divided
    // by below.
    if (length < 1.0) {
        return;
    }
    const double ux = dx / length;
    const double uy = dy / length;
    const QPointF back(Tip.x() - 8 * ux, Tip.y() - 8 * uy);
    const QPointF side(-uy * 4, ux * 4);
    Painter.drawPolygon(QPolygonF({Tip, back + side, back - side}));
}

// Translates the text itself, so callers pass the untranslated one. The parent owns the label, and
// Box is in the parent's coordinates.
QLabel* PictureLabel(QWidget* Parent, const std::string& Name, const std::string& Text, const QRect& Box,
                     const QColor& Color)
{
    auto* label = new QLabel(vbkTranslate(Text), Parent);
    label->setObjectName(QString::fromStdString(Name));
    label->setGeometry(Box);
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, Color);
    label->setPalette(palette);
    return label;
}

}  // namespace

TvbkExchangerHelpPicture::TvbkExchangerHelpPicture(const TvbkExchangerHelpFigure& AFigure, QWidget* Parent)
    : QWidget(Parent), FFigure(AFigure)
{
    setObjectName(QStringLiteral("ImagePicture"));
}

void TvbkExchangerHelpPicture::paintEvent(QPaintEvent*)
{
    // The painter lives inside the lambda, so painting on the widget has ended by the time the
    // boundary call returns.
    vbkEventBoundary(this, [&] {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.fillRect(rect(), Qt::white);

        // Axes with arrow heads.
        painter.setPen(QPen(Qt::black, 1.5));
        painter.setBrush(Qt::black);
        painter.drawLine(OriginX, OriginY, AxisRight, OriginY);
        painter.drawLine(OriginX, OriginY, OriginX, AxisTop);
        // The tip lies 8 pixels beyond the axis line, exactly the length of the head, so its base
        // meets the end of the line.
        ArrowHead(painter, QPointF(AxisRight + 8, OriginY), QPointF(AxisRight, OriginY));
        ArrowHead(painter, QPointF(OriginX, AxisTop - 8), QPointF(OriginX, AxisTop));

        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(QColor(0x80, 0x80, 0x80), 1, Qt::DashLine));
        for (const auto& [from, to] : FFigure.Guides) {
            painter.drawLine(from, to);
        }

        // The secondary curve is drawn last and lies on top where the two cross.
        for (const TvbkExchangerHelpCurve* curve : {&FFigure.Refrigerant, &FFigure.Secondary}) {
            painter.setPen(QPen(curve->Color, 2.5));
            // Each segment joins a point to the one before it, so a curve with no points or a
            // single one draws nothing.
            for (std::size_t i = 1; i < curve->Points.size(); ++i) {
                painter.drawLine(curve->Points[i - 1], curve->Points[i]);
            }
        }

        painter.setPen(QPen(Qt::black, 1));
        painter.setBrush(Qt::black);
        for (const TvbkExchangerHelpMark& mark : FFigure.Marks) {
            painter.drawLine(mark.From, mark.To);
            // Both ends get a head, which makes the mark a dimension line; one shorter than a
            // pixel gets none.
            ArrowHead(painter, mark.From, mark.To);
            ArrowHead(painter, mark.To, mark.From);
        }
    });
}

TvbkExchangerProfileHelpDlg::TvbkExchangerProfileHelpDlg(QWidget* AOwner,
                                                         const TvbkExchangerHelpFigure& AFigure)
    : QDialog(AOwner)
{
    setWindowTitle(vbkTranslate(AFigure.Caption));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    // Gives the area around the picture the same white as the picture's own background, so no edge
    // shows between them.
    QPalette page = palette();
    page.setColor(QPalette::Window, Qt::white);
    page.setColor(QPalette::Base, Qt::white);
    setPalette(page);
    setAutoFillBackground(true);

    Picture = new TvbkExchangerHelpPicture(AFigure, this);
    Picture->setGeometry(0, 0, PageWidth, PictureHeight);

    // The labels are children of the picture, not of the dialog, so their boxes share its
    // coordinates with the curves and they appear above the painting.
    for (const TvbkExchangerHelpCurve* curve : {&AFigure.Refrigerant, &AFigure.Secondary}) {
        PictureLabel(Picture, curve->ObjectName, curve->Name, curve->Label, curve->Color);
    }
    for (const TvbkExchangerHelpMark& mark : AFigure.Marks) {
        PictureLabel(Picture, mark.ObjectName, mark.Name, mark.Label, Qt::black);
    }

    LblCapacity = new QLabel(vbkTranslate("Capacity"), Picture);
    LblCapacity->setObjectName(QStringLiteral("LblCapacity"));
    LblCapacity->setAlignment(Qt::AlignRight | Qt::AlignTop);
    // The right edge falls at AxisRight - 160 + 168 = AxisRight + 8, in line with the tip of the
    // horizontal axis.
    LblCapacity->setGeometry(TvbkExchangerHelpPicture::AxisRight - 160, TvbkExchangerHelpPicture::OriginY + 6,
                             168, 20);
    LblTemperature = new TvbkRotateLabel(Picture);
    LblTemperature->setObjectName(QStringLiteral("LblTemperature"));
    LblTemperature->SetAutoSize(false);
    LblTemperature->SetAngle(90);
    LblTemperature->setAlignment(Qt::AlignCenter);
    LblTemperature->setText(vbkTranslate("Temperature "));
    // The box spans the full height of the vertical axis, so the centred text sits at its middle.
    LblTemperature->setGeometry(24, TvbkExchangerHelpPicture::AxisTop, 24,
                                TvbkExchangerHelpPicture::OriginY - TvbkExchangerHelpPicture::AxisTop);

    OKBtn = new QPushButton(vbkTranslate("OK"), this);
    OKBtn->setObjectName(QStringLiteral("OKBtn"));
    // Centred across the page, with 36 - 26 = 10 pixels left below the button.
    OKBtn->setGeometry((PageWidth - 80) / 2, PageHeight - 36, 80, 26);
    OKBtn->setDefault(true);
    // The result 1 equals QDialog::Accepted.
    connect(OKBtn, &QPushButton::clicked, this, vbkGuarded(this, [this](bool) { done(1); }));

    // The size must be fixed before the move, because centring uses rect(). On an available area
    // of 1920 by 1040 at the origin, a 400 by 440 dialog would go to (959 - 199, 519 - 219) =
    // (760, 300). Without a primary screen the position is left alone.
    setFixedSize(PageWidth, PageHeight);
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        move(area.center() - rect().center());
    }
}
