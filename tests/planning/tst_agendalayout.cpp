// The day agenda's layout: the pure computation against a table of days, then the Qt Quick items
// in an offscreen scene (when passes run, how they coalesce, which children take part).

#include "planning/agendaitems.h"
#include "planning/agendalayout.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRandomGenerator>
#include <QtQuickTest/quicktest.h>
#include <QtTest>

#include <algorithm>
#include <memory>

using Ombrel::AgendaContainer;
using Ombrel::AgendaItem;
namespace AgendaLayout = Ombrel::AgendaLayout;

namespace {

// Reads exactly "hh:mm". Anything else gives a time that is not valid, the empty string included,
// and that is how the rows below write an unset minTime or maxTime.
QTime timeOf(const QString &text)
{
    return QTime::fromString(text, QStringLiteral("hh:mm"));
}

// "09:00-10:30" -> the event; a side that does not read as a time is null.
AgendaLayout::Event eventOf(const QString &text)
{
    // Splitting "-10:00" gives an empty first side, and "10:00-" an empty second. value() returns
    // an empty string for a side that is missing, so a text without a dash has no end.
    const QStringList sides = text.split(QLatin1Char('-'));
    return {timeOf(sides.value(0)), timeOf(sides.value(1))};
}

// Uses the same "x,y,w,h" form as geometryText, so computed placements and laid-out items are
// checked against expected strings written the same way.
QString pixelsText(const AgendaLayout::Pixels &p)
{
    return QStringLiteral("%1,%2,%3,%4").arg(p.x).arg(p.y).arg(p.width).arg(p.height);
}

// Item coordinates are reals, but whole values print without decimals, e.g. 150.0 as "150", so
// they match pixelsText.
QString geometryText(const QQuickItem *item)
{
    return QStringLiteral("%1,%2,%3,%4").arg(item->x()).arg(item->y()).arg(item->width()).arg(item->height());
}

// Counts the polish passes that reach the container.
class CountingContainer : public AgendaContainer
{
    Q_OBJECT
public:
    // Counts every polish the container gets, including the first one run while the scene is
    // built, so tests compare it before and after a change.
    int passes = 0;

protected:
    // Counts first, then calls the base class so the real layout still runs on each pass.
    void updatePolish() override
    {
        ++passes;
        AgendaContainer::updatePolish();
    }
};

} // namespace

class TestAgendaLayout : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void layout_data();
    void layout();
    void eventsRunningTogetherNeverShareWidth();
    void dayBounds_data();
    void dayBounds();
    void pixels_data();
    void pixels();
    void timeTexts_data();
    void timeTexts();

    void sceneLaysOutChildren();
    void severalChangesGiveOnePass();
    void hiddenContainerLaysOutNothing();
    void leavingItemsStopTriggering();
    void otherChildrenAreIgnored();
    void boundsWithoutSpanTouchNothing_data();
    void boundsWithoutSpanTouchNothing();

private:
    // Members are destroyed in reverse order, so root goes before the window it is shown in and
    // before the engine that created it.
    struct Scene
    {
        QQmlEngine engine;
        QQuickWindow window;
        // component.create() hands its object to the caller, so the whole item tree is owned here;
        // container and the items inside go with it.
        std::unique_ptr<QQuickItem> root;
        CountingContainer *container = nullptr;
        // Searches the whole tree under root by objectName and returns null when no child has that
        // name.
        QQuickItem *item(const char *name) const { return root->findChild<QQuickItem *>(QLatin1String(name)); }
    };
    bool build(Scene &scene, const QByteArray &children);
    static bool settle(QQuickItem *item);
};

// The counting subclass is registered under the name AgendaContainer, so the container in every
// scene counts its passes.
void TestAgendaLayout::initTestCase()
{
    qmlRegisterType<AgendaItem>("PlanningTest", 1, 0, "AgendaItem");
    qmlRegisterType<CountingContainer>("PlanningTest", 1, 0, "AgendaContainer");
}

void TestAgendaLayout::layout_data()
{
    QTest::addColumn<QStringList>("events");
    QTest::addColumn<QString>("minTime");
    QTest::addColumn<QString>("maxTime");
    QTest::addColumn<int>("height");
    QTest::addColumn<QStringList>("expected"); // per event "x,y,w,h", or "" when left out

    // 300 px wide; a whole day on 2400 px is 100 px per hour.
    QTest::newRow("one event takes the full width")
        << QStringList{"09:00-10:00"} << "" << "" << 2400 << QStringList{"0,900,300,100"};
    QTest::newRow("touching events form two groups")
        << QStringList{"09:00-10:00", "10:00-11:00"} << "" << "" << 2400
        << QStringList{"0,900,300,100", "0,1000,300,100"};
    // All three run at 09:20, so three columns of 100 px are needed, and the first placed takes
    // the rightmost. 09:10 is 9 + 1/6 h, or 916.67 px, drawn at 917 with height 183 to reach 1100.
    QTest::newRow("a fresh group fills from the right")
        << QStringList{"09:00-11:00", "09:10-11:00", "09:20-11:00"} << "" << "" << 2400
        << QStringList{"200,900,100,200", "100,917,100,183", "0,933,100,167"};
    // The first two need two columns of 150 px. 10:00-12:00 begins as 09:00-10:00 ends, so it
    // takes that event's column at x 150 while 09:30-11:00 still runs.
    QTest::newRow("a freed column is taken again")
        << QStringList{"09:00-10:00", "09:30-11:00", "10:00-12:00"} << "" << "" << 2400
        << QStringList{"150,900,150,100", "0,950,150,150", "150,1000,150,200"};
    // Both begin at 09:00; the one running to 11:00 is placed first and gets the right column.
    QTest::newRow("equal begins: the longer first")
        << QStringList{"09:00-10:00", "09:00-11:00"} << "" << "" << 2400
        << QStringList{"0,900,150,100", "150,900,150,200"};
    // The 11:00 event overlaps nothing, so it gets the full width while the two before it share
    // columns.
    QTest::newRow("groups are independent")
        << QStringList{"09:00-10:00", "09:30-10:30", "11:00-12:00"} << "" << "" << 2400
        << QStringList{"150,900,150,100", "0,950,150,100", "0,1100,300,100"};
    // 12 hours on 1200 px is again 100 px per hour: 09:00 is one hour below 08:00, and 90 minutes
    // are 150 px.
    QTest::newRow("08:00 to 20:00 on 1200 px")
        << QStringList{"09:00-10:30"} << "08:00" << "20:00" << 1200 << QStringList{"0,100,300,150"};
    // 10:00-10:00 falls inside 09:00-11:00, so it takes a column even with height 0.
    QTest::newRow("equal begin and end: height 0, still a column")
        << QStringList{"09:00-11:00", "10:00-10:00"} << "" << "" << 2400
        << QStringList{"150,900,150,200", "0,1000,150,0"};
    // The event without length touches both others at 10:00 but runs across neither, so all three
    // keep the full width.
    QTest::newRow("an event without length where others touch overlaps neither")
        << QStringList{"09:00-10:00", "10:00-10:00", "10:00-11:00"} << "" << "" << 2400
        << QStringList{"0,900,300,100", "0,1000,300,0", "0,1000,300,100"};
    // The zero-length event at 09:00 only touches 09:00-11:00 at its begin, so it is drawn alone
    // across the full width while the other two share columns.
    QTest::newRow("an event without length at a begin leaves the group to what runs on")
        << QStringList{"09:00-11:00", "09:00-09:00", "09:30-10:00"} << "" << "" << 2400
        << QStringList{"150,900,150,200", "0,900,300,0", "0,950,150,50"};
    QTest::newRow("grooming, a check-in at its begin, a walk during it")
        << QStringList{"10:00-11:30", "10:00-10:00", "10:30-11:00"} << "" << "" << 2400
        << QStringList{"150,1000,150,150", "0,1000,300,0", "0,1050,150,50"};
    // The two 14:00 visits share two columns, the longer on the right. 15:30-17:00 overlaps only
    // the longer one and takes the left column, freed at 15:00. The reminder gets the full width.
    QTest::newRow("two visits, a reminder at their begin, a training over the longer one")
        << QStringList{"14:00-16:00", "14:00-15:00", "14:00-14:00", "15:30-17:00"} << "" << "" << 2400
        << QStringList{"150,1400,150,200", "0,1400,150,100", "0,1400,300,0", "0,1550,150,150"};
    // An end of 00:00 stands for 24:00, so the night stay is 200 px tall.
    QTest::newRow("a night stay, a note at its begin, a walk during it")
        << QStringList{"22:00-00:00", "22:00-22:00", "23:00-23:30"} << "" << "" << 2400
        << QStringList{"150,2200,150,200", "0,2200,300,0", "0,2300,150,50"};
    // This row and the next read 00:00 and 00:45 as 24:00. 20:00 to 24:00 on 400 px is 100 px per
    // hour, so 22:00 lands at y 200.
    QTest::newRow("maxTime 00:00 is the end of the day")
        << QStringList{"22:00-23:00"} << "20:00" << "00:00" << 400 << QStringList{"0,200,300,100"};
    QTest::newRow("maxTime in the hour 0 is the end of the day")
        << QStringList{"22:00-23:00"} << "20:00" << "00:45" << 400 << QStringList{"0,200,300,100"};
    // Times are measured from minTime without clamping: 07:00 is one hour above 08:00, at y -100.
    QTest::newRow("an event before minTime goes above the top")
        << QStringList{"07:00-09:00"} << "08:00" << "20:00" << 1200 << QStringList{"0,-100,300,200"};
    // 12 hours on 60 px is 5 px per hour. y is -0.5 * 5 = -2.5, which rounds up to -2, and the
    // height 2.5 rounds to 3 on its own, so the bottom lands at 1 rather than at 08:00's 0.
    QTest::newRow("a negative half goes up")
        << QStringList{"07:30-08:00"} << "08:00" << "20:00" << 60 << QStringList{"0,-2,300,3"};
    // Each of the first two texts has one empty side, so those events get no placement and keep
    // "".
    QTest::newRow("null times are left out")
        << QStringList{"-10:00", "10:00-", "12:00-13:00"} << "" << "" << 2400
        << QStringList{"", "", "0,1200,300,100"};
    // Ends that belong to the next day: the event is drawn up to 24:00 of its own day.
    QTest::newRow("22:00-00:00 runs to the end of the day")
        << QStringList{"22:00-00:00"} << "" << "" << 2400 << QStringList{"0,2200,300,200"};
    // Same drawing as the row above, but on 20:00 to 24:00 at 100 px per hour: y 200, height 200.
    QTest::newRow("22:00-00:00 under a maxTime of 00:00")
        << QStringList{"22:00-00:00"} << "20:00" << "00:00" << 400 << QStringList{"0,200,300,200"};
    // 23:30 to 24:00 is half an hour, 50 px; the half hour past midnight is dropped.
    QTest::newRow("23:30-00:30 is cut at 24:00")
        << QStringList{"23:30-00:30"} << "" << "" << 2400 << QStringList{"0,2350,300,50"};
    // 11:00-10:00 runs from y 1100 to 2400, 1300 px, and so overlaps 12:00-13:00; being placed
    // first, it takes the right column.
    QTest::newRow("an end before its begin runs to 24:00 and overlaps what follows")
        << QStringList{"11:00-10:00", "12:00-13:00"} << "" << "" << 2400
        << QStringList{"150,1100,150,1300", "0,1200,150,100"};
    // A begin and an end both at 00:00 read as the whole day, 0 to 2400, not as an event without
    // length.
    QTest::newRow("00:00-00:00 is the whole day")
        << QStringList{"00:00-00:00"} << "" << "" << 2400 << QStringList{"0,0,300,2400"};
    // 21:00-22:00 only touches the next event at 22:00, so both keep the full width.
    QTest::newRow("an event ending at 22:00 touches one from 22:00 to midnight")
        << QStringList{"21:00-22:00", "22:00-00:00"} << "" << "" << 2400
        << QStringList{"0,2100,300,100", "0,2200,300,200"};
    // When maxTime is not after minTime nothing is placed, even an event inside the day.
    QTest::newRow("zero span touches nothing")
        << QStringList{"09:00-10:00"} << "10:00" << "10:00" << 2400 << QStringList{""};
    QTest::newRow("negative span touches nothing")
        << QStringList{"09:00-10:00"} << "20:00" << "08:00" << 2400 << QStringList{""};
}

void TestAgendaLayout::layout()
{
    QFETCH(QStringList, events);
    QFETCH(QString, minTime);
    QFETCH(QString, maxTime);
    QFETCH(int, height);
    QFETCH(QStringList, expected);

    QVector<AgendaLayout::Event> input;
    for (const QString &text : qAsConst(events))
        input << eventOf(text);
    // Each event starts with an empty slot, and an event that gets no placement keeps it, matching
    // the "" of the expected lists.
    QStringList actual;
    for (int i = 0; i < events.size(); ++i)
        actual << QString();
    const QVector<AgendaLayout::Placement> placements = AgendaLayout::compute(input, timeOf(minTime), timeOf(maxTime), 300, height);
    for (const AgendaLayout::Placement &placement : placements) {
        // Fails if compute gives one event two placements.
        QVERIFY(actual.at(placement.event).isEmpty());
        actual[placement.event] = pixelsText(placement.geometry);
    }
    QCOMPARE(actual, expected);
}

// Random days on a quarter-hour grid, one event in five without length: two events running at one
// time are never drawn across the same pixels. An event without length runs with those running
// across its instant; it only touches those that begin or end there. The width is divisible by
// every column count a day reaches, so the columns meet without rounding.
void TestAgendaLayout::eventsRunningTogetherNeverShareWidth()
{
    constexpr int days = 20000;
    // With at most seven events a day, 840 = 7 * 120 = 6 * 140 = 5 * 168, and so on down to one
    // column.
    constexpr int width = 840;
    // A fixed seed gives the same 20000 days on every run, so a failing day comes back each time.
    QRandomGenerator random(20261214);
    // 900 s is a quarter hour. quarter(96) wraps to 00:00, which compute reads as the end of the
    // day.
    const auto quarter = [](int quarters) { return QTime(0, 0).addSecs(quarters * 900); };
    for (int day = 0; day < days; ++day) {
        QVector<AgendaLayout::Event> events;
        const int count = random.bounded(2, 8);
        for (int i = 0; i < count; ++i) {
            const int begin = random.bounded(96);
            // bounded(5) is 0 one time in five, giving an event without length. Others last 1 to
            // 16 quarters, up to four hours, and the min below cuts them at midnight.
            const int length = random.bounded(5) == 0 ? 0 : random.bounded(1, 17);
            events.append({quarter(begin), quarter(std::min(begin + length, 96))});
        }
        // Null bounds give the whole day on 2400 px: 100 px per hour and 25 px a quarter. Every
        // edge is a whole pixel, so times can be compared through y and height.
        const QVector<AgendaLayout::Placement> placements = AgendaLayout::compute(events, QTime(), QTime(), width, 2400);
        // Every event has both times and the day has a span, so none may be left out.
        QCOMPARE(placements.size(), events.size());
        for (const AgendaLayout::Placement &a : placements) {
            for (const AgendaLayout::Placement &b : placements) {
                // Each pair is checked once, by event index.
                if (a.event >= b.event)
                    continue;
                const int aBegin = a.geometry.y, aEnd = a.geometry.y + a.geometry.height;
                const int bBegin = b.geometry.y, bEnd = b.geometry.y + b.geometry.height;
                // For a zero-length a, b must begin strictly before a's instant and end strictly
                // after it; a zero-length b is checked the same way the other way round. Otherwise
                // the open intervals must overlap. Touching ends never count as together, and
                // neither do two zero-length events.
                const bool together = aBegin == aEnd ? bBegin < aBegin && aBegin < bEnd
                                      : bBegin == bEnd ? aBegin < bBegin && bBegin < aEnd
                                                       : aBegin < bEnd && bBegin < aEnd;
                // Columns that only meet at an edge count as apart.
                const bool apart = a.geometry.x + a.geometry.width <= b.geometry.x || b.geometry.x + b.geometry.width <= a.geometry.x;
                if (together && !apart) {
                    // The message lists the whole day in input order, so a failing case can be
                    // copied into a layout row.
                    QStringList day;
                    for (const AgendaLayout::Event &event : qAsConst(events))
                        day << event.begin.toString(QStringLiteral("hh:mm")) + QLatin1Char('-') + event.end.toString(QStringLiteral("hh:mm"));
                    QFAIL(qPrintable(QStringLiteral("%1 and %2 share width in %3").arg(a.event).arg(b.event).arg(day.join(QLatin1String(", ")))));
                }
            }
        }
    }
}

void TestAgendaLayout::dayBounds_data()
{
    QTest::addColumn<QString>("minTime");
    QTest::addColumn<QString>("maxTime");
    QTest::addColumn<double>("start");
    QTest::addColumn<double>("end");
    QTest::newRow("null bounds") << "" << "" << 0.0 << 24.0;
    QTest::newRow("quarter past") << "07:15" << "18:30" << 7.25 << 18.5;
    // An end in hour 0, whether 00:00 or 00:59, is read as 24.
    QTest::newRow("midnight end") << "08:00" << "00:00" << 8.0 << 24.0;
    QTest::newRow("hour 0 end") << "08:00" << "00:59" << 8.0 << 24.0;
}

void TestAgendaLayout::dayBounds()
{
    QFETCH(QString, minTime);
    QFETCH(QString, maxTime);
    QFETCH(double, start);
    QFETCH(double, end);
    QCOMPARE(AgendaLayout::dayStartHours(timeOf(minTime)), start);
    QCOMPARE(AgendaLayout::dayEndHours(timeOf(maxTime)), end);
}

void TestAgendaLayout::pixels_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("pixel");
    QTest::newRow("half up") << 2.5 << 3;
    QTest::newRow("below half") << 2.49 << 2;
    // Halves round up toward positive infinity: 2.5 goes to 3 but -2.5 to -2, while -2.51 is below
    // the half and goes to -3.
    QTest::newRow("negative half up") << -2.5 << -2;
    QTest::newRow("negative below half") << -2.51 << -3;
    // NaN and infinity both give 0.
    QTest::newRow("NaN") << qQNaN() << 0;
    QTest::newRow("infinity") << qInf() << 0;
    // Values past the int range are held just inside it, at max - 1 and min + 2.
    QTest::newRow("beyond int") << 1e12 << std::numeric_limits<int>::max() - 1;
    QTest::newRow("below int") << -1e12 << std::numeric_limits<int>::min() + 2;
}

void TestAgendaLayout::pixels()
{
    QFETCH(double, value);
    QFETCH(int, pixel);
    QCOMPARE(AgendaLayout::toPixel(value), pixel);
}

void TestAgendaLayout::timeTexts_data()
{
    QTest::addColumn<QString>("written");
    QTest::addColumn<QString>("read");
    QTest::addColumn<bool>("changes");
    QTest::newRow("time") << "08:30" << "08:30" << true;
    QTest::newRow("seconds are cut") << "08:30:00" << "08:30" << true;
    QTest::newRow("no time") << "later" << "" << false;
    QTest::newRow("empty") << "" << "" << false;
    // 24:00 is not a valid time, so like any other text that is not a time it reads back empty.
    QTest::newRow("24:00 is no time") << "24:00" << "" << false;
}

void TestAgendaLayout::timeTexts()
{
    QFETCH(QString, written);
    QFETCH(QString, read);
    QFETCH(bool, changes);
    // The item and the container are used on their own, outside any scene, and both are written
    // through the meta-object as QML would write them.
    AgendaItem item;
    AgendaContainer container;
    QSignalSpy beginSpy(&item, &AgendaItem::timeBeginChanged);
    QSignalSpy maxSpy(&container, &AgendaContainer::maxTimeChanged);
    QVERIFY(item.setProperty("timeBegin", written));
    QVERIFY(container.setProperty("maxTime", written));
    QCOMPARE(item.property("timeBegin").toString(), read);
    QCOMPARE(container.property("maxTime").toString(), read);
    // A text that is not a time reads back empty and emits no change signal.
    QCOMPARE(beginSpy.count(), changes ? 1 : 0);
    QCOMPARE(maxSpy.count(), changes ? 1 : 0);
    // The same time again changes nothing.
    item.setProperty("timeBegin", written);
    QCOMPARE(beginSpy.count(), changes ? 1 : 0);
}

bool TestAgendaLayout::build(Scene &scene, const QByteArray &children)
{
    QQmlComponent component(&scene.engine);
    // The children are pasted inside a container 300 px wide and 2400 tall, which is 100 px per
    // hour as in the layout rows.
    component.setData("import QtQuick 2.15\nimport PlanningTest 1.0\nItem {\n"
                      "AgendaContainer { objectName: 'container'; width: 300; height: 2400\n"
                          + children + "\n}\n}\n",
                      QUrl(QStringLiteral("qrc:/agendascene.qml")));
    // create() returns null on a QML error, and qobject_cast returns null if the root is not an
    // item; in either case root stays empty.
    scene.root.reset(qobject_cast<QQuickItem *>(component.create()));
    if (!scene.root) {
        qWarning() << component.errors();
        return false;
    }
    // Found by objectName; it is a CountingContainer because of the registration in initTestCase.
    scene.container = scene.root->findChild<CountingContainer *>(QStringLiteral("container"));
    scene.window.resize(300, 400);
    // Polish passes are run by the window, so the root goes into its content item and the window
    // is shown before settle waits for a pass.
    scene.root->setParentItem(scene.window.contentItem());
    scene.window.show();
    // Fails when the container is missing, the window is never exposed or the first pass does not
    // finish. On success, that first pass has already laid out the children.
    return scene.container && QTest::qWaitForWindowExposed(&scene.window) && settle(scene.container);
}

bool TestAgendaLayout::settle(QQuickItem *item)
{
    // Returns at once when no pass is pending; otherwise waits up to ten seconds for the item's
    // pass to run.
    return !QQuickTest::qIsPolishScheduled(item) || QQuickTest::qWaitForItemPolished(item, 10000);
}

void TestAgendaLayout::sceneLaysOutChildren()
{
    Scene scene;
    // a, b and c are the row "a freed column is taken again" of layout_data, and they must come
    // out the same here.
    QVERIFY(build(scene, "AgendaItem { objectName: 'a'; timeBegin: '09:00'; timeEnd: '10:00' }\n"
                         "AgendaItem { objectName: 'b'; timeBegin: '09:30'; timeEnd: '11:00' }\n"
                         "AgendaItem { objectName: 'c'; timeBegin: '10:00'; timeEnd: '12:00' }\n"
                         "AgendaItem { objectName: 'hidden'; visible: false; x: 7; timeBegin: '09:00'; timeEnd: '10:00' }\n"));
    QCOMPARE(geometryText(scene.item("a")), QStringLiteral("150,900,150,100"));
    QCOMPARE(geometryText(scene.item("b")), QStringLiteral("0,950,150,150"));
    QCOMPARE(geometryText(scene.item("c")), QStringLiteral("150,1000,150,200"));
    // The hidden item takes no part: its x stays 7 and it gets no size.
    QCOMPARE(geometryText(scene.item("hidden")), QStringLiteral("7,0,0,0"));

    // A bad time removes the item from the layout; it keeps its last geometry.
    scene.item("b")->setProperty("timeEnd", QString());
    QVERIFY(settle(scene.container));
    // With b left out, a overlaps nothing and takes the full width.
    QCOMPARE(geometryText(scene.item("a")), QStringLiteral("0,900,300,100"));
    QCOMPARE(geometryText(scene.item("b")), QStringLiteral("0,950,150,150"));

    // relayout() asks for a pass.
    const int passes = scene.container->passes;
    // Called through the meta-object, as QML would call it.
    QMetaObject::invokeMethod(scene.container, "relayout");
    QVERIFY(QQuickTest::qIsPolishScheduled(scene.container));
    QVERIFY(settle(scene.container));
    QCOMPARE(scene.container->passes, passes + 1);
}

void TestAgendaLayout::severalChangesGiveOnePass()
{
    Scene scene;
    QVERIFY(build(scene, "AgendaItem { objectName: 'a'; timeBegin: '09:00'; timeEnd: '10:00' }\n"));
    const int passes = scene.container->passes;
    QQuickItem *a = scene.item("a");
    // Six changes in a row with no event loop between them must fold into the single pass counted
    // below.
    a->setProperty("timeBegin", QStringLiteral("08:00"));
    a->setProperty("timeEnd", QStringLiteral("12:00"));
    scene.container->setProperty("minTime", QStringLiteral("08:00"));
    scene.container->setProperty("maxTime", QStringLiteral("20:00"));
    scene.container->setWidth(200);
    scene.container->setHeight(1200);
    QVERIFY(settle(scene.container));
    QCOMPARE(scene.container->passes, passes + 1);
    // 08:00 to 20:00 on 1200 px is 100 px per hour, so 08:00-12:00 sits at y 0 with height 400, at
    // the new width of 200.
    QCOMPARE(geometryText(a), QStringLiteral("0,0,200,400"));
}

void TestAgendaLayout::hiddenContainerLaysOutNothing()
{
    Scene scene;
    QVERIFY(build(scene, "AgendaItem { objectName: 'a'; timeBegin: '09:00'; timeEnd: '10:00' }\n"));
    QQuickItem *a = scene.item("a");
    scene.container->setVisible(false);
    QVERIFY(settle(scene.container));
    a->setProperty("timeEnd", QStringLiteral("12:00"));
    QVERIFY(settle(scene.container));
    // While the container is hidden, a's new end is not laid out, so a keeps its 09:00-10:00
    // geometry.
    QCOMPARE(geometryText(a), QStringLiteral("0,900,300,100"));
    // Showing it asks for the pass that was skipped.
    scene.container->setVisible(true);
    QVERIFY(QQuickTest::qIsPolishScheduled(scene.container));
    QVERIFY(settle(scene.container));
    // The end is now 12:00, three hours, so the height is 300.
    QCOMPARE(geometryText(a), QStringLiteral("0,900,300,300"));
}

void TestAgendaLayout::leavingItemsStopTriggering()
{
    Scene scene;
    QVERIFY(build(scene, "AgendaItem { objectName: 'a'; timeBegin: '09:00'; timeEnd: '10:00' }\n"
                         "AgendaItem { objectName: 'b'; timeBegin: '09:00'; timeEnd: '11:00' }\n"
                         "AgendaItem { objectName: 'c'; timeBegin: '09:00'; timeEnd: '12:00' }\n"));
    QQuickItem *a = scene.item("a");
    QQuickItem *b = scene.item("b");
    // All three begin at 09:00 and the longest is placed first, so c and b take the right columns
    // and a gets the left one, 100 px wide.
    QCOMPARE(geometryText(a), QStringLiteral("0,900,100,100"));

    // Moved elsewhere: the container lays out again, then no longer hears the item.
    b->setParentItem(scene.root.get());
    QVERIFY(QQuickTest::qIsPolishScheduled(scene.container));
    QVERIFY(settle(scene.container));
    // With b gone, a and c share two columns of 150.
    QCOMPARE(geometryText(a), QStringLiteral("0,900,150,100"));
    const int passes = scene.container->passes;
    b->setProperty("timeBegin", QStringLiteral("06:00"));
    b->setVisible(false);
    QVERIFY(!QQuickTest::qIsPolishScheduled(scene.container));
    // Lets any queued request run before the count is checked.
    QCoreApplication::processEvents();
    QCOMPARE(scene.container->passes, passes);

    // Destroyed: the container lays out again too.
    delete scene.item("c");
    QVERIFY(QQuickTest::qIsPolishScheduled(scene.container));
    QVERIFY(settle(scene.container));
    // Only a is left, so it takes the full width.
    QCOMPARE(geometryText(a), QStringLiteral("0,900,300,100"));
}

void TestAgendaLayout::otherChildrenAreIgnored()
{
    Scene scene;
    QVERIFY(build(scene, "AgendaItem { objectName: 'a'; timeBegin: '09:00'; timeEnd: '10:00' }\n"
                         "Rectangle { objectName: 'r'; x: 5; y: 6; width: 7; height: 8 }\n"));
    // The Rectangle is not an AgendaItem: it keeps its own geometry, and hiding it schedules no
    // pass.
    QCOMPARE(geometryText(scene.item("r")), QStringLiteral("5,6,7,8"));
    QCOMPARE(geometryText(scene.item("a")), QStringLiteral("0,900,300,100"));
    const int passes = scene.container->passes;
    scene.item("r")->setVisible(false);
    QVERIFY(!QQuickTest::qIsPolishScheduled(scene.container));
    QCOMPARE(scene.container->passes, passes);
}

void TestAgendaLayout::boundsWithoutSpanTouchNothing_data()
{
    QTest::addColumn<QString>("minTime");
    QTest::addColumn<QString>("maxTime");
    QTest::newRow("equal bounds") << "10:00" << "10:00";
    QTest::newRow("inverted bounds") << "20:00" << "08:00";
}

void TestAgendaLayout::boundsWithoutSpanTouchNothing()
{
    QFETCH(QString, minTime);
    QFETCH(QString, maxTime);
    Scene scene;
    QVERIFY(build(scene, "AgendaItem { objectName: 'a'; timeBegin: '09:00'; timeEnd: '10:00' }\n"));
    QQuickItem *a = scene.item("a");
    const int passes = scene.container->passes;
    scene.container->setProperty("minTime", minTime);
    scene.container->setProperty("maxTime", maxTime);
    a->setProperty("timeEnd", QStringLiteral("11:00"));
    QVERIFY(settle(scene.container));
    QCOMPARE(scene.container->passes, passes + 1);
    // The three changes still give one pass, but with no span it moves nothing: a keeps its
    // 09:00-10:00 geometry although its end is now 11:00.
    QCOMPARE(geometryText(a), QStringLiteral("0,900,300,100"));
}

QTEST_MAIN(TestAgendaLayout)
#include "tst_agendalayout.moc"
