// A small asynchronous client for GET requests that answer JSON: the
// maker's version web service. A request goes to the base address + path +
// "?curVer=" + the URL-encoded running version with the user agent
// "Quelvor/5.0"; its answer reaches the callback on the main thread, with
// the reply's HTTP status and the JSON value of its body, or no value.
//
// The reply is outside input: it gives a value only when its media type
// (parameters aside) is "application/json", its body is at most
// VersionReplyLimit bytes and parses as JSON. A request that gets no HTTP
// answer (no network, a refused connection, a certificate that does not
// verify) gives the status 500 and no value. TLS peer verification is never
// switched off.
#pragma once

#include <QByteArray>
#include <QJsonDocument>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QSslCertificate>
#include <QString>

#include <functional>
#include <optional>

class QNetworkAccessManager;
class QNetworkReply;

// The largest reply body the client reads.
inline constexpr qsizetype VersionReplyLimit = 64 * 1024;
// The status passed on when the request got no answer.
inline constexpr int RequestFailedStatus = 500;

// The reply handler's decision on a reply: the JSON value of Body when the
// media type of ContentType without its parameters is "application/json"
// (compared without regard to case), the body is at most VersionReplyLimit
// bytes and it parses as JSON; otherwise none.
std::optional<QJsonDocument> JsonReplyValue(const QByteArray& ContentType, const QByteArray& Body);

class TQvrJsonApiManager : public QObject {
    Q_OBJECT

public:
    // The status code and the answer's value (nullptr: no value).
    using TAsyncCallback = std::function<void(int StatusCode, const QJsonDocument* Response)>;

    TQvrJsonApiManager(const QString& BaseUrl, TAsyncCallback Callback, QObject* Parent = nullptr);
    // Aborts a request in flight without calling back.
    ~TQvrJsonApiManager() override;

    // Sends GET to the base address + Path + "?curVer=" + the URL-encoded
    // CurrentVersion and returns at once. A base address that is empty or
    // not an https address sends nothing: the callback gets the failure
    // status from the event loop.
    void Get(const QString& Path, const QString& CurrentVersion);
    // Get with the path "v1/qvr/version".
    void Update(const QString& CurrentVersion);
    // A request is in flight.
    bool Busy() const { return !RequestHandler.isNull(); }
    const QString& BaseUrl() const { return FBaseUrl; }

    // The certificate authorities every request trusts: the system's unless
    // set (a test trusts its own server's certificate alone); nullopt
    // restores the system's.
    static void SetCaCertificates(const std::optional<QList<QSslCertificate>>& Certificates);

    QNetworkAccessManager* NetHTTPClient1;

private:
    void ReplyReadyRead();
    void RequestCompleted(QNetworkReply* Reply);
    void CallBack(int StatusCode, const QJsonDocument* Response);

    QPointer<QNetworkReply> RequestHandler;
    TAsyncCallback FAsyncCallback;
    QString FBaseUrl;
    QByteArray FBody;
    bool FTooLarge = false;
};
