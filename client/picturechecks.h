#pragma once

#include <QMetaObject>
#include <QObject>
#include <QThreadPool>

#include <utility>

namespace Ombrel {

// Where pictures from outside are checked off the GUI thread: the picture rule walks every byte of
// a picture, which may take a good part of a second for the largest ones. A check runs in a pool
// of its own and its result comes back to the GUI thread, in the order the checks end. The
// checks still running when the application goes are waited for (each is bounded by its bytes).
class PictureChecks : public QObject
{
    Q_OBJECT

public:
    static PictureChecks *instance();
    ~PictureChecks() override;

    // Runs `work` in the pool, then `done` with its result on this object's thread.
    template <typename Work, typename Done>
    void run(Work work, Done done)
    {
        m_pool.start([this, work = std::move(work), done = std::move(done)]() {
            auto result = work();
            QMetaObject::invokeMethod(
                this, [done, result = std::move(result)]() { done(result); }, Qt::QueuedConnection);
        });
    }

    // Until the checks under way have come back (tests).
    void waitForDone() { m_pool.waitForDone(); }

private:
    explicit PictureChecks(QObject *parent);

    QThreadPool m_pool;
};

} // namespace Ombrel
