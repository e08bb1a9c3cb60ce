// The translation layer with a catalogue made by msgfmt: a form in German
// and back in English, the texts that stay, the month and day names, the
// codes that are refused; and the language dialog and the changelog.
#include "DLanguage.h"
#include "UvbkGnuGettext.h"

#include "CvbkTCWeatherTreeComboBox.h"
#include "QtTestSupport.h"
#include "NonFileInputs.h"
#include "TestSupport.h"
#include "UvbkTranslate.h"
#include "Zav.Base.MonthNames.h"
#include "Zav.Platform.GnuGettext.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

// In this raw string the \n of the header stays a backslash and an n, which msgfmt itself reads as
// a line end. The charset in the header is needed for the umlauts. "Other", "Tue" and "March" have
// no entry, and the tests rely on that to see untranslated texts stay as they are.
const char* const kPo = R"(msgid ""
msgstr ""
"Content-Type: text/plain; charset=UTF-8\n"

msgid "Select language"
msgstr "Sprache wählen"

msgid "Summary"
msgstr "Zusammenfassung"

msgid "January"
msgstr "Januar"

msgid "&Open..."
msgstr "Ö&ffnen..."

msgid "K"
msgstr "Kelvin"

msgid "Monday"
msgstr "Montag"

msgid "Mon"
msgstr "Mo"

msgid "Feb"
msgstr "Febr."

msgid "Language"
msgstr "Sprache"
)";

// A locale folder with a German catalogue of the domain "Quelvor", bound.
class TranslationTest : public ::testing::Test {
protected:
    // Builds the folder layout gettext expects, language/LC_MESSAGES/domain.mo, and compiles the
    // catalogue into it. The domain is bound last, when the .mo file is already in place.
    void SetUp() override
    {
        const fs::path messages = dir / "Locale" / "de" / "LC_MESSAGES";
        fs::create_directories(messages);
        testsupport::WriteText(dir / "de.po", kPo);
        // Both paths stand in single quotes so that a blank in the temporary folder's path does
        // not split them. The program msgfmt must be found by the shell, otherwise the status
        // below is not 0 and the test stops, showing the command.
        const std::string command = "msgfmt -o '" + (messages / "Quelvor.mo").string() + "' '" +
                                    (dir / "de.po").string() + "'";
        ASSERT_EQ(std::system(command.c_str()), 0) << command;
        // Read before the new binding replaces it, so that TearDown can bind the domain to its
        // former folder.
        previousFolder = vbkTextDomainFolder("Quelvor");
        vbkSetDefaultTextDomain("Quelvor");
        ASSERT_TRUE(vbkBindTextDomain("Quelvor", (dir / "Locale").string()));
    }
    void TearDown() override
    {
        // The language, the name lists and the bound folder belong to the process and not to the
        // fixture. Without this step, tests that run later in the same process would start in
        // German or with German month names.
        vbkUseLanguage("en");
        vbkSetLongMonthNames({});
        vbkSetShortMonthNames({});
        vbkSetLongDayNames({});
        vbkSetShortDayNames({});
        vbkBindTextDomain("Quelvor", previousFolder);
    }
    testsupport::TempDir dir;
    std::string previousFolder;
};

// One form carries each kind of text under test: window title, tab, combo items, action, labels
// and tool tip. It is translated to German and then back on the same widgets, so the second half
// starts from German texts.
TEST_F(TranslationTest, AFormTurnsGermanAndBackWithItsExcludedTextsKept)
{
    QWidget form;
    form.setWindowTitle("Select language");
    auto* layout = new QVBoxLayout(&form);
    auto* tabs = new QTabWidget(&form);
    tabs->addTab(new QWidget(tabs), "Summary");
    layout->addWidget(tabs);
    auto* combo = new QComboBox(&form);
    combo->addItems({"January", "Other"});
    layout->addWidget(combo);
    auto* action = new QAction("&Open...", &form);
    form.addAction(action);
    auto* unit = new QLabel("K", &form);
    // This label and the next one both show "K" and differ only in the object name. That the one
    // stays "K" while the other becomes "Kelvin" shows that the exclusion goes by name and not by
    // text.
    unit->setObjectName("LblTAmbAboveUnit");
    layout->addWidget(unit);
    auto* translatedUnit = new QLabel("K", &form);
    layout->addWidget(translatedUnit);
    auto* weather = new TvbkTCWeatherTreeComboBox(&form);
    // "January" has an entry in the catalogue, so a tool tip that stays English can only be due to
    // the excluded class.
    weather->setToolTip("January");
    layout->addWidget(weather);
    // Both exclusions are registered before the first translation of the form, as
    // TranslateComponent has to know them when it walks through the widgets.
    TP_IgnoreObjectName("LblTAmbAboveUnit");
    TP_GlobalIgnoreClass("TvbkTCWeatherTreeComboBox");

    ASSERT_TRUE(vbkUseLanguage("de"));
    EXPECT_EQ(GetCurrentLanguage(), "de");
    TranslateComponent(&form);
    EXPECT_EQ(form.windowTitle().toStdString(), "Sprache wählen");
    EXPECT_EQ(tabs->tabText(0).toStdString(), "Zusammenfassung");
    EXPECT_EQ(combo->itemText(0).toStdString(), "Januar");
    EXPECT_EQ(combo->itemText(1).toStdString(), "Other");
    // The accelerator comes from the catalogue along with the text: it moves from the O in
    // "&Open..." to the first f in "Ö&ffnen...".
    EXPECT_EQ(action->text().toStdString(), "Ö&ffnen...");
    EXPECT_EQ(unit->text().toStdString(), "K");
    EXPECT_EQ(translatedUnit->text().toStdString(), "Kelvin");
    EXPECT_EQ(weather->toolTip().toStdString(), "January");
    EXPECT_EQ(vbkTranslate("Summary").toStdString(), "Zusammenfassung");

    // The locale folder of the fixture holds only "de", yet English is accepted: it needs no
    // catalogue of its own.
    ASSERT_TRUE(vbkUseLanguage("en"));
    // The widgets hold German texts at this point, which are no msgids. The way back therefore
    // cannot be a plain lookup of the shown text; "Kelvin" has to become "K" again.
    ReTranslateComponent(&form);
    EXPECT_EQ(form.windowTitle().toStdString(), "Select language");
    EXPECT_EQ(tabs->tabText(0).toStdString(), "Summary");
    EXPECT_EQ(combo->itemText(0).toStdString(), "January");
    EXPECT_EQ(action->text().toStdString(), "&Open...");
    EXPECT_EQ(translatedUnit->text().toStdString(), "K");
    EXPECT_EQ(vbkTranslate("Summary").toStdString(), "Summary");
}

TEST_F(TranslationTest, MonthAndDayNamesAreTranslated)
{
    ASSERT_TRUE(vbkUseLanguage("de"));
    // The names are a separate step after the choice of the language; the checks below read the
    // lists that this call fills.
    vbkTranslateMonthAndDayNames();
    EXPECT_EQ(LongMonthName(1), "Januar");
    // Months and days count from 1, and the week begins with Sunday: day 2 is Monday and day 3
    // Tuesday. February has only its short name in the catalogue, "Febr.".
    EXPECT_EQ(ShortMonthName(2), "Febr.");
    EXPECT_EQ(LongDayName(2), "Montag");
    EXPECT_EQ(ShortDayName(2), "Mo");
    // "Tue" and "March" have no entry, so single English names remain between the German ones.
    EXPECT_EQ(ShortDayName(3), "Tue");
    EXPECT_EQ(LongMonthName(3), "March");
}

TEST_F(TranslationTest, CodesThatAreNoLanguageOrHaveNoFolderChangeNothing)
{
    ASSERT_TRUE(vbkUseLanguage("de"));
    // Seen from the locale folder, "../x" leads to this folder, which exists. The code has to be
    // refused although its path can be reached.
    fs::create_directories(dir / "x");
    // The list mixes codes with path parts, an absolute path, codes that are empty, too short or
    // too long, and "fr", which is well formed but has no folder here.
    for (const char* code : {"../x", "de/../..", "/etc", "", "d", "german-language-x", "fr", "de_../x"}) {
        SCOPED_TRACE(code);
        EXPECT_FALSE(vbkUseLanguage(code));
        // A refused code must leave the language chosen before in force, including its loaded
        // texts, and must not fall back to English.
        EXPECT_EQ(GetCurrentLanguage(), "de");
        EXPECT_EQ(vbkTranslate("Summary").toStdString(), "Zusammenfassung");
    }
    // The check of the form alone does not ask for a folder: neither "pt_BR" nor "zh-Hans" exists
    // in this locale folder.
    EXPECT_TRUE(vbkIsLanguageCode("pt_BR"));
    EXPECT_TRUE(vbkIsLanguageCode("zh-Hans"));
    EXPECT_FALSE(vbkIsLanguageCode("de/.."));
}

TEST(MoCatalogue, DamagedCataloguesLoadNothing)
{
    TvbkMoCatalogue catalogue;
    EXPECT_FALSE(catalogue.LoadFromBytes(""));
    // 28 bytes are exactly the length of a .mo header, so the data is long enough to be read but
    // lacks the magic number.
    EXPECT_FALSE(catalogue.LoadFromBytes(std::string(28, '\0')));
    // The right magic with tables beyond the end.
    std::string bytes("\xde\x12\x04\x95\0\0\0\0\xff\xff\0\0\x1c\0\0\0\x1c\0\0\0", 20);
    // The string above is built with an explicit length because it contains zero bytes, at which a
    // plain C string would end. Filled up to 40 bytes it is longer than the header, so the length
    // alone is no reason to refuse it.
    bytes.resize(40, '\0');
    EXPECT_FALSE(catalogue.LoadFromBytes(bytes));
    EXPECT_EQ(catalogue.Count(), 0u);
}

// A catalogue in place of which stands a pipe, a link to /dev/zero, a
// folder or a file above the bound loads nothing, at once.
TEST(MoCatalogue, WhatIsNoFileLoadsNothing)
{
    testsupport::TempDir dir;
    for (const auto& input : testsupport::MakeNonFileInputs(dir.path(), "Quelvor", ".mo")) {
        SCOPED_TRACE(input.Kind);
        // Each input gets a new catalogue, so a count of 0 cannot be left over from the input
        // before.
        TvbkMoCatalogue catalogue;
        EXPECT_FALSE(catalogue.LoadFromFile(input.Path.string()));
        EXPECT_EQ(catalogue.Count(), 0u);
    }
}

// A locale folder with the given language subfolders and percentages.
struct TLocaleFolder {
    // The language folders are created without any catalogue in them, as the dialog tests need
    // only their names. An empty Pct writes no TranslatePct.ini at all, which is the case of
    // missing percentages.
    TLocaleFolder(const std::vector<std::string>& Codes, const std::string& Pct)
    {
        for (const std::string& code : Codes)
            fs::create_directories(dir / code);
        if (!Pct.empty())
            testsupport::WriteText(dir / "TranslatePct.ini", "[TranslatePct]\n" + Pct);
    }
    std::string Path() const { return dir.path().string(); }
    testsupport::TempDir dir;
};

// Returns name and percentage as shown, in the order of the list, so a comparison also checks the
// sorting and that there are no further rows.
std::vector<std::pair<std::string, std::string>> Rows(const TLanguageDlg& D)
{
    std::vector<std::pair<std::string, std::string>> rows;
    for (int i = 0; i < D.LVItems->topLevelItemCount(); ++i)
        rows.emplace_back(D.LVItems->topLevelItem(i)->text(0).toStdString(),
                          D.LVItems->topLevelItem(i)->text(1).toStdString());
    return rows;
}

TEST(LanguageDialog, ListsTheLanguagesOfTheLocaleFolder)
{
    testsupport::TempDir none;
    // A locale folder that does not exist is no error for the dialog: English remains as the only
    // row, at 100 percent.
    TLanguageDlg empty(nullptr, (none / "missing").string());
    EXPECT_EQ(Rows(empty), (std::vector<std::pair<std::string, std::string>>{{"English", "100"}}));

    TLocaleFolder folder({"de"}, "de=85\n");
    TLanguageDlg dialog(nullptr, folder.Path());
    EXPECT_EQ(Rows(dialog),
              (std::vector<std::pair<std::string, std::string>>{{"English", "100"}, {"German", "85"}}));
    dialog.SetLangCode("de");
    EXPECT_EQ(dialog.LangCode(), "de");
    // A regional code without an item of its own selects its language.
    dialog.SetLangCode("de_AT");
    EXPECT_EQ(dialog.LVItems->currentItem()->text(0).toStdString(), "German");
    // An unknown code selects English and does not keep the German row selected just before.
    dialog.SetLangCode("xx");
    EXPECT_EQ(dialog.LangCode(), "en");
    dialog.show();
    testsupport::SaveScreenshot(dialog, "LanguageDialog");
}

TEST(LanguageDialog, AFolderWithoutALanguageNameGivesNoCode)
{
    TLocaleFolder folder({"qq"}, "");
    TLanguageDlg dialog(nullptr, folder.Path());
    const auto rows = Rows(dialog);
    ASSERT_EQ(rows.size(), 2u);
    // No name is known for "qq" and there is no percentage file, so the row is kept with an empty
    // name and 0.
    EXPECT_EQ(rows[1], (std::pair<std::string, std::string>{"", "0"}));
    dialog.LVItems->setCurrentItem(dialog.LVItems->topLevelItem(1));
    EXPECT_EQ(dialog.LangCode(), "vo");
    // In Qt, clearing the selection does not change the current item. The nameless row stays
    // current, and the code has to be the same as before.
    dialog.LVItems->clearSelection();
    EXPECT_EQ(dialog.LangCode(), "vo");
}

TEST(Changelog, ShowsTheBuiltInChangeLog)
{
    const QString text = ChangelogText();
    ASSERT_FALSE(text.isEmpty());
    // A byte order mark would stand invisibly before the first word and also break the next check;
    // testing it by itself names the cause.
    EXPECT_FALSE(text.startsWith(QChar(0xFEFF)));
    EXPECT_TRUE(text.startsWith("Quelvor 5.6.5"));
    TUpdateFeedDlg dialog;
    dialog.show();
    EXPECT_TRUE(dialog.MemoChangelog->isReadOnly());
    // The line end right after the number shows that the first line holds nothing but program name
    // and version.
    EXPECT_TRUE(dialog.MemoChangelog->toPlainText().startsWith("Quelvor 5.6.5\n"));
    EXPECT_EQ(dialog.windowTitle().toStdString(), "Changelog");
    testsupport::SaveScreenshot(dialog, "Changelog");
}

}  // namespace
