#pragma once

#include <QMetaObject>
#include <QObject>
#include <QThreadPool>

#include <functional>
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

    // Told on the check's own thread as it starts and once its work is done, before the result
    // goes back: where checks run and what the GUI thread does meanwhile can be watched (tests)
    // without timing them. A check keeps the observer that was set when it was asked for.
    enum class Stage { Started, Done };
    using Observer = std::function<void(Stage)>;
    void setObserver(Observer observer) { m_observer = std::move(observer); }

    // Runs `work` in the pool, then `done` with its result on this object's thread.
    template <typename Work, typename Done>
    void run(Work work, Done done)
    {
        m_pool.start([this, observer = m_observer, work = std::move(work), done = std::move(done)]() {
            if (observer)
                observer(Stage::Started);
            auto result = work();
            if (observer)
                observer(Stage::Done);
            QMetaObject::invokeMethod(
                this, [done, result = std::move(result)]() { done(result); }, Qt::QueuedConnection);
        });
    }

    // Until the checks under way have come back (tests).
    void waitForDone() { m_pool.waitForDone(); }

private:
    explicit PictureChecks(QObject *parent);

    QThreadPool m_pool;
    Observer m_observer;
};

} // namespace Ombrel
