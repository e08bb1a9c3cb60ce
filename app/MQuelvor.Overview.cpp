// The main window's systems overview: the panel that takes the place of
// the page control while it is shown, its grid and export button, and the
// command that shows and hides it.
#include "MQuelvor.h"

#include "CvbkPageControl.h"
#include "CvbkSortStringGrid.h"
#include "FSystem.h"
#include "UQuelvorOverview.h"
#include "UvbkEventBoundary.h"
#include "UvbkPlatformCanvas.h"
#include "UvbkTranslate.h"
#include "vbkGridUtil.h"

#include <QAction>
#include <QHBoxLayout>
#include <QMenu>
#include <QPushButton>
#include <QStyle>
#include <QToolBar>
#include <QVBoxLayout>

// Puts the page control and a hidden overview panel side by side in a new central widget, and
// switches between them with one checkable command. The command goes through
// OptionsShowOverviewCmdExecute to ToggleOverview, which refills the grid and then swaps the two.
// UpdateOverview first reads the inputs through GetValues, then passes the project's systems, the
// systems of the open tabs and the reference to TvbkSystemsOverview. FInOverview holds which of
// the two is shown, and the command's tick and texts follow it. BuildOverviewPanel has to run
// before the others, since it creates the grid and the command they use.
void TFQuelvor::BuildOverviewPanel()
{
    // The page control and the overview share the client area; one of the
    // two is shown.
    QWidget* pages = takeCentralWidget();
    auto* client = new QWidget(this);
    client->setObjectName("PanelClient");
    auto* layout = new QHBoxLayout(client);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // takeCentralWidget gave up the window's ownership of the pages; adding them to this layout
    // makes them a child of client, which owns them from here on.
    layout->addWidget(pages);

    PanelOverview = new QWidget(client);
    PanelOverview->setObjectName("PanelOverview");
    auto* panel = new QVBoxLayout(PanelOverview);
    panel->setContentsMargins(0, 0, 0, 0);
    panel->setSpacing(0);
    SGOverview = new TvbkSortStringGrid(PanelOverview);
    SGOverview->setObjectName("SGOverview");
    SGOverview->setFrameShape(QFrame::NoFrame);
    SGOverview->SetColCount(2);
    SGOverview->SetRowCount(3);
    SGOverview->SetFixedRows(2);
    SGOverview->SetFixedCols(1);
    SGOverview->SetSortOnColumnClick(false);
    SGOverview->SetSortOnFixedCol(false);
    // The grid asks for the font cell by cell while it draws, so the handler only passes the
    // question on and keeps no state.
    SGOverview->OnGetCellFont = [this](QObject* Sender, int ACol, int ARow, const std::string& Value,
                                       bool IsMerged, TFont& CellFont) {
        SGOverviewGetCellFont(Sender, ACol, ARow, Value, IsMerged, CellFont);
    };
    panel->addWidget(SGOverview, 1);
    auto* strip = new QWidget(PanelOverview);
    strip->setObjectName("PanelOverviewBottom");
    strip->setFixedHeight(35);
    auto* stripLayout = new QHBoxLayout(strip);
    stripLayout->setContentsMargins(5, 5, 8, 5);
    stripLayout->addStretch();
    BtnExportOverview = new QPushButton("Export", strip);
    BtnExportOverview->setObjectName("BtnExportOverview");
    BtnExportOverview->setIcon(style()->standardIcon(QStyle::SP_DialogSaveButton));
    stripLayout->addWidget(BtnExportOverview);
    panel->addWidget(strip);
    // The panel starts hidden, so the page control has the whole client area until ToggleOverview
    // runs for the first time.
    PanelOverview->hide();
    layout->addWidget(PanelOverview, 1);
    setCentralWidget(client);

    OptionsShowOverviewCmd = new QAction("Show Overview", this);
    OptionsShowOverviewCmd->setObjectName("OptionsShowOverviewCmd");
    OptionsShowOverviewCmd->setToolTip("Show Overview");
    OptionsShowOverviewCmd->setStatusTip("Show Overview");
    OptionsShowOverviewCmd->setCheckable(true);
    OptionsShowOverviewCmd->setIcon(style()->standardIcon(QStyle::SP_FileDialogDetailedView));
    MenuOptions->addSeparator();
    MenuOptions->addAction(OptionsShowOverviewCmd);
    ToolBar1->addAction(OptionsShowOverviewCmd);

    // triggered comes from the user's click and not from setChecked, so the ticks set in
    // ToggleOverview do not start the command again.
    connect(OptionsShowOverviewCmd, &QAction::triggered, this,
            vbkGuarded(this, [this](bool) { OptionsShowOverviewCmdExecute(); }));
    connect(BtnExportOverview, &QPushButton::clicked, this,
            vbkGuarded(this, [this](bool) { BtnExportOverviewClick(); }));
}

void TFQuelvor::SGOverviewGetCellFont(QObject*, int ACol, int ARow, const std::string& Value, bool,
                                      TFont& CellFont)
{
    TvbkSystemsOverview::GetCellFont(ACol, ARow, Value, CellFont);
}

std::vector<TvbkPackSystem*> TFQuelvor::SystemPageSystems() const
{
    std::vector<TvbkPackSystem*> systems;
    // The systems come in tab order, which need not be the project's order; a tab that is not a
    // system page is left out.
    for (int i = 0; i < PCSystems->count(); ++i)
        if (TSystemTabSheet* page = SystemPage(i))
            systems.push_back(page->System);
    return systems;
}

void TFQuelvor::UpdateOverview()
{
    if (!FProject)
        return;
    // The overview is built from the systems and not from the edits, so what is typed on the pages
    // has to be read first.
    GetValues();
    // Without a reference there is nothing to compare with, and the grid keeps what it showed
    // before.
    const TvbkPackSystem* reference = GetReferenceSystem();
    if (!reference)
        return;
    TvbkSystemsOverview(*SGOverview).UpdateOverview(FProject->Systems(), SystemPageSystems(), reference);
}

void TFQuelvor::BtnExportOverviewClick()
{
    ExportGridToExcel(*SGOverview, true, nullptr);
}

void TFQuelvor::OptionsShowOverviewCmdExecute()
{
    // With no system tab the overview stays as it is. The click has already flipped the tick by
    // itself, which is why it is set back below.
    if (PCSystems->count() > 0)
        ToggleOverview();
    // The tick follows the state, also when nothing happened.
    OptionsShowOverviewCmd->setChecked(FInOverview);
}

void TFQuelvor::ToggleOverview()
{
    if (FInOverview) {
        PanelOverview->hide();
        PCMain->show();
        FInOverview = false;
        OptionsShowOverviewCmd->setChecked(false);
        OptionsShowOverviewCmd->setText(vbkTranslate("Show overview"));
        OptionsShowOverviewCmd->setToolTip(vbkTranslate("Show overview"));
        return;
    }
    // The grid is filled while the page control is still shown, so the panel appears with its new
    // content.
    UpdateOverview();
    PCMain->hide();
    PanelOverview->show();
    FInOverview = true;
    OptionsShowOverviewCmd->setChecked(true);
    OptionsShowOverviewCmd->setText(vbkTranslate("Hide overview"));
    OptionsShowOverviewCmd->setToolTip(vbkTranslate("Hide overview"));
}
