// The compressor tree and its filter by real clicks, the item colours, the
// selection handler's labels and table limits, the preferences and the
// data sheet of the "Info" tab.
#include "CvbkCheckCollapse.h"
#include "CvbkCheckComboBox.h"
#include "CvbkNumInp.h"
#include "CvbkPlot.h"
#include "CvbkCurves.h"
#include "DPreferences.h"
#include "FormatDialogTestSupport.h"
#include "MVardel.h"
#include "PdfTestSupport.h"
#include "QtTestSupport.h"
#include "TestMessageRecorder.h"
#include "UVardelProcs.h"
#include "UvbkPlatformPrintDialogs.h"
#include "UvbkPlatformPrinter.h"
#include "VardelTestSupport.h"
#include "Zav.Base.LocaleFormat.h"
#include "Zav.Compressor.PolyElement.h"
#include "Zav.Compressor.StandardDimValues.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <QAction>
#include <QCheckBox>
#include <QFontInfo>
#include <QImage>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSplitter>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTextCursor>
#include <QTextDocument>
#include <QTreeWidget>

using namespace vardeltest;

namespace {

// The database of the tree tests, loaded through its file so that the
// refrigerant list is filled as after a load.
void FillDatabase(TvbkManufacturerList& List, const testsupport::TempDir& Dir)
{
    // The records go through a save and a load because the list under test must come from a file.
    // The five between them cover both frequencies, a frequency-free record, a transcritical one
    // and a discontinued user record.
    TvbkManufacturerList made;
    auto ab12 = MakeCompressor("Alpha", "AB12", "R404A", false);
    auto ab34 = MakeCompressor("Alpha", "AB34", "R134a", false);
    ab34->SetFrequency(f60);
    auto ab56 = MakeCompressor("Alpha", "AB56", "R404A", false);
    ab56->SetFrequency(f60);
    // With the frequency ignored the node text drops its "Hz" part: this record shows as "AB56,
    // R404A" although f60 is set. The 60 Hz filter test relies on exactly this pair of settings.
    ab56->SetIgnoreFrequency(true);
    ab56->SetCompressorType(ctScroll);
    auto tc = MakeCompressor("Alpha", "TC1", "R744", false, "CO2");
    tc->SetTranscritical(true);
    // The ready-made envelope is replaced by one with fractional evaporating limits, -35.5 and
    // 7.3, and pressures from 80 to 120, so that the selection test sees the limits being rounded
    // outwards.
    tc->Envelope().Clear();
    tc->Envelope().AddPoint(-35.5, 80);
    tc->Envelope().AddPoint(7.3, 80);
    tc->Envelope().AddPoint(7.3, 120);
    auto user = MakeCompressor("Beta", "U1", "R290", true);
    // Both user and discontinued: this one record proves the "Former types" folder and that the
    // user colour wins over the discontinued one.
    user->SetDiscontinued(true);
    made.AddCompressor(std::move(ab12));
    made.AddCompressor(std::move(ab34));
    made.AddCompressor(std::move(ab56));
    made.AddCompressor(std::move(tc));
    made.AddCompressor(std::move(user));
    const std::string file = (Dir / "tree.vrd").string();
    // An ASSERT leaves only the function it stands in and needs a void return type, which is why
    // the list is filled through a reference parameter and not returned.
    ASSERT_TRUE(made.SaveToFile(file, csSaveAll));
    ASSERT_TRUE(List.LoadFromFile(file));
}

// Collects the texts in tree order. Manufacturer and series nodes carry no compressor and are
// skipped, so the size of the result is the number of compressors in the tree.
std::vector<std::string> CompressorTexts(QTreeWidget& Tree)
{
    std::vector<std::string> texts;
    for (QTreeWidgetItemIterator it(&Tree); *it; ++it)
        if (VardelNodeCompressor(*it) != nullptr)
            texts.push_back((*it)->text(0).toStdString());
    return texts;
}

// Compares the whole text, so callers pass the full node text such as "AB34, R134a, 60Hz". The
// first match in tree order is returned, and nullptr when there is none.
QTreeWidgetItem* FindNode(QTreeWidget& Tree, const std::string& Text)
{
    for (QTreeWidgetItemIterator it(&Tree); *it; ++it)
        if ((*it)->text(0).toStdString() == Text)
            return *it;
    return nullptr;
}

void ClickNode(QTreeWidget& Tree, QTreeWidgetItem* Node)
{
    ASSERT_NE(Node, nullptr);
    // Scrolling has to come before the rectangle is read: visualItemRect gives the position at the
    // current scroll offset, and a click computed from an older one would land on another row or
    // outside the view.
    Tree.scrollToItem(Node);
    const QRect rect = Tree.visualItemRect(Node);
    // On the node's text, also when its column is wider than the view.
    const int x = std::min(rect.center().x(), rect.left() + 60);
    // The rectangle is in viewport coordinates, so the click goes to the viewport and not to the
    // tree itself. With a node starting at 40 and 600 wide, x is min(339, 100) = 100.
    QTest::mouseClick(Tree.viewport(), Qt::LeftButton, {}, QPoint(x, rect.center().y()));
}

// Gives each test a fresh database in a temporary folder and a shown window with the filter and
// tree filled from it. The tests then click in that window or change its fields directly.
class VardelTree : public ::testing::Test {
protected:
    void SetUp() override
    {
        FillDatabase(List, Dir);
        Window = std::make_unique<TMainVardel>(Home.NewHandler());
        // The window gets a plain pointer to the fixture's list, so the list has to outlive it. A
        // test that points the window at another list must put this one back before that list goes
        // away.
        Window->FManList = &List;
        Window->resize(1100, 760);
        Window->show();
        Window->FillRefrigerantFilter();
        Window->FillCompressorTree("");
        // A row inside a collapsed parent has no rectangle to click or to grab, so the whole tree
        // is opened before the tests look for positions.
        Window->TVComps->expandAll();
    }
    void TearDown() override
    {
        // Tests may leave the database changed. Clearing both flags first lets the window close as
        // if nothing were waiting to be saved.
        Window->FModified = false;
        Window->FMasterChanged = false;
        Window->close();
    }

    // Members are destroyed in reverse order of declaration: the window goes first, then the list
    // it points to, then the folders. Keep the window last.
    TVardelHome Home;
    testsupport::TempDir Dir;
    TvbkManufacturerList List;
    std::unique_ptr<TMainVardel> Window;
};

}  // namespace

TEST_F(VardelTree, TheTreeHoldsManufacturersSeriesAndCompressors)
{
    QTreeWidget& tree = *Window->TVComps;
    ASSERT_EQ(tree.topLevelItemCount(), 2);
    EXPECT_EQ(tree.topLevelItem(0)->text(0), "Alpha");
    EXPECT_EQ(tree.topLevelItem(1)->text(0), "Beta");
    EXPECT_EQ(CompressorTexts(tree).size(), 5u);
    // Discontinued records sit in "Former types", which comes last.
    QTreeWidgetItem* beta = tree.topLevelItem(1);
    ASSERT_EQ(beta->childCount(), 1);
    EXPECT_EQ(beta->child(0)->text(0), "Former types");
    EXPECT_FALSE(tree.topLevelItem(0)->child(0)->icon(0).isNull());
    // Five compressors but four entries, since AB12 and AB56 share R404A and the list holds each
    // refrigerant once.
    EXPECT_EQ(Window->CCBRefrigFilter->ItemCount(), 4);
}

TEST_F(VardelTree, NoRefrigerantTickedAndUpdateLeaveNoCompressorAndDeleteOff)
{
    QTreeWidget& tree = *Window->TVComps;
    // A compressor is selected first so that the later checks show the selection and the delete
    // command being taken away, not merely absent from the start.
    ClickNode(tree, FindNode(tree, "AB12, R404A, 50Hz"));
    EXPECT_TRUE(Window->EditDeleteCmd->isEnabled());
    ASSERT_NE(Window->SelectedCompressor(), nullptr);
    Window->CCFilter->SetExpanded(true);
    // The action changes the ticks in the list, and the button click that follows applies them to
    // the tree.
    Window->CCBRefrigFilter->DeselectAllAction->trigger();
    QTest::mouseClick(Window->BtnCapRange, Qt::LeftButton);
    EXPECT_TRUE(CompressorTexts(tree).empty());
    // The selected node went with the refill. The delete command must go off with it, or it would
    // stay available with no compressor chosen.
    EXPECT_EQ(tree.currentItem(), nullptr);
    EXPECT_FALSE(Window->EditDeleteCmd->isEnabled());
    Window->CCBRefrigFilter->SelectAllAction->trigger();
    QTest::mouseClick(Window->BtnCapRange, Qt::LeftButton);
    // All five come back, which shows that filtering only hides records and leaves the list itself
    // alone.
    EXPECT_EQ(CompressorTexts(tree).size(), 5u);
}

TEST_F(VardelTree, Without60HzTheFrequencyFreeRecordsStay)
{
    Window->CCFilter->SetExpanded(true);
    dialogtest::Click(Window->CB60Hz);
    ASSERT_FALSE(Window->CB60Hz->isChecked());
    QTest::mouseClick(Window->BtnCapRange, Qt::LeftButton);
    const std::vector<std::string> texts = CompressorTexts(*Window->TVComps);
    // AB34 is the only record tied to 60 Hz. AB56 is set to f60 too but ignores the frequency, so
    // it passes the filter: 5 - 1 = 4 remain.
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "AB34, R134a, 60Hz"), 0);
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "AB56, R404A"), 1);
    EXPECT_EQ(texts.size(), 4u);
}

TEST_F(VardelTree, ADiscontinuedUserCompressorIsDrawnInTheUserColour)
{
    // Colour values hold blue, green and red from the high byte to the low one, so 0x0000FF is
    // pure red and 0x00C000 a green of 192.
    Window->FDiscontinuedCompColor = 0x0000FF;  // red
    Window->FUserCompColor = 0x00C000;          // green
    EXPECT_EQ(Window->CompressorTextColor(*VardelNodeCompressor(FindNode(*Window->TVComps, "U1, R290, 50Hz"))),
              0x00C000);
    // A highlighted row may be painted in the selection's own colours, so nothing is selected when
    // the row is grabbed.
    Window->TVComps->setCurrentItem(nullptr);
    Window->TVComps->viewport()->update();
    const QTreeWidgetItem* node = FindNode(*Window->TVComps, "U1, R290, 50Hz");
    const QRect rect = Window->TVComps->visualItemRect(node);
    const QImage image = Window->TVComps->viewport()->grab(rect).toImage();
    // Counts by ranges instead of exact values because smoothed letter edges blend with the
    // background. The text green has 192, above 150, with red and blue at 0. White pixels fall in
    // neither range as all their channels are high.
    int green = 0, red = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            green += c.green() > 150 && c.red() < 80 && c.blue() < 80;
            red += c.red() > 200 && c.green() < 80 && c.blue() < 80;
        }
    EXPECT_GT(green, 10);
    EXPECT_EQ(red, 0);
}

TEST_F(VardelTree, ATranscriticalSelectionRelabelsAndKeepSelectionKeepsTheLimits)
{
    QTreeWidget& tree = *Window->TVComps;
    ClickNode(tree, FindNode(tree, "TC1, R744, 50Hz"));
    EXPECT_EQ(Window->LblTcTable->text(), "Gas cool pres. [bar]:");
    EXPECT_EQ(Window->LabelTCond->text(), "Gas cool pres. [bar]:");
    // The limits are the envelope's extremes rounded outwards: -35.5 gives -36, 7.3 gives 8, 80
    // gives 78 and 120 gives 122.
    EXPECT_EQ(Window->EditTe1->Value(), -36);
    EXPECT_EQ(Window->EditTe2->Value(), 8);
    EXPECT_EQ(Window->EditTc1->Value(), 78);
    EXPECT_EQ(Window->EditTc2->Value(), 122);
    ASSERT_FALSE(Window->MemoInfo->toPlainText().isEmpty());

    // With the box ticked a new selection still changes the labels, but the four limits stay at
    // those of TC1.
    dialogtest::Click(Window->CBKeep);
    ASSERT_TRUE(Window->CBKeep->isChecked());
    ClickNode(tree, FindNode(tree, "AB12, R404A, 50Hz"));
    EXPECT_EQ(Window->LblTcTable->text(), "Cond. temp. [°C]:");
    EXPECT_EQ(Window->EditTe1->Value(), -36);
    EXPECT_EQ(Window->EditTc2->Value(), 122);
    dialogtest::Click(Window->CBKeep);
    // Unticked again, the next selection takes its limits from its own envelope, so the values of
    // TC1 must be gone.
    ClickNode(tree, FindNode(tree, "AB34, R134a, 60Hz"));
    EXPECT_EQ(Window->EditTe1->Value(), -42);
    EXPECT_EQ(Window->EditTc1->Value(), 18);
    EXPECT_EQ(Window->EditTc2->Value(), 56);
}

TEST_F(VardelTree, CollapsingTheFilterMovesTheTree)
{
    Window->CCFilter->SetExpanded(true);
    const int expanded = Window->PanelFilter->height();
    // The panel's height follows the collapsible box: its top plus its height plus a margin of 10.
    // The same sum has to hold after collapsing, with the box's smaller height.
    EXPECT_EQ(expanded, Window->CCFilter->y() + Window->CCFilter->height() + 10);
    Window->CCFilter->SetExpanded(false);
    EXPECT_LT(Window->PanelFilter->height(), expanded);
    EXPECT_EQ(Window->PanelFilter->height(), Window->CCFilter->y() + Window->CCFilter->height() + 10);
}

TEST(VardelLimits, RoundLowerAndUpperLimits)
{
    struct TCase {
        double Value, Lower, Upper;
    };
    // Even whole values move by two, 20 to 18 and 22, odd ones by one, 55 to 54 and 56, and zero
    // stays put. Around zero the fractions mirror each other: 0.3 gives -1 and 2, -0.3 gives -2
    // and 1.
    const std::vector<TCase> cases = {{-35.5, -36, -34}, {7.3, 6, 8},  {20, 18, 22},  {55, 54, 56},
                                      {-40, -42, -38},   {10, 8, 12},  {0, 0, 0},     {0.3, -1, 2},
                                      {-0.3, -2, 1},     {-10, -12, -8}, {80, 78, 82}, {120, 118, 122}};
    for (const TCase& c : cases) {
        EXPECT_EQ(TMainVardel::RoundLowerLimit(c.Value), c.Lower) << c.Value;
        EXPECT_EQ(TMainVardel::RoundUpperLimit(c.Value), c.Upper) << c.Value;
    }
}

TEST_F(VardelTree, PreferencesSetTheMotorEfficiencyAtOnceAndTheColoursOnOK)
{
    // The efficiency is held outside the window and outlives it, so the old value is kept here and
    // put back at the end for the tests that follow.
    const double before = GetStandardDimValue(3);
    // Set inside the dialog handler. Without it, a dialog that never opened would skip the
    // expectations in there and the test would still pass.
    bool ran = false;
    {
        // The handler is set up before the command is triggered, because the trigger does not
        // return until the modal dialog is closed.
        dialogtest::TNextModal next([&](QDialog& Dialog) {
            auto& prefs = static_cast<TPreferencesDlg&>(Dialog);
            prefs.PageControl->setCurrentIndex(0);
            dialogtest::TypeOver(prefs.EditEtaMotor, "85");
            // Checked while the dialog is still open: the typed 85 percent is already in force as
            // 0.85 before any button is pressed.
            EXPECT_DOUBLE_EQ(GetStandardDimValue(3), 0.85);
            prefs.CBUserColor->SetColor(0x0000FF);
            QTest::mouseClick(prefs.CancelBtn, Qt::LeftButton);
            ran = true;
        });
        Window->OptionsPreferencesCmd->trigger();
    }
    ASSERT_TRUE(ran);
    EXPECT_DOUBLE_EQ(GetStandardDimValue(3), 0.85) << "Cancel keeps the efficiency";
    EXPECT_EQ(Window->FUserCompColor, 0x8000) << "Cancel keeps the colours";

    ran = false;
    {
        dialogtest::TNextModal next([&](QDialog& Dialog) {
            auto& prefs = static_cast<TPreferencesDlg&>(Dialog);
            // The reopened dialog starts from the colour in use, not from the red that was chosen
            // before Cancel.
            EXPECT_EQ(prefs.CBUserColor->Color(), 0x8000);
            // Stands in for the colour picker: it writes the chosen colour through the reference
            // and returns true for accepted, so no second dialog has to be driven.
            prefs.CBUserColor->OnOtherColor = [](TColor& Color) {
                Color = 0x00C0C0;
                return true;
            };
            prefs.CBUserColor->OtherColorsAction->trigger();
            QTest::mouseClick(prefs.OKBtn, Qt::LeftButton);
            ran = true;
        });
        Window->OptionsPreferencesCmd->trigger();
    }
    ASSERT_TRUE(ran);
    EXPECT_EQ(Window->FUserCompColor, 0x00C0C0);
    // The user compressor of the refilled tree takes the new colour.
    const QTreeWidgetItem* user = FindNode(*Window->TVComps, "U1, R290, 50Hz");
    ASSERT_NE(user, nullptr);
    EXPECT_EQ(Window->CompressorTextColor(*VardelNodeCompressor(user)), 0x00C0C0);
    SetStandardDimValue(3, before);
}

// ---------------------------------------------------------------------------
// The data sheet

namespace {

std::unique_ptr<TvbkCompressorPolynomial> FourStepRecord()
{
    auto comp = MakeCompressor("Alpha", "FS4", "R404A", false, "FS");
    comp->SetUserName("Ann Example");
    comp->SetCompany("Cold Works");
    comp->SetReference("Catalogue 2024");
    comp->Contact() = TvbkStringList{"Street 1", "12345 Town", "Country"};
    comp->SetDataDate(45292);  // 2024-01-01
    comp->SetNCylinders(4);
    comp->SetV_disp_cat(0.01);
    // Four steps from 25 to 100 percent, which the sheet shows as 25.0%, 50.0%, 75.0% and 100.0%.
    comp->DefineCapacitySteps(4, 25, 100);
    comp->SetQFacDefined(true);
    comp->SetQFactor(5);
    // Only steps 1 to 3 get coefficients. One of the four stays empty on purpose, so that the
    // sheet has to print "No data defined".
    for (TvbkCompressorPolyElement* element : {&comp->QeElement(), &comp->WElement(), &comp->IElement()})
        for (int step = 1; step <= 3; ++step) {
            TCoeffArray coeff{};
            // The values grow with both index and step, so a wrong order or a mixed-up step shows
            // in the sheet: step 2 runs 3, 6, 9 and so on up to 30.
            for (int i = 0; i < 10; ++i)
                coeff[static_cast<std::size_t>(i)] = (i + 1) * 1.5 * step;
            element->DefineCoeff(step, coeff);
        }
    return comp;
}

}  // namespace

TEST_F(VardelTree, TheDataSheetOfAFourStepRecord)
{
    // Fixed separators make numbers and dates come out the same under every locale, which the
    // comparison with a stored text needs.
    vbkSetUserDecimalSeparator('.');
    vbkSetUserDateSeparator('/');
    std::unique_ptr<TvbkCompressorPolynomial> comp = FourStepRecord();
    Window->MemoInfo->clear();
    Window->BuildInfoText(*comp);
    // The plain text of the memo has no line end after its last line. One is added so that the
    // stored file ends with a newline.
    const std::string text = Window->MemoInfo->toPlainText().toStdString() + "\n";
    // With QUELVOR_UPDATE_GOLDEN set the stored text is rewritten from the current sheet before it
    // is compared. Look through the changed file then, as the comparison cannot fail in that run.
    const std::filesystem::path golden = testsupport::Fixture("dbeditor/info-four-step.txt");
    if (std::getenv("QUELVOR_UPDATE_GOLDEN") != nullptr)
        testsupport::WriteText(golden, text);
    EXPECT_EQ(text, testsupport::ReadText(golden));
    const std::size_t contact = text.find("  Contact ");
    ASSERT_NE(contact, std::string::npos);
    // The column of the colon, counted from the start of the contact line. Further contact lines
    // must put their own colon in the same column.
    const std::size_t colon = text.find(':', contact) - contact;
    const std::size_t second = text.find('\n', contact) + 1;
    // The 13 characters after the padding are ": 12345 Town" and its line end: 2 + 5 + 1 + 4 + 1.
    EXPECT_EQ(text.substr(second, colon + 13), std::string(colon, ' ') + ": 12345 Town\n");
    EXPECT_EQ(text.substr(second, 2), "  ");
    // Every step heading in one format.
    for (const char* step : {"25.0%", "50.0%", "75.0%", "100.0%"})
        EXPECT_NE(text.find(std::string("capacity of: ") + step + "\n"), std::string::npos) << step;
    EXPECT_EQ(text.find(".000%"), std::string::npos);
    EXPECT_NE(text.find("No data defined"), std::string::npos);
    // A monospaced family.
    EXPECT_EQ(QFontInfo(Window->MemoInfo->font()).family(), "Liberation Mono");
    EXPECT_TRUE(QFontInfo(Window->MemoInfo->font()).fixedPitch());
    // The envelope is drawn below.
    EXPECT_EQ(Window->PlotInfo->Curves().GetNumber(), 1);
    // The zero character takes the override away again. The separators are shared by the whole
    // program and would otherwise reach the next tests.
    vbkSetUserDecimalSeparator('\0');
    vbkSetUserDateSeparator('\0');
}

TEST_F(VardelTree, TheDataSheetsOfDcAndTranscriticalRecords)
{
    auto dc = MakeCompressor("Alpha", "DC1", "R134a", false);
    dc->SetACPower(false);
    // The memo is emptied before each direct build, so that the checks, above all those for
    // missing text, cannot meet lines of an earlier sheet.
    Window->MemoInfo->clear();
    Window->BuildInfoText(*dc);
    EXPECT_TRUE(Window->MemoInfo->toPlainText().contains(QRegularExpression("Frequency \\[Hz\\] *: *-\\n")));
    EXPECT_FALSE(Window->MemoInfo->toPlainText().contains("Contact"));
    // Who added the data, not given: "-" after the colon, as the others.
    for (const char* label : {"Name", "Company", "Reference"})
        EXPECT_TRUE(Window->MemoInfo->toPlainText().contains(
            QRegularExpression(QString("\\n  %1 *: -\\n").arg(label))))
            << label;

    auto tc = MakeCompressor("Alpha", "TC9", "R744", false);
    tc->SetTranscritical(true);
    // A data factor of 1000 appears as a "k" put before the unit, hence the "kkg/s" expected
    // below.
    tc->QeElement().SetDataFactor(1000);
    // The condition is copied, changed in its type alone and set back, so its other values stay as
    // the record had them.
    TTestCondition condition = tc->TestCondition();
    condition.TestConditionType = tcEN12900CO2Transcritical;
    tc->SetTestCondition(condition);
    Window->MemoInfo->clear();
    Window->BuildInfoText(*tc);
    const QString text = Window->MemoInfo->toPlainText();
    EXPECT_TRUE(text.contains("Massflow [kkg/s]"));
    EXPECT_TRUE(text.contains("Gas cooler out [°C]"));
    EXPECT_TRUE(text.contains("EN12900 CO2 Transcrit.")) << "every standard is named";
}

TEST_F(VardelTree, TheDataSheetPrintsWithItsHeaderAndSavesAsText)
{
    QTreeWidget& tree = *Window->TVComps;
    // The tab is brought to the front first, since its save and print buttons are clicked with the
    // mouse below.
    Window->PCMain->setCurrentWidget(Window->TSInfo);
    ClickNode(tree, FindNode(tree, "AB12, R404A, 50Hz"));
    ASSERT_TRUE(Window->MemoInfo->toPlainText().startsWith("Info for compressor: Alpha AB12, R404A, 50Hz"));
    testsupport::SaveScreenshot(*Window, "info-tab");

    // Answers the print and save dialogs without opening them. An empty file name counts as a
    // cancelled save.
    struct TDialogs : TvbkSystemDialogs {
        bool ExecutePrint(QWidget*, std::int32_t& Copies) override
        {
            Copies = 1;
            return true;
        }
        bool ExecuteSave(QWidget*, TvbkSaveDialogData& Data) override
        {
            EXPECT_EQ(Data.DefaultExt, "txt");
            EXPECT_EQ(Data.Filter, "Text files (*.txt)|*.txt");
            Data.FileName = File;
            return !File.empty();
        }
        std::string File;
    } dialogs;
    // The replacement lives on this function's stack, so the earlier dialogs are remembered here
    // and put back before the function ends.
    TvbkSystemDialogs* previousDialogs = vbkSetSystemDialogs(&dialogs);
    dialogs.File = (Dir / "info.txt").string();
    QTest::mouseClick(Window->BtnInfoSave, Qt::LeftButton);
    // Both sides are trimmed, so a line end that the saved file has and the memo lacks does not
    // count as a difference.
    EXPECT_EQ(QString::fromStdString(testsupport::ReadText(dialogs.File)).trimmed(),
              Window->MemoInfo->toPlainText().trimmed());
    {
        testsupport::TestMessageRecorder boxes;
        // The folder does not exist, so the file cannot be created. The user must get exactly one
        // error box, which the recorder catches.
        dialogs.File = (Dir / "missing-folder" / "info.txt").string();
        QTest::mouseClick(Window->BtnInfoSave, Qt::LeftButton);
        EXPECT_EQ(boxes.Texts(TvbkMsgKind::mkError).size(), 1u);
    }
    // Reading the PDF back needs the pdftotext tool. Where it is not installed the print part is
    // left out and the rest of the test still counts.
    if (!testsupport::ToolPath("pdftotext").isEmpty()) {
        const std::string pdf = (Dir / "info.pdf").string();
        QPrinter qprinter(QPrinter::HighResolution);
        qprinter.setOutputFormat(QPrinter::PdfFormat);
        qprinter.setOutputFileName(QString::fromStdString(pdf));
        TvbkQtPrinter printer(qprinter);
        // The program prints into the PDF for this one click only. The former printer is put back
        // while the local one still exists.
        TvbkPrinter* previous = vbkSetPrinter(&printer);
        QTest::mouseClick(Window->BtnInfoPrint, Qt::LeftButton);
        vbkSetPrinter(previous);
        const std::vector<std::string> pages = testsupport::PdfPageTexts(pdf);
        ASSERT_FALSE(pages.empty());
        EXPECT_NE(pages[0].find("Info for compressor: Alpha AB12, R404A, 50Hz"), std::string::npos);
        EXPECT_NE(pages[0].find("Page 1"), std::string::npos);
    }
    vbkSetSystemDialogs(previousDialogs);
}

TEST_F(VardelTree, ScreenshotOfTheTreeWithTheFilterOpen)
{
    Window->CCFilter->SetExpanded(true);
    Window->TVComps->expandAll();
    ClickNode(*Window->TVComps, FindNode(*Window->TVComps, "AB34, R134a, 60Hz"));
    ASSERT_NE(Window->SelectedCompressor(), nullptr);
    // rfind with start 0 can match only at the beginning, so a result of 0 means the name starts
    // with "AB34".
    EXPECT_EQ(Window->SelectedCompressor()->GetIDName().rfind("AB34", 0), 0u);
    // With the filter open the tree still shows the selected compressor
    // whole, below the filter, inside the window.
    EXPECT_TRUE(Window->CCFilter->isVisible());
    const QTreeWidgetItem* selected = Window->TVComps->currentItem();
    ASSERT_NE(selected, nullptr);
    EXPECT_TRUE(Window->TVComps->viewport()->rect().contains(Window->TVComps->visualItemRect(selected)));
    // The two widgets' positions are turned into window coordinates, as each one's own position is
    // relative to its parent.
    EXPECT_GT(Window->TVComps->mapTo(Window.get(), QPoint()).y(), Window->CCFilter->mapTo(Window.get(), QPoint()).y());
    EXPECT_TRUE(Window->rect().contains(QRect(Window->TVComps->mapTo(Window.get(), QPoint()), Window->TVComps->size())));
    testsupport::SaveScreenshot(*Window, "tree-and-filter");
}

TEST_F(VardelTree, ALongNameIsShownWholeAndTheDataSheetTakesMostOfTheInfoTab)
{
    // A name far wider than the tree: the node keeps its whole text and the
    // tree scrolls sideways to it.
    auto longName =
        MakeCompressor("Alpha", "AB12 with a very long model name that no tree panel is wide enough to show",
                       "R404A", false);
    // Taken before the record is moved into the list, after which the local pointer is empty.
    const std::string id = longName->GetIDName();
    List.AddCompressor(std::move(longName));
    Window->resize(1600, 1000);
    Window->FillCompressorTree("");
    Window->TVComps->expandAll();
    // Lets the pending resize and layout events run, so that the widths below are the final ones.
    QApplication::processEvents();
    QTreeWidget& tree = *Window->TVComps;
    QTreeWidgetItem* node = FindNode(tree, id);
    ASSERT_NE(node, nullptr);
    const int textWidth = tree.fontMetrics().horizontalAdvance(node->text(0));
    // A precondition of the checks that follow: if the name fitted into the view, a missing scroll
    // bar would be right.
    ASSERT_GT(textWidth, tree.viewport()->width());
    EXPECT_GE(tree.columnWidth(0), textWidth);
    EXPECT_GT(tree.horizontalScrollBar()->maximum(), 0);
    EXPECT_TRUE(tree.horizontalScrollBar()->isVisible());
    testsupport::SaveScreenshot(tree, "long-name");

    // The data sheet above, the envelope plot below: two thirds and one.
    QTabBar* tabs = Window->PCMain->tabBar();
    QTest::mouseClick(tabs, Qt::LeftButton, {},
                      tabs->tabRect(Window->PCMain->indexOf(Window->TSInfo)).center());
    ClickNode(tree, FindNode(tree, "AB34, R134a, 60Hz"));
    QApplication::processEvents();
    ASSERT_TRUE(Window->MemoInfo->toPlainText().startsWith("Info for compressor: Alpha AB34"));
    // Whole lines that fit into the visible part. With a line spacing of 17, for instance, 35
    // lines need 595 pixels.
    const int lines = Window->MemoInfo->viewport()->height() / Window->MemoInfo->fontMetrics().lineSpacing();
    EXPECT_GE(lines, 35);
    // A split of two thirds to one gives a ratio of 2. The check asks for more than 1.5, which
    // leaves room for the handle and rounding.
    EXPECT_GT(Window->MemoInfo->height(), Window->PlotInfo->height() * 3 / 2);
    EXPECT_GE(Window->PlotInfo->height(), 220);
    auto* splitter = Window->TSInfo->findChild<QSplitter*>("SplitterInfo");
    ASSERT_NE(splitter, nullptr);
    // The user moves the splitter: the plot takes what the sheet gives up.
    const int before = Window->PlotInfo->height();
    // Handle 1 lies between the first and the second widget. Qt keeps handle 0 hidden, so it
    // cannot be dragged.
    QSplitterHandle* handle = splitter->handle(1);
    const QPoint grip = handle->rect().center();
    QTest::mousePress(handle, Qt::LeftButton, {}, grip);
    QTest::mouseMove(handle, grip - QPoint(0, 100));
    QTest::mouseRelease(handle, Qt::LeftButton, {}, grip - QPoint(0, 100));
    QApplication::processEvents();
    // Dragging the handle up by 100 must make the plot 100 higher. A few pixels are allowed for
    // the grip and the layout.
    EXPECT_NEAR(Window->PlotInfo->height(), before + 100, 3);
    testsupport::SaveScreenshot(*Window, "info-tab-1600");
}

// The default database's sources state neither a drive nor a cylinder
// count: the data sheet of one of its R744 records says "-" for them and
// claims no converter, while a record with the facts still shows them.
TEST_F(VardelTree, TheDataSheetShowsUnknownFactsAsADash)
{
    vbkSetUserDecimalSeparator('.');
    TvbkManufacturerList defaults;
    ASSERT_TRUE(defaults.LoadFromFile(testsupport::DefaultCompressorsIni()));
    // The window now points to a list local to this test, so the fixture's list has to be set
    // again and the tree refilled before the function returns.
    Window->FManList = &defaults;
    Window->FillRefrigerantFilter();
    Window->FillCompressorTree("");
    Window->TVComps->expandAll();
    QApplication::processEvents();
    QTabBar* tabs = Window->PCMain->tabBar();
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(Window->PCMain->indexOf(Window->TSInfo)).center());
    ClickNode(*Window->TVComps, FindNode(*Window->TVComps, "4MTC-7K, R744"));
    QApplication::processEvents();
    const QString sheet = Window->MemoInfo->toPlainText();
    ASSERT_TRUE(sheet.startsWith("Info for compressor: Bitzer 4MTC-7K, R744")) << sheet.left(80).toStdString();
    for (const char* label : {"Number of cylinders", "Frequency \\[Hz\\]", "Build-in frequency converter",
                              "Min frequency", "Max frequency"})
        EXPECT_TRUE(sheet.contains(QRegularExpression(QString("\\n  %1 *: *-\\n").arg(label)))) << label;
    EXPECT_FALSE(sheet.contains("Compressor has build-in frequency converter"));
    // An unknown cylinder count must not appear as 1, which would read like a stated fact.
    EXPECT_FALSE(sheet.contains(QRegularExpression("cylinders *: *1\\n")));
    // The power supply in view.
    Window->MemoInfo->moveCursor(QTextCursor::End);
    ASSERT_TRUE(Window->MemoInfo->find("Power supply", QTextDocument::FindBackward));
    QApplication::processEvents();
    testsupport::SaveScreenshot(*Window, "info-unknown-drive");

    auto known = MakeCompressor("Alpha", "K4", "R404A", false);
    known->SetCompressorType(ctReciprocating);
    known->SetNCylinders(4);
    // For this reciprocating record with a frequency range, the ignored frequency makes the sheet
    // state a built-in converter.
    known->SetIgnoreFrequency(true);
    known->SetMinCapFrequency(25.0);
    known->SetMaxCapFrequency(70.0);
    Window->MemoInfo->clear();
    Window->BuildInfoText(*known);
    const QString facts = Window->MemoInfo->toPlainText();
    EXPECT_TRUE(facts.contains(QRegularExpression("\\n  Number of cylinders *: *4\\n")));
    EXPECT_TRUE(facts.contains("\n  Compressor has build-in frequency converter\n"));
    EXPECT_TRUE(facts.contains(QRegularExpression("\\n  Min frequency *: *25\\.0\\n")));
    EXPECT_TRUE(facts.contains(QRegularExpression("\\n  Max frequency *: *70\\.0\\n")));
    // The search is case-sensitive: the sentence "Compressor has build-in ..." has a small b and
    // does not match. Only the line with the dash would, and it must be gone when the converter is
    // known.
    EXPECT_FALSE(facts.contains("Build-in frequency converter"));

    // Both steps are needed while the local list still exists: the pointer goes back to the
    // fixture's list, and the refill replaces the nodes made from the default database.
    Window->FManList = &List;
    Window->FillCompressorTree("");
    vbkSetUserDecimalSeparator('\0');
}
