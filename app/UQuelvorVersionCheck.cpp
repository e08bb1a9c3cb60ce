/*
 * Asks the version service for the latest version, puts the answer into the version handler and
 * offers a newer version in a dialog. Execute sends the running version through the JSON client,
 * whose callback leads to AnswerReceived; that stores the answer, compares the two versions and
 * opens the dialog. The checker of a run sits in a function-local static, which
 * StartAutomaticVersionCheck fills and DoneAutomaticVersionCheck empties.
 */
#include "UQuelvorVersionCheck.h"

#include "CvbkProductVersionHandler.h"
#include "DUpdateQuelvor.h"
#include "UQuelvorSettings.h"
#include "UQuelvorWebAddresses.h"
#include "UQvrJsonApiManager.h"

#include <QCheckBox>
#include <QJsonObject>
#include <QJsonValue>

#include <utility>

namespace {

std::unique_ptr<TBackgroundCheckNewVersion>& Checker()
{
    static std::unique_ptr<TBackgroundCheckNewVersion> checker;
    return checker;
}

// An absent name gives an undefined value, which is not a string, so it ends in nullopt just like
// a number does; a present but empty string is returned as a value.
std::optional<QString> StringMember(const QJsonObject& Object, const char* Name)
{
    const QJsonValue value = Object.value(QLatin1String(Name));
    if (!value.isString())
        return std::nullopt;
    return value.toString();
}

}  // namespace

std::optional<TLatestVersionAnswer> ReadLatestVersionAnswer(const QJsonDocument& Response)
{
    if (!Response.isObject())
        return std::nullopt;
    const QJsonValue latest = Response.object().value(QLatin1String("latest"));
    if (!latest.isObject())
        return std::nullopt;
    const QJsonObject object = latest.toObject();
    const std::optional<QString> version = StringMember(object, "version");
    const std::optional<QString> date = StringMember(object, "date");
    const std::optional<QString> url = StringMember(object, "url");
    if (!version || !date || !url)
        return std::nullopt;
    return TLatestVersionAnswer{*version, *date, *url};
}

bool IsMakerDownloadUrl(const QString& Url, const QString& MakerSiteHost)
{
    if (MakerSiteHost.isEmpty())
        return false;
    // The slash right after the host ends the name; without it a longer host that merely begins
    // with the maker's would pass too.
    return Url.startsWith("https://" + MakerSiteHost + "/", Qt::CaseSensitive) ||
           Url.startsWith("https://www." + MakerSiteHost + "/", Qt::CaseSensitive);
}

bool StoreLatestVersion(TvbkProductVersionHandler& Handler, const QJsonDocument& Response)
{
    const std::optional<TLatestVersionAnswer> answer = ReadLatestVersionAnswer(Response);
    if (!answer)
        return false;
    Handler.SetLatestVersionNo(answer->Version.toStdString());
    Handler.SetLatestVersionDate(answer->Date.toStdString());
    // The address is judged apart from the version: a refused one still leaves the version and
    // date stored and the result true, so a newer version is reported all the same.
    if (IsMakerDownloadUrl(answer->Url, QString::fromStdString(QuelvorWebAddresses().MakerSiteHost)))
        Handler.SetLatestVersionUrl(answer->Url.toStdString());
    return true;
}

QString CopyrightCaption(const std::string& Notice)
{
    return QString::fromStdString(TvbkProductVersionInfo::CopyrightCaption(Notice));
}

TBackgroundCheckNewVersion::TBackgroundCheckNewVersion(TvbkProductVersionHandler& Handler,
                                                       TQuelvorSettings& Settings, TVersionDialogRunner Runner)
    : FProductVersionHandler(Handler), FSettings(Settings), FRunner(std::move(Runner))
{
    // The callback holds a bare this. That works because the checker owns the manager, and the
    // manager drops its callback when it is destroyed.
    FUpdateMgr = std::make_unique<TQvrJsonApiManager>(
        QString::fromStdString(QuelvorWebAddresses().VersionServiceAddress),
        [this](int StatusCode, const QJsonDocument* Response) { AnswerReceived(StatusCode, Response); });
}

// Defined here, where TQvrJsonApiManager is a complete type, as the unique_ptr needs for deleting
// it.
TBackgroundCheckNewVersion::~TBackgroundCheckNewVersion() = default;

void TBackgroundCheckNewVersion::Execute()
{
    FUpdateMgr->Update(QString::fromStdString(FProductVersionHandler.BuildVersion()));
}

void TBackgroundCheckNewVersion::AnswerReceived(int /*StatusCode*/, const QJsonDocument* Response)
{
    if (Response && !StoreLatestVersion(FProductVersionHandler, *Response))
        return;  // an answer without its members shows nothing
    // Without a value the latest version already in the handler is compared. An equal or older one
    // ends here and leaves the settings untouched.
    if (CompareVersions(FProductVersionHandler.LatestVersionNo(), FProductVersionHandler.BuildVersion()) <= 0)
        return;
    TUpdateQuelvorDlg dialog(FProductVersionHandler, FSettings);
    dialog.CbAllowAutomaticUpdateCheck->setChecked(true);
    if (FRunner)
        FRunner(dialog);
    else
        dialog.exec();
    // Read only after the dialog has closed, so the box has its final state; the dialog's result
    // code plays no part.
    FSettings.AllowAutomaticUpdateCheck = dialog.CbAllowAutomaticUpdateCheck->isChecked() ? 1 : 2;
    FSettings.LatestVersionReported = FProductVersionHandler.LatestVersionNo();
}

void StartAutomaticVersionCheck(TvbkProductVersionHandler& Handler, TQuelvorSettings& Settings,
                                TVersionDialogRunner Runner)
{
    // An existing checker blocks a second start, so later calls send nothing until
    // DoneAutomaticVersionCheck has freed it.
    if (Settings.AllowAutomaticUpdateCheck != 1 || Checker())
        return;
    Checker() = std::make_unique<TBackgroundCheckNewVersion>(Handler, Settings, std::move(Runner));
    Checker()->Execute();
}

TBackgroundCheckNewVersion* AutomaticVersionCheck()
{
    return Checker().get();
}

void DoneAutomaticVersionCheck()
{
    Checker().reset();
}
