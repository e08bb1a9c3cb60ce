// The about box: version and rights notice, the user's logo, the pages,
// the agreement's copy and print, the change log and the translations.
#include "AppTestSupport.h"
#include "DAboutQuelvor.h"
#include "DLanguage.h"
#include "PdfTestSupport.h"
#include "QtTestSupport.h"
#include "TestMessageRecorder.h"
#include "UvbkGnuGettext.h"
#include "UvbkPlatformPrintDialogs.h"
#include "UvbkPlatformPrinter.h"
#include "UvbkShellOpen.h"
#include "CvbkPageControl.h"
#include "URLLabel.h"

#include <QAction>
#include <QDate>
#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include <cstdint>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

// Installs itself as the system dialogs for its lifetime and answers each print dialog with the
// fixed Confirm value. The destructor puts back whatever was installed before, so two of these
// must end in reverse order of their creation; the tests give each one a block of its own.
class TAnsweringPrintDialog : public TvbkSystemDialogs {
public:
    // Members are initialised in their declared order, so Shown and FConfirm already hold their
    // values when the FBefore initialiser makes this object reachable by the program.
    explicit TAnsweringPrintDialog(bool Confirm) : FConfirm(Confirm), FBefore(vbkSetSystemDialogs(this)) {}
    ~TAnsweringPrintDialog() override { vbkSetSystemDialogs(FBefore); }
    // Copies is set to one even when the answer is a cancel; the returned value alone tells the
    // caller whether to print.
    bool ExecutePrint(QWidget*, std::int32_t& Copies) override
    {
        ++Shown;
        Copies = 1;
        return FConfirm;
    }
    int Shown = 0;

private:
    bool FConfirm;
    TvbkSystemDialogs* FBefore;
};

// Line ends are reduced to "\n" because a QPlainTextEdit gives its text back with "\n" only; a
// resource stored with "\r\n" would never compare equal.
QString Resource(const char* Name)
{
    return ProgramResourceText(Name).replace("\r\n", "\n");
}

// A compiled catalogue holding only its header entry.
void WriteHeaderCatalogue(const fs::path& File, const std::string& Header)
{
    // An ofstream creates the file but not its folders, so the language folder has to exist first.
    fs::create_directories(File.parent_path());
    std::string bytes;
    // Appends 32 bits with the lowest byte first, whatever the host's byte order: 0x950412de
    // becomes de 12 04 95.
    const auto word = [&](std::uint32_t V) {
        for (int i = 0; i < 4; ++i)
            bytes += static_cast<char>((V >> (8 * i)) & 0xFF);
    };
    word(0x950412de);
    word(0);
    word(1);   // one message
    // The seven header words fill bytes 0 to 27, so the originals' table starts at 28. It takes 8
    // bytes (length, offset), which puts the translations' table at 36 and the first string at 44.
    // A word added or removed here shifts all these offsets.
    word(28);  // its original's length and offset
    word(36);  // its translation's
    word(0);
    word(0);
    word(0);  // "" at the end
    word(44);
    word(static_cast<std::uint32_t>(Header.size()));
    // Byte 44 holds only the terminator of the empty original, so the translation starts at 45.
    // Its length above leaves out its own terminator.
    word(44 + 1);
    bytes += '\0';
    bytes += Header;
    bytes += '\0';
    std::ofstream(File, std::ios::binary) << bytes;
}

// Each test gets a new home, and Home is declared first because the initialiser of Handler calls
// it. Reverse destruction also keeps Home alive until Handler is gone.
class AboutBox : public ::testing::Test {
protected:
    apptest::TProgramHome Home;
    testsupport::TestMessageRecorder Recorder;
    std::unique_ptr<TvbkProductVersionHandler> Handler = Home.NewHandler();
};

}  // namespace

TEST_F(AboutBox, ShowsTheFullVersionTheRightsAndItsEightPages)
{
    TAboutQuelvorDlg about(*Handler, "");
    EXPECT_EQ(about.size(), QSize(720, 614));
    EXPECT_EQ(about.windowTitle(), "Quelvor");
    // Leaves a page other than the first selected before showing, so that the later check for
    // index 0 proves that showing the box resets the page.
    about.PCAbout->setCurrentIndex(4);
    about.show();
    EXPECT_EQ(about.LblVersion->text().toStdString(), "Version " + Handler->BuildVersion() + " 64-bit");
    // Three dots mean a version of four parts, such as 1.2.3.4.
    EXPECT_EQ(std::count(Handler->BuildVersion().begin(), Handler->BuildVersion().end(), '.'), 3);
    // The program's notice, "Copyright © 2006, Zav", runs to this year.
    EXPECT_EQ(about.LabelCpr->text(),
              QString("Copyright © 2006 - %1, Zav").arg(QDate::currentDate().year()));
    EXPECT_EQ(about.PCAbout->currentIndex(), 0) << "the first page on show";
    std::vector<std::string> pages;
    for (int i = 0; i < about.PCAbout->count(); ++i)
        pages.push_back(about.PCAbout->tabText(i).toStdString());
    EXPECT_EQ(pages, (std::vector<std::string>{"Logo", "Translation", "Compressors", "Contribution", "Components",
                                               "End-User License Agreement", "Contact", "Changelog"}));
    // No logo: the first page stays empty.
    EXPECT_TRUE(about.ImageLogo->pixmap().isNull());
    EXPECT_EQ(about.GridTranslation->rowCount(), 1);
    EXPECT_EQ(about.GridTranslation->item(0, 0)->text(), "English");

    // The components page: every library with its licence, as web links.
    about.PCAbout->setCurrentIndex(4);
    const QList<TURLLabel*> links = about.PCAbout->widget(4)->findChildren<TURLLabel*>();
    QStringList names;
    for (TURLLabel* link : links) {
        names << link->text();
        EXPECT_TRUE(link->URL().startsWith("http")) << link->URL().toStdString();
        EXPECT_EQ(link->toolTip(), link->URL());
        EXPECT_EQ(link->cursor().shape(), Qt::PointingHandCursor);
    }
    const QString all = names.join('\n');
    for (const char* library : {"Qt 6", "QCustomPlot", "libxlsxwriter", "minizip", "libpng", "gettext", "OpenSSL",
                                "TMYx", "TMY3"})
        EXPECT_TRUE(all.contains(library)) << library;
    QStringList licences;
    // The search for QLabel can return the links as well; they are skipped so that a licence
    // counts only when a plain label names it.
    for (QLabel* label : about.PCAbout->widget(4)->findChildren<QLabel*>())
        if (!qobject_cast<TURLLabel*>(label))
            licences << label->text();
    for (const char* licence : {"LGPL-3.0", "GPL-3.0", "BSD-2-Clause", "zlib licence", "Apache-2.0", "Climate.OneBuilding.Org"})
        EXPECT_TRUE(licences.join('\n').contains(licence)) << licence;
    testsupport::SaveScreenshot(about, "components");

    std::vector<QUrl> opened;
    // The replacement records the address and reports success, so the click starts no browser.
    const TvbkUrlOpener before = vbkSetUrlOpener([&](const QUrl& Url) {
        opened.push_back(Url);
        return true;
    });
    QTest::mouseClick(links[0], Qt::LeftButton);
    // Restored before the ASSERT, which leaves the test on failure: the opener refers to the local
    // vector and must not outlive it.
    vbkSetUrlOpener(before);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].toString(), links[0]->URL());
}

TEST_F(AboutBox, TheUsersLogoFillsTheFirstPageWhenItsFileExists)
{
    const fs::path logo = fs::path(Handler->ProductAppDataDir()) / "logo.png";
    QImage picture(120, 60, QImage::Format_RGB32);
    picture.fill(Qt::darkGreen);
    ASSERT_TRUE(picture.save(QString::fromStdString(logo.string())));
    {
        // The box gets the bare file name and has to find it in the product's application data
        // folder, where the picture was saved.
        TAboutQuelvorDlg about(*Handler, "logo.png");
        about.show();
        EXPECT_EQ(about.ImageLogo->pixmap().size(), QSize(120, 60));
        testsupport::SaveScreenshot(about, "logo");
    }
    TAboutQuelvorDlg missing(*Handler, "gone.png");
    missing.show();
    EXPECT_TRUE(missing.ImageLogo->pixmap().isNull());
}

TEST_F(AboutBox, TheAgreementAndTheChangelogLoadOnEveryShowAndCopyWhole)
{
    const QString eula = Resource(":/EulaTextContent");
    const QString changelog = Resource(":/ChangelogTextContent");
    ASSERT_TRUE(eula.startsWith("End-User License Agreement for Quelvor and Vardel"));
    ASSERT_FALSE(changelog.isEmpty());
    TAboutQuelvorDlg about(*Handler, "");
    about.show();
    EXPECT_EQ(about.MemoEULA->toPlainText(), eula);
    EXPECT_EQ(about.MemoChangelog->toPlainText(), changelog);
    EXPECT_TRUE(about.MemoEULA->isReadOnly());
    EXPECT_EQ(about.MemoChangelog->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    about.hide();
    // Overwrites both texts while the box is hidden; they can only match the resources again if
    // the second show reloads them.
    about.MemoEULA->setPlainText("changed");
    about.MemoChangelog->setPlainText("changed");
    about.show();
    EXPECT_EQ(about.MemoEULA->toPlainText(), eula);
    EXPECT_EQ(about.MemoChangelog->toPlainText(), changelog);

    // Index 5 is the agreement's page, counted from 0. It must be the current page for its buttons
    // to be visible to the mouse clicks.
    about.PCAbout->setCurrentIndex(5);
    // Emptied first, so that text left over from earlier cannot pass for a copy.
    QGuiApplication::clipboard()->clear();
    QTest::mouseClick(about.BtnCopy, Qt::LeftButton);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), eula);
    // Copying the whole text must not leave it selected in the memo.
    EXPECT_FALSE(about.MemoEULA->textCursor().hasSelection());
}

TEST_F(AboutBox, PrintingTheAgreementNeedsAConfirmedPrintDialog)
{
    testsupport::TempDir dir;
    const fs::path pdf = dir.path() / "eula.pdf";
    QPrinter qprinter(QPrinter::HighResolution);
    // Printing goes to a PDF file, so the file's existence shows whether anything was printed.
    qprinter.setOutputFormat(QPrinter::PdfFormat);
    qprinter.setOutputFileName(QString::fromStdString(pdf.string()));
    TvbkQtPrinter printer(qprinter);
    TvbkPrinter* previous = vbkSetPrinter(&printer);
    TAboutQuelvorDlg about(*Handler, "");
    about.show();
    about.PCAbout->setCurrentIndex(5);
    {
        TAnsweringPrintDialog cancel(false);
        QTest::mouseClick(about.BtnPrint, Qt::LeftButton);
        // Proves that the dialog was asked, so the missing file below comes from the cancel and
        // not from a click that did nothing.
        EXPECT_EQ(cancel.Shown, 1);
    }
    EXPECT_FALSE(fs::exists(pdf)) << "a cancelled print dialog prints nothing";
    {
        TAnsweringPrintDialog confirm(true);
        QTest::mouseClick(about.BtnPrint, Qt::LeftButton);
    }
    // Put back before the ASSERT and the skip, both of which leave the test: the installed printer
    // is a local object.
    vbkSetPrinter(previous);
    ASSERT_TRUE(fs::exists(pdf));
    if (testsupport::ToolPath("pdftotext").isEmpty())
        GTEST_SKIP() << "pdftotext is not installed";
    const std::vector<std::string> pages = testsupport::PdfPageTexts(pdf);
    ASSERT_FALSE(pages.empty());
    EXPECT_NE(pages[0].find("End-User License Agreement"), std::string::npos);
    EXPECT_NE(pages[0].find("Page 1"), std::string::npos);
}

TEST_F(AboutBox, TheTranslationPageNamesEveryShippedCatalogueWithItsTranslator)
{
    testsupport::TempDir locale;
    const std::string domain = vbkDefaultTextDomain();
    WriteHeaderCatalogue(locale.path() / "de" / "LC_MESSAGES" / (domain + ".mo"),
                         "Project-Id-Version: Quelvor\nLast-Translator: A. Übersetzer <a@example.org>\n"
                         "Language-Team: Institut für Kältetechnik\n");
    // Not a catalogue: named, without translator.
    fs::create_directories(locale.path() / "fr" / "LC_MESSAGES");
    std::ofstream(locale.path() / "fr" / "LC_MESSAGES" / (domain + ".mo")) << "not a catalogue";
    // No catalogue of the program: no row.
    fs::create_directories(locale.path() / "it" / "LC_MESSAGES");
    const auto rows = TAboutQuelvorDlg::TranslationRows(locale.path().string());
    // English comes first without any catalogue, then the languages in the order de, fr. A "-"
    // stands for a translator or team that could not be read.
    const std::vector<std::array<std::string, 3>> expected = {
        {"English", "-", "-"},
        {"German", "A. Übersetzer <a@example.org>", "Institut für Kältetechnik"},
        {"French", "-", "-"},
    };
    EXPECT_EQ(rows, expected);
    // A folder that does not exist is no error and leaves the English row alone.
    EXPECT_EQ(TAboutQuelvorDlg::TranslationRows("/nonexistent/folder").size(), 1u);
}

TEST_F(AboutBox, TheHelpMenuOpensIt)
{
    auto window = Home.Start();
    ASSERT_TRUE(window->Running());
    // Drops dialogs recorded during the start, so the list below holds only what the menu command
    // opened.
    Home.Dialogs.clear();
    QString version;
    // Set after the start, whose dialogs therefore got the default rejection. The runner takes the
    // place of the modal loop, so it must show the box itself before reading the label; any other
    // dialog leaves the version empty and fails the comparison.
    Home.Modal = [&](QDialog& D) {
        D.show();
        if (auto* about = qobject_cast<TAboutQuelvorDlg*>(&D))
            version = about->LblVersion->text();
        return int(QDialog::Accepted);
    };
    window->About1->trigger();
    EXPECT_EQ(Home.Dialogs, std::vector<std::string>{"AboutQuelvorDlg"});
    EXPECT_EQ(version.toStdString(), "Version " + window->ProductVersionHandler()->BuildVersion() + " 64-bit");
}
