// The trainer basket: its rows, the operations that compose a booking, the totals, the requests it
// emits and what the replies change.

#include "baskets/trainerbaskethelper.h"
#include "client/socket.h"
#include "core/enums.h"
#include "data/lists/listjson.h"
#include "data/schema/databasedef.h"
#include "support/jsontext.h"
#include "support/signalrecorder.h"
#include "support/standalonelist.h"
#include "support/suiteserverstandin.h"
#include "support/testclientroot.h"

#include <QQmlEngine>
#include <QWebSocket>
#include <QtTest>

#include <cmath>
#include <limits>
#include <memory>

using namespace Ombrel;

namespace {

// The animal lists as the application holds them, outside any owner.
struct PetInfoList : StandaloneList<PetInfoModeldataLiteListWrapper>
{
    // The list is built over the pet_infos definition of the DatabaseDef singleton; the desktop
    // basket takes it as its animals, and its rows are read with the petinfo_ JSON keys.
    PetInfoList()
        : StandaloneList(&DatabaseDef::instance()->pet_infos)
    {
    }
};

struct PetList : StandaloneList<PetModeldataLiteListWrapper>
{
    // Same as PetInfoList, but over the pets definition; the companion-app basket takes this list,
    // and its rows are read with the pet_ JSON keys.
    PetList()
        : StandaloneList(&DatabaseDef::instance()->pets)
    {
    }
};

template <typename T>
std::unique_ptr<T> rowOf(const char *json)
{
    // The row is created empty, filled from the parsed JSON text, and handed back in a unique_ptr,
    // so the caller owns it. Rows a test only passes to the basket are freed when that pointer
    // goes out of scope.
    auto row = std::make_unique<T>();
    row->updateFromJson(TestJson::parse(json), true);
    return row;
}

template <typename List>
void addRows(List &list, std::initializer_list<const char *> rows)
{
    using Row = std::remove_pointer_t<std::decay_t<decltype(list.items().items().first())>>;
    // Each JSON text becomes one row, appended in the order given. release() gives up the
    // unique_ptr, so the row is not deleted when rowOf's pointer goes out of scope once it sits in
    // the list.
    for (const char *json : rows)
        list.items().append(rowOf<Row>(json).release());
}

Frame reply(int command, const QJsonValue &payload, int errorCode = ErrorCode::NONE)
{
    // Builds what the server would send back for `command`: a REPLY frame with the error code,
    // NONE unless given. The payload may be an object, an array or a plain string, as the error
    // tests pass.
    Frame frame = Frame::reply(command, errorCode);
    frame.setPayload(payload);
    return frame;
}

// "COMMAND {payload}" and " {metadata}" when there is some.
QString frameText(const Frame &frame)
{
    // The command is written by its enum key, so expectations read as "GET_TRAINING {...}".
    // TestJson::compact gives the one-line JSON the expected strings are written in.
    QString text = enumKeyName<CommandType>(frame.command()) + QLatin1Char(' ')
        + TestJson::compact(frame.payload().toObject());
    // Metadata such as {"callback":"SYNC_MODEL"} is added only when it is a JSON object. Frames
    // without it end right after the payload.
    if (frame.metadata().isObject())
        text += QLatin1Char(' ') + TestJson::compact(frame.metadata().toObject());
    return text;
}

QStringList namesOf(const TrainerBasketHelper &basket)
{
    QStringList names;
    // Names come in the basket's own row order, and the " (off)" suffix marks a row not selected.
    // One list comparison therefore checks both the order and the selection.
    for (const TrainerBasketParticipantModeldata *participant : basket.participantList().items())
        names << participant->name() + (participant->selected() ? QString() : QStringLiteral(" (off)"));
    return names;
}

QList<double> subTotalsOf(const ObjectListModel<TrainerBasketMeetingModeldata> &list)
{
    QList<double> subTotals;
    // Reads each meeting's computed sub-total in list order. It serves the booked list and the
    // available list alike.
    for (const TrainerBasketMeetingModeldata *meeting : list.items())
        subTotals << meeting->computedPriceSubTotal();
    return subTotals;
}

// The client c-1 with a trainer discount of 10 %, the default for knowClient. Its guid is the
// owner the animals added by the tests name.
const char *const clientC1 = R"({"parentinfo_guid": "c-1", "parentinfo_trainer_discount": 10})";

// A desktop basket over the client's animals, recording the frames it asks to send.
struct DesktopBasket
{
    PetInfoList pets;
    // The four-argument constructor makes the desktop basket: oapp() is false. The animals list is
    // its second argument.
    TrainerBasketHelper basket{nullptr, &pets, nullptr, nullptr};
    QStringList frames;

    DesktopBasket()
    {
        // Every frame the basket asks to send is kept as text and never reaches a network, so the
        // tests compare these strings.
        QObject::connect(&basket, &TrainerBasketHelper::sendFrameRequested,
                         [this](const Frame &frame) { frames << frameText(frame); });
    }

    // The client chosen and loaded back from the server.
    void knowClient(const char *json = clientC1)
    {
        // initialize() alone asks for GET_PARENTINFO. The reply fed next loads the client's guid
        // and discount, which owner matching and the client discount depend on.
        const auto client = rowOf<ParentInfoModeldataLite>(json);
        basket.initialize(client.get());
        basket.onRecvFrame(reply(CommandType::GET_PARENTINFO, TestJson::parse(json)));
    }

    void selectCourse(const char *json)
    {
        // Selecting a course lists the client's animals of that course's type as participants. It
        // also asks for the course and its bookable sessions.
        const auto course = rowOf<TrainingModeldataLite>(json);
        basket.selectCourse(course.get());
    }

    void book(const char *json, bool overbook = false)
    {
        // The catalogue row is built and passed to addSubscription. `overbook` comes out as
        // allow_overbooking in the payload.
        const auto meeting = rowOf<TrainerBasketMeetingModeldata>(json);
        basket.addSubscription(meeting.get(), overbook);
    }

    // QList::value returns a null pointer past the last row instead of asserting.
    TrainerBasketParticipantModeldata *participant(int row) const { return basket.participantList().items().value(row); }

    // The first `count` of the client's three animals take part, one toggle at a time.
    void countTo(int count)
    {
        // Assumes exactly three participant rows. Only rows whose state differs are toggled, so
        // each call makes as few toggles as it needs. On the desktop, each toggle asks for the
        // bookable sessions again for the new count.
        for (int row = 0; row < 3; ++row) {
            if (participant(row)->selected() != (row < count))
                basket.toggleParticipant(participant(row));
        }
    }

    // The server's bookable sessions for the participants counted now: one session at 50, 10 % off
    // from three.
    void offerSessions()
    {
        // The discount is taken from the count at the moment of the call. With three taking part
        // it is 10, so a participant pays 45 and three pay 135. With one or two it is 0, and one
        // pays 50.
        const int discount = basket.nbParticipants() >= 3 ? 10 : 0;
        const QByteArray sessions = QStringLiteral(R"([{"meeting_guid": "m", "meeting_training": "t-1",)"
                                                   R"( "meeting_single_price": 50, "td_value": %1, "td_unit": "PERCENT"}])")
                                        .arg(discount)
                                        .toUtf8();
        // Sent as a LIST_BOOKABLE_MEETINGS reply for course t-1, the course these tests select, so
        // the basket takes it as current. The single session's guid is "m".
        basket.onRecvFrame(reply(CommandType::LIST_BOOKABLE_MEETINGS, TestJson::parseArray(sessions.constData())));
    }
};

// Three dogs of the client c-1, named A, B and C.
void addThreeDogs(PetInfoList &pets)
{
    // All three dogs are owned by c-1, the guid knowClient loads by default. For a dog course all
    // three are listed, and all start selected.
    addRows(pets, {
                      R"({"petinfo_guid": "p-1", "petinfo_name": "A", "petinfo_type": "DOG", "petinfo_parent_owner": "c-1"})",
                      R"({"petinfo_guid": "p-2", "petinfo_name": "B", "petinfo_type": "DOG", "petinfo_parent_owner": "c-1"})",
                      R"({"petinfo_guid": "p-3", "petinfo_name": "C", "petinfo_type": "DOG", "petinfo_parent_owner": "c-1"})",
                  });
}

// The dog course every booking here uses. Session rows and replies must name its guid t-1 to be
// accepted as current.
const char *const dogCourse = R"({"training_guid": "t-1", "training_pet_type": "DOG"})";
// These sessions carry no discount columns, so once booked a participant pays the single price: 30
// or 45.
const char *const session30 = R"({"meeting_guid": "m-30", "meeting_training": "t-1", "meeting_single_price": 30})";
const char *const session45 = R"({"meeting_guid": "m-45", "meeting_training": "t-1", "meeting_single_price": 45})";

// A companion-app basket of the account q-1 with three dogs A, B and C, all taking part in the dog
// course chosen, recording the frames it asks to send.
struct CompanionBasket
{
    PetList pets;
    // The three-argument constructor makes the companion-app basket: oapp() is true, and the
    // animals come from the pets list.
    TrainerBasketHelper basket{nullptr, &pets, nullptr};
    QStringList frames;

    CompanionBasket()
    {
        // The rows are added before the course is chosen, so that selectCourseApp lists all three
        // dogs as participants, each one selected.
        addRows(pets, {R"({"pet_guid": "p-1", "pet_name": "A", "pet_type": "DOG"})",
                       R"({"pet_guid": "p-2", "pet_name": "B", "pet_type": "DOG"})",
                       R"({"pet_guid": "p-3", "pet_name": "C", "pet_type": "DOG"})"});
        QObject::connect(&basket, &TrainerBasketHelper::sendFrameRequested,
                         [this](const Frame &frame) { frames << frameText(frame); });
        const auto parent = rowOf<ParentModeldataFull>(R"({"parent_guid": "q-1"})");
        // initializeApp comes before selectCourseApp here, the same order the reconnection tests
        // repeat in their "again" step.
        basket.initializeApp(parent.get());
        const auto course = rowOf<TrainingModeldataLite>(dogCourse);
        basket.selectCourseApp(course.get());
    }
};

// The first session's discount as the contract request sends it, ["UNIT",value]; an empty text when
// the basket sends no contract.
QString contractDiscountSent(TrainerBasketHelper &basket)
{
    QString sent;
    // The connection lives only while makeContractFromBasket runs, so frames sent later cannot
    // overwrite `sent`. When the basket is not valid, no frame comes and `sent` stays empty. The
    // tests read that as "no contract sent".
    const QMetaObject::Connection connection =
        QObject::connect(&basket, &TrainerBasketHelper::sendFrameRequested, [&sent](const Frame &frame) {
            const QJsonObject session =
                frame.payload().toObject().value("training_contract_meetings").toArray().first().toObject();
            sent = TestJson::compact(QJsonArray{session.value("tcm_training_discount_unit"),
                                                session.value("tcm_training_discount_value")});
        });
    basket.makeContractFromBasket();
    // Disconnecting leaves the basket's other receivers, such as the frame recorder, untouched.
    QObject::disconnect(connection);
    return sent;
}

} // namespace

// QtTest runs each slot once for every row added by its _data twin, and QFETCH reads that row's
// columns. Slots without a twin run once.
class TestTrainerBasket : public QObject
{
    Q_OBJECT

private slots:
    // Rows
    void participantStartsSelected_data();
    void participantStartsSelected();
    void meetingRowJson();
    void meetingRowWritersSignalChangesOnly();
    void optionRowIsAContractOption();
    // Operations
    void desktopRequests();
    void companionAppRequests();
    void participantOrders();
    void clientInPerson();
    void ownersAreComparedWithTheLoadedGuid();
    void quickAddedPetIsSelected();
    void subscriptions();
    void noSessionBookedIsNotValid();
    void abortOnEmptyBasketOnlyAnnouncesIt();
    void basketIsKeptByTheApplication();
    // Totals
    void totals_data();
    void totals();
    void amountsToTheCent_data();
    void amountsToTheCent();
    void bookedSessionsFollowTheParticipants();
    // Payload
    void desktopPayload();
    void companionAppPayload();
    // Replies
    void bookableSessionSubTotals_data();
    void bookableSessionSubTotals();
    void staleBookableSessionsAreDropped();
    void errorRepliesChangeNothing_data();
    void errorRepliesChangeNothing();
    void onlyRepliesAreRead_data();
    void onlyRepliesAreRead();
    void repliesForAnotherClientAreDropped();
    void companionAppReplies();
    void simulationSetsTheBookedDiscounts_data();
    void simulationSetsTheBookedDiscounts();
    void bookedSessionsTakeTheOfferedDiscount_data();
    void bookedSessionsTakeTheOfferedDiscount();
    void simulatedPackUnitsPayNothing_data();
    void simulatedPackUnitsPayNothing();
    void bookedSessionNoLongerOffered_data();
    void bookedSessionNoLongerOffered();
    void participantChangeAfterASimulation_data();
    void participantChangeAfterASimulation();
    void simulationRepliesInAnyOrder_data();
    void simulationRepliesInAnyOrder();
    void simulationAcrossAReconnection_data();
    void simulationAcrossAReconnection();
    void bookableSessionsAcrossTheConnection_data();
    void bookableSessionsAcrossTheConnection();
    void contractRowIsTheBasketsToTheCent();
    void quickAddedPetIsSentAsCounted_data();
    void quickAddedPetIsSentAsCounted();
};

void TestTrainerBasket::participantStartsSelected_data()
{
    QTest::addColumn<bool>("wantSelected");
    QTest::addColumn<int>("disabled");
    QTest::addColumn<bool>("blacklist");
    QTest::addColumn<bool>("selected");

    // With disabled UNKNOWN, a wanted participant is still selected: only YES holds it back.
    QTest::newRow("wanted") << true << int(TriState::UNKNOWN) << false << true;
    QTest::newRow("wanted, not disabled") << true << int(TriState::NO) << false << true;
    QTest::newRow("wanted but disabled") << true << int(TriState::YES) << false << false;
    // Blacklisting overrides the wish, as disabled YES does. The last row shows that without the
    // wish nothing selects a participant.
    QTest::newRow("wanted but blacklisted") << true << int(TriState::NO) << true << false;
    QTest::newRow("not wanted") << false << int(TriState::NO) << false << false;
}

void TestTrainerBasket::participantStartsSelected()
{
    QFETCH(bool, wantSelected);
    QFETCH(int, disabled);
    QFETCH(bool, blacklist);
    QFETCH(bool, selected);
    // The arguments are, in order: guid, guidAlt, name, blacklist, blacklist reason, disabled,
    // type, gender and wanted selection. Every getter returns its argument as given; the selection
    // is the only value derived from others.
    const TrainerBasketParticipantModeldata participant("g", "alt", "Rex", blacklist, "mord", disabled,
                                                        AnimalType::DOG, Gender::MALE, wantSelected);
    QCOMPARE(participant.selected(), selected);
    QCOMPARE(participant.guid(), QStringLiteral("g"));
    QCOMPARE(participant.guidAlt(), QStringLiteral("alt"));
    QCOMPARE(participant.blacklistReason(), QStringLiteral("mord"));
    QCOMPARE(participant.disabled(), disabled);
    QCOMPARE(participant.type(), int(AnimalType::DOG));
    QCOMPARE(participant.gender(), int(Gender::MALE));
}

void TestTrainerBasket::meetingRowJson()
{
    // After loading, td_value is readable as the discount's old value and td_unit as the unit's
    // new value. Nothing prices the row at load: the sub-total stays 0, while discountedPriceCents
    // already gives 50 less 10 %, that is 4500 cents.
    const auto row = rowOf<TrainerBasketMeetingModeldata>(
        R"({"meeting_guid": "m", "meeting_single_price": 50, "td_value": 10, "td_unit": "PERCENT"})");
    QCOMPARE(row->trainingDiscountValue.oldValue(), 10.0);
    QCOMPARE(row->trainingDiscountUnit.newValue(), int(Unit::PERCENT));
    QCOMPARE(row->computedPriceSubTotal(), 0.0);
    QCOMPARE(row->overbooked(), false);
    QCOMPARE(row->discountedPriceCents(), 4500.0);
    // repriceFor(3) multiplies the discounted price by three participants: 45 × 3 = 135. It
    // returns true here, the sub-total going from 0 to 135.
    QVERIFY(row->repriceFor(3));
    QCOMPARE(row->computedPriceSubTotal(), 135.0);

    // toJson(true) writes the discount columns back under their JSON names, together with the
    // meeting guid. The loop checks that no computed or overbooked member leaks into what is sent.
    const QJsonObject json = row->toJson(true);
    QCOMPARE(json.value("td_value").toDouble(), 10.0);
    QCOMPARE(json.value("td_unit").toString(), QStringLiteral("PERCENT"));
    QCOMPARE(json.value("meeting_guid").toString(), QStringLiteral("m"));
    for (const QString &key : json.keys())
        QVERIFY2(!key.contains("computed", Qt::CaseInsensitive) && !key.contains("overbook"), qPrintable(key));

    const TrainerBasketMeetingModeldata fresh;
    // A row built by default starts at discount 0 with unit UNKNOWN. The desktop payload sends
    // those same values for a session booked without td columns.
    QCOMPARE(fresh.trainingDiscountValue.oldValue(), 0.0);
    QCOMPARE(fresh.trainingDiscountUnit.oldValue(), int(Unit::UNKNOWN));
}

void TestTrainerBasket::meetingRowWritersSignalChangesOnly()
{
    TrainerBasketMeetingModeldata row;
    SignalRecorder recorder;
    recorder.watch(&row, "computedPriceSubTotalChanged");
    recorder.watch(&row, "overbookedChanged");
    // Each writer returns whether it stored a different value, and it emits its changed signal
    // only then. Writing the same value again returns false and emits nothing.
    QVERIFY(row.setComputedPriceSubTotal(12.5));
    QVERIFY(!row.setComputedPriceSubTotal(12.5));
    QVERIFY(row.setOverbooked(true));
    QVERIFY(!row.setOverbooked(true));
    // A NaN never equals the stored value.
    QVERIFY(row.setComputedPriceSubTotal(std::numeric_limits<double>::quiet_NaN()));
    QVERIFY(row.setComputedPriceSubTotal(std::numeric_limits<double>::quiet_NaN()));
    // There is one signal per true return, in call order. The two NaN writes each emit again,
    // giving four signals in all.
    QCOMPARE(recorder.names(), (QStringList{"computedPriceSubTotalChanged", "overbookedChanged",
                                            "computedPriceSubTotalChanged", "computedPriceSubTotalChanged"}));
}

void TestTrainerBasket::optionRowIsAContractOption()
{
    const auto option = rowOf<TrainerBasketOptionModeldata>(
        R"({"tco_guid": "o", "tco_title": "Longe", "tco_repeat": true, "tco_price": 5, "tco_coef": 2})");
    // The option row is a TrainingContractOptionModeldata, so it can be passed wherever a contract
    // option is expected. Its meta-object still names its own class.
    QVERIFY(qobject_cast<TrainingContractOptionModeldata *>(option.get()));
    QCOMPARE(QString(option->metaObject()->className()), QStringLiteral("Ombrel::TrainerBasketOptionModeldata"));
    // QJsonObject sorts its keys. The five tco_ columns are serialized and nothing the basket
    // adds.
    QCOMPARE(QStringList(option->toJson(true).keys()),
             (QStringList{"tco_coef", "tco_guid", "tco_price", "tco_repeat", "tco_title"}));
}

void TestTrainerBasket::desktopRequests()
{
    DesktopBasket desk;
    // With no client and no course, refreshMeetings asks for nothing.
    desk.basket.refreshMeetings();
    QCOMPARE(desk.frames, QStringList());
    desk.knowClient();
    desk.selectCourse(dogCourse);
    // The order is GET_PARENTINFO from initialize(), then the sessions for 0 participants (no
    // animal is listed yet), then the course itself. No desktop frame carries a hotel_guid.
    QCOMPARE(desk.frames, (QStringList{
                              R"(GET_PARENTINFO {"parentinfo_guid":"c-1"})",
                              R"(LIST_BOOKABLE_MEETINGS {"meeting_module":"TRAINER","meeting_nb_participants":0,"meeting_training":"t-1"})",
                              R"(GET_TRAINING {"training_guid":"t-1"})",
                          }));
    // The course reply asks for the sessions again.
    desk.frames.clear();
    // A successful course reply asks for the sessions again. The error test shows that an error
    // reply does not.
    desk.basket.onRecvFrame(reply(CommandType::GET_TRAINING, TestJson::parse(dogCourse)));
    QCOMPARE(desk.frames, (QStringList{
                              R"(LIST_BOOKABLE_MEETINGS {"meeting_module":"TRAINER","meeting_nb_participants":0,"meeting_training":"t-1"})",
                          }));
    // Nothing to send until the basket is valid; a simulation goes whatever.
    desk.frames.clear();
    desk.basket.makeContractFromBasket();
    desk.basket.makeProposalAppFromBasket();
    // With no participant and no booking, makeContractFromBasket emits nothing.
    // makeProposalAppFromBasket still emits its one SIMU frame.
    QCOMPARE(desk.frames.size(), 1);
    QVERIFY(desk.frames.first().startsWith("SIMU_TRAINER_SUBSCRIPTION "));
}

void TestTrainerBasket::companionAppRequests()
{
    PetList pets;
    addRows(pets, {R"({"pet_guid": "p-rex", "pet_name": "Rex", "pet_type": "DOG"})"});
    TrainerBasketHelper basket(nullptr, &pets, nullptr);
    QVERIFY(basket.oapp());
    // The companion-app basket has neither a pet-info list nor trainer options; those belong to
    // the desktop.
    QVERIFY(basket.allPetInfos() == nullptr && basket.allTrainerOptions() == nullptr);
    QStringList frames;
    connect(&basket, &TrainerBasketHelper::sendFrameRequested, [&frames](const Frame &frame) { frames << frameText(frame); });

    const auto parent = rowOf<ParentModeldataFull>(R"({"parent_guid": "q-1", "parent_firstname": "Ana"})");
    basket.initializeApp(parent.get());
    // The first name is readable right after initializeApp, before any GET_PARENT reply.
    QCOMPARE(basket.clientApp()->firstname.oldValue(), QStringLiteral("Ana"));
    const auto hotel = rowOf<HotelModeldataLite>(R"({"hotel_guid": "h-1"})");
    // Selecting the business asks for the hotel and its courses, both tagged with a SYNC_MODEL
    // callback in the metadata. Every request after it carries hotel_guid.
    basket.selectBusinessApp(hotel.get());
    const auto course = rowOf<TrainingModeldataLite>(dogCourse);
    basket.selectCourseApp(course.get());
    basket.refreshMeetings();
    QCOMPARE(frames, (QStringList{
                         R"(GET_PARENT {"parent_guid":"q-1"})",
                         R"(GET_HOTEL {"hotel_guid":"h-1"} {"callback":"SYNC_MODEL"})",
                         R"(LIST_TRAININGS {"hotel_guid":"h-1"} {"callback":"SYNC_MODEL"})",
                         R"(GET_TRAINING {"hotel_guid":"h-1","training_guid":"t-1"})",
                         // Rex takes part from the course's choice on: the sessions are asked for him.
                         R"(LIST_BOOKABLE_MEETINGS {"hotel_guid":"h-1","meeting_module":"TRAINER","meeting_nb_participants":1,"meeting_training":"t-1"})",
                     }));
    // Toggling counts, and asks for nothing in the companion app.
    QCOMPARE(namesOf(basket), QStringList{"Rex"});
    QCOMPARE(basket.nbParticipants(), 1);
    frames.clear();
    // participants() hands the rows out as QObjects, hence the cast. Toggling moves the count from
    // 1 to 0 and back to 1 without a frame.
    auto *rex = qobject_cast<TrainerBasketParticipantModeldata *>(basket.participants()->at(0));
    basket.toggleParticipant(rex);
    QCOMPARE(basket.nbParticipants(), 0);
    basket.toggleParticipant(rex);
    QCOMPARE(basket.nbParticipants(), 1);
    QCOMPARE(frames, QStringList());
}

void TestTrainerBasket::participantOrders()
{
    DesktopBasket desk;
    // The rows are bob; Aaron, blacklisted; Alfie, named only through the pet_ keys; a cat; and
    // Abel, owned by another client.
    addRows(desk.pets, {
                           R"({"petinfo_guid": "p-bob", "petinfo_name": "bob", "petinfo_type": "DOG", "petinfo_parent_owner": "c-1"})",
                           R"({"petinfo_guid": "p-aaron", "petinfo_name": "Aaron", "petinfo_type": "DOG", "petinfo_parent_owner": "c-1", "petinfo_blacklist": true})",
                           R"({"petinfo_guid": "p-alfie", "pet_name": "Alfie", "pet_type": "DOG", "petinfo_parent_owner": "c-1"})",
                           R"({"petinfo_guid": "p-cat", "petinfo_name": "Minou", "petinfo_type": "CAT", "petinfo_parent_owner": "c-1"})",
                           R"({"petinfo_guid": "p-other", "petinfo_name": "Abel", "petinfo_type": "DOG", "petinfo_parent_owner": "c-2"})",
                       });
    desk.knowClient();
    desk.selectCourse(dogCourse);
    // Minou is left out by type and Abel by owner, while Alfie is read from its pet_ columns. The
    // listed animals come in name order, but the blacklisted Aaron is placed after them, off.
    // nbParticipants counts only the two selected.
    QCOMPARE(namesOf(desk.basket), (QStringList{"Alfie", "bob", "Aaron (off)"}));
    QCOMPARE(desk.basket.nbParticipants(), 2);

    PetList pets;
    addRows(pets, {
                      R"({"pet_guid": "p-bob", "pet_name": "bob", "pet_type": "DOG"})",
                      R"({"pet_guid": "p-alfie", "pet_name": "Alfie", "pet_type": "DOG", "pet_disabled": "YES"})",
                      R"({"pet_guid": "p-aaron", "pet_name": "Aaron", "pet_type": "DOG"})",
                      R"({"pet_guid": "p-cat", "pet_name": "Minou", "pet_type": "CAT"})",
                  });
    // This app basket gets no initializeApp and no owner to match: every animal of the course's
    // type is listed.
    TrainerBasketHelper app(nullptr, &pets, nullptr);
    const auto course = rowOf<TrainingModeldataLite>(dogCourse);
    app.selectCourseApp(course.get());
    // Here the disabled Alfie keeps its place in name order, off. On the desktop, the blacklisted
    // row moved to the end.
    QCOMPARE(namesOf(app), (QStringList{"Aaron", "Alfie (off)", "bob"}));
    // App rows carry no guid; the pet's own guid sits in guidAlt.
    QCOMPARE(app.participantList().items().first()->guid(), QString());
    QCOMPARE(app.participantList().items().first()->guidAlt(), QStringLiteral("p-aaron"));
}

void TestTrainerBasket::clientInPerson()
{
    DesktopBasket desk;
    // The displayed name joins parent_firstname and parentinfo_lastname: "Anne DUPONT".
    desk.knowClient(R"({"parentinfo_guid": "c-1", "parentinfo_parent": "q-1", "parent_firstname": "Anne",
                        "parentinfo_lastname": "DUPONT", "parentinfo_gender": "FEMALE"})");
    desk.selectCourse(R"({"training_guid": "t-h", "training_pet_type": "HUMAN"})");
    QCOMPARE(namesOf(desk.basket), QStringList{"Anne DUPONT"});
    // For a person, guid is the parentinfo guid and guidAlt its parentinfo_parent. The type is
    // HUMAN and the gender comes from parentinfo_gender.
    TrainerBasketParticipantModeldata *person = desk.participant(0);
    QCOMPARE(person->guid(), QStringLiteral("c-1"));
    QCOMPARE(person->guidAlt(), QStringLiteral("q-1"));
    QCOMPARE(person->type(), int(AnimalType::HUMAN));
    QCOMPARE(person->gender(), int(Gender::FEMALE));
    // Toggling the only person leaves them selected, so there is still one participant.
    desk.basket.toggleParticipant(person);
    QVERIFY(person->selected());
    QCOMPARE(desk.basket.nbParticipants(), 1);

    // A blacklisted client is listed unselected.
    DesktopBasket blacklisted;
    blacklisted.knowClient(R"({"parentinfo_guid": "c-1", "parentinfo_blacklist": true})");
    blacklisted.selectCourse(R"({"training_guid": "t-h", "training_pet_type": "HUMAN"})");
    // With no names, the participant's name is just the joining space. namesOf then shows " "
    // followed by " (off)".
    QCOMPARE(namesOf(blacklisted.basket), QStringList{"  (off)"});
}

void TestTrainerBasket::ownersAreComparedWithTheLoadedGuid()
{
    DesktopBasket desk;
    // Rex belongs to c-1, while Stray has no owner at all.
    addRows(desk.pets, {
                           R"({"petinfo_guid": "p-1", "petinfo_name": "Rex", "petinfo_type": "DOG", "petinfo_parent_owner": "c-1"})",
                           R"({"petinfo_guid": "p-2", "petinfo_name": "Stray", "petinfo_type": "DOG"})",
                       });
    const auto client = rowOf<ParentInfoModeldataLite>(clientC1);
    // The client row is given to initialize(), but no GET_PARENTINFO reply is fed back.
    desk.basket.initialize(client.get());
    // Before the client's reply only the animals without an owner match.
    desk.selectCourse(dogCourse);
    QCOMPARE(namesOf(desk.basket), QStringList{"Stray"});
}

void TestTrainerBasket::quickAddedPetIsSelected()
{
    DesktopBasket desk;
    desk.knowClient();
    desk.selectCourse(dogCourse);
    desk.frames.clear();
    // Another kind, another owner and blacklisted: selected all the same.
    const auto pet = rowOf<PetInfoModeldataLite>(
        R"({"petinfo_guid": "p-new", "petinfo_pet": "q-pet", "petinfo_name": "Neo", "petinfo_type": "CAT",
            "petinfo_parent_owner": "c-9", "petinfo_blacklist": true})");
    // handleQuickAddedPet adds the animal as a selected participant, whatever its type, owner or
    // blacklist. Its petinfo_pet becomes guidAlt and its own type is kept. The sessions are asked
    // again for the new count of 1.
    desk.basket.handleQuickAddedPet(pet.get());
    QCOMPARE(namesOf(desk.basket), QStringList{"Neo"});
    QCOMPARE(desk.participant(0)->guidAlt(), QStringLiteral("q-pet"));
    QCOMPARE(desk.participant(0)->type(), int(AnimalType::CAT));
    QCOMPARE(desk.basket.nbParticipants(), 1);
    QCOMPARE(desk.frames, (QStringList{
                              R"(LIST_BOOKABLE_MEETINGS {"meeting_module":"TRAINER","meeting_nb_participants":1,"meeting_training":"t-1"})",
                          }));
    // A null pet is ignored: still one row.
    desk.basket.handleQuickAddedPet(nullptr);
    QCOMPARE(desk.basket.participants()->length(), 1);
}

void TestTrainerBasket::subscriptions()
{
    DesktopBasket desk;
    const auto meeting = rowOf<TrainerBasketMeetingModeldata>(
        R"({"meeting_guid": "m-1", "meeting_start_time": "09:00", "meeting_duration": 90})");
    // A sub-total set on the catalogue row, before booking.
    meeting->setComputedPriceSubTotal(40);
    QVERIFY(!desk.basket.isSubscribed(meeting.get()));
    // The first add books the session overbooked. The second, for the same meeting guid, is
    // ignored, so the booking stays single and keeps its overbooked flag.
    desk.basket.addSubscription(meeting.get(), true);
    desk.basket.addSubscription(meeting.get(), false);
    QCOMPARE(desk.basket.bookedMeetings()->length(), 1);
    QVERIFY(desk.basket.isSubscribed(meeting.get()));
    QVERIFY(!desk.basket.isSubscribed(nullptr));
    // The basket books a row of its own, not the catalogue row passed. It derives the end time,
    // 09:00 plus 90 minutes = 10:30, and indexes the row by meeting guid.
    const TrainerBasketMeetingModeldata *booked = desk.basket.bookedList().items().first();
    QVERIFY(booked != meeting.get());
    QVERIFY(booked->overbooked());
    QCOMPARE(booked->computedTimeEnd(), QStringLiteral("10:30"));
    QCOMPARE(booked->displayedDuration(), meeting->displayedDuration());
    QCOMPARE(desk.basket.bookedList().keyIndex().value("m-1"), booked);

    const auto other = rowOf<TrainerBasketMeetingModeldata>(R"({"meeting_guid": "m-2"})");
    // Removing a meeting that is not booked, or a null one, changes nothing.
    desk.basket.delSubscription(other.get());
    desk.basket.delSubscription(nullptr);
    QCOMPARE(desk.basket.bookedMeetings()->length(), 1);
    desk.basket.delSubscription(meeting.get());
    QCOMPARE(desk.basket.bookedMeetings()->length(), 0);

    desk.basket.addSubscription(meeting.get(), false);
    // A simulated contract meeting removes the booking whose guid its tcm_meeting names. On the
    // desktop this asks for no new simulation.
    const auto tcm = rowOf<TrainingContractMeetingModeldata>(R"({"tcm_meeting": "m-1"})");
    desk.frames.clear();
    desk.basket.delSubscriptionFromSimu(tcm.get());
    QCOMPARE(desk.basket.bookedMeetings()->length(), 0);
    QCOMPARE(desk.frames, QStringList());
}

void TestTrainerBasket::noSessionBookedIsNotValid()
{
    DesktopBasket desk;
    addRows(desk.pets, {R"({"petinfo_guid": "p-1", "petinfo_name": "Rex", "petinfo_type": "DOG", "petinfo_parent_owner": "c-1"})"});
    desk.knowClient();
    desk.selectCourse(dogCourse);
    QCOMPARE(desk.basket.nbParticipants(), 1);
    // One participant and no booking give a total of 0 and a basket that is not valid.
    QCOMPARE(desk.basket.totalPrice(), 0.0);
    QVERIFY(!desk.basket.valid());
    desk.book(session30);
    // A single booked session makes the basket valid, and only then does the contract request go
    // out.
    QVERIFY(desk.basket.valid());
    desk.frames.clear();
    desk.basket.makeContractFromBasket();
    QCOMPARE(desk.frames.size(), 1);
    QVERIFY(desk.frames.first().startsWith("CREATE_TRAINING_CONTRACT_FROM_BASKET "));
}

void TestTrainerBasket::abortOnEmptyBasketOnlyAnnouncesIt()
{
    DesktopBasket desk;
    SignalRecorder recorder;
    // watch() without a signal name records every signal of the basket.
    recorder.watch(&desk.basket);
    desk.basket.abort();
    // Aborting an empty basket changes no value, so the only signal emitted is cleared().
    QCOMPARE(recorder.names(), QStringList{"cleared"});

    // A full basket goes back to empty.
    addRows(desk.pets, {R"({"petinfo_guid": "p-1", "petinfo_name": "Rex", "petinfo_type": "DOG", "petinfo_parent_owner": "c-1"})"});
    desk.knowClient();
    desk.selectCourse(dogCourse);
    desk.book(session30);
    // Title, price, coef and whether the option repeats: here 5 × 1, charged once.
    desk.basket.addOption("Longe", 5, 1, false);
    desk.basket.set_notes("note");
    QVERIFY(desk.basket.valid());
    recorder.clear();
    desk.basket.abort();
    // The state goes first, then the lists empty (the booked sessions' removal recounts the
    // participants still listed), and cleared() comes last.
    QCOMPARE(recorder.names().mid(0, 4),
             (QStringList{"validChanged", "notesChanged", "totalPriceChanged", "nbParticipantsChanged"}));
    QCOMPARE(recorder.names().last(), QStringLiteral("cleared"));
    QCOMPARE(desk.basket.nbParticipants(), 0);
    QCOMPARE(desk.basket.totalPrice(), 0.0);
    QVERIFY(!desk.basket.valid());
    QCOMPARE(desk.basket.notes(), QString());
    // The participants, booked sessions and options lists are all empty, and the client and course
    // come back with empty guids.
    QCOMPARE(desk.basket.participants()->length() + desk.basket.bookedMeetings()->length()
                 + desk.basket.options()->length(),
             0);
    QCOMPARE(desk.basket.client()->getGuid(), QString());
    QCOMPARE(desk.basket.training()->getGuid(), QString());
}

void TestTrainerBasket::basketIsKeptByTheApplication()
{
    DesktopBasket desk;
    // Ownership is set to C++, so a QML engine handed the basket never deletes it. The stack
    // object here stays valid.
    QCOMPARE(QQmlEngine::objectOwnership(&desk.basket), QQmlEngine::CppOwnership);
    QVERIFY(!desk.basket.oapp());
    // The desktop basket keeps the pet-info list it was given and has no pets list.
    QCOMPARE(desk.basket.allPetInfos(), static_cast<PetInfoModeldataLiteListWrapper *>(&desk.pets));
    QVERIFY(desk.basket.allPets() == nullptr);
}

void TestTrainerBasket::totals_data()
{
    // Each row adds one option to the same booking; `options` is how many option rows the basket
    // keeps.
    QTest::addColumn<QString>("title");
    QTest::addColumn<double>("price");
    QTest::addColumn<double>("coef");
    QTest::addColumn<bool>("repeated");
    QTest::addColumn<int>("options");
    QTest::addColumn<double>("total");

    // One participant, sessions of base price 30 and 45, a client discount of 10 %.
    QTest::newRow("repeated option with coef 2") << "Longe" << 5.0 << 2.0 << true << 1 << 85.5;
    // 30 + 45 = 75, less 10 %, is 67.5. Repeated, the option is charged for each of the two booked
    // sessions: 2 × 5 × 2 = 20, and (75 + 20) × 0.9 = 85.5. Once, it is 5 × 2 = 10, and (75 + 10)
    // × 0.9 = 76.5. So the client discount applies to the options too.
    QTest::newRow("option once") << "Longe" << 5.0 << 2.0 << false << 1 << 76.5;
    // Coef 1, repeated over two sessions, also adds 10: again 76.5.
    QTest::newRow("coef 1") << "Longe" << 5.0 << 1.0 << true << 1 << 76.5;
    // A coef below 1 would be sent and never charged: refused.
    QTest::newRow("coef 0.5 adds nothing") << "Longe" << 10.0 << 0.5 << true << 0 << 67.5;
    QTest::newRow("coef 0.99 adds nothing") << "Longe" << 10.0 << 0.99 << false << 0 << 67.5;
    // A NaN coef, an empty title, a coef of 0 and a negative coef are refused like those below 1:
    // no row, and the total stays 67.5.
    QTest::newRow("NaN coef adds nothing") << "Longe" << 5.0 << qQNaN() << true << 0 << 67.5;
    QTest::newRow("empty title adds nothing") << "" << 5.0 << 2.0 << true << 0 << 67.5;
    QTest::newRow("coef 0 adds nothing") << "Longe" << 5.0 << 0.0 << true << 0 << 67.5;
    QTest::newRow("negative coef adds nothing") << "Longe" << 5.0 << -1.0 << true << 0 << 67.5;
}

void TestTrainerBasket::totals()
{
    QFETCH(QString, title);
    QFETCH(double, price);
    QFETCH(double, coef);
    QFETCH(bool, repeated);
    QFETCH(int, options);
    QFETCH(double, total);

    DesktopBasket desk;
    addRows(desk.pets, {R"({"petinfo_guid": "p-1", "petinfo_name": "Rex", "petinfo_type": "DOG", "petinfo_parent_owner": "c-1"})"});
    desk.knowClient();
    desk.selectCourse(dogCourse);
    // Booked straight from the catalogue: no sub-total was ever computed for them.
    desk.book(session30);
    desk.book(session45);
    // Each data row's option is offered to the basket, which may refuse it.
    desk.basket.addOption(title, price, coef, repeated);
    QCOMPARE(desk.basket.options()->length(), options);
    // With one participant, the booked sub-totals stay the single prices, 30 and 45. The client
    // discount shows only in the total.
    QCOMPARE(subTotalsOf(desk.basket.bookedList()), (QList<double>{30, 45}));
    QCOMPARE(desk.basket.totalPrice(), total);
    QCOMPARE(desk.basket.nbParticipants(), 1);
    QVERIFY(desk.basket.valid());

    if (options > 0) {
        // The option's values were written as new values: the title's old value is empty, and the
        // coef's new value is what was passed. Deleting the option brings the total back to 67.5.
        TrainerBasketOptionModeldata *option = desk.basket.optionList().items().first();
        QCOMPARE(option->title.oldValue(), QString());
        QCOMPARE(option->coef.newValue(), coef);
        desk.basket.delOption(option);
        QCOMPARE(desk.basket.totalPrice(), 67.5);
    }
}

void TestTrainerBasket::amountsToTheCent_data()
{
    // Each text is spliced after "meeting_single_price": in the session JSON, so one text carries
    // the price and any td columns.
    QTest::addColumn<QStringList>("sessions"); // per booked session: its base price and discount columns
    QTest::addColumn<int>("participants");
    QTest::addColumn<double>("clientDiscount");
    QTest::addColumn<QString>("option"); // "price coef" of an option charged once, or empty
    QTest::addColumn<QList<double>>("subTotals");
    QTest::addColumn<double>("total");

    // In doubles, 55.55 less 10 % is 49.99499… and showed 49.99.
    QTest::newRow("55.55 less 10 %") << QStringList{R"(55.55, "td_value": 10, "td_unit": "PERCENT")"} << 1 << 0.0
                                     << QString() << QList<double>{50} << 50.0;
    // 1.15 × 0.9 = 1.035, which becomes 1.04. 35.55 × 0.9 = 31.995, which becomes 32.
    QTest::newRow("1.15 less 10 %") << QStringList{R"(1.15, "td_value": 10, "td_unit": "PERCENT")"} << 1 << 0.0
                                    << QString() << QList<double>{1.04} << 1.04;
    QTest::newRow("35.55 less 10 %") << QStringList{R"(35.55, "td_value": 10, "td_unit": "PERCENT")"} << 1 << 0.0
                                     << QString() << QList<double>{32} << 32.0;
    // The client discount leaves the sub-total at 55.55 and applies to the total: 55.55 × 0.9 =
    // 49.995, which becomes 50.
    QTest::newRow("a client discount of 10 % on 55.55") << QStringList{"55.55"} << 1 << 10.0 << QString()
                                                        << QList<double>{55.55} << 50.0;
    // 9.99 less 12.5 % is 8.74125, which becomes 8.74.
    QTest::newRow("12.5 % off 9.99") << QStringList{R"(9.99, "td_value": 12.5, "td_unit": "PERCENT")"} << 1 << 0.0
                                     << QString() << QList<double>{8.74} << 8.74;
    // Each participant pays the discounted price to the cent: 29.997 is 30.00.
    QTest::newRow("three participants at 33.33 less 10 %")
        << QStringList{R"(33.33, "td_value": 10, "td_unit": "PERCENT")"} << 3 << 0.0 << QString() << QList<double>{90}
        << 90.0;
    // An AMOUNT discount is subtracted: 10.1 − 0.2 = 9.9.
    QTest::newRow("an amount off") << QStringList{R"(10.1, "td_value": 0.2, "td_unit": "AMOUNT")"} << 1 << 0.0
                                   << QString() << QList<double>{9.9} << 9.9;
    // 0.1 + 0.2 is 0.30000000000000004 in doubles, yet the total expected is the double nearest
    // 0.3.
    QTest::newRow("sub-totals add to the cent") << QStringList{"0.1", "0.2"} << 1 << 0.0 << QString()
                                                << QList<double>{0.1, 0.2} << 0.3;
    // 0.95 × 1.1 is 1.0449999… in doubles.
    QTest::newRow("an option of 0.95 with coef 1.1") << QStringList{"10"} << 1 << 0.0 << "0.95 1.1"
                                                     << QList<double>{10} << 11.05;
    // 50 − 60.55 = −10.55. Less the client's 10 % that is −9.495, and the expected total is −9.49.
    QTest::newRow("less than nothing stays allowed")
        << QStringList{R"(50, "td_value": 60.55, "td_unit": "AMOUNT")"} << 1 << 10.0 << QString()
        << QList<double>{-10.55} << -9.49; // -9.495
}

void TestTrainerBasket::amountsToTheCent()
{
    QFETCH(QStringList, sessions);
    QFETCH(int, participants);
    QFETCH(double, clientDiscount);
    QFETCH(QString, option);
    QFETCH(QList<double>, subTotals);
    QFETCH(double, total);

    DesktopBasket desk;
    for (int p = 0; p < participants; ++p) {
        // One dog per participant, P0, P1 and so on, all owned by c-1, so every one is listed and
        // selected.
        const QByteArray pet = QStringLiteral(R"({"petinfo_guid": "p-%1", "petinfo_name": "P%1", "petinfo_type": "DOG",)"
                                              R"( "petinfo_parent_owner": "c-1"})")
                                   .arg(p)
                                   .toUtf8();
        addRows(desk.pets, {pet.constData()});
    }
    // QString::arg prints the double without a fraction when it is whole: 0 becomes "0", 10
    // becomes "10".
    const QByteArray client = QStringLiteral(R"({"parentinfo_guid": "c-1", "parentinfo_trainer_discount": %1})")
                                  .arg(clientDiscount)
                                  .toUtf8();
    desk.knowClient(client.constData());
    desk.selectCourse(dogCourse);
    for (int i = 0; i < sessions.size(); ++i) {
        // Sessions m-0, m-1 and so on, all of course t-1, each with its price text spliced in.
        const QByteArray session = QStringLiteral(R"({"meeting_guid": "m-%1", "meeting_training": "t-1",)"
                                                  R"( "meeting_single_price": %2})")
                                       .arg(i)
                                       .arg(sessions.at(i))
                                       .toUtf8();
        desk.book(session.constData());
    }
    if (!option.isEmpty()) {
        // The option text "price coef" is split at its space. The option is charged once.
        const QStringList priceAndCoef = option.split(QLatin1Char(' '));
        desk.basket.addOption("Longe", priceAndCoef.at(0).toDouble(), priceAndCoef.at(1).toDouble(), false);
    }
    QCOMPARE(desk.basket.nbParticipants(), participants);

    // Exactly the nearest double of the amount in cents, as a contract would charge it.
    const auto exact = [](const QList<double> &amounts) {
        QStringList texts;
        // QCOMPARE on doubles is fuzzy. Printed with 17 significant digits, a double is spelled
        // out exactly, so comparing these texts fails on any bit of difference, such as
        // 0.30000000000000004 against 0.3.
        for (double amount : amounts)
            texts << QString::number(amount, 'g', 17);
        return texts;
    };
    QCOMPARE(exact(subTotalsOf(desk.basket.bookedList())), exact(subTotals));
    QCOMPARE(exact({desk.basket.totalPrice()}), exact({total}));
}

void TestTrainerBasket::bookedSessionsFollowTheParticipants()
{
    DesktopBasket desk;
    addRows(desk.pets, {
                           R"({"petinfo_guid": "p-1", "petinfo_name": "Rex", "petinfo_type": "DOG", "petinfo_parent_owner": "c-1"})",
                           R"({"petinfo_guid": "p-2", "petinfo_name": "Vif", "petinfo_type": "DOG", "petinfo_parent_owner": "c-1"})",
                       });
    desk.knowClient(R"({"parentinfo_guid": "c-1"})");
    desk.selectCourse(dogCourse);
    desk.book(session30);
    desk.book(session45);
    // No client discount here. Two participants pay each session: 30 × 2 = 60 and 45 × 2 = 90, 150
    // in all.
    QCOMPARE(subTotalsOf(desk.basket.bookedList()), (QList<double>{60, 90}));
    QCOMPARE(desk.basket.totalPrice(), 150.0);
    desk.basket.toggleParticipant(desk.participant(0));
    // With one participant off, the sub-totals and the total follow at once: 30 + 45 = 75.
    QCOMPARE(subTotalsOf(desk.basket.bookedList()), (QList<double>{30, 45}));
    QCOMPARE(desk.basket.totalPrice(), 75.0);
    desk.basket.toggleParticipant(desk.participant(1));
    QCOMPARE(desk.basket.nbParticipants(), 0);
    QCOMPARE(desk.basket.totalPrice(), 0.0);
    // With nobody taking part, every sub-total is 0 and the basket is not valid, though both
    // sessions stay booked.
    QVERIFY(!desk.basket.valid());
}

void TestTrainerBasket::desktopPayload()
{
    DesktopBasket desk;
    addRows(desk.pets, {
                           R"({"petinfo_guid": "P", "petinfo_name": "Rex", "petinfo_type": "DOG", "petinfo_parent_owner": "C"})",
                           R"({"petinfo_guid": "P2", "petinfo_name": "Vif", "petinfo_type": "DOG", "petinfo_parent_owner": "C"})",
                       });
    desk.knowClient(R"({"parentinfo_guid": "C"})");
    desk.selectCourse(dogCourse);
    // The rows are in name order, Rex then Vif. Toggling row 1 leaves Rex, guid P, as the only
    // participant sent.
    desk.basket.toggleParticipant(desk.participant(1));
    desk.book(session30, true);
    desk.basket.addOption("Longe", 5, 1, false);
    desk.basket.set_notes("ignored on the desktop");
    // session30 has no td columns, so it is sent with unit UNKNOWN and value 0. The notes set
    // above do not appear in the desktop payload.
    QCOMPARE(TestJson::compact(desk.basket.basketPayload().object()),
             QStringLiteral(R"({"tc_module":"TRAINER","tc_parent":"C",)"
                            R"("training_contract_meetings":[{"allow_overbooking":true,"meeting_training":"t-1","tcm_meeting":"m-30",)"
                            R"("tcm_training_discount_unit":"UNKNOWN","tcm_training_discount_value":0}],)"
                            R"("training_contract_meetings_participants":[{"tcmp_pet":"P"}],)"
                            // Every value given to the new option is sent, its false "repeat" included:
                            // none of its columns was ever loaded.
                            R"("training_contract_options":[{"tco_coef":1,"tco_guid":"","tco_price":5,"tco_repeat":false,)"
                            R"("tco_title":"Longe"}]})"));
    desk.frames.clear();
    desk.basket.makeContractFromBasket();
    QCOMPARE(desk.frames.size(), 1);
    // The contract frame carries exactly basketPayload() under
    // CREATE_TRAINING_CONTRACT_FROM_BASKET.
    QCOMPARE(desk.frames.first(), QStringLiteral("CREATE_TRAINING_CONTRACT_FROM_BASKET ")
                                      + TestJson::compact(desk.basket.basketPayload().object()));
}

void TestTrainerBasket::companionAppPayload()
{
    PetList pets;
    // A companion-app basket over an empty pet list, so no animal can take part.
    TrainerBasketHelper basket(nullptr, &pets, nullptr);
    const auto parent = rowOf<ParentModeldataFull>(R"({"parent_guid": "Q", "parent_firstname": "Ana", "parent_lastname": "Roy"})");
    basket.initializeApp(parent.get());
    const auto hotel = rowOf<HotelModeldataLite>(R"({"hotel_guid": "H"})");
    basket.selectBusinessApp(hotel.get());
    // Nothing qualifies yet: the arrays are there, empty; notes as an empty text.
    QCOMPARE(TestJson::compact(basket.basketPayload().object()),
             QStringLiteral(R"({"hotel_guid":"H","parent_guid":"Q","tc_module":"TRAINER","tc_parent_notes":"",)"
                            R"("training_contract_meetings":[],"training_contract_meetings_participants":[],)"
                            R"("training_contract_options":[]})"));
    const auto course = rowOf<TrainingModeldataLite>(R"({"training_guid": "t-h", "training_pet_type": "HUMAN"})");
    // For a HUMAN course the parent is the participant, named "Ana Roy" from the parent row, and
    // sent under parent_guid.
    basket.selectCourseApp(course.get());
    QCOMPARE(namesOf(basket), QStringList{"Ana Roy"});
    basket.set_notes("Merci");
    const QJsonObject payload = basket.basketPayload().object();
    QCOMPARE(TestJson::compact(payload.value("training_contract_meetings_participants").toArray()),
             QStringLiteral(R"([{"parent_guid":"Q"}])"));
    QCOMPARE(payload.value("tc_parent_notes").toString(), QStringLiteral("Merci"));
    // The companion app sends parent_guid and tc_parent_notes, never tc_parent.
    QVERIFY(!payload.contains("tc_parent"));
}

void TestTrainerBasket::bookableSessionSubTotals_data()
{
    QTest::addColumn<QString>("discount");
    QTest::addColumn<double>("subTotal");

    // Base price 50, three participants.
    QTest::newRow("no discount") << R"("td_value": 0, "td_unit": "PERCENT")" << 150.0;
    // Base price 50 and three participants: 10 % off gives 45 × 3 = 135, and 10 AMOUNT off gives
    // 40 × 3 = 120.
    QTest::newRow("10 PERCENT") << R"("td_value": 10, "td_unit": "PERCENT")" << 135.0;
    QTest::newRow("10 AMOUNT") << R"("td_value": 10, "td_unit": "AMOUNT")" << 120.0;
    // 60 off a 50 session leaves −10 a participant, so −30 for three.
    QTest::newRow("60 AMOUNT: no lower bound") << R"("td_value": 60, "td_unit": "AMOUNT")" << -30.0;
    // A td_value without td_unit is not applied: 50 × 3 = 150.
    QTest::newRow("10 with no unit") << R"("td_value": 10)" << 150.0;
}

void TestTrainerBasket::bookableSessionSubTotals()
{
    QFETCH(QString, discount);
    QFETCH(double, subTotal);

    DesktopBasket desk;
    addThreeDogs(desk.pets);
    desk.knowClient();
    desk.selectCourse(dogCourse);
    QCOMPARE(desk.basket.nbParticipants(), 3);
    const QByteArray sessions = QStringLiteral(R"([{"meeting_guid": "m", "meeting_training": "t-1", "meeting_single_price": 50, %1}])")
                                    .arg(discount)
                                    .toUtf8();
    // The reply lands in the available list, priced for the three participants counted when it
    // arrives.
    desk.basket.onRecvFrame(reply(CommandType::LIST_BOOKABLE_MEETINGS, TestJson::parseArray(sessions.constData())));
    QCOMPARE(subTotalsOf(desk.basket.availableList()), QList<double>{subTotal});
}

void TestTrainerBasket::staleBookableSessionsAreDropped()
{
    DesktopBasket desk;
    desk.knowClient();
    desk.selectCourse(R"({"training_guid": "A", "training_pet_type": "DOG"})");
    // Course B replaces A, so B is now the current course.
    desk.selectCourse(R"({"training_guid": "B", "training_pet_type": "DOG"})");
    const QJsonArray forA = TestJson::parseArray(R"([{"meeting_guid": "a-1", "meeting_training": "A"}])");
    const QJsonArray forB = TestJson::parseArray(R"([{"meeting_guid": "b-1", "meeting_training": "B"},
                                                     {"meeting_guid": "b-2", "meeting_training": "B"}])");
    desk.basket.onRecvFrame(reply(CommandType::LIST_BOOKABLE_MEETINGS, forA));
    // The reply for A is left out: none of its sessions belongs to B.
    QCOMPARE(desk.basket.availableMeetings()->length(), 0);
    desk.basket.onRecvFrame(reply(CommandType::LIST_BOOKABLE_MEETINGS, forB));
    QCOMPARE(desk.basket.availableMeetings()->length(), 2);
    desk.basket.onRecvFrame(reply(CommandType::LIST_BOOKABLE_MEETINGS, forA));
    QCOMPARE(desk.basket.availableMeetings()->length(), 2);
    // One session of another course spoils the whole reply.
    desk.basket.onRecvFrame(reply(CommandType::LIST_BOOKABLE_MEETINGS,
                                  TestJson::parseArray(R"([{"meeting_guid": "b-3", "meeting_training": "B"},
                                                           {"meeting_guid": "a-1", "meeting_training": "A"}])")));
    QCOMPARE(desk.basket.availableMeetings()->length(), 2);
    // No session at all is a real answer.
    desk.basket.onRecvFrame(reply(CommandType::LIST_BOOKABLE_MEETINGS, QJsonArray()));
    QCOMPARE(desk.basket.availableMeetings()->length(), 0);
}

void TestTrainerBasket::errorRepliesChangeNothing_data()
{
    QTest::addColumn<int>("command");
    QTest::newRow("LIST_BOOKABLE_MEETINGS") << int(CommandType::LIST_BOOKABLE_MEETINGS);
    // Each of these replies changes the basket when it succeeds, as the setup below shows for the
    // first two.
    QTest::newRow("SIMU_TRAINER_SUBSCRIPTION") << int(CommandType::SIMU_TRAINER_SUBSCRIPTION);
    QTest::newRow("GET_TRAINING") << int(CommandType::GET_TRAINING);
}

void TestTrainerBasket::errorRepliesChangeNothing()
{
    QFETCH(int, command);
    DesktopBasket desk;
    desk.knowClient();
    desk.selectCourse(dogCourse);
    desk.basket.onRecvFrame(reply(CommandType::LIST_BOOKABLE_MEETINGS,
                                  TestJson::parseArray(R"([{"meeting_guid": "m", "meeting_training": "t-1"}])")));
    desk.basket.onRecvFrame(reply(CommandType::SIMU_TRAINER_SUBSCRIPTION,
                                  TestJson::parse(R"({"tc_guid": "simu", "tc_parent_notes": "n"})")));
    // A simulation reply sets the proposal on the desktop as well.
    QCOMPARE(desk.basket.proposal()->getGuid(), QStringLiteral("simu"));

    SignalRecorder recorder;
    recorder.watch(&desk.basket);
    // Watching the basket's signals, the available list's length and the proposal's and course's
    // guids catches any change an error reply could make.
    recorder.watch(desk.basket.availableMeetings(), "lengthChanged");
    recorder.watch(&desk.basket.proposal()->guid, "oldValueChanged");
    recorder.watch(&desk.basket.training()->guid, "oldValueChanged");
    // Three payload kinds, a string, an empty array and an empty object, under three error codes.
    desk.basket.onRecvFrame(reply(command, QStringLiteral("Erreur de base"), ErrorCode::DB_ERROR));
    desk.basket.onRecvFrame(reply(command, QJsonArray(), ErrorCode::GENERIC_ERROR));
    desk.basket.onRecvFrame(reply(command, QJsonObject(), ErrorCode::NOT_AUTHORIZED));
    QCOMPARE(recorder.names(), QStringList());
    QCOMPARE(desk.basket.availableMeetings()->length(), 1);
    QCOMPARE(desk.basket.proposal()->getGuid(), QStringLiteral("simu"));
    // The last frame is still the GET_TRAINING that selectCourse asked. The error reply to it did
    // not ask for the sessions again.
    QCOMPARE(desk.frames.last(), QStringLiteral(R"(GET_TRAINING {"training_guid":"t-1"})"));
}

void TestTrainerBasket::onlyRepliesAreRead_data()
{
    QTest::addColumn<int>("type");
    QTest::newRow("REQUEST") << int(FrameType::REQUEST);
    QTest::newRow("EVENT") << int(FrameType::EVENT);
}

void TestTrainerBasket::onlyRepliesAreRead()
{
    QFETCH(int, type);
    DesktopBasket desk;
    desk.knowClient();
    desk.selectCourse(dogCourse);
    const QJsonArray sessions = TestJson::parseArray(R"([{"meeting_guid": "m", "meeting_training": "t-1"}])");
    // A REQUEST or EVENT frame with the same command and a valid payload is ignored; only the
    // REPLY fills the list.
    desk.basket.onRecvFrame(Frame(type, CommandType::LIST_BOOKABLE_MEETINGS, sessions, QJsonValue()));
    QCOMPARE(desk.basket.availableMeetings()->length(), 0);
    desk.basket.onRecvFrame(reply(CommandType::LIST_BOOKABLE_MEETINGS, sessions));
    QCOMPARE(desk.basket.availableMeetings()->length(), 1);
}

void TestTrainerBasket::repliesForAnotherClientAreDropped()
{
    DesktopBasket desk;
    desk.knowClient(R"({"parentinfo_guid": "c-1"})");
    desk.selectCourse(dogCourse);
    SignalRecorder recorder;
    recorder.watch(&desk.basket);
    recorder.watch(&desk.basket.client()->discountTrainerValue, "oldValueChanged");
    // A client reply for c-2 and a course reply for t-2 reach the basket first; neither emits
    // anything.
    desk.basket.onRecvFrame(reply(CommandType::GET_PARENTINFO, TestJson::parse(R"({"parentinfo_guid": "c-2", "parentinfo_trainer_discount": 50})")));
    desk.basket.onRecvFrame(reply(CommandType::GET_TRAINING, TestJson::parse(R"({"training_guid": "t-2"})")));
    QCOMPARE(recorder.names(), QStringList());
    desk.basket.onRecvFrame(reply(CommandType::GET_PARENTINFO, TestJson::parse(R"({"parentinfo_guid": "c-1", "parentinfo_trainer_discount": 50})")));
    // The reply naming c-1 updates the client's trainer discount: 50 is read back as its new
    // value.
    QCOMPARE(desk.basket.client()->discountTrainerValue.newValue(), 50.0);
}

// A simulation reply gives each booked session it lists its discount, whether or not its sessions
// state the participants they were simulated for: nothing obliges the server to state them, so a
// reply stating none is read for the participants taking part; one simulated for other
// participants than those taking part is dropped.
void TestTrainerBasket::simulationSetsTheBookedDiscounts_data()
{
    // An empty QByteArray adds nothing to the session JSON, so the reply states no count.
    QTest::addColumn<QByteArray>("count"); // the member each simulated session carries, if any
    QTest::addColumn<bool>("applies");

    QTest::newRow("no count stated") << QByteArray() << true;
    QTest::newRow("the participants taking part") << QByteArray(R"(, "tcm_participant_count": 1)") << true;
    // The rows below run with Rex alone taking part, so a stated count of 1 matches and 2 does
    // not.
    QTest::newRow("other participants") << QByteArray(R"(, "tcm_participant_count": 2)") << false;
}

void TestTrainerBasket::simulationSetsTheBookedDiscounts()
{
    QFETCH(QByteArray, count);
    QFETCH(bool, applies);
    DesktopBasket desk;
    addRows(desk.pets, {R"({"petinfo_guid": "p-1", "petinfo_name": "Rex", "petinfo_type": "DOG", "petinfo_parent_owner": "c-1"})"});
    desk.knowClient(R"({"parentinfo_guid": "c-1"})");
    desk.selectCourse(dogCourse);
    desk.book(session30);
    desk.book(session45);
    QCOMPARE(desk.basket.totalPrice(), 75.0);
    SignalRecorder recorder;
    recorder.watch(&desk.basket);
    // Two simulated sessions: the one for m-unknown matches no booking and is skipped. The one for
    // m-30 brings 5 off as AMOUNT.
    const QByteArray json = R"({"tc_guid": "simu", "training_contract_meetings": [
        {"tcm_guid": "x", "tcm_meeting": "m-unknown", "tcm_training_discount_value": 99, "tcm_training_discount_unit": "AMOUNT")"
                            + count + R"(},
        {"tcm_guid": "y", "tcm_meeting": "m-30", "tcm_training_discount_value": 5, "tcm_training_discount_unit": "AMOUNT")"
                            + count + "}]}";
    desk.basket.onRecvFrame(reply(CommandType::SIMU_TRAINER_SUBSCRIPTION, TestJson::parse(json.constData())));
    if (!applies) {
        // The simulation states two participants while one takes part: the discount stays 0, the
        // total 75, and no signal comes.
        QCOMPARE(desk.basket.bookedList().items().first()->trainingDiscountValue.newValue(), 0.0);
        QCOMPARE(desk.basket.totalPrice(), 75.0);
        QCOMPARE(recorder.names(), QStringList());
        return;
    }
    const TrainerBasketMeetingModeldata *booked = desk.basket.bookedList().items().first();
    // The discount is written as both old and new value, the new value being the one a contract
    // sends.
    QCOMPARE(booked->trainingDiscountValue.oldValue(), 5.0);
    QCOMPARE(booked->trainingDiscountValue.newValue(), 5.0);
    QCOMPARE(booked->trainingDiscountUnit.oldValue(), int(Unit::AMOUNT));
    QCOMPARE(booked->trainingDiscountUnit.newValue(), int(Unit::AMOUNT));
    QCOMPARE(desk.basket.bookedList().items().last()->trainingDiscountValue.newValue(), 0.0);
    // The reply reprices the booked sessions and the total at once, in one change.
    QCOMPARE(subTotalsOf(desk.basket.bookedList()), (QList<double>{25, 45}));
    // 30 − 5 = 25, plus 45, makes 70; m-45, not simulated, keeps its price.
    QCOMPARE(desk.basket.totalPrice(), 70.0);
    QCOMPARE(recorder.names(), QStringList{"totalPriceChanged"});
    // The next edit finds nothing left to catch up.
    recorder.clear();
    // An option at price 0 leaves the total at 70, and no basket signal comes, since the total was
    // already current.
    desk.basket.addOption("Longe", 0, 1, false);
    QCOMPARE(desk.basket.totalPrice(), 70.0);
    QCOMPARE(recorder.names(), QStringList());
}

void TestTrainerBasket::companionAppReplies()
{
    PetList pets;
    addRows(pets, {R"({"pet_guid": "p-rex", "pet_name": "Rex", "pet_type": "DOG"})"});
    TrainerBasketHelper basket(nullptr, &pets, nullptr);
    QStringList frames;
    connect(&basket, &TrainerBasketHelper::sendFrameRequested, [&frames](const Frame &frame) { frames << frameText(frame); });
    const auto parent = rowOf<ParentModeldataFull>(R"({"parent_guid": "q-1"})");
    basket.initializeApp(parent.get());
    const auto hotel = rowOf<HotelModeldataLite>(R"({"hotel_guid": "h-1"})");
    basket.selectBusinessApp(hotel.get());

    // A hotel reply for h-2 is dropped. Only the one for h-1, the business selected, sets the
    // title.
    basket.onRecvFrame(reply(CommandType::GET_HOTEL, TestJson::parse(R"({"hotel_guid": "h-2", "hotel_title": "Autre"})")));
    QCOMPARE(basket.hotelTrainer()->title.oldValue(), QString());
    basket.onRecvFrame(reply(CommandType::GET_HOTEL, TestJson::parse(R"({"hotel_guid": "h-1", "hotel_title": "Club"})")));
    QCOMPARE(basket.hotelTrainer()->title.oldValue(), QStringLiteral("Club"));
    // Likewise for the parent: only the reply naming q-1, the parent given to initializeApp, is
    // read.
    basket.onRecvFrame(reply(CommandType::GET_PARENT, TestJson::parse(R"({"parent_guid": "q-2", "parent_lastname": "Roy"})")));
    QCOMPARE(basket.clientApp()->lastname.oldValue(), QString());
    basket.onRecvFrame(reply(CommandType::GET_PARENT, TestJson::parse(R"({"parent_guid": "q-1", "parent_lastname": "Roy"})")));
    QCOMPARE(basket.clientApp()->lastname.oldValue(), QStringLiteral("Roy"));

    // Removing a session from the simulation asks for a new one.
    const auto course = rowOf<TrainingModeldataLite>(dogCourse);
    basket.selectCourseApp(course.get());
    const auto meeting = rowOf<TrainerBasketMeetingModeldata>(session30);
    basket.addSubscription(meeting.get(), false);
    QVERIFY(basket.valid());
    frames.clear();
    const auto tcm = rowOf<TrainingContractMeetingModeldata>(R"({"tcm_meeting": "m-30"})");
    // In the app, removing a session from the simulation unbooks it and asks for a new SIMU
    // carrying hotel and parent.
    basket.delSubscriptionFromSimu(tcm.get());
    QCOMPARE(basket.bookedMeetings()->length(), 0);
    QCOMPARE(frames.size(), 1);
    QVERIFY(frames.first().startsWith(R"(SIMU_TRAINER_SUBSCRIPTION {"hotel_guid":"h-1","parent_guid":"q-1",)"));
    // No session: still asked.
    basket.delSubscriptionFromSimu(tcm.get());
    QCOMPARE(frames.size(), 2);
}

// The server grants 10 % off a 50.00 session from three participants. A booked session takes the
// discount offered for the participants counted now: booked for three, then two removed, it stayed
// at 45.00 a participant against 50.00 offered and sent 10 PERCENT for one; booked for one, then
// two added, it stayed at 150.00 against 135.00 and sent 0 PERCENT for three.
void TestTrainerBasket::bookedSessionsTakeTheOfferedDiscount_data()
{
    // `booked` is the count at booking time and `then` the count afterwards. `sent` is the
    // discount the payload sends once the offer for `then` has come.
    QTest::addColumn<int>("booked");
    QTest::addColumn<int>("then");
    QTest::addColumn<double>("subTotal");
    QTest::addColumn<QString>("sent");

    QTest::newRow("booked for 3, two removed") << 3 << 1 << 50.0 << R"("PERCENT",0)";
    QTest::newRow("booked for 1, two added") << 1 << 3 << 135.0 << R"("PERCENT",10)";
}

void TestTrainerBasket::bookedSessionsTakeTheOfferedDiscount()
{
    QFETCH(int, booked);
    QFETCH(int, then);
    QFETCH(double, subTotal);
    QFETCH(QString, sent);

    DesktopBasket desk;
    addThreeDogs(desk.pets);
    desk.knowClient(R"({"parentinfo_guid": "c-1"})");
    desk.selectCourse(dogCourse);
    // All three dogs start selected, so countTo only switches off those past the count.
    desk.countTo(booked);
    QCOMPARE(desk.basket.nbParticipants(), booked);
    desk.offerSessions();
    // The first session offered for the booking count is booked. At three it costs 45 × 3 = 135,
    // at one 50.
    desk.basket.addSubscription(desk.basket.availableList().items().first(), false);
    QCOMPARE(subTotalsOf(desk.basket.bookedList()), QList<double>{booked == 3 ? 135.0 : 50.0});
    desk.countTo(then);
    QCOMPARE(desk.basket.nbParticipants(), then);
    // A fresh offer for the new count, as the server would answer the request the toggles sent.
    desk.offerSessions();
    QCOMPARE(subTotalsOf(desk.basket.availableList()), QList<double>{subTotal});
    // The booked session now matches the offered one: 50 for one at 0 %, or 135 for three at 10 %.
    QCOMPARE(subTotalsOf(desk.basket.bookedList()), QList<double>{subTotal});
    QCOMPARE(desk.basket.totalPrice(), subTotal);
    const QJsonObject session =
        desk.basket.basketPayload().object().value("training_contract_meetings").toArray().first().toObject();
    QCOMPARE(TestJson::compact(QJsonArray{session.value("tcm_training_discount_unit"),
                                          session.value("tcm_training_discount_value")}),
             "[" + sent + "]");
}

// In the companion app, the simulation tells how many participants a pack unit covers: the basket
// charges those who pay, as the simulated session does, each to the cent. With one unit used, the
// simulated session showed 59.99 while the basket showed 90.00.
void TestTrainerBasket::simulatedPackUnitsPayNothing_data()
{
    QTest::addColumn<int>("packUnits");
    QTest::addColumn<double>("price");

    // 33.33 less 10 % is 29.997, which becomes 30.00 a participant. Three are counted and each
    // pack unit covers one: one unit leaves 2 × 30 = 60, none leaves 90, and three leave 0.
    QTest::newRow("one pack unit used") << 1 << 60.0;
    QTest::newRow("no pack unit") << 0 << 90.0;
    QTest::newRow("the units cover everyone") << 3 << 0.0;
}

void TestTrainerBasket::simulatedPackUnitsPayNothing()
{
    QFETCH(int, packUnits);
    QFETCH(double, price);

    CompanionBasket app;
    TrainerBasketHelper &basket = app.basket;
    const auto meeting = rowOf<TrainerBasketMeetingModeldata>(
        R"({"meeting_guid": "m", "meeting_training": "t-1", "meeting_single_price": 33.33, "td_value": 10, "td_unit": "PERCENT"})");
    // The basket charges 90 before any simulation: three participants at 30.00.
    basket.addSubscription(meeting.get(), false);
    QCOMPARE(basket.totalPrice(), 90.0);
    const QByteArray simulation = QStringLiteral(R"({"training_contract_meetings": [{"tcm_guid": "s", "tcm_meeting": "m",)"
                                                 R"( "meeting_single_price": 33.33, "tcm_training_discount_value": 10,)"
                                                 R"( "tcm_training_discount_unit": "PERCENT", "tcm_participant_count": 3,)"
                                                 R"( "tcm_used_trainingpack_units": %1}]})")
                                      .arg(packUnits)
                                      .toUtf8();
    basket.onRecvFrame(reply(CommandType::SIMU_TRAINER_SUBSCRIPTION, TestJson::parse(simulation.constData())));
    // Exact comparisons, since QCOMPARE on doubles is fuzzy. The proposal's simulated session, the
    // booked sub-total and the total must hold the same double.
    QVERIFY(basket.proposal()->meetings.items().items().first()->computedPrice() == price);
    QVERIFY(basket.bookedList().items().first()->computedPriceSubTotal() == price);
    QVERIFY(basket.totalPrice() == price);
}

// The server grants 10 % off a 50.00 session from three participants. A discount belongs to the
// course and the participant count: a session booked for one, then two participants added, that
// the next bookable-session reply no longer lists (full) takes the discount that reply gives the
// other sessions of its course for three (135.00). With none of them offered, the discount for
// three is unknown and no contract is sent. Back at one participant, the discount it was booked
// with holds again.
void TestTrainerBasket::bookedSessionNoLongerOffered_data()
{
    // A null QByteArray stands for no reply, while "[]" is a reply listing no session.
    QTest::addColumn<QByteArray>("offer"); // the reply for three participants, "" for no reply yet
    QTest::addColumn<double>("subTotal");
    QTest::addColumn<QString>("sent");
    QTest::addColumn<bool>("validBackAtOne");

    // m-2 is a session of the same course offered at 10 % for three. It is booked in no row.
    const QByteArray otherSession = R"({"meeting_guid": "m-2", "meeting_training": "t-1", "meeting_single_price": 50,)"
                                    R"( "td_value": 10, "td_unit": "PERCENT"})";
    // m-1 offered again for three: 45 × 3 = 135, and the contract sends 10 PERCENT.
    QTest::newRow("listed again") << QByteArray(R"([{"meeting_guid": "m-1", "meeting_training": "t-1", "meeting_single_price": 50,)"
                                                R"( "td_value": 10, "td_unit": "PERCENT"}, )")
                                         + otherSession + "]"
                                  << 135.0 << R"(["PERCENT",10])" << false;
    QTest::newRow("no longer listed, its course offered at 10 %")
        << "[" + otherSession + "]" << 135.0 << R"(["PERCENT",10])" << false;
    // The other session's 10 off is taken: 40 × 3 = 120, sent as 10 AMOUNT.
    QTest::newRow("no longer listed, its course offered at 10 off")
        << QByteArray(R"([{"meeting_guid": "m-2", "meeting_training": "t-1", "meeting_single_price": 50,)"
                      R"( "td_value": 10, "td_unit": "AMOUNT"}])")
        << 120.0 << R"(["AMOUNT",10])" << false;
    // With no offer, the booking keeps 50 × 3 = 150, is not valid, and sends no contract. Back at
    // one participant, its 0 % holds again.
    QTest::newRow("no session of its course offered") << QByteArray("[]") << 150.0 << QString() << true;
    QTest::newRow("before the reply") << QByteArray() << 150.0 << QString() << true;
}

void TestTrainerBasket::bookedSessionNoLongerOffered()
{
    QFETCH(QByteArray, offer);
    QFETCH(double, subTotal);
    QFETCH(QString, sent);
    QFETCH(bool, validBackAtOne);

    DesktopBasket desk;
    addThreeDogs(desk.pets);
    desk.knowClient(R"({"parentinfo_guid": "c-1"})");
    desk.selectCourse(dogCourse);
    // Rows 1 and 2 are switched off, leaving one participant.
    desk.basket.toggleParticipant(desk.participant(1));
    desk.basket.toggleParticipant(desk.participant(2));
    QCOMPARE(desk.basket.nbParticipants(), 1);
    // Both sessions offered for one at 0 %. Booking m-1 costs 50.
    desk.basket.onRecvFrame(reply(CommandType::LIST_BOOKABLE_MEETINGS, TestJson::parseArray(R"([
        {"meeting_guid": "m-1", "meeting_training": "t-1", "meeting_single_price": 50, "td_value": 0, "td_unit": "PERCENT"},
        {"meeting_guid": "m-2", "meeting_training": "t-1", "meeting_single_price": 50, "td_value": 0, "td_unit": "PERCENT"}])")));
    desk.basket.addSubscription(desk.basket.availableList().items().first(), false);
    QCOMPARE(desk.basket.totalPrice(), 50.0);
    QCOMPARE(contractDiscountSent(desk.basket), QStringLiteral(R"(["PERCENT",0])"));

    // Back to three, the basket asks the sessions for three; the last frame shows the count.
    desk.basket.toggleParticipant(desk.participant(1));
    desk.basket.toggleParticipant(desk.participant(2));
    QCOMPARE(desk.basket.nbParticipants(), 3);
    QVERIFY(desk.frames.last().contains(R"("meeting_nb_participants":3)"));
    // The "before the reply" row feeds nothing. The others feed their offer as a reply.
    if (!offer.isNull())
        desk.basket.onRecvFrame(reply(CommandType::LIST_BOOKABLE_MEETINGS, TestJson::parseArray(offer.constData())));
    QCOMPARE(subTotalsOf(desk.basket.bookedList()), QList<double>{subTotal});
    QCOMPARE(desk.basket.totalPrice(), subTotal);
    QCOMPARE(desk.basket.valid(), !sent.isEmpty());
    QCOMPARE(contractDiscountSent(desk.basket), sent);

    // Back at one: where a reply for three came, the basket is not valid and sends no contract.
    // Where none came, the 0 % for one holds.
    desk.basket.toggleParticipant(desk.participant(1));
    desk.basket.toggleParticipant(desk.participant(2));
    QCOMPARE(desk.basket.valid(), validBackAtOne);
    QCOMPARE(contractDiscountSent(desk.basket), QString(validBackAtOne ? R"(["PERCENT",0])" : ""));
}

// In the companion app a simulation for two participants uses one pack unit at 0 % (33.33 for a
// 33.33 session). A simulation holds for the participants it was made for: a participant change
// asks for a fresh simulation (for three: 10 % and 60.00), and no contract is sent until it
// answers for the participants counted now; an answer for others is dropped.
void TestTrainerBasket::participantChangeAfterASimulation_data()
{
    // The text chooses one branch below; an empty text feeds nothing after the change.
    QTest::addColumn<QString>("next"); // what arrives after the third participant is added
    QTest::addColumn<double>("total");
    QTest::addColumn<QString>("sent");
    QTest::addColumn<QString>("proposal");

    QTest::newRow("the simulation for three") << "simulation for 3" << 60.0 << R"(["PERCENT",10])" << "simu-3";
    // No new answer: the held simulation's pack unit leaves two of three paying 33.33, so 66.66,
    // and the basket is not valid.
    QTest::newRow("nothing yet") << "" << 66.66 << QString() << "simu-2";
    // The late answer states two participants while three take part: it is dropped, and proposal
    // simu-2 stays.
    QTest::newRow("the simulation for two, late") << "simulation for 2" << 66.66 << QString() << "simu-2";
    // The list tells the discount for three, not the pack units.
    QTest::newRow("the bookable sessions for three") << "sessions for 3" << 60.0 << QString() << "simu-2";
    // Back at two, the simulation held answers again: 2 − 1 unit = 1 pays 33.33.
    QTest::newRow("back to two participants") << "two again" << 33.33 << R"(["PERCENT",0])" << "simu-2";
}

void TestTrainerBasket::participantChangeAfterASimulation()
{
    QFETCH(QString, next);
    QFETCH(double, total);
    QFETCH(QString, sent);
    QFETCH(QString, proposal);

    CompanionBasket app;
    TrainerBasketHelper &basket = app.basket;
    QStringList &frames = app.frames;
    auto *third = basket.participantList().items().at(2);
    // Switching the third off leaves two participants.
    basket.toggleParticipant(third);
    QCOMPARE(basket.nbParticipants(), 2);
    const auto meeting = rowOf<TrainerBasketMeetingModeldata>(
        R"({"meeting_guid": "m", "meeting_training": "t-1", "meeting_single_price": 33.33, "td_value": 0, "td_unit": "PERCENT"})");
    // 33.33 at 0 % for two gives 66.66 before any simulation.
    basket.addSubscription(meeting.get(), false);
    const auto simulation = [&basket](int participants, int percent) {
        // Each reply states its participant count and one pack unit used. Its tc_guid, simu-N,
        // tells which simulation the proposal holds.
        const QByteArray json = QStringLiteral(R"({"tc_guid": "simu-%1", "training_contract_meetings": [{"tcm_guid": "s",)"
                                               R"( "tcm_meeting": "m", "meeting_single_price": 33.33, "tcm_training_discount_value": %2,)"
                                               R"( "tcm_training_discount_unit": "PERCENT", "tcm_participant_count": %1,)"
                                               R"( "tcm_used_trainingpack_units": 1}]})")
                                    .arg(participants)
                                    .arg(percent)
                                    .toUtf8();
        basket.onRecvFrame(reply(CommandType::SIMU_TRAINER_SUBSCRIPTION, TestJson::parse(json.constData())));
    };
    basket.makeProposalAppFromBasket();
    simulation(2, 0);
    // Two participants, one covered by the pack unit: one pays 33.33, and the contract sends 0
    // PERCENT.
    QCOMPARE(basket.totalPrice(), 33.33);
    QCOMPARE(contractDiscountSent(basket), QStringLiteral(R"(["PERCENT",0])"));

    frames.clear();
    basket.toggleParticipant(third);
    QCOMPARE(basket.nbParticipants(), 3);
    // The frames asked at the toggle are kept before any branch adds more; the final checks expect
    // one SIMU listing all three pets.
    const QStringList askedAtTheChange = frames;
    if (next == "simulation for 3") {
        // For three at 10 %: 29.997 becomes 30.00, and three less one unit leaves 2 × 30 = 60.
        simulation(3, 10);
    } else if (next == "simulation for 2") {
        simulation(2, 0);
    } else if (next == "sessions for 3") {
        basket.refreshMeetings();
        // The offered 10 % reprices to 2 × 30 = 60 with the held unit, but the basket stays not
        // valid until a simulation for three comes.
        basket.onRecvFrame(reply(CommandType::LIST_BOOKABLE_MEETINGS, TestJson::parseArray(R"([{"meeting_guid": "m",
            "meeting_training": "t-1", "meeting_single_price": 33.33, "td_value": 10, "td_unit": "PERCENT"}])")));
    } else if (next == "two again") {
        frames.clear();
        basket.toggleParticipant(third);
        // The simulation held answers for two: nothing to ask.
        QCOMPARE(frames, QStringList());
    }
    // Exact comparisons, since QCOMPARE on doubles is fuzzy.
    QVERIFY(basket.totalPrice() == total);
    QVERIFY(basket.bookedList().items().first()->computedPriceSubTotal() == total);
    QCOMPARE(basket.valid(), !sent.isEmpty());
    QCOMPARE(contractDiscountSent(basket), sent);
    QCOMPARE(basket.proposal()->getGuid(), proposal);
    QCOMPARE(askedAtTheChange.size(), 1);
    QVERIFY(askedAtTheChange.first().startsWith("SIMU_TRAINER_SUBSCRIPTION "));
    QVERIFY(askedAtTheChange.first().contains(R"({"pet_guid":"p-1"},{"pet_guid":"p-2"},{"pet_guid":"p-3"})"));
}

// The companion app's simulation, two of the three dogs taking part, the session booked at 0 % for
// them (66.66): a simulation for two uses one pack unit at 0 % (33.33), one for three one unit at
// 10 % (60.00). The replies here state no participant count unless "stated", as nothing obliges the
// server to: each answers the one simulation the basket has on its way, asked for the participants
// counted then, and the basket waits (`waitingSimulation`) and is not valid until it answers. When
// the participants change meanwhile, the basket asks for them once that answer has come, so that
// an answer stating no count is never taken for theirs.
// The basket is wired to a client root as the application wires it: its frames go out on the
// service connection, whose state it follows. A simulation whose frame or answer was lost with the
// connection (the basket waited for good, not valid, until the application asked again) is asked
// again once the connection is back, and one asked while it is down is asked then, not sent; an
// answer that comes while it is down answers a request of the connection gone and is dropped (the
// answer for two, late, was read for the three counted).
// Steps: "ask" (the application asks for a simulation), "count 3" (the participants taking part),
// "reply 2 0" (the simulation for two at 0 %; "stated" when its sessions state the count), "error",
// "down" (the service connection dropped), "up" (a session on it again), "abort", "again" (the
// same booking made again after initializeApp), "proposal simu-2" ("-" for none), "told waits not
// valid 66.66 / ..." (what a view read each time it was told of the wait since the last "told").
void TestTrainerBasket::simulationRepliesInAnyOrder_data()
{
    QTest::addColumn<QString>("steps");
    QTest::addColumn<double>("total");
    QTest::addColumn<QString>("sent"); // the discount a contract request sends, "" when none is sent
    QTest::addColumn<int>("asked");    // the simulations asked for
    QTest::addColumn<bool>("waiting");

    // 66.66 is 2 × 33.33 without a simulation; 33.33 is what remains once one unit covers one of
    // the two.
    QTest::newRow("answered") << "ask; reply 2 0" << 33.33 << R"(["PERCENT",0])" << 1 << false;
    QTest::newRow("on its way") << "ask" << 66.66 << "" << 1 << true;
    // A failed answer ends the wait. The basket is valid again at its own 0 % and 66.66.
    QTest::newRow("a failed answer") << "ask; error" << 66.66 << R"(["PERCENT",0])" << 1 << false;
    QTest::newRow("never answered, asked again") << "ask; ask; reply 2 0" << 33.33 << R"(["PERCENT",0])" << 2 << false;
    QTest::newRow("answered twice") << "ask; ask; reply 2 0; reply 2 0" << 33.33 << R"(["PERCENT",0])" << 2 << false;
    QTest::newRow("three taking part before the answer")
        << "ask; count 3; reply 2 0; reply 3 10" << 60.0 << R"(["PERCENT",10])" << 2 << false;
    // No simulation was ever held, so three pay in full: 3 × 33.33 = 99.99.
    QTest::newRow("three taking part, the answer for two not yet in") << "ask; count 3" << 99.99 << "" << 1 << true;
    QTest::newRow("the participants changed twice before the answer")
        << "ask; count 1; count 3; reply 2 0; reply 3 10" << 60.0 << R"(["PERCENT",10])" << 2 << false;
    QTest::newRow("changed and back before the answer") << "ask; count 3; count 2; reply 2 0" << 33.33
                                                        << R"(["PERCENT",0])" << 1 << false;
    QTest::newRow("three taking part, the answer failed")
        << "ask; count 3; error; reply 3 10" << 60.0 << R"(["PERCENT",10])" << 2 << false;
    QTest::newRow("never answered, three taking part, asked again")
        << "ask; count 3; ask; reply 3 10" << 60.0 << R"(["PERCENT",10])" << 2 << false;
    // An answer stating other participants answers another request: the basket still waits.
    QTest::newRow("an answer stating three") << "ask; reply 3 10 stated" << 66.66 << "" << 1 << true;
    // The stated count matches the two taking part, so the answer is read as theirs.
    QTest::newRow("an answer stating two") << "ask; reply 2 0 stated" << 33.33 << R"(["PERCENT",0])" << 1 << false;

    // The connection the simulation went out on.
    QTest::newRow("the connection down before the answer") << "ask; down" << 66.66 << "" << 1 << false;
    // Once the connection is back, the simulation lost with it is asked again, and the basket
    // waits for it.
    QTest::newRow("the connection back") << "ask; down; up" << 66.66 << "" << 2 << true;
    QTest::newRow("the connection back, answered") << "ask; down; up; reply 2 0" << 33.33 << R"(["PERCENT",0])" << 2
                                                   << false;
    // Asked while down, the simulation is not sent; it goes out once, when the connection is back.
    QTest::newRow("asked while the connection is down")
        << "down; ask; up; reply 2 0" << 33.33 << R"(["PERCENT",0])" << 1 << false;
    QTest::newRow("the connection down and back twice")
        << "ask; down; up; down; up; reply 2 0" << 33.33 << R"(["PERCENT",0])" << 3 << false;
    QTest::newRow("three taking part, the connection down")
        << "ask; count 3; down; up; reply 3 10" << 60.0 << R"(["PERCENT",10])" << 2 << false;
    QTest::newRow("three taking part while the connection is down, a simulation held")
        << "ask; reply 2 0; down; count 3; up; reply 3 10" << 60.0 << R"(["PERCENT",10])" << 2 << false;
    // The late answer for two is dropped while down. With no simulation held, three pay 99.99.
    QTest::newRow("the answer for two late, the connection down, three taking part")
        << "ask; down; count 3; reply 2 0" << 99.99 << "" << 1 << false;
    QTest::newRow("the answer for two late, then the answer for three")
        << "ask; down; count 3; reply 2 0; up; reply 3 10" << 60.0 << R"(["PERCENT",10])" << 2 << false;
    QTest::newRow("the answer for two late, then its own again")
        << "ask; down; reply 2 0; up; reply 2 0" << 33.33 << R"(["PERCENT",0])" << 2 << false;
    // The error comes while down and is dropped, so the wait resumes with a new request once back.
    QTest::newRow("a failed answer late") << "ask; down; error; up" << 66.66 << "" << 2 << true;
    // An abort while down leaves nothing to ask when the connection is back.
    QTest::newRow("the basket cleared while the connection is down") << "ask; down; abort; up" << 0.0 << "" << 1 << false;
    // Told of the wait, a view reads the basket's figures for it: asked for the participants counted
    // now, the basket is not valid (it read valid), and answered, it is the answer's (it read 66.66,
    // not valid); an answer asked again at once is no end of the wait.
    QTest::newRow("the wait told with its figures")
        << "ask; told waits not valid 66.66; reply 2 0; told done valid 33.33" << 33.33 << R"(["PERCENT",0])" << 1 << false;
    // The answer for two ends nothing visible, since a simulation for three is asked at once;
    // "told" with no figures means no change of the wait since the last check.
    QTest::newRow("asked again at the answer, told once")
        << "ask; count 3; told waits not valid 66.66; reply 2 0; told; reply 3 10; told done valid 60" << 60.0
        << R"(["PERCENT",10])" << 2 << false;
    // The wait is told as ended when the connection drops and as started again when it is back,
    // each time with the figures a view reads.
    QTest::newRow("the wait told across the connection")
        << "ask; told waits not valid 66.66; down; told done not valid 66.66; up; told waits not valid 66.66; error; "
           "told done valid 66.66"
        << 66.66 << R"(["PERCENT",0])" << 2 << false;
    // An answer to the simulation of a basket cleared since answers nothing of the basket there now
    // (it showed the cleared basket's proposal, and priced the same booking made again with the
    // cleared basket's pack unit, or valid for three at the discount for two), until it asks.
    QTest::newRow("the answer of a basket cleared") << "ask; abort; reply 2 0; proposal -" << 0.0 << "" << 1 << false;
    // The cleared basket's answer sets no proposal. The same booking made again stays at 66.66
    // with no simulation held.
    QTest::newRow("the answer of a basket cleared, booked again")
        << "ask; abort; again; reply 2 0; proposal -" << 66.66 << R"(["PERCENT",0])" << 1 << false;
    // Booked again for three, the stale answer for two is dropped, so three pay 99.99 and the
    // basket is not valid.
    QTest::newRow("the answer of a basket cleared, booked again for three")
        << "ask; abort; again; count 3; reply 2 0" << 99.99 << "" << 1 << false;
    // The basket's own new request is answered, and that answer is read: simu-2 and 33.33.
    QTest::newRow("a basket cleared, booked again, asking")
        << "ask; abort; again; ask; reply 2 0; proposal simu-2" << 33.33 << R"(["PERCENT",0])" << 2 << false;
}

void TestTrainerBasket::simulationRepliesInAnyOrder()
{
    QFETCH(QString, steps);
    QFETCH(double, total);
    QFETCH(QString, sent);
    QFETCH(int, asked);
    QFETCH(bool, waiting);

    CompanionBasket app;
    TrainerBasketHelper &basket = app.basket;
    // A client root for the companion app, wired as the application wires it. The basket's frames
    // go out through the service socket's send, and connectedSpecific changes reach
    // onConnectedChanged.
    TestClientRoot root(Application::OMBREL_APP);
    QObject::connect(&basket, &TrainerBasketHelper::sendFrameRequested, root.serviceSocket(), &Socket::send);
    QObject::connect(&root, &ClientBase::connectedSpecificChanged, &basket, &TrainerBasketHelper::onConnectedChanged);
    // The first call gives the basket the state at wiring time; later changes arrive through the
    // signal.
    basket.onConnectedChanged(root.connectedSpecific());
    const auto sessionOpens = [&root]() {
        // A CONNECT reply on the service socket opens the session, which is what makes
        // connectedSpecific true here.
        Q_EMIT root.serviceSocket()->recv(Frame(FrameType::REPLY, CommandType::CONNECT, QJsonObject(), QJsonValue()));
    };
    // The session opens before the booking, so the first ask goes out at once.
    sessionOpens();
    QVERIFY(root.connectedSpecific());
    QList<bool> waits;
    // Records the new waiting state each time the signal fires; the checks at the end expect them
    // to alternate.
    QObject::connect(&basket, &TrainerBasketHelper::waitingSimulationChanged,
                     [&waits, &basket]() { waits << basket.waitingSimulation(); });
    // The basket as a view reads it when told of the wait.
    QStringList told;
    // Each time the wait is told, records what a view would read then: the wait, whether valid,
    // and the total.
    QObject::connect(&basket, &TrainerBasketHelper::waitingSimulationChanged, [&told, &basket]() {
        told << QStringLiteral("%1 %2 %3")
                    .arg(basket.waitingSimulation() ? "waits" : "done", basket.valid() ? "valid" : "not valid")
                    .arg(basket.totalPrice());
    });
    const auto book = [&basket]() {
        // The third dog is switched off, leaving two. The session at 33.33 and 0 % then costs
        // 66.66, and the basket is valid before any simulation.
        basket.toggleParticipant(basket.participantList().items().at(2));
        const auto meeting = rowOf<TrainerBasketMeetingModeldata>(
            R"({"meeting_guid": "m", "meeting_training": "t-1", "meeting_single_price": 33.33, "td_value": 0, "td_unit": "PERCENT"})");
        basket.addSubscription(meeting.get(), false);
    };
    book();
    QCOMPARE(basket.totalPrice(), 66.66);
    QVERIFY(basket.valid());
    // Only frames caused by the steps are counted.
    app.frames.clear();
    for (const QString &step : steps.split("; ")) {
        const QStringList words = step.split(' ');
        if (step == "ask") {
            basket.makeProposalAppFromBasket();
        } else if (step == "down") {
            // The websocket's disconnected signal is emitted directly, as a dropped line would
            // emit it.
            Q_EMIT root.serviceSocket()->webSocket()->disconnected();
        } else if (step == "up") {
            sessionOpens();
        } else if (step == "again") {
            // The booking made again on the same basket: initializeApp and selectCourseApp as at
            // construction, then book().
            const auto parent = rowOf<ParentModeldataFull>(R"({"parent_guid": "q-1"})");
            basket.initializeApp(parent.get());
            const auto course = rowOf<TrainingModeldataLite>(dogCourse);
            basket.selectCourseApp(course.get());
            book();
        } else if (words.first() == "proposal") {
            QCOMPARE(basket.proposal()->getGuid(), words.at(1) == "-" ? QString() : words.at(1));
        } else if (words.first() == "told") {
            // The step text after "told " is compared with what was recorded since the last
            // "told".
            QCOMPARE(told.join(" / "), step.mid(5));
            told.clear();
        } else if (step == "abort") {
            basket.abort();
        } else if (step == "error") {
            basket.onRecvFrame(reply(CommandType::SIMU_TRAINER_SUBSCRIPTION, QStringLiteral("Erreur"), ErrorCode::DB_ERROR));
        } else if (words.first() == "count") {
            // Toggles the first rows to the count; the words give e.g. "count 3".
            for (int row = 0; row < 3; ++row) {
                TrainerBasketParticipantModeldata *participant = basket.participantList().items().at(row);
                if (participant->selected() != (row < words.at(1).toInt()))
                    basket.toggleParticipant(participant);
            }
        } else if (words.first() == "reply") {
            // Words: "reply", the count, the percent and an optional "stated". A stated count adds
            // tcm_participant_count to the simulated session.
            const QString count = words.value(3) == "stated" ? QStringLiteral(R"(, "tcm_participant_count": %1)").arg(words.at(1))
                                                              : QString();
            const QByteArray json = QStringLiteral(R"({"tc_guid": "simu-%1", "training_contract_meetings": [{"tcm_guid": "s",)"
                                                   R"( "tcm_meeting": "m", "meeting_single_price": 33.33,)"
                                                   R"( "tcm_training_discount_value": %2, "tcm_training_discount_unit": "PERCENT",)"
                                                   R"( "tcm_used_trainingpack_units": 1%3}]})")
                                        .arg(words.at(1), words.at(2), count)
                                        .toUtf8();
            basket.onRecvFrame(reply(CommandType::SIMU_TRAINER_SUBSCRIPTION, TestJson::parse(json.constData())));
        } else {
            QFAIL(qPrintable("unknown step " + step));
        }
    }
    QStringList simulations;
    // app.frames holds only what the basket asked to send: a simulation held back while down
    // appears only once it goes out.
    for (const QString &frame : qAsConst(app.frames)) {
        if (frame.startsWith("SIMU_TRAINER_SUBSCRIPTION "))
            simulations << frame;
    }
    QCOMPARE(simulations.size(), asked);
    // A valid basket holds the answer to a simulation asked for the participants taking part now.
    if (!sent.isEmpty()) {
        // The payload text after the command name of the last simulation sent. Its participants
        // must match those counted now.
        const QByteArray last = simulations.last().mid(simulations.last().indexOf(' ') + 1).toUtf8();
        QCOMPARE(TestJson::parse(last.constData()).value("training_contract_meetings_participants").toArray().size(),
                 basket.nbParticipants());
    }
    QVERIFY2(basket.totalPrice() == total, qPrintable(QString::number(basket.totalPrice())));
    QCOMPARE(basket.valid(), !sent.isEmpty());
    QCOMPARE(basket.waitingSimulation(), waiting);
    // Each start and end of the wait is told once.
    for (int i = 0; i < waits.size(); ++i)
        QCOMPARE(waits.at(i), i % 2 == 0);
    // An odd number of changes means the last one started a wait still open.
    QCOMPARE(waits.size() % 2 == 1, waiting);
    // The same discount must come out of the contract request the basket builds.
    QCOMPARE(contractDiscountSent(basket), sent);
}

// The companion app's basket on a real service connection to a stand-in server that answers each
// simulation in the order it receives it, for the participants the request lists (two: 0 %, three:
// 10 %, one pack unit). The line drops while a simulation for two is held; the root opens it again
// and introduces itself (CONNECT), and before the session is there the basket asks (`window`). The
// connection counts as down until then, yet a frame written then reached the server: its answer
// came after the session opened and was taken for the simulation asked then (valid for two at the
// 10 % of three), and one need made two or three requests.
void TestTrainerBasket::simulationAcrossAReconnection_data()
{
    // The steps run once, between the root writing CONNECT on the new line and the session
    // opening.
    QTest::addColumn<QString>("window"); // the steps while the session is not yet there
    QTest::addColumn<QList<int>>("asked"); // the participants of each simulation the server received after the drop
    QTest::addColumn<double>("total");
    QTest::addColumn<int>("percent");

    // Counted three then two: one request, for two, answered at 0 % with one unit, so 33.33.
    QTest::newRow("three, then two again") << "count 3; count 2" << QList<int>{2} << 33.33 << 0;
    // One request for three at 10 %: two pay 30.00, 60 in all.
    QTest::newRow("three") << "count 3" << QList<int>{3} << 60.0 << 10;
    QTest::newRow("asked by the application") << "ask" << QList<int>{2} << 33.33 << 0;
    QTest::newRow("three asked, then two") << "count 3; ask; count 2" << QList<int>{2} << 33.33 << 0;
}

void TestTrainerBasket::simulationAcrossAReconnection()
{
    QFETCH(QString, window);
    QFETCH(QList<int>, asked);
    QFETCH(double, total);
    QFETCH(int, percent);

    SuiteServerStandIn server;
    QVERIFY(server.start());
    ClientBase::Setup setup = TestClientRoot::quietSetup();
    setup.arguments = QStringList{QStringLiteral("--server=") + SuiteServerStandIn::host,
                                  QStringLiteral("--registry=") + SuiteServerStandIn::host};
    setup.reconnectDelayMs = 50;
    setup.detectionRetryMs = 50;
    setup.detectionTimeoutMs = 2000;
    TestClientRoot root(Application::OMBREL_APP, setup);
    const auto participantsOf = [](const QJsonValue &payload) {
        return payload.toObject().value("training_contract_meetings_participants").toArray().size();
    };
    QObject::connect(&server, &SuiteServerStandIn::frameReceived, [&server, &participantsOf]() {
        const SuiteServerStandIn::WireFrame &request = server.received().last().frame;
        if (request.command != QLatin1String("SIMU_TRAINER_SUBSCRIPTION"))
            return;
        const int participants = participantsOf(request.payload);
        SuiteServerStandIn::WireFrame answer;
        answer.type = QStringLiteral("REPLY");
        answer.command = request.command;
        answer.payload = QJsonObject{
            {"tc_guid", QStringLiteral("simu-%1").arg(participants)},
            {"training_contract_meetings",
             QJsonArray{QJsonObject{{"tcm_guid", "s"}, {"tcm_meeting", "m"}, {"meeting_single_price", 33.33},
                                    {"tcm_training_discount_value", participants == 3 ? 10 : 0},
                                    {"tcm_training_discount_unit", "PERCENT"}, {"tcm_used_trainingpack_units", 1}}}}};
        server.push(answer, "14001");
    });

    CompanionBasket app;
    TrainerBasketHelper &basket = app.basket;
    QObject::connect(&basket, &TrainerBasketHelper::sendFrameRequested, root.serviceSocket(), &Socket::send);
    QObject::connect(&root, &ClientBase::connectedSpecificChanged, &basket, &TrainerBasketHelper::onConnectedChanged);
    basket.onConnectedChanged(root.connectedSpecific());
    // Whenever the basket is valid, the discount it sends is that of the participants counted now.
    QStringList wrong;
    int answers = 0;
    // Every frame received goes to the basket. After each simulation answer, a valid basket must
    // hold 10 for three and 0 otherwise; anything else is recorded in `wrong`.
    QObject::connect(root.serviceSocket(), &Socket::recv, [&](const Frame &frame) {
        basket.onRecvFrame(frame);
        if (frame.command() != CommandType::SIMU_TRAINER_SUBSCRIPTION)
            return;
        ++answers;
        const double sent = basket.bookedList().items().first()->trainingDiscountValue.newValue();
        if (basket.valid() && sent != (basket.nbParticipants() == 3 ? 10 : 0))
            wrong << QStringLiteral("%1 % sent for %2").arg(sent).arg(basket.nbParticipants());
    });
    const auto count = [&basket](int participants) {
        for (int row = 0; row < 3; ++row) {
            TrainerBasketParticipantModeldata *participant = basket.participantList().items().at(row);
            if (participant->selected() != (row < participants))
                basket.toggleParticipant(participant);
        }
    };
    // The server mode is detected first, for the global connection. Setting the service port then
    // opens the specific connection.
    root.doTryDetectServerMode();
    QTRY_VERIFY(root.connectedGlobal());
    root.setServerPort(14001);
    QTRY_VERIFY(root.connectedSpecific());

    count(2);
    const auto meeting = rowOf<TrainerBasketMeetingModeldata>(
        R"({"meeting_guid": "m", "meeting_training": "t-1", "meeting_single_price": 33.33, "td_value": 0, "td_unit": "PERCENT"})");
    // Two participants, 33.33 at 0 %. One simulation follows and leaves one paying 33.33.
    basket.addSubscription(meeting.get(), false);
    basket.makeProposalAppFromBasket();
    QTRY_COMPARE(answers, 1);
    QVERIFY(basket.valid());
    QCOMPARE(basket.totalPrice(), 33.33);

    // Once the root has written its CONNECT on the line opened again, before the session's answer.
    bool armed = true;
    // The hook fires only at the first CONNECT written after the drop. The window steps run while
    // the session is not yet there.
    QObject::connect(root.serviceSocket(), &Socket::sent, [&](const Frame &frame) {
        if (!armed || frame.command() != CommandType::CONNECT)
            return;
        armed = false;
        for (const QString &step : window.split("; ")) {
            if (step == "ask")
                basket.makeProposalAppFromBasket();
            else
                count(step.split(' ').at(1).toInt());
        }
    });
    // Records are cleared so that `received` holds only the requests made after the drop. dropAll
    // then closes the line.
    server.clearRecords();
    server.dropAll();
    // Waits until the hook has run and the session is back, then until no simulation is awaited.
    QTRY_VERIFY(!armed && root.connectedSpecific());
    QTRY_VERIFY(!basket.waitingSimulation());
    const int expected = 1 + asked.size();
    // The answer before the drop counts too, hence the + 1.
    QTRY_COMPARE(answers, int(server.receivedCommands("SIMU_TRAINER_SUBSCRIPTION").size()) + 1);
    // The short pause lets any surplus answer arrive, so an extra request would show in the
    // counts.
    QTest::qWait(50);
    QList<int> received;
    for (const SuiteServerStandIn::Received &request : server.receivedCommands("SIMU_TRAINER_SUBSCRIPTION"))
        received << participantsOf(request.frame.payload);
    QCOMPARE(wrong, QStringList());
    QCOMPARE(received, asked);
    QCOMPARE(answers, expected);
    QVERIFY2(basket.totalPrice() == total, qPrintable(QString::number(basket.totalPrice())));
    QVERIFY(basket.valid());
    QCOMPARE(basket.bookedList().items().first()->trainingDiscountValue.newValue(), double(percent));
}

// The booked session of a contract and the basket's session charge the same to the cent: over every
// price from 1.00 to 99.99 at 10 % and 15 % off, the contract's row once showed another amount for
// 631 of these 19,800 sessions (and held another double for 18,717).
// On the desktop, a booked session answers the participants counted now once the bookable-session
// list for them has come. A request whose connection went down before its reply, or asked while it
// was down, is asked again once the connection is back: the basket, booked for one and counted for
// three, stayed not valid at 150.00 (the 0 % given for one) for good, until the next participant change.
void TestTrainerBasket::bookableSessionsAcrossTheConnection_data()
{
    QTest::addColumn<QString>("steps");
    QTest::addColumn<QList<int>>("asked"); // the participant count of each request sent after the booking, one per toggle
    QTest::addColumn<double>("total");
    QTest::addColumn<bool>("valid");

    // Counting three from one toggles row 1 and then row 2, asking for 2 and then 3. The offer for
    // three at 10 % gives 45 × 3 = 135.
    QTest::newRow("answered") << "count 3; offer" << QList<int>{2, 3} << 135.0 << true;
    QTest::newRow("down before the answer, back") << "count 3; down; up; offer" << QList<int>{2, 3, 3} << 135.0 << true;
    // Never answered and never back: the booking keeps 50 × 3 = 150 and is not valid.
    QTest::newRow("down before the answer, not back") << "count 3; down" << QList<int>{2, 3} << 150.0 << false;
    QTest::newRow("counted while down, back") << "down; count 3; up; offer" << QList<int>{3} << 135.0 << true;
    // Counted three then two while down, one request for two is sent once back. The offer at 0 %
    // gives 50 × 2 = 100.
    QTest::newRow("counted twice while down") << "down; count 3; count 2; up; offer" << QList<int>{2} << 100.0 << true;
    QTest::newRow("answered, then down and back") << "count 3; offer; down; up" << QList<int>{2, 3} << 135.0 << true;
    // The failed answer ends the request, so nothing is asked again once back, and the basket
    // stays at 150.
    QTest::newRow("a failed answer, down and back") << "count 3; error; down; up" << QList<int>{2, 3} << 150.0 << false;
    QTest::newRow("down and back twice") << "count 3; down; up; down; up; offer" << QList<int>{2, 3, 3, 3} << 135.0 << true;
    QTest::newRow("cleared while down") << "count 3; down; abort; up" << QList<int>{2, 3} << 0.0 << false;
}

void TestTrainerBasket::bookableSessionsAcrossTheConnection()
{
    QFETCH(QString, steps);
    QFETCH(QList<int>, asked);
    QFETCH(double, total);
    QFETCH(bool, valid);

    DesktopBasket desk;
    addThreeDogs(desk.pets);
    desk.knowClient(R"({"parentinfo_guid": "c-1"})");
    desk.selectCourse(dogCourse);
    // Rows 1 and 2 are switched off. The offer for one at 0 % is booked at 50, and the basket is
    // valid.
    desk.countTo(1);
    desk.offerSessions();
    desk.basket.addSubscription(desk.basket.availableList().items().first(), false);
    QVERIFY(desk.basket.valid());
    desk.frames.clear();
    for (const QString &step : steps.split("; ")) {
        const QStringList words = step.split(' ');
        // down and up call onConnectedChanged directly; no client root is involved.
        if (words.first() == "count")
            desk.countTo(words.at(1).toInt());
        else if (step == "offer")
            desk.offerSessions();
        else if (step == "error")
            desk.basket.onRecvFrame(reply(CommandType::LIST_BOOKABLE_MEETINGS, QStringLiteral("Erreur"), ErrorCode::DB_ERROR));
        else if (step == "down" || step == "up")
            desk.basket.onConnectedChanged(step == "up");
        else if (step == "abort")
            desk.basket.abort();
        else
            QFAIL(qPrintable("unknown step " + step));
    }
    QList<int> requests;
    for (const QString &frame : qAsConst(desk.frames)) {
        if (frame.startsWith("LIST_BOOKABLE_MEETINGS ")) {
            const QByteArray payload = frame.mid(frame.indexOf(' ') + 1).toUtf8();
            // Each sessions request's participant count, in the order sent.
            requests << TestJson::parse(payload.constData()).value("meeting_nb_participants").toInt();
        }
    }
    QCOMPARE(requests, asked);
    QVERIFY2(desk.basket.totalPrice() == total, qPrintable(QString::number(desk.basket.totalPrice())));
    QCOMPARE(desk.basket.valid(), valid);
}

void TestTrainerBasket::contractRowIsTheBasketsToTheCent()
{
    TrainerBasketMeetingModeldata session;
    TrainingContractMeetingModeldata row;
    // The contract row is set through old values, as loaded, while the session is set through new
    // values, as the basket edits them.
    row.nbParticipants.setOldValue(1);
    row.trainingDiscountUnit.setOldValue(Unit::PERCENT);
    session.trainingDiscountUnit.setNewValue(Unit::PERCENT);
    int compared = 0;
    QStringList shownDiffering;
    int heldDiffering = 0;
    for (const int percent : {10, 15}) {
        row.trainingDiscountValue.setOldValue(percent);
        session.trainingDiscountValue.setNewValue(percent);
        // 100 to 9999 cents is 9900 prices; at two percentages that makes 19,800 comparisons.
        for (int cents = 100; cents <= 9999; ++cents) {
            row.meetingBasePrice.setOldValue(cents / 100.0);
            session.trainingBasePrice.setNewValue(cents / 100.0);
            session.repriceFor(1);
            ++compared;
            // Compared both as shown, to two decimals, and as held, as the exact double.
            const QString shown = QString::number(row.computedPrice(), 'f', 2);
            if (shown != QString::number(session.computedPriceSubTotal(), 'f', 2))
                shownDiffering << QStringLiteral("%1 less %2 %").arg(cents / 100.0).arg(percent);
            if (row.computedPrice() != session.computedPriceSubTotal())
                ++heldDiffering;
        }
    }
    QCOMPARE(compared, 19800);
    QCOMPARE(shownDiffering, QStringList());
    QCOMPARE(heldDiffering, 0);
}

// A quick-added animal typed only on its portal account was counted and charged (80.00 for two)
// and left out of the payload: it takes part under its merged kind. One of no kind at all is
// neither counted nor sent.
void TestTrainerBasket::quickAddedPetIsSentAsCounted_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("participants");
    QTest::addColumn<double>("total");
    QTest::addColumn<QString>("sent");

    // The petinfo type is UNKNOWN, so the merged pet_type DOG is used: two dogs at 40 make 80, and
    // p-new is sent.
    QTest::newRow("typed DOG on its portal account only") << R"("petinfo_type": "UNKNOWN", "pet_type": "DOG")" << 2
                                                          << 80.0 << R"([{"tcmp_pet":"p-1"},{"tcmp_pet":"p-new"}])";
    QTest::newRow("its own kind") << R"("petinfo_type": "DOG")" << 2 << 80.0
                                  << R"([{"tcmp_pet":"p-1"},{"tcmp_pet":"p-new"}])";
    // With no kind at all, Neo is neither counted nor sent: Rex alone pays 40.
    QTest::newRow("no kind anywhere") << R"("petinfo_type": "UNKNOWN")" << 1 << 40.0 << R"([{"tcmp_pet":"p-1"}])";
}

void TestTrainerBasket::quickAddedPetIsSentAsCounted()
{
    QFETCH(QString, kind);
    QFETCH(int, participants);
    QFETCH(double, total);
    QFETCH(QString, sent);

    DesktopBasket desk;
    addRows(desk.pets, {R"({"petinfo_guid": "p-1", "petinfo_name": "Rex", "petinfo_type": "DOG", "petinfo_parent_owner": "c-1"})"});
    desk.knowClient(R"({"parentinfo_guid": "c-1"})");
    desk.selectCourse(dogCourse);
    desk.book(R"({"meeting_guid": "m-40", "meeting_training": "t-1", "meeting_single_price": 40})");
    // The quick-added animal carries no owner; its kind comes from the data row.
    const QByteArray json = QStringLiteral(R"({"petinfo_guid": "p-new", "petinfo_name": "Neo", %1})").arg(kind).toUtf8();
    const auto pet = rowOf<PetInfoModeldataLite>(json.constData());
    desk.basket.handleQuickAddedPet(pet.get());
    QCOMPARE(desk.basket.nbParticipants(), participants);
    QCOMPARE(desk.basket.totalPrice(), total);
    QCOMPARE(TestJson::compact(desk.basket.basketPayload().object().value("training_contract_meetings_participants").toArray()),
             sent);
}

// QTEST_MAIN supplies main() with the application object the QML and socket classes need, then
// runs every slot of the class.
QTEST_MAIN(TestTrainerBasket)
#include "tst_trainerbasket.moc"
