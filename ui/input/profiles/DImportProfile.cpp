/*
 * Builds the controls of a small fixed-size dialog and leaves every decision to its caller. All
 * controls are created and placed by fixed coordinates in the constructor, and the two buttons
 * only end the dialog as accepted or rejected. No result is computed here, so the caller has to
 * read the radio buttons and the interval fields itself while the dialog object still exists.
 */
#include "DImportProfile.h"

#include "CvbkNumInp.h"
#include "UvbkEventBoundary.h"
#include "UvbkTranslate.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace {

// All positions below are worked out from these two numbers. The OK button starts at 330 - 176 =
// 154 and is 80 wide, which leaves 8 pixels before Cancel at 242.
const int ClientWidth = 330;
const int ClientHeight = 170;

}  // namespace

TImportProfileDlg::TImportProfileDlg(QWidget* AOwner) : QDialog(AOwner)
{
    setObjectName(QStringLiteral("ImportProfileDlg"));
    setWindowTitle(vbkTranslate("Import Profile"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);

    PanelInterval = new QWidget(this);
    PanelInterval->setObjectName(QStringLiteral("PanelInterval"));
    PanelInterval->setGeometry(0, 0, ClientWidth, 40);
    Label3 = new QLabel(vbkTranslate("Time interval between values:"), PanelInterval);
    Label3->setObjectName(QStringLiteral("Label3"));
    Label3->setGeometry(8, 10, 170, 22);
    EditInterval = new TvbkNumInp(PanelInterval);
    EditInterval->setObjectName(QStringLiteral("EditInterval"));
    EditInterval->setGeometry(182, 10, 64, 22);
    EditInterval->SetDataType(dtLongint);
    EditInterval->SetValidate(vaMessage);
    EditInterval->SetMax(2147483647.0);
    // With a lower bound of 1 an interval of zero, which would put all values at the same time, is
    // out of range.
    EditInterval->SetMin(1);
    EditInterval->SetValue(15);
    Label3->setBuddy(EditInterval);
    CBIntervalUnit = new QComboBox(PanelInterval);
    CBIntervalUnit->setObjectName(QStringLiteral("CBIntervalUnit"));
    CBIntervalUnit->setGeometry(252, 10, 70, 22);
    // These units are only a first filling; a caller that clears the box has to translate the
    // chosen text back to a unit itself.
    for (const char* unit : {"Sec", "Min", "Hour", "Day", "Week", "Month"}) {
        CBIntervalUnit->addItem(vbkTranslate(unit));
    }
    CBIntervalUnit->setCurrentIndex(0);

    auto* format = new QGroupBox(this);
    format->setObjectName(QStringLiteral("GBFormat"));
    format->setGeometry(8, 44, ClientWidth - 16, 74);
    RBPlain = new QRadioButton(vbkTranslate("File is plain text-file"), format);
    RBPlain->setObjectName(QStringLiteral("RBPlain"));
    RBPlain->setGeometry(10, 14, ClientWidth - 40, 22);
    // Radio buttons with the same parent exclude each other, so exactly one format is chosen from
    // the start on.
    RBPlain->setChecked(true);
    RBExcel = new QRadioButton(vbkTranslate("File is csv-file exported from Excel"), format);
    RBExcel->setObjectName(QStringLiteral("RBExcel"));
    RBExcel->setGeometry(10, 42, ClientWidth - 40, 22);

    OKBtn = new QPushButton(vbkTranslate("OK"), this);
    OKBtn->setObjectName(QStringLiteral("OKBtn"));
    OKBtn->setGeometry(ClientWidth - 176, ClientHeight - 38, 80, 26);
    OKBtn->setDefault(true);
    connect(OKBtn, &QPushButton::clicked, this, vbkGuarded(this, [this](bool) { accept(); }));
    CancelBtn = new QPushButton(vbkTranslate("Cancel"), this);
    CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
    CancelBtn->setGeometry(ClientWidth - 88, ClientHeight - 38, 80, 26);
    connect(CancelBtn, &QPushButton::clicked, this, vbkGuarded(this, [this](bool) { reject(); }));

    setFixedSize(ClientWidth, ClientHeight);
}
