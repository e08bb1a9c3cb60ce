// Printed pages to look at: a three-page job and a memo print into PDF
// printers, and the job's first page once more as a preview on a PDF
// writer's page; every page rendered with pdftoppm into the screenshots.
// The pages' texts are read back with pdftotext.
#include "CvbkQPainterCanvas.h"
#include "../PlotTestSupport.h"
#include "QtTestSupport.h"
#include "TestSupport.h"
#include "UvbkPlatformColors.h"
#include "vbkMemoPrint.h"
#include "vbkPrnObj.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QMarginsF>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QProcess>
#include <QStandardPaths>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

using plottest::TScopedPrinter;

namespace {

QString Tool(const char* Name)
{
    return QStandardPaths::findExecutable(QString::fromLatin1(Name));
}

// The text of each page of a PDF.
std::vector<std::string> PageTexts(const std::string& Pdf)
{
    QProcess p;
    p.start(Tool("pdftotext"), {QStringLiteral("-layout"), QString::fromStdString(Pdf), QStringLiteral("-")});
    p.waitForFinished(60000);
    const QString all = QString::fromUtf8(p.readAllStandardOutput());
    std::vector<std::string> pages;
    for (const QString& page : all.split(QLatin1Char('\f'))) {
        pages.push_back(page.toStdString());
    }
    if (!pages.empty() && pages.back().find_first_not_of(" \n") == std::string::npos) {
        pages.pop_back();
    }
    return pages;
}

std::string Fonts(const std::string& Pdf)
{
    QProcess p;
    p.start(Tool("pdffonts"), {QString::fromStdString(Pdf)});
    p.waitForFinished(60000);
    return QString::fromUtf8(p.readAllStandardOutput()).toStdString();
}

// Renders every page with pdftoppm and saves it as a screenshot; returns
// the pages.
std::vector<QImage> RenderPages(const testsupport::TempDir& Dir, const std::string& Pdf, const std::string& Name)
{
    const std::string prefix = (Dir.path() / Name).string();
    EXPECT_EQ(QProcess::execute(Tool("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("75"), QStringLiteral("-png"),
                                                   QString::fromStdString(Pdf), QString::fromStdString(prefix)}),
              0);
    std::vector<QImage> pages;
    for (int n = 1; n < 100; ++n) {
        const QImage page(QString::fromStdString(prefix + "-" + std::to_string(n) + ".png"));
        if (page.isNull()) {
            break;
        }
        const std::filesystem::path shot = testsupport::SaveScreenshot(page, Name + "-page" + std::to_string(n));
        pages.push_back(page);
        if (n == 1) {
            std::error_code error;
            std::filesystem::copy_file(Pdf, shot.parent_path() / (shot.stem().string() + ".pdf"),
                                       std::filesystem::copy_options::overwrite_existing, error);
        }
    }
    return pages;
}

// The bounds of the dark pixels of a rendered page inside Region.
QRect InkBox(const QImage& Page, const QRect& Region)
{
    int left = Region.right() + 1, right = Region.left() - 1, top = Region.bottom() + 1, bottom = Region.top() - 1;
    const QRect r = Region.intersected(Page.rect());
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if (qGray(Page.pixel(x, y)) < 128) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    return left > right ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
}

QImage Picture()
{
    QImage picture(192, 96, QImage::Format_RGB32);
    picture.fill(QColor(230, 240, 255));
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::darkBlue, 3));
    p.setBrush(QColor(120, 170, 230));
    p.drawEllipse(QRect(56, 8, 80, 80));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRect(1, 1, 189, 93));
    return picture;
}

// Margins 20 mm left, 15 mm right; a shaded header box with a rule under
// it, a footer with the rule over it and the page number at the right.
void SetUpPage(TvbkPrintObject& Obj)
{
    Obj.SetMargins_mm(15, 15, 20, 15);
    Obj.SetFontInformation("Liberation Sans", 10, 0, clBlack);
    Obj.SetDetailTopBottom_mm(35, 268);
    Obj.SetHeaderDimensions_mm(20, 10, 195, 26, true, 1, 0xD0, true, psSolid);
    Obj.SetHeaderInformation_mm(1, 12, "Compressor pack: printed table", 1, "Liberation Sans", 14, fsBold, clBlack);
    Obj.SetHeaderInformation_mm(2, 20, "Quelvor page printer", 0, "Liberation Sans", 9, 0, clBlack);
    Obj.SetFooterDimensions_mm(20, 274, 195, 284, false, 1, 0, true, psSolid);
    Obj.SetFooterInformation_mm(1, 276, "Footer line", 0, "Liberation Sans", 8, 0, clBlack);
    Obj.SetPageNumberInformation_mm(276, std::string("Page") + " %d", 2, "Liberation Sans", 8, 0, clBlack);
    Obj.SetCellSpace_mm(1);
    Obj.SetTransparentText(true);
    for (int col = 1; col <= 5; ++col) {
        Obj.CreateColumn_mm(static_cast<std::uint16_t>(col), 20.0f + 35.0f * (col - 1), 35);
    }
    Obj.SetTopOfPage();
}

void WriteTable(TvbkPrintObject& Obj, int Rows)
{
    const char* heads[] = {"Compressor", "Te [°C]", "Tc [°C]", "Q0 [kW]", "COP"};
    Obj.NextLine();
    Obj.FillCellRange(1, 5, psSolid, clBlack, bsSolid, 0xC8C8C8);
    for (int col = 1; col <= 5; ++col) {
        Obj.FrameCell(col, psSolid, clBlack);
        Obj.WriteLineColumnLeft_mm(static_cast<std::uint16_t>(col), -2, heads[col - 1]);
    }
    Obj.DrawRowLine(2, psSolid, clBlack);
    for (int row = 1; row <= Rows; ++row) {
        Obj.NextLine();
        if (row % 3 == 0) {
            Obj.FillCell(4, psSolid, clBlack, bsSolid, 0xB0FFFF);
        }
        for (int col = 1; col <= 5; ++col) {
            Obj.FrameCell(col, psSolid, clBlack);
        }
        Obj.WriteLineColumnLeft_mm(1, -2, "Pack " + std::to_string(row));
        Obj.WriteLineColumnRight_mm(2, -2, std::to_string(-10 - row) + ".0");
        Obj.WriteLineColumnCenter_mm(3, -2, std::to_string(35 + row) + ".5");
        Obj.WriteLineColumnRight_mm(4, -2, std::to_string(12 * row) + ".25");
        Obj.WriteLineColumnRight_mm(5, -2, std::to_string(2 + row % 3) + ".1");
        Obj.DrawRowLine(0, psSolid, clBlack);
    }
}

void WriteFirstPage(TvbkPrintObject& Obj, const QImage& Pic)
{
    Obj.WriteLine_mm(-1, -1, "A five-column table with framed and filled cells and row rules:");
    WriteTable(Obj, 6);
    Obj.NextLine();
    Obj.WriteLineCenter_mm(-1, "A centred picture:");
    Obj.DrawGraphicCenter(Pic, true);
    Obj.NextLine();
    float x = 20;
    Obj.WriteSuperScript_mm(x, -1, "Swept volume 42.5 m", "3");
    Obj.WriteLine_mm(x, -2, "/h and a subscript:");
    float x2 = x + Obj.GetTextWidth_mm("/h and a subscript:") + 2;
    Obj.WriteSubScript_mm(x2, -2, "T", "c");
    Obj.DrawLineLeftRight_mm(-2, 1, psDot);
}

}  // namespace

TEST(PrintPdf, AThreePageJobAndItsFirstPageInPreview)
{
    ASSERT_FALSE(Tool("pdftoppm").isEmpty()) << "pdftoppm (poppler-utils) is needed";
    testsupport::TempDir dir;
    const std::string pdf = (dir.path() / "job.pdf").string();
    QPrinter qprinter(QPrinter::HighResolution);
    qprinter.setOutputFormat(QPrinter::PdfFormat);
    qprinter.setOutputFileName(QString::fromStdString(pdf));
    qprinter.setPageSize(QPageSize(QPageSize::A4));
    qprinter.setPageMargins(QMarginsF(4, 4, 4, 4), QPageLayout::Millimeter);
    TvbkQtPrinter printer(qprinter);
    TScopedPrinter scope(printer);
    const QImage pic = Picture();

    TvbkPrintObject obj;
    obj.SetTitle("Page printer test");
    obj.Start();
    EXPECT_GT(obj.GutterLeft, 0);
    SetUpPage(obj);
    WriteFirstPage(obj, pic);
    obj.NewPage();
    obj.WriteLine_mm(-1, -1, "Second page: a longer table.");
    WriteTable(obj, 20);
    obj.NewPage();
    obj.WriteLine_mm(-1, -1, "Third page: text only.");
    obj.Wrap = true;
    obj.WriteLine_mm(-1, -1, std::string(30, '-') + " a line long enough to wrap at the right margin, "
                                 "broken inside its words where the room ends " + std::string(40, '='));
    obj.Quit();
    EXPECT_FALSE(printer.Printing());

    const std::vector<std::string> texts = PageTexts(pdf);
    ASSERT_EQ(texts.size(), 3u);
    for (int n = 1; n <= 3; ++n) {
        EXPECT_NE(texts[n - 1].find("Page " + std::to_string(n)), std::string::npos) << n;
        EXPECT_NE(texts[n - 1].find("Compressor pack: printed table"), std::string::npos) << n;
    }
    EXPECT_NE(texts[0].find("Pack 6"), std::string::npos);
    EXPECT_NE(texts[1].find("Pack 20"), std::string::npos);
    const std::vector<QImage> pages = RenderPages(dir, pdf, "job");
    ASSERT_EQ(pages.size(), 3u);

    // The same first page drawn by a preview. A preview canvas stands for
    // the whole sheet (its clipping rectangle is the page) with its origin
    // at the corner of the printable area, as on the printer: here a PDF
    // writer's page without margins, moved by the gutters. (A page that
    // already leaves out the margins is no sheet: the preview would take
    // it for the paper and put everything measured from the right edge two
    // gutters to the left.)
    const std::string previewPdf = (dir.path() / "preview.pdf").string();
    {
        QPdfWriter writer(QString::fromStdString(previewPdf));
        writer.setPageSize(QPageSize(QPageSize::A4));
        writer.setResolution(qprinter.resolution());  // the same text metrics
        writer.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
        QPainter painter(&writer);
        TvbkQPainterCanvas canvas(painter);
        TvbkPrintObject preview;
        preview.Preview(canvas);
        EXPECT_GT(preview.GutterLeft, 0);
        painter.translate(preview.GutterLeft, preview.GutterTop);
        preview.UserPageNum = 1;
        SetUpPage(preview);
        WriteFirstPage(preview, pic);
        preview.DoneDraw();
        painter.end();
    }
    const std::vector<std::string> previewTexts = PageTexts(previewPdf);
    ASSERT_EQ(previewTexts.size(), 1u);
    EXPECT_NE(previewTexts[0].find("Page 1"), std::string::npos);
    EXPECT_NE(previewTexts[0].find("Pack 6"), std::string::npos);
    const std::vector<QImage> previewPages = RenderPages(dir, previewPdf, "preview");
    ASSERT_EQ(previewPages.size(), 1u);

    // Preview and printed page put every item at the same place on the
    // sheet: the header box with its centred and right-aligned lines, the
    // table at its absolute columns, the centred picture, the footer rule
    // and the page number at the right (bands in millimetres, 75 dpi; one
    // pixel of the rendered pages is 0.34 mm).
    const QImage& printed = pages[0];
    const QImage& previewed = previewPages[0];
    ASSERT_EQ(printed.size(), previewed.size());
    const auto px = [](double Mm) { return static_cast<int>(Mm / 25.4 * 75.0); };
    const struct {
        const char* Name;
        double Left, Top, Right, Bottom;
    } bands[] = {{"header box", 0, 5, 210, 30},       {"header title", 60, 8, 150, 16},
                 {"table", 0, 36, 210, 80},           {"footer", 0, 271, 210, 290},
                 {"page number", 150, 274, 210, 290}, {"picture", 60, 80, 150, 130}};
    for (const auto& band : bands) {
        SCOPED_TRACE(band.Name);
        const QRect region(QPoint(px(band.Left), px(band.Top)), QPoint(px(band.Right), px(band.Bottom)));
        const QRect a = InkBox(printed, region);
        const QRect b = InkBox(previewed, region);
        ASSERT_FALSE(a.isEmpty());
        ASSERT_FALSE(b.isEmpty());
        EXPECT_LE(std::abs(a.left() - b.left()), 1) << a.left() << " / " << b.left();
        EXPECT_LE(std::abs(a.right() - b.right()), 1) << a.right() << " / " << b.right();
        EXPECT_LE(std::abs(a.top() - b.top()), 1) << a.top() << " / " << b.top();
        EXPECT_LE(std::abs(a.bottom() - b.bottom()), 1) << a.bottom() << " / " << b.bottom();
    }
}

TEST(PrintPdf, AMemoOf120LinesInTheMonospacedFont)
{
    ASSERT_FALSE(Tool("pdftoppm").isEmpty()) << "pdftoppm (poppler-utils) is needed";
    testsupport::TempDir dir;
    const std::string pdf = (dir.path() / "memo.pdf").string();
    QPrinter qprinter(QPrinter::HighResolution);
    qprinter.setOutputFormat(QPrinter::PdfFormat);
    qprinter.setOutputFileName(QString::fromStdString(pdf));
    qprinter.setPageSize(QPageSize(QPageSize::A4));
    qprinter.setPageMargins(QMarginsF(4, 4, 4, 4), QPageLayout::Millimeter);
    TvbkQtPrinter printer(qprinter);
    TScopedPrinter scope(printer);

    QStringList lines;
    for (int i = 1; i <= 120; ++i) {
        if (i == 30 || i == 95) {
            lines << QStringLiteral("\\p");
        } else if (i == 10) {
            lines << QStringLiteral("Line 10 is long: ") + QString(60, QLatin1Char('x')) +
                         QStringLiteral(" it goes on beyond the right margin and is broken inside its words ") +
                         QString(40, QLatin1Char('y'));
        } else {
            lines << QStringLiteral("Line %1: the memo's text in a monospaced font").arg(i, 3, 10, QLatin1Char('0'));
        }
    }
    QPlainTextEdit memo;
    memo.setPlainText(lines.join(QLatin1Char('\n')));
    TvbkMemoHelper(memo).Print(true, "Memo printing: 120 lines");
    EXPECT_FALSE(printer.Printing());

    const std::vector<std::string> texts = PageTexts(pdf);
    ASSERT_GE(texts.size(), 4u);
    for (std::size_t n = 1; n <= texts.size(); ++n) {
        EXPECT_NE(texts[n - 1].find("Page " + std::to_string(n)), std::string::npos) << n;
        EXPECT_NE(texts[n - 1].find("Memo printing: 120 lines"), std::string::npos) << n;
    }
    // The markers break: line 29 ends the first page, 31 opens the second.
    EXPECT_NE(texts[0].find("Line 029"), std::string::npos);
    EXPECT_EQ(texts[0].find("Line 031"), std::string::npos);
    EXPECT_NE(texts[1].find("Line 031"), std::string::npos);
    EXPECT_EQ(texts[0].find("\\p"), std::string::npos);
    EXPECT_NE(Fonts(pdf).find("LiberationMono"), std::string::npos) << Fonts(pdf);
    EXPECT_EQ(RenderPages(dir, pdf, "memo").size(), texts.size());
}
