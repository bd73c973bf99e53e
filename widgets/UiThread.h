// Calling into the UI thread from a worker.
#pragma once

#include <QCoreApplication>
#include <QMetaObject>
#include <QObject>
#include <QThread>
#include <type_traits>

// Runs f on the thread of context (by default the application's, the UI thread) and waits for
// its result; at once when already there. The UI thread must be serving events meanwhile.
template <typename F>
auto CallOnUiThread(F f, QObject* context = QCoreApplication::instance()) -> decltype(f())
{
    using Result = decltype(f());
    if (!context || QThread::currentThread() == context->thread())
        return f();
    if constexpr (std::is_void_v<Result>) {
        QMetaObject::invokeMethod(context, f, Qt::BlockingQueuedConnection);
    } else {
        Result result{};
        QMetaObject::invokeMethod(
            context, [&] { result = f(); }, Qt::BlockingQueuedConnection);
        return result;
    }
}
