// The pack compressor grid: adding the tree's compressor by the add button,
// the refusals, editing the installation settings by clicks and keys, the
// capacity line against the pack model, deleting and moving rows, and a
// screenshot beside the fixture tree.
#include "CPackCompsSheet.h"
#include "CPackFrame.h"
#include "UVardelProcs.h"

#include "CompressorFixtureDatabase.h"
#include "CvbkItemGrid.h"
#include "CvbkNumInp.h"
#include "QtTestSupport.h"
#include "TestMessageRecorder.h"
#include "TestSupport.h"
#include "UvbkImageList.h"
#include "UvbkPlatformColors.h"
#include "Zav.Base.LocaleFormat.h"
#include "Zav.Base.PlatformFormat.h"
#include "Zav.Compressor.StandardDimValues.h"
#include "Zav.Pack.Model.h"
#include "Zav.Units.BasicUnits.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QAction>
#include <QClipboard>
#include <QMenu>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

using testsupport::TestMessageRecorder;

void Settle()
{
    QApplication::processEvents();
    QApplication::processEvents();
}

QTreeWidgetItem* Node(QTreeWidget& Tree, const std::string& Name)
{
    for (QTreeWidgetItemIterator it(&Tree); *it; ++it)
        if (TvbkCompressorPolynomial* c = VardelNodeCompressor(*it); c && c->Name() == Name)
            return *it;
    return nullptr;
}

// Selects the compressor in the tree by a click and presses the add button.
void AddByClicks(QTreeWidget& Tree, TPackFrame& Frame, const std::string& Name)
{
    QTreeWidgetItem* node = Node(Tree, Name);
    ASSERT_NE(node, nullptr) << Name;
    Tree.scrollToItem(node);
    QTest::mouseClick(Tree.viewport(), Qt::LeftButton, Qt::NoModifier, Tree.visualItemRect(node).center());
    ASSERT_EQ(Tree.currentItem(), node);
    QTest::mouseClick(Frame.AddCompBtn, Qt::LeftButton);
    Settle();
}

void ClickCell(TvbkItemGrid& Grid, int ACol, int ARow)
{
    // Scrolled into view as a user would.
    const QRect cell = Grid.CellRect(ACol, ARow);
    if (cell.isEmpty() || cell.right() > Grid.Grid().viewport()->width())
        Grid.Grid().SetLeftCol(ACol);
    QTest::mouseClick(Grid.Grid().viewport(), Qt::LeftButton, Qt::NoModifier, Grid.CellRect(ACol, ARow).center());
    Settle();
}

// Types into the cell's editor and commits with Enter.
void TypeIntoCell(TvbkItemGrid& Grid, int ACol, int ARow, const QString& Text)
{
    ClickCell(Grid, ACol, ARow);
    ASSERT_EQ(Grid.OpenEditor(), Grid.FloatEdit()) << ACol;
    Grid.FloatEdit()->selectAll();
    QTest::keyClicks(Grid.FloatEdit(), Text);
    QTest::keyClick(Grid.FloatEdit(), Qt::Key_Return);
    Settle();
}

// A pack frame beside a tree over a database.
struct TPackForm {
    explicit TPackForm(TvbkManufacturerList& Db, const TvbkStringList* RNumbers = nullptr)
    {
        InitUnitSystem();  // European display units: kW, degrees Celsius
        InitStandardDimValues();  // the drive's defaults, as at program start
        auto* layout = new QHBoxLayout(&Window);
        Tree = new QTreeWidget(&Window);
        Tree->setHeaderHidden(true);
        Tree->setIndentation(35);
        Tree->setMinimumWidth(300);
        SetVardelTreeImages(*Tree, MakeVardelTreeImages(Tree));
        layout->addWidget(Tree);
        Sheet = new TPackCompsSheet(&Window);
        Sheet->CreateControls("pack");
        layout->addWidget(Sheet, 1);
        Frame = Sheet->PackFrame();
        Sheet->SetTVComps(Tree);
        Sheet->UpdateDesignCond(DefaultConditionMT());
        FillVardelTree(*Tree, Db, RNumbers, true, true, "", -1, -1, 31, 7, nullptr, true, false);
        Tree->expandAll();
        Window.resize(1250, 420);
        Window.show();
        Settle();
    }
    QWidget Window;
    QTreeWidget* Tree;
    TPackCompsSheet* Sheet;
    TPackFrame* Frame;
};

std::string CapacityLine(double Qe, double Qc)
{
    const char sep = vbkUserFormatSettings().DecimalSeparator;
    return "Capacity Qe/Qc = " + vbkFormatFixed(CoolingCapacityFromSI(Qe), 1, sep) + " " + CoolingCapacityUnitStr() +
           " / " + vbkFormatFixed(HeatingCapacityFromSI(Qc), 1, sep) + " " + HeatingCapacityUnitStr();
}

TEST(PackFrame, AddingTakesTheTreesCompressorUnlessItDoesNotFit)
{
    auto db = testsupport::MakeFixtureCompressorDatabase();
    // An R744 compressor that is not transcritical.
    auto subcritical = std::make_unique<TvbkCompressorPolynomial>();
    subcritical->AutoCompressor("KL 3", ctReciprocating, "R744", false, 238.15, 263.15, 0.0, 3000.0, 50.0, false);
    subcritical->SetManufacturer("Kestra");
    subcritical->SetCategory("KL");
    subcritical->SetUserComp(false);
    db->AddCompressor(std::move(subcritical));
    TPackForm form(*db);
    TPackFrame& frame = *form.Frame;
    TestMessageRecorder recorder;

    EXPECT_EQ(frame.CompressorCount(), 0);
    EXPECT_EQ(frame.LblHeader->text(), "Compressors in pack:");
    // A series node holds no compressor: nothing is added.
    form.Tree->setCurrentItem(form.Tree->topLevelItem(0));
    QTest::mouseClick(frame.AddCompBtn, Qt::LeftButton);
    EXPECT_EQ(frame.CompressorCount(), 0);

    AddByClicks(*form.Tree, frame, "BX 4-15");
    ASSERT_EQ(frame.CompressorCount(), 1);
    EXPECT_EQ(frame.CompressorGrid->Cells(1, 1), "BX 4-15, R404A, 50Hz");
    EXPECT_EQ(frame.CompressorGrid->Cells(0, 1), "1");
    EXPECT_TRUE(frame.CompressorGrid->CheckValue(2, 1));  // 4 steps: built-in control
    EXPECT_FALSE(frame.CompressorGrid->CheckValue(3, 1));
    EXPECT_TRUE(frame.Modified());
    TvbkCompressorModel* model = frame.GetCompressorModel(1);
    ASSERT_NE(model, nullptr);
    EXPECT_NE(&model->CompressorPoly(), VardelNodeCompressor(Node(*form.Tree, "BX 4-15")));  // its own copy
    EXPECT_EQ(frame.CompressorGrid->FloatValue(4, 1), model->ExternalDriveMinFreq());
    EXPECT_EQ(frame.CompressorGrid->FloatValue(5, 1), model->ExternalDriveMaxFreq());
    EXPECT_EQ(frame.CompressorGrid->FloatValue(6, 1), model->ExternalDriveLossPercent());
    EXPECT_EQ(frame.CompressorGrid->Cells(7, 1), "Default");

    AddByClicks(*form.Tree, frame, "KV 20");
    EXPECT_EQ(frame.CompressorCount(), 1);
    EXPECT_EQ(recorder.Texts(TvbkMsgKind::mkWarning),
              std::vector<std::string>{"Compressors with different refrigerants cannot be in the same pack."});

    AddByClicks(*form.Tree, frame, "BX 2-08");
    ASSERT_EQ(frame.CompressorCount(), 2);
    EXPECT_FALSE(frame.CompressorGrid->CheckValue(2, 2));  // one step
    EXPECT_EQ(frame.CompressorGrid->Cells(0, 2), "2");

    // The transcritical check: a pack of the R744 kind that is not.
    TPackForm co2(*db);
    co2.Frame->SetPackStr("rack");
    AddByClicks(*co2.Tree, *co2.Frame, "BT 12");
    AddByClicks(*co2.Tree, *co2.Frame, "KL 3");
    EXPECT_EQ(co2.Frame->CompressorCount(), 1);
    EXPECT_EQ(recorder.Texts(TvbkMsgKind::mkWarning).back(),
              "Transcritical and non-transcritical compressors cannot be in the same rack.");
}

TEST(PackFrame, EditingTheSettingsByClicksAndKeys)
{
    auto db = testsupport::MakeFixtureCompressorDatabase();
    TPackForm form(*db);
    TPackFrame& frame = *form.Frame;
    TvbkItemGrid& grid = *frame.CompressorGrid;
    TestMessageRecorder recorder;

    // An empty grid edits nothing.
    ClickCell(grid, 3, 1);
    EXPECT_FALSE(grid.CheckValue(3, 1));

    AddByClicks(*form.Tree, frame, "BX 4-15");
    AddByClicks(*form.Tree, frame, "BX 2-08");
    AddByClicks(*form.Tree, frame, "KS 5");
    ASSERT_EQ(frame.CompressorCount(), 3);
    TvbkCompressorModel& four = *frame.GetCompressorModel(1);
    for (int row = 1; row <= 3; ++row)
        EXPECT_EQ(grid.FloatValue(5, row), frame.GetCompressorModel(row)->ExternalDriveMaxFreq()) << row;
    EXPECT_GT(grid.FloatValue(5, 2), grid.FloatValue(4, 2));  // the drive's defaults: max above min

    // Min is locked until "External drive" is checked.
    ClickCell(grid, 4, 1);
    EXPECT_EQ(grid.OpenEditor(), nullptr);
    ClickCell(grid, 3, 1);
    EXPECT_TRUE(grid.CheckValue(3, 1));
    EXPECT_FALSE(grid.CheckValue(2, 1));  // the two exclude each other
    EXPECT_TRUE(four.ExternalDrive());
    EXPECT_FALSE(four.BuildInCapacityControlled());
    TypeIntoCell(grid, 4, 1, "35");
    EXPECT_EQ(four.ExternalDriveMinFreq(), 35.0);
    EXPECT_EQ(grid.Cells(4, 1), "35");
    // Checking the built-in control again unchecks the drive.
    ClickCell(grid, 2, 1);
    EXPECT_TRUE(grid.CheckValue(2, 1));
    EXPECT_FALSE(grid.CheckValue(3, 1));
    EXPECT_FALSE(four.ExternalDrive());

    // A compressor of one step never gets the built-in control.
    ClickCell(grid, 2, 2);
    EXPECT_FALSE(grid.CheckValue(2, 2));

    // The off-cycle power in the display unit (kW) into the model in W.
    ASSERT_EQ(PowerUnitStr(), "kW");
    TypeIntoCell(grid, 8, 2, "0.1");
    EXPECT_NEAR(frame.GetCompressorModel(2)->OffCyclePower(), 100.0, 1e-9);
    EXPECT_TRUE(recorder.Messages.empty());

    // Bad input: the editor's key filter drops letters, and pasted ones
    // are refused when the cell is left; the model keeps its value.
    TypeIntoCell(grid, 8, 2, "abc");
    EXPECT_TRUE(recorder.Messages.empty());
    EXPECT_NEAR(frame.GetCompressorModel(2)->OffCyclePower(), 100.0, 1e-9);
    QApplication::clipboard()->setText("abc");
    ClickCell(grid, 8, 2);
    ASSERT_EQ(grid.OpenEditor(), grid.FloatEdit());
    grid.FloatEdit()->selectAll();
    {
        // Pasted through the editor's context menu.
        std::unique_ptr<QMenu> menu(grid.FloatEdit()->CreateContextMenu());
        QAction* paste = menu->findChild<QAction*>(QStringLiteral("edit-paste"));
        ASSERT_NE(paste, nullptr);
        paste->trigger();
    }
    EXPECT_EQ(grid.FloatEdit()->text(), "abc");
    QTest::keyClick(grid.FloatEdit(), Qt::Key_Return);
    Settle();
    ASSERT_EQ(recorder.Messages.size(), 1u);
    EXPECT_EQ(recorder.Messages.back().Text, "'abc' is not a valid numeric input.");
    // The editor stays open over the cell until the text is a number.
    EXPECT_EQ(grid.OpenEditor(), grid.FloatEdit());
    EXPECT_NEAR(frame.GetCompressorModel(2)->OffCyclePower(), 100.0, 1e-9);
    grid.FloatEdit()->selectAll();
    QTest::keyClicks(grid.FloatEdit(), "0.1");
    QTest::keyClick(grid.FloatEdit(), Qt::Key_Return);
    Settle();
    EXPECT_EQ(recorder.Messages.size(), 1u);
    TypeIntoCell(grid, 8, 2, "-5");
    ASSERT_EQ(recorder.Messages.size(), 2u);
    EXPECT_TRUE(recorder.Messages.back().Text.contains("Value must be between 0 and"))
        << recorder.Messages.back().Text.toStdString();
    Settle();
    EXPECT_NEAR(frame.GetCompressorModel(2)->OffCyclePower(), 100.0, 1e-9);
    EXPECT_NEAR(grid.FloatValue(8, 2), 0.1, 1e-12);

    // Moving rows takes their models along; the first row does not move up.
    grid.Grid().SetRow(1);
    QTest::mouseClick(frame.UpCompBtn, Qt::LeftButton);
    EXPECT_EQ(frame.GetCompressorModel(1), &four);
    QTest::mouseClick(frame.DownCompBtn, Qt::LeftButton);
    EXPECT_EQ(frame.GetCompressorModel(2), &four);
    EXPECT_EQ(grid.Cells(1, 2), "BX 4-15, R404A, 50Hz");
    EXPECT_TRUE(grid.CheckValue(2, 2));
    EXPECT_EQ(grid.Cells(0, 2), "2");
    EXPECT_EQ(grid.Row(), 2);
    grid.Grid().SetRow(3);
    QTest::mouseClick(frame.DownCompBtn, Qt::LeftButton);  // the last row stays
    EXPECT_EQ(grid.Cells(1, 3), "KS 5, R404A, 50Hz");
}

TEST(PackFrame, AFrequencyFreeCompressorLocksTheDriveColumns)
{
    auto db = testsupport::MakeFixtureCompressorDatabase();
    const TvbkStringList r134a{"R134a"};
    TPackForm form(*db, &r134a);
    TvbkItemGrid& grid = *form.Frame->CompressorGrid;
    AddByClicks(*form.Tree, *form.Frame, "KV 20");
    ASSERT_EQ(form.Frame->CompressorCount(), 1);
    ClickCell(grid, 3, 1);
    EXPECT_FALSE(grid.CheckValue(3, 1));
    for (int c = 4; c <= 7; ++c) {
        ClickCell(grid, c, 1);
        EXPECT_EQ(grid.OpenEditor(), nullptr) << c;
    }
    ClickCell(grid, 8, 1);
    EXPECT_EQ(grid.OpenEditor(), grid.FloatEdit());
}

TEST(PackFrame, CapacityLineEqualsThePackModel)
{
    TvbkManufacturerList db;
    ASSERT_TRUE(db.LoadFromFile(testsupport::DefaultCompressorsIni()));
    const TvbkStringList r404a{"R404A"};
    TPackForm form(db, &r404a);
    TPackFrame& frame = *form.Frame;
    std::vector<TvbkCompressorPolynomial*> chosen;
    for (QTreeWidgetItemIterator it(form.Tree); *it && chosen.size() < 3; ++it)
        if (TvbkCompressorPolynomial* c = VardelNodeCompressor(*it))
            chosen.push_back(c);
    ASSERT_EQ(chosen.size(), 3u);
    for (TvbkCompressorPolynomial* c : chosen) {
        c->SetCheckEnvelope(true);
        AddByClicks(*form.Tree, frame, c->Name());
    }
    ASSERT_EQ(frame.CompressorCount(), 3);

    TvbkCompressorPackModel pack;
    pack.SetDesignCondition(DefaultConditionMT());
    for (TvbkCompressorPolynomial* c : chosen) {
        auto model = std::make_unique<TvbkCompressorModel>();
        model->SetCompressorPoly(*c);
        pack.AddCompressor(std::move(model));
    }
    pack.UpdateDimensioning();
    ASSERT_GT(pack.DimensioningQe(), 0.0);
    EXPECT_EQ(frame.LblCapacity->text().toStdString(), CapacityLine(pack.DimensioningQe(), pack.DimensioningQc()));
    EXPECT_NEAR(frame.SumQe(), pack.DimensioningQe(), 1e-6 * pack.DimensioningQe());
    EXPECT_NEAR(frame.SumQc(), pack.DimensioningQc(), 1e-6 * pack.DimensioningQc());
    // Condensing heat is the cooling capacity plus the power taken in.
    EXPECT_GT(frame.SumQc(), frame.SumQe());
    // The evaluation leaves the records' envelope check as it was.
    for (int row = 1; row <= 3; ++row)
        EXPECT_TRUE(frame.GetCompressorModel(row)->CompressorPoly().CheckEnvelope()) << row;

    // A colder design condition gives less.
    TTestCondition colder = DefaultConditionMT();
    colder.Te = -20;
    frame.UpdateDesignCond(colder);
    EXPECT_LT(frame.SumQe(), pack.DimensioningQe());

    // Deleting every row leaves one blank row and zeros.
    for (int i = 0; i < 3; ++i) {
        frame.CompressorGrid->Grid().SetRow(1);
        QTest::mouseClick(frame.DeleteCompBtn, Qt::LeftButton);
        Settle();
    }
    EXPECT_EQ(frame.CompressorCount(), 0);
    EXPECT_EQ(frame.CompressorGrid->RowCount(), 2);
    EXPECT_EQ(frame.CompressorGrid->Cells(1, 1), "");
    EXPECT_EQ(frame.GetCompressorModel(1), nullptr);
    EXPECT_EQ(frame.LblCapacity->text().toStdString(), CapacityLine(0, 0));
    EXPECT_EQ(frame.LblCapacity->text(), "Capacity Qe/Qc = 0.0 kW / 0.0 kW");
}

TEST(PackFrame, SheetCopiesModelsInAndTheScreenshotShowsTreeAndGrid)
{
    auto db = testsupport::MakeFixtureCompressorDatabase();
    TPackForm form(*db);
    TPackCompsSheet& sheet = *form.Sheet;
    // A model with its settings handed to the sheet comes in as a copy.
    TvbkCompressorModel given;
    given.SetCompressorPoly(*VardelNodeCompressor(Node(*form.Tree, "BX 4-15")));
    given.SetExternalDrive(true);
    given.SetExternalDriveMinFreq(30);
    given.SetExternalDriveMaxFreq(70);
    given.SetExternalDriveLossPercent(3);
    given.SetExternalDriveEffCorr(ecScroll);
    given.SetOffCyclePower(250);
    sheet.AddCompressor(given);
    ASSERT_EQ(sheet.CompressorCount(), 1);
    TvbkCompressorModel* copy = sheet.GetCompressorModel(1);
    ASSERT_NE(copy, &given);
    TvbkCompressorModel read;
    sheet.GetSettings(read, 1);
    EXPECT_TRUE(read.ExternalDrive());
    EXPECT_EQ(read.ExternalDriveMinFreq(), 30);
    EXPECT_EQ(read.ExternalDriveMaxFreq(), 70);
    EXPECT_EQ(read.ExternalDriveLossPercent(), 3);
    EXPECT_EQ(read.ExternalDriveEffCorr(), ecScroll);
    EXPECT_NEAR(read.OffCyclePower(), 250, 1e-9);
    EXPECT_EQ(form.Frame->CompressorGrid->Cells(7, 1), "Scroll AC motor");

    AddByClicks(*form.Tree, *form.Frame, "BX 2-08");
    AddByClicks(*form.Tree, *form.Frame, "KS 5");
    ASSERT_EQ(sheet.CompressorCount(), 3);
    EXPECT_EQ(form.Frame->CompressorGrid->FixedColor(), static_cast<TColor>(0xEBF0F0));
    form.Tree->setCurrentItem(Node(*form.Tree, "KS 5"));
    Settle();
    testsupport::SaveScreenshot(form.Window, "pack-grid-and-tree");
}

}  // namespace

// The drive columns of a row without "External drive" are locked: each
// shows its default on the face colour in the greyed text colour, and
// ticking the box shows the same text in the window text colour.
TEST(PackFrame, LockedDriveCellsShowTheirTextGreyed)
{
    auto db = testsupport::MakeFixtureCompressorDatabase();
    TPackForm form(*db);
    TvbkItemGrid& grid = *form.Frame->CompressorGrid;
    AddByClicks(*form.Tree, *form.Frame, "BX 4-15");
    ASSERT_EQ(form.Frame->CompressorCount(), 1);
    ASSERT_FALSE(grid.CheckValue(3, 1));
    grid.Grid().SetLeftCol(0);
    Settle();
    const QColor face = vbkToQColor(grid.Grid().FixedColor());
    const QColor grey = vbkToQColor(clGrayText);
    const QColor text = vbkToQColor(clWindowText);
    // The pixels of the cell that are neither its fill nor a grid line.
    auto inkOf = [&](int ACol) {
        const QImage image = grid.Grid().viewport()->grab().toImage();
        const QRect cell = grid.Grid().CellRect(ACol, 1).adjusted(1, 1, -2, -2);
        std::map<QRgb, int> ink;
        for (int y = cell.top(); y <= cell.bottom(); ++y)
            for (int x = cell.left(); x <= cell.right(); ++x)
                ++ink[image.pixel(x, y)];
        return ink;
    };
    for (int c = 4; c <= 7; ++c) {
        SCOPED_TRACE(c);
        ASSERT_FALSE(grid.Cells(c, 1).empty());
        const auto ink = inkOf(c);
        EXPECT_GT(ink.count(face.rgb()) ? ink.at(face.rgb()) : 0, 0) << "the locked cell's face colour";
        EXPECT_GT(ink.count(grey.rgb()) ? ink.at(grey.rgb()) : 0, 0) << "its text, greyed";
        EXPECT_EQ(ink.count(text.rgb()), 0u);
    }
    testsupport::SaveScreenshot(form.Window, "locked-drive-cells");
    ClickCell(grid, 3, 1);
    ASSERT_TRUE(grid.CheckValue(3, 1));
    grid.Grid().SetLeftCol(0);
    Settle();
    const auto ink = inkOf(4);
    const int shown = ink.count(text.rgb()) ? ink.at(text.rgb()) : 0;
    EXPECT_GT(shown, 0) << "the unlocked cell's text";
    EXPECT_LT(ink.count(grey.rgb()) ? ink.at(grey.rgb()) : 0, shown);
}
