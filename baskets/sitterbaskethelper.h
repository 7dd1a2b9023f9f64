#pragma once
// The client-side basket of a pet-sitter booking: for one client, the pets that take part, the
// services booked for which pets ("routines"), the dates and slots of each routine ("tasks"), the
// extra options and the visit category that prices each visit. It keeps the counters, the total
// and the validity after every change, and turns the basket into a contract request. It sends
// nothing itself: requests leave through sendFrameRequested and replies come back to onRecvFrame.
//
// The operations are grouped by subject over several source files: the basket itself and its
// recomputation (sitterbaskethelper.cpp), closing days and slots (sitterbasketslots.cpp), tasks
// (sitterbaskettasks.cpp), routines, pets and options (sitterbasketroutines.cpp) and the contract
// mapping (sitterbasketcontract.cpp).

#include "baskets/sitterbasketrows.h"
#include "client/frame.h"
#include "data/lists/objectlistmodel.h"
#include "data/objects/clients/parentinfomodeldata.h"
#include "data/objects/clients/petinfomodeldata.h"
#include "data/objects/services/contractmodeldata.h"
#include "data/objects/services/servicemodeldata.h"
#include "data/objects/services/visitmodeldata.h"
#include "planning/scheduleoverlay.h"
#include "qml/qmlpropertymacros.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QVector>

// A value the basket computes: read-only to QML; its notify signal is declared with the others,
// in the order the views know.
#define OMBREL_SITTER_BASKET_VALUE(Type, name, ...)                                                \
    Q_PROPERTY(Type name READ name NOTIFY name##Changed FINAL)                                     \
public:                                                                                            \
    const Type &name() const { return m_##name; }                                                  \
                                                                                                   \
private:                                                                                           \
    bool set_##name(const Type &name) OMBREL_PROPERTY_STORE_(name)                                 \
    Type m_##name{__VA_ARGS__};

namespace Ombrel {

class SitterBasketHelper : public QObject
{
    Q_OBJECT
    Q_PROPERTY(Ombrel::ParentInfoModeldataLiteListWrapper *allParentInfos READ allParentInfos CONSTANT FINAL)
    Q_PROPERTY(Ombrel::PetInfoModeldataLiteListWrapper *allPetInfos READ allPetInfos CONSTANT FINAL)
    Q_PROPERTY(Ombrel::VisitCategoryModeldataLiteListWrapper *allVisitCategories READ allVisitCategories CONSTANT FINAL)
    Q_PROPERTY(Ombrel::VisitServiceModeldataLiteListWrapper *allVisitServices READ allVisitServices CONSTANT FINAL)
    Q_PROPERTY(Ombrel::VisitOptionModeldataLiteListWrapper *allVisitOptions READ allVisitOptions CONSTANT FINAL)
    Q_PROPERTY(Ombrel::ServiceModeldataLiteListWrapper *allServices READ allServices CONSTANT FINAL)
    Q_PROPERTY(Ombrel::ServiceScheduleModeldataLiteListWrapper *allServiceSchedules READ allServiceSchedules CONSTANT FINAL)
    Q_PROPERTY(Ombrel::ServiceExtraScheduleModeldataLiteListWrapper *allServiceExtraSchedules READ allServiceExtraSchedules CONSTANT FINAL)
    Q_PROPERTY(Ombrel::ContractModeldataFull *contract READ contract WRITE set_contract NOTIFY contractChanged FINAL)
    Q_PROPERTY(Ombrel::ParentInfoModeldataFull *client READ client CONSTANT FINAL)
    Q_PROPERTY(Ombrel::VisitCategoryModeldataFull *visitCategory READ visitCategory CONSTANT FINAL)
    Q_PROPERTY(ObjectListModelBase *pets READ petsModel CONSTANT FINAL)
    Q_PROPERTY(ObjectListModelBase *routines READ routinesModel CONSTANT FINAL)
    Q_PROPERTY(ObjectListModelBase *slotsSched READ slotsSchedModel CONSTANT FINAL)
    Q_PROPERTY(ObjectListModelBase *slotsTrash READ slotsTrashModel CONSTANT FINAL)
    Q_PROPERTY(ObjectListModelBase *tasks READ tasksModel CONSTANT FINAL)
    Q_PROPERTY(ObjectListModelBase *options READ optionsModel CONSTANT FINAL)
    Q_PROPERTY(Ombrel::SitterBasketRoutineModeldata *draft READ draft CONSTANT FINAL)
    Q_PROPERTY(Ombrel::SitterBasketOptionModeldata *draftOption READ draftOption CONSTANT FINAL)
    Q_PROPERTY(Ombrel::SitterBasketRoutineModeldata *currentRoutine READ currentRoutine NOTIFY currentRoutineChanged FINAL)
    OMBREL_SITTER_BASKET_VALUE(double, totalPrice, 0.0)
    OMBREL_SITTER_BASKET_VALUE(bool, valid, false)
    OMBREL_SITTER_BASKET_VALUE(int, nbTasks, 0)
    OMBREL_SITTER_BASKET_VALUE(int, nbPets, 0)
    // The booking period, "yyyy-MM-dd"; nothing in the basket writes them, the host does.
    Q_PROPERTY(QString limitDateBegin READ limitDateBegin WRITE set_limitDateBegin NOTIFY limitDateBeginChanged FINAL)
    Q_PROPERTY(QString limitDateEnd READ limitDateEnd WRITE set_limitDateEnd NOTIFY limitDateEndChanged FINAL)
    OMBREL_SITTER_BASKET_VALUE(QJsonArray, closingDays)

public:
    // The eight reference lists belong to the host and must outlive the helper.
    SitterBasketHelper(ParentInfoModeldataLiteListWrapper *allParentInfos, PetInfoModeldataLiteListWrapper *allPetInfos,
                       VisitCategoryModeldataLiteListWrapper *allVisitCategories,
                       VisitServiceModeldataLiteListWrapper *allVisitServices,
                       VisitOptionModeldataLiteListWrapper *allVisitOptions, ServiceModeldataLiteListWrapper *allServices,
                       ServiceScheduleModeldataLiteListWrapper *allServiceSchedules,
                       ServiceExtraScheduleModeldataLiteListWrapper *allServiceExtraSchedules, QObject *parent = nullptr);
    ~SitterBasketHelper() override;

    ParentInfoModeldataLiteListWrapper *allParentInfos() const { return m_allParentInfos; }
    PetInfoModeldataLiteListWrapper *allPetInfos() const { return m_allPetInfos; }
    VisitCategoryModeldataLiteListWrapper *allVisitCategories() const { return m_allVisitCategories; }
    VisitServiceModeldataLiteListWrapper *allVisitServices() const { return m_allVisitServices; }
    VisitOptionModeldataLiteListWrapper *allVisitOptions() const { return m_allVisitOptions; }
    ServiceModeldataLiteListWrapper *allServices() const { return m_allServices; }
    ServiceScheduleModeldataLiteListWrapper *allServiceSchedules() const { return m_allServiceSchedules; }
    ServiceExtraScheduleModeldataLiteListWrapper *allServiceExtraSchedules() const { return m_allServiceExtraSchedules; }
    ContractModeldataFull *contract() const { return m_contract; }
    ParentInfoModeldataFull *client() const { return m_client; }
    VisitCategoryModeldataFull *visitCategory() const { return m_visitCategory; }
    ObjectListModelBase *petsModel() const { return m_pets; }
    ObjectListModelBase *routinesModel() const { return m_routines; }
    ObjectListModelBase *slotsSchedModel() const { return m_slotsSched; }
    ObjectListModelBase *slotsTrashModel() const { return m_slotsTrash; }
    ObjectListModelBase *tasksModel() const { return m_tasks; }
    ObjectListModelBase *optionsModel() const { return m_options; }
    const ObjectListModel<SitterBasketPetModeldata> &pets() const { return *m_pets; }
    const ObjectListModel<SitterBasketRoutineModeldata> &routines() const { return *m_routines; }
    const ObjectListModel<SitterBasketTimeslotModeldata> &slotsSched() const { return *m_slotsSched; }
    const ObjectListModel<SitterBasketTimeslotModeldata> &slotsTrash() const { return *m_slotsTrash; }
    const ObjectListModel<SitterBasketTaskModeldata> &tasks() const { return *m_tasks; }
    const ObjectListModel<SitterBasketOptionModeldata> &options() const { return *m_options; }
    SitterBasketRoutineModeldata *draft() const { return m_draft; }
    SitterBasketOptionModeldata *draftOption() const { return m_draftOption; }
    SitterBasketRoutineModeldata *currentRoutine() const { return m_currentRoutine; }
    const QString &limitDateBegin() const { return m_limitDateBegin; }
    const QString &limitDateEnd() const { return m_limitDateEnd; }
    // The debounce of the closing-days computation.
    const QTimer &closingDaysTimer() const { return m_closingDaysTimer; }
    const QHash<QString, SitterBasketTaskModeldata *> &taskIndex() const { return m_taskIndex; }

    // "<service guid>:<pet guids sorted and joined with '+'>"; empty for null.
    static QString routineKey(const SitterBasketRoutineModeldata *routine);
    // "<routine key>:<date>:<begin>:<end>"; empty for a null routine.
    static QString taskKey(const SitterBasketRoutineModeldata *routine, const QString &date, const QString &begin,
                           const QString &end);
    // "<date>:<begin>:<end>": tasks sharing a date and a slot are one visit of the sitter.
    static QString visitKey(const SitterBasketTaskModeldata *task);

    Q_INVOKABLE void fillFromContract(Ombrel::ContractModeldataFull *contract);
    Q_INVOKABLE void initialize(Ombrel::ParentInfoModeldataLite *parentInfo);
    Q_INVOKABLE void abort();
    Q_INVOKABLE void setVisitCategory(Ombrel::VisitCategoryModeldataLite *visitcategory);
    Q_INVOKABLE void addAnimal(Ombrel::SitterBasketPetModeldata *pet);
    Q_INVOKABLE void delAnimal(Ombrel::SitterBasketPetModeldata *pet);
    Q_INVOKABLE void selectAllAnimals();
    Q_INVOKABLE void unselectAllAnimals();
    Q_INVOKABLE void initRoutine(Ombrel::SitterBasketRoutineModeldata *routine, Ombrel::ServiceModeldataLite *service);
    Q_INVOKABLE void editRoutine(Ombrel::SitterBasketRoutineModeldata *routine);
    Q_INVOKABLE void saveRoutine(Ombrel::SitterBasketRoutineModeldata *routine);
    Q_INVOKABLE void delRoutine(Ombrel::SitterBasketRoutineModeldata *routine);
    Q_INVOKABLE void selectPet(Ombrel::SitterBasketRoutineModeldata *routine, Ombrel::PetInfoModeldataLite *petInfo);
    Q_INVOKABLE void unselectPet(Ombrel::SitterBasketRoutineModeldata *routine, Ombrel::PetInfoModeldataLite *petInfo);
    Q_INVOKABLE bool isPetSelected(Ombrel::SitterBasketRoutineModeldata *routine, Ombrel::PetInfoModeldataLite *petInfo) const;
    Q_INVOKABLE void addTask(Ombrel::SitterBasketRoutineModeldata *routine, const QString &date, const QJsonArray &timeslot);
    Q_INVOKABLE void delTask(Ombrel::SitterBasketRoutineModeldata *routine, const QString &date, const QJsonArray &timeslot);
    Q_INVOKABLE bool isTaskSelected(Ombrel::SitterBasketRoutineModeldata *routine, const QString &date,
                                    const QJsonArray &timeslot) const;
    Q_INVOKABLE void duplicateTasks(const QString &sourceDate, const QStringList &targetDates, bool adaptative);
    Q_INVOKABLE void duplicateTasks(const QString &sourceDate, const QStringList &targetDates);
    Q_INVOKABLE void addOption(const QString &title, double price, int coef, bool repeated);
    Q_INVOKABLE void delOption(Ombrel::SitterBasketOptionModeldata *option);
    Q_INVOKABLE void cleanupDate(const QString &date);
    Q_INVOKABLE void makeContractFromBasket();
    Q_INVOKABLE void rebuildSlotsForDate(const QString &date);
    Q_INVOKABLE QJsonArray getRoutineSlotsByDate(const QString &date) const;
    Q_INVOKABLE void handleQuickAddedParent(Ombrel::ParentInfoModeldataLite *parentInfoEntry, const QJsonObject &fullInfo);
    Q_INVOKABLE void handleQuickAddedPet(Ombrel::PetInfoModeldataLite *petInfoEntry, const QJsonObject &fullInfo);

    // Replies to the basket's own requests (a client, a visit category); everything else is ignored.
    void onRecvFrame(const Ombrel::Frame &frame);
    // Counters, supplements, task index, total and validity from the basket's current content.
    void recompute();

    // The reasons of changeRefused; %1 is the name of the pet or the title of the routine.
    static const QString refusalPetCarriedOut;
    static const QString refusalDoneVisitsRepriced;
    static const QString refusalSupplementEdited;
    static const QString refusalRoutineDone;
    static const QString refusalServiceGone;
    static const QString refusalCategoryOfDoneVisits;
    static const QString refusalOptionAdded;
    static const QString refusalOptionRemoved;
    // The closed dates of the booking period; the debounce timer runs it.
    void computeClosingDays();

    void appendRoutine(SitterBasketRoutineModeldata *routine);
    void removeRoutine(SitterBasketRoutineModeldata *routine);
    void appendTask(SitterBasketTaskModeldata *task);
    void removeTask(SitterBasketTaskModeldata *task);

public Q_SLOTS:
    bool set_contract(Ombrel::ContractModeldataFull *contract);
    bool set_limitDateBegin(const QString &limitDateBegin);
    bool set_limitDateEnd(const QString &limitDateEnd);

Q_SIGNALS:
    void contractChanged(Ombrel::ContractModeldataFull *contract);
    void currentRoutineChanged(Ombrel::SitterBasketRoutineModeldata *currentRoutine);
    void totalPriceChanged(double totalPrice);
    void validChanged(bool valid);
    void nbTasksChanged(int nbTasks);
    void nbPetsChanged(int nbPets);
    void limitDateBeginChanged(QString limitDateBegin);
    void limitDateEndChanged(QString limitDateEnd);
    void closingDaysChanged(QJsonArray closingDays);
    void sendFrameRequested(Ombrel::Frame frame);
    void cleared();
    void routineAdded(Ombrel::SitterBasketRoutineModeldata *routine);
    void routineRemoved(Ombrel::SitterBasketRoutineModeldata *routine);
    void taskAdded(Ombrel::SitterBasketTaskModeldata *task);
    void taskRemoved(Ombrel::SitterBasketTaskModeldata *task);
    // A contract's content was laid in the basket row by row, without routineAdded or taskAdded.
    void filledFromContract();
    // A change was refused, the basket left as it was: the reason, to show the user.
    void changeRefused(QString message);

private:
    bool setCurrentRoutine(SitterBasketRoutineModeldata *routine);
    // The percentage taken off the sitter services: the contract's, else the client's.
    double serviceDiscount() const;
    void restartClosingDaysTimer();
    // Takes the pet out of the basket and of every routine, unless the visits carried out need it.
    void releasePet(SitterBasketPetModeldata *pet);
    void dropRoutine(SitterBasketRoutineModeldata *routine);
    // Points the tasks of `from` that were not carried out to its twin `into`, dropping those whose
    // slot is booked already; the caller recomputes, and drops `from` once it has no task left.
    void mergeTasks(SitterBasketRoutineModeldata *from, SitterBasketRoutineModeldata *into);
    // Routines that a change of pets made twins (same routine key) become the first of them that
    // is not frozen, but for the tasks they carried out.
    void mergeTwins();
    void refuse(const QString &reason, const QString &name);

    // Tasks carried out keep the routine (pets, contract service, prices) they were carried out
    // with, and the contract charges a routine's loaded prices: the form's edits count once saved.
    // Every task of the routine was carried out (and it has some): the routine is frozen, whether
    // it was set apart here or loaded so; no routine merges into it and nothing of it changes.
    bool isCarriedOut(const SitterBasketRoutineModeldata *routine) const;
    bool hasCarriedOutTasks(const SitterBasketRoutineModeldata *routine) const;
    // Whether the routine's pets or price may change, its tasks carried out first set apart (the
    // routine goes on as a new service of the contract). Refused, with the reason when `tell`,
    // for a routine carried out in full, or one whose service the catalogue no longer offers (the
    // server prices a new service from it).
    bool openForChange(SitterBasketRoutineModeldata *routine, bool tell = true);
    // The reason refusing such a change, or the empty text.
    QString refusalToChange(const SitterBasketRoutineModeldata *routine) const;
    // Moves the routine's tasks carried out to a frozen copy of it at its loaded prices, listed
    // last, which keeps the contract service; the routine loses it.
    void setCarriedOutApart(SitterBasketRoutineModeldata *routine);
    // A routine without contract service is a new service to the server, which prices it from
    // today's catalogue but for the base price sent: so does the basket.
    void goOnAsNewService(SitterBasketRoutineModeldata *routine, const ServiceModeldataLite &catalogued);
    // `into` stands for the contract service of `from`: the server keeps that service's prices.
    void takeContractService(SitterBasketRoutineModeldata *into, const SitterBasketRoutineModeldata *from);
    ServiceModeldataLite *catalogued(const SitterBasketRoutineModeldata *routine) const;
    bool bundledInCategory(const QString &serviceGuid) const;
    // The first other listed routine with the same routine key, frozen ones left out.
    SitterBasketRoutineModeldata *twinOf(const SitterBasketRoutineModeldata *routine) const;
    // Takes the pet off the routine (found at `position` of its list).
    void removePet(SitterBasketRoutineModeldata *routine, int position);

    // Whether some visit of the basket was carried out (only a contract's can be).
    bool hasCarriedOutVisits() const;
    // Of a visit category, what the contract does not price: the animals it accepts and how many
    // of each. A contract keeps the visit prices it was made with.
    void takeAnimalRulesOf(const VisitCategoryModeldataLite &category);
    // The contract's own copy of its category's visit prices, as loaded values; the caller resets.
    void takeVisitPricesOf(const ContractModeldataFull &contract);
    // Whether a repeated option, charged at every visit, would change what the visits carried out
    // cost.
    bool repricesDoneVisits(double price, bool repeated) const;

    // The pets that tasks carried out counted: their visits' and their routines'.
    QSet<QString> carriedOutPets() const;
    // The pets the request lists, in list order: those selected and those carried out. The
    // contract counts them at every visit.
    QStringList contractPets() const;
    // Whether the visits carried out would be charged as now if the contract listed `pets`.
    bool doneVisitsKeepTheirPrice(const QStringList &pets) const;
    // The price of one visit for these pets, in cents.
    double visitCents(const QStringList &pets) const;
    void dropTask(SitterBasketTaskModeldata *task);
    // Takes a row out of its list without deleting it: the helper deletes it once the removal
    // was announced.
    template <typename T>
    void detach(ObjectListModel<T> *list, T *row);
    // The service schedules as the shared schedule rule reads them (planning/scheduleoverlay.h).
    void readSchedules(QVector<ScheduleOverlay::RegularRow> &regular, QVector<ScheduleOverlay::ExtraRow> &extra) const;
    bool hasTasksOf(const QString &serviceGuid) const;
    bool hasTasksOf(const SitterBasketRoutineModeldata *routine) const;

    ParentInfoModeldataLiteListWrapper *const m_allParentInfos;
    PetInfoModeldataLiteListWrapper *const m_allPetInfos;
    VisitCategoryModeldataLiteListWrapper *const m_allVisitCategories;
    VisitServiceModeldataLiteListWrapper *const m_allVisitServices;
    VisitOptionModeldataLiteListWrapper *const m_allVisitOptions;
    ServiceModeldataLiteListWrapper *const m_allServices;
    ServiceScheduleModeldataLiteListWrapper *const m_allServiceSchedules;
    ServiceExtraScheduleModeldataLiteListWrapper *const m_allServiceExtraSchedules;
    QPointer<ContractModeldataFull> m_contract;
    ParentInfoModeldataFull *const m_client;
    VisitCategoryModeldataFull *const m_visitCategory;
    ObjectListModel<SitterBasketPetModeldata> *const m_pets;
    ObjectListModel<SitterBasketRoutineModeldata> *const m_routines;
    ObjectListModel<SitterBasketTimeslotModeldata> *const m_slotsSched;
    ObjectListModel<SitterBasketTimeslotModeldata> *const m_slotsTrash;
    ObjectListModel<SitterBasketTaskModeldata> *const m_tasks;
    ObjectListModel<SitterBasketOptionModeldata> *const m_options;
    SitterBasketRoutineModeldata *const m_draft;
    SitterBasketOptionModeldata *const m_draftOption;
    QPointer<SitterBasketRoutineModeldata> m_currentRoutine;
    QString m_limitDateBegin;
    QString m_limitDateEnd;
    QTimer m_closingDaysTimer;
    QHash<QString, SitterBasketTaskModeldata *> m_taskIndex;
};

} // namespace Ombrel
