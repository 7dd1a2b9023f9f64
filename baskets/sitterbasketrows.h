#pragma once
// The rows of the pet-sitter basket. Three are data objects over the catalogue's rows (a booked
// service, an added option, a listed pet) and keep those rows' JSON form; the other three (a time
// slot, a task, a counter line) are plain objects that only the basket's helpers fill. QML reads
// every row; the helpers write through the `set_` members below, which store and signal only a
// different value.

#include "core/datetimetext.h"
#include "data/lists/listwrapper.h"
#include "data/objects/clients/petinfomodeldata.h"
#include "data/objects/services/serviceenums.h"
#include "data/objects/services/servicemodeldata.h"
#include "data/objects/services/visitmodeldata.h"
#include "qml/qmlpropertymacros.h"

#include <QDate>
#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTime>

// Read-only to QML; the notify signal carries the new value.
#define OMBREL_SITTER_ROW_PROPERTY(Type, name, ...)                                                \
    Q_PROPERTY(Type name READ name NOTIFY name##Changed FINAL)                                     \
public:                                                                                            \
    const Type &name() const { return m_##name; }                                                  \
    bool set_##name(const Type &name) OMBREL_PROPERTY_STORE_(name)                                 \
    Q_SIGNAL void name##Changed(Type name);                                                        \
                                                                                                   \
private:                                                                                           \
    Type m_##name{__VA_ARGS__};

// The same with a notify signal without argument.
#define OMBREL_SITTER_ROW_BARE_PROPERTY(Type, name, ...)                                           \
    Q_PROPERTY(Type name READ name NOTIFY name##Changed FINAL)                                     \
public:                                                                                            \
    const Type &name() const { return m_##name; }                                                  \
    bool set_##name(const Type &value) OMBREL_BARE_PROPERTY_STORE_(name, value)                    \
    Q_SIGNAL void name##Changed();                                                                 \
                                                                                                   \
private:                                                                                           \
    Type m_##name{__VA_ARGS__};

// A day or a time of day held typed and read as its storage text; the text writer parses the
// head of the text, and whether to signal is decided on the parsed value.
#define OMBREL_SITTER_ROW_HELD_TEXT_(Held, name, parse, format)                                    \
    Q_PROPERTY(QString name READ name NOTIFY name##Changed FINAL)                                  \
public:                                                                                            \
    QString name() const { return format(m_##name); }                                              \
    const Held &name##Value() const { return m_##name; }                                           \
    bool set_##name(const QString &text) { return set_##name##Value(parse(text)); }                \
    bool set_##name##Value(const Held &value) OMBREL_BARE_PROPERTY_STORE_(name, value)             \
    Q_SIGNAL void name##Changed();                                                                 \
                                                                                                   \
private:                                                                                           \
    Held m_##name;

#define OMBREL_SITTER_ROW_DATE(name)                                                               \
    OMBREL_SITTER_ROW_HELD_TEXT_(QDate, name, ::Ombrel::parseStorageDate, ::Ombrel::formatStorageDate)
#define OMBREL_SITTER_ROW_TIME(name)                                                               \
    OMBREL_SITTER_ROW_HELD_TEXT_(QTime, name, ::Ombrel::parseStorageTime, ::Ombrel::formatStorageTime)

namespace Ombrel {

// One service booked for some of the client's pets. The pet lists are the basket's own and never
// travel in the service's JSON form.
class SitterBasketRoutineModeldata : public ServiceModeldataLite
{
    Q_OBJECT
    OMBREL_MODELDATA(SitterBasketRoutineModeldata, ServiceModeldataLite)
    // Parallel lists: the guids of the pets and their display names.
    OMBREL_SITTER_ROW_PROPERTY(QStringList, petsGuidList)
    OMBREL_SITTER_ROW_PROPERTY(QStringList, petsNameList)
    // Included in the visit rather than charged apart.
    OMBREL_SITTER_ROW_BARE_PROPERTY(bool, bundled, false)
    OMBREL_SITTER_ROW_BARE_PROPERTY(double, suppl, 0.0)
    // Empty for a routine created in the basket.
    OMBREL_SITTER_ROW_BARE_PROPERTY(QString, contractServGuid)

public:
    // Columns and marks back to their defaults and both pet lists emptied; the basket's own
    // values (bundled, supplement, contract service) stay.
    void clear() override;
    // Every column of the service, loaded and edited alike; null does nothing.
    Q_INVOKABLE void sync(Ombrel::ServiceModeldataLite *service);
    // The other routine's columns and pet lists; null does nothing.
    Q_INVOKABLE void sync(Ombrel::SitterBasketRoutineModeldata *other);

    // The columns that price the routine's tasks: the base price, and the supplement per pet beyond
    // those included (`useCommon`, the included counts, the supplements). The basket charges and
    // sends their loaded values; the form writes the edited ones, which count once saved.
    bool basePriceEdited() const;
    void commitBasePrice();
    bool supplementsEdited() const;
    void dropSupplementEdits();
    void dropPriceEdits();
    // Another row's loaded supplements (or every price column), loaded and edited alike.
    void takeSupplementsOf(const ServiceModeldataLite &other);
    void takePricesOf(const ServiceModeldataLite &other);

Q_SIGNALS:
    // The routine list's trigger: only the pets change what a routine row shows.
    void changed();
};

// One slot offered on a date; a slot without title exists only because a task uses it.
class SitterBasketTimeslotModeldata : public QObject
{
    Q_OBJECT
    OMBREL_SITTER_ROW_PROPERTY(QString, timeBegin)
    OMBREL_SITTER_ROW_PROPERTY(QString, timeEnd)
    OMBREL_SITTER_ROW_PROPERTY(QString, slotTitle)

public:
    explicit SitterBasketTimeslotModeldata(QObject *parent = nullptr);

Q_SIGNALS:
    void changed();
};

// One visit of one routine on one date in one slot. The routine belongs to the basket, which
// re-points or removes its tasks before it lets a routine go; the guarded pointer keeps a task
// that outlives its routine readable as a task without routine. changed() follows what a slot's
// list filters and orders tasks by: the date, the times, the routine and its loaded title.
class SitterBasketTaskModeldata : public QObject
{
    Q_OBJECT
    Q_PROPERTY(Ombrel::SitterBasketRoutineModeldata *routine READ routine NOTIFY routineChanged FINAL)
    OMBREL_SITTER_ROW_DATE(tourDate)
    OMBREL_SITTER_ROW_TIME(timeBegin)
    OMBREL_SITTER_ROW_TIME(timeEnd)
    OMBREL_SITTER_ROW_BARE_PROPERTY(QString, slotTitle)
    // The visit was already carried out: the task cannot be cancelled, and it keeps the routine (the
    // pets, contract service and prices) it was carried out with.
    OMBREL_SITTER_ROW_BARE_PROPERTY(bool, locked, false)
    // The pets that the visit of a locked task counted when it was carried out (the contract's).
    OMBREL_SITTER_ROW_BARE_PROPERTY(QStringList, visitPets)

public:
    explicit SitterBasketTaskModeldata(QObject *parent = nullptr);

    SitterBasketRoutineModeldata *routine() const { return m_routine; }
    bool set_routine(SitterBasketRoutineModeldata *routine);

Q_SIGNALS:
    void routineChanged(Ombrel::SitterBasketRoutineModeldata *routine);
    void changed();

private:
    QPointer<SitterBasketRoutineModeldata> m_routine;
    QMetaObject::Connection m_routineTitle;
};

// One line of the counter of a date: a service category and its number of tasks.
class SitterBasketCounterModeldata : public QObject
{
    Q_OBJECT
    OMBREL_SITTER_ROW_PROPERTY(ServiceCategory::Type, serviceType, ServiceCategory::UNKNOWN)
    OMBREL_SITTER_ROW_PROPERTY(int, servicesNb, 0)

public:
    explicit SitterBasketCounterModeldata(QObject *parent = nullptr);
};

// An option added to the basket. The coefficient (how many times the option counts) is the
// basket's own and never travels in the option's JSON form; a contract's coefficient is a decimal,
// so it is kept as one.
class SitterBasketOptionModeldata : public VisitOptionModeldataLite
{
    Q_OBJECT
    OMBREL_MODELDATA(SitterBasketOptionModeldata, VisitOptionModeldataLite)
    OMBREL_RW_PROPERTY(double, coef, 1.0)

public:
    // Columns and marks back to their defaults, the coefficient back to 1.
    void clear() override;
};

// One of the client's pets as the basket lists it.
class SitterBasketPetModeldata : public PetInfoModeldataLite
{
    Q_OBJECT
    OMBREL_MODELDATA(SitterBasketPetModeldata, PetInfoModeldataLite)
};

class SitterBasketRoutineModeldataListWrapper : public ListModelWrapper<SitterBasketRoutineModeldata>
{
    Q_OBJECT
    OMBREL_LIST_WRAPPER(SitterBasketRoutineModeldataListWrapper, SitterBasketRoutineModeldata)
};

class SitterBasketOptionModeldataListWrapper : public ListModelWrapper<SitterBasketOptionModeldata>
{
    Q_OBJECT
    OMBREL_LIST_WRAPPER(SitterBasketOptionModeldataListWrapper, SitterBasketOptionModeldata)
};

} // namespace Ombrel
