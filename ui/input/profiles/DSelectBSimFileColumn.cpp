/*
 * Lets the user tick columns and transfers the ticks to the column objects of a file that the
 * caller owns. SetValues lists the columns after construction, the dialog runs, and GetValues then
 * writes the ticks back and returns the two options. The link between a line and a column is the
 * position alone, so the file must stay alive and keep its column order between the two calls.
 */
#include "DSelectBSimFileColumn.h"

#include "CvbkBSimFile.h"
#include "UvbkEventBoundary.h"
#include "UvbkTranslate.h"

#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

namespace {

const int ClientWidth = 420;
const int ClientHeight = 330;

}  // namespace

TSelectBSimFileColumnDlg::TSelectBSimFileColumnDlg(QWidget* AOwner) : QDialog(AOwner)
{
    setObjectName(QStringLiteral("SelectBSimFileColumnDlg"));
    setWindowTitle(vbkTranslate("BSim file setup"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);

    Panel2 = new QWidget(this);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    Panel2->setGeometry(0, 0, ClientWidth, 44);
    LblHeading = new QLabel(vbkTranslate("Select column(s) which contains profile (if multiple columns, result "
                                         "will be the sum of the values):"),
                            Panel2);
    LblHeading->setObjectName(QStringLiteral("LblHeading"));
    LblHeading->setWordWrap(true);
    LblHeading->setGeometry(8, 4, ClientWidth - 16, 36);

    LBColumns = new QListWidget(this);
    LBColumns->setObjectName(QStringLiteral("LBColumns"));
    LBColumns->setGeometry(8, 46, ClientWidth - 16, 188);

    CBRelative = new QCheckBox(vbkTranslate("Profile is relative"), this);
    CBRelative->setObjectName(QStringLiteral("CBRelative"));
    CBRelative->setGeometry(8, 242, ClientWidth - 16, 20);
    // Both options start ticked, so a user who only picks columns gets a relative profile made
    // from absolute values.
    CBRelative->setChecked(true);
    CBAbs = new QCheckBox(vbkTranslate("Use absolute values (negative loads become positive)"), this);
    CBAbs->setObjectName(QStringLiteral("CBAbs"));
    CBAbs->setGeometry(8, 264, ClientWidth - 16, 20);
    CBAbs->setChecked(true);

    OKBtn = new QPushButton(vbkTranslate("OK"), this);
    OKBtn->setObjectName(QStringLiteral("OKBtn"));
    OKBtn->setGeometry(ClientWidth - 176, ClientHeight - 35, 80, 26);
    OKBtn->setDefault(true);
    connect(OKBtn, &QPushButton::clicked, this, vbkGuarded(this, [this](bool) { accept(); }));
    CancelBtn = new QPushButton(vbkTranslate("Cancel"), this);
    CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
    CancelBtn->setGeometry(ClientWidth - 88, ClientHeight - 35, 80, 26);
    connect(CancelBtn, &QPushButton::clicked, this, vbkGuarded(this, [this](bool) { reject(); }));

    setFixedSize(ClientWidth, ClientHeight);
}

void TSelectBSimFileColumnDlg::SetValues(TvbkBSimFile& ABSimFile)
{
    // Only the address is kept, because GetValues has to write the ticks into this same object.
    FBSimFile = &ABSimFile;
    for (int c = 0; c < ABSimFile.Count(); ++c) {
        // Giving the list as parent appends the item at once and makes the list its owner. Line c
        // therefore stands for column c.
        auto* item = new QListWidgetItem(QString::fromStdString(ABSimFile.GetItem(c)->ValueName), LBColumns);
        // Without the user-checkable flag the tick box could not be changed by the user.
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
}

void TSelectBSimFileColumnDlg::GetValues(bool& Relative, bool& AbsValues)
{
    if (FBSimFile != nullptr) {
        // Both counts bound the loop, so neither a missing line nor a missing column is touched.
        // Unticked columns are written too, which clears a selection left from an earlier use of
        // the same file.
        for (int c = 0; c < FBSimFile->Count() && c < LBColumns->count(); ++c) {
            FBSimFile->GetItem(c)->SetSelected(LBColumns->item(c)->checkState() == Qt::Checked);
        }
    }
    Relative = CBRelative->isChecked();
    AbsValues = CBAbs->isChecked();
}
