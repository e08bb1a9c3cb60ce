/*
 * Shows the compressors of one pack in a grid with buttons to add, delete and reorder them, and
 * totals their cooling and heating capacity. A compressor's settings stand in the cells of its row
 * and its TvbkCompressorModel is attached to the name cell; FModels owns the models created here.
 * The cells lead: Renumber copies them into the models before evaluating these at the design
 * condition. So a row's cells must be filled before Renumber runs, and reordering rows must move
 * the attached models too. Renumber also sets the modified flag.
 */
#include "CPackFrame.h"

#include "CRefrigWrapper.h"
#include "CvbkItemGrid.h"
#include "CvbkMessageService.h"
#include "CvbkNumInp.h"
#include "UVardelProcs.h"
#include "UvbkEventBoundary.h"
#include "UvbkTranslate.h"
#include "Zav.Base.LocaleFormat.h"
#include "Zav.Base.PlatformFormat.h"
#include "Zav.Units.BasicUnits.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The order is part of the logic: CompressorGridCanEdit tests ranges such as pcMinFreq to
// pcEffCorr, and the column kinds and header texts are listed in the same order.
enum TPackColumn { pcNumber, pcName, pcBuildIn, pcExternal, pcMinFreq, pcMaxFreq, pcLoss, pcEffCorr, pcOffCycle };
// Must stay pcOffCycle + 1; UpdateGrid reads one header text for each column up to this count.
constexpr int PackColumnCount = 9;
// A result the evaluation marked as not available.
constexpr double NotAvailable = -300.0;

// Packs red into the lowest byte and blue into the third: Rgb(240, 240, 235) gives 0xEBF0F0.
constexpr TColor Rgb(int R, int G, int B)
{
    return static_cast<TColor>(static_cast<unsigned>(R) | (static_cast<unsigned>(G) << 8) |
                               (static_cast<unsigned>(B) << 16));
}

// Makes a missing result count as nothing in a sum: 12000 and a marker of -300 add up to 12000,
// not 11700.
double Available(double X)
{
    return X <= NotAvailable ? 0.0 : X;
}

QString Q(const std::string& S)
{
    return QString::fromStdString(S);
}

std::string Fixed1(double X)
{
    return vbkFormatFixed(X, 1, vbkUserFormatSettings().DecimalSeparator);
}

// The position in this list is the stored value: GetSettings casts the combo index straight to
// TEfficiencyCorrelation, so entries must keep the order of that enumeration.
TvbkStringList EffCorrItems()
{
    return {vbkTranslate("Default").toStdString(), vbkTranslate("Constant efficiency").toStdString(),
            vbkTranslate("Reciprocating AC motor").toStdString(), vbkTranslate("Scroll AC motor").toStdString()};
}

// The pictures of the four buttons: add, delete, up, down.
QIcon ButtonPicture(int Kind)
{
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing, true);
    switch (Kind) {
    case 0:
        p.setPen(QPen(QColor(0, 120, 0), 3));
        p.drawLine(8, 2, 8, 14);
        p.drawLine(2, 8, 14, 8);
        break;
    case 1:
        p.setPen(QPen(QColor(190, 0, 0), 3));
        p.drawLine(3, 3, 13, 13);
        p.drawLine(13, 3, 3, 13);
        break;
    // Kind 2 has its tip at the top; every other value that gets here draws the arrow pointing
    // down.
    default: {
        QPainterPath arrow;
        if (Kind == 2) {
            arrow.moveTo(8, 2);
            arrow.lineTo(14, 10);
            arrow.lineTo(2, 10);
        } else {
            arrow.moveTo(8, 14);
            arrow.lineTo(14, 6);
            arrow.lineTo(2, 6);
        }
        arrow.closeSubpath();
        p.fillPath(arrow, QColor(30, 70, 150));
        break;
    }
    }
    return QIcon(pixmap);
}

}  // namespace

// Builds the controls first and sets the grid's callbacks after its columns and rows, so the setup
// cannot run handlers on a half-built frame. Renumber needs both the grid and LblCapacity and
// therefore comes near the end.
TPackFrame::TPackFrame(QWidget* AOwner) : QWidget(AOwner)
{
    setObjectName(QStringLiteral("PackFrame"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);

    LblHeader = new QLabel(this);
    LblHeader->setObjectName(QStringLiteral("LblHeader"));
    LblHeader->setContentsMargins(6, 4, 6, 4);
    layout->addWidget(LblHeader);

    auto* middle = new QHBoxLayout();
    middle->setContentsMargins(0, 0, 0, 0);
    auto* buttons = new QWidget(this);
    buttons->setObjectName(QStringLiteral("PanelButtons"));
    buttons->setFixedWidth(32);
    // The buttons are placed by hand in the 32 pixel strip: 3 + 26 leaves 3 pixels on the right.
    // Tops 47 and 77 leave a gap of 4 between add and delete; the larger gap up to 132 sets the
    // move buttons apart.
    const auto button = [&](const char* Name, int Kind, int Top, const char* Hint) {
        auto* b = new QPushButton(buttons);
        b->setObjectName(QString::fromLatin1(Name));
        b->setIcon(ButtonPicture(Kind));
        b->setToolTip(vbkTranslate(Hint));
        b->setGeometry(3, Top, 26, 26);
        return b;
    };
    AddCompBtn = button("AddCompBtn", 0, 47, "Add the compressor selected in the tree");
    DeleteCompBtn = button("DeleteCompBtn", 1, 77, "Remove the selected compressor");
    UpCompBtn = button("UpCompBtn", 2, 132, "Move up");
    DownCompBtn = button("DownCompBtn", 3, 162, "Move down");
    middle->addWidget(buttons);

    CompressorGrid = new TvbkItemGrid(this);
    CompressorGrid->setObjectName(QStringLiteral("CompressorGrid"));
    // Three numbers for each column, the control kind first, in the order of TPackColumn: 27
    // numbers for 9 columns.
    CompressorGrid->SetColumnKindsStream({ckNone, 0, 0, ckNone, 0, 0, ckCheckBox, 0, 0, ckCheckBox, 0, 0, ckFloatEdit,
                                          0, 0, ckFloatEdit, 0, 0, ckFloatEdit, 0, 0, ckComboList, 0, 0, ckFloatEdit,
                                          0, 0});
    CompressorGrid->SetColCount(PackColumnCount);
    // One header row and one blank row. The blank row stands for an empty pack, and GridRow reuses
    // it for the first compressor.
    CompressorGrid->SetRowCount(2);
    CompressorGrid->SetFixedRows(1);
    CompressorGrid->SetFixedCols(0);
    CompressorGrid->SetEnterDirection(edRight);
    CompressorGrid->SetFlat(true);
    CompressorGrid->SetCenterVertical(true);
    CompressorGrid->SetDefaultDrawing(true);
    CompressorGrid->SetShowBoolString(false);
    CompressorGrid->SetComboItems(pcEffCorr, EffCorrItems());
    CompressorGrid->SetFixedColor(Rgb(240, 240, 235));
    CompressorGrid->Grid().SetGridLineColor(Rgb(236, 233, 216));
    CompressorGrid->Grid().SetFixedLineColor(Rgb(172, 168, 153));
    // Frequencies, loss and power are never negative: the cell's editor
    // refuses such a number with its range message and keeps the value.
    CompressorGrid->FloatEdit()->SetMin(0);
    // Close to the largest double, so in practice there is no upper limit.
    CompressorGrid->FloatEdit()->SetMax(1.1e308);
    CompressorGrid->FloatEdit()->SetValidate(vaMessage);
    middle->addWidget(CompressorGrid, 1);
    layout->addLayout(middle, 1);

    LblCapacity = new QLabel(this);
    LblCapacity->setObjectName(QStringLiteral("LblCapacity"));
    LblCapacity->setContentsMargins(6, 4, 6, 4);
    layout->addWidget(LblCapacity);

    CompressorGrid->OnCanEdit = [this](QObject*, int ACol, int ARow, bool& CanEdit) {
        CompressorGridCanEdit(ACol, ARow, CanEdit);
    };
    CompressorGrid->OnCheckBoxClick = [this](QObject*, int ACol, int ARow, bool Checked) {
        CompressorGridCheckBoxClick(ACol, ARow, Checked);
    };
    CompressorGrid->OnFloatChanged = [this](QObject*, int, int, double) { CompressorGridFloatChanged(); };
    CompressorGrid->OnComboChanged = [this](QObject*, int, int, int) { CompressorGridFloatChanged(); };
    connect(AddCompBtn, &QPushButton::clicked, this, vbkGuarded(this, [this](bool) { AddSelectedCompressor(); }));
    connect(DeleteCompBtn, &QPushButton::clicked, this, vbkGuarded(this, [this](bool) { DeleteSelected(); }));
    connect(UpCompBtn, &QPushButton::clicked, this, vbkGuarded(this, [this](bool) { MoveUp(); }));
    connect(DownCompBtn, &QPushButton::clicked, this, vbkGuarded(this, [this](bool) { MoveDown(); }));

    SetPackStr(vbkTranslate("pack").toStdString());
    UpdateGrid();
    Renumber();
    // Must come last, because Renumber has just set the flag and a new frame has to start
    // unmodified.
    FModified = false;
}

TPackFrame::~TPackFrame() = default;

// The word is kept as well as shown, since the warnings in AddSelectedCompressor insert it into
// their texts.
void TPackFrame::SetPackStr(const std::string& Value)
{
    FPackStr = Value;
    LblHeader->setText(vbkTranslate("Compressors in %1:").arg(Q(Value)));
}

// Gives null for the header, for a row past the end and for a row without a model. Callers must
// test the result.
TvbkCompressorModel* TPackFrame::GetCompressorModel(int Row) const
{
    if (Row < 1 || Row >= CompressorGrid->RowCount())
        return nullptr;
    return static_cast<TvbkCompressorModel*>(CompressorGrid->Grid().GetObjects(pcName, Row));
}

// Only attaches the pointer. FModels is not changed, so a model from outside must stay alive as
// long as the row refers to it. Row is not checked here.
void TPackFrame::SetCompressorModel(int Row, TvbkCompressorModel* Value)
{
    CompressorGrid->Grid().SetObjects(pcName, Row, Value);
}

// The row the next compressor goes to. An empty name in row 1 means the pack is empty, giving 1;
// with two compressors RowCount is 3, so the next one gets row 3.
int TPackFrame::GridRow() const
{
    return CompressorGrid->Cells(pcName, 1).empty() ? 1 : CompressorGrid->RowCount();
}

// The vector may reallocate as it grows, but the models live on the heap, so pointers already
// attached to rows stay valid.
TvbkCompressorModel* TPackFrame::AddCompressor()
{
    FModels.push_back(std::make_unique<TvbkCompressorModel>());
    return FModels.back().get();
}

// Adds a compressor with its settings taken over from AModel, without the refrigerant and
// transcritical checks that AddSelectedCompressor makes.
void TPackFrame::AddCompressorCopy(const TvbkCompressorModel& AModel)
{
    TvbkCompressorModel* model = AddCompressor();
    model->Assign(AModel);
    const int row = GridRow();
    // The row has to exist before a model and cell values are put into it.
    if (CompressorGrid->RowCount() <= row)
        CompressorGrid->SetRowCount(row + 1);
    SetCompressorModel(row, model);
    CompressorGrid->SetCells(pcName, row, model->CompressorPoly().IDName());
    SetSettings(*model, row);
    CompressorGrid->SetRowCount(row + 1);
    Renumber();
    ResizeGrid();
}

// Adds the compressor chosen in the selection tree with a new model's settings. It returns
// silently if there is no tree or the current node has no compressor, and with a warning if the
// compressor does not suit the pack.
void TPackFrame::AddSelectedCompressor()
{
    if (!FTVComps)
        return;
    QTreeWidgetItem* node = FTVComps->currentItem();
    TvbkCompressorPolynomial* compressor = VardelNodeCompressor(node);
    if (!compressor)
        return;
    const int row = GridRow();
    // The first compressor has nothing to match. Later ones are compared with the last row only,
    // which relies on the rows above agreeing with each other.
    if (row >= 2) {
        TvbkCompressorModel* last = GetCompressorModel(row - 1);
        if (last) {
            if (!last->CompressorPoly().Refrigerant().IsSelectedRNumber(compressor->RNumber())) {
                vbkShowWarning(this, vbkTranslate("Compressors with different refrigerants cannot be in the same %1.")
                                         .arg(Q(FPackStr)));
                return;
            }
            if (last->CompressorPoly().TestCondition().Transcritical != compressor->TestCondition().Transcritical) {
                vbkShowWarning(this, vbkTranslate("Transcritical and non-transcritical compressors cannot be in the "
                                                  "same %1.")
                                         .arg(Q(FPackStr)));
                return;
            }
        }
    }
    TvbkCompressorModel* model = AddCompressor();
    model->SetCompressorPoly(*compressor);
    CompressorGrid->SetRowCount(std::max(CompressorGrid->RowCount(), row + 1));
    SetCompressorModel(row, model);
    CompressorGrid->SetCells(pcName, row, node->text(0).toStdString());
    // Built-in control starts checked when the compressor has at least two capacity steps; with
    // fewer, CompressorGridCanEdit keeps the cell locked.
    CompressorGrid->SetCheckValue(pcBuildIn, row, compressor->CapacitySteps() >= 2);
    CompressorGrid->SetCheckValue(pcExternal, row, false);
    // These cells are filled from the new model because Renumber below writes them back into it; a
    // cell left out would replace the model's own value.
    CompressorGrid->SetFloatValue(pcMinFreq, row, model->ExternalDriveMinFreq());
    CompressorGrid->SetFloatValue(pcMaxFreq, row, model->ExternalDriveMaxFreq());
    CompressorGrid->SetFloatValue(pcLoss, row, model->ExternalDriveLossPercent());
    CompressorGrid->SetComboIndex(pcEffCorr, row, static_cast<int>(model->ExternalDriveEffCorr()));
    CompressorGrid->SetFloatValue(pcOffCycle, row, PowerFromSI(model->OffCyclePower()));
    CompressorGrid->SetRowCount(row + 1);
    Renumber();
    ResizeGrid();
    FModified = true;
}

void TPackFrame::SwapModels(int A, int B)
{
    TvbkCompressorModel* a = GetCompressorModel(A);
    SetCompressorModel(A, GetCompressorModel(B));
    SetCompressorModel(B, a);
}

// Removes the current row. The model stays in FModels and is only detached from the grid, so a
// pointer fetched earlier remains valid until the frame releases its models.
void TPackFrame::DeleteSelected()
{
    const int row = CompressorGrid->Row();
    if (row >= 1 && row < CompressorGrid->RowCount()) {
        // The grid moves texts and values; the attached models move here.
        std::vector<TvbkCompressorModel*> models;
        for (int r = 1; r < CompressorGrid->RowCount(); ++r)
            models.push_back(GetCompressorModel(r));
        // The list starts at grid row 1, hence the offset. With models A, B, C and row 2 selected,
        // B goes and rows 1 and 2 get A and C. If a blank row remains after the last deletion, the
        // list is too short for it and it gets null.
        models.erase(models.begin() + (row - 1));
        CompressorGrid->DeleteRow(row, false);
        for (int r = 1; r < CompressorGrid->RowCount(); ++r)
            SetCompressorModel(r, r - 1 < static_cast<int>(models.size()) ? models[static_cast<size_t>(r - 1)] : nullptr);
        FModified = true;
    }
    Renumber();
    ResizeGrid();
}

void TPackFrame::MoveUp()
{
    const int row = CompressorGrid->Row();
    // Row 1 cannot move up because the header is above it.
    if (row < 2 || row >= CompressorGrid->RowCount())
        return;
    CompressorGrid->SwapRows(row, row - 1);
    SwapModels(row, row - 1);
    // The selection follows the compressor, so repeated clicks keep moving the same one.
    CompressorGrid->Grid().SetRow(row - 1);
    // The swap works on whole rows, so the number column is written anew.
    Renumber();
}

void TPackFrame::MoveDown()
{
    const int row = CompressorGrid->Row();
    // The last row has no neighbour below to change places with.
    if (CompressorCount() < 1 || row < 1 || row >= CompressorGrid->RowCount() - 1)
        return;
    CompressorGrid->SwapRows(row, row + 1);
    SwapModels(row, row + 1);
    CompressorGrid->Grid().SetRow(row + 1);
    Renumber();
}

// Reads the cells of a row into AModel. Row is not checked, so it must be a compressor row. The
// off-cycle power is shown in the user's unit and converted back to SI here, mirroring
// SetSettings.
void TPackFrame::GetSettings(TvbkCompressorModel& AModel, int Row) const
{
    AModel.SetBuildInCapacityControlled(CompressorGrid->CheckValue(pcBuildIn, Row));
    AModel.SetExternalDrive(CompressorGrid->CheckValue(pcExternal, Row));
    AModel.SetExternalDriveMinFreq(CompressorGrid->FloatValue(pcMinFreq, Row));
    AModel.SetExternalDriveMaxFreq(CompressorGrid->FloatValue(pcMaxFreq, Row));
    AModel.SetExternalDriveLossPercent(CompressorGrid->FloatValue(pcLoss, Row));
    // The cast needs a valid enumerator: an index of -1, as for no selection, becomes 0, and
    // anything beyond the last entry becomes ecScroll.
    const int corr = std::clamp(CompressorGrid->ComboIndex(pcEffCorr, Row), 0, static_cast<int>(ecScroll));
    AModel.SetExternalDriveEffCorr(static_cast<TEfficiencyCorrelation>(corr));
    AModel.SetOffCyclePower(PowerToSI(CompressorGrid->FloatValue(pcOffCycle, Row)));
}

// Fills the cells only. The row's model and the totals follow with the next Renumber, so callers
// that change a shown row have to run it.
void TPackFrame::SetSettings(const TvbkCompressorModel& AModel, int Row)
{
    CompressorGrid->SetCheckValue(pcBuildIn, Row, AModel.BuildInCapacityControlled());
    CompressorGrid->SetCheckValue(pcExternal, Row, AModel.ExternalDrive());
    CompressorGrid->SetFloatValue(pcMinFreq, Row, AModel.ExternalDriveMinFreq());
    CompressorGrid->SetFloatValue(pcMaxFreq, Row, AModel.ExternalDriveMaxFreq());
    CompressorGrid->SetFloatValue(pcLoss, Row, AModel.ExternalDriveLossPercent());
    CompressorGrid->SetComboIndex(pcEffCorr, Row, static_cast<int>(AModel.ExternalDriveEffCorr()));
    CompressorGrid->SetFloatValue(pcOffCycle, Row, PowerFromSI(AModel.OffCyclePower()));
}

void TPackFrame::UpdateDesignCond(const TTestCondition& DesignCond)
{
    FDesignCondition = DesignCond;
    Renumber();
}

// Rewrites the row numbers, brings the models up to date with the cells and sums the capacities
// anew. It runs after each change of rows, settings or design condition. With no compressors both
// sums become 0.
void TPackFrame::Renumber()
{
    double qe = 0;
    double qc = 0;
    if (CompressorCount() > 0) {
        for (int row = 1; row < CompressorGrid->RowCount(); ++row) {
            TvbkCompressorModel* model = GetCompressorModel(row);
            CompressorGrid->SetCells(pcNumber, row, std::to_string(row));
            // A row without a model keeps its number but adds nothing to the sums.
            if (!model)
                continue;
            GetSettings(*model, row);
            // The capacity at the design condition whatever the envelope
            // says; the record's own envelope check stays as it was.
            TvbkCompressorPolynomial& poly = model->CompressorPoly();
            const bool check = poly.CheckEnvelope();
            poly.SetCheckEnvelope(false);
            try {
                qe += Available(model->CapacityAtCondition(100.0, FDesignCondition));
                qc += Available(model->Qc());
            } catch (...) {
                // The record's setting must come back on failure too. The exception then leaves
                // before the sums and the label are replaced, so these keep their former values.
                poly.SetCheckEnvelope(check);
                throw;
            }
            poly.SetCheckEnvelope(check);
        }
    }
    // The sums are kept in SI units; only the label text is converted to the user's units.
    FSumQe = qe;
    FSumQc = qc;
    LblCapacity->setText(vbkTranslate("Capacity Qe/Qc") + " = " + Q(Fixed1(CoolingCapacityFromSI(qe))) + " " +
                         Q(CoolingCapacityUnitStr()) + " / " + Q(Fixed1(HeatingCapacityFromSI(qc))) + " " +
                         Q(HeatingCapacityUnitStr()));
    FModified = true;
}

// Fits each column to its header, and a combo column also to its longest item. A header 60 pixels
// wide gives 60 + 5 + 6 = 71, while the number column goes without the extra 6.
void TPackFrame::ResizeGrid()
{
    const QFontMetrics metrics(CompressorGrid->Grid().font());
    const auto width = [&](const std::string& S) { return metrics.horizontalAdvance(Q(S)); };
    for (int c = 0; c < PackColumnCount; ++c) {
        int w = width(CompressorGrid->Cells(c, 0));
        if (CompressorGrid->ColumnKind(c).ControlKind == ckComboList) {
            const TvbkStringList& items = CompressorGrid->ComboItems(c);
            for (const std::string& item : items.Lines())
                w = std::max(w, width(item) + 20);  // room for the drop-down arrow
        }
        CompressorGrid->SetColWidths(c, w + 5 + (c == pcNumber ? 0 : 6));
    }
    // The name column is set again, now to the widest text of all rows including the header, as
    // compressor names can be longer than the word above them.
    int name = 0;
    for (int r = 0; r < CompressorGrid->RowCount(); ++r)
        name = std::max(name, width(CompressorGrid->Cells(pcName, r)));
    CompressorGrid->SetColWidths(pcName, name + 5 + 6);
}

// Writes the header row. The power unit is read on each call, so the off-cycle header follows a
// changed unit.
void TPackFrame::UpdateGrid()
{
    const std::string power = PowerUnitStr();
    const std::vector<QString> headers = {vbkTranslate("Number"),
                                          vbkTranslate("Name"),
                                          vbkTranslate("Build-in cap. ctrl."),
                                          vbkTranslate("External drive"),
                                          vbkTranslate("Min") + " [Hz]",
                                          vbkTranslate("Max") + " [Hz]",
                                          vbkTranslate("Drive loss") + " [%]",
                                          vbkTranslate("Eff. correction"),
                                          vbkTranslate("W off-cycle") + " [" + Q(power) + "]"};
    for (int c = 0; c < PackColumnCount; ++c)
        CompressorGrid->SetCells(c, 0, headers[static_cast<size_t>(c)].toStdString());
    ResizeGrid();
}

// Refreshes headers and widths each time the page appears. Renumber is left out on purpose of
// state: showing the page alone does not set the modified flag.
void TPackFrame::showEvent(QShowEvent* Event)
{
    QWidget::showEvent(Event);
    vbkEventBoundary(this, [&] { UpdateGrid(); });
}

// Only ever withdraws permission; where no rule applies, CanEdit keeps the value the grid passed
// in. The off-cycle power lies outside both column ranges and so stays editable for any row with a
// model.
void TPackFrame::CompressorGridCanEdit(int ACol, int ARow, bool& CanEdit)
{
    if (ARow < 1)
        return;
    if (CompressorCount() < 1) {
        CanEdit = false;
        return;
    }
    const TvbkCompressorModel* model = GetCompressorModel(ARow);
    if (!model) {
        CanEdit = false;
        return;
    }
    const TvbkCompressorPolynomial& poly = model->CompressorPoly();
    if (ACol == pcBuildIn && poly.CapacitySteps() <= 1)
        CanEdit = false;
    else if (ACol >= pcMinFreq && ACol <= pcEffCorr && !CompressorGrid->CheckValue(pcExternal, ARow))
        CanEdit = false;
    // A compressor with its own drive locks the external drive box as well as the drive's
    // settings, whatever the box shows.
    if (ACol >= pcExternal && ACol <= pcEffCorr && poly.BuiltInDrive())
        CanEdit = false;
}

// Corrects a box after the click: it is cleared again if the pack is empty, or if built-in control
// was chosen for a compressor with at most one capacity step.
void TPackFrame::CompressorGridCheckBoxClick(int ACol, int ARow, bool Checked)
{
    if (ACol != pcBuildIn && ACol != pcExternal)
        return;
    TvbkCompressorModel* model = GetCompressorModel(ARow);
    if (CompressorCount() < 1) {
        CompressorGrid->SetCheckValue(ACol, ARow, false);
    } else if (ACol == pcBuildIn && (!model || model->CompressorPoly().CapacitySteps() <= 1)) {
        CompressorGrid->SetCheckValue(ACol, ARow, false);
    } else if (Checked) {
        // Built-in control and an external drive exclude each other.
        CompressorGrid->SetCheckValue(ACol == pcBuildIn ? pcExternal : pcBuildIn, ARow, false);
    }
    FModified = true;
    // The boxes are settled by now, so Renumber copies the final state into the model.
    if (model)
        Renumber();
    // A click in one cell may have cleared the box in the other column, so the whole grid is
    // redrawn.
    CompressorGrid->Grid().InvalidateGrid();
}

// Serves both the number cells and the combo cells; the changed value reaches the model through
// Renumber, which rereads every row.
void TPackFrame::CompressorGridFloatChanged()
{
    Renumber();
    FModified = true;
}
