#pragma once
// Proxies over the trainer's lists: training contracts, the participants of a contract's meeting,
// the planning's meetings, the training packs sold to clients, and the training catalogue
// (trainings, their discounts, training packs and options).

#include "data/objects/clients/clientenums.h"
#include "data/objects/establishment/establishmentenums.h"
#include "data/objects/services/meetingmodeldata.h"
#include "data/objects/services/parenttrainingpackmodeldata.h"
#include "data/objects/services/serviceenums.h"
#include "data/objects/services/trainingcontractmodeldata.h"
#include "data/objects/services/trainingmodeldata.h"
#include "data/schema/schemaenums.h"
#include "proxies/proxycriteria.h"

#include <QStringList>

namespace Ombrel {

// The module-bound proxies show nothing until `module` names a module.

class TrainingContractModelProxy : public ModelProxyBase<TrainingContractModeldataLite>
{
    Q_OBJECT
    OMBREL_PROXY_CRITERION(QString, filter, setFilter, QString())
    OMBREL_PROXY_CRITERION(QString, clientGuid, setClientGuid, QString())
    // Tests nothing: a view writes it to have the list filtered and sorted again.
    OMBREL_PROXY_DAY_CRITERION(when, setWhen)
    OMBREL_PROXY_ENUM_CRITERION(Module, module, setModule)
    OMBREL_PROXY_CRITERION(bool, onlyValid, setOnlyValid, false)
    OMBREL_PROXY_CRITERION(bool, onlyUnbilled, setOnlyUnbilled, false)
    OMBREL_PROXY_CRITERION(bool, onlyUnpaid, setOnlyUnpaid, false)
    OMBREL_PROXY_SLOT_CRITERION(ContractStates::Type, state, ContractStates::UNKNOWN)
    OMBREL_PROXY_SLOT_CRITERION(SignatureState::Type, signState, SignatureState::UNKNOWN)

public:
    explicit TrainingContractModelProxy(QObject *parent = nullptr);

protected:
    bool isAcceptable(TrainingContractModeldataLite *item) const override;
    bool isLessThan(TrainingContractModeldataLite *left, TrainingContractModeldataLite *right) const override;
};

// Reads the participants as edited, so a participant moved to another meeting leaves at once.
class TrainingContractParticipantModelProxy : public ModelProxyBase<TrainingContractParticipantModeldata>
{
    Q_OBJECT
    OMBREL_PROXY_CRITERION(QString, trainingContractMeetingGuid, setTrainingContractMeetingGuid, QString())

public:
    explicit TrainingContractParticipantModelProxy(QObject *parent = nullptr);

protected:
    bool isAcceptable(TrainingContractParticipantModeldata *item) const override;
    bool isLessThan(TrainingContractParticipantModeldata *left,
                    TrainingContractParticipantModeldata *right) const override;
};

class MeetingModelProxy : public ModelProxyBase<MeetingModeldata>
{
    Q_OBJECT
    OMBREL_PROXY_CRITERION(QString, filter, setFilter, QString())
    OMBREL_PROXY_CRITERION(QString, who, setWho, QString())
    OMBREL_PROXY_DAY_CRITERION(when, setWhen)
    OMBREL_PROXY_CRITERION(QString, what, setWhat, QString())
    OMBREL_PROXY_ENUM_CRITERION(Module, module, setModule)
    OMBREL_PROXY_CRITERION(bool, onlyValid, setOnlyValid, false)
    // One trainer's meetings of one day, whatever the other criteria say.
    OMBREL_PROXY_CRITERION(bool, tasklistMode, setTasklistMode, false)
    OMBREL_PROXY_SLOT_CRITERION(TimeRange::Type, range, TimeRange::UNKNOWN)

public:
    explicit MeetingModelProxy(QObject *parent = nullptr);

    // The addresses of the rows shown, in their order; rows without an address are skipped.
    Q_INVOKABLE QStringList getTourAddresses() const;

protected:
    bool isAcceptable(MeetingModeldata *item) const override;
    bool isLessThan(MeetingModeldata *left, MeetingModeldata *right) const override;
};

class ParentTrainingPackModelProxy : public ModelProxyBase<ParentTrainingPackModeldataLite>
{
    Q_OBJECT
    OMBREL_PROXY_CRITERION(QString, filter, setFilter, QString())
    OMBREL_PROXY_CRITERION(QString, clientGuid, setClientGuid, QString())
    OMBREL_PROXY_ENUM_CRITERION(Module, module, setModule)
    OMBREL_PROXY_ENUM_CRITERION(TriState, matchEmpty, setMatchEmpty)
    OMBREL_PROXY_ENUM_CRITERION(TriState, matchExpired, setMatchExpired)
    OMBREL_PROXY_CRITERION(bool, hideCanceled, setHideCanceled, false)
    OMBREL_PROXY_CRITERION(bool, onlyUnpaid, setOnlyUnpaid, false)
    // The day expiry is judged against; written by the view, never taken from the clock.
    OMBREL_PROXY_DAY_CRITERION(now, setNow)
    // Any day of the month whose expiring packs are shown.
    OMBREL_PROXY_DAY_CRITERION(onlyExpiring, setOnlyExpiring)

public:
    explicit ParentTrainingPackModelProxy(QObject *parent = nullptr);

protected:
    bool isAcceptable(ParentTrainingPackModeldataLite *item) const override;
    bool isLessThan(ParentTrainingPackModeldataLite *left, ParentTrainingPackModeldataLite *right) const override;
};

class TrainingModelProxy : public ModelProxyBase<TrainingModeldataLite>
{
    Q_OBJECT
    OMBREL_PROXY_CRITERION(QString, filter, setFilter, QString())
    OMBREL_PROXY_ENUM_CRITERION(Module, module, setModule)
    OMBREL_PROXY_ENUM_CRITERION(AnimalType, petType, setPetType)
    OMBREL_PROXY_CRITERION(bool, onlyOApp, setOnlyOApp, false)

public:
    explicit TrainingModelProxy(QObject *parent = nullptr);

protected:
    bool isAcceptable(TrainingModeldataLite *item) const override;
    bool isLessThan(TrainingModeldataLite *left, TrainingModeldataLite *right) const override;
};

// Shows nothing until it is given a training.
class TrainingDiscountModelProxy : public ModelProxyBase<TrainingDiscountModeldata>
{
    Q_OBJECT
    OMBREL_PROXY_CRITERION(QString, trainingGuid, setTrainingGuid, QString())

public:
    explicit TrainingDiscountModelProxy(QObject *parent = nullptr);

protected:
    bool isAcceptable(TrainingDiscountModeldata *item) const override;
    bool isLessThan(TrainingDiscountModeldata *left, TrainingDiscountModeldata *right) const override;
};

class TrainingPackModelProxy : public ModelProxyBase<TrainingPackModeldata>
{
    Q_OBJECT
    OMBREL_PROXY_ENUM_CRITERION(Module, module, setModule)
    OMBREL_PROXY_CRITERION(QString, trainingGuid, setTrainingGuid, QString())

public:
    explicit TrainingPackModelProxy(QObject *parent = nullptr);

protected:
    bool isAcceptable(TrainingPackModeldata *item) const override;
    bool isLessThan(TrainingPackModeldata *left, TrainingPackModeldata *right) const override;
};

class TrainingOptionModelProxy : public ModelProxyBase<TrainingOptionModeldata>
{
    Q_OBJECT
    OMBREL_PROXY_ENUM_CRITERION(Module, module, setModule)

public:
    explicit TrainingOptionModelProxy(QObject *parent = nullptr);

protected:
    bool isAcceptable(TrainingOptionModeldata *item) const override;
    bool isLessThan(TrainingOptionModeldata *left, TrainingOptionModeldata *right) const override;
};

} // namespace Ombrel
