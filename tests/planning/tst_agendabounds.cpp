// The hours an agenda view shows for a period: bounds and labels from the events, exclusions,
// the debounced computation and its notifications.

#include "planning/agendaboundscalculator.h"
#include "planning/agendalayout.h"
#include "planningfixtures.h"

#include "support/jsontext.h"

#include <QtTest>

using namespace Ombrel;
using PlanningTest::Event;

namespace {

// "2024-05-10 07:30-12:00 HOTEL u1": date, times (either side may be empty), module, assignee.
Event eventOf(const QString &text, int index)
{
    // Fields are positional, separated by single spaces; a missing module or assignee gives an
    // empty string from value(), which Event::json then leaves out of the row. For "2024-05-10
    // -20:00" the begin is empty and the end is 20:00.
    const QStringList parts = text.split(QLatin1Char(' '));
    const QStringList times = parts.value(1).split(QLatin1Char('-'));
    Event event;
    // Guids e0, e1 and so on follow the text's index, so each row gets a distinct key.
    event.guid = QStringLiteral("e%1").arg(index);
    // A lone "-" as the date stands for an event without a date.
    event.date = parts.value(0) == QLatin1String("-") ? QString() : parts.value(0);
    event.begin = times.value(0);
    event.end = times.value(1);
    event.module = parts.value(2);
    event.assignee = parts.value(3);
    return event;
}

QJsonArray eventsOf(const QStringList &texts)
{
    QVector<Event> events;
    for (int i = 0; i < texts.size(); ++i)
        events << eventOf(texts.at(i), i);
    return PlanningTest::eventsJson(events);
}

QString outputs(const AgendaBoundsCalculator &calculator)
{
    // Joins the three outputs into one string such as "09:00 17:00 [09:00 10:00 ... 17:00]", so
    // each row's expectation is a single comparison.
    return QStringLiteral("%1 %2 [%3]").arg(calculator.earliestTime(), calculator.latestTime(),
                                            calculator.timeScale().join(QLatin1Char(' ')));
}

// Expected whenever nothing widens the range: 09:00 to 17:00 with one label per hour.
const QString defaultRange = QStringLiteral("09:00 17:00 [09:00 10:00 11:00 12:00 13:00 14:00 15:00 16:00 17:00]");

} // namespace

class TestAgendaBounds : public QObject
{
    Q_OBJECT

private slots:
    void bounds_data();
    void bounds();
    void hours_data();
    void hours();
    void nothingBeforeTheFirstChange();
    void twoDateWritesComputeOnce();
    void outputsNotifyOnlyOnChange();
    void eventReloadsRecompute();
    void destroyedListReadsAsNone();
    void setAllEvents();
};

void TestAgendaBounds::bounds_data()
{
    QTest::addColumn<QStringList>("events");
    QTest::addColumn<QString>("dateBegin");
    QTest::addColumn<QString>("dateEnd");
    QTest::addColumn<QString>("excludedModules");
    QTest::addColumn<QString>("excludedAssignees");
    QTest::addColumn<QString>("expected");

    const QString day = QStringLiteral("2024-05-10");
    // Exclusions are given as JSON array text and parsed before being set: numbers for modules,
    // guid strings for assignees.
    QTest::newRow("no events") << QStringList() << day << day << "[]" << "[]" << defaultRange;
    // Begins are floored to the hour and can only widen the default: 07:30 gives 07:00, while the
    // end 12:00 lies inside 17:00, giving 07:00 to 17:00.
    QTest::newRow("07:30 to 12:00")
        << QStringList{"2024-05-10 07:30-09:00 HOTEL", "2024-05-10 10:00-12:00 SITTER"} << day << day << "[]" << "[]"
        << "07:00 17:00 [07:00 08:00 09:00 10:00 11:00 12:00 13:00 14:00 15:00 16:00 17:00]";
    // Ends round up to the next whole hour: 17:05 makes the latest 18:00, and one more label.
    QTest::newRow("an end at 17:05")
        << QStringList{"2024-05-10 16:00-17:05"} << day << day << "[]" << "[]"
        << "09:00 18:00 [09:00 10:00 11:00 12:00 13:00 14:00 15:00 16:00 17:00 18:00]";
    QTest::newRow("an end at 17:00 stays")
        << QStringList{"2024-05-10 16:00-17:00"} << day << day << "[]" << "[]" << defaultRange;
    // 23:30 rounds up to 24:00, which the outputs show as 00:00.
    QTest::newRow("an end at 23:30")
        << QStringList{"2024-05-10 20:00-23:30"} << day << day << "[]" << "[]"
        << "09:00 00:00 [09:00 10:00 11:00 12:00 13:00 14:00 15:00 16:00 17:00 18:00 19:00 20:00 21:00 22:00 23:00 00:00]";
    // An end at midnight, or before the begin, is 24:00 of the event's day.
    const QString untilMidnight = QStringLiteral("09:00 00:00 [09:00 10:00 11:00 12:00 13:00 14:00 15:00 16:00 "
                                                 "17:00 18:00 19:00 20:00 21:00 22:00 23:00 00:00]");
    QTest::newRow("a lone 22:00-00:00 event")
        << QStringList{"2024-05-10 22:00-00:00"} << day << day << "[]" << "[]"
        << untilMidnight;
    QTest::newRow("23:30-00:30")
        << QStringList{"2024-05-10 23:30-00:30"} << day << day << "[]" << "[]"
        << untilMidnight;
    // The end of 01:00 comes before its begin of 10:00, so it counts as 24:00; the other event's
    // 08:00 sets the earliest.
    QTest::newRow("an end at 01:00 after a begin at 10:00")
        << QStringList{"2024-05-10 10:00-01:00", "2024-05-10 08:00-12:00"} << day << day << "[]" << "[]"
        << "08:00 00:00 [08:00 09:00 10:00 11:00 12:00 13:00 14:00 15:00 16:00 17:00 18:00 19:00 20:00 21:00 22:00 23:00 00:00]";
    QTest::newRow("a begin after 09:00 keeps 09:00")
        << QStringList{"2024-05-10 10:00-11:00", "2024-05-10 12:00-13:00"} << day << day << "[]" << "[]" << defaultRange;
    QTest::newRow("an excluded assignee's 06:00 event")
        << QStringList{"2024-05-10 06:00-07:00 HOTEL u-out", "2024-05-10 10:00-11:00 HOTEL u-in"} << day << day << "[]"
        << R"(["u-out"])" << defaultRange;
    QTest::newRow("an excluded module's 06:00 event")
        << QStringList{"2024-05-10 06:00-07:00 SITTER", "2024-05-10 10:00-11:00 HOTEL"} << day << day << "[2]" << "[]"
        << defaultRange;
    // Only events dated from dateBegin through dateEnd inclusive count: the 05-09 and 05-13 events
    // are ignored, while the 08:00 begin on 05-10 and the 18:00 end on 05-12 set the range.
    QTest::newRow("both ends of the period are included")
        << QStringList{"2024-05-09 06:00-07:00", "2024-05-10 08:00-09:00", "2024-05-12 16:00-18:00",
                       "2024-05-13 05:00-23:00"}
        << "2024-05-10" << "2024-05-12" << "[]" << "[]"
        << "08:00 18:00 [08:00 09:00 10:00 11:00 12:00 13:00 14:00 15:00 16:00 17:00 18:00]";
    QTest::newRow("an event without a date is never taken")
        << QStringList{"- 06:00-07:00"} << day << day << "[]" << "[]" << defaultRange;
    // When no qualifying event has an end, the begin found is not used either, and the same holds
    // the other way: as the hours rows show, a missing bound gives the default range.
    QTest::newRow("no end anywhere: the default range")
        << QStringList{"2024-05-10 06:00-"} << day << day << "[]" << "[]" << defaultRange;
    QTest::newRow("no begin anywhere: the default range")
        << QStringList{"2024-05-10 -20:00"} << day << day << "[]" << "[]" << defaultRange;
    // A dateBegin after dateEnd, or a date not in the storage format, selects no events.
    QTest::newRow("a begin after the end of the period")
        << QStringList{"2024-05-10 06:00-07:00"} << "2024-05-11" << day << "[]" << "[]" << defaultRange;
    QTest::newRow("bad dates")
        << QStringList{"2024-05-10 06:00-07:00"} << "10/05/2024" << day << "[]" << "[]" << defaultRange;
}

void TestAgendaBounds::bounds()
{
    QFETCH(QStringList, events);
    QFETCH(QString, dateBegin);
    QFETCH(QString, dateEnd);
    QFETCH(QString, excludedModules);
    QFETCH(QString, excludedAssignees);
    QFETCH(QString, expected);

    QScopedPointer<PlanningTest::EventList> list(PlanningTest::newEventList());
    list->load(eventsOf(events));
    AgendaBoundsCalculator calculator;
    QSignalSpy scaleSpy(&calculator, &AgendaBoundsCalculator::timeScaleChanged);
    // All five writes are synchronous, but the computation runs later, so QTRY waits for the
    // single timeScaleChanged they produce together.
    calculator.set_allEvents(list.data());
    calculator.set_excludedModuleIds(TestJson::parseArray(excludedModules.toUtf8().constData()));
    calculator.set_excludedAssigneeGuids(TestJson::parseArray(excludedAssignees.toUtf8().constData()));
    calculator.set_dateBegin(dateBegin);
    calculator.set_dateEnd(dateEnd);
    QTRY_COMPARE(scaleSpy.count(), 1);
    QCOMPARE(outputs(calculator), expected);
    // The signal carries the new scale as its argument, equal to the getter's value.
    QCOMPARE(scaleSpy.at(0).at(0).toStringList(), calculator.timeScale());
}

void TestAgendaBounds::hours_data()
{
    QTest::addColumn<QString>("earliest");
    QTest::addColumn<QString>("latest");
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("last");
    // Either bound missing gives the default 9 to 17. Otherwise the earliest is floored and the
    // latest raised to a whole hour: 07:59 gives 7, 18:01 gives 19 and 23:59 gives 24.
    QTest::newRow("both missing") << "" << "" << 9 << 17;
    QTest::newRow("latest missing") << "06:00" << "" << 9 << 17;
    QTest::newRow("floor and ceiling") << "07:59" << "18:01" << 7 << 19;
    QTest::newRow("whole hours") << "08:00" << "18:00" << 8 << 18;
    QTest::newRow("midnight to a minute before the end of the day") << "00:00" << "23:59" << 0 << 24;
    QTest::newRow("the end of the day") << "08:00" << "24:00" << 8 << 24;
}

void TestAgendaBounds::hours()
{
    QFETCH(QString, earliest);
    QFETCH(QString, latest);
    QFETCH(int, first);
    QFETCH(int, last);
    // Milliseconds from midnight, "24:00" for the end of the day, -1 for none.
    const auto msOf = [](const QString &text) {
        if (text == QLatin1String("24:00"))
            return AgendaLayout::MsPerDay;
        const QTime time = parseStorageTime(text);
        return time.isValid() ? time.msecsSinceStartOfDay() : -1;
    };
    const AgendaBounds::Hours hours = AgendaBounds::hoursFor(msOf(earliest), msOf(latest));
    QCOMPARE(hours.first, first);
    QCOMPARE(hours.last, last);
    // One label per hour, both ends included: 8 to 18 gives 11 labels.
    QCOMPARE(AgendaBounds::labels(hours).size(), last - first + 1);
}

void TestAgendaBounds::nothingBeforeTheFirstChange()
{
    AgendaBoundsCalculator calculator;
    // Even after the event loop has run, every output is empty rather than the default range,
    // since no property has been written yet.
    QTest::qWait(20);
    QCOMPARE(calculator.earliestTime(), QString());
    QCOMPARE(calculator.latestTime(), QString());
    QVERIFY(calculator.timeScale().isEmpty());
    QCOMPARE(calculator.dateBegin(), QString());
}

void TestAgendaBounds::twoDateWritesComputeOnce()
{
    QScopedPointer<PlanningTest::EventList> list(PlanningTest::newEventList());
    list->load(eventsOf({"2024-05-10 07:00-08:00"}));
    AgendaBoundsCalculator calculator;
    calculator.set_allEvents(list.data());
    // With events but no dates, nothing qualifies and the first computation gives the default
    // 09:00.
    QTRY_COMPARE(calculator.earliestTime(), QStringLiteral("09:00"));
    QSignalSpy earliestSpy(&calculator, &AgendaBoundsCalculator::earliestTimeChanged);
    QSignalSpy scaleSpy(&calculator, &AgendaBoundsCalculator::timeScaleChanged);
    // Computed after the first write alone, the bounds would stay 09:00 (no end date yet).
    calculator.set_dateBegin(QStringLiteral("2024-05-10"));
    calculator.set_dateEnd(QStringLiteral("2024-05-10"));
    QCOMPARE(earliestSpy.count(), 0); // not before the event loop turns
    QTRY_COMPARE(earliestSpy.count(), 1);
    QCOMPARE(calculator.earliestTime(), QStringLiteral("07:00"));
    // Waiting again shows that the second write did not cause a second computation.
    QTest::qWait(20);
    QCOMPARE(earliestSpy.count(), 1);
    QCOMPARE(scaleSpy.count(), 1);
}

void TestAgendaBounds::outputsNotifyOnlyOnChange()
{
    QScopedPointer<PlanningTest::EventList> list(PlanningTest::newEventList());
    list->load(eventsOf({"2024-05-10 07:00-18:30 HOTEL u1"}));
    AgendaBoundsCalculator calculator;
    calculator.set_allEvents(list.data());
    calculator.set_dateBegin(QStringLiteral("2024-05-10"));
    calculator.set_dateEnd(QStringLiteral("2024-05-10"));
    QTRY_COMPARE(calculator.latestTime(), QStringLiteral("19:00"));
    QSignalSpy earliestSpy(&calculator, &AgendaBoundsCalculator::earliestTimeChanged);
    QSignalSpy latestSpy(&calculator, &AgendaBoundsCalculator::latestTimeChanged);
    QSignalSpy scaleSpy(&calculator, &AgendaBoundsCalculator::timeScaleChanged);
    // The setter returns true only when the value changes, so the repeated write returns false.
    // Excluding u2, who has no events, moves no bound, and no output signal fires.
    QVERIFY(calculator.set_excludedAssigneeGuids(QJsonArray{QStringLiteral("u2")}));
    QVERIFY(!calculator.set_excludedAssigneeGuids(QJsonArray{QStringLiteral("u2")}));
    QTest::qWait(20);
    QCOMPARE(earliestSpy.count() + latestSpy.count() + scaleSpy.count(), 0);
    // Only the latest time moves: the earliest keeps quiet.
    list->load(eventsOf({"2024-05-10 07:00-20:00 HOTEL u1"}));
    // An end of 20:00 moves the latest from 19:00 to 20:00 and adds a label; the earliest stays at
    // 07:00.
    QTRY_COMPARE(latestSpy.count(), 1);
    QCOMPARE(calculator.latestTime(), QStringLiteral("20:00"));
    QCOMPARE(earliestSpy.count(), 0);
    QCOMPARE(scaleSpy.count(), 1);
}

void TestAgendaBounds::eventReloadsRecompute()
{
    QScopedPointer<PlanningTest::EventList> list(PlanningTest::newEventList());
    list->load(eventsOf({"2024-05-10 10:00-11:00 HOTEL u1"}));
    AgendaBoundsCalculator calculator;
    calculator.set_allEvents(list.data());
    calculator.set_dateBegin(QStringLiteral("2024-05-10"));
    calculator.set_dateEnd(QStringLiteral("2024-05-10"));
    QTRY_COMPARE(outputs(calculator), defaultRange);
    // A reloaded begin inside one event reaches the calculator through the list.
    list->row(0)->updateFromJson(QJsonObject{{"event_time_begin", "06:15"}});
    // 06:15 is floored to 06:00.
    QTRY_COMPARE(calculator.earliestTime(), QStringLiteral("06:00"));
}

void TestAgendaBounds::destroyedListReadsAsNone()
{
    auto *list = PlanningTest::newEventList();
    list->load(eventsOf({"2024-05-10 06:00-20:00"}));
    AgendaBoundsCalculator calculator;
    calculator.set_allEvents(list);
    calculator.set_dateBegin(QStringLiteral("2024-05-10"));
    calculator.set_dateEnd(QStringLiteral("2024-05-10"));
    QTRY_COMPARE(calculator.earliestTime(), QStringLiteral("06:00"));
    delete list;
    // Deleting the list clears the calculator's pointer without any setter being called.
    QCOMPARE(calculator.allEvents(), nullptr);
    // A further date write schedules a computation which, with no list, gives the default range.
    calculator.set_dateEnd(QStringLiteral("2024-05-11"));
    QTRY_COMPARE(outputs(calculator), defaultRange);
}

void TestAgendaBounds::setAllEvents()
{
    QScopedPointer<PlanningTest::EventList> list(PlanningTest::newEventList());
    AgendaBoundsCalculator calculator;
    QSignalSpy spy(&calculator, &AgendaBoundsCalculator::allEventsChanged);
    QVERIFY(calculator.set_allEvents(list.data()));
    QVERIFY(!calculator.set_allEvents(list.data()));
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.at(0).at(0).value<AgendaModeldataListWrapper *>(), list.data());
    // Written through the property system, extra text after the date is dropped and only the
    // leading date is stored; setProperty still reports success.
    QVERIFY(calculator.setProperty("dateBegin", QStringLiteral("2024-05-10 and more")));
    QCOMPARE(calculator.property("dateBegin").toString(), QStringLiteral("2024-05-10"));
    // Clearing to null counts as a change and notifies a second time.
    QVERIFY(calculator.set_allEvents(nullptr));
    QCOMPARE(spy.count(), 2);
}

QTEST_MAIN(TestAgendaBounds)
#include "tst_agendabounds.moc"
