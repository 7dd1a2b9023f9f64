// The closed dates of the sitter basket's booking period: regular weekdays, exceptional periods
// laid over them (also past the period), the conditions under which nothing is computed, the
// debounce, the timing line, and rows or limits that are not dates, which must never stop the
// computation from ending.

#include "baskets/sitterbaskethelper.h"
#include "baskets/sitterclosingdays.h"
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

    QTest::newRow("equal limits") << "2024-05-11" << "2024-05-11";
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
    QTRY_COMPARE_WITH_TIMEOUT(changed.count(), 1, 3000);
    QCOMPARE(texts(basket.helper->closingDays()), QStringList({"2024-05-11", "2024-05-12"}));
    LogCapture log;
    basket.helper->set_limitDateEnd("2024-05-13");
    basket.helper->set_limitDateEnd("2024-05-12");
    QVERIFY(basket.helper->closingDaysTimer().isActive());
    QTRY_VERIFY_WITH_TIMEOUT(!basket.helper->closingDaysTimer().isActive(), 3000);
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
    basket.closed("2024-05-06", "2024-05-06");
    QCOMPARE(log.lines().filter("[BENCH]").size(), 1);
}

void TestSitterClosingDays::plainComputation()
{
    using namespace SitterClosingDays;
    // A later opening of a weekday replaces an earlier one; unknown weekdays are ignored.
    const QVector<WeekdayOpening> days{{0, false}, {0, true}, {-1, false}, {1, true}, {2, true}, {3, true}, {4, true},
                                       {5, true}, {6, true}};
    QCOMPARE(texts(compute(days, {}, QDate(2024, 5, 6), QDate(2024, 5, 12))), QStringList());
    QCOMPARE(texts(compute(days, {{QDate(2024, 5, 1), QDate(2024, 5, 31), false}, {QDate(2024, 5, 7), QDate(2024, 5, 8), true}},
                           QDate(2024, 5, 6), QDate(2024, 5, 9))),
             QStringList({"2024-05-01", "2024-05-02", "2024-05-03", "2024-05-04", "2024-05-05", "2024-05-06", "2024-05-09",
                          "2024-05-10", "2024-05-11", "2024-05-12", "2024-05-13", "2024-05-14", "2024-05-15", "2024-05-16",
                          "2024-05-17", "2024-05-18", "2024-05-19", "2024-05-20", "2024-05-21", "2024-05-22", "2024-05-23",
                          "2024-05-24", "2024-05-25", "2024-05-26", "2024-05-27", "2024-05-28", "2024-05-29", "2024-05-30",
                          "2024-05-31"}));
}

QTEST_GUILESS_MAIN(TestSitterClosingDays)
#include "tst_sitterclosingdays.moc"
