// The report preview frame driven by real keys, clicks and wheel events:
// the zoom box, zooming in and out, page navigation, the commands that ask
// for an update first, the export menu, exports to PDF, XLSX and ODT read
// back, a failing export, and screenshots of a five-page report.
#include "../ui/plot/PlotTestSupport.h"
#include "CvbkChart.h"
#include "CvbkGrids.h"
#include "FReportPreview.h"
#include "PdfTestSupport.h"
#include "QtTestSupport.h"
#include "ReportTestSupport.h"
#include "ScopedReadOnlyFolder.h"
#include "TestMessageRecorder.h"
#include "TestSupport.h"
#include "UvbkPlatformFileDialogs.h"
#include "UvbkPlatformPrintDialogs.h"
#include "UvbkReportPreview.h"
#include "UvbkSpreadsheetAutomation.h"
#include "XlsxReadBack.h"
#include "vbkReporting.CReportContent.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QDialogButtonBox>
#include <QImage>
#include <QTimer>
#include <QFileDialog>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>
#include <QWheelEvent>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// The file dialog answers with a chosen name (empty: cancelled).
class TFileAnswer : public TvbkFileDialogRunner {
public:
    // While this is empty, Run answers like a pressed Cancel and leaves the dialog's own FileName
    // untouched.
    std::string FileName;
    int Runs = 0;
    // Where the dialog notes that it opened.
    std::vector<std::string>* Log = nullptr;
    // Counts and logs before it looks at the name, so cancelled dialogs are recorded too and their
    // place among the other log entries can be checked.
    bool Run(TvbkOpenDialog& ADialog) override
    {
        ++Runs;
        if (Log != nullptr) {
            Log->push_back("dialog");
        }
        if (FileName.empty()) {
            return false;
        }
        ADialog.FileName = FileName;
        return true;
    }
};

// Installs the answer for the lifetime of the scope and puts the previous runner back at its end.
// The runner is held by address, so the answer has to be declared before the scope in order to
// outlive it.
class TScopedFileAnswer {
public:
    explicit TScopedFileAnswer(TFileAnswer& A) : FBefore(vbkSetFileDialogRunner(&A)) {}
    ~TScopedFileAnswer() { vbkSetFileDialogRunner(FBefore); }

private:
    // Not owned, just remembered for the destructor.
    TvbkFileDialogRunner* FBefore;
};

// The print dialog refused: nothing is printed.
class TNoPrint : public TvbkSystemDialogs {
public:
    int Asked = 0;
    std::vector<std::string>* Log = nullptr;
    // Returning false is the user's refusal, so a test can check that the dialog was reached
    // without sending anything to a printer. The copies argument stays as it came.
    bool ExecutePrint(QWidget*, std::int32_t&) override
    {
        ++Asked;
        if (Log != nullptr) {
            Log->push_back("print dialog");
        }
        return false;
    }
};

// Records what would be opened.
struct TOpened {
    // The opener captures this object's address and stays installed until the destructor, so a
    // TOpened must not be copied or moved. It returns true to report each file as opened, although
    // no program is started.
    TOpened()
        : FBefore(vbkSetDocumentOpener([this](const std::filesystem::path& File) {
              Files.push_back(File);
              return true;
          }))
    {
    }
    ~TOpened() { vbkSetDocumentOpener(FBefore); }
    // Declared before FBefore on purpose: members are built in this order, so the list exists by
    // the time the FBefore initialiser installs the opener that writes to it.
    std::vector<std::filesystem::path> Files;

private:
    TvbkDocumentOpener FBefore;
};

// Differs from the PDF filter just in its two names. FillExportMenu is expected to leave it out,
// while TOtherExport, made the same way, gets an item.
class TMailExport : public TvbkPDFExport {
public:
    std::string ClassName() const override { return "TfrxMailExport"; }
    std::string Description() const override { return "E-mail"; }
};

// The counterpart of the mail filter: it too derives from the PDF filter, so being a kind of PDF
// export must not be enough to be left out of the menu.
class TOtherExport : public TvbkPDFExport {
public:
    std::string ClassName() const override { return "TOtherExport"; }
    std::string Description() const override { return "Other format"; }
};

struct TFrameFixture {
    // Key presses and focus checks need an active window, so the fixture waits for it before any
    // test goes on. EXPECT is used because ASSERT cannot stand in a constructor.
    TFrameFixture()
    {
        frame.resize(900, 700);
        frame.show();
        frame.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&frame));
        // The box belongs to the frame. The pointer stays null if no combo box has this object
        // name.
        box = frame.findChild<QComboBox*>(QStringLiteral("CBZoomPct"));
    }
    // Replaces the report by Pages pages with one memo each. ShowReport comes last, after the
    // report is complete, so that the preview and the page label take in all the pages.
    void FillReport(int Pages)
    {
        TvbkReport& report = frame.Report();
        report.Clear();
        for (int i = 0; i < Pages; ++i) {
            TvbkMemoView& memo = report.AddPage().AddMemo();
            memo.SetBounds(10, 10, 300, 30);
            memo.Text = "Page " + std::to_string(i + 1);
        }
        frame.ShowReport();
    }
    // Types Text into the zoom box and leaves it with Tab.
    void TypeZoom(const QString& Text)
    {
        // The whole old text is selected first so that the typed text replaces it instead of being
        // added to it. The zoom is applied when the focus leaves the box, hence the Tab.
        box->lineEdit()->setFocus();
        box->lineEdit()->selectAll();
        QTest::keyClicks(box->lineEdit(), Text);
        QTest::keyClick(box->lineEdit(), Qt::Key_Tab);
    }
    TFrameReportPreview frame;
    QComboBox* box = nullptr;
};

}  // namespace

TEST(ReportPreview, ControlsOfTheFrame)
{
    TFrameFixture f;
    // The controls are looked up by object name here and in the other tests, so renaming one in
    // the frame breaks them.
    for (const char* name : {"BtnPrint", "BtnPDF", "BtnExport", "BtnFirst", "BtnPrev", "BtnNext", "BtnLast",
                             "BtnZoomOut", "CBZoomPct", "BtnZoomIn", "LblPage", "PBBuildProgress", "frxPreview"}) {
        EXPECT_NE(f.frame.findChild<QWidget*>(QString::fromLatin1(name)), nullptr) << name;
    }
    EXPECT_EQ(f.frame.findChild<QWidget*>(QStringLiteral("PanelTop"))->height(), 36);
    // isHidden asks whether the bar itself was hidden, so the check does not depend on the state
    // of its parents.
    EXPECT_TRUE(f.frame.PBBuildProgress()->isHidden());
    // The order of the items matters as well as their number: zooming in and out moves one item
    // along this list, and index 7 is used elsewhere as "Whole page".
    ASSERT_EQ(f.box->count(), 8);
    const QStringList items = {"25%", "50%", "75%", "100%", "150%", "200%", "Page width", "Whole page"};
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(f.box->itemText(i), items[i]);
    }
    EXPECT_EQ(f.box->currentIndex(), 3);
    EXPECT_EQ(f.frame.findChild<QPushButton*>(QStringLiteral("BtnPrint"))->text(), QStringLiteral("Print"));
}

TEST(ReportPreview, ZoomBoxByKeys)
{
    TFrameFixture f;
    f.FillReport(3);
    TvbkReportPreview& preview = f.frame.Preview();

    // Only the digits count: "12,5 %" leaves 125, so the zoom is 1.25 and not 0.125. The box then
    // shows the text in its normal form.
    f.TypeZoom(QStringLiteral("12,5 %"));
    EXPECT_DOUBLE_EQ(preview.Zoom(), 1.25);
    EXPECT_EQ(f.box->currentText(), QStringLiteral("125%"));

    // Without a digit the zoom falls back to 100 % instead of keeping the 125 % set before.
    f.TypeZoom(QStringLiteral("abc"));
    EXPECT_DOUBLE_EQ(preview.Zoom(), 1.0);
    EXPECT_EQ(f.box->currentText(), QStringLiteral("100%"));

    // From a typed 110: zoom out applies 100 %, zoom in 150 %.
    auto* zoomOut = f.frame.findChild<QToolButton*>(QStringLiteral("BtnZoomOut"));
    auto* zoomIn = f.frame.findChild<QToolButton*>(QStringLiteral("BtnZoomIn"));
    // 110 is not in the list, so the buttons have to look for its neighbours: 100 below and 150
    // above.
    f.TypeZoom(QStringLiteral("110"));
    EXPECT_DOUBLE_EQ(preview.Zoom(), 1.1);
    QTest::mouseClick(zoomOut, Qt::LeftButton);
    EXPECT_EQ(f.box->currentText(), QStringLiteral("100%"));
    EXPECT_DOUBLE_EQ(preview.Zoom(), 1.0);
    // Typed again because the zoom out before has moved the box to 100 %.
    f.TypeZoom(QStringLiteral("110"));
    QTest::mouseClick(zoomIn, Qt::LeftButton);
    EXPECT_EQ(f.box->currentText(), QStringLiteral("150%"));
    EXPECT_DOUBLE_EQ(preview.Zoom(), 1.5);

    // "200%" is followed by "Page width"; zoom in on "Whole page" and
    // zoom out on "25%" change nothing.
    QTest::mouseClick(zoomIn, Qt::LeftButton);
    EXPECT_EQ(f.box->currentText(), QStringLiteral("200%"));
    QTest::mouseClick(zoomIn, Qt::LeftButton);
    EXPECT_EQ(f.box->currentText(), QStringLiteral("Page width"));
    EXPECT_EQ(preview.ZoomMode(), zmPageWidth);
    QTest::mouseClick(zoomIn, Qt::LeftButton);
    EXPECT_EQ(f.box->currentText(), QStringLiteral("Whole page"));
    EXPECT_EQ(preview.ZoomMode(), zmWholePage);
    // This zoom depends on the size of the window, so it is compared with its own earlier value
    // and not with a fixed number.
    const double whole = preview.Zoom();
    QTest::mouseClick(zoomIn, Qt::LeftButton);
    EXPECT_EQ(f.box->currentText(), QStringLiteral("Whole page"));
    EXPECT_DOUBLE_EQ(preview.Zoom(), whole);
    // Seven steps lead from the last of the eight items, index 7, to the first, "25%"; the click
    // after the loop is the one that must do nothing.
    for (int i = 0; i < 7; ++i) {
        QTest::mouseClick(zoomOut, Qt::LeftButton);
    }
    EXPECT_EQ(f.box->currentText(), QStringLiteral("25%"));
    EXPECT_DOUBLE_EQ(preview.Zoom(), 0.25);
    QTest::mouseClick(zoomOut, Qt::LeftButton);
    EXPECT_EQ(f.box->currentText(), QStringLiteral("25%"));
    EXPECT_DOUBLE_EQ(preview.Zoom(), 0.25);

    // Enter ends the typing: the focus moves on.
    f.box->lineEdit()->setFocus();
    // Without this the checks after Return could pass simply because the focus was never in the
    // box.
    ASSERT_TRUE(f.box->lineEdit()->hasFocus());
    QTest::keyClick(f.box->lineEdit(), Qt::Key_Return);
    EXPECT_FALSE(f.box->lineEdit()->hasFocus());
    // The line edit is a child of the box, so the focus could have moved just from one to the
    // other; both have to be without it.
    EXPECT_FALSE(f.box->hasFocus());
}

TEST(ReportPreview, CtrlWheelZoomsAndTheBoxFollows)
{
    TFrameFixture f;
    f.FillReport(3);
    TvbkReportPreview& preview = f.frame.Preview();
    QWidget* viewport = preview.viewport();
    const QPointF at(100, 100);
    // An angle of 120 is one notch of the wheel. With Ctrl each notch adds 0.1 to the zoom, and
    // the box can show 110 % although its list has no such item.
    QWheelEvent wheel(at, viewport->mapToGlobal(at), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::ControlModifier,
                      Qt::NoScrollPhase, false);
    // Sent to the viewport because that is the widget of a scroll area that receives the wheel.
    QApplication::sendEvent(viewport, &wheel);
    EXPECT_NEAR(preview.Zoom(), 1.1, 1e-9);
    EXPECT_EQ(f.box->currentText(), QStringLiteral("110%"));
    // Shown only: the zoom stays what the wheel made it.
    QWheelEvent again(at, viewport->mapToGlobal(at), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::ControlModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(viewport, &again);
    // The step is added, not multiplied: two notches from 1.0 give 1.2, where a factor of 1.1
    // would give 1.21.
    EXPECT_NEAR(preview.Zoom(), 1.2, 1e-9);
    EXPECT_EQ(f.box->currentText(), QStringLiteral("120%"));
    // Without Ctrl the wheel scrolls.
    const int scrolled = preview.verticalScrollBar()->value();
    // A negative angle turns the wheel towards the user, which moves the view down and raises the
    // scroll bar's value.
    QWheelEvent down(at, viewport->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                     Qt::NoScrollPhase, false);
    QApplication::sendEvent(viewport, &down);
    EXPECT_GT(preview.verticalScrollBar()->value(), scrolled);
    EXPECT_NEAR(preview.Zoom(), 1.2, 1e-9);
}

TEST(ReportPreview, PagesAndCommandsAskForAnUpdateFirst)
{
    TFrameFixture f;
    f.FillReport(5);
    auto* label = f.frame.findChild<QLabel*>(QStringLiteral("LblPage"));
    // A newly shown report starts on its first page. The clicks below then go 2, 5, 4 and back to
    // 1.
    EXPECT_EQ(label->text(), QStringLiteral("Page 1 of 5"));
    QTest::mouseClick(f.frame.findChild<QToolButton*>(QStringLiteral("BtnNext")), Qt::LeftButton);
    EXPECT_EQ(label->text(), QStringLiteral("Page 2 of 5"));
    QTest::mouseClick(f.frame.findChild<QToolButton*>(QStringLiteral("BtnLast")), Qt::LeftButton);
    EXPECT_EQ(label->text(), QStringLiteral("Page 5 of 5"));
    QTest::mouseClick(f.frame.findChild<QToolButton*>(QStringLiteral("BtnPrev")), Qt::LeftButton);
    EXPECT_EQ(label->text(), QStringLiteral("Page 4 of 5"));
    QTest::mouseClick(f.frame.findChild<QToolButton*>(QStringLiteral("BtnFirst")), Qt::LeftButton);
    EXPECT_EQ(label->text(), QStringLiteral("Page 1 of 5"));

    // One log for the update request and the dialogs, so that the comparison checks their order
    // and not just that both happened.
    std::vector<std::string> seen;
    f.frame.OnRequestUpdate = [&](QObject* Sender) {
        EXPECT_EQ(Sender, &f.frame);
        seen.push_back("update");
    };
    TNoPrint print;
    print.Log = &seen;
    // The replacement is a local object, so the previous dialogs are put back right after the
    // click.
    TvbkSystemDialogs* before = vbkSetSystemDialogs(&print);
    QTest::mouseClick(f.frame.findChild<QPushButton*>(QStringLiteral("BtnPrint")), Qt::LeftButton);
    vbkSetSystemDialogs(before);
    EXPECT_EQ(print.Asked, 1);
    EXPECT_EQ(seen, (std::vector<std::string>{"update", "print dialog"}));

    TFileAnswer cancel;
    cancel.Log = &seen;
    // Stays in force to the end of the test, so the exports started from the menu below are
    // cancelled too.
    TScopedFileAnswer scope(cancel);
    seen.clear();
    QTest::mouseClick(f.frame.findChild<QPushButton*>(QStringLiteral("BtnPDF")), Qt::LeftButton);
    EXPECT_EQ(seen, (std::vector<std::string>{"update", "dialog"}));
    EXPECT_EQ(cancel.Runs, 1);

    // The menu: every registered filter but the frame's PDF and a mail one.
    TMailExport mail;
    TOtherExport other;
    // Both filters are local objects, which is why they are unregistered again at the end of the
    // test.
    vbkRegisterReportExporter(mail);
    vbkRegisterReportExporter(other);
    // Comes after the two registrations so that the menu is built with both filters known.
    f.frame.FillExportMenu();
    auto* menu = f.frame.findChild<QMenu*>(QStringLiteral("ExportPopup"));
    ASSERT_NE(menu, nullptr);
    QStringList texts;
    for (QAction* action : menu->actions()) {
        texts << action->text();
    }
    // The text of an item is the filter's description with three dots added: "Other format"
    // becomes "Other format...". The order is checked as well.
    EXPECT_EQ(texts, (QStringList{"Excel table (OOXML)...", "Open Document Spreadsheet...", "Open Document Text...",
                                  "Word document (OOXML)...", "PowerPoint presentation (OOXML)...",
                                  "Other format..."}));
    seen.clear();
    // Each of the six items must ask for an update before its own dialog. As the answer is Cancel,
    // no file is written.
    for (QAction* action : menu->actions()) {
        action->trigger();
    }
    std::vector<std::string> expected;
    for (int i = 0; i < 6; ++i) {
        expected.insert(expected.end(), {"update", "dialog"});
    }
    EXPECT_EQ(seen, expected);
    // One run from the PDF button and six from the menu.
    EXPECT_EQ(cancel.Runs, 7);
    vbkUnregisterReportExporter(mail);
    vbkUnregisterReportExporter(other);
    EXPECT_EQ(f.frame.findChild<QToolButton*>(QStringLiteral("BtnExport"))->popupMode(), QToolButton::InstantPopup);
}

TEST(ReportPreview, ExportsReadBackAndOpenAfterExportFollowsTheFilter)
{
    TvbkStringGrid grid;
    reporttest::FillGrid(grid);
    TvbkChart chart;
    reporttest::FillMonthChart(chart);
    TFrameFixture f;
    TReportContent content;
    reporttest::BuildFivePages(content, grid, chart);
    // Only fills the report, reporting its progress to the frame's bar; the preview takes it over
    // in ShowReport.
    content.CreateReport(f.frame.Report(), f.frame.PBBuildProgress());
    f.frame.ShowReport();
    ASSERT_EQ(f.frame.Report().PageCount(), 5);

    testsupport::TempDir dir;
    TOpened opened;
    TFileAnswer answer;
    TScopedFileAnswer scope(answer);
    // Set to the opposite of the filter's value below, so that the frame's true after the export
    // can only have come from the filter.
    f.frame.SetOpenAfterExport(false);

    answer.FileName = (dir.path() / "report.xlsx").string();
    f.frame.XLSXExport().OpenAfterExport = true;
    f.frame.ExportWith(f.frame.XLSXExport());
    EXPECT_TRUE(f.frame.OpenAfterExport());
    // ASSERT, since the next line reads the first entry.
    ASSERT_EQ(opened.Files.size(), 1u);
    EXPECT_EQ(opened.Files[0], std::filesystem::path(answer.FileName));
    // No partial file may be left beside the finished one.
    EXPECT_FALSE(std::filesystem::exists(answer.FileName + ".part"));
    const xlsxtest::Workbook book = xlsxtest::Read(answer.FileName);
    // Each page of the report becomes a sheet of its own.
    ASSERT_EQ(book.Sheets.size(), 5u);
    bool formulaText = false;
    bool shaded = false;
    // All cells are searched because the test does not depend on where the tables end up on the
    // sheets.
    for (const xlsxtest::Sheet& sheet : book.Sheets) {
        for (const auto& [ref, cell] : sheet.Cells) {
            EXPECT_FALSE(cell.HasFormula) << ref;
            // A text that begins with an equals sign has to be stored as a string; as a formula
            // the cell would show 2.
            if (cell.Text == "=1+1") {
                formulaText = cell.IsString;
            }
            if (cell.Text == "System" && book.StyleOf(cell).Fill == "F2F2F2") {
                shaded = true;
            }
        }
    }
    EXPECT_TRUE(formulaText) << "=1+1 stays a string";
    EXPECT_TRUE(shaded);

    answer.FileName = (dir.path() / "report.odt").string();
    // The reverse case: the frame still holds true from the XLSX export, and the filter's false
    // has to replace it. The list of opened files therefore stays at one.
    f.frame.ODTExport().OpenAfterExport = false;
    f.frame.ExportWith(f.frame.ODTExport());
    EXPECT_FALSE(f.frame.OpenAfterExport());
    EXPECT_EQ(opened.Files.size(), 1u);
    // An ODT file is a zip archive whose text is in content.xml. Finding the words there checks
    // the written file itself, not the report in memory.
    TvbkZipArchive odt(answer.FileName);
    const std::string xml = xlsxtest::Entry(odt, "content.xml");
    for (const char* text : {"Yearly results", "Hourly results", "Warnings", "Cooling [kWh]", "System 3", "=1+1",
                             "Warning 40: a load was not met in one hour."}) {
        EXPECT_NE(xml.find(text), std::string::npos) << text;
    }
    // Every page after the first starts a new page of the text: the title
    // page stands alone, as in the report.
    std::size_t breaks = 0;
    for (std::size_t at = xml.find("break-before=\"page\""); at != std::string::npos;
         at = xml.find("break-before=\"page\"", at + 1)) {
        ++breaks;
    }
    // Stated as a minimum, so more page breaks do no harm. The check after it requires the first
    // one to come before "Yearly results", the text that follows the title page.
    EXPECT_GE(breaks, 1u);
    EXPECT_LT(xml.find("break-before=\"page\""), xml.find("Yearly results"));

    answer.FileName = (dir.path() / "report.pdf").string();
    f.frame.ExportWith(f.frame.PDFExport());
    EXPECT_EQ(testsupport::PdfPageTexts(answer.FileName).size(), 5u);
}

// Answers the next Qt save dialog as a user does: sets its "Open after
// export" box by a click where it differs from Tick, types the file name and
// presses Return; a menu open first gets a click on its item Item.
class TDialogUser : public QObject {
public:
    // The name typed (the dialog opens in the current folder).
    std::string FileName;
    bool Tick = false;
    QString Item;
    QString Folder;
    // What the box showed when the dialog came, and its caption.
    bool ShownTicked = false;
    QString Caption;
    QImage Picture;
    int Dialogs = 0;
    TDialogUser()
    {
        // A modal dialog keeps the test waiting inside its click, but its own event loop still
        // fires timers. Polling is thus the way to act on the dialog while it is open.
        FTimer.setInterval(20);
        QObject::connect(&FTimer, &QTimer::timeout, this, [this] { Poll(); });
        FTimer.start();
    }

private:
    void Poll()
    {
        // An open menu is dealt with first. If it has no item with the text Item, the poll does
        // nothing and the menu stays open.
        if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
            for (QAction* action : menu->actions()) {
                if (action->text() == Item) {
                    // Clicked after this poll: the export's dialog runs in
                    // the click, and the poll is not called again inside it.
                    const QPoint at = menu->actionGeometry(action).center();
                    QTimer::singleShot(0, menu, [menu, at] { QTest::mouseClick(menu, Qt::LeftButton, {}, at); });
                    return;
                }
            }
            return;
        }
        // A dialog that is not yet visible is left for a later poll, as typing into it needs the
        // focus.
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (dialog == nullptr || !dialog->isVisible()) {
            return;
        }
        auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        // The first poll that sees the dialog fills it in; later ones come here and only wait for
        // the save button.
        if (dialog == FLast) {
            // Save, clicked once the dialog has looked the typed name up
            // (in the background) and enabled it.
            auto* buttons = dialog->findChild<QDialogButtonBox*>();
            QAbstractButton* save = nullptr;
            for (QAbstractButton* button : buttons != nullptr ? buttons->buttons() : QList<QAbstractButton*>()) {
                // Found by its role and not by its text, which may depend on the language.
                if (buttons->buttonRole(button) == QDialogButtonBox::AcceptRole) {
                    save = button;
                }
            }
            // FSaved limits this to one click, even if a later poll still finds the dialog. It is
            // not reset, so one TDialogUser can save just one dialog.
            if (!FSaved && save != nullptr && save->isEnabled()) {
                FSaved = true;
                QTest::mouseClick(save, Qt::LeftButton);
            }
            return;
        }
        FLast = dialog;
        ++Dialogs;
        auto* box = dialog->findChild<QCheckBox*>(QStringLiteral("CBDialogOption"));
        // Closes a dialog that lacks the expected controls, since otherwise the test would wait
        // for ever. Caption then stays empty, which makes the test's check of it fail.
        if (box == nullptr || name == nullptr) {
            dialog->reject();
            return;
        }
        // Read before the click below, so it tells what the dialog offered by itself.
        ShownTicked = box->isChecked();
        Caption = box->text();
        Folder = dialog->directory().absolutePath();
        if (box->isChecked() != Tick) {
            // Clicked near the left edge, where the check mark is: a click in the middle of a wide
            // box can miss both the mark and the text.
            QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2));
        }
        // Taken after the box has its wanted state but before the name is typed.
        Picture = dialog->grab().toImage();
        // The name typed, without the completion list, whose pop-up would
        // take the clicks meant for the dialog.
        name->setCompleter(nullptr);
        name->setFocus();
        // Selecting all lets the typed name replace one the dialog may have suggested.
        name->selectAll();
        QTest::keyClicks(name, QString::fromStdString(FileName));
    }
    bool FSaved = false;
    QTimer FTimer;
    QFileDialog* FLast = nullptr;
};

// "Open after export", ticked or not in the export's own file dialog, opens
// the exported file with the desktop's program only when ticked; the box
// shows the filter's last choice, and the PDF's is ticked at first.
TEST(ReportPreview, TheExportDialogsOpenAfterExportBoxDecidesWhetherTheFileIsOpened)
{
    TFrameFixture f;
    f.FillReport(2);
    testsupport::TempDir dir;
    TOpened opened;
    // Without a runner in place the real dialog opens, which TDialogUser then works.
    TvbkFileDialogRunner* before = vbkSetFileDialogRunner(nullptr);
    // The dialogs open in the current folder: the test's own.
    const QString cwd = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(QString::fromStdString(dir.path().string())));
    auto* exportButton = f.frame.findChild<QToolButton*>(QStringLiteral("BtnExport"));
    auto* pdfButton = f.frame.findChild<QPushButton*>(QStringLiteral("BtnPDF"));
    struct TStep {
        const char* Item;  // nullptr: the PDF button
        const char* File;
        bool ShownTicked;
        bool Tick;
    };
    // The steps depend on their order, because each filter remembers its own choice. The XLSX box
    // goes from unticked to ticked and back as the steps before left it; the PDF box starts
    // ticked, and the ODT box starts unticked although other filters were ticked before.
    const std::vector<TStep> steps = {
        {"Excel table (OOXML)...", "ticked.xlsx", false, true},
        {"Excel table (OOXML)...", "unticked.xlsx", true, false},
        {"Excel table (OOXML)...", "again.xlsx", false, false},
        {nullptr, "report.pdf", true, true},
        {nullptr, "unticked.pdf", true, false},
        {"Open Document Text...", "report.odt", false, true},
    };
    // Grows over all the steps and is compared with the whole list each time, so a file opened
    // twice or after an unticked step is noticed. At the end it holds ticked.xlsx, report.pdf and
    // report.odt.
    std::vector<std::filesystem::path> expected;
    for (const TStep& step : steps) {
        // A new user for each step, so its counters start at zero. It has to exist before the
        // click, which may not return until the dialog is closed.
        TDialogUser user;
        user.FileName = step.File;
        user.Tick = step.Tick;
        user.Item = step.Item != nullptr ? QString::fromLatin1(step.Item) : QString();
        if (step.Item != nullptr) {
            QTest::mouseClick(exportButton, Qt::LeftButton);
        } else {
            QTest::mouseClick(pdfButton, Qt::LeftButton);
        }
        // Runs what the clicks have left in the event queue before the results are read.
        QApplication::processEvents();
        EXPECT_EQ(user.Dialogs, 1) << step.File;
        EXPECT_EQ(user.Caption, QStringLiteral("Open after export")) << step.File;
        EXPECT_EQ(user.ShownTicked, step.ShownTicked) << step.File;
        // Canonical paths are compared because the temporary folder may be reached through a
        // symbolic link.
        EXPECT_EQ(QDir(user.Folder).canonicalPath(), QDir(QString::fromStdString(dir.path().string())).canonicalPath());
        EXPECT_TRUE(std::filesystem::is_regular_file(dir.path() / step.File)) << step.File;
        EXPECT_EQ(f.frame.OpenAfterExport(), step.Tick) << step.File;
        if (step.Tick) {
            // canonical needs an existing file; the opened names below go through
            // weakly_canonical, which also accepts a missing one and so leads to a failed
            // comparison, not an exception.
            expected.push_back(std::filesystem::canonical(dir.path() / step.File));
        }
        std::vector<std::filesystem::path> seen;
        for (const std::filesystem::path& file : opened.Files) {
            seen.push_back(std::filesystem::weakly_canonical(file));
        }
        EXPECT_EQ(seen, expected) << step.File;
        if (step.Item != nullptr && std::string(step.File) == "ticked.xlsx") {
            testsupport::SaveScreenshot(user.Picture, "export-dialog");
        }
    }
    // The current folder belongs to the whole process, so it is put back for the tests that
    // follow.
    QDir::setCurrent(cwd);
    vbkSetFileDialogRunner(before);
}

TEST(ReportPreview, AFailedExportShowsOneErrorAndLeavesNoFile)
{
    testsupport::TempDir dir;
    testsupport::ScopedReadOnlyFolder folder(dir.path() / "locked");
    // Where such a folder cannot be set up the test is skipped with the reason, as the export
    // would not fail there.
    if (!folder.Mounted()) {
        GTEST_SKIP() << folder.Why();
    }
    folder.MakeReadOnly();
    TFrameFixture f;
    f.FillReport(2);
    TFileAnswer answer;
    TScopedFileAnswer scope(answer);
    testsupport::TestMessageRecorder messages;
    // Three filters with different writers have to behave alike when the file cannot be created.
    for (TvbkReportExporter* exporter :
         std::vector<TvbkReportExporter*>{&f.frame.PDFExport(), &f.frame.XLSXExport(), &f.frame.ODTExport()}) {
        // Cleared for each filter, so that exactly one error means one for this export.
        messages.Messages.clear();
        answer.FileName = (dir.path() / "locked" / ("report." + exporter->DefaultExt())).string();
        f.frame.ExportWith(*exporter);
        const std::vector<std::string> errors = messages.Texts(TvbkMsgKind::mkError);
        // ASSERT, because the next check reads the first error; the message has to name the file
        // that failed.
        ASSERT_EQ(errors.size(), 1u) << exporter->ClassName();
        EXPECT_NE(errors[0].find(answer.FileName), std::string::npos) << errors[0];
        EXPECT_FALSE(std::filesystem::exists(answer.FileName));
        EXPECT_FALSE(std::filesystem::exists(answer.FileName + ".part"));
    }
}

TEST(ReportPreview, FivePagesInThePreviewAndThePdf)
{
    TvbkStringGrid grid;
    reporttest::FillGrid(grid);
    TvbkChart chart;
    // The chart is never shown as a window here, so its size is set by hand.
    chart.resize(600, 400);
    reporttest::FillMonthChart(chart);
    TFrameFixture f;
    TReportContent content;
    reporttest::BuildFivePages(content, grid, chart);
    content.CreateReport(f.frame.Report(), f.frame.PBBuildProgress());
    f.frame.ShowReport();
    TvbkReport& report = f.frame.Report();
    ASSERT_EQ(report.PageCount(), 5);
    // Index 2 is the third page; the preview and the PDF are both checked below for showing it
    // wider than high.
    EXPECT_EQ(report.Pages(2).Orientation(), poLandscape);

    f.box->setCurrentIndex(7);
    // Setting the index in code does not emit activated, which Qt sends only for a choice made by
    // the user. It is called here by hand so that the frame reacts as it would to a real choice.
    QMetaObject::invokeMethod(f.box, "activated", Q_ARG(int, 7));
    EXPECT_EQ(f.frame.Preview().ZoomMode(), zmWholePage);
    testsupport::SaveScreenshot(f.frame, "title");
    // Two clicks lead from page 1 to page 3, the landscape one.
    QTest::mouseClick(f.frame.findChild<QToolButton*>(QStringLiteral("BtnNext")), Qt::LeftButton);
    QTest::mouseClick(f.frame.findChild<QToolButton*>(QStringLiteral("BtnNext")), Qt::LeftButton);
    EXPECT_EQ(f.frame.findChild<QLabel*>(QStringLiteral("LblPage"))->text(), QStringLiteral("Page 3 of 5"));
    const QRect landscape = f.frame.Preview().PageRect(2);
    EXPECT_GT(landscape.width(), landscape.height());
    testsupport::SaveScreenshot(f.frame, "landscape");

    testsupport::TempDir dir;
    TFileAnswer answer;
    TScopedFileAnswer scope(answer);
    // Catches the file that the PDF filter opens after the export, so no program starts during the
    // test.
    TOpened opened;
    answer.FileName = (dir.path() / "five.pdf").string();
    f.frame.ExportWith(f.frame.PDFExport());
    ASSERT_EQ(opened.Files.size(), 1u);  // the PDF filter opens its file
    const std::vector<QImage> pages = testsupport::RenderPdfPages(answer.FileName, 70);
    ASSERT_EQ(pages.size(), 5u);
    for (std::size_t p = 0; p < pages.size(); ++p) {
        testsupport::SaveScreenshot(pages[p], "pdf-page" + std::to_string(p + 1));
    }
    // The turned page keeps its shape in the PDF instead of being fitted to portrait paper.
    EXPECT_GT(pages[2].width(), pages[2].height());
    const std::vector<std::string> texts = testsupport::PdfPageTexts(answer.FileName);
    ASSERT_EQ(texts.size(), 5u);
    // The title page shows no page number but is still counted: the second page reads "Page 2/5",
    // so the loop starts at index 1.
    EXPECT_EQ(texts[0].find("Page 1/5"), std::string::npos);
    for (int p = 1; p < 5; ++p) {
        EXPECT_NE(texts[static_cast<std::size_t>(p)].find("Page " + std::to_string(p + 1) + "/5"), std::string::npos);
    }
}
