#include "webdb/WebClient.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkProxyFactory>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSaveFile>
#include <QTimer>
#include <QUrl>
#include <memory>

namespace webdb {

namespace {

// The system's proxy settings, except for this machine: the bundled database on the loopback
// address must not be sent through a proxy.
class SystemProxyFactory : public QNetworkProxyFactory {
public:
    QList<QNetworkProxy> queryProxy(const QNetworkProxyQuery& query) override
    {
        const QString host = query.peerHostName();
        if (host == QLatin1String("localhost") || host.startsWith(QLatin1String("127.")) ||
            host == QLatin1String("::1") || host == QLatin1String("[::1]"))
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

// What Qt may hold for us between two reads. Without a bound its HTTP thread reads the socket as
// fast as the peer sends, whatever we do with the bytes.
constexpr qint64 ReadBufferBytes = 256 * 1024;
constexpr int CancelPollMs = 100;

QString MiB(qint64 bytes)
{
    return QStringLiteral("%1 MiB").arg(double(bytes) / (1 << 20));
}

// Sends a GET and runs a local event loop until it ends; onData sees the bytes as they arrive
// and may return false to abort. An answer longer than maxBytes is aborted as soon as that is
// known. Returns an empty text on success, otherwise the reason.
template <typename OnData>
QString Fetch(const QString& address, const WebRequestOptions& options, qint64 maxBytes, OnData onData)
{
    const QUrl url(address);
    if (!url.isValid() || (url.scheme() != QLatin1String("http") && url.scheme() != QLatin1String("https")))
        return QStringLiteral("not a web address: ") + address;

    QNetworkAccessManager manager;
    manager.setProxyFactory(new SystemProxyFactory);
    manager.setRedirectPolicy(QNetworkRequest::NoLessSafeRedirectPolicy);
    std::unique_ptr<QNetworkReply> reply(manager.get(MakeRequest(url, options)));
    reply->setReadBufferSize(ReadBufferBytes);

    enum class Stop { No, TimedOut, TooLarge, NotStored, Cancelled } stop = Stop::No;
    const auto stopWith = [&](Stop why) {
        if (stop == Stop::No) {
            stop = why;
            if (!reply->isFinished())
                reply->abort();
        }
    };
    qint64 received = 0;
    // Bytes are counted as Qt hands them over, that is after a Content-Encoding was undone.
    const auto take = [&] {
        // A reply that Qt ended with an error of its own (a decompression check) may be closed.
        if (stop != Stop::No || !reply->isOpen())
            return;
        const QByteArray data = reply->readAll();
        received += data.size();
        if (received > maxBytes)
            stopWith(Stop::TooLarge);
        else if (!data.isEmpty() && !onData(data))
            stopWith(Stop::NotStored);
    };

    QEventLoop loop;
    QTimer deadline;
    deadline.setSingleShot(true);
    QObject::connect(&deadline, &QTimer::timeout, &loop, [&] { stopWith(Stop::TimedOut); });
    QTimer cancelWatch;
    if (options.Cancel) {
        QObject::connect(&cancelWatch, &QTimer::timeout, &loop, [&] {
            if (*options.Cancel)
                stopWith(Stop::Cancelled);
        });
        cancelWatch.start(CancelPollMs);
    }
    QObject::connect(reply.get(), &QNetworkReply::metaDataChanged, &loop, [&] {
        bool known = false;
        const qint64 length = reply->header(QNetworkRequest::ContentLengthHeader).toLongLong(&known);
        if (known && length > maxBytes)
            stopWith(Stop::TooLarge);
    });
    QObject::connect(reply.get(), &QNetworkReply::readyRead, &loop, take);
    QObject::connect(reply.get(), &QNetworkReply::finished, &loop, &QEventLoop::quit);
    deadline.start(options.TotalTimeoutMs);
    // On the UI thread the window keeps painting, but no click or key reaches it meanwhile: the
    // caller expects to wait, as for any synchronous call.
    if (!reply->isFinished())
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    take();

    switch (stop) {
    case Stop::TimedOut:
        return QStringLiteral("no complete answer within %1 s").arg(options.TotalTimeoutMs / 1000.0);
    case Stop::TooLarge:
        return QStringLiteral("the answer is larger than ") + MiB(maxBytes);
    case Stop::NotStored:
        return QStringLiteral("the answer could not be stored");
    case Stop::Cancelled:
        return QStringLiteral("cancelled");
    case Stop::No:
        break;
    }
    if (reply->error() != QNetworkReply::NoError)
        return reply->errorString();
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (status < 200 || status > 299)
        return QStringLiteral("the server answered with status %1").arg(status);
    // Qt (6.4) takes a connection closed by the server as the end of any answer when the close is
    // read together with the last bytes, so an answer cut short can end without an error. Where
    // Content-Length frames the answer (no Transfer-Encoding) and the bytes are not packed, it
    // says how many must have come. A chunked answer cut between two chunks cannot be told.
    bool known = false;
    const qint64 length = reply->header(QNetworkRequest::ContentLengthHeader).toLongLong(&known);
    const QByteArray packing = reply->rawHeader("Content-Encoding").trimmed().toLower();
    if (known && !reply->hasRawHeader("Transfer-Encoding") && (packing.isEmpty() || packing == "identity") &&
        received != length)
        return QStringLiteral("the answer was cut short: %1 of %2 bytes").arg(received).arg(length);
    return {};
}

} // namespace

TextAnswer QueryText(const QString& url, bool keepOutOfCache, const WebRequestOptions& options)
{
    Q_UNUSED(keepOutOfCache) // no answer is ever cached
    QByteArray bytes;
    TextAnswer answer;
    answer.Error = Fetch(url, options, MaxTextAnswerBytes, [&](const QByteArray& data) {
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
        qint64 stored = 0;
        reason = Fetch(url, options, MaxPictureBytes, [&](const QByteArray& data) {
            stored += data.size();
            return file.write(data) == data.size();
        });
        // An empty picture is no picture: also what a chunked answer with a broken first chunk
        // size comes to, as Qt reads a size that is not hexadecimal as the last chunk.
        if (reason.isEmpty() && stored == 0)
            reason = QStringLiteral("the answer was empty");
        if (reason.isEmpty() && !file.commit())
            reason = QStringLiteral("cannot write %1: %2").arg(path, file.errorString());
    }
    if (!reason.isEmpty())
        file.cancelWriting();
    if (error)
        *error = reason;
    return reason.isEmpty();
}

} // namespace webdb
