/*
 * Lets the user choose the colour depth and format options of an exported picture, translating
 * between the form's controls and plain values. The controls hold the state: setters write into
 * them and getters read them back, with no copy kept alongside. The constructor hides both option
 * groups and stacks them on one spot below the form's edge; DlgType then shows at most one and
 * enlarges the form to uncover it. OK closes the form without checking anything.
 */
#include "DvbkResolutionDlg.h"

#include "UvbkEventBoundary.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSpinBox>

namespace {

const int ClientWidth = 342;
const int ClientHeight = 101;
// Where a shown option group starts: below the form's own height.
const int OptionsTop = ClientHeight;

// The group becomes the Qt parent, so it deletes the button and keeps it exclusive with its other
// radio buttons. The width of 124 makes the two columns meet without overlap: a button at X = 8
// ends at 132, where the second column starts, and that one ends at 256, inside the group's 258.
QRadioButton* Radio(QGroupBox* Group, const char* Name, const char* Caption, int X, int Y)
{
    auto* r = new QRadioButton(QString::fromLatin1(Caption), Group);
    r->setObjectName(QString::fromLatin1(Name));
    r->setGeometry(X, Y, 124, 20);
    return r;
}

}  // namespace

TvbkResolutionDlg::TvbkResolutionDlg(QWidget* AParent) : QDialog(AParent)
{
    setObjectName(QStringLiteral("vbkResolutionDlg"));
    setWindowTitle(QStringLiteral("Choose resulution"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);

    GBDefault = new QGroupBox(QStringLiteral("Save image as:"), this);
    GBDefault->setObjectName(QStringLiteral("GBDefault"));
    GBDefault->setGeometry(8, 4, 258, 90);
    RBAutomatic = Radio(GBDefault, "RBAutomatic", "Automatic", 8, 20);
    RBTrue = Radio(GBDefault, "RBTrue", "True color (24 bit)", 8, 42);
    RB256 = Radio(GBDefault, "RB256", "256 color (8 bit)", 8, 64);
    RB16 = Radio(GBDefault, "RB16", "16 color (4 bit)", 132, 20);
    RBJpegGray = Radio(GBDefault, "RBJpegGray", "JPEG grayscale", 132, 42);
    RBMono = Radio(GBDefault, "RBMono", "Monochrome (1 bit)", 132, 64);
    RBAutomatic->setChecked(true);

    OKBtn = new QPushButton(QStringLiteral("OK"), this);
    OKBtn->setObjectName(QStringLiteral("OKBtn"));
    OKBtn->setGeometry(274, 10, 60, 25);
    OKBtn->setDefault(true);
    connect(OKBtn, &QPushButton::clicked, this, vbkGuarded(this, [this](bool) { accept(); }));

    GBJPEG = new QGroupBox(QStringLiteral("JPEG-Options:"), this);
    GBJPEG->setObjectName(QStringLiteral("GBJPEG"));
    // Starts at the form's lower edge, y = 101, and so lies outside it until DlgType makes room.
    // The PNG group has the same origin, so the two must not be visible together.
    GBJPEG->setGeometry(8, OptionsTop, 326, 82);
    SBQuality = new QScrollBar(Qt::Horizontal, GBJPEG);
    SBQuality->setObjectName(QStringLiteral("SBQuality"));
    SBQuality->setGeometry(10, 22, 260, 17);
    SBQuality->setRange(1, 100);
    SBQuality->setPageStep(10);
    SBQuality->setValue(90);
    LblValue = new QLabel(QStringLiteral("100"), GBJPEG);
    LblValue->setObjectName(QStringLiteral("LblValue"));
    LblValue->setGeometry(280, 22, 36, 17);
    auto* smallest = new QLabel(QStringLiteral("Smallest size"), GBJPEG);
    smallest->setGeometry(10, 40, 120, 16);
    auto* best = new QLabel(QStringLiteral("Best quality"), GBJPEG);
    best->setGeometry(150, 40, 120, 16);
    best->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    CBPEnc = new QCheckBox(QStringLiteral("Progressive encoding"), GBJPEG);
    CBPEnc->setObjectName(QStringLiteral("CBPEnc"));
    CBPEnc->setGeometry(10, 58, 220, 20);
    connect(SBQuality, &QScrollBar::valueChanged, this, vbkGuarded(this, [this](int) { SBQualityChange(); }));
    GBJPEG->hide();

    GBPNG = new QGroupBox(QStringLiteral("PNG options"), this);
    GBPNG->setObjectName(QStringLiteral("GBPNG"));
    GBPNG->setGeometry(8, OptionsTop, 326, 56);
    auto* levelLabel = new QLabel(QStringLiteral("Compression level:"), GBPNG);
    levelLabel->setGeometry(10, 24, 116, 20);
    EditCompLevel = new QSpinBox(GBPNG);
    EditCompLevel->setObjectName(QStringLiteral("EditCompLevel"));
    EditCompLevel->setGeometry(130, 22, 52, 24);
    EditCompLevel->setRange(0, 9);
    EditCompLevel->setValue(7);
    levelLabel->setBuddy(EditCompLevel);
    CBInterlaced = new QCheckBox(QStringLiteral("Interlaced"), GBPNG);
    CBInterlaced->setObjectName(QStringLiteral("CBInterlaced"));
    CBInterlaced->setGeometry(200, 24, 116, 20);
    GBPNG->hide();

    setFixedSize(ClientWidth, ClientHeight);
}

// RBJpegGray is enabled for 1 alone, RB16 and RBMono for 0 and 2; the other three choices stay
// enabled throughout. A group shown here appears on screen only together with the form.
void TvbkResolutionDlg::DlgType(std::int32_t AType)
{
    QGroupBox* shown = nullptr;
    switch (AType) {
    case 0:
        RBJpegGray->setEnabled(false);
        GBJPEG->hide();
        GBPNG->hide();
        RB16->setEnabled(true);
        RBMono->setEnabled(true);
        break;
    case 1:
        RBJpegGray->setEnabled(true);
        GBJPEG->show();
        GBPNG->hide();
        RB16->setEnabled(false);
        RBMono->setEnabled(false);
        shown = GBJPEG;
        break;
    case 2:
        RBJpegGray->setEnabled(false);
        GBPNG->show();
        GBJPEG->hide();
        RB16->setEnabled(true);
        RBMono->setEnabled(true);
        shown = GBPNG;
        break;
    default:
        return;
    }
    if (shown != nullptr) {
        // The gain is added to the current height, so call DlgType once per dialog. From the
        // starting 101 px, JPEG gives 101 + 82 + 10 = 193 and PNG 101 + 56 + 10 = 167. A plain
        // resize would be held at the old fixed height.
        setFixedSize(width(), height() + shown->height() + 10);
    }
}

TSaveResolution TvbkResolutionDlg::Resolution() const
{
    const std::pair<QRadioButton*, TSaveResolution> order[] = {{RBAutomatic, sAutoMatic}, {RBTrue, sColorTrue},
                                                               {RB256, sColor256},        {RB16, sColor16},
                                                               {RBJpegGray, sJpegGray},   {RBMono, sMonoChrome}};
    // Buttons of one group exclude each other, so the order of this table does not affect the
    // result.
    for (const auto& [radio, value] : order) {
        if (radio->isChecked()) {
            return value;
        }
    }
    return sAutoMatic;
}

void TvbkResolutionDlg::SetResolution(TSaveResolution Value)
{
    QRadioButton* radio = nullptr;
    switch (Value) {
    case sMonoChrome:
        radio = RBMono;
        break;
    case sColor16:
        radio = RB16;
        break;
    case sColor256:
        radio = RB256;
        break;
    case sColorTrue:
        radio = RBTrue;
        break;
    case sJpegGray:
        radio = RBJpegGray;
        break;
    case sAutoMatic:
        radio = RBAutomatic;
        break;
    default:
        break;
    }
    if (radio != nullptr) {
        radio->setChecked(true);
    }
}

std::int32_t TvbkResolutionDlg::Quality() const
{
    return SBQuality->value();
}

void TvbkResolutionDlg::SetQuality(std::int32_t Value)
{
    SBQuality->setValue(Value);
    // The bar signals only a real change, so the label is set here as well: SetQuality(90) on a
    // new form leaves the bar at 90, and without this line the label would keep its starting text.
    // Reading the bar back shows the clamped number, 100 for SetQuality(150).
    LblValue->setText(QString::number(SBQuality->value()));
}

void TvbkResolutionDlg::SBQualityChange()
{
    LblValue->setText(QString::number(SBQuality->value()));
}

bool TvbkResolutionDlg::ProgressiveEncoding() const
{
    return CBPEnc->isChecked();
}

void TvbkResolutionDlg::SetProgressiveEncoding(bool Value)
{
    CBPEnc->setChecked(Value);
}

std::uint8_t TvbkResolutionDlg::InterlaceMethod() const
{
    return CBInterlaced->isChecked() ? 1 : 0;
}

void TvbkResolutionDlg::SetInterlaceMethod(std::uint8_t Value)
{
    // Anything but 1 clears the check, so a 2 written here reads back as 0.
    CBInterlaced->setChecked(Value == 1);
}

std::uint8_t TvbkResolutionDlg::CompressionLevel() const
{
    return static_cast<std::uint8_t>(EditCompLevel->value());
}

void TvbkResolutionDlg::SetCompressionLevel(std::uint8_t Value)
{
    // The spin box limits the value to its range: 12 becomes 9.
    EditCompLevel->setValue(Value);
}
