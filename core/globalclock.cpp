/*
 * Keeps one process-wide clock: a coarse one-second timer reads the time source, and nowChanged is
 * emitted only when the value read differs from the one held, which now() gives as ISO text.
 */
#include "core/globalclock.h"

#include "core/formats.h"

namespace Ombrel {

GlobalClock *GlobalClock::instance()
{
    static GlobalClock clock;
    return &clock;
}

GlobalClock::GlobalClock()
    : m_now(QDateTime::currentDateTime())
{
    connect(&m_timer, &QTimer::timeout, this, &GlobalClock::tick);
    m_timer.setTimerType(Qt::CoarseTimer);
    m_timer.start(1000);
}

QString GlobalClock::now() const
{
    return m_now.toString(isoDateTimeFormat);
}

void GlobalClock::setTimeSource(TimeSource source)
{
    m_source = source ? source : &QDateTime::currentDateTime;
}

void GlobalClock::tick()
{
    const QDateTime current = m_source();
    if (current == m_now)
        return;
    m_now = current;
    Q_EMIT nowChanged();
}

} // namespace Ombrel
