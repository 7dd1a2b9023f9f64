// The proxies over the client side's lists: filter and order tables, then the criteria's own
// rules (validated enumerations, slot results, signals).

#include "proxyscenes.h"
#include "proxytesthelpers.h"

#include "proxies/clients/clientkeyproxies.h"
#include "proxies/clients/clientproxies.h"

#include <QSignalSpy>
#include <QtTest>

#include <algorithm>

using namespace Ombrel;
using ProxyTests::RowList;
using ProxyTests::Fixture;
using ProxyTests::make;
using ProxyTests::applySettings;
using ProxyTests::shownKeys;
using ProxyScenes::tags;
using ProxyScenes::keys;
using ProxyScenes::feeds;
using ProxyScenes::contacts;

namespace {

// Maps a table's kind name to a proxy type and the item class its list holds. qFatal ends the run
// for an unknown kind, so the trailing return is never reached.
Fixture makeFixture(const QString &kind, const QByteArray &rows)
{
    const char *r = rows.constData();
    if (kind == "Pet") return make<PetModelProxy, PetModeldataLite>(r);
    if (kind == "Parent") return make<ParentModelProxy, ParentModeldataLite>(r);
    if (kind == "PetInfo") return make<PetInfoModelProxy, PetInfoModeldataLite>(r);
    if (kind == "ParentInfo") return make<ParentInfoModelProxy, ParentInfoModeldataLite>(r);
    if (kind == "User") return make<UserModelProxy, UserModeldataLite>(r);
    if (kind == "Contacts") return make<ContactsModelProxy, ContactModeldata>(r);
    if (kind == "InternalDoc") return make<InternalDocModelProxy, InternalDocModeldata>(r);
    if (kind == "ExternalDoc") return make<ExternalDocModelProxy, ExternalDocModeldata>(r);
    if (kind == "Tag") return make<TagModelProxy, TagModeldata>(r);
    if (kind == "ParentKey") return make<ParentKeyModelProxy, ParentKeyModeldataLite>(r);
    if (kind == "AgendaFeed") return make<AgendaFeedModelProxy, AgendaFeedModeldata>(r);
    qFatal("unknown proxy kind %s", qPrintable(kind));
    return {};
}

// nameless has no pet_name and sorts before every named pet. felix is the only disabled one, and
// bella has no pet_disabled column, yet stays visible under hideDisabled.
const char *const pets = "["
    "{'pet_guid':'rex','pet_name':'Rex','pet_type':'DOG','pet_parent_owner':'o1','pet_disabled':'NO'},"
    "{'pet_guid':'felix','pet_name':'félix','pet_type':'CAT','pet_parent_owner':'o2','pet_disabled':'YES'},"
    "{'pet_guid':'bella','pet_name':'Bella','pet_type':'DOG','pet_parent_owner':'o2'},"
    "{'pet_guid':'nameless','pet_type':'HORSE','pet_parent_owner':'o1'}]";

// Names a French reader files under E and O, and numbered names.
const char *const frenchPets = "["
    "{'pet_guid':'zorro','pet_name':'Zorro'},{'pet_guid':'eclair','pet_name':'Éclair'},"
    "{'pet_guid':'elodie','pet_name':'Élodie'},{'pet_guid':'eve','pet_name':'Ève'},"
    "{'pet_guid':'oedipe','pet_name':'Œdipe'},{'pet_guid':'oscar','pet_name':'Oscar'},"
    "{'pet_guid':'rex10','pet_name':'Rex 10'},{'pet_guid':'rex2','pet_name':'Rex 2'},"
    "{'pet_guid':'rex9','pet_name':'rex 9'},{'pet_guid':'emma','pet_name':'emma'}]";

// durand is lower-case, yet the expected order p1 p2 p3 puts it between Dupont and Martin. The
// last-name order therefore ignores case.
const char *const parents = "["
    "{'parent_guid':'p1','parent_firstname':'Jeanne','parent_lastname':'Dupont'},"
    "{'parent_guid':'p2','parent_firstname':'Marc','parent_lastname':'durand'},"
    "{'parent_guid':'p3','parent_firstname':'Anne','parent_lastname':'Martin'}]";

// Rows mix petinfo_ and pet_ columns. a carries petinfo_type DOG and pet_type CAT and matches only
// type=0, as DOG pets do, so the petinfo_ column wins. b has only pet_ columns and is still read
// through them. c is blacklisted and d carries pet_disabled, and both are left out by onlyUsable.
const char *const petInfos = "["
    "{'petinfo_guid':'a','petinfo_name':'Rex','petinfo_type':'DOG','pet_type':'CAT','petinfo_parent_owner':'o1'},"
    "{'petinfo_guid':'b','pet_name':'Milou','pet_type':'CAT','petinfo_parent_owner':'o1','petinfo_disabled':'NO'},"
    "{'petinfo_guid':'c','petinfo_name':'Ares','petinfo_type':'HORSE','petinfo_blacklist':true},"
    "{'petinfo_guid':'d','petinfo_name':'Zaza','pet_disabled':'YES'}]";

// b uses parent_ columns only. The phones are written with spaces, dots and an international
// prefix, and the filter "06 12" is expected to find both b and d.
const char *const parentInfos = "["
    "{'parentinfo_guid':'a','parentinfo_firstname':'Jeanne','parentinfo_lastname':'Dupont','parentinfo_phone_mob':'07 00 00 00 00'},"
    "{'parentinfo_guid':'b','parent_firstname':'Paul','parent_lastname':'Dupuis','parent_phone_mob':'+33 6 12 34 56 78'},"
    "{'parentinfo_guid':'c','parentinfo_firstname':'Alain','parentinfo_lastname':'Dupont','parentinfo_blacklist':true,"
    "'parentinfo_email':'alain@exemple.fr'},"
    "{'parentinfo_guid':'d','parentinfo_firstname':'Zoé','parentinfo_lastname':'Abel','parentinfo_phone_other':'06.12.34.56.78'}]";

// u2 is hidden, u3 is disabled while holding the sitter flags, and only u4 uses the trainer module
// and animates courses.
const char *const users = "["
    "{'user_guid':'u1','user_firstname':'Ana','user_lastname':'Zed','user_using_module_sitter':true,'user_perform_tour':true},"
    "{'user_guid':'u2','user_firstname':'Bob','user_lastname':'alpha','user_hidden':true},"
    "{'user_guid':'u3','user_firstname':'Cy','user_lastname':'Moss','user_disabled':true,'user_using_module_sitter':true,"
    "'user_perform_tour':true},"
    "{'user_guid':'u4','user_firstname':'Di','user_lastname':'Beta','user_identifier':'di@exemple.fr',"
    "'user_using_module_trainer':true,'user_animate_course':true}]";

// d1 and d2 differ in title case and upload time, and the tables expect d2 before d1. d3 is
// archived, d4 deleted, and d3 and d5 name a link table without a link guid.
const char *const internalDocs = "["
    "{'idoc_guid':'d1','idoc_title':'Vaccins','idoc_category':'VAX_CERTIF','idoc_link_table':'pets','idoc_link_guid':'rex',"
    "'idoc_uploaded_when':'2024-01-01 10:00:00'},"
    "{'idoc_guid':'d2','idoc_title':'vaccins','idoc_category':'VAX_CERTIF','idoc_link_table':'pets','idoc_link_guid':'rex',"
    "'idoc_uploaded_when':'2024-02-01 10:00:00'},"
    "{'idoc_guid':'d3','idoc_title':'Archive','idoc_archived':true,'idoc_link_table':'pets'},"
    "{'idoc_guid':'d4','idoc_title':'Deleted','idoc_deleted_when':'2024-03-01 10:00:00'},"
    "{'idoc_guid':'d5','idoc_title':'Contrat','idoc_category':'CUSTOM','idoc_link_table':'pets'}]";

// e1 is accepted, which the rows below treat as imported. e2 is deleted, and only e3 has a
// category and a link.
const char *const externalDocs = "["
    "{'edoc_guid':'e1','edoc_title':'B','edoc_accepted_when':'2024-01-01 10:00:00'},"
    "{'edoc_guid':'e2','edoc_title':'A','edoc_deleted_when':'2024-01-01 10:00:00'},"
    "{'edoc_guid':'e3','edoc_title':'C','edoc_category':'MED_NOTICE','edoc_link_table':'parents','edoc_link_guid':'p'}]";

} // namespace

// Each test builds its own list and proxy, so no state carries between tests.
class TestClientProxies : public QObject
{
    Q_OBJECT

private slots:
    void filtersAndOrders_data();
    void filtersAndOrders();
    void undeclaredEnumValuesAreStoredAsUnknown_data();
    void undeclaredEnumValuesAreStoredAsUnknown();
    void slotCriteriaReturnTrueThenFalse();
    void plainCriteriaNotifyOnce();
    void deletionMarkRefiltersAtOnce();
    void currentUserComesFirst();
    void peopleKeepOneOrderWhateverTheirArrival_data();
    void peopleKeepOneOrderWhateverTheirArrival();
};

// Each row gives the proxy kind, the scene JSON, a "name=value;..." settings string and the keys
// expected on screen in order. An empty expected string means no row is shown.
void TestClientProxies::filtersAndOrders_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QByteArray>("rows");
    QTest::addColumn<QString>("settings");
    QTest::addColumn<QString>("expected");

    QTest::newRow("pet: all by name") << "Pet" << QByteArray(pets) << "" << "nameless bella felix rex";
    QTest::newRow("pet: hide disabled") << "Pet" << QByteArray(pets) << "hideDisabled=true" << "nameless bella rex";
    QTest::newRow("pet: type") << "Pet" << QByteArray(pets) << "type=0" << "bella rex";
    QTest::newRow("pet: owner") << "Pet" << QByteArray(pets) << "owner=o2" << "bella felix";
    // section F finds félix: the section is compared without case and against the name stripped of
    // its accent.
    QTest::newRow("pet: section ignores case") << "Pet" << QByteArray(pets) << "section=F" << "felix";
    QTest::newRow("pet: filter canonized item") << "Pet" << QByteArray(pets) << "filter=FEL" << "felix";
    // The item's text is canonized, so FEL finds félix on the row above, but the query itself is
    // not: an accented query finds nothing.
    QTest::newRow("pet: accented filter") << "Pet" << QByteArray(pets) << "filter=fél" << "";
    // Accents and case are ignored, Œ files as OE before Oscar, and numbers compare by value. Rex
    // 2, rex 9 and Rex 10 therefore come out in that order instead of 10 before 2.
    QTest::newRow("pet: French order") << "Pet" << QByteArray(frenchPets) << ""
                                       << "eclair elodie emma eve oedipe oscar rex2 rex9 rex10 zorro";
    QTest::newRow("pet: section E files É and È") << "Pet" << QByteArray(frenchPets) << "section=E"
                                                  << "eclair elodie emma eve";
    QTest::newRow("pet: section O files Œ") << "Pet" << QByteArray(frenchPets) << "section=O" << "oedipe oscar";

    QTest::newRow("parent: by last name") << "Parent" << QByteArray(parents) << "" << "p1 p2 p3";
    QTest::newRow("parent: section") << "Parent" << QByteArray(parents) << "section=d" << "p1 p2";
    QTest::newRow("parent: first or last name") << "Parent" << QByteArray(parents) << "filter=mar" << "p2 p3";
    // A section compares the first letter without its accent, so Étienne files under E and Favre
    // does not.
    QTest::newRow("parent: section of an accented name")
        << "Parent" << QByteArray("[{'parent_guid':'e','parent_lastname':'Étienne'},{'parent_guid':'f','parent_lastname':'Favre'}]")
        << "section=E" << "e";

    // The merged name is petinfo_name or else pet_name: Ares (c), Milou (b), Rex (a), Zaza (d).
    QTest::newRow("petinfo: all by merged name") << "PetInfo" << QByteArray(petInfos) << "" << "c b a d";
    QTest::newRow("petinfo: merged type cat") << "PetInfo" << QByteArray(petInfos) << "type=1" << "b";
    QTest::newRow("petinfo: merged type dog") << "PetInfo" << QByteArray(petInfos) << "type=0" << "a";
    QTest::newRow("petinfo: portal name") << "PetInfo" << QByteArray(petInfos) << "filter=milou" << "b";
    QTest::newRow("petinfo: section on merged name") << "PetInfo" << QByteArray(petInfos) << "section=m" << "b";
    QTest::newRow("petinfo: own owner") << "PetInfo" << QByteArray(petInfos) << "owner=o1" << "b a";
    QTest::newRow("petinfo: only usable") << "PetInfo" << QByteArray(petInfos) << "onlyUsable=true" << "b a";

    // Order by last name, then first name: Abel (d), Dupont Alain (c), Dupont Jeanne (a), Dupuis
    // (b). b's parent_ columns are merged like the others.
    QTest::newRow("parentinfo: by merged names") << "ParentInfo" << QByteArray(parentInfos) << "" << "d c a b";
    QTest::newRow("parentinfo: phone 06 12") << "ParentInfo" << QByteArray(parentInfos) << "filter=06 12" << "d b";
    QTest::newRow("parentinfo: e-mail") << "ParentInfo" << QByteArray(parentInfos) << "filter=exemple" << "c";
    QTest::newRow("parentinfo: section") << "ParentInfo" << QByteArray(parentInfos) << "section=D" << "c a b";
    // onlyUsable drops c, which is blacklisted, from the three D rows.
    QTest::newRow("parentinfo: only usable") << "ParentInfo" << QByteArray(parentInfos) << "onlyUsable=true;section=D"
                                             << "a b";
    QTest::newRow("parentinfo: portal first name") << "ParentInfo" << QByteArray(parentInfos) << "filter=paul" << "b";

    // u2 is hidden. The rest sort by last name without case: Beta (u4), Moss (u3), Zed (u1).
    QTest::newRow("user: hidden left out") << "User" << QByteArray(users) << "" << "u4 u3 u1";
    // Naming the hidden u2 as current user both shows it and puts it first.
    QTest::newRow("user: hidden current shown first") << "User" << QByteArray(users) << "currentUserGuid=u2"
                                                      << "u2 u4 u3 u1";
    QTest::newRow("user: hide disabled") << "User" << QByteArray(users) << "hideDisabled=true" << "u4 u1";
    // u1 and u3 carry the same sitter flags, but u3 is disabled, so only u1 passes.
    QTest::newRow("user: valid sitter drops disabled") << "User" << QByteArray(users) << "validSitter=true" << "u1";
    QTest::newRow("user: valid trainer") << "User" << QByteArray(users) << "validTrainer=true" << "u4";
    QTest::newRow("user: filter e-mail") << "User" << QByteArray(users) << "filter=di@" << "u4";

    // With the type unset the contacts proxy shows no row at all, not every row.
    QTest::newRow("contacts: none by default") << "Contacts" << QByteArray(contacts) << "" << "";
    QTest::newRow("contacts: vets") << "Contacts" << QByteArray(contacts) << "type=0" << "v3 v2 v1";
    QTest::newRow("contacts: company") << "Contacts" << QByteArray(contacts) << "type=0;filter=parc" << "v3";
    QTest::newRow("contacts: marshals") << "Contacts" << QByteArray(contacts) << "type=1" << "m1";

    // By default archived (d3) and deleted (d4) documents are hidden. Each is shown only by its
    // own flag, as the next two rows show.
    QTest::newRow("internal docs: default") << "InternalDoc" << QByteArray(internalDocs) << "" << "d5 d2 d1";
    QTest::newRow("internal docs: archived") << "InternalDoc" << QByteArray(internalDocs) << "showArchived=true"
                                             << "d3 d5 d2 d1";
    QTest::newRow("internal docs: deleted") << "InternalDoc" << QByteArray(internalDocs) << "showDeleted=true"
                                            << "d5 d4 d2 d1";
    QTest::newRow("internal docs: category") << "InternalDoc" << QByteArray(internalDocs) << "onlyCategory=8" << "d5";
    // Given a table without a guid, only rows whose link guid is empty match. d1 and d2 link to
    // rex in the same table and are left out.
    QTest::newRow("internal docs: table alone needs an empty guid")
        << "InternalDoc" << QByteArray(internalDocs) << "linkTable=pets;showArchived=true" << "d3 d5";
    QTest::newRow("internal docs: link") << "InternalDoc" << QByteArray(internalDocs) << "linkTable=pets;linkGuid=rex"
                                         << "d2 d1";

    // By default e1 (accepted) and e2 (deleted) are both hidden.
    QTest::newRow("external docs: default") << "ExternalDoc" << QByteArray(externalDocs) << "" << "e3";
    QTest::newRow("external docs: imported") << "ExternalDoc" << QByteArray(externalDocs) << "showImported=true"
                                             << "e1 e3";
    // showDeleted brings back e2, but e1 stays hidden: imported documents are hidden whatever the
    // deletion flag says.
    QTest::newRow("external docs: imported hidden whatever deleted")
        << "ExternalDoc" << QByteArray(externalDocs) << "showDeleted=true" << "e2 e3";
    QTest::newRow("external docs: link") << "ExternalDoc" << QByteArray(externalDocs)
                                         << "linkTable=parents;linkGuid=p;onlyCategory=1" << "e3";

    QTest::newRow("tags: by label") << "Tag" << QByteArray(tags) << "" << "t3 t2 t1";

    QTest::newRow("keys: by label") << "ParentKey" << QByteArray(keys) << "" << "k4 k2 k1 k3";
    QTest::newRow("keys: held by the sitter") << "ParentKey" << QByteArray(keys) << "currentSitterGuid=s1" << "k1";
    // parentGuid is compared as text against the keys' client guid: "bb11" keeps k1 and k3, and
    // the next row's "aa-bb" matches no key.
    QTest::newRow("keys: client guid as text") << "ParentKey" << QByteArray(keys) << "parentGuid=bb11" << "k1 k3";
    QTest::newRow("keys: hyphen matches nothing") << "ParentKey" << QByteArray(keys) << "parentGuid=aa-bb" << "";
    QTest::newRow("keys: label") << "ParentKey" << QByteArray(keys) << "filter=PORT" << "k3";
    QTest::newRow("keys: accented filter") << "ParentKey" << QByteArray(keys) << "filter=é" << "";

    // Without an owner guid no feed shows. With u1, f4 and f1 show and the removed feeds stay out.
    QTest::newRow("feeds: none without owner") << "AgendaFeed" << QByteArray(feeds) << "" << "";
    QTest::newRow("feeds: owner's, not removed") << "AgendaFeed" << QByteArray(feeds) << "ownerGuid=u1" << "f4 f1";
}

void TestClientProxies::filtersAndOrders()
{
    QFETCH(QString, kind);
    QFETCH(QByteArray, rows);
    QFETCH(QString, settings);
    QFETCH(QString, expected);

    ProxyTests::checkBothWays(makeFixture, kind, rows, settings, expected);
}

// `declared` is a value the property accepts. The test writes it, then undeclared values, to see
// what is stored.
void TestClientProxies::undeclaredEnumValuesAreStoredAsUnknown_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QByteArray>("property");
    QTest::addColumn<int>("declared");
    QTest::newRow("pet type") << "Pet" << QByteArray("type") << 4;
    QTest::newRow("pet info type") << "PetInfo" << QByteArray("type") << 2;
    QTest::newRow("contact type") << "Contacts" << QByteArray("type") << 2;
    QTest::newRow("internal category") << "InternalDoc" << QByteArray("onlyCategory") << 8;
    QTest::newRow("external category") << "ExternalDoc" << QByteArray("onlyCategory") << 0;
}

// Every write is accepted by setProperty, even 9 and -7, so the rejection happens inside the
// setter: an undeclared value is stored as -1 and a declared one as itself.
void TestClientProxies::undeclaredEnumValuesAreStoredAsUnknown()
{
    QFETCH(QString, kind);
    QFETCH(QByteArray, property);
    QFETCH(int, declared);
    // "[]" gives an empty list, since only the proxy's own properties are read here.
    Fixture fixture = makeFixture(kind, "[]");
    QObject *proxy = fixture.proxy.get();
    QCOMPARE(proxy->property(property).toInt(), -1);
    QVERIFY(proxy->setProperty(property, declared));
    QCOMPARE(proxy->property(property).toInt(), declared);
    QVERIFY(proxy->setProperty(property, 9));
    QCOMPARE(proxy->property(property).toInt(), -1);
    QVERIFY(proxy->setProperty(property, declared));
    QVERIFY(proxy->setProperty(property, -7));
    QCOMPARE(proxy->property(property).toInt(), -1);
}

// set_ slots return true only when the value changes and emit their signal only then, carrying the
// new value.
void TestClientProxies::slotCriteriaReturnTrueThenFalse()
{
    ParentInfoModelProxy proxy;
    QSignalSpy filters(&proxy, &ParentInfoModelProxy::filterChanged);
    QVERIFY(proxy.set_filter(QStringLiteral("a")));
    QVERIFY(!proxy.set_filter(QStringLiteral("a")));
    QCOMPARE(filters.count(), 1);
    QCOMPARE(filters.at(0).at(0).toString(), QStringLiteral("a"));
    QVERIFY(proxy.set_section(QStringLiteral("D")));
    QVERIFY(!proxy.set_section(QStringLiteral("D")));

    ParentModelProxy parents;
    QSignalSpy sections(&parents, &ParentModelProxy::sectionChanged);
    QVERIFY(parents.set_section(QStringLiteral("x")));
    QVERIFY(!parents.set_section(QStringLiteral("x")));
    QCOMPARE(sections.count(), 1);
    QCOMPARE(sections.at(0).at(0).toString(), QStringLiteral("x"));
}

// A plain setter on an attached proxy: writing u1 twice gives one ownerGuidChanged and one
// layoutChanged, so the repeat neither notifies nor re-sorts.
void TestClientProxies::plainCriteriaNotifyOnce()
{
    RowList<AgendaFeedModeldata> list;
    list.load(feeds);
    AgendaFeedModelProxy proxy;
    ProxyTests::attach(proxy, &list);
    QSignalSpy owners(&proxy, &AgendaFeedModelProxy::ownerGuidChanged);
    QSignalSpy layouts(&proxy, &QAbstractItemModel::layoutChanged);
    proxy.setOwnerGuid(QStringLiteral("u1"));
    QCOMPARE(proxy.length(), 2);
    proxy.setOwnerGuid(QStringLiteral("u1"));
    QCOMPARE(owners.count(), 1);
    QCOMPARE(layouts.count(), 1);
    QCOMPARE(proxy.ownerGuid(), QStringLiteral("u1"));
}

// list.row(2) is v3: once its deletion mark is set, the changed() trigger that RowList registers
// makes the proxy drop it at once, leaving v2 v1. A later filter write still keeps it out.
void TestClientProxies::deletionMarkRefiltersAtOnce()
{
    RowList<ContactModeldata> list;
    list.load(contacts);
    ContactsModelProxy proxy;
    proxy.setType(ContactType::VETO);
    ProxyTests::attach(proxy, &list);
    QCOMPARE(proxy.length(), 3);
    list.row(2)->set_del(true);
    QCOMPARE(shownKeys(proxy), QStringLiteral("v2 v1"));
    proxy.setFilter(QStringLiteral("v"));
    QCOMPARE(shownKeys(proxy), QStringLiteral("v2 v1"));
}

// The current user is moved before the last-name order (u1 ahead of u4 u3). Clearing the guid puts
// u1 back at the end, after Zed's place in the order.
void TestClientProxies::currentUserComesFirst()
{
    RowList<UserModeldataLite> list;
    list.load(users);
    UserModelProxy proxy;
    ProxyTests::attach(proxy, &list);
    proxy.setCurrentUserGuid(QStringLiteral("u1"));
    QCOMPARE(shownKeys(proxy), QStringLiteral("u1 u4 u3"));
    proxy.setCurrentUserGuid(QString());
    QCOMPARE(shownKeys(proxy), QStringLiteral("u4 u3 u1"));
}

// Family names that a reader takes for the same ("DUPONT", "Dupont") group their people, in
// first-name order, whatever order the list gives them: each of the 24 arrival orders of four
// people gives one order.
void TestClientProxies::peopleKeepOneOrderWhateverTheirArrival_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QStringList>("people");
    QTest::addColumn<QString>("settings");
    QTest::addColumn<QString>("expected");
    // DUPONT and Dupont form one family, ordered by first name without case: Anne (b), bernard
    // (c), Jeanne (a), then Martin (d).
    QTest::newRow("owners") << "ParentInfo"
                            << QStringList{"{'parentinfo_guid':'a','parentinfo_lastname':'Dupont','parentinfo_firstname':'Jeanne'}",
                                           "{'parentinfo_guid':'b','parentinfo_lastname':'DUPONT','parentinfo_firstname':'Anne'}",
                                           "{'parentinfo_guid':'c','parentinfo_lastname':'Dupont','parentinfo_firstname':'bernard'}",
                                           "{'parentinfo_guid':'d','parentinfo_lastname':'Martin','parentinfo_firstname':'Alice'}"}
                            << "" << "b c a d";
    // Vet and VET group together as with the owners. Vétérinaire is a different name and comes
    // after them, whatever order the rows arrive in.
    QTest::newRow("contacts") << "Contacts"
                              << QStringList{"{'contact_guid':'a','contact_lastname':'Vet','contact_firstname':'Jeanne','contact_type':'VETO'}",
                                             "{'contact_guid':'b','contact_lastname':'VET','contact_firstname':'Anne','contact_type':'VETO'}",
                                             "{'contact_guid':'c','contact_lastname':'Vet','contact_firstname':'bernard','contact_type':'VETO'}",
                                             "{'contact_guid':'d','contact_lastname':'Vétérinaire','contact_firstname':'Alice','contact_type':'VETO'}"}
                              << "type=0" << "b c a d";
    // Names equal but for case still need a fixed order: the upper-case b comes first, then the
    // capitalized a, then the lower-case c, with Bob (d) last.
    QTest::newRow("same names as written") << "ParentInfo"
                                           << QStringList{"{'parentinfo_guid':'a','parentinfo_lastname':'Dupont','parentinfo_firstname':'Anne'}",
                                                          "{'parentinfo_guid':'b','parentinfo_lastname':'DUPONT','parentinfo_firstname':'ANNE'}",
                                                          "{'parentinfo_guid':'c','parentinfo_lastname':'dupont','parentinfo_firstname':'anne'}",
                                                          "{'parentinfo_guid':'d','parentinfo_lastname':'Dupont','parentinfo_firstname':'Bob'}"}
                                           << "" << "b a c d";
}

void TestClientProxies::peopleKeepOneOrderWhateverTheirArrival()
{
    QFETCH(QString, kind);
    QFETCH(QStringList, people);
    QFETCH(QString, settings);
    QFETCH(QString, expected);

    // Starting from the ascending order lets std::next_permutation walk all 4! = 24 orders before
    // it returns false.
    QVector<int> arrival{0, 1, 2, 3};
    int orders = 0;
    do {
        QStringList rows;
        for (int person : qAsConst(arrival))
            rows << people.at(person);
        // Joins the chosen people into one JSON array text. parseJson later turns the single
        // quotes into double quotes.
        const QByteArray json = "[" + rows.join(QLatin1Char(',')).toUtf8() + "]";
        Fixture fixture = makeFixture(kind, json);
        // Settings are written before attaching, as QML does, so the first filtering already uses
        // them.
        applySettings(fixture.proxy.get(), settings);
        ProxyTests::attach(*fixture.proxy, fixture.list.get());
        QCOMPARE(shownKeys(*fixture.proxy), expected);
        ++orders;
    } while (std::next_permutation(arrival.begin(), arrival.end()));
    // Counts the loop's passes to prove that every one of the 24 arrival orders was checked.
    QCOMPARE(orders, 24);
}

// Runs the tests under a QCoreApplication, since no proxy here needs a GUI.
QTEST_GUILESS_MAIN(TestClientProxies)
#include "tst_clientproxies.moc"
