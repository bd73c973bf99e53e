#include "webdb/BundledServer.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QUrl>

#include "webdb/WebClient.h"
#include "webdb/WebRequests.h"

namespace webdb {

QString WebDbProgramName()
{
#ifdef Q_OS_WIN
    return QStringLiteral("tavora-webdb.exe");
#else
    return QStringLiteral("tavora-webdb");
#endif
}

bool WebDbAnswers(const QString& baseUrl, int timeoutMs)
{
    WebRequestOptions options;
    options.StallTimeoutMs = timeoutMs;
    options.TotalTimeoutMs = timeoutMs;
    return QueryText(baseUrl + HumanByIdPath(QString()), true, options).Ok;
}

WebDbProcess::WebDbProcess() = default;

WebDbProcess::~WebDbProcess()
{
    Stop();
}

bool WebDbProcess::Start(const QString& program, const QString& dbPath, int port, int timeoutMs,
                         const QStringList& extraArguments)
{
    Stop();
    error_.clear();
    if (!QFileInfo(program).isExecutable()) {
        error_ = QStringLiteral("%1 was not found or cannot be run").arg(program);
        return false;
    }
    process_ = std::make_unique<QProcess>();
    process_->setProcessChannelMode(QProcess::MergedChannels);
    QStringList arguments = {QStringLiteral("--host"),
                             QStringLiteral("127.0.0.1"),
                             QStringLiteral("--port"),
                             QString::number(port),
                             QStringLiteral("--db"),
                             dbPath,
                             QStringLiteral("--stop-on-stdin-close")};
    arguments += extraArguments;
    process_->start(program, arguments);
    if (!process_->waitForStarted(5000)) {
        error_ = QStringLiteral("%1 could not be started: %2").arg(program, process_->errorString());
        process_.reset();
        return false;
    }

    static const QRegularExpression listening(QStringLiteral("listening on http://[^:/]+:(\\d+)/"));
    QByteArray output;
    QDeadlineTimer deadline(timeoutMs);
    while (!deadline.hasExpired()) {
        if (process_->canReadLine() ||
            process_->waitForReadyRead(static_cast<int>(qMin<qint64>(deadline.remainingTime(), 200)))) {
            while (process_->canReadLine()) {
                const QByteArray line = process_->readLine();
                output += line;
                const auto match = listening.match(QString::fromLocal8Bit(line));
                if (match.hasMatch()) {
                    port_ = match.captured(1).toInt();
                    return true;
                }
            }
        }
        if (process_->state() == QProcess::NotRunning) {
            output += process_->readAll();
            error_ = QStringLiteral("%1 ended: %2").arg(program, QString::fromLocal8Bit(output).trimmed());
            process_.reset();
            return false;
        }
    }
    output += process_->readAll();
    error_ = QStringLiteral("%1 did not start listening within %2 s: %3")
                 .arg(program)
                 .arg(timeoutMs / 1000.0)
                 .arg(QString::fromLocal8Bit(output).trimmed());
    Stop();
    return false;
}

bool WebDbProcess::IsRunning() const
{
    return process_ && process_->state() != QProcess::NotRunning;
}

QString WebDbProcess::BaseUrl() const
{
    return QStringLiteral("http://127.0.0.1:%1/").arg(port_);
}

void WebDbProcess::Stop()
{
    if (!process_)
        return;
    if (process_->state() != QProcess::NotRunning) {
        process_->closeWriteChannel(); // the server ends when its standard input closes
        if (!process_->waitForFinished(3000)) {
            process_->terminate();
            if (!process_->waitForFinished(2000)) {
                process_->kill();
                process_->waitForFinished(2000);
            }
        }
    }
    process_.reset();
    port_ = -1;
}

BundledServer::BundledServer(const QString& defaultBaseUrl) : defaultBaseUrl_(defaultBaseUrl) {}
BundledServer::BundledServer() : BundledServer(DefaultBaseUrl()) {}
BundledServer::~BundledServer() = default;

BundledServer::Outcome BundledServer::EnsureRunning(const QString& baseUrl, const QString& programDir,
                                                    const QString& dataDir)
{
    error_.clear();
    if (baseUrl != defaultBaseUrl_)
        return Outcome::NotDefault;
    if (process_.IsRunning() || WebDbAnswers(baseUrl))
        return Outcome::AlreadyAnswering;

    const int port = QUrl(defaultBaseUrl_).port(80);
    if (!QDir().mkpath(dataDir)) {
        error_ = QStringLiteral("cannot create the folder %1 for the web database").arg(dataDir);
        return Outcome::Failed;
    }
    const QString program = QDir(programDir).filePath(WebDbProgramName());
    const QString catalogue = QDir(dataDir).filePath(QStringLiteral("webdb.sqlite"));
    // The program waits at most this long for its own database while its window is up.
    constexpr int StartTimeoutMs = 20000;
    if (!process_.Start(program, catalogue, port, StartTimeoutMs)) {
        error_ = process_.Error();
        return Outcome::Failed;
    }
    if (!WebDbAnswers(baseUrl, 5000)) {
        error_ = QStringLiteral("the bundled web database started but does not answer at %1").arg(baseUrl);
        process_.Stop();
        return Outcome::Failed;
    }
    return Outcome::Started;
}

bool BundledServer::IsRunning() const
{
    return process_.IsRunning();
}

void BundledServer::Stop()
{
    process_.Stop();
}

} // namespace webdb
