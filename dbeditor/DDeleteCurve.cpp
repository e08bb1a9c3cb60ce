/*
 * Offers curves for deletion as a list of check boxes but deletes nothing itself. SetCompressors
 * rebuilds the list, and Checked then reports the tick of a row, whose index equals the position
 * in the list passed in.
 */
#include "DDeleteCurve.h"

#include "UvbkTranslate.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

TDeleteCurveDlg::TDeleteCurveDlg(QWidget* AOwner) : QDialog(AOwner)
{
    setObjectName("DeleteCurveDlg");
    setWindowTitle(vbkTranslate("Delete Curve"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(vbkTranslate("Select curves to delete:"), this));
    CLBCurves = new QListWidget(this);
    CLBCurves->setObjectName("CLBCurves");
    CLBCurves->setMinimumSize(320, 180);
    layout->addWidget(CLBCurves, 1);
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
}

void TDeleteCurveDlg::SetCompressors(const TvbkAddedCompressorList& Compressors)
{
    // Deletes the old items along with their ticks, so no choice carries over from an earlier use.
    CLBCurves->clear();
    for (const auto& added : Compressors) {
        // Passing the list as parent appends the item and makes the list its owner.
        auto* item = new QListWidgetItem(QString::fromStdString(added->CompName), CLBCurves);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        // Needed even for unticked items: Qt draws a check box only once a check state has been
        // set.
        item->setCheckState(Qt::Unchecked);
        // A plain pointer without ownership, valid only as long as the compressor list keeps this
        // entry.
        item->setData(Qt::UserRole, QVariant::fromValue(static_cast<void*>(added.get())));
    }
}

bool TDeleteCurveDlg::Checked(int Index) const
{
    // item() returns null for an index outside the list, which counts as not ticked.
    const QListWidgetItem* item = CLBCurves->item(Index);
    return item != nullptr && item->checkState() == Qt::Checked;
}
