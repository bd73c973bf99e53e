// The two operations of the web database client. Both are synchronous and may be called from
// any thread (the UI thread or a worker, as long as a QCoreApplication exists): each call makes
// its own connection, waits for the whole answer and keeps nothing afterwards. Answers always
// come from the server: no cache is read or written.
#pragma once

#include <QString>
#include <QtGlobal>
#include <atomic>

namespace webdb {

// The largest answers taken: a text answer is a few records, a picture a few hundred kB. Anything
// larger is a failure, refused as soon as its Content-Length or the bytes received pass the limit,
// so that a wrong or hostile server cannot fill the memory or the disk.
inline constexpr qint64 MaxTextAnswerBytes = qint64(1) << 20; // 1 MiB
inline constexpr qint64 MaxPictureBytes = qint64(16) << 20;   // 16 MiB

struct WebRequestOptions {
    // A request is given up when no byte arrives for this long (connecting included) ...
    int StallTimeoutMs = 30000;
    // ... or when it has not ended after this long altogether.
    int TotalTimeoutMs = 120000;
    // When given, the request is given up soon (within a tenth of a second) after it turns true:
    // a window that goes away does not wait for a slow server.
    const std::atomic<bool>* Cancel = nullptr;
};

struct TextAnswer {
    // false: the request failed (no connection, time-out, a status other than 2xx, an answer cut
    // short or larger than MaxTextAnswerBytes). An empty answer is Ok: the pages tell the user.
    bool Ok = false;
    QString Text;  // the whole answer, in the system's 8-bit encoding, line breaks kept
    QString Error; // why it failed, for diagnostics
};

// keepOutOfCache is kept for the human record requests; nothing is cached either way.
TextAnswer QueryText(const QString& url, bool keepOutOfCache, const WebRequestOptions& options = {});

// Stores the answer's bytes as the file path, replacing a file of that name. The bytes go to a
// temporary file in the same folder first, renamed over path only when the answer arrived whole:
// a failed download leaves path as it was. An empty answer or one larger than MaxPictureBytes is a
// failure. error (when given) says why it failed.
bool DownloadFile(const QString& url, const QString& path, const WebRequestOptions& options = {},
                  QString* error = nullptr);

} // namespace webdb
