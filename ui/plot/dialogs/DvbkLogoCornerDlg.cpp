/*
 * Maps a TCorner to one of four radio buttons and back. The constructor builds the controls with
 * none of them checked, SetCorner checks the one for the given value, and GetCorner reads the
 * choice after the dialog has closed. The radio buttons themselves hold the choice, so no separate
 * copy has to be kept in step. OK and Cancel just set the dialog's result, so the caller must look
 * at that before it uses GetCorner.
 */
#include "DvbkLogoCornerDlg.h"

#include "UvbkEventBoundary.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

TvbkLogoCornerDlg::TvbkLogoCornerDlg(QWidget* AParent) : QDialog(AParent)
{
    setObjectName(QStringLiteral("vbkLogoCornerDlg"));
    setWindowTitle(QStringLiteral("Set logo corner"));
    RBUpLeft = new QRadioButton(QStringLiteral("Uppper left corner"), this);
    RBUpLeft->setObjectName(QStringLiteral("RBUpLeft"));
    RBUpRight = new QRadioButton(QStringLiteral("Upper right corner"), this);
    RBUpRight->setObjectName(QStringLiteral("RBUpRight"));
    RBDownLeft = new QRadioButton(QStringLiteral("Lower left corner"), this);
    RBDownLeft->setObjectName(QStringLiteral("RBDownLeft"));
    RBDownRight = new QRadioButton(QStringLiteral("Lower right corner"), this);
    RBDownRight->setObjectName(QStringLiteral("RBDownRight"));
    OKBtn = new QPushButton(QStringLiteral("OK"), this);
    OKBtn->setObjectName(QStringLiteral("OKBtn"));
    OKBtn->setDefault(true);
    CancelBtn = new QPushButton(QStringLiteral("Cancel"), this);
    CancelBtn->setObjectName(QStringLiteral("CancelBtn"));

    // The radios stand where their corners are.
    auto* corners = new QGridLayout();
    corners->addWidget(RBUpLeft, 0, 0);
    corners->addWidget(RBUpRight, 0, 1);
    corners->addWidget(RBDownLeft, 1, 0);
    corners->addWidget(RBDownRight, 1, 1);
    auto* buttons = new QHBoxLayout();
    buttons->addStretch(1);
    buttons->addWidget(OKBtn);
    buttons->addWidget(CancelBtn);
    auto* main = new QVBoxLayout(this);
    main->addLayout(corners);
    main->addStretch(1);
    main->addLayout(buttons);
    resize(302, 107);

    connect(OKBtn, &QPushButton::clicked, this, vbkGuarded(this, [this](bool) { accept(); }));
    connect(CancelBtn, &QPushButton::clicked, this, vbkGuarded(this, [this](bool) { reject(); }));
}

// The four radios have the dialog as their common parent, so Qt's auto-exclusion clears the
// previous choice when another one is checked.
void TvbkLogoCornerDlg::SetCorner(TCorner ACorner)
{
    switch (ACorner) {
        case UpLeft:
            RBUpLeft->setChecked(true);
            break;
        case DownRight:
            RBDownRight->setChecked(true);
            break;
        case UpRight:
            RBUpRight->setChecked(true);
            break;
        // A value outside the four corners also lands on the lower left, the same corner GetCorner
        // falls back to.
        case DownLeft:
        default:
            RBDownLeft->setChecked(true);
            break;
    }
}

TCorner TvbkLogoCornerDlg::GetCorner() const
{
    if (RBUpRight->isChecked()) {
        return UpRight;
    }
    if (RBDownRight->isChecked()) {
        return DownRight;
    }
    if (RBUpLeft->isChecked()) {
        return UpLeft;
    }
    // Reached with the lower left checked, and also with nothing checked when SetCorner was not
    // called.
    return DownLeft;
}
