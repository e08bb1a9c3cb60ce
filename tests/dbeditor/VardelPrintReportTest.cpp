// "Print selection" and the editor's "Print Report" by real clicks on a
// compressor of the default database: the groups' "All" and "None", the
// order, orientation and content of the print jobs on a recording printer
// (the printed table cells are the table's), the pages active before and
// after, the cases that print nothing, and a report printed to PDF files
// rendered to pictures.
#include "../ui/plot/PlotTestSupport.h"
#include "CvbkNumInp.h"
#include "CvbkPlot.h"
#include "DPrintSelect.h"
#include "FormatDialogTestSupport.h"
#include "PdfTestSupport.h"
#include "QtTestSupport.h"
#include "UvbkPlatformPrintDialogs.h"
#include "VardelEvalFixture.h"

#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QToolBar>

#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <vector>

using namespace vardeltest;

namespace {

// One print job: its orientation when it began, its title and its texts.
struct TJob {
    TPrinterOrientation Orientation = poPortrait;
    std::string Title;
    std::vector<std::string> Texts;
    int Pages = 0;
    bool Has(const std::string& Text) const
    {
        return std::find(Texts.begin(), Texts.end(), Text) != Texts.end();
    }
    bool HasStart(const std::string& Start) const
    {
        return std::any_of(Texts.begin(), Texts.end(),
                           [&](const std::string& T) { return T.rfind(Start, 0) == 0; });
    }
};

// A recording printer whose page turns with the orientation and which
// keeps every job and every page of it (orientation and texts).
class TJobPrinter : public plottest::TFakePrinter {
public:
    std::vector<TJob> Jobs;
    std::vector<TJob> Pages;  // of all jobs, in order
    void SetOrientation(TPrinterOrientation V) override
    {
        if (V != Orient) {
            std::swap(PageW, PageH);
            std::swap(PhysW, PhysH);
        }
        TFakePrinter::SetOrientation(V);
    }
    void BeginDoc() override
    {
        TFakePrinter::BeginDoc();
        JobCanvas.Clear();
        Jobs.push_back({Orient, {}, {}, 0});
        StartPage();
    }
    void NewPage() override
    {
        EndPage();
        TFakePrinter::NewPage();
        JobCanvas.Width = PageW;
        JobCanvas.Height = PageH;
        StartPage();
    }
    void EndDoc() override
    {
        TFakePrinter::EndDoc();
        EndPage();
        TJob& job = Jobs.back();
        job.Title = JobTitle;
        job.Pages = Page;
        for (const TvbkCanvasCall& c : JobCanvas.CallsNamed("TextOut"))
            job.Texts.push_back(c.Text);
    }

private:
    void StartPage()
    {
        Pages.push_back({Orient, {}, {}, 1});
        FFirstCall = JobCanvas.CallsNamed("TextOut").size();
    }
    void EndPage()
    {
        const std::vector<TvbkCanvasCall> calls = JobCanvas.CallsNamed("TextOut");
        for (std::size_t i = FFirstCall; i < calls.size(); ++i)
            Pages.back().Texts.push_back(calls[i].Text);
    }
    std::size_t FFirstCall = 0;
};

// The print dialog: confirmed or cancelled, counted.
struct TPrintDialogs : TvbkSystemDialogs {
    bool Confirm = true;
    int Shown = 0;
    bool ExecutePrint(QWidget*, std::int32_t& Copies) override
    {
        ++Shown;
        Copies = 1;
        return Confirm;
    }
};

class VardelPrintReport : public VardelEval {
protected:
    void SetUp() override
    {
        VardelEval::SetUp();
        Previous = vbkSetSystemDialogs(&Dialogs);
        // The selection dialog: shown, the boxes of Ticks clicked, then the
        // button Close clicked.
        Window->SetModalRunner([this](QDialog& D) {
            ++Selections;
            auto& dlg = dynamic_cast<TPrintSelectDlg&>(D);
            dlg.show();
            EXPECT_TRUE(QTest::qWaitForWindowExposed(&dlg));
            for (QCheckBox* TPrintSelectDlg::*box : Ticks)
                QTest::mouseClick(dlg.*box, Qt::LeftButton, {}, QPoint(6, (dlg.*box)->height() / 2));
            QTest::mouseClick(dlg.*Close, Qt::LeftButton);
            return dlg.result();
        });
    }
    void TearDown() override
    {
        vbkSetSystemDialogs(Previous);
        VardelEval::TearDown();
    }
    // "Print Report" from the tool bar.
    void PrintReport()
    {
        QWidget* button = Window->ToolBar1->widgetForAction(Window->FilePrintReportCmd);
        ASSERT_NE(button, nullptr);
        QTest::mouseClick(button, Qt::LeftButton);
    }
    void AddToPlots() { QTest::mouseClick(Window->BtnAddToAllPlots, Qt::LeftButton); }

    TPrintDialogs Dialogs;
    TvbkSystemDialogs* Previous = nullptr;
    std::vector<QCheckBox * TPrintSelectDlg::*> Ticks;
    QPushButton* TPrintSelectDlg::*Close = &TPrintSelectDlg::OKBtn;
    int Selections = 0;
};

std::vector<std::string> Captions(const std::vector<QCheckBox*>& Boxes)
{
    std::vector<std::string> out;
    for (const QCheckBox* b : Boxes)
        out.push_back(b->text().toStdString());
    return out;
}

int Ticked(const std::vector<QCheckBox*>& Boxes)
{
    return static_cast<int>(
        std::count_if(Boxes.begin(), Boxes.end(), [](QCheckBox* B) { return B->isChecked(); }));
}

}  // namespace

TEST_F(VardelPrintReport, TheSelectionDialogTicksWholeGroupsByAllAndNone)
{
    TPrintSelectDlg& dlg = *Window->PrintSelectDlg;
    EXPECT_EQ(dlg.windowTitle(), "Print selection");
    dlg.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dlg));
    EXPECT_FALSE(dlg.HasChecked()) << "every box starts unticked";
    // The mass-flow table, the Qe-Tc plot and the power over pressure ratio
    // plot are not offered.
    EXPECT_EQ(Captions(dlg.PlotBoxes()),
              (std::vector<std::string>{"Qe [kW]", "W [kW]", "Qc [kW]", "eta_vol [-]", "eta_vol [-] p-ratio",
                                        "eta_is [-]", "eta_is [-] p-ratio", "COP* [-]", "COP* [-] p-ratio"}));
    EXPECT_EQ(
        Captions(dlg.CapPlotBoxes()),
        (std::vector<std::string>{"Qe [kW]", "W [kW]", "Qc [kW]", "eta_vol [-]", "eta_is [-]", "COP* [-]"}));
    EXPECT_EQ(Captions(dlg.TableBoxes()),
              (std::vector<std::string>{"Qe [kW]", "W [kW]", "Qc [kW]", "I [A]", "eta_vol [-]", "eta_is [-]",
                                        "COP* [-]", "Cos-phi"}));
    EXPECT_EQ(dlg.findChildren<QCheckBox*>().size(), 9u + 6u + 8u + 1u);

    struct TGroup {
        const std::vector<QCheckBox*>& Boxes;
        QPushButton* All;
        QPushButton* None;
    };
    const TGroup groups[] = {{dlg.PlotBoxes(), dlg.AllPlotBtn, dlg.NonePlotBtn},
                             {dlg.CapPlotBoxes(), dlg.AllCapPlotBtn, dlg.NoneCapPlotBtn},
                             {dlg.TableBoxes(), dlg.AllTableBtn, dlg.NoneTableBtn}};
    for (std::size_t g = 0; g < 3; ++g) {
        SCOPED_TRACE(g);
        QTest::mouseClick(groups[g].All, Qt::LeftButton);
        for (std::size_t o = 0; o < 3; ++o)
            EXPECT_EQ(Ticked(groups[o].Boxes), o == g ? static_cast<int>(groups[o].Boxes.size()) : 0);
        EXPECT_TRUE(dlg.HasChecked());
        QTest::mouseClick(groups[g].Boxes[1], Qt::LeftButton, {},
                          QPoint(6, groups[g].Boxes[1]->height() / 2));
        EXPECT_EQ(Ticked(groups[g].Boxes), static_cast<int>(groups[g].Boxes.size()) - 1);
        QTest::mouseClick(groups[g].None, Qt::LeftButton);
        EXPECT_EQ(Ticked(groups[g].Boxes), 0);
        EXPECT_FALSE(dlg.HasChecked());
    }
    QTest::mouseClick(dlg.CBEqInfo, Qt::LeftButton, {}, QPoint(6, dlg.CBEqInfo->height() / 2));
    EXPECT_TRUE(dlg.HasChecked());
    EXPECT_TRUE(dlg.OKBtn->isDefault());
    QTest::mouseClick(dlg.AllPlotBtn, Qt::LeftButton);
    QTest::mouseClick(dlg.AllCapPlotBtn, Qt::LeftButton);
    testsupport::SaveScreenshot(dlg, "print-selection");
    QTest::mouseClick(dlg.CancelBtn, Qt::LeftButton);
    EXPECT_FALSE(dlg.isVisible());
}

TEST_F(VardelPrintReport, PrintsTheTickedPagesInTheirOrderIntoOneDocument)
{
    TJobPrinter printer;
    plottest::TScopedPrinter scoped(printer);
    TvbkCompressorPolynomial& comp = Select("Copeland", "4DA3-101E-TSK");
    AddToPlots();
    Window->PCMain->setCurrentWidget(Window->TSPlots);
    Window->PCPlotTypes->setCurrentWidget(Window->TSCapacity);
    Window->PCPlots->setCurrentIndex(9);  // the Qe-Tc plot
    Window->PCPlotTypes->setCurrentWidget(Window->TSPartLoad);
    Window->PCCapPlots->setCurrentIndex(0);
    QTest::qWait(0);
    Window->PCPlotTypes->setCurrentWidget(Window->TSCapacity);
    Window->PCMain->setCurrentWidget(Window->TSTables);
    Window->PCTables->setCurrentIndex(2);

    Ticks = {&TPrintSelectDlg::CBQePlot,  &TPrintSelectDlg::CBCOPPPlot, &TPrintSelectDlg::CBQeCapPlot,
             &TPrintSelectDlg::CBQeTable, &TPrintSelectDlg::CBCOPTable, &TPrintSelectDlg::CBEqInfo};
    PrintReport();
    EXPECT_EQ(Selections, 1);
    EXPECT_EQ(Dialogs.Shown, 1);

    const std::string design = Window->LblDesignCond->text().toStdString();
    const std::string title = "Copeland " + comp.IDName() + " (" + design + ")";
    // One document: the info page(s), three plots, two tables.
    ASSERT_EQ(printer.Jobs.size(), 1u);
    EXPECT_EQ(printer.Jobs[0].Title, Window->windowTitle().toStdString() + ". Copeland " + comp.IDName());
    ASSERT_GE(printer.Pages.size(), 6u);
    ASSERT_EQ(printer.Jobs[0].Pages, static_cast<int>(printer.Pages.size()));
    const std::size_t plots = printer.Pages.size() - 5;
    const TJob& info = printer.Pages[0];
    EXPECT_EQ(info.Orientation, poPortrait);
    EXPECT_TRUE(info.Has("Info for compressor: Copeland " + comp.IDName()));
    // The capacity plots from the last box to the first, then the part-load
    // plots: the COP* over the pressure ratio first.
    const TJob& copp = printer.Pages[plots];
    EXPECT_TRUE(copp.Has("COP* [-]") && copp.Has("Pressure ratio [-]"));
    const TJob& qe = printer.Pages[plots + 1];
    EXPECT_TRUE(qe.Has("Qe [kW]") && qe.Has("Te [°C]"));
    const TJob& qeCap = printer.Pages[plots + 2];
    EXPECT_TRUE(qeCap.Has("Qe [kW]") && qeCap.Has("Capacity [%]"));
    for (const TJob* plot : {&copp, &qe, &qeCap})
        EXPECT_EQ(plot->Orientation, poLandscape);
    // The tables: COP* before Qe, each on one landscape page under the
    // window caption, the tab caption and the compressor.
    struct TTable {
        const TJob& Job;
        TvbkSortStringGrid* Grid;
    };
    for (const TTable& t : {TTable{printer.Pages[plots + 3], Window->SGCOP},
                            TTable{printer.Pages[plots + 4], Window->SGQe}}) {
        const std::string tab = Window->PCTables->tabText(Window->PCTables->indexOf(t.Grid)).toStdString();
        SCOPED_TRACE(tab);
        EXPECT_EQ(t.Job.Orientation, poLandscape);
        EXPECT_TRUE(t.Job.Has(Window->windowTitle().toStdString() + ". " + tab + ". Compressor: " + title));
        EXPECT_TRUE(t.Job.HasStart("Printed: "));
        EXPECT_TRUE(t.Job.Has("Page: 1"));
        // The printed figures are the table's.
        std::multiset<std::string> cells, printed(t.Job.Texts.begin(), t.Job.Texts.end());
        int n = 0;
        for (int r = 0; r < t.Grid->RowCount(); ++r)
            for (int c = 0; c < t.Grid->ColCount(); ++c)
                if (!t.Grid->GetCells(c, r).empty()) {
                    ++n;
                    EXPECT_TRUE(printed.count(t.Grid->GetCells(c, r)) > 0) << c << "," << r;
                }
        EXPECT_GT(n, 20);
    }
    EXPECT_NE(printer.Pages[plots + 3].Texts, printer.Pages[plots + 4].Texts);

    // The pages shown before are shown again; the printer is back in
    // portrait; the ticks stay for the next report.
    EXPECT_EQ(Window->PCMain->currentWidget(), Window->TSTables);
    EXPECT_EQ(Window->PCTables->currentIndex(), 2);
    EXPECT_EQ(Window->PCPlots->currentIndex(), 9);
    EXPECT_EQ(Window->PCPlotTypes->currentWidget(), Window->TSCapacity);
    EXPECT_EQ(printer.Orient, poPortrait);
    EXPECT_TRUE(Window->PrintSelectDlg->CBCOPPPlot->isChecked());
}

TEST_F(VardelPrintReport, NothingPrintsWithoutACompressorOrAfterACancel)
{
    TJobPrinter printer;
    plottest::TScopedPrinter scoped(printer);
    struct TCase {
        const char* Name;
        bool Compressor;
        std::vector<QCheckBox * TPrintSelectDlg::*> Ticks;
        QPushButton* TPrintSelectDlg::*Close;
        bool PrintDialog;
        int Selections, PrintDialogs;
    };
    const TCase cases[] = {
        {"manufacturer node", false, {&TPrintSelectDlg::CBQeTable}, &TPrintSelectDlg::OKBtn, true, 0, 0},
        {"selection cancelled", true, {&TPrintSelectDlg::CBQeTable}, &TPrintSelectDlg::CancelBtn, true, 1, 0},
        {"nothing ticked", true, {}, &TPrintSelectDlg::OKBtn, true, 1, 0},
        {"print dialog cancelled", true, {&TPrintSelectDlg::CBQeTable}, &TPrintSelectDlg::OKBtn, false, 1, 1},
    };
    for (const TCase& t : cases) {
        SCOPED_TRACE(t.Name);
        if (t.Compressor) {
            Select("Copeland", "4DA3-101E-TSK");
        } else {
            QTreeWidgetItem* node = FindNode(*Window->TVComps, "Copeland");
            ASSERT_NE(node, nullptr);
            Window->TVComps->scrollToItem(node);
            QTest::mouseClick(Window->TVComps->viewport(), Qt::LeftButton, {},
                              Window->TVComps->visualItemRect(node).center());
            ASSERT_EQ(Window->SelectedCompressor(), nullptr);
        }
        // Each case starts from a clear selection dialog.
        for (QCheckBox* b : Window->PrintSelectDlg->findChildren<QCheckBox*>())
            b->setChecked(false);
        Ticks = t.Ticks;
        Close = t.Close;
        Dialogs.Confirm = t.PrintDialog;
        Selections = 0;
        Dialogs.Shown = 0;
        PrintReport();
        EXPECT_EQ(Selections, t.Selections);
        EXPECT_EQ(Dialogs.Shown, t.PrintDialogs);
        EXPECT_TRUE(printer.Jobs.empty());
    }
}

namespace {

// The system's printer on PDF files, one file per job: <Folder>/job-<n>.pdf
// (a report that printed several jobs would leave several files).
class TPdfJobPrinter : public TvbkPrinter {
public:
    explicit TPdfJobPrinter(std::filesystem::path AFolder) : Folder(std::move(AFolder))
    {
        Q.setResolution(300);
        Q.setOutputFormat(QPrinter::PdfFormat);
        Q.setPageSize(QPageSize(QPageSize::A4));
    }
    std::filesystem::path Folder;
    std::vector<std::filesystem::path> Files;
    QPrinter Q{QPrinter::ScreenResolution};
    TvbkQtPrinter P{Q};

    std::int32_t PrinterCount() override { return P.PrinterCount(); }
    std::int32_t PrinterIndex() override { return P.PrinterIndex(); }
    void SetPrinterIndex(std::int32_t I) override { P.SetPrinterIndex(I); }
    bool SupportsOrientation() override { return P.SupportsOrientation(); }
    TPrinterOrientation Orientation() override { return P.Orientation(); }
    void SetOrientation(TPrinterOrientation V) override { P.SetOrientation(V); }
    std::int32_t LogPixelsX() override { return P.LogPixelsX(); }
    std::int32_t LogPixelsY() override { return P.LogPixelsY(); }
    std::int32_t PageWidth() override { return P.PageWidth(); }
    std::int32_t PageHeight() override { return P.PageHeight(); }
    bool PhysicalPageSize(std::int32_t& W, std::int32_t& H) override { return P.PhysicalPageSize(W, H); }
    bool PrintingOffset(std::int32_t& L, std::int32_t& T) override { return P.PrintingOffset(L, T); }
    void BeginDoc() override
    {
        Files.push_back(Folder / ("job-" + std::to_string(Files.size() + 1) + ".pdf"));
        Q.setOutputFileName(QString::fromStdString(Files.back().string()));
        P.BeginDoc();
    }
    void EndDoc() override { P.EndDoc(); }
    void NewPage() override { P.NewPage(); }
    void Abort() override { P.Abort(); }
    bool Printing() override { return P.Printing(); }
    std::int32_t PageNumber() override { return P.PageNumber(); }
    TvbkCanvas& Canvas() override { return P.Canvas(); }
    void SetTitle(const std::string& T) override { P.SetTitle(T); }
    std::string Title() override { return P.Title(); }
};

}  // namespace

// A report of the info page, the Qe plot and the Qe table on a PDF
// printer: one file, the info text in a fixed-pitch font on portrait pages,
// the plot and the table on landscape pages; pictures of each to look at.
TEST_F(VardelPrintReport, AReportOnPdfPages)
{
    if (testsupport::ToolPath("pdftotext").isEmpty() || testsupport::ToolPath("pdftoppm").isEmpty())
        GTEST_SKIP() << "poppler-utils are not installed";
    testsupport::TempDir dir;
    TPdfJobPrinter printer(dir.path());
    plottest::TScopedPrinter scoped(printer);
    TvbkCompressorPolynomial& comp = Select("Copeland", "4DA3-101E-TSK");
    AddToPlots();
    Window->PCMain->setCurrentWidget(Window->TSPlots);
    QTest::qWait(0);
    Window->PCMain->setCurrentWidget(Window->TSTables);
    Ticks = {&TPrintSelectDlg::CBQePlot, &TPrintSelectDlg::CBQeTable, &TPrintSelectDlg::CBEqInfo};
    PrintReport();
    ASSERT_EQ(printer.Files.size(), 1u) << "one document";
    const std::vector<std::string> all = testsupport::PdfPageTexts(printer.Files[0]);
    const std::vector<QImage> pages = testsupport::RenderPdfPages(printer.Files[0], 80);
    ASSERT_EQ(all.size(), pages.size());
    ASSERT_GE(pages.size(), 3u);
    const std::size_t infoPages = pages.size() - 2;
    for (std::size_t p = 0; p < pages.size(); ++p) {
        const std::string name = p < infoPages ? "info" : (p == infoPages ? "plot-qe" : "table-qe");
        EXPECT_EQ(pages[p].width() > pages[p].height(), p >= infoPages) << name << ": landscape";
        testsupport::SaveScreenshot(pages[p], name + "-page-" + std::to_string(p + 1));
    }
    // The texts of the three parts, each from its own first page.
    std::vector<std::vector<std::string>> texts = {
        std::vector<std::string>(all.begin(), all.begin() + static_cast<std::ptrdiff_t>(infoPages)),
        {all[infoPages]},
        {all[infoPages + 1]}};
    EXPECT_NE(texts[1][0].find("Qe [kW]"), std::string::npos) << texts[1][0];
    EXPECT_NE(texts[2][0].find(Window->windowTitle().toStdString() + ". Qe [kW]. Compressor: Copeland " +
                               comp.IDName() + " (" + Window->LblDesignCond->text().toStdString() + ")"),
              std::string::npos)
        << "the table's whole title:\n"
        << texts[2][0];
    ASSERT_FALSE(texts[0].empty());
    EXPECT_NE(texts[0][0].find("Info for compressor: Copeland " + comp.IDName()), std::string::npos);
    EXPECT_NE(texts[0][0].find("Page 1"), std::string::npos);
    if (!testsupport::ToolPath("pdffonts").isEmpty()) {
        // The document holds the info text's fixed-pitch font and the
        // table's proportional one.
        QProcess p;
        p.start(testsupport::ToolPath("pdffonts"), {QString::fromStdString(printer.Files[0].string())});
        p.waitForFinished(60000);
        const QString fonts = QString::fromUtf8(p.readAllStandardOutput());
        EXPECT_TRUE(fonts.contains("Mono")) << fonts.toStdString();
        EXPECT_TRUE(fonts.contains("LiberationSans")) << fonts.toStdString();
    }
    ASSERT_EQ(texts[2].size(), 1u) << "the table on one page";
    const std::string& table = texts[2][0];
    EXPECT_NE(table.find("Compressor: Copeland " + comp.IDName()), std::string::npos);
    EXPECT_NE(table.find("Page: 1"), std::string::npos);
    // Every row of the table as printed: its cells in order on one line.
    TvbkSortStringGrid& qe = *Window->SGQe;
    for (int r = 0; r < qe.RowCount(); ++r) {
        std::string line;
        for (int c = 0; c < qe.ColCount(); ++c)
            if (!qe.GetCells(c, r).empty())
                line += (line.empty() ? "" : " +") +
                        QRegularExpression::escape(QString::fromStdString(qe.GetCells(c, r))).toStdString();
        EXPECT_TRUE(
            QRegularExpression(QString::fromStdString(line)).match(QString::fromStdString(table)).hasMatch())
            << "row " << r << ": " << line;
    }
}

namespace {

// The first row from the top that is dark across most of the page: the
// rule under a page's header.
int HeaderRuleRow(const QImage& Page)
{
    for (int y = 0; y < Page.height() / 3; ++y) {
        int dark = 0;
        for (int x = 0; x < Page.width(); ++x)
            dark += qGray(Page.pixel(x, y)) < 128;
        if (dark > Page.width() / 2)
            return y;
    }
    return -1;
}

int DarkPixels(const QImage& Page, int Y)
{
    int dark = 0;
    for (int x = 0; x < Page.width(); ++x)
        dark += qGray(Page.pixel(x, Y)) < 160;
    return dark;
}

}  // namespace

// On the printer a fresh user has (high resolution, PDF) on A4 and Letter:
// the info text runs over the page width, each memo line whole on one
// printed line; a table of one row more than the page holds at the grid
// font, and a table wide enough to shrink the font, each stay on their one
// page under their whole title, which the header's rule does not touch.
TEST_F(VardelPrintReport, TablesStayOnTheirPageUnderTheirWholeTitle)
{
    if (testsupport::ToolPath("pdftotext").isEmpty() || testsupport::ToolPath("pdftoppm").isEmpty())
        GTEST_SKIP() << "poppler-utils are not installed";
    TvbkCompressorPolynomial& comp = Select("Copeland", "4DA3-101E-TSK");
    dialogtest::Click(Window->CBIgnore);
    ASSERT_TRUE(Window->CBIgnore->isChecked());
    struct TCase {
        const char* Name;
        QPageSize::PageSizeId Size;
        int Columns, Rows;
    };
    const TCase cases[] = {{"a4-long", QPageSize::A4, 10, 51},
                           {"letter-long", QPageSize::Letter, 10, 53},
                           {"a4-wide", QPageSize::A4, 40, 60},
                           {"letter-wider", QPageSize::Letter, 80, 30}};
    for (const TCase& t : cases) {
        SCOPED_TRACE(t.Name);
        testsupport::TempDir dir;
        const std::filesystem::path pdf = dir.path() / "report.pdf";
        QPrinter q(QPrinter::HighResolution);
        q.setOutputFormat(QPrinter::PdfFormat);
        q.setPageSize(QPageSize(t.Size));
        q.setOutputFileName(QString::fromStdString(pdf.string()));
        TvbkQtPrinter printer(q);
        plottest::TScopedPrinter scoped(printer);
        dialogtest::TypeOver(Window->EditTe1, "-40");
        dialogtest::TypeOver(Window->EditTe2, QString::number(-40 + t.Columns - 1));
        dialogtest::TypeOver(Window->EditDTe, "1");
        dialogtest::TypeOver(Window->EditTc1, "0");
        dialogtest::TypeOver(Window->EditTc2, QString::number(t.Rows - 2));
        dialogtest::TypeOver(Window->EditDTc, "1");
        QTest::mouseClick(Window->UpdateBtn, Qt::LeftButton);
        ASSERT_EQ(Window->SGQe->ColCount(), t.Columns + 1);
        ASSERT_EQ(Window->SGQe->RowCount(), t.Rows);
        for (QCheckBox* b : Window->PrintSelectDlg->findChildren<QCheckBox*>())
            b->setChecked(false);
        Ticks = {&TPrintSelectDlg::CBQeTable, &TPrintSelectDlg::CBEqInfo};
        PrintReport();
        const std::vector<std::string> texts = testsupport::PdfPageTexts(pdf);
        const std::vector<QImage> pages = testsupport::RenderPdfPages(pdf, 150);
        ASSERT_EQ(texts.size(), pages.size());
        ASSERT_GE(pages.size(), 2u);
        const std::size_t tablePages = static_cast<std::size_t>(
            std::count_if(texts.begin(), texts.end(),
                          [](const std::string& Page) { return Page.find(". Qe [kW]. Compressor: ") != std::string::npos; }));
        EXPECT_EQ(tablePages, 1u) << "the table on one page";
        // The info pages: every line of the memo on one printed line.
        std::string info;
        for (std::size_t p = 0; p + tablePages < texts.size(); ++p)
            info += texts[p];
        int longest = 0;
        for (const QString& line : Window->MemoInfo->toPlainText().split('\n')) {
            const QString simplified = line.simplified();
            if (simplified.isEmpty() || simplified.size() > 90)
                continue;
            longest = std::max(longest, static_cast<int>(simplified.size()));
            const QStringList printed = QString::fromStdString(info).split('\n');
            EXPECT_TRUE(std::any_of(printed.begin(), printed.end(), [&](const QString& Printed) {
                return Printed.simplified().contains(simplified);
            })) << "on one line: " << line.toStdString();
        }
        EXPECT_GT(longest, 50);
        EXPECT_LE(pages.size() - tablePages, 3u) << "the info text over the page width";
        // The table: one page, its whole title, its last row.
        const std::string& table = texts[texts.size() - tablePages];
        EXPECT_NE(table.find(Window->windowTitle().toStdString() + ". Qe [kW]. Compressor: Copeland " +
                             comp.IDName() + " (" + Window->LblDesignCond->text().toStdString() + ")"),
                  std::string::npos)
            << table;
        EXPECT_NE(table.find(Window->SGQe->GetCells(0, t.Rows - 1)), std::string::npos) << "the last row";
        const QImage& page = pages[pages.size() - tablePages];
        EXPECT_GT(page.width(), page.height()) << "landscape";
        const int rule = HeaderRuleRow(page);
        ASSERT_GT(rule, 2);
        EXPECT_EQ(DarkPixels(page, rule - 1), 0) << "the title stands clear of the header's rule";
        testsupport::SaveScreenshot(page, std::string(t.Name) + "-table");
        if (std::string(t.Name) == "letter-long")
            testsupport::SaveScreenshot(pages.front(), std::string(t.Name) + "-info");
    }
}
