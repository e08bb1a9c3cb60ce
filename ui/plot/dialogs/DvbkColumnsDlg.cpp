/*
 * Asks for two column numbers between 1 and the number of columns. SetColumns has to run first: it
 * fills both lists, presets a choice and stores the count in MaxCol, which GetColumns uses as its
 * upper limit. GetColumns reads the shown text and not the list index, so picked and typed entries
 * take the same path. OK merely closes the dialog; a number out of range is pulled into it on
 * reading, without a message.
 */
#include "DvbkColumnsDlg.h"

#include "UvbkEventBoundary.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStringListModel>

#include <algorithm>

TvbkColumnsDlg::TvbkColumnsDlg(QWidget* AParent) : QDialog(AParent)
{
    setObjectName(QStringLiteral("vbkColumnsDlg"));
    setWindowTitle(QStringLiteral("Select columns"));
    LabelHead = new QLabel(this);
    LabelHead->setObjectName(QStringLiteral("LabelHead"));
    auto* select = new QLabel(QStringLiteral("select X and Y column :"), this);
    auto* xLabel = new QLabel(QStringLiteral("X column:"), this);
    XColumn = new QComboBox(this);
    XColumn->setObjectName(QStringLiteral("XColumn"));
    XColumn->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    XColumn->setMinimumContentsLength(6);
    xLabel->setBuddy(XColumn);
    auto* yLabel = new QLabel(QStringLiteral("Y column:"), this);
    YColumn = new QComboBox(this);
    YColumn->setObjectName(QStringLiteral("YColumn"));
    YColumn->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    YColumn->setMinimumContentsLength(6);
    YColumn->setEditable(true);
    // With the default policy, Enter on a typed number would add it to the list as a new entry.
    YColumn->setInsertPolicy(QComboBox::NoInsert);
    yLabel->setBuddy(YColumn);
    OKBtn = new QPushButton(QStringLiteral("OK"), this);
    OKBtn->setObjectName(QStringLiteral("OKBtn"));
    OKBtn->setDefault(true);

    auto* grid = new QGridLayout(this);
    grid->addWidget(LabelHead, 0, 0, 1, 2);
    grid->addWidget(select, 1, 0, 1, 2);
    grid->addWidget(xLabel, 2, 0);
    grid->addWidget(XColumn, 2, 1);
    grid->addWidget(yLabel, 3, 0);
    grid->addWidget(YColumn, 3, 1);
    grid->addWidget(OKBtn, 4, 1);
    resize(195, 126);
    connect(OKBtn, &QPushButton::clicked, this, vbkGuarded(this, [this](bool) { accept(); }));
}

void TvbkColumnsDlg::SetColumns(std::int32_t MCol)
{
    XColumn->clear();
    YColumn->clear();
    MaxCol = MCol;
    QStringList items;
    for (std::int32_t i = 1; i <= MCol; ++i) {
        items << QString::number(i);
    }
    // One model per list: a file of many thousand columns fills them at once.
    XColumn->setModel(new QStringListModel(items, XColumn));
    YColumn->setModel(new QStringListModel(items, YColumn));
    // setModel selects the first entry by itself, so for a single column the selection is taken
    // away explicitly. Both texts are then empty and GetColumns gives 1 for X and Y.
    if (MaxCol > 1) {
        XColumn->setCurrentIndex(0);
        YColumn->setCurrentIndex(1);
    } else {
        XColumn->setCurrentIndex(-1);
        YColumn->setCurrentIndex(-1);
        YColumn->setEditText(QString());
    }
    LabelHead->setText(QStringLiteral("There are ") + QString::number(MCol) + QStringLiteral(" columns in the file"));
}

void TvbkColumnsDlg::GetColumns(std::int32_t& Col1, std::int32_t& Col2) const
{
    auto read = [this](const QComboBox* Box) {
        bool ok = false;
        const long long v = Box->currentText().trimmed().toLongLong(&ok);
        std::int64_t col = ok ? v : 1;
        // The lower limit comes last, so the result is at least 1 even while MaxCol is still 0.
        // With 5 columns, 9 gives 5 and -3 gives 1.
        col = std::min<std::int64_t>(col, MaxCol);
        return static_cast<std::int32_t>(std::max<std::int64_t>(col, 1));
    };
    Col1 = read(XColumn);
    Col2 = read(YColumn);
}
