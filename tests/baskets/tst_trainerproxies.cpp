// The trainer's session proxies: the basket's sessions by period or from a day on, one trainer's
// sessions of one day, both ordered by date then start time.

#include "baskets/trainerproxies.h"
#include "proxies/proxytesthelpers.h"
#include "support/signalrecorder.h"

#include <QtTest>

using namespace Ombrel;

namespace {

// Sessions in no particular order; m7 has no date, m8 no start time.
const char *const basketRows = R"([
    {'meeting_guid': 'm3', 'meeting_date': '2024-03-15', 'meeting_start_time': '14:00'},
    {'meeting_guid': 'm6', 'meeting_date': '2024-04-01', 'meeting_start_time': '08:00'},
    {'meeting_guid': 'm1', 'meeting_date': '2024-02-28', 'meeting_start_time': '10:00'},
    {'meeting_guid': 'm4', 'meeting_date': '2024-03-15', 'meeting_start_time': '09:00'},
    {'meeting_guid': 'm7', 'meeting_start_time': '07:00'},
    {'meeting_guid': 'm5', 'meeting_date': '2024-03-31', 'meeting_start_time': '08:00'},
    {'meeting_guid': 'm2', 'meeting_date': '2024-03-01', 'meeting_start_time': '09:00'},
    {'meeting_guid': 'm8', 'meeting_date': '2024-03-15'}
])";

// Planning sessions: p3 belongs to another trainer, p4 falls on the next day, p5 has neither date
// nor start time, and p6 has a lower-case trainer and no start time.
const char *const planningRows = R"([
    {'meeting_guid': 'p1', 'meeting_trainer': 'T', 'meeting_date': '2024-03-15', 'meeting_start_time': '14:00'},
    {'meeting_guid': 'p2', 'meeting_trainer': 'T', 'meeting_date': '2024-03-15', 'meeting_start_time': '09:00'},
    {'meeting_guid': 'p3', 'meeting_trainer': 'U', 'meeting_date': '2024-03-15', 'meeting_start_time': '10:00'},
    {'meeting_guid': 'p4', 'meeting_trainer': 'T', 'meeting_date': '2024-03-16', 'meeting_start_time': '09:00'},
    {'meeting_guid': 'p5', 'meeting_trainer': 'T'},
    {'meeting_guid': 'p6', 'meeting_trainer': 't', 'meeting_date': '2024-03-15'}
])";

// Chooses the proxy and its source row type from a data row's kind. Any kind other than the two
// basket kinds gets the planning proxy over plain meetings.
ProxyTests::Fixture makeFixture(const QString &kind, const QByteArray &rows)
{
    if (kind == QLatin1String("basket"))
        return ProxyTests::make<TrainerBasketMeetingModelProxy, TrainerBasketMeetingModeldata>(rows.constData());
    if (kind == QLatin1String("basket over plain meetings"))
        return ProxyTests::make<TrainerBasketMeetingModelProxy, MeetingModeldata>(rows.constData());
    return ProxyTests::make<TrainerPlanningSessionsModelProxy, MeetingModeldata>(rows.constData());
}

} // namespace

// Data-driven checks of the two proxies: which rows they keep and in what order, how their date
// properties read back, and when their change signals fire.
class TestTrainerProxies : public QObject
{
    Q_OBJECT

private slots:
    void filterAndOrder_data();
    void filterAndOrder();
    void dateTexts_data();
    void dateTexts();
    void unchangedCriteriaSignalNothing();
};

// Each row has a fixture kind, the source rows, the criteria as semicolon-separated name=value
// pairs, and the expected guids in proxy order, separated by spaces.
void TestTrainerProxies::filterAndOrder_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QByteArray>("rows");
    QTest::addColumn<QString>("settings");
    QTest::addColumn<QString>("expected");

    const QByteArray basket(basketRows);
    // An unset value sorts before any set one. m7, with no date, comes first, and m8, with no
    // time, leads the three sessions of 03-15.
    QTest::newRow("no criterion: date, then time, unset first") << "basket" << basket << "" << "m7 m1 m2 m8 m4 m3 m5 m6";
    // Both bounds are inclusive, so m2 (03-01) and m5 (03-31) stay. The dateless m7 is dropped.
    QTest::newRow("period, both days included")
        << "basket" << basket << "filterDateBegin=2024-03-01;filterDateEnd=2024-03-31" << "m2 m8 m4 m3 m5";
    // With onlyIncoming alone from 03-20, m2, m8, m4 and m3 would go. The period keeps them.
    QTest::newRow("a period wins over onlyIncoming")
        << "basket" << basket << "filterDateBegin=2024-03-01;filterDateEnd=2024-03-31;onlyIncoming=true;currentDate=2024-03-20"
        << "m2 m8 m4 m3 m5";
    // When the begin date is after the end date, nothing is filtered.
    QTest::newRow("reversed period is no period") << "basket" << basket
                                                 << "filterDateBegin=2024-03-31;filterDateEnd=2024-03-01"
                                                 << "m7 m1 m2 m8 m4 m3 m5 m6";
    // The reversed period is ignored, so onlyIncoming applies. The current day itself is kept (m8,
    // m4, m3), and m7 is dropped because it has no date.
    QTest::newRow("reversed period, incoming from the 15th")
        << "basket" << basket << "filterDateBegin=2024-03-31;filterDateEnd=2024-03-01;onlyIncoming=true;currentDate=2024-03-15"
        << "m8 m4 m3 m5 m6";
    // A begin date without an end date does not make a period, so filtering falls back to
    // onlyIncoming from 03-31, which leaves m5 and m6.
    QTest::newRow("one bound is no period") << "basket" << basket
                                            << "filterDateBegin=2024-03-01;onlyIncoming=true;currentDate=2024-03-31"
                                            << "m5 m6";
    // With no current day, onlyIncoming keeps every row, including the dateless m7.
    QTest::newRow("incoming from no day: everything") << "basket" << basket << "onlyIncoming=true"
                                                      << "m7 m1 m2 m8 m4 m3 m5 m6";
    // Only the day counts. m4, at 09:00, is kept even though the text says 10:00.
    QTest::newRow("current day from a longer text") << "basket" << basket
                                                    << "onlyIncoming=true;currentDate=2024-03-15T10:00:00"
                                                    << "m8 m4 m3 m5 m6";
    // currentDate filters nothing while onlyIncoming stays false.
    QTest::newRow("current day alone filters nothing") << "basket" << basket << "currentDate=2024-03-15"
                                                       << "m7 m1 m2 m8 m4 m3 m5 m6";
    // Basket rows fed through the plain meeting row type give an empty proxy.
    QTest::newRow("rows of another type") << "basket over plain meetings" << basket << "" << "";

    const QByteArray planning(planningRows);
    // The filter keeps T's sessions on 03-15 and drops p3 (trainer U), p4 (the 16th) and p6
    // (trainer t). The rest are ordered by start time.
    QTest::newRow("one trainer's day") << "planning" << planning << "trainerGuid=T;filterDate=2024-03-15" << "p2 p1";
    // With no filterDate set, only T's sessions without a date match, which is p5.
    QTest::newRow("no day: sessions without a date") << "planning" << planning << "trainerGuid=T" << "p5";
    QTest::newRow("trainer compared case-sensitively") << "planning" << planning
                                                       << "trainerGuid=t;filterDate=2024-03-15" << "p6";
    // Without a trainer, no row matches, even when a day is set.
    QTest::newRow("no trainer") << "planning" << planning << "filterDate=2024-03-15" << "";
    // A row with a trainer and a date but no start time still matches the planning filter.
    QTest::newRow("basket rows are meetings too") << "planning" << QByteArray(R"([
        {'meeting_guid': 'b1', 'meeting_trainer': 'T', 'meeting_date': '2024-03-15'}])")
                                                  << "trainerGuid=T;filterDate=2024-03-15" << "b1";
}

void TestTrainerProxies::filterAndOrder()
{
    QFETCH(QString, kind);
    QFETCH(QByteArray, rows);
    QFETCH(QString, settings);
    QFETCH(QString, expected);
    // The comparison is delegated to a shared helper, with makeFixture passed in to build the
    // proxy for each kind.
    ProxyTests::checkBothWays(makeFixture, kind, rows, settings, expected);
}

void TestTrainerProxies::dateTexts_data()
{
    QTest::addColumn<QByteArray>("property");
    QTest::addColumn<QString>("written");
    QTest::addColumn<QString>("read");

    // Each of the basket proxy's three date properties is checked against the same four inputs.
    for (const char *property : {"currentDate", "filterDateBegin", "filterDateEnd"}) {
        QTest::addRow("%s: day", property) << QByteArray(property) << "2024-03-15" << "2024-03-15";
        // A longer text reads back as its first ten characters, the day.
        QTest::addRow("%s: first ten characters", property) << QByteArray(property) << "2024-03-15T10:00:00"
                                                           << "2024-03-15";
        // A text that is not in year-month-day form reads back as empty, like an empty input.
        QTest::addRow("%s: another format", property) << QByteArray(property) << "15/03/2024" << "";
        QTest::addRow("%s: empty", property) << QByteArray(property) << "" << "";
    }
    // filterDate also keeps only the day when the separator is a space.
    QTest::addRow("filterDate: day") << QByteArray("filterDate") << "2024-03-15 09:00:00" << "2024-03-15";
}

void TestTrainerProxies::dateTexts()
{
    QFETCH(QByteArray, property);
    QFETCH(QString, written);
    QFETCH(QString, read);
    TrainerBasketMeetingModelProxy basket;
    TrainerPlanningSessionsModelProxy planning;
    // The cast gives both branches of the conditional the type QObject*. filterDate belongs to the
    // planning proxy, and the other three properties belong to the basket proxy.
    QObject *proxy = property == "filterDate" ? static_cast<QObject *>(&planning) : &basket;
    // Every date property reads as empty before it is first written.
    QCOMPARE(proxy->property(property.constData()).toString(), QString());
    // setProperty returns true only for a declared property, so a misspelt name fails here.
    QVERIFY(proxy->setProperty(property.constData(), written));
    QCOMPARE(proxy->property(property.constData()).toString(), read);
}

void TestTrainerProxies::unchangedCriteriaSignalNothing()
{
    TrainerBasketMeetingModelProxy basket;
    TrainerPlanningSessionsModelProxy planning;
    SignalRecorder recorder;
    recorder.watch(&basket, "onlyIncomingChanged");
    recorder.watch(&basket, "currentDateChanged");
    recorder.watch(&planning, "trainerGuidChanged");
    recorder.watch(&planning, "filterDateChanged");
    // The values set from here through 153 all equal the proxies' initial state, and "not a day"
    // reads as empty, so none of these calls emits a signal.
    basket.setOnlyIncoming(false);
    basket.setCurrentDate(QString());
    basket.setCurrentDate(QStringLiteral("not a day"));
    planning.setTrainerGuid(QString());
    planning.setFilterDate(QString());
    QCOMPARE(recorder.names(), QStringList());
    basket.setOnlyIncoming(true);
    // The repeated setter calls add nothing. The second currentDate names the same day, so
    // currentDateChanged fires once.
    basket.setOnlyIncoming(true);
    basket.setCurrentDate(QStringLiteral("2024-03-15"));
    basket.setCurrentDate(QStringLiteral("2024-03-15T08:00"));
    planning.setTrainerGuid(QStringLiteral("T"));
    planning.setTrainerGuid(QStringLiteral("T"));
    // filterDateChanged is absent because filterDate was only ever set to empty.
    QCOMPARE(recorder.names(), (QStringList{"onlyIncomingChanged", "currentDateChanged", "trainerGuidChanged"}));
}

QTEST_MAIN(TestTrainerProxies)
#include "tst_trainerproxies.moc"
