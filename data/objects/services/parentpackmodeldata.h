#pragma once
// Packs a client bought: a quantity of one service of the catalogue, or of visits of one visit
// category, with its payment and the bill that invoiced it, whose display number the pack shows.
// The Full classes add nothing.

#include "data/objects/modeldata.h"
#include "data/objects/services/serviceenums.h"

#include <QString>

namespace Ombrel {

class ParentServicePackModeldataLite : public AbstractModeldata
{
    Q_OBJECT
    OMBREL_MODELDATA(ParentServicePackModeldataLite, AbstractModeldata)
    OMBREL_MODELDATA_KEY(guid)
    OMBREL_MODELDATA_COLUMN(ParentServicePackGuidWrapper, guid, parent_service_packs, parentservpack_guid)
    OMBREL_MODELDATA_COLUMN(ParentInfoGuidWrapper, parentGuid, parent_service_packs, parentservpack_parent)
    OMBREL_MODELDATA_JOINED(StringWrapper, parentFirstname, parent_infos, parentinfo_firstname)
    OMBREL_MODELDATA_JOINED(StringWrapper, parentLastname, parent_infos, parentinfo_lastname)
    OMBREL_MODELDATA_COLUMN(ServiceGuidWrapper, serviceGuid, parent_service_packs, parentservpack_service)
    OMBREL_MODELDATA_JOINED(StringWrapper, serviceTitle, services, service_title)
    OMBREL_MODELDATA_JOINED(ServiceCategoryWrapper, serviceType, services, service_category)
    OMBREL_MODELDATA_COLUMN(IntegerWrapper, totalQty, parent_service_packs, parentservpack_total_qty)
    OMBREL_MODELDATA_COLUMN(IntegerWrapper, remainQty, parent_service_packs, parentservpack_remain_qty)
    OMBREL_MODELDATA_COLUMN(PriceWrapper, payAmount, parent_service_packs, parentservpack_pay_amount)
    OMBREL_MODELDATA_COLUMN(PaymentWrapper, payType, parent_service_packs, parentservpack_pay_type)
    OMBREL_MODELDATA_COLUMN(DateTimeWrapper, payDone, parent_service_packs, parentservpack_pay_done)
    OMBREL_MODELDATA_COLUMN(StringWrapper, payComment, parent_service_packs, parentservpack_pay_comment)
    OMBREL_MODELDATA_JOINED(BillGuidWrapper, billGuid, bills, bill_guid)
    OMBREL_MODELDATA_JOINED(DateWrapper, billDate, bills, bill_date)
    OMBREL_MODELDATA_JOINED(IntegerWrapper, billNumber, bills, bill_number)
    // What the pack lists filter and sort by.
    OMBREL_MODELDATA_CHANGED_BY(&parentGuid, &serviceGuid, &serviceTitle, &payDone, &remainQty)
    // "2024-17": the bill's year and number; empty without a valid date and a number of 1 or more.
    Q_PROPERTY(QString billId READ billId NOTIFY billIdChanged FINAL)

public:
    const QString &billId() const { return m_billId; }

    // "Promenade (DURAND)": the service's title and the client's last name in capitals.
    QString getGenericDisplay() const override;

Q_SIGNALS:
    void billIdChanged();

protected Q_SLOTS:
    void recomputeBillId();

private:
    QString m_billId;
};

class ParentServicePackModeldataFull : public ParentServicePackModeldataLite
{
    Q_OBJECT
    OMBREL_MODELDATA(ParentServicePackModeldataFull, ParentServicePackModeldataLite)
};

class ParentServicePackModeldataLiteListWrapper : public ListModelWrapper<ParentServicePackModeldataLite>
{
    Q_OBJECT
    OMBREL_LIST_WRAPPER(ParentServicePackModeldataLiteListWrapper, ParentServicePackModeldataLite)
};

class ParentVisitPackModeldataLite : public AbstractModeldata
{
    Q_OBJECT
    OMBREL_MODELDATA(ParentVisitPackModeldataLite, AbstractModeldata)
    OMBREL_MODELDATA_KEY(guid)
    OMBREL_MODELDATA_COLUMN(ParentVisitPackGuidWrapper, guid, parent_visit_packs, parentvisitpack_guid)
    OMBREL_MODELDATA_COLUMN(VisitCategoryGuidWrapper, visitCategoryGuid, parent_visit_packs, parentvisitpack_visitcat)
    OMBREL_MODELDATA_JOINED(StringWrapper, visitCategoryTitle, visit_categories, visitcat_title)
    OMBREL_MODELDATA_COLUMN(ParentInfoGuidWrapper, parentGuid, parent_visit_packs, parentvisitpack_parent)
    OMBREL_MODELDATA_JOINED(StringWrapper, parentFirstname, parent_infos, parentinfo_firstname)
    OMBREL_MODELDATA_JOINED(StringWrapper, parentLastname, parent_infos, parentinfo_lastname)
    OMBREL_MODELDATA_COLUMN(IntegerWrapper, totalQty, parent_visit_packs, parentvisitpack_total_qty)
    OMBREL_MODELDATA_COLUMN(IntegerWrapper, remainQty, parent_visit_packs, parentvisitpack_remain_qty)
    OMBREL_MODELDATA_COLUMN(PriceWrapper, payAmount, parent_visit_packs, parentvisitpack_pay_amount)
    OMBREL_MODELDATA_COLUMN(PaymentWrapper, payType, parent_visit_packs, parentvisitpack_pay_type)
    OMBREL_MODELDATA_COLUMN(DateTimeWrapper, payDone, parent_visit_packs, parentvisitpack_pay_done)
    OMBREL_MODELDATA_COLUMN(StringWrapper, payComment, parent_visit_packs, parentvisitpack_pay_comment)
    OMBREL_MODELDATA_JOINED(BillGuidWrapper, billGuid, bills, bill_guid)
    OMBREL_MODELDATA_JOINED(DateWrapper, billDate, bills, bill_date)
    OMBREL_MODELDATA_JOINED(IntegerWrapper, billNumber, bills, bill_number)
    // What the pack lists filter and sort by.
    OMBREL_MODELDATA_CHANGED_BY(&payDone, &remainQty, &parentGuid, &visitCategoryTitle)
    // "2024-17": the bill's year and number; empty without a valid date and a number of 1 or more.
    Q_PROPERTY(QString billId READ billId NOTIFY billIdChanged FINAL)

public:
    const QString &billId() const { return m_billId; }

    // "Visite courte (Léa)": the category's title and the client's first name as loaded.
    QString getGenericDisplay() const override;

Q_SIGNALS:
    void billIdChanged();

protected Q_SLOTS:
    void recomputeBillId();

private:
    QString m_billId;
};

class ParentVisitPackModeldataFull : public ParentVisitPackModeldataLite
{
    Q_OBJECT
    OMBREL_MODELDATA(ParentVisitPackModeldataFull, ParentVisitPackModeldataLite)
};

class ParentVisitPackModeldataLiteListWrapper : public ListModelWrapper<ParentVisitPackModeldataLite>
{
    Q_OBJECT
    OMBREL_LIST_WRAPPER(ParentVisitPackModeldataLiteListWrapper, ParentVisitPackModeldataLite)
};

} // namespace Ombrel
