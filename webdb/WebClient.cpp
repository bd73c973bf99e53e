#include "webdb/WebClient.h"

#include <memory>

#include <QCoreApplication>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkProxyFactory>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSaveFile>
#include <QTimer>
#include <QUrl>

namespace webdb {

namespace {

// The system's proxy settings, except for this machine: the bundled database on the loopback
// address must not be sent through a proxy.
class SystemProxyFactory : public QNetworkProxyFactory {
public:
    QList<QNetworkProxy> queryProxy(const QNetworkProxyQuery& query) override
    {
        const QString host = query.peerHostName();
        if (host == QLatin1String("localhost") || host.startsWith(QLatin1String("127.")) || host == QLatin1String("::1") ||
            host == QLatin1String("[::1]"))
            return {QNetworkProxy(QNetworkProxy::NoProxy)};
        return systemProxyForQuery(query);
    }
};

QNetworkRequest MakeRequest(const QUrl& url, const WebRequestOptions& options)
{
    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    // A forced reload, also through caching proxies.
    request.setRawHeader("Cache-Control", "no-cache");
    request.setRawHeader("Pragma", "no-cache");
    const QString agent = QCoreApplication::applicationName();
    request.setHeader(QNetworkRequest::UserAgentHeader, agent.isEmpty() ? QStringLiteral("Tavora") : agent);
    request.setTransferTimeout(options.StallTimeoutMs);
    return request;
}

// Sends a GET and runs a local event loop until it ends; onData sees the bytes as they arrive
// and may return false to abort. Returns an empty text on success, otherwise the reason.
template <typename OnData>
QString Fetch(const QString& address, const WebRequestOptions& options, OnData onData)
{
    const QUrl url(address);
    if (!url.isValid() || (url.scheme() != QLatin1String("http") && url.scheme() != QLatin1String("https")))
        return QStringLiteral("not a web address: ") + address;

    QNetworkAccessManager manager;
    manager.setProxyFactory(new SystemProxyFactory);
    manager.setRedirectPolicy(QNetworkRequest::NoLessSafeRedirectPolicy);
    std::unique_ptr<QNetworkReply> reply(manager.get(MakeRequest(url, options)));

    QEventLoop loop;
    QTimer deadline;
    deadline.setSingleShot(true);
    bool timedOut = false, aborted = false;
    QObject::connect(&deadline, &QTimer::timeout, &loop, [&] {
        timedOut = true;
        reply->abort();
    });
    QObject::connect(reply.get(), &QNetworkReply::readyRead, &loop, [&] {
        if (!aborted && !onData(reply->readAll())) {
            aborted = true;
            reply->abort();
        }
    });
    QObject::connect(reply.get(), &QNetworkReply::finished, &loop, &QEventLoop::quit);
    deadline.start(options.TotalTimeoutMs);
    // On the UI thread the window keeps painting, but no click or key reaches it meanwhile: the
    // caller expects to wait, as for any synchronous call.
    if (!reply->isFinished())
        loop.exec(QEventLoop::ExcludeUserInputEvents);

    if (!aborted && reply->bytesAvailable() > 0 && !onData(reply->readAll()))
        aborted = true;
    if (timedOut)
        return QStringLiteral("no complete answer within %1 s").arg(options.TotalTimeoutMs / 1000.0);
    if (aborted)
        return QStringLiteral("the answer could not be stored");
    if (reply->error() != QNetworkReply::NoError)
        return reply->errorString();
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (status < 200 || status > 299)
        return QStringLiteral("the server answered with status %1").arg(status);
    return {};
}

}  // namespace

TextAnswer QueryText(const QString& url, bool keepOutOfCache, const WebRequestOptions& options)
{
    Q_UNUSED(keepOutOfCache)  // no answer is ever cached
    QByteArray bytes;
    TextAnswer answer;
    answer.Error = Fetch(url, options, [&](const QByteArray& data) {
        bytes += data;
        return true;
    });
    answer.Ok = answer.Error.isEmpty();
    if (answer.Ok)
        answer.Text = QString::fromLocal8Bit(bytes);
    return answer;
}

bool DownloadFile(const QString& url, const QString& path, const WebRequestOptions& options, QString* error)
{
    QSaveFile file(path);
    QString reason;
    if (!file.open(QIODevice::WriteOnly)) {
        reason = QStringLiteral("cannot write %1: %2").arg(path, file.errorString());
    } else {
        reason = Fetch(url, options, [&](const QByteArray& data) { return file.write(data) == data.size(); });
        if (reason.isEmpty() && !file.commit())
            reason = QStringLiteral("cannot write %1: %2").arg(path, file.errorString());
    }
    if (!reason.isEmpty())
        file.cancelWriting();
    if (error)
        *error = reason;
    return reason.isEmpty();
}

}  // namespace webdb
