/*
 * Shows how a candidate compressor differs from the one it would be merged into. AddCandidate adds
 * a list line that carries a pointer to its merge record. Selecting a line runs ShowDifferences,
 * which follows that pointer, has CompareCompressors produce the rows and fills the grid, the
 * largest deviation and, where there is one, a message. The dialog only displays the comparison:
 * it does not change the merge record or either compressor.
 */
#include "DCompDiff.h"

#include "CvbkGrids.h"
#include "CvbkMessageService.h"
#include "UCompDiff.h"
#include "UCompMerge.h"
#include "UvbkEventBoundary.h"
#include "UvbkTranslate.h"
#include "vbkGridUtil.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSplitter>
#include <QVBoxLayout>

namespace {

constexpr int MergeRole = Qt::UserRole + 1;

// The differences grid: a highlighted row is drawn in the custom fixed
// colour across the fixed row and column too, so the "Old"/"New" header
// row stands out as the rows that differ do.
class TDiffGrid : public TvbkStringGrid {
public:
    using TvbkStringGrid::TvbkStringGrid;

protected:
    // The gdFixed state is removed only where IsFixed holds too, so the base class draws such a
    // cell as it would the same highlight outside the fixed row and column. The remaining fixed
    // cells keep their normal look. AState is a copy, so the caller's state is unaffected.
    void DrawCell(int ACol, int ARow, const QRect& ARect, TvbkGridDrawState AState) override
    {
        if (AState.Contains(gdFixed) && IsFixed(ACol, ARow))
            AState.Exclude(gdFixed);
        TvbkStringGrid::DrawCell(ACol, ARow, ARect, AState);
    }
};

}  // namespace

TCompDiffDlg::TCompDiffDlg(QWidget* Owner) : QDialog(Owner)
{
    setObjectName("CompDiffDlg");
    setWindowTitle(vbkTranslate("Compressor differences"));
    resize(820, 560);
    auto* layout = new QVBoxLayout(this);
    auto* splitter = new QSplitter(Qt::Horizontal, this);
    splitter->setObjectName("Splitter1");
    auto* left = new QWidget(splitter);
    auto* leftLayout = new QVBoxLayout(left);
    leftLayout->setContentsMargins(0, 0, 0, 0);
    auto* leftTitle = new QLabel(vbkTranslate("Compressors"), left);
    leftTitle->setFrameShape(QFrame::Panel);
    leftTitle->setFrameShadow(QFrame::Raised);
    leftLayout->addWidget(leftTitle);
    LBComps = new QListWidget(left);
    LBComps->setObjectName("LBComps");
    leftLayout->addWidget(LBComps, 1);
    auto* right = new QWidget(splitter);
    auto* rightLayout = new QVBoxLayout(right);
    rightLayout->setContentsMargins(0, 0, 0, 0);
    auto* rightTitle = new QLabel(vbkTranslate("Differences"), right);
    rightTitle->setFrameShape(QFrame::Panel);
    rightTitle->setFrameShadow(QFrame::Raised);
    rightLayout->addWidget(rightTitle);
    SGValues = new TDiffGrid(right);
    SGValues->setObjectName("SGValues");
    SGValues->SetColCount(3);
    SGValues->SetRowCount(2);
    SGValues->SetFixedRows(1);
    SGValues->SetFixedCols(1);
    rightLayout->addWidget(SGValues, 1);
    splitter->addWidget(left);
    splitter->addWidget(right);
    splitter->setSizes({260, 560});
    layout->addWidget(splitter, 1);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(new QLabel(vbkTranslate("Allowable relative deviation of floats"), this));
    MRD = new QLineEdit(QStringLiteral("1e-5"), this);
    MRD->setObjectName("MRD");
    // Limits which characters can be typed, not their order, so a text such as "1e-" still gets
    // through; ReadTolerance has to turn whatever is there into a number.
    MRD->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9eE.,+-]*"), MRD));
    MRD->setFixedWidth(80);
    bottom->addWidget(MRD);
    bottom->addWidget(new QLabel(vbkTranslate("max(MRD) = "), this));
    maxMRD = new QLabel(QStringLiteral("0.000E-4"), this);
    maxMRD->setObjectName("maxMRD");
    bottom->addWidget(maxMRD);
    bottom->addStretch(1);
    BtnOK = new QPushButton(vbkTranslate("OK"), this);
    BtnOK->setObjectName("BtnOK");
    bottom->addWidget(BtnOK);
    layout->addLayout(bottom);
    connect(BtnOK, &QPushButton::clicked, this, vbkGuarded(this, [this](auto&&...) { accept(); }));
    connect(LBComps, &QListWidget::currentRowChanged, this,
            vbkGuarded(this, [this](int Row) { ShowDifferences(Row); }));
}

void TCompDiffDlg::AddCandidate(TCompMerge& Merge)
{
    // FromComp is dereferenced here without a check, so it must be set before the candidate is
    // added.
    auto* item = new QListWidgetItem(QString::fromStdString(Merge.FromComp->IDName()), LBComps);
    // Only the address is kept, as an integer that ShowDifferences casts back. The merge record is
    // not owned and must stay alive, at the same place, for as long as its line can be selected.
    item->setData(MergeRole, QVariant::fromValue(reinterpret_cast<quintptr>(&Merge)));
}

void TCompDiffDlg::ShowDifferences(int Index)
{
    // The index may be -1, which currentRowChanged sends when no row is current. item() then
    // returns null and the grid keeps its contents.
    QListWidgetItem* item = LBComps->item(Index);
    if (item == nullptr)
        return;
    auto* merge = reinterpret_cast<TCompMerge*>(item->data(MergeRole).value<quintptr>());
    if (merge == nullptr || merge->FromComp == nullptr)
        return;
    // Drops the highlights of the previous candidate, whose row numbers mean nothing for the next
    // one. The grid then goes back to its starting size before it is filled.
    SGValues->ClearFixed();
    SGValues->SetRowCount(2);
    SGValues->SetColCount(3);
    // This is the pale red of the highlighted rows, with red in the lowest byte: red FF, green EB,
    // blue EB. Read in the usual RGB order it would be a pale blue.
    SGValues->SetCustomFixedColor(0x00EBEBFF);
    // The tolerance is read at each comparison, so an edited value counts from the next one on.
    const double tolerance = ReadTolerance(MRD->text().toStdString());
    std::unique_ptr<TvbkCompressorPolynomial> standIn;
    const TvbkCompressorPolynomial* oldComp = merge->ToComp;
    // A new compressor has no old side, so a default-constructed one is compared instead; with
    // mrNew this happens even if ToComp is set. The unique_ptr is declared outside this block
    // because oldComp must still point to a live object during the comparison.
    if (merge->MergeResult == mrNew || oldComp == nullptr) {
        standIn = std::make_unique<TvbkCompressorPolynomial>();
        oldComp = standIn.get();
    }
    const TDiffResult result = CompareCompressors(*oldComp, *merge->FromComp, tolerance);
    // The result brings its own header row: Rows[0] lands in grid row 0, the fixed one. Twelve
    // result rows therefore fill grid rows 0 to 11, with no offset between the two.
    SGValues->SetRowCount(static_cast<int>(result.Rows.size()));
    for (std::size_t r = 0; r < result.Rows.size(); ++r) {
        const TDiffRow& row = result.Rows[r];
        const int gridRow = static_cast<int>(r);
        SGValues->SetCells(0, gridRow, row.Label);
        SGValues->SetCells(1, gridRow, row.Old);
        SGValues->SetCells(2, gridRow, row.New);
        if (row.Differs)
            SGValues->AddFixedRow(gridRow);
    }
    AutoSizeGridColumns(*SGValues, false);
    maxMRD->setText(QString::fromStdString(FormatMRD(result.MaxMRD)));
    // Shown last, when the grid and the largest deviation already belong to the selected
    // candidate.
    if (!result.Message.empty())
        vbkShowInformation(this, QString::fromStdString(result.Message));
}
