#pragma once
// A sitter's tour: the interventions one sitter makes on one date, in visit order, with the
// addresses to drive to. SitterTourPlanModeldata is one intervention flattened with its sitter,
// its client's names and address and its contract (the server joins them into one row);
// SitterTourPlanModelProxy narrows a list of them to a sitter (or to the unassigned ones) and a
// date, searches client names, orders by date and time and hands the addresses to the view.

#include "data/objects/modeldata.h"
#include "proxies/proxycriteria.h"

#include <QString>
#include <QStringList>

namespace Ombrel {

class SitterTourPlanModeldata : public AbstractModeldata
{
    Q_OBJECT
    OMBREL_MODELDATA(SitterTourPlanModeldata, AbstractModeldata)
    OMBREL_MODELDATA_KEY(interGuid)
    OMBREL_MODELDATA_COLUMN(InterventionGuidWrapper, interGuid, interventions, inter_guid)
    OMBREL_MODELDATA_COLUMN(ContractGuidWrapper, contractGuid, interventions, inter_contract)
    OMBREL_MODELDATA_COLUMN(DateWrapper, interDate, interventions, inter_date)
    OMBREL_MODELDATA_COLUMN(TimeWrapper, interRequestedBeginTime, interventions, inter_requested_begin_time)
    OMBREL_MODELDATA_COLUMN(TimeWrapper, interRequestedEndTime, interventions, inter_requested_end_time)
    OMBREL_MODELDATA_COLUMN(TimeWrapper, interEstimatedBeginTime, interventions, inter_estimated_begin_time)
    OMBREL_MODELDATA_COLUMN(TimeWrapper, interEstimatedEndTime, interventions, inter_estimated_end_time)
    OMBREL_MODELDATA_COLUMN(DateTimeWrapper, interCheckinDatetime, interventions, inter_checkin_datetime)
    OMBREL_MODELDATA_COLUMN(DateTimeWrapper, interCheckoutDatetime, interventions, inter_checkout_datetime)
    OMBREL_MODELDATA_COLUMN(UserGuidWrapper, sitterGuid, interventions, inter_sitter)
    OMBREL_MODELDATA_JOINED(StringWrapper, sitterFirstname, users, user_firstname)
    OMBREL_MODELDATA_JOINED(StringWrapper, sitterLastname, users, user_lastname)
    OMBREL_MODELDATA_JOINED(ParentInfoGuidWrapper, clientGuid, parent_infos, parentinfo_guid)
    OMBREL_MODELDATA_JOINED(StringWrapper, clientFirstname, parent_infos, parentinfo_firstname)
    OMBREL_MODELDATA_JOINED(StringWrapper, clientLastname, parent_infos, parentinfo_lastname)
    OMBREL_MODELDATA_JOINED(StringWrapper, clientAddress, parent_infos, parentinfo_address)
    OMBREL_MODELDATA_JOINED(StringWrapper, clientAddressCompl, parent_infos, parentinfo_address_compl)
    OMBREL_MODELDATA_JOINED(StringWrapper, clientZipcode, parent_infos, parentinfo_zipcode)
    OMBREL_MODELDATA_JOINED(StringWrapper, clientCity, parent_infos, parentinfo_city)
    OMBREL_MODELDATA_JOINED(CountryWrapper, clientCountry, parent_infos, parentinfo_country)
    OMBREL_MODELDATA_JOINED(IntegerWrapper, contractNumber, contracts, contract_number)
    OMBREL_MODELDATA_JOINED(StringWrapper, contractVisitTitle, contracts, contract_visit_title)
    OMBREL_MODELDATA_BOUND(ArrayWrapper, serviceTypesList, &FakeTable::instance()->service_types_list)
    OMBREL_MODELDATA_BOUND(ObjectWrapper, petsCountByType, &FakeTable::instance()->pet_types)
    // What the tour plan filters, searches and orders by: a reload that changes one of them
    // re-filters and places the row again at once.
    OMBREL_MODELDATA_CHANGED_BY(&clientFirstname, &clientLastname, &sitterGuid, &interDate, &interEstimatedBeginTime,
                                &interRequestedBeginTime)
    // The address to drive to, lower-cased, for the map: street, zip code, city and country name.
    Q_PROPERTY(QString fullAddress READ fullAddress NOTIFY fullAddressChanged FINAL)

public:
    const QString &fullAddress() const { return m_fullAddress; }

Q_SIGNALS:
    void fullAddressChanged();

protected Q_SLOTS:
    void recomputeFullAddress();

private:
    QString m_fullAddress;
};

class SitterTourPlanModeldataListWrapper : public ListModelWrapper<SitterTourPlanModeldata>
{
    Q_OBJECT
    OMBREL_LIST_WRAPPER(SitterTourPlanModeldataListWrapper, SitterTourPlanModeldata)
};

class SitterTourPlanModelProxy : public ModelProxyBase<SitterTourPlanModeldata>
{
    Q_OBJECT
    OMBREL_PROXY_CRITERION(QString, filter, setFilter, QString())
    OMBREL_PROXY_CRITERION(QString, sitterGuid, setSitterGuid, QString())
    OMBREL_PROXY_DAY_CRITERION(interDate, setInterDate)
    OMBREL_PROXY_CRITERION(bool, unassigned, setUnassigned, false)

public:
    explicit SitterTourPlanModelProxy(QObject *parent = nullptr);

    // The addresses of the rows shown, in the order shown; rows without an address are left out,
    // a client visited twice is listed twice.
    Q_INVOKABLE QStringList getTourAddresses() const;

protected:
    bool isAcceptable(SitterTourPlanModeldata *item) const override;
    // By date, then by the estimated begin time or, without one, the requested begin time.
    bool isLessThan(SitterTourPlanModeldata *left, SitterTourPlanModeldata *right) const override;
};

} // namespace Ombrel
