/*
 * Counts the compressors of each manufacturer by origin and shows the counts in a grid, with the
 * sums in read-only edits below. The constructor builds only the empty widgets; SetCompressors
 * fills them in one pass over the list and can be called again for fresh figures. The dialog keeps
 * no reference to the list, so later changes to the database do not show until the next call.
 */
#include "DDatabaseStats.h"

#include "CvbkGrids.h"
#include "UvbkTranslate.h"
#include "Zav.Compressor.Polynomial.h"
#include "vbkGridUtil.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <string>

TDatabaseStatsDlg::TDatabaseStatsDlg(QWidget* AOwner) : QDialog(AOwner)
{
    setObjectName("DatabaseStatsDlg");
    setWindowTitle(vbkTranslate("Database statistics"));
    auto* layout = new QVBoxLayout(this);
    SGStats = new TvbkStringGrid(this);
    SGStats->setObjectName("SGStats");
    SGStats->SetColCount(4);
    SGStats->SetRowCount(2);
    SGStats->SetFixedCols(0);
    SGStats->SetFixedRows(1);
    SGStats->setMinimumSize(520, 300);
    layout->addWidget(SGStats, 1);

    auto* totals = new QGridLayout;
    // Adds one caption and edit pair in the given row and returns the edit for the matching
    // member. It captures the totals pointer by value and is used only inside this constructor.
    const auto total = [this, totals](int Row, const char* Name, const char* Caption) {
        totals->addWidget(new QLabel(vbkTranslate(Caption), this), Row, 0);
        auto* edit = new QLineEdit(this);
        edit->setObjectName(Name);
        edit->setReadOnly(true);
        edit->setFixedWidth(80);
        totals->addWidget(edit, Row, 1);
        return edit;
    };
    EditStandardComps = total(0, "EditStandardComps", "Total number of standard compressors:");
    EditUserComps = total(1, "EditUserComps", "Total number of user compressors:");
    EditTotalComps = total(2, "EditTotalComps", "Total number of compressors:");
    totals->setColumnStretch(2, 1);
    layout->addLayout(totals);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    OKBtn = new QPushButton(vbkTranslate("OK"), this);
    OKBtn->setObjectName("OKBtn");
    OKBtn->setDefault(true);
    buttons->addWidget(OKBtn);
    layout->addLayout(buttons);
    connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
}

void TDatabaseStatsDlg::SetCompressors(const TvbkManufacturerList& AManList)
{
    SGStats->Clear();
    SGStats->SetColCount(4);
    // One row for the headers plus one per manufacturer, so 12 manufacturers give 13 rows. The
    // minimum of 2 leaves one blank row under the headers when the list is empty.
    SGStats->SetRowCount(std::max(AManList.Count() + 1, 2));
    SGStats->SetFixedRows(1);
    const char* const headers[] = {"Manufacturer", "Standard compressors", "User compressors",
                                   "Total compressors"};
    for (int c = 0; c < 4; ++c)
        SGStats->SetCells(c, 0, vbkTranslate(headers[c]).toStdString());
    int standardTotal = 0;
    int userTotal = 0;
    for (int m = 0; m < AManList.Count(); ++m) {
        int standard = 0;
        int user = 0;
        // A manufacturer without a compressor list still gets its row, with three zeros.
        if (const TvbkCompressorPolynomialList* comps = AManList.GetCompressors(m))
            for (int i = 0; i < comps->Count(); ++i)
                ++(comps->GetItem(i)->UserComp() ? user : standard);
        const int row = m + 1;
        SGStats->SetCells(0, row, AManList.Strings(m));
        SGStats->SetCells(1, row, std::to_string(standard));
        SGStats->SetCells(2, row, std::to_string(user));
        SGStats->SetCells(3, row, std::to_string(standard + user));
        standardTotal += standard;
        userTotal += user;
    }
    EditStandardComps->setText(QString::number(standardTotal));
    EditUserComps->setText(QString::number(userTotal));
    EditTotalComps->setText(QString::number(standardTotal + userTotal));
    // Comes last because the widths depend on the cell texts.
    AutoSizeGridColumns(*SGStats, false);
}
