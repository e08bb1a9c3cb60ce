/*
 * Lets the user edit a compressor's capacity steps in a two-column grid. SetCapSteps loads the
 * grid before the dialog is shown, and GetCapSteps writes it back into the caller's vector. The
 * grid is the only storage in between, so after Cancel the caller's vector is unchanged unless
 * GetCapSteps is called.
 */
#include "DDefCapSteps.h"

#include "CvbkItemGrid.h"
#include "UvbkTranslate.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <string>

TDefCapStepsDlg::TDefCapStepsDlg(QWidget* Owner) : QDialog(Owner)
{
    setObjectName("DefCapStepsDlg");
    setWindowTitle(vbkTranslate("Define capacity steps"));
    auto* layout = new QVBoxLayout(this);
    IGCapSteps = new TvbkItemGrid(this);
    IGCapSteps->setObjectName("IGCapSteps");
    IGCapSteps->SetColumnKindsStream({0, 0, 0, static_cast<int>(ckFloatEdit), 0, 0});
    IGCapSteps->SetColCount(2);
    IGCapSteps->SetRowCount(2);
    IGCapSteps->SetFixedCols(1);
    IGCapSteps->SetFixedRows(1);
    IGCapSteps->SetDefaultDrawing(true);
    IGCapSteps->SetEnterDirection(edDown);
    layout->addWidget(IGCapSteps, 1);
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
    resize(260, 320);
}

void TDefCapStepsDlg::SetCapSteps(const std::vector<double>& CapSteps)
{
    // The size is cast to int before the subtraction; an unsigned 0 - 1 would wrap to a huge
    // number. Four entries give 3 steps, while an empty vector or one with only the off step still
    // gives one row.
    const int n = std::max<int>(1, static_cast<int>(CapSteps.size()) - 1);
    IGCapSteps->SetRowCount(n + 1);
    IGCapSteps->SetCells(0, 0, vbkTranslate("Step").toStdString());
    IGCapSteps->SetCells(1, 0, vbkTranslate("Capacity %").toStdString());
    for (int i = 1; i <= n; ++i) {
        IGCapSteps->SetCells(0, i, std::to_string(i));
        // The fallback of 0.0 applies only to that one forced row.
        IGCapSteps->SetFloatValue(1, i, static_cast<std::size_t>(i) < CapSteps.size() ? CapSteps[static_cast<std::size_t>(i)] : 0.0);
    }
    IGCapSteps->AutosizeCols();
}

void TDefCapStepsDlg::GetCapSteps(std::vector<double>& CapSteps) const
{
    // The vector is never resized: entries beyond the grid's rows keep their values, and an empty
    // vector stays empty.
    for (int i = 1; i < IGCapSteps->RowCount() && static_cast<std::size_t>(i) < CapSteps.size(); ++i)
        CapSteps[static_cast<std::size_t>(i)] = IGCapSteps->FloatValue(1, i);
}
