/*
 * Lets the user edit a text's string, font, rotation, anchor and background in a modal dialog,
 * with a sample that is painted from the controls. SetValues fills the controls and takes working
 * copies of the position and screen geometry; GetValues writes both back. Between the two,
 * switching the anchor converts the working position at once from coordinates to pixels or the
 * reverse, so X and Y are meant to be in the unit of the checked radio. DoChange holds that
 * conversion off while code, not the user, sets a radio. SetValues must come first and its text
 * must stay alive while the dialog is in use, since the conversions go through the kept pointer.
 */
#include "DvbkFormatTextDlg.h"

#include "CvbkFontComboBox.h"
#include "CvbkQPainterCanvas.h"
#include "CvbkTextSettings.h"
#include "UvbkEventBoundary.h"
#include "UvbkPlatformHelp.h"
#include "vbkGrphUtil.h"
#include "vbkMath.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <climits>
#include <cmath>
#include <exception>

namespace {

constexpr double cPi = 3.141592653589793;

// Hands back the same pointer with its own type, so a widget can be created, named and assigned in
// one expression.
template <class T>
T* Named(T* Widget, const char* Name)
{
    Widget->setObjectName(QString::fromLatin1(Name));
    return Widget;
}

// The angle in whole degrees as the spin edit shows it: under 360 (a full
// turn and more is taken off), negative angles as they are, and an angle of
// no whole degree count (too large, not a number) as 0.
int AngleDegrees(double Radians)
{
    // Rounds to the nearest whole degree, for example 0.5 rad is 28.65 degrees and gives 29.
    double degrees = std::nearbyint(Radians * 180 / cPi);
    // Casting a double outside the int range is undefined, so the lower end is tested here. The
    // upper end needs no test, because the reduction below brings it under 360.
    if (!std::isfinite(degrees) || degrees < INT_MIN) {
        return 0;
    }
    // 7 rad rounds to 401 and becomes 41, while -90 passes unchanged.
    if (degrees >= 360) {
        degrees = std::fmod(degrees, 360.0);
    }
    return static_cast<int>(degrees);
}

}  // namespace

// Holds no drawing state of its own: each paint goes back to the dialog's UpdateSample, which
// reads the controls.
TvbkTextSamplePaintBox::TvbkTextSamplePaintBox(TvbkFormatTextDlg* ADialog, QWidget* AParent)
    : QWidget(AParent), FDialog(ADialog)
{
    setFixedSize(181, 156);
}

void TvbkTextSamplePaintBox::paintEvent(QPaintEvent*)
{
    // Qt does not support exceptions leaving an event handler, hence the boundary around the
    // drawing. The painter lives inside the lambda, so painting has ended on this widget before
    // the boundary is left.
    vbkEventBoundary(this, [&] {
        QPainter painter(this);
        FDialog->UpdateSample(painter);
    });
}

// Builds all widgets and layouts first and connects the signals last, so the initial values set on
// the way run no handler.
TvbkFormatTextDlg::TvbkFormatTextDlg(QWidget* AParent) : QDialog(AParent)
{
    setObjectName(QStringLiteral("vbkFormatTextDlg"));
    setWindowTitle(QStringLiteral("Text format"));

    LabelText = new QLabel(QStringLiteral("Text:"), this);
    EditText = Named(new QLineEdit(this), "EditText");
    FFontLabels[0] = new QLabel(QStringLiteral("Font:"), this);
    TextFontCombo = Named(new TvbkFontComboBox(this), "TextFontCombo");
    FFontLabels[1] = new QLabel(QStringLiteral("Size:"), this);
    TextSizeCombo = Named(new TvbkFontSizeComboBox(this), "TextSizeCombo");
    FFontLabels[2] = new QLabel(QStringLiteral("Style:"), this);
    TextStyleCombo = Named(new TvbkFontStyleComboBox(this), "TextStyleCombo");
    FFontLabels[3] = new QLabel(QStringLiteral("Color:"), this);
    TextColorCombo = Named(new TvbkFontColorComboBox(this), "TextColorCombo");
    TextFontCombo->SetDevice(fdBoth);
    TextFontCombo->SetDisplayFontOptions({dfTrueTypeOnly});
    // The font combo is given the other three lists, which is why UpdateSample and TvbkDialogFont
    // need only this one control.
    TextFontCombo->SetFontSizeComboBox(TextSizeCombo);
    TextFontCombo->SetFontStyleComboBox(TextStyleCombo);
    TextFontCombo->SetFontColorComboBox(TextColorCombo);

    GroupSample = Named(new QGroupBox(QStringLiteral("Sample"), this), "GroupSample");
    PaintBoxSample = Named(new TvbkTextSamplePaintBox(this, GroupSample), "PaintBoxSample");
    auto* sample = new QVBoxLayout(GroupSample);
    sample->addWidget(PaintBoxSample);

    GroupRotation = Named(new QGroupBox(QStringLiteral("Rotation"), this), "GroupRotation");
    auto* angleLabel = new QLabel(QStringLiteral("Rotation in degrees from horizontal:"), GroupRotation);
    SpinAngle = Named(new QSpinBox(GroupRotation), "SpinAngle");
    // A spin box accepts just 0 to 99 by default. The full int range admits negative angles and
    // more than one turn; SpinAngleChange then reduces the large ones.
    SpinAngle->setRange(INT_MIN, INT_MAX);
    SpinAngle->setValue(0);
    auto* rotation = new QVBoxLayout(GroupRotation);
    rotation->addWidget(angleLabel);
    rotation->addWidget(SpinAngle);

    GroupAnchor = Named(new QGroupBox(QStringLiteral("Text anchor"), this), "GroupAnchor");
    RadioScreen = Named(new QRadioButton(QStringLiteral("The screen"), GroupAnchor), "RadioScreen");
    RadioCoord = Named(new QRadioButton(QStringLiteral("Coordinates"), GroupAnchor), "RadioCoord");
    RadioScreen->setChecked(true);
    auto* anchors = new QButtonGroup(GroupAnchor);
    anchors->addButton(RadioScreen);
    anchors->addButton(RadioCoord);
    auto* anchor = new QVBoxLayout(GroupAnchor);
    anchor->addWidget(RadioScreen);
    anchor->addWidget(RadioCoord);

    CBTextInvisible =
        Named(new QCheckBox(QStringLiteral("Text background invisible"), this), "CBTextInvisible");
    OKBtn = Named(new QPushButton(QStringLiteral("OK"), this), "OKBtn");
    OKBtn->setDefault(true);
    CancelBtn = Named(new QPushButton(QStringLiteral("Cancel"), this), "CancelBtn");
    HelpBtn = Named(new QPushButton(QStringLiteral("&Help"), this), "HelpBtn");

    auto* top = new QGridLayout();
    top->addWidget(LabelText, 0, 0);
    top->addWidget(EditText, 0, 1, 1, 3);
    top->addWidget(FFontLabels[0], 1, 0);
    top->addWidget(TextFontCombo, 1, 1, 1, 3);
    top->addWidget(FFontLabels[1], 2, 0);
    top->addWidget(TextSizeCombo, 2, 1);
    top->addWidget(FFontLabels[2], 2, 2);
    top->addWidget(TextStyleCombo, 2, 3);
    top->addWidget(FFontLabels[3], 3, 0);
    top->addWidget(TextColorCombo, 3, 1);
    top->setColumnStretch(3, 1);
    auto* right = new QVBoxLayout();
    right->addWidget(GroupRotation);
    right->addWidget(GroupAnchor);
    right->addWidget(CBTextInvisible);
    right->addStretch(1);
    auto* middle = new QHBoxLayout();
    middle->addWidget(GroupSample);
    middle->addLayout(right, 1);
    auto* buttons = new QHBoxLayout();
    buttons->addStretch(1);
    buttons->addWidget(OKBtn);
    buttons->addWidget(CancelBtn);
    buttons->addWidget(HelpBtn);
    auto* main = new QVBoxLayout(this);
    main->addLayout(top);
    main->addLayout(middle, 1);
    main->addLayout(buttons);
    resize(382, 303);

    FFont = std::make_unique<TvbkDialogFont>(TextFontCombo);
    FFont->OnChange = [this](QObject*) { PaintBoxSample->update(); };
    connect(SpinAngle, &QSpinBox::valueChanged, this, vbkGuarded(this, [this](int) { SpinAngleChange(); }));
    // A change of anchor makes both radios emit toggled, one going off and one going on. Reacting
    // just to the one going on keeps the position from being converted twice.
    connect(RadioScreen, &QRadioButton::toggled, this, vbkGuarded(this, [this](bool On) {
                if (On) {
                    RadioScreenClick();
                }
            }));
    connect(RadioCoord, &QRadioButton::toggled, this, vbkGuarded(this, [this](bool On) {
                if (On) {
                    RadioCoordClick();
                }
            }));
    connect(OKBtn, &QPushButton::clicked, this, vbkGuarded(this, [this](bool) { accept(); }));
    connect(CancelBtn, &QPushButton::clicked, this, vbkGuarded(this, [this](bool) { reject(); }));
    // The help file and topic are read at the click, so SetHelp may be called after construction.
    connect(HelpBtn, &QPushButton::clicked, this,
            vbkGuarded(this, [this](bool) { vbkShowDialogHelp(HelpFile, id_TextSettings); }));
}

TvbkFormatTextDlg::~TvbkFormatTextDlg() = default;

void TvbkFormatTextDlg::SetHelp(const std::string& AHelpFile, std::int32_t id_TextSet)
{
    HelpFile = AHelpFile;
    id_TextSettings = id_TextSet;
}

// X, Y and ScrInfo are copies, so changing the anchor and then cancelling leaves the caller's
// position as it was.
void TvbkFormatTextDlg::SetValues(TvbkTextSettings& AText)
{
    TheText = &AText;
    X = AText.XPos;
    Y = AText.YPos;
    ScrInfo = AText.ScreenInfo;

    vbkFollowValue({EditText, LabelText}, AText.Text());
    EditText->setText(QString::fromStdString(AText.Text().Value()));
    vbkFollowValue({TextFontCombo, TextSizeCombo, TextStyleCombo, TextColorCombo, FFontLabels[0],
                    FFontLabels[1], FFontLabels[2], FFontLabels[3]},
                   AText.TextFont());
    FFont->Fill(AText.TextFont().Value());

    // The visible flag goes to the whole group so that its caption disappears too, while the
    // enabled flag concerns the spin box alone.
    SpinAngle->setEnabled(AText.Angle().Enabled());
    GroupRotation->setVisible(AText.Angle().Visible());
    SpinAngle->setValue(AngleDegrees(AText.Angle().Value()));
    if (SpinAngle->value() > 360) {
        SpinAngle->setValue(0);
    }

    RadioScreen->setEnabled(AText.TextAnchor().Enabled());
    RadioCoord->setEnabled(AText.TextAnchor().Enabled());
    GroupAnchor->setVisible(AText.TextAnchor().Visible());
    // X and Y are already in the unit of the stored anchor. Without the guard, checking RadioCoord
    // here would take coordinates for pixels and convert them again.
    DoChange = false;
    (AText.TextAnchor().Value() == taScreen ? RadioScreen : RadioCoord)->setChecked(true);
    DoChange = true;

    vbkFollowValue({CBTextInvisible}, AText.TextInvisible());
    CBTextInvisible->setChecked(AText.TextInvisible().Value());
    PaintBoxSample->update();
}

// Position and geometry are written without a test, unlike the other values. If the anchor is
// disabled or hidden the user cannot switch it, so they go back as they came.
void TvbkFormatTextDlg::GetValues(TvbkTextSettings& AText)
{
    AText.XPos = X;
    AText.YPos = Y;
    AText.ScreenInfo = ScrInfo;
    if (vbkWriteBack(AText.Text())) {
        AText.Text().SetValue(EditText->text().toStdString());
    }
    if (vbkWriteBack(AText.TextFont())) {
        AText.TextFont().SetValue(FFont->Result());
    }
    if (vbkWriteBack(AText.TextAnchor())) {
        AText.TextAnchor().SetValue(RadioScreen->isChecked() ? taScreen : taCoordinates);
    }
    if (vbkWriteBack(AText.Angle())) {
        const int degrees = SpinAngle->value();
        // A rotation and the angular alignment go together: 45 is stored as about 0.7854 rad with
        // taAngular. At 0 just taAngular falls back to taNormal, so another alignment chosen
        // elsewhere survives.
        if (degrees != 0) {
            AText.Angle().SetValue(degrees * cPi / 180);
            AText.TextAlignment = taAngular;
        } else {
            AText.Angle().SetValue(0);
            if (AText.TextAlignment == taAngular) {
                AText.TextAlignment = taNormal;
            }
        }
    }
    if (vbkWriteBack(AText.TextInvisible())) {
        AText.TextInvisible().SetValue(CBTextInvisible->isChecked());
    }
}

void TvbkFormatTextDlg::SpinAngleChange()
{
    // A full turn and more is taken off, as often as it fits (one turn at a
    // time would come back here once per turn).
    const int degrees = SpinAngle->value();
    // Setting the reduced value emits valueChanged again, and that nested call does the repaint,
    // hence the return. 725 becomes 5 and 360 becomes 0; negative angles stay as typed.
    if (degrees >= 360) {
        SpinAngle->setValue(degrees % 360);
        return;
    }
    PaintBoxSample->update();
}

// Checks a radio without converting the position, for undoing a choice whose conversion failed. It
// leaves DoChange on, so it must not be called from within a stretch that needs it off.
void TvbkFormatTextDlg::CheckAnchor(QRadioButton* Radio)
{
    DoChange = false;
    Radio->setChecked(true);
    DoChange = true;
}

// Turns the working coordinates into pixels and records in ScrInfo the geometry those pixels
// belong to. Pixels are whole numbers, so switching to the screen and back may give a slightly
// different coordinate.
void TvbkFormatTextDlg::RadioScreenClick()
{
    if (!DoChange || TheText == nullptr || TheText->TheOwner == nullptr) {
        return;
    }
    const double oldX = X;
    const double oldY = Y;
    const TScreenInfo oldInfo = ScrInfo;
    try {
        std::int32_t px = 0;
        std::int32_t py = 0;
        TheText->TheOwner->CoordinateToScreen(X, Y, px, py);
        TheText->TheOwner->GetScreenInfo(ScrInfo);
        X = px;
        Y = py;
    } catch (const std::exception&) {
        // ScrInfo is restored as well, since GetScreenInfo writes straight into it. The radio goes
        // back too; otherwise GetValues would store coordinates marked as screen pixels.
        X = oldX;
        Y = oldY;
        ScrInfo = oldInfo;
        CheckAnchor(RadioCoord);
    }
}

// Goes back in two steps: from pixels of the geometry in ScrInfo to pixels of the present surface,
// then from those to coordinates.
void TvbkFormatTextDlg::RadioCoordClick()
{
    if (!DoChange || TheText == nullptr || TheText->TheOwner == nullptr) {
        return;
    }
    const double oldX = X;
    const double oldY = Y;
    try {
        // The pixels refer to the working geometry; the text maps them onto
        // the surface as it is now.
        struct TGeometry {
            TvbkTextSettings& Text;
            TScreenInfo Saved;
            // Runs on every way out of the try block, before the catch body when something throws,
            // so the caller's text has its own ScreenInfo again even if the dialog is cancelled
            // later.
            ~TGeometry() { Text.ScreenInfo = Saved; }
        } geometry{*TheText, TheText->ScreenInfo};
        TheText->ScreenInfo = ScrInfo;
        std::int32_t sx = 0;
        std::int32_t sy = 0;
        TheText->ScreenToScreen(X, Y, sx, sy);
        double xc = 0;
        double yc = 0;
        TheText->TheOwner->ScreenToCoordinate(sx, sy, xc, yc);
        X = xc;
        Y = yc;
    } catch (const std::exception&) {
        X = oldX;
        Y = oldY;
        CheckAnchor(RadioScreen);
    }
}

// Reads the controls afresh at each paint, so a handler needs only to call update on the paint box
// after a change.
void TvbkFormatTextDlg::UpdateSample(QPainter& Painter)
{
    TvbkQPainterCanvas canvas(Painter);
    const std::int32_t w = PaintBoxSample->width();
    const std::int32_t h = PaintBoxSample->height();
    canvas.Brush.Color = clWhite;
    canvas.Brush.Style = bsSolid;
    canvas.FillRect(TRect{0, 0, w, h});
    canvas.Font = TextFontCombo->SelectedFont();
    const std::string text = EditText->text().toStdString();
    const TSize extent = canvas.TextExtent(text);
    const double angle = SpinAngle->value() * cPi / 180;
    // Centres by the unrotated width: in the 181 wide box a text 41 wide starts at 90 - 20 = 70,
    // whatever the angle. A text wider than the box gets a negative start and is cut at the edges.
    TextOutRotated(Div(w, 2) - Div(extent.cx, 2), 90, angle, canvas, text);
}
