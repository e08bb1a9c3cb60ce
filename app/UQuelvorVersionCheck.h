// The version check of Quelvor: reading the version service's answer into
// the version handler, and the automatic check at start-up
// (TBackgroundCheckNewVersion), which opens the update dialog once per run
// when the service names a newer version than the running one.
#pragma once

#include <QJsonDocument>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <string>

class QDialog;
class TQvrJsonApiManager;
class TvbkProductVersionHandler;
struct TQuelvorSettings;

// Shows a dialog modally (tests replace it): the dialog's result.
using TVersionDialogRunner = std::function<int(QDialog& Dialog)>;

// The members "latest.version", "latest.date" and "latest.url" of an
// answer; none when one of them is missing or not a string.
struct TLatestVersionAnswer {
    QString Version;
    QString Date;
    QString Url;
};
std::optional<TLatestVersionAnswer> ReadLatestVersionAnswer(const QJsonDocument& Response);

// A download address is taken only when it starts with "https://" or
// "https://www.", then the maker's host and "/" (case-sensitive); never
// with an empty host.
bool IsMakerDownloadUrl(const QString& Url, const QString& MakerSiteHost);

// Stores the answer's version and date in the handler, and its download
// address when IsMakerDownloadUrl takes it (otherwise the handler keeps the
// address it has). False, storing nothing, when a member is missing.
bool StoreLatestVersion(TvbkProductVersionHandler& Handler, const QJsonDocument& Response);

// The rights line of the update and about windows: "Copyright " and the
// version information's notice, which may carry the word itself (then it
// stands alone, not twice).
QString CopyrightCaption(const std::string& Notice);

class TBackgroundCheckNewVersion {
public:
    // The handler and the settings are the program's and outlive the
    // checker; Runner shows the update dialog.
    TBackgroundCheckNewVersion(TvbkProductVersionHandler& Handler, TQuelvorSettings& Settings,
                               TVersionDialogRunner Runner);
    ~TBackgroundCheckNewVersion();
    TBackgroundCheckNewVersion(const TBackgroundCheckNewVersion&) = delete;
    TBackgroundCheckNewVersion& operator=(const TBackgroundCheckNewVersion&) = delete;

    // Sends the request with the running version.
    void Execute();
    // With a value, its members go into the handler (a value that lacks
    // one ends here). Then, whether or not a value came, a newer version
    // than the running one opens the update dialog with the automatic
    // check ticked; afterwards the setting follows the box (1 ticked, 2
    // not) and the reported version is remembered.
    void AnswerReceived(int StatusCode, const QJsonDocument* Response);

    TQvrJsonApiManager& UpdateMgr() { return *FUpdateMgr; }

private:
    std::unique_ptr<TQvrJsonApiManager> FUpdateMgr;
    TvbkProductVersionHandler& FProductVersionHandler;
    TQuelvorSettings& FSettings;
    TVersionDialogRunner FRunner;
};

// Only when the setting "AllowAutomaticUpdateCheck" is 1 and no checker
// exists yet: creates the one checker of the run and executes it.
void StartAutomaticVersionCheck(TvbkProductVersionHandler& Handler, TQuelvorSettings& Settings,
                                TVersionDialogRunner Runner);
// The checker of the run; none before the first automatic check.
TBackgroundCheckNewVersion* AutomaticVersionCheck();
// Frees the checker (the end of the program, before the handler goes).
void DoneAutomaticVersionCheck();
