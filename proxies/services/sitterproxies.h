/*
 * Declares the sitter proxies, each a ModelProxyBase<T> over one item type, with criteria declared
 * through the proxycriteria.h macros. A criterion write that changes the stored value emits its
 * signal. The hook member, connected during construction, then runs the full invalidate(), so
 * isAcceptable and isLessThan run again over every row before the write returns. Text, GUID and
 * flag criteria default to empty or false, which impose nothing. Enum criteria start at -1 or
 * UNKNOWN.
 */
#pragma once
// Proxies over the sitter's lists: services, service packs and extra schedules, visit categories,
// visit packs and the services of a visit, the packs sold to clients, and sitter contracts.

#include "data/objects/clients/clientenums.h"
#include "data/objects/establishment/establishmentenums.h"
#include "data/objects/services/contractmodeldata.h"
#include "data/objects/services/parentpackmodeldata.h"
#include "data/objects/services/serviceenums.h"
#include "data/objects/services/servicemodeldata.h"
#include "data/objects/services/visitmodeldata.h"
#include "proxies/proxycriteria.h"

namespace Ombrel {

// category holds an int validated through EnumHelper<ServiceCategory>. isAcceptable compares it
// with the item's category only when it is not -1.
class ServiceModelProxy : public ModelProxyBase<ServiceModeldataLite>
{
    Q_OBJECT
    OMBREL_PROXY_CRITERION(QString, filter, setFilter, QString())
    OMBREL_PROXY_ENUM_CRITERION(ServiceCategory, category, setCategory)
    OMBREL_PROXY_CRITERION(bool, onlyAvailable, setOnlyAvailable, false)

public:
    explicit ServiceModelProxy(QObject *parent = nullptr);

protected:
    bool isAcceptable(ServiceModeldataLite *item) const override;
    bool isLessThan(ServiceModeldataLite *left, ServiceModeldataLite *right) const override;
};

// service is a service GUID compared with the pack's serviceGuid; filter is matched against the
// service title.
class ServicePackModelProxy : public ModelProxyBase<ServicePackModeldataLite>
{
    Q_OBJECT
    OMBREL_PROXY_CRITERION(QString, filter, setFilter, QString())
    OMBREL_PROXY_CRITERION(QString, service, setService, QString())

public:
    explicit ServicePackModelProxy(QObject *parent = nullptr);

protected:
    bool isAcceptable(ServicePackModeldataLite *item) const override;
    bool isLessThan(ServicePackModeldataLite *left, ServicePackModeldataLite *right) const override;
};

// Only a text filter on the title; the order follows the first day as edited.
class ServiceExtraScheduleModelProxy : public ModelProxyBase<ServiceExtraScheduleModeldataLite>
{
    Q_OBJECT
    OMBREL_PROXY_CRITERION(QString, filter, setFilter, QString())

public:
    explicit ServiceExtraScheduleModelProxy(QObject *parent = nullptr);

protected:
    bool isAcceptable(ServiceExtraScheduleModeldataLite *item) const override;
    bool isLessThan(ServiceExtraScheduleModeldataLite *left, ServiceExtraScheduleModeldataLite *right) const override;
};

// petType starts at -1 and is validated through EnumHelper<AnimalType>. isAcceptable reads one
// accept flag per animal type.
class VisitCategoryModelProxy : public ModelProxyBase<VisitCategoryModeldataLite>
{
    Q_OBJECT
    OMBREL_PROXY_ENUM_CRITERION(AnimalType, petType, setPetType)

public:
    explicit VisitCategoryModelProxy(QObject *parent = nullptr);

protected:
    bool isAcceptable(VisitCategoryModeldataLite *item) const override;
    bool isLessThan(VisitCategoryModeldataLite *left, VisitCategoryModeldataLite *right) const override;
};

// Rows can be limited to one visit category by GUID, and to a text found in that category's title.
class VisitPackModelProxy : public ModelProxyBase<VisitPackModeldataLite>
{
    Q_OBJECT
    OMBREL_PROXY_CRITERION(QString, filter, setFilter, QString())
    OMBREL_PROXY_CRITERION(QString, visitCategoryGuid, setVisitCategoryGuid, QString())

public:
    explicit VisitPackModelProxy(QObject *parent = nullptr);

protected:
    bool isAcceptable(VisitPackModeldataLite *item) const override;
    bool isLessThan(VisitPackModeldataLite *left, VisitPackModeldataLite *right) const override;
};

// The category GUID is its only criterion; when it is empty, every service passes.
class VisitServiceModelProxy : public ModelProxyBase<VisitServiceModeldataLite>
{
    Q_OBJECT
    OMBREL_PROXY_CRITERION(QString, visitCategoryGuid, setVisitCategoryGuid, QString())

public:
    explicit VisitServiceModelProxy(QObject *parent = nullptr);

protected:
    bool isAcceptable(VisitServiceModeldataLite *item) const override;
    bool isLessThan(VisitServiceModeldataLite *left, VisitServiceModeldataLite *right) const override;
};

// Packs bought by clients. clientGuid restricts them to one client and onlyValid to those with a
// positive remaining quantity; they sort by payDone, highest first.
class ParentServicePackModelProxy : public ModelProxyBase<ParentServicePackModeldataLite>
{
    Q_OBJECT
    OMBREL_PROXY_CRITERION(QString, filter, setFilter, QString())
    OMBREL_PROXY_CRITERION(QString, clientGuid, setClientGuid, QString())
    OMBREL_PROXY_CRITERION(bool, onlyValid, setOnlyValid, false)

public:
    explicit ParentServicePackModelProxy(QObject *parent = nullptr);

protected:
    bool isAcceptable(ParentServicePackModeldataLite *item) const override;
    bool isLessThan(ParentServicePackModeldataLite *left, ParentServicePackModeldataLite *right) const override;
};

// Same criteria and order as ParentServicePackModelProxy, with the filter applied to the visit
// category title.
class ParentVisitPackModelProxy : public ModelProxyBase<ParentVisitPackModeldataLite>
{
    Q_OBJECT
    OMBREL_PROXY_CRITERION(QString, filter, setFilter, QString())
    OMBREL_PROXY_CRITERION(QString, clientGuid, setClientGuid, QString())
    OMBREL_PROXY_CRITERION(bool, onlyValid, setOnlyValid, false)

public:
    explicit ParentVisitPackModelProxy(QObject *parent = nullptr);

protected:
    bool isAcceptable(ParentVisitPackModeldataLite *item) const override;
    bool isLessThan(ParentVisitPackModeldataLite *left, ParentVisitPackModeldataLite *right) const override;
};

// Five plain criteria and two slot criteria. set_state and set_signState return whether the value
// changed, and their signals carry the new value. All seven are gathered into a ContractCriteria
// for ServiceProxyRules::acceptsContract, where UNKNOWN states and false flags impose nothing.
class ContractModelProxy : public ModelProxyBase<ContractModeldataLite>
{
    Q_OBJECT
    OMBREL_PROXY_CRITERION(QString, filter, setFilter, QString())
    OMBREL_PROXY_CRITERION(QString, clientGuid, setClientGuid, QString())
    OMBREL_PROXY_CRITERION(bool, onlyValid, setOnlyValid, false)
    OMBREL_PROXY_CRITERION(bool, onlyUnpaid, setOnlyUnpaid, false)
    OMBREL_PROXY_CRITERION(bool, onlyUnbilled, setOnlyUnbilled, false)
    OMBREL_PROXY_SLOT_CRITERION(ContractStates::Type, state, ContractStates::UNKNOWN)
    OMBREL_PROXY_SLOT_CRITERION(SignatureState::Type, signState, SignatureState::UNKNOWN)

public:
    explicit ContractModelProxy(QObject *parent = nullptr);

protected:
    bool isAcceptable(ContractModeldataLite *item) const override;
    bool isLessThan(ContractModeldataLite *left, ContractModeldataLite *right) const override;
};

} // namespace Ombrel
