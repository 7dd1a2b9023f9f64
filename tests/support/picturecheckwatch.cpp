#include "picturecheckwatch.h"

#include "bench/benchtiming.h"
#include "client/picturechecks.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QMutexLocker>
#include <QSemaphore>

#include <algorithm>

using Ombrel::PictureChecks;

namespace {

constexpr int turnWaitMs = 10000;

// Whether the GUI thread runs a call posted to it from this thread within the wait; never when
// this thread is the GUI thread, which would wait for itself.
bool guiThreadTurns()
{
    if (QThread::currentThread() == QCoreApplication::instance()->thread())
        return false;
    const auto turned = std::make_shared<QSemaphore>();
    QMetaObject::invokeMethod(QCoreApplication::instance(), [turned]() { turned->release(); }, Qt::QueuedConnection);
    return turned->tryAcquire(1, turnWaitMs);
}

} // namespace

PictureCheckWatch::PictureCheckWatch()
    : m_state(std::make_shared<State>())
{
    // A check keeps the observer, and with it the state, past the watch.
    PictureChecks::instance()->setObserver([state = m_state](PictureChecks::Stage stage) {
        // A check's two stages run on its thread, one after the other.
        static thread_local qint64 startNs = 0;
        if (stage == PictureChecks::Stage::Started) {
            const bool turned = guiThreadTurns();
            startNs = BenchTiming::threadNs();
            QMutexLocker lock(&state->mutex);
            state->checks.append({QThread::currentThread(), turned, false, -1});
            return;
        }
        const qint64 workMs = (BenchTiming::threadNs() - startNs) / 1000000;
        const bool turned = guiThreadTurns();
        QMutexLocker lock(&state->mutex);
        for (int i = state->checks.size() - 1; i >= 0; --i) {
            Check &check = state->checks[i];
            if (check.thread == QThread::currentThread() && check.workMs < 0) {
                check.workMs = workMs;
                check.turnedWhenDone = turned;
                break;
            }
        }
    });
}

PictureCheckWatch::~PictureCheckWatch()
{
    PictureChecks::instance()->setObserver({});
}

QVector<PictureCheckWatch::Check> PictureCheckWatch::checks() const
{
    QMutexLocker lock(&m_state->mutex);
    return m_state->checks;
}

int PictureCheckWatch::done() const
{
    QMutexLocker lock(&m_state->mutex);
    return int(std::count_if(m_state->checks.cbegin(), m_state->checks.cend(), [](const Check &check) { return check.workMs >= 0; }));
}
