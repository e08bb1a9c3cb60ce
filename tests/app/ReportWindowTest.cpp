// The report tab of the main window: its controls, the build onto the
// preview, the question before printing and exporting, the user's logo,
// the weather source, and a look at the report of the sample project after
// a real run, exported to PDF and every page rendered by pdftoppm.
#include "AppTestSupport.h"
#include "UvbkPlatformReportRenderer.h"

#include "CvbkChart.h"
#include "CvbkPageControl.h"
#include "CvbkSortStringGrid.h"
#include "ExampleSystems.h"
#include "FReportPreview.h"
#include "FvbkPlotResultsChart.h"
#include "QtTestSupport.h"
#include "ReportLookSupport.h"
#include "TestMessageRecorder.h"
#include "TestSupport.h"
#include "UQuelvorVersionHandler.h"
#include "UvbkPlatformPrintDialogs.h"
#include "UvbkPlatformReport.h"
#include "UvbkSpreadsheetAutomation.h"
#include "WindowSystemsSupport.h"
#include "Zav.PackSystem.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QMenu>
#include <QTimer>
#include <QToolButton>
#include <QTest>

#include <gtest/gtest.h>

#include <unzip.h>

#include <algorithm>
#include <map>
#include <regex>
#include <tuple>
#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

using testsupport::TestMessageRecorder;

// The same build directory path is used for the start-up tests' sample project. It is only put
// together here, so a missing file shows when a test opens it.
std::string SampleProject()
{
    return (testsupport::BuildDir() / "UserData" / "Projects" / "Example.qvrprj").string();
}

// HasText compares whole texts, so this must match the drawn memo letter for letter. It is used
// both ways: the first test wants it right after the "Introduction" heading, the sample project
// test wants it gone after a run.
const std::string NotCalculated =
    "The year has not been calculated: this report holds no results. Calculate the year, then update the report.";

// The fixture nearly every test here starts with: a running program window whose message boxes,
// file dialogs and document opener are replaced by recorders. Member order matters, because
// members are destroyed in reverse: Window goes while Dialogs, Home and Recorder still exist, so
// whatever it says or asks while closing still meets them.
struct TReportWindow {
    // The opener lambda writes to Opened through this, so the fixture has to stay where it was
    // built. Previous is declared after Opened and is therefore initialised last, when the list
    // the lambda fills already exists. The lambda only notes the path and answers true; no viewer
    // is started.
    TReportWindow()
        : Previous(vbkSetDocumentOpener([this](const fs::path& File) {
              Opened.push_back(File);
              return true;
          }))
    {
        // The window is started in the body, not in the initialiser list, because only here are
        // the recorders and the replaced opener all in place. Messages of the start itself are
        // thus recorded too.
        Window = Home.Start();
    }
    // The destructor body runs before any member is destroyed, so the lambda that points into this
    // object is taken out before Opened goes away.
    ~TReportWindow() { vbkSetDocumentOpener(Previous); }
    TFQuelvor& W() { return *Window; }
    TvbkManufacturerList& Database() { return apptest::Database(*Window); }
    TvbkPackSystem& Add(std::unique_ptr<TvbkPackSystem> System)
    {
        return apptest::AddSystem(*Window, std::move(System));
    }
    // The order fixes the numbering in the report: the booster is added first and is later
    // expected as "1) R744 booster (reference)".
    void AddTwoSystems()
    {
        Add(MakeR744Booster(Database()));
        Add(MakeR404APack(Database()));
    }
    TvbkReport& Report() { return Window->FPreview->Report(); }
    // The texts of page Index as drawn.
    std::vector<std::string> Texts(int Index)
    {
        // Texts come back in the order of the placed objects. The first test relies on that order
        // when it looks at the entry following "Introduction". Placed objects that are not memos
        // are left out.
        std::vector<std::string> texts;
        for (const TvbkPlacedObject& o : Report().PlacedObjects(Index))
            if (dynamic_cast<const TvbkMemoView*>(o.Object)) {
                std::string text = o.Text;  // a paragraph's memo ends its lines with CR LF
                while (!text.empty() && (text.back() == '\n' || text.back() == '\r'))
                    text.pop_back();
                texts.push_back(text);
            }
        return texts;
    }
    // A match means one memo whose entire text is equal, not a part of it. "Page 1/6" is therefore
    // not found in a memo reading "Page 1/60".
    bool HasText(int Index, const std::string& Text)
    {
        const std::vector<std::string> t = Texts(Index);
        return std::find(t.begin(), t.end(), Text) != t.end();
    }
    // Each picture view counts, even one whose Picture is null. The export test gathers its
    // pictures differently and leaves the null ones out, so the two counts need not agree.
    int Pictures(int Index)
    {
        int n = 0;
        for (const TvbkPlacedObject& o : Report().PlacedObjects(Index))
            n += dynamic_cast<const TvbkPictureView*>(o.Object) ? 1 : 0;
        return n;
    }
    TestMessageRecorder Recorder;
    apptest::TProgramHome Home;
    apptest::TRecordedFileDialogs Dialogs;
    std::unique_ptr<TFQuelvor> Window;
    std::vector<fs::path> Opened;
    TvbkDocumentOpener Previous;
};

// The print dialog, refused.
class TNoPrint : public TvbkSystemDialogs {
public:
    // Installs itself for its own lifetime and keeps the dialogs that were set before, which the
    // destructor puts back. Several such objects would have to be destroyed in reverse order of
    // creation for the right one to return.
    TNoPrint() : FBefore(vbkSetSystemDialogs(this)) {}
    ~TNoPrint() override { vbkSetSystemDialogs(FBefore); }
    // Returning false is the user's Cancel, so nothing reaches a printer, while the counter proves
    // that the print command got as far as its dialog.
    bool ExecutePrint(QWidget*, std::int32_t&) override
    {
        ++Printed;
        return false;
    }
    int Printed = 0;

private:
    TvbkSystemDialogs* FBefore;
};

// Builds the report twice in one window, first with every box ticked and then with every box
// cleared, so that the second build can be measured against the first.
TEST(ReportWindow, TabControlsAndTheBuild)
{
    TReportWindow f;
    ASSERT_TRUE(f.W().Running());
    TFQuelvor& w = f.W();
    const std::pair<QCheckBox*, const char*> boxes[] = {
        {w.CBRepSystemsOverview, "Systems overview"},
        {w.CBRepMonthDiagram, "Monthly energy consumption diagram"},
        {w.CBRepMonthTable, "Monthly energy consumption table"},
        {w.CBRepLCC, "Life cycle costs"},
        {w.CBRepCO2, "CO2 Emissions"},
        {w.CBRepSummary, "Summary"},
        {w.CBRepCoolingTower, "If present, details for cooling tower"}};
    // The null check has to be an ASSERT, as the lines after it use the pointer. The loop also
    // pins the starting state, checked, on which the clicks further down depend.
    for (const auto& [box, caption] : boxes) {
        ASSERT_NE(box, nullptr) << caption;
        EXPECT_TRUE(box->isChecked()) << caption;
        EXPECT_EQ(box->text().toStdString(), caption);
    }
    ASSERT_NE(w.BtnUpdateReport, nullptr);
    EXPECT_EQ(w.BtnUpdateReport->text(), "Update report");
    ASSERT_NE(w.SGLccReport, nullptr);
    EXPECT_TRUE(w.SGLccReport->isHidden());
    EXPECT_EQ(w.GetWeatherSourceText(), "DEU, Frankfurt TMYx");

    f.AddTwoSystems();
    w.EditProjectName->setText("Store 12");
    QTest::mouseClick(w.BtnUpdateReport, Qt::LeftButton);
    ASSERT_GE(f.Report().PageCount(), 2);
    EXPECT_TRUE(f.HasText(0, "Quelvor report"));
    EXPECT_TRUE(f.HasText(0, "Store 12"));
    const std::vector<std::string> intro = f.Texts(1);
    EXPECT_TRUE(f.HasText(1, "Introduction"));
    EXPECT_NE(std::find(intro.begin(), intro.end(), "1) R744 booster (reference)"), intro.end());
    // Not calculated: the introduction says so before anything else.
    const auto heading = std::find(intro.begin(), intro.end(), "Introduction");
    // Both checks guard the dereference of heading + 1: the heading must exist and must not be the
    // last text of the page.
    ASSERT_NE(heading, intro.end());
    ASSERT_NE(heading + 1, intro.end());
    EXPECT_EQ(*(heading + 1), NotCalculated);
    testsupport::SaveScreenshot(vbkRenderReportPage(f.Report(), 1, 60), "not-calculated");
    // The page count of the full report is kept because the reduced report has to come out
    // shorter.
    const int all = f.Report().PageCount();
    const std::string pointer =
        "Details about the simulated systems and the conditions can be found later in this report.";
    // The search begins at page 1, leaving out the title page. The sentence must be present while
    // the boxes are ticked and absent once they are cleared.
    const auto pointsOn = [&] {
        for (int p = 1; p < f.Report().PageCount(); ++p)
            if (f.HasText(p, pointer))
                return true;
        return false;
    };
    EXPECT_TRUE(pointsOn());

    // Every box cleared by a click and comments of blank lines: the title
    // page and the introduction only.
    w.PCMain->setCurrentWidget(w.TSReport);
    w.resize(1100, 760);
    w.show();
    testsupport::SaveScreenshot(w, "report-tab");
    for (const auto& [box, caption] : boxes) {
        // Without a position QTest clicks the middle of the widget, which in a check box wider
        // than its caption lies outside the part that reacts. Eight pixels from the left edge, at
        // half height, falls on the box itself.
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2));
        EXPECT_FALSE(box->isChecked()) << caption;
    }
    // Spaces, line breaks and a tab make the memo non-empty but without visible text. The
    // "Comments" heading must then be missing, so blank comments have to be treated as no
    // comments.
    w.MemoComments->setPlainText("  \n\n\t");
    QTest::mouseClick(w.BtnUpdateReport, Qt::LeftButton);
    const int pages = f.Report().PageCount();
    ASSERT_GE(pages, 2);
    EXPECT_LT(pages, all);
    EXPECT_TRUE(f.HasText(1, "Introduction"));
    for (int p = 1; p < pages; ++p) {
        for (const char* heading :
             {"Energy consumption graph", "Summary", "Energy consumption table", "Life cycle costs",
              "CO2 Emissions", "Plots", "Systems overview", "Comments"})
            EXPECT_FALSE(f.HasText(p, heading)) << heading;
    }
    EXPECT_FALSE(pointsOn());
    EXPECT_TRUE(f.Recorder.Messages.empty());
}

// Five of the report's boxes travel with the project; the summary and
// the cooling-tower boxes keep their state for the run.
TEST(ReportWindow, FiveChoicesAreStoredWithTheProject)
{
    TReportWindow f;
    TFQuelvor& w = f.W();
    f.AddTwoSystems();
    w.PCMain->setCurrentWidget(w.TSReport);
    w.show();
    QCheckBox* const stored[] = {w.CBRepSystemsOverview, w.CBRepMonthDiagram, w.CBRepMonthTable, w.CBRepLCC,
                                 w.CBRepCO2};
    QCheckBox* const forTheRun[] = {w.CBRepSummary, w.CBRepCoolingTower};
    const auto click = [](QCheckBox* Box) {
        QTest::mouseClick(Box, Qt::LeftButton, {}, QPoint(8, Box->height() / 2));
    };
    // The boxes start checked, so this first round clears all seven. The file saved next therefore
    // holds the five stored choices as unchecked.
    for (QCheckBox* box : stored)
        click(box);
    for (QCheckBox* box : forTheRun)
        click(box);
    const testsupport::TempDir tmp;
    const std::string file = (tmp.path() / "Choices.qvrprj").string();
    // The queued name answers the Save As dialog. The same name is queued again further down for
    // the Open dialog, so each command needs its own entry.
    f.Dialogs.Answers.push_back(file);
    w.FileSaveProjectAsCmd->trigger();
    ASSERT_TRUE(fs::exists(file));
    // The second round ticks all seven again, so the window now differs from the file. An open
    // that restored nothing would leave the five stored boxes checked and fail, while the two
    // others must keep precisely this checked state.
    for (QCheckBox* box : stored)
        click(box);
    for (QCheckBox* box : forTheRun)
        click(box);
    f.Dialogs.Answers.push_back(file);
    f.Recorder.Answers = {TvbkMsgAnswer::maNo};  // should the open ask to save the changes
    w.FileOpenProjectCmd->trigger();
    for (QCheckBox* box : stored)
        EXPECT_FALSE(box->isChecked()) << box->text().toStdString();
    for (QCheckBox* box : forTheRun)
        EXPECT_TRUE(box->isChecked()) << box->text().toStdString();
    EXPECT_TRUE(f.Recorder.Texts(TvbkMsgKind::mkError).empty());
}

// The name is changed after a build, so the pages shown are out of date. "First name" or "Second
// name" on the title page then tells whether a command used the old pages or built new ones.
TEST(ReportWindow, PrintAndExportAskToUpdateFirst)
{
    TReportWindow f;
    TFQuelvor& w = f.W();
    f.AddTwoSystems();
    w.EditProjectName->setText("First name");
    w.UpdateReport();
    const int pages = f.Report().PageCount();
    ASSERT_GE(pages, 2);
    // In place from here to the end of the test, so the print command below meets the refusing
    // dialog and not the system's.
    TNoPrint dialogs;
    // No: the pages shown are printed (the print dialog comes).
    w.EditProjectName->setText("Second name");
    f.Recorder.Answers = {TvbkMsgAnswer::maNo};
    w.FPreview->BtnPrintClick();
    // Comparing the whole list, not just looking for the text, also proves that the question was
    // asked exactly once.
    ASSERT_EQ(f.Recorder.Texts(TvbkMsgKind::mkConfirmation), (std::vector<std::string>{"Update report?"}));
    EXPECT_EQ(dialogs.Printed, 1);
    EXPECT_TRUE(f.HasText(0, "First name"));
    // Yes: built again first, then exported.
    const testsupport::TempDir tmp;
    const std::string saveAs = (tmp.path() / "report.pdf").string();
    f.Dialogs.Answers.push_back(saveAs);
    // Both answers have to be queued before the click, because the question and the file dialog
    // are dealt with while BtnPDFClick runs; the file is looked for right afterwards.
    f.Recorder.Answers = {TvbkMsgAnswer::maYes};
    w.FPreview->BtnPDFClick();
    // The recorder keeps adding up over the test: one question came from printing and the second
    // from the export.
    EXPECT_EQ(f.Recorder.Texts(TvbkMsgKind::mkConfirmation).size(), 2u);
    EXPECT_TRUE(f.HasText(0, "Second name"));
    EXPECT_FALSE(f.HasText(0, "First name"));
    EXPECT_TRUE(fs::exists(saveAs));
}

// Goes through four states of one logo file: a good picture, no file, a file that is no picture,
// and a bad file with the logo switched off. The picture counts of the first state are the measure
// for the later ones.
TEST(ReportWindow, TheUsersLogo)
{
    TReportWindow f;
    TFQuelvor& w = f.W();
    f.AddTwoSystems();
    w.Settings().ShowLogoInReports = true;
    w.Settings().LogoFileName = "logo.png";
    const fs::path file = GetLogoFileName(*w.ProductVersionHandler(), "logo.png");
    // The folder of the logo is made first, since QImage::save does not create missing folders.
    fs::create_directories(file.parent_path());
    QImage logo(90, 40, QImage::Format_ARGB32);
    logo.fill(Qt::darkBlue);
    ASSERT_TRUE(logo.save(QString::fromStdString(file.string())));
    w.UpdateReport();
    // The counts are kept, not fixed numbers, so that a later build can be compared with them.
    // Exactly one picture fewer on each page means that the logo went and the other pictures
    // stayed.
    const int withLogo[2] = {f.Pictures(0), f.Pictures(1)};
    EXPECT_GE(withLogo[0], 2);  // the logo and the month chart
    EXPECT_GE(withLogo[1], 1);  // the header's logo
    // Deleted: no logo, not a word.
    fs::remove(file);
    w.UpdateReport();
    EXPECT_EQ(f.Pictures(0), withLogo[0] - 1);
    EXPECT_EQ(f.Pictures(1), withLogo[1] - 1);
    EXPECT_TRUE(f.Recorder.Messages.empty());
    // Not a picture: no logo, one warning, the report is made.
    QFile text(QString::fromStdString(file.string()));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("no picture");
    text.close();
    // The old pages are thrown away first. Without this the page count below could be met by the
    // previous report even if the bad logo had stopped the new build.
    f.Report().Clear();
    w.UpdateReport();
    EXPECT_EQ(f.Recorder.Texts(TvbkMsgKind::mkWarning).size(), 1u);
    ASSERT_GE(f.Report().PageCount(), 2);
    EXPECT_EQ(f.Pictures(0), withLogo[0] - 1);
    // Switched off: not read at all.
    w.Settings().ShowLogoInReports = false;
    // The unreadable file is still in place, so an attempt to load it would raise the count of
    // warnings to two. A count that stays at one shows that the setting is looked at before the
    // file.
    w.UpdateReport();
    EXPECT_EQ(f.Recorder.Texts(TvbkMsgKind::mkWarning).size(), 1u);
}

// The economy tab's inputs are read by the names of their controls: the
// energy prices' captions go by the names with and without "Cap". Where the
// window has no such control yet, a stand-in of that name takes its place.
TEST(ReportWindow, TheConditionsReadTheEconomyInputsByTheirNames)
{
    TReportWindow f;
    TFQuelvor& w = f.W();
    f.AddTwoSystems();
    // Looks for the plain name first, then for the name with "Cap", for example LblEnergyPrice and
    // then LblEnergyPriceCap. Unit labels skip the second step. A created label is a child of the
    // window, so a search by name finds it and Qt deletes it with the window. The text returned is
    // that of the control found, so the given text counts only for a created one.
    const auto label = [&w](const char* Name, const char* Text) {
        auto* l = w.findChild<QLabel*>(Name);
        if (!l && std::string(Name).find("Unit") == std::string::npos)
            l = w.findChild<QLabel*>(QString(Name) + "Cap");
        if (!l) {
            l = new QLabel(Text, &w);
            l->setObjectName(Name);
        }
        return l->text().toStdString();
    };
    // The same search for an input field, with no second name to try. The value expected in the
    // report is again what the control holds, not the literal passed in.
    const auto edit = [&w](const char* Name, const char* Text) {
        auto* e = w.findChild<QLineEdit*>(Name);
        if (!e) {
            e = new QLineEdit(Text, &w);
            e->setObjectName(Name);
        }
        return e->text().toStdString();
    };
    struct TRow {
        std::string Caption, Value, Unit;
    };
    const TRow electricity = {label("LblEnergyPrice", "Expected average electricity cost:"),
                              edit("EditEnergyPrice", "0.210"), label("LblEnergyPriceUnit", "EUR/kWh")};
    const TRow solid = {label("LblEnergyPriceSolid", "Expected average solid fuel cost:"),
                        edit("EditEnergyPriceSolid", "0.055"), label("LblEnergyPriceSolidUnit", "EUR/kWh")};
    const TRow gas = {label("LblCO2CostsGas", "CO2e emissions, gas:"), edit("EditCO2CostsGas", "0.201"),
                      label("LblCO2CostsGasUnit", "kg/kWh")};
    const TRow co2 = {label("LblCO2Costs", ""), edit("EditCO2Emission", ""), label("LblCO2CostsUnit", "")};
    QTest::mouseClick(w.BtnUpdateReport, Qt::LeftButton);
    const int pages = f.Report().PageCount();
    // The loop does not stop at the first hit, so each variable ends up with the last page that
    // carries the heading, or with -1 if none does.
    int lcc = -1, emissions = -1;
    for (int p = 0; p < pages; ++p) {
        if (f.HasText(p, "Life cycle costs"))
            lcc = p;
        if (f.HasText(p, "CO2 Emissions"))
            emissions = p;
    }
    // At least 1 rejects both a missing chapter, which is -1, and a hit on the title page. The
    // next check then requires the emissions to start on a later page than the costs.
    ASSERT_GE(lcc, 1);
    ASSERT_GT(emissions, lcc);
    // The conditions follow their chapter's views, on the same or the next page.
    const auto shown = [&](int From, const TRow& Row) {
        for (int p = From; p < std::min(pages, From + 3); ++p)
            if (f.HasText(p, Row.Caption) && f.HasText(p, Row.Value) && f.HasText(p, Row.Unit))
                return true;
        return false;
    };
    EXPECT_FALSE(electricity.Caption.empty());
    for (const TRow& row : {electricity, solid})
        EXPECT_TRUE(shown(lcc, row)) << row.Caption;
    for (const TRow& row : {co2, gas})
        EXPECT_TRUE(shown(emissions, row)) << row.Caption;
    bool gwp = false;
    // Both texts have to stand on one page, which may be any page from the emissions chapter to
    // the end.
    for (int p = emissions; p < pages; ++p)
        gwp = gwp || (f.HasText(p, "CO2e emissions, refrigerants") && f.HasText(p, "GWP100"));
    EXPECT_TRUE(gwp);
    EXPECT_TRUE(f.Recorder.Messages.empty());
}

// The report of the sample project, as a user makes it: open, Calculate,
// the identification typed on the report tab, "Update report", then the
// preview's PDF button (answering No to "Update report?" keeps the pages
// shown). Every page of the PDF is rendered by pdftoppm for a look; the
// PDF stays beside the pictures.
// The PNG entries of a package, by name (or the one entry named Only).
std::map<std::string, std::string> PngEntries(const fs::path& File, const std::string& Only = {})
{
    std::map<std::string, std::string> pngs;
    unzFile zip = unzOpen64(File.string().c_str());
    // An EXPECT with a return of its own, because gtest's ASSERT macros cannot be used in a
    // function that returns a value. The caller then gets an empty map.
    EXPECT_NE(zip, nullptr) << File;
    if (zip == nullptr)
        return pngs;
    // The loop ends on any code other than UNZ_OK, which includes the normal end of the entry
    // list.
    for (int rc = unzGoToFirstFile(zip); rc == UNZ_OK; rc = unzGoToNextFile(zip)) {
        unz_file_info64 info{};
        char name[512] = {};
        unzGetCurrentFileInfo64(zip, &info, name, sizeof name, nullptr, 0, nullptr, 0);
        // With Only given, the name must be equal and the extension does not matter, which is how
        // the XML parts are fetched. An entry that does not exist leaves the map empty, and
        // callers that index it with [] then get an empty string.
        if (Only.empty() ? !std::string(name).ends_with(".png") : Only != name)
            continue;
        // The buffer is sized from the entry's directory record, so a single read must deliver
        // exactly that many bytes. Fewer bytes or a negative error code fail the check.
        std::string data(info.uncompressed_size, '\0');
        EXPECT_EQ(unzOpenCurrentFile(zip), UNZ_OK);
        EXPECT_EQ(unzReadCurrentFile(zip, data.data(), static_cast<unsigned>(data.size())),
                  static_cast<int>(data.size()));
        // When an entry has been read to its end, closing it also compares the checksum, so
        // damaged data is noticed here and not in the read.
        EXPECT_EQ(unzCloseCurrentFile(zip), UNZ_OK) << name;
        pngs[name] = std::move(data);
    }
    unzClose(zip);
    return pngs;
}

// Every cell of a workbook whose text has several lines wraps, and its row
// is as tall as its lines (15 pt each), so no line runs into the row below.
void ExpectMultiLineCellsWrapInRowsOfTheirHeight(const fs::path& File)
{
    const std::string strings = PngEntries(File, "xl/sharedStrings.xml")["xl/sharedStrings.xml"];
    // Indexed like the shared string table, because cells name their text by its position there.
    // This relies on each table entry being a plain si with one t; an entry of another form would
    // shift those behind it.
    std::vector<int> lines;
    const std::regex item("<si><t[^>]*>([^<]*)</t></si>");
    for (auto it = std::sregex_iterator(strings.begin(), strings.end(), item); it != std::sregex_iterator(); ++it) {
        const std::string text = (*it)[1];
        // A text with two line breaks gives 1 + 2 = 3 lines, and one without a break gives 1.
        lines.push_back(1 + static_cast<int>(std::count(text.begin(), text.end(), '\n')));
    }
    const std::string styles = PngEntries(File, "xl/styles.xml")["xl/styles.xml"];
    std::vector<bool> wraps;
    const std::regex xf("<xf [^>]*?(/>|>.*?</xf>)");
    // A cell's s attribute counts the xf records inside cellXfs. The styles part can hold xf
    // records in cellStyleXfs before it, and counting those as well would shift every index.
    const std::string cellXfs = styles.substr(styles.find("<cellXfs"));
    for (auto it = std::sregex_iterator(cellXfs.begin(), cellXfs.end(), xf); it != std::sregex_iterator(); ++it)
        wraps.push_back(it->str().find("wrapText=\"1\"") != std::string::npos);
    int checked = 0;
    const std::regex row("<row r=\"([0-9]+)\"([^>]*)>(.*?)</row>");
    // Matches only cells whose value is a shared string, t="s". The first group is the style
    // index, which may be missing, and the second is the index into lines. Numbers and empty cells
    // are passed over.
    const std::regex cell("<c r=\"[A-Z]+[0-9]+\"(?: s=\"([0-9]+)\")? t=\"s\"><v>([0-9]+)</v></c>");
    // Sheets are numbered from 1 without an upper limit. The first number without a part gives an
    // empty string and ends the loop.
    for (int sheet = 1;; ++sheet) {
        const std::string part = "xl/worksheets/sheet" + std::to_string(sheet) + ".xml";
        const std::string xml = PngEntries(File, part)[part];
        if (xml.empty())
            break;
        for (auto r = std::sregex_iterator(xml.begin(), xml.end(), row); r != std::sregex_iterator(); ++r) {
            const std::string attributes = (*r)[2];
            const std::string cells = (*r)[3];
            const std::size_t ht = attributes.find("ht=\"");
            // A row without an ht attribute is taken as 15 pt high. For ht="45" the conversion
            // starts behind the opening quote and stops at the closing one, giving 45.
            const double height = ht == std::string::npos ? 15.0 : std::stod(attributes.substr(ht + 4));
            for (auto c = std::sregex_iterator(cells.begin(), cells.end(), cell); c != std::sregex_iterator(); ++c) {
                const int n = lines.at(static_cast<std::size_t>(std::stoi((*c)[2])));
                if (n < 2)
                    continue;
                ++checked;
                // Three lines need at least 45 pt. The small allowance keeps a height written as a
                // rounded decimal from failing by a hair.
                EXPECT_GE(height, 15.0 * n - 1e-9) << part << " row " << (*r)[1];
                // A cell without a style index names no xf record to look up, so the check stops
                // here before the empty group would be converted to a number.
                ASSERT_TRUE((*c)[1].matched) << part << " row " << (*r)[1];
                EXPECT_TRUE(wraps.at(static_cast<std::size_t>(std::stoi((*c)[1])))) << part << " row " << (*r)[1];
            }
        }
    }
    // Without this a workbook that has no multi-line cell, or whose XML no longer fits the
    // patterns, would pass with nothing examined.
    EXPECT_GT(checked, 0);
}

// The spreadsheet exports carry the report's pictures (the system diagrams
// of the introduction, the life-cycle cost and CO2 charts, ...) as PNG
// files of their own, chosen from the preview's Export menu as a user
// chooses them; each picture comes out with its own pixels.
TEST(ReportWindow, TheSpreadsheetExportsCarryTheReportsPictures)
{
    TReportWindow f;
    TFQuelvor& w = f.W();
    f.AddTwoSystems();
    w.resize(1100, 760);
    w.show();
    // The export is chosen through a real popup menu, so the window has to be on screen before the
    // button is clicked.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    w.PCMain->setCurrentWidget(w.TSReport);
    QTest::mouseClick(w.BtnUpdateReport, Qt::LeftButton);
    std::vector<QImage> pictures;
    // Null pictures are skipped, as they have no pixels to compare. The others are brought to
    // ARGB32, the format the exported files are converted to below, so that the comparison is
    // decided by the pixels.
    for (int p = 0; p < f.Report().PageCount(); ++p)
        for (const TvbkPlacedObject& o : f.Report().PlacedObjects(p))
            if (const auto* picture = dynamic_cast<const TvbkPictureView*>(o.Object))
                if (!picture->Picture.isNull())
                    pictures.push_back(picture->Picture.convertToFormat(QImage::Format_ARGB32));
    ASSERT_GE(pictures.size(), 2u);

    auto* exportButton = w.FPreview->findChild<QToolButton*>("BtnExport");
    ASSERT_NE(exportButton, nullptr);
    const testsupport::TempDir tmp;
    for (const auto& [item, name, folder] :
         {std::tuple<const char*, const char*, const char*>{"Excel table (OOXML)...", "report.xlsx", "xl/media/"},
          {"Open Document Spreadsheet...", "report.ods", "Pictures/"}}) {
        SCOPED_TRACE(name);
        const fs::path file = tmp.path() / name;
        f.Dialogs.Answers.push_back(file.string());
        // No to "Update report?" keeps the pages from which the pictures were just collected.
        f.Recorder.Answers = {TvbkMsgAnswer::maNo};
        bool chosen = false;
        // Set up before the click, because the open menu holds the click until it is closed. The
        // callback runs meanwhile, finds the menu as the active popup and picks the entry with the
        // keyboard.
        QTimer::singleShot(0, [&, item = QString::fromLatin1(item)] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (menu == nullptr)
                return;
            for (QAction* action : menu->actions())
                if (action->text() == item) {
                    menu->setActiveAction(action);
                    chosen = true;
                    QTest::keyClick(menu, Qt::Key_Return);
                    return;
                }
            // If the entry is missing the menu is still closed, so that the click returns and the
            // test fails at the check of chosen instead of hanging.
            menu->close();
        });
        QTest::mouseClick(exportButton, Qt::LeftButton);
        ASSERT_TRUE(chosen);
        ASSERT_TRUE(fs::exists(file));
        const std::map<std::string, std::string> pngs = PngEntries(file);
        ASSERT_EQ(pngs.size(), pictures.size());
        // A picture is used up by the first file equal to it, so two identical pictures need two
        // files. Matching goes by pixels because the map is sorted by name, where image10.png
        // comes before image2.png.
        std::vector<bool> found(pictures.size(), false);
        int index = 0;
        for (const auto& [entry, bytes] : pngs) {
            EXPECT_EQ(entry.rfind(folder, 0), 0u) << entry;
            const QImage image =
                QImage::fromData(QByteArray::fromStdString(bytes), "PNG").convertToFormat(QImage::Format_ARGB32);
            ASSERT_FALSE(image.isNull()) << entry;
            for (std::size_t i = 0; i < pictures.size(); ++i)
                if (!found[i] && image == pictures[i]) {
                    found[i] = true;
                    break;
                }
            image.save(QString::fromStdString(
                (testsupport::BuildDir() / "screenshots" /
                 ("ReportWindow.TheSpreadsheetExportsCarryTheReportsPictures-" + std::string(name) + "-" +
                  std::to_string(++index) + ".png"))
                    .string()));
        }
        EXPECT_EQ(std::count(found.begin(), found.end(), true), static_cast<long>(pictures.size()));
        // The row check reads parts under xl/, which an OpenDocument file does not have.
        if (std::string(name) == "report.xlsx")
            ExpectMultiLineCellsWrapInRowsOfTheirHeight(file);
    }

    // The Word document's title keeps the title page's 32 pt (64 half points).
    const fs::path docx = tmp.path() / "report.docx";
    f.Dialogs.Answers.push_back(docx.string());
    f.Recorder.Answers = {TvbkMsgAnswer::maNo};
    // No flag is kept this time: if the entry is not found, no document is written and the check
    // for the file fails.
    QTimer::singleShot(0, [&] {
        if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
            for (QAction* action : menu->actions())
                if (action->text() == "Word document (OOXML)...") {
                    menu->setActiveAction(action);
                    QTest::keyClick(menu, Qt::Key_Return);
                    return;
                }
            menu->close();
        }
    });
    QTest::mouseClick(exportButton, Qt::LeftButton);
    ASSERT_TRUE(fs::exists(docx));
    const std::string document = PngEntries(docx, "word/document.xml")["word/document.xml"];
    const std::size_t title = document.find(">Quelvor report</w:t>");
    ASSERT_NE(title, std::string::npos);
    // Searching backwards from the title finds the start of the run that holds it. The size is
    // then looked for only between that start and the title, so a 64 in another run does not
    // count.
    const std::size_t run = document.rfind("<w:r>", title);
    ASSERT_NE(run, std::string::npos);
    EXPECT_NE(document.substr(run, title - run).find("<w:sz w:val=\"64\"/>"), std::string::npos)
        << document.substr(run, title - run);
    EXPECT_TRUE(f.Recorder.Texts(TvbkMsgKind::mkError).empty());
}

// The report's plot list has its caption.
TEST(ReportWindow, ThePlotListIsCaptioned)
{
    TReportWindow f;
    TFQuelvor& w = f.W();
    auto* caption = w.findChild<QLabel*>("LblPlotsToInclude");
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(caption->text().toStdString(), "Plots to include:");
    // The buddy link ties the label to the list, and the shared parent keeps both in the same
    // container, so they are shown and hidden together.
    EXPECT_EQ(caption->buddy(), w.CBPlotsToInclude);
    EXPECT_EQ(caption->parentWidget(), w.CBPlotsToInclude->parentWidget());
}

// The run, the plot and the typed texts are entered through the window's own controls, so the
// report is checked together with the path a user takes to it.
TEST(ReportWindow, TheSampleProjectAfterARealRun)
{
    TReportWindow f;
    TFQuelvor& w = f.W();
    f.Dialogs.Answers.push_back(SampleProject());
    w.FileOpenProjectCmd->trigger();
    ASSERT_EQ(w.PCSystems->count(), 2);
    w.PCMain->setCurrentWidget(w.TSCalculate);
    w.resize(1100, 760);
    w.show();
    QTest::mouseClick(w.BtnCalculate, Qt::LeftButton);
    // The calculation must be over when the click returns; the test does not wait for it.
    ASSERT_FALSE(w.CalculationRunning());
    ASSERT_TRUE(f.Recorder.Texts(TvbkMsgKind::mkError).empty());
    // One report plot of the run's first two curves.
    TvbkChart& curves = *w.FPlotResultsChart->ChartCurves;
    ASSERT_GT(curves.SeriesCount(), 2);
    // Indices 1 and 2 are switched on and all others off, index 0 included. This is why more than
    // two series are required above.
    for (int i = 0; i < curves.SeriesCount(); ++i)
        curves.Series(i)->SetActive(i == 1 || i == 2);
    QTest::mouseClick(w.FPlotResultsChart->BtnAddPlotToReport, Qt::LeftButton);
    ASSERT_EQ(w.CBPlotsToInclude->count(), 1);
    w.PCMain->setCurrentWidget(w.TSReport);
    w.EditCustomer->setFocus();
    QTest::keyClicks(w.EditCustomer, "Fresh Foods");
    w.MemoCreatedBy->clear();
    w.MemoCreatedBy->setFocus();
    QTest::keyClicks(w.MemoCreatedBy, "Anna Berg");
    // Return splits the memo into two lines. The title page is later searched for each as a text
    // of its own, so the lines must be drawn as separate memos.
    QTest::keyClick(w.MemoCreatedBy, Qt::Key_Return);
    QTest::keyClicks(w.MemoCreatedBy, "Cold Works Ltd.");
    w.MemoComments->setFocus();
    QTest::keyClicks(w.MemoComments, "Checked against the site survey.");
    QTest::mouseClick(w.BtnUpdateReport, Qt::LeftButton);
    const int pages = f.Report().PageCount();
    ASSERT_GE(pages, 6);
    // The title page without header or page number, the others with it;
    // the energy graph, the month table and the overview on landscape pages.
    for (const char* text : {"Quelvor report", "Example supermarket", "Fresh Foods", "Anna Berg",
                             "Cold Works Ltd.", "Created by"})
        EXPECT_TRUE(f.HasText(0, text)) << text;
    EXPECT_FALSE(f.HasText(0, "Page 1/" + std::to_string(pages)));
    // The title page is counted though it shows no number: index 1 is expected to read "Page 2/"
    // followed by the total.
    for (int p = 1; p < pages; ++p)
        EXPECT_TRUE(f.HasText(p, "Page " + std::to_string(p + 1) + "/" + std::to_string(pages))) << p;
    // Gives the first page with the heading, or -1. The order checks below compare these indices,
    // so each heading is first required to exist.
    const auto pageOf = [&](const std::string& Heading) {
        for (int p = 0; p < pages; ++p)
            if (f.HasText(p, Heading))
                return p;
        return -1;
    };
    for (const char* heading : {"Energy consumption graph", "Energy consumption table", "Systems overview"}) {
        const int p = pageOf(heading);
        ASSERT_GE(p, 0) << heading;
        EXPECT_EQ(f.Report().Pages(p).Orientation(), poLandscape) << heading;
    }
    for (const char* heading :
         {"Introduction", "Summary", "Life cycle costs", "CO2 Emissions", "Plots", "Comments"}) {
        const int p = pageOf(heading);
        ASSERT_GE(p, 0) << heading;
        EXPECT_EQ(f.Report().Pages(p).Orientation(), poPortrait) << heading;
    }
    EXPECT_LT(pageOf("Life cycle costs"), pageOf("CO2 Emissions"));
    EXPECT_LT(pageOf("CO2 Emissions"), pageOf("Plots"));
    EXPECT_LT(pageOf("Plots"), pageOf("Systems overview"));
    EXPECT_EQ(f.Pictures(pageOf("Plots")), 1);
    EXPECT_TRUE(f.HasText(pageOf("Comments"), "Checked against the site survey."));
    // Each system's diagram follows its type in the introduction.
    EXPECT_GE(f.Pictures(pageOf("Introduction")), 2);
    EXPECT_FALSE(f.HasText(pageOf("Introduction"), NotCalculated));

    const testsupport::TempDir tmp;
    const fs::path pdf = tmp.path() / "sample.pdf";
    f.Dialogs.Answers.push_back(pdf.string());
    f.Recorder.Answers = {TvbkMsgAnswer::maNo};
    auto* pdfButton = w.FPreview->findChild<QPushButton*>("BtnPDF");
    ASSERT_NE(pdfButton, nullptr);
    QTest::mouseClick(pdfButton, Qt::LeftButton);
    EXPECT_EQ(f.Recorder.Texts(TvbkMsgKind::mkConfirmation), (std::vector<std::string>{"Update report?"}));
    ASSERT_TRUE(fs::exists(pdf));
    EXPECT_EQ(f.Report().PageCount(), pages);
    QProcess render;
    render.start("pdftoppm", {"-r", "50", "-png", QString::fromStdString(pdf.string()),
                              QString::fromStdString((tmp.path() / "page").string())});
    // Also false when pdftoppm cannot be started, so the program must be on the path. The limit is
    // two minutes.
    ASSERT_TRUE(render.waitForFinished(120000));
    ASSERT_EQ(render.exitCode(), 0) << render.readAllStandardError().toStdString();
    QStringList files =
        QDir(QString::fromStdString(tmp.path().string())).entryList({"page-*.png"}, QDir::Files);
    // Shorter names go first, so page-2.png comes before page-10.png even if the numbers are not
    // padded with zeros.
    std::sort(files.begin(), files.end(), [](const QString& A, const QString& B) {
        return A.size() != B.size() ? A.size() < B.size() : A < B;
    });
    ASSERT_EQ(files.size(), pages);
    std::vector<QImage> images;
    for (const QString& name : files)
        images.emplace_back(QString::fromStdString(tmp.path().string()) + "/" + name);
    const std::vector<fs::path> shots = reportlook::SavePages(images, "pdftoppm");
    ASSERT_FALSE(shots.empty());
    fs::path kept = shots.front().parent_path() / "ReportWindow.TheSampleProjectAfterARealRun.pdf";
    // The temporary folder goes away with tmp, so the PDF is copied out. Overwriting lets a
    // repeated run replace the copy of the run before.
    fs::copy_file(pdf, kept, fs::copy_options::overwrite_existing);
}

}  // namespace
