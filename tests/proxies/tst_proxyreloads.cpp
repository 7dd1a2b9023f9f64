// Every typed proxy follows its rows as they are reloaded in place: for each column (and mark) a
// proxy filters, searches or sorts by, one row is reloaded through the list's key index
// (find(key)->updateFromJson) and the proxy must show what a fresh invalidate() shows, which also
// differs from what it showed before (so the case really moves a row). The rows of the table name
// the proxy and the column; together they list the columns each proxy reads. Then the proxies
// that read edited values: a form edit, and a reload after it, place the row at once. The sitter
// basket's tasks are no data objects: each value is written through its setter, as the basket
// writes it, and the routine a task reads is reloaded in place.
//
// The day dashboard's proxies are left out: their rows are built once and never reloaded.

#include "proxyscenes.h"
#include "proxytesthelpers.h"

#include "baskets/sitterbasketfilter.h"
#include "baskets/sitterbaskettasks.h"
#include "baskets/sittertourplan.h"
#include "baskets/trainerproxies.h"
#include "planning/agendamodelproxy.h"
#include "proxies/billing/billingproxies.h"
#include "proxies/clients/clientkeyproxies.h"
#include "proxies/clients/clientproxies.h"
#include "proxies/establishment/establishmentproxies.h"
#include "proxies/services/sitterproxies.h"
#include "proxies/services/trainingproxies.h"
#include "proxies/shop/shopproxies.h"

#include <QtTest>

using namespace Ombrel;
using ProxyTests::Fixture;
using ProxyTests::shownKeys;
using namespace ProxyScenes;

namespace {

// Proxies are named by their class name, which is also their QML name.
template <typename... Proxies>
Fixture makeNamed(const QString &name, const char *rows)
{
    // Stays default-constructed unless a proxy's name matches.
    Fixture fixture;
    // Compares the name with the last '::' section of the class name, so a proxy declared in a
    // namespace is found by its bare name.
    const auto matches = [&name](const QMetaObject &meta) {
        return name == QString::fromLatin1(meta.className()).section(QStringLiteral("::"), -1);
    };
    // A fold over || tries the proxies in order and stops at the first match; the comma expression
    // builds the fixture for that proxy and its Item type, then yields true. Each listed proxy
    // must therefore declare Item.
    const bool found = ((matches(Proxies::staticMetaObject)
                         && (fixture = ProxyTests::make<Proxies, typename Proxies::Item>(rows), true))
                        || ...);
    // An unknown name aborts the whole run, since no fixture can be built and the table row itself
    // is wrong.
    if (!found)
        qFatal("unknown proxy %s", qPrintable(name));
    return fixture;
}

// The proxies the tables may name; a name missing from this list reaches the qFatal above.
Fixture makeFixture(const QString &name, const QByteArray &rows)
{
    return makeNamed<PetModelProxy, ParentModelProxy, PetInfoModelProxy, ParentInfoModelProxy, UserModelProxy,
                     ContactsModelProxy, InternalDocModelProxy, ExternalDocModelProxy, TagModelProxy,
                     ParentKeyModelProxy, AgendaFeedModelProxy, RebateModelProxy, FeeModelProxy, ClassModelProxy,
                     RoomModelProxy, BasePriceModelProxy, PriceModelProxy, DiscountModelProxy, OptionModelProxy,
                     PromoModelProxy, ScheduleModelProxy, ExtraScheduleModelProxy, CalendarRoomModelProxy,
                     CalendarClassModelProxy, ResaModelProxy, CheckInCheckOutModelProxy, ResaOptModelProxy,
                     ResaRoomModelProxy, BillModelProxy, ReceiptModelProxy, OrderModelProxy, SupplierModelProxy,
                     ProductModelProxy, StockModelProxy, CategoryModelProxy, ServiceModelProxy, ServicePackModelProxy,
                     ServiceExtraScheduleModelProxy, VisitCategoryModelProxy, VisitPackModelProxy,
                     VisitServiceModelProxy, ParentServicePackModelProxy, ParentVisitPackModelProxy,
                     ContractModelProxy, TrainingContractModelProxy, TrainingContractParticipantModelProxy,
                     MeetingModelProxy, ParentTrainingPackModelProxy, TrainingModelProxy, TrainingDiscountModelProxy,
                     TrainingPackModelProxy, TrainingOptionModelProxy, SitterTourPlanModelProxy,
                     TrainerBasketMeetingModelProxy, TrainerPlanningSessionsModelProxy, AgendaModelProxy>(
        name, rows.constData());
}

// "key": the row of that key; "key/child": a row of one of its sub-lists; "#n": the row at n (a
// row never saved has no key to be found by).
AbstractModeldata *rowAt(ObjectListModelBase *list, const QString &path)
{
    // '#n' takes the row at position n, for rows that have no key yet.
    if (path.startsWith(QLatin1Char('#')))
        return qobject_cast<AbstractModeldata *>(list->at(path.mid(1).toInt()));
    // Only the first two parts of a path are used.
    const QStringList keys = path.split(QLatin1Char('/'));
    auto *row = qobject_cast<AbstractModeldata *>(list->find(keys.at(0)));
    // A missing key gives null, and the caller's QVERIFY then fails.
    if (!row || keys.size() == 1)
        return row;
    // The child key is looked up in each sub-list in turn and the first match wins; no match in
    // any of them gives null.
    for (AbstractListModelWrapper *subList : row->subWrappersList()) {
        if (auto *child = qobject_cast<AbstractModeldata *>(subList->model()->find(keys.at(1))))
            return child;
    }
    return nullptr;
}

// Pushes one row of the reload table in the order of its addColumn calls; settings are decoded as
// UTF-8 and the other texts as Latin-1.
void addRow(const char *name, const char *proxy, const char *rows, const char *settings, const char *target,
            const char *change, const char *expected)
{
    QTest::newRow(name) << QString::fromLatin1(proxy) << QByteArray(rows) << QString::fromUtf8(settings)
                        << QString::fromLatin1(target) << QByteArray(change) << QString::fromLatin1(expected);
}

// The named proxy over the rows given, its settings written, attached as QML attaches it.
Fixture attachedFixture(const QString &proxy, const QByteArray &rows, const QString &settings)
{
    // The settings are written before attaching, so the first filtering already uses them.
    Fixture fixture = makeFixture(proxy, rows);
    ProxyTests::applySettings(fixture.proxy.get(), settings);
    ProxyTests::attach(*fixture.proxy, fixture.list.get());
    return fixture;
}

// The proxy shows what a fresh invalidate() shows, and that is `expected`; rows are named by
// `shown`.
void checkSameAsInvalidated(AbstractModelProxyBase &proxy, const QString &expected,
                            QString (*shown)(const AbstractModelProxyBase &) = shownKeys)
{
    // Read before invalidate: this is what the proxy reached by following the change, and reading
    // afterwards would only show the fresh result.
    const QString followed = shown(proxy);
    proxy.invalidate();
    // Following must agree with a fresh filter and sort, and that result must equal the table's
    // expectation.
    QCOMPARE(followed, shown(proxy));
    QCOMPARE(followed, expected);
}

// Scenes of the lists no family test shares (proxyscenes.h holds the shared ones): a few rows
// each, holding the columns the proxy reads.

const char *const pets = "["
    "{'pet_guid':'p1','pet_name':'Rex','pet_type':'DOG','pet_parent_owner':'o1','pet_disabled':'NO'},"
    "{'pet_guid':'p2','pet_name':'Bella','pet_type':'DOG','pet_parent_owner':'o1'},"
    "{'pet_guid':'p3','pet_name':'Félix','pet_type':'CAT','pet_parent_owner':'o2'}]";

// By last name the parents run a, b, c; only c's last name starts with M.
const char *const parents = "["
    "{'parent_guid':'a','parent_firstname':'Jeanne','parent_lastname':'Dupont'},"
    "{'parent_guid':'b','parent_firstname':'Marc','parent_lastname':'Durand'},"
    "{'parent_guid':'c','parent_firstname':'Anne','parent_lastname':'Martin'}]";

// a and c use petinfo_ columns, b only the pet_ ones; the Alt rows reload b through those, showing
// that both column sets are read. By name the pets run c, b, a.
const char *const petInfos = "["
    "{'petinfo_guid':'a','petinfo_name':'Rex','petinfo_type':'DOG','petinfo_parent_owner':'o1'},"
    "{'petinfo_guid':'b','pet_name':'Milou','pet_type':'CAT','petinfo_parent_owner':'o1'},"
    "{'petinfo_guid':'c','petinfo_name':'Ares','petinfo_type':'HORSE'}]";

// The same split: b only has parent_ columns. By last name the rows run a, b, c.
const char *const parentInfos = "["
    "{'parentinfo_guid':'a','parentinfo_firstname':'Jeanne','parentinfo_lastname':'Dupont'},"
    "{'parentinfo_guid':'b','parent_firstname':'Paul','parent_lastname':'Dupuis'},"
    "{'parentinfo_guid':'c','parentinfo_firstname':'Alain','parentinfo_lastname':'Martin'}]";

// u2 is hidden. u1 and u3 use the sitter module and perform tours; u4 uses the trainer module and
// animates courses, while u3 only uses that module. By last name the shown users run u4, u3, u1.
const char *const users = "["
    "{'user_guid':'u1','user_firstname':'Ana','user_lastname':'Zed','user_using_module_sitter':true,"
    "'user_perform_tour':true},"
    "{'user_guid':'u2','user_firstname':'Bob','user_lastname':'Alpha','user_hidden':true},"
    "{'user_guid':'u3','user_firstname':'Cy','user_lastname':'Moss','user_using_module_sitter':true,"
    "'user_perform_tour':true,'user_using_module_trainer':true},"
    "{'user_guid':'u4','user_firstname':'Di','user_lastname':'Beta','user_identifier':'di@exemple.fr',"
    "'user_using_module_trainer':true,'user_animate_course':true}]";

// The same users and one not yet saved: hidden, and without a key until the server answers.
const char *const usersAndNewcomer = "["
    "{'user_guid':'u1','user_firstname':'Ana','user_lastname':'Zed'},"
    "{'user_guid':'u3','user_firstname':'Cy','user_lastname':'Moss'},"
    "{'user_guid':'u4','user_firstname':'Di','user_lastname':'Beta'},"
    "{'user_firstname':'Nouveau','user_lastname':'Venu','user_hidden':true}]";

// d1 and d2 share a title up to case and both link to pets/rex, d2 uploaded later; d5 is a custom
// document with no link key and no upload time.
const char *const internalDocs = "["
    "{'idoc_guid':'d1','idoc_title':'Vaccins','idoc_category':'VAX_CERTIF','idoc_link_table':'pets','idoc_link_guid':'rex',"
    "'idoc_uploaded_when':'2024-01-01 10:00:00'},"
    "{'idoc_guid':'d2','idoc_title':'vaccins','idoc_category':'VAX_CERTIF','idoc_link_table':'pets','idoc_link_guid':'rex',"
    "'idoc_uploaded_when':'2024-02-01 10:00:00'},"
    "{'idoc_guid':'d5','idoc_title':'Contrat','idoc_category':'CUSTOM','idoc_link_table':'pets'}]";

// e2 and e4 share a title, e4 uploaded later; only e3 has a category and a link.
const char *const externalDocs = "["
    "{'edoc_guid':'e1','edoc_title':'B'},"
    "{'edoc_guid':'e2','edoc_title':'A','edoc_uploaded_when':'2024-01-01 10:00:00'},"
    "{'edoc_guid':'e3','edoc_title':'C','edoc_category':'MED_NOTICE','edoc_link_table':'parents','edoc_link_guid':'p'},"
    "{'edoc_guid':'e4','edoc_title':'A','edoc_uploaded_when':'2024-02-01 10:00:00'}]";

// Priorities are a 1, b 1, c 5 and d 0. a and d are in class k1, b and c in k2. c is disabled and
// not usable, and d is a buffer.
const char *const rooms = "["
    "{'room_guid':'a','room_title':'Box 1','room_class':'k1','class_title':'Écurie','room_priority':1,'room_usable':true},"
    "{'room_guid':'b','room_title':'alpha','room_class':'k2','class_title':'Suite','room_priority':1,'room_usable':true},"
    "{'room_guid':'c','room_title':'Zen','room_class':'k2','class_title':'Suite','room_priority':5,'room_disable':true},"
    "{'room_guid':'d','room_title':'Box 2','room_class':'k1','class_title':'Écurie','room_priority':0,"
    "'room_buffer':true,'room_usable':true}]";

// Three weekday rows, one each for Sunday, Monday and Wednesday.
const char *const schedules = "["
    "{'sched_guid':'sun','sched_weekday':'SUNDAY'},{'sched_guid':'mon','sched_weekday':'MONDAY'},"
    "{'sched_guid':'wed','sched_weekday':'WEDNESDAY'}]";

// cc1 and cc3 belong to class zz; by start the rows run cc1, cc3, cc2.
const char *const classClosings = "["
    "{'classcal_guid':'cc2','classcal_class':'KK-99','classcal_start':'2024-05-01'},"
    "{'classcal_guid':'cc1','classcal_class':'zz','classcal_start':'2024-01-01'},"
    "{'classcal_guid':'cc3','classcal_class':'zz','classcal_start':'2024-03-01'}]";

// r2 has no end time and r5 no start time. On the day the table filters, r2 and r4 arrive and r4
// and r5 leave.
const char *const movements = "["
    "{'resa_guid':'r1','resa_number':1,'resa_start':'2024-06-10','resa_end':'2024-06-20','resa_start_time':'09:00',"
    "'resa_end_time':'18:00'},"
    "{'resa_guid':'r2','resa_number':2,'resa_start':'2024-06-15','resa_end':'2024-06-18','resa_start_time':'08:00'},"
    "{'resa_guid':'r4','resa_number':4,'resa_start':'2024-06-15','resa_end':'2024-06-15','resa_start_time':'10:00',"
    "'resa_end_time':'12:00'},"
    "{'resa_guid':'r5','resa_number':5,'resa_start':'2024-06-12','resa_end':'2024-06-15','resa_end_time':'11:00'}]";

// By name the suppliers run su2, su1, su3, case ignored.
const char *const suppliers = "["
    "{'supplier_guid':'su1','supplier_social_res':'Royal'},{'supplier_guid':'su2','supplier_social_res':'alpha'},"
    "{'supplier_guid':'su3','supplier_social_res':'Zoo'}]";

// By title the products run pr2, pr1, pr3; pr1 and pr3 are available, in cat1 and from sup1.
const char *const products = "["
    "{'product_guid':'pr1','product_title':'Croquettes','product_category':'cat1','product_supplier':'sup1',"
    "'product_available':true},"
    "{'product_guid':'pr2','product_title':'biscuits','product_category':'cat2','product_supplier':'sup2'},"
    "{'product_guid':'pr3','product_title':'Os','product_category':'cat1','product_supplier':'sup1',"
    "'product_available':true}]";

// s1 and s2 are on sale and in stock, and s3 is not on sale. By expiry the rows run s2, s3, s1; by
// receipt s1, s2, s3.
const char *const stocks = "["
    "{'stock_guid':'s1','stock_product':'pA','stock_selling':true,'stock_available':3,'stock_expiry':'2024-09-01',"
    "'stock_receipt':'2024-01-01'},"
    "{'stock_guid':'s2','stock_product':'pA','stock_selling':true,'stock_available':5,'stock_expiry':'2024-07-01',"
    "'stock_receipt':'2024-02-01'},"
    "{'stock_guid':'s3','stock_product':'pB','stock_selling':false,'stock_available':2,'stock_expiry':'2024-08-01',"
    "'stock_receipt':'2024-03-01'}]";

// c3 nests under c1.
const char *const categories = "["
    "{'cat_guid':'c1','cat_title':'Chiens'},{'cat_guid':'c2','cat_title':'chats'},"
    "{'cat_guid':'c3','cat_title':'Os','cat_nested':'c1'}]";

// s2 is unavailable; by title the services run s3, s1, s2.
const char *const services = "["
    "{'service_guid':'s1','service_title':'Promenade','service_category':'WALK','service_available':true},"
    "{'service_guid':'s2','service_title':'repas','service_category':'MEAL','service_available':false},"
    "{'service_guid':'s3','service_title':'Médicament','service_category':'MEDICATION','service_available':true}]";

// p1 and p3 share a service and a title and differ by quantity.
const char *const servicePacks = "["
    "{'servpack_guid':'p1','servpack_service':'s1','service_title':'Promenade','servpack_quantity':10},"
    "{'servpack_guid':'p2','servpack_service':'s2','service_title':'Repas','servpack_quantity':5},"
    "{'servpack_guid':'p3','servpack_service':'s1','service_title':'Promenade','servpack_quantity':5}]";

// The fourth participant has no key and is reached as '#3'; pc, pb and that row belong to m1, and
// pa to m2.
const char *const participants = "["
    "{'tcmp_guid':'pc','tcmp_trainingcontractmeeting':'m1'},"
    "{'tcmp_guid':'pa','tcmp_trainingcontractmeeting':'m2'},"
    "{'tcmp_guid':'pb','tcmp_trainingcontractmeeting':'m1'},"
    "{'tcmp_trainingcontractmeeting':'m1'}]";

// a, b and c are trainer meetings; e is a groomer meeting with no title or time, on a's and b's
// day and with their trainer.
const char *const meetings = "["
    "{'meeting_guid':'a','meeting_module':'TRAINER','meeting_trainer':'u1','meeting_training':'tr1',"
    "'meeting_title':'Agility','meeting_date':'2024-06-10','meeting_start_time':'09:00'},"
    "{'meeting_guid':'b','meeting_module':'TRAINER','meeting_trainer':'u1','meeting_training':'tr2',"
    "'meeting_title':'Obéissance','meeting_date':'2024-06-10','meeting_start_time':'14:00'},"
    "{'meeting_guid':'c','meeting_module':'TRAINER','meeting_trainer':'u2','meeting_training':'tr1',"
    "'meeting_title':'Agility','meeting_date':'2024-06-12','meeting_start_time':'10:00'},"
    "{'meeting_guid':'e','meeting_module':'GROOMER','meeting_trainer':'u1','meeting_date':'2024-06-10'}]";

// ag is internal. zu and ag are for dogs and ev for cats; by title, accents ignored, the rows run
// ag, ev, zu.
const char *const trainings = "["
    "{'training_guid':'zu','training_title':'Zumba','training_module':'TRAINER','training_pet_type':'DOG'},"
    "{'training_guid':'ag','training_title':'agility','training_module':'TRAINER','training_pet_type':'DOG',"
    "'training_internal':true},"
    "{'training_guid':'ev','training_title':'Éveil','training_module':'TRAINER','training_pet_type':'CAT'}]";

// Each pack carries a sub-list of trainings, keyed i1 to i3, which rowAt reaches as 'pack/item';
// pe has none.
const char *const trainingPacks = "["
    "{'tp_guid':'pz','tp_title':'Zen','tp_module':'TRAINER','training_pack_trainings':[{'tpt_guid':'i1','tpt_training':'zu'},"
    "{'tpt_guid':'i2','tpt_training':'ag'}]},"
    "{'tp_guid':'pa','tp_title':'agility','tp_module':'TRAINER','training_pack_trainings':[{'tpt_guid':'i3','tpt_training':'ag'}]},"
    "{'tp_guid':'pe','tp_title':'empty','tp_module':'TRAINER'}]";

// On the day of i1 and i2, i2 has an estimated time earlier than its requested one; i3 is on the
// next day, with another sitter.
const char *const tourVisits = "["
    "{'inter_guid':'i1','inter_sitter':'s1','inter_date':'2024-06-10','inter_requested_begin_time':'09:00',"
    "'parentinfo_lastname':'Dupont'},"
    "{'inter_guid':'i2','inter_sitter':'s1','inter_date':'2024-06-10','inter_estimated_begin_time':'08:00',"
    "'inter_requested_begin_time':'11:00','parentinfo_lastname':'Martin'},"
    "{'inter_guid':'i3','inter_sitter':'s2','inter_date':'2024-06-11','inter_requested_begin_time':'10:00',"
    "'parentinfo_firstname':'Zoé'}]";

// Timed events of 2024-05-10 of the hotel and the sitter (e2 the longer at 09:00, e4 and e1 by
// their linked numbers), a shop event, an event of the next day and an untimed one.
const char *const events = "["
    "{'event_guid':'e1','event_module':'HOTEL','event_date':'2024-05-10','event_time_begin':'09:00',"
    "'event_time_end':'10:00','event_assignee_guid':'u1','event_linked_number':3},"
    "{'event_guid':'e2','event_module':'SITTER','event_date':'2024-05-10','event_time_begin':'09:00',"
    "'event_time_end':'11:00','event_assignee_guid':'u2','event_linked_number':1},"
    "{'event_guid':'e3','event_module':'HOTEL','event_date':'2024-05-10','event_time_begin':'08:00',"
    "'event_time_end':'08:30','event_assignee_guid':'u1'},"
    "{'event_guid':'e4','event_module':'HOTEL','event_date':'2024-05-10','event_time_begin':'09:00',"
    "'event_time_end':'10:00','event_assignee_guid':'u2','event_linked_number':2},"
    "{'event_guid':'e5','event_module':'SHOP','event_date':'2024-05-10','event_time_begin':'07:00',"
    "'event_time_end':'08:00','event_assignee_guid':'u1'},"
    "{'event_guid':'e6','event_module':'HOTEL','event_date':'2024-05-11','event_time_begin':'09:00',"
    "'event_time_end':'10:00','event_assignee_guid':'u1','event_linked_number':5},"
    "{'event_guid':'e7','event_module':'HOTEL','event_date':'2024-05-10','event_assignee_guid':'u1'}]";

// The agenda day, with both the hotel and the sitter modules on.
const char *const agendaDay = "eventDate=2024-05-10;loggedUserUsingHotel=true;loggedUserUsingSitter=true";

// The sitter basket's tasks of one slot, as SitterBasketFilter shows them.
const char *const taskSlot = "date=2024-06-10;timeBegin=08:00;timeEnd=09:00";

// "name=value": a task's value written through its setter ("routine" points the task at a new
// routine of that title, or none), or "title=value": its routine reloaded in place. False when
// nothing changes.
bool changeTask(SitterBasketTasks::Basket &basket, SitterBasketTaskModeldata *task, const QString &change)
{
    // The name is the text before the first '=' and the value everything after it, so an empty
    // value is allowed.
    const QString name = change.section(QLatin1Char('='), 0, 0);
    const QString value = change.section(QLatin1Char('='), 1);
    if (name == QLatin1String("tourDate"))
        return task->set_tourDate(value);
    if (name == QLatin1String("timeBegin"))
        return task->set_timeBegin(value);
    if (name == QLatin1String("timeEnd"))
        return task->set_timeEnd(value);
    if (name == QLatin1String("routine"))
        return task->set_routine(value.isEmpty() ? nullptr : basket.routine(value));
    // Any other name, or a title change on a task without a routine, aborts the run.
    if (name != QLatin1String("title") || !task->routine())
        qFatal("unknown task change %s", qPrintable(change));
    // Compared on oldValue around the reload, so a title equal to the current one returns false
    // and the caller's check fails.
    const QString before = task->routine()->title.oldValue();
    task->routine()->updateFromJson(QJsonObject{{"service_title", value}}, false);
    return task->routine()->title.oldValue() != before;
}

} // namespace

// Rows reloaded from server JSON, tasks changed through their setters, and values edited or typed
// through their wrappers; most checks compare the followed result with a fresh invalidate().
class TestProxyReloads : public QObject
{
    Q_OBJECT

private slots:
    void reloadedRowIsPlacedAgain_data();
    void reloadedRowIsPlacedAgain();
    void changedTaskIsPlacedAgain_data();
    void changedTaskIsPlacedAgain();
    void editedValueIsFollowed_data();
    void editedValueIsFollowed();
    void typedValueKeepsTheRowUntilTheTypingEnds_data();
    void typedValueKeepsTheRowUntilTheTypingEnds();
    void deletionMarkSetByTheFormHidesAtOnce();
    void rowListedTwiceIsFollowedInBothPlaces();
    void rowsOfAnItemListedSeveralTimesMoveTogether_data();
    void rowsOfAnItemListedSeveralTimesMoveTogether();
};

// The columns are the proxy's class name, the scene JSON, the ';'-separated settings, the target
// path for rowAt, the JSON reloaded into that row, and the expected blank-separated keys.
void TestProxyReloads::reloadedRowIsPlacedAgain_data()
{
    QTest::addColumn<QString>("proxy");
    QTest::addColumn<QByteArray>("rows");
    QTest::addColumn<QString>("settings");
    QTest::addColumn<QString>("target");
    QTest::addColumn<QByteArray>("reload");
    QTest::addColumn<QString>("expected");

    // Only 'YES' marks a pet disabled: p1 starts at 'NO' and shows. Reloaded as 'YES' it goes,
    // leaving p2, p3 by name.
    addRow("PetModelProxy: disabled", "PetModelProxy", pets, "hideDisabled=true", "p1", "{'pet_disabled':'YES'}", "p2 p3");
    // Only dogs pass type=0, ordered by name; p3 turned into a dog lands between p2 and p1.
    addRow("PetModelProxy: type", "PetModelProxy", pets, "type=0", "p3", "{'pet_type':'DOG'}", "p2 p3 p1");
    // At first p3 alone belongs to o2; p2 moved there joins ahead of it by name.
    addRow("PetModelProxy: ownerGuid", "PetModelProxy", pets, "owner=o2", "p2", "{'pet_parent_owner':'o2'}", "p2 p3");
    // Section R holds p1 alone; p2 renamed to an R name joins after it.
    addRow("PetModelProxy: name, section", "PetModelProxy", pets, "section=R", "p2", "{'pet_name':'Ruby'}", "p1 p2");
    // The accent-free search finds p3's accented name; once renamed, p3 leaves the list empty.
    addRow("PetModelProxy: name, search", "PetModelProxy", pets, "filter=fel", "p3", "{'pet_name':'Minou'}", "");
    // By name the pets run p2, p3, p1; p1 renamed to an A name moves first.
    addRow("PetModelProxy: name, order", "PetModelProxy", pets, "", "p1", "{'pet_name':'Athos'}", "p1 p2 p3");

    // The first-name search finds a only; c given the same first name joins, after a by last name.
    addRow("ParentModelProxy: firstname", "ParentModelProxy", parents, "filter=jeanne", "c",
           "{'parent_firstname':'Jeanne'}", "a c");
    // By last name the rows run a, b, c; a's new last name sorts after the others.
    addRow("ParentModelProxy: lastname, order", "ParentModelProxy", parents, "", "a", "{'parent_lastname':'Zola'}",
           "b c a");
    // Section M holds c; b's new last name joins it and sorts after c's.
    addRow("ParentModelProxy: lastname, section", "ParentModelProxy", parents, "section=M", "b",
           "{'parent_lastname':'Moreau'}", "c b");

    // Only a is a dog; c turned into one comes first by name.
    addRow("PetInfoModelProxy: type", "PetInfoModelProxy", petInfos, "type=0", "c", "{'petinfo_type':'DOG'}", "c a");
    // b's type lives in pet_type; reloaded as a dog there, b leaves the type-1 list empty.
    addRow("PetInfoModelProxy: typeAlt", "PetInfoModelProxy", petInfos, "type=1", "b", "{'pet_type':'DOG'}", "");
    // Owner o1 holds a and b; a moved to o2 leaves b.
    addRow("PetInfoModelProxy: ownerGuid", "PetInfoModelProxy", petInfos, "owner=o1", "a",
           "{'petinfo_parent_owner':'o2'}", "b");
    // By name the rows run c, b, a; a's new name sorts first.
    addRow("PetInfoModelProxy: name", "PetInfoModelProxy", petInfos, "", "a", "{'petinfo_name':'Alf'}", "a c b");
    // b's name lives in pet_name; renamed there, b moves last.
    addRow("PetInfoModelProxy: nameAlt", "PetInfoModelProxy", petInfos, "", "b", "{'pet_name':'Zut'}", "c a b");
    // onlyUsable drops blacklisted rows here, and disabled rows in either column set below: a
    // blacklisted leaves c, b.
    addRow("PetInfoModelProxy: blacklist", "PetInfoModelProxy", petInfos, "onlyUsable=true", "a",
           "{'petinfo_blacklist':true}", "c b");
    addRow("PetInfoModelProxy: disabled", "PetInfoModelProxy", petInfos, "onlyUsable=true", "c",
           "{'petinfo_disabled':'YES'}", "b a");
    addRow("PetInfoModelProxy: disabledAlt", "PetInfoModelProxy", petInfos, "onlyUsable=true", "b",
           "{'pet_disabled':'YES'}", "c a");

    // By last name the rows run a, b, c; c's new last name comes first.
    addRow("ParentInfoModelProxy: lastname", "ParentInfoModelProxy", parentInfos, "", "c",
           "{'parentinfo_lastname':'Abel'}", "c a b");
    // b renamed through parent_lastname moves last.
    addRow("ParentInfoModelProxy: lastnameAlt", "ParentInfoModelProxy", parentInfos, "", "b",
           "{'parent_lastname':'Zola'}", "a c b");
    // a's new last name joins c in section M, after it.
    addRow("ParentInfoModelProxy: lastname, section", "ParentInfoModelProxy", parentInfos, "section=M", "a",
           "{'parentinfo_lastname':'Moreau'}", "c a");
    // The search finds b's first name in the parent_ columns. a's new first name also contains the
    // filter, and a comes first by last name.
    addRow("ParentInfoModelProxy: firstname", "ParentInfoModelProxy", parentInfos, "filter=paul", "a",
           "{'parentinfo_firstname':'Paulette'}", "a b");
    // c takes a's last name and a first name that sorts before a's, so the tie on last name is
    // broken by first name: c, a, b.
    addRow("ParentInfoModelProxy: firstname, order", "ParentInfoModelProxy", parentInfos, "", "c",
           "{'parentinfo_lastname':'Dupont','parentinfo_firstname':'Adèle'}", "c a b");
    // Once b is renamed, no first name matches any longer.
    addRow("ParentInfoModelProxy: firstnameAlt", "ParentInfoModelProxy", parentInfos, "filter=paul", "b",
           "{'parent_firstname':'Pierre'}", "");
    // The search reaches the email in both column sets, and each phone column below in both sets
    // too.
    addRow("ParentInfoModelProxy: email", "ParentInfoModelProxy", parentInfos, "filter=exemple", "a",
           "{'parentinfo_email':'j@exemple.fr'}", "a");
    addRow("ParentInfoModelProxy: emailAlt", "ParentInfoModelProxy", parentInfos, "filter=exemple", "b",
           "{'parent_email':'p@exemple.fr'}", "b");
    // The filter '06 12' finds the national, dotted, packed, bracketed and +33 forms, since only
    // digits count.
    addRow("ParentInfoModelProxy: phoneMob", "ParentInfoModelProxy", parentInfos, "filter=06 12", "c",
           "{'parentinfo_phone_mob':'06 12 00 00 00'}", "c");
    addRow("ParentInfoModelProxy: phoneMobAlt", "ParentInfoModelProxy", parentInfos, "filter=06 12", "b",
           "{'parent_phone_mob':'+33 6 12 34 56 78'}", "b");
    addRow("ParentInfoModelProxy: phoneHome", "ParentInfoModelProxy", parentInfos, "filter=06 12", "a",
           "{'parentinfo_phone_home':'06.12.00.00.00'}", "a");
    addRow("ParentInfoModelProxy: phoneHomeAlt", "ParentInfoModelProxy", parentInfos, "filter=06 12", "b",
           "{'parent_phone_home':'06 12 34'}", "b");
    addRow("ParentInfoModelProxy: phoneOther", "ParentInfoModelProxy", parentInfos, "filter=06 12", "c",
           "{'parentinfo_phone_other':'0612'}", "c");
    addRow("ParentInfoModelProxy: phoneOtherAlt", "ParentInfoModelProxy", parentInfos, "filter=06 12", "b",
           "{'parent_phone_other':'(06) 12'}", "b");
    // a blacklisted leaves b, c by last name.
    addRow("ParentInfoModelProxy: blacklist", "ParentInfoModelProxy", parentInfos, "onlyUsable=true", "a",
           "{'parentinfo_blacklist':true}", "b c");

    // Hidden users never show: u2 from the start, u3 once it is reloaded as hidden, leaving u4, u1
    // by last name.
    addRow("UserModelProxy: hidden", "UserModelProxy", users, "", "u3", "{'user_hidden':true}", "u4 u1");
    // The newcomer is hidden and has no key until the reload gives it u9. As the current user it
    // then shows although it is still hidden, and first, ahead of the others by last name.
    addRow("UserModelProxy: guid", "UserModelProxy", usersAndNewcomer, "currentUserGuid=u9", "#3", "{'user_guid':'u9'}",
           "u9 u4 u3 u1");
    // u2 hidden and u1 disabled leave u4, u3.
    addRow("UserModelProxy: disabled", "UserModelProxy", users, "hideDisabled=true", "u1", "{'user_disabled':true}",
           "u4 u3");
    // A valid sitter needs both the sitter module and tours: u3 losing the module leaves u1.
    addRow("UserModelProxy: usingModuleSitter", "UserModelProxy", users, "validSitter=true", "u3",
           "{'user_using_module_sitter':false}", "u1");
    // u1 losing tours leaves u3.
    addRow("UserModelProxy: performTour", "UserModelProxy", users, "validSitter=true", "u1",
           "{'user_perform_tour':false}", "u3");
    // A valid trainer needs the module and courses. Only u4 qualifies, and its losing the module
    // empties the list.
    addRow("UserModelProxy: usingModuleTrainer", "UserModelProxy", users, "validTrainer=true", "u4",
           "{'user_using_module_trainer':false}", "");
    // u3 already uses the module; adding courses makes it valid, after u4 by last name.
    addRow("UserModelProxy: animateCourse", "UserModelProxy", users, "validTrainer=true", "u3",
           "{'user_animate_course':true}", "u4 u3");
    // The search on first names loses u3 once it is renamed.
    addRow("UserModelProxy: firstname", "UserModelProxy", users, "filter=cy", "u3", "{'user_firstname':'Léo'}", "");
    // u1's new last name moves it from last to first.
    addRow("UserModelProxy: lastname", "UserModelProxy", users, "", "u1", "{'user_lastname':'Abel'}", "u1 u4 u3");
    // The search reaches the identifier; once that is changed, nothing matches.
    addRow("UserModelProxy: email", "UserModelProxy", users, "filter=di@", "u4", "{'user_identifier':'x@y.fr'}", "");

    addRow("ContactsModelProxy: del set by a reload", "ContactsModelProxy", contacts, "type=0", "v2",
           "{'DELETE':true}", "v3 v1");
    addRow("ContactsModelProxy: del dropped by a reload", "ContactsModelProxy", contacts, "type=0", "v4",
           "{'contact_company':''}", "v4 v3 v2 v1");
    addRow("ContactsModelProxy: contactType", "ContactsModelProxy", contacts, "type=0", "m1",
           "{'contact_type':'VETO'}", "m1 v3 v2 v1");
    addRow("ContactsModelProxy: contactLastname", "ContactsModelProxy", contacts, "type=0", "v3",
           "{'contact_lastname':'Zed'}", "v2 v1 v3");
    addRow("ContactsModelProxy: contactFirstname", "ContactsModelProxy", contacts, "type=0", "v2",
           "{'contact_firstname':'c'}", "v3 v1 v2");
    addRow("ContactsModelProxy: contactCompany", "ContactsModelProxy", contacts, "type=0;filter=parc", "v3",
           "{'contact_company':'Cabinet'}", "");

    // The docs run by title, case ignored, with the newer upload first on a tie: d5, d2, d1.
    // Archiving d5 hides it.
    addRow("InternalDocModelProxy: docArchived", "InternalDocModelProxy", internalDocs, "", "d5",
           "{'idoc_archived':true}", "d2 d1");
    // A deletion time hides d1.
    addRow("InternalDocModelProxy: docDeletedWhen", "InternalDocModelProxy", internalDocs, "", "d1",
           "{'idoc_deleted_when':'2024-03-01 10:00:00'}", "d5 d2");
    // Category 8 holds d5; d1 made custom joins after it by title.
    addRow("InternalDocModelProxy: docCategory", "InternalDocModelProxy", internalDocs, "onlyCategory=8", "d1",
           "{'idoc_category':'CUSTOM'}", "d5 d1");
    // Both link keys must match: d1 moved to another table leaves d2.
    addRow("InternalDocModelProxy: docLinkTable", "InternalDocModelProxy", internalDocs, "linkTable=pets;linkGuid=rex",
           "d1", "{'idoc_link_table':'parents'}", "d2");
    // d5, given the pet's link key, joins first by title.
    addRow("InternalDocModelProxy: docLinkGuid", "InternalDocModelProxy", internalDocs, "linkTable=pets;linkGuid=rex",
           "d5", "{'idoc_link_guid':'rex'}", "d5 d2 d1");
    // d5 retitled moves last.
    addRow("InternalDocModelProxy: docTitle", "InternalDocModelProxy", internalDocs, "", "d5",
           "{'idoc_title':'Zèbre'}", "d2 d1 d5");
    // d1 is now uploaded after d2, so it wins their title tie.
    addRow("InternalDocModelProxy: docUploadedWhen", "InternalDocModelProxy", internalDocs, "", "d1",
           "{'idoc_uploaded_when':'2024-03-01 10:00:00'}", "d5 d1 d2");

    // A row with an accept time leaves this list. e1 goes, and the rest show by title with the
    // newer upload first, e4 before e2.
    addRow("ExternalDocModelProxy: docImportedWhen", "ExternalDocModelProxy", externalDocs, "", "e1",
           "{'edoc_accepted_when':'2024-01-01 10:00:00'}", "e4 e2 e3");
    // A deletion time hides e3.
    addRow("ExternalDocModelProxy: docDeletedWhen", "ExternalDocModelProxy", externalDocs, "", "e3",
           "{'edoc_deleted_when':'2024-01-01 10:00:00'}", "e4 e2 e1");
    // Category 1 holds e3; e1 moved there joins first by title.
    addRow("ExternalDocModelProxy: docCategory", "ExternalDocModelProxy", externalDocs, "onlyCategory=1", "e1",
           "{'edoc_category':'MED_NOTICE'}", "e1 e3");
    // e3 is the only row linked to parents/p; changing either link key empties the list.
    addRow("ExternalDocModelProxy: docLinkTable", "ExternalDocModelProxy", externalDocs, "linkTable=parents;linkGuid=p",
           "e3", "{'edoc_link_table':'pets'}", "");
    addRow("ExternalDocModelProxy: docLinkGuid", "ExternalDocModelProxy", externalDocs, "linkTable=parents;linkGuid=p",
           "e3", "{'edoc_link_guid':'q'}", "");
    // A title starting with a digit sorts before the letters.
    addRow("ExternalDocModelProxy: docTitle", "ExternalDocModelProxy", externalDocs, "", "e3", "{'edoc_title':'0'}",
           "e3 e4 e2 e1");
    // e2, now the newer upload, passes e4 in their tie.
    addRow("ExternalDocModelProxy: docUploadedWhen", "ExternalDocModelProxy", externalDocs, "", "e2",
           "{'edoc_uploaded_when':'2024-03-01 10:00:00'}", "e2 e4 e1 e3");

    addRow("TagModelProxy: tagLabel", "TagModelProxy", tags, "", "t1", "{'tag_label':'Abri'}", "t1 t3 t2");

    addRow("ParentKeyModelProxy: label", "ParentKeyModelProxy", keys, "", "k4", "{'parentkey_label':'Zinc'}",
           "k2 k1 k3 k4");
    addRow("ParentKeyModelProxy: parentGuid", "ParentKeyModelProxy", keys, "parentGuid=bb11", "k2",
           "{'parentkey_parent':'xbb11'}", "k2 k1 k3");
    addRow("ParentKeyModelProxy: lastUseAuthorGuid", "ParentKeyModelProxy", keys, "currentSitterGuid=s1", "k3",
           "{'parentkeyuse_author':'s1'}", "k1 k3");
    addRow("ParentKeyModelProxy: lastUseTaken", "ParentKeyModelProxy", keys, "currentSitterGuid=s1", "k2",
           "{'parentkeyuse_taken':true}", "k2 k1");

    addRow("AgendaFeedModelProxy: feedRemoval", "AgendaFeedModelProxy", feeds, "ownerGuid=u1", "f2",
           "{'feed_removal':false}", "f4 f2 f1");
    addRow("AgendaFeedModelProxy: feedOwner", "AgendaFeedModelProxy", feeds, "ownerGuid=u1", "f3",
           "{'feed_owner':'u1'}", "f4 f3 f1");
    addRow("AgendaFeedModelProxy: feedTitle", "AgendaFeedModelProxy", feeds, "ownerGuid=u1", "f1",
           "{'feed_title':'Accueil'}", "f1 f4");

    addRow("RebateModelProxy: duration", "RebateModelProxy", rebates, "", "r7", "{'reduc_duration':1}", "r7 r3 r5");
    addRow("RebateModelProxy: forDogs", "RebateModelProxy", rebates, "type=0", "r3", "{'reduc_for_dogs':true}",
           "r3 r5 r7");
    addRow("RebateModelProxy: forCats", "RebateModelProxy", rebates, "type=1", "r7", "{'reduc_for_cats':false}", "");
    addRow("RebateModelProxy: forHorses", "RebateModelProxy", rebates, "type=2", "r5", "{'reduc_for_horses':true}",
           "r3 r5");
    addRow("RebateModelProxy: forOthers", "RebateModelProxy", rebates, "type=3", "r5", "{'reduc_for_others':false}",
           "");

    addRow("FeeModelProxy: weight", "FeeModelProxy", fees, "", "f2", "{'fee_weight':5}", "f3 f2 f1");
    addRow("FeeModelProxy: petType", "FeeModelProxy", fees, "type=0", "f3", "{'fee_animal':'DOG'}", "f3 f1 f2");

    addRow("ClassModelProxy: title, order", "ClassModelProxy", classes, "", "c1", "{'class_title':'Abri'}", "c1 c2 c3");
    addRow("ClassModelProxy: title, search", "ClassModelProxy", classes, "filter=suite", "c2",
           "{'class_title':'Suite 2'}", "c1 c2");
    addRow("ClassModelProxy: petType", "ClassModelProxy", classes, "type=0", "c3", "{'class_pet_type':'DOG'}",
           "c3 c1");

    // Rooms show by priority, highest first, then by title with case ignored: c, b, a, d at first.
    // d raised to 9 comes first.
    addRow("RoomModelProxy: priority", "RoomModelProxy", rooms, "", "d", "{'room_priority':9}", "d c b a");
    // b retitled falls behind a within priority 1.
    addRow("RoomModelProxy: title, order", "RoomModelProxy", rooms, "", "b", "{'room_title':'Zoo'}", "c a b d");
    // matchTitle compares the whole title with case ignored: d retitled 'Box 1' joins a, after it
    // by priority.
    addRow("RoomModelProxy: title, exact", "RoomModelProxy", rooms, "matchTitle=box 1", "d", "{'room_title':'Box 1'}",
           "a d");
    // b moved into k1 shows first of the priority-1 rooms by title.
    addRow("RoomModelProxy: classGuid", "RoomModelProxy", rooms, "classGuid=k1", "b", "{'room_class':'k1'}", "b a d");
    // a moved into the excluded class leaves d.
    addRow("RoomModelProxy: classGuid, excluded", "RoomModelProxy", rooms, "excludeClass=k2", "a",
           "{'room_class':'k2'}", "d");
    // The accent-free search reaches the class title: b given k1's class title joins a and d.
    addRow("RoomModelProxy: classTitle", "RoomModelProxy", rooms, "filter=ecurie", "b", "{'class_title':'Écurie'}",
           "b a d");
    // a no longer usable leaves b and d; c was never usable.
    addRow("RoomModelProxy: isUsable", "RoomModelProxy", rooms, "onlyUsable=true", "a", "{'room_usable':false}", "b d");
    // a turned into a buffer goes, as d does, leaving c, b.
    addRow("RoomModelProxy: isBuffer", "RoomModelProxy", rooms, "noBuffer=true", "a", "{'room_buffer':true}", "c b");
    // b disabled goes, as c does, leaving a, d.
    addRow("RoomModelProxy: isDisable", "RoomModelProxy", rooms, "noDisable=true", "b", "{'room_disable':true}", "a d");

    addRow("BasePriceModelProxy: baseYear", "BasePriceModelProxy", basePrices, "", "b24", "{'bp_year':2020}",
           "b24 b22 b23");
    addRow("BasePriceModelProxy: classGuid", "BasePriceModelProxy", basePrices, "classGuid=k2", "b23",
           "{'bp_class':'k2'}", "b22 b23");

    addRow("PriceModelProxy: title, order", "PriceModelProxy", prices, "", "p3", "{'price_title':'Aube'}", "p3 p2 p1");
    addRow("PriceModelProxy: title, search", "PriceModelProxy", prices, "filter=ete", "p1", "{'price_title':'Été'}",
           "p1 p3");
    addRow("PriceModelProxy: classGuid", "PriceModelProxy", prices, "classGuid=k2", "p2", "{'price_class':'k2'}",
           "p2 p3");

    addRow("DiscountModelProxy: count", "DiscountModelProxy", discounts, "", "d5", "{'discount_number':1}",
           "d5 d2 d3");
    addRow("DiscountModelProxy: classGuid", "DiscountModelProxy", discounts, "classGuid=k1", "d2",
           "{'discount_class':'k1'}", "d2 d3 d5");

    addRow("OptionModelProxy: title, order", "OptionModelProxy", options, "", "o1", "{'opt_title':'Accueil'}",
           "o1 o3 o2");
    addRow("OptionModelProxy: title, search", "OptionModelProxy", options, "filter=bain", "o2",
           "{'opt_title':'Bain chaud'}", "o3 o2");
    addRow("OptionModelProxy: isUsable", "OptionModelProxy", options, "onlyAvailable=true", "o1",
           "{'opt_usable':false}", "o3");

    addRow("PromoModelProxy: title", "PromoModelProxy", promos, "", "old", "{'offer_title':'Zénith'}",
           "fall june open old");
    addRow("PromoModelProxy: validBegin", "PromoModelProxy", promos, "when=2024-06-15", "fall",
           "{'offer_valid_start':'2024-06-01'}", "fall june");
    addRow("PromoModelProxy: validEnd", "PromoModelProxy", promos, "when=2024-06-15", "open",
           "{'offer_valid_end':'2024-12-31'}", "june open");

    // Weekdays run from Monday to Sunday: mon, wed, sun; mon moved to Saturday lands between wed
    // and sun.
    addRow("ScheduleModelProxy: weekday", "ScheduleModelProxy", schedules, "", "mon", "{'sched_weekday':'SATURDAY'}",
           "wed mon sun");

    addRow("ExtraScheduleModelProxy: dateBegin", "ExtraScheduleModelProxy", extraSchedules, "", "x2",
           "{'extrasched_first_day':'2024-01-01'}", "x0 x2 x1");
    addRow("ExtraScheduleModelProxy: title", "ExtraScheduleModelProxy", extraSchedules, "filter=noel", "x1",
           "{'extrasched_title':'Noël bis'}", "x1 x2");

    addRow("CalendarRoomModelProxy: start", "CalendarRoomModelProxy", roomClosings, "", "rc2",
           "{'roomcal_start':'2023-12-01'}", "rc2 rc1 rc3");
    addRow("CalendarRoomModelProxy: roomGuid", "CalendarRoomModelProxy", roomClosings, "roomGuid=cc22", "rc1",
           "{'roomcal_room':'xcc22'}", "rc1 rc3");

    // Rows show by start; cc2 moved to the earliest start comes first.
    addRow("CalendarClassModelProxy: start", "CalendarClassModelProxy", classClosings, "", "cc2",
           "{'classcal_start':'2023-01-01'}", "cc2 cc1 cc3");
    // cc2 moved into class zz joins last by start.
    addRow("CalendarClassModelProxy: classGuid", "CalendarClassModelProxy", classClosings, "classGuid=zz", "cc2",
           "{'classcal_class':'zz'}", "cc1 cc3 cc2");

    addRow("ResaModelProxy: deleted", "ResaModelProxy", stays, "", "r2", "{'resa_deleted':true}", "r5 r3 r1");
    addRow("ResaModelProxy: number", "ResaModelProxy", stays, "", "r1", "{'resa_number':9}", "r1 r5 r3 r2");
    addRow("ResaModelProxy: dateCanceled", "ResaModelProxy", stays, "onlyValid=true", "r1",
           "{'resa_canceled':'2024-05-03 10:00:00'}", "r5 r2");
    addRow("ResaModelProxy: remainPrice", "ResaModelProxy", stays, "onlyUnpaid=true", "r1", "{'resa_remain':0}", "");
    addRow("ResaModelProxy: dateCreated", "ResaModelProxy", stays, "onlyUnpaid=true", "r2",
           "{'resa_create':'2024-05-01 10:00:00'}", "r2 r1");
    addRow("ResaModelProxy: dateCheckout", "ResaModelProxy", stays, "onlyUnbilled=true", "r1", "{'resa_checkout':null}",
           "r5");
    addRow("ResaModelProxy: lastBillGuid", "ResaModelProxy", stays, "onlyUnbilled=true", "r2", "{'bill_guid':''}",
           "r5 r2 r1");
    addRow("ResaModelProxy: lastBillCredit", "ResaModelProxy", stays, "onlyUnbilled=true", "r1",
           "{'bill_crediting':false}", "r5");
    addRow("ResaModelProxy: totalPrice", "ResaModelProxy", stays, "onlyUnbilled=true", "r1", "{'resa_total':0}", "r5");
    addRow("ResaModelProxy: clientGuid", "ResaModelProxy", stays, "client=c2", "r1", "{'resa_parent':'c2'}", "r2 r1");
    addRow("ResaModelProxy: clientFirstname", "ResaModelProxy", stays, "filter=jeanne", "r1",
           "{'parentinfo_firstname':'Marie'}", "r3");
    addRow("ResaModelProxy: clientLastname", "ResaModelProxy", stays, "filter=martin", "r3",
           "{'parentinfo_lastname':'Martin'}", "r3 r2");
    addRow("ResaModelProxy: dateBegin", "ResaModelProxy", stays, "when=2024-06-16", "r1",
           "{'resa_start':'2024-06-17'}", "");
    addRow("ResaModelProxy: dateEnd", "ResaModelProxy", stays, "when=2024-06-16", "r3", "{'resa_end':'2024-06-30'}",
           "r3 r1");
    addRow("ResaModelProxy: signState", "ResaModelProxy", stays, "signState=SIGNED", "r2",
           "{'resa_create':'2024-05-01 10:00:00','resa_signed':'2024-05-02 10:00:00'}", "r2");

    // filterMode true lists the arrivals of the filter day by start time, r2 then r4. r1, moved to
    // arrive that day at its 09:00, goes between them.
    addRow("CheckInCheckOutModelProxy: dateBegin", "CheckInCheckOutModelProxy", movements,
           "filterMode=true;filterDate=2024-06-15", "r1", "{'resa_start':'2024-06-15'}", "r2 r1 r4");
    // r4 arriving at 07:00 passes r2.
    addRow("CheckInCheckOutModelProxy: hourBegin", "CheckInCheckOutModelProxy", movements,
           "filterMode=true;filterDate=2024-06-15", "r4", "{'resa_start_time':'07:00'}", "r4 r2");
    // Cancelling r2 leaves r4.
    addRow("CheckInCheckOutModelProxy: dateCanceled", "CheckInCheckOutModelProxy", movements,
           "filterMode=true;filterDate=2024-06-15", "r2", "{'resa_canceled':'2024-06-01 10:00:00'}", "r4");
    // Without filterMode, the departures of the day show by end time, r5 then r4; r1, now leaving
    // that day at 18:00, comes last.
    addRow("CheckInCheckOutModelProxy: dateEnd", "CheckInCheckOutModelProxy", movements, "filterDate=2024-06-15", "r1",
           "{'resa_end':'2024-06-15'}", "r5 r4 r1");
    // r4 leaving at 10:00 passes r5.
    addRow("CheckInCheckOutModelProxy: hourEnd", "CheckInCheckOutModelProxy", movements, "filterDate=2024-06-15", "r4",
           "{'resa_end_time':'10:00'}", "r4 r5");

    addRow("ResaOptModelProxy: petGuid", "ResaOptModelProxy", resaOptions, "pet=rex", "o2", "{'resaopt_pet':'rex'}",
           "o3 o2 o1");
    addRow("ResaOptModelProxy: optTitle", "ResaOptModelProxy", resaOptions, "", "o1", "{'resaopt_title':'Zen'}",
           "o1 o3 o2");

    addRow("ResaRoomModelProxy: bookBegin", "ResaRoomModelProxy", resaRooms, "", "m2",
           "{'resaroom_start':'2024-06-01'}", "m0 m2 m1");

    addRow("BillModelProxy: billModule", "BillModelProxy", bills, "fromModule=0", "b2", "{'bill_module':'HOTEL'}",
           "b3 b2 b1");
    addRow("BillModelProxy: billCanceled", "BillModelProxy", bills, "onlyValid=true", "b5", "{'bill_canceled':true}",
           "b2 b1 b4");
    addRow("BillModelProxy: billRemain", "BillModelProxy", bills, "onlyUnpaid=true", "b1",
           "{'bill_remain_ttc':'0.00 EUR'}", "b5");
    addRow("BillModelProxy: clientGuid", "BillModelProxy", bills, "clientGuid=c1", "b2", "{'resa_parent':'c1'}",
           "b2 b1");
    addRow("BillModelProxy: resaGuid", "BillModelProxy", bills, "resaGuid=r1", "b3", "{'bill_resa':'r1'}", "b3 b1");
    addRow("BillModelProxy: orderGuid", "BillModelProxy", bills, "orderGuid=o1", "b2", "{'bill_order':'o2'}", "");
    addRow("BillModelProxy: contractGuid", "BillModelProxy", bills, "contractGuid=k", "b1", "{'bill_contract':'k'}",
           "b5 b1");
    addRow("BillModelProxy: trainingContractGuid", "BillModelProxy", bills, "trainerContractGuid=tc", "b4",
           "{'bill_training_contract':'tc2'}", "");
    addRow("BillModelProxy: parentTrainingPackGuid", "BillModelProxy", bills, "parentTrainingPackGuid=tp", "b2",
           "{'bill_parent_training_pack':'tp'}", "b5 b2");
    addRow("BillModelProxy: billDate", "BillModelProxy", bills, "year=2021;month=3", "b2",
           "{'bill_date':'2021-03-15'}", "b5 b2 b1");
    addRow("BillModelProxy: billNumber", "BillModelProxy", bills, "", "b1", "{'bill_number':9}", "b3 b1 b5 b2 b4");

    addRow("ReceiptModelProxy: receiptCanceled", "ReceiptModelProxy", receipts, "onlyValid=true", "t1",
           "{'receipt_canceled':true}", "t3");
    addRow("ReceiptModelProxy: clientGuid", "ReceiptModelProxy", receipts, "client=c1", "t2", "{'order_client':'c1'}",
           "t2 t1 t3");
    addRow("ReceiptModelProxy: orderGuid", "ReceiptModelProxy", receipts, "order=o3", "t1", "{'receipt_order':'o3'}",
           "t1 t3");
    addRow("ReceiptModelProxy: receiptDate", "ReceiptModelProxy", receipts, "year=2023", "t3",
           "{'receipt_date':'2023-07-01'}", "t3 t2 t1");
    addRow("ReceiptModelProxy: receiptNumber", "ReceiptModelProxy", receipts, "", "t1", "{'receipt_number':7}",
           "t1 t2 t3");

    addRow("OrderModelProxy: clientGuid", "OrderModelProxy", orders, "client=c2", "o1", "{'order_client':'c2'}",
           "o3 o2 o1");
    addRow("OrderModelProxy: number", "OrderModelProxy", orders, "hideBaskets=true", "basket", "{'order_number':7}",
           "basket o4 o3 o2 o1");
    addRow("OrderModelProxy: dateCanceled", "OrderModelProxy", orders, "onlyValid=true", "o2",
           "{'order_canceled':'2024-01-04 10:00:00'}", "o4 o1 basket");
    addRow("OrderModelProxy: remainPrice", "OrderModelProxy", orders, "onlyUnpaid=true", "o1", "{'order_remain':0}",
           "o2");
    addRow("OrderModelProxy: datePlaced", "OrderModelProxy", orders, "onlyUnpaid=true", "o2", "{'order_placed':null}",
           "o1");
    addRow("OrderModelProxy: dateWithdrawn", "OrderModelProxy", orders, "onlyWithdrawnNotBilled=true", "o1",
           "{'order_withdrawn':null}", "");
    addRow("OrderModelProxy: lastBillGuid", "OrderModelProxy", orders, "onlyBilledNotWithdrawn=true", "o2",
           "{'bill_guid':''}", "");
    addRow("OrderModelProxy: lastBillCredit", "OrderModelProxy", orders, "onlyBilledNotWithdrawn=true", "o3",
           "{'bill_crediting':false}", "o3 o2");
    addRow("OrderModelProxy: clientFirstname", "OrderModelProxy", orders, "filter=jeanne", "o4",
           "{'parentinfo_firstname':'Jeanne'}", "o4 basket");
    addRow("OrderModelProxy: clientLastname", "OrderModelProxy", orders, "filter=dup", "o2",
           "{'parentinfo_lastname':'Dupuis'}", "o2 o1");
    addRow("OrderModelProxy: state", "OrderModelProxy", orders, "state=CANCELED", "o1",
           "{'order_canceled':'2024-01-04 10:00:00'}", "o3 o1");

    // su3 retitled comes first.
    addRow("SupplierModelProxy: socialReason, order", "SupplierModelProxy", suppliers, "", "su3",
           "{'supplier_social_res':'Abc'}", "su3 su2 su1");
    // Section Z holds su3; su2 retitled with an accented Z name joins before it, the accent
    // ignored.
    addRow("SupplierModelProxy: socialReason, section", "SupplierModelProxy", suppliers, "section=Z", "su2",
           "{'supplier_social_res':'Zèbre'}", "su2 su3");

    // pr3 retitled comes first.
    addRow("ProductModelProxy: title", "ProductModelProxy", products, "", "pr3", "{'product_title':'Aliment'}",
           "pr3 pr2 pr1");
    // sup2 holds pr2; pr1 moved there joins after it by title.
    addRow("ProductModelProxy: supplier", "ProductModelProxy", products, "supplier=sup2", "pr1",
           "{'product_supplier':'sup2'}", "pr2 pr1");
    // onSaleOnly shows pr1, pr3; pr2 made available joins first by title.
    addRow("ProductModelProxy: available", "ProductModelProxy", products, "onSaleOnly=true", "pr2",
           "{'product_available':true}", "pr2 pr1 pr3");
    // The strict category cat1 holds pr1 and pr3; pr1 moved to cat2 leaves pr3.
    addRow("ProductModelProxy: category", "ProductModelProxy", products, "strictMode=true;category=cat1", "pr1",
           "{'product_category':'cat2'}", "pr3");

    // onlySellable needs stock that is on sale and available: emptying s1 leaves s2.
    addRow("StockModelProxy: available", "StockModelProxy", stocks, "onlySellable=true", "s1", "{'stock_available':0}",
           "s2");
    // s3 put on sale joins, and the three show by expiry: s2, s3, s1.
    addRow("StockModelProxy: selling", "StockModelProxy", stocks, "onlySellable=true", "s3", "{'stock_selling':true}",
           "s2 s3 s1");
    // s1, now expiring first, passes s2.
    addRow("StockModelProxy: expiry", "StockModelProxy", stocks, "onlySellable=true", "s1",
           "{'stock_expiry':'2024-06-01'}", "s1 s2");
    // With no settings the rows show by receipt, latest first; s1 given the latest receipt goes
    // before s3 and s2.
    addRow("StockModelProxy: receipt", "StockModelProxy", stocks, "", "s1", "{'stock_receipt':'2024-12-01'}",
           "s1 s3 s2");
    addRow("StockModelProxy: productGuid", "StockModelProxy", stocks, "productGuid=pB", "s1", "{'stock_product':'pB'}",
           "s3 s1");

    // Nested categories are left out: c3 un-nested joins c2 and c1, all by title with case
    // ignored.
    addRow("CategoryModelProxy: nested", "CategoryModelProxy", categories, "", "c3", "{'cat_nested':''}", "c2 c1 c3");
    // c1 retitled comes first; c3, still nested, stays out.
    addRow("CategoryModelProxy: title", "CategoryModelProxy", categories, "", "c1", "{'cat_title':'Accessoires'}",
           "c1 c2");

    // s1 made unavailable leaves s3.
    addRow("ServiceModelProxy: available", "ServiceModelProxy", services, "onlyAvailable=true", "s1",
           "{'service_available':false}", "s3");
    // Category 1 holds s1 only; s2 moved into s1's category joins after it by title.
    addRow("ServiceModelProxy: category", "ServiceModelProxy", services, "category=1", "s2",
           "{'service_category':'WALK'}", "s1 s2");
    // s2 retitled comes first; the rest follow by title, s3 then s1.
    addRow("ServiceModelProxy: title", "ServiceModelProxy", services, "", "s2", "{'service_title':'Accueil'}",
           "s2 s3 s1");

    // Service s2 holds p2; p1 moved there joins first by its title.
    addRow("ServicePackModelProxy: serviceGuid", "ServicePackModelProxy", servicePacks, "service=s2", "p1",
           "{'servpack_service':'s2'}", "p1 p2");
    // Rows show by service title, then by quantity ascending, so p3 comes before p1 in their tie;
    // p2 retitled comes first.
    addRow("ServicePackModelProxy: serviceTitle", "ServicePackModelProxy", servicePacks, "", "p2",
           "{'service_title':'Balade'}", "p2 p3 p1");
    // p1's quantity of 1 now passes p3.
    addRow("ServicePackModelProxy: quantity", "ServicePackModelProxy", servicePacks, "", "p1",
           "{'servpack_quantity':1}", "p1 p3 p2");

    addRow("ServiceExtraScheduleModelProxy: firstDay", "ServiceExtraScheduleModelProxy", serviceExtraSchedules, "", "x2",
           "{'servextrasched_first_day':'2024-01-05'}", "x0 x2 x1");
    addRow("ServiceExtraScheduleModelProxy: title", "ServiceExtraScheduleModelProxy", serviceExtraSchedules,
           "filter=noel", "x1", "{'servextrasched_title':'Noël'}", "x1 x2");

    addRow("VisitCategoryModelProxy: title", "VisitCategoryModelProxy", visitCategories, "", "v1",
           "{'visitcat_title':'Accueil'}", "v1 v2 v3 v4");
    addRow("VisitCategoryModelProxy: acceptDog", "VisitCategoryModelProxy", visitCategories, "petType=0", "v1",
           "{'visitcat_accept_dog':false}", "v2");
    addRow("VisitCategoryModelProxy: acceptCat", "VisitCategoryModelProxy", visitCategories, "petType=1", "v4",
           "{'visitcat_accept_cat':true}", "v2 v4");
    addRow("VisitCategoryModelProxy: acceptHorse", "VisitCategoryModelProxy", visitCategories, "petType=2", "v3",
           "{'visitcat_accept_horse':false}", "");
    addRow("VisitCategoryModelProxy: acceptOther", "VisitCategoryModelProxy", visitCategories, "petType=3", "v1",
           "{'visitcat_accept_other':true}", "v4 v1");

    addRow("VisitPackModelProxy: visitCategoryGuid", "VisitPackModelProxy", visitPacks, "visitCategoryGuid=vz", "a2",
           "{'visitpack_visitcat':'vz'}", "a2 z5");
    addRow("VisitPackModelProxy: visitCategoryTitle", "VisitPackModelProxy", visitPacks, "", "z5",
           "{'visitcat_title':'Abri'}", "z5 a2 a10");
    addRow("VisitPackModelProxy: quantity", "VisitPackModelProxy", visitPacks, "", "a2", "{'visitpack_quantity':20}",
           "a10 a2 z5");

    addRow("VisitServiceModelProxy: visitCategoryGuid", "VisitServiceModelProxy", visitServices, "visitCategoryGuid=va",
           "w2", "{'visitserv_visitcat':'va'}", "w3 w2 w1");
    addRow("VisitServiceModelProxy: serviceTitle", "VisitServiceModelProxy", visitServices, "", "w1",
           "{'service_title':'Abreuvoir'}", "w1 w3 w2");

    addRow("ParentServicePackModelProxy: remainQty", "ParentServicePackModelProxy", parentServicePacks,
           "onlyValid=true", "ps2", "{'parentservpack_remain_qty':2}", "ps2 ps1");
    addRow("ParentServicePackModelProxy: serviceTitle", "ParentServicePackModelProxy", parentServicePacks,
           "filter=repas", "ps1", "{'service_title':'Repas du soir'}", "ps2 ps3 ps1");
    addRow("ParentServicePackModelProxy: parentGuid", "ParentServicePackModelProxy", parentServicePacks,
           "clientGuid=c2", "ps3", "{'parentservpack_parent':'c2'}", "ps2 ps3");
    addRow("ParentServicePackModelProxy: payDone", "ParentServicePackModelProxy", parentServicePacks, "", "ps1",
           "{'parentservpack_pay_done':'2024-06-01 10:00:00'}", "ps1 ps2 ps3");

    addRow("ParentVisitPackModelProxy: remainQty", "ParentVisitPackModelProxy", parentVisitPacks, "onlyValid=true",
           "pv2", "{'parentvisitpack_remain_qty':2}", "pv2 pv3 pv1");
    addRow("ParentVisitPackModelProxy: visitCategoryTitle", "ParentVisitPackModelProxy", parentVisitPacks,
           "filter=chats", "pv1", "{'visitcat_title':'Chats et chiens'}", "pv2 pv3 pv1 pv4");
    addRow("ParentVisitPackModelProxy: parentGuid", "ParentVisitPackModelProxy", parentVisitPacks, "clientGuid=c2",
           "pv3", "{'parentvisitpack_parent':'c2'}", "pv2 pv3");
    addRow("ParentVisitPackModelProxy: payDone", "ParentVisitPackModelProxy", parentVisitPacks, "", "pv1",
           "{'parentvisitpack_pay_done':'2024-06-01 10:00:00'}", "pv1 pv2 pv3 pv4");

    addRow("ContractModelProxy: deleted", "ContractModelProxy", contracts, "", "k2", "{'contract_deleted':true}",
           "k6 k5 k3 k1");
    addRow("ContractModelProxy: number", "ContractModelProxy", contracts, "", "k1", "{'contract_number':9}",
           "k1 k6 k5 k3 k2");
    addRow("ContractModelProxy: canceled", "ContractModelProxy", contracts, "onlyValid=true", "k1",
           "{'contract_canceled':'2024-01-05 10:00:00'}", "k6 k5 k2");
    addRow("ContractModelProxy: lastBillGuid", "ContractModelProxy", contracts, "onlyUnbilled=true", "k2",
           "{'bill_guid':''}", "k6 k5 k2 k1");
    addRow("ContractModelProxy: lastBillCredit", "ContractModelProxy", contracts, "onlyUnbilled=true", "k1",
           "{'bill_crediting':false}", "k6 k5");
    addRow("ContractModelProxy: totalPrice", "ContractModelProxy", contracts, "onlyUnbilled=true", "k1",
           "{'contract_total_price':0}", "k6 k5");
    addRow("ContractModelProxy: remainPrice", "ContractModelProxy", contracts, "onlyUnpaid=true", "k1",
           "{'contract_remain_price':0}", "k5");
    addRow("ContractModelProxy: validated", "ContractModelProxy", contracts, "onlyUnpaid=true", "k2",
           "{'contract_validated':'2024-01-02 10:00:00'}", "k5 k2 k1");
    addRow("ContractModelProxy: parentGuid", "ContractModelProxy", contracts, "clientGuid=c2", "k1",
           "{'contract_parent':'c2'}", "k2 k1");
    addRow("ContractModelProxy: parentFirstname", "ContractModelProxy", contracts, "filter=jeanne", "k1",
           "{'parentinfo_firstname':'Marie'}", "k3");
    addRow("ContractModelProxy: parentLastname", "ContractModelProxy", contracts, "filter=martin", "k3",
           "{'parentinfo_lastname':'Martin'}", "k6 k3 k2");
    addRow("ContractModelProxy: state", "ContractModelProxy", contracts, "state=CANCELED", "k2",
           "{'contract_canceled':'2024-01-05 10:00:00'}", "k3 k2");
    addRow("ContractModelProxy: signState", "ContractModelProxy", contracts, "signState=SIGNED", "k1",
           "{'contract_signed':'2024-01-03 10:00:00'}", "k5 k1");

    addRow("TrainingContractModelProxy: deleted", "TrainingContractModelProxy", trainingContracts, "module=3", "t2",
           "{'tc_deleted':true}", "t3 t1");
    addRow("TrainingContractModelProxy: module", "TrainingContractModelProxy", trainingContracts, "module=3", "t2",
           "{'tc_module':'GROOMER'}", "t3 t1");
    addRow("TrainingContractModelProxy: number", "TrainingContractModelProxy", trainingContracts, "module=3", "t1",
           "{'tc_number':9}", "t1 t3 t2");
    addRow("TrainingContractModelProxy: canceled", "TrainingContractModelProxy", trainingContracts,
           "module=3;onlyValid=true", "t1", "{'tc_canceled':'2024-01-05 10:00:00'}", "t2");
    addRow("TrainingContractModelProxy: lastBillGuid", "TrainingContractModelProxy", trainingContracts,
           "module=3;onlyUnbilled=true", "t2", "{'bill_guid':''}", "t2 t1");
    addRow("TrainingContractModelProxy: lastBillCredit", "TrainingContractModelProxy", trainingContracts,
           "module=3;onlyUnbilled=true", "t1", "{'bill_crediting':false}", "");
    addRow("TrainingContractModelProxy: totalPrice", "TrainingContractModelProxy", trainingContracts,
           "module=3;onlyUnbilled=true", "t1", "{'tc_total_price':0}", "");
    addRow("TrainingContractModelProxy: remainPrice", "TrainingContractModelProxy", trainingContracts,
           "module=3;onlyUnpaid=true", "t1", "{'tc_remain_price':0}", "");
    addRow("TrainingContractModelProxy: validated", "TrainingContractModelProxy", trainingContracts,
           "module=3;onlyUnpaid=true", "t2", "{'tc_validated':'2024-01-02 10:00:00'}", "t2 t1");
    addRow("TrainingContractModelProxy: parentGuid", "TrainingContractModelProxy", trainingContracts,
           "module=3;clientGuid=c2", "t1", "{'tc_parent':'c2'}", "t2 t1");
    addRow("TrainingContractModelProxy: parentFirstname", "TrainingContractModelProxy", trainingContracts,
           "module=3;filter=jeanne", "t1", "{'parentinfo_firstname':'Marie'}", "");
    addRow("TrainingContractModelProxy: parentLastname", "TrainingContractModelProxy", trainingContracts,
           "module=3;filter=martin", "t3", "{'parentinfo_lastname':'Martin'}", "t3 t2");
    addRow("TrainingContractModelProxy: state", "TrainingContractModelProxy", trainingContracts,
           "module=3;state=CANCELED", "t2", "{'tc_canceled':'2024-01-05 10:00:00'}", "t3 t2");
    addRow("TrainingContractModelProxy: signState", "TrainingContractModelProxy", trainingContracts,
           "module=3;signState=SIGNED", "t1", "{'tc_signed':'2024-01-03 10:00:00'}", "t1");

    // A row without a key shows as an empty key, hence the leading blank: the keyless row sorts
    // before pb. pc moved out of m1 leaves the two of them.
    addRow("TrainingContractParticipantModelProxy: participantMeetingGuid, leaves", "TrainingContractParticipantModelProxy",
           participants, "trainingContractMeetingGuid=m1", "pc", "{'tcmp_trainingcontractmeeting':'m2'}", " pb");
    // m2 holds pa; pc moved in joins after it.
    addRow("TrainingContractParticipantModelProxy: participantMeetingGuid, joins", "TrainingContractParticipantModelProxy",
           participants, "trainingContractMeetingGuid=m2", "pc", "{'tcmp_trainingcontractmeeting':'m2'}", "pa pc");
    // The keyless row reached as '#3' and keyed pz moves last.
    addRow("TrainingContractParticipantModelProxy: guid", "TrainingContractParticipantModelProxy", participants,
           "trainingContractMeetingGuid=m1", "#3", "{'tcmp_guid':'pz'}", "pb pc pz");

    // Module 3 keeps the trainer meetings a, b, c, by date then start time; e made a trainer
    // meeting, with no time, comes first on its day.
    addRow("MeetingModelProxy: module", "MeetingModelProxy", meetings, "module=3", "e", "{'meeting_module':'TRAINER'}",
           "e a b c");
    // Cancelling a leaves b, c.
    addRow("MeetingModelProxy: canceled", "MeetingModelProxy", meetings, "module=3;onlyValid=true", "a",
           "{'meeting_canceled':'2024-06-01 10:00:00'}", "b c");
    // u2 runs c; a moved to u2 joins first by date.
    addRow("MeetingModelProxy: trainerGuid", "MeetingModelProxy", meetings, "module=3;who=u2", "a",
           "{'meeting_trainer':'u2'}", "a c");
    // c moved to an earlier date comes first.
    addRow("MeetingModelProxy: date", "MeetingModelProxy", meetings, "module=3", "c", "{'meeting_date':'2024-06-01'}",
           "c a b");
    // tr2 holds b; c moved to it joins after b by date.
    addRow("MeetingModelProxy: trainingGuid", "MeetingModelProxy", meetings, "module=3;what=tr2", "c",
           "{'meeting_training':'tr2'}", "b c");
    // The search finds a and c; b retitled to contain the filter joins, in date order.
    addRow("MeetingModelProxy: trainingTitle", "MeetingModelProxy", meetings, "module=3;filter=agility", "b",
           "{'meeting_title':'Agility 2'}", "a b c");
    // b starting at 08:00 passes a.
    addRow("MeetingModelProxy: timeBegin", "MeetingModelProxy", meetings, "module=3", "b",
           "{'meeting_start_time':'08:00'}", "b a c");

    addRow("ParentTrainingPackModelProxy: deleted", "ParentTrainingPackModelProxy", parentTrainingPacks, "module=3",
           "k3", "{'ptp_deleted':true}", "k2 k1");
    addRow("ParentTrainingPackModelProxy: packModule", "ParentTrainingPackModelProxy", parentTrainingPacks, "module=3",
           "k1", "{'ptp_trainingpack_module':'GROOMER'}", "k2 k3");
    addRow("ParentTrainingPackModelProxy: parentGuid", "ParentTrainingPackModelProxy", parentTrainingPacks,
           "module=3;clientGuid=c2", "k1", "{'ptp_parent':'c2'}", "k2 k1");
    addRow("ParentTrainingPackModelProxy: remainPrice", "ParentTrainingPackModelProxy", parentTrainingPacks,
           "module=3;onlyUnpaid=true", "k1", "{'ptp_remain_price':0}", "k3");
    addRow("ParentTrainingPackModelProxy: packTitle", "ParentTrainingPackModelProxy", parentTrainingPacks,
           "module=3;filter=agility", "k3", "{'ptp_trainingpack_title':'Agility+'}", "k2 k3");
    addRow("ParentTrainingPackModelProxy: parentLastname", "ParentTrainingPackModelProxy", parentTrainingPacks,
           "module=3;filter=dupont", "k3", "{'parentinfo_lastname':'Dupont'}", "k3 k1");
    addRow("ParentTrainingPackModelProxy: parentFirstname", "ParentTrainingPackModelProxy", parentTrainingPacks,
           "module=3;filter=martin", "k1", "{'parentinfo_firstname':'Martine'}", "k2 k1");
    addRow("ParentTrainingPackModelProxy: canceled", "ParentTrainingPackModelProxy", parentTrainingPacks,
           "module=3;hideCanceled=true", "k3", "{'ptp_canceled':'2024-03-02 10:00:00'}", "k1");
    addRow("ParentTrainingPackModelProxy: expirationDate", "ParentTrainingPackModelProxy", parentTrainingPacks,
           "module=3;matchExpired=1;now=2024-01-01", "k3", "{'ptp_expires':'2023-01-01'}", "k2 k3 k1");
    addRow("ParentTrainingPackModelProxy: requested", "ParentTrainingPackModelProxy", parentTrainingPacks, "module=3",
           "k1", "{'ptp_requested':'2024-12-01 10:00:00'}", "k1 k2 k3");
    addRow("ParentTrainingPackModelProxy: a training's remainQuantity", "ParentTrainingPackModelProxy",
           parentTrainingPacks, "module=3;matchEmpty=1", "k1/x2", "{'ptpt_remain_qty':0}", "k2 k3 k1");

    // onlyOApp keeps zu and ev, ag being internal; zu made internal leaves ev.
    addRow("TrainingModelProxy: internal", "TrainingModelProxy", trainings, "module=3;onlyOApp=true", "zu",
           "{'training_internal':true}", "ev");
    // ev moved to another module leaves ag, zu by title.
    addRow("TrainingModelProxy: module", "TrainingModelProxy", trainings, "module=3", "ev",
           "{'training_module':'GROOMER'}", "ag zu");
    // Type 1 holds ev; zu switched to cats joins after it.
    addRow("TrainingModelProxy: petType", "TrainingModelProxy", trainings, "module=3;petType=1", "zu",
           "{'training_pet_type':'CAT'}", "ev zu");
    // zu retitled moves from last to first.
    addRow("TrainingModelProxy: title", "TrainingModelProxy", trainings, "module=3", "zu",
           "{'training_title':'Accueil'}", "zu ag ev");

    addRow("TrainingDiscountModelProxy: trainingGuid", "TrainingDiscountModelProxy", trainingDiscounts,
           "trainingGuid=ag", "dz", "{'td_training':'ag'}", "d2 dz d5");
    addRow("TrainingDiscountModelProxy: participantsCount", "TrainingDiscountModelProxy", trainingDiscounts,
           "trainingGuid=ag", "d5", "{'td_participant_count':1}", "d5 d2");

    // Module 3 shows pa, pe, pz by title; pa moved out leaves pe, pz.
    addRow("TrainingPackModelProxy: module", "TrainingPackModelProxy", trainingPacks, "module=3", "pa",
           "{'tp_module':'GROOMER'}", "pe pz");
    // pz retitled comes first.
    addRow("TrainingPackModelProxy: title", "TrainingPackModelProxy", trainingPacks, "module=3", "pz",
           "{'tp_title':'Accueil'}", "pz pa pe");
    // The filter looks into each pack's sub-list, where pz holds zu through i1. pa's item i3,
    // reached as 'pa/i3' and reloaded to zu, brings pa in, first by title.
    addRow("TrainingPackModelProxy: a training's trainingGuid", "TrainingPackModelProxy", trainingPacks,
           "module=3;trainingGuid=zu", "pa/i3", "{'tpt_training':'zu'}", "pa pz");

    addRow("TrainingOptionModelProxy: module", "TrainingOptionModelProxy", trainingOptions, "module=3", "og",
           "{'to_module':'TRAINER'}", "oa ob og");
    addRow("TrainingOptionModelProxy: title", "TrainingOptionModelProxy", trainingOptions, "module=3", "oa",
           "{'to_title':'Zèle'}", "ob oa");

    // On the filter day i2 shows before i1: its estimated 08:00 is used rather than its requested
    // 11:00. Moved to 10:00, it falls after i1's 09:00.
    addRow("SitterTourPlanModelProxy: interEstimatedBeginTime", "SitterTourPlanModelProxy", tourVisits,
           "interDate=2024-06-10", "i2", "{'inter_estimated_begin_time':'10:00'}", "i1 i2");
    // i1's requested time of 07:00 passes i2's 08:00.
    addRow("SitterTourPlanModelProxy: interRequestedBeginTime", "SitterTourPlanModelProxy", tourVisits,
           "interDate=2024-06-10", "i1", "{'inter_requested_begin_time':'07:00'}", "i1 i2");
    // i3 moved to the day, at 10:00, comes after both.
    addRow("SitterTourPlanModelProxy: interDate", "SitterTourPlanModelProxy", tourVisits, "interDate=2024-06-10", "i3",
           "{'inter_date':'2024-06-10'}", "i2 i1 i3");
    // unassigned shows rows without a sitter: none at first, then i1 once its sitter is cleared.
    addRow("SitterTourPlanModelProxy: sitterGuid", "SitterTourPlanModelProxy", tourVisits, "unassigned=true", "i1",
           "{'inter_sitter':''}", "i1");
    // The accent-free search finds i3's first name; i1 given the same name joins first by date.
    addRow("SitterTourPlanModelProxy: clientFirstname", "SitterTourPlanModelProxy", tourVisits, "filter=zoe", "i1",
           "{'parentinfo_firstname':'Zoé'}", "i1 i3");
    // i2 given i1's last name joins, before it by time.
    addRow("SitterTourPlanModelProxy: clientLastname", "SitterTourPlanModelProxy", tourVisits, "filter=dupont", "i2",
           "{'parentinfo_lastname':'Dupont'}", "i2 i1");

    // No module filter applies here: e shows with a and b in the period, and c moved into it comes
    // last.
    addRow("TrainerBasketMeetingModelProxy: date, period", "TrainerBasketMeetingModelProxy", meetings,
           "filterDateBegin=2024-06-10;filterDateEnd=2024-06-11", "c", "{'meeting_date':'2024-06-11'}", "e a b c");
    // Only incoming meetings show, c at first; b moved later joins after it.
    addRow("TrainerBasketMeetingModelProxy: date, incoming", "TrainerBasketMeetingModelProxy", meetings,
           "currentDate=2024-06-11;onlyIncoming=true", "b", "{'meeting_date':'2024-06-13'}", "c b");
    // Rows show by date, then time, with the untimed e first on its day: e, a, b, c. c moved
    // earlier comes first.
    addRow("TrainerBasketMeetingModelProxy: date, order", "TrainerBasketMeetingModelProxy", meetings, "", "c",
           "{'meeting_date':'2024-06-01'}", "c e a b");
    // a starting at 15:00 falls after b's 14:00.
    addRow("TrainerBasketMeetingModelProxy: timeBegin", "TrainerBasketMeetingModelProxy", meetings, "", "a",
           "{'meeting_start_time':'15:00'}", "e b a c");

    // u1's meetings of the day are e, a, b; a moved to another day leaves e, b.
    addRow("TrainerPlanningSessionsModelProxy: date", "TrainerPlanningSessionsModelProxy", meetings,
           "filterDate=2024-06-10;trainerGuid=u1", "a", "{'meeting_date':'2024-06-12'}", "e b");
    // b handed to u2 leaves e, a.
    addRow("TrainerPlanningSessionsModelProxy: trainerGuid", "TrainerPlanningSessionsModelProxy", meetings,
           "filterDate=2024-06-10;trainerGuid=u1", "b", "{'meeting_trainer':'u2'}", "e a");
    // b starting at 08:00 passes a.
    addRow("TrainerPlanningSessionsModelProxy: timeBegin", "TrainerPlanningSessionsModelProxy", meetings,
           "filterDate=2024-06-10;trainerGuid=u1", "b", "{'meeting_start_time':'08:00'}", "e b a");

    // On the agenda day, timed events show by start time, the longer first at one start, then by
    // linked number: e3, e2, e4, e1. e5, moved from the shop to the hotel, joins first at 07:00.
    addRow("AgendaModelProxy: eventModule", "AgendaModelProxy", events, agendaDay, "e5", "{'event_module':'HOTEL'}",
           "e5 e3 e2 e4 e1");
    // e6 moved to the day ties e1 and e4 on both times and falls after them by its number 5.
    addRow("AgendaModelProxy: eventDate", "AgendaModelProxy", events, agendaDay, "e6",
           "{'event_date':'2024-05-10'}", "e3 e2 e4 e1 e6");
    // e1 starting at 07:30 comes first.
    addRow("AgendaModelProxy: eventTimeBegin, order", "AgendaModelProxy", events, agendaDay, "e1",
           "{'event_time_begin':'07:30'}", "e1 e3 e2 e4");
    // An event without a start time is left out of the agenda.
    addRow("AgendaModelProxy: eventTimeBegin, untimed", "AgendaModelProxy", events, agendaDay, "e3",
           "{'event_time_begin':null}", "e2 e4 e1");
    // e4 ending at 12:00 becomes the longest event at 09:00.
    addRow("AgendaModelProxy: eventTimeEnd, order", "AgendaModelProxy", events, agendaDay, "e4",
           "{'event_time_end':'12:00'}", "e3 e4 e2 e1");
    // An event without an end time is left out too.
    addRow("AgendaModelProxy: eventTimeEnd, untimed", "AgendaModelProxy", events, agendaDay, "e2",
           "{'event_time_end':null}", "e3 e4 e1");
    // Task-list mode for u2 shows u2's events, e2 and e4; e7, untimed and now assigned to u2,
    // joins first.
    addRow("AgendaModelProxy: assigneeGuid", "AgendaModelProxy", events,
           "eventDate=2024-05-10;loggedUserUsingHotel=true;loggedUserUsingSitter=true;tasklistMode=true;"
           "assigneeGuid=u2", "e7", "{'event_assignee_guid':'u2'}", "e7 e2 e4");
    // e1 numbered 1 ties e2 on number; the longer e2 stays first at 09:00, and e1 passes e4's 2.
    addRow("AgendaModelProxy: linkedNumber", "AgendaModelProxy", events, agendaDay, "e1",
           "{'event_linked_number':1}", "e3 e2 e1 e4");
}

// The columns are the index given to basket.task, the change as changeTask reads it, and the tasks
// expected as shownTasks writes them.
void TestProxyReloads::changedTaskIsPlacedAgain_data()
{
    QTest::addColumn<int>("task");
    QTest::addColumn<QString>("change");
    QTest::addColumn<QString>("expected");

    // Shown before each change: "t6 t2 t7 t1 t4".
    QTest::newRow("SitterBasketFilter: tourDate") << 4 << "tourDate=2024-06-10" << "t5 t6 t2 t7 t1 t4";
    QTest::newRow("SitterBasketFilter: timeBegin") << 1 << "timeBegin=07:00" << "t6 t7 t1 t4";
    QTest::newRow("SitterBasketFilter: timeEnd") << 2 << "timeEnd=09:00" << "t3 t6 t2 t7 t1 t4";
    QTest::newRow("SitterBasketFilter: routine") << 3 << "routine=Abri" << "t4 t6 t2 t7 t1";
    QTest::newRow("SitterBasketFilter: routine, dropped") << 5 << "routine=" << "t2 t7 t1 t4 t6";
    QTest::newRow("SitterBasketFilter: the routine's title") << 1 << "title=Abri" << "t2 t6 t7 t1 t4";
}

void TestProxyReloads::changedTaskIsPlacedAgain()
{
    QFETCH(int, task);
    QFETCH(QString, change);
    QFETCH(QString, expected);

    // A fresh basket per row, filled, with the filter set to one slot before attaching.
    SitterBasketTasks::Basket basket;
    SitterBasketTasks::fill(basket);
    SitterBasketFilter filter;
    ProxyTests::applySettings(&filter, QString::fromLatin1(taskSlot));
    ProxyTests::attach(filter, &basket.tasks);
    const QString before = SitterBasketTasks::shownTasks(filter);
    // The change must really write something.
    QVERIFY(changeTask(basket, basket.task(task), change));
    // The change must move a row, or agreeing with invalidate() would prove nothing.
    QVERIFY2(before != expected, qPrintable(QStringLiteral("the change moves nothing: ") + before));
    // Tasks are named by shownTasks rather than by keys.
    checkSameAsInvalidated(filter, expected, SitterBasketTasks::shownTasks);
}

// Builds the attached fixture, notes what it shows and reloads the target row in place. The reload
// must then have changed the result, and the proxy must match a fresh invalidate().
void TestProxyReloads::reloadedRowIsPlacedAgain()
{
    QFETCH(QString, proxy);
    QFETCH(QByteArray, rows);
    QFETCH(QString, settings);
    QFETCH(QString, target);
    QFETCH(QByteArray, reload);
    QFETCH(QString, expected);

    Fixture fixture = attachedFixture(proxy, rows, settings);
    // Captured only to prove that the case moves something.
    const QString before = shownKeys(*fixture.proxy);
    AbstractModeldata *row = rowAt(fixture.list.get(), target);
    QVERIFY(row);
    // The reload goes into the list's own row object, with no new row created.
    row->updateFromJson(ProxyTests::parseJson(reload.constData()).object(), false);
    QVERIFY2(before != expected, qPrintable(QStringLiteral("the reload changes nothing: ") + before));
    checkSameAsInvalidated(*fixture.proxy, expected);
}

// Further columns: the name of the row's wrapper property, the text written to newValue, the keys
// expected after that edit, the JSON applied afterwards and the keys expected then. Last comes a
// flag: whether the JSON is the answer to the row's creation.
void TestProxyReloads::editedValueIsFollowed_data()
{
    QTest::addColumn<QString>("proxy");
    QTest::addColumn<QByteArray>("rows");
    QTest::addColumn<QString>("settings");
    QTest::addColumn<QString>("target");
    QTest::addColumn<QByteArray>("column");
    QTest::addColumn<QString>("edit");
    QTest::addColumn<QString>("edited");
    QTest::addColumn<QByteArray>("reload");
    QTest::addColumn<QString>("reloaded");
    QTest::addColumn<bool>("creationReply");

    // creationReply defaults to false, a plain reload.
    const auto add = [](const char *name, const char *proxy, const char *rows, const char *settings,
                        const char *target, const char *column, const char *edit, const char *edited,
                        const char *reload, const char *reloaded, bool creationReply = false) {
        QTest::newRow(name) << QString::fromLatin1(proxy) << QByteArray(rows) << QString::fromLatin1(settings)
                            << QString::fromLatin1(target) << QByteArray(column) << QString::fromUtf8(edit)
                            << QString::fromLatin1(edited) << QByteArray(reload) << QString::fromLatin1(reloaded)
                            << creationReply;
    };
    // A weight typed in the form places the fee at once; the server's answer places it again.
    add("FeeModelProxy: weight", "FeeModelProxy", fees, "", "f2", "weight", "1", "f2 f3 f1", "{'fee_weight':5}",
        "f3 f2 f1");
    // d5 edited to 1 moves first at once; the reload to 4 places it last.
    add("DiscountModelProxy: count", "DiscountModelProxy", discounts, "", "d5", "count", "1", "d5 d2 d3",
        "{'discount_number':4}", "d2 d3 d5");
    // rc2's edited start moves it first; the reloaded start places it between rc1 and rc3.
    add("CalendarRoomModelProxy: start", "CalendarRoomModelProxy", roomClosings, "", "rc2", "start", "2023-12-01",
        "rc2 rc1 rc3", "{'roomcal_start':'2024-01-15'}", "rc1 rc2 rc3");
    add("CalendarClassModelProxy: start", "CalendarClassModelProxy", classClosings, "", "cc2", "start", "2023-01-01",
        "cc2 cc1 cc3", "{'classcal_start':'2024-02-01'}", "cc1 cc2 cc3");
    add("ExtraScheduleModelProxy: dateBegin", "ExtraScheduleModelProxy", extraSchedules, "", "x2", "dateBegin",
        "2024-01-01", "x0 x2 x1", "{'extrasched_first_day':'2024-04-01'}", "x0 x1 x2");
    add("ServiceExtraScheduleModelProxy: firstDay", "ServiceExtraScheduleModelProxy", serviceExtraSchedules, "", "x2",
        "firstDay", "2024-01-05", "x0 x2 x1", "{'servextrasched_first_day':'2024-08-01'}", "x0 x1 x2");
    add("ResaOptModelProxy: optTitle", "ResaOptModelProxy", resaOptions, "", "o1", "optTitle", "Zen", "o1 o3 o2",
        "{'resaopt_title':'Autre'}", "o3 o2 o1");
    // A participant moved to another meeting leaves m1's list at once; reloaded into m2 it stays
    // out of it.
    add("TrainingContractParticipantModelProxy: participantMeetingGuid", "TrainingContractParticipantModelProxy",
        participants, "trainingContractMeetingGuid=m1", "pc", "participantMeetingGuid", "m2", " pb",
        "{'tcmp_trainingcontractmeeting':'m2'}", " pb");
    // In m2's list the edit brings pc in at once; the reload back to m1 takes it out again, so the
    // reload prevails over the edit.
    add("TrainingContractParticipantModelProxy: participantMeetingGuid, other meeting",
        "TrainingContractParticipantModelProxy", participants, "trainingContractMeetingGuid=m2", "pc",
        "participantMeetingGuid", "m2", "pa pc", "{'tcmp_trainingcontractmeeting':'m1'}", "pa");
    // A participant not saved yet: the server's answer to its creation keys it and keeps what was
    // typed; a plain keyed row over it is another record, which names no meeting.
    add("TrainingContractParticipantModelProxy: guid, creation's reply", "TrainingContractParticipantModelProxy",
        participants, "trainingContractMeetingGuid=m1", "#3", "guid", "pz", "pb pc pz", "{'tcmp_guid':'pa0'}",
        "pa0 pb pc", true);
    // The same edit as the row above, with pz shown last; here the JSON goes through
    // updateFromJson instead, and the row leaves m1's list, pb and pc remaining.
    add("TrainingContractParticipantModelProxy: guid, another record", "TrainingContractParticipantModelProxy",
        participants, "trainingContractMeetingGuid=m1", "#3", "guid", "pz", "pb pc pz", "{'tcmp_guid':'pa0'}",
        "pb pc");
}

// An edit written through QML, then a reload: after each, the proxy shows what a fresh
// invalidate() shows.
void TestProxyReloads::editedValueIsFollowed()
{
    QFETCH(QString, proxy);
    QFETCH(QByteArray, rows);
    QFETCH(QString, settings);
    QFETCH(QString, target);
    QFETCH(QByteArray, column);
    QFETCH(QString, edit);
    QFETCH(QString, edited);
    QFETCH(QByteArray, reload);
    QFETCH(QString, reloaded);
    QFETCH(bool, creationReply);

    // Settings are applied and the list attached before the edit.
    Fixture fixture = attachedFixture(proxy, rows, settings);
    AbstractModeldata *row = rowAt(fixture.list.get(), target);
    QVERIFY(row);
    // column names a property of the row that holds its wrapper.
    auto *wrapper = row->property(column.constData()).value<WrapperDef *>();
    QVERIFY(wrapper);
    // Writes newValue the way a QML form does, through the property system.
    QVERIFY(wrapper->setProperty("newValue", edit));
    checkSameAsInvalidated(*fixture.proxy, edited);
    const QJsonObject answer = ProxyTests::parseJson(reload.constData()).object();
    // applyCreationReply receives the mark that markCreation returns and must report success.
    if (creationReply)
        QVERIFY(row->applyCreationReply(answer, row->markCreation()));
    else
        row->updateFromJson(answer, false);
    // After the reply or reload the proxy again matches a fresh invalidate().
    checkSameAsInvalidated(*fixture.proxy, reloaded);
}

// A box's edit of a column that a proxy reads as edited (typed, stepped or picked: one typing):
// the row stays where it was until the edit is committed (a load, the answer to the save, the
// form's "Annuler") or the box lets it go, and the rows placed meanwhile are placed around it
// consistently; a whole value the program writes is placed at once. Steps, ';'-separated: "type
// row column value" (the box's typing writes the value), "edit row column value" (the program
// writes it, no typing), "done row column" (the box lets the edit go: hidden or turned read-only),
// "load row json", "reset row" ("Annuler"), and "shows keys": the proxy shows those rows, as a
// fresh invalidate() does.
void TestProxyReloads::typedValueKeepsTheRowUntilTheTypingEnds_data()
{
    QTest::addColumn<QString>("proxy");
    QTest::addColumn<QByteArray>("rows");
    QTest::addColumn<QString>("settings");
    QTest::addColumn<QString>("script");

    const auto add = [](const char *name, const char *proxy, const char *rows, const char *settings,
                        const char *script) {
        QTest::newRow(name) << QString::fromLatin1(proxy) << QByteArray(rows) << QString::fromLatin1(settings)
                            << QString::fromUtf8(script);
    };
    // While f1 is typed, at 9 and again at 90, it keeps its place; done releases it to the place a
    // fresh sort gives.
    add("FeeModelProxy: typed weight", "FeeModelProxy", fees, "",
        "type f1 weight 9; shows f3 f1 f2; type f1 weight 90; shows f3 f1 f2; done f1 weight; shows f3 f2 f1");
    // Rows reloaded during the typing are placed around the held row; once done, f3 takes its own
    // place.
    add("FeeModelProxy: rows reloaded around the typed one", "FeeModelProxy", fees, "",
        "type f3 weight 25; load f1 {'fee_weight':3}; shows f1 f3 f2; load f2 {'fee_weight':5}; shows f1 f3 f2;"
        "done f3 weight; shows f1 f2 f3");
    // A load of the typed row ends the typing and places it; typing again then holds it at that
    // new place.
    add("FeeModelProxy: a load ends the typing", "FeeModelProxy", fees, "",
        "type f1 weight 90; load f1 {'fee_weight':1}; shows f1 f3 f2; type f1 weight 2; shows f1 f3 f2");
    // The answer to a save carries the typed value and places the row at once.
    add("FeeModelProxy: the answer to a save", "FeeModelProxy", fees, "",
        "type f1 weight 90; load f1 {'fee_weight':90}; shows f3 f2 f1");
    // reset ends the typing and drops the edit, so f1 goes back to the place of its loaded value.
    add("FeeModelProxy: Annuler", "FeeModelProxy", fees, "",
        "edit f1 weight 1; shows f1 f3 f2; type f1 weight 90; shows f1 f3 f2; reset f1; shows f3 f1 f2");
    // A value the program writes with no typing places the row at once.
    add("FeeModelProxy: weight written by the program", "FeeModelProxy", fees, "", "edit f1 weight 90; shows f3 f2 f1");
    // The same hold applies to a count, to a title typed letter by letter and to a date; done
    // releases each row.
    add("DiscountModelProxy: typed count", "DiscountModelProxy", discounts, "",
        "type d5 count 1; shows d2 d3 d5; done d5 count; shows d5 d2 d3");
    add("ResaOptModelProxy: typed title", "ResaOptModelProxy", resaOptions, "",
        "type o1 optTitle Z; shows o3 o2 o1; type o1 optTitle Zen; shows o3 o2 o1; done o1 optTitle; shows o1 o3 o2");
    add("ExtraScheduleModelProxy: first day written by the program", "ExtraScheduleModelProxy", extraSchedules, "",
        "edit x2 dateBegin 2024-01-01; shows x0 x2 x1");
    add("ExtraScheduleModelProxy: first day typed", "ExtraScheduleModelProxy", extraSchedules, "",
        "type x2 dateBegin 2024-01-01; shows x0 x1 x2; done x2 dateBegin; shows x0 x2 x1");
    add("ServiceExtraScheduleModelProxy: first day written by the program", "ServiceExtraScheduleModelProxy",
        serviceExtraSchedules, "", "edit x2 firstDay 2024-01-05; shows x0 x2 x1");
    add("CalendarRoomModelProxy: start written by the program", "CalendarRoomModelProxy", roomClosings, "",
        "edit rc2 start 2023-12-01; shows rc2 rc1 rc3");
    add("CalendarClassModelProxy: start typed", "CalendarClassModelProxy", classClosings, "",
        "type cc2 start 2023-01-01; shows cc1 cc3 cc2; done cc2 start; shows cc2 cc1 cc3");
    // The leading blank again stands for the keyless row.
    add("TrainingContractParticipantModelProxy: meeting written by the program", "TrainingContractParticipantModelProxy",
        participants, "trainingContractMeetingGuid=m1", "edit pc participantMeetingGuid m2; shows  pb");
    // While typing, pc stays in m1's list despite its new meeting; done takes it out.
    add("TrainingContractParticipantModelProxy: meeting typed", "TrainingContractParticipantModelProxy",
        participants, "trainingContractMeetingGuid=m1",
        "type pc participantMeetingGuid m2; shows  pb pc; done pc participantMeetingGuid; shows  pb");
}

void TestProxyReloads::typedValueKeepsTheRowUntilTheTypingEnds()
{
    QFETCH(QString, proxy);
    QFETCH(QByteArray, rows);
    QFETCH(QString, settings);
    QFETCH(QString, script);

    // One fixture serves the whole script, and each step acts on it in script order.
    Fixture fixture = attachedFixture(proxy, rows, settings);
    // Steps are split on ';', and the verb is the first word after trimming.
    for (const QString &step : script.split(QLatin1Char(';'))) {
        const QString verb = step.trimmed().section(QLatin1Char(' '), 0, 0);
        if (verb == QLatin1String("shows")) {
            // Keys are blank-separated; a row without a key shows as an empty key.
            checkSameAsInvalidated(*fixture.proxy, step.mid(step.indexOf(verb) + verb.size() + 1));
            continue;
        }
        // Words are split on single blanks, so a load's JSON must contain no blank.
        const QStringList words = step.trimmed().split(QLatin1Char(' '));
        AbstractModeldata *row = rowAt(fixture.list.get(), words.value(1));
        QVERIFY2(row, qPrintable(step));
        if (verb == QLatin1String("load")) {
            row->updateFromJson(ProxyTests::parseJson(words.value(2).toUtf8().constData()).object(), false);
        } else if (verb == QLatin1String("reset")) {
            // reset stands for the form's 'Annuler'.
            row->reset();
        } else {
            auto *column = row->property(words.value(2).toLatin1().constData()).value<WrapperDef *>();
            QVERIFY2(column, qPrintable(step));
            if (verb == QLatin1String("done")) {
                // done must report that it turned the typing off.
                QVERIFY(column->setTyping(false));
            } else {
                // type turns the typing on before writing; edit writes with it off.
                if (verb == QLatin1String("type"))
                    column->setTyping(true);
                // The value is written as text through the property system, as QML writes it.
                QVERIFY(column->setProperty("newValue", words.value(3)));
            }
        }
    }
}

// Setting the deletion mark from the form hides v2 at once, and clearing it brings v2 back between
// v3 and v1.
void TestProxyReloads::deletionMarkSetByTheFormHidesAtOnce()
{
    Fixture fixture = makeFixture(QStringLiteral("ContactsModelProxy"), contacts);
    ProxyTests::applySettings(fixture.proxy.get(), QStringLiteral("type=0"));
    ProxyTests::attach(*fixture.proxy, fixture.list.get());
    auto *vet = qobject_cast<AbstractModeldata *>(fixture.list->find(QStringLiteral("v2")));
    QVERIFY(vet->set_del(true));
    checkSameAsInvalidated(*fixture.proxy, QStringLiteral("v3 v1"));
    QVERIFY(vet->set_del(false));
    checkSameAsInvalidated(*fixture.proxy, QStringLiteral("v3 v2 v1"));
}

// One object shown in two rows of a list: a reload moves both.
void TestProxyReloads::rowListedTwiceIsFollowedInBothPlaces()
{
    ProxyTests::RowList<TagModeldata> list;
    list.load(tags);
    // The first row's object is appended again, so t1 shows twice.
    list.append(list.row(0));
    TagModelProxy proxy;
    ProxyTests::attach(proxy, &list);
    QCOMPARE(shownKeys(proxy), QStringLiteral("t3 t2 t1 t1"));
    // Reloading that one object moves both of its rows together to the front.
    list.row(0)->updateFromJson(QJsonObject{{"tag_label", "Abri"}}, false);
    checkSameAsInvalidated(proxy, QStringLiteral("t1 t1 t3 t2"));
}

// main is defined here, before the last two slots' bodies; it needs only the class declaration.
QTEST_GUILESS_MAIN(TestProxyReloads)
// Pets listed once, twice or three times, renamed one after another (each pet's names are its
// own, so that no two pets tie): after each rename the proxy shows what a fresh invalidate() shows.
// Rows of one pet placed again one at a time would each be placed among rows not placed yet.
void TestProxyReloads::rowsOfAnItemListedSeveralTimesMoveTogether_data()
{
    // Each row is a seed for the draw plus the settings; the same seed always gives the same run.
    QTest::addColumn<quint32>("seed");
    QTest::addColumn<QString>("settings");

    QTest::newRow("all pets") << 12345u << "";
    QTest::newRow("another draw") << 777u << "";
    QTest::newRow("dogs only") << 4242u << "type=0";
}

void TestProxyReloads::rowsOfAnItemListedSeveralTimesMoveTogether()
{
    QFETCH(quint32, seed);
    QFETCH(QString, settings);

    // A linear congruential generator on quint32 that wraps modulo 2^32. The low 8 bits, the least
    // random ones of such a generator, are shifted out before the modulo.
    const auto next = [&seed](int bound) {
        seed = seed * 1664525u + 1013904223u;
        return int((seed >> 8) % quint32(bound));
    };
    // Names are a random capital followed by the pet's index, so no two pets share a name; pets 0,
    // 3 and 6 are cats.
    const int pets = 7;
    QJsonArray rows;
    for (int pet = 0; pet < pets; ++pet) {
        rows.append(QJsonObject{{"pet_guid", QStringLiteral("p%1").arg(pet)},
                                {"pet_name", QStringLiteral("%1%2").arg(QChar('A' + next(26))).arg(pet)},
                                {"pet_type", pet % 3 ? "DOG" : "CAT"}});
    }
    ProxyTests::RowList<PetModeldataLite> list;
    listFromJsonArray<PetModeldataLite>(rows, &list);
    // Fourteen further rows, each a repeat of a random pet object, so pets appear a varying number
    // of times.
    for (int extra = 0; extra < 2 * pets; ++extra)
        list.append(list.row(next(pets)));
    PetModelProxy proxy;
    ProxyTests::applySettings(&proxy, settings);
    ProxyTests::attach(proxy, &list);
    // 400 renames, each checked against a fresh invalidate(); a failure message gives the step and
    // what the proxy had followed.
    for (int step = 0; step < 400; ++step) {
        // pet is below 7, so list.row(pet) is one of the original rows, the repeats coming after
        // them.
        const int pet = next(pets);
        // The new name keeps the pet's index as suffix, e.g. pet 3 renamed 'K3', so ties between
        // pets stay impossible.
        list.row(pet)->updateFromJson(
            QJsonObject{{"pet_name", QStringLiteral("%1%2").arg(QChar('A' + next(26))).arg(pet)}}, false);
        const QString followed = shownKeys(proxy);
        proxy.invalidate();
        QVERIFY2(followed == shownKeys(proxy), qPrintable(QString::number(step) + ": " + followed));
    }
}

#include "tst_proxyreloads.moc"
