/*
 * Gathers the integer codes for booking kinds, gifts, online payment jobs and their progress,
 * order states, payment means, signature progress, reduction units and weekdays. Each holder is a
 * Q_GADGET around one enum marked Q_ENUM, so QMetaEnum can turn each value into its name and back.
 * Every enum opens with UNKNOWN = -1 and then counts up from 0 without gaps. Since each number is
 * written out, a new name needs a number not yet taken.
 */
#pragma once
// Enumeration holders of the establishment, stay, pricing, billing and shop records.

#include <QObject>

class BookingType
{
    Q_GADGET
public:
    enum Type { UNKNOWN = -1, DAY = 0, NIGHT = 1, HALF = 2 };
    Q_ENUM(Type)
};

class Gift
{
    Q_GADGET
public:
    enum Type { UNKNOWN = -1, AMOUNT = 0, PERCENT = 1, ARRIVAL = 2, DEPARTURE = 3, MISC = 4 };
    Q_ENUM(Type)
};

class MangoPayJobType
{
    Q_GADGET
public:
    enum Type { UNKNOWN = -1, PAY_RESA = 0, PREPAY_SIMU_RESA = 1, APPROVE_PREPAID_RESA = 2, PAY_TRAINER_SUB = 3, PREPAY_SIMU_TRAINER_SUB = 4, APPROVE_PREPAID_TRAINER_SUB = 5, PAY_TRAINER_PACK = 6, PREPAY_SIMU_TRAINER_PACK = 7, APPROVE_PREPAID_TRAINER_PACK = 8 };
    Q_ENUM(Type)
};

class OnlinePayStatus
{
    Q_GADGET
public:
    enum Type { UNKNOWN = -1, INITIALIZING = 0, FINDING_WALLET = 1, FINDING_ACCOUNT = 2, FINDING_PRE_AUTH = 3, PENDING_PRE_PAY = 4, PENDING_PAY = 5, PENDING_3DS = 6, PENDING_VALID_SIMU = 7, PENDING_VALID_RESA = 8, SUCCESS = 9, FAILURE_INVALID_PARAMS = 10, FAILURE_NO_HOTEL_USER = 11, FAILURE_NO_HOTEL_WALLET = 12, FAILURE_NO_HOTEL_ACCOUNT = 13, FAILURE_NO_PARENT_USER = 14, FAILURE_PRE_PAY_REJECTED = 15, FAILURE_PAY_REJECTED = 16, FAILURE_3DS_REJECTED = 17, FAILURE_SIMU_ERROR = 18, FAILURE_RESA_ERROR = 19 };
    Q_ENUM(Type)
};

class OrderStates
{
    Q_GADGET
public:
    // OrderModeldataLite::recomputeState picks one of BASKET to CANCELED from the order's time
    // stamps. UNKNOWN is only the starting value of its cached state.
    enum Type : int { UNKNOWN = -1, BASKET = 0, VALIDATED = 1, PREPARED = 2, WITHDRAWN = 3, CANCELED = 4 };
    Q_ENUM(Type)
};

class Payment
{
    Q_GADGET
public:
    enum Type { UNKNOWN = -1, CASH = 0, CHECK = 1, TRANSFER = 2, CARD = 3, CREDIT = 4, MANGOPAY = 5, OTHER = 6 };
    Q_ENUM(Type)
};

class SignatureState
{
    Q_GADGET
public:
    enum Type : int { UNKNOWN = -1, UNSIGNABLE = 0, UNSIGNED = 1, SIGNING = 2, SIGNED = 3 };
    Q_ENUM(Type)
};

class Unit
{
    Q_GADGET
public:
    enum Type { UNKNOWN = -1, AMOUNT = 0, PERCENT = 1 };
    Q_ENUM(Type)
};

class Weekday
{
    Q_GADGET
public:
    // QDate::dayOfWeek() numbers Monday 1 to Sunday 7, one above these values. Friday is 5 there
    // and 4 here.
    enum Type { UNKNOWN = -1, MONDAY = 0, TUESDAY = 1, WEDNESDAY = 2, THURSDAY = 3, FRIDAY = 4, SATURDAY = 5, SUNDAY = 6 };
    Q_ENUM(Type)
};
