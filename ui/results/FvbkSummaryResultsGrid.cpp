/*
 * Shows the yearly figures of each calculated system in a grid, with the error lines in a memo
 * beside it whose text is their working store. InitSimulation and SetReferenceSystem save state
 * that FillSummary hands to a new TvbkSummaryInfo, which writes into the grid and returns error
 * lines. Each addition to the memo reads the whole text, extends it and writes it back.
 * ProcessWarnings frames that text once the systems are filled, and HasWarnings reads it again for
 * the report. Clear must come before the next run, because ProcessWarnings takes any text in the
 * memo for error lines.
 */
#include "FvbkSummaryResultsGrid.h"

#include "CvbkPanel.h"
#include "CvbkSortStringGrid.h"
#include "CvbkSummaryInfo.h"
#include "CvbkYearCalculator.h"
#include "UvbkEventBoundary.h"
#include "UvbkPlotUtils.h"
#include "UvbkTranslate.h"
#include "Zav.Pack.Types.h"
#include "Zav.PackSystem.h"
#include "vbkGridUtil.h"

#include <QFont>
#include <QHBoxLayout>
#include <QPalette>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSplitter>
#include <QVBoxLayout>

#include <algorithm>

namespace {

std::string Tr(const char* Text)
{
    return vbkTranslate(Text).toStdString();
}

// Kept untranslated and passed through Tr at each use. HasWarnings finds these lines by exact
// comparison, so it must run under the same language as the ProcessWarnings call that wrote them.
const char* const kAdditionalWarnings = "See \"Warnings\" tab for additional warnings";
const char* const kWarnings = "See \"Warnings\" tab for warnings";

// The types whose LT discharge side has free cooling and heat recovery of
// its own.
bool OwnLTDischargeSide(TvbkSystemType Type)
{
    return Type == stTwoOneStage || Type == stTwoOneStageSubCool;
}

}  // namespace

TFrameSummaryResultsGrid::TFrameSummaryResultsGrid(QWidget* AOwner) : QWidget(AOwner)
{
    setObjectName(QStringLiteral("FrameSummaryResultsGrid"));
    auto* frameLayout = new QVBoxLayout(this);
    frameLayout->setContentsMargins(0, 0, 0, 0);
    frameLayout->setSpacing(0);

    Panel11 = new TvbkPanel(this);
    Panel11->setObjectName(QStringLiteral("Panel11"));
    Panel11->SetBevelOuter(TBevelCut::bvNone);
    auto* panelLayout = new QHBoxLayout(Panel11);
    panelLayout->setContentsMargins(5, 5, 5, 5);
    Splitter5 = new QSplitter(Qt::Horizontal, Panel11);
    Splitter5->setObjectName(QStringLiteral("Splitter5"));
    Splitter5->setHandleWidth(5);
    Splitter5->setChildrenCollapsible(false);
    panelLayout->addWidget(Splitter5);

    SGSummary = new TvbkSortStringGrid(Splitter5);
    SGSummary->setObjectName(QStringLiteral("SGSummary"));
    SGSummary->SetBorderStyle(bsNone);
    SGSummary->SetFlat(true);
    SGSummary->SetGradientEndColor(clBtnFace);
    SGSummary->SetSortType(cstText);
    SGSummary->SetSortOnColumnClick(false);
    SGSummary->SetSortOnFixedCol(false);
    SGSummary->SetSortDirection(sdAscending);
    SGSummary->setMinimumWidth(1);

    PanelWarnings = new TvbkPanel(Splitter5);
    PanelWarnings->setObjectName(QStringLiteral("PanelWarnings"));
    PanelWarnings->SetBevelOuter(TBevelCut::bvNone);
    auto* warningsLayout = new QVBoxLayout(PanelWarnings);
    warningsLayout->setContentsMargins(5, 0, 5, 0);
    MemoWarnings = new QPlainTextEdit(PanelWarnings);
    MemoWarnings->setObjectName(QStringLiteral("MemoWarnings"));
    MemoWarnings->setFrameShape(QFrame::NoFrame);
    MemoWarnings->setReadOnly(true);
    warningsLayout->addWidget(MemoWarnings);

    // The grid is index 0 and the warnings panel index 1; the stretch factors and both setSizes
    // calls rely on this order.
    Splitter5->addWidget(SGSummary);
    Splitter5->addWidget(PanelWarnings);
    // The grid keeps its width when the frame changes size; the memo takes
    // the rest.
    Splitter5->setStretchFactor(0, 0);
    Splitter5->setStretchFactor(1, 1);
    Splitter5->setSizes({476, 1});
    frameLayout->addWidget(Panel11, 1);

    Panel14 = new TvbkPanel(this);
    Panel14->setObjectName(QStringLiteral("Panel14"));
    Panel14->SetBevelOuter(TBevelCut::bvNone);
    Panel14->setFixedHeight(32);
    BtnExportSummary = new QPushButton(Panel14);
    BtnExportSummary->setObjectName(QStringLiteral("BtnExportSummary"));
    BtnExportSummary->setFixedSize(120, 25);
    // Panel14 has no layout, so the button is placed by hand: 4 + 25 = 29 fits the fixed height of
    // 32.
    BtnExportSummary->move(5, 4);
    frameLayout->addWidget(Panel14);

    connect(BtnExportSummary, &QPushButton::clicked, this,
            vbkGuarded(this, [this](bool) { BtnExportSummaryClick(); }));
    // Comes last because Loaded uses the button, grid and memo created above.
    Loaded();
}

// Nothing is deleted by hand: the widgets hang below this frame as Qt children and go with it.
// FRefSysCalc belongs to the caller.
TFrameSummaryResultsGrid::~TFrameSummaryResultsGrid() = default;

void TFrameSummaryResultsGrid::Loaded()
{
    BtnExportSummary->setText(vbkTranslate("Export"));
    SetGridColors(*SGSummary);
    QPalette palette = MemoWarnings->palette();
    palette.setColor(QPalette::Text, Qt::red);
    MemoWarnings->setPalette(palette);
    QFont font = MemoWarnings->font();
    font.setPointSize(10);
    MemoWarnings->setFont(font);
}

// ---------------------------------------------------------------------------
// The memo's lines

std::vector<std::string> TFrameSummaryResultsGrid::MemoLines() const
{
    std::vector<std::string> lines;
    const QString text = MemoWarnings->toPlainText();
    // Splitting an empty text would give one empty line, and ProcessWarnings would then add its
    // heading and advice to a memo without errors.
    if (text.isEmpty())
        return lines;
    for (const QString& line : text.split(QLatin1Char('\n')))
        lines.push_back(line.toStdString());
    return lines;
}

void TFrameSummaryResultsGrid::SetMemoLines(const std::vector<std::string>& Lines)
{
    QStringList lines;
    for (const std::string& line : Lines)
        lines << QString::fromStdString(line);
    // Replaces the whole text. Joining with the character MemoLines splits at keeps the empty line
    // after each system's block; a line that itself holds a line break comes back as two.
    MemoWarnings->setPlainText(lines.join(QLatin1Char('\n')));
}

void TFrameSummaryResultsGrid::AddMemoLine(const std::string& Line)
{
    std::vector<std::string> lines = MemoLines();
    lines.push_back(Line);
    SetMemoLines(lines);
}

// ---------------------------------------------------------------------------
// The run

void TFrameSummaryResultsGrid::InitSimulation(const std::vector<TvbkPackSystem*>& SysList)
{
    // The flags describe the whole run: they are reset here and then only switched on, so one
    // system with a feature is enough. Null entries are skipped.
    FHasTwoStage = FHasTwoOneStage = FHasHeatRecovery = FHasFreeCoolingMT = FHasFreeCoolingLT = false;
    FHasBackupBoilerMT = FHasBackupBoilerLT = FHasGWCooling = FHasParallelComp = FHasWaterConsumption = false;
    for (const TvbkPackSystem* S : SysList) {
        if (!S)
            continue;
        const TvbkSystemType type = S->SystemType();
        const TvbkDischargeSide& mt = S->Properties().DischargeSide();
        const TvbkDischargeSide& lt = S->LTProperties().DischargeSide();
        FHasTwoStage |= TwoPackSystemTypes.Contains(type);
        FHasTwoOneStage |= OwnLTDischargeSide(type);
        FHasHeatRecovery |= mt.HeatRecovery().HeatRecovery;
        // The LT settings count only for types with an LT discharge side of their own. With heat
        // recovery on at LT and off at MT, a stTwoOneStage system sets FHasHeatRecovery, while a
        // type outside OwnLTDischargeSide does not.
        if (OwnLTDischargeSide(type)) {
            FHasHeatRecovery |= lt.HeatRecovery().HeatRecovery;
            FHasFreeCoolingLT |= lt.FreeCooling().FreeCooling;
        }
        FHasFreeCoolingMT |= mt.FreeCooling().FreeCooling;
        FHasGWCooling |= S->GWCooling().Enabled();
        FHasParallelComp |= ParallelSystemTypes.Contains(type);
        FHasBackupBoilerMT |= S->BackupHeaterInfo().Enabled();
        FHasWaterConsumption |= mt.CondenserType() == ctCoolingTower || mt.CondenserType() == ctHybridCooler;
    }
}

void TFrameSummaryResultsGrid::SetReferenceSystem(TvbkYearCalculator* SysCalc, int SysIdx)
{
    // Neither Clear nor InitSimulation resets this pair, so FillSummary passes on the last one set
    // until it is replaced.
    FRefSysCalc = SysCalc;
    FRefIdx = SysIdx;
}

void TFrameSummaryResultsGrid::FillSummary(TvbkYearCalculator& SysCalc, int SysIdx, bool ShowSavings)
{
    TvbkSummaryInfo info;
    info.SetSGSummary(SGSummary);
    info.SetHasTwoStage(FHasTwoStage);
    info.SetHasTwoOneStage(FHasTwoOneStage);
    info.SetHasHeatRecovery(FHasHeatRecovery);
    info.SetHasFreeCoolingMT(FHasFreeCoolingMT);
    info.SetHasFreeCoolingLT(FHasFreeCoolingLT);
    info.SetHasBackupBoilerMT(FHasBackupBoilerMT);
    info.SetHasBackupBoilerLT(FHasBackupBoilerLT);
    info.SetHasGWCooling(FHasGWCooling);
    info.SetHasParallelComp(FHasParallelComp);
    info.SetHasWaterConsumption(FHasWaterConsumption);
    info.SetRefIdx(FRefIdx);
    info.SetRefSysCalc(FRefSysCalc);
    info.FillSummary(SysCalc, SysIdx, ShowSavings);
    // Each column is aligned and fitted as it is filled, so a run that ends
    // early (cancelled, failed) leaves a readable grid too.
    FitColumns();
    if (info.ErrList().Empty())
        return;
    // Starts from the lines already there, so the blocks of earlier systems stay above this one in
    // run order.
    std::vector<std::string> lines = MemoLines();
    lines.push_back("    " + SysCalc.System().SystemName());
    for (const std::string& line : info.ErrList().Lines())
        lines.push_back("        " + line);
    lines.push_back("");
    SetMemoLines(lines);
}

void TFrameSummaryResultsGrid::DoneSimulation()
{
    FitColumns();
}

void TFrameSummaryResultsGrid::FitColumns()
{
    AutoSizeGridColumns(*SGSummary, false);
    TvbkStringList& align = SGSummary->ColumnAlign();
    // Emptied first because this runs again after each filled column; otherwise a pass with 2
    // columns followed by one with 3 would leave 5 entries for 3 columns.
    align.Clear();
    for (int c = 0; c < SGSummary->ColCount(); ++c)
        align.Add(c == 0 ? "0" : "1");
    int width = SGSummary->ColCount() + VScrollBarWidth() + 4;
    for (int c = 0; c < SGSummary->ColCount(); ++c)
        width += SGSummary->GetColWidths(c);
    // With columns of 200, 100 and 100 and a scroll bar of 17, width is 3 + 17 + 4 + 400 = 424; a
    // splitter of 1000 with a handle of 5 leaves 571 for the memo. When the grid needs more than
    // there is, the memo's share stays at 1 instead of going to zero or below.
    const int rest = std::max(1, Splitter5->width() - Splitter5->handleWidth() - width);
    Splitter5->setSizes({width, rest});
    SGSummary->resize(width, SGSummary->height());
    SGSummary->InvalidateGrid();
}

bool TFrameSummaryResultsGrid::ProcessWarnings(bool HasWarn, std::string& WarnText)
{
    std::vector<std::string> lines = MemoLines();
    // Meant to run once per run: a second call would find the heading, advice or pointer in the
    // memo and wrap them again as error lines.
    if (!lines.empty()) {
        lines.insert(lines.begin(), Tr("Warnings:"));
        lines.push_back(Tr("Increase compressor capacity or decrease load."));
        // WarnText is built before the pointer is added, so the caller's text never refers to the
        // tab.
        WarnText.clear();
        for (const std::string& line : lines)
            WarnText += line + "\n";
        if (HasWarn)
            lines.push_back(Tr(kAdditionalWarnings));
        SetMemoLines(lines);
        return true;
    }
    if (HasWarn)
        AddMemoLine(Tr(kWarnings));
    return false;
}

bool TFrameSummaryResultsGrid::HasWarnings()
{
    // Cleared before the early return, so an empty memo also leaves an empty WarnList rather than
    // that of the last run.
    FWarnList.Clear();
    const std::vector<std::string> lines = MemoLines();
    if (lines.empty())
        return false;
    std::vector<std::string> kept = lines;
    for (const std::string& pointer : {Tr(kAdditionalWarnings), Tr(kWarnings)}) {
        const auto it = std::find(kept.begin(), kept.end(), pointer);
        // Removes one exact match per pointer. The heading, the advice and empty lines stay, so
        // WarnList holds them too; a memo with nothing but a pointer gives false.
        if (it != kept.end())
            kept.erase(it);
    }
    for (const std::string& line : kept)
        FWarnList.Add(line);
    return !kept.empty();
}

void TFrameSummaryResultsGrid::Clear()
{
    // Only the memo and the grid are emptied. WarnList keeps its lines until the next HasWarnings
    // call.
    MemoWarnings->clear();
    SGSummary->Clear();
    SGSummary->ClearMerged();
    SGSummary->ClearAlign();
    SGSummary->ClearFixed();
    SGSummary->InvalidateGrid();
}

void TFrameSummaryResultsGrid::BtnExportSummaryClick()
{
    ExportGridToExcel(*SGSummary, true, nullptr);
}
