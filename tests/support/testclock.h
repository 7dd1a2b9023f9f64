#pragma once
// Drives the application's clock from a test: while a TestClock lives, the global clock reads the
// time the test chose, so date-driven states can be taken across midnight without waiting.
// Leaving the scope restores the real time source and ticks once, so the clock holds the real
// time again. One at a time.
//
//     TestClock clock(QDateTime(QDate(2026, 3, 14), QTime(23, 59, 59)));   // set, tick
//     clock.advanceTo(QDateTime(QDate(2026, 3, 15), QTime(0, 0, 0)));     // set, tick
//
// The clock's own one-second timer keeps running: it reads the chosen time as well, so it moves
// nothing until the test sets another time.

#include <QDateTime>

class TestClock
{
public:
    // Sets the time and ticks: the clock's stored date-time is `now` on return.
    explicit TestClock(const QDateTime &now);
    ~TestClock();

    // The time the clock reads from now on; the stored date-time follows at the next tick.
    void set(const QDateTime &now);
    // One tick of the clock: nowChanged() when the time read differs from the stored one.
    void tick();
    // set() then tick().
    void advanceTo(const QDateTime &now);

    // Today for the clock: the date part of its stored date-time.
    static QDate today();

private:
    Q_DISABLE_COPY(TestClock)
};
