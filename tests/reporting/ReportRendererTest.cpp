// The report's pages drawn: the page variables, positions from the paper's
// edge at the device's resolution, and three pages laid out by the page
// handler written through a PDF printer and a PDF writer, rendered with
// pdftoppm and read back with pdftotext.
#include "../ui/plot/PlotTestSupport.h"
#include "PdfTestSupport.h"
#include "QtTestSupport.h"
#include "TestSupport.h"
#include "UvbkPlatformReport.h"
#include "UvbkPlatformReportRenderer.h"
#include "vbkReporting.CBaseReportClasses.h"
#include "vbkReporting.CReportPageHandler.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// Every page of a PDF rendered at Dpi, each saved as a screenshot, the PDF
// copied beside the first.
std::vector<QImage> RenderPdf(const std::filesystem::path& Pdf, const std::string& Name, int Dpi)
{
    const std::vector<QImage> pages = testsupport::RenderPdfPages(Pdf, Dpi);
    for (std::size_t n = 0; n < pages.size(); ++n) {
        const std::filesystem::path shot =
            testsupport::SaveScreenshot(pages[n], Name + "-page" + std::to_string(n + 1));
        if (n == 0) {
            std::error_code error;
            std::filesystem::copy_file(Pdf, shot.parent_path() / (shot.stem().string() + ".pdf"),
                                       std::filesystem::copy_options::overwrite_existing, error);
        }
    }
    return pages;
}

bool IsDark(QRgb Pixel)
{
    return qGray(Pixel) < 160;
}

// The box of the dark pixels of a picture within Area (empty when none).
QRect DarkBox(const QImage& Image, QRect Area = QRect())
{
    if (Area.isNull()) {
        Area = Image.rect();
    }
    Area &= Image.rect();
    int left = Image.width(), top = Image.height(), right = -1, bottom = -1;
    for (int y = Area.top(); y <= Area.bottom(); ++y) {
        for (int x = Area.left(); x <= Area.right(); ++x) {
            if (IsDark(Image.pixel(x, y))) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
    }
    return right < 0 ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
}

double MmToPixels(double Mm, int Dpi)
{
    return Mm * Dpi / 25.4;
}

TFont StyleFont(int Index)
{
    TFont font;
    ApplyReportFontStyle(font, Index);
    return font;
}

// A memo on the current page at YPos across the content width.
TvbkMemoView& PlaceMemo(TReportPageHandler& Handler, const std::string& Text, double Height)
{
    TvbkMemoView& memo = Handler.Page().AddMemo();
    memo.SetBounds(MmToUnits(1), Handler.YPos(), Handler.PageMeasures().MaxWidth, Height);
    memo.Text = Text;
    memo.WordWrap = false;
    memo.VAlign = vaCenter;
    return memo;
}

// A wrapped paragraph as memos of whole lines, split between pages. What
// moves onto a page of another width is wrapped again for it. Its memos do
// not clip, so a line too long for the room would show in the margin.
void AddParagraph(TReportPageHandler& Handler, std::string Text)
{
    const TFont font = StyleFont(0);
    const double lh = LineHeight(font);
    while (true) {
        TvbkStringList lines;
        WrapText(Text, lines, font, Handler.PageMeasures(), 0);
        const int take = std::min(Handler.LinesLeft(lh), lines.Count());
        std::string text;
        for (int i = 0; i < take; ++i) {
            text += lines[i] + "\r\n";
        }
        PlaceMemo(Handler, text, take * lh).Clipped = false;
        Handler.IncY(take * lh);
        if (take >= lines.Count()) {
            break;
        }
        Text.clear();
        for (int i = take; i < lines.Count(); ++i) {
            Text += (i > take ? " " : "") + lines[i];
        }
        Handler.AddPage(false, porCurrent);
    }
    Handler.NextItem();
}

// A footer on every page: a rule and the page number on one line at the
// bottom of the printable area, content stopping 10 mm above it.
void AddFooter(TReportPageHandler& Sender, bool, double&, double& YBottom)
{
    const TFont font = StyleFont(2);
    const double lh = LineHeight(font);
    const TPageMeasures& m = Sender.PageMeasures();
    TvbkReportBand& band = Sender.Page().AddBand(btPageFooter);
    band.SetBounds(0, m.ClientHeight - lh, m.ClientWidth, lh);
    TvbkMemoView& rule = band.AddMemo();
    rule.SetBounds(MmToUnits(1), 0, m.MaxWidth, lh);
    rule.Text = " ";
    rule.Frame = ftTop;
    TvbkMemoView& number = band.AddMemo();
    number.SetBounds(MmToUnits(1), 0, m.MaxWidth, lh);
    number.Text = TPageNumber().PageNumberString;
    number.AllowExpressions = true;
    number.HAlign = taRightJustify;
    number.VAlign = vaCenter;
    number.AutoWidth = true;
    number.Font = font;
    YBottom -= lh + MmToUnits(10);
}

const std::string QuotedSentence =
    "The simulation used \"System 1 (new)\" as reference system, so that every saving below is relative to "
    "its energy use over the same reference year of weather data, with the same run schedule and loads.";

std::string Filler(int N)
{
    return "Paragraph " + std::to_string(N) +
           ": the compressor pack runs on its design condition for most of the year; at low ambient "
           "temperatures the condensing pressure floats down to its lower limit, and the energy saved "
           "against the reference system grows month by month until the summer months, when the gas "
           "cooler outlet temperature rises and the high-pressure control takes over.";
}

QImage Picture()
{
    QImage picture(240, 120, QImage::Format_RGB32);
    picture.fill(QColor(230, 240, 255));
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::darkBlue, 3));
    p.setBrush(QColor(120, 170, 230));
    p.drawEllipse(QRect(80, 10, 100, 100));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRect(1, 1, 237, 117));
    return picture;
}

constexpr TColor ShadeColor = 0xEACAB6;  // RGB 182, 202, 234

// Three pages: paragraphs, a framed shaded memo and a picture on page 1;
// paragraphs across the break onto page 2, in landscape, and across the next
// break onto page 3, in portrait again. Returns the bottom of the content
// area of each page (units from the top of the printable area).
std::vector<double> BuildThreePages(TvbkReport& Report)
{
    TReportPageHandler handler(Report);
    std::vector<double> bottoms;
    handler.OnNewPage = [&bottoms](TReportPageHandler& Sender, bool FirstPage, double& YTop,
                                   double& YBottom) {
        AddFooter(Sender, FirstPage, YTop, YBottom);
        bottoms.push_back(YBottom);
    };
    handler.InitFirstPage();
    TvbkMemoView& title = PlaceMemo(handler, "Report pages", LineHeight(StyleFont(4)));
    title.Font = StyleFont(4);
    handler.IncY(title.Height);
    handler.NextItem();
    AddParagraph(handler, QuotedSentence);
    AddParagraph(handler, Filler(1));

    const double shadedHeight = 2 * LineHeight(StyleFont(0));
    TvbkMemoView& shaded = PlaceMemo(handler, "A framed and shaded memo, its text centred", shadedHeight);
    shaded.Frame = ftAll;
    shaded.FillColor = ShadeColor;
    shaded.HAlign = taCenter;
    handler.IncY(shadedHeight);
    handler.NextItem();

    TvbkPictureView& picture = handler.Page().AddPicture();
    picture.Picture = Picture();
    picture.SetBounds(handler.XCenter() - 120, handler.YPos(), 240, 120);
    handler.IncY(120);
    handler.NextItem();

    handler.SetOrientationOnNextPage(porLandscape);
    int n = 2;
    while (Report.PageCount() < 2) {
        AddParagraph(handler, Filler(n++));
    }
    handler.SetOrientationOnNextPage(porPortrait);
    while (Report.PageCount() < 3) {
        AddParagraph(handler, Filler(n++));
    }
    AddParagraph(handler, QuotedSentence);
    return bottoms;
}

// The checks of one rendered page: everything inside the 15 mm side and
// 10 mm top margins and above the 20 mm bottom margin, the wrapped lines
// reaching close to the right margin, and nothing between the content's
// bottom and the footer.
void CheckPage(const QImage& Page, int Dpi, bool Landscape, double ContentBottom)
{
    const double paperW = Landscape ? 297 : 210;
    const double paperH = Landscape ? 210 : 297;
    EXPECT_NEAR(Page.width(), MmToPixels(paperW, Dpi), 1);
    EXPECT_NEAR(Page.height(), MmToPixels(paperH, Dpi), 1);
    const QRect ink = DarkBox(Page);
    ASSERT_FALSE(ink.isNull());
    EXPECT_GE(ink.left(), MmToPixels(16, Dpi) - 1.5);
    EXPECT_LE(ink.left(), MmToPixels(17, Dpi));
    EXPECT_GE(ink.top(), MmToPixels(10, Dpi) - 1);
    EXPECT_LE(ink.right(), MmToPixels(paperW - 15, Dpi) + 1);
    EXPECT_GE(ink.right(), MmToPixels(paperW - 30, Dpi));
    EXPECT_LE(ink.bottom(), MmToPixels(paperH - 20, Dpi) + 1);
    // The footer rule and number: the bottom line of the printable area.
    EXPECT_GE(ink.bottom(), MmToPixels(paperH - 27, Dpi));
    const double gapTop = MmToPixels(10 + ContentBottom / 3.77953, Dpi) + 1;
    const double gapBottom = MmToPixels(10 + ContentBottom / 3.77953 + 9, Dpi);
    EXPECT_TRUE(
        DarkBox(Page, QRect(0, static_cast<int>(gapTop), Page.width(), static_cast<int>(gapBottom - gapTop)))
            .isNull())
        << "ink between the content and the footer";
}

}  // namespace

TEST(ReportRenderer, PageVariablesOnlyWhereSwitchedOn)
{
    ASSERT_FALSE(testsupport::ToolPath("pdftotext").isEmpty()) << "pdftotext (poppler-utils) is needed";
    TvbkReport report;
    for (int i = 0; i < 3; ++i) {
        TvbkReportPage& page = report.AddPage();
        for (const bool expressions : {true, false}) {
            TvbkMemoView& memo = page.AddMemo();
            memo.SetBounds(MmToUnits(1), expressions ? 10 : 60, 300, 24);
            memo.Text = expressions ? "[Page#]/[TotalPages#]" : "Literal [Page#]/[TotalPages#] %s";
            memo.AllowExpressions = expressions;
        }
    }
    testsupport::TempDir dir;
    const std::string pdf = (dir.path() / "variables.pdf").string();
    {
        QPdfWriter writer(QString::fromStdString(pdf));
        vbkWriteReportPages(report, writer);
    }
    const std::vector<std::string> texts = testsupport::PdfPageTexts(pdf);
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_NE(texts[0].find("1/3"), std::string::npos);
    EXPECT_NE(texts[1].find("2/3"), std::string::npos) << texts[1];
    EXPECT_NE(texts[2].find("3/3"), std::string::npos);
    for (const std::string& text : texts) {
        EXPECT_NE(text.find("Literal [Page#]/[TotalPages#] %s"), std::string::npos) << text;
    }

    // Part of a report: page 2 of pages 2 and 3 keeps its number.
    const std::string part = (dir.path() / "part.pdf").string();
    {
        QPdfWriter writer(QString::fromStdString(part));
        vbkWriteReportPages(report, writer, 1, 2);
    }
    const std::vector<std::string> partTexts = testsupport::PdfPageTexts(part);
    ASSERT_EQ(partTexts.size(), 2u);
    EXPECT_NE(partTexts[0].find("2/3"), std::string::npos);

    QPdfWriter writer(QString::fromStdString((dir.path() / "none.pdf").string()));
    EXPECT_THROW(vbkWriteReportPages(report, writer, 2, 1), EReportError);
    EXPECT_THROW(vbkWriteReportPages(report, writer, 0, 3), EReportError);
    TvbkReport empty;
    EXPECT_THROW(vbkWriteReportPages(empty, writer), EReportError);
}

TEST(ReportRenderer, PositionsFromThePaperEdgeAtAnyResolution)
{
    TvbkReport report;
    TvbkReportPage& page = report.AddPage();
    page.LeftMargin = 15;
    page.TopMargin = 10;
    TvbkMemoView& memo = page.AddMemo();
    memo.SetBounds(MmToUnits(1), MmToUnits(5), 200, 40);
    memo.Frame = ftAll;
    memo.FillColor = ShadeColor;
    memo.Text = "Framed";
    EXPECT_THROW(vbkRenderReportPage(report, 1, 96), EReportError);
    EXPECT_THROW(vbkRenderReportPage(report, 0, 0), EReportError);
    EXPECT_THROW(vbkRenderReportPage(report, 0, 601), EReportError);

    for (const int dpi : {96, 192}) {
        SCOPED_TRACE(dpi);
        const QImage image = vbkRenderReportPage(report, 0, dpi);
        EXPECT_EQ(image.width(), qRound(MmToPixels(210, dpi)));
        EXPECT_EQ(image.height(), qRound(MmToPixels(297, dpi)));
        const QRect frame = DarkBox(image);
        const double scale = dpi / 96.0;
        // The frame's left edge at 15 mm + 1 mm, its top at 10 mm + 5 mm.
        EXPECT_NEAR(frame.left(), MmToPixels(16, dpi), scale);
        EXPECT_NEAR(frame.top(), MmToPixels(15, dpi), scale);
        EXPECT_NEAR(frame.width(), 200 * scale, 2 * scale);
        EXPECT_NEAR(frame.height(), 40 * scale, 2 * scale);
        // Filled inside, the text inside the frame near its left edge.
        const QColor fill =
            image.pixelColor(frame.right() - static_cast<int>(10 * scale), frame.center().y());
        EXPECT_NEAR(fill.red(), 182, 2);
        EXPECT_NEAR(fill.green(), 202, 2);
        EXPECT_NEAR(fill.blue(), 234, 2);
        const QRect text =
            DarkBox(image, frame.adjusted(static_cast<int>(2 * scale), static_cast<int>(2 * scale),
                                          static_cast<int>(-2 * scale), static_cast<int>(-2 * scale)));
        ASSERT_FALSE(text.isNull());
        EXPECT_NEAR(text.left(), frame.left() + MemoGap * scale, 2 * scale);
        EXPECT_LT(text.bottom(), frame.top() + (MemoGap + memo.LineSpacing()) * scale);
    }
}

TEST(ReportRenderer, ThreePagesThroughAPdfPrinterAndAPdfWriter)
{
    ASSERT_FALSE(testsupport::ToolPath("pdftoppm").isEmpty()) << "pdftoppm (poppler-utils) is needed";
    TvbkReport report;
    const std::vector<double> bottoms = BuildThreePages(report);
    ASSERT_EQ(report.PageCount(), 3);
    ASSERT_EQ(bottoms.size(), 3u);
    EXPECT_EQ(report.Pages(0).Orientation(), poPortrait);
    EXPECT_EQ(report.Pages(1).Orientation(), poLandscape);
    EXPECT_EQ(report.Pages(2).Orientation(), poPortrait);

    testsupport::TempDir dir;
    const std::string printed = (dir.path() / "printed.pdf").string();
    const std::string written = (dir.path() / "written.pdf").string();
    {
        QPrinter qprinter(QPrinter::HighResolution);
        qprinter.setOutputFormat(QPrinter::PdfFormat);
        qprinter.setOutputFileName(QString::fromStdString(printed));
        qprinter.setPageOrientation(QPageLayout::Landscape);
        TvbkQtPrinter printer(qprinter);
        plottest::TScopedPrinter scope(printer);
        vbkPrintReport(report, Printer(), "Report pages");
        EXPECT_EQ(qprinter.docName(), QStringLiteral("Report pages"));
        // The printer's own page set-up is back.
        EXPECT_EQ(qprinter.pageLayout().orientation(), QPageLayout::Landscape);
        EXPECT_FALSE(qprinter.fullPage());
    }
    {
        QPdfWriter writer(QString::fromStdString(written));
        vbkWriteReportPages(report, writer);
    }

    constexpr int Dpi = 100;
    for (const std::string& pdf : {printed, written}) {
        const std::string name = pdf == printed ? "printer" : "writer";
        SCOPED_TRACE(name);
        const std::vector<QImage> pages = RenderPdf(pdf, name, Dpi);
        ASSERT_EQ(pages.size(), 3u);
        for (int i = 0; i < 3; ++i) {
            SCOPED_TRACE(i + 1);
            CheckPage(pages[static_cast<std::size_t>(i)], Dpi, i == 1, bottoms[static_cast<std::size_t>(i)]);
        }
        EXPECT_GT(pages[1].width(), pages[1].height());

        const std::vector<std::string> texts = testsupport::PdfPageTexts(pdf);
        ASSERT_EQ(texts.size(), 3u);
        for (int i = 0; i < 3; ++i) {
            EXPECT_NE(texts[static_cast<std::size_t>(i)].find("Page " + std::to_string(i + 1) + "/3"),
                      std::string::npos)
                << texts[static_cast<std::size_t>(i)];
        }
        EXPECT_NE(texts[0].find("System 1 (new)"), std::string::npos) << texts[0];
        EXPECT_EQ(texts[0].find("\"System 1 (new)\""), std::string::npos);
        EXPECT_NE(texts[0].find("A framed and shaded memo"), std::string::npos);
        EXPECT_NE(texts[2].find("System 1 (new)"), std::string::npos);
    }

    // The same first page drawn as a picture at 96 dpi.
    const QImage first = vbkRenderReportPage(report, 0, 96);
    testsupport::SaveScreenshot(first, "page1");
    CheckPage(first, 96, false, bottoms[0]);
}

TEST(ReportRenderer, PrintsOnQtPrintersOnly)
{
    TvbkReport report;
    report.AddPage();
    plottest::TFakePrinter fake;
    EXPECT_THROW(vbkPrintReport(report, fake, "job"), EPrinter);
    EXPECT_TRUE(fake.Events.empty());
}
