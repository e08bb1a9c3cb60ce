// The report document: header and footer on every page but the title
// page, chapters starting pages in their orientation, heading gaps, the
// bands' layout with logo, rule and page number, the title page with its
// graphic, and the progress bar of the build.
#include "CvbkChart.h"
#include "PdfTestSupport.h"
#include "ReportTestSupport.h"
#include "TestSupport.h"
#include "UvbkPlatformReport.h"
#include "UvbkPlatformReportRenderer.h"
#include "vbkMath.h"
#include "vbkReporting.CReportContent.h"

#include <gtest/gtest.h>

#include <QPdfWriter>
#include <QProcess>
#include <QProgressBar>

#include <algorithm>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

using reporttest::Memos;
using reporttest::Pictures;

namespace {

// Counts the bands and does not stop at the first, so a header placed twice on a page shows as 2.
// The page's objects are of mixed types, and those that are not bands are passed over.
int BandCount(const TvbkReportPage& Page, TvbkBandType Type)
{
    int count = 0;
    for (int i = 0; i < Page.Count(); ++i) {
        if (const auto* band = dynamic_cast<const TvbkReportBand*>(&Page.Objects(i))) {
            count += band->BandType() == Type ? 1 : 0;
        }
    }
    return count;
}

// Gives the first band of the type, or null if the page has none; callers check for null first.
// The band belongs to the page, so the pointer is good only as long as the report is.
const TvbkReportBand* Band(const TvbkReportPage& Page, TvbkBandType Type)
{
    for (int i = 0; i < Page.Count(); ++i) {
        if (const auto* band = dynamic_cast<const TvbkReportBand*>(&Page.Objects(i))) {
            if (band->BandType() == Type) {
                return band;
            }
        }
    }
    return nullptr;
}

const TvbkMemoView& BandMemo(const TvbkReportBand& Band, int Index)
{
    // The cast to a reference throws std::bad_cast when the object is not a memo, so a wrong order
    // of the objects in a band fails the test here.
    return dynamic_cast<const TvbkMemoView&>(Band.Objects(Index));
}

// A plain area of one colour: the tests look at the size and position of a logo, not at what it
// shows.
QImage Logo(int W, int H)
{
    QImage logo(W, H, QImage::Format_ARGB32);
    logo.fill(QColor(200, 30, 30));
    return logo;
}

// The header gets one line of text, the footer only its rule and page number and no text of its
// own.
void EnableHeaderAndFooter(TReportContent& Content)
{
    Content.Header.Enabled = true;
    Content.Header.AddText(1, "Quelvor report", taLeftJustify);
    Content.Footer.Enabled = true;
    Content.Footer.DrawLine = true;
    Content.Footer.PageNumber.Enabled = true;
}

std::string Filler(int Words)
{
    std::string text;
    for (int i = 0; i < Words; ++i) {
        // Numbered words, "energy0 energy1 energy2", with a space between them and none in front,
        // so the text can wrap at every word. With 0 words the text is empty.
        text += (i > 0 ? " " : "") + std::string("energy") + std::to_string(i);
    }
    return text;
}

// The page sizes of a PDF in points, as pdfinfo gives them.
std::vector<std::pair<double, double>> PdfPageSizes(const std::filesystem::path& Pdf, int Pages)
{
    QProcess p;
    // Given a range of pages, pdfinfo prints one size line for each of them instead of one for the
    // first page alone.
    p.start(testsupport::ToolPath("pdfinfo"),
            {QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"), QString::number(Pages),
             QString::fromStdString(Pdf.string())});
    // If the tool does not end within a minute, fewer sizes are read, and the caller's check of
    // their number fails.
    p.waitForFinished(60000);
    std::vector<std::pair<double, double>> sizes;
    for (const QString& line : QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n'))) {
        // Both conditions are needed: the line with the number of pages also starts with "Page",
        // and the one with the file's size also contains "size:".
        if (line.startsWith(QStringLiteral("Page")) && line.contains(QStringLiteral("size:"))) {
            const QStringList parts = line.section(QStringLiteral("size:"), 1).simplified().split(QLatin1Char(' '));
            // What follows "size:" reads like "595.276 x 841.89 pts", so after the split the width
            // is part 0, the "x" part 1 and the height part 2.
            sizes.emplace_back(parts[0].toDouble(), parts[2].toDouble());
        }
    }
    return sizes;
}

}  // namespace

TEST(ReportContent, TitlePageHasNoHeaderOrFooterAndEveryLaterPageHasBoth)
{
    for (const bool title : {true, false}) {
        SCOPED_TRACE(title);
        TReportContent content;
        EnableHeaderAndFooter(content);
        content.TitlePage.Enabled = title;
        content.TitlePage.Title = "Refrigeration plant";
        // Each chapter of level 1 starts a page and its 60 words fit on it, so three chapters make
        // three pages, or four with the title page.
        for (int c = 0; c < 3; ++c) {
            TReportChapter& chapter = content.AddChapter(1, "Chapter " + std::to_string(c + 1), porCurrent);
            chapter.AddParagraph(Filler(60), 0);
        }
        TvbkReport report;
        content.CreateReport(report, nullptr);
        ASSERT_EQ(report.PageCount(), title ? 4 : 3);
        for (int p = 0; p < report.PageCount(); ++p) {
            const int expected = title && p == 0 ? 0 : 1;
            EXPECT_EQ(BandCount(report.Pages(p), btPageHeader), expected) << p;
            EXPECT_EQ(BandCount(report.Pages(p), btPageFooter), expected) << p;
        }
        // The page number counts the title page.
        const std::vector<TvbkPlacedObject> placed = report.PlacedObjects(report.PageCount() - 1);
        // "Page 4/4" with the title page and "Page 3/3" without. The text is looked for among the
        // placed objects, where the numbers have been filled in.
        const std::string last =
            "Page " + std::to_string(report.PageCount()) + "/" + std::to_string(report.PageCount());
        EXPECT_TRUE(std::any_of(placed.begin(), placed.end(),
                                [&](const TvbkPlacedObject& O) { return O.Text == last; }));
    }
}

TEST(ReportContent, LevelOneChaptersStartPagesInTheirOrientation)
{
    TReportContent content;
    EnableHeaderAndFooter(content);
    // Asks for landscape and still gets the portrait page: the report is at the top of its first
    // page, so no new page is started and the orientation has no effect.
    content.AddChapter(1, "Landscape first", porLandscape).AddParagraph("At the top of page 1.", 0);
    content.AddChapter(1, "Landscape after content", porLandscape).AddParagraph("A new landscape page.", 0);
    // A chapter of level 2 does not start a page, so its wish for portrait is ignored and it
    // follows on the landscape page.
    content.AddChapter(2, "Level two stays", porPortrait).AddParagraph("Same page.", 0);
    content.AddChapter(1, "Portrait again", porPortrait).AddParagraph("A new portrait page.", 0);
    TvbkReport report;
    content.CreateReport(report, nullptr);
    ASSERT_EQ(report.PageCount(), 3);
    EXPECT_EQ(report.Pages(0).Orientation(), poPortrait);
    EXPECT_EQ(report.Pages(1).Orientation(), poLandscape);
    EXPECT_EQ(report.Pages(2).Orientation(), poPortrait);
    // Headings in their styles: level 1 bold 13, level 2 bold 12.
    const std::vector<const TvbkMemoView*> second = Memos(report.Pages(1));
    // Headings and paragraphs alternate on this page, so the two headings are the memos 0 and 2.
    ASSERT_GE(second.size(), 4u);
    EXPECT_EQ(second[0]->Text, "Landscape after content");
    EXPECT_EQ(second[0]->Font.pointSize(), 13);
    EXPECT_TRUE(second[0]->Font.bold());
    // At the top of a page the heading stands directly below the room kept for the header, without
    // a gap above it.
    EXPECT_DOUBLE_EQ(second[0]->Top, content.Header.Height);
    EXPECT_EQ(second[2]->Text, "Level two stays");
    EXPECT_EQ(second[2]->Font.pointSize(), 12);

    ASSERT_FALSE(testsupport::ToolPath("pdfinfo").isEmpty()) << "pdfinfo (poppler-utils) is needed";
    testsupport::TempDir dir;
    const std::filesystem::path pdf = dir.path() / "chapters.pdf";
    {
        // The writer lives only in this inner block, so the file is complete and closed before
        // pdfinfo reads it.
        QPdfWriter writer(QString::fromStdString(pdf.string()));
        vbkWriteReportPages(report, writer);
    }
    const std::vector<std::pair<double, double>> sizes = PdfPageSizes(pdf, 3);
    ASSERT_EQ(sizes.size(), 3u);
    EXPECT_LT(sizes[0].first, sizes[0].second);
    EXPECT_GT(sizes[1].first, sizes[1].second);
    // The long side of A4 in points: 297 / 25.4 * 72 = 841.89. It has to be the width here, so the
    // page is really turned in the file and not just marked as landscape in the report.
    EXPECT_NEAR(sizes[1].first, 841.89, 1);
    EXPECT_LT(sizes[2].first, sizes[2].second);
}

TEST(ReportContent, HeadingGapsAndParagraphLines)
{
    // Lines is the gap expected above the heading, in heights of an ordinary text line, and Points
    // the size of its font; both shrink with the level until level 4, and level 5 looks the same
    // as 4.
    struct Case {
        int Level;
        double Lines;
        int Points;
    };
    for (const Case c : {Case{2, 1.0, 12}, Case{3, 0.75, 11}, Case{4, 0.5, 10}, Case{5, 0.5, 10}}) {
        SCOPED_TRACE(c.Level);
        TReportContent content;
        // Puts text above the heading under test, because a heading at the top of a page has no
        // gap to measure.
        content.AddChapter(1, "Start", porCurrent).AddParagraph("Some text.", 0);
        TReportChapter& chapter = content.AddChapter(c.Level, "Sub", porCurrent);
        chapter.AddParagraphLines(TvbkStringList{"First line", "", "Third line"}, 2);
        // Each line becomes an item of its own, the blank one included, although only two of the
        // three place a memo.
        ASSERT_EQ(chapter.Count(), 3);
        TvbkReport report;
        content.CreateReport(report, nullptr);
        const std::vector<const TvbkMemoView*> memos = Memos(report.Pages(0));
        ASSERT_EQ(memos.size(), 5u);  // the blank line places nothing
        const double afterText = memos[1]->Top + memos[1]->Height;
        EXPECT_NEAR(memos[2]->Top, afterText + c.Lines * LineHeight(), 1e-9);
        EXPECT_EQ(memos[2]->Font.pointSize(), c.Points);
        EXPECT_EQ(memos[2]->Font.bold(), true);
        EXPECT_EQ(memos[2]->Font.italic(), c.Level >= 4);
        // The text below starts after one line of the heading's own, larger font, not of the
        // ordinary one.
        const double heading = memos[2]->Top + LineHeight(memos[2]->Font);
        const double lh = LineHeight();
        // Three items 5 units apart; the blank one takes no room.
        EXPECT_NEAR(memos[3]->Top, heading, 1e-9);
        EXPECT_EQ(memos[3]->Text, "First line\r\n");
        // One line of text and the 5 units after it, then nothing for the blank item but the 5
        // units after that: the third line stands lh + 10 below the first.
        EXPECT_NEAR(memos[4]->Top, heading + lh + 5 + 5, 1e-9) << memos[4]->Text;
        EXPECT_EQ(memos[4]->Text, "Third line\r\n");
        EXPECT_DOUBLE_EQ(memos[4]->Left, MmToUnits(3));
    }
}

TEST(ReportContent, HeaderWithTwoPiecesAndALogoAndAFooterWithoutLines)
{
    TReportContent content;
    content.Header.Enabled = true;
    EXPECT_EQ(content.Header.AddText(1, "Project A", taLeftJustify), 0);
    EXPECT_EQ(content.Header.AddText(1, "17.12.2026", taRightJustify), 1);
    content.Header.Logo = Logo(90, 60);
    content.Footer.Enabled = true;
    content.Footer.DrawLine = true;
    content.Footer.PageNumber.Enabled = true;
    // Eleven chapters and the title page make twelve pages, so the page count in the footer has
    // two digits.
    for (int i = 0; i < 11; ++i) {
        content.AddChapter(1, "Chapter " + std::to_string(i + 1), porCurrent).AddParagraph("Text.", 0);
    }
    content.TitlePage.Enabled = true;
    TvbkReport report;
    content.CreateReport(report, nullptr);
    ASSERT_EQ(report.PageCount(), 12);
    // Header.Height is the room kept free on the page, not the height of the band: the band is 62
    // high, from the 60 of the logo and 2 more, and 10 mm of distance to the content are added.
    EXPECT_NEAR(content.Header.Height, 62 + MmToUnits(10), 1e-9);

    const TvbkReportPage& page = report.Pages(2);
    const TvbkReportBand* header = Band(page, btPageHeader);
    ASSERT_NE(header, nullptr);
    EXPECT_DOUBLE_EQ(header->Top, 0);
    EXPECT_DOUBLE_EQ(header->Height, 62);
    // The logo is the first object in the band, the two pieces of text follow in the order they
    // were added.
    ASSERT_EQ(header->Count(), 3);
    const auto& logo = dynamic_cast<const TvbkPictureView&>(header->Objects(0));
    EXPECT_DOUBLE_EQ(logo.Left, page.ClientWidth() - 90);
    EXPECT_DOUBLE_EQ(logo.Top, 0);
    EXPECT_TRUE(logo.AutoSize);
    const double lh = LineHeight();
    for (int i = 1; i < 3; ++i) {
        // The logo is higher than the one line of text, so the text is moved down until it ends at
        // the lower edge of the band.
        EXPECT_DOUBLE_EQ(BandMemo(*header, i).Top, 62 - lh);
        // Text given by the user is printed as it stands; only the memo with the page number
        // further down has expressions switched on.
        EXPECT_FALSE(BandMemo(*header, i).AllowExpressions);
    }
    // Placed: the left piece at the left edge, the right one ending at the
    // right edge of the content.
    const std::vector<TvbkPlacedObject> placed = report.PlacedObjects(2);
    // Placed objects are measured from the edge of the sheet, while the objects in a band start at
    // the margin, so the left margin has to be added, changed from millimetres to units.
    const double x0 = page.LeftMargin * ReportUnitsPerMm;
    const TPageMeasures m = [&] {
        TPageMeasures measures;
        GetPageMeasures(page, measures);
        return measures;
    }();
    const auto find = [&](const std::string& Text) {
        return *std::find_if(placed.begin(), placed.end(), [&](const TvbkPlacedObject& O) { return O.Text == Text; });
    };
    EXPECT_NEAR(find("Project A").Bounds.left(), x0 + MmToUnits(1), 1e-9);
    EXPECT_NEAR(find("17.12.2026").Bounds.right(), x0 + MmToUnits(1) + m.MaxWidth, 1e-9);

    // The footer: no lines, height 0 at the bottom, rule and number at its
    // top, content ending 10 mm above.
    const TvbkReportBand* footer = Band(page, btPageFooter);
    ASSERT_NE(footer, nullptr);
    // With a height of 0 the band begins where the page's content area ends, and rule and number
    // are drawn downwards from there. The 10 mm in Footer.Height are again room kept free, not
    // part of the band.
    EXPECT_DOUBLE_EQ(footer->Top, page.ClientHeight());
    EXPECT_DOUBLE_EQ(footer->Height, 0);
    ASSERT_EQ(footer->Count(), 2);
    EXPECT_EQ(BandMemo(*footer, 0).Frame, ftTop);
    EXPECT_DOUBLE_EQ(BandMemo(*footer, 0).Top, 0);
    EXPECT_TRUE(BandMemo(*footer, 1).AllowExpressions);
    EXPECT_DOUBLE_EQ(BandMemo(*footer, 1).Top, 0);
    EXPECT_DOUBLE_EQ(content.Footer.Height, MmToUnits(10));
    EXPECT_NEAR(find("Page 3/12").Bounds.right(), x0 + MmToUnits(1) + m.MaxWidth, 1e-9);

    // Clear: the header loses lines and logo; the title page keeps its logo.
    content.TitlePage.Logo = Logo(40, 40);
    // Gives Clear something to reset in each field of the title page that is checked below.
    content.TitlePage.Title = "T";
    content.TitlePage.TitleGraphic = tgPicture;
    content.TitlePage.Subtitle.Add("a", "b", "c");
    content.Clear();
    EXPECT_EQ(content.Header.LineCount(), 0);
    EXPECT_TRUE(content.Header.Logo.isNull());
    EXPECT_EQ(content.ChapterCount(), 0);
    EXPECT_FALSE(content.TitlePage.Logo.isNull());
    EXPECT_TRUE(content.TitlePage.Title.empty());
    EXPECT_EQ(content.TitlePage.Subtitle.Results.Count(), 0);
    EXPECT_EQ(content.TitlePage.TitleGraphic, tgNone);
}

TEST(ReportContent, TitlePageTitleAndGraphics)
{
    TvbkChart chart;
    TvbkChartSeries* series = chart.AddSeries(cskLine, "Load");
    series->SetPoints({1, 2, 3, 4}, {3, 5, 4, 6});
    chart.SetLegendVisible(true);
    struct Case {
        TTitleGraphic Graphic;
        bool Logo;
    };
    for (const Case c : {Case{tgNone, false}, Case{tgChart, false}, Case{tgPicture, true}}) {
        SCOPED_TRACE(static_cast<int>(c.Graphic));
        TReportContent content;
        content.Header.Enabled = true;
        content.Header.AddText(1, "Header", taLeftJustify);
        content.TitlePage.Enabled = true;
        content.TitlePage.Title = "Heat pump plant";
        content.TitlePage.TitleLine = true;
        content.TitlePage.Subtitle.Add("Project", "Test", "");
        content.TitlePage.Subtitle.Add("Date", "17.12.2026", "");
        content.TitlePage.TitleGraphic = c.Graphic;
        // Chart and picture are set in all three cases, so it is TitleGraphic alone that decides
        // which of them, if any, appears on the page.
        content.TitlePage.Chart = &chart;
        content.TitlePage.Picture = Logo(1200, 400);
        if (c.Logo) {
            content.TitlePage.Logo = Logo(80, 50);
        }
        content.AddChapter(1, "First", porCurrent).AddParagraph("Text.", 0);
        TvbkReport report;
        content.CreateReport(report, nullptr);
        ASSERT_EQ(report.PageCount(), 2);  // the title page is a page of its own
        const TvbkReportPage& title = report.Pages(0);
        const std::vector<const TvbkMemoView*> memos = Memos(title);
        ASSERT_GE(memos.size(), 2u);
        // With a logo the title starts one text line below it, at 50 and a line; without one it
        // starts 30 mm from the top.
        const double top = c.Logo ? 50 + LineHeight() : MmToUnits(30);
        EXPECT_NEAR(memos[0]->Top, top, 1e-9);
        EXPECT_EQ(memos[0]->Text, "Heat pump plant");
        EXPECT_EQ(memos[0]->Font.pointSize(), 20);
        EXPECT_EQ(memos[0]->VAlign, vaTop);
        EXPECT_EQ(memos[1]->Frame, ftTop);  // the rule below the title
        const double th = LineHeight(memos[0]->Font);
        EXPECT_NEAR(memos[1]->Top, top + th, 1e-9);
        // Adds up the title in its own font, one empty ordinary line and the two rows of the
        // subtitle. The graphic gets the room from here to the bottom of the page.
        const double subtitleEnd = top + th + LineHeight() + 2 * LineHeight();

        TPageMeasures m;
        GetPageMeasures(title, m);
        const double yPos = subtitleEnd;
        const double yCenter = yPos + (m.ClientHeight - yPos) / 2;
        // The middle of the text area, which starts 1 mm in from the margin, and not the middle of
        // the whole page width.
        const double xCenter = MmToUnits(1) + m.MaxWidth / 2;
        const std::vector<const TvbkPictureView*> pictures = Pictures(title);
        if (c.Graphic == tgNone) {
            EXPECT_TRUE(pictures.empty());
        } else if (c.Graphic == tgChart) {
            ASSERT_EQ(pictures.size(), 1u);
            const int w = RoundHalfEven(m.ClientWidth - MmToUnits(10));
            const int h = RoundHalfEven(m.ClientHeight / 3);
            // Here the picture has the full size computed, whereas a chart item in a chapter makes
            // it 4 smaller each way.
            EXPECT_EQ(pictures[0]->Picture.size(), QSize(w, h));
            EXPECT_DOUBLE_EQ(pictures[0]->Width, w);
            EXPECT_DOUBLE_EQ(pictures[0]->Left, xCenter - w / 2.0);
            // The chart's middle lies 20 mm above the middle of the free room, but its top never
            // comes closer to the subtitle than one text line.
            EXPECT_NEAR(pictures[0]->Top, std::max(yCenter - MmToUnits(20) - h / 2.0, yPos + LineHeight()), 1e-9);
        } else {
            ASSERT_EQ(pictures.size(), 2u);  // logo, picture
            EXPECT_DOUBLE_EQ(pictures[0]->Left, m.ClientWidth - 80);
            // The picture is shrunk until it fits both ways, and the 1.0 keeps a small one from
            // being enlarged. If the width were the limit with 600 units, the scale would be 600 /
            // 1200 = 0.5 and the view 601 by 201, one unit more than the picture each way.
            const double scale = std::min({(m.ClientHeight - yPos) / 400, (m.MaxWidth - MmToUnits(10)) / 1200, 1.0});
            EXPECT_NEAR(pictures[1]->Width, scale * 1200 + 1, 1e-9);
            EXPECT_NEAR(pictures[1]->Height, scale * 400 + 1, 1e-9);
            EXPECT_NEAR(pictures[1]->Left, xCenter - scale * 600, 1e-9);
        }
    }
}

TEST(ReportContent, ProgressBarStepsPerChapterAndHidesAfterwards)
{
    TReportContent content;
    for (int i = 0; i < 4; ++i) {
        content.AddChapter(2, "Part " + std::to_string(i), porCurrent).AddLine();
    }
    QProgressBar progress;
    // Hidden before the build, so when the bar is found visible during the steps it was
    // CreateReport that showed it.
    progress.setVisible(false);
    std::vector<int> values;
    std::vector<bool> visible;
    QObject::connect(&progress, &QProgressBar::valueChanged, [&](int V) {
        values.push_back(V);
        visible.push_back(!progress.isHidden());
    });
    TvbkReport report;
    content.CreateReport(report, &progress);
    EXPECT_EQ(progress.maximum(), 4);
    // The maximum is the number of chapters. After the last of them the bar goes back to 0, and
    // this reset is a change of value too, the last one recorded.
    EXPECT_EQ(progress.value(), 0);
    EXPECT_TRUE(progress.isHidden());
    ASSERT_GE(values.size(), 4u);
    EXPECT_EQ(std::vector<int>(values.end() - 5, values.end() - 1), (std::vector<int>{1, 2, 3, 4}));
    // The change before the reset is the step of the last chapter; the bar must still be showing
    // then.
    EXPECT_TRUE(visible[values.size() - 2]);
}

TEST(ReportContent, TheTitleChartIsDrawnWithItsLegendBelowAndWithoutItsCursor)
{
    TvbkChart chart;
    chart.resize(500, 300);
    TvbkChartSeries* series = chart.AddSeries(cskLine, "Load");
    series->SetPoints({1, 2, 3, 4}, {3, 5, 4, 6});
    chart.SetLegendVisible(true);
    TvbkChartCursor* cursor = chart.AddCursor();
    // Off before the build and yet expected on afterwards: the cursor is switched on again
    // whatever its state was, and starting with it on would not show that.
    cursor->SetActive(false);
    struct TSeen {
        TvbkChartLegendAlignment Legend;
        bool Cursor;
    };
    std::vector<TSeen> seen;
    chart.OnBeforeDrawChart = [&](TvbkChart* Sender) {
        seen.push_back({Sender->LegendAlignment(), Sender->Cursor(0)->Active()});
    };

    // So many subtitle rows that the middle of the page lies above them:
    // the chart starts one line below the last row.
    TReportContent content;
    content.TitlePage.Enabled = true;
    content.TitlePage.Title = "Heat pump plant";
    for (int i = 0; i < 30; ++i) {
        content.TitlePage.Subtitle.Add("Row " + std::to_string(i), "value", "");
    }
    content.TitlePage.TitleGraphic = tgChart;
    content.TitlePage.Chart = &chart;
    TvbkReport report;
    content.CreateReport(report, nullptr);
    // The title page draws the chart once, with the legend already moved and the cursor already
    // off.
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].Legend, claBottom);
    EXPECT_FALSE(seen[0].Cursor);
    // Afterwards: the legend on its side again, the cursor switched on.
    EXPECT_EQ(chart.LegendAlignment(), claRight);
    EXPECT_TRUE(cursor->Active());

    const std::vector<const TvbkMemoView*> memos = Memos(report.Pages(0));
    double lastRow = 0;
    for (const TvbkMemoView* memo : memos) {
        // The title page has no header or footer, so the lowest edge of its memos is the end of
        // the last subtitle row.
        lastRow = std::max(lastRow, memo->Top + memo->Height);
    }
    const std::vector<const TvbkPictureView*> pictures = Pictures(report.Pages(0));
    ASSERT_EQ(pictures.size(), 1u);
    EXPECT_NEAR(pictures[0]->Top, lastRow + LineHeight(), 1e-9);
}
