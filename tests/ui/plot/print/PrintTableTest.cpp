// The page printer's table columns, cell writers, cells, row rules and
// pictures, on the fake printer's recording canvas at 300 dpi (gutters 40,
// 40, 50 and 58 pixels, lines 15 pixels high).
#include "CvbkRecordingCanvas.h"
#include "../PlotTestSupport.h"
#include "UvbkPlatformColors.h"
#include "vbkPrnObj.h"

#include <gtest/gtest.h>

#include <QImage>

#include <string>
#include <vector>

using plottest::TFakePrinter;
using plottest::TScopedPrinter;

namespace {

// Drives a print object against a recording canvas and compares the recorded calls with pixel
// positions worked out by hand. Each test defines columns or pictures in millimetres, sets the
// line position, draws, and then reads back the arguments of TextOut, Rectangle, LineTo or
// StretchDraw. Expected text, cells and rules have the gutters subtracted, while pictures are
// expected at plain page pixels. The drawing calls share the print object's current line, so the
// order of calls within a test matters.
class PrintTable : public ::testing::Test {
protected:
    TFakePrinter printer;
    // Members are built in this order and destroyed in reverse: the scope needs a finished
    // printer, and the print object goes away before both.
    TScopedPrinter scope{printer};
    TvbkPrintObject obj;
    TvbkRecordingCanvas& canvas = printer.JobCanvas;

    void SetUp() override
    {
        obj.Start();
        obj.SetMargins_mm(15, 15, 20, 15);
        obj.SetDetailTopBottom_mm(30, 250);
        // Drops whatever the set-up recorded, so that a test sees just its own calls.
        canvas.Clear();
    }
    void TearDown() override
    {
        // A job still open after a test is aborted here, also when a fatal assertion left the test
        // early.
        if (obj.Printing) {
            obj.Abort();
        }
    }
    std::int32_t Px(float Inches) const { return obj.InchesToPixelsHorizontal(Inches); }
    // Gives the last call of whatever kind, so read it directly after a text writer. With nothing
    // recorded, back() is undefined.
    const TvbkCanvasCall& LastText() const { return canvas.Calls.back(); }
};

}  // namespace

TEST_F(PrintTable, CellWritersKeepTheCellSpaceInsideTheColumn)
{
    obj.SetCellSpace_mm(1.0f);
    EXPECT_NEAR(obj.GetCellSpace_mm(), 1.0f, 1e-6);
    obj.CreateColumn_mm(1, 20, 40);
    obj.CreateColumn_mm(2, 60, 30);
    obj.CreateColumn_mm(3, 90, 50);
    EXPECT_EQ(obj.NumCols(), 3);
    const float x2 = 60 / 25.4f;
    const float len2 = 30 / 25.4f;
    // 1 mm is 11.81 pixels and the conversion drops the fraction, so later expectations must
    // truncate at the same steps.
    const std::int32_t space = Px(1 / 25.4f);  // 11 pixels at 300 dpi
    EXPECT_EQ(space, 11);
    obj.SetTopOfPage();

    // The first write uses -1 as its position and the following ones -2, which keeps them on the
    // same line; the loop further down checks this.
    obj.WriteLineColumn_mm(2, -1, "edge");
    // 60 mm is 708.66 pixels, cut to 708, less the left gutter of 40: 668.
    EXPECT_EQ(LastText().Args[0], Px(x2) - 40);
    obj.WriteLineColumnLeft_mm(2, -2, "left");
    EXPECT_EQ(LastText().Args[0], Px(x2 + 1 / 25.4f) - 40);
    // The tolerance of one pixel is needed because the edge and the space are added before
    // truncation: 61 mm gives 720, which is 12 past 708, while the space alone gives 11.
    EXPECT_NEAR(LastText().Args[0] - (Px(x2) - 40), space, 1);
    // The recording canvas measures 7 pixels a character, so these five take 35 and run from 976
    // to 1011.
    obj.WriteLineColumnRight_mm(2, -2, "right");
    // The text ends one cell space before the column's right edge.
    EXPECT_EQ(LastText().Args[0] + 5 * 7, Px(x2 + len2) - 40 - space);
    obj.WriteLineColumnCenter_mm(2, -2, "mid");
    // Both halvings are integer divisions: 708 + 354 / 2 - 21 / 2 - 40 = 708 + 177 - 10 - 40 =
    // 835.
    EXPECT_EQ(LastText().Args[0], Px(x2) + Px(len2) / 2 - 21 / 2 - 40);
    obj.WriteLineColumnCenterRange_mm(1, 3, -2, "across");
    // Each width is truncated before the sum: 472 + 354 + 590 = 1416. Half of it from the first
    // column's left edge at 236, less half the text and the gutter, puts the text at 883.
    const std::int32_t sum = Px(40 / 25.4f) + Px(len2) + Px(50 / 25.4f);
    EXPECT_EQ(LastText().Args[0], Px(20 / 25.4f) + sum / 2 - 42 / 2 - 40);
    // A range that runs backwards has no width: the text is centred on the
    // left edge of its first column.
    obj.WriteLineColumnCenterRange_mm(3, 1, -2, "back");
    EXPECT_EQ(LastText().Args[0], Px(90 / 25.4f) - 14 - 40);
    // All on the one line.
    for (const TvbkCanvasCall& c : canvas.CallsNamed("TextOut")) {
        EXPECT_EQ(c.Args[1], canvas.CallsNamed("TextOut")[0].Args[1]);
    }

    // The tab moves the plain column writer only.
    obj.SetTab_mm(10);
    obj.WriteLineColumn_mm(2, -2, "tabbed");
    // The tab is converted on its own and added to the column edge: 708 + 118 - 40 = 786.
    EXPECT_EQ(LastText().Args[0], Px(x2) + Px(10 / 25.4f) - 40);
    obj.WriteLineColumnLeft_mm(2, -2, "untabbed");
    EXPECT_EQ(LastText().Args[0], Px(x2 + 1 / 25.4f) - 40);
}

TEST_F(PrintTable, ColumnNumbersOutsideTheTableAreHeldAtItsEnds)
{
    obj.CreateColumn_mm(1, 20, 10);
    obj.CreateColumn_mm(40, 150, 20);
    // Creating column 41 or 0 must change nothing, neither the count nor the end columns, whereas
    // reading such a number gives the nearest end column.
    obj.CreateColumn_mm(41, 5, 5);
    obj.CreateColumn_mm(0, 5, 5);
    // The count follows the highest column number: it is 40 although just columns 1 and 40 were
    // created.
    EXPECT_EQ(obj.NumCols(), 40);
    EXPECT_NEAR(obj.GetColumnWidth_mm(40), 20, 1e-4);
    EXPECT_NEAR(obj.GetColumnWidth_mm(1), 10, 1e-4);
    EXPECT_NEAR(obj.GetColumnWidth_mm(41), 20, 1e-4);
    EXPECT_NEAR(obj.GetColumnWidth_mm(0), 10, 1e-4);
    EXPECT_NEAR(obj.GetColumnWidth_mm(-7), 10, 1e-4);

    obj.SetTopOfPage();
    // No cell space is set in this test, so the left writer starts exactly on the column edge.
    obj.WriteLineColumnLeft_mm(41, -1, "x");
    EXPECT_EQ(LastText().Args[0], Px(150 / 25.4f) - 40);

    struct TCase {
        std::int32_t Col;
        float X, Len;  // mm
    };
    for (const TCase c : {TCase{0, 20, 10}, TCase{45, 150, 20}, TCase{-3, 20, 10}}) {
        canvas.Clear();
        obj.FillCell(c.Col, psSolid, clBlack, bsSolid, clSilver);
        obj.FrameCellRange(c.Col, c.Col, psSolid, clBlack);
        for (const TvbkCanvasCall& r : canvas.CallsNamed("Rectangle")) {
            EXPECT_EQ(r.Args[0], Px(c.X / 25.4f) - 40) << c.Col;
            EXPECT_EQ(r.Args[2], Px(c.X / 25.4f + c.Len / 25.4f) - 40) << c.Col;
        }
    }
}

TEST_F(PrintTable, CellsCoverTheCurrentLineAndLeaveTheCanvasStateAsTheyFoundIt)
{
    obj.CreateColumn_mm(1, 20, 40);
    obj.CreateColumn_mm(2, 60, 30);
    obj.SetTopOfPage();
    obj.WriteLineColumn_mm(1, -1, "row");
    // Pen and brush get values that none of the cell calls below uses, so a state that is not
    // restored shows up in the last two checks.
    canvas.Pen = {clRed, 3, psDot, pmCopy};
    canvas.Brush = {clYellow, bsCross};
    obj.FillCell(2, psDash, clBlue, bsSolid, clSilver);
    obj.FrameCell(1, psSolid, clGreen);
    obj.FillCellRange(1, 2, psSolid, clBlack, bsDiagCross, clGray);
    const std::vector<TvbkCanvasCall> cells = canvas.CallsNamed("Rectangle");
    ASSERT_EQ(cells.size(), 3u);
    // Read after the three cell calls, so this also fails if one of them moved the current line.
    // The 50 is the top gutter.
    const std::int32_t top = obj.InchesToPixelsVertical(obj.LastYPosition) - 50;
    const std::int32_t bottom = obj.InchesToPixelsVertical(obj.LastYPosition + obj.GetLineHeightInches()) - 50;
    EXPECT_EQ(cells[0].Args,
              (std::vector<std::int32_t>{Px(60 / 25.4f) - 40, top, Px(60 / 25.4f + 30 / 25.4f) - 40, bottom}));
    EXPECT_EQ(cells[0].Pen, (TvbkPen{clBlue, 1, psDash, pmCopy}));
    EXPECT_EQ(cells[0].Brush, (TvbkBrush{clSilver, bsSolid}));
    // A frame paints no inside.
    EXPECT_EQ(cells[1].Brush.Style, bsClear);
    EXPECT_EQ(cells[1].Pen.Color, clGreen);
    // A range is one rectangle from the left edge of its first column to the right edge of its
    // last, here 196 to 1022, with no border between.
    EXPECT_EQ(cells[2].Args[0], Px(20 / 25.4f) - 40);
    EXPECT_EQ(cells[2].Args[2], Px(60 / 25.4f + 30 / 25.4f) - 40);
    EXPECT_EQ(canvas.Pen, (TvbkPen{clRed, 3, psDot, pmCopy}));
    EXPECT_EQ(canvas.Brush, (TvbkBrush{clYellow, bsCross}));
}

TEST_F(PrintTable, ARowLineRulesAllColumnsAndMovesTheLineBelowIt)
{
    obj.CreateColumn_mm(1, 20, 40);
    obj.CreateColumn_mm(2, 60, 30);
    obj.CreateColumn_mm(3, 90, 50);
    obj.SetTopOfPage();
    struct TCase {
        std::uint16_t Width;
        std::int32_t Moves;
    };
    // The line moves down by the pen width plus one pixel, and a width of 0 counts as 1 for the
    // move: 0 and 1 give 2, 3 gives 4.
    for (const TCase c : {TCase{0, 2}, TCase{1, 2}, TCase{3, 4}}) {
        canvas.Clear();
        const float before = obj.LastYPosition;
        obj.DrawRowLine(c.Width, psSolid, clNavy);
        EXPECT_NEAR(obj.LastYPosition - before, c.Moves / 300.0f, 1e-6) << c.Width;
        const std::vector<TvbkCanvasCall> rule = canvas.CallsNamed("LineTo");
        ASSERT_EQ(rule.size(), 1u);
        // The rule lies at the position held before the call; the move comes on top of that.
        const std::int32_t y = obj.InchesToPixelsVertical(before) - 50;
        // The right end is added in inches and then converted: 140 mm gives 1653, where adding the
        // truncated 1062 and 590 would give 1652.
        EXPECT_EQ(rule[0].Args, (std::vector<std::int32_t>{Px(20 / 25.4f) - 40, y, Px(90 / 25.4f + 50 / 25.4f) - 40, y}));
        // A width of 0 still reaches the pen as 0, although the move treats it as 1.
        EXPECT_EQ(rule[0].Pen.Width, c.Width);
        EXPECT_EQ(rule[0].Pen.Color, clNavy);
    }
}

TEST_F(PrintTable, SavedColumnsComeBackWithoutTheirCount)
{
    obj.CreateColumn_mm(1, 20, 40);
    obj.CreateColumn_mm(2, 60, 30);
    obj.SaveCurrentColumns();
    obj.InitCols();
    obj.CreateColumn_mm(1, 100, 5);
    EXPECT_EQ(obj.NumCols(), 1);
    obj.RestoreSavedColumns();
    // Restoring brings back positions and widths but keeps the count in force, so a caller
    // returning to a wider table cannot rely on NumCols afterwards.
    EXPECT_EQ(obj.NumCols(), 1);
    EXPECT_NEAR(obj.GetColumnWidth_mm(1), 40, 1e-4);
    // The array counts from zero, so index 1 is column 2, and it holds inches.
    EXPECT_NEAR(obj.ColumnInformation[1].XPosition * 25.4f, 60, 1e-4);
}

TEST_F(PrintTable, PicturesArePlacedAtPagePixelsWithoutTheGutters)
{
    // 96 x 48 screen pixels are 300 x 150 printer pixels at 300 dpi.
    QImage picture(96, 48, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    obj.SetTopOfPage();
    obj.WriteLine_mm(0, 100, "text");
    // A width and height of -1 ask for the natural size.
    obj.DrawGraphic_mm(0, 100, -1, -1, picture, false);
    // at() throws when nothing was drawn, which fails the test instead of reading past the end.
    // The call is copied, so it outlives a later Clear.
    const TvbkCanvasCall text = canvas.CallsNamed("TextOut").at(0);
    const TvbkCanvasCall pic = canvas.CallsNamed("StretchDraw").at(0);
    EXPECT_EQ(pic.Args[0] - text.Args[0], obj.GutterLeft);
    EXPECT_EQ(pic.Args[1] - text.Args[1], obj.GutterTop);
    EXPECT_EQ(pic.Args[2] - pic.Args[0], 300);
    EXPECT_EQ(pic.Args[3] - pic.Args[1], 150);

    // A wanted box taller than the picture's proportion is filled: 150 x
    // 300 pixels wanted.
    canvas.Clear();
    obj.DrawGraphic_mm(30, 100, 12.7f, 25.4f, picture, true);
    const TvbkCanvasCall narrow = canvas.CallsNamed("StretchDraw").at(0);
    EXPECT_EQ(narrow.Args[2] - narrow.Args[0], 150);
    EXPECT_EQ(narrow.Args[3] - narrow.Args[1], 300);
    // With true as last argument the line position becomes the picture's bottom edge, in inches
    // from the page top with no gutter taken off.
    EXPECT_FLOAT_EQ(obj.LastYPosition, (narrow.Args[1] + 300) / 300.0f);
    canvas.Clear();
    // A wanted box flatter than the picture: the height is kept and the
    // width follows the proportion (natural 300 x 150, wanted 150 x h).
    const std::int32_t h = obj.mmToPixelsVertical(2.54f);
    // 2.54 mm is 30 pixels in theory, but float rounding before truncation may give 29, so the
    // checks below use h itself.
    EXPECT_NEAR(h, 30, 1);
    obj.DrawGraphic_mm(30, 100, 12.7f, 2.54f, picture, false);
    const TvbkCanvasCall flat = canvas.CallsNamed("StretchDraw").at(0);
    EXPECT_EQ(flat.Args[2] - flat.Args[0], h * 2);
    EXPECT_EQ(flat.Args[3] - flat.Args[1], h);
}

TEST_F(PrintTable, ACentredPictureTakesTheNextLineAndFitsTheMarginsAndThePage)
{
    QImage picture(96, 48, QImage::Format_RGB32);
    picture.fill(Qt::red);
    obj.SetTopOfPage();
    const float top = obj.LastYPosition;
    obj.DrawGraphicCenter(picture, true);
    const TvbkCanvasCall pic = canvas.CallsNamed("StretchDraw").at(0);
    EXPECT_EQ(pic.Args[0], obj.CenterXPix() - 150);
    // The picture starts one line height below the old position, and no top gutter is subtracted.
    EXPECT_EQ(pic.Args[1], obj.InchesToPixelsVertical(top + obj.GetLineHeightInches()));
    EXPECT_FLOAT_EQ(obj.LastYPosition, (pic.Args[1] + 150) / 300.0f);

    // Wider than the margins: scaled down to their width, proportions kept.
    QImage wide(2000, 100, QImage::Format_RGB32);
    wide.fill(Qt::green);
    canvas.Clear();
    obj.DrawGraphicCenter(wide, false);
    const TvbkCanvasCall scaled = canvas.CallsNamed("StretchDraw").at(0);
    const std::int32_t room = obj.RightPix() - obj.LeftPix();
    EXPECT_EQ(scaled.Args[2] - scaled.Args[0], room);
    // 2000 x 100 screen pixels are 6250 x 312.5 printer pixels, the height cut to 312. The scaling
    // runs in double and is truncated once at the end.
    EXPECT_EQ(scaled.Args[3] - scaled.Args[1], static_cast<std::int32_t>(static_cast<double>(room) / 6250 * 312));

    // Near the bottom: the fitting form takes only the room left.
    obj.SetYPosition_mm(240);
    // Taken before drawing, as the fitted height must equal exactly this room.
    const std::int32_t left = obj.GetPixelsLeftOnPage();
    EXPECT_FALSE(obj.GraphicFitsOnPage(picture, 0));
    canvas.Clear();
    obj.DrawGraphicCenterFit(picture, false);
    const TvbkCanvasCall fit = canvas.CallsNamed("StretchDraw").at(0);
    EXPECT_EQ(fit.Args[3] - fit.Args[1], left);
    obj.SetTopOfPage();
    EXPECT_TRUE(obj.GraphicFitsOnPage(picture, 0));
    // The second argument is height claimed besides the picture: claiming all the room left leaves
    // none for it.
    EXPECT_FALSE(obj.GraphicFitsOnPage(picture, obj.GetPixelsLeftOnPage()));
}

TEST_F(PrintTable, LogosSitInTheCornersOrBesideTheHeaderAndFooterBoxes)
{
    QImage logo(48, 24, QImage::Format_RGB32);  // 150 x 75 printer pixels
    logo.fill(Qt::black);
    obj.SetHeaderDimensions_mm(20, 10, 195, 25, false, 1, 0, true, psSolid);
    obj.SetFooterDimensions_mm(20, 270, 195, 280, false, 1, 0, true, psSolid);
    struct TCase {
        TLogoPos Pos;
        bool Beside;
        std::int32_t X, Y;
    };
    const std::int32_t left = obj.LeftPix();
    const std::int32_t right = obj.RightPix();
    const std::int32_t centre = obj.CenterXPix();
    // Without the flag a logo sits at the page margins. With it, a header logo ends on the box's
    // bottom edge (25 mm is 295, so it starts at 220) and a footer logo starts on the box's top
    // edge at 3188. Sideways both use the margins, not the box sides.
    const TCase cases[] = {
        {lpUpLeft, false, left, obj.TopPix()},
        {lpUpCenter, false, centre - 75, obj.TopPix()},
        {lpDownRight, false, right - 150, obj.BottomPix() - 75},
        {lpUpRight, true, right - 150, obj.InchesToPixelsVertical(25 / 25.4f) - 75},
        {lpDownLeft, true, left, obj.InchesToPixelsVertical(270 / 25.4f)},
    };
    const float line = obj.LastYPosition;
    for (const TCase& c : cases) {
        canvas.Clear();
        obj.DrawLogo(logo, c.Pos, c.Beside);
        const TvbkCanvasCall pic = canvas.CallsNamed("StretchDraw").at(0);
        // The last two arguments are the source size in the picture's own pixels, not the printed
        // size.
        EXPECT_EQ(pic.Args, (std::vector<std::int32_t>{c.X, c.Y, c.X + 150, c.Y + 75, 48, 24})) << c.Pos;
    }
    // Logos must not move the line, or the text that follows would shift.
    EXPECT_FLOAT_EQ(obj.LastYPosition, line);
}
