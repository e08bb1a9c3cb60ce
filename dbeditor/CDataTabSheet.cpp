/*
 * Shows a grid of compressor data with the Te count across and the Tc count down, each set by a
 * spin box. CreateControls must run before the other methods, as they use the widgets it makes.
 * From then on the spin boxes resize the grid, while a paste works the other way round: it sizes
 * the grid from the clipboard table and then sets the spin boxes, with FInternalCall keeping their
 * handlers from resizing it again.
 */
#include "CDataTabSheet.h"

#include "CvbkMessageService.h"
#include "CvbkSortStringGrid.h"
#include "UPastedCompressorText.h"
#include "UvbkEventBoundary.h"
#include "UvbkTranslate.h"
#include "vbkGridUtil.h"

#include <QApplication>
#include <QClipboard>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

TDataTabSheet::TDataTabSheet(QWidget* Owner) : QWidget(Owner)
{
    setObjectName("DataTabSheet");
}

void TDataTabSheet::CreateControls(bool Transcritical)
{
    // The panel marks that the controls exist. A second call does nothing, not even with another
    // Transcritical; SetTranscritical switches an existing sheet.
    if (FPanel != nullptr)
        return;
    // The widgets made here get this sheet or its panel as parent, so Qt deletes them with it and
    // no delete is needed.
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    FPanel = new QWidget(this);
    FPanel->setObjectName("Panel");
    FPanel->setFixedHeight(61);
    auto* top = new QHBoxLayout(FPanel);
    top->setContentsMargins(0, 0, 0, 0);
    FPasteBtn = new QPushButton(vbkTranslate("Paste data (tab separated)"), FPanel);
    FPasteBtn->setObjectName("PasteBtn");
    // 151 is the least width; a longer translated caption widens the button.
    FPasteBtn->setFixedSize(std::max(151, FPasteBtn->sizeHint().width()), 25);
    top->addWidget(FPasteBtn);
    // Label and Edit are references to the member pointers, so the fields are set as each pair is
    // built.
    const auto count = [this, top](const char* LabelName, const char* EditName, QLabel*& Label, QSpinBox*& Edit) {
        Label = new QLabel(FPanel);
        Label->setObjectName(LabelName);
        Label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        Edit = new QSpinBox(FPanel);
        Edit->setObjectName(EditName);
        Edit->setRange(0, 1000000);
        Edit->setValue(0);
        Edit->setFixedWidth(71);
        top->addSpacing(12);
        top->addWidget(Label);
        top->addWidget(Edit);
    };
    count("TeLbl", "EditNTe", FTeLbl, FEditNTe);
    count("TcLbl", "EditNTc", FTcLbl, FEditNTc);
    top->addStretch(1);
    layout->addWidget(FPanel);
    FSGData = new TvbkSortStringGrid(this);
    FSGData->setObjectName("SGData");
    // Without fixed columns or rows the headings are ordinary cells, which can be edited and
    // pasted over like the data.
    FSGData->SetFixedCols(0);
    FSGData->SetFixedRows(0);
    FSGData->SetColCount(1);
    FSGData->SetRowCount(1);
    FSGData->SetFlat(true);
    TvbkGridOptions options = FSGData->Options();
    options.Include(goVertLine);
    options.Include(goHorzLine);
    options.Include(goRangeSelect);
    options.Include(goEditing);
    options.Include(goAlwaysShowEditor);
    FSGData->SetOptions(options);
    // Sorting would move rows away from the order in which the table was entered.
    FSGData->SetSortOnColumnClick(false);
    layout->addWidget(FSGData, 1);
    FMemoPaste = new QPlainTextEdit(this);
    FMemoPaste->setObjectName("MemoPaste");
    FMemoPaste->setLineWrapMode(QPlainTextEdit::NoWrap);
    FMemoPaste->setVisible(false);
    // Writes to both labels and the grid, so it can run only after all three exist.
    SetTranscritical(Transcritical);
    FSGData->SetCells(0, 0, Transcritical ? "Pgc/Pe" : "Tc/Te");
    // Connected last, so the starting values set above do not trigger the handlers.
    connect(FPasteBtn, &QPushButton::clicked, this, vbkGuarded(this, [this](auto&&...) { PasteBtnClick(); }));
    connect(FEditNTe, &QSpinBox::valueChanged, this, vbkGuarded(this, [this](auto&&...) { NTeChange(); }));
    connect(FEditNTc, &QSpinBox::valueChanged, this, vbkGuarded(this, [this](auto&&...) { NTcChange(); }));
}

void TDataTabSheet::SetTranscritical(bool Transcritical)
{
    FTeLbl->setText(Transcritical ? vbkTranslate("Number of evaporation pressures:")
                                  : vbkTranslate("Number of evaporation temperatures:"));
    FTcLbl->setText(Transcritical ? vbkTranslate("Number of gas cooler pressures:")
                                  : vbkTranslate("Number of condensation temperatures:"));
    FSGData->SetCells(0, 0, Transcritical ? "Pgc/Te" : "Tc/Te");
}

void TDataTabSheet::NTeChange()
{
    // One column more than the count, because column 0 holds the row headings: 5 evaporation
    // values give 6 columns. NTcChange does the same for rows.
    if (!FInternalCall)
        FSGData->SetColCount(FEditNTe->value() + 1);
}

void TDataTabSheet::NTcChange()
{
    if (!FInternalCall)
        FSGData->SetRowCount(FEditNTc->value() + 1);
}

void TDataTabSheet::PasteBtnClick()
{
    FMemoPaste->setPlainText(QApplication::clipboard()->text());
    TPastedTable table;
    // Splitting comes before any change to the grid, so a table that is too large leaves the cells
    // and both counts as they were.
    if (!SplitPastedTable(FMemoPaste->toPlainText().toStdString(), table)) {
        vbkShowError(this, vbkTranslate("The pasted table has more than %1 rows or columns")
                               .arg(static_cast<int>(MaxPastedTableSize)));
        return;
    }
    // Clears over the old size, which has to happen before the grid shrinks to one cell and the
    // bounds of these loops with it.
    for (int c = 0; c < FSGData->ColCount(); ++c)
        for (int r = 0; r < FSGData->RowCount(); ++r)
            FSGData->SetCells(c, r, "");
    FSGData->SetColCount(1);
    FSGData->SetRowCount(1);
    // The grid keeps at least one row and one column, so an empty table leaves a single cell and
    // sets both counts to 0.
    const int rows = static_cast<int>(std::max<std::size_t>(1, table.RowCount()));
    const int cols = static_cast<int>(std::max<std::size_t>(1, table.ColCount()));
    FSGData->SetRowCount(rows);
    FSGData->SetColCount(cols);
    for (std::size_t r = 0; r < table.RowCount(); ++r)
        for (std::size_t c = 0; c < table.ColCount(); ++c)
            FSGData->SetCells(static_cast<int>(c), static_cast<int>(r), table.Cells[r][c]);
    // The counts leave out the heading row and column: a table of 6 rows and 5 columns gives 4 for
    // Te and 5 for Tc. The flag covers both setValue calls, since each emits valueChanged when its
    // number differs.
    FInternalCall = true;
    FEditNTe->setValue(cols - 1);
    FEditNTc->setValue(rows - 1);
    FInternalCall = false;
    FSGData->SetCells(0, 0, "Tc/Te");
    AutoSizeGridColumns(*FSGData, false);
}
