// A loopback HTTPS server for the version-check tests: it listens on
// 127.0.0.1 with the self-signed test certificate of
// tests/data/app/versioncheck/, records every request (target and user
// agent) and answers each with the status, media type and body set.
#pragma once

#include "TestSupport.h"

#include <QByteArray>
#include <QFile>
#include <QHostAddress>
#include <QList>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslServer>
#include <QSslSocket>
#include <QString>

#include <string>
#include <vector>

namespace versiontest {

inline QByteArray FixtureBytes(const std::string& Name)
{
    QFile file(QString::fromStdString(testsupport::Fixture("app/versioncheck/" + Name).string()));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

// The certificate the server presents (and the tests trust).
inline QList<QSslCertificate> ServerCertificate()
{
    return QSslCertificate::fromData(FixtureBytes("server.crt"), QSsl::Pem);
}
// A certificate that did not sign the server's.
inline QList<QSslCertificate> OtherAuthority()
{
    return QSslCertificate::fromData(FixtureBytes("other-authority.crt"), QSsl::Pem);
}

class TTestVersionServer {
public:
    struct TRequest {
        QByteArray Target;     // path and query
        QByteArray UserAgent;
    };

    TTestVersionServer()
    {
        QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
        configuration.setLocalCertificate(ServerCertificate().value(0));
        configuration.setPrivateKey(QSslKey(FixtureBytes("server.key"), QSsl::Ec, QSsl::Pem));
        configuration.setPeerVerifyMode(QSslSocket::VerifyNone);
        FServer.setSslConfiguration(configuration);
        QObject::connect(&FServer, &QTcpServer::pendingConnectionAvailable, [this] {
            while (QTcpSocket* socket = FServer.nextPendingConnection())
                Serve(socket);
        });
        Listening = FServer.listen(QHostAddress::LocalHost, 0);
    }

    // The base address of the service, ending in "/".
    QString BaseUrl() const { return QString("https://127.0.0.1:%1/").arg(FServer.serverPort()); }
    void Close() { FServer.close(); }

    int Status = 200;
    QByteArray ContentType = "application/json";
    QByteArray Body;
    std::vector<TRequest> Requests;
    bool Listening = false;

    // A reply of the service naming a version, a date and a download link.
    static QByteArray Answer(const QString& Version, const QString& Date, const QString& Url)
    {
        return QString(R"({"latest":{"version":"%1","date":"%2","url":"%3"}})").arg(Version, Date, Url).toUtf8();
    }

private:
    void Serve(QTcpSocket* Socket)
    {
        auto* buffer = new QByteArray();
        QObject::connect(Socket, &QTcpSocket::disconnected, Socket, &QObject::deleteLater);
        QObject::connect(Socket, &QObject::destroyed, [buffer] { delete buffer; });
        QObject::connect(Socket, &QTcpSocket::readyRead, Socket, [this, Socket, buffer] {
            *buffer += Socket->readAll();
            const qsizetype end = buffer->indexOf("\r\n\r\n");
            if (end < 0)
                return;
            const QList<QByteArray> lines = buffer->left(end).split('\n');
            TRequest request;
            request.Target = lines.value(0).split(' ').value(1);
            for (const QByteArray& line : lines)
                if (line.toLower().startsWith("user-agent:"))
                    request.UserAgent = line.mid(11).trimmed();
            Requests.push_back(request);
            QByteArray reply = "HTTP/1.1 " + QByteArray::number(Status) + " Answer\r\n";
            reply += "Content-Type: " + ContentType + "\r\n";
            reply += "Content-Length: " + QByteArray::number(Body.size()) + "\r\n";
            reply += "Connection: close\r\n\r\n";
            reply += Body;
            Socket->write(reply);
            Socket->disconnectFromHost();
        });
    }

    QSslServer FServer;
};

}  // namespace versiontest
