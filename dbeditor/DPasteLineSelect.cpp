/*
 * Builds the dialog in code and shows a vector of text lines as list rows, one row for one line in
 * the same order, so a row number is also an index into the caller's vector. The caller runs
 * AddLines, then the dialog, then reads SelectedLine and the two check boxes. OK and Cancel just
 * close the dialog, so the result of the run decides whether the selection counts.
 */
#include "DPasteLineSelect.h"

#include "UvbkTranslate.h"
#include "vbkListUtil.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

TPasteLineSelectDlg::TPasteLineSelectDlg(QWidget* Owner) : QDialog(Owner)
{
    setObjectName("PasteLineSelectDlg");
    setWindowTitle(vbkTranslate("Paste polynomial"));
    auto* layout = new QVBoxLayout(this);
    Label1 = new QLabel(vbkTranslate("Select line which contains polynomial coefficients:"), this);
    Label1->setObjectName("Label1");
    layout->addWidget(Label1);
    LBPolyLines = new QListWidget(this);
    LBPolyLines->setObjectName("LBPolyLines");
    LBPolyLines->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    layout->addWidget(LBPolyLines, 1);
    CBDegF = new QCheckBox(vbkTranslate("Coefficients based on Te and Tc in °F"), this);
    CBDegF->setObjectName("CBDegF");
    CBBTU = new QCheckBox(vbkTranslate("Polynomial result in [BTU/h]"), this);
    CBBTU->setObjectName("CBBTU");
    layout->addWidget(CBDegF);
    layout->addWidget(CBBTU);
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
    resize(560, 320);
    connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
}

void TPasteLineSelectDlg::AddLines(const std::vector<std::string>& Lines)
{
    // Rows of an earlier paste go first; the check boxes are not touched here and keep their
    // state.
    LBPolyLines->clear();
    // A copy, because the tabs are replaced in place and the caller's strings must stay as they
    // are.
    for (std::string line : Lines) {
        for (char& c : line)
            if (c == '\t')
                c = ' ';
        LBPolyLines->addItem(QString::fromStdString(line));
    }
    FitListBoxHorzExtent(*LBPolyLines, true);
    // An empty vector leaves no current row, and SelectedLine then gives -1.
    if (LBPolyLines->count() > 0)
        LBPolyLines->setCurrentRow(0);
}

int TPasteLineSelectDlg::SelectedLine() const
{
    return LBPolyLines->currentRow();
}
