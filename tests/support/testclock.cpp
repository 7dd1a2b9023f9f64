/*
 * Points the global clock's time source at a function returning a chosen time, so tests can set
 * and advance "now". Only one TestClock may exist at a time; the destructor clears the source
 * again.
 */
#include "support/testclock.h"

#include "core/globalclock.h"

namespace {

// The clock takes a plain function as its time source: the chosen time lives here.
QDateTime chosenNow;
bool active = false;

QDateTime chosenSource()
{
    return chosenNow;
}

} // namespace

TestClock::TestClock(const QDateTime &now)
{
    // A second clock would overwrite the shared `chosenNow` of the first.
    Q_ASSERT_X(!active, "TestClock", "one test clock at a time");
    active = true;
    chosenNow = now;
    Ombrel::GlobalClock::instance()->setTimeSource(&chosenSource);
    // Ticks so the clock takes up the chosen time at once.
    tick();
}

TestClock::~TestClock()
{
    Ombrel::GlobalClock::instance()->setTimeSource(nullptr);
    // Ticks once after clearing the source, just as the constructor ticks after setting it.
    Ombrel::GlobalClock::instance()->tick();
    active = false;
}

void TestClock::set(const QDateTime &now)
{
    // Only the source changes; the clock shows the new time after tick(), as advanceTo does.
    chosenNow = now;
}

void TestClock::tick()
{
    Ombrel::GlobalClock::instance()->tick();
}

void TestClock::advanceTo(const QDateTime &now)
{
    set(now);
    tick();
}

QDate TestClock::today()
{
    // Reads the global clock, not `chosenNow`, so a set() without a tick is not seen here.
    return Ombrel::GlobalClock::instance()->dateTime().date();
}
