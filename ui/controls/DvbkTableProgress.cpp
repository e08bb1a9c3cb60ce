/*
 * Shows the progress of a loop that runs in the window's own thread. The caller sets maxima and
 * steps, then reports its progress; while the window is visible, the step and caption calls update
 * a control and process pending events, so the window repaints and a click on Stop gets through.
 * That click runs the callbacks and raises the global ExportStopped, which the loop has to read
 * for itself, as nothing here interrupts it. Processing events also lets other handlers of the
 * application run in the middle of such a call, so the caller's state must be consistent at each
 * of them.
 */
#include "DvbkTableProgress.h"

#include "UvbkEventBoundary.h"
#include "UvbkTranslate.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>

#include <algorithm>

bool ExportStopped = false;

TTableProgressDlg::TTableProgressDlg(QWidget* AOwner)
    : QDialog(AOwner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("TableProgressDlg"));
    setWindowTitle(vbkTranslate("Export to Excel"));
    setFixedSize(384, 134);

    LblOverAll = new QLabel(vbkTranslate("Progress:"), this);
    LblOverAll->setObjectName(QStringLiteral("LblOverAll"));
    LblOverAll->move(10, 10);
    LblOverAll->resize(361, LblOverAll->sizeHint().height());

    PBOverall = new QProgressBar(this);
    PBOverall->setObjectName(QStringLiteral("PBOverall"));
    PBOverall->setGeometry(10, 30, 361, 17);
    PBOverall->setTextVisible(false);
    PBOverall->setRange(0, 100);
    PBOverall->setValue(0);

    LblDetail = new QLabel(vbkTranslate("Exporting:"), this);
    LblDetail->setObjectName(QStringLiteral("LblDetail"));
    LblDetail->move(10, 55);
    LblDetail->resize(361, LblDetail->sizeHint().height());

    LblHint = new QLabel(this);
    LblHint->setObjectName(QStringLiteral("LblHint"));
    LblHint->setAlignment(Qt::AlignRight | Qt::AlignTop);
    LblHint->setGeometry(171, 55, 200, LblDetail->height());

    PBDetail = new QProgressBar(this);
    PBDetail->setObjectName(QStringLiteral("PBDetail"));
    PBDetail->setGeometry(10, 75, 361, 17);
    PBDetail->setTextVisible(false);
    PBDetail->setRange(0, 100);
    PBDetail->setValue(0);

    StopBtn = new QPushButton(vbkTranslate("Stop"), this);
    StopBtn->setObjectName(QStringLiteral("StopBtn"));
    StopBtn->setGeometry(154, 100, 75, 25);
    StopBtn->setAutoDefault(false);
    connect(StopBtn, &QPushButton::clicked, this, vbkGuarded(this, [this](bool) { StopBtnClick(); }));

    // FormCreate
    FAllowStop = true;
    LblHint->hide();

    if (const QScreen* screen = QApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        // Half the window's size is taken off the centre of the usable screen area: on a free area
        // of 1920 x 1080 the centre is (959, 539), and the window's corner goes to (767, 472).
        move(area.center() - QPoint(width() / 2, height() / 2));
    }
}

// Read ExportStopped before freeing the window; afterwards it is false again, even if the user had
// stopped.
TTableProgressDlg::~TTableProgressDlg()
{
    ExportStopped = false;
}

void TTableProgressDlg::ProcessMessages()
{
    QApplication::processEvents();
}

void TTableProgressDlg::SetDlgCaption(const QString& Value)
{
    setWindowTitle(Value);
}

void TTableProgressDlg::SetOverAllCaption(const QString& Value)
{
    // A caption set while the window is hidden is dropped, not kept for later, so show the window
    // first.
    if (!isVisible())
        return;
    const QFontMetrics metrics(LblOverAll->font());
    LblOverAll->setText(metrics.elidedText(Value, Qt::ElideMiddle, PBOverall->width()));
    ProcessMessages();
}

void TTableProgressDlg::SetDetailCaption(const QString& Value)
{
    if (!isVisible())
        return;
    LblDetail->setText(Value);
    ProcessMessages();
}

void TTableProgressDlg::SetOverAllMax(int Value)
{
    // With a maximum of 0, to which negative values are raised, Qt shows a busy bar without a
    // definite position. The position restarts at 0, so set the maximum before the first step.
    PBOverall->setRange(0, std::max(Value, 0));
    PBOverall->setValue(0);
}

void TTableProgressDlg::SetDetailMax(int Value)
{
    PBDetail->setRange(0, std::max(Value, 0));
    PBDetail->setValue(0);
}

void TTableProgressDlg::SetOverAllStep(int Value)
{
    FOverAllStep = Value;
}

void TTableProgressDlg::SetDetailStep(int Value)
{
    FDetailStep = Value;
}

void TTableProgressDlg::SetDetailPosition(int Value)
{
    if (!isVisible())
        return;
    // QProgressBar ignores a value outside its range, so it is clamped to have the bar reach its
    // end.
    PBDetail->setValue(std::clamp(Value, PBDetail->minimum(), PBDetail->maximum()));
    ProcessMessages();
}

void TTableProgressDlg::SetAllowStop(bool Value)
{
    if (Value == FAllowStop)
        return;
    FAllowStop = Value;
    const QRect stop = StopBtn->geometry();
    // The height follows from where Stop stands: in the initial layout, with Stop at 100 and 25
    // high, it is 130 with the button and 99 without.
    setFixedHeight(Value ? stop.y() + stop.height() + 5 : stop.y() - 1);
    StopBtn->setVisible(Value);
}

namespace {

// A bar steps as the platform's does: past the maximum it starts again.
void StepBar(QProgressBar* Bar, int Step)
{
    int position = Bar->value() + Step;
    // On a range of 0 to 100, 95 plus a step of 10 gives 105 and wraps to 5, while exactly 100
    // stays full. Only one round is taken off: 250 becomes 150, which the clamp below brings to
    // 100.
    if (position > Bar->maximum())
        position = Bar->minimum() + (position - Bar->maximum());
    Bar->setValue(std::clamp(position, Bar->minimum(), Bar->maximum()));
}

}  // namespace

void TTableProgressDlg::OverAllStepIt()
{
    if (!isVisible())
        return;
    StepBar(PBOverall, FOverAllStep);
    ProcessMessages();
}

void TTableProgressDlg::DetailStepIt()
{
    if (!isVisible())
        return;
    StepBar(PBDetail, FDetailStep);
    ProcessMessages();
}

void TTableProgressDlg::DetailDeStepIt()
{
    if (!isVisible())
        return;
    // Going back does not wrap as stepping forward does: 3 less a step of 5 stops at the minimum,
    // 0.
    PBDetail->setValue(std::max(PBDetail->minimum(), PBDetail->value() - FDetailStep));
    ProcessMessages();
}

void TTableProgressDlg::OnlyOverAll()
{
    PBDetail->hide();
    LblDetail->hide();
    // Stop moves from 100 up to the detail label's 55, which makes the window 55 + 25 + 11 = 91
    // high.
    StopBtn->move(StopBtn->x(), LblDetail->y());
    setFixedHeight(StopBtn->y() + StopBtn->height() + 11);
}

void TTableProgressDlg::InitProgress()
{
    PBOverall->setValue(PBOverall->minimum());
    PBDetail->setValue(PBDetail->minimum());
}

void TTableProgressDlg::showEvent(QShowEvent* Event)
{
    QDialog::showEvent(Event);
    vbkEventBoundary(this, [] { ProcessMessages(); });
}

void TTableProgressDlg::closeEvent(QCloseEvent* Event)
{
    ExportStopped = false;
    QDialog::closeEvent(Event);
}

void TTableProgressDlg::StopBtnClick()
{
    // Both callbacks run before the flag is raised, so they still see its earlier value.
    if (OnStop)
        OnStop(this);
    if (OnStopSimple)
        OnStopSimple();
    ExportStopped = true;
}

TTableProgressDlg* ShowTableProgress(bool OnlyOne, int Max, const QString& Caption)
{
    auto* dlg = new TTableProgressDlg(nullptr);
    dlg->SetDlgCaption(Caption);
    dlg->SetOverAllMax(Max);
    // SetOnlyOne merely records the mode; OnlyOverAll changes the layout.
    dlg->SetOnlyOne(OnlyOne);
    if (OnlyOne)
        dlg->OnlyOverAll();
    // The flag is cleared before show(), which already processes events through showEvent; cleared
    // afterwards, a Stop clicked that early would be lost.
    ExportStopped = false;
    dlg->show();
    return dlg;
}
