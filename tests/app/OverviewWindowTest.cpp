// The systems overview in the main window: the show/hide command through
// the menu action, the rebuild after opening a project, the export to a
// workbook and a look at the overview of three systems.
#include "AppTestSupport.h"

#include "CvbkPageControl.h"
#include "CvbkSortStringGrid.h"
#include "ExampleSystems.h"
#include "FSystem.h"
#include "QtTestSupport.h"
#include "TestMessageRecorder.h"
#include "UvbkSpreadsheetAutomation.h"
#include "WindowSystemsSupport.h"
#include "XlsxReadBack.h"
#include "Zav.Compressor.Polynomial.h"
#include "Zav.Pack.Model.h"
#include "Zav.Pack.Properties.h"
#include "Zav.PackSystem.h"

#include <QAction>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <string>

namespace fs = std::filesystem;

namespace {

struct TOverviewWindow {
    TOverviewWindow()
    {
        Window = Home.Start();
        Previous = vbkSetDocumentOpener([this](const fs::path& File) {
            Opened.push_back(File);
            return true;
        });
    }
    ~TOverviewWindow() { vbkSetDocumentOpener(Previous); }

    TvbkManufacturerList& Database() { return apptest::Database(*Window); }
    TvbkPackSystem& Add(std::unique_ptr<TvbkPackSystem> System)
    {
        return apptest::AddSystem(*Window, std::move(System));
    }
    // The booster, the R404A pack and a parallel transcritical pack of
    // generated compressors.
    void AddThreeSystems()
    {
        Add(MakeR744Booster(Database()));
        Add(MakeR404APack(Database()));
        auto parallel = std::make_unique<TvbkPackSystem>();
        parallel->SetSystemName("R744 parallel");
        parallel->SetSystemType(stOneStageTransParallel);
        parallel->Properties().Pack().AutoQeDim().SetSIValue(40000.0);
        parallel->AutoGeneratePack(false, true, 3, 2, Database());
        Add(std::move(parallel));
    }
    void Toggle() { Window->OptionsShowOverviewCmd->trigger(); }

    testsupport::TestMessageRecorder Recorder;
    apptest::TProgramHome Home;
    std::unique_ptr<TFQuelvor> Window;
    std::vector<fs::path> Opened;
    TvbkDocumentOpener Previous;
};

TEST(OverviewWindow, ShowAndHideThroughTheCommand)
{
    TOverviewWindow w;
    ASSERT_TRUE(w.Window->Running());
    TFQuelvor& q = *w.Window;
    // Without systems nothing happens.
    w.Toggle();
    EXPECT_FALSE(q.InOverview());
    EXPECT_FALSE(q.OptionsShowOverviewCmd->isChecked());
    EXPECT_TRUE(q.PanelOverview->isHidden());
    EXPECT_FALSE(q.PCMain->isHidden());

    w.AddThreeSystems();
    w.Toggle();
    EXPECT_TRUE(q.InOverview());
    EXPECT_TRUE(q.OptionsShowOverviewCmd->isChecked());
    EXPECT_EQ(q.OptionsShowOverviewCmd->text(), "Hide overview");
    EXPECT_TRUE(q.PCMain->isHidden());
    EXPECT_FALSE(q.PanelOverview->isHidden());
    TvbkSortStringGrid& g = *q.SGOverview;
    EXPECT_EQ(g.ColCount(), 4);
    EXPECT_EQ(g.GetCells(1, 0), "R744 booster");
    EXPECT_EQ(g.GetCells(3, 1), GetSystemTypeName(stOneStageTransParallel));
    EXPECT_EQ(g.GetCells(0, 2), "Configuration MT");
    EXPECT_EQ(g.GetCells(1, 2), "Reference system");
    EXPECT_FALSE(g.SortOnColumnClick());

    w.Toggle();
    EXPECT_FALSE(q.InOverview());
    EXPECT_EQ(q.OptionsShowOverviewCmd->text(), "Show overview");
    EXPECT_FALSE(q.PCMain->isHidden());
    EXPECT_TRUE(q.PanelOverview->isHidden());
}

TEST(OverviewWindow, OpeningAProjectWhileShownRebuildsIt)
{
    TOverviewWindow w;
    ASSERT_TRUE(w.Window->Running());
    TFQuelvor& q = *w.Window;
    w.AddThreeSystems();
    const fs::path file = w.Home.Home.home() / "three.qvrprj";
    ASSERT_TRUE(q.SaveProjectFile(file.string()));
    q.NewProject();
    w.Add(MakeR404APack(w.Database()));
    w.Toggle();
    ASSERT_TRUE(q.InOverview());
    EXPECT_EQ(q.SGOverview->ColCount(), 2);
    ASSERT_TRUE(q.OpenProject(file.string()));
    EXPECT_EQ(q.SGOverview->ColCount(), 4);
    EXPECT_EQ(q.SGOverview->GetCells(3, 0), "R744 parallel");
}

TEST(OverviewWindow, ExportWritesTextsFontsAndHeaderFill)
{
    TOverviewWindow w;
    ASSERT_TRUE(w.Window->Running());
    TFQuelvor& q = *w.Window;
    w.AddThreeSystems();
    w.Toggle();
    q.resize(1200, 800);
    q.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&q));
    QApplication::processEvents();
    testsupport::SaveScreenshot(q, "three-systems");
    QTest::mouseClick(q.BtnExportOverview, Qt::LeftButton);
    ASSERT_EQ(w.Opened.size(), 1u);
    const xlsxtest::Workbook book = xlsxtest::Read(w.Opened.front());
    ASSERT_EQ(book.Sheets.size(), 1u);
    const xlsxtest::Sheet& sheet = book.Sheets[0];
    const TvbkSortStringGrid& g = *q.SGOverview;
    // Every text of the grid, row r and column c at (c + 1, r + 1), a
    // number text as its number.
    for (int r = 0; r < g.RowCount(); ++r)
        for (int c = 0; c < g.ColCount(); ++c) {
            const std::string text = g.GetCells(c, r);
            const std::string ref = vbkCellReference(c + 1, r + 1);
            if (text.empty())
                continue;
            ASSERT_TRUE(sheet.Cells.count(ref)) << ref << " " << text;
            const xlsxtest::Cell& cell = sheet.Cells.at(ref);
            if (cell.IsString)
                EXPECT_EQ(cell.Text, text) << ref;
            else  // a number text is written as the number
                EXPECT_DOUBLE_EQ(std::stod(cell.Text), std::stod(text)) << ref;
        }
    // System names are strings; the header is bold on its fill, a data
    // label regular and a subheading italic.
    EXPECT_TRUE(sheet.Cells.at("B1").IsString);
    // The label column keeps the fixed colour, the rest of a header row
    // takes the header colour.
    const xlsxtest::Style& header = book.StyleOf(sheet.Cells.at("A3"));
    EXPECT_TRUE(header.Bold);
    EXPECT_EQ(header.Fill, "F0F0EB");
    EXPECT_EQ(book.StyleOf(sheet.Cells.at("B3")).Fill, "FFEBEB");
    EXPECT_EQ(book.StyleOf(sheet.Cells.at("D3")).Fill, "FFEBEB");
    const xlsxtest::Style& data = book.StyleOf(sheet.Cells.at("A5"));
    EXPECT_FALSE(data.Bold);
    EXPECT_FALSE(data.Italic);
    EXPECT_EQ(g.GetCells(0, 3), "  Compressors");
    EXPECT_TRUE(book.StyleOf(sheet.Cells.at("A4")).Italic);
}

}  // namespace
