/*
 * Asks how far a command should reach, with three radio buttons whose texts start with the
 * command's verb. The constructor sets the verb to "Export"; a caller with another command calls
 * SetModeStr before showing the dialog. The answer is read from the public radio buttons.
 */
#include "DExportCompressors.h"

#include "UvbkTranslate.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

TExportCompressorsDlg::TExportCompressorsDlg(QWidget* Owner) : QDialog(Owner)
{
    setObjectName("ExportCompressorsDlg");
    auto* layout = new QVBoxLayout(this);
    auto* bevel = new QFrame(this);
    bevel->setObjectName("Bevel1");
    bevel->setFrameShape(QFrame::StyledPanel);
    bevel->setFrameShadow(QFrame::Sunken);
    auto* choices = new QVBoxLayout(bevel);
    const auto radio = [&](const char* Name) {
        // The shared parent is what makes the buttons exclusive: Qt unticks the others only among
        // radio buttons of the same parent.
        auto* button = new QRadioButton(bevel);
        button->setObjectName(Name);
        choices->addWidget(button);
        return button;
    };
    RBComp = radio("RBComp");
    RBType = radio("RBType");
    RBManufacturer = radio("RBManufacturer");
    RBComp->setChecked(true);
    layout->addWidget(bevel);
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
    connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    // Has to follow the creation of the radio buttons, because SetModeStr writes to all three.
    SetModeStr(vbkTranslate("Export"));
    // A fixed border: the size the texts need.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

// Verb is used as given, so the caller translates it; only the rest is translated here. "Convert"
// gives "Convert selected compressor". The ticks are not touched, so a reused dialog keeps the
// last choice.
void TExportCompressorsDlg::SetModeStr(const QString& Verb)
{
    setWindowTitle(Verb + " " + vbkTranslate("Compressor(s)"));
    RBComp->setText(Verb + " " + vbkTranslate("selected compressor"));
    RBType->setText(Verb + " " + vbkTranslate("all of selected type"));
    RBManufacturer->setText(Verb + " " + vbkTranslate("all from selected manufacturer"));
}
