// Training records: a contract's state and sign state across the clock's days, its last bill's
// number and display; a booked meeting's price, end time and duration from loaded values; a
// meeting's times following its form; the catalogue's and the client packs' display texts; what
// relays to changed(); payment rows keyed by their link rows.

#include "data/objects/services/meetingmodeldata.h"
#include "data/objects/services/parenttrainingpackmodeldata.h"
#include "data/objects/services/trainingcontractmodeldata.h"
#include "data/objects/services/trainingmodeldata.h"
#include "launcher/commonmodule.h"

#include "support/signalrecorder.h"
#include "support/testclock.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QSignalSpy>
#include <QtTest>

#include <initializer_list>
#include <limits>

using namespace Ombrel;

namespace {

// The tests set their clock to this fixed day. Sign states compare the last meeting date against
// it, so the rows use offsets from it and not the real date.
const QDate today(2026, 3, 14);
const QDateTime noon(today, QTime(12, 0, 0));
// Any non-empty timestamp marks a contract or pack column as set; the value itself is never
// compared.
const QString stamp = QStringLiteral("2026-01-10 09:30:00");

// Formats a date as the ISO text the rows carry, e.g. 14 March 2026 as "2026-03-14".
QString dayText(const QDate &date)
{
    return date.toString(QStringLiteral("yyyy-MM-dd"));
}

// A contract with the given stamps set and its last meeting on `lastMeeting` (none when invalid).
QJsonObject contractRow(const QStringList &stamps, const QDate &lastMeeting = QDate())
{
    // Every contract row carries the key "tc1". "tc_deleted" gets the boolean true, while every
    // other stamp column gets the timestamp text.
    QJsonObject row{{"tc_guid", "tc1"}};
    for (const QString &column : stamps)
        row.insert(column, column == QLatin1String("tc_deleted") ? QJsonValue(true) : QJsonValue(stamp));
    if (lastMeeting.isValid())
        row.insert("contract_last_inter_date", dayText(lastMeeting));
    return row;
}

// A booked meeting's price inputs.
QJsonObject bookedRow(double basePrice, double discount, const QString &unit, int participants, int usedUnits)
{
    QJsonObject row{{"tcm_guid", "m1"},
                    {"meeting_single_price", basePrice},
                    {"tcm_training_discount_value", discount},
                    {"tcm_participant_count", participants},
                    {"tcm_used_trainingpack_units", usedUnits}};
    // An empty unit leaves the discount unit out of the row, which the unknown-unit case relies
    // on.
    if (!unit.isEmpty())
        row.insert("tcm_training_discount_unit", unit);
    return row;
}

} // namespace

// Each _data slot fills a table that QTest runs through the slot of the same name. initTestCase
// runs once before all of them.
class TestTrainingModeldata : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void contractState_data();
    void contractState();
    void contractSignState_data();
    void contractSignState();
    void signStateTurnsUnsignableAtMidnight();
    void reloadingTheSameContractEmitsNothing();
    void contractLastBillId_data();
    void contractLastBillId();
    void contractDisplay_data();
    void contractDisplay();
    void contractPaymentsKeyedOnLinkRows();

    void bookedMeetingPrice_data();
    void bookedMeetingPrice();
    void bookedMeetingTimes_data();
    void bookedMeetingTimes();
    void reloadingTheSameBookedMeetingEmitsNothing();

    void meetingTimesFollowEdits_data();
    void meetingTimesFollowEdits();
    void meetingDisplay();
    void subscriptionAndParticipantRelays();

    void discountDisplay_data();
    void discountDisplay();
    void catalogueRelays();

    void packDisplay_data();
    void packDisplay();
    void packRelaysAndLastBillId();
    void packPaymentsKeyedOnLinkRows();
    void packEditsOfColumnsTheReplyLeftOut();
    void packFormReusedForAnotherPack_data();
    void packFormReusedForAnotherPack();
};

void TestTrainingModeldata::initTestCase()
{
    // The enumeration meta-types of the state signals.
    registerCommonModule();
    // QMetaType::type returns UnknownType for a name nobody registered, so this check proves the
    // registration ran before the spies read the state signals' arguments.
    QVERIFY(QMetaType::type("ContractStates::Type") != QMetaType::UnknownType);
}

// The states are checked in a fixed order. A deleted contract is UNKNOWN whatever else is set;
// then cancelled wins over validated, and validated over requested. A row with only a confirmation
// stamp falls through to UNKNOWN.
void TestTrainingModeldata::contractState_data()
{
    QTest::addColumn<QJsonObject>("row");
    QTest::addColumn<int>("state");

    QTest::newRow("deleted first") << contractRow({"tc_deleted", "tc_canceled", "tc_validated", "tc_requested"})
                                   << int(ContractStates::UNKNOWN);
    QTest::newRow("cancelled") << contractRow({"tc_canceled", "tc_validated", "tc_requested"})
                               << int(ContractStates::CANCELED);
    QTest::newRow("validated") << contractRow({"tc_validated", "tc_requested", "tc_confirmed"})
                               << int(ContractStates::VALIDATED);
    QTest::newRow("requested") << contractRow({"tc_requested"}) << int(ContractStates::REQUESTED);
    QTest::newRow("nothing") << contractRow({"tc_confirmed"}) << int(ContractStates::UNKNOWN);
}

// The same row must give the same state through the accessor, through the Qt property and through
// the Full class loaded with the extra true argument.
void TestTrainingModeldata::contractState()
{
    QFETCH(QJsonObject, row);
    QFETCH(int, state);
    // Sets the clock to noon on `today`, the time the contract compares its dates against.
    TestClock clock(noon);
    TrainingContractModeldataLite contract(nullptr);
    contract.updateFromJson(row);
    QCOMPARE(int(contract.state()), state);
    QCOMPARE(contract.property("state").toInt(), state);
    TrainingContractModeldataFull full(nullptr);
    full.updateFromJson(row, true);
    QCOMPARE(int(full.state()), state);
}

// Signed beats everything, even a cancelled and unvalidated contract. Otherwise the contract is
// signable only when it is validated, not cancelled, and has its last meeting today or later. It
// is then SIGNING when an invitation stamp is set and UNSIGNED when not. With the clock on 14
// March 2026, a last meeting on the 13th, or none at all, gives UNSIGNABLE.
void TestTrainingModeldata::contractSignState_data()
{
    QTest::addColumn<QJsonObject>("row");
    QTest::addColumn<int>("state");

    const QDate future = today.addDays(5);
    QTest::newRow("signed, even cancelled and not validated")
        << contractRow({"tc_signed", "tc_canceled"}) << int(SignatureState::SIGNED);
    QTest::newRow("cancelled") << contractRow({"tc_validated", "tc_canceled", "tc_invited"}, future)
                               << int(SignatureState::UNSIGNABLE);
    QTest::newRow("not validated") << contractRow({"tc_requested", "tc_invited"}, future)
                                   << int(SignatureState::UNSIGNABLE);
    QTest::newRow("last meeting yesterday") << contractRow({"tc_validated"}, today.addDays(-1))
                                            << int(SignatureState::UNSIGNABLE);
    QTest::newRow("no last meeting") << contractRow({"tc_validated", "tc_invited"}) << int(SignatureState::UNSIGNABLE);
    QTest::newRow("last meeting today") << contractRow({"tc_validated"}, today) << int(SignatureState::UNSIGNED);
    QTest::newRow("today, invited") << contractRow({"tc_validated", "tc_invited"}, today)
                                    << int(SignatureState::SIGNING);
    QTest::newRow("unsigned") << contractRow({"tc_validated", "tc_confirmed"}, future) << int(SignatureState::UNSIGNED);
}

void TestTrainingModeldata::contractSignState()
{
    QFETCH(QJsonObject, row);
    QFETCH(int, state);
    TestClock clock(noon);
    TrainingContractModeldataLite contract(nullptr);
    contract.updateFromJson(row);
    QCOMPARE(int(contract.signState()), state);
    QCOMPARE(contract.property("signState").toInt(), state);
}

// Two seconds before midnight, a last meeting today still allows signing. The first tick stays
// inside the same day and changes nothing. The tick to 00:00 of the next day makes the last
// meeting yesterday's, so the state falls to UNSIGNABLE with exactly one signStateChanged carrying
// the new value and one changed().
void TestTrainingModeldata::signStateTurnsUnsignableAtMidnight()
{
    TestClock clock(QDateTime(today, QTime(23, 59, 58)));
    TrainingContractModeldataLite contract(nullptr);
    contract.updateFromJson(contractRow({"tc_validated"}, today));
    QCOMPARE(contract.signState(), SignatureState::UNSIGNED);

    QSignalSpy signState(&contract, &TrainingContractModeldataLite::signStateChanged);
    QSignalSpy changed(&contract, &AbstractModeldata::changed);
    // A tick that moves nothing emits nothing.
    clock.advanceTo(QDateTime(today, QTime(23, 59, 59)));
    QCOMPARE(signState.count(), 0);
    QCOMPARE(changed.count(), 0);
    clock.advanceTo(QDateTime(today.addDays(1), QTime(0, 0, 0)));
    QCOMPARE(signState.count(), 1);
    QCOMPARE(signState.first().value(0).toInt(), int(SignatureState::UNSIGNABLE));
    QCOMPARE(changed.count(), 1);
    QCOMPARE(contract.signState(), SignatureState::UNSIGNABLE);
}

// The row is validated and invited, with its last meeting three days ahead, so its state is
// SIGNING, and its bill gives "2024-17". Loading the same row again and letting the clock move one
// second must emit none of the four signals. The names joined into the failure message show which
// one fired.
void TestTrainingModeldata::reloadingTheSameContractEmitsNothing()
{
    TestClock clock(noon);
    QJsonObject row = contractRow({"tc_validated", "tc_requested", "tc_invited"}, today.addDays(3));
    row.insert("bill_date", "2024-05-02");
    row.insert("bill_number", 17);
    TrainingContractModeldataLite contract(nullptr);
    contract.updateFromJson(row);
    QCOMPARE(contract.state(), ContractStates::VALIDATED);
    QCOMPARE(contract.signState(), SignatureState::SIGNING);
    QCOMPARE(contract.lastBillId(), QStringLiteral("2024-17"));

    SignalRecorder recorder;
    for (const char *name : {"stateChanged", "signStateChanged", "lastBillIdChanged", "changed"})
        recorder.watch(&contract, name);
    contract.updateFromJson(row);
    clock.advanceTo(noon.addSecs(1));
    QVERIFY2(recorder.names().isEmpty(), qPrintable(recorder.names().join(QLatin1Char(','))));
}

// A bill number is shown only with a non-zero number and a valid date: 2 May 2024 with 17 gives
// "2024-17".
void TestTrainingModeldata::contractLastBillId_data()
{
    QTest::addColumn<QJsonObject>("bill");
    QTest::addColumn<QString>("label");

    QTest::newRow("bill 17 of 2024") << QJsonObject{{"bill_date", "2024-05-02"}, {"bill_number", 17}} << "2024-17";
    QTest::newRow("number 0") << QJsonObject{{"bill_date", "2024-05-02"}, {"bill_number", 0}} << QString();
    QTest::newRow("no date") << QJsonObject{{"bill_number", 17}} << QString();
}

void TestTrainingModeldata::contractLastBillId()
{
    QFETCH(QJsonObject, bill);
    QFETCH(QString, label);
    TrainingContractModeldataLite contract(nullptr);
    // The spy is attached before the only load, so the cases that yield an empty id must emit
    // nothing at all.
    QSignalSpy spy(&contract, &TrainingContractModeldataLite::lastBillIdChanged);
    bill.insert("tc_guid", "tc1");
    contract.updateFromJson(bill);
    QCOMPARE(contract.lastBillId(), label);
    QCOMPARE(contract.property("lastBillId").toString(), label);
    if (label.isEmpty())
        QCOMPARE(spy.count(), 0);
}

// The text joins the contract number, the client's upper-cased last name and " - annulé" when the
// cancel stamp is set. With no last name the parentheses stay empty.
void TestTrainingModeldata::contractDisplay_data()
{
    QTest::addColumn<QJsonObject>("row");
    QTest::addColumn<QString>("display");

    QTest::newRow("cancelled") << QJsonObject{{"tc_number", 42}, {"parentinfo_lastname", "Martin"}, {"tc_canceled", stamp}}
                               << QStringLiteral("Inscription n°42 (MARTIN) - annulé");
    QTest::newRow("no last name") << QJsonObject{{"tc_number", 7}} << QStringLiteral("Inscription n°7 ()");
}

void TestTrainingModeldata::contractDisplay()
{
    QFETCH(QJsonObject, row);
    QFETCH(QString, display);
    TrainingContractModeldataFull contract(nullptr);
    contract.updateFromJson(row);
    QCOMPARE(contract.getGenericDisplay(), display);
    // An edit shows once saved and loaded again.
    contract.parentLastname.setNewValue(QStringLiteral("Other"));
    QCOMPARE(contract.getGenericDisplay(), display);
}

// Payment rows are keyed by the link row's key "tcp_guid" ("L1"). The payment's own key "P1" is
// kept as a column, and looking it up in the list finds nothing.
void TestTrainingModeldata::contractPaymentsKeyedOnLinkRows()
{
    TrainingContractModeldataFull contract(nullptr);
    contract.updateFromJson(QJsonObject{
        {"tc_guid", "tc1"},
        {"training_contract_pays",
         QJsonArray{QJsonObject{{"tcp_guid", "L1"}, {"payment_guid", "P1"}, {"payment_amount", 12.5}}}}});
    QCOMPARE(contract.payments.items().length(), 1);
    auto *pay = qobject_cast<TrainingContractPayModeldata *>(contract.payments.items().find(QStringLiteral("L1")));
    QVERIFY(pay);
    QCOMPARE(pay->getGuid(), QStringLiteral("L1"));
    QCOMPARE(pay->payGuid.oldValue(), QStringLiteral("P1"));
    QCOMPARE(pay->payAmount.oldValue(), 12.5);
    QVERIFY(!contract.payments.items().find(QStringLiteral("P1")));
    // Payments, options and the other sub-lists change nothing in the contract's row.
    QSignalSpy changed(&contract, &AbstractModeldata::changed);
    // Emitting the lists' changed() by hand checks that the contract does not relay them to its
    // own changed().
    Q_EMIT contract.payments.items().changed();
    Q_EMIT contract.meetings.items().changed();
    QCOMPARE(changed.count(), 0);
}

// The price is the per-participant price less the discount, times the participants minus the used
// units. At 20 less 10 %, with 3 participants and 1 unit used: 18 × 2 = 36. With 5 off and 2
// participants: 15 × 2 = 30. A zero or negative discount, or an unknown unit, leaves 20. More used
// units than participants give a negative count: 20 × (1 − 2) = −20.
void TestTrainingModeldata::bookedMeetingPrice_data()
{
    QTest::addColumn<QJsonObject>("row");
    QTest::addColumn<double>("price");

    QTest::newRow("(3 - 1) x 20 at 10 %") << bookedRow(20, 10, "PERCENT", 3, 1) << 36.0;
    QTest::newRow("2 x (20 - 5)") << bookedRow(20, 5, "AMOUNT", 2, 0) << 30.0;
    QTest::newRow("zero discount") << bookedRow(20, 0, "AMOUNT", 1, 0) << 20.0;
    QTest::newRow("negative discount") << bookedRow(20, -5, "PERCENT", 1, 0) << 20.0;
    QTest::newRow("unknown unit") << bookedRow(20, 5, QString(), 1, 0) << 20.0;
    QTest::newRow("more used units than participants") << bookedRow(20, 0, "AMOUNT", 1, 2) << -20.0;
    // Each participant's price to the cent, then times those who pay, as the basket charges it: in
    // doubles these showed 49.99 and 89.99.
    QTest::newRow("1 x 55.55 less 10 %") << bookedRow(55.55, 10, "PERCENT", 1, 0) << 50.0;
    QTest::newRow("3 x 33.33 less 10 %") << bookedRow(33.33, 10, "PERCENT", 3, 0) << 90.0;
    QTest::newRow("(3 - 1) x 33.33 less 10 %") << bookedRow(33.33, 10, "PERCENT", 3, 1) << 60.0;
    QTest::newRow("an amount off to the cent") << bookedRow(10.1, 0.2, "AMOUNT", 3, 0) << 29.7;
    // Extreme counts from a row are subtracted in 64 bits: the price keeps its sign (these wrapped
    // to minus 21,474,836.48 and plus 21,474,836.47).
    const int highest = std::numeric_limits<int>::max();
    const int lowest = std::numeric_limits<int>::min();
    // The highest count 2147483647 minus −1 is 2147483648, times 0.01 gives 21474836.48. The
    // lowest count −2147483648 minus 1 is −2147483649, which gives −21474836.49.
    QTest::newRow("highest participant count, one unit given back") << bookedRow(0.01, 0, "AMOUNT", highest, -1)
                                                                     << 21474836.48;
    QTest::newRow("lowest participant count, one unit used") << bookedRow(0.01, 0, "AMOUNT", lowest, 1)
                                                              << -21474836.49;
}

void TestTrainingModeldata::bookedMeetingPrice()
{
    QFETCH(QJsonObject, row);
    QFETCH(double, price);
    TrainingContractMeetingModeldata meeting(nullptr);
    // A fresh meeting has a price of 0 before any load.
    QCOMPARE(meeting.computedPrice(), 0.0);
    meeting.updateFromJson(row);
    QCOMPARE(meeting.computedPrice(), price);
    QCOMPARE(meeting.property("computedPrice").toDouble(), price);
    // Exactly the amount of the cents shown (QCOMPARE on doubles would let 49.99499... pass as 49.995).
    QVERIFY(meeting.computedPrice() == price);
}

// The end is the start plus the duration in minutes, wrapping past midnight. The duration reads in
// hours and minutes with zero parts left out: 90 minutes give 11:30 and "1h 30min", and 60 give
// "1h". A zero or negative duration leaves the end at the start and the duration text empty. An
// empty start gives no end but keeps the duration text.
void TestTrainingModeldata::bookedMeetingTimes_data()
{
    QTest::addColumn<QString>("start");
    QTest::addColumn<int>("minutes");
    QTest::addColumn<QString>("end");
    QTest::addColumn<QString>("duration");

    QTest::newRow("45 minutes") << "10:00" << 45 << "10:45" << "45min";
    QTest::newRow("an hour") << "10:00" << 60 << "11:00" << "1h";
    QTest::newRow("past midnight") << "23:30" << 60 << "00:30" << "1h";
    QTest::newRow("90 minutes") << "10:00" << 90 << "11:30" << "1h 30min";
    QTest::newRow("125 minutes") << "10:00" << 125 << "12:05" << "2h 5min";
    QTest::newRow("no duration") << "10:00" << 0 << "10:00" << "";
    QTest::newRow("negative duration") << "10:00" << -30 << "10:00" << "";
    QTest::newRow("invalid start") << "" << 60 << "" << "1h";
    // 40,000,000 minutes are 666,666 hours and 40 minutes. Taken modulo a day of 1,440 minutes,
    // they leave 1,120 minutes, so the end is 18:40.
    QTest::newRow("huge duration") << "00:00" << 40000000 << "18:40" << "666666h 40min";
}

void TestTrainingModeldata::bookedMeetingTimes()
{
    QFETCH(QString, start);
    QFETCH(int, minutes);
    QFETCH(QString, end);
    QFETCH(QString, duration);
    TrainingContractMeetingModeldata meeting(nullptr);
    // The start time and duration come from the joined meeting columns of the booked row.
    meeting.updateFromJson(QJsonObject{{"tcm_guid", "m1"}, {"meeting_start_time", start}, {"meeting_duration", minutes}});
    QCOMPARE(meeting.computedTimeEnd(), end);
    QCOMPARE(meeting.computedDuration(), duration);
    // Edits change nothing until loaded.
    meeting.meetingDuration.setNewValue(minutes + 15);
    QCOMPARE(meeting.computedDuration(), duration);
}

void TestTrainingModeldata::reloadingTheSameBookedMeetingEmitsNothing()
{
    // The row is built once, by a lambda called on the spot, so both loads see identical JSON.
    const QJsonObject row = [] {
        QJsonObject r = bookedRow(20, 10, "PERCENT", 3, 1);
        r.insert("meeting_start_time", "09:00");
        r.insert("meeting_duration", 90);
        return r;
    }();
    TrainingContractMeetingModeldata meeting(nullptr);
    meeting.updateFromJson(row);
    SignalRecorder recorder;
    // The recorder covers the three computed values and changed(). A second load of the same row
    // must leave all of them silent.
    for (const char *name : {"computedPriceChanged", "computedTimeEndChanged", "computedDurationChanged", "changed"})
        recorder.watch(&meeting, name);
    meeting.updateFromJson(row);
    QVERIFY(recorder.names().isEmpty());
    // The booked meeting relays nothing to changed(), its address base neither.
    meeting.updateFromJson(QJsonObject{{"meeting_title", "Agility"}, {"tcm_canceled", stamp}, {"address_street", "x"}});
    QCOMPARE(recorder.names(), QStringList());
}

// Unlike a booked meeting, a meeting computes its end from the edited start and duration. A
// negative duration still moves the end, wrapping back before midnight: 00:10 less 30 minutes is
// 23:40, while the duration text stays empty. An invalid start gives no end and still shows
// "45min".
void TestTrainingModeldata::meetingTimesFollowEdits_data()
{
    QTest::addColumn<QTime>("start");
    QTest::addColumn<int>("minutes");
    QTest::addColumn<QString>("end");
    QTest::addColumn<QString>("duration");

    QTest::newRow("90 minutes") << QTime(14, 0) << 90 << "15:30" << "1h 30min";
    QTest::newRow("past midnight") << QTime(23, 0) << 120 << "01:00" << "2h";
    QTest::newRow("negative wraps back") << QTime(0, 10) << -30 << "23:40" << "";
    QTest::newRow("no duration") << QTime(9, 0) << 0 << "09:00" << "";
    QTest::newRow("invalid start") << QTime() << 45 << "" << "45min";
    // 40,000,000 minutes are 2,400,000,000 seconds, past what an int holds: 27,777 days and 18:40.
    QTest::newRow("huge duration") << QTime(0, 0) << 40000000 << "18:40" << "666666h 40min";
}

// Only setNewValue is called and nothing is loaded, yet the times follow the edits. The spy shows
// they drive no changed().
void TestTrainingModeldata::meetingTimesFollowEdits()
{
    QFETCH(QTime, start);
    QFETCH(int, minutes);
    QFETCH(QString, end);
    QFETCH(QString, duration);
    MeetingModeldata meeting(nullptr);
    QSignalSpy changed(&meeting, &AbstractModeldata::changed);
    meeting.timeBegin.setNewValue(start);
    meeting.trainingDuration.setNewValue(minutes);
    // At once, before anything is saved, and without refreshing the list row.
    QCOMPARE(meeting.computedTimeEnd(), end);
    QCOMPARE(meeting.displayedDuration(), duration);
    QCOMPARE(changed.count(), 0);
}

void TestTrainingModeldata::meetingDisplay()
{
    MeetingModeldataFull meeting(nullptr);
    // A fresh meeting shows an empty date, time and title around the fixed words, with 0
    // participants.
    QCOMPARE(meeting.getGenericDisplay(), QStringLiteral("le  à  (0 participants) :\n"));
    QSignalSpy changed(&meeting, &AbstractModeldata::changed);
    meeting.updateFromJson(QJsonObject{{"meeting_guid", "g1"},
                                       {"meeting_date", "2024-03-05"},
                                       {"meeting_start_time", "09:30"},
                                       {"tcm_participant_count", 4},
                                       {"meeting_title", "Agility"},
                                       {"meeting_duration", 60}});
    // The date shows as dd/MM/yyyy, the count as loaded and the title after the line break. 09:30
    // plus 60 minutes gives 10:30.
    QCOMPARE(meeting.getGenericDisplay(), QStringLiteral("le 05/03/2024 à 09:30 (4 participants) :\nAgility"));
    QCOMPARE(meeting.computedTimeEnd(), QStringLiteral("10:30"));
    // Date, start time and title drive changed(); the key, duration and participant count do not.
    QCOMPARE(changed.count(), 3);
}

// Nested lists load from the meeting's row. Subscriptions come from "training_contract_meetings",
// keyed by "tcm_guid", each with participants from its own array, keyed by "tcmp_guid". The state
// name "ABSENT" is stored as the enum value.
void TestTrainingModeldata::subscriptionAndParticipantRelays()
{
    MeetingModeldataFull meeting(nullptr);
    meeting.updateFromJson(QJsonObject{
        {"meeting_guid", "g1"},
        {"training_contract_meetings",
         QJsonArray{QJsonObject{{"tcm_guid", "s1"},
                                {"training_contract_meetings_participants",
                                 QJsonArray{QJsonObject{{"tcmp_guid", "p1"}, {"tcmp_state", "ABSENT"}}}}}}}});
    auto *subscription = qobject_cast<MeetingSubscriptionModeldata *>(meeting.subscriptions.items().find("s1"));
    QVERIFY(subscription);
    auto *participant = qobject_cast<MeetingParticipantModeldata *>(subscription->participants.items().find("p1"));
    QVERIFY(participant);
    QCOMPARE(participant->participantState.oldValue(), int(ParticipantState::ABSENT));

    QSignalSpy subscriptionChanged(subscription, &AbstractModeldata::changed);
    QSignalSpy participantChanged(participant, &AbstractModeldata::changed);
    // A participant's state changes without a changed(). The subscription relays both its own
    // cancel stamp and the contract's, one changed() each.
    participant->updateFromJson(QJsonObject{{"tcmp_state", "PRESENT"}});
    QCOMPARE(participant->participantState.oldValue(), int(ParticipantState::PRESENT));
    QCOMPARE(participantChanged.count(), 0);
    subscription->updateFromJson(QJsonObject{{"tcm_canceled", stamp}});
    QCOMPARE(subscriptionChanged.count(), 1);
    subscription->updateFromJson(QJsonObject{{"tc_canceled", stamp}});
    QCOMPARE(subscriptionChanged.count(), 2);

    // A booked meeting's participant refreshes on its booked meeting only.
    TrainingContractParticipantModeldata booked(nullptr);
    QSignalSpy bookedChanged(&booked, &AbstractModeldata::changed);
    // The participant's state and the pet's name do not drive its row.
    booked.updateFromJson(QJsonObject{{"tcmp_state", "PRESENT"}, {"petinfo_name", "Rex"}});
    QCOMPARE(bookedChanged.count(), 0);
    // Once for the loaded value, once more when the edited value the lists read follows it.
    booked.updateFromJson(QJsonObject{{"tcmp_trainingcontractmeeting", "s2"}});
    QCOMPARE(bookedChanged.count(), 2);
}

// The text reads "≥ count participants (training) : -value" followed by the unit. A percent shows
// one decimal and " %", and an amount shows two decimals and "/s". A row without a unit, such as
// the fresh one, shows in the amount form.
void TestTrainingModeldata::discountDisplay_data()
{
    QTest::addColumn<QJsonObject>("row");
    QTest::addColumn<QString>("display");

    const QJsonObject agility{{"td_participant_count", 4}, {"training_title", "Agility"}};
    QJsonObject percent = agility;
    percent.insert("td_value", 10);
    percent.insert("td_unit", "PERCENT");
    QJsonObject amount = agility;
    amount.insert("td_value", 5);
    amount.insert("td_unit", "AMOUNT");
    QTest::newRow("percent") << percent << QStringLiteral("≥ 4 participants (Agility) : -10.0 %");
    QTest::newRow("amount") << amount << QStringLiteral("≥ 4 participants (Agility) : -5.00/s");
    QTest::newRow("fresh") << QJsonObject() << QStringLiteral("≥ 0 participants () : -0.00/s");
    QTest::newRow("2.5 amount") << QJsonObject{{"td_value", 2.5}, {"td_unit", "AMOUNT"}}
                                << QStringLiteral("≥ 0 participants () : -2.50/s");
    QTest::newRow("2.5 percent") << QJsonObject{{"td_value", 2.5}, {"td_unit", "PERCENT"}}
                                 << QStringLiteral("≥ 0 participants () : -2.5 %");
    // The "%3" in the title must come out literally and not be replaced by the value or the unit.
    QTest::newRow("one pass") << QJsonObject{{"training_title", "%3 off"}} << QStringLiteral("≥ 0 participants (%3 off) : -0.00/s");
}

void TestTrainingModeldata::discountDisplay()
{
    QFETCH(QJsonObject, row);
    QFETCH(QString, display);
    TrainingDiscountModeldata discount(nullptr);
    discount.updateFromJson(row);
    QCOMPARE(discount.getGenericDisplay(), display);
}

// A training's key and duration do not drive changed(), and neither does an edited title, which
// also leaves the display empty until a title is loaded. The title, module, pet type and internal
// flag then give one changed() each, four in all.
void TestTrainingModeldata::catalogueRelays()
{
    TrainingModeldataFull training(nullptr);
    QSignalSpy changed(&training, &AbstractModeldata::changed);
    training.updateFromJson(QJsonObject{{"training_guid", "t1"}, {"training_duration", 60}});
    QCOMPARE(changed.count(), 0);
    training.title.setNewValue(QStringLiteral("Edited"));
    QCOMPARE(changed.count(), 0);
    QCOMPARE(training.getGenericDisplay(), QString());
    training.updateFromJson(QJsonObject{{"training_title", "Agility"}, {"training_module", "TRAINER"}, {"training_pet_type", "DOG"},
                                        {"training_internal", true}});
    QCOMPARE(changed.count(), 4);
    QCOMPARE(training.getGenericDisplay(), QStringLiteral("Agility"));

    // A training pack relays its items list's changed() and loads the items from
    // "training_pack_trainings", keyed by "tpt_guid". An item without a training title shows its
    // key "i1".
    TrainingPackModeldata pack(nullptr);
    pack.updateFromJson(QJsonObject{{"tp_guid", "p1"}, {"tp_title", "Dix cours"}});
    QCOMPARE(pack.items.items().length(), 0);
    QSignalSpy packChanged(&pack, &AbstractModeldata::changed);
    Q_EMIT pack.items.items().changed();
    QCOMPARE(packChanged.count(), 1);
    pack.updateFromJson(QJsonObject{{"training_pack_trainings", QJsonArray{QJsonObject{{"tpt_guid", "i1"}, {"tpt_quantity", 10}}}}});
    QCOMPARE(pack.items.items().length(), 1);
    auto *item = qobject_cast<TrainingPackTrainingModeldata *>(pack.items.items().find("i1"));
    QVERIFY(item);
    QCOMPARE(item->trainingTitle.oldValue(), QString());
    QCOMPARE(item->getGenericDisplay(), QStringLiteral("i1"));

    // For an option, the price does not drive the row, while the module and the title each give
    // one changed().
    TrainingOptionModeldata option(nullptr);
    QSignalSpy optionChanged(&option, &AbstractModeldata::changed);
    option.updateFromJson(QJsonObject{{"to_price", 3}});
    QCOMPARE(optionChanged.count(), 0);
    option.updateFromJson(QJsonObject{{"to_module", "GROOMER"}});
    QCOMPARE(optionChanged.count(), 1);
    option.updateFromJson(QJsonObject{{"to_title", "Shampoing"}});
    QCOMPARE(optionChanged.count(), 2);
    QCOMPARE(option.getGenericDisplay(), QStringLiteral("Shampoing"));
}

// The text is the pack's title, then the client's upper-cased last name in parentheses, then " -
// annulé" when the cancel stamp is set.
void TestTrainingModeldata::packDisplay_data()
{
    QTest::addColumn<QJsonObject>("row");
    QTest::addColumn<QString>("display");

    QTest::newRow("cancelled") << QJsonObject{{"ptp_trainingpack_title", "Agility 10"},
                                              {"parentinfo_lastname", "Marin"},
                                              {"ptp_canceled", stamp}}
                               << QStringLiteral("Agility 10 (MARIN) - annulé");
    QTest::newRow("running") << QJsonObject{{"ptp_trainingpack_title", "Agility 10"}, {"parentinfo_lastname", "Marin"}}
                             << QStringLiteral("Agility 10 (MARIN)");
    QTest::newRow("no last name") << QJsonObject{{"ptp_trainingpack_title", "Agility 10"}}
                                  << QStringLiteral("Agility 10 ()");
}

void TestTrainingModeldata::packDisplay()
{
    QFETCH(QJsonObject, row);
    QFETCH(QString, display);
    ParentTrainingPackModeldataFull pack(nullptr);
    pack.updateFromJson(row);
    QCOMPARE(pack.getGenericDisplay(), display);
    QSignalSpy changed(&pack, &AbstractModeldata::changed);
    // Editing the title changes neither the display nor changed(), since both follow loaded values
    // only.
    pack.packTitle.setNewValue(QStringLiteral("Edited"));
    QCOMPARE(pack.getGenericDisplay(), display);
    QCOMPARE(changed.count(), 0);
}

void TestTrainingModeldata::packRelaysAndLastBillId()
{
    ParentTrainingPackModeldataFull pack(nullptr);
    QSignalSpy changed(&pack, &AbstractModeldata::changed);
    QSignalSpy lastBillId(&pack, &ParentTrainingPackModeldataLite::lastBillIdChanged);
    // A zero bill number gives no id, so the first load stays silent even with a valid date.
    pack.updateFromJson(QJsonObject{{"ptp_guid", "p1"}, {"bill_number", 0}, {"bill_date", "2024-01-01"}});
    QCOMPARE(pack.lastBillId(), QString());
    QCOMPARE(lastBillId.count(), 0);
    // Date first with the previous number, then both: one label.
    pack.updateFromJson(QJsonObject{{"bill_date", "2024-06-01"}, {"bill_number", 17}});
    QCOMPARE(pack.lastBillId(), QStringLiteral("2024-17"));
    QCOMPARE(lastBillId.count(), 1);

    // Every load rebuilds the trainings, whose list then reports a change: the pack relays it.
    changed.clear();
    // The count was emptied of the loads' signals just before. One emission from the trainings
    // list gives one changed(), and the options and payments emissions below add none.
    Q_EMIT pack.trainings.items().changed();
    QCOMPARE(changed.count(), 1);
    Q_EMIT pack.options.items().changed();
    Q_EMIT pack.payments.items().changed();
    QCOMPARE(changed.count(), 1);
    // Column by column: the expiry is a list column, the bill's number and the outside billing are not.
    pack.expirationDate.update(QJsonObject{{"ptp_expires", "2027-01-01"}});
    QCOMPARE(changed.count(), 2);
    // With the date still 1 June 2024, number 18 gives "2024-18" without a changed() for the row.
    pack.lastBillNumber.update(QJsonObject{{"bill_number", 18}});
    pack.externallyBilled.update(QJsonObject{{"ptp_ext_billed", true}});
    QCOMPARE(changed.count(), 2);
    QCOMPARE(pack.lastBillId(), QStringLiteral("2024-18"));
}

void TestTrainingModeldata::packPaymentsKeyedOnLinkRows()
{
    // Payments are keyed by the link row's "ptpp_guid", and a payment row with no other text shows
    // that key.
    ParentTrainingPackModeldataFull pack(nullptr);
    pack.updateFromJson(QJsonObject{
        {"ptp_guid", "p1"},
        {"parent_training_packs_pays", QJsonArray{QJsonObject{{"ptpp_guid", "L1"}, {"payment_guid", "P1"}}}}});
    auto *pay = qobject_cast<ParentTrainingPackPayModeldata *>(pack.payments.items().find(QStringLiteral("L1")));
    QVERIFY(pay);
    QCOMPARE(pay->payGuid.oldValue(), QStringLiteral("P1"));
    QCOMPARE(pay->getGenericDisplay(), QStringLiteral("L1"));
    QVERIFY(!pack.payments.items().find(QStringLiteral("P1")));
    // setGuid sets only the edited value of the link key. The payment key stays "P1", so the two
    // keys remain separate columns.
    pay->setGuid(QStringLiteral("L2"));
    QCOMPARE(pay->guid.newValue(), QStringLiteral("L2"));
    QCOMPARE(pay->payGuid.newValue(), QStringLiteral("P1"));
}

// A reply without "ptp_ext_billed" or "ptp_deleted" (true on the server) says nothing of them: the
// user's false is sent, and so is an emptied currency the reply did not carry either.
void TestTrainingModeldata::packEditsOfColumnsTheReplyLeftOut()
{
    // The loaded total price is set again to the same 90.0, so it is left out of the sent object.
    // The three columns the reply did not carry are sent even though their values look like
    // defaults.
    ParentTrainingPackModeldataLite pack(nullptr);
    pack.updateFromJson(QJsonObject{{"ptp_guid", "p1"}, {"ptp_trainingpack_title", "Agility 10"}, {"ptp_total_price", 90.0}});
    pack.externallyBilled.setNewValue(false);
    pack.deleted.setNewValue(false);
    pack.currency.setNewValue(QString());
    pack.totalPrice.setNewValue(90.0);
    QJsonObject sent = pack.toJson();
    QCOMPARE(sent.value("ptp_ext_billed"), QJsonValue(false));
    QCOMPARE(sent.value("ptp_deleted"), QJsonValue(false));
    QCOMPARE(sent.value("ptp_currency"), QJsonValue(""));
    QVERIFY(!sent.contains("ptp_total_price"));
    // Once a reply carried them, only a difference is sent.
    pack.updateFromJson(QJsonObject{{"ptp_ext_billed", false}, {"ptp_deleted", true}, {"ptp_currency", ""}});
    pack.externallyBilled.setNewValue(false);
    pack.deleted.setNewValue(false);
    pack.currency.setNewValue(QString());
    sent = pack.toJson();
    // After the reply: "ptp_ext_billed" false equals the edited false and "ptp_currency" "" equals
    // "", so neither is sent. The loaded true of "ptp_deleted" differs from the edited false, so
    // it is sent.
    QVERIFY(!sent.contains("ptp_ext_billed"));
    QCOMPARE(sent.value("ptp_deleted"), QJsonValue(false));
    QVERIFY(!sent.contains("ptp_currency"));
}

// A pack form reused from A to B: B's reply leaves out the three columns, so the user's false,
// false and "" are sent as they are from a fresh object, whether B came in change form (another
// record) or as a full load.
void TestTrainingModeldata::packFormReusedForAnotherPack_data()
{
    QTest::addColumn<bool>("showedA");
    QTest::addColumn<bool>("full");
    QTest::newRow("a fresh object") << false << false;
    QTest::newRow("A, then B in change form") << true << false;
    QTest::newRow("A, then B in full") << true << true;
}

// With showedA, A's reply carried all three columns with other values (true, true and "EUR"). B's
// load must forget them, so the edited values are sent as for a fresh object. B's key is sent, and
// its untouched title is not.
void TestTrainingModeldata::packFormReusedForAnotherPack()
{
    QFETCH(bool, showedA);
    QFETCH(bool, full);
    ParentTrainingPackModeldataLite pack(nullptr);
    if (showedA)
        pack.updateFromJson(QJsonObject{{"ptp_guid", "A"}, {"ptp_trainingpack_title", "Agility 10"}, {"ptp_ext_billed", true},
                                        {"ptp_deleted", true}, {"ptp_currency", "EUR"}});
    pack.updateFromJson(QJsonObject{{"ptp_guid", "B"}, {"ptp_trainingpack_title", "Obéissance 5"}, {"ptp_total_price", 60.0}},
                        full);
    pack.externallyBilled.setNewValue(false);
    pack.deleted.setNewValue(false);
    pack.currency.setNewValue(QString());
    const QJsonObject sent = pack.toJson();
    QCOMPARE(sent.value("ptp_guid"), QJsonValue("B"));
    QCOMPARE(sent.value("ptp_ext_billed"), QJsonValue(false));
    QCOMPARE(sent.value("ptp_deleted"), QJsonValue(false));
    QCOMPARE(sent.value("ptp_currency"), QJsonValue(""));
    QVERIFY(!sent.contains("ptp_trainingpack_title"));
}

// QTEST_MAIN creates the application object and runs every private slot in declaration order.
QTEST_MAIN(TestTrainingModeldata)
#include "tst_trainingmodeldata.moc"
