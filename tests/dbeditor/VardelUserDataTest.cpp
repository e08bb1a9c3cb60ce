// What the user stored is never lost: a user or master database that does
// not read is reported by name with the reason, kept as it is or set aside
// as "<name>.damaged-<date>" when the user chooses, never overwritten by a
// save of what could be read; every save keeps the previous file as
// "<name>.bak"; imported compressors are user compressors and outlive a
// newer master database of the installation; an import names every row it
// refused. Driven through the started editor, its menus clicked as a user
// clicks them and its boxes answered.
#include "DMergeDB.h"
#include "DVardelSplash.h"
#include "MVardel.h"
#include "TestMessageRecorder.h"
#include "UVardelVersionHandler.h"
#include "UvbkQtMainThreadDispatcher.h"
#include "UvbkQuelvorFolders.h"
#include "VardelTestSupport.h"
#include "Zav.Base.PlatformIniFiles.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>

#include <chrono>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <random>

using namespace vardeltest;
namespace fs = std::filesystem;

namespace {

std::string Bytes(const fs::path& File)
{
    return vbkReadFileBytes(File);
}

void WriteBytes(const fs::path& File, const std::string& Content)
{
    std::ofstream out(File, std::ios::binary | std::ios::trunc);
    out << Content;
}

// The local date as the set-aside names carry it.
std::string Today()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char date[16];
    std::strftime(date, sizeof date, "%Y-%m-%d", &local);
    return date;
}

// A database file that does not read, three ways.
enum class TDamage { Truncated, RandomBytes, Empty };

void Damage(const fs::path& File, TDamage How)
{
    switch (How) {
    case TDamage::Truncated: {
        const std::string whole = Bytes(File);
        WriteBytes(File, whole.substr(0, whole.size() * 2 / 3));
        break;
    }
    case TDamage::RandomBytes: {
        std::mt19937 rng(149);
        std::string junk(5000, '\0');
        for (char& c : junk)
            c = static_cast<char>(rng() & 0xFF);
        WriteBytes(File, junk);
        break;
    }
    case TDamage::Empty:
        WriteBytes(File, "");
        break;
    }
}

// Clicks an item of a menu of the window's menu bar as a user does: the
// menu opened by a click on the bar, the mouse moved onto the item, a
// click.
void ClickMenuItem(TMainVardel& W, QMenu* Menu, const QString& Text)
{
    QMenuBar* bar = W.menuBar();
    QAction* item = nullptr;
    for (QAction* a : Menu->actions())
        if (a->text() == Text)
            item = a;
    ASSERT_NE(item, nullptr) << Text.toStdString();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(Menu->menuAction()).center());
    ASSERT_TRUE(QTest::qWaitFor([&] { return Menu->isVisible(); }, 2000)) << Text.toStdString();
    const QPoint at = Menu->actionGeometry(item).center();
    QTest::mouseMove(Menu, at + QPoint(0, 1));
    QTest::mouseMove(Menu, at);
    QApplication::processEvents();
    QTest::mouseClick(Menu, Qt::LeftButton, {}, at);
    QApplication::processEvents();
}

// One row of a single-step scroll compressor in the manufacturer data
// file's layout.
std::string CsvRow(const std::string& Name)
{
    std::vector<std::string> f(89);
    const std::vector<std::string> head = {Name, "ZS", "Scroll", "Hermetic", "0", "R134a", "36", "2900", "0",
                                           "1", "-10", "10", "-300", "45", "0", "0", "0", "1", "AC", "50", "3",
                                           "400", "12,5", "25", "70", "4", "4", "-40", "20", "-40", "50", "10",
                                           "60", "10", "20"};
    std::copy(head.begin(), head.end(), f.begin());
    f[47] = "1";
    f[48] = "100";
    for (int block = 0; block < 3; ++block)
        for (int c = 0; c < 10; ++c)
            f[static_cast<std::size_t>(49 + 10 * block + c)] = std::to_string(c == 0 ? 1000.0 * (block + 1) : 0.5 * c);
    std::string row;
    for (std::size_t i = 0; i < f.size(); ++i)
        row += (i ? ";" : "") + f[i];
    return row;
}

std::string CsvFile(const std::vector<std::string>& Rows)
{
    std::string text = "UserName;Jane Roe;;;;\r\nCompany;ACME;;;;\r\nContact;Street 1;;;;\r\n"
                       "Reference;Catalogue;;;;\r\nManufacturer name;Copeland;;;;\r\nQeFactor;2;;;;\r\n"
                       "PowerFactor;1;;;;\r\nmDotFactor;3600;;;;\r\nfree;;;;;\r\nfree;;;;;\r\n";
    for (const std::string& row : Rows)
        text += row + "\r\n";
    return text;
}

// Records what the editor shows while it starts.
class TStartedVardel : public TMainVardel {
public:
    using TMainVardel::TMainVardel;
    void DBLoadCompleted(const void* Sender, bool Success) override
    {
        ++Completions;
        LastSuccess = Success;
        TMainVardel::DBLoadCompleted(Sender, Success);
    }
    int Completions = 0;
    bool LastSuccess = false;
};

class VardelUserData : public ::testing::Test {
protected:
    void SetUp() override
    {
        Handler = Home.NewHandler();
        Master = Handler->GetSettingsFile("Compressors.ini");
        User = Handler->GetSettingsFile("UserComps.ini");
        WriteSmallDatabase(*Handler);
    }
    void TearDown() override
    {
        if (Window) {
            Window->FModified = false;
            Window->FMasterChanged = false;
            Window->close();
        }
        FreeSplashDlg();
    }
    // The editor started as the program starts it, until its load completed
    // Loads times; the shown boxes answered by Boxes.
    void Start(int Loads = 1)
    {
        TvbkProductVersionHandler& pvh = *Handler;
        Window = std::make_unique<TStartedVardel>(std::move(Handler));
        // The install copy of this test's installation.
        RegisterCompressorFiles(pvh, Home.Install.path().string());
        Window->SetModalRunner([this](QDialog& D) { return Modal ? Modal(D) : int(QDialog::Rejected); });
        CreateSplashDlg(pvh);
        Window->Init();
        ASSERT_TRUE(PumpUntil([&] { return Window->Completions >= Loads; }));
    }
    // The install copy: the small database's master part with one
    // compressor more.
    void WriteInstallCopy()
    {
        TvbkManufacturerList list;
        list.AddCompressor(MakeCompressor("Alpha", "AB12", "R404A", false, "AB"));
        list.AddCompressor(MakeCompressor("Alpha", "AB34", "R134a", false, "AB"));
        list.AddCompressor(MakeCompressor("Alpha", "AB56", "R404A", false, "AB"));
        fs::create_directories(Home.Install.path() / "CommonData");
        ASSERT_TRUE(list.SaveToFile((Home.Install.path() / "CommonData" / "Compressors.ini").string(), csSaveAll));
    }
    int Records(const std::string& Manufacturer)
    {
        const int m = Window->FManList->IndexOf(Manufacturer);
        return m < 0 ? 0 : Window->FManList->GetCompressors(m)->Count();
    }

    TVardelHome Home;
    TvbkQtMainThreadDispatcher Dispatcher;
    testsupport::TestMessageRecorder Boxes;
    std::unique_ptr<TvbkProductVersionHandler> Handler;
    std::string Master, User;
    std::unique_ptr<TStartedVardel> Window;
    std::function<int(QDialog&)> Modal;
};

}  // namespace

TEST_F(VardelUserData, ADamagedUserDatabaseIsNamedWithItsReasonAndNeverSavedOver)
{
    const struct {
        TDamage How;
        const char* Reason;
    } cases[] = {{TDamage::Truncated, "damaged"}, {TDamage::RandomBytes, "damaged"}, {TDamage::Empty, "empty"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Reason);
        if (Window) {
            // The next start, on a database written anew.
            Window->close();
            Window.reset();
            FinalizeQuelvorFolders();
            Handler = Home.NewHandler();
            WriteSmallDatabase(*Handler);
            fs::remove(User + ".bak");
        }
        Damage(User, c.How);
        const std::string damaged = Bytes(User);
        Boxes.Messages.clear();
        Boxes.Answers = {TvbkMsgAnswer::maNo};  // keep the file as it is
        Start();
        ASSERT_TRUE(Window->LastSuccess);
        EXPECT_TRUE(Window->isVisible());
        ASSERT_EQ(Boxes.Messages.size(), 1u);
        const std::string question = Boxes.Messages[0].Text.toStdString();
        EXPECT_NE(question.find("The user compressor database \"" + User + "\" cannot be read: "), std::string::npos)
            << question;
        EXPECT_NE(question.find(c.Reason), std::string::npos) << question;
        EXPECT_EQ(Records("Alpha"), 2) << "the master part is there";
        EXPECT_EQ(Records("Beta"), 0);

        // "Save" refuses to write over it, by name.
        Boxes.Messages.clear();
        ClickMenuItem(*Window, Window->MenuFile, "&Save Database...");
        const std::vector<std::string> errors = Boxes.Texts(TvbkMsgKind::mkError);
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find(User), std::string::npos) << errors[0];
        EXPECT_EQ(Bytes(User), damaged);
        EXPECT_FALSE(fs::exists(User + ".bak"));
        EXPECT_TRUE(Window->UserFileUnread());
    }
}

TEST_F(VardelUserData, ADamagedUserDatabaseSetAsideStaysWholeBesideTheNewOne)
{
    Damage(User, TDamage::RandomBytes);
    const std::string damaged = Bytes(User);
    Boxes.Answers = {TvbkMsgAnswer::maYes};
    Start();
    ASSERT_TRUE(Window->LastSuccess);
    const fs::path aside = User + ".damaged-" + Today();
    ASSERT_TRUE(fs::exists(aside));
    EXPECT_EQ(Bytes(aside), damaged);
    EXPECT_FALSE(fs::exists(User));
    const std::vector<std::string> info = Boxes.Texts(TvbkMsgKind::mkInformation);
    ASSERT_EQ(info.size(), 1u);
    EXPECT_NE(info[0].find(aside.string()), std::string::npos) << info[0];
    EXPECT_FALSE(Window->UserFileUnread());

    // The user database is saved anew; the damaged one stays as it was.
    Window->FManList->AddCompressor(MakeCompressor("Beta", "U2", "R290", true));
    ClickMenuItem(*Window, Window->MenuFile, "&Save Database...");
    TvbkManufacturerList saved;
    ASSERT_TRUE(saved.LoadFromFile(User));
    EXPECT_EQ(saved.Count(), 1);
    EXPECT_EQ(Bytes(aside), damaged);
    EXPECT_FALSE(Window->FModified);
}

TEST_F(VardelUserData, EverySaveKeepsThePreviousFileAsBak)
{
    Start();
    const std::string userBefore = Bytes(User);
    const std::string masterBefore = Bytes(Master);
    // A user change: only the user file is written, the old one kept.
    Window->FManList->AddCompressor(MakeCompressor("Beta", "U2", "R290", true));
    Window->FModified = true;
    ClickMenuItem(*Window, Window->MenuFile, "&Save Database...");
    ASSERT_TRUE(fs::exists(User + ".bak"));
    EXPECT_EQ(Bytes(User + ".bak"), userBefore);
    EXPECT_NE(Bytes(User), userBefore);
    EXPECT_FALSE(fs::exists(Master + ".bak"));
    // A master change: both, each with its previous file.
    const std::string userSecond = Bytes(User);
    Window->FManList->GetCompressors(Window->FManList->IndexOf("Alpha"))->GetItem(0)->SetName("AB12X");
    Window->FModified = true;
    Window->FMasterChanged = true;
    ClickMenuItem(*Window, Window->MenuFile, "&Save Database...");
    EXPECT_EQ(Bytes(Master + ".bak"), masterBefore);
    EXPECT_EQ(Bytes(User + ".bak"), userSecond);
    EXPECT_TRUE(Boxes.Messages.empty());
}

TEST_F(VardelUserData, ADamagedMasterDatabaseOffersTheInstallCopyAndKeepsTheDamagedFile)
{
    WriteInstallCopy();
    Damage(Master, TDamage::Truncated);
    // Newer than the install copy: the start-up leaves it where it is.
    fs::last_write_time(Master, fs::file_time_type::clock::now() + std::chrono::hours(1));
    const std::string damaged = Bytes(Master);
    Boxes.Answers = {TvbkMsgAnswer::maYes};
    Start(2);
    ASSERT_TRUE(PumpUntil([&] { return Window->isVisible(); }));
    ASSERT_TRUE(Window->LastSuccess);
    EXPECT_FALSE(Window->LoadFailed());
    ASSERT_GE(Boxes.Messages.size(), 2u);
    const std::string question = Boxes.Messages[0].Text.toStdString();
    EXPECT_NE(question.find("The compressor database \"" + Master + "\" cannot be read: the file is damaged"),
              std::string::npos)
        << question;
    EXPECT_NE(question.find("Start from the installed compressor database"), std::string::npos) << question;
    const fs::path aside = Master + ".damaged-" + Today();
    ASSERT_TRUE(fs::exists(aside));
    EXPECT_EQ(Bytes(aside), damaged);
    EXPECT_NE(Boxes.Messages[1].Text.toStdString().find(aside.string()), std::string::npos);
    // The install copy's three compressors and the user's own.
    EXPECT_EQ(Records("Alpha"), 3);
    EXPECT_EQ(Records("Beta"), 1);
    EXPECT_TRUE(Boxes.Texts(TvbkMsgKind::mkError).empty());
}

TEST_F(VardelUserData, NoToTheInstallCopyEndsWithTheDamagedMasterUntouched)
{
    WriteInstallCopy();
    Damage(Master, TDamage::RandomBytes);
    fs::last_write_time(Master, fs::file_time_type::clock::now() + std::chrono::hours(1));
    const std::string damaged = Bytes(Master);
    bool ended = false;
    Boxes.Answers = {TvbkMsgAnswer::maNo};
    TvbkProductVersionHandler& pvh = *Handler;
    Window = std::make_unique<TStartedVardel>(std::move(Handler));
    RegisterCompressorFiles(pvh, Home.Install.path().string());
    Window->OnLoadFailed = [&] { ended = true; };
    CreateSplashDlg(pvh);
    Window->Init();
    ASSERT_TRUE(PumpUntil([&] { return Window->Completions == 1; }));
    EXPECT_TRUE(ended);
    EXPECT_FALSE(Window->isVisible());
    ASSERT_EQ(Boxes.Messages.size(), 1u) << "the question says why; no second box";
    EXPECT_NE(Boxes.Messages[0].Text.toStdString().find(Master), std::string::npos);
    EXPECT_EQ(Bytes(Master), damaged);
}

TEST_F(VardelUserData, ImportedCompressorsOutliveANewerInstallCopyAndTheUserIsTold)
{
    Start();
    const std::string csv = (Home.Install.path() / "maker.csv").string();
    testsupport::WriteText(csv, CsvFile({CsvRow("ZS 21")}));
    TVardelFileDialogs files;
    files.Answer(csv);
    Modal = [](QDialog& D) {
        auto* merge = qobject_cast<TMergeDBDlg*>(&D);
        if (merge == nullptr)
            return int(QDialog::Rejected);
        merge->SelAllBtn->click();
        merge->OKBtn->click();
        return merge->result();
    };
    ClickMenuItem(*Window, Window->MenuFile, "Import CSV");
    TvbkCompressorPolynomial* imported = Window->FManList->FindCompPolyID("Copeland", "ZS 21, R134a, 50Hz", false);
    ASSERT_NE(imported, nullptr);
    EXPECT_TRUE(imported->UserComp());
    ClickMenuItem(*Window, Window->MenuFile, "&Save Database...");
    Window->close();
    Window.reset();
    FinalizeQuelvorFolders();

    // An update brings a newer master database.
    WriteInstallCopy();
    fs::last_write_time(Home.Install.path() / "CommonData" / "Compressors.ini",
                        fs::file_time_type::clock::now() + std::chrono::hours(1));
    const std::string previousMaster = Bytes(Master);
    Boxes.Messages.clear();
    Handler = Home.NewHandler();  // the start-up's provisioning
    Start();
    ASSERT_TRUE(Window->LastSuccess);
    EXPECT_EQ(Records("Alpha"), 3) << "the install copy";
    EXPECT_NE(Window->FManList->FindCompPolyID("Copeland", "ZS 21, R134a, 50Hz", false), nullptr)
        << "the imported compressor";
    EXPECT_EQ(Bytes(Master + ".bak"), previousMaster);
    const std::vector<std::string> info = Boxes.Texts(TvbkMsgKind::mkInformation);
    ASSERT_EQ(info.size(), 1u);
    EXPECT_NE(info[0].find("was replaced by the newer copy of the installation"), std::string::npos) << info[0];
    EXPECT_NE(info[0].find(Master + ".bak"), std::string::npos) << info[0];
}

TEST_F(VardelUserData, AnImportShowsEveryRejectedRowWithItsReason)
{
    Start();
    std::string bad = CsvRow("ZS 38");
    bad.replace(bad.find(";R134a;"), 7, ";R134a;abc;");  // the displacement is no number
    const std::string csv = (Home.Install.path() / "maker.csv").string();
    testsupport::WriteText(csv, CsvFile({CsvRow("ZS 21"), bad, "ZS 99;only;three"}));
    TVardelFileDialogs files;
    files.Answer(csv);
    Modal = [](QDialog& D) {
        auto* merge = qobject_cast<TMergeDBDlg*>(&D);
        if (merge == nullptr)
            return int(QDialog::Rejected);
        merge->SelAllBtn->click();
        merge->OKBtn->click();
        return merge->result();
    };
    ClickMenuItem(*Window, Window->MenuFile, "Import CSV");
    const std::vector<std::string> warnings = Boxes.Texts(TvbkMsgKind::mkWarning);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find(csv + ": Line 12: "), std::string::npos) << warnings[0];
    EXPECT_NE(warnings[0].find(csv + ": Line 13: "), std::string::npos) << warnings[0];
    EXPECT_NE(Window->FManList->FindCompPolyID("Copeland", "ZS 21, R134a, 50Hz", false), nullptr);
    EXPECT_EQ(Window->FManList->FindCompPolyID("Copeland", "ZS 38, R134a, 50Hz", false), nullptr);

    // Nothing importable: the rows are named, not "already exists".
    Boxes.Messages.clear();
    testsupport::WriteText(csv, CsvFile({bad}));
    files.Answer(csv);
    ClickMenuItem(*Window, Window->MenuFile, "Import CSV");
    ASSERT_EQ(Boxes.Texts(TvbkMsgKind::mkWarning).size(), 1u);
    EXPECT_TRUE(Boxes.Texts(TvbkMsgKind::mkInformation).empty());
}
