#pragma once

// Timing helpers shared by the benchmarks: every figure they print is the best of several runs,
// the one least disturbed by the rest of the machine.

#include <QElapsedTimer>
#include <QtGlobal>

#include <time.h>

#include <utility>

namespace BenchTiming {

// CPU time of this thread: the machine is shared, and other processes' load shows in wall-clock
// time far more than in the time this thread really runs.
inline qint64 threadNs()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return qint64(now.tv_sec) * 1000000000 + now.tv_nsec;
}

template <typename Work>
qint64 threadElapsedNs(Work &&work)
{
    const qint64 start = threadNs();
    work();
    return threadNs() - start;
}

// The same in whole milliseconds, as the tests bound a piece of work's own time.
template <typename Work>
qint64 threadElapsedMs(Work &&work)
{
    return threadElapsedNs(std::forward<Work>(work)) / 1000000;
}

// The smallest of `rounds` figures returned by `run` (a measured time in nanoseconds).
template <typename Run>
qint64 bestOf(int rounds, Run &&run)
{
    qint64 best = -1;
    for (int round = 0; round < rounds; ++round) {
        const qint64 ns = run();
        if (best < 0 || ns < best)
            best = ns;
    }
    return best;
}

// The best wall-clock time of `rounds` runs of `work`.
template <typename Work>
qint64 bestWallNs(int rounds, Work &&work)
{
    return bestOf(rounds, [&work] {
        QElapsedTimer timer;
        timer.start();
        work();
        return timer.nsecsElapsed();
    });
}

} // namespace BenchTiming
