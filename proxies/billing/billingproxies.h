/*
 * Each proxy is a ModelProxyBase over one item type. Its criteria are declared by the criterion
 * macros, and its two overrides, isAcceptable and isLessThan, are defined in billingproxies.cpp.
 * Most criteria start at a default that skips their test. ResaModelProxy's range starts at
 * PRESENT, so that proxy filters by date from the start.
 */
#pragma once
// Proxies over stays, their options and rooms, bills, receipts and shop orders.

#include "data/objects/establishment/billmodeldata.h"
#include "data/objects/establishment/establishmentenums.h"
#include "data/objects/establishment/ordermodeldata.h"
#include "data/objects/establishment/receiptmodeldata.h"
#include "data/objects/establishment/resamodeldata.h"
#include "data/schema/schemaenums.h"
#include "proxies/proxycriteria.h"

namespace Ombrel {

// Stays, highest number first, narrowed by client name text, client GUID, day and range, signature
// state and the valid, unpaid and unbilled flags, all of which must hold.
class ResaModelProxy : public ModelProxyBase<ResaModeldataLite>
{
    Q_OBJECT
    OMBREL_PROXY_CRITERION(QString, filter, setFilter, QString())
    OMBREL_PROXY_CRITERION(QString, client, setClient, QString())
    OMBREL_PROXY_DAY_CRITERION(when, setWhen)
    OMBREL_PROXY_CRITERION(bool, onlyValid, setOnlyValid, false)
    OMBREL_PROXY_CRITERION(bool, onlyUnpaid, setOnlyUnpaid, false)
    OMBREL_PROXY_CRITERION(bool, onlyUnbilled, setOnlyUnbilled, false)
    OMBREL_PROXY_SLOT_CRITERION(TimeRange::Type, range, TimeRange::PRESENT)
    OMBREL_PROXY_SLOT_CRITERION(SignatureState::Type, signState, SignatureState::UNKNOWN)

public:
    explicit ResaModelProxy(QObject *parent = nullptr);

protected:
    // Reads only loaded values; a deleted stay never passes.
    bool isAcceptable(ResaModeldataLite *item) const override;
    bool isLessThan(ResaModeldataLite *left, ResaModeldataLite *right) const override;
};

// Non-canceled stays arriving or leaving on filterDate, ordered by the matching hour; empty until
// filterDate is set.
class CheckInCheckOutModelProxy : public ModelProxyBase<ResaModeldataLite>
{
    Q_OBJECT
    OMBREL_PROXY_DAY_CRITERION(filterDate, setFilterDate)
    // true: the day's arrivals; false: its departures.
    OMBREL_PROXY_CRITERION(bool, filterMode, setFilterMode, false)

public:
    explicit CheckInCheckOutModelProxy(QObject *parent = nullptr);

protected:
    bool isAcceptable(ResaModeldataLite *item) const override;
    bool isLessThan(ResaModeldataLite *left, ResaModeldataLite *right) const override;
};

// Options of a stay, limited to one pet when `pet` is set, highest edited title first.
class ResaOptModelProxy : public ModelProxyBase<ResaOptionModeldata>
{
    Q_OBJECT
    OMBREL_PROXY_SLOT_CRITERION(QString, pet, QString())

public:
    explicit ResaOptModelProxy(QObject *parent = nullptr);

protected:
    bool isAcceptable(ResaOptionModeldata *item) const override;
    bool isLessThan(ResaOptionModeldata *left, ResaOptionModeldata *right) const override;
};

// Rooms of a stay: every row shown, earliest booking begin first.
class ResaRoomModelProxy : public ModelProxyBase<ResaRoomModeldata>
{
    Q_OBJECT

public:
    explicit ResaRoomModelProxy(QObject *parent = nullptr);

protected:
    bool isAcceptable(ResaRoomModeldata *item) const override;
    bool isLessThan(ResaRoomModeldata *left, ResaRoomModeldata *right) const override;
};

// Bills, highest full id first. Each GUID criterion that is set must match, together with module,
// month and year, and the valid and unpaid flags.
class BillModelProxy : public ModelProxyBase<BillModeldataLite>
{
    Q_OBJECT
    OMBREL_PROXY_CRITERION(QString, clientGuid, setClientGuid, QString())
    OMBREL_PROXY_CRITERION(QString, resaGuid, setResaGuid, QString())
    OMBREL_PROXY_CRITERION(QString, orderGuid, setOrderGuid, QString())
    OMBREL_PROXY_CRITERION(QString, contractGuid, setContractGuid, QString())
    OMBREL_PROXY_CRITERION(QString, trainerContractGuid, setTrainerContractGuid, QString())
    OMBREL_PROXY_CRITERION(QString, parentTrainingPackGuid, setParentTrainingPackGuid, QString())
    OMBREL_PROXY_CRITERION(int, year, setYear, -1)
    OMBREL_PROXY_CRITERION(int, month, setMonth, -1)
    OMBREL_PROXY_CRITERION(bool, onlyValid, setOnlyValid, false)
    OMBREL_PROXY_CRITERION(bool, onlyUnpaid, setOnlyUnpaid, false)
    OMBREL_PROXY_ENUM_CRITERION(Module, fromModule, setFromModule)

public:
    explicit BillModelProxy(QObject *parent = nullptr);

    // The amount a "billRemain" text starts with ("12.50 EUR": 12.5); 0 when it starts with none.
    static double leadingAmount(const QString &remain);

protected:
    // Unpaid reads the leading amount of billRemain, so a remainder text that does not begin with
    // a positive number counts as paid.
    bool isAcceptable(BillModeldataLite *item) const override;
    bool isLessThan(BillModeldataLite *left, BillModeldataLite *right) const override;
};

// Receipts, highest full id first, filtered by client, order, month and year and the valid flag.
class ReceiptModelProxy : public ModelProxyBase<ReceiptModeldataLite>
{
    Q_OBJECT
    OMBREL_PROXY_CRITERION(QString, client, setClient, QString())
    OMBREL_PROXY_CRITERION(QString, order, setOrder, QString())
    OMBREL_PROXY_CRITERION(int, year, setYear, -1)
    OMBREL_PROXY_CRITERION(int, month, setMonth, -1)
    OMBREL_PROXY_CRITERION(bool, onlyValid, setOnlyValid, false)

public:
    explicit ReceiptModelProxy(QObject *parent = nullptr);

protected:
    bool isAcceptable(ReceiptModeldataLite *item) const override;
    bool isLessThan(ReceiptModeldataLite *left, ReceiptModeldataLite *right) const override;
};

// Shop orders, highest number first. Setting both billing flags at once hides every order, since
// one needs a withdrawal date and the other needs none.
class OrderModelProxy : public ModelProxyBase<OrderModeldataLite>
{
    Q_OBJECT
    OMBREL_PROXY_CRITERION(QString, filter, setFilter, QString())
    OMBREL_PROXY_CRITERION(QString, client, setClient, QString())
    OMBREL_PROXY_CRITERION(bool, onlyValid, setOnlyValid, false)
    OMBREL_PROXY_CRITERION(bool, onlyUnpaid, setOnlyUnpaid, false)
    OMBREL_PROXY_CRITERION(bool, onlyWithdrawnNotBilled, setOnlyWithdrawnNotBilled, false)
    OMBREL_PROXY_CRITERION(bool, onlyBilledNotWithdrawn, setOnlyBilledNotWithdrawn, false)
    OMBREL_PROXY_CRITERION(bool, hideBaskets, setHideBaskets, false)
    OMBREL_PROXY_SLOT_CRITERION(OrderStates::Type, state, OrderStates::UNKNOWN)

public:
    explicit OrderModelProxy(QObject *parent = nullptr);

protected:
    // The name filter is tested last, after every flag and the state.
    bool isAcceptable(OrderModeldataLite *item) const override;
    bool isLessThan(OrderModeldataLite *left, OrderModeldataLite *right) const override;
};

} // namespace Ombrel
