/*
 * Shows condition set names as a check list and gives back the positions of the ticked ones:
 * SetNames fills the list before the dialog runs, and Ticked reads it afterwards.
 */
#include "DExportConditionSets.h"

#include "UvbkEventBoundary.h"
#include "UvbkTranslate.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

TExportConditionSetsDlg::TExportConditionSetsDlg(QWidget* AOwner) : QDialog(AOwner)
{
    setObjectName(QStringLiteral("ExportConditionSetsDlg"));
    setWindowTitle(vbkTranslate("Export design condition sets"));
    auto* main = new QVBoxLayout(this);
    LBConditions = new QListWidget(this);
    LBConditions->setObjectName(QStringLiteral("LBConditions"));
    main->addWidget(LBConditions, 1);
    auto* buttons = new QHBoxLayout();
    buttons->addStretch(1);
    OKBtn = new QPushButton(vbkTranslate("OK"), this);
    OKBtn->setObjectName(QStringLiteral("OKBtn"));
    OKBtn->setDefault(true);
    CancelBtn = new QPushButton(vbkTranslate("Cancel"), this);
    CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
    // With autoDefault off, Enter on the focused Cancel button goes to the default button, OK.
    CancelBtn->setAutoDefault(false);
    buttons->addWidget(OKBtn);
    buttons->addWidget(CancelBtn);
    main->addLayout(buttons);
    connect(OKBtn, &QPushButton::clicked, this, vbkGuarded(this, [this](bool) { accept(); }));
    connect(CancelBtn, &QPushButton::clicked, this, vbkGuarded(this, [this](bool) { reject(); }));
    resize(300, 360);
}

void TExportConditionSetsDlg::SetNames(const std::vector<std::string>& ANames)
{
    // Clearing first lets a second call replace the names.
    LBConditions->clear();
    for (const std::string& name : ANames) {
        auto* item = new QListWidgetItem(QString::fromStdString(name), LBConditions);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        // Needed even for an unticked line, since Qt draws a check box only for an item that has a
        // check state.
        item->setCheckState(Qt::Unchecked);
    }
}

// Positions count from 0 in the order given to SetNames, so the caller can use them as indexes
// into its own names.
std::vector<int> TExportConditionSetsDlg::Ticked() const
{
    std::vector<int> ticked;
    for (int i = 0; i < LBConditions->count(); ++i) {
        if (LBConditions->item(i)->checkState() == Qt::Checked) {
            ticked.push_back(i);
        }
    }
    return ticked;
}
