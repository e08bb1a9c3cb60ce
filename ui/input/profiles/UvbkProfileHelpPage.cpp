/*
 * Shows a modal-style help page that explains a correction curve with a drawn figure, a procedure
 * text and an example. The caller supplies the texts and the figure's points and label boxes; the
 * dialog lays them out once in its constructor, at fixed pixel positions from top to bottom. The
 * curve widget repaints axes, guides, curve and slope mark from the figure on every paint event,
 * while the captions are child labels placed over it. Figure points and label boxes therefore
 * share the curve widget's pixel coordinates, with y growing downwards.
 */
#include "UvbkProfileHelpPage.h"

#include "CvbkRotateLabel.h"
#include "UvbkEventBoundary.h"
#include "UvbkTranslate.h"
#include "UvbkFontStandIns.h"

#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

// Pixel height of the curve widget; the procedure text starts 4 pixels below it, so a change here
// moves both text blocks down.
const int FigureHeight = 286;
const QColor CurveColor(200, 30, 30);
const QColor GuideColor(110, 110, 110);

// The label wraps inside Box but never grows with its text, so a longer translation needs a larger
// box in the figure. Mouse events pass through to the widget beneath.
QLabel* FigureLabel(QWidget* Parent, const char* Name, const std::string& Text, const QRect& Box,
                    Qt::Alignment Align)
{
    auto* label = new QLabel(vbkTranslate(Text), Parent);
    label->setObjectName(QString::fromLatin1(Name));
    label->setWordWrap(true);
    label->setAlignment(Align);
    label->setGeometry(Box);
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    return label;
}

// Each entry of Lines is translated on its own and becomes one row. Without wrapping or scroll
// bars the block has to show everything at once, so its height follows the row count: 10 rows at a
// line spacing of 15 give 10 * 15 + 12 = 162 pixels.
QPlainTextEdit* TextBlock(QWidget* Parent, const char* Name, const std::vector<std::string>& Lines,
                          const QFont& Font, int Top)
{
    auto* memo = new QPlainTextEdit(Parent);
    memo->setObjectName(QString::fromLatin1(Name));
    memo->setReadOnly(true);
    memo->setFrameShape(QFrame::NoFrame);
    memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    memo->setLineWrapMode(QPlainTextEdit::NoWrap);
    memo->setFont(Font);
    QStringList text;
    for (const std::string& line : Lines) {
        text << vbkTranslate(line);
    }
    memo->setPlainText(text.join(QLatin1Char('\n')));
    const int lineHeight = QFontMetrics(Font).lineSpacing();
    memo->setGeometry(16, Top, TvbkProfileHelpDlg::PageWidth - 32,
                      lineHeight * static_cast<int>(Lines.size()) + 12);
    return memo;
}

}  // namespace

TvbkProfileHelpCurve::TvbkProfileHelpCurve(const TvbkProfileHelpFigure& AFigure, QWidget* Parent)
    : QWidget(Parent), FFigure(AFigure)
{
    setObjectName(QStringLiteral("ImageCurve"));
}

void TvbkProfileHelpCurve::paintEvent(QPaintEvent*)
{
    vbkEventBoundary(this, [&] {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.fillRect(rect(), Qt::white);

        // Axes with arrow heads.
        painter.setPen(QPen(Qt::black, 1.5));
        painter.drawLine(OriginX, OriginY, AxisRight, OriginY);
        painter.drawLine(OriginX, OriginY, OriginX, AxisTop);
        painter.setBrush(Qt::black);
        painter.drawPolygon(QPolygon({QPoint(AxisRight + 8, OriginY), QPoint(AxisRight, OriginY - 4),
                                      QPoint(AxisRight, OriginY + 4)}));
        painter.drawPolygon(QPolygon({QPoint(OriginX, AxisTop - 8), QPoint(OriginX - 4, AxisTop),
                                      QPoint(OriginX + 4, AxisTop)}));

        // Dashed guides from the two points to the axes.
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(GuideColor, 1, Qt::DashLine));
        for (const QPoint& p : {FFigure.LimitPoint, FFigure.DimPoint}) {
            painter.drawLine(p.x(), p.y(), p.x(), OriginY);
        }
        // Only DimPoint gets a horizontal guide, because its height is the 100 % mark on the
        // vertical axis. The text box ends 4 pixels left of that axis and is centred on the guide.
        painter.drawLine(OriginX, FFigure.DimPoint.y(), FFigure.DimPoint.x(), FFigure.DimPoint.y());
        painter.setPen(Qt::black);
        painter.drawText(QRect(OriginX - 52, FFigure.DimPoint.y() - 9, 48, 18), Qt::AlignRight | Qt::AlignVCenter,
                         QStringLiteral("100 %"));

        // The curve and its two points.
        painter.setPen(QPen(CurveColor, 2.5));
        // Starting at 1 pairs each point with its predecessor; an empty or single-point curve
        // draws no segment.
        for (size_t i = 1; i < FFigure.Curve.size(); ++i) {
            painter.drawLine(FFigure.Curve[i - 1], FFigure.Curve[i]);
        }
        painter.setBrush(CurveColor);
        painter.setPen(Qt::NoPen);
        for (const QPoint& p : {FFigure.LimitPoint, FFigure.DimPoint}) {
            painter.drawEllipse(p, 4, 4);
        }

        // The slope mark: a small triangle under the sloped part.
        const QPoint a = FFigure.LimitPoint;
        const QPoint b = FFigure.DimPoint;
        // The mark is centred halfway between the two points and follows the straight line through
        // them. They must differ in x, since the slope is dy / dx. For (100, 200) and (200, 150),
        // mid is (150, 175) and the slope -0.5, so the mark runs from (132, 184) to (168, 166).
        const QPoint mid((a.x() + b.x()) / 2, (a.y() + b.y()) / 2);
        const double dx = b.x() - a.x();
        const double dy = b.y() - a.y();
        const int run = 36;
        const QPoint start(mid.x() - run / 2, static_cast<int>(mid.y() - dy / dx * run / 2));
        const QPoint end(mid.x() + run / 2, static_cast<int>(mid.y() + dy / dx * run / 2));
        painter.setPen(QPen(GuideColor, 1));
        painter.setBrush(Qt::NoBrush);
        // As y grows downwards, a negative dy means a rising line. The corner takes the larger y
        // in either case, which keeps the triangle below the line: (168, 184) in the example
        // above.
        const QPoint corner = dy < 0 ? QPoint(end.x(), start.y()) : QPoint(start.x(), end.y());
        painter.drawLine(start, corner);
        painter.drawLine(corner, end);
    });
}

TvbkProfileHelpDlg::TvbkProfileHelpDlg(QWidget* AOwner, const TvbkProfileHelpTexts& ATexts,
                                       const TvbkProfileHelpFigure& AFigure)
    : QDialog(AOwner)
{
    setWindowTitle(vbkTranslate(ATexts.Caption));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    QPalette page = palette();
    page.setColor(QPalette::Window, Qt::white);
    // The text blocks paint their background with Base, the dialog with Window; both must be white
    // for the page to look like one sheet.
    page.setColor(QPalette::Base, Qt::white);
    setPalette(page);
    setAutoFillBackground(true);

    ImageCurve = new TvbkProfileHelpCurve(AFigure, this);
    ImageCurve->setGeometry(0, 0, PageWidth, FigureHeight);

    LblHorizontal = FigureLabel(ImageCurve, "LblHorizontal", ATexts.HorizontalAxis, AFigure.HorizontalLabel,
                                Qt::AlignRight | Qt::AlignTop);
    LblVertical = new TvbkRotateLabel(ImageCurve);
    LblVertical->setObjectName(QStringLiteral("LblVertical"));
    LblVertical->SetAutoSize(false);
    LblVertical->SetAngle(90);
    LblVertical->setAlignment(Qt::AlignCenter);
    LblVertical->setText(vbkTranslate("Tamb correction"));
    LblVertical->setGeometry(20, TvbkProfileHelpCurve::AxisTop, 24,
                             TvbkProfileHelpCurve::OriginY - TvbkProfileHelpCurve::AxisTop);
    LblLimit = FigureLabel(ImageCurve, "LblLimit", ATexts.LimitLabel, AFigure.LimitLabel,
                           Qt::AlignLeft | Qt::AlignTop);
    LblDim = FigureLabel(ImageCurve, "LblDim", ATexts.DimLabel, AFigure.DimLabel, Qt::AlignLeft | Qt::AlignTop);
    LblSlope = FigureLabel(ImageCurve, "LblSlope", ATexts.SlopeLabel, AFigure.SlopeLabel,
                           Qt::AlignLeft | Qt::AlignTop);

    MemoProcedure = TextBlock(this, "MemoProcedure", ATexts.Procedure, vbkFixedPitchFont(font().pointSize()),
                              FigureHeight + 4);
    // QRect::bottom() is the last row inside the block, so 8 leaves 7 free rows. The example moves
    // down with the length of the procedure, but the button below does not: both texts together
    // must end above PageHeight - 36.
    const int exampleTop = MemoProcedure->geometry().bottom() + 8;
    MemoExample = TextBlock(this, "MemoExample", ATexts.Example, font(), exampleTop);

    OKBtn = new QPushButton(vbkTranslate("OK"), this);
    OKBtn->setObjectName(QStringLiteral("OKBtn"));
    OKBtn->setGeometry((PageWidth - 80) / 2, PageHeight - 36, 80, 26);
    OKBtn->setDefault(true);
    connect(OKBtn, &QPushButton::clicked, this, vbkGuarded(this, [this](bool) { accept(); }));

    setFixedSize(PageWidth, PageHeight);
}
