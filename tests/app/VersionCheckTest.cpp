// The version check against a loopback HTTPS server with a self-signed
// certificate: the request, the reply handler, the update dialog, the
// automatic check at start-up and the Updates command.
#include "AppTestSupport.h"
#include "CMakersMarkLabel.h"
#include "DUpdateQuelvor.h"
#include "QtTestSupport.h"
#include "TestMessageRecorder.h"
#include "UQuelvorVersionCheck.h"
#include "UQuelvorWebAddresses.h"
#include "UQvrJsonApiManager.h"
#include "URLLabel.h"
#include "UvbkShellOpen.h"
#include "VersionServerTestSupport.h"

#include <QAction>
#include <QCheckBox>
#include <QDate>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <algorithm>
#include <optional>

using versiontest::TTestVersionServer;

namespace {

// Milliseconds, the upper bound of each wait. QTest::qWaitFor turns the event loop and returns as
// soon as its condition holds, so the full time is spent only when a test is about to fail.
constexpr int kWait = 20000;
const QString kHost = "example.org";
const QString kProductPage = "https://www.example.org/quelvor/";

// Calls counts all answers of the test, while Status and Value keep only the last one. Tests wait
// on Calls because two answers in a row can carry the same status, as the repeated 500 does.
struct TReceived {
    int Calls = 0;
    int Status = 0;
    std::optional<QJsonDocument> Value;
};

// The service at the test server, its certificate the only authority
// trusted; everything restored afterwards.
class VersionCheck : public ::testing::Test {
protected:
    VersionCheck()
    {
        // Server is a member and so is already listening when this body runs; its port is known
        // and can go into the service address.
        TQuelvorWebAddresses addresses;
        addresses.VersionServiceAddress = Server.BaseUrl().toStdString();
        addresses.ProductPageAddress = kProductPage.toStdString();
        addresses.MakerSiteHost = kHost.toStdString();
        // The call hands back the addresses that were in force. They hold for the whole process,
        // so the destructor must put them back for the next test.
        FBefore = SetQuelvorWebAddresses(addresses);
        TQvrJsonApiManager::SetCaCertificates(versiontest::ServerCertificate());
        Handler = Home.NewHandler();
    }
    ~VersionCheck() override
    {
        // The checker ends first, while Handler, Settings and Server still exist, since members
        // are destroyed only after this body. The call is also made when no checker was started.
        DoneAutomaticVersionCheck();
        TQvrJsonApiManager::SetCaCertificates(std::nullopt);
        SetQuelvorWebAddresses(FBefore);
    }

    // A manager on Base whose answers land in Received.
    std::unique_ptr<TQvrJsonApiManager> Manager(const QString& Base)
    {
        // Value is null when the reply gave no JSON value. Otherwise the document is copied, so a
        // test can read it after the callback has returned. The callback holds this fixture, so a
        // manager has to end before the fixture does; the tests keep theirs as locals.
        return std::make_unique<TQvrJsonApiManager>(Base, [this](int Status, const QJsonDocument* Value) {
            ++Received.Calls;
            Received.Status = Status;
            Received.Value = Value ? std::optional<QJsonDocument>(*Value) : std::nullopt;
        });
    }
    // Calls is the total since the fixture was made, not the number of further answers: after one
    // answer the next request waits for 2. A failed ASSERT leaves only this helper, and the
    // calling test goes on.
    void AwaitAnswer(int Calls = 1)
    {
        ASSERT_TRUE(QTest::qWaitFor([&] { return Received.Calls >= Calls; }, kWait)) << "no answer";
    }
    // Has to compare higher than the running build's version, since the tests expect it to be
    // announced as an update.
    QString Newer() const { return "5.7.0.0"; }

    apptest::TProgramHome Home;
    testsupport::TestMessageRecorder Recorder;
    TTestVersionServer Server;
    // Declared after Home and Server, so it is destroyed before both.
    std::unique_ptr<TvbkProductVersionHandler> Handler;
    TQuelvorSettings Settings;
    TReceived Received;

private:
    TQuelvorWebAddresses FBefore;
};

}  // namespace

TEST(VersionReply, OnlyJsonOfItsMediaTypeAndSizeGivesAValue)
{
    // The same valid text goes with the good and the bad media types, so in those rows only the
    // type can decide the result.
    const QByteArray json = R"({"latest":{"version":"5.7","date":"2025","url":"https://example.org/"}})";
    // A valid JSON text of exactly n bytes.
    const auto sized = [](qsizetype n) { return "[\"" + QByteArray(n - 4, 'a') + "\"]"; };
    struct TCase {
        const char* ContentType;
        QByteArray Body;
        bool Value;
    };
    // The type is compared without regard to case and without its parameters. A search for the
    // name anywhere would take the row with it in the charset, and a prefix test would take
    // "application/jsonp". The limit itself is still allowed: sized() puts n - 4 letters between
    // four bytes of brackets and quotes, so the last two bodies have exactly the limit and one
    // byte more, and both are valid JSON.
    const TCase cases[] = {
        {"application/json", json, true},
        {"application/json; charset=utf-8", json, true},
        {"Application/JSON ;charset=utf-8", json, true},
        {"text/plain", json, false},
        {"text/plain; charset=application/json", json, false},
        {"application/jsonp", json, false},
        {"", json, false},
        {"application/json", "{\"latest\":", false},
        {"application/json", "", false},
        {"application/json", sized(VersionReplyLimit), true},
        {"application/json", sized(VersionReplyLimit + 1), false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(std::string(c.ContentType) + " / " + std::to_string(c.Body.size()));
        EXPECT_EQ(JsonReplyValue(c.ContentType, c.Body).has_value(), c.Value);
    }
}

TEST(VersionReply, TheAnswerNeedsItsThreeStringMembersAndALinkIntoTheMakersSite)
{
    const auto answer = [](const char* Text) { return ReadLatestVersionAnswer(QJsonDocument::fromJson(Text)); };
    // The unknown member "x" does not disturb the reading, a version may have three parts, and the
    // date is free text that is not parsed.
    const std::optional<TLatestVersionAnswer> good =
        answer(R"({"latest":{"version":"5.7.1","date":"1 May","url":"https://example.org/d"},"x":1})");
    // Stops the test here, because the lines below dereference the optional.
    ASSERT_TRUE(good);
    EXPECT_EQ(good->Version, "5.7.1");
    EXPECT_EQ(good->Date, "1 May");
    EXPECT_EQ(good->Url, "https://example.org/d");
    // In turn: the link is missing, the version is a number instead of a string, "latest" is a
    // string, the top level is an array, and a dotted name stands where a nested object is needed.
    for (const char* bad : {R"({"latest":{"version":"5.7","date":"x"}})",
                            R"({"latest":{"version":5.7,"date":"x","url":"https://example.org/"}})",
                            R"({"latest":"5.7"})", R"([{"latest":{}}])", R"({"latest.version":"5.7"})"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(answer(bad));
    }

    struct TLink {
        const char* Url;
        const char* Host;
        bool Taken;
    };
    const TLink links[] = {
        {"https://example.org/download/q.zip", "example.org", true},
        {"https://www.example.org/", "example.org", true},
        {"http://example.org/download/", "example.org", false},
        {"http://www.example.org/", "example.org", false},
        {"https://example.org.evil.test/", "example.org", false},
        {"https://example.org@evil.test/", "example.org", false},
        {"https://evil.test/example.org/", "example.org", false},
        {"HTTPS://example.org/", "example.org", false},
        {"https://Example.org/", "example.org", false},
        {"https://example.org", "example.org", false},
        {"https:///", "", false},
        {"https://www./", "", false},
    };
    for (const TLink& l : links) {
        SCOPED_TRACE(l.Url);
        EXPECT_EQ(IsMakerDownloadUrl(l.Url, l.Host), l.Taken);
    }
    // The word is put in front only when the text does not already start with it, so it never
    // appears twice.
    EXPECT_EQ(CopyrightCaption("© 2006, Zav"), "Copyright © 2006, Zav");
    EXPECT_EQ(CopyrightCaption("Copyright © 2006, Zav"), "Copyright © 2006, Zav");
    // Missing parts of a version count 0.
    EXPECT_EQ(CompareVersions("5.6", "5.6.0.0"), 0);
    EXPECT_EQ(CompareVersions("5.6.0.1", "5.6"), 1);
}

TEST_F(VersionCheck, TheRequestNamesPathVersionAndUserAgentAndTheReplyCountsOnlyAsJson)
{
    // Without a listening socket the port would be 0, and each later check would fail for an
    // unrelated reason.
    ASSERT_TRUE(Server.Listening);
    Server.Body = TTestVersionServer::Answer(Newer(), "2025-03-01", "https://example.org/q");
    Server.ContentType = "application/json; charset=utf-8";
    auto manager = Manager(Server.BaseUrl());
    manager->Update("5.6.5.0");
    AwaitAnswer();
    ASSERT_EQ(Server.Requests.size(), 1u);
    EXPECT_EQ(Server.Requests[0].Target, "/v1/qvr/version?curVer=5.6.5.0");
    EXPECT_EQ(Server.Requests[0].UserAgent, "Quelvor/5.0");
    EXPECT_EQ(Received.Status, 200);
    ASSERT_TRUE(Received.Value);
    EXPECT_EQ(ReadLatestVersionAnswer(*Received.Value)->Version, Newer());

    // The version is URL-encoded; another path goes below the base.
    manager->Get("v2/other", "5.6 beta+1&x=1");
    AwaitAnswer(2);
    // A bare "&" or "=" would split the version into further query items, and a bare "+" is often
    // read as a space, so they must arrive as %26, %3D and %2B.
    EXPECT_EQ(Server.Requests.back().Target, "/v2/other?curVer=5.6%20beta%2B1%26x%3D1");

    struct TCase {
        int Status;
        QByteArray ContentType;
        QByteArray Body;
        bool Value;
    };
    // Status and value are judged apart: the 404 still delivers its JSON, and a 200 may come
    // without a value. The first row copies Server.Body while the table is built, so it keeps the
    // good answer even though the loop overwrites that field.
    const TCase cases[] = {
        {200, "text/plain", Server.Body, false},
        {200, "application/json", "not json", false},
        {404, "application/json", R"({"error":"none"})", true},
        {200, "application/json", "\"" + QByteArray(VersionReplyLimit + 10, 'a') + "\"", false},
    };
    // Two answers have come already, so the four cases wait for totals of 3, 4, 5 and 6.
    int calls = 2;
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.ContentType.toStdString() + " " + std::to_string(c.Status));
        // The server reads these fields when it serves the request, so they are set before
        // Update() and stay unchanged until the answer is in.
        Server.Status = c.Status;
        Server.ContentType = c.ContentType;
        Server.Body = c.Body;
        manager->Update("5.6.5.0");
        AwaitAnswer(++calls);
        EXPECT_EQ(Received.Status, c.Status) << "the status passes as received";
        EXPECT_EQ(Received.Value.has_value(), c.Value);
    }
}

TEST_F(VersionCheck, WithoutAnAnswerTheStatusIs500)
{
    // An untrusted certificate: the server is not asked at all.
    TQvrJsonApiManager::SetCaCertificates(versiontest::OtherAuthority());
    auto manager = Manager(Server.BaseUrl());
    manager->Update("5.6.5.0");
    AwaitAnswer();
    EXPECT_EQ(Received.Status, 500);
    EXPECT_FALSE(Received.Value);
    // The TLS handshake fails before any HTTP text is sent, so the server has nothing to record.
    EXPECT_TRUE(Server.Requests.empty());
    // A closed port.
    TQvrJsonApiManager::SetCaCertificates(versiontest::ServerCertificate());
    // Taken before Close(), because a closed server reports port 0. The right certificate is set
    // again above, which leaves the closed port as the only cause of the failure.
    const QString base = Server.BaseUrl();
    Server.Close();
    auto closed = Manager(base);
    closed->Update("5.6.5.0");
    AwaitAnswer(2);
    EXPECT_EQ(Received.Status, 500);
    // No service address, or one that is not https: nothing is sent.
    for (const QString& address : {QString(), QString("http://127.0.0.1:1/"), QString("ftp://x/")}) {
        SCOPED_TRACE(address.toStdString());
        // Even an address that is refused outright must not call back from inside Update(). The
        // count is therefore compared right after the call and again once the event loop has run;
        // the manager lives until then.
        const int before = Received.Calls;
        auto none = Manager(address);
        none->Update("5.6.5.0");
        EXPECT_EQ(Received.Calls, before) << "the answer comes from the event loop";
        AwaitAnswer(before + 1);
        EXPECT_EQ(Received.Status, 500);
    }
    EXPECT_TRUE(Server.Requests.empty());
}

TEST_F(VersionCheck, TheUpdateDialogShowsANewerVersionAsPlainTextWithItsDownloadLink)
{
    // The setting has three values in these tests: 0 is undecided, 1 is on and 2 is off.
    Settings.AllowAutomaticUpdateCheck = 1;
    // The date carries markup on purpose: a label that interpreted it would show a bold x instead
    // of the tags.
    Server.Body = TTestVersionServer::Answer(Newer(), "<b>x</b>", "https://www.example.org/download/q.zip");
    std::vector<QUrl> opened;
    // Clicked links are recorded instead of reaching a browser, and true reports them as opened.
    // The function refers to the local vector, so the former opener is put back at the end of the
    // test.
    const TvbkUrlOpener before = vbkSetUrlOpener([&](const QUrl& Url) {
        opened.push_back(Url);
        return true;
    });
    {
        TUpdateQuelvorDlg dialog(*Handler, Settings);
        // Creating the dialog sends nothing; with the check on, it is show() that starts the
        // request.
        EXPECT_EQ(dialog.LblHasNewVersion->text(),
                  "Press \"Check for updates now...\" to see if a new version is available...");
        EXPECT_EQ(dialog.LblLatestVersionVal->text(), "-");
        dialog.show();
        // With the automatic check on and nothing known yet, it asks at once.
        EXPECT_FALSE(dialog.CheckUpdatesApi->isEnabled());
        // "-" stands for no answer yet, so the change of this label marks its arrival.
        ASSERT_TRUE(QTest::qWaitFor([&] { return dialog.LblLatestVersionVal->text() != "-"; }, kWait));
        EXPECT_EQ(dialog.LblVersion->text().toStdString(), "Version " + Handler->BuildVersion() + " 64-bit");
        EXPECT_EQ(dialog.LabelCpr->text(), QString("Copyright © 2006 - %1, Zav").arg(QDate::currentDate().year()));
        EXPECT_TRUE(dialog.CbAllowAutomaticUpdateCheck->isChecked());
        EXPECT_EQ(dialog.LblHasNewVersion->text(), "An update is available:");
        EXPECT_EQ(dialog.LblLatestVersionVal->text(), Newer());
        EXPECT_EQ(dialog.LblPubDateVal->text(), "<b>x</b>");
        EXPECT_EQ(dialog.LblPubDateVal->textFormat(), Qt::PlainText);
        EXPECT_EQ(dialog.URLLabelDownloadLink->textFormat(), Qt::PlainText);
        EXPECT_TRUE(dialog.URLLabelDownloadLink->isEnabled());
        EXPECT_EQ(dialog.URLLabelDownloadLink->text(), "https://www.example.org/download/q.zip");
        EXPECT_TRUE(dialog.UrlLabelReleaseNotes->isEnabled());
        EXPECT_EQ(dialog.UrlLabelReleaseNotes->URL(), kProductPage);
        EXPECT_FALSE(dialog.CheckUpdatesApi->isEnabled()) << "stays off after an answer";
        EXPECT_EQ(Handler->LatestVersionNo(), Newer().toStdString());
        EXPECT_EQ(Handler->LatestVersionDate(), "<b>x</b>");
        testsupport::SaveScreenshot(dialog, "newer");
        // The click reaches the opener before mouseClick returns, so the recorded list can be
        // checked at once without a wait.
        QTest::mouseClick(dialog.URLLabelDownloadLink, Qt::LeftButton);
        ASSERT_EQ(opened.size(), 1u);
        EXPECT_EQ(opened[0].toString(), "https://www.example.org/download/q.zip");
        QTest::mouseClick(dialog.Zav, Qt::LeftButton);
        ASSERT_EQ(opened.size(), 2u);
        EXPECT_EQ(opened[1].toString(), kProductPage);
    }
    // A later dialog of the run shows the answer without asking again.
    {
        TUpdateQuelvorDlg again(*Handler, Settings);
        again.show();
        // No wait is needed: the answer is kept in the Handler both dialogs share, and it is on
        // display when show() returns.
        EXPECT_EQ(again.LblLatestVersionVal->text(), Newer());
        EXPECT_TRUE(again.URLLabelDownloadLink->isEnabled());
    }
    EXPECT_EQ(Server.Requests.size(), 1u);
    vbkSetUrlOpener(before);
}

TEST_F(VersionCheck, TheRunningVersionIsTheLatestAndForeignLinksAreNotTaken)
{
    Settings.AllowAutomaticUpdateCheck = 2;
    const char* const latest = "Congratulations, you already have the latest version!";
    const char* const update = "An update is available:";
    struct TCase {
        QString Version;
        QString Url;
        const char* Message;
        bool Taken;
    };
    // The first two versions are not newer than the running one, "5.6.5" also with its fourth part
    // left out. The last two are newer, but one link is not https and the other leads to a foreign
    // host. So each row lacks one of the two conditions for an enabled link.
    const TCase cases[] = {
        {QString::fromStdString(Handler->BuildVersion()), "https://example.org/a", latest, true},
        {"5.6.5", "https://example.org/b", latest, true},
        {"5.7", "http://example.org/c", update, false},
        {"5.8", "https://www.evil.test/d", update, false},
    };
    int asked = 0;
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Version.toStdString() + " " + c.Url.toStdString());
        Server.Body = TTestVersionServer::Answer(c.Version, "today", c.Url);
        // A handler keeps its answer for later dialogs, so each case needs a new one; with a
        // shared handler the second dialog would begin with the first case's version.
        auto handler = Home.NewHandler();
        TUpdateQuelvorDlg dialog(*handler, Settings);
        dialog.show();
        EXPECT_FALSE(dialog.CbAllowAutomaticUpdateCheck->isChecked()) << "the check is off";
        // Compared before the click: asked counts the clicks of the earlier cases, so a request
        // sent by show() would make the server's count one too high.
        EXPECT_EQ(Server.Requests.size(), std::size_t(asked)) << "an unticked check asks only on the button";
        QTest::mouseClick(dialog.CheckUpdatesApi, Qt::LeftButton);
        ++asked;
        ASSERT_TRUE(QTest::qWaitFor([&] { return dialog.LblLatestVersionVal->text() != "-"; }, kWait));
        EXPECT_EQ(dialog.LblHasNewVersion->text(), c.Message);
        EXPECT_EQ(dialog.LblLatestVersionVal->text(), c.Version);
        // The handler stores an accepted link even when the version is not newer, and an empty
        // string for a refused one. Whether the link is offered is the dialog's decision.
        EXPECT_EQ(handler->LatestVersionUrl(), c.Taken ? c.Url.toStdString() : std::string());
        // The download link opens only for a newer version with a link taken.
        EXPECT_FALSE(dialog.URLLabelDownloadLink->isEnabled());
        EXPECT_EQ(dialog.URLLabelDownloadLink->text(), "-");
    }
}

TEST_F(VersionCheck, AFailedCheckOrAnAnswerWithoutItsMembersEnablesTheButtonAgain)
{
    // Undecided shows a ticked box, yet it does not count as on: no request goes out until the
    // button is clicked.
    Settings.AllowAutomaticUpdateCheck = 0;
    TUpdateQuelvorDlg dialog(*Handler, Settings);
    dialog.show();
    EXPECT_TRUE(dialog.CheckUpdatesApi->isEnabled()) << "an undecided check does not ask by itself";
    EXPECT_TRUE(dialog.CbAllowAutomaticUpdateCheck->isChecked());
    // The link is missing, so the answer is refused as a whole and its high version number is
    // neither shown nor stored.
    Server.Body = R"({"latest":{"version":"9.9","date":"x"}})";
    QTest::mouseClick(dialog.CheckUpdatesApi, Qt::LeftButton);
    // The button goes off within the click and comes back only from the event loop, once the
    // request has ended. The wait below therefore cannot succeed on the state before the click.
    EXPECT_FALSE(dialog.CheckUpdatesApi->isEnabled());
    ASSERT_TRUE(QTest::qWaitFor([&] { return dialog.CheckUpdatesApi->isEnabled(); }, kWait));
    EXPECT_EQ(Server.Requests.size(), 1u);
    EXPECT_EQ(dialog.LblLatestVersionVal->text(), "-");
    EXPECT_TRUE(Handler->LatestVersionNo().empty());
    // The second kind of failure, no connection at all, must end in the same state as the unusable
    // answer before it.
    Server.Close();
    QTest::mouseClick(dialog.CheckUpdatesApi, Qt::LeftButton);
    EXPECT_FALSE(dialog.CheckUpdatesApi->isEnabled());
    ASSERT_TRUE(QTest::qWaitFor([&] { return dialog.CheckUpdatesApi->isEnabled(); }, kWait));
    EXPECT_EQ(dialog.LblHasNewVersion->text(),
              "Press \"Check for updates now...\" to see if a new version is available...");
}

TEST_F(VersionCheck, TheAutomaticCheckOpensTheDialogOnlyForANewerVersion)
{
    std::vector<std::string> shown;
    bool untick = false;
    // Takes the place of running the dialog modally: the checker passes in the finished dialog,
    // and the runner inspects it and returns a result at once. The cast relies on the checker
    // passing only the update dialog; the recorded object name is checked later.
    const TVersionDialogRunner runner = [&](QDialog& D) {
        shown.push_back(D.objectName().toStdString());
        auto& dialog = static_cast<TUpdateQuelvorDlg&>(D);
        EXPECT_TRUE(dialog.CbAllowAutomaticUpdateCheck->isChecked());
        dialog.show();
        EXPECT_EQ(dialog.LblHasNewVersion->text(), "An update is available:");
        // The click goes near the left edge at half height, where the box is drawn. The default,
        // the centre of the widget, can lie beyond the end of the caption.
        if (untick)
            QTest::mouseClick(dialog.CbAllowAutomaticUpdateCheck, Qt::LeftButton, {},
                              QPoint(8, dialog.CbAllowAutomaticUpdateCheck->height() / 2));
        return int(QDialog::Accepted);
    };
    // Off: no checker, no request.
    Settings.AllowAutomaticUpdateCheck = 2;
    StartAutomaticVersionCheck(*Handler, Settings, runner);
    EXPECT_EQ(AutomaticVersionCheck(), nullptr);
    // The running version: nothing opens.
    Settings.AllowAutomaticUpdateCheck = 1;
    Server.Body = TTestVersionServer::Answer(QString::fromStdString(Handler->BuildVersion()), "d", "https://example.org/");
    StartAutomaticVersionCheck(*Handler, Settings, runner);
    TBackgroundCheckNewVersion* checker = AutomaticVersionCheck();
    ASSERT_NE(checker, nullptr);
    // An empty list of dialogs proves something only once the answer has been handled, so the test
    // first waits for the handler to know the version.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !Handler->LatestVersionNo().empty(); }, kWait));
    EXPECT_TRUE(shown.empty());
    EXPECT_TRUE(Settings.LatestVersionReported.empty());
    // One checker per run.
    StartAutomaticVersionCheck(*Handler, Settings, runner);
    // The second start leaves the existing checker in place and sends nothing, as the same pointer
    // and the single request show.
    EXPECT_EQ(AutomaticVersionCheck(), checker);
    EXPECT_EQ(Server.Requests.size(), 1u);

    // A newer version opens the dialog once; unticking turns the check off.
    DoneAutomaticVersionCheck();
    // The former checker has to be ended above, or the next start would do nothing. The handler
    // still knows the running version, yet a new checker asks again, which makes this the second
    // request.
    Server.Body = TTestVersionServer::Answer(Newer(), "d", "https://example.org/q");
    untick = true;
    StartAutomaticVersionCheck(*Handler, Settings, runner);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !shown.empty(); }, kWait));
    EXPECT_EQ(shown, std::vector<std::string>{"UpdateQuelvorDlg"});
    // The click inside the runner changed the settings object passed to the start call: unticked
    // becomes 2, not the undecided 0.
    EXPECT_EQ(Settings.AllowAutomaticUpdateCheck, 2);
    EXPECT_EQ(Settings.LatestVersionReported, Newer().toStdString());
    EXPECT_EQ(Server.Requests.size(), 2u) << "the dialog shows the checker's answer without asking";

    // A failed request: the reported version is that of the run so far.
    DoneAutomaticVersionCheck();
    // The unticking before left the setting at 2, with which no checker would be made.
    Settings.AllowAutomaticUpdateCheck = 1;
    Server.Body = "{";
    untick = false;
    StartAutomaticVersionCheck(*Handler, Settings, runner);
    ASSERT_TRUE(QTest::qWaitFor([&] { return shown.size() == 2; }, kWait));
    EXPECT_EQ(Settings.AllowAutomaticUpdateCheck, 1);
}

namespace {

// Answers the update dialog with its box set to Check (the changelog and
// other dialogs as accepted).
std::function<int(QDialog&)> UpdateDialogAnswer(bool Check)
{
    // Check is captured by value because the function is called long after this one has returned.
    // For other dialogs the cast gives null and they are only accepted. The box is clicked only if
    // it differs: the undecided dialog starts ticked, so false needs one click and true none.
    return [Check](QDialog& D) {
        if (auto* update = qobject_cast<TUpdateQuelvorDlg*>(&D)) {
            update->show();
            if (update->CbAllowAutomaticUpdateCheck->isChecked() != Check)
                QTest::mouseClick(update->CbAllowAutomaticUpdateCheck, Qt::LeftButton, {},
                                  QPoint(8, update->CbAllowAutomaticUpdateCheck->height() / 2));
        }
        return int(QDialog::Accepted);
    };
}

// The list can hold other dialogs of the start-up as well, so the tests count this name instead of
// comparing the list's size.
long UpdateDialogs(const std::vector<std::string>& Dialogs)
{
    return std::count(Dialogs.begin(), Dialogs.end(), "UpdateQuelvorDlg");
}

}  // namespace

TEST_F(VersionCheck, UndecidedTheWindowOpensTheDialogAfterItShowsWithoutARequest)
{
    Server.Body = TTestVersionServer::Answer(Newer(), "2025-03-01", "https://example.org/q");
    // The setting and the dialog answer are both in place before Start(), since the window acts on
    // them while it starts.
    QuelvorStartupSettings().AllowAutomaticUpdateCheck = 0;
    Home.Modal = UpdateDialogAnswer(false);
    auto window = Home.Start();
    ASSERT_TRUE(window->Running());
    EXPECT_EQ(AutomaticVersionCheck(), nullptr);
    // The dialog is opened later from the event loop, so the count is still 0 here and becomes 1
    // during the wait.
    EXPECT_EQ(UpdateDialogs(Home.Dialogs), 0) << "not at once";
    ASSERT_TRUE(QTest::qWaitFor([&] { return UpdateDialogs(Home.Dialogs) == 1; }, kWait));
    EXPECT_TRUE(Server.Requests.empty());
    EXPECT_EQ(window->Settings().AllowAutomaticUpdateCheck, 2) << "unticked";
    // The Updates command opens it again, 100 ms later; ticked, the check
    // is on.
    Home.Modal = UpdateDialogAnswer(true);
    window->UpdatesMenuItem->trigger();
    // The command only schedules the dialog; directly after trigger() the count is unchanged.
    EXPECT_EQ(UpdateDialogs(Home.Dialogs), 1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return UpdateDialogs(Home.Dialogs) == 2; }, kWait));
    EXPECT_EQ(window->Settings().AllowAutomaticUpdateCheck, 1);
    // Ticking the box in the open dialog changes the setting but sends no request by that alone.
    EXPECT_TRUE(Server.Requests.empty()) << "the dialog opened with the check off";
}

TEST_F(VersionCheck, OffTheWindowSendsNoRequestAtItsStart)
{
    QuelvorStartupSettings().AllowAutomaticUpdateCheck = 2;
    auto window = Home.Start();
    ASSERT_TRUE(window->Running());
    // Without a checker, nothing is left that could ask later by itself.
    EXPECT_EQ(AutomaticVersionCheck(), nullptr);
    EXPECT_TRUE(Server.Requests.empty());
    EXPECT_EQ(UpdateDialogs(Home.Dialogs), 0);
}

TEST_F(VersionCheck, OnTheWindowAsksOnceAndOpensTheDialogForANewerVersion)
{
    Server.Body = TTestVersionServer::Answer(Newer(), "2025-03-01", "https://example.org/q");
    QuelvorStartupSettings().AllowAutomaticUpdateCheck = 1;
    // With the check on the box is already ticked, so this answer clicks nothing and the setting
    // stays 1.
    Home.Modal = UpdateDialogAnswer(true);
    auto window = Home.Start();
    ASSERT_TRUE(window->Running());
    ASSERT_NE(AutomaticVersionCheck(), nullptr);
    // The version is recorded as reported only when there is a newer one to announce, so this wait
    // covers both the request and the dialog.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !window->Settings().LatestVersionReported.empty(); }, kWait));
    EXPECT_EQ(UpdateDialogs(Home.Dialogs), 1);
    EXPECT_EQ(window->Settings().LatestVersionReported, Newer().toStdString());
    EXPECT_EQ(window->Settings().AllowAutomaticUpdateCheck, 1);
    // The dialog takes the checker's answer from the handler; a request of its own would make this
    // 2.
    EXPECT_EQ(Server.Requests.size(), 1u);
    window.reset();
    EXPECT_EQ(AutomaticVersionCheck(), nullptr) << "ends with the window";
}
