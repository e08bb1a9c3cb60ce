/*
 * Shows one or more systems' calculation warnings as a tree and the selected warning in detail
 * beside it. AddWarnings copies each warning into FWarningCopy and hangs a leaf for it under its
 * group nodes; a leaf carries only a raw pointer to that copy. Selecting an item runs
 * TVWarningsChange, which reads the pointer back and fills the memo or draws the envelope. Since
 * the tree refers to the copies without owning them, it has to be emptied before they are.
 * Repeated calls of AddWarnings add up until Clear or InitSimulation.
 */
#include "FvbkWarningResultsTree.h"

#include "CvbkCalcWarnings.h"
#include "CvbkCurve.h"
#include "CvbkLogolist.h"
#include "CvbkPanel.h"
#include "CvbkPlot.h"
#include "CvbkYearCalculator.h"
#include "UvbkEventBoundary.h"
#include "UvbkTranslate.h"
#include "Zav.Base.LocaleFormat.h"
#include "Zav.Base.MonthNames.h"
#include "Zav.Pack.Types.h"
#include "Zav.PackSystem.h"
#include "Zav.Units.BasicUnits.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QSplitter>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <array>
#include <string>

namespace {

// Holds the address of the leaf's warning copy as a quintptr, 0 on group nodes.
constexpr int WarningRole = Qt::UserRole;
// Holds the number of direct children, raised by AddNode with each child.
constexpr int CountRole = Qt::UserRole + 1;

QString Tr(const char* Text)
{
    return vbkTranslate(Text);
}

// The caption of each kind; the capacity one by the system's type.
std::array<QString, CalculateWarningCount> KindCaptions(TvbkSystemType Type)
{
    // Indexed by the warning kind; a kind without an assignment below keeps an empty caption.
    std::array<QString, CalculateWarningCount> captions;
    captions[cwCapToLow] = HeatingSystemTypes.Contains(Type) ? Tr("Heating capacity") : Tr("Cooling capacity");
    captions[cwTeNotFound] = Tr("Te not found");
    captions[cwTcNotFound] = Tr("Tc not found");
    captions[cwFlashGas] = Tr("Flashgas");
    captions[cwEtaTCorrected] = Tr("EtaT corrected");
    captions[cwOutsideEnvelope] = Tr("Outside envelope");
    captions[cwParallelCap] = Tr("Parallel compressor capacity");
    // These three kinds share a caption but still get separate nodes, because AddWarnings groups
    // by kind and not by text.
    captions[cwEjectorNotSolved] = Tr("Ejector");
    captions[cwEjectorTLigNotSolved] = Tr("Ejector");
    captions[cwEjectorLTflowIntoEjecSuc] = Tr("Ejector");
    captions[cwDTscNotSolved] = Tr("Liquid subcooling");
    captions[cwInnerPinchNotSolved] = Tr("Internal pinch");
    captions[cwInnerPinchTooLow] = Tr("Internal pinch");
    captions[cwTcAndCapNotFound] = Tr("Tc and variable speed drive capacity not found");
    // A node of its own kind needs a caption of its own too.
    captions[cwTeAndDriveNotFound] = Tr("Te and variable speed drive capacity not found");
    captions[cwNotCalculated] = Tr("Not calculated");
    return captions;
}

// The day as "dddd dd/mm": the long day name, the day and the month with
// the date separator between.
QString DayText(const TvbkCalcWarning& W)
{
    // Day 0 of the serial, 30 December 1899, was a Saturday (7).
    const int dayOfWeek = ((W.Date % 7) + 7 + 6) % 7 + 1;
    const char separator = vbkUserFormatSettings().DateSeparator;
    // Day and month are padded to two digits: day 5 of month 3 with the separator / ends in "
    // 05/03".
    return QString::fromStdString(LongDayName(dayOfWeek)) +
           QStringLiteral(" %1%2%3")
               .arg(W.Day, 2, 10, QLatin1Char('0'))
               .arg(QLatin1Char(separator))
               .arg(W.Month, 2, 10, QLatin1Char('0'));
}

// The second text line without the blanks around it; empty without one.
std::string TitleLine(const TvbkCalcWarning& W)
{
    // Index 1 exists only from two lines on.
    if (W.WarnStringsL().Count() < 2)
        return {};
    std::string line = W.WarnStringsL()[1];
    const auto first = line.find_first_not_of(" \t");
    // A line of blanks only has no first character; substr would throw with npos as its start.
    if (first == std::string::npos)
        return {};
    const auto last = line.find_last_not_of(" \t");
    // Both positions are inclusive, hence the + 1: "  ab " gives first 2, last 3 and a length of
    // 2.
    return line.substr(first, last - first + 1);
}

}  // namespace

TFrameWarningResultsTree::TFrameWarningResultsTree(QWidget* AOwner) : QWidget(AOwner)
{
    setObjectName(QStringLiteral("FrameWarningResultsTree"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    Splitter2 = new QSplitter(Qt::Horizontal, this);
    Splitter2->setObjectName(QStringLiteral("Splitter2"));
    Splitter2->setHandleWidth(5);
    Splitter2->setChildrenCollapsible(false);
    layout->addWidget(Splitter2);

    Panel4 = new TvbkPanel(Splitter2);
    Panel4->setObjectName(QStringLiteral("Panel4"));
    Panel4->SetBevelOuter(TBevelCut::bvNone);
    auto* left = new QVBoxLayout(Panel4);
    left->setContentsMargins(5, 0, 5, 5);
    left->setSpacing(0);
    Panel15 = new TvbkPanel(Panel4);
    Panel15->setObjectName(QStringLiteral("Panel15"));
    Panel15->SetBevelOuter(TBevelCut::bvNone);
    Panel15->setFixedHeight(26);
    auto* top = new QHBoxLayout(Panel15);
    top->setContentsMargins(0, 0, 0, 0);
    Label7 = new QLabel(Panel15);
    Label7->setObjectName(QStringLiteral("Label7"));
    top->addWidget(Label7);
    left->addWidget(Panel15);
    TVWarnings = new QTreeWidget(Panel4);
    TVWarnings->setObjectName(QStringLiteral("TVWarnings"));
    TVWarnings->setHeaderHidden(true);
    TVWarnings->setColumnCount(1);
    // With equal row heights the view need not measure every item, which matters with thousands of
    // leaves.
    TVWarnings->setUniformRowHeights(true);
    left->addWidget(TVWarnings, 1);

    PanelInfo = new TvbkPanel(Splitter2);
    PanelInfo->setObjectName(QStringLiteral("PanelInfo"));
    PanelInfo->SetBevelOuter(TBevelCut::bvNone);
    auto* info = new QVBoxLayout(PanelInfo);
    info->setContentsMargins(5, 5, 5, 5);
    MemoInfo = new QPlainTextEdit(PanelInfo);
    MemoInfo->setObjectName(QStringLiteral("MemoInfo"));
    MemoInfo->setReadOnly(true);
    MemoInfo->setFixedHeight(226);
    info->addWidget(MemoInfo);
    Plot = new TvbkPlot(PanelInfo);
    Plot->setObjectName(QStringLiteral("Plot"));
    info->addWidget(Plot, 1);
    Plot->hide();
    // The spacer without stretch takes the height left over while the plot is hidden, so the memo
    // stays at the top; once shown, the plot takes that height through its stretch of 1.
    info->addStretch(0);

    // The order of these two calls fixes the indexes, tree 0 and details 1, that the stretch
    // factors and sizes below refer to.
    Splitter2->addWidget(Panel4);
    Splitter2->addWidget(PanelInfo);
    // Extra width goes to the details; the tree side keeps its width when the window grows.
    Splitter2->setStretchFactor(0, 0);
    Splitter2->setStretchFactor(1, 1);
    Splitter2->setSizes({336, 600});

    // The plot's axes before anything is drawn.
    Plot->XAxis().Title().SetValue("Te [\u00B0C]");
    Plot->YAxis().Title().SetValue("Tc [\u00B0C]");
    // Starting values only: DrawEnvelope sets the titles and the major grid again for each
    // envelope it draws.
    for (TvbkLogLinAxis* axis : {&Plot->XAxis(), &Plot->YAxis()}) {
        axis->LabelType().SetValue(ltFixed);
        axis->LabelNumDec().SetIntValue(2);
        axis->MinorTickPrMajor().SetIntValue(9);
        axis->AutoMaxMin().SetValue(false);
        axis->GridMajor().SetValue(false);
    }

    // The signal also comes with a null item, as when the tree is emptied, so the handler has to
    // accept one.
    connect(TVWarnings, &QTreeWidget::currentItemChanged, this,
            vbkGuarded(this, [this](QTreeWidgetItem* Current, QTreeWidgetItem*) { TVWarningsChange(Current); }));
    Loaded();
}

// The copies are destroyed right after this body, but the child widgets only later in the QWidget
// base destructor. Without the clear, items would hold dangling pointers in between.
TFrameWarningResultsTree::~TFrameWarningResultsTree()
{
    // The leaves point at the copies: the tree goes first.
    TVWarnings->clear();
}

void TFrameWarningResultsTree::Loaded()
{
    Label7->setText(Tr("Warnings:"));
}

// Reverses the cast made in AddNode, so the role and the integer type must match there. The
// pointer is owned by the frame and ends with Clear.
const TvbkCalcWarning* TFrameWarningResultsTree::NodeWarning(const QTreeWidgetItem* Node)
{
    if (Node == nullptr)
        return nullptr;
    return reinterpret_cast<const TvbkCalcWarning*>(Node->data(0, WarningRole).value<quintptr>());
}

int TFrameWarningResultsTree::NodeCount(const QTreeWidgetItem* Node)
{
    return Node == nullptr ? 0 : Node->data(0, CountRole).toInt();
}

// Creates the item without a parent and hands it to the parent item or the tree, which then owns
// it. Warning must be null or point to an object in FWarningCopy. The new node starts with a count
// of 0, and only the direct parent's count goes up.
QTreeWidgetItem* TFrameWarningResultsTree::AddNode(QTreeWidgetItem* Parent, const QString& Text,
                                                   const TvbkCalcWarning* Warning)
{
    auto* node = new QTreeWidgetItem;
    node->setText(0, Text);
    node->setData(0, WarningRole, QVariant::fromValue(reinterpret_cast<quintptr>(Warning)));
    node->setData(0, CountRole, 0);
    if (Parent != nullptr) {
        Parent->setData(0, CountRole, NodeCount(Parent) + 1);
        Parent->addChild(node);
    } else {
        TVWarnings->addTopLevelItem(node);
    }
    return node;
}

void TFrameWarningResultsTree::InitSimulation()
{
    Clear();
}

void TFrameWarningResultsTree::Clear()
{
    // The tree goes before the copies, as its items point at them; emptying it may also run
    // TVWarningsChange with a null item.
    TVWarnings->clear();
    FWarningCopy.clear();
    MemoInfo->clear();
    Plot->hide();
}

// Walks the list once and opens a new kind or month node whenever the value differs from the
// previous warning's. This relies on the sort: in an unsorted list the same kind or month would
// get several nodes. The sort changes the calculator's own list, not a copy.
bool TFrameWarningResultsTree::AddWarnings(TBaseSystemCalculator& SysCalc, int SysIdx, bool RatingPoints)
{
    (void)SysIdx;
    TvbkCalcWarningList& warnings = SysCalc.CalcWarnings();
    warnings.Sort();
    const std::array<QString, CalculateWarningCount> captions = KindCaptions(SysCalc.System().SystemType());
    // Leaves before the system node is made, so a system without warnings does not show up in the
    // tree.
    if (warnings.Count() == 0)
        return false;
    // Thousands of leaves may come: drawn once at the end.
    TVWarnings->setUpdatesEnabled(false);
    // The destructor switches drawing on again however the function is left, by return or by
    // exception.
    struct TUpdatesBack {
        QTreeWidget* Tree;
        ~TUpdatesBack() { Tree->setUpdatesEnabled(true); }
    } updatesBack{TVWarnings};

    QTreeWidgetItem* system = AddNode(nullptr, QString::fromStdString(SysCalc.System().SystemName()), nullptr);
    std::vector<QTreeWidgetItem*> kinds;
    std::vector<QTreeWidgetItem*> months;
    QTreeWidgetItem* kind = nullptr;
    QTreeWidgetItem* month = nullptr;
    // Makes the first warning open a kind node whatever its kind is, so kind is set before any
    // leaf needs it.
    bool first = true;
    TvbkCalculateWarning lastKind = cwNone;
    int lastDay = -1;
    int lastMonth = -1;
    QString dayText;
    const QString timeSeparator = QString(QLatin1Char(vbkUserFormatSettings().TimeSeparator));
    for (int i = 0; i < warnings.Count(); ++i) {
        const TvbkCalcWarning& w = *warnings.GetItem(i);
        if (first || w.CalcWarning != lastKind) {
            kind = AddNode(system, captions[w.CalcWarning], nullptr);
            kinds.push_back(kind);
            lastKind = w.CalcWarning;
            // A new kind needs its own month nodes, even when its first warning falls in the same
            // month as the last one of the kind before.
            lastDay = -1;
            lastMonth = -1;
            first = false;
        }
        auto copy = std::make_unique<TvbkCalcWarning>();
        copy->Assign(w);
        // Taken before the move, which leaves copy empty. The address stays valid while
        // FWarningCopy grows, because only the unique_ptrs move.
        const TvbkCalcWarning* held = copy.get();
        FWarningCopy.push_back(std::move(copy));
        // Rating points have no months: the leaf goes straight under the kind, and Hour is the
        // point's index from 0, so Hour 0 reads 1.
        if (RatingPoints) {
            AddNode(kind, Tr("Rating point:") + QStringLiteral(" %1").arg(w.Hour + 1), held);
            continue;
        }
        // The day text is built once per date and reused for the other warned hours of that day.
        if (w.Date != lastDay) {
            dayText = DayText(w);
            lastDay = w.Date;
        }
        if (w.Month != lastMonth) {
            month = AddNode(kind, QString::fromStdString(LongMonthName(w.Month)), nullptr);
            months.push_back(month);
            lastMonth = w.Month;
        }
        AddNode(month, dayText + QStringLiteral(" %1").arg(w.Hour) + timeSeparator + QStringLiteral("00"), held);
    }
    // The counts are complete only after the loop. A kind counts its direct children: 3 warned
    // hours in January and 2 in March give months with (3) and (2), but a kind with (2).
    for (QTreeWidgetItem* node : months)
        node->setText(0, node->text(0) + QStringLiteral(" (%1)").arg(NodeCount(node)));
    for (QTreeWidgetItem* node : kinds)
        node->setText(0, node->text(0) + QStringLiteral(" (%1)").arg(NodeCount(node)));
    return true;
}

// Empties the details first, so selecting a group node or nothing leaves no text or plot of the
// previous leaf.
void TFrameWarningResultsTree::TVWarningsChange(QTreeWidgetItem* Node)
{
    MemoInfo->clear();
    Plot->hide();
    const TvbkCalcWarning* warning = NodeWarning(Node);
    if (warning == nullptr)
        return;
    QStringList lines;
    for (const std::string& line : warning->WarnStringsL().Lines())
        lines << QString::fromStdString(line);
    MemoInfo->setPlainText(lines.join(QLatin1Char('\n')));
    if (warning->CalcWarning == cwOutsideEnvelope) {
        Plot->show();
        DrawEnvelope(*warning);
    }
}

void TFrameWarningResultsTree::DrawEnvelope(const TvbkCalcWarning& Warning)
{
    const TvbkCompressorEnvelopePoints& points = Warning.Envelope().Points();
    Plot->ClearCurves();
    Plot->ClearTitle();
    // The caller has already shown the plot; without points it is redrawn empty.
    if (points.empty()) {
        Plot->AutoUpdate();
        return;
    }
    // For a transcritical warning the vertical value is a pressure in bar, otherwise a temperature
    // in °C. Both go to SI first and then to the display unit: 90 becomes 9000000 Pa, 40 becomes
    // 313.15 K.
    const bool trans = Warning.Transcritical;
    const auto x = [](const TvbkCompressorEnvelopeCoord& P) { return TemperatureFromSI(P.Te + 273.15); };
    const auto y = [trans](const TvbkCompressorEnvelopeCoord& P) {
        return trans ? PressureFromSI(P.Tc * 100000.0) : TemperatureFromSI(P.Tc + 273.15);
    };
    std::unique_ptr<TvbkCurve> outline = Plot->GetCurve();
    for (const TvbkCompressorEnvelopeCoord& p : points)
        outline->AddXY(x(p), y(p));
    // Repeats the first point to close the outline; a single point has nothing to close.
    if (points.size() > 1)
        outline->AddXY(x(points.front()), y(points.front()));
    outline->SetColor(clRed);
    outline->SetWidth(3);
    Plot->DrawCurve(*outline);

    Plot->XAxis().Title().SetValue("Te [" + TemperatureUnitStr() + "]");
    Plot->YAxis().Title().SetValue(trans ? "Pgc [" + PressureUnitStr() + "]" : "Tc [" + TemperatureUnitStr() + "]");
    Plot->XAxis().GridMajor().SetValue(true);
    Plot->YAxis().GridMajor().SetValue(true);

    // The operating point as a cross.
    const double te = Warning.Te;
    const double tc = Warning.Tc;
    // Draws the two diagonals: around te -10 and tc 40 the first runs from (-11, 41) to (-9, 39),
    // the second from (-11, 39) to (-9, 41).
    for (const double sign : {1.0, -1.0}) {
        std::unique_ptr<TvbkCurve> bar = Plot->GetCurve();
        bar->AddXY(te - 1.0, tc + sign);
        bar->AddXY(te + 1.0, tc - sign);
        bar->SetColor(clBlue);
        bar->SetWidth(3);
        Plot->DrawCurve(*bar);
    }

    TvbkFontData font;
    font.Name = "Arial";
    font.Size = 12;
    font.Style = fsBold;
    font.Color = clBlack;
    TvbkLogoList title;
    title.Add({TitleLine(Warning), &font});
    Plot->SetTitleRect(true, title, UpLeft, clBlack, bsClear);
    Plot->TitleLines().Outlined = true;
    Plot->AutoXMaxMin();
    Plot->AutoYMaxMin();
    Plot->AutoUpdate();
}
