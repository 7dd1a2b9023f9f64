// The month grid of the date pickers: whole weeks, Monday first, with the neighbouring months'
// days as unusable filler; what QML reads of it.

#include "planning/calendarhelper.h"

#include "core/globalclock.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QtTest>

using namespace Ombrel;

namespace {

// Starts at propertyOffset(), so only properties declared by the class itself are listed and
// QObject's objectName is left out.
QStringList propertyNames(const QMetaObject &meta)
{
    QStringList names;
    for (int i = meta.propertyOffset(); i < meta.propertyCount(); ++i)
        names << QString::fromLatin1(meta.property(i).name());
    return names;
}

QDateTime pinnedNow()
{
    // A fixed time for the global clock, so the helper's starting year and month are known.
    return QDateTime(QDate(2031, 7, 14), QTime(23, 59));
}

} // namespace

class TestCalendarHelper : public QObject
{
    Q_OBJECT

private slots:
    void grid_data();
    void grid();
    void outsideTheCalendarKeepsTheBounds_data();
    void outsideTheCalendarKeepsTheBounds();
    void yearAloneChangesNoGrid();
    void populateNotifiesOnlyChanges();
    void startsOnTheClocksMonth();
    void qmlReadsTheGrid();
};

void TestCalendarHelper::grid_data()
{
    QTest::addColumn<int>("year");
    QTest::addColumn<int>("month");
    QTest::addColumn<int>("rows");
    QTest::addColumn<QString>("firstCell");
    QTest::addColumn<QString>("lastCell");
    QTest::addColumn<int>("leading");
    QTest::addColumn<int>("usable");
    QTest::addColumn<QString>("firstDay");
    QTest::addColumn<QString>("lastDay");

    // A grid is leading filler from Monday up to the 1st, then the month, then trailing filler up
    // to Sunday, and rows counts every cell. Here the 1st is a Monday and 28 days fill four weeks
    // exactly.
    QTest::newRow("February 2021: no filler") << 2021 << 2 << 28 << "2021-02-01" << "2021-02-28" << 0 << 28
                                              << "2021-02-01" << "2021-02-28";
    // The 1st is a Sunday, so there are six filler days from 26 July. That gives 6 + 31 = 37
    // cells, rounded up to 42 and ending on 5 September.
    QTest::newRow("August 2021: six weeks") << 2021 << 8 << 42 << "2021-07-26" << "2021-09-05" << 6 << 31
                                            << "2021-08-01" << "2021-08-31";
    // The 1st is a Friday, so 4 + 31 = 35 cells. The 31st is a Sunday, so there is no trailing
    // filler.
    QTest::newRow("March 2024: no trailing row") << 2024 << 3 << 35 << "2024-02-26" << "2024-03-31" << 4 << 31
                                                 << "2024-03-01" << "2024-03-31";
    // The 1st is a Thursday, so 3 + 29 = 32 cells, rounded to 35 with three March days.
    QTest::newRow("February 2024: leap year") << 2024 << 2 << 35 << "2024-01-29" << "2024-03-03" << 3 << 29
                                              << "2024-02-01" << "2024-02-29";
    // 1900 is divisible by 100 but not by 400, so February has 28 days: 3 + 28 = 31 cells, rounded
    // to 35 and ending on 4 March.
    QTest::newRow("February 1900: no leap day") << 1900 << 2 << 35 << "1900-01-29" << "1900-03-04" << 3 << 28
                                                << "1900-02-01" << "1900-02-28";
    // Trailing filler may run into the next year.
    QTest::newRow("December into January") << 2024 << 12 << 42 << "2024-11-25" << "2025-01-05" << 6 << 31
                                           << "2024-12-01" << "2024-12-31";
}

void TestCalendarHelper::grid()
{
    QFETCH(int, year);
    QFETCH(int, month);
    QFETCH(int, rows);
    QFETCH(QString, firstCell);
    QFETCH(QString, lastCell);
    QFETCH(int, leading);
    QFETCH(int, usable);
    QFETCH(QString, firstDay);
    QFETCH(QString, lastDay);

    CalendarHelper helper;
    helper.set_year(year);
    helper.set_month(month);
    helper.populate();
    // dayRows() is the typed list and days() the model for QML, and both must hold the same count.
    const QVector<CalendarModeldata *> &days = helper.dayRows().items();
    QCOMPARE(days.size(), rows);
    QCOMPARE(helper.days()->length(), rows);
    QCOMPARE(days.first()->date(), firstCell);
    QCOMPARE(days.last()->date(), lastCell);
    QCOMPARE(days.first()->dateValue().dayOfWeek(), 1);
    QCOMPARE(days.last()->dateValue().dayOfWeek(), 7);
    int usableCount = 0;
    for (int i = 0; i < days.size(); ++i) {
        const CalendarModeldata *day = days.at(i);
        QCOMPARE(day->value(), day->dateValue().day());
        // A cell is usable exactly when it lies in the month. Filler cells still carry their day
        // number but are not usable.
        QCOMPARE(day->usable(), i >= leading && i < leading + usable);
        QCOMPARE(day->usable(), day->dateValue().month() == month);
        if (i > 0)
            QCOMPARE(days.at(i - 1)->dateValue().addDays(1), day->dateValue());
        usableCount += day->usable() ? 1 : 0;
    }
    QCOMPARE(usableCount, usable);
    // firstDay and lastDay bound the month, not the grid.
    QCOMPARE(helper.firstDay(), firstDay);
    QCOMPARE(helper.lastDay(), lastDay);
}

void TestCalendarHelper::outsideTheCalendarKeepsTheBounds_data()
{
    QTest::addColumn<int>("year");
    QTest::addColumn<int>("month");
    QTest::newRow("month 0") << 2021 << 0;
    QTest::newRow("month 13") << 2021 << 13;
    QTest::newRow("year 0") << 0 << 5;
}

void TestCalendarHelper::outsideTheCalendarKeepsTheBounds()
{
    QFETCH(int, year);
    QFETCH(int, month);
    CalendarHelper helper;
    helper.set_year(2021);
    helper.set_month(8);
    helper.populate();
    // The first cell is a July filler with value 26, held by a guarded pointer so its deletion can
    // be watched.
    QPointer<CalendarModeldata> filler = helper.dayRows().items().first();
    QCOMPARE(filler->value(), 26);
    QVERIFY(!filler->usable());
    QSignalSpy firstSpy(&helper, &CalendarHelper::firstDayChanged);
    QSignalSpy lastSpy(&helper, &CalendarHelper::lastDayChanged);
    QSignalSpy lengthSpy(helper.days(), &ObjectListModelBase::lengthChanged);
    // The setters accept an invalid month or year, and populate then builds nothing.
    helper.set_year(year);
    helper.set_month(month);
    helper.populate();
    // The grid empties with one length change, but firstDay and lastDay keep the previous month's
    // bounds and emit nothing.
    QCOMPARE(helper.days()->length(), 0);
    QCOMPARE(lengthSpy.count(), 1);
    QCOMPARE(helper.firstDay(), QStringLiteral("2021-08-01"));
    QCOMPARE(helper.lastDay(), QStringLiteral("2021-08-31"));
    QCOMPARE(firstSpy.count() + lastSpy.count(), 0);
    // The old rows are deleted later, once the event loop runs.
    QTRY_VERIFY(filler.isNull());
}

void TestCalendarHelper::yearAloneChangesNoGrid()
{
    CalendarHelper helper;
    helper.set_year(2021);
    helper.set_month(2);
    helper.populate();
    QSignalSpy yearSpy(&helper, &CalendarHelper::yearChanged);
    // Changing the year returns true and emits once; setting the same value again returns false.
    QVERIFY(helper.set_year(2022));
    QVERIFY(!helper.set_year(2022));
    QCOMPARE(yearSpy.count(), 1);
    // The year change alone does not rebuild, so the old grid and bounds stay until populate.
    QCOMPARE(helper.firstDay(), QStringLiteral("2021-02-01"));
    QCOMPARE(helper.dayRows().items().first()->date(), QStringLiteral("2021-02-01"));
}

void TestCalendarHelper::populateNotifiesOnlyChanges()
{
    CalendarHelper helper;
    helper.set_year(2021);
    helper.set_month(2);
    QSignalSpy firstSpy(&helper, &CalendarHelper::firstDayChanged);
    QSignalSpy lastSpy(&helper, &CalendarHelper::lastDayChanged);
    helper.populate();
    helper.populate();
    // A second populate of the same month emits no bound change.
    QCOMPARE(firstSpy.count(), 1);
    QCOMPARE(lastSpy.count(), 1);
    // Each populate builds fresh rows.
    QPointer<CalendarModeldata> before = helper.dayRows().items().first();
    helper.populate();
    // Even for the same month, populate replaces every row with a new object and deletes the old
    // ones later.
    QVERIFY(helper.dayRows().items().first() != before.data());
    QTRY_VERIFY(before.isNull());
}

void TestCalendarHelper::startsOnTheClocksMonth()
{
    // The helper is built between the two source changes, so only its constructor reads the pinned
    // time.
    GlobalClock::instance()->setTimeSource(&pinnedNow);
    GlobalClock::instance()->tick();
    CalendarHelper helper;
    GlobalClock::instance()->setTimeSource(nullptr);
    GlobalClock::instance()->tick();
    QCOMPARE(helper.year(), 2031);
    QCOMPARE(helper.month(), 7);
    // Construction takes year and month from the clock but builds no grid; days and bounds need
    // populate.
    QCOMPARE(helper.days()->length(), 0);
    QCOMPARE(helper.firstDay(), QString());
}

void TestCalendarHelper::qmlReadsTheGrid()
{
    // Properties come in declaration order, and these are all that QML can read.
    QCOMPARE(propertyNames(CalendarHelper::staticMetaObject),
             (QStringList{"year", "month", "firstDay", "lastDay", "days"}));
    QCOMPARE(propertyNames(CalendarModeldata::staticMetaObject), (QStringList{"date", "value", "usable"}));

    qmlRegisterType<CalendarHelper>("PlanningTest", 1, 0, "CalendarHelper");
    QQmlEngine engine;
    QQmlComponent component(&engine);
    // The QML calls populate itself in onCompleted and samples every seventh cell, which is each
    // Monday.
    component.setData("import QtQml 2.15\nimport PlanningTest 1.0\n"
                      "CalendarHelper {\n"
                      "  year: 2021; month: 8\n"
                      "  property string cells\n"
                      "  Component.onCompleted: {\n"
                      "    populate();\n"
                      "    var texts = [];\n"
                      "    for (var i = 0; i < days.length; i += 7) {\n"
                      "      var day = days.at(i);\n"
                      "      texts.push(day.date + '/' + day.value + '/' + day.usable);\n"
                      "    }\n"
                      "    cells = firstDay + ' ' + lastDay + ' ' + texts.join(' ');\n"
                      "  }\n"
                      "}\n",
                      QUrl(QStringLiteral("qrc:/calendar.qml")));
    QScopedPointer<QObject> helper(component.create());
    QVERIFY2(helper, qPrintable(component.errorString()));
    // The first sample is the 26 July filler, which reads false; the rest are August Mondays.
    QCOMPARE(helper->property("cells").toString(),
             QStringLiteral("2021-08-01 2021-08-31 2021-07-26/26/false 2021-08-02/2/true 2021-08-09/9/true "
                            "2021-08-16/16/true 2021-08-23/23/true 2021-08-30/30/true"));
}

QTEST_MAIN(TestCalendarHelper)
#include "tst_calendarhelper.moc"
