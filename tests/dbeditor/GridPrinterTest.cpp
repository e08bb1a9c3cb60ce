// The grid printer on a recording printer (fixed text metrics) and on a PDF
// printer (Liberation Sans for Arial): cells, colours, merged ranges, header
// and footer; the turn to landscape and back, also after a page the printer
// refuses; the one-page shrink of the font; and PDFs of a long narrow and a
// wide short grid, read back as text and rendered to pictures.
#include "../ui/plot/PlotTestSupport.h"
#include "CvbkGridPrinter.h"
#include "PdfTestSupport.h"
#include "QtTestSupport.h"
#include "TestSupport.h"
#include "vbkPrnObj.h"

#include <gtest/gtest.h>

#include <QPrinter>
#include <QRegularExpression>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// A fake printer whose page turns with its orientation.
class TTurningPrinter : public plottest::TFakePrinter {
public:
    void SetOrientation(TPrinterOrientation V) override
    {
        if (V != Orient) {
            std::swap(PageW, PageH);
            std::swap(PhysW, PhysH);
            std::swap(OffsetL, OffsetT);
        }
        TFakePrinter::SetOrientation(V);
    }
};

// A grid with a fixed row and column: "r<row>c<col>" in its cells, or Text
// in every data cell.
void FillGrid(TvbkStringGrid& Grid, int Cols, int Rows, const std::string& Text = {})
{
    Grid.SetColCount(Cols);
    Grid.SetRowCount(Rows);
    Grid.SetFixedCols(1);
    Grid.SetFixedRows(1);
    for (int r = 0; r < Rows; ++r)
        for (int c = 0; c < Cols; ++c)
            Grid.SetCells(c, r,
                          r == 0         ? "Col " + std::to_string(c)
                          : c == 0       ? "Row " + std::to_string(r)
                          : Text.empty() ? "r" + std::to_string(r) + "c" + std::to_string(c)
                                         : Text);
}

std::vector<TvbkCanvasCall> Texts(const TvbkRecordingCanvas& Canvas, const std::string& Text)
{
    std::vector<TvbkCanvasCall> out;
    for (const TvbkCanvasCall& c : Canvas.CallsNamed("TextOut"))
        if (c.Text == Text)
            out.push_back(c);
    return out;
}

// A PDF printer (A4 at 300 dpi) writing one file, installed for the scope.
struct TPdfPrinter {
    explicit TPdfPrinter(const std::filesystem::path& File) : Q(QPrinter::ScreenResolution)
    {
        Q.setResolution(300);
        Q.setOutputFormat(QPrinter::PdfFormat);
        Q.setPageSize(QPageSize(QPageSize::A4));
        Q.setOutputFileName(QString::fromStdString(File.string()));
    }
    QPrinter Q;
    TvbkQtPrinter P{Q};
    plottest::TScopedPrinter Scoped{P};
};

int Count(const std::string& Text, const std::string& What)
{
    int n = 0;
    for (std::size_t at = Text.find(What); at != std::string::npos; at = Text.find(What, at + 1))
        ++n;
    return n;
}

// The pixels of a colour (exactly) in a picture.
int Pixels(const QImage& Image, QRgb Colour)
{
    int n = 0;
    for (int y = 0; y < Image.height(); ++y)
        for (int x = 0; x < Image.width(); ++x)
            n += (Image.pixel(x, y) & 0xFFFFFF) == (Colour & 0xFFFFFF) ? 1 : 0;
    return n;
}

}  // namespace

TEST(GridPrinter, CellsColoursMergedRangesHeaderAndFooter)
{
    plottest::TFakePrinter fake;
    plottest::TScopedPrinter scoped(fake);
    TvbkStringGrid grid;
    FillGrid(grid, 4, 4);
    grid.SetFixedColor(0x00A0B0C0);
    grid.SetFixedLineColor(0x00102030);
    grid.SetGridLineColor(0x00405060);
    grid.SetCustomFixedColor(0x0000FFFF);
    grid.AddFixedCell(2, 2);
    grid.SetCells(1, 0, "A merged heading");
    grid.MergeCells({1, 0, 2, 0});
    grid.SetCells(3, 3, "right");
    TvbkStringList align;
    align.Add("0");
    align.Add("0");
    align.Add("0");
    align.Add("1");
    grid.SetColumnAlign(align);

    TvbkGridPrinter printer;
    printer.Grid = &grid;
    printer.PageNum = 2;
    printer.DefaultCaption = "Vardel";
    printer.GridName = "Qe [kW]";
    printer.FileName = "/data/Compressors.ini";
    printer.UserName = "A. User";
    printer.Print();
    EXPECT_EQ(printer.PageNum, 3);
    EXPECT_EQ(fake.Events, (std::vector<std::string>{"BeginDoc", "EndDoc"}));
    EXPECT_EQ(fake.JobTitle, "Vardel. Qe [kW]");
    const TvbkRecordingCanvas& c = fake.JobCanvas;

    // Header at the top margin, footer and the page number right-aligned.
    ASSERT_EQ(Texts(c, "Vardel. Qe [kW]. File: /data/Compressors.ini").size(), 1u);
    bool footer = false;
    for (const TvbkCanvasCall& t : c.CallsNamed("TextOut"))
        footer = footer || QRegularExpression("^Printed: \\d{4}/\\d{2}/\\d{2} \\d{2}:\\d{2}\\. A\\. User$")
                               .match(QString::fromStdString(t.Text))
                               .hasMatch();
    EXPECT_TRUE(footer);
    const std::vector<TvbkCanvasCall> page = Texts(c, "Page: 2");
    ASSERT_EQ(page.size(), 1u);
    const int rightMargin = fake.PhysW - fake.OffsetL - printer.Prn()->mmToPixelsHorizontal(15);
    EXPECT_NEAR(page[0].Args[0] + 7 * 7, rightMargin, 3);

    // Fixed cells in the fixed colour (the merged range once), the custom
    // fixed cell in its own colour; nothing else filled.
    int fixedFills = 0, customFills = 0, otherFills = 0;
    for (const TvbkCanvasCall& r : c.CallsNamed("Rectangle")) {
        if (r.Brush.Style != bsSolid)
            continue;
        if (r.Brush.Color == 0x00A0B0C0)
            ++fixedFills;
        else if (r.Brush.Color == 0x0000FFFF)
            ++customFills;
        else
            ++otherFills;
    }
    EXPECT_EQ(fixedFills, 3 + 3);
    EXPECT_EQ(customFills, 1);
    EXPECT_EQ(otherFills, 0);

    // The merged text centred across its two columns, framed once in the
    // fixed-line colour.
    const std::vector<TvbkCanvasCall> merged = Texts(c, "A merged heading");
    ASSERT_EQ(merged.size(), 1u);
    std::vector<TvbkCanvasCall> frames;
    for (const TvbkCanvasCall& r : c.CallsNamed("Rectangle"))
        if (r.Brush.Style == bsClear && r.Args[1] <= merged[0].Args[1] && merged[0].Args[1] < r.Args[3] &&
            r.Args[0] <= merged[0].Args[0] && merged[0].Args[0] < r.Args[2])
            frames.push_back(r);
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0].Pen.Color, 0x00102030);
    EXPECT_NEAR(merged[0].Args[0] + 16 * 7 / 2.0, (frames[0].Args[0] + frames[0].Args[2]) / 2.0, 2);
    EXPECT_TRUE(Texts(c, "r1c2").size() == 1 && Texts(c, "r3c1").size() == 1);
    // 4 x 4 cells, less the second cell of the range: 15 frames.
    int allFrames = 0, dataFrames = 0;
    for (const TvbkCanvasCall& r : c.CallsNamed("Rectangle"))
        if (r.Brush.Style == bsClear) {
            ++allFrames;
            dataFrames += r.Pen.Color == 0x00405060 ? 1 : 0;
        }
    EXPECT_EQ(allFrames, 15);
    EXPECT_EQ(dataFrames, 9);  // the custom fixed cell is a data cell
    // A right-aligned column ends one cell space inside its frame.
    const std::vector<TvbkCanvasCall> right = Texts(c, "right");
    ASSERT_EQ(right.size(), 1u);
    for (const TvbkCanvasCall& r : c.CallsNamed("Rectangle")) {
        if (r.Brush.Style == bsClear && r.Args[1] <= right[0].Args[1] && right[0].Args[1] < r.Args[3] &&
            r.Args[0] <= right[0].Args[0] && right[0].Args[0] < r.Args[2]) {
            EXPECT_NEAR(right[0].Args[0] + 5 * 7, r.Args[2] - printer.Prn()->mmToPixelsHorizontal(1), 2);
        }
    }

    // Without colours nothing is filled; transposed, the columns print as
    // rows.
    fake.JobCanvas.Clear();
    printer.ColorFixedCells = false;
    printer.TransPoseGrid = true;
    printer.Print();
    for (const TvbkCanvasCall& r : fake.JobCanvas.CallsNamed("Rectangle"))
        EXPECT_NE(r.Brush.Style, bsSolid);
    // The grid's row 1 is the printed column 1.
    const std::vector<TvbkCanvasCall> row1 = Texts(fake.JobCanvas, "Row 1");
    const std::vector<TvbkCanvasCall> r1c2 = Texts(fake.JobCanvas, "r1c2");
    ASSERT_TRUE(row1.size() == 1 && r1c2.size() == 1);
    EXPECT_EQ(row1[0].Args[0], r1c2[0].Args[0]);
    EXPECT_GT(r1c2[0].Args[1], row1[0].Args[1]);
    EXPECT_EQ(Texts(fake.JobCanvas, "A merged heading").size(), 1u);
    EXPECT_EQ(printer.PageNum, 4);
}

TEST(GridPrinter, DataCellColoursBlanksFramesAndALongFileName)
{
    plottest::TFakePrinter fake;
    plottest::TScopedPrinter scoped(fake);
    TvbkStringGrid grid;
    FillGrid(grid, 3, 3);
    grid.SetCells(2, 2, "");
    grid.SetColor(0x00112233);
    grid.SetBlankColor(0x00445566);
    grid.SetColorBlanks(true);
    TvbkGridPrinter printer;
    printer.Grid = &grid;
    printer.ColorFixedCells = false;
    printer.ColorCells = true;
    printer.ColorBlanks = true;
    printer.DrawGrid = false;
    printer.DefaultCaption = "Vardel";
    printer.FileName = "/home/user/" + std::string(400, 'x') + "/Compressors.ini";
    printer.Print();
    std::vector<TColor> fills;
    for (const TvbkCanvasCall& r : fake.JobCanvas.CallsNamed("Rectangle")) {
        EXPECT_EQ(r.Brush.Style, bsSolid) << "no frames";
        fills.push_back(r.Brush.Color);
    }
    // Four data cells: three in the grid's colour, the blank one in the
    // blank colour; the fixed cells stay white.
    EXPECT_EQ(std::count(fills.begin(), fills.end(), TColor(0x00112233)), 3);
    EXPECT_EQ(std::count(fills.begin(), fills.end(), TColor(0x00445566)), 1);
    EXPECT_EQ(fills.size(), 4u);
    // The file name is shortened to the line: to the 240 characters a
    // header line holds, or with a wide left margin to its width.
    for (const int left : {25, 100}) {
        SCOPED_TRACE(left);
        printer.LeftMargin = left;
        fake.JobCanvas.Clear();
        printer.Print();
        const int room = fake.PhysW - fake.OffsetL - printer.Prn()->mmToPixelsHorizontal(15) -
                         (printer.Prn()->mmToPixelsHorizontal(static_cast<float>(left)) - fake.OffsetL);
        int headers = 0;
        for (const TvbkCanvasCall& t : fake.JobCanvas.CallsNamed("TextOut")) {
            if (t.Text.rfind("Vardel. File: /home/user/xxx", 0) == 0) {
                ++headers;
                EXPECT_NE(t.Text.find("x.../Compressors.ini"), std::string::npos) << t.Text;
                EXPECT_LE(static_cast<int>(t.Text.size()) * 7, room);
                if (left == 25) {
                    EXPECT_EQ(t.Text.size(), 240u);
                } else {
                    EXPECT_GT(static_cast<int>(t.Text.size()) * 7, room - 14);
                }
            }
        }
        EXPECT_EQ(headers, 1);
    }
}

TEST(GridPrinter, TurnsToLandscapeForAWideGridAndBackAfterEveryPrint)
{
    TTurningPrinter fake;
    plottest::TScopedPrinter scoped(fake);
    TvbkStringGrid grid;
    TvbkGridPrinter printer;
    printer.Grid = &grid;
    printer.AutoOrientation = true;
    printer.LeftMargin = 25;
    printer.RightMargin = 10;
    printer.TopMargin = 15;
    printer.BottomMargin = 20;
    struct TSeen {
        TPrinterOrientation Orientation;
        int Left, Right, Top, Bottom;
        bool operator==(const TSeen&) const = default;
    };
    std::vector<TSeen> seen;
    printer.OnGetCellFont = [&](QObject*, int, int, const std::string&, bool, TFont&) {
        seen.push_back(
            {fake.Orient, printer.LeftMargin, printer.RightMargin, printer.TopMargin, printer.BottomMargin});
    };
    const TSeen portrait{poPortrait, 25, 10, 15, 20};
    // Left takes the bottom's value, bottom the right's, right the top's,
    // top the left's.
    const TSeen landscape{poLandscape, 20, 15, 25, 10};
    struct TCase {
        const char* Name;
        int Cols, Rows;
        TSeen Printed;
        std::vector<std::string> Events;
    };
    // 30 columns of 7 characters (4.1 + 3 mm) pass portrait's 175 mm and
    // fit landscape's; 180 rows fit portrait's detail area only.
    const TCase cases[] = {
        {"narrow", 4, 20, portrait, {"BeginDoc", "EndDoc"}},
        {"wide and short", 30, 20, landscape, {"BeginDoc", "Abort", "BeginDoc", "EndDoc"}},
        {"wide and long", 30, 180, portrait, {"BeginDoc", "Abort", "BeginDoc", "Abort", "BeginDoc"}},
    };
    for (const TCase& t : cases) {
        SCOPED_TRACE(t.Name);
        FillGrid(grid, t.Cols, t.Rows, "12345.6");
        seen.clear();
        fake.Events.clear();
        printer.Print();
        ASSERT_FALSE(seen.empty());
        EXPECT_EQ(seen.back(), t.Printed) << "while the cells print";
        ASSERT_GE(fake.Events.size(), t.Events.size());
        EXPECT_EQ(std::vector<std::string>(fake.Events.begin(), fake.Events.begin() + t.Events.size()),
                  t.Events);
        EXPECT_EQ(fake.Events.back(), "EndDoc");
        EXPECT_EQ(fake.Orient, poPortrait);
        EXPECT_EQ((TSeen{fake.Orient, printer.LeftMargin, printer.RightMargin, printer.TopMargin,
                         printer.BottomMargin}),
                  portrait);
    }

    // The printer refuses the second page of a landscape print: the job is
    // aborted, the error passes on, and orientation, margins and the page
    // printer's columns are as before.
    FillGrid(grid, 60, 100, "12345.6");  // two pieces, a page each
    printer.Prn()->CreateColumn_mm(1, 30, 12);
    const auto columnsBefore = printer.Prn()->ColumnInformation;
    fake.Events.clear();
    fake.FailAtPage = 2;
    seen.clear();
    EXPECT_THROW(printer.Print(), EPrinter);
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.back(), landscape);
    EXPECT_EQ(fake.Events.back(), "Abort");
    EXPECT_FALSE(fake.Open);
    EXPECT_EQ(fake.Orient, poPortrait);
    EXPECT_EQ((TSeen{fake.Orient, printer.LeftMargin, printer.RightMargin, printer.TopMargin,
                     printer.BottomMargin}),
              portrait);
    EXPECT_EQ(printer.Prn()->ColumnInformation[0].XPosition, columnsBefore[0].XPosition);
    EXPECT_EQ(printer.Prn()->ColumnInformation[0].Length, columnsBefore[0].Length);
    // And the next print works.
    fake.FailAtPage = 0;
    fake.Events.clear();
    printer.Print();
    EXPECT_EQ(fake.Events.back(), "EndDoc");
    EXPECT_EQ(fake.Orient, poPortrait);
}

TEST(GridPrinter, OnePageShrinksTheFontToFitButNeverBelowSixPoints)
{
    testsupport::TempDir dir;
    TvbkStringGrid grid;
    TvbkGridPrinter printer;
    printer.Grid = &grid;
    std::vector<int> sizes;
    printer.OnGetCellFont = [&](QObject*, int, int, const std::string&, bool, TFont& Font) {
        sizes.push_back(Font.pointSize());
    };
    struct TCase {
        const char* Name;
        int Cols;
        int Smallest;
    };
    // Liberation Sans: "123456.7" with the column space is about 14.3 mm at
    // 8 pt, 12.9 mm at 7 pt and 11.5 mm at 6 pt; 160 mm are the limit on an
    // A4 page in portrait.
    const TCase cases[] = {{"fits at 8 pt", 10, 8}, {"fits at 7 pt", 12, 7}, {"too wide at 6 pt", 40, 6}};
    int page = 1;
    for (const TCase& t : cases) {
        SCOPED_TRACE(t.Name);
        const std::filesystem::path pdf = dir.path() / (std::string(t.Name) + ".pdf");
        TPdfPrinter pdfPrinter(pdf);
        FillGrid(grid, t.Cols, 5, "123456.7");
        sizes.clear();
        printer.PrintOnOnePage();
        ASSERT_FALSE(sizes.empty());
        EXPECT_EQ(*std::min_element(sizes.begin(), sizes.end()), t.Smallest);
        EXPECT_EQ(sizes.back(), t.Smallest) << "the cells print in the shrunk font";
        EXPECT_EQ(printer.GridFont().pointSize(), 8) << "the size is restored";
        ++page;
        EXPECT_EQ(printer.PageNum, page) << "one after the last page";
        double sum = 0;
        for (double w : printer.LastColumns().Widths)
            sum += w;
        if (t.Smallest > 6) {
            EXPECT_LE(sum, 210 - 25 - 15 - 10);
        } else {
            EXPECT_GT(sum, 210 - 25 - 15 - 10);
        }
        if (!testsupport::ToolPath("pdftotext").isEmpty()) {
            const std::vector<std::string> pages = testsupport::PdfPageTexts(pdf);
            ASSERT_EQ(pages.size(), 1u);
            EXPECT_NE(pages[0].find("Page: " + std::to_string(page - 1)), std::string::npos);
        }
    }
}

// Long narrow and wide short grids as PDFs: the header rule and footer on
// every page, the fixed rows and columns repeated in their colour, pieces
// side by side and one below the other.
TEST(GridPrinter, PdfsOfALongNarrowAndAWideShortGrid)
{
    if (testsupport::ToolPath("pdftotext").isEmpty() || testsupport::ToolPath("pdftoppm").isEmpty())
        GTEST_SKIP() << "poppler-utils are not installed";
    testsupport::TempDir dir;
    TvbkStringGrid grid;
    grid.SetFixedColor(0x00D0E0F0);  // RGB 240, 224, 208
    TvbkGridPrinter printer;
    printer.Grid = &grid;
    printer.DefaultCaption = "Vardel";
    TvbkStringList lines;
    lines.Add("A heading line");
    lines.Add("and a second line");
    printer.SetInitialLines(lines);
    struct TCase {
        const char* Name;
        int Cols, Rows;
        bool SideBySide;
    };
    const TCase cases[] = {{"200x4", 4, 200, true}, {"4x60", 60, 4, false}};
    for (const TCase& t : cases) {
        SCOPED_TRACE(t.Name);
        FillGrid(grid, t.Cols, t.Rows);
        printer.GridName = t.Name;
        printer.PageNum = 1;
        const std::filesystem::path pdf = dir.path() / (std::string(t.Name) + ".pdf");
        {
            TPdfPrinter pdfPrinter(pdf);
            printer.Print();
        }
        const TvbkGridPlacement& placed = printer.LastPlacement();
        EXPECT_EQ(printer.LastPlan().SideBySide, t.SideBySide);
        int onFirst = 0;
        for (const TvbkPlacedPiece& p : placed.Pieces)
            onFirst += p.Rows.front().Page == 0 ? 1 : 0;
        EXPECT_GT(onFirst, 1);
        const std::vector<std::string> texts = testsupport::PdfPageTexts(pdf);
        ASSERT_EQ(static_cast<int>(texts.size()), placed.PageCount);
        for (std::size_t p = 0; p < texts.size(); ++p) {
            EXPECT_NE(texts[p].find("Vardel. " + std::string(t.Name)), std::string::npos);
            EXPECT_NE(texts[p].find("Page: " + std::to_string(p + 1)), std::string::npos);
            EXPECT_NE(texts[p].find("Col 0"), std::string::npos) << "fixed row repeated";
        }
        EXPECT_EQ(Count(texts[0], "A heading line"), 1);
        EXPECT_EQ(Count(texts[0], "and a second line"), 1);
        // Each piece repeats the fixed row, and side by side only the
        // first holds row 2; one below the other each repeats the fixed
        // column.
        EXPECT_EQ(Count(texts[0], "Col 0"), onFirst);
        EXPECT_EQ(Count(texts[0], "Row 2 "), t.SideBySide ? 1 : onFirst);
        // Every cell printed once.
        std::string all;
        for (const std::string& s : texts)
            all += s;
        EXPECT_EQ(Count(all, "r" + std::to_string(t.Rows - 1) + "c" + std::to_string(t.Cols - 1)), 1);
        EXPECT_EQ(Count(all, "r1c1 "), 1);
        EXPECT_EQ(printer.PageNum, placed.PageCount + 1);

        const std::vector<QImage> pages = testsupport::RenderPdfPages(pdf, 100);
        ASSERT_EQ(static_cast<int>(pages.size()), placed.PageCount);
        for (std::size_t p = 0; p < pages.size(); ++p) {
            EXPECT_GT(Pixels(pages[p], qRgb(240, 224, 208)), 2000) << "fixed cells filled on page " << p + 1;
            testsupport::SaveScreenshot(pages[p], std::string(t.Name) + "-page-" + std::to_string(p + 1));
        }
    }
}
