// Running tavora-webdb as a child process: the bundled database that the program starts when its
// BaseUrl is the built-in default and nothing answers there, and the servers that tests start on
// a free loopback port.
#pragma once

#include <QString>
#include <QStringList>
#include <memory>

class QProcess;

namespace webdb {

// "tavora-webdb", with ".exe" on Windows.
QString WebDbProgramName();

// True when an HTTP server answers a human record request at baseUrl within timeoutMs.
bool WebDbAnswers(const QString& baseUrl, int timeoutMs = 1500);

// One tavora-webdb child process. It ends with this object, and also by itself when the parent
// dies (it stops when its standard input closes).
class WebDbProcess {
public:
    WebDbProcess();
    ~WebDbProcess();
    WebDbProcess(const WebDbProcess&) = delete;
    WebDbProcess& operator=(const WebDbProcess&) = delete;

    // Starts program on 127.0.0.1:port (0: a free port) with the catalogue dbPath (created when
    // missing) and waits until it listens. extraArguments go to the server too (e.g. "--init").
    // The default wait is generous for the tests: a sanitizer build that builds its catalogue
    // while the whole suite runs beside it can take well over 20 s.
    bool Start(const QString& program, const QString& dbPath, int port, int timeoutMs = 120000,
               const QStringList& extraArguments = {});
    bool IsRunning() const;
    int Port() const { return port_; }
    // "http://127.0.0.1:PORT/"
    QString BaseUrl() const;
    // Why Start failed, with what the server printed.
    QString Error() const { return error_; }
    // Asks the server to end and waits for it; kills it when it does not end in time.
    void Stop();

private:
    std::unique_ptr<QProcess> process_;
    int port_ = -1;
    QString error_;
};

// The bundled database of the program.
class BundledServer {
public:
    enum class Outcome {
        NotDefault,       // baseUrl is not the built-in address: nothing is started
        AlreadyAnswering, // a database answers there already
        Started,          // the bundled server was started and answers
        Failed,           // it could not be started (see Error)
    };

    // defaultBaseUrl: the built-in address (tests use another port).
    explicit BundledServer(const QString& defaultBaseUrl);
    BundledServer();
    ~BundledServer();
    BundledServer(const BundledServer&) = delete;
    BundledServer& operator=(const BundledServer&) = delete;

    // When baseUrl is the built-in address and nothing answers there, starts the tavora-webdb of
    // programDir with its catalogue in dataDir ("webdb.sqlite", created on first start) and waits
    // briefly until it answers. The server runs until Stop or the end of this object.
    Outcome EnsureRunning(const QString& baseUrl, const QString& programDir, const QString& dataDir);
    QString Error() const { return error_; }
    bool IsRunning() const;
    void Stop();

private:
    QString defaultBaseUrl_;
    WebDbProcess process_;
    QString error_;
};

} // namespace webdb
