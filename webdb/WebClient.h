// The two operations of the web database client. Both are synchronous and may be called from
// any thread (the UI thread or a worker, as long as a QCoreApplication exists): each call makes
// its own connection, waits for the whole answer and keeps nothing afterwards. Answers always
// come from the server: no cache is read or written.
#pragma once

#include <QString>

namespace webdb {

struct WebRequestOptions {
    // A request is given up when no byte arrives for this long (connecting included) ...
    int StallTimeoutMs = 30000;
    // ... or when it has not ended after this long altogether.
    int TotalTimeoutMs = 120000;
};

struct TextAnswer {
    bool Ok = false;  // false: the request failed (no connection, time-out, a status other than 2xx)
    QString Text;     // the whole answer, in the system's 8-bit encoding, line breaks kept
    QString Error;    // why it failed, for diagnostics
};

// keepOutOfCache is kept for the human record requests; nothing is cached either way.
TextAnswer QueryText(const QString& url, bool keepOutOfCache, const WebRequestOptions& options = {});

// Stores the answer's bytes as the file path, replacing a file of that name. The bytes go to a
// temporary file in the same folder first, renamed over path only when the answer arrived whole:
// a failed download leaves path as it was. error (when given) says why it failed.
bool DownloadFile(const QString& url, const QString& path, const WebRequestOptions& options = {},
                  QString* error = nullptr);

}  // namespace webdb
