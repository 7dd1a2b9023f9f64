// The agenda's filter: which events of a list the day grid and the task lists show, and in what
// order.

#include "planning/agendamodelproxy.h"
#include "planningfixtures.h"

#include "support/jsontext.h"

#include <QtTest>

using namespace Ombrel;
using PlanningTest::Event;

namespace {

QJsonArray sampleEvents()
{
    // Five timed events fall on 2024-05-10 across two assignees. e4 is on that day without times,
    // e5 is on the next day and e8 has no date, so no row shows e8. The expected lists put the
    // 09:00 events in order of the last number, lowest first.
    return PlanningTest::eventsJson({
        {"e1", "HOTEL", "2024-05-10", "09:00", "10:00", "u1", 3},
        {"e2", "SITTER", "2024-05-10", "09:00", "11:00", "u2", 1},
        {"e3", "GROOMER", "2024-05-10", "08:00", "08:30", "u1", 0},
        {"e4", "TRAINER", "2024-05-10", "", "", "u1", 0},
        {"e5", "HOTEL", "2024-05-11", "09:00", "10:00", "u1", 0},
        {"e6", "", "2024-05-10", "09:00", "10:00", "u2", 2},
        {"e7", "HOTEL", "2024-05-10", "09:00", "10:00", "u2", 1},
        {"e8", "SHOP", "", "09:00", "10:00", "u2", 0},
    });
}

QStringList shown(const AgendaModelProxy &proxy)
{
    QStringList guids;
    for (int i = 0; i < proxy.length(); ++i) {
        // A row that is not an AgendaModeldata shows as "<null>", so the comparison fails with a
        // readable list instead of a null dereference.
        auto *event = qobject_cast<AgendaModeldata *>(proxy.get(i));
        guids << (event ? event->getGuid() : QStringLiteral("<null>"));
    }
    return guids;
}

void attach(AgendaModelProxy &proxy, PlanningTest::EventList &list)
{
    // The model is set first. The proxy is made in C++, so componentComplete, which the QML engine
    // calls once properties are set, is called here by hand.
    proxy.set_model(list.model());
    proxy.componentComplete();
}

} // namespace

class TestAgendaModelProxy : public QObject
{
    Q_OBJECT

private slots:
    void filterAndOrder_data();
    void filterAndOrder();
    void reloadedEventsMove();
    void everyCriterionFiltersAgain();
};

void TestAgendaModelProxy::filterAndOrder_data()
{
    QTest::addColumn<QString>("eventDate");
    QTest::addColumn<QString>("usage"); // H(otel), S(hop), s(itter), T(rainer)
    QTest::addColumn<bool>("tasklist");
    QTest::addColumn<bool>("merged");
    QTest::addColumn<QString>("assignee");
    QTest::addColumn<QString>("excludedModules");
    QTest::addColumn<QString>("excludedAssignees");
    QTest::addColumn<QStringList>("expected");

    // Without a day nothing is shown, neither in the agenda nor in the task lists.
    QTest::newRow("no day, nothing") << "" << "HSsT" << false << false << "" << "[]" << "[]" << QStringList();
    QTest::newRow("no day in task lists either") << "" << "HSsT" << true << true << "" << "[]" << "[]" << QStringList();
    // e4 has no times, and e5 and e8 are not on the day, so five remain: e3 at 08:00, then the
    // 09:00 events.
    QTest::newRow("agenda: timed events of the day, by time")
        << "2024-05-10" << "HSsT" << false << false << "" << "[]" << "[]"
        << QStringList{"e3", "e2", "e7", "e6", "e1"};
    // With no usage flags, only the GROOMER event e3 and the module-less e6 remain.
    QTest::newRow("groomer and unknown pass whatever the flags")
        << "2024-05-10" << "" << false << false << "" << "[]" << "[]" << QStringList{"e3", "e6"};
    QTest::newRow("an excluded module")
        << "2024-05-10" << "HSsT" << false << false << "" << "[0]" << "[]" << QStringList{"e3", "e2", "e6"};
    QTest::newRow("the unknown module excluded")
        << "2024-05-10" << "HSsT" << false << false << "" << "[-1, 4]" << "[]" << QStringList{"e2", "e7", "e1"};
    // Excluding u2 removes e2, e6 and e7.
    QTest::newRow("an excluded assignee")
        << "2024-05-10" << "HSsT" << false << false << "" << "[]" << R"(["u2"])" << QStringList{"e3", "e1"};
    // Only u1's events of the day are shown, and e4, having no times, comes before the timed ones.
    QTest::newRow("task list: one assignee, untimed first")
        << "2024-05-10" << "HSsT" << true << false << "u1" << "[]" << "[]" << QStringList{"e4", "e3", "e1"};
    // Task list mode ignores excluded assignees; the next row shows that excluded modules still
    // apply.
    QTest::newRow("task list ignores excluded assignees")
        << "2024-05-10" << "HSsT" << true << false << "u1" << "[]" << R"(["u1"])" << QStringList{"e4", "e3", "e1"};
    QTest::newRow("task list still drops excluded modules")
        << "2024-05-10" << "HSsT" << true << false << "u1" << "[3]" << "[]" << QStringList{"e3", "e1"};
    // Merged mode ignores the assignee and shows every event of the day, with untimed e4 first.
    QTest::newRow("merged task list: everyone")
        << "2024-05-10" << "HSsT" << true << true << "u1" << "[]" << "[]"
        << QStringList{"e4", "e3", "e2", "e7", "e6", "e1"};
    // With no assignee and merged off, the task list is empty.
    QTest::newRow("task list of nobody")
        << "2024-05-10" << "HSsT" << true << false << "" << "[]" << "[]" << QStringList();
    QTest::newRow("another day") << "2024-05-11" << "H" << false << false << "" << "[]" << "[]" << QStringList{"e5"};
    // The day has to match the stored date text; a date followed by a time matches no event.
    QTest::newRow("a day written with a time matches nothing")
        << "2024-05-11 00:00" << "H" << false << false << "" << "[]" << "[]" << QStringList();
}

void TestAgendaModelProxy::filterAndOrder()
{
    QFETCH(QString, eventDate);
    QFETCH(QString, usage);
    QFETCH(bool, tasklist);
    QFETCH(bool, merged);
    QFETCH(QString, assignee);
    QFETCH(QString, excludedModules);
    QFETCH(QString, excludedAssignees);
    QFETCH(QStringList, expected);

    QScopedPointer<PlanningTest::EventList> list(PlanningTest::newEventList());
    list->load(sampleEvents());
    AgendaModelProxy proxy;
    attach(proxy, *list);
    proxy.set_loggedUserUsingHotel(usage.contains('H'));
    proxy.set_loggedUserUsingShop(usage.contains('S'));
    proxy.set_loggedUserUsingSitter(usage.contains('s'));
    proxy.set_loggedUserUsingTrainer(usage.contains('T'));
    proxy.set_tasklistMode(tasklist);
    proxy.set_mergedMode(merged);
    proxy.set_assigneeGuid(assignee);
    // Module ids and assignee guids are written as JSON array text and parsed before they are set.
    proxy.set_excludedModuleIds(TestJson::parseArray(excludedModules.toUtf8().constData()));
    proxy.set_excludedAssigneeGuids(TestJson::parseArray(excludedAssignees.toUtf8().constData()));
    proxy.set_eventDate(eventDate);
    QCOMPARE(shown(proxy), expected);
}

void TestAgendaModelProxy::reloadedEventsMove()
{
    QScopedPointer<PlanningTest::EventList> list(PlanningTest::newEventList());
    list->load(sampleEvents());
    AgendaModelProxy proxy;
    attach(proxy, *list);
    proxy.set_loggedUserUsingHotel(true);
    proxy.set_eventDate(QStringLiteral("2024-05-10"));
    // Only hotel is on: e3 and e6 pass whatever the flags, e7 and e1 are HOTEL, and e4 has no
    // times.
    QCOMPARE(shown(proxy), (QStringList{"e3", "e7", "e6", "e1"}));
    // A reloaded time moves the event; a reloaded date takes it in or out.
    list->row(QStringLiteral("e1"))->updateFromJson(QJsonObject{{"event_time_begin", "07:00"}});
    QCOMPARE(shown(proxy), (QStringList{"e1", "e3", "e7", "e6"}));
    list->row(QStringLiteral("e5"))->updateFromJson(QJsonObject{{"event_date", "2024-05-10"}});
    QCOMPARE(shown(proxy), (QStringList{"e1", "e3", "e5", "e7", "e6"}));
    // e3 becomes HOTEL, so switching hotel off removes it along with e1, e5 and e7, leaving only
    // the module-less e6.
    list->row(QStringLiteral("e3"))->updateFromJson(QJsonObject{{"event_module", "HOTEL"}});
    proxy.set_loggedUserUsingHotel(false);
    QCOMPARE(shown(proxy), (QStringList{"e6"}));
}

void TestAgendaModelProxy::everyCriterionFiltersAgain()
{
    QScopedPointer<PlanningTest::EventList> list(PlanningTest::newEventList());
    list->load(sampleEvents());
    AgendaModelProxy proxy;
    attach(proxy, *list);
    QSignalSpy dateSpy(&proxy, &AgendaModelProxy::eventDateChanged);
    QSignalSpy lengthSpy(&proxy, &AgendaModelProxy::lengthChanged);
    // set_eventDate returns true only when the value changes; setting the same date again returns
    // false and emits nothing.
    QVERIFY(proxy.set_eventDate(QStringLiteral("2024-05-10")));
    QVERIFY(!proxy.set_eventDate(QStringLiteral("2024-05-10")));
    QCOMPARE(dateSpy.count(), 1);
    QCOMPARE(dateSpy.at(0).at(0).toString(), QStringLiteral("2024-05-10"));
    // With no usage flags, e3 and e6 remain.
    QCOMPARE(proxy.length(), 2);
    // Writing a flag through the meta-object filters again, and the SITTER event e2 joins.
    QVERIFY(proxy.setProperty("loggedUserUsingSitter", true));
    QCOMPARE(proxy.length(), 3);
    // At least one length change comes from the date and one from the flag.
    QVERIFY(lengthSpy.count() >= 2);

    // The logged user's guid takes part in no test: the rows stay.
    QVERIFY(proxy.set_loggedUserGuid(QStringLiteral("u9")));
    QCOMPARE(shown(proxy), (QStringList{"e3", "e2", "e6"}));

    QStringList names;
    // propertyOffset skips inherited properties, so this lists only the properties the proxy
    // declares, in declaration order; adding, removing or moving one changes the list.
    for (int i = proxy.metaObject()->propertyOffset(); i < proxy.metaObject()->propertyCount(); ++i)
        names << QString::fromLatin1(proxy.metaObject()->property(i).name());
    QCOMPARE(names, (QStringList{"mergedMode", "tasklistMode", "eventDate", "assigneeGuid", "excludedModuleIds",
                                 "excludedAssigneeGuids", "loggedUserGuid", "loggedUserUsingHotel",
                                 "loggedUserUsingShop", "loggedUserUsingSitter", "loggedUserUsingTrainer"}));
}

QTEST_MAIN(TestAgendaModelProxy)
#include "tst_agendamodelproxy.moc"
