#pragma once
// The trainer basket: the booking of a training course composed before it is sent (the client,
// the business giving the course, the course, who takes part, the booked sessions, the extra
// options) with the running number of participants, the total price and whether it can be sent.
// It never touches the network: requests leave as frames through sendFrameRequested and the
// application hands the replies back to onRecvFrame.
//
// Two modes, fixed by the constructor: the business's own application booking for one of its
// clients (client and animal records of the business), or the companion app, where the client
// books for themself (portal account and animals) after choosing the business.

#include "baskets/trainerbasketrows.h"
#include "client/frame.h"
#include "core/json.h"
#include "data/lists/objectlistmodel.h"
#include "data/objects/clients/parentinfomodeldata.h"
#include "data/objects/clients/parentmodeldata.h"
#include "data/objects/clients/petinfomodeldata.h"
#include "data/objects/clients/petmodeldata.h"
#include "data/objects/establishment/hotelmodeldata.h"
#include "data/objects/services/trainingcontractmodeldata.h"
#include "data/objects/services/trainingmodeldata.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVector>

namespace Ombrel {

class TrainerBasketHelper : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool oapp READ oapp CONSTANT FINAL)
    Q_PROPERTY(Ombrel::ParentInfoModeldataLiteListWrapper *allParentInfos READ allParentInfos CONSTANT FINAL)
    Q_PROPERTY(Ombrel::ParentModeldataLiteListWrapper *allParents READ allParents CONSTANT FINAL)
    Q_PROPERTY(Ombrel::PetInfoModeldataLiteListWrapper *allPetInfos READ allPetInfos CONSTANT FINAL)
    Q_PROPERTY(Ombrel::PetModeldataLiteListWrapper *allPets READ allPets CONSTANT FINAL)
    Q_PROPERTY(Ombrel::TrainingModeldataLiteListWrapper *allTrainings READ allTrainings CONSTANT FINAL)
    Q_PROPERTY(Ombrel::TrainingOptionModeldataListWrapper *allTrainerOptions READ allTrainerOptions CONSTANT FINAL)
    Q_PROPERTY(Ombrel::ParentInfoModeldataFull *client READ client CONSTANT FINAL)
    Q_PROPERTY(Ombrel::ParentModeldataFull *clientApp READ clientApp CONSTANT FINAL)
    Q_PROPERTY(Ombrel::TrainingModeldataFull *training READ training CONSTANT FINAL)
    Q_PROPERTY(Ombrel::HotelModeldataFull *hotelTrainer READ hotelTrainer CONSTANT FINAL)
    Q_PROPERTY(Ombrel::TrainingContractModeldataFull *proposal READ proposal CONSTANT FINAL)
    Q_PROPERTY(ObjectListModelBase *options READ options CONSTANT FINAL)
    Q_PROPERTY(ObjectListModelBase *participants READ participants CONSTANT FINAL)
    Q_PROPERTY(ObjectListModelBase *availableMeetings READ availableMeetings CONSTANT FINAL)
    Q_PROPERTY(ObjectListModelBase *bookedMeetings READ bookedMeetings CONSTANT FINAL)
    Q_PROPERTY(QString notes READ notes WRITE set_notes NOTIFY notesChanged FINAL)
    Q_PROPERTY(double totalPrice READ totalPrice NOTIFY totalPriceChanged FINAL)
    Q_PROPERTY(int nbParticipants READ nbParticipants NOTIFY nbParticipantsChanged FINAL)
    Q_PROPERTY(bool valid READ valid NOTIFY validChanged FINAL)
    // A simulation the basket asked for is on its way and the basket waits for its answer.
    Q_PROPERTY(bool waitingSimulation READ waitingSimulation NOTIFY waitingSimulationChanged FINAL)

public:
    // The business's application.
    TrainerBasketHelper(ParentInfoModeldataLiteListWrapper *allParentInfos, PetInfoModeldataLiteListWrapper *allPetInfos,
                        TrainingModeldataLiteListWrapper *allTrainings,
                        TrainingOptionModeldataListWrapper *allTrainerOptions, QObject *parent = nullptr);
    // The companion app.
    TrainerBasketHelper(ParentModeldataLiteListWrapper *allParents, PetModeldataLiteListWrapper *allPets,
                        TrainingModeldataLiteListWrapper *allTrainings, QObject *parent = nullptr);

    bool oapp() const { return m_oapp; }
    ParentInfoModeldataLiteListWrapper *allParentInfos() const { return m_allParentInfos; }
    ParentModeldataLiteListWrapper *allParents() const { return m_allParents; }
    PetInfoModeldataLiteListWrapper *allPetInfos() const { return m_allPetInfos; }
    PetModeldataLiteListWrapper *allPets() const { return m_allPets; }
    TrainingModeldataLiteListWrapper *allTrainings() const { return m_allTrainings; }
    TrainingOptionModeldataListWrapper *allTrainerOptions() const { return m_allTrainerOptions; }
    ParentInfoModeldataFull *client() const { return m_client; }
    ParentModeldataFull *clientApp() const { return m_clientApp; }
    TrainingModeldataFull *training() const { return m_training; }
    HotelModeldataFull *hotelTrainer() const { return m_hotelTrainer; }
    TrainingContractModeldataFull *proposal() const { return m_proposal; }
    ObjectListModelBase *options() const { return m_options; }
    ObjectListModelBase *participants() const { return m_participants; }
    ObjectListModelBase *availableMeetings() const { return m_availableMeetings; }
    ObjectListModelBase *bookedMeetings() const { return m_bookedMeetings; }
    const ObjectListModel<TrainerBasketOptionModeldata> &optionList() const { return *m_options; }
    const ObjectListModel<TrainerBasketParticipantModeldata> &participantList() const { return *m_participants; }
    const ObjectListModel<TrainerBasketMeetingModeldata> &availableList() const { return *m_availableMeetings; }
    const ObjectListModel<TrainerBasketMeetingModeldata> &bookedList() const { return *m_bookedMeetings; }
    const QString &notes() const { return m_notes; }
    double totalPrice() const { return m_totalPrice; }
    int nbParticipants() const { return m_nbParticipants; }
    bool valid() const { return m_valid; }
    bool waitingSimulation() const { return m_simulationAskedFor >= 0; }

    // Back to the empty basket, announced by cleared().
    Q_INVOKABLE void abort();
    Q_INVOKABLE void initialize(Ombrel::ParentInfoModeldataLite *parentInfo);
    Q_INVOKABLE void initializeApp(Ombrel::ParentModeldataFull *parent);
    Q_INVOKABLE void selectBusinessApp(Ombrel::HotelModeldataLite *hotel);
    Q_INVOKABLE void selectCourse(Ombrel::TrainingModeldataLite *training);
    Q_INVOKABLE void selectCourseApp(Ombrel::TrainingModeldataLite *training);
    // The client in person always takes part: toggling that row does nothing.
    Q_INVOKABLE void toggleParticipant(Ombrel::TrainerBasketParticipantModeldata *participant);
    Q_INVOKABLE void refreshMeetings();
    Q_INVOKABLE void addOption(QString title, double price, double coef, bool repeated);
    Q_INVOKABLE void delOption(Ombrel::TrainerBasketOptionModeldata *option);
    Q_INVOKABLE void addSubscription(Ombrel::TrainerBasketMeetingModeldata *meeting, bool overbook);
    Q_INVOKABLE void delSubscription(Ombrel::TrainerBasketMeetingModeldata *meeting);
    Q_INVOKABLE void delSubscriptionFromSimu(Ombrel::TrainingContractMeetingModeldata *tcm);
    Q_INVOKABLE bool isSubscribed(Ombrel::TrainerBasketMeetingModeldata *meeting);
    Q_INVOKABLE void makeProposalAppFromBasket();
    Q_INVOKABLE void makeContractFromBasket();
    Q_INVOKABLE void handleQuickAddedParent(Ombrel::ParentInfoModeldataLite *parentInfoEntry);
    Q_INVOKABLE void handleQuickAddedPet(Ombrel::PetInfoModeldataLite *petInfoEntry);

    // The whole basket as the contract requests carry it.
    JsonObject basketPayload() const;
    // Every reply to one of the basket's requests, on the GUI thread.
    void onRecvFrame(const Ombrel::Frame &frame);

public Q_SLOTS:
    bool set_notes(const QString &notes);
    // The state of the connection the basket's frames go out on (the client root's
    // connectedSpecificChanged or connectedGlobalChanged); taken as up until told otherwise.
    void onConnectedChanged(bool connected);

Q_SIGNALS:
    void notesChanged();
    void totalPriceChanged();
    void nbParticipantsChanged();
    void validChanged();
    void sendFrameRequested(Ombrel::Frame frame);
    void cleared();
    void waitingSimulationChanged();

private:
    TrainerBasketHelper(bool oapp, ParentInfoModeldataLiteListWrapper *allParentInfos,
                        ParentModeldataLiteListWrapper *allParents, PetInfoModeldataLiteListWrapper *allPetInfos,
                        PetModeldataLiteListWrapper *allPets, TrainingModeldataLiteListWrapper *allTrainings,
                        TrainingOptionModeldataListWrapper *allTrainerOptions, QObject *parent);

    void recomputeTotals();
    // The participants who take part, none while the client or the course is unknown.
    int countParticipants() const;
    void selectParticipant(TrainerBasketParticipantModeldata *participant);
    QVector<TrainerBasketParticipantModeldata *> desktopParticipants() const;
    QVector<TrainerBasketParticipantModeldata *> appParticipants() const;
    TrainerBasketMeetingModeldata *bookedRowOf(const QString &meetingGuid) const;
    void request(int command, const JsonObject &payload, const QJsonValue &metadata = QJsonValue());

    void applySimulation(const QJsonObject &reply);
    // The simulation on its way has its answer (or failed): the basket asks again when the
    // participants changed meanwhile.
    void endSimulationWait();
    // Whether a booked session holds what a simulation answered.
    bool holdsSimulation() const;
    // Whether the simulation the booked sessions hold tells the discounts and pack units of that
    // many participants.
    bool heldSimulationAnswers(int participants) const;
    void applyBookableMeetings(const QJsonArray &meetings);

    bool setTotalPrice(double value);
    bool setNbParticipants(int value);
    bool setValid(bool value);

    const bool m_oapp;
    // The application's lists: it fills and keeps them, and may delete them first.
    const QPointer<ParentInfoModeldataLiteListWrapper> m_allParentInfos;
    const QPointer<ParentModeldataLiteListWrapper> m_allParents;
    const QPointer<PetInfoModeldataLiteListWrapper> m_allPetInfos;
    const QPointer<PetModeldataLiteListWrapper> m_allPets;
    const QPointer<TrainingModeldataLiteListWrapper> m_allTrainings;
    const QPointer<TrainingOptionModeldataListWrapper> m_allTrainerOptions;
    ParentInfoModeldataFull *const m_client;
    ParentModeldataFull *const m_clientApp;
    TrainingModeldataFull *const m_training;
    HotelModeldataFull *const m_hotelTrainer;
    TrainingContractModeldataFull *const m_proposal;
    ObjectListModel<TrainerBasketOptionModeldata> *const m_options;
    ObjectListModel<TrainerBasketParticipantModeldata> *const m_participants;
    ObjectListModel<TrainerBasketMeetingModeldata> *const m_availableMeetings;
    ObjectListModel<TrainerBasketMeetingModeldata> *const m_bookedMeetings;
    QString m_notes;
    // The participant count the last bookable-session request asked about: the discounts of its
    // reply are those of that count.
    int m_meetingsAskedFor = -1;
    bool m_meetingsUnanswered = false;
    // The participant count of the basket's simulation request still without an answer, -1 when
    // none: until it answers, the basket is not valid for that count. A reply may state no count,
    // so one simulation at most is on its way for the basket's own asks: when the participants
    // change meanwhile, the basket asks again once the answer has come. Any answer ends the wait,
    // so that a lost one holds it only until the next request.
    int m_simulationAskedFor = -1;
    bool m_simulationToAskAgain = false;
    // The wait as last told (waitingSimulationChanged): every change of it ends with recomputeTotals.
    bool m_waitingTold = false;
    // The connection the frames go out on, and whether a simulation was asked while it was down
    // (and not sent), or had no answer when it went down: the basket asks again once the
    // connection is back.
    bool m_connected = true;
    bool m_simulationLost = false;
    // Whether this basket sent a simulation since it was last cleared, and whether the basket
    // cleared had sent one and this one has sent none since: an answer then is the cleared
    // basket's, as nothing in it tells which basket asked.
    bool m_simulationAsked = false;
    bool m_simulationOfClearedBasket = false;
    double m_totalPrice = 0;
    int m_nbParticipants = 0;
    bool m_valid = false;
};

} // namespace Ombrel
