/*
 * Edits margins, colors and two switches of a plot, with a half-size sketch showing the effect.
 * SetPlotSettings copies the settings into a private object and loads the controls;
 * GetPlotSettings writes the result to the object it is given, so cancelling needs no undo. The
 * three colors live in BackColor, PltColor and SelCurvCol, which the color lists and the "..."
 * buttons both update and the sketch reads. Every change ends in UpdateSample, which merely
 * schedules a paint, and DrawSample then reads the controls afresh.
 */
#include "DvbkPlotOptionsDlg.h"

#include "CvbkColor.h"
#include "CvbkPlotSettings.h"
#include "CvbkQPainterCanvas.h"
#include "UvbkEventBoundary.h"
#include "UvbkPlatformColorDialog.h"
#include "UvbkPlatformHelp.h"
#include "UvbkPlatformPaintBox.h"
#include "UvbkPlotDialogSupport.h"
#include "vbkMath.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

#include <cmath>

namespace {

constexpr int cClientHeight = 377;
constexpr int cGroupLeft = 8;
constexpr int cGroupWidth = 139;
constexpr int cSampleWidth = 436;
constexpr int cSampleHeight = 331;

// Number and unit are written together, as the number means nothing without its unit. A margin
// that is disabled or hidden keeps both.
void TakeMargin(TvbkMarginValue& Margin, const QSpinBox* Spin, TUnitType Unit)
{
    if (vbkWriteBack(Margin)) {
        Margin.SetMarginValue(Spin->value());
        Margin.SetUnitType(Unit);
    }
}

}  // namespace

TvbkPlotOptionsDlg::TvbkPlotOptionsDlg(QWidget* AParent)
    : QDialog(AParent), PlotSettings(std::make_unique<TvbkPlotSettings>(nullptr))
{
    setObjectName(QStringLiteral("vbkPlotOptionsDlg"));
    setWindowTitle(QStringLiteral("Plot format"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    // The fourth gap is the right border: the sample starts at 3 * 8 + 139 = 163, ends at 163 +
    // 436 = 599, and 8 more make 607.
    setFixedSize(4 * cGroupLeft + cGroupWidth + cSampleWidth, cClientHeight);
    // Without tracking, Qt sends move events only while a button is held, and mouseMoveEvent
    // should see the plain movement too.
    setMouseTracking(true);

    GroupMargins = new QGroupBox(QStringLiteral("Margins"), this);
    GroupMargins->setObjectName(QStringLiteral("GroupMargins"));
    GroupMargins->setGeometry(cGroupLeft, 4, cGroupWidth, 118);
    SpinXRight = MarginSpin(LabelXRight, "SpinXRight", "LabelXRight", "X &Right = ", 20);
    SpinYTop = MarginSpin(LabelYTop, "SpinYTop", "LabelYTop", "Y &Top = ", 45);
    // The left and bottom margins follow the axes; they are never offered.
    SpinXLeft = MarginSpin(LabelXLeft, "SpinXLeft", "LabelXLeft", "X &Left = ", 70);
    SpinYBottom = MarginSpin(LabelYBottom, "SpinYBottom", "LabelYBottom", "Y &Bottom = ", 95);
    // Though hidden, these spin boxes stay in use: SetPlotSettings fills them, DrawSample places
    // the axes by them and GetPlotSettings reads them again. Removing them would lose the left and
    // bottom margins. The radio buttons take their place in the group.
    for (QWidget* w : {static_cast<QWidget*>(SpinXLeft), static_cast<QWidget*>(LabelXLeft),
                       static_cast<QWidget*>(SpinYBottom), static_cast<QWidget*>(LabelYBottom)}) {
        w->hide();
    }
    RadioMargins_mm = new QRadioButton(QStringLiteral("Margins in &mm."), GroupMargins);
    RadioMargins_mm->setObjectName(QStringLiteral("RadioMargins_mm"));
    RadioMargins_mm->setGeometry(8, 72, 127, 20);
    // Checked before the signals are connected, so one unit is always chosen and nothing is
    // repainted yet.
    RadioMargins_mm->setChecked(true);
    RadioMargins_pix = new QRadioButton(QStringLiteral("Margins in &pixels."), GroupMargins);
    RadioMargins_pix->setObjectName(QStringLiteral("RadioMargins_pix"));
    RadioMargins_pix->setGeometry(8, 94, 127, 20);

    CCBack = ColorList(LabelBack, BitBtnBackGroundColor, "CCBack", "BitBtnBackGroundColor", "Background color:", 128);
    CCBack->SetExtendedColors(true);
    CCPlot = ColorList(LabelPlot, PlotColorBtn, "CCPlot", "PlotColorBtn", "Plot background color:", 174);
    CCSel = ColorList(LabelSel, SelCurvColBtn, "CCSel", "SelCurvColBtn", "Selected curve color:", 220);

    OKBtn = new QPushButton(QStringLiteral("OK"), this);
    OKBtn->setObjectName(QStringLiteral("OKBtn"));
    OKBtn->setDefault(true);
    OKBtn->setGeometry(cGroupLeft, 280, 66, 25);
    CancelBtn = new QPushButton(QStringLiteral("Cancel"), this);
    CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
    CancelBtn->setGeometry(cGroupLeft + 73, 280, 66, 25);
    HelpBtn = new QPushButton(QStringLiteral("&Help"), this);
    HelpBtn->setObjectName(QStringLiteral("HelpBtn"));
    HelpBtn->setGeometry(cGroupLeft, 312, 66, 25);
    HelpBtn->setAutoDefault(false);

    const int sampleLeft = 3 * cGroupLeft + cGroupWidth;
    Sample = new TvbkPaintBox(this);
    Sample->setObjectName(QStringLiteral("Sample"));
    Sample->setGeometry(sampleLeft, 8, cSampleWidth, cSampleHeight);
    Sample->setMouseTracking(true);
    Sample->OnPaint = [this](QObject*, QPainter& Painter) {
        TvbkQPainterCanvas canvas(Painter);
        DrawSample(canvas);
    };
    CBDrawBorder = new QCheckBox(QStringLiteral("Draw border"), this);
    CBDrawBorder->setObjectName(QStringLiteral("CBDrawBorder"));
    CBDrawBorder->setGeometry(sampleLeft, 346, 120, 22);
    CBTextInvisible = new QCheckBox(QStringLiteral("Text background invisible"), this);
    CBTextInvisible->setObjectName(QStringLiteral("CBTextInvisible"));
    CBTextInvisible->setGeometry(sampleLeft + 130, 346, 200, 22);

    connect(OKBtn, &QPushButton::clicked, this, vbkGuarded(this, [this](bool) { accept(); }));
    connect(CancelBtn, &QPushButton::clicked, this, vbkGuarded(this, [this](bool) { reject(); }));
    connect(HelpBtn, &QPushButton::clicked, this, vbkGuarded(this, [this](bool) { HelpBtnClick(); }));
    for (QSpinBox* spin : {SpinXRight, SpinYTop, SpinXLeft, SpinYBottom}) {
        connect(spin, &QSpinBox::valueChanged, this, vbkGuarded(this, [this, spin](int) { MarginChange(spin); }));
    }
    // Switching the unit turns one radio off and the other on, so this runs twice; Qt normally
    // merges the two update requests into one paint. The numbers are not converted: 20 stays 20
    // and is then read in the new unit.
    for (QRadioButton* radio : {RadioMargins_mm, RadioMargins_pix}) {
        connect(radio, &QRadioButton::toggled, this, vbkGuarded(this, [this](bool) { UpdateSample(); }));
    }
    // The text background switch has no such connection because the sketch contains no text.
    connect(CBDrawBorder, &QCheckBox::clicked, this, vbkGuarded(this, [this](bool) { UpdateSample(); }));
    // The color is copied into its own member, which is what the sketch and GetPlotSettings use;
    // the list is not asked again later.
    CCBack->OnColorChange = [this](QObject*) {
        BackColor = CCBack->SelectedColor();
        UpdateSample();
    };
    CCPlot->OnColorChange = [this](QObject*) {
        PltColor = CCPlot->SelectedColor();
        UpdateSample();
    };
    CCSel->OnColorChange = [this](QObject*) {
        SelCurvCol = CCSel->SelectedColor();
        UpdateSample();
    };
    // The color member is passed by reference, so the one method serves all three pairs of list
    // and button.
    connect(BitBtnBackGroundColor, &QPushButton::clicked, this,
            vbkGuarded(this, [this](bool) { ChooseColor(CCBack, BackColor); }));
    connect(PlotColorBtn, &QPushButton::clicked, this, vbkGuarded(this, [this](bool) { ChooseColor(CCPlot, PltColor); }));
    connect(SelCurvColBtn, &QPushButton::clicked, this,
            vbkGuarded(this, [this](bool) { ChooseColor(CCSel, SelCurvCol); }));
}

// Defaulted here, where TvbkPlotSettings is a complete type, as unique_ptr needs in order to
// delete it.
TvbkPlotOptionsDlg::~TvbkPlotOptionsDlg() = default;

QSpinBox* TvbkPlotOptionsDlg::MarginSpin(QLabel*& Label, const char* Name, const char* LabelName,
                                         const char* Caption, int Top)
{
    Label = new QLabel(QString::fromLatin1(Caption), GroupMargins);
    Label->setObjectName(QString::fromLatin1(LabelName));
    Label->setGeometry(8, Top + 2, 66, 18);
    auto* spin = new QSpinBox(GroupMargins);
    spin->setObjectName(QString::fromLatin1(Name));
    // The range is the same for both units. setValue clamps to it, so a loaded margin above 100 is
    // shown as 100.
    spin->setRange(0, 100);
    spin->setGeometry(74, Top, 56, 22);
    Label->setBuddy(spin);
    return spin;
}

// Label and button come back through the references. List and button share the group's width: the
// list covers 8 to 115, and the button 119 to 147, leaving a gap of 4. Each block needs 40 pixels
// of height from Top.
TvbkColorComboBox* TvbkPlotOptionsDlg::ColorList(QLabel*& Label, QPushButton*& Button, const char* Name,
                                                 const char* ButtonName, const char* Caption, int Top)
{
    Label = new QLabel(QString::fromLatin1(Caption), this);
    Label->setGeometry(cGroupLeft, Top, cGroupWidth, 18);
    auto* list = new TvbkColorComboBox(this);
    list->setObjectName(QString::fromLatin1(Name));
    list->setGeometry(cGroupLeft, Top + 18, cGroupWidth - 32, 22);
    Label->setBuddy(list);
    Button = new QPushButton(QStringLiteral("..."), this);
    Button->setObjectName(QString::fromLatin1(ButtonName));
    Button->setGeometry(cGroupLeft + cGroupWidth - 28, Top + 18, 28, 22);
    Button->setAutoDefault(false);
    return list;
}

void TvbkPlotOptionsDlg::SetHelp(const std::string& AHelpFile, std::int32_t id_PlotSet)
{
    HelpFile = AHelpFile;
    id_PlotSettings = id_PlotSet;
}

void TvbkPlotOptionsDlg::SetPlotSettings(const TvbkPlotSettings& APlotSettings)
{
    // The copy is kept for its conversion factors, which DrawSample needs after this call, when
    // the caller's object is no longer at hand.
    PlotSettings->Assign(APlotSettings);
    setFixedSize(4 * GroupMargins->x() + GroupMargins->width() + Sample->width(), height());
    // Set until the sample has been painted; see mouseMoveEvent.
    First = true;

    SelCurvCol = APlotSettings.CurveSelectColor();
    CCSel->SetSelectedColor(SelCurvCol);

    const TvbkMarginValue& xr = APlotSettings.XRight();
    const TvbkMarginValue& yt = APlotSettings.YTop();
    // The group and the unit choice depend on the right and top margins alone, since the other two
    // are not on offer.
    const bool marginsEnabled = xr.Enabled() || yt.Enabled();
    GroupMargins->setEnabled(marginsEnabled);
    RadioMargins_mm->setEnabled(marginsEnabled);
    RadioMargins_pix->setEnabled(marginsEnabled);
    BitBtnBackGroundColor->setEnabled(APlotSettings.EditBackgroundColor());
    SpinXRight->setEnabled(xr.Enabled());
    SpinYTop->setEnabled(yt.Enabled());
    // These two stay hidden, so no visibility is set for them along with the enabled state.
    SpinXLeft->setEnabled(APlotSettings.XLeft().Enabled());
    SpinYBottom->setEnabled(APlotSettings.YBottom().Enabled());

    const bool marginsVisible = xr.Visible() || yt.Visible();
    GroupMargins->setHidden(!marginsVisible);
    RadioMargins_mm->setHidden(!marginsVisible);
    RadioMargins_pix->setHidden(!marginsVisible);
    SpinXRight->setHidden(!xr.Visible());
    LabelXRight->setHidden(!xr.Visible());
    SpinYTop->setHidden(!yt.Visible());
    LabelYTop->setHidden(!yt.Visible());
    vbkFollowValue(CBDrawBorder, APlotSettings.DrawBorder());
    vbkFollowValue(CBTextInvisible, APlotSettings.TextInvisible());

    // The right margin's unit decides for the whole dialog. The other margins are read in that
    // unit as well, so all four spin boxes agree with the one pair of radio buttons.
    const bool mm = xr.UnitType() == utmm;
    (mm ? RadioMargins_mm : RadioMargins_pix)->setChecked(true);
    BackColor = APlotSettings.Color();
    PltColor = APlotSettings.PlotColor();
    CCBack->SetSelectedColor(BackColor);
    CCPlot->SetSelectedColor(PltColor);

    const struct {
        QSpinBox* Spin;
        const TvbkMarginValue& Margin;
    } margins[] = {{SpinXLeft, APlotSettings.XLeft()},
                   {SpinXRight, xr},
                   {SpinYTop, yt},
                   {SpinYBottom, APlotSettings.YBottom()}};
    for (const auto& m : margins) {
        // A changed value triggers MarginChange, but that only schedules a paint, so the sample is
        // not drawn with half of the margins loaded.
        m.Spin->setValue(mm ? m.Margin.MarginBasicmm() : m.Margin.MarginBasicPix());
    }

    CBDrawBorder->setChecked(APlotSettings.DrawBorder().Value());
    CBTextInvisible->setChecked(APlotSettings.TextInvisible().Value());
    // Needed explicitly: setChecked does not emit clicked, and margins equal to the old ones emit
    // nothing either.
    UpdateSample();
}

void TvbkPlotOptionsDlg::GetPlotSettings(TvbkPlotSettings& APlotSettings) const
{
    // These two colors have no flags to check and are written in every case.
    APlotSettings.SetCurveSelectColor(SelCurvCol);
    APlotSettings.SetPlotColor(PltColor);
    // If the settings do not let the background be edited, their own color remains, whatever
    // BackColor holds.
    if (APlotSettings.EditBackgroundColor()) {
        APlotSettings.SetColor(BackColor);
    }
    // One unit for all four margins, also for a margin that was stored in the other unit before.
    const TUnitType unit = RadioMargins_mm->isChecked() ? utmm : utPix;
    TakeMargin(APlotSettings.XLeft(), SpinXLeft, unit);
    TakeMargin(APlotSettings.XRight(), SpinXRight, unit);
    TakeMargin(APlotSettings.YTop(), SpinYTop, unit);
    TakeMargin(APlotSettings.YBottom(), SpinYBottom, unit);
    if (vbkWriteBack(APlotSettings.DrawBorder())) {
        TvbkBoolean border;
        // The stored value is the starting point and just its state is replaced, as the setter
        // takes a whole TvbkBoolean.
        border.Assign(APlotSettings.DrawBorder());
        border.SetValue(CBDrawBorder->isChecked());
        APlotSettings.SetDrawBorder(border);
    }
    if (vbkWriteBack(APlotSettings.TextInvisible())) {
        TvbkBoolean text;
        text.Assign(APlotSettings.TextInvisible());
        text.SetValue(CBTextInvisible->isChecked());
        APlotSettings.SetTextInvisible(text);
    }
}

void TvbkPlotOptionsDlg::UpdateSample()
{
    // Only requests a repaint; the drawing happens later from the event loop, so this can be
    // called freely while several controls change.
    Sample->update();
}

// Margins are converted to sample pixels first, then background, plot area, axes, curve and border
// are drawn in that order, each over the one before.
void TvbkPlotOptionsDlg::DrawSample(TvbkCanvas& Canvas)
{
    First = false;
    // The sample is at half size: with pixels as the unit, a margin of 20 takes 10 here.
    double scaleX = 0.5;
    double scaleY = 0.5;
    if (RadioMargins_mm->isChecked()) {
        // Pixels per millimetre, index 0 horizontal and index 1 vertical. This is a local copy, so
        // the fallback below does not alter the settings.
        TConvFactor f = PlotSettings->ConvFactor();
        // Settings that never measured a canvas: the screen's millimetres.
        for (int i = 0; i < 2; ++i) {
            // The negated test also catches NaN, for which a plain f[i] <= 0 would be false. Zero,
            // negative and infinite factors are replaced as well.
            if (!(std::isfinite(f[i]) && f[i] > 0)) {
                // At 96 dpi this gives about 3.78 pixels per mm, so a margin of 20 mm becomes 20 *
                // 0.5 * 3.78 = 37.8, rounded to 38.
                f[i] = (i == 0 ? Sample->logicalDpiX() : Sample->logicalDpiY()) / 25.4;
            }
        }
        scaleX *= f[0];
        scaleY *= f[1];
    }
    const int a = RoundHalfEven(SpinXLeft->value() * scaleX);
    const int c = RoundHalfEven(SpinXRight->value() * scaleX);
    const int d = RoundHalfEven(SpinYTop->value() * scaleY);
    const int e = RoundHalfEven(SpinYBottom->value() * scaleY);
    const int w = Sample->width();
    const int h = Sample->height();

    Canvas.Brush = {BackColor, bsSolid};
    Canvas.FillRect({0, 0, w, h});
    Canvas.Brush.Color = PltColor;
    // The corners are measured from the sample's edges: with a width of 436 and a right margin of
    // 38 pixels, the plot area ends at 398.
    Canvas.FillRect({a, d, w - c, h - e});

    Canvas.Pen = {clBlack, 1, psSolid, pmCopy};
    Canvas.MoveTo(a, h - e);
    Canvas.LineTo(w - c, h - e);
    Canvas.MoveTo(a, h - e);
    Canvas.LineTo(a, d);
    Canvas.Pen.Color = SelCurvCol;
    // The diagonal of the plot area stands for a selected curve, so that its color can be judged
    // against the plot background.
    Canvas.MoveTo(a, h - e);
    Canvas.LineTo(w - c, d);
    // The axes already form the left and bottom sides, so the border adds only the top and the
    // right one. The pen has to go back to black after the curve.
    if (CBDrawBorder->isChecked()) {
        Canvas.Pen.Color = clBlack;
        Canvas.MoveTo(a, d);
        Canvas.LineTo(w - c, d);
        Canvas.LineTo(w - c, h - e);
    }
}

void TvbkPlotOptionsDlg::MarginChange(QSpinBox* Spin)
{
    if (Spin->value() > Spin->maximum()) {
        Spin->setValue(Spin->maximum());
    }
    UpdateSample();
}

// The dialog works on a copy of the color, and the member changes only when it is accepted. The
// list is then set to the same color, so that both ways of choosing show one result.
void TvbkPlotOptionsDlg::ChooseColor(TvbkColorComboBox* List, TColor& Color)
{
    TColor chosen = Color;
    if (vbkExecuteColorDialog(this, chosen)) {
        Color = chosen;
        List->SetSelectedColor(chosen);
        UpdateSample();
    }
}

void TvbkPlotOptionsDlg::mouseMoveEvent(QMouseEvent* Event)
{
    QDialog::mouseMoveEvent(Event);
    vbkEventBoundary(this, [this] {
        // DrawSample clears First, so mouse movement requests repaints only until the sample has
        // been drawn once after SetPlotSettings.
        if (First) {
            UpdateSample();
        }
    });
}

void TvbkPlotOptionsDlg::HelpBtnClick()
{
    vbkShowDialogHelp(HelpFile, id_PlotSettings);
}
