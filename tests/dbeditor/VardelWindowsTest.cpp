// The small windows of the editor: the splash with its status text beside
// the bar, the about box with its version, copyright and links, the
// end-user agreement with its printout, and the help command.
#include "CvbkProductVersionHandler.h"
#include "DAboutVardel.h"
#include "DEULA.h"
#include "DVardelSplash.h"
#include "FMX.UrlLabel.h"
#include "MVardel.h"
#include "PdfTestSupport.h"
#include "QtTestSupport.h"
#include "UVardelVersionHandler.h"
#include "UvbkPlatformPrintDialogs.h"
#include "UvbkPlatformPrinter.h"
#include "UvbkShellOpen.h"
#include "VardelTestSupport.h"
#include "Zav.Platform.VersionResource.h"

#include <gtest/gtest.h>

#include <QDate>
#include <QFile>
#include <QLabel>
#include <QImage>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPrinter>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>

#include <vector>

using namespace vardeltest;

namespace {

// Drives the splash, about box, agreement and help command through their widgets and checks what
// they show or pass on. Where a window would leave the process, the test swaps a process-wide hook
// (URL opener, local file opener, printer, system dialogs) for one that records or answers, then
// puts the previous one back, because the replacements refer to locals that end with the test. The
// dialogs class here answers a print request with OK and one copy, so printing waits for no user.
// The last test differs: it runs the built program as a child process in a home directory of its
// own.
class TConfirmingDialogs : public TvbkSystemDialogs {
public:
    bool ExecutePrint(QWidget*, std::int32_t& Copies) override
    {
        ++Prints;
        Copies = 1;
        return true;
    }
    int Prints = 0;
};

// GoogleTest builds a new fixture object for each test, so each one starts with its own Home.
class VardelWindows : public ::testing::Test {
protected:
    TVardelHome Home;
};

}  // namespace

TEST_F(VardelWindows, TheSplashKeepsItsBarBesideTheStatusText)
{
    // Declared before the dialog, which receives a reference to it, so that it is destroyed after
    // the dialog.
    auto handler = Home.NewHandler();
    TVardelSplashDlg splash(*handler);
    EXPECT_EQ(splash.size(), QSize(580, 118));
    EXPECT_TRUE(splash.windowFlags() & Qt::Tool);
    const std::vector<QString> texts = {"Loading:", "Processing user database:",
                                        "A much longer status text than any stage of the load would show:"};
    // The label grows with its text and the bar gives up the room. With a label at x 10 and 100
    // wide, the bar must start at 120 and be 450 wide, ending at 570. The longest text checks that
    // the right edge stays put even then.
    for (const QString& text : texts) {
        SCOPED_TRACE(text.toStdString());
        splash.SetStatusText(text);
        EXPECT_EQ(splash.LblStatus->text(), text);
        EXPECT_EQ(splash.ProgressDBLoading->x(), splash.LblStatus->x() + splash.LblStatus->width() + 10);
        EXPECT_EQ(splash.ProgressDBLoading->x() + splash.ProgressDBLoading->width(), 580 - 10);
    }
    splash.SetStatusText("Processing user database:");
    splash.show();
    // QWidget::close() returns false when the close event is ignored. The splash only notes the
    // wish in FCloseRequested and stays visible; the loading code acts on it at its next step.
    EXPECT_FALSE(splash.close());
    EXPECT_TRUE(splash.FCloseRequested);
    EXPECT_TRUE(splash.isVisible());
    testsupport::SaveScreenshot(splash, "splash");
}

TEST_F(VardelWindows, AStepAfterACloseRequestCancelsTheLoad)
{
    auto handler = Home.NewHandler();
    TSplashDlg splash(*handler);
    splash.ProgressDBLoading->setRange(0, 3);
    // A new QProgressBar holds -1 until a value is set, so the explicit 0 gives the step a known
    // start.
    splash.ProgressDBLoading->setValue(0);
    splash.StepIt();
    EXPECT_EQ(splash.ProgressDBLoading->value(), 1);
    // Closing throws nothing by itself; the exception comes out of the following StepIt, inside
    // the loading code that called it.
    splash.SplashForm()->close();
    try {
        splash.StepIt();
        // Reached only when StepIt returns normally, which means that the close request was
        // overlooked.
        FAIL() << "no cancellation";
    } catch (const ELoadingCancelled& e) {
        EXPECT_STREQ(e.what(), "Cancelled loading");
    }
    // Still 1: the request is looked at before the bar moves, so a cancelled step doesn't count as
    // progress.
    EXPECT_EQ(splash.ProgressDBLoading->value(), 1);
    // Completed and succeeded are separate states: passing false ends the load but records it as
    // failed.
    splash.SetLoadingCompleted(false);
    EXPECT_TRUE(splash.IsCompleted());
    EXPECT_FALSE(splash.HasSucceeded());
}

TEST_F(VardelWindows, TheAboutBoxShowsVersionCopyrightAndOpensOnlyWebLinks)
{
    auto handler = Home.NewHandler();
    std::vector<QUrl> opened;
    // The setter returns the opener used so far, which is kept to be restored. The lambda writes
    // to the local vector, so it must not stay installed after this test.
    const TvbkUrlOpener before = vbkSetUrlOpener([&](const QUrl& Url) {
        opened.push_back(Url);
        return true;
    });
    {
        TAboutVardelDlg about(*handler);
        about.show();
        EXPECT_EQ(about.LblVersion->text().toStdString(), "Version " + handler->BuildVersion() + " 64-bit");
        // The program's notice, "Copyright © 2006, Zav", runs to this year
        // and says "Copyright" once.
        EXPECT_EQ(about.LabelCpr->text(), QString("Copyright © 2006 - %1, Zav").arg(QDate::currentDate().year()));
        EXPECT_EQ(about.LblProductName->text(), "Vardel");
        EXPECT_EQ(about.windowTitle(), "Vardel");
        EXPECT_EQ(about.Label1->text(), "- part of Quelvor");
        EXPECT_EQ(about.LblQtLicensing->palette().color(QPalette::WindowText), QColor(0, 0, 255));
        QTest::mouseClick(about.LblQtLicensing, Qt::LeftButton);
        // Asserted, not expected, because the next check reads opened[0].
        ASSERT_EQ(opened.size(), 1u);
        EXPECT_EQ(opened[0].toString(), about.LblQtLicensing->URL());
        about.LblLicences->SetURL("file:///etc/passwd");
        QTest::mouseClick(about.LblLicences, Qt::LeftButton);
        EXPECT_EQ(opened.size(), 1u) << "a file target is never opened";
        about.adjustSize();
        testsupport::SaveScreenshot(about, "about");
    }
    vbkSetUrlOpener(before);
}

TEST_F(VardelWindows, TheAboutBoxGivesTheMakersAddressesOrADash)
{
    std::vector<QUrl> opened;
    const TvbkUrlOpener before = vbkSetUrlOpener([&](const QUrl& Url) {
        opened.push_back(Url);
        return true;
    });
    // True when the field's vertical centre lies strictly inside the E-mail label. With the
    // label's top at 40 and a height of 20, QRect gives bottom 59, so centres from 41 to 58 pass.
    // geometry() is relative to the parent, so both widgets must share one.
    const auto rowOf = [](TAboutVardelDlg& About, QWidget* Field) {
        return Field->geometry().center().y() > About.LblEMail->geometry().top() &&
               Field->geometry().center().y() < About.LblEMail->geometry().bottom();
    };
    {
        // A build that sets none: "-" in both rows, nothing to click.
        auto handler = Home.NewHandler();
        ASSERT_EQ(handler->SupportEMail(), "");
        TAboutVardelDlg about(*handler);
        about.show();
        // rowOf reads widget positions, which are settled only once the window has been laid out
        // and shown.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&about));
        EXPECT_EQ(about.LblEMail->text(), "E-mail:");
        EXPECT_EQ(about.LblWeb->text(), "Web:");
        EXPECT_EQ(about.LblCompany->text(), "Zav");
        EXPECT_EQ(about.FmxUrlLabel1->text(), "-");
        EXPECT_EQ(about.FmxUrlLabel2->text(), "-");
        EXPECT_TRUE(rowOf(about, about.FmxUrlLabel1)) << "the address stands in the E-mail row";
        QTest::mouseClick(about.FmxUrlLabel1, Qt::LeftButton);
        QTest::mouseClick(about.FmxUrlLabel2, Qt::LeftButton);
        EXPECT_TRUE(opened.empty());
        testsupport::SaveScreenshot(about, "no-addresses");
    }
    {
        // The maker's addresses of the version information.
        TVersionResourceData data = vbkProgramVersionResource("Vardel");
        // Entries are taken by reference so that the new values reach data; the other strings stay
        // as the program has them.
        for (auto& entry : data.Strings) {
            if (entry.Name == "SupportEMail")
                entry.Value = "support@example.org";
            if (entry.Name == "WebSite")
                entry.Value = "https://www.example.org/";
        }
        vbkRegisterVersionResource(vbkRunningExecutable(), data);
        auto handler = Home.NewHandler();
        // The normal resource is put back as soon as the handler exists. The checks below
        // therefore count on the handler having read the addresses while it was built, and later
        // handlers don't see them.
        vbkRegisterVersionResource(vbkRunningExecutable(), vbkProgramVersionResource("Vardel"));
        TAboutVardelDlg about(*handler);
        about.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&about));
        EXPECT_EQ(about.FmxUrlLabel1->text(), "support@example.org");
        EXPECT_EQ(about.FmxUrlLabel2->text(), "https://www.example.org/");
        QTest::mouseClick(about.FmxUrlLabel1, Qt::LeftButton);
        QTest::mouseClick(about.FmxUrlLabel2, Qt::LeftButton);
        ASSERT_EQ(opened.size(), 2u);
        // The label shows the bare address; the mailto: prefix appears only in the URL handed to
        // the opener.
        EXPECT_EQ(opened[0].toString(), "mailto:support@example.org");
        EXPECT_EQ(opened[1].toString(), "https://www.example.org/");
        testsupport::SaveScreenshot(about, "addresses");
    }
    vbkSetUrlOpener(before);
}

TEST_F(VardelWindows, TheAgreementShowsTheResourceAndPrintsIt)
{
    TEULADlg eula;
    eula.show();
    EXPECT_EQ(eula.windowTitle(), "End-User License Agreement for Quelvor");
    // The agreement file the program carries, read here byte for byte: the
    // user reads all of it, from its heading on, and cannot change it.
    QFile file(QStringLiteral(":/EulaTextContent"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Carriage returns are dropped because QPlainTextEdit gives its lines back with a plain
    // newline; a file with CRLF endings would otherwise never match.
    const QString text = QString::fromUtf8(file.readAll()).remove('\r');
    ASSERT_TRUE(text.startsWith("End-User License Agreement for Quelvor and Vardel"));
    EXPECT_EQ(eula.MemoDisclaimer->toPlainText(), text);
    EXPECT_TRUE(eula.MemoDisclaimer->isReadOnly());
    testsupport::SaveScreenshot(eula, "eula");

    // Only the printout needs the tool. The checks above have already run, and a failure among
    // them is still reported.
    if (testsupport::ToolPath("pdftotext").isEmpty())
        GTEST_SKIP() << "pdftotext is not installed";
    testsupport::TempDir dir;
    const std::string pdf = (dir / "eula.pdf").string();
    QPrinter qprinter(QPrinter::HighResolution);
    // With the PDF format QPrinter writes to the named file, so no real printer is needed.
    qprinter.setOutputFormat(QPrinter::PdfFormat);
    qprinter.setOutputFileName(QString::fromStdString(pdf));
    TvbkQtPrinter printer(qprinter);
    TvbkPrinter* previous = vbkSetPrinter(&printer);
    TConfirmingDialogs dialogs;
    TvbkSystemDialogs* previousDialogs = vbkSetSystemDialogs(&dialogs);
    // The click runs the whole print job before it returns, which is why both hooks can be put
    // back on the next lines.
    QTest::mouseClick(eula.Button1, Qt::LeftButton);
    vbkSetSystemDialogs(previousDialogs);
    vbkSetPrinter(previous);
    EXPECT_EQ(dialogs.Prints, 1);
    // The texts come one string per page, so the checks on pages[0] tie heading, page number and
    // warranty clause to the first sheet.
    const std::vector<std::string> pages = testsupport::PdfPageTexts(pdf);
    ASSERT_FALSE(pages.empty());
    EXPECT_NE(pages[0].find("End-User License Agreement"), std::string::npos);
    EXPECT_NE(pages[0].find("Page 1"), std::string::npos);
    EXPECT_NE(pages[0].find("No warranty"), std::string::npos);
}

TEST_F(VardelWindows, HelpOpensOnlyTheProgramsHelpFileWhenItExists)
{
    TMainVardel window(Home.NewHandler());
    const std::string help = window.Handler().HelpFileName();
    std::vector<std::pair<std::string, std::string>> opened;
    const TvbkLocalFileOpener before = vbkSetLocalFileOpener([&](const std::string& File, const std::string& Dir) {
        opened.emplace_back(File, Dir);
        return true;
    });
    // remove() returns false for a file that isn't there, so this works whether or not one was
    // left behind. The first trigger then meets a missing file.
    std::filesystem::remove(help);
    window.HelpHelpCmd->trigger();
    EXPECT_TRUE(opened.empty());
    testsupport::WriteText(help, "%PDF-1.4\n");
    window.HelpHelpCmd->trigger();
    // File and opener are put back before the assertion on the count, so a failure there leaves
    // neither behind.
    std::filesystem::remove(help);
    vbkSetLocalFileOpener(before);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].first, help);
    EXPECT_EQ(std::filesystem::path(help).filename(), "Vardel.pdf");
    EXPECT_EQ(opened[0].second, window.Handler().PathToExeFile());
}

TEST(VardelProgram, StartsOnTheDefaultDatabaseAndSavesItsWindow)
{
    const std::filesystem::path program = testsupport::BuildDir() / "Vardel";
    ASSERT_TRUE(std::filesystem::exists(program));
    // Checked first so that an incomplete build is reported as such and not as a failed start.
    ASSERT_TRUE(std::filesystem::exists(testsupport::BuildDir() / "CommonData" / "Compressors.ini"));
    testsupport::TempDir home;
    const std::filesystem::path png = home / "main.png";
    QProcess process;
    // Starts from the caller's environment, which the child may need to find its libraries, and
    // then redirects the home and data directories into the temporary one.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("HOME", QString::fromStdString(home.path().string()));
    env.insert("XDG_CONFIG_HOME", QString::fromStdString((home / "config").string()));
    env.insert("XDG_DATA_HOME", QString::fromStdString((home / "data").string()));
    env.insert("XDG_DOCUMENTS_DIR", QString::fromStdString((home / "Documents").string()));
    env.insert("QUELVOR_ALL_USERS_DIR", QString::fromStdString((home / "allusers").string()));
    env.insert("QT_QPA_PLATFORM", "offscreen");
    // In a build with AddressSanitizer, leaks reported at exit would turn the exit code checked
    // below into a failure. Other builds ignore the variable.
    env.insert("ASAN_OPTIONS", "detect_leaks=0");
    process.setProcessEnvironment(env);
    process.start(QString::fromStdString(program.string()),
                  {QStringLiteral("--screenshot"), QString::fromStdString(png.string())});
    // Waits up to 120000 ms, two minutes; false means that the child did not finish in that time.
    ASSERT_TRUE(process.waitForFinished(120000));
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    EXPECT_NE(process.readAllStandardOutput().toStdString().find("saved"), std::string::npos);
    // QImage is null when the file is missing or can't be decoded, so this covers both.
    EXPECT_FALSE(QImage(QString::fromStdString(png.string())).isNull());
    // The settings file is written at the end.
    int settings = 0;
    // Searches the whole temporary home, since the place depends on the directories set above. The
    // count must be exactly one, so a second copy fails as well as none.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(home.path()))
        if (entry.path().filename() == "Vardel.ini")
            ++settings;
    EXPECT_EQ(settings, 1);
}
