// Memo printing on the fake printer (a recording canvas at 300 dpi, lines
// 15 pixels high, gutters 40, 40, 50 and 58 pixels on a 2480 x 3508 paper).
#include "CvbkRecordingCanvas.h"
#include "../PlotTestSupport.h"
#include "vbkMemoPrint.h"
#include "vbkPrnObj.h"

#include <gtest/gtest.h>

#include <QPlainTextEdit>

#include <string>
#include <vector>

using plottest::TFakePrinter;
using plottest::TScopedPrinter;

namespace {

class MemoPrint : public ::testing::Test {
protected:
    TFakePrinter printer;
    TScopedPrinter scope{printer};
    TvbkRecordingCanvas& canvas = printer.JobCanvas;

    void Print(const TvbkStringList& Lines, bool Numbers, std::int32_t& PageNo)
    {
        PrintLinesPaged(Lines, "Head", "Foot", Numbers, "Page", PageNo, "\\p", "Courier New", 10, 8);
    }
    std::vector<std::string> AllTexts() const
    {
        std::vector<std::string> out;
        for (const TvbkCanvasCall& c : canvas.CallsNamed("TextOut")) {
            out.push_back(c.Text);
        }
        return out;
    }
    const TvbkCanvasCall* Text(const std::string& T) const
    {
        for (const TvbkCanvasCall& c : canvas.Calls) {
            if (c.Name == "TextOut" && c.Text == T) {
                return &c;
            }
        }
        return nullptr;
    }
    // The canvas row of the line below the detail top, and of the top itself
    // (the detail top is 1.75 lines below 15 mm).
    static std::int32_t Row(float Inches) { return static_cast<std::int32_t>(Inches * 300) - 50; }
    static float DetailTop() { return (1.27f * 1.75f + 15) / 25.4f; }
};

}  // namespace

TEST_F(MemoPrint, OnlyABreakMarkerGivesTwoNumberedPagesWithoutBody)
{
    for (const std::string marker : {"\\p", "\\P"}) {
        canvas.Clear();
        printer.Events.clear();
        std::int32_t pageNo = 1;
        Print(TvbkStringList{marker}, true, pageNo);
        EXPECT_EQ(printer.Events, (std::vector<std::string>{"BeginDoc", "NewPage", "EndDoc"})) << marker;
        EXPECT_EQ(AllTexts(), (std::vector<std::string>{"Head", "Foot", "Page 1", "Head", "Foot", "Page 2"}));
        // A rule under the header and one over the footer on each page,
        // from the left margin (25 mm) to 15 mm before the right edge.
        const std::vector<TvbkCanvasCall> rules = canvas.CallsNamed("LineTo");
        ASSERT_EQ(rules.size(), 4u);
        EXPECT_EQ(rules[0].Args[0], static_cast<std::int32_t>(25 / 25.4f * 300) - 40);
        EXPECT_NEAR(rules[0].Args[2], static_cast<std::int32_t>((2480 / (300 / 25.4f) - 15) / 25.4f * 300) - 40, 1);
        EXPECT_EQ(pageNo, 3);
        EXPECT_FALSE(printer.Open);
    }
}

TEST_F(MemoPrint, AnEmptyMemoPrintsOnePageWithHeaderAndFooter)
{
    std::int32_t pageNo = 1;
    Print(TvbkStringList{}, true, pageNo);
    EXPECT_EQ(printer.Events, (std::vector<std::string>{"BeginDoc", "EndDoc"}));
    EXPECT_EQ(AllTexts(), (std::vector<std::string>{"Head", "Foot", "Page 1"}));
    EXPECT_EQ(pageNo, 2);
}

TEST_F(MemoPrint, BodyLinesStartOneLineBelowTheDetailTopAfterEachMarkerButOnItAfterAnAutomaticBreak)
{
    // The detail area: from 1.75 lines below 15 mm to 20 mm above the paper's
    // bottom less a footer line; 3508 pixels are 297.0 mm.
    TvbkStringList lines{"first", "second", "\\p", "after marker"};
    const float bottom = (3508 / (300 / 25.4f) - 15 - 1.27f - 5) / 25.4f;
    const int perPage = static_cast<int>((bottom - DetailTop()) / (15 / 300.0f));
    for (int i = 0; i < perPage + 1; ++i) {
        lines.Add("fill " + std::to_string(i));
    }
    std::int32_t pageNo = 1;
    Print(lines, true, pageNo);
    const float lh = 15 / 300.0f;
    EXPECT_NEAR(Text("first")->Args[1], Row(DetailTop() + lh), 1);
    EXPECT_NEAR(Text("second")->Args[1], Row(DetailTop() + 2 * lh), 1);
    EXPECT_EQ(Text("first")->Args[0], static_cast<std::int32_t>(25 / 25.4f * 300) - 40);
    EXPECT_NEAR(Text("after marker")->Args[1], Row(DetailTop() + lh), 1);
    // The second page holds the marker's line and perPage - 1 fill lines,
    // the next fill line opens page 3 on the detail top itself.
    const std::string firstOnPage3 = "fill " + std::to_string(perPage - 1);
    ASSERT_NE(Text(firstOnPage3), nullptr);
    EXPECT_NEAR(Text(firstOnPage3)->Args[1], Row(DetailTop()), 1);
    EXPECT_EQ(printer.Events.size(), 4u);  // begin, two breaks, end
    EXPECT_EQ(pageNo, 4);
}

TEST_F(MemoPrint, ALongLineWrapsInsideWordsWithoutAPageBreak)
{
    // 2480 - 177 (15 mm) - 295 (25 mm) - 7 for a "W": 2001 pixels of room,
    // a piece ends with the character that reaches it: 286 characters.
    const std::string word(700, 'w');
    std::int32_t pageNo = 1;
    Print(TvbkStringList{word}, false, pageNo);
    std::vector<TvbkCanvasCall> pieces;
    for (const TvbkCanvasCall& c : canvas.CallsNamed("TextOut")) {
        if (c.Text.front() == 'w') {
            pieces.push_back(c);
        }
    }
    ASSERT_EQ(pieces.size(), 3u);
    EXPECT_EQ(pieces[0].Text.size(), 286u);
    EXPECT_EQ(pieces[1].Text.size(), 286u);
    EXPECT_EQ(pieces[2].Text.size(), 700u - 2 * 286u);
    EXPECT_EQ(pieces[1].Args[1] - pieces[0].Args[1], 15);
    EXPECT_EQ(printer.Events, (std::vector<std::string>{"BeginDoc", "EndDoc"}));
    EXPECT_EQ(pageNo, 2);
}

TEST_F(MemoPrint, PageNumbersContinueFromTheStartAndAreLeftOutWhenNotAsked)
{
    const TvbkStringList lines{"a", "\\p", "b", "\\p", "c"};
    std::int32_t pageNo = 5;
    Print(lines, true, pageNo);
    EXPECT_EQ(pageNo, 8);
    EXPECT_NE(Text("Page 5"), nullptr);
    EXPECT_NE(Text("Page 7"), nullptr);
    EXPECT_EQ(Text("Page 8"), nullptr);

    canvas.Clear();
    pageNo = 5;
    Print(lines, false, pageNo);
    EXPECT_EQ(pageNo, 4);
    for (const std::string& t : AllTexts()) {
        EXPECT_EQ(t.find("Page"), std::string::npos) << t;
    }
}

TEST_F(MemoPrint, APrinterFailingAtTheSecondPageAbortsTheJobAndTheErrorReachesTheCaller)
{
    printer.FailAtPage = 2;
    std::int32_t pageNo = 1;
    EXPECT_THROW(Print(TvbkStringList{"a", "\\p", "b"}, true, pageNo), EPrinter);
    EXPECT_EQ(printer.Events, (std::vector<std::string>{"BeginDoc", "Abort"}));
    EXPECT_FALSE(printer.Open);
    EXPECT_EQ(pageNo, 1);
    // The printer is free for the next job.
    printer.FailAtPage = 0;
    Print(TvbkStringList{"a"}, true, pageNo);
    EXPECT_EQ(printer.Events.back(), "EndDoc");
}

TEST_F(MemoPrint, TheMemoHelperPrintsTheMemosLinesInCourierWithEightPointFooter)
{
    QPlainTextEdit memo;
    memo.setPlainText(QStringLiteral("one\n\\p\ntwo"));
    TvbkMemoHelper helper(memo);
    EXPECT_EQ(helper.Lines().Lines(), (std::vector<std::string>{"one", "\\p", "two"}));
    helper.Print(true, "About", "ignored");
    EXPECT_EQ(AllTexts(), (std::vector<std::string>{"one", "About", "Page 1", "two", "About", "Page 2"}));
    EXPECT_EQ(Text("one")->Font.Name, "Courier New");
    EXPECT_EQ(Text("one")->Font.Size, 10);
    EXPECT_EQ(Text("Page 2")->Font.Size, 8);
}
