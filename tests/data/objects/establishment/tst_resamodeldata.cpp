// Reservations, their detail, payments and portal bills: the sign state across the clock's days,
// the last bill's number, the display texts, the order of the signals a reload emits, the full
// reservation's second time pair and its six child lists.

#include "data/objects/establishment/paymentmodeldata.h"
#include "data/objects/establishment/resamodeldata.h"
#include "launcher/commonmodule.h"

#include "support/deferreddelete.h"
#include "support/jsontext.h"
#include "support/signalrecorder.h"
#include "support/testclock.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QSignalSpy>
#include <QtTest>

using namespace Ombrel;

namespace {

// Every test clock starts from this fixed day, so end dates and midnight crossings are written
// relative to it and never depend on the real calendar.
const QDate today(2026, 3, 14);
// Midday leaves half a day before midnight, so the one- and two-second ticks of the tests cannot
// cross into the next day by accident.
const QDateTime noon(today, QTime(12, 0, 0));

QString dayText(const QDate &date)
{
    // Day-only text, the form the rows use for resa_end; an invalid QDate is never passed here
    // because createdRow checks it first.
    return date.toString(QStringLiteral("yyyy-MM-dd"));
}

// One value fills every stamp column a row carries. The sign-state cases vary which columns are
// present, not this value.
const QString stamp = QStringLiteral("2026-01-10 09:30:00");

// A reservation created on the tenth of January, ending on `end`, with its other stamps as given.
QJsonObject createdRow(const QDate &end)
{
    // Every row keys the same reservation, r1, so a second load into one object reads as a reload
    // of that record rather than as another reservation.
    QJsonObject row{{"resa_guid", "r1"}, {"resa_create", stamp}};
    // An invalid date leaves resa_end out of the row, which is how the "no end" case is built.
    if (end.isValid())
        row.insert("resa_end", dayText(end));
    return row;
}

// Takes the row by value and returns a copy with the stamp under each listed column; an empty list
// returns the row unchanged.
QJsonObject with(QJsonObject row, const QStringList &stamps)
{
    for (const QString &column : stamps)
        row.insert(column, stamp);
    return row;
}

// The recorder hears a signal after the slots the object connected to it in its constructor, so
// a state change relayed to changed() is heard after that changed(): {"changed",
// "signStateChanged"} is one state change reaching changed(). What a listener to changed() sees
// is checked separately.
int signStateArgument(const SignalRecorder &recorder)
{
    // Only the first signStateChanged is read, with its first argument as the state. When none was
    // recorded, -2 is returned in place of a state argument.
    const int index = recorder.names().indexOf(QStringLiteral("signStateChanged"));
    return index < 0 ? -2 : recorder.arguments().at(index).value(0).toInt();
}

} // namespace

// Each private slot runs as one test; a slot with a _data twin runs once per row that the twin
// adds with QTest::newRow.
class TestResaModeldata : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void signStateTable_data();
    void signStateTable();
    void freshObjectFirstTick();
    void endTodayTurnsUnsignableAfterMidnight();
    void loadedStampsMoveTheStateInPropertyOrder();
    void recomputeComesBeforeChanged();
    void editsAndOtherColumnsMoveNothing();
    void lastBillId_data();
    void lastBillId();
    void resaDisplay_data();
    void resaDisplay();

    void fullSecondTimePair();
    void fullSubLists();
    void fullOwnColumnsAndChildRowsDriveNothing();
    void formReusedForAnotherReservation();
    void formKeepsWhatWasTypedWhenTheServerKeysIt();
    void formTypingStaysWithItsRecord_data();
    void formTypingStaysWithItsRecord();
    void creationAnswerStaysWithItsCreation_data();
    void creationAnswerStaysWithItsCreation();
    void createdPaymentAfterCancel_data();
    void createdPaymentAfterCancel();
    void answerWithoutAKeyKeepsTheCreation_data();
    void answerWithoutAKeyKeepsTheCreation();
    void cancelBringsBackEverySavedPayment_data();
    void cancelBringsBackEverySavedPayment();
    void cancelAfterEmptyingThePayments_data();
    void cancelAfterEmptyingThePayments();
    void cancelDecidesOnTheLoadedKey_data();
    void cancelDecidesOnTheLoadedKey();
    void childRowDisplaysItsKey();

    void paymentKeyedOnPayGuid();
    void portalBillDisplay_data();
    void portalBillDisplay();
    void portalBillDisplayFollowsLoadsOnly();
};

void TestResaModeldata::initTestCase()
{
    // The enumeration meta-types of the state signals.
    registerCommonModule();
    // QMetaType::type answers UnknownType for a name never registered, so this fails when the
    // module setup left the enumeration out, before any signal argument depends on it.
    QVERIFY(QMetaType::type("SignatureState::Type") != QMetaType::UnknownType);
}

void TestResaModeldata::signStateTable_data()
{
    QTest::addColumn<QJsonObject>("row");
    QTest::addColumn<int>("state");

    // Five days ahead is neither today nor past, so these rows isolate the stamps from the
    // end-date rules.
    const QDate future = today.addDays(5);
    // The signature outranks every other case in this table: cancellation, checkout and an end
    // already past all still give SIGNED.
    QTest::newRow("signed") << with(createdRow(future), {"resa_signed"}) << int(SignatureState::SIGNED);
    QTest::newRow("signed beats cancelled") << with(createdRow(future), {"resa_signed", "resa_canceled"})
                                            << int(SignatureState::SIGNED);
    QTest::newRow("signed beats checked out, past end")
        << with(createdRow(today.addDays(-3)), {"resa_signed", "resa_checkout"}) << int(SignatureState::SIGNED);
    // Cancellation outranks the invitation, so this row is UNSIGNABLE rather than SIGNING.
    QTest::newRow("cancelled") << with(createdRow(future), {"resa_canceled", "resa_invited"})
                               << int(SignatureState::UNSIGNABLE);
    QTest::newRow("checked out") << with(createdRow(future), {"resa_checkout"}) << int(SignatureState::UNSIGNABLE);
    // Without resa_create the row is UNSIGNABLE even with a future end and an invitation: the
    // creation stamp is required before any signable state.
    QTest::newRow("not created") << QJsonObject{{"resa_guid", "r1"}, {"resa_end", dayText(future)}, {"resa_invited", stamp}}
                                 << int(SignatureState::UNSIGNABLE);
    // An end on the previous day makes the reservation unsignable, while the "ends today" row
    // below stays UNSIGNED, so the end day itself still counts as open.
    QTest::newRow("ended yesterday") << createdRow(today.addDays(-1)) << int(SignatureState::UNSIGNABLE);
    QTest::newRow("no end") << with(createdRow(QDate()), {"resa_invited"}) << int(SignatureState::UNSIGNABLE);
    // Built from an end-less row so that only the unparsable date below supplies resa_end.
    QJsonObject invalidEnd = createdRow(QDate());
    // This day does not exist in that month and cannot parse, so the row is expected to behave
    // like one with no end at all.
    invalidEnd.insert("resa_end", "2026-02-30");
    QTest::newRow("invalid end") << invalidEnd << int(SignatureState::UNSIGNABLE);
    QTest::newRow("ends today") << createdRow(today) << int(SignatureState::UNSIGNED);
    QTest::newRow("ends today, invited") << with(createdRow(today), {"resa_invited"}) << int(SignatureState::SIGNING);
    // The check-in and confirmation stamps leave the invitation's SIGNING unchanged.
    QTest::newRow("invited") << with(createdRow(future), {"resa_invited", "resa_checkin", "resa_confirm"})
                             << int(SignatureState::SIGNING);
    // A request stamp and a check-in stamp alone still leave the reservation UNSIGNED.
    QTest::newRow("unsigned") << with(createdRow(future), {"resa_request", "resa_checkin"})
                              << int(SignatureState::UNSIGNED);
}

void TestResaModeldata::signStateTable()
{
    QFETCH(QJsonObject, row);
    QFETCH(int, state);
    // The clock must exist before the object, so that the object reads the fixed day when it
    // computes its state.
    TestClock clock(noon);
    ResaModeldataLite resa(nullptr);
    resa.updateFromJson(row);
    QCOMPARE(int(resa.signState()), state);
    // Reads the same value through the meta-object, so the QML-visible property and the C++ getter
    // cannot disagree.
    QCOMPARE(resa.property("signState").toInt(), state);
    // A reload into a full reservation gives the same.
    ResaModeldataFull full(nullptr);
    // The full type derives from the lite one (fullSecondTimePair binds one as the other), so it
    // must reach the same state from the same row.
    full.updateFromJson(row, true);
    QCOMPARE(int(full.signState()), state);
}

void TestResaModeldata::freshObjectFirstTick()
{
    TestClock clock(noon);
    ResaModeldataLite resa(nullptr);
    // Construction computes nothing: the state is UNKNOWN and the bill number empty until the
    // first tick or load.
    QCOMPARE(resa.signState(), SignatureState::UNKNOWN);
    QCOMPARE(resa.lastBillId(), QString());
    SignalRecorder recorder;
    recorder.watch(&resa, "signStateChanged");
    recorder.watch(&resa, "changed");
    // The first tick computes the state. An empty object has no creation stamp, so the result is
    // UNSIGNABLE.
    clock.advanceTo(noon.addSecs(1));
    // The order follows the recorder rule above: the relayed changed() is heard before the
    // recorder's own signStateChanged.
    QCOMPARE(recorder.names(), (QStringList{"changed", "signStateChanged"}));
    QCOMPARE(signStateArgument(recorder), int(SignatureState::UNSIGNABLE));
    QCOMPARE(resa.signState(), SignatureState::UNSIGNABLE);
    // A tick that moves nothing emits nothing.
    recorder.clear();
    // The second tick recomputes the same state. No signal is emitted, which shows that emission
    // only happens on an actual change.
    clock.advanceTo(noon.addSecs(2));
    QVERIFY(recorder.names().isEmpty());
}

void TestResaModeldata::endTodayTurnsUnsignableAfterMidnight()
{
    // Two seconds before midnight: one tick stays on the same day, and the next crosses it.
    TestClock clock(QDateTime(today, QTime(23, 59, 58)));
    ResaModeldataLite resa(nullptr);
    ResaModeldataLite invited(nullptr);
    resa.updateFromJson(createdRow(today));
    invited.updateFromJson(with(createdRow(today), {"resa_invited"}));
    QCOMPARE(resa.signState(), SignatureState::UNSIGNED);
    QCOMPARE(invited.signState(), SignatureState::SIGNING);

    SignalRecorder recorder;
    recorder.watch(&resa, "signStateChanged");
    recorder.watch(&resa, "changed");
    // Still the same day, so the end date is still today and the state does not move.
    clock.advanceTo(QDateTime(today, QTime(23, 59, 59)));
    QVERIFY(recorder.names().isEmpty());
    // After midnight the end date is yesterday, which matches the "ended yesterday" row, so the
    // state becomes UNSIGNABLE without any reload.
    clock.advanceTo(QDateTime(today.addDays(1), QTime(0, 0, 0)));
    // Confirms that the clock itself moved to the next day, so a failure below points at the
    // object and not at the clock.
    QCOMPARE(TestClock::today(), today.addDays(1));
    QCOMPARE(recorder.names(), (QStringList{"changed", "signStateChanged"}));
    QCOMPARE(signStateArgument(recorder), int(SignatureState::UNSIGNABLE));
    // The invited reservation falls too: an end already past outranks the invitation, as it does
    // for an unsigned one.
    QCOMPARE(invited.signState(), SignatureState::UNSIGNABLE);
}

void TestResaModeldata::loadedStampsMoveTheStateInPropertyOrder()
{
    TestClock clock(noon);
    ResaModeldataLite resa(nullptr);
    SignalRecorder recorder;
    recorder.watch(&resa, "signStateChanged");
    // A fresh object loads five columns at once: key, creation, end, invitation and signature.
    resa.updateFromJson(with(createdRow(today.addDays(2)), {"resa_invited", "resa_signed"}));
    // Four changes from five columns: the end date's load leaves the state where it was, so each
    // signal marks one column that actually moved the state.
    QCOMPARE(recorder.names().size(), 4);
    QList<int> states;
    for (const QVariantList &arguments : recorder.arguments())
        states << arguments.value(0).toInt();
    // The key first (no creation stamp yet), then the creation, invitation and signature stamps.
    QCOMPARE(states, (QList<int>{SignatureState::UNSIGNABLE, SignatureState::UNSIGNED, SignatureState::SIGNING,
                                 SignatureState::SIGNED}));
    QCOMPARE(resa.signState(), SignatureState::SIGNED);
}

void TestResaModeldata::recomputeComesBeforeChanged()
{
    TestClock clock(noon);
    ResaModeldataLite resa(nullptr);
    // An end four days ahead with a creation stamp gives UNSIGNED, the starting point for both
    // halves of the test.
    resa.updateFromJson(createdRow(today.addDays(4)));
    QCOMPARE(resa.signState(), SignatureState::UNSIGNED);
    SignalRecorder recorder;
    recorder.watch(&resa, "signStateChanged");
    recorder.watch(&resa, "lastBillIdChanged");
    recorder.watch(&resa, "changed");
    // Every listener to changed() already sees the new state and bill number.
    QList<SignatureState::Type> seen;
    QStringList seenIds;
    // Connected after the recorder, and it captures by reference, so it reads the object's getters
    // at the moment each changed() is delivered.
    connect(&resa, &AbstractModeldata::changed, this, [&] {
        seen << resa.signState();
        seenIds << resa.lastBillId();
    });
    // A partial row: the creation and end loaded before are kept, and only the cancellation is
    // added.
    resa.updateFromJson({{"resa_canceled", stamp}});
    // The state's changed(), then the cancellation stamp's own.
    QCOMPARE(recorder.names(), (QStringList{"changed", "signStateChanged", "changed"}));
    // Both changed() emissions already see UNSIGNABLE: the state is recomputed before any
    // changed() goes out, not after.
    QCOMPARE(seen, (QList<SignatureState::Type>{SignatureState::UNSIGNABLE, SignatureState::UNSIGNABLE}));

    recorder.clear();
    // The bill id stays empty until both a date and a positive number are present. Whichever
    // column loads first, that one leaves the id empty, so the pair yields a single change.
    resa.updateFromJson({{"bill_date", "2024-03-05"}, {"bill_number", 17}});
    QCOMPARE(recorder.names(), (QStringList{"changed", "lastBillIdChanged"}));
    // The id is the bill date's year, a dash, then the number without padding: number 17 gives
    // "2024-17".
    QCOMPARE(resa.lastBillId(), QStringLiteral("2024-17"));
    // The lambda ran on that changed() and already saw the new id.
    QCOMPARE(seenIds.last(), QStringLiteral("2024-17"));
}

void TestResaModeldata::editsAndOtherColumnsMoveNothing()
{
    TestClock clock(noon);
    ResaModeldataLite resa(nullptr);
    resa.updateFromJson(createdRow(today.addDays(4)));
    QSignalSpy changed(&resa, &AbstractModeldata::changed);
    QSignalSpy state(&resa, &ResaModeldataLite::signStateChanged);
    // Notes, currency, check-in, deposit and hotel key all load. None of them feeds the state, the
    // bill id or the display, so changed() stays silent.
    resa.updateFromJson({{"resa_notes", "calme"}, {"resa_notes_pet", "croquettes"}, {"resa_currency", "EUR"},
                         {"resa_checkin", stamp}, {"oapp_deposit", 30.5}, {"hotel_guid", "h1"}});
    QCOMPARE(changed.count(), 0);
    // Silence does not mean the column was skipped: the deposit still lands in the loaded value.
    QCOMPARE(resa.oAppDeposit.oldValue(), 30.5);
    // A form edit through the QML property. It marks the column changed but leaves the loaded
    // value, which is what the state reads.
    QVERIFY(resa.dateSigned.setProperty("newValue", QStringLiteral("2026-03-14 10:00:00")));
    QVERIFY(resa.dateSigned.hasChanged());
    QCOMPARE(resa.signState(), SignatureState::UNSIGNED);
    QCOMPARE(state.count(), 0);
    QCOMPARE(changed.count(), 0);
    // Loading the row with the stamp moves it.
    resa.updateFromJson({{"resa_signed", stamp}});
    QCOMPARE(resa.signState(), SignatureState::SIGNED);
    QCOMPARE(state.count(), 1);
}

void TestResaModeldata::lastBillId_data()
{
    QTest::addColumn<QJsonObject>("row");
    QTest::addColumn<QString>("id");

    // The year is taken from bill_date and joined to the number with a dash.
    QTest::newRow("date and number") << QJsonObject{{"bill_date", "2024-03-05"}, {"bill_number", 17}} << "2024-17";
    // Zero is not a bill number, so the id stays empty even with a date.
    QTest::newRow("number 0") << QJsonObject{{"bill_date", "2024-03-05"}, {"bill_number", 0}} << "";
    QTest::newRow("negative number") << QJsonObject{{"bill_date", "2024-03-05"}, {"bill_number", -4}} << "";
    // The number alone is not enough; without a date the id is empty.
    QTest::newRow("no date") << QJsonObject{{"bill_number", 17}} << "";
}

void TestResaModeldata::lastBillId()
{
    QFETCH(QJsonObject, row);
    QFETCH(QString, id);
    ResaModeldataLite resa(nullptr);
    resa.updateFromJson(row);
    QCOMPARE(resa.lastBillId(), id);
    QCOMPARE(resa.property("lastBillId").toString(), id);
    QSignalSpy spy(&resa, &ResaModeldataLite::lastBillIdChanged);
    // Loading the same row again recomputes the same id, and no signal is emitted because nothing
    // moved.
    resa.updateFromJson(row);
    QCOMPARE(spy.count(), 0);
}

void TestResaModeldata::resaDisplay_data()
{
    QTest::addColumn<QJsonObject>("row");
    QTest::addColumn<QString>("display");

    // With nothing loaded, the number prints as 0 and the parentheses stay empty.
    QTest::newRow("fresh") << QJsonObject() << QStringLiteral("Résa n°0 ()");
    // The last name is upper-cased, and a cancellation stamp appends " - annulée".
    QTest::newRow("cancelled") << QJsonObject{{"resa_number", 42}, {"parentinfo_lastname", "Dupont"}, {"resa_canceled", stamp}}
                               << QStringLiteral("Résa n°42 (DUPONT) - annulée");
    // Only the last name is shown; a first name alone leaves the parentheses empty.
    QTest::newRow("no last name") << QJsonObject{{"resa_number", 7}, {"parentinfo_firstname", "Jean"}}
                                  << QStringLiteral("Résa n°7 ()");
    // A negative number prints as it stands. The "%1" in the name survives literally, which shows
    // the name is not fed through a second QString::arg substitution.
    QTest::newRow("negative number, placeholder name")
        << QJsonObject{{"resa_number", -3}, {"parentinfo_lastname", "a%1"}} << QStringLiteral("Résa n°-3 (A%1)");
}

void TestResaModeldata::resaDisplay()
{
    QFETCH(QJsonObject, row);
    QFETCH(QString, display);
    ResaModeldataLite resa(nullptr);
    resa.updateFromJson(row);
    QCOMPARE(resa.getGenericDisplay(), display);
    // The full type shows the same text from the same row.
    ResaModeldataFull full(nullptr);
    full.updateFromJson(row);
    QCOMPARE(full.getGenericDisplay(), display);
}

void TestResaModeldata::fullSecondTimePair()
{
    ResaModeldataFull full(nullptr);
    // The base-class view of the same object. It reaches the lite pair, which the full type's own
    // hourBegin and hourEnd hide.
    ResaModeldataLite &lite = full;
    // Both pairs read the same two columns, so a single load fills both copies.
    full.updateFromJson({{"resa_guid", "r1"}, {"resa_start_time", "08:30"}, {"resa_end_time", "18:00"}});
    for (TimeWrapper *wrapper : {&full.hourBegin, &lite.hourBegin}) {
        // Right after a load, the edit value equals the loaded value in each copy.
        QCOMPARE(wrapper->oldValue(), QTime(8, 30));
        QCOMPARE(wrapper->newValue(), QTime(8, 30));
    }
    QCOMPARE(lite.hourEnd.oldValue(), QTime(18, 0));
    QCOMPARE(full.hourEnd.oldValue(), QTime(18, 0));
    // Two distinct wrapper objects, not two names for one.
    QVERIFY(&full.hourBegin != &lite.hourBegin);
    // The names reach the form's pair.
    QCOMPARE(full.property("hourBegin").value<WrapperDef *>(), &full.hourBegin);
    QCOMPARE(full.property("hourEnd").value<WrapperDef *>(), &full.hourEnd);
    int begins = 0;
    for (WrapperDef *wrapper : full.wrappersList())
        begins += wrapper->fieldName() == QLatin1String("resa_start_time") ? 1 : 0;
    // Both copies are listed, so anything walking the columns meets resa_start_time twice.
    QCOMPARE(begins, 2);

    QVERIFY(full.hourBegin.setProperty("newValue", QStringLiteral("08:45")));
    QCOMPARE(full.hourBegin.newValue(), QTime(8, 45));
    const QJsonValue edited = full.hourBegin.toJson();
    // An edit to the full pair is not mirrored into the lite pair.
    QVERIFY(edited != lite.hourBegin.toJson());
    // toJson writes the edited full copy under the shared column name, so the unedited lite copy
    // does not overwrite it.
    QCOMPARE(full.toJson().value("resa_start_time"), edited);
    // The unedited end time is left out; only changed columns and key columns are written, as
    // untouchedForm spells out.
    QVERIFY(!full.toJson().contains("resa_end_time"));
    QCOMPARE(full.toJson(true).value("resa_start_time"), edited);
}

void TestResaModeldata::fullSubLists()
{
    ResaModeldataFull full(nullptr);
    // The order is fixed: pets, rooms, prices, offers, options, payments. It is also the order
    // used when the lists are written back.
    const QList<AbstractListModelWrapper *> lists = full.subWrappersList();
    QCOMPARE(lists, (QList<AbstractListModelWrapper *>{&full.resaPets, &full.resaRooms, &full.resaPrices,
                                                         &full.resaOffers, &full.resaOptions, &full.resaPays}));
    QStringList keys;
    for (AbstractListModelWrapper *list : lists)
        keys << list->table()->name();
    // The options table is named resa_opts, so load and save use that key and not the member's
    // name.
    QCOMPARE(keys, (QStringList{"resa_pets", "resa_rooms", "resa_prices", "resa_offers", "resa_opts", "resa_pays"}));

    // Each list reads the array under its own table name. A foreign column such as petinfo_name on
    // an option row lands on that row.
    full.updateFromJson({{"resa_guid", "r1"},
                         {"resa_opts", QJsonArray{QJsonObject{{"resaopt_guid", "o1"}, {"resaopt_title", "Bain"}},
                                                  QJsonObject{{"resaopt_guid", "o2"}, {"petinfo_name", "Rex"}}}},
                         {"resa_pays", QJsonArray{QJsonObject{{"resapay_guid", "p1"}, {"resapay_type", "CARD"}}}}});
    QCOMPARE(full.resaOptions.items().length(), 2);
    // The second option row carries the joined pet name from its load.
    QCOMPARE(full.resaOptions.items().items().at(1)->petName.oldValue(), QStringLiteral("Rex"));
    // The text "CARD" is read into the enumeration value.
    QCOMPARE(full.resaPays.items().items().at(0)->payType.oldValue(), int(Payment::CARD));
    for (AbstractListModelWrapper *list : std::initializer_list<AbstractListModelWrapper *>{
             &full.resaPets, &full.resaRooms, &full.resaPrices, &full.resaOffers})
        QCOMPARE(list->model()->length(), 0);

    // A load without "resa_pays" empties the payments; every list is written back under its key.
    full.updateFromJson({{"resa_number", 3}});
    QCOMPARE(full.resaPays.items().length(), 0);
    // Options empty too: each list takes its rows from this load alone, and a missing key means no
    // rows.
    QCOMPARE(full.resaOptions.items().length(), 0);
    const QJsonObject saved = full.toJson();
    for (const QString &key : keys)
        QCOMPARE(saved.value(key), QJsonValue(QJsonArray()));
    // Runs the deletions deferred while the lists were emptied, before the form goes out of scope.
    flushDeferredDeletes();
}

void TestResaModeldata::fullOwnColumnsAndChildRowsDriveNothing()
{
    TestClock clock(noon);
    ResaModeldataFull full(nullptr);
    // An empty stamp list returns createdRow unchanged: the reservation is created and ends three
    // days ahead.
    full.updateFromJson(with(createdRow(today.addDays(3)), {}));
    // The bill id is "2024-5", because the number is not padded.
    full.updateFromJson({{"bill_date", "2024-01-02"}, {"bill_number", 5}});
    const SignatureState::Type state = full.signState();
    QSignalSpy changed(&full, &AbstractModeldata::changed);
    // Voucher, mode, unread flag, e-mail, PDF size and a pet row all load; none of them drives the
    // state, the bill id or the display.
    full.updateFromJson({{"resa_voucher", 12.5}, {"resa_mode", "NIGHT"}, {"resa_unread", true},
                         {"parentinfo_email", "a@b.fr"}, {"contract_pdf_size", 2048},
                         {"resa_pets", QJsonArray{QJsonObject{{"resapet_guid", "pp1"}}}}});
    QCOMPARE(full.voucherValue.oldValue(), 12.5);
    // "NIGHT" is read into the booking type enumeration.
    QCOMPARE(full.mode.oldValue(), int(BookingType::NIGHT));
    QCOMPARE(changed.count(), 0);
    ResaPetModeldata *pet = full.resaPets.items().items().at(0);
    // A load into a child row does not reach the parent's changed().
    pet->updateFromJson({{"resapet_weight", 12.0}, {"petinfo_name", "Rex"}});
    // A form edit of a full-only column is silent too.
    QVERIFY(full.voucherValue.setProperty("newValue", 3.0));
    QCOMPARE(changed.count(), 0);
    QCOMPARE(full.signState(), state);
    QCOMPARE(full.lastBillId(), QStringLiteral("2024-5"));
    // The list row's time pair still drives it.
    full.updateFromJson({{"resa_start_time", "09:00"}, {"resa_pets", QJsonArray{QJsonObject{{"resapet_guid", "pp1"}}}}});
    // Exactly one changed(): the start time loaded into the shared time columns drives it, and the
    // repeated pet row adds nothing.
    QCOMPARE(changed.count(), 1);
    flushDeferredDeletes();
}

namespace {

// The change form of a reservation form with nothing edited: its key, the keys of the rows the
// server joins in (key columns are always sent), and its six child lists.
QJsonObject untouchedForm(const QString &key, const QJsonArray &pays = QJsonArray())
{
    // Key columns of joined rows are sent even when empty, and every child list is sent. A form
    // with no edits therefore still writes these ten keys.
    return QJsonObject{{"resa_guid", key},           {"bill_guid", ""},           {"hotel_guid", ""},
                       {"parent_guid", ""},          {"resa_pets", QJsonArray()}, {"resa_rooms", QJsonArray()},
                       {"resa_prices", QJsonArray()}, {"resa_offers", QJsonArray()}, {"resa_opts", QJsonArray()},
                       {"resa_pays", pays}};
}

// Reservation A with two saved payments, 50 by card and 20 in cash; several cancellation tests
// load it.
const QJsonObject savedPayments{{"resa_guid", "A"},
                                {"resa_pays", QJsonArray{QJsonObject{{"resapay_guid", "pay-1"}, {"resapay_amount", 50.0},
                                                                     {"resapay_type", "CARD"}},
                                                         QJsonObject{{"resapay_guid", "pay-2"}, {"resapay_amount", 20.0},
                                                                     {"resapay_type", "CASH"}}}}};
// The change form of the two saved payments, unedited.
const QJsonArray savedKeys{QJsonObject{{"resapay_guid", "pay-1"}}, QJsonObject{{"resapay_guid", "pay-2"}}};

} // namespace

// One form object reused from reservation to reservation: B's reply leaves out B's empty note,
// and A's unsaved note must not become B's.
void TestResaModeldata::formReusedForAnotherReservation()
{
    ResaModeldataFull form(nullptr);
    // The form shows A with its saved note.
    form.updateFromJson({{"resa_guid", "A"}, {"resa_notes", "chien craintif"}, {"resa_total", 120.0}});
    form.notes.setNewValue(QStringLiteral("chien craintif, ne pas sortir avec les autres"));
    // B's reply has no note. Because the key differs, the note typed over A is dropped instead of
    // being kept as an edit to B.
    form.updateFromJson({{"resa_guid", "B"}, {"resa_total", 80.0}});
    // Nothing is left to send for B but its key and the ten fixed keys.
    QCOMPARE(TestJson::compact(form.toJson()), TestJson::compact(untouchedForm(QStringLiteral("B"))));
    // The note reads empty: the typed text is gone, and B's reply left the loaded note empty.
    QCOMPARE(form.notes.newValue(), QString());
    QCOMPARE(form.totalPrice.oldValue(), 80.0);
    // The same reservation again keeps the note being typed.
    form.notes.setNewValue(QStringLiteral("arrivée tardive"));
    // The same key again: the typed note is kept, even though the reply changed the total.
    form.updateFromJson({{"resa_guid", "B"}, {"resa_total", 90.0}});
    // Still sent, since it differs from what the reload left as saved.
    QCOMPARE(form.toJson().value("resa_notes").toString(), QStringLiteral("arrivée tardive"));
    flushDeferredDeletes();
}

// A new reservation saved and keyed by the server's answer is the same record: the note it sent
// is what the server holds now.
void TestResaModeldata::formKeepsWhatWasTypedWhenTheServerKeysIt()
{
    ResaModeldataFull form(nullptr);
    // A new form with no key; the note is an unsaved edit.
    form.notes.setNewValue(QStringLiteral("chien craintif"));
    // markCreation returns the ticket the reply must present. A reply carrying that ticket keys
    // the form to C.
    QVERIFY(form.applyCreationReply({{"resa_guid", "C"}, {"resa_number", 12}}, form.markCreation()));
    // After the reply the note counts as saved, so the change form holds no note.
    QCOMPARE(TestJson::compact(form.toJson()), TestJson::compact(untouchedForm(QStringLiteral("C"))));
    QCOMPARE(form.notes.newValue(), QStringLiteral("chien craintif"));
    // The loaded value now equals the typed one, which is what the server holds.
    QCOMPARE(form.notes.oldValue(), QStringLiteral("chien craintif"));
    flushDeferredDeletes();
}

// A form shows A; the note is typed over A, or into a new reservation started from it (clear()).
// Only the same reservation, or the reply to the creation, keeps the note (the reply makes it what
// the server holds, no longer an edit to send); any other keyed row is another reservation, and a
// row of no reservation over A starts a new one without A's note.
void TestResaModeldata::formTypingStaysWithItsRecord_data()
{
    QTest::addColumn<bool>("newReservation");
    QTest::addColumn<bool>("creationReply");
    QTest::addColumn<QJsonObject>("row");
    QTest::addColumn<QString>("savedKey");
    QTest::addColumn<bool>("noteShown");
    QTest::addColumn<bool>("noteSent");

    const QJsonObject b{{"resa_guid", "B"}, {"resa_total", 80.0}};
    // clear() turned the form into a new reservation, so opening B drops the note.
    QTest::newRow("B opened over a new reservation") << true << false << b << "B" << false << false;
    QTest::newRow("B opened over A") << false << false << b << "B" << false << false;
    // The reload of A keeps the note and still sends it, because it differs from A's saved note.
    QTest::newRow("A again") << false << false << QJsonObject{{"resa_guid", "A"}, {"resa_total", 90.0}} << "A" << true
                             << true;
    // The creation's reply keeps the note shown but no longer sends it: it has become the saved
    // value.
    QTest::newRow("the creation's reply") << true << true << QJsonObject{{"resa_guid", "C"}, {"resa_number", 12}} << "C"
                                          << true << false;
    // An empty key counts as no reservation, so the row starts a new one without A's note.
    QTest::newRow("empty key over A") << false << false << QJsonObject{{"resa_guid", ""}, {"resa_total", 80.0}} << ""
                                      << false << false;
    // A null key is treated the same way as an empty one.
    QTest::newRow("null key over A") << false << false << QJsonObject{{"resa_guid", QJsonValue::Null}, {"resa_total", 80.0}}
                                     << "" << false << false;
    // A number in the key column is read as an empty key, so savedKey is "" and the note is
    // dropped.
    QTest::newRow("numeric key over A") << false << false << QJsonObject{{"resa_guid", 7}, {"resa_total", 80.0}} << ""
                                        << false << false;
}

void TestResaModeldata::formTypingStaysWithItsRecord()
{
    QFETCH(bool, newReservation);
    QFETCH(bool, creationReply);
    QFETCH(QJsonObject, row);
    QFETCH(QString, savedKey);
    QFETCH(bool, noteShown);
    QFETCH(bool, noteSent);

    const QString note = QStringLiteral("NOUVELLE: chat diabetique, insuline 8h");
    ResaModeldataFull form(nullptr);
    form.updateFromJson({{"resa_guid", "A"}, {"resa_notes", "chien craintif"}, {"resa_total", 120.0}});
    // Starts a new reservation from the form before anything is typed.
    if (newReservation)
        form.clear();
    form.notes.setNewValue(note);
    if (creationReply)
        QVERIFY(form.applyCreationReply(row, form.markCreation()));
    else
        form.updateFromJson(row);
    // Built from the key the row should leave behind, with the note only when it is still an edit
    // to send.
    QJsonObject expected = untouchedForm(savedKey);
    if (noteSent)
        expected.insert("resa_notes", note);
    QCOMPARE(TestJson::compact(form.toJson()), TestJson::compact(expected));
    QCOMPARE(form.notes.newValue(), noteShown ? note : QString());
    flushDeferredDeletes();
}

// The answer to a new reservation's creation (N1: a diabetic cat's note, 45) keys the form only
// while the form still shows N1: once a new reservation was started (clear()), typed or not, or
// another reservation opened, the answer is left aside with one log line and the form's save is
// its own. When it keys N1, "Annuler" shows what was created.
void TestResaModeldata::creationAnswerStaysWithItsCreation_data()
{
    QTest::addColumn<QString>("steps");
    QTest::addColumn<QJsonObject>("saved");
    QTest::addColumn<QString>("note");
    QTest::addColumn<double>("total");

    const QString n1 = QStringLiteral("NOUVELLE N1: chat diabetique");
    const QString c = QStringLiteral("NOUVELLE C: chiot, 3 repas");
    // The new reservation C has no key; its own note and its 60 are what it sends.
    QJsonObject creationOfC = untouchedForm(QString());
    creationOfC.insert("resa_notes", c);
    creationOfC.insert("resa_total", 60.0);
    QJsonObject typedInB = untouchedForm(QStringLiteral("B"));
    typedInB.insert("resa_notes", "chien craintif, arrivée tardive");
    QJsonObject typedInN1 = untouchedForm(QStringLiteral("N1"));
    typedInN1.insert("resa_notes", n1 + QStringLiteral(", insuline 8h"));

    // After clear(), N1's answer finds the form moved on, so it is set aside and C's typing stays
    // an unsaved edit.
    QTest::newRow("C typed after clear(), then N1's answer") << "N1 typed, N1 sent, clear, C typed, N1's answer"
                                                             << creationOfC << c << 60.0;
    QTest::newRow("N1's answer right after clear()") << "N1 typed, N1 sent, clear, N1's answer, C typed" << creationOfC << c
                                                     << 60.0;
    // With nothing typed after clear(), the form stays empty: no note and a total of 0.
    QTest::newRow("N1's answer right after clear(), nothing typed") << "N1 typed, N1 sent, clear, N1's answer"
                                                                    << untouchedForm(QString()) << QString() << 0.0;
    // B's reload replaced N1. N1's answer is set aside, and B keeps its typed note and its loaded
    // 80.
    QTest::newRow("B opened and typed, then N1's answer") << "N1 typed, N1 sent, B opened, B typed, N1's answer"
                                                          << typedInB << "chien craintif, arrivée tardive" << 80.0;
    // C's own markCreation does not let N1's older ticket key the form.
    QTest::newRow("C sent too, then N1's answer") << "N1 typed, N1 sent, clear, C typed, C sent, N1's answer"
                                                  << creationOfC << c << 60.0;
    // N1's answer keys N1 and turns the sent note and 45 into saved values, so nothing is left to
    // send.
    QTest::newRow("N1's answer keys N1") << "N1 typed, N1 sent, N1's answer" << untouchedForm(QStringLiteral("N1")) << n1
                                         << 45.0;
    // Text typed after sending is still an edit, because the server only holds the sent note.
    QTest::newRow("typed once sent, then N1's answer") << "N1 typed, N1 sent, typed more, N1's answer" << typedInN1
                                                       << n1 + QStringLiteral(", insuline 8h") << 45.0;
    // After the answer, reset returns to what was created, discarding the later edit.
    QTest::newRow("Annuler after N1's answer and one more edit")
        << "N1 typed, N1 sent, N1's answer, typed more, reset" << untouchedForm(QStringLiteral("N1")) << n1 << 45.0;
    // The answer arrives after the extra typing. Reset then returns to the sent note, not to the
    // typed one.
    QTest::newRow("Annuler after typing once sent") << "N1 typed, N1 sent, typed more, N1's answer, reset"
                                                    << untouchedForm(QStringLiteral("N1")) << n1 << 45.0;
    // The form's hours are a second copy of the list row's: the answer leaves both holding what
    // was sent, and the next save carries only the corrected note.
    QJsonObject correctedN1 = untouchedForm(QStringLiteral("N1"));
    correctedN1.insert("resa_notes", n1 + QStringLiteral(" (corrigé)"));
    QTest::newRow("hours typed, N1's answer, note corrected")
        << "N1 typed, hours typed, N1 sent, N1's answer, note corrected" << correctedN1 << n1 + QStringLiteral(" (corrigé)")
        << 45.0;
    // reset empties the form before the answer arrives, yet the answer still brings back the note
    // and 45 that were sent.
    QTest::newRow("Annuler before N1's answer") << "N1 typed, N1 sent, reset, N1's answer" << untouchedForm(QStringLiteral("N1"))
                                                << n1 << 45.0;
    QTest::newRow("hours typed, Annuler before N1's answer, note corrected")
        << "N1 typed, hours typed, N1 sent, reset, N1's answer, note corrected" << correctedN1
        << n1 + QStringLiteral(" (corrigé)") << 45.0;
}

void TestResaModeldata::creationAnswerStaysWithItsCreation()
{
    QFETCH(QString, steps);
    QFETCH(QJsonObject, saved);
    QFETCH(QString, note);
    QFETCH(double, total);

    ResaModeldataFull form(nullptr);
    // Holds N1's ticket so that later steps can answer it.
    int n1 = 0;
    for (const QString &step : steps.split(QStringLiteral(", "))) {
        if (step == QLatin1String("N1 typed")) {
            form.notes.setNewValue(QStringLiteral("NOUVELLE N1: chat diabetique"));
            form.totalPrice.setNewValue(45.0);
        } else if (step == QLatin1String("N1 sent")) {
            n1 = form.markCreation();
            // A ticket above zero identifies the creation to its answer.
            QVERIFY(n1 > 0);
        } else if (step == QLatin1String("typed more")) {
            form.notes.setNewValue(form.notes.newValue() + QStringLiteral(", insuline 8h"));
        } else if (step == QLatin1String("clear")) {
            form.clear();
        } else if (step == QLatin1String("C typed")) {
            form.notes.setNewValue(QStringLiteral("NOUVELLE C: chiot, 3 repas"));
            form.totalPrice.setNewValue(60.0);
        } else if (step == QLatin1String("C sent")) {
            QVERIFY(form.markCreation() > 0);
        } else if (step == QLatin1String("B opened")) {
            form.updateFromJson({{"resa_guid", "B"}, {"resa_notes", "chien craintif"}, {"resa_total", 80.0}});
        } else if (step == QLatin1String("B typed")) {
            form.notes.setNewValue(QStringLiteral("chien craintif, arrivée tardive"));
        } else if (step == QLatin1String("N1's answer")) {
            // Derived from the whole step list: the answer applies only if no step started a new
            // reservation or opened B.
            const bool applies = !steps.contains(QLatin1String("clear")) && !steps.contains(QLatin1String("B opened"));
            // QTest::ignoreMessage makes the exact log line expected; if it is not printed, the
            // test fails.
            if (!applies)
                QTest::ignoreMessage(QtInfoMsg, qPrintable(QStringLiteral(">>> [DB] Ombrel::ResaModeldataFull left a "
                                                                          "creation's answer aside, the form has moved "
                                                                          "on: ticket %1 key N1")
                                                               .arg(n1)));
            // The answer's total is an integer 45, and the form compares equal to 45.0 afterwards.
            QCOMPARE(form.applyCreationReply({{"resa_guid", "N1"}, {"resa_total", 45}}, n1), applies);
        } else if (step == QLatin1String("reset")) {
            form.reset();
        } else if (step == QLatin1String("hours typed")) {
            // The QML setter is fed text; the expectations below read it back as "09:30" and
            // "18:00".
            form.hourBegin.qmlSetNewValue(QStringLiteral("09:30"));
            form.hourEnd.qmlSetNewValue(QStringLiteral("18:00"));
        } else if (step == QLatin1String("note corrected")) {
            form.notes.setNewValue(form.notes.newValue() + QStringLiteral(" (corrigé)"));
        } else {
            // An unknown step name fails the row with that name, so a typo in a data row cannot
            // pass silently.
            QFAIL(qPrintable(step));
        }
    }
    QCOMPARE(TestJson::compact(form.toJson()), TestJson::compact(saved));
    QCOMPARE(form.notes.newValue(), note);
    QCOMPARE(form.totalPrice.newValue(), total);
    if (steps.contains(QLatin1String("hours typed"))) {
        // Every copy of the hours shows what was created.
        for (const WrapperDef *column : form.wrappersList()) {
            if (column->fieldName() == QLatin1String("resa_start_time"))
                QCOMPARE(column->toJson().toString(), QStringLiteral("09:30"));
            if (column->fieldName() == QLatin1String("resa_end_time"))
                QCOMPARE(column->toJson().toString(), QStringLiteral("18:00"));
        }
    }
    flushDeferredDeletes();
}

namespace {

// Each payment prints as key:edit amount in list order; an unkeyed new payment prints as ":30".
QString paymentsOf(ResaModeldataFull &form)
{
    QStringList payments;
    for (const ResaPayModeldata *pay : form.resaPays.items().items())
        payments << QStringLiteral("%1:%2").arg(pay->getGuid()).arg(pay->payAmount.newValue());
    return payments.join(QLatin1Char(' '));
}

// Sums the loaded amounts only, so what a payment counts as paid is what the server holds, not
// what is typed.
double paidOf(ResaModeldataFull &form)
{
    double paid = 0;
    for (const ResaPayModeldata *pay : form.resaPays.items().items())
        paid += pay->payAmount.oldValue();
    return paid;
}

} // namespace

// A payment of 30 added to a reservation of 200 that holds 100 paid, sent, and keyed pay-9 by the
// answer to its creation: the server holds 30, so the form counts it as paid and "Annuler" shows
// it, whether the answer repeats the amount or not. An answer without a key is left aside, and
// the payment stays unsaved.
void TestResaModeldata::createdPaymentAfterCancel_data()
{
    QTest::addColumn<QJsonObject>("answer");
    QTest::addColumn<bool>("typedOnceSent");
    QTest::addColumn<QString>("payments");
    QTest::addColumn<double>("paid");

    // 60 and 40 loaded, plus the created 30: 130 paid in all.
    const QString keyed = QStringLiteral("pay-1:60 pay-2:40 pay-9:30");
    QTest::newRow("answer with the key only") << QJsonObject{{"resapay_guid", "pay-9"}} << false << keyed << 130.0;
    QTest::newRow("answer with the amount") << QJsonObject{{"resapay_guid", "pay-9"}, {"resapay_amount", 30.0}} << false
                                            << keyed << 130.0;
    // The 35 typed after sending is discarded by reset, so the payment shows and counts the 30 the
    // server holds.
    QTest::newRow("35 typed once sent") << QJsonObject{{"resapay_guid", "pay-9"}} << true << keyed << 130.0;
    // Without a key the payment stays unsaved: reset drops it and the paid total stays at 60 + 40
    // = 100.
    QTest::newRow("answer without a key") << QJsonObject{{"resapay_type", "CASH"}} << false << "pay-1:60 pay-2:40" << 100.0;
}

void TestResaModeldata::createdPaymentAfterCancel()
{
    QFETCH(QJsonObject, answer);
    QFETCH(bool, typedOnceSent);
    QFETCH(QString, payments);
    QFETCH(double, paid);

    ResaModeldataFull form(nullptr);
    form.updateFromJson({{"resa_guid", "A"},
                         {"resa_total", 200.0},
                         {"resa_pays", QJsonArray{QJsonObject{{"resapay_guid", "pay-1"}, {"resapay_amount", 60.0}},
                                                  QJsonObject{{"resapay_guid", "pay-2"}, {"resapay_amount", 40.0}}}}});
    QCOMPARE(paidOf(form), 100.0);
    // The new payment is appended after the two loaded ones, at index 2.
    form.resaPays.appendNew();
    ResaPayModeldata *added = form.resaPays.items().items().at(2);
    added->payAmount.setNewValue(30.0);
    added->payType.setNewValue(int(Payment::CASH));
    // The ticket comes from the payment row itself, and only that row's applyCreationReply accepts
    // it.
    const int ticket = added->markCreation();
    if (typedOnceSent)
        added->payAmount.setNewValue(35.0);
    const bool keyed = answer.contains("resapay_guid");
    if (!keyed)
        QTest::ignoreMessage(QtInfoMsg, qPrintable(QStringLiteral(">>> [DB] Ombrel::ResaPayModeldata left a creation's "
                                                                  "answer without a key aside, the creation is still "
                                                                  "pending: ticket %1")
                                                       .arg(ticket)));
    // Returns true only when the answer carries a key.
    QCOMPARE(added->applyCreationReply(answer, ticket), keyed);
    QCOMPARE(paidOf(form), paid);
    form.notes.setNewValue(QStringLiteral("à rappeler"));
    // Reset discards the note edit and the 35 alike; the keyed payment survives as saved.
    form.reset();
    QCOMPARE(paymentsOf(form), payments);
    QCOMPARE(paidOf(form), paid);
    // The total edit reads the loaded 200 again.
    QCOMPARE(form.totalPrice.newValue(), 200.0);
    QJsonArray saved{QJsonObject{{"resapay_guid", "pay-1"}}, QJsonObject{{"resapay_guid", "pay-2"}}};
    // The expected list follows the row count, so it names pay-9 only when the payment was kept.
    if (form.resaPays.items().length() == 3)
        saved.append(QJsonObject{{"resapay_guid", "pay-9"}});
    QCOMPARE(TestJson::compact(form.toJson()), TestJson::compact(untouchedForm(QStringLiteral("A"), saved)));
    flushDeferredDeletes();
}

// A new reservation holding a deposit of 30 and a bath, sent: an answer that keys nothing (a
// refusal) created nothing, so the form stays as it was sent, its creation pending, and the retry
// sends the deposit and the bath again; the retry's answer keys it.
void TestResaModeldata::answerWithoutAKeyKeepsTheCreation_data()
{
    QTest::addColumn<QJsonObject>("answer");
    // Each of these answers lacks a usable key: the key is missing, empty or null.
    QTest::newRow("an empty answer") << QJsonObject{};
    QTest::newRow("an answer without the key") << QJsonObject{{"resa_total", 0.0}, {"resa_pays", QJsonArray()}};
    QTest::newRow("an empty key") << QJsonObject{{"resa_guid", ""}, {"resa_opts", QJsonArray()}};
    QTest::newRow("a null key") << QJsonObject{{"resa_guid", QJsonValue::Null}};
}

void TestResaModeldata::answerWithoutAKeyKeepsTheCreation()
{
    QFETCH(QJsonObject, answer);

    ResaModeldataFull form(nullptr);
    form.notes.setNewValue(QStringLiteral("NOUVELLE N1: chat diabetique"));
    form.resaPays.appendNew();
    ResaPayModeldata *deposit = form.resaPays.items().items().at(0);
    deposit->payAmount.setNewValue(30.0);
    deposit->isDeposit.setNewValue(true);
    form.resaOptions.appendNew();
    form.resaOptions.items().items().at(0)->optTitle.setNewValue(QStringLiteral("Bain"));
    // The form sends a note, a deposit of 30 and one option, all as one creation.
    const int ticket = form.markCreation();
    // A snapshot of what was sent, compared after the refused answer and before the retry.
    const QString sent = TestJson::compact(form.toJson());
    QTest::ignoreMessage(QtInfoMsg, qPrintable(QStringLiteral(">>> [DB] Ombrel::ResaModeldataFull left a creation's "
                                                              "answer without a key aside, the creation is still "
                                                              "pending: ticket %1")
                                                   .arg(ticket)));
    const bool applied = form.applyCreationReply(answer, ticket);
    // The deposit is still there, unkeyed, with its typed 30.
    QCOMPARE(paymentsOf(form), QStringLiteral(":30"));
    QCOMPARE(form.resaOptions.items().length(), 1);
    QCOMPARE(TestJson::compact(form.toJson()), sent);
    QVERIFY(!applied);
    // The retry gets a fresh positive ticket, since the creation is still pending.
    const int retry = form.markCreation();
    QVERIFY(retry > 0);
    // The retry sends exactly what the first attempt sent.
    QCOMPARE(TestJson::compact(form.toJson()), sent);
    QVERIFY(form.applyCreationReply({{"resa_guid", "N1"}}, retry));
    QCOMPARE(form.loadedGuid(), QStringLiteral("N1"));
    // The retry's answer keys N1 and makes the note a saved value.
    QCOMPARE(form.notes.oldValue(), QStringLiteral("NOUVELLE N1: chat diabetique"));
    flushDeferredDeletes();
}

// "Annuler" brings back every saved payment taken out of the list, as it was loaded and without
// the marks its loaded row carried: payments of the load (a copy of a form carries its unsaved
// deletion marks), payments the server keyed since, and each of two payments of one key.
void TestResaModeldata::cancelBringsBackEverySavedPayment_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("payments");
    QTest::addColumn<QJsonArray>("saved");

    // The mark on pay-2 is dropped by reset, so both payments return as keys only.
    QTest::newRow("copy with pay-2 marked, all removed") << "copy, clearAll" << "pay-1:50 pay-2:20" << savedKeys;
    QTest::newRow("copy with pay-2 marked, pay-2 removed") << "copy, remove pay-2" << "pay-1:50 pay-2:20" << savedKeys;
    QTest::newRow("pay-9 keyed since, removed") << "keyed since" << "pay-1:50 pay-2:20 pay-9:30"
                                                << QJsonArray{savedKeys.at(0), savedKeys.at(1),
                                                              QJsonObject{{"resapay_guid", "pay-9"}}};
    // Two rows with one key are both restored in their load order, 100 then 50.
    QTest::newRow("pay-1 listed twice, the first removed") << "twice" << "pay-1:100 pay-1:50"
                                                           << QJsonArray{savedKeys.at(0), savedKeys.at(0)};
}

void TestResaModeldata::cancelBringsBackEverySavedPayment()
{
    QFETCH(QString, path);
    QFETCH(QString, payments);
    QFETCH(QJsonArray, saved);

    ResaModeldataFull form(nullptr);
    // A reference to the form's own list, valid as long as the form lives.
    ObjectListModel<ResaPayModeldata> &pays = form.resaPays.items();
    if (path.startsWith(QLatin1String("copy"))) {
        ResaModeldataFull source(nullptr);
        source.updateFromJson(savedPayments);
        // Marks pay-2 for deletion on the source before copying.
        source.resaPays.items().items().at(1)->set_del(true);
        // The full write-out carries the mark into the form, as the next check confirms.
        form.updateFromJson(source.toJson(true), true);
        QVERIFY(pays.items().at(1)->del());
        if (path.endsWith(QLatin1String("clearAll")))
            form.resaPays.clearAll();
        else
            pays.remove(pays.items().at(1));
    } else if (path == QLatin1String("keyed since")) {
        form.updateFromJson(savedPayments);
        form.resaPays.appendNew();
        ResaPayModeldata *added = pays.items().at(2);
        added->payAmount.setNewValue(30.0);
        // The answer to the payment's own creation keys it pay-9 with 30, so the server now holds
        // it.
        QVERIFY(added->applyCreationReply({{"resapay_guid", "pay-9"}, {"resapay_amount", 30.0}}, added->markCreation()));
        pays.remove(added);
        // The removed row is deleted before reset, yet reset is expected to bring pay-9 back.
        flushDeferredDeletes();
    } else {
        form.updateFromJson({{"resa_guid", "A"},
                             {"resa_pays", QJsonArray{QJsonObject{{"resapay_guid", "pay-1"}, {"resapay_amount", 100.0}},
                                                      QJsonObject{{"resapay_guid", "pay-1"}, {"resapay_amount", 50.0}}}}});
        // Removes the first of the two rows that share the key pay-1.
        pays.remove(pays.items().at(0));
    }
    form.reset();
    QCOMPARE(paymentsOf(form), payments);
    QCOMPARE(TestJson::compact(form.toJson()), TestJson::compact(untouchedForm(QStringLiteral("A"), saved)));
    flushDeferredDeletes();
}

// "Annuler" after emptying the payments brings the saved payments back as they were loaded.
void TestResaModeldata::cancelAfterEmptyingThePayments_data()
{
    QTest::addColumn<bool>("fromQml");
    QTest::newRow("clearAll") << false;
    QTest::newRow("the model's clear from QML") << true;
}

void TestResaModeldata::cancelAfterEmptyingThePayments()
{
    QFETCH(bool, fromQml);
    ResaModeldataFull form(nullptr);
    form.updateFromJson(savedPayments);
    // An edit of pay-2 from 20 to 25, to be discarded by reset.
    form.resaPays.items().items().at(1)->payAmount.setNewValue(25.0);
    // A new unsaved payment, which reset must not bring back.
    form.resaPays.appendNew();
    if (fromQml)
        QVERIFY(QMetaObject::invokeMethod(form.resaPays.model(), "clear"));
    else
        form.resaPays.clearAll();
    QCOMPARE(form.resaPays.items().length(), 0);
    form.reset();
    // Only the two loaded payments return; the appended one is dropped.
    QCOMPARE(form.resaPays.items().length(), 2);
    QCOMPARE(form.resaPays.items().items().at(0)->getGuid(), QStringLiteral("pay-1"));
    // The 25 edit is gone, and pay-2 is back at its loaded 20.
    QCOMPARE(form.resaPays.items().items().at(1)->payAmount.newValue(), 20.0);
    QCOMPARE(form.resaPays.items().items().at(1)->payType.oldValue(), int(Payment::CASH));
    QCOMPARE(TestJson::compact(form.toJson()), TestJson::compact(untouchedForm(QStringLiteral("A"), savedKeys)));
    // The next edit saves that edit only, with both payments.
    form.notes.setNewValue(QStringLiteral("à rappeler"));
    // After reset both payments are listed again, so the next save writes both keys.
    QCOMPARE(form.toJson().value("resa_pays").toArray().size(), 2);
    flushDeferredDeletes();
}

// "Annuler" keeps a payment the server knows, whatever its key now reads, and drops one it has
// never answered for, even once the key of its answer was set in place.
void TestResaModeldata::cancelDecidesOnTheLoadedKey_data()
{
    QTest::addColumn<bool>("newPayment");
    QTest::addColumn<QJsonArray>("pays");

    // A loaded payment whose key was edited to empty is still restored, so reset decides on the
    // key that was loaded.
    QTest::newRow("saved payment, key edited to empty") << false << savedKeys;
    // A new payment whose key was set in place was never answered for by the server, so reset
    // drops it.
    QTest::newRow("new payment keyed from the server's answer") << true << QJsonArray();
}

void TestResaModeldata::cancelDecidesOnTheLoadedKey()
{
    QFETCH(bool, newPayment);
    QFETCH(QJsonArray, pays);

    ResaModeldataFull form(nullptr);
    form.updateFromJson(newPayment ? QJsonObject{{"resa_guid", "A"}} : savedPayments);
    if (newPayment) {
        form.resaPays.appendNew();
        ResaPayModeldata *pay = form.resaPays.items().items().at(0);
        pay->payAmount.setNewValue(30.0);
        // The key is set directly, not through a creation answer.
        pay->setGuid(QStringLiteral("pay-9"));
    } else {
        form.resaPays.items().items().at(0)->setGuid(QString());
    }
    form.reset();
    QCOMPARE(TestJson::compact(form.toJson()), TestJson::compact(untouchedForm(QStringLiteral("A"), pays)));
    flushDeferredDeletes();
}

void TestResaModeldata::childRowDisplaysItsKey()
{
    ResaPetModeldata pet(nullptr);
    ResaPayModeldata pay(nullptr);
    // Before any load, a child row's display is empty.
    QCOMPARE(pet.getGenericDisplay(), QString());
    // The row's own key column gives the key; pet_guid is not used.
    pet.updateFromJson({{"resapet_guid", "pp1"}, {"pet_guid", "pet9"}});
    pay.updateFromJson({{"resapay_guid", "pay1"}});
    QCOMPARE(pet.getGenericDisplay(), QStringLiteral("pp1"));
    QCOMPARE(pet.getGuid(), QStringLiteral("pp1"));
    QCOMPARE(pay.getGenericDisplay(), QStringLiteral("pay1"));
}

void TestResaModeldata::paymentKeyedOnPayGuid()
{
    PaymentModeldata payment(nullptr);
    QCOMPARE(payment.getGuid(), QString());
    // A fresh payment reads UNKNOWN as its type.
    QCOMPARE(payment.payType.oldValue(), int(Payment::UNKNOWN));
    // The text "CHECK" is read into the payment type.
    payment.updateFromJson({{"payment_guid", "pg1"}, {"payment_type", "CHECK"}, {"payment_amount", 20.0}});
    QCOMPARE(payment.getGuid(), QStringLiteral("pg1"));
    QCOMPARE(payment.getGenericDisplay(), QStringLiteral("pg1"));
    QSignalSpy spy(&payment.payGuid, &WrapperDef::newValueChanged);
    // Setting the same key again emits nothing.
    payment.setGuid(QStringLiteral("pg1"));
    QCOMPARE(spy.count(), 0);
    payment.setGuid(QStringLiteral("pg2"));
    QCOMPARE(spy.count(), 1);
    QCOMPARE(payment.payGuid.newValue(), QStringLiteral("pg2"));
    // setGuid edits the key: the new value moves, the loaded value stays, and toJson sends the new
    // one.
    QCOMPARE(payment.payGuid.oldValue(), QStringLiteral("pg1"));
    QCOMPARE(payment.toJson().value("payment_guid").toString(), QStringLiteral("pg2"));
}

void TestResaModeldata::portalBillDisplay_data()
{
    QTest::addColumn<QJsonObject>("row");
    QTest::addColumn<QString>("display");

    const QJsonObject bill{{"mybill_date", "2024-06-01"}, {"mybill_number", 42}, {"mybill_parent_lastname", "Dupont"},
                           {"mybill_payin_id", "1234"}};
    // Fresh: year 0, number padded to six zeros, and empty name and transaction.
    QTest::newRow("fresh") << QJsonObject() << QStringLiteral("Facture FS-0-000000 () - transaction ");
    // The number is padded to six digits (42 becomes 000042), and the last name keeps its case,
    // unlike the reservation display.
    QTest::newRow("bill") << bill << QStringLiteral("Facture FS-2024-000042 (Dupont) - transaction 1234");
    QJsonObject credit = bill;
    credit.insert("mybill_refund", true);
    credit.insert("mybill_number", 1234567);
    // A refund shows "Avoir", and a seven-digit number prints whole: 1234567.
    QTest::newRow("credit note, seven digits") << credit << QStringLiteral("Avoir FS-2024-1234567 (Dupont) - transaction 1234");
    QJsonObject placeholders = bill;
    placeholders.insert("mybill_parent_lastname", "A%1");
    placeholders.insert("mybill_payin_id", "%2-%5");
    // "%1", "%2" and "%5" stay as typed, which shows the loaded texts are not fed through further
    // argument substitution.
    QTest::newRow("placeholders stay as typed") << placeholders
                                                << QStringLiteral("Facture FS-2024-000042 (A%1) - transaction %2-%5");
}

void TestResaModeldata::portalBillDisplay()
{
    QFETCH(QJsonObject, row);
    QFETCH(QString, display);
    MyOmbrelBillModeldataLite lite(nullptr);
    MyOmbrelBillModeldataFull full(nullptr);
    lite.updateFromJson(row);
    full.updateFromJson(row);
    QCOMPARE(lite.getGenericDisplay(), display);
    QCOMPARE(full.getGenericDisplay(), display);
}

void TestResaModeldata::portalBillDisplayFollowsLoadsOnly()
{
    MyOmbrelBillModeldataFull bill(nullptr);
    QSignalSpy changed(&bill, &AbstractModeldata::changed);
    // The load emits no changed() even though it moves the display.
    bill.updateFromJson({{"mybill_guid", "b1"}, {"mybill_date", "2024-06-01"}, {"mybill_number", 42},
                         {"mybill_module", "HOTEL"}, {"mybill_parent_country", "FRANCE"}});
    QCOMPARE(changed.count(), 0);
    // A form edit of the refund flag leaves the display on "Facture": the display reads loaded
    // values.
    QVERIFY(bill.refund.setProperty("newValue", true));
    QVERIFY(bill.getGenericDisplay().startsWith(QLatin1String("Facture ")));
    // Loading the flag switches the display to "Avoir" and keeps the date and number loaded
    // earlier.
    bill.updateFromJson({{"mybill_refund", true}});
    QVERIFY(bill.getGenericDisplay().startsWith(QLatin1String("Avoir FS-2024-000042 ")));
}

// Creates the application object and runs every private slot of the class.
QTEST_MAIN(TestResaModeldata)
#include "tst_resamodeldata.moc"
