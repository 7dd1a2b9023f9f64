// The agenda's rows (events with their clients and animals) and the counters beside the agenda:
// loading and saving of the rows, and AgendaHelper's assignees built from the server's dictionary.

#include "planning/agendahelper.h"
#include "planning/agendamodeldata.h"
#include "planning/planningenums.h"
#include "planningfixtures.h"

#include "support/jsontext.h"

#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QtTest>

using namespace Ombrel;
using PlanningTest::FixtureList;
using TestJson::compact;
using TestJson::parse;

namespace {

using UserList = FixtureList<UserModeldataLiteListWrapper>;

// Builds a fresh user list with two users, and the tests free it through QScopedPointer or delete
// it by hand.
UserList *newUserList()
{
    auto *users = new UserList(&DatabaseDef::instance()->users);
    // "u-plain" has no palette key, so the counters rows can compare a listed user without a
    // palette, "u-pink" with one, and guids that are not listed at all.
    users->load(TestJson::parseArray(R"([{"user_guid": "u-pink", "user_palette": "COLOR_05"},
                                         {"user_guid": "u-plain"}])"));
    return users;
}

// "key#colour:module=count,module=count" per assignee, joined by " ; ".
QString summary(const AgendaHelper &helper)
{
    QStringList assignees;
    // Walks assignees and their counters in the helper's own order, so the joined text checks that
    // order as well as the contents.
    for (AgendaAssigneeModeldata *assignee : helper.assignees().items()) {
        QStringList counters;
        for (AgendaCounterModeldata *counter : assignee->counters().items())
            counters << QStringLiteral("%1=%2").arg(counter->module()).arg(counter->count());
        assignees << QStringLiteral("%1#%2:%3").arg(assignee->userGuid()).arg(assignee->userPalette()).arg(counters.join(','));
    }
    return assignees.join(QStringLiteral(" ; "));
}

// Only the first day matters at the tests' date: it holds the empty assignee key and "any", one
// module each. The second day's "u-pink" row must never show, because it belongs to another day.
const char *const partDictionary = R"({"2024-05-10": {"": {"HOTEL": 2}, "any": {"SITTER": 1}},
                                       "2024-05-11": {"u-pink": {"HOTEL": 9}}})";

} // namespace

class TestAgendaRows : public QObject
{
    Q_OBJECT

private slots:
    void eventLoadsClientsAndAnimals();
    void eventWithoutClientsHasAnEmptyList();
    void locationCommentIsNeverWritten();
    void moduleKeys_data();
    void moduleKeys();
    void setGuidWithTheSameGuidEmitsNothing();
    void enumHolders();

    void counters_data();
    void counters();
    void countersNeedDateUsersAndDictionary();
    void userListChangesRefresh();
    void destroyedUserListReadsAsNone();
    void writesNotifyOnlyOnChange();
    void qmlWritesTheHelper();
};

void TestAgendaRows::eventLoadsClientsAndAnimals()
{
    AgendaModeldata event(nullptr);
    // The load flag is true and the loaded values are then read through oldValue(). The nested
    // "parent_infos" and "pet_infos" arrays become parentsList and each parent's petsList.
    event.updateFromJson(parse(R"({"event_guid": "e1", "parent_infos": [
        {"parentinfo_guid": "p1", "parentinfo_lastname": "Martin", "pet_infos": [
            {"petinfo_guid": "a1", "petinfo_name": "Rex", "petinfo_type": "DOG", "petinfo_gender": "MALE"},
            {"petinfo_guid": "a2", "petinfo_name": "Mia", "petinfo_type": "CAT"}]},
        {"parentinfo_guid": "p2"}]})"), true);
    QCOMPARE(event.parentsList.items().length(), 2);
    AgendaParentModeldata *parent = event.parentsList.items().items().at(0);
    QCOMPARE(parent->parentLastname.oldValue(), QStringLiteral("Martin"));
    // find() looks a row up by its guid and must return the same pointer as positional at().
    QCOMPARE(event.parentsList.items().find(QStringLiteral("p2")), event.parentsList.items().at(1));
    QCOMPARE(parent->petsList.items().length(), 2);
    AgendaPetModeldata *pet = parent->petsList.items().items().at(0);
    QCOMPARE(pet->petType.oldValue(), int(AnimalType::DOG));
    QCOMPARE(pet->petGender.oldValue(), int(Gender::MALE));
    // Mia has no gender key, so it reads as Gender::UNKNOWN.
    QCOMPARE(parent->petsList.items().items().at(1)->petGender.oldValue(), int(Gender::UNKNOWN));
    QCOMPARE(parent->petsList.items().find(QStringLiteral("a2")), parent->petsList.items().at(1));
    // With only a guid and clients loaded, the generic display is the guid itself.
    QCOMPARE(event.getGenericDisplay(), QStringLiteral("e1"));

    // A reload without the key empties the sub-list.
    event.updateFromJson(parse(R"({"event_guid": "e1"})"));
    QCOMPARE(event.parentsList.items().length(), 0);
}

void TestAgendaRows::eventWithoutClientsHasAnEmptyList()
{
    AgendaModeldata event(nullptr);
    event.updateFromJson(parse(R"({"event_guid": "e1", "event_title": "Promenade"})"), true);
    QCOMPARE(event.eventTitle.oldValue(), QStringLiteral("Promenade"));
    QCOMPARE(event.parentsList.items().length(), 0);
    // Even with no key in the input, the full JSON writes "parent_infos" as an empty array rather
    // than leaving it out.
    QCOMPARE(compact(event.toJson(true).value("parent_infos").toArray()), QStringLiteral("[]"));
}

void TestAgendaRows::locationCommentIsNeverWritten()
{
    AgendaModeldata event(nullptr);
    event.updateFromJson(parse(R"({"event_guid": "e1", "event_location_city": "Lyon",
                                   "event_location_comment": "code 1234"})"), true);
    QCOMPARE(event.locationCity.oldValue(), QStringLiteral("Lyon"));
    // The comment is read on load but is left out of the full JSON and of the change set, while
    // the city beside it goes through both.
    QVERIFY(!event.toJson(true).contains("event_location_comment"));
    event.locationCity.setNewValue(QStringLiteral("Dijon"));
    // toJson(false) carries only what changed since the load, here the city set through
    // setNewValue.
    const QJsonObject changes = event.toJson(false);
    QVERIFY(!changes.contains("event_location_comment"));
    QCOMPARE(changes.value("event_location_city").toString(), QStringLiteral("Dijon"));
}

void TestAgendaRows::moduleKeys_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<int>("module");
    QTest::newRow("HOTEL") << "HOTEL" << int(Module::HOTEL);
    QTest::newRow("GROOMER") << "GROOMER" << int(Module::GROOMER);
    // Module keys are matched exactly: a lower-case key and an unknown key both fall to
    // Module::UNKNOWN.
    QTest::newRow("lower case") << "hotel" << int(Module::UNKNOWN);
    QTest::newRow("unknown") << "SPA" << int(Module::UNKNOWN);
}

void TestAgendaRows::moduleKeys()
{
    QFETCH(QString, key);
    QFETCH(int, module);
    AgendaModeldata event(nullptr);
    event.updateFromJson(QJsonObject{{"event_guid", "e1"}, {"event_module", key}}, true);
    QCOMPARE(event.eventModule.oldValue(), module);
}

void TestAgendaRows::setGuidWithTheSameGuidEmitsNothing()
{
    AgendaModeldata event(nullptr);
    event.updateFromJson(parse(R"({"event_guid": "e1"})"), true);
    // Spies on the guid field itself, because setGuid writes through that field rather than the
    // event.
    QSignalSpy spy(&event.eventGuid, &WrapperDef::newValueChanged);
    // Setting the guid already loaded emits nothing; only the change to "e2" counts, once.
    event.setGuid(QStringLiteral("e1"));
    QCOMPARE(spy.count(), 0);
    event.setGuid(QStringLiteral("e2"));
    QCOMPARE(spy.count(), 1);
    QCOMPARE(event.getGuid(), QStringLiteral("e2"));
}

void TestAgendaRows::enumHolders()
{
    const QMetaEnum mode = QMetaEnum::fromType<AgendaMode::Type>();
    // Pins both the key count and the values QML sees, with UNKNOWN at -1.
    QCOMPARE(mode.keyCount(), 5);
    QCOMPARE(mode.keyToValue("UNKNOWN"), -1);
    QCOMPARE(mode.keyToValue("YEAR"), 3);
    const QMetaEnum todo = QMetaEnum::fromType<TodoType::Type>();
    QCOMPARE(todo.keyCount(), 4);
    QCOMPARE(todo.keyToValue("UNKNOWN"), -1);
    QCOMPARE(todo.keyToValue("SERVICE"), 2);
    // Both enums must keep int as their underlying type, or the build fails here.
    static_assert(std::is_same<std::underlying_type_t<AgendaMode::Type>, int>::value, "fixed underlying type");
    static_assert(std::is_same<std::underlying_type_t<TodoType::Type>, int>::value, "fixed underlying type");
}

void TestAgendaRows::counters_data()
{
    QTest::addColumn<QString>("dictionary");
    QTest::addColumn<QString>("usage"); // the modules in use: H, S(hop), s(itter), T
    QTest::addColumn<QString>("excludedModules");
    QTest::addColumn<QString>("excludedAssignees");
    QTest::addColumn<QString>("expected");

    // The empty-string assignee comes before "any" because QJsonObject iterates its keys in sorted
    // order. In the counters HOTEL reads as 0 and SITTER as 2.
    QTest::newRow("the empty key first, then any")
        << partDictionary << "Hs" << "[]" << "[]" << "#10000536:0=2 ; any#16604687:2=1";
    // Without the sitter flag the SITTER counter is dropped, and "any", left with no counters,
    // disappears entirely.
    QTest::newRow("sitter usage off leaves one")
        << partDictionary << "H" << "[]" << "[]" << "#10000536:0=2";
    // With no usage flag at all both HOTEL and SITTER drop, so no assignee remains.
    QTest::newRow("no usage, no assignee")
        << partDictionary << "" << "[]" << "[]" << "";
    // Excluding module 0 removes the empty key's only counter, and that assignee with it.
    QTest::newRow("an excluded module is dropped")
        << partDictionary << "Hs" << "[0]" << "[]" << "any#16604687:2=1";
    // The empty guid can be excluded like any other, and "any" stays.
    QTest::newRow("an excluded assignee is skipped")
        << partDictionary << "Hs" << "[]" << R"([""])" << "any#16604687:2=1";
    // The palette comes from the user list: unlisted "u-gone" reads -1, "u-pink" gets its palette,
    // and "u-plain", listed without one, gets the same value as the empty key. Rows are ordered by
    // guid, and SHOP reads 1, TRAINER 3 and GROOMER 4.
    QTest::newRow("user colours: found, undefined, unknown")
        << R"({"2024-05-10": {"u-plain": {"SHOP": 1}, "u-pink": {"TRAINER": 3}, "u-gone": {"GROOMER": 4}}})"
        << "ST" << "[]" << "[]"
        << "u-gone#-1:4=4 ; u-pink#16748377:3=3 ; u-plain#10000536:1=1";
    // Counters follow the dictionary's sorted keys: GROOMER, HOTEL, TRAINER. GROOMER is kept
    // although no usage flag covers it, while HOTEL and TRAINER are kept by H and T.
    QTest::newRow("modules in key order, groomer whatever the flags")
        << R"({"2024-05-10": {"any": {"TRAINER": 1, "GROOMER": 2, "HOTEL": 3}}})" << "HT" << "[]" << "[]"
        << "any#16604687:4=2,0=3,3=1";
    // A module key that matches no module becomes -1 but still counts, whatever the usage flags.
    QTest::newRow("a lower-case module gives -1 and is kept")
        << R"({"2024-05-10": {"any": {"hotel": 5}}})" << "" << "[]" << "[]" << "any#16604687:-1=5";
    // Listing -1 among the excluded modules removes that counter, and so the assignee.
    QTest::newRow("unless -1 is excluded")
        << R"({"2024-05-10": {"any": {"hotel": 5}}})" << "" << "[-1]" << "[]" << "";
    // A user whose value is not an object is skipped. A count given as text, as an array or as a
    // non-integer number reads 0, yet its module is still kept.
    QTest::newRow("malformed: no objects, no numbers")
        << R"({"2024-05-10": {"u-plain": 5, "any": {"HOTEL": "two", "SHOP": [1], "TRAINER": 2.5}}})" << "HST"
        << "[]" << "[]" << "any#16604687:0=0,1=0,3=0";
    // A day whose value is not an object yields no assignee.
    QTest::newRow("malformed: the day is no object")
        << R"({"2024-05-10": [1, 2]})" << "HSsT" << "[]" << "[]" << "";
    // Only the helper's own date is read, so counts on other days are ignored.
    QTest::newRow("another day")
        << R"({"2024-05-11": {"any": {"HOTEL": 1}}})" << "HSsT" << "[]" << "[]" << "";
}

void TestAgendaRows::counters()
{
    QFETCH(QString, dictionary);
    QFETCH(QString, usage);
    QFETCH(QString, excludedModules);
    QFETCH(QString, excludedAssignees);
    QFETCH(QString, expected);

    // All settings go in before set_allUsers and set_date, and both of those must report a change.
    // The rebuild after set_date is what the expected text checks.
    QScopedPointer<UserList> users(newUserList());
    AgendaHelper helper;
    helper.set_loggedUserUsingHotel(usage.contains('H'));
    helper.set_loggedUserUsingShop(usage.contains('S'));
    helper.set_loggedUserUsingSitter(usage.contains('s'));
    helper.set_loggedUserUsingTrainer(usage.contains('T'));
    helper.set_excludedModuleIds(TestJson::parseArray(excludedModules.toUtf8().constData()));
    helper.set_excludedAssigneeGuids(TestJson::parseArray(excludedAssignees.toUtf8().constData()));
    helper.set_countersDict(parse(dictionary.toUtf8().constData()));
    QVERIFY(helper.set_allUsers(users.data()));
    QVERIFY(helper.set_date(QStringLiteral("2024-05-10")));
    QCOMPARE(summary(helper), expected);
    // assigneesList() is the model QML reads. Its length must match the summary's assignee count,
    // which is the separators plus one.
    QCOMPARE(helper.assigneesList()->length(), expected.isEmpty() ? 0 : expected.count(';') + 1);
}

void TestAgendaRows::countersNeedDateUsersAndDictionary()
{
    QScopedPointer<UserList> users(newUserList());
    AgendaHelper helper;
    helper.set_loggedUserUsingHotel(true);
    helper.set_loggedUserUsingSitter(true);
    helper.set_countersDict(parse(partDictionary));
    helper.set_allUsers(users.data());
    // Dictionary, users and flags are all set, but without a date nothing is built.
    QCOMPARE(summary(helper), QString()); // no date yet
    helper.set_date(QStringLiteral("2024-05-10"));
    QCOMPARE(summary(helper), QStringLiteral("#10000536:0=2 ; any#16604687:2=1"));
    QCOMPARE(helper.date(), QStringLiteral("2024-05-10"));

    // A text that is not a date clears the date and empties the assignees instead of keeping the
    // previous ones.
    helper.set_date(QStringLiteral("no date"));
    QCOMPARE(helper.date(), QString());
    QCOMPARE(helper.assigneesList()->length(), 0);
    // A date with a time part is accepted as its date, so the two assignees come back.
    helper.set_date(QStringLiteral("2024-05-10T08:00"));
    QCOMPARE(helper.assigneesList()->length(), 2);

    // Removing the user list empties the assignees. Putting it back rebuilds them, and an empty
    // dictionary empties them again.
    helper.set_allUsers(nullptr);
    QCOMPARE(helper.assigneesList()->length(), 0);
    helper.set_allUsers(users.data());
    QCOMPARE(helper.assigneesList()->length(), 2);
    helper.set_countersDict(QJsonObject());
    QCOMPARE(helper.assigneesList()->length(), 0);
}

void TestAgendaRows::userListChangesRefresh()
{
    QScopedPointer<UserList> users(newUserList());
    QScopedPointer<UserList> others(newUserList());
    AgendaHelper helper;
    // allUsersChanged carries the new list pointer as its argument.
    QSignalSpy usersSpy(&helper, &AgendaHelper::allUsersChanged);
    helper.set_loggedUserUsingShop(true);
    helper.set_countersDict(parse(R"({"2024-05-10": {"u-new": {"SHOP": 1}}})"));
    helper.set_date(QStringLiteral("2024-05-10"));
    QVERIFY(helper.set_allUsers(users.data()));
    // Setting the same list again returns false and emits nothing.
    QVERIFY(!helper.set_allUsers(users.data()));
    QCOMPARE(usersSpy.count(), 1);
    QCOMPARE(usersSpy.at(0).at(0).value<UserModeldataLiteListWrapper *>(), users.data());
    // "u-new" is not in the list yet, so its palette reads -1.
    QCOMPARE(summary(helper), QStringLiteral("u-new#-1:1=1"));

    // A reload of the shown list rebuilds the assignees, and drops the rows built before.
    QPointer<AgendaAssigneeModeldata> before = helper.assignees().items().at(0);
    // The helper follows reloads of the list it holds; here the reload adds "u-new" with a
    // palette.
    users->load(TestJson::parseArray(R"([{"user_guid": "u-new", "user_palette": "COLOR_09"}])"));
    QCOMPARE(summary(helper), QStringLiteral("u-new#42473:1=1"));
    // The old rows are deleted later rather than at once, so QTRY_VERIFY lets the event loop run
    // until the pointer clears.
    QTRY_VERIFY(before.isNull());

    // A list no longer shown is no longer heard.
    helper.set_allUsers(others.data());
    // The other list lacks "u-new", so the palette reads -1 again.
    QCOMPARE(summary(helper), QStringLiteral("u-new#-1:1=1"));
    // Reloading a list the helper no longer holds leaves the assignees as they are.
    users->load(TestJson::parseArray(R"([{"user_guid": "u-new", "user_palette": "COLOR_01"}])"));
    QCOMPARE(summary(helper), QStringLiteral("u-new#-1:1=1"));
}

void TestAgendaRows::destroyedUserListReadsAsNone()
{
    auto *users = newUserList();
    AgendaHelper helper;
    helper.set_loggedUserUsingHotel(true);
    helper.set_countersDict(parse(partDictionary));
    helper.set_date(QStringLiteral("2024-05-10"));
    helper.set_allUsers(users);
    // Only the empty key's HOTEL counter passes the hotel flag.
    QCOMPARE(helper.assigneesList()->length(), 1);
    delete users;
    // The helper's pointer to the list clears itself when the list is destroyed, but the assignees
    // stay until the next rebuild.
    QCOMPARE(helper.allUsers(), nullptr);
    helper.set_loggedUserUsingSitter(true); // the next refresh
    // Any setting change triggers that rebuild, and with no users it empties the assignees.
    QCOMPARE(helper.assigneesList()->length(), 0);
}

void TestAgendaRows::writesNotifyOnlyOnChange()
{
    AgendaHelper helper;
    QSignalSpy dateSpy(&helper, &AgendaHelper::dateChanged);
    QSignalSpy modulesSpy(&helper, &AgendaHelper::excludedModuleIdsChanged);
    QSignalSpy guidSpy(&helper, &AgendaHelper::loggedUserGuidChanged);
    QVERIFY(helper.set_date(QStringLiteral("2024-05-10")));
    // The date is compared without its time, so the same day with a time is no change and returns
    // false.
    QVERIFY(!helper.set_date(QStringLiteral("2024-05-10 10:00")));
    QVERIFY(helper.set_excludedModuleIds(QJsonArray{1, 2}));
    // JSON numbers compare by value, so 1.0 and 2.0 equal 1 and 2 and nothing changes.
    QVERIFY(!helper.set_excludedModuleIds(QJsonArray{1.0, 2.0}));
    QVERIFY(helper.set_loggedUserGuid(QStringLiteral("u1")));
    // A write through the property system succeeds even with the same value, but it emits no
    // second signal.
    QVERIFY(helper.setProperty("loggedUserGuid", QStringLiteral("u1")));
    QCOMPARE(dateSpy.count(), 1);
    QCOMPARE(modulesSpy.count(), 1);
    QCOMPARE(guidSpy.count(), 1);
    QCOMPARE(helper.property("excludedModuleIds").value<QJsonArray>(), (QJsonArray{1, 2}));
}

void TestAgendaRows::qmlWritesTheHelper()
{
    // Registers the type under a test URI so the inline QML can create it.
    qmlRegisterType<AgendaHelper>("PlanningTest", 1, 0, "AgendaHelper");
    QScopedPointer<UserList> users(newUserList());
    QQmlEngine engine;
    engine.rootContext()->setContextProperty(QStringLiteral("users"), users.data());
    QQmlComponent component(&engine);
    // Excluding "nobody" and module 3 removes nothing here, so the result matches the first
    // counters row. firstColour and firstCount read through assigneesList and countersList to
    // prove QML sees the same rows.
    component.setData("import QtQml 2.15\nimport PlanningTest 1.0\n"
                      "AgendaHelper {\n"
                      "  allUsers: users; date: '2024-05-10'\n"
                      "  loggedUserUsingHotel: true; loggedUserUsingSitter: true\n"
                      "  excludedAssigneeGuids: ['nobody']; excludedModuleIds: [3]\n"
                      "  countersDict: { '2024-05-10': { '': { 'HOTEL': 2 }, 'any': { 'SITTER': 1 } } }\n"
                      "  readonly property int firstColour: assigneesList.length > 0 ? assigneesList.at(0).userPalette : 0\n"
                      "  readonly property int firstCount: assigneesList.length > 0\n"
                      "      ? assigneesList.at(0).countersList.at(0).count : 0\n"
                      "}\n",
                      QUrl(QStringLiteral("qrc:/helper.qml")));
    QScopedPointer<QObject> object(component.create());
    // On a QML error, the component's error string becomes the failure message.
    QVERIFY2(object, qPrintable(component.errorString()));
    auto *helper = qobject_cast<AgendaHelper *>(object.data());
    QCOMPARE(helper->allUsers(), users.data());
    QCOMPARE(helper->excludedModuleIds(), (QJsonArray{3}));
    QCOMPARE(summary(*helper), QStringLiteral("#10000536:0=2 ; any#16604687:2=1"));
    QCOMPARE(object->property("firstColour").toInt(), 10000536);
    QCOMPARE(object->property("firstCount").toInt(), 2);
}

QTEST_MAIN(TestAgendaRows)
#include "tst_agendarows.moc"
