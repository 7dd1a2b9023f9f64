#pragma once

#include <QDateTime>
#include <QObject>
#include <QTimer>

namespace Ombrel {

// The application-wide "now": date-driven states read it and recompute on `nowChanged`, so no
// data object needs a timer of its own.
class GlobalClock : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString now READ now NOTIFY nowChanged)

public:
    using TimeSource = QDateTime (*)();

    static GlobalClock *instance();

    const QDateTime &dateTime() const { return m_now; }
    QString now() const;

    // The time source read now, without waiting for the next tick.
    QDateTime currentDateTime() const { return m_source(); }

    // Lets a test drive the clock across midnight without waiting; nullptr restores the real clock.
    void setTimeSource(TimeSource source);

public Q_SLOTS:
    void tick();

Q_SIGNALS:
    void nowChanged();

private:
    GlobalClock();

    QDateTime m_now;
    QTimer m_timer;
    TimeSource m_source = &QDateTime::currentDateTime;
};

} // namespace Ombrel
