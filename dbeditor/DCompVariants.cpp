/*
 * Builds the dialogs that collect the figures for a derived compressor, and maps the
 * efficiency-correlation box to and from its enum. The TCompVariantDlg constructor lays out
 * heading, empty body and buttons; each derived constructor then fills the body through the Add...
 * helpers. AddInput also records each edit in FInputs, the list accept() walks before OK may close
 * the dialog. The figures are not copied anywhere: they stay in the edits, which are public
 * members. Qt parents own the widgets, so the stored pointers are plain references.
 */
#include "DCompVariants.h"

#include "CvbkNumInp.h"
#include "UvbkTranslate.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>
#include <limits>

namespace {

QString Tr(const char* Text)
{
    return vbkTranslate(Text);
}

// Stands for "no bound" in AddInput. NaN compares unequal even to itself, so it has to be tested
// with std::isnan; Max != None would be true for a real bound and for None alike.
constexpr double None = std::numeric_limits<double>::quiet_NaN();

}  // namespace

TCompVariantDlg::TCompVariantDlg(const char* Name, const QString& Caption, const std::vector<QString>& Lines,
                                 QWidget* Owner)
    : QDialog(Owner)
{
    setObjectName(Name);
    setWindowTitle(Caption);
    auto* layout = new QVBoxLayout(this);
    LblCopyOf = new QLabel(Tr("Create a copy of:"), this);
    LblCopyOf->setObjectName("LblCopyOf");
    layout->addWidget(LblCopyOf);
    LblCompName = new QLabel(this);
    LblCompName->setObjectName("LblCompName");
    QFont bold = LblCompName->font();
    bold.setBold(true);
    LblCompName->setFont(bold);
    LblCompName->setMinimumWidth(320);
    layout->addWidget(LblCompName);
    for (std::size_t i = 0; i < Lines.size(); ++i) {
        auto* line = new QLabel(Lines[i], this);
        // Names count from 1: Lines[0] becomes LblLine1. With no lines the body follows the
        // compressor's name directly.
        line->setObjectName(QStringLiteral("LblLine%1").arg(i + 1));
        layout->addWidget(line);
    }
    // Left empty because the derived constructors run after this one. Its place in the outer
    // layout is already fixed, so whatever they add later appears above the stretch and the
    // buttons.
    FBody = new QVBoxLayout;
    FBody->setContentsMargins(0, 6, 0, 6);
    layout->addLayout(FBody);
    layout->addStretch(1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    OKBtn = new QPushButton(Tr("OK"), this);
    OKBtn->setObjectName("OKBtn");
    OKBtn->setDefault(true);
    CancelBtn = new QPushButton(Tr("Cancel"), this);
    CancelBtn->setObjectName("CancelBtn");
    buttons->addWidget(OKBtn);
    buttons->addWidget(CancelBtn);
    layout->addLayout(buttons);
    // accept() is virtual, so the click reaches the override below with its bounds check, although
    // the connection names QDialog::accept. Cancel goes to reject() and checks nothing.
    connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    // The window keeps to its size hint, so it grows by itself when a derived constructor adds
    // rows or SetCompName puts in a long name; the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void TCompVariantDlg::SetCompName(const std::string& IDName)
{
    LblCompName->setText(QString::fromStdString(IDName));
}

// Walks the edits in the order AddInput created them and stops at the first that fails, so the
// user deals with one at a time. Returning without calling QDialog::accept() is what keeps the
// dialog open.
void TCompVariantDlg::accept()
{
    for (TvbkNumInp* input : FInputs)
        if (!input->Valid(input->Value()))
            return;
    QDialog::accept();
}

// Groups stack in FBody in call order. The box has no layout yet; passing it to AddInputGrid
// supplies one.
QGroupBox* TCompVariantDlg::AddGroup(const char* Name, const QString& Caption)
{
    auto* group = new QGroupBox(Caption, this);
    group->setObjectName(Name);
    FBody->addWidget(group);
    return group;
}

// Call it once per group box: QWidget::setLayout does not replace a layout that is already set.
QGridLayout* TCompVariantDlg::AddInputGrid(QGroupBox* Parent)
{
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(6);
    // AddInput fills columns 0 to 2 with caption, edit and unit; column 3 takes the spare width so
    // that these stay together at the left.
    grid->setColumnStretch(3, 1);
    if (Parent != nullptr)
        Parent->setLayout(grid);
    else
        FBody->addLayout(grid);
    return grid;
}

// Name must start with a four-letter prefix such as "Edit", since the label names are cut from it:
// "EditPartLoad" gives "LblPartLoad" and "LblPartLoadUnit".
TvbkNumInp* TCompVariantDlg::AddInput(QGridLayout* Grid, const char* Name, const QString& Before,
                                      const QString& After, double Default, double Min, double Max)
{
    // For a grid in a group box this finds the box, for one in FBody the dialog. That works only
    // because AddInputGrid attaches the grid before any row is added.
    QWidget* parent = Grid->parentWidget() != nullptr ? Grid->parentWidget() : this;
    // An empty QGridLayout already reports one row, so the first input lands in row 1 and row 0
    // stays empty; from then on this is the next free row.
    const int row = Grid->rowCount();
    auto* before = new QLabel(Before, parent);
    before->setObjectName(QStringLiteral("Lbl%1").arg(QString::fromLatin1(Name).mid(4)));
    Grid->addWidget(before, row, 0);
    auto* edit = new TvbkNumInp(parent);
    edit->setObjectName(Name);
    edit->SetDecimals(2);
    // A NaN bound is skipped and never handed to the edit. The real bounds are in place before the
    // default value goes in.
    if (!std::isnan(Max))
        edit->SetMax(Max);
    if (!std::isnan(Min))
        edit->SetMin(Min);
    edit->SetValue(Default);
    edit->setFixedWidth(80);
    edit->setAlignment(Qt::AlignRight);
    before->setBuddy(edit);
    Grid->addWidget(edit, row, 1);
    if (!After.isEmpty()) {
        auto* after = new QLabel(After, parent);
        after->setObjectName(QStringLiteral("Lbl%1Unit").arg(QString::fromLatin1(Name).mid(4)));
        Grid->addWidget(after, row, 2);
    }
    // An edit missing from this list would escape the check on OK.
    FInputs.push_back(edit);
    return edit;
}

// The item order is a contract with CorrelationOfChoice and PresetCorrelation, which use the bare
// indexes 0, 1 and 2: adding or moving an item means changing all three. The box stays out of
// FInputs, as a list choice has no bounds to check.
QComboBox* TCompVariantDlg::AddCorrelationBox(QGridLayout* Grid)
{
    QWidget* parent = Grid->parentWidget() != nullptr ? Grid->parentWidget() : this;
    const int row = Grid->rowCount();
    auto* label = new QLabel(Tr("Efficiency correlation:"), parent);
    label->setObjectName("LblEffCorr");
    Grid->addWidget(label, row, 0);
    auto* box = new QComboBox(parent);
    box->setObjectName("CBEffCorr");
    box->addItem(Tr("Constant efficiency"));
    box->addItem(Tr("Reciprocating AC motor"));
    box->addItem(Tr("Scroll AC motor"));
    box->setCurrentIndex(0);
    label->setBuddy(box);
    Grid->addWidget(box, row, 1, 1, 3);
    return box;
}

// Decides by index, not by text, because the texts are translated. currentIndex() is -1 when
// nothing is selected, and that ends in ecDefault.
TEfficiencyCorrelation CorrelationOfChoice(const QComboBox& Box)
{
    switch (Box.currentIndex()) {
    case 0:
        return ecConstant;
    case 1:
        return ecRecip;
    case 2:
        return ecScroll;
    default:
        return ecDefault;
    }
}

// Reading the box back with CorrelationOfChoice afterwards gives ecRecip, ecScroll or, for any
// other type, ecConstant; a preset never leads to ecDefault.
void PresetCorrelation(QComboBox& Box, TCompressorType Type)
{
    Box.setCurrentIndex(Type == ctReciprocating ? 1 : Type == ctScroll ? 2 : 0);
}

TScaleSizeDlg::TScaleSizeDlg(QWidget* Owner) : TCompVariantDlg("ScaleSizeDlg", Tr("Scale compressor"), {}, Owner)
{
    QGridLayout* grid = AddInputGrid();
    // The lower bound of 1 rules out zero and negative sizes; 1e10 is so high that it hardly
    // limits an entry.
    EditSize = AddInput(grid, "EditSize", Tr("Which is scaled in size by [%]:"), "", 50, 1, 1e10);
}

TScaleEfficiencyDlg::TScaleEfficiencyDlg(QWidget* Owner)
    : TCompVariantDlg("ScaleEfficiencyDlg", Tr("Scale compressor"), {}, Owner)
{
    QGridLayout* grid = AddInputGrid();
    // -100 % would leave no power at all.
    EditEfficiency = AddInput(grid, "EditEfficiency", Tr("Which is"), Tr("% more efficient than the original"), 5,
                              -99, 1e10);
}

TTwoStepCompDlg::TTwoStepCompDlg(QWidget* Owner)
    : TCompVariantDlg("TwoStepCompDlg", Tr("Create two-step compressor"), {Tr("with two steps.")}, Owner)
{
    QGridLayout* grid = AddInputGrid();
    // 1 to 99 keeps the part load step strictly between off and full capacity.
    EditPartLoad = AddInput(grid, "EditPartLoad", Tr("Part load step equals "), Tr("% of full capacity"), 50, 1, 99);
    // Only the upper bound of 80 is set for the extra loss; None leaves the lower side open.
    EditExtraLoss = AddInput(grid, "EditExtraLoss", Tr("Extra losses in part load equals "),
                             Tr("% of linearly scaled power"), 10, None, 80);
}

TDigitalCompDlg::TDigitalCompDlg(QWidget* Owner)
    : TCompVariantDlg("DigitalCompDlg", Tr("Create Digital"), {Tr("Which emulates a Copeland Digital scroll")}, Owner)
{
    QGridLayout* grid = AddInputGrid();
    EditOffTimeLoss = AddInput(grid, "EditOffTimeLoss", Tr("Off-time loss percentage [%]:"), "", 17, 1, 100);
    EditMinCap = AddInput(grid, "EditMinCap", Tr("Minimum capacity for the emulated compressor [%]:"), "", 10, 1, 100);
}

TTwoStageDigitalDlg::TTwoStageDigitalDlg(QWidget* Owner)
    : TCompVariantDlg("TwoStageDigitalDlg", Tr("Create two stage digital"),
                      {Tr("Which emulates a two stage Copeland Digital scroll")}, Owner)
{
    // The first two edits repeat the defaults and bounds of TDigitalCompDlg, the last two those of
    // TTwoStepCompDlg. To keep the dialogs alike, change both places.
    QGridLayout* grid = AddInputGrid();
    EditOffTimeLoss = AddInput(grid, "EditOffTimeLoss", Tr("Off-time loss percentage [%]:"), "", 17, 1, 100);
    EditMinCap = AddInput(grid, "EditMinCap", Tr("Minimum capacity for the emulated compressor [%]:"), "", 10, 1, 100);
    EditPartLoad = AddInput(grid, "EditPartLoad", Tr("Part load step equals "), Tr("% of full capacity"), 50, 1, 99);
    EditExtraLoss = AddInput(grid, "EditExtraLoss", Tr("Extra losses in part load equals "),
                             Tr("% of linearly scaled power"), 10, None, 80);
}

TSpeedCompDlg::TSpeedCompDlg(QWidget* Owner)
    : TCompVariantDlg("SpeedCompDlg", Tr("Create speed controlled compressor"),
                      {Tr("with build in variable speed drive.")}, Owner)
{
    QGridLayout* grid = AddInputGrid();
    EditMinSpeed = AddInput(grid, "EditMinSpeed", Tr("Minimum speed [Hz]:"), "", 30, None, 500);
    EditMaxSpeed = AddInput(grid, "EditMaxSpeed", Tr("Maximum speed [Hz]:"), "", 90, None, 500);
    // With None on both sides, neither SetMin nor SetMax is called for the drive loss.
    EditDriveLoss = AddInput(grid, "EditDriveLoss", Tr("Drive loss %"), "", 3, None, None);
    CBEffCorr = AddCorrelationBox(grid);
}

TTwoStepSpeedDlg::TTwoStepSpeedDlg(QWidget* Owner)
    : TCompVariantDlg("TwoStepSpeedDlg", Tr("Two step variable speed compressor"),
                      {Tr("with two steps and build in variable speed drive.")}, Owner)
{
    // FInputs follows the call order across both groups, so OK checks the three speed edits before
    // the two of the two-step group.
    GBSpeed = AddGroup("GBSpeed", Tr("Variable Speed"));
    QGridLayout* speed = AddInputGrid(GBSpeed);
    EditMinSpeed = AddInput(speed, "EditMinSpeed", Tr("Minimum speed [Hz]:"), "", 30, None, 500);
    EditMaxSpeed = AddInput(speed, "EditMaxSpeed", Tr("Maximum speed [Hz]:"), "", 90, None, 500);
    EditDriveLoss = AddInput(speed, "EditDriveLoss", Tr("Drive loss %"), "", 3, None, None);
    CBEffCorr = AddCorrelationBox(speed);
    GBTwoStep = AddGroup("GBTwoStep", Tr("Two step:"));
    QGridLayout* twoStep = AddInputGrid(GBTwoStep);
    EditPartLoad =
        AddInput(twoStep, "EditPartLoad", Tr("Part load step equals "), Tr("% of full capacity"), 50, 1, 99);
    // Starts at 5, as in TTwoStepSpeedSpeedDlg, not at the 10 of TTwoStepCompDlg.
    EditExtraLoss = AddInput(twoStep, "EditExtraLoss", Tr("Extra losses in part load equals "),
                             Tr("% of linearly scaled power"), 5, None, 80);
}

TTwoStepSpeedSpeedDlg::TTwoStepSpeedSpeedDlg(QWidget* Owner)
    : TCompVariantDlg("TwoStepSpeedSpeedDlg", Tr("Create two-step compressor from variable speed compressor"),
                      {Tr("with two steps.")}, Owner)
{
    QGridLayout* grid = AddInputGrid();
    EditPartLoad = AddInput(grid, "EditPartLoad", Tr("Part load step equals "), Tr("% of full capacity"), 50, 1, 99);
    EditExtraLoss = AddInput(grid, "EditExtraLoss", Tr("Extra losses in part load equals "),
                             Tr("% of linearly scaled power"), 5, None, 80);
}

TShiftEfficiencyDlg::TShiftEfficiencyDlg(QWidget* Owner)
    : TCompVariantDlg("ShiftEfficiencyDlg", Tr("Shift compressor efficiency"), {}, Owner)
{
    QGridLayout* grid = AddInputGrid();
    // The range is symmetric about zero, so the shift can go either way.
    EditShift = AddInput(grid, "EditShift", Tr("Where the optimal pressure ration is shifted:"), Tr("bar"), 1, -10, 10);
}
