#pragma once
// Enumeration holders of the core utilities. Each holder is a gadget at global scope with one
// unscoped enum `Type`; data carries the key texts, and the first key is what an unknown key
// text turns into. Every holder, here and in other folders, declares `enum Type : int`: QML, JSON
// and callers hand any int to a Type, and without a fixed underlying type a value outside the
// keys' range is not a value of the enumeration (reading it back, to hash or compare it, is
// undefined behaviour).

#include <QMetaEnum>
#include <QObject>
#include <QString>

#include <type_traits>
#include <utility>

class Application
{
    Q_GADGET
public:
    enum Type : int { UNKNOWN = -1, OMBREL_LAUNCHER = 0, OMBREL_PMS = 1, OMBREL_APP = 2, OMBREL_BO = 3, OMBREL_MAN = 4, OMBREL_SRV = 5, NB = 6 };
    Q_ENUM(Type)
};

class Platform
{
    Q_GADGET
public:
    enum Type : int { UNKNOWN = -1, MS_WINDOWS = 0, APPLE_OSX = 1, GNU_LINUX = 2, APPLE_IOS = 3, GOOGLE_ANDROID = 4, NB = 5 };
    Q_ENUM(Type)
};

class Architecture
{
    Q_GADGET
public:
    enum Type : int { UNKNOWN = -1, X86_32 = 0, X86_64 = 1, ARM_32 = 2, ARM_64 = 3, NB = 4 };
    Q_ENUM(Type)
};

class DurationUnit
{
    Q_GADGET
public:
    enum Type : int { UNDEFINED = -1, DISABLED = -1, DEFAULT = 0, SECONDS = 1, MINUTES = 2, HOURS = 3, DAYS = 4, WEEKS = 5, MONTHS = 6, YEARS = 7 };
    Q_ENUM(Type)
};

class Callbacks
{
    Q_GADGET
public:
    enum Type : int { UNKNOWN = -1, EDIT_ENTRY = 0, SYNC_MODEL = 1, DOWNLOAD_AND_SAVE = 2, DOWNLOAD_AND_OPEN = 3 };
    Q_ENUM(Type)
};

class ZoomLevel
{
    Q_GADGET
public:
    enum Type : int { UNKNOWN = -1, ZOOM_IN = 0, ZOOM_OUT = 1, ZOOM_BASE = 2 };
    Q_ENUM(Type)
};

class PlanningState
{
    Q_GADGET
public:
    enum Type : int { UNKNOWN = -1, STARTING = 0, STARTED = 1, CURRENT = 2, FINISHING = 3, FINISHED = 4, FUTURE = 5, PAST = 6, UNCONFIRMED = 7, UNSTARTED = 8, UNFINISHED = 9 };
    Q_ENUM(Type)
};

class SmsType
{
    Q_GADGET
public:
    enum Type : int { UNKNOWN = -1, RESA_DEPOSIT = 0, RESA_DEPOSIT_AFTER = 1, RESA_REMINDER = 2, RESA_THANKS = 3, PET_BIRTHDAY = 4, INTER_CHECKIN = 5, INTER_CHECKOUT = 6, TRAINER_REMINDER = 7, TRAINER_MESSAGE = 8 };
    Q_ENUM(Type)
};

class Country
{
    Q_GADGET
public:
    enum Type : int {
        UNKNOWN = -1, FRANCE = 0, BELGIUM, SWITZERLAND, LUXEMBOURG, CANADA, GUADELOUPE, GUYANE, MARTINIQUE, REUNION,
        MAYOTTE, ST_BARTHELEMY, ST_MARTIN, ST_PIERRE_MIQUELON, GERMANY, AUSTRIA, SPAIN, IRELAND, ITALY, LIECHTENSTEIN,
        MONACO, NORWAY, NETHERLAND, POLAND, PORTUGAL, UNITED_KINGDOM, SWEDEN, TURKEY, ALGERIA, MOROCCO, TUNISIA,
        CAMEROUN, COTE_D_IVOIRE, SENEGAL, LEBANON, ISRAEL, ANDORRA, NEW_CALEDONIA
    };
    Q_ENUM(Type)
};

class PageIds
{
    Q_GADGET
public:
    enum Type : int {
        NONE = -1,
        AGENDA, RESA, BILLING, PARENTS, PETS, HOTEL, SCHEDULE, CLASSES, ROOMS, PRICES,
        DISCOUNTS, OPTIONS, REBATES, FEES, PROMO, USERS, DASHBOARD, PLANNING,
        STATS = 19, SHOP, SUPPLIERS, PRODUCTS, STOCKS, CATEGORIES, SMS, ACCOUNT, PARAMS_HOTEL, PARAMS_SHOP, PARAMS_SITTER,
        PARAMS_TRAINER, PACKS, BUY_PACKS, TOURS, CONTRACTS, VISIT_CATEGORIES, VISIT_OPTIONS, VISIT_PACKS, VISIT_SERVICES, SERVICES,
        SERVICE_PACKS, PARENT_VISIT_PACKS, PARENT_SERVICE_PACKS, SITTER_WIZARD, SITTER_SCHEDULE, SITTER_TASKLIST, TRAINER_COURSES,
        TRAINER_SESSIONS, TRAINER_PLANNING_SESSIONS, TRAINER_SUBSCRIPTIONS,
        TRAINER_WIZARD, ARRIVALS_LIST, DEPARTURES_LIST, TODO_LIST, PRESENCE_LIST, RESA_INBOX, SITTER_CONTRACTS_INCOMING,
        SITTER_CURRENT_KEYS, MODULE_CHOOSER, MENU_HOTEL,
        MENU_SHOP, MENU_SITTER, MENU_TRAINER, MENU, LOGIN, ONBOARDING, RESET_PWD, LINK_SENT, PROFILE, ANIMALS,
        PAYMENT, SIGNATURE, ORDERS, RECEIPTS, SIMULATOR, SIMULATOR_TRAINER, NOTIFICATIONS, LODGES
    };
    Q_ENUM(Type)
};

namespace Ombrel {

// Whether `Enum` has `int` as its fixed underlying type (only such an enumeration accepts an int
// in braces).
template <typename Enum, typename = void>
struct HasFixedIntType : std::false_type
{
};

template <typename Enum>
struct HasFixedIntType<Enum, std::void_t<decltype(Enum{std::declval<int>()})>>
    : std::is_same<std::underlying_type_t<Enum>, int>
{
};

// Generic code over holders checks their declaration with this.
template <typename Holder>
constexpr bool isSoundEnumHolder()
{
    return HasFixedIntType<typename Holder::Type>::value;
}

// The key text of a holder's value; where keys share a value the first declared one wins, and a
// value no key carries gives the null text.
template <typename Holder>
QString enumKeyName(int value)
{
    static_assert(isSoundEnumHolder<Holder>(), "a holder declares enum Type : int");
    static const QMetaEnum metaEnum = Holder::staticMetaObject.enumerator(Holder::staticMetaObject.indexOfEnumerator("Type"));
    return QLatin1String(metaEnum.valueToKey(value));
}

} // namespace Ombrel
