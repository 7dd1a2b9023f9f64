// The closed dates of the sitter basket's booking period: regular weekdays, exceptional periods
// laid over them (also around the period, within a margin), the conditions under which nothing is
// computed, the debounce, the timing line, rows or limits that are not dates, which must never stop
// the computation from ending, ranges and periods typed far too wide, and the agreement of the
// closed dates with the slots each date offers and with the week view.

#include "baskets/sitterbaskethelper.h"
#include "baskets/sitterclosingdays.h"
#include "planning/weeklytimespanshelper.h"
#include "bench/benchtiming.h"
#include "support/logcapture.h"

#include "../sitterbasketfixture.h"

#include <QtTest>

using namespace Ombrel;

namespace {

// Monday to Friday open, Saturday without row, Sunday closed.
const char weekdays[] = R"([
    {"servsched_weekday": "MONDAY", "servsched_timespans": [["09:00", "10:00", ""]]},
    {"servsched_weekday": "TUESDAY", "servsched_timespans": [["09:00", "10:00", ""]]},
    {"servsched_weekday": "WEDNESDAY", "servsched_timespans": [["09:00", "10:00", ""]]},
    {"servsched_weekday": "THURSDAY", "servsched_timespans": [["09:00", "10:00", ""]]},
    {"servsched_weekday": "FRIDAY", "servsched_timespans": [["09:00", "10:00", ""]]},
    {"servsched_weekday": "SUNDAY", "servsched_timespans": []}
])";

QStringList texts(const QJsonArray &array)
{
    QStringList list;
    for (const QJsonValue &value : array)
        list << value.toString();
    return list;
}

struct Basket
{
    SitterFixture::Catalogue catalogue;
    QScopedPointer<SitterBasketHelper> helper;

    explicit Basket(const char *extra = "[]")
    {
        catalogue.schedules.load(weekdays);
        catalogue.extraSchedules.load(extra);
        helper.reset(catalogue.makeBasket());
    }

    QStringList closed(const QString &begin, const QString &end)
    {
        helper->set_limitDateBegin(begin);
        helper->set_limitDateEnd(end);
        helper->computeClosingDays();
        return texts(helper->closingDays());
    }
};

// A basket over the schedule rows given as JSON array texts.
SitterBasketHelper *basketOver(SitterFixture::Catalogue &catalogue, const QString &regular, const QString &extra)
{
    catalogue.schedules.load(regular.toUtf8().constData());
    catalogue.extraSchedules.load(extra.toUtf8().constData());
    return catalogue.makeBasket();
}

} // namespace

class TestSitterClosingDays : public QObject
{
    Q_OBJECT

private slots:
    void closedDates_data();
    void closedDates();
    void nothingComputed_data();
    void nothingComputed();
    void badRowsAndLimitsEnd_data();
    void badRowsAndLimitsEnd();
    void debounce();
    void timingLine();
    void plainComputation();
    void wideRangeClippedToTheMargin();
    void periodTooLongRefused();
    void slotsAgreeWithClosedDates_data();
    void slotsAgreeWithClosedDates();
    void everyDayWithoutSlotIsClosed_data();
    void everyDayWithoutSlotIsClosed();
};

void TestSitterClosingDays::closedDates_data()
{
    QTest::addColumn<QString>("extra");
    QTest::addColumn<QStringList>("closed");

    // The period is Monday 2024-05-06 to Sunday 2024-05-12.
    QTest::newRow("regular week") << "[]" << QStringList({"2024-05-11", "2024-05-12"});
    QTest::newRow("a closed Wednesday, an open Saturday")
        << R"([{"servextrasched_first_day": "2024-05-08", "servextrasched_last_day": "2024-05-08", "servextrasched_timespans": []},
              {"servextrasched_first_day": "2024-05-11", "servextrasched_last_day": "2024-05-11",
               "servextrasched_timespans": [["10:00", "11:00", "Samedi"]]}])"
        << QStringList({"2024-05-08", "2024-05-12"});
    QTest::newRow("a closed range past the end")
        << R"([{"servextrasched_first_day": "2024-05-10", "servextrasched_last_day": "2024-05-14", "servextrasched_timespans": []}])"
        << QStringList({"2024-05-10", "2024-05-11", "2024-05-12", "2024-05-13", "2024-05-14"});
    QTest::newRow("a closed range before the start")
        << R"([{"servextrasched_first_day": "2024-05-04", "servextrasched_last_day": "2024-05-06", "servextrasched_timespans": []}])"
        << QStringList({"2024-05-04", "2024-05-05", "2024-05-06", "2024-05-11", "2024-05-12"});
}

void TestSitterClosingDays::closedDates()
{
    QFETCH(QString, extra);
    QFETCH(QStringList, closed);
    Basket basket(extra.toUtf8().constData());
    QCOMPARE(basket.closed("2024-05-06", "2024-05-12"), closed);
}

void TestSitterClosingDays::nothingComputed_data()
{
    QTest::addColumn<QString>("begin");
    QTest::addColumn<QString>("end");

    QTest::newRow("empty begin") << "" << "2024-05-12";
    QTest::newRow("empty end") << "2024-05-06" << "";
    QTest::newRow("reversed") << "2024-05-12" << "2024-05-06";
}

void TestSitterClosingDays::nothingComputed()
{
    QFETCH(QString, begin);
    QFETCH(QString, end);
    Basket basket;
    QCOMPARE(basket.closed("2024-05-06", "2024-05-12").size(), 2);
    // An emptied period clears the closed dates.
    QSignalSpy changed(basket.helper.data(), &SitterBasketHelper::closingDaysChanged);
    QCOMPARE(basket.closed(begin, end), QStringList());
    QCOMPARE(changed.count(), 1);
}

// Rows with a missing or reversed day, and limits that are not dates, are left out. Walking them
// day by day as they are would never end (an invalid day stays invalid when a day is added).
void TestSitterClosingDays::badRowsAndLimitsEnd_data()
{
    QTest::addColumn<QString>("extra");
    QTest::addColumn<QString>("begin");
    QTest::addColumn<QString>("end");
    QTest::addColumn<QStringList>("closed");

    const QStringList weekend{"2024-05-11", "2024-05-12"};
    QTest::newRow("range without first day")
        << R"([{"servextrasched_last_day": "2024-05-08", "servextrasched_timespans": []}])" << "2024-05-06"
        << "2024-05-12" << weekend;
    QTest::newRow("range without last day")
        << R"([{"servextrasched_first_day": "2024-05-08", "servextrasched_timespans": []}])" << "2024-05-06"
        << "2024-05-12" << weekend;
    QTest::newRow("reversed range")
        << R"([{"servextrasched_first_day": "2024-05-09", "servextrasched_last_day": "2024-05-08", "servextrasched_timespans": []}])"
        << "2024-05-06" << "2024-05-12" << weekend;
    QTest::newRow("begin is no date") << "[]" << "2024-00-00" << "2024-05-12" << QStringList();
    QTest::newRow("end is no date") << "[]" << "2024-05-06" << "2024-99-99" << QStringList();
    QTest::newRow("both are no dates") << "[]" << "a" << "b" << QStringList();
}

void TestSitterClosingDays::badRowsAndLimitsEnd()
{
    QFETCH(QString, extra);
    QFETCH(QString, begin);
    QFETCH(QString, end);
    QFETCH(QStringList, closed);
    Basket basket(extra.toUtf8().constData());
    QCOMPARE(basket.closed(begin, end), closed);
}

// Changing a limit and back within the second runs one computation, which changes nothing.
void TestSitterClosingDays::debounce()
{
    Basket basket;
    QSignalSpy changed(basket.helper.data(), &SitterBasketHelper::closingDaysChanged);
    basket.helper->set_limitDateBegin("2024-05-06");
    basket.helper->set_limitDateEnd("2024-05-12");
    QTRY_COMPARE_WITH_TIMEOUT(changed.count(), 1, 30000);
    QCOMPARE(texts(basket.helper->closingDays()), QStringList({"2024-05-11", "2024-05-12"}));
    LogCapture log;
    basket.helper->set_limitDateEnd("2024-05-13");
    basket.helper->set_limitDateEnd("2024-05-12");
    QVERIFY(basket.helper->closingDaysTimer().isActive());
    QTRY_VERIFY_WITH_TIMEOUT(!basket.helper->closingDaysTimer().isActive(), 30000);
    QCOMPARE(log.lines().filter("[BENCH]").size(), 1);
    QCOMPARE(changed.count(), 1);
}

void TestSitterClosingDays::timingLine()
{
    Basket basket;
    LogCapture log;
    basket.closed("2024-05-06", "2024-05-12");
    const QStringList lines = log.lines().filter("[BENCH]");
    QCOMPARE(lines.size(), 1);
    QVERIFY2(QRegularExpression("^>>> \\[BENCH\\] Closing Sitter dates computation done in \\d+ ms$").match(lines.at(0)).hasMatch(),
             qPrintable(lines.at(0)));
    // Nothing computed, nothing logged.
    basket.closed("2024-05-06", "");
    QCOMPARE(log.lines().filter("[BENCH]").size(), 1);
}

void TestSitterClosingDays::plainComputation()
{
    using namespace SitterClosingDays;
    using ScheduleOverlay::ExtraRow;
    using ScheduleOverlay::RegularRow;
    const QJsonArray open{QJsonArray{"09:00", "10:00", ""}};
    // A later row of a weekday replaces an earlier one; unknown weekdays are ignored.
    const QVector<RegularRow> days{{0, {}}, {0, open}, {-1, {}}, {1, open}, {2, open}, {3, open}, {4, open},
                                   {5, open}, {6, open}};
    QCOMPARE(texts(compute(days, {}, QDate(2024, 5, 6), QDate(2024, 5, 12))), QStringList());
    QCOMPARE(texts(compute(days, {{QDate(2024, 5, 1), QDate(2024, 5, 31), {}}, {QDate(2024, 5, 7), QDate(2024, 5, 8), open}},
                           QDate(2024, 5, 6), QDate(2024, 5, 9))),
             QStringList({"2024-05-01", "2024-05-02", "2024-05-03", "2024-05-04", "2024-05-05", "2024-05-06", "2024-05-09",
                          "2024-05-10", "2024-05-11", "2024-05-12", "2024-05-13", "2024-05-14", "2024-05-15", "2024-05-16",
                          "2024-05-17", "2024-05-18", "2024-05-19", "2024-05-20", "2024-05-21", "2024-05-22", "2024-05-23",
                          "2024-05-24", "2024-05-25", "2024-05-26", "2024-05-27", "2024-05-28", "2024-05-29", "2024-05-30",
                          "2024-05-31"}));
}

// One range closed from 0001 to 9999: the period's week and a year each side, at once.
void TestSitterClosingDays::wideRangeClippedToTheMargin()
{
    Basket basket(R"([{"servextrasched_first_day": "0001-01-01", "servextrasched_last_day": "9999-12-31",
                       "servextrasched_timespans": []}])");
    QStringList closed;
    // The time this thread works (the machine is shared): unclipped, the walk took seconds of it.
    const qint64 ms = BenchTiming::threadElapsedMs([&] { closed = basket.closed("2024-05-06", "2024-05-12"); });
    QCOMPARE(closed.size(), 7 + 2 * SitterClosingDays::marginDays);
    QCOMPARE(closed.first(), QStringLiteral("2023-05-06"));
    QCOMPARE(closed.last(), QStringLiteral("2025-05-13"));
    QVERIFY2(ms < 1000, qPrintable(QString::number(ms)));
}

// A limit typed 9024 for 2024: refused with one line; the dates of the period before are no longer
// shown (they were: 2024-05-11 and 2024-05-12 stayed closed for a period that was no more).
void TestSitterClosingDays::periodTooLongRefused()
{
    Basket basket;
    QCOMPARE(basket.closed("2024-05-06", "2024-05-12"), QStringList({"2024-05-11", "2024-05-12"}));
    LogCapture log;
    QSignalSpy changed(basket.helper.data(), &SitterBasketHelper::closingDaysChanged);
    QCOMPARE(basket.closed("2024-05-06", "9024-05-12"), QStringList());
    QCOMPARE(changed.count(), 1);
    const QStringList lines = log.lines().filter("[ERROR]");
    QCOMPARE(lines.size(), 1);
    QVERIFY2(lines.at(0).startsWith(">>> [ERROR] Sitter booking period refused:"), qPrintable(lines.at(0)));
    QCOMPARE(log.lines().filter("[BENCH]").size(), 0);
    // Ten years less a day are still a period.
    QCOMPARE(basket.closed("2024-01-01", QDate(2024, 1, 1).addDays(SitterClosingDays::maxPeriodDays - 1).toString(Qt::ISODate))
                 .isEmpty(),
             false);
}

// Whatever the rows, a date of the period is closed exactly when it offers no slot, and the week
// view shows the same slots: one rule decides all three. Monday to Friday open (Saturday without
// row, Sunday closed) in the week of Monday 2024-05-06.
void TestSitterClosingDays::slotsAgreeWithClosedDates_data()
{
    QTest::addColumn<QString>("regular");
    QTest::addColumn<QString>("extra");
    QTest::addColumn<QStringList>("closed");

    const QString week = QString::fromLatin1(weekdays);
    QTest::newRow("overlapping rows, the later closes a day")
        << week
        << R"([{"servextrasched_first_day": "2024-05-06", "servextrasched_last_day": "2024-05-12",
                "servextrasched_timespans": [["10:00", "11:00", "Exceptionnel"]]},
               {"servextrasched_first_day": "2024-05-08", "servextrasched_last_day": "2024-05-08",
                "servextrasched_timespans": []}])"
        << QStringList({"2024-05-08"});
    QTest::newRow("overlapping rows, the later opens a day")
        << week
        << R"([{"servextrasched_first_day": "2024-05-06", "servextrasched_last_day": "2024-05-12", "servextrasched_timespans": []},
               {"servextrasched_first_day": "2024-05-08", "servextrasched_last_day": "2024-05-08",
                "servextrasched_timespans": [["10:00", "11:00", "Exceptionnel"]]}])"
        << QStringList({"2024-05-06", "2024-05-07", "2024-05-09", "2024-05-10", "2024-05-11", "2024-05-12"});
    QTest::newRow("a row without first day is skipped")
        << week << R"([{"servextrasched_last_day": "2024-05-08", "servextrasched_timespans": []}])"
        << QStringList({"2024-05-11", "2024-05-12"});
    QTest::newRow("a reversed row is skipped")
        << week
        << R"([{"servextrasched_first_day": "2024-05-09", "servextrasched_last_day": "2024-05-07", "servextrasched_timespans": []}])"
        << QStringList({"2024-05-11", "2024-05-12"});
    QTest::newRow("two Monday rows, the later closed")
        << R"([{"servsched_weekday": "MONDAY", "servsched_timespans": [["09:00", "10:00", ""]]},
               {"servsched_weekday": "MONDAY", "servsched_timespans": []},
               {"servsched_weekday": "TUESDAY", "servsched_timespans": [["09:00", "10:00", ""]]}])"
        << "[]"
        << QStringList({"2024-05-06", "2024-05-08", "2024-05-09", "2024-05-10", "2024-05-11", "2024-05-12"});
}

void TestSitterClosingDays::slotsAgreeWithClosedDates()
{
    QFETCH(QString, regular);
    QFETCH(QString, extra);
    QFETCH(QStringList, closed);
    SitterFixture::Catalogue catalogue;
    QScopedPointer<SitterBasketHelper> helper(basketOver(catalogue, regular, extra));
    helper->set_limitDateBegin("2024-05-06");
    helper->set_limitDateEnd("2024-05-12");
    helper->computeClosingDays();
    QCOMPARE(texts(helper->closingDays()), closed);

    WeeklyTimespansHelper week;
    week.set_regularSchedule(&catalogue.schedules);
    week.set_extraSchedule(&catalogue.extraSchedules);
    week.set_currentDate("2024-05-08");
    const QJsonArray weekSlots[7] = {week.slotsMonday(), week.slotsTuesday(), week.slotsWednesday(), week.slotsThursday(),
                                     week.slotsFriday(), week.slotsSaturday(), week.slotsSunday()};
    for (int day = 0; day < 7; ++day) {
        const QString date = QDate(2024, 5, 6).addDays(day).toString(Qt::ISODate);
        const QJsonArray offered = helper->getRoutineSlotsByDate(date);
        QVERIFY2(offered.isEmpty() == closed.contains(date), qPrintable(date));
        QVERIFY2(offered == weekSlots[day], qPrintable(date));
    }
}

// A day that offers no slot is closed, whatever rows there are: with no weekly row at all, 12 days of
// a two-week period showed open and offered nothing; a period of one day showed its closed day
// open.
void TestSitterClosingDays::everyDayWithoutSlotIsClosed_data()
{
    QTest::addColumn<QString>("regular");
    QTest::addColumn<QString>("extra");
    QTest::addColumn<QString>("begin");
    QTest::addColumn<QString>("end");
    QTest::addColumn<int>("closed");

    const QString week = QString::fromLatin1(weekdays);
    const QString threeDays = R"([{"servextrasched_first_day": "2024-05-07", "servextrasched_last_day": "2024-05-09",
                                   "servextrasched_timespans": [["10:00", "11:00", "Exceptionnel"]]}])";
    QTest::newRow("no weekly row, three exceptional days in two weeks") << "[]" << threeDays << "2024-05-06"
                                                                        << "2024-05-20" << 12;
    QTest::newRow("no row at all") << "[]" << "[]" << "2024-05-06" << "2024-05-20" << 15;
    QTest::newRow("one day, a Saturday without row") << week << "[]" << "2024-05-11" << "2024-05-11" << 1;
    QTest::newRow("one day, a closed Sunday") << week << "[]" << "2024-05-12" << "2024-05-12" << 1;
    QTest::newRow("one day, an open Wednesday") << week << "[]" << "2024-05-08" << "2024-05-08" << 0;
}

void TestSitterClosingDays::everyDayWithoutSlotIsClosed()
{
    QFETCH(QString, regular);
    QFETCH(QString, extra);
    QFETCH(QString, begin);
    QFETCH(QString, end);
    QFETCH(int, closed);
    SitterFixture::Catalogue catalogue;
    QScopedPointer<SitterBasketHelper> helper(basketOver(catalogue, regular, extra));
    helper->set_limitDateBegin(begin);
    helper->set_limitDateEnd(end);
    helper->computeClosingDays();
    const QStringList closedDates = texts(helper->closingDays());
    QCOMPARE(closedDates.size(), closed);
    for (QDate day = QDate::fromString(begin, Qt::ISODate); day <= QDate::fromString(end, Qt::ISODate); day = day.addDays(1)) {
        const QString date = day.toString(Qt::ISODate);
        QVERIFY2(helper->getRoutineSlotsByDate(date).isEmpty() == closedDates.contains(date), qPrintable(date));
    }
}

QTEST_GUILESS_MAIN(TestSitterClosingDays)
#include "tst_sitterclosingdays.moc"
