/*
 * Runs one GET request at a time over Qt's network classes and hands its status and parsed JSON to
 * a callback. Get starts the request and connects the reply; ReplyReadyRead gathers the body up to
 * a limit, RequestCompleted turns status and body into an answer, and CallBack delivers it.
 * RequestHandler names the current reply: a new Get replaces it, and completion clears it before
 * calling back. Signals drive the work, so an event loop has to run.
 */
#include "UQvrJsonApiManager.h"

#include "UvbkEventBoundary.h"

#include <QJsonParseError>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSslConfiguration>
#include <QTimer>
#include <QUrl>

#include <utility>

namespace {

const char* const UserAgent = "Quelvor/5.0";
const char* const VersionPath = "v1/qvr/version";
// A request that neither answers nor fails within this time fails.
constexpr int TransferTimeoutMs = 60000;

// Shared by all managers and read while a request is built, so a change counts for later requests
// only.
std::optional<QList<QSslCertificate>>& CaCertificates()
{
    static std::optional<QList<QSslCertificate>> certificates;
    return certificates;
}

}  // namespace

std::optional<QJsonDocument> JsonReplyValue(const QByteArray& ContentType, const QByteArray& Body)
{
    // "application/json; charset=utf-8" is cut to "application/json". A missing header gives an
    // empty type, which is refused.
    const QByteArray mediaType = ContentType.split(';').value(0).trimmed();
    if (mediaType.compare("application/json", Qt::CaseInsensitive) != 0)
        return std::nullopt;
    if (Body.size() > VersionReplyLimit)
        return std::nullopt;
    QJsonParseError error{};
    QJsonDocument document = QJsonDocument::fromJson(Body, &error);
    if (error.error != QJsonParseError::NoError || document.isNull())
        return std::nullopt;
    return document;
}

TQvrJsonApiManager::TQvrJsonApiManager(const QString& BaseUrl, TAsyncCallback Callback, QObject* Parent)
    : QObject(Parent), NetHTTPClient1(new QNetworkAccessManager(this)), FAsyncCallback(std::move(Callback)),
      FBaseUrl(BaseUrl)
{
    setObjectName("QvrJsonApiManager");
    NetHTTPClient1->setObjectName("NetHTTPClient1");
}

TQvrJsonApiManager::~TQvrJsonApiManager()
{
    FAsyncCallback = nullptr;
    if (QNetworkReply* reply = RequestHandler.data()) {
        // Disconnected before abort, because abort emits finished, which would otherwise run
        // RequestCompleted during destruction.
        reply->disconnect(this);
        reply->abort();
        delete reply;
    }
}

void TQvrJsonApiManager::SetCaCertificates(const std::optional<QList<QSslCertificate>>& Certificates)
{
    CaCertificates() = Certificates;
}

void TQvrJsonApiManager::Update(const QString& CurrentVersion)
{
    Get(VersionPath, CurrentVersion);
}

void TQvrJsonApiManager::Get(const QString& Path, const QString& CurrentVersion)
{
    if (QNetworkReply* previous = RequestHandler.data()) {
        // Only the latest request answers.
        previous->disconnect(this);
        previous->abort();
        previous->deleteLater();
    }
    // Encoding keeps characters such as & and + in the version from changing the query: "5.0+1" is
    // sent as "5.0%2B1".
    const QUrl url(FBaseUrl + Path + "?curVer=" + QString::fromLatin1(QUrl::toPercentEncoding(CurrentVersion)),
                   QUrl::StrictMode);
    if (FBaseUrl.isEmpty() || !url.isValid() || url.scheme() != "https" || url.host().isEmpty()) {
        // Deferred so that the callback does not run while its caller is still inside Get. With
        // this as context, the timer's call is dropped when the manager is destroyed first.
        QTimer::singleShot(0, this, vbkGuarded(nullptr, [this](auto&&...) { CallBack(RequestFailedStatus, nullptr); }));
        return;
    }
    QNetworkRequest request(url);
    request.setHeader(QNetworkRequest::UserAgentHeader, QByteArray(UserAgent));
    request.setTransferTimeout(TransferTimeoutMs);
    if (CaCertificates()) {
        QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
        configuration.setCaCertificates(*CaCertificates());
        configuration.setPeerVerifyMode(QSslSocket::VerifyPeer);
        request.setSslConfiguration(configuration);
    }
    FBody.clear();
    FTooLarge = false;
    QNetworkReply* reply = NetHTTPClient1->get(request);
    RequestHandler = reply;
    connect(reply, &QNetworkReply::readyRead, this, vbkGuarded(nullptr, [this](auto&&...) { ReplyReadyRead(); }));
    // The reply is captured so that RequestCompleted can tell whether the finished request is
    // still the current one.
    connect(reply, &QNetworkReply::finished, this,
            vbkGuarded(nullptr, [this, reply](auto&&...) { RequestCompleted(reply); }));
}

void TQvrJsonApiManager::ReplyReadyRead()
{
    QNetworkReply* reply = RequestHandler.data();
    if (!reply || FTooLarge)
        return;
    // Takes at most one byte beyond the limit: with 60000 bytes held, up to 5537 more are read. A
    // body of 65536 bytes thus passes, while the 65537th byte proves it too large.
    FBody += reply->read(VersionReplyLimit + 1 - FBody.size());
    if (FBody.size() > VersionReplyLimit) {
        // Nothing more is read of a reply that is too large.
        FTooLarge = true;
        // The flag is set before abort, since the finished signal leads to RequestCompleted, which
        // has to see it.
        reply->abort();
    }
}

void TQvrJsonApiManager::RequestCompleted(QNetworkReply* Reply)
{
    if (Reply != RequestHandler.data())
        return;  // an earlier request
    // Cleared before the callback, so that Busy is false there and a new request may start.
    // deleteLater keeps the reply usable for the reads below.
    RequestHandler = nullptr;
    Reply->deleteLater();
    if (!FTooLarge)
        ReplyReadyRead();
    const QVariant status = Reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (!status.isValid()) {
        // No HTTP answer: the request failed.
        CallBack(RequestFailedStatus, nullptr);
        return;
    }
    const int statusCode = status.toInt();
    if (FTooLarge) {
        CallBack(statusCode, nullptr);
        return;
    }
    const std::optional<QJsonDocument> value =
        JsonReplyValue(Reply->rawHeader("Content-Type"), FBody);
    FBody.clear();
    // The pointer refers to a local value and is valid only during the callback; a receiver that
    // needs the document later must copy it.
    CallBack(statusCode, value ? &*value : nullptr);
}

void TQvrJsonApiManager::CallBack(int StatusCode, const QJsonDocument* Response)
{
    // The callback may start the next request or end this manager's user.
    TAsyncCallback callback = FAsyncCallback;
    if (callback)
        callback(StatusCode, Response);
}
