/*
 * Edits print settings next to a page preview that is drawn from the current control values.
 * SetPrintSettings loads the controls, the show event then fetches the page size and narrows the
 * margin ranges, and each later margin change asks the preview to repaint. Nothing reaches the
 * settings object until GetPrintSettings copies the controls into it. The page size is shared
 * state: FormShow must store it before UpdateMarginLimits runs. PassiveChange keeps the handler
 * for margin edits out while the ranges are being moved.
 */
#include "DvbkPagePrintSetupDlg.h"

#include "CvbkPrintSettings.h"
#include "CvbkQPainterCanvas.h"
#include "UvbkEventBoundary.h"
#include "UvbkPlatformHelp.h"
#include "UvbkPlatformPaintBox.h"
#include "UvbkPlatformPrinter.h"
#include "UvbkPlotDialogSupport.h"
#include "vbkMath.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QSpinBox>

#include <algorithm>

namespace {

constexpr int cClientWidth = 449;
constexpr int cClientHeight = 314;
// The preview's place; the dialog keeps this much room right of it.
constexpr int cOutlineLeft = 145;
constexpr int cOutlineTop = 8;
constexpr int cOutlineGap = 7;

// The value's number from its control when it may be written back.
void TakeInteger(const TvbkInteger& Stored, int Number, void (TvbkPrintSettings::*Set)(const TvbkInteger&),
                 TvbkPrintSettings& Settings)
{
    // The flags are taken from the settings being written to, so a value that is disabled or
    // hidden there keeps its stored number whatever the control shows.
    if (vbkWriteBack(Stored)) {
        TvbkInteger v;
        // The stored value is assigned first and only then given the new number, so the setter
        // gets a value based on the stored one and not a freshly constructed one.
        v.Assign(Stored);
        v.SetIntValue(Number);
        (Settings.*Set)(v);
    }
}

void TakeBoolean(const TvbkBoolean& Stored, bool Checked, void (TvbkPrintSettings::*Set)(const TvbkBoolean&),
                 TvbkPrintSettings& Settings)
{
    if (vbkWriteBack(Stored)) {
        TvbkBoolean v;
        v.Assign(Stored);
        v.SetValue(Checked);
        (Settings.*Set)(v);
    }
}

}  // namespace

TvbkPagePrintSetupDlg::TvbkPagePrintSetupDlg(QWidget* AParent) : QDialog(AParent)
{
    setObjectName(QStringLiteral("vbkPagePrintSetupDlg"));
    setWindowTitle(QStringLiteral("Page setup"));
    // Replaces the whole flag set: the window has a title, a system menu and a close button, but
    // asks for no minimize or maximize button.
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setFixedSize(cClientWidth, cClientHeight);

    GroupMargin = new QGroupBox(QStringLiteral("Margins in mm"), this);
    GroupMargin->setObjectName(QStringLiteral("GroupMargin"));
    GroupMargin->setGeometry(8, 4, 129, 122);
    SpinLeft = MarginSpin(LabelLeft, "SpinLeft", "LabelLeft", "Left = ", 20);
    SpinRight = MarginSpin(LabelRight, "SpinRight", "LabelRight", "Right = ", 45);
    SpinTop = MarginSpin(LabelTop, "SpinTop", "LabelTop", "Top = ", 70);
    SpinBottom = MarginSpin(LabelBottom, "SpinBottom", "LabelBottom", "Bottom = ", 95);

    CheckFrame = new QCheckBox(QStringLiteral("Frame plot"), this);
    CheckFrame->setObjectName(QStringLiteral("CheckFrame"));
    CheckFrame->setGeometry(10, 132, 127, 20);
    CheckIndicate = new QCheckBox(QStringLiteral("Indicate holes"), this);
    CheckIndicate->setObjectName(QStringLiteral("CheckIndicate"));
    CheckIndicate->setGeometry(10, 154, 127, 20);

    LabelAdd = new QLabel(QStringLiteral("Add :"), this);
    LabelAdd->setGeometry(10, 180, 34, 22);
    SpinAddWidth = new QSpinBox(this);
    SpinAddWidth->setObjectName(QStringLiteral("SpinAddWidth"));
    SpinAddWidth->setRange(0, 65535);
    SpinAddWidth->setGeometry(46, 180, 70, 22);
    LabelAdd->setBuddy(SpinAddWidth);
    LabelToLineWidth = new QLabel(QStringLiteral("to linewidth"), this);
    LabelToLineWidth->setGeometry(10, 204, 64, 18);
    LabelAddWidth = new QLabel(QStringLiteral("when printing"), this);
    LabelAddWidth->setObjectName(QStringLiteral("LabelAddWidth"));
    LabelAddWidth->setGeometry(74, 204, 70, 18);

    CBAllBlack = new QCheckBox(QStringLiteral("All curves is black"), this);
    CBAllBlack->setObjectName(QStringLiteral("CBAllBlack"));
    CBAllBlack->setGeometry(10, 226, 130, 20);

    OKBtn = new QPushButton(QStringLiteral("OK"), this);
    OKBtn->setObjectName(QStringLiteral("OKBtn"));
    OKBtn->setDefault(true);
    OKBtn->setGeometry(8, 254, 62, 25);
    CancelBtn = new QPushButton(QStringLiteral("Cancel"), this);
    CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
    CancelBtn->setGeometry(75, 254, 62, 25);
    HelpBtn = new QPushButton(QStringLiteral("&Help"), this);
    HelpBtn->setObjectName(QStringLiteral("HelpBtn"));
    HelpBtn->setGeometry(8, 284, 62, 25);
    // Push buttons in a QDialog are auto-default, so a focused one would take over the Enter key.
    // Help gives that up and leaves Enter to OK.
    HelpBtn->setAutoDefault(false);

    Outline = new TvbkPaintBox(this);
    Outline->setObjectName(QStringLiteral("Outline"));
    Outline->setGeometry(cOutlineLeft, cOutlineTop, 297, 297);
    // The preview has no picture of its own: each paint event wraps the painter in a canvas and
    // draws the page anew from the controls. Calling update() is therefore enough after a change.
    Outline->OnPaint = [this](QObject*, QPainter& Painter) {
        TvbkQPainterCanvas canvas(Painter);
        FormPaint(canvas);
    };

    connect(OKBtn, &QPushButton::clicked, this, vbkGuarded(this, [this](bool) { accept(); }));
    connect(CancelBtn, &QPushButton::clicked, this, vbkGuarded(this, [this](bool) { reject(); }));
    connect(HelpBtn, &QPushButton::clicked, this, vbkGuarded(this, [this](bool) { HelpBtnClick(); }));
    for (QSpinBox* spin : {SpinLeft, SpinRight, SpinTop, SpinBottom}) {
        // valueChanged also fires when code changes the value or when a new range clamps it, which
        // is why MarginChange has to test PassiveChange.
        connect(spin, &QSpinBox::valueChanged, this, vbkGuarded(this, [this](int) { MarginChange(); }));
    }
    // clicked fires for the user's clicks but not for setChecked, so loading the settings does not
    // pass through here; FormShow requests the first repaint.
    connect(CheckFrame, &QCheckBox::clicked, this, vbkGuarded(this, [this](bool) { Outline->update(); }));
    connect(CheckIndicate, &QCheckBox::clicked, this, vbkGuarded(this, [this](bool) { Outline->update(); }));
}

// The label is returned through the reference and the spin box as the result. GroupMargin must
// exist already, as it becomes the parent of both.
QSpinBox* TvbkPagePrintSetupDlg::MarginSpin(QLabel*& Label, const char* Name, const char* LabelName,
                                            const char* Caption, int Top)
{
    Label = new QLabel(QString::fromLatin1(Caption), GroupMargin);
    Label->setObjectName(QString::fromLatin1(LabelName));
    Label->setGeometry(8, Top + 2, 54, 18);
    auto* spin = new QSpinBox(GroupMargin);
    spin->setObjectName(QString::fromLatin1(Name));
    // A provisional range, valid until UpdateMarginLimits knows the page. SetPrintSettings runs
    // before that, so a stored margin outside 0 to 200 is clamped as it is loaded.
    spin->setRange(0, 200);
    spin->setGeometry(62, Top, 58, 22);
    Label->setBuddy(spin);
    return spin;
}

void TvbkPagePrintSetupDlg::SetHelp(const std::string& AHelpFile, std::int32_t id_PrintSet)
{
    HelpFile = AHelpFile;
    id_PrintSettings = id_PrintSet;
}

void TvbkPagePrintSetupDlg::SetPrintSettings(const TvbkPrintSettings& PrintSettings)
{
    const TvbkInteger& l = PrintSettings.XLeft();
    const TvbkInteger& r = PrintSettings.XRight();
    const TvbkInteger& t = PrintSettings.YTop();
    const TvbkInteger& b = PrintSettings.YBottom();

    // The group stays usable while at least one margin is enabled; disabling it would disable its
    // children too, whatever their own flags say. Its visibility follows the same rule in the next
    // line.
    GroupMargin->setEnabled(l.Enabled() || r.Enabled() || t.Enabled() || b.Enabled());
    GroupMargin->setHidden(!(l.Visible() || r.Visible() || t.Visible() || b.Visible()));
    vbkFollowValue(SpinLeft, l);
    vbkFollowValue(SpinRight, r);
    vbkFollowValue(SpinTop, t);
    vbkFollowValue(SpinBottom, b);
    // The labels are separate widgets and need hiding on their own, or a caption would remain
    // beside a hidden spin box.
    LabelLeft->setHidden(!l.Visible());
    LabelRight->setHidden(!r.Visible());
    LabelTop->setHidden(!t.Visible());
    LabelBottom->setHidden(!b.Visible());
    vbkFollowValue(CheckFrame, PrintSettings.FramePlot());
    vbkFollowValue(CheckIndicate, PrintSettings.IndicateHoles());
    vbkFollowValue(SpinAddWidth, PrintSettings.AddWidth());
    // "Add :" and "to linewidth" always stay.
    LabelAddWidth->setHidden(!PrintSettings.AddWidth().Visible());
    vbkFollowValue(CBAllBlack, PrintSettings.AllBlack());

    SpinLeft->setValue(l.IntValue());
    SpinRight->setValue(r.IntValue());
    SpinTop->setValue(t.IntValue());
    SpinBottom->setValue(b.IntValue());
    CheckFrame->setChecked(PrintSettings.FramePlot().Value());
    CheckIndicate->setChecked(PrintSettings.IndicateHoles().Value());
    SpinAddWidth->setValue(PrintSettings.AddWidth().IntValue());
    CBAllBlack->setChecked(PrintSettings.AllBlack().Value());
}

// Each value passes its own check, so one locked setting does not keep the others from being
// stored. The margins may differ from what was loaded even without an edit, because showing the
// dialog can clamp them to the page.
void TvbkPagePrintSetupDlg::GetPrintSettings(TvbkPrintSettings& PrintSettings) const
{
    TakeInteger(PrintSettings.XLeft(), SpinLeft->value(), &TvbkPrintSettings::SetXLeft, PrintSettings);
    TakeInteger(PrintSettings.XRight(), SpinRight->value(), &TvbkPrintSettings::SetXRight, PrintSettings);
    TakeInteger(PrintSettings.YTop(), SpinTop->value(), &TvbkPrintSettings::SetYTop, PrintSettings);
    TakeInteger(PrintSettings.YBottom(), SpinBottom->value(), &TvbkPrintSettings::SetYBottom, PrintSettings);
    TakeBoolean(PrintSettings.FramePlot(), CheckFrame->isChecked(), &TvbkPrintSettings::SetFramePlot,
                PrintSettings);
    TakeBoolean(PrintSettings.IndicateHoles(), CheckIndicate->isChecked(), &TvbkPrintSettings::SetIndicateHoles,
                PrintSettings);
    TakeInteger(PrintSettings.AddWidth(), SpinAddWidth->value(), &TvbkPrintSettings::SetAddWidth, PrintSettings);
    TakeBoolean(PrintSettings.AllBlack(), CBAllBlack->isChecked(), &TvbkPrintSettings::SetAllBlack,
                PrintSettings);
}

void TvbkPagePrintSetupDlg::showEvent(QShowEvent* Event)
{
    QDialog::showEvent(Event);
    // Spontaneous show events come from the window system, for example when a minimized window is
    // restored. They must not fetch the page and set the bounds again in the middle of editing.
    if (!Event->spontaneous()) {
        vbkEventBoundary(this, [this] { FormShow(); });
    }
}

void TvbkPagePrintSetupDlg::FormShow()
{
    // Must come first: the margin bounds and the preview size below are both computed from this.
    PageSize_mm = GetPageSize_mm();
    UpdateMarginLimits();
    // One millimetre becomes one pixel. A4 upright gives 210 x 297, so the dialog becomes 145 +
    // 210 + 7 = 362 wide and stays 314 high, as 8 + 297 + 7 = 312 is less. A3 upright, 297 x 420,
    // gives 449 x 435.
    const int w = RoundHalfEven(PageSize_mm.PhysicalWidth);
    const int h = RoundHalfEven(PageSize_mm.PhysicalHeight);
    Outline->setGeometry(Outline->x(), Outline->y(), w, h);
    // A page taller than the designed preview (Legal, A3) is not cut off.
    setFixedSize(Outline->x() + w + cOutlineGap, std::max(cClientHeight, Outline->y() + h + cOutlineGap));
    Outline->update();
}

void TvbkPagePrintSetupDlg::UpdateMarginLimits()
{
    // Changing a range can clamp the value and emit valueChanged at once. The flag makes
    // MarginChange ignore these signals while just some of the spin boxes have their new bounds.
    PassiveChange = true;
    // The destructor clears the flag on every way out of the method, also when an exception leaves
    // it. Otherwise MarginChange would stay switched off.
    struct TRestore {
        bool& Flag;
        ~TRestore() { Flag = false; }
    } restore{PassiveChange};

    const TPageSize_mm& p = PageSize_mm;
    // Physical minus printable width is the left and right strip together, and it is taken off
    // twice. A page 210 wide with 200 printable has strips of 10 in total, so the maximum is 210 -
    // 20 = 190.
    const int maxX = RoundHalfEven(p.PhysicalWidth - (p.PhysicalWidth - p.PrintableWidth) * 2);
    const int maxY = RoundHalfEven(p.PhysicalHeight - (p.PhysicalHeight - p.PrintableHeight) * 2);
    const struct {
        QSpinBox* Spin;
        float Gutter;
        int Max;
    } margins[] = {{SpinLeft, p.LeftGutter, maxX},
                   {SpinRight, p.RightGutter, maxX},
                   {SpinTop, p.TopGutter, maxY},
                   {SpinBottom, p.BottomGutter, maxY}};
    for (const auto& m : margins) {
        // The next whole millimetre beyond the strip: a gutter of 4.2 gives 5, and one of exactly
        // 4.0 also gives 5, never the edge of the strip itself.
        m.Spin->setMinimum(Trunc(m.Gutter) + 1);
        // QSpinBox keeps its bounds ordered: should this maximum be below the minimum just set,
        // the minimum is lowered to it. This is why the value is compared with the gutter once
        // more below.
        m.Spin->setMaximum(m.Max);
        // The spin edit's minimum has raised a margin inside the strip
        // already; this keeps it off the strip for any bounds.
        const int gutter = RoundHalfEven(m.Gutter);
        if (m.Spin->value() < gutter) {
            m.Spin->setValue(gutter);
        }
    }
}

void TvbkPagePrintSetupDlg::MarginChange()
{
    // No repaint is lost here, since FormShow updates the preview after the bounds are set.
    if (PassiveChange) {
        return;
    }
    for (QSpinBox* spin : {SpinLeft, SpinRight, SpinTop, SpinBottom}) {
        if (spin->value() > spin->maximum()) {
            spin->setValue(spin->maximum());
        }
    }
    Outline->update();
}

// The widget was sized at one pixel per millimetre, so the margins are used as pixel distances
// without scaling. Right and bottom are measured from the far edges and have to be subtracted from
// the size.
void TvbkPagePrintSetupDlg::FormPaint(TvbkCanvas& Canvas)
{
    const int w = Outline->width();
    const int h = Outline->height();
    const int left = SpinLeft->value();
    const int right = SpinRight->value();
    const int top = SpinTop->value();
    const int bottom = SpinBottom->value();

    // The paper.
    Canvas.Brush = {clWhite, bsSolid};
    Canvas.FillRect({0, 0, w, h});

    // The rectangle below must be an outline only; the holes drawn later rely on the clear brush
    // as well.
    Canvas.Brush.Style = bsClear;
    Canvas.Pen = {clBlack, CheckFrame->isChecked() ? 2 : 1, psSolid, pmCopy};
    Canvas.Rectangle(left, top, w - right, h - bottom);
    // The pen width doubles as the frame state: 1 means no frame, and then two axis lines are
    // drawn 10 inside the margins. On A4 with all margins 20, they run from (30, 30) down to (30,
    // 267) and right to (180, 267).
    if (Canvas.Pen.Width == 1) {
        Canvas.MoveTo(left + 10, top + 10);
        Canvas.LineTo(left + 10, h - bottom - 10);
        Canvas.LineTo(w - right - 10, h - bottom - 10);
    }

    if (CheckIndicate->isChecked()) {
        // The pen may still be 2 wide from the frame.
        Canvas.Pen.Width = 1;
        TvbkPrinter& printer = Printer();
        // The printer count is tested first, so the orientation is not asked for when there is no
        // printer; the page then counts as portrait.
        const bool landscape = printer.PrinterCount() > 0 && printer.Orientation() == poLandscape;
        // Hole centres 80 mm apart and 9 mm from the edge: down the left side in portrait, along
        // the top in landscape. The second hole is at (9, 105) upright and at (105, 9) on a
        // landscape page.
        for (const int along : {25, 105, 185, 265}) {
            const int x = landscape ? along : 9;
            const int y = landscape ? 9 : along;
            Canvas.Ellipse(x - 3, y - 3, x + 3, y + 3);
        }
    }
}

void TvbkPagePrintSetupDlg::HelpBtnClick()
{
    vbkShowDialogHelp(HelpFile, id_PrintSettings);
}
