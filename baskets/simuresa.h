#pragma once
// The booking simulator of an establishment: it gathers the simulation's question as the user
// picks an establishment, a client and the client's animals, keeps the stays the server proposes,
// copies the one the user picks, and tells when the establishment is open on a day. A client is
// picked either as a client record of the establishment (whose values fall back on the linked
// portal account's) or as a portal account. Nothing is sent from here.

#include "baskets/simuresaparams.h"
#include "baskets/simuresaproposalmodeldata.h"
#include "data/lists/objectlistmodel.h"
#include "data/objects/clients/parentinfomodeldata.h"
#include "data/objects/clients/parentmodeldata.h"
#include "data/objects/clients/petinfomodeldata.h"
#include "data/objects/clients/petmodeldata.h"
#include "data/objects/establishment/hotelmodeldata.h"
#include "data/objects/establishment/schedulemodeldata.h"

#include <QDate>
#include <QJsonArray>
#include <QObject>
#include <QString>
#include <QStringList>

namespace Ombrel {

class SimuResa : public QObject
{
    Q_OBJECT
    Q_PROPERTY(Ombrel::SimuResaParams *params READ params CONSTANT FINAL)
    Q_PROPERTY(ObjectListModelBase *results READ results CONSTANT FINAL)
    Q_PROPERTY(Ombrel::SimuResaProposalModeldata *proposal READ proposal CONSTANT FINAL)

public:
    explicit SimuResa(QObject *parent = nullptr);

    SimuResaParams *params() const { return m_params; }
    ObjectListModelBase *results() const { return m_results; }
    const ObjectListModel<SimuResaProposalModeldata> &resultList() const { return *m_results; }
    SimuResaProposalModeldata *proposal() const { return m_proposal; }

    // Back to a new simulator's state: cleared proposal, no results, default parameters.
    Q_INVOKABLE void reset();
    // Picks a client record: the chosen animals and the kind are dropped, the names fall back on
    // the portal account's, and the kind flags are recomputed.
    Q_INVOKABLE void selectParentInfo(Ombrel::ParentInfoModeldataLite *parentInfoEntry,
                                      Ombrel::PetInfoModeldataLiteListWrapper *petInfosListWrapper,
                                      Ombrel::HotelModeldataFull *hotelEntry);
    // Which kinds of usable animals the client has that the establishment accepts; the stay's
    // kind becomes the first of them when none is chosen yet, and is never taken back.
    Q_INVOKABLE void refreshPetInfoFilters(Ombrel::PetInfoModeldataLiteListWrapper *petInfosListWrapper,
                                           Ombrel::HotelModeldataFull *hotelEntry);
    Q_INVOKABLE void addPetInfo(Ombrel::PetInfoModeldataLite *petInfoEntry);
    Q_INVOKABLE void removePetInfo(Ombrel::PetInfoModeldataLite *petInfoEntry);
    Q_INVOKABLE void handleQuickAddedParent(Ombrel::ParentInfoModeldataLite *parentInfoEntry,
                                            Ombrel::PetInfoModeldataLiteListWrapper *petInfosListWrapper,
                                            Ombrel::HotelModeldataFull *hotelEntry);
    // A record just created for the stay becomes its first animal, with the kind as typed.
    Q_INVOKABLE void handleQuickAddedPet(Ombrel::PetInfoModeldataLite *petInfoEntry,
                                         Ombrel::PetInfoModeldataLiteListWrapper *petInfosListWrapper,
                                         Ombrel::HotelModeldataFull *hotelEntry);
    // Picks a portal account.
    Q_INVOKABLE void selectParent(Ombrel::ParentModeldataLite *parentEntry,
                                  Ombrel::PetModeldataLiteListWrapper *petsListWrapper);
    // The portal road: the account's own animals, whatever the establishment accepts.
    Q_INVOKABLE void refreshPetFilters(Ombrel::ParentModeldataLite *parentEntry,
                                       Ombrel::PetModeldataLiteListWrapper *petsListWrapper);
    Q_INVOKABLE void addPet(Ombrel::PetModeldataLite *petEntry);
    Q_INVOKABLE void removePet(Ombrel::PetModeldataLite *petEntry);
    // Picks the establishment; its closing days are dropped until the view gives them.
    Q_INVOKABLE void selectHotel(Ombrel::HotelModeldataLite *hotelEntry);
    Q_INVOKABLE void changeClosings(QStringList list);
    // Replaces every proposal with the server's answer; the picked proposal stays.
    Q_INVOKABLE void fillResults(QJsonArray list);
    // Copies a proposal with a room into `proposal`; null clears `proposal`.
    Q_INVOKABLE void selectResult(Ombrel::SimuResaProposalModeldata *proposalEntry);
    // The day's opening time spans by the shared schedule rule (planning/scheduleoverlay.h): the
    // last exceptional schedule covering the day wins over the weekly one, and one that refuses
    // animals (`petsForbidden`) offers no hours. Empty for a text that is no date and for one of
    // the establishment's closing days (`closingDaysList`): no stay begins or ends there.
    Q_INVOKABLE QJsonArray computeAvailableTimeSpans(QString date,
                                                     Ombrel::ScheduleModeldataLiteListWrapper *schedules,
                                                     Ombrel::ExtraScheduleModeldataLiteListWrapper *extraschedules);

private:
    // Sets the four kind flags from the marks, then the stay's kind if none is chosen.
    void applyKindMarks(const bool (&marks)[4]);
    bool addAnimal(const QString &guid);
    bool removeAnimal(const QString &guid);
    // One of the establishment's closing days.
    bool isClosingDay(const QDate &day) const;

    SimuResaParams *const m_params;
    ObjectListModel<SimuResaProposalModeldata> *const m_results;
    SimuResaProposalModeldata *const m_proposal;
};

} // namespace Ombrel
