#pragma once
// The image cache's picture checks as they run (PictureChecks), watched from their own thread:
// the thread each runs on, the processor time its work takes, and whether the GUI thread turns its
// event loop while it is under way. Each check waits, as it starts and once its work is done, for
// a turn of the GUI thread, which a GUI thread held by the check would never make. Nothing of it is
// timed but that wait, bounded far above any pause of a loaded machine so that such a check fails
// its test instead of hanging it. The checks asked for while a watch lives are watched.

#include <QMutex>
#include <QThread>
#include <QVector>

#include <memory>

class PictureCheckWatch
{
public:
    struct Check
    {
        QThread *thread = nullptr;
        bool turnedAtStart = false;
        bool turnedWhenDone = false;
        qint64 workMs = -1; // until its work is done
    };

    PictureCheckWatch();
    ~PictureCheckWatch();

    QVector<Check> checks() const;
    // Of the checks so far, those whose work is done.
    int done() const;

private:
    struct State
    {
        QMutex mutex;
        QVector<Check> checks;
    };

    std::shared_ptr<State> m_state;
};
