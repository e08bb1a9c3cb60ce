/*
 * Holds a colour button with a popup palette, the preferences dialog that uses two of them, and
 * the main window's command that runs the dialog. The colours travel by copy: the command loads
 * them into the buttons, and takes them back only when the dialog was accepted. The motor
 * efficiency goes another way, straight from the edit into the standard values while the dialog is
 * open. The edit and the spin box beside it follow each other, and FInternalCall keeps one's
 * update from coming back as a change of the other.
 */
#include "DPreferences.h"

#include "CvbkNumInp.h"
#include "MVardel.h"
#include "UvbkEventBoundary.h"
#include "UvbkPlatformColors.h"
#include "UvbkTranslate.h"
#include "Zav.Compressor.StandardDimValues.h"

#include <QColorDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// Paints the 24 x 14 icon of a colour. A one pixel outline reaches one pixel further than the size
// given to drawRect, so 23 x 13 fills the pixmap to its edges. None ignores Color and gives a
// white box with a diagonal line.
QIcon Swatch(TColor Color, bool None = false)
{
    QPixmap pixmap(24, 14);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setPen(Qt::black);
    if (None) {
        painter.setBrush(Qt::white);
        painter.drawRect(0, 0, 23, 13);
        painter.drawLine(0, 13, 23, 0);
    } else {
        painter.setBrush(vbkToQColor(Color));
        painter.drawRect(0, 0, 23, 13);
    }
    return QIcon(pixmap);
}

}  // namespace

TvbkColorButton::TvbkColorButton(QWidget* Parent) : QToolButton(Parent), FMenu(new QMenu(this))
{
    setPopupMode(QToolButton::InstantPopup);
    setMenu(FMenu);
    setMinimumWidth(90);
    NoColorAction = FMenu->addAction(Swatch(0, true), vbkTranslate("No Color"));
    NoColorAction->setToolTip(vbkTranslate("No Color"));
    AutomaticAction = FMenu->addAction(vbkTranslate("Automatic"));
    AutomaticAction->setToolTip(vbkTranslate("Automatic"));
    FMenu->addSeparator();
    static const TColor palette[] = {0x000000, 0x000080, 0x008000, 0x008080, 0x800000, 0x800080, 0x808000,
                                     0x808080, 0xC0C0C0, 0x0000FF, 0x00FF00, 0x00FFFF, 0xFF0000, 0xFF00FF,
                                     0xFFFF00, 0xFFFFFF};
    for (TColor c : palette) {
        QAction* action = FMenu->addAction(Swatch(c), QString());
        // The colour is captured by value, since the loop variable is gone by the time the entry
        // is clicked.
        connect(action, &QAction::triggered, this, vbkGuarded(this, [this, c](auto&&...) { SetColor(c); }));
    }
    FMenu->addSeparator();
    OtherColorsAction = FMenu->addAction(vbkTranslate("Other Colors..."));
    OtherColorsAction->setToolTip(vbkTranslate("Other Colors..."));
    connect(NoColorAction, &QAction::triggered, this, vbkGuarded(this, [this](auto&&...) { SetColor(clNone); }));
    // DefaultColor is read at the click, so a value the owner assigns after construction still
    // counts.
    connect(AutomaticAction, &QAction::triggered, this,
            vbkGuarded(this, [this](auto&&...) { SetColor(DefaultColor); }));
    // The handler, if set, gets a copy of the present colour to change and returns whether to take
    // it. Otherwise the Qt dialog is asked, which returns an invalid colour when cancelled; the
    // button then keeps its colour.
    connect(OtherColorsAction, &QAction::triggered, this, vbkGuarded(this, [this](auto&&...) {
                TColor color = FColor;
                bool chosen = false;
                if (OnOtherColor) {
                    chosen = OnOtherColor(color);
                } else {
                    const QColor picked = QColorDialog::getColor(vbkToQColor(FColor), this);
                    chosen = picked.isValid();
                    if (chosen)
                        color = vbkFromQColor(picked);
                }
                if (chosen)
                    SetColor(color);
            }));
    SetColor(0);
}

void TvbkColorButton::SetColor(TColor Value)
{
    // The class has no signal for a change, so the owner reads Color() when it needs the result.
    FColor = Value;
    setIcon(Swatch(Value, Value == clNone));
    setIconSize(QSize(24, 14));
}

TPreferencesDlg::TPreferencesDlg(QWidget* Owner) : QDialog(Owner)
{
    setObjectName("PreferencesDlg");
    setWindowTitle(vbkTranslate("Preferences"));
    auto* layout = new QVBoxLayout(this);
    PageControl = new QTabWidget(this);
    PageControl->setObjectName("PageControl");

    auto* colors = new QWidget(PageControl);
    auto* colorGrid = new QGridLayout(colors);
    colorGrid->addWidget(new QLabel(vbkTranslate("Discontinued compressor:"), colors), 0, 0);
    CBDisconColor = new TvbkColorButton(colors);
    CBDisconColor->setObjectName("CBDisconColor");
    colorGrid->addWidget(CBDisconColor, 0, 1);
    colorGrid->addWidget(new QLabel(vbkTranslate("User compressor:"), colors), 1, 0);
    CBUserColor = new TvbkColorButton(colors);
    CBUserColor->setObjectName("CBUserColor");
    colorGrid->addWidget(CBUserColor, 1, 1);
    colorGrid->setRowStretch(2, 1);
    colorGrid->setColumnStretch(2, 1);

    auto* calculation = new QWidget(PageControl);
    auto* calcLayout = new QVBoxLayout(calculation);
    auto* open = new QGroupBox(vbkTranslate("Open compressors:"), calculation);
    auto* openLayout = new QHBoxLayout(open);
    openLayout->addWidget(new QLabel(vbkTranslate("Motor efficiency [%]:"), open));
    EditEtaMotor = new TvbkNumInp(open);
    EditEtaMotor->setObjectName("EditEtaMotor");
    EditEtaMotor->SetDecimals(2);
    EditEtaMotor->SetMax(100);
    EditEtaMotor->SetValue(90);
    EditEtaMotor->setFixedWidth(70);
    openLayout->addWidget(EditEtaMotor);
    UpDown1 = new QSpinBox(open);
    UpDown1->setObjectName("UpDown1");
    UpDown1->setRange(0, 100);
    UpDown1->setValue(90);
    // This narrow, the spin box serves as the arrows of the edit, which shows the value.
    UpDown1->setFixedWidth(20);
    openLayout->addWidget(UpDown1);
    openLayout->addStretch(1);
    calcLayout->addWidget(open);
    calcLayout->addStretch(1);

    PageControl->addTab(calculation, vbkTranslate("Calculation"));
    PageControl->addTab(colors, vbkTranslate("Colors"));
    // Pages count from 0, so the dialog first opens on Colors.
    PageControl->setCurrentIndex(1);
    layout->addWidget(PageControl, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    OKBtn = new QPushButton(vbkTranslate("OK"), this);
    OKBtn->setObjectName("OKBtn");
    OKBtn->setDefault(true);
    CancelBtn = new QPushButton(vbkTranslate("Cancel"), this);
    CancelBtn->setObjectName("CancelBtn");
    buttons->addWidget(OKBtn);
    buttons->addWidget(CancelBtn);
    layout->addLayout(buttons);
    connect(OKBtn, &QPushButton::clicked, this, vbkGuarded(this, [this](auto&&...) { accept(); }));
    connect(CancelBtn, &QPushButton::clicked, this, vbkGuarded(this, [this](auto&&...) { reject(); }));
    // Connected after both fields got their 90, so building the dialog does not write to the
    // standard values.
    connect(EditEtaMotor, &QLineEdit::textChanged, this,
            vbkGuarded(this, [this](auto&&...) { EditEtaMotorChange(); }));
    // The flag is up while the edit is set, so the edit's own change signal does not set the spin
    // box again. EditEtaMotorChange is then called directly, which stores the value even if the
    // text stayed the same and no signal came.
    connect(UpDown1, &QSpinBox::valueChanged, this, vbkGuarded(this, [this](int Value) {
                if (FInternalCall)
                    return;
                FInternalCall = true;
                EditEtaMotor->SetValue(Value);
                FInternalCall = false;
                EditEtaMotorChange();
            }));
    resize(360, 200);
}

void TPreferencesDlg::EditEtaMotorChange()
{
    // Stores the percentage as a fraction and passes the rounded number to the spin box. Typing
    // 87.5 stores 0.875 and sets the spin box to 88; the flag stops that 88 from being written
    // back over the 87.5 in the edit.
    const double value = EditEtaMotor->Value();
    SetStandardDimValue(3, value / 100.0);
    if (!FInternalCall) {
        FInternalCall = true;
        UpDown1->setValue(static_cast<int>(std::lround(value)));
        FInternalCall = false;
    }
}

void TMainVardel::OptionsPreferencesCmdExecute()
{
    // The cast is not checked: FPreferencesDlg must already point to a TPreferencesDlg.
    auto* dialog = static_cast<TPreferencesDlg*>(FPreferencesDlg);
    // Loading the buttons before each run discards colours picked in an earlier run that was
    // cancelled.
    dialog->CBDisconColor->SetColor(FDiscontinuedCompColor);
    dialog->CBUserColor->SetColor(FUserCompColor);
    if (dialog->exec() != QDialog::Accepted)
        return;
    FDiscontinuedCompColor = dialog->CBDisconColor->Color();
    FUserCompColor = dialog->CBUserColor->Color();
    // Comes after both colours are stored, so the refill runs with the new values.
    FillCompressorTree("");
}
