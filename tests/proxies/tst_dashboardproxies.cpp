// The proxies over the day dashboard's rows: reservations by stage, services to perform, arrivals
// and departures. Rows are built from JSON as the dashboard builds them; each table row is run with
// the criteria written before and after the list is attached.

#include "proxies/dashboardproxies.h"

#include "support/signalrecorder.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QtTest>

#include <functional>
#include <memory>

using namespace Ombrel;

namespace {

// Rows of type Row from a JSON array text (single quotes stand for double quotes), owned by the list.
template <typename Row>
std::unique_ptr<ObjectListModel<Row>> rowsOf(const QString &json)
{
    // Swapping every single quote lets the JSON sit inside C++ strings, but an apostrophe inside a
    // value would be swapped too, so the data here has none.
    QByteArray text = json.toUtf8();
    text.replace('\'', '"');
    auto list = std::make_unique<ObjectListModel<Row>>();
    QVector<Row *> rows;
    // Text that fails to parse gives a null document whose array() is empty, so the list ends up
    // with no rows.
    for (const QJsonValue &row : QJsonDocument::fromJson(text).array())
        rows.append(new Row(row.toObject()));
    list->setItems(rows);
    return list;
}

void attach(AbstractModelProxyBase &proxy, ObjectListModelBase *list)
{
    // The model is set first and componentComplete() is called after it, the order QML follows
    // when it builds a proxy; the early pass below relies on criteria written before this point
    // taking effect here.
    proxy.set_model(list);
    proxy.componentComplete();
}

// The visible rows' guids, in order.
template <typename Row>
QString shownGuids(const AbstractModelProxyBase &proxy)
{
    QStringList guids;
    // get(i) reads through the proxy, so the guids come out in the sorted, filtered order; the
    // cast assumes every row is of type Row.
    for (int i = 0; i < proxy.length(); ++i)
        guids << qobject_cast<Row *>(proxy.get(i))->guid();
    // No visible row joins to an empty string, which is what the table rows expecting no hit
    // compare against.
    return guids.join(QLatin1Char(' '));
}

// Criteria written before attachment (as QML does) and after it (each write re-sorts at once).
template <typename Proxy, typename Row>
void checkBothWays(const QString &rows, const std::function<void(Proxy &)> &configure, const QString &expected)
{
    // First pass: the criteria go onto a detached proxy, and the list is attached afterwards.
    auto before = rowsOf<Row>(rows);
    Proxy early;
    configure(early);
    attach(early, before.get());
    QCOMPARE(shownGuids<Row>(early), expected);

    // The second pass builds a fresh list and proxy so nothing from the first pass carries over;
    // here each criterion lands on a proxy that is already attached.
    auto after = rowsOf<Row>(rows);
    Proxy late;
    attach(late, after.get());
    configure(late);
    QCOMPARE(shownGuids<Row>(late), expected);
}

// Each field gives a different order: r2 has the highest number (3) and the latest creation
// (05-02), while r1 has the latest confirmation (05-03), so every state's expected order differs
// from the source order.
const char *const resas = R"([
    {'resa_guid': 'r1', 'resa_number': 1, 'parentinfo_lastname': 'Durand', 'resa_create': '2024-05-01 09:00:00',
     'resa_confirm': '2024-05-03 09:00:00'},
    {'resa_guid': 'r2', 'resa_number': 3, 'parentinfo_firstname': 'Élodie', 'resa_create': '2024-05-02 09:00:00',
     'resa_confirm': '2024-05-01 09:00:00'},
    {'resa_guid': 'r3', 'resa_number': 2, 'parentinfo_lastname': 'Martin', 'resa_create': '2024-04-30 09:00:00',
     'resa_confirm': '2024-05-02 09:00:00'}
])";

// c2 is the only done stay and ends both orders, c4 has no arrival time, and c1 alone carries
// pets, so a pet's name can only match c1.
const char *const stays = R"([
    {'guid': 'c1', 'number': 4, 'lastname': 'Durand', 'arrival': '10:00', 'departure': '09:00',
     'resa_pets': [{'petinfo_name': 'Rex'}, {'petinfo_name': 'Mia'}]},
    {'guid': 'c2', 'number': 2, 'firstname': 'Élodie', 'arrival': '08:00', 'departure': '11:00', 'done': true},
    {'guid': 'c3', 'number': 3, 'lastname': 'Martin', 'arrival': '08:00', 'departure': '12:00'},
    {'guid': 'c4', 'number': 1, 'lastname': 'Petit', 'departure': '10:00'}
])";

} // namespace

class TestDashboardProxies : public QObject
{
    Q_OBJECT

private slots:
    void resaState_data();
    void resaState();
    void resaStateSlot();
    void services();
    void checkInOut_data();
    void checkInOut();
    void checkInOutWritesOnce();
};

void TestDashboardProxies::resaState_data()
{
    QTest::addColumn<QString>("filter");
    QTest::addColumn<int>("state");
    QTest::addColumn<QString>("expected");
    // UNKNOWN applies no ordering of its own, so the rows keep the source order r1 r2 r3.
    QTest::newRow("unknown keeps the source order") << "" << int(ResaStates::UNKNOWN) << "r1 r2 r3";
    QTest::newRow("drafts by number, highest first") << "" << int(ResaStates::DRAFT) << "r2 r3 r1";
    QTest::newRow("unconfirmed by creation, latest first") << "" << int(ResaStates::UNCONFIRMED) << "r2 r1 r3";
    // Confirmations r1 05-03, r3 05-02 and r2 05-01 give r1 r3 r2.
    QTest::newRow("incoming by confirmation, latest first") << "" << int(ResaStates::INCOMING) << "r1 r3 r2";
    QTest::newRow("filter on the last name") << "mar" << int(ResaStates::DRAFT) << "r3";
    // 'elo' finds 'Élodie' only because the row's name is stripped of its accent and lower-cased
    // before matching.
    QTest::newRow("filter on the first name, canonized") << "elo" << int(ResaStates::DRAFT) << "r2";
    QTest::newRow("filter without a hit") << "zzz" << int(ResaStates::DRAFT) << "";
}

void TestDashboardProxies::resaState()
{
    QFETCH(QString, filter);
    QFETCH(int, state);
    QFETCH(QString, expected);
    checkBothWays<ResaStateProxy, DashboardResa>(
        QString::fromUtf8(resas),
        [&](ResaStateProxy &proxy) {
            proxy.setFilter(filter);
            proxy.set_state(ResaStates::Type(state));
        },
        expected);
}

void TestDashboardProxies::resaStateSlot()
{
    ResaStateProxy proxy;
    SignalRecorder recorder;
    recorder.watch(&proxy, "stateChanged");
    // set_state reports whether the value changed: true for a new state, false for the same one,
    // and only the first write emits stateChanged.
    QVERIFY(proxy.set_state(ResaStates::DRAFT));
    QVERIFY(!proxy.set_state(ResaStates::DRAFT));
    QCOMPARE(recorder.names().size(), 1);
    QCOMPARE(proxy.state(), ResaStates::DRAFT);
}

void TestDashboardProxies::services()
{
    // With no criteria, rows not done come first and each group runs by number ascending: s4 (2)
    // and s2 (5), then s3 (1) and s1 (3).
    checkBothWays<DashboardServiceProxy, DashboardService>(
        QStringLiteral(R"([{'guid': 's1', 'number': 3, 'done': true}, {'guid': 's2', 'number': 5},
                          {'guid': 's3', 'number': 1, 'done': true}, {'guid': 's4', 'number': 2}])"),
        [](DashboardServiceProxy &) {}, QStringLiteral("s4 s2 s3 s1"));
}

void TestDashboardProxies::checkInOut_data()
{
    QTest::addColumn<QString>("filter");
    QTest::addColumn<bool>("checkin");
    QTest::addColumn<QString>("expected");
    // Stays not done, by departure: c1 09:00, c4 10:00, c3 12:00, and then the done c2.
    QTest::newRow("departures: not done, then by departure") << "" << false << "c1 c4 c3 c2";
    // c4 has no arrival and leads, then c3 at 08:00 and c1 at 10:00; c2 also arrives at 08:00 but
    // ends last because it is done.
    QTest::newRow("arrivals: missing time first, then by arrival and number") << "" << true << "c4 c3 c1 c2";
    QTest::newRow("a pet's name") << "mia" << true << "c1";
    QTest::newRow("a canonized first name") << "elodie" << true << "c2";
    QTest::newRow("the last name") << "mart" << true << "c3";
    // The row's text is lower-cased but the filter is not, so 'Rex' misses the pet named Rex while
    // 'mia' above finds Mia.
    QTest::newRow("upper case finds nothing") << "Rex" << true << "";
    QTest::newRow("no hit") << "zz" << true << "";
}

void TestDashboardProxies::checkInOut()
{
    QFETCH(QString, filter);
    QFETCH(bool, checkin);
    QFETCH(QString, expected);
    checkBothWays<DashboardCheckInOutProxy, DashboardCheckInOut>(
        QString::fromUtf8(stays),
        [&](DashboardCheckInOutProxy &proxy) {
            proxy.setFilter(filter);
            proxy.setCheckin(checkin);
        },
        expected);
}

void TestDashboardProxies::checkInOutWritesOnce()
{
    DashboardCheckInOutProxy proxy;
    SignalRecorder recorder;
    recorder.watch(&proxy, "filterChanged");
    recorder.watch(&proxy, "checkinChanged");
    // setProperty returns true whenever the property exists, so the repeated writes pass as well;
    // only the recorder shows that they emit nothing.
    QVERIFY(proxy.setProperty("filter", QStringLiteral("rex")));
    QVERIFY(proxy.setProperty("filter", QStringLiteral("rex")));
    QVERIFY(proxy.setProperty("checkin", true));
    QVERIFY(proxy.setProperty("checkin", true));
    // One signal per property shows that each repeated write of an equal value is dropped.
    QCOMPARE(recorder.names(), (QStringList{"filterChanged", "checkinChanged"}));
}

QTEST_MAIN(TestDashboardProxies)
#include "tst_dashboardproxies.moc"
