// The proxies over the sitter's and the trainer's lists: filter and order tables, then the rules
// of their criteria.

#include "proxyscenes.h"
#include "proxytesthelpers.h"

#include "proxies/services/sitterproxies.h"
#include "proxies/services/trainingproxies.h"

#include <QSignalSpy>
#include <QtTest>

using namespace Ombrel;
using ProxyTests::Fixture;
using ProxyTests::make;
using ProxyTests::RowList;
using ProxyTests::shownKeys;
using ProxyScenes::visitCategories;
using ProxyScenes::visitPacks;
using ProxyScenes::visitServices;
using ProxyScenes::parentServicePacks;
using ProxyScenes::trainingDiscounts;
using ProxyScenes::trainingOptions;
using ProxyScenes::contracts;
using ProxyScenes::parentTrainingPacks;
using ProxyScenes::trainingContracts;
using ProxyScenes::parentVisitPacks;
using ProxyScenes::serviceExtraSchedules;

namespace {

// Builds one proxy over one loaded table for a data row, picked by the kind string. Most kinds
// pair a proxy with its Lite row type, while Participant, Meeting, TrainingDiscount, TrainingPack
// and TrainingOption use the full row types.
Fixture makeFixture(const QString &kind, const QByteArray &rows)
{
    // r points into the buffer of rows, which the caller keeps alive for this whole call.
    const char *r = rows.constData();
    if (kind == "Service") return make<ServiceModelProxy, ServiceModeldataLite>(r);
    if (kind == "ServicePack") return make<ServicePackModelProxy, ServicePackModeldataLite>(r);
    if (kind == "ExtraSchedule") return make<ServiceExtraScheduleModelProxy, ServiceExtraScheduleModeldataLite>(r);
    if (kind == "VisitCategory") return make<VisitCategoryModelProxy, VisitCategoryModeldataLite>(r);
    if (kind == "VisitPack") return make<VisitPackModelProxy, VisitPackModeldataLite>(r);
    if (kind == "VisitService") return make<VisitServiceModelProxy, VisitServiceModeldataLite>(r);
    if (kind == "ParentServicePack") return make<ParentServicePackModelProxy, ParentServicePackModeldataLite>(r);
    if (kind == "ParentVisitPack") return make<ParentVisitPackModelProxy, ParentVisitPackModeldataLite>(r);
    if (kind == "Contract") return make<ContractModelProxy, ContractModeldataLite>(r);
    if (kind == "TrainingContract") return make<TrainingContractModelProxy, TrainingContractModeldataLite>(r);
    if (kind == "Participant")
        return make<TrainingContractParticipantModelProxy, TrainingContractParticipantModeldata>(r);
    if (kind == "Meeting") return make<MeetingModelProxy, MeetingModeldata>(r);
    if (kind == "ParentTrainingPack") return make<ParentTrainingPackModelProxy, ParentTrainingPackModeldataLite>(r);
    if (kind == "Training") return make<TrainingModelProxy, TrainingModeldataLite>(r);
    if (kind == "TrainingDiscount") return make<TrainingDiscountModelProxy, TrainingDiscountModeldata>(r);
    if (kind == "TrainingPack") return make<TrainingPackModelProxy, TrainingPackModeldata>(r);
    if (kind == "TrainingOption") return make<TrainingOptionModelProxy, TrainingOptionModeldata>(r);
    // An unknown kind stops the run with qFatal, so a misspelled kind in the data table fails at
    // once instead of showing as an empty proxy.
    qFatal("unknown proxy kind %s", qPrintable(kind));
    // Not reached after qFatal; it gives every path a Fixture to return.
    return {};
}

// Sorted by folded title, these give balade longue, Médicament, Promenade, repas, that is s4 s3 s1
// s2. s4 has no service_available, and the table below expects it to be left out with s2 when only
// available services are asked for.
const char *const services = "["
    "{'service_guid':'s1','service_title':'Promenade','service_category':'WALK','service_available':true},"
    "{'service_guid':'s2','service_title':'repas','service_category':'MEAL','service_available':false},"
    "{'service_guid':'s3','service_title':'Médicament','service_category':'MEDICATION','service_available':true},"
    "{'service_guid':'s4','service_title':'balade longue','service_category':'WALK'}]";

// p1 and p3 share the title Promenade, so the order must fall back to quantity: p3 (5) before p1
// (10). They also share service s1, which the service filter uses.
const char *const servicePacks = "["
    "{'servpack_guid':'p1','servpack_service':'s1','service_title':'Promenade','servpack_quantity':10},"
    "{'servpack_guid':'p2','servpack_service':'s2','service_title':'Repas','servpack_quantity':5},"
    "{'servpack_guid':'p3','servpack_service':'s1','service_title':'Promenade','servpack_quantity':5},"
    "{'servpack_guid':'p4','servpack_service':'s4','service_title':'balade','servpack_quantity':1}]";

// Keys load out of order (pc, pa, pb), so the key ordering is visible; pc and pb both point at
// meeting m1.
const char *const participants = "["
    "{'tcmp_guid':'pc','tcmp_trainingcontractmeeting':'m1'},"
    "{'tcmp_guid':'pa','tcmp_trainingcontractmeeting':'m2'},"
    "{'tcmp_guid':'pb','tcmp_trainingcontractmeeting':'m1'}]";

// b is cancelled, c belongs to trainer u2, e is a GROOMER meeting and f has neither date nor time.
// a and b share 2024-06-10, so their start time breaks the tie; traced through the table below,
// the trainer order is f d a b c.
const char *const meetings = "["
    "{'meeting_guid':'a','meeting_module':'TRAINER','meeting_trainer':'u1','meeting_training':'tr1',"
    "'meeting_title':'Agility','meeting_date':'2024-06-10','meeting_start_time':'09:00'},"
    "{'meeting_guid':'b','meeting_module':'TRAINER','meeting_trainer':'u1','meeting_training':'tr2',"
    "'meeting_title':'Obéissance','meeting_date':'2024-06-10','meeting_start_time':'14:00',"
    "'meeting_canceled':'2024-06-01 10:00:00'},"
    "{'meeting_guid':'c','meeting_module':'TRAINER','meeting_trainer':'u2','meeting_training':'tr1',"
    "'meeting_title':'Agility','meeting_date':'2024-06-12','meeting_start_time':'10:00'},"
    "{'meeting_guid':'d','meeting_module':'TRAINER','meeting_trainer':'u1','meeting_training':'tr1',"
    "'meeting_title':'Agility','meeting_date':'2024-06-08','meeting_start_time':'08:00'},"
    "{'meeting_guid':'e','meeting_module':'GROOMER','meeting_trainer':'u1','meeting_date':'2024-06-10'},"
    "{'meeting_guid':'f','meeting_module':'TRAINER','meeting_trainer':'u1','meeting_title':'Sans date'}]";

// zu, ag, ev and no are TRAINER trainings and gr is GROOMER. ag is internal, no has an empty
// title, and Éveil and agility check accent and case folding in the title order.
const char *const trainings = "["
    "{'training_guid':'zu','training_title':'Zumba','training_module':'TRAINER','training_pet_type':'DOG'},"
    "{'training_guid':'ag','training_title':'agility','training_module':'TRAINER','training_pet_type':'DOG',"
    "'training_internal':true},"
    "{'training_guid':'ev','training_title':'Éveil','training_module':'TRAINER','training_pet_type':'CAT'},"
    "{'training_guid':'no','training_title':'','training_module':'TRAINER','training_pet_type':'HORSE'},"
    "{'training_guid':'gr','training_title':'Toilettage','training_module':'GROOMER'}]";

// pz and pa both list training ag, pe lists no trainings at all, and pg is a GROOMER pack that
// also lists ag. The module keeps pg out, so the training filter shows only pa pz.
const char *const trainingPacks = "["
    "{'tp_guid':'pz','tp_title':'Zen','tp_module':'TRAINER','training_pack_trainings':[{'tpt_guid':'i1','tpt_training':'zu'},"
    "{'tpt_guid':'i2','tpt_training':'ag'}]},"
    "{'tp_guid':'pa','tp_title':'agility','tp_module':'TRAINER','training_pack_trainings':[{'tpt_guid':'i3','tpt_training':'ag'}]},"
    "{'tp_guid':'pe','tp_title':'empty','tp_module':'TRAINER'},"
    "{'tp_guid':'pg','tp_title':'Groom','tp_module':'GROOMER','training_pack_trainings':[{'tpt_guid':'i4','tpt_training':'ag'}]}]";

} // namespace

// Qt Test runs each private slot as one test case, and filtersAndOrders runs once for every row
// that filtersAndOrders_data adds.
class TestServiceProxies : public QObject
{
    Q_OBJECT

private slots:
    // Supplies the rows that filtersAndOrders consumes one at a time.
    void filtersAndOrders_data();
    void filtersAndOrders();
    void enumCriteriaAreValidated();
    // The remaining slots check setters, signals and edited rows directly, outside the table.
    void slotCriteriaReturnTrueThenFalse();
    void sitterProxiesReadLoadedValues();
    void extraSchedulesFollowTheEditedStartDay();
    void moduleBoundProxiesAreEmptyUntilModuleIsSet();
    void trainerEnumCriteriaAreValidated();
    void trainerSlotAndDayCriteria();
    void participantsFollowTheEditedMeeting();
    void tourAddressesInRowOrder();
};

// Columns are the kind passed to makeFixture, the rows as text, settings as key=value pairs joined
// by semicolons, and the expected keys in shown order joined by spaces, where an empty string
// means no row passes. When a key repeats, the later value replaces the earlier one, as the
// undeclared rows show.
void TestServiceProxies::filtersAndOrders_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QByteArray>("rows");
    QTest::addColumn<QString>("settings");
    QTest::addColumn<QString>("expected");

    const QByteArray svc(services);
    // Folding ignores case and accents, so repas sorts after Promenade and Médicament before it.
    QTest::newRow("services: all, titles folded") << "Service" << svc << "" << "s4 s3 s1 s2";
    QTest::newRow("services: available") << "Service" << svc << "onlyAvailable=true" << "s3 s1";
    // category=1 keeps the two WALK services, still in title order.
    QTest::newRow("services: walks") << "Service" << svc << "category=1" << "s4 s1";
    // The undeclared 9 resets the category to any instead of keeping WALK, so all four services
    // return.
    QTest::newRow("services: undeclared category is any") << "Service" << svc << "category=1;category=9"
                                                          << "s4 s3 s1 s2";
    // The unaccented medic still finds Médicament, so titles are folded before matching.
    QTest::newRow("services: accent-free title") << "Service" << svc << "filter=medic" << "s3";
    // Both criteria must hold: of the WALK services, only Promenade contains prom.
    QTest::newRow("services: walks by title") << "Service" << svc << "category=1;filter=prom" << "s1";

    const QByteArray packs(servicePacks);
    // balade (p4) first, then the Promenade packs by quantity, p3 (5) before p1 (10), and Repas
    // last.
    QTest::newRow("service packs: title then quantity") << "ServicePack" << packs << "" << "p4 p3 p1 p2";
    QTest::newRow("service packs: one service") << "ServicePack" << packs << "service=s1" << "p3 p1";
    QTest::newRow("service packs: title") << "ServicePack" << packs << "filter=rep" << "p2";

    const QByteArray extras(serviceExtraSchedules);
    // As the row name says, a schedule with no day sorts ahead of dated ones.
    QTest::newRow("extra schedules: no day first") << "ExtraSchedule" << extras << "" << "x0 x1 x2";
    QTest::newRow("extra schedules: title") << "ExtraSchedule" << extras << "filter=ete" << "x1";

    const QByteArray cats(visitCategories);
    QTest::newRow("visit categories: any animal") << "VisitCategory" << cats << "" << "v2 v3 v4 v1";
    // v2 shows for both petType 0 and 1, so one category can cover more than one animal.
    QTest::newRow("visit categories: dogs") << "VisitCategory" << cats << "petType=0" << "v2 v1";
    QTest::newRow("visit categories: cats") << "VisitCategory" << cats << "petType=1" << "v2";
    QTest::newRow("visit categories: horses") << "VisitCategory" << cats << "petType=2" << "v3";
    QTest::newRow("visit categories: others") << "VisitCategory" << cats << "petType=3" << "v4";
    // A declared pet type with no matching category empties the list, unlike the undeclared one
    // below, which means any.
    QTest::newRow("visit categories: humans, none") << "VisitCategory" << cats << "petType=4" << "";
    QTest::newRow("visit categories: undeclared is any") << "VisitCategory" << cats << "petType=4;petType=9"
                                                         << "v2 v3 v4 v1";

    const QByteArray vpacks(visitPacks);
    // As the row name says, titles compare in French order and equal titles fall back to quantity.
    QTest::newRow("visit packs: French order, then quantity") << "VisitPack" << vpacks << "" << "a2 a10 z5";
    QTest::newRow("visit packs: category") << "VisitPack" << vpacks << "visitCategoryGuid=va" << "a2 a10";
    QTest::newRow("visit packs: title") << "VisitPack" << vpacks << "filter=zen" << "z5";

    const QByteArray vservices(visitServices);
    QTest::newRow("visit services: titles folded") << "VisitService" << vservices << "" << "w3 w2 w1";
    QTest::newRow("visit services: category") << "VisitService" << vservices << "visitCategoryGuid=va" << "w3 w1";

    const QByteArray psp(parentServicePacks);
    // As the row name says, the most recent payment sorts first.
    QTest::newRow("client service packs: latest payment first") << "ParentServicePack" << psp << "" << "ps2 ps3 ps1";
    QTest::newRow("client service packs: valid") << "ParentServicePack" << psp << "onlyValid=true" << "ps1";
    QTest::newRow("client service packs: client") << "ParentServicePack" << psp << "clientGuid=c1" << "ps3 ps1";
    QTest::newRow("client service packs: title") << "ParentServicePack" << psp << "filter=repas" << "ps2 ps3";

    const QByteArray pvp(parentVisitPacks);
    // Unpaid packs, with no payment to compare, go after all paid ones.
    QTest::newRow("client visit packs: latest payment first, unpaid last") << "ParentVisitPack" << pvp << ""
                                                                           << "pv2 pv3 pv1 pv4";
    QTest::newRow("client visit packs: valid") << "ParentVisitPack" << pvp << "onlyValid=true" << "pv3 pv1";
    QTest::newRow("client visit packs: valid of a client") << "ParentVisitPack" << pvp
                                                           << "onlyValid=true;clientGuid=c1" << "pv3 pv1";
    QTest::newRow("client visit packs: title") << "ParentVisitPack" << pvp << "filter=chat" << "pv2 pv3 pv4";

    const QByteArray ks(contracts);
    // Deleted contracts are never shown; the rest come highest first.
    QTest::newRow("contracts: not deleted, highest first") << "Contract" << ks << "" << "k6 k5 k3 k2 k1";
    QTest::newRow("contracts: validated") << "Contract" << ks << "state=VALIDATED" << "k5 k1";
    QTest::newRow("contracts: requested") << "Contract" << ks << "state=REQUESTED" << "k2";
    QTest::newRow("contracts: finished") << "Contract" << ks << "state=FINISHED" << "k6";
    QTest::newRow("contracts: cancelled") << "Contract" << ks << "state=CANCELED" << "k3";
    QTest::newRow("contracts: signed") << "Contract" << ks << "signState=SIGNED" << "k5";
    QTest::newRow("contracts: unsignable") << "Contract" << ks << "signState=UNSIGNABLE" << "k6 k3 k2 k1";
    QTest::newRow("contracts: valid") << "Contract" << ks << "onlyValid=true" << "k6 k5 k2 k1";
    // As the row name says, a contract with a credit note still counts as unbilled.
    QTest::newRow("contracts: unbilled, credit note counts as unbilled") << "Contract" << ks << "onlyUnbilled=true"
                                                                         << "k6 k5 k1";
    // As the row name says, a contract never validated is not counted as unpaid.
    QTest::newRow("contracts: unpaid, never validated left out") << "Contract" << ks << "onlyUnpaid=true"
                                                                 << "k5 k1";
    QTest::newRow("contracts: client") << "Contract" << ks << "clientGuid=c1" << "k3 k1";
    QTest::newRow("contracts: last name") << "Contract" << ks << "filter=mart" << "k6 k2";
    QTest::newRow("contracts: first name") << "Contract" << ks << "filter=zoe" << "k5";
    // A first and a last name given together match nothing, so the filter text is not split into
    // words.
    QTest::newRow("contracts: both names in one text") << "Contract" << ks << "filter=jeanne dupont" << "";
    const QByteArray tcs(trainingContracts);
    // Module-bound proxies show no row while module is unset.
    QTest::newRow("training contracts: no module, none") << "TrainingContract" << tcs << "" << "";
    // module=3 selects the TRAINER rows in these tables and module=4 the GROOMER ones.
    QTest::newRow("training contracts: trainer, highest first") << "TrainingContract" << tcs << "module=3"
                                                               << "t3 t2 t1";
    QTest::newRow("training contracts: groomer") << "TrainingContract" << tcs << "module=4" << "t5";
    // The undeclared 7 resets the module to unset, which empties the list, unlike category and pet
    // type, where unset means any.
    QTest::newRow("training contracts: undeclared module, none") << "TrainingContract" << tcs << "module=3;module=7"
                                                                << "";
    QTest::newRow("training contracts: validated") << "TrainingContract" << tcs << "module=3;state=VALIDATED" << "t1";
    QTest::newRow("training contracts: cancelled") << "TrainingContract" << tcs << "module=3;state=CANCELED" << "t3";
    QTest::newRow("training contracts: valid") << "TrainingContract" << tcs << "module=3;onlyValid=true" << "t2 t1";
    QTest::newRow("training contracts: unbilled") << "TrainingContract" << tcs << "module=3;onlyUnbilled=true" << "t1";
    QTest::newRow("training contracts: unpaid") << "TrainingContract" << tcs << "module=3;onlyUnpaid=true" << "t1";
    QTest::newRow("training contracts: client") << "TrainingContract" << tcs << "module=3;clientGuid=c1" << "t3 t1";
    QTest::newRow("training contracts: name") << "TrainingContract" << tcs << "module=3;filter=mart" << "t2";
    // when is accepted but filters nothing on training contracts.
    QTest::newRow("training contracts: day tests nothing") << "TrainingContract" << tcs << "module=3;when=2024-01-01"
                                                          << "t3 t2 t1";

    const QByteArray parts(participants);
    // Participants sort by key, pa pb pc, whatever the load order.
    QTest::newRow("participants: all by key") << "Participant" << parts << "" << "pa pb pc";
    QTest::newRow("participants: one meeting") << "Participant" << parts << "trainingContractMeetingGuid=m1"
                                               << "pb pc";

    const QByteArray ms(meetings);
    QTest::newRow("meetings: no module, none") << "Meeting" << ms << "" << "";
    // f (no day) first, then d on 06-08, a at 09:00 and b at 14:00 on 06-10, then c on 06-12. The
    // groomer meeting e is dropped.
    QTest::newRow("meetings: trainer, by day and start") << "Meeting" << ms << "module=3" << "f d a b c";
    // A day alone does not filter; it takes effect only together with a range.
    QTest::newRow("meetings: day without range tests nothing") << "Meeting" << ms << "module=3;when=2024-06-10"
                                                               << "f d a b c";
    // PRESENT keeps only the meetings on the given day, the cancelled b included.
    QTest::newRow("meetings: present") << "Meeting" << ms << "module=3;when=2024-06-10;range=PRESENT" << "a b";
    // PAST from 06-11 keeps b, a, d and f, latest first: b at 14:00 comes before a at 09:00, and
    // the undated f goes last. c on 06-12 is left out.
    QTest::newRow("meetings: past, latest first, no day last") << "Meeting" << ms
                                                               << "module=3;when=2024-06-11;range=PAST" << "b a d f";
    // FUTURE from 06-09 keeps a, b and c, earliest first; d and the undated f drop.
    QTest::newRow("meetings: future, earliest first") << "Meeting" << ms << "module=3;when=2024-06-09;range=FUTURE"
                                                      << "a b c";
    // onlyValid drops only the cancelled b.
    QTest::newRow("meetings: valid") << "Meeting" << ms << "module=3;onlyValid=true" << "f d a c";
    QTest::newRow("meetings: trainer") << "Meeting" << ms << "module=3;who=u2" << "c";
    QTest::newRow("meetings: training") << "Meeting" << ms << "module=3;what=tr1" << "d a c";
    QTest::newRow("meetings: title") << "Meeting" << ms << "module=3;filter=obei" << "b";
    // In task list mode only the trainer and the day apply. The filter zzz or the training tr9
    // alone would empty the list in normal mode, yet u1's a and b on 06-10 remain.
    QTest::newRow("meetings: task list ignores the rest") << "Meeting" << ms
        << "module=3;tasklistMode=true;who=u1;when=2024-06-10;filter=zzz;what=tr9;range=PAST" << "a b";
    // onlyValid still applies in task list mode and removes the cancelled b.
    QTest::newRow("meetings: task list, valid") << "Meeting" << ms
        << "module=3;tasklistMode=true;who=u1;when=2024-06-10;onlyValid=true" << "a";
    // With no day set, task list mode keeps only u1's undated meeting f, not every meeting of u1.
    QTest::newRow("meetings: task list without a day") << "Meeting" << ms << "module=3;tasklistMode=true;who=u1"
                                                       << "f";

    const QByteArray ptp(parentTrainingPacks);
    QTest::newRow("client training packs: no module, none") << "ParentTrainingPack" << ptp << "" << "";
    // As the row name says, the most recent request sorts first.
    QTest::newRow("client training packs: latest request first") << "ParentTrainingPack" << ptp << "module=3"
                                                                 << "k2 k3 k1";
    QTest::newRow("client training packs: groomer") << "ParentTrainingPack" << ptp << "module=4" << "k5";
    QTest::newRow("client training packs: client") << "ParentTrainingPack" << ptp << "module=3;clientGuid=c1"
                                                   << "k3 k1";
    QTest::newRow("client training packs: unpaid") << "ParentTrainingPack" << ptp << "module=3;onlyUnpaid=true"
                                                   << "k3 k1";
    QTest::newRow("client training packs: pack title") << "ParentTrainingPack" << ptp << "module=3;filter=agil"
                                                       << "k2";
    QTest::newRow("client training packs: last name") << "ParentTrainingPack" << ptp << "module=3;filter=dup" << "k1";
    QTest::newRow("client training packs: first name") << "ParentTrainingPack" << ptp << "module=3;filter=martin"
                                                       << "k2";
    QTest::newRow("client training packs: not cancelled") << "ParentTrainingPack" << ptp
                                                          << "module=3;hideCanceled=true" << "k3 k1";
    // Asking for expired packs without a now date shows none.
    QTest::newRow("client training packs: expired without a day, none") << "ParentTrainingPack" << ptp
                                                                        << "module=3;matchExpired=1" << "";
    // With now at 2021-06-15, the expiry test separates k2 from k3 and k1.
    QTest::newRow("client training packs: expired") << "ParentTrainingPack" << ptp
                                                    << "module=3;matchExpired=1;now=2021-06-15" << "k2";
    QTest::newRow("client training packs: not expired") << "ParentTrainingPack" << ptp
                                                        << "module=3;matchExpired=0;now=2021-06-15" << "k3 k1";
    QTest::newRow("client training packs: empty") << "ParentTrainingPack" << ptp << "module=3;matchEmpty=1"
                                                  << "k2 k3";
    QTest::newRow("client training packs: not empty") << "ParentTrainingPack" << ptp << "module=3;matchEmpty=0"
                                                      << "k1";
    // matchEmpty=2 is undeclared and turns the empty test off, so all three packs return.
    QTest::newRow("client training packs: undeclared empty test is off") << "ParentTrainingPack" << ptp
                                                                         << "module=3;matchEmpty=1;matchEmpty=2"
                                                                         << "k2 k3 k1";
    // onlyExpiring takes a date; as the row name says, packs expiring in that month are kept.
    QTest::newRow("client training packs: expiring in June 2021") << "ParentTrainingPack" << ptp
                                                                  << "module=3;onlyExpiring=2021-06-15" << "k2 k1";

    const QByteArray tr(trainings);
    QTest::newRow("trainings: no module, none") << "Training" << tr << "" << "";
    // The empty title sorts first, then agility, Éveil and Zumba in folded order. The GROOMER
    // training gr is out.
    QTest::newRow("trainings: agility, Éveil, Zumba") << "Training" << tr << "module=3" << "no ag ev zu";
    QTest::newRow("trainings: groomer") << "Training" << tr << "module=4" << "gr";
    QTest::newRow("trainings: undeclared module, none") << "Training" << tr << "module=3;module=7" << "";
    // petType=1 keeps only the CAT training ev.
    QTest::newRow("trainings: cats") << "Training" << tr << "module=3;petType=1" << "ev";
    QTest::newRow("trainings: undeclared animal is any") << "Training" << tr << "module=3;petType=1;petType=9"
                                                         << "no ag ev zu";
    // onlyOApp drops the internal training ag.
    QTest::newRow("trainings: not internal") << "Training" << tr << "module=3;onlyOApp=true" << "no ev zu";
    QTest::newRow("trainings: title") << "Training" << tr << "module=3;filter=agil" << "ag";
    // Matching ignores case, so AGIL finds agility.
    QTest::newRow("trainings: title in capitals") << "Training" << tr << "module=3;filter=AGIL" << "ag";
    // The unaccented medic finds Médicament, but an accented filter finds nothing here, not even
    // Éveil.
    QTest::newRow("trainings: accented filter, none") << "Training" << tr << "module=3;filter=év" << "";

    const QByteArray disc(trainingDiscounts);
    // Discounts show only once a training is chosen.
    QTest::newRow("discounts: no training, none") << "TrainingDiscount" << disc << "" << "";
    // As the row name says, discounts of training ag are ordered by threshold.
    QTest::newRow("discounts: by threshold") << "TrainingDiscount" << disc << "trainingGuid=ag" << "d2 d5";

    const QByteArray tp(trainingPacks);
    QTest::newRow("training packs: no module, none") << "TrainingPack" << tp << "" << "";
    // agility, empty and Zen in folded title order; the GROOMER pack pg is out.
    QTest::newRow("training packs: trainer, titles folded") << "TrainingPack" << tp << "module=3" << "pa pe pz";
    // Keeps the packs that list training ag; pe lists none and drops.
    QTest::newRow("training packs: with a training") << "TrainingPack" << tp << "module=3;trainingGuid=ag"
                                                     << "pa pz";
    // Setting an empty trainingGuid clears the training criterion, so pe returns.
    QTest::newRow("training packs: training cleared") << "TrainingPack" << tp << "module=3;trainingGuid=ag;trainingGuid="
                                                      << "pa pe pz";

    const QByteArray opts(trainingOptions);
    QTest::newRow("training options: no module, none") << "TrainingOption" << opts << "" << "";
    // Each module keeps only its own options.
    QTest::newRow("training options: trainer") << "TrainingOption" << opts << "module=3" << "oa ob";
    QTest::newRow("training options: groomer") << "TrainingOption" << opts << "module=4" << "og";
}

void TestServiceProxies::filtersAndOrders()
{
    QFETCH(QString, kind);
    QFETCH(QByteArray, rows);
    QFETCH(QString, settings);
    QFETCH(QString, expected);
    // Passes makeFixture and the row's values to the shared helper, which makes the check.
    ProxyTests::checkBothWays(makeFixture, kind, rows, settings, expected);
}

void TestServiceProxies::enumCriteriaAreValidated()
{
    ServiceModelProxy services;
    // Counts each categoryChanged emission.
    QSignalSpy categories(&services, &ServiceModelProxy::categoryChanged);
    services.setCategory(ServiceCategory::WALK);
    // 9 is outside the declared categories, so the category falls back to -1, and this change from
    // WALK emits a second signal.
    services.setCategory(9);
    QCOMPARE(services.category(), -1);
    QCOMPARE(categories.count(), 2);
    // The category is already -1, so setting -1 emits nothing.
    services.setCategory(-1);
    QCOMPARE(categories.count(), 2);

    VisitCategoryModelProxy visits;
    QSignalSpy petTypes(&visits, &VisitCategoryModelProxy::petTypeChanged);
    // A fresh proxy already has petType -1, so rejecting 7 changes nothing and emits no signal.
    visits.setPetType(7);
    QCOMPARE(visits.petType(), -1);
    QCOMPARE(petTypes.count(), 0);
}

void TestServiceProxies::slotCriteriaReturnTrueThenFalse()
{
    // QSignalSpy can store the enum argument, and value<>() can read it back, only once its
    // metatype is registered.
    qRegisterMetaType<ContractStates::Type>("ContractStates::Type");
    ContractModelProxy contractsProxy;
    // A fresh contract proxy starts with both state criteria UNKNOWN.
    QCOMPARE(contractsProxy.state(), ContractStates::UNKNOWN);
    QCOMPARE(contractsProxy.signState(), SignatureState::UNKNOWN);
    QSignalSpy states(&contractsProxy, &ContractModelProxy::stateChanged);
    // set_state returns true only when the value changes; the same value again returns false and
    // emits nothing.
    QVERIFY(contractsProxy.set_state(ContractStates::VALIDATED));
    QVERIFY(!contractsProxy.set_state(ContractStates::VALIDATED));
    QCOMPARE(states.count(), 1);
    // The signal carries the new state as its argument.
    QCOMPARE(states.at(0).at(0).value<ContractStates::Type>(), ContractStates::VALIDATED);
    QVERIFY(contractsProxy.set_signState(SignatureState::SIGNED));
    QVERIFY(!contractsProxy.set_signState(SignatureState::SIGNED));

    RowList<ContractModeldataLite> list;
    list.load(contracts);
    ContractModelProxy proxy;
    ProxyTests::attach(proxy, &list);
    // The slot setter filters as well as reporting the change: only k5 and k1 are validated.
    QVERIFY(proxy.set_state(ContractStates::VALIDATED));
    QCOMPARE(shownKeys(proxy), QStringLiteral("k5 k1"));
    // Going back to UNKNOWN lifts the state filter and shows every non-deleted contract again.
    QVERIFY(proxy.set_state(ContractStates::UNKNOWN));
    QCOMPARE(shownKeys(proxy), QStringLiteral("k6 k5 k3 k2 k1"));
}

void TestServiceProxies::sitterProxiesReadLoadedValues()
{
    RowList<ServiceModeldataLite> list;
    list.load(services);
    ServiceModelProxy proxy;
    // The criterion is set before attaching and takes effect once the rows are attached.
    proxy.setOnlyAvailable(true);
    ProxyTests::attach(proxy, &list);
    // Pending edits flip availability on the first two loaded rows.
    list.row(0)->available.setNewValue(false);
    list.row(1)->available.setNewValue(true);
    // invalidate makes the proxy filter and sort the rows again.
    proxy.invalidate();
    // The shown rows stay s3 s1, so availability is read from the loaded values, not from the
    // edits.
    QCOMPARE(shownKeys(proxy), QStringLiteral("s3 s1"));
}

void TestServiceProxies::extraSchedulesFollowTheEditedStartDay()
{
    RowList<ServiceExtraScheduleModeldataLite> list;
    list.load(serviceExtraSchedules);
    ServiceExtraScheduleModelProxy proxy;
    ProxyTests::attach(proxy, &list);
    // Here the edit counts: the first loaded row's new first day moves x2 ahead of x1 once the
    // proxy is invalidated.
    list.row(0)->firstDay.setNewValue(QDate(2024, 1, 5));
    proxy.invalidate();
    QCOMPARE(shownKeys(proxy), QStringLiteral("x0 x2 x1"));
}

void TestServiceProxies::moduleBoundProxiesAreEmptyUntilModuleIsSet()
{
    RowList<TrainingModeldataLite> list;
    list.load(trainings);
    TrainingModelProxy proxy;
    ProxyTests::attach(proxy, &list);
    // With no module set, no training passes.
    QCOMPARE(proxy.length(), 0);
    QSignalSpy lengths(&proxy, &AbstractModelProxyBase::lengthChanged);
    proxy.setModule(Module::TRAINER);
    // The four TRAINER trainings show, and length changes by a single lengthChanged.
    QCOMPARE(proxy.length(), 4);
    QCOMPARE(lengths.count(), 1);
    // The undeclared 7 resets the module to -1, and the list empties again.
    proxy.setModule(7);
    QCOMPARE(proxy.module(), -1);
    QCOMPARE(proxy.length(), 0);
}

void TestServiceProxies::trainerEnumCriteriaAreValidated()
{
    TrainingOptionModelProxy options;
    QSignalSpy modules(&options, &TrainingOptionModelProxy::moduleChanged);
    QSignalSpy layouts(&options, &QAbstractItemModel::layoutChanged);
    // The module starts at -1, so rejecting 7 emits neither moduleChanged nor a layout change.
    options.setModule(7);
    QCOMPARE(options.module(), -1);
    QCOMPARE(modules.count(), 0);
    QCOMPARE(layouts.count(), 0);

    TrainingModelProxy trainingsProxy;
    trainingsProxy.setPetType(9);
    QCOMPARE(trainingsProxy.petType(), -1);

    ParentTrainingPackModelProxy packs;
    // onlyUnpaid starts false.
    QCOMPARE(packs.onlyUnpaid(), false);
    QSignalSpy empties(&packs, &ParentTrainingPackModelProxy::matchEmptyChanged);
    packs.setMatchEmpty(TriState::YES);
    // 2 is undeclared, so matchEmpty resets to -1 and emits a second signal.
    packs.setMatchEmpty(2);
    QCOMPARE(packs.matchEmpty(), -1);
    QCOMPARE(empties.count(), 2);
    // matchExpired follows the same rule: an undeclared 5 leaves it at -1.
    packs.setMatchExpired(5);
    QCOMPARE(packs.matchExpired(), -1);
}

void TestServiceProxies::trainerSlotAndDayCriteria()
{
    TrainingContractModelProxy contractsProxy;
    QVERIFY(contractsProxy.set_state(ContractStates::VALIDATED));
    QVERIFY(!contractsProxy.set_state(ContractStates::VALIDATED));
    // set_signState follows the same true-then-false rule on training contracts.
    QVERIFY(contractsProxy.set_signState(SignatureState::SIGNING));
    QVERIFY(!contractsProxy.set_signState(SignatureState::SIGNING));

    MeetingModelProxy meetingsProxy;
    // range starts UNKNOWN.
    QCOMPARE(meetingsProxy.range(), TimeRange::UNKNOWN);
    QSignalSpy ranges(&meetingsProxy, &MeetingModelProxy::rangeChanged);
    QVERIFY(meetingsProxy.set_range(TimeRange::PAST));
    QVERIFY(!meetingsProxy.set_range(TimeRange::PAST));
    QCOMPARE(ranges.count(), 1);
    QSignalSpy days(&meetingsProxy, &MeetingModelProxy::whenChanged);
    meetingsProxy.setWhen(QStringLiteral("2024-06-10"));
    // A date-time is cut to its day; the day is unchanged, so no second whenChanged.
    meetingsProxy.setWhen(QStringLiteral("2024-06-10 08:00:00"));
    QCOMPARE(days.count(), 1);
    QCOMPARE(meetingsProxy.when(), QStringLiteral("2024-06-10"));
    // A text that is not a date clears when to an empty string.
    meetingsProxy.setWhen(QStringLiteral("soon"));
    QCOMPARE(meetingsProxy.when(), QString());

    RowList<TrainingContractModeldataLite> list;
    list.load(trainingContracts);
    TrainingContractModelProxy proxy;
    proxy.setModule(Module::TRAINER);
    ProxyTests::attach(proxy, &list);
    QSignalSpy whens(&proxy, &TrainingContractModelProxy::whenChanged);
    QSignalSpy layouts(&proxy, &QAbstractItemModel::layoutChanged);
    // A day on training contracts emits whenChanged and one layoutChanged, yet the shown rows stay
    // the same.
    proxy.setWhen(QStringLiteral("2024-01-01"));
    QCOMPARE(whens.count(), 1);
    QCOMPARE(layouts.count(), 1);
    QCOMPARE(shownKeys(proxy), QStringLiteral("t3 t2 t1"));
}

void TestServiceProxies::participantsFollowTheEditedMeeting()
{
    RowList<TrainingContractParticipantModeldata> list;
    list.load(participants);
    TrainingContractParticipantModelProxy proxy;
    proxy.setTrainingContractMeetingGuid(QStringLiteral("m1"));
    ProxyTests::attach(proxy, &list);
    QCOMPARE(shownKeys(proxy), QStringLiteral("pb pc"));
    // The first loaded row is pc. Moving it to m2 leaves only pb, so the meeting filter reads the
    // edited value.
    list.row(0)->participantMeetingGuid.setNewValue(QStringLiteral("m2"));
    proxy.invalidate();
    QCOMPARE(shownKeys(proxy), QStringLiteral("pb"));
}

void TestServiceProxies::tourAddressesInRowOrder()
{
    RowList<MeetingModeldata> list;
    // Rows load latest day first. m2 has no address, and m0 is a GROOMER meeting with only a
    // street.
    list.load("["
              "{'meeting_guid':'m3','meeting_module':'TRAINER','meeting_date':'2024-06-12',"
              "'address_street':'3 rue Haute','address_city':'Lyon'},"
              "{'meeting_guid':'m2','meeting_module':'TRAINER','meeting_date':'2024-06-11'},"
              "{'meeting_guid':'m1','meeting_module':'TRAINER','meeting_date':'2024-06-10',"
              "'address_street':'1 rue Basse','address_city':'Lyon'},"
              "{'meeting_guid':'m0','meeting_module':'GROOMER','address_street':'ailleurs'}]");
    MeetingModelProxy proxy;
    // With no module and no rows, the tour is an empty list.
    QCOMPARE(proxy.getTourAddresses(), QStringList());
    proxy.setModule(Module::TRAINER);
    ProxyTests::attach(proxy, &list);
    const QStringList tour = proxy.getTourAddresses();
    // Only m1 and m3 give entries: m2 has no street and the module keeps m0 out.
    QCOMPARE(tour.size(), 2);
    // Entries are lower-cased and follow the proxy's day order, m1 (06-10) before m3 (06-12), not
    // the load order.
    QVERIFY(tour.at(0).startsWith(QStringLiteral("1 rue basse")));
    QVERIFY(tour.at(1).startsWith(QStringLiteral("3 rue haute")));

    // Giving m3 the loaded street of m1 yields two equal entries, and both stay: duplicates are
    // not merged.
    list.row(0)->addrStreet.setOldValue(QStringLiteral("1 rue Basse"));
    const QStringList twice = proxy.getTourAddresses();
    QCOMPARE(twice.size(), 2);
    QCOMPARE(twice.at(0), twice.at(1));
}

QTEST_GUILESS_MAIN(TestServiceProxies)
#include "tst_serviceproxies.moc"
