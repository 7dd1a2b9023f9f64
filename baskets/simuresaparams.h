#pragma once
// The question of a reservation simulation: who, which animals, where, which kind of animal,
// when, and whether the room is wanted for the client's animals alone. QML edits the stay's kind,
// dates, times and privacy; the simulator fills the rest as the user picks a client and an
// establishment. The hosting application sends toJson() and hands the answer to the simulator.

#include "core/datetimetext.h"
#include "data/objects/clients/clientenums.h"

#include <QDate>
#include <QJsonArray>
#include <QJsonObject>
#include <QObject>
#include <QString>
#include <QTime>

// A value that only the simulator sets: READ for QML, a member setter that stores and signals
// only a different value (and says whether it did), a notify signal without argument.
#define OMBREL_SIMU_PARAM(Type, name, setter, ...)                                                 \
    Q_PROPERTY(Type name READ name NOTIFY name##Changed FINAL)                                     \
public:                                                                                            \
    const Type &name() const { return m_##name; }                                                  \
    bool setter(const Type &name) { return store(m_##name, name, &SimuResaParams::name##Changed); } \
    Q_SIGNAL void name##Changed();                                                                 \
                                                                                                   \
private:                                                                                           \
    Type m_##name{__VA_ARGS__};

// A date or a time that QML reads and writes as text and that is held typed: writing parses the
// head of the text (anything unparsable stores the null value), reading formats it (null reads
// as the empty text).
#define OMBREL_SIMU_TEXT_PARAM(Stored, name, setter, parse, format)                                \
    Q_PROPERTY(QString name READ name WRITE setter NOTIFY name##Changed FINAL)                     \
public:                                                                                            \
    QString name() const { return format(m_##name); }                                              \
    const Stored &name##Value() const { return m_##name; }                                         \
    bool setter(const QString &text) { return store(m_##name, parse(text), &SimuResaParams::name##Changed); } \
    Q_SIGNAL void name##Changed();                                                                 \
                                                                                                   \
private:                                                                                           \
    Stored m_##name;

namespace Ombrel {

class SimuResaParams : public QObject
{
    Q_OBJECT
    OMBREL_SIMU_PARAM(QString, clientGuid, setClientGuid)
    OMBREL_SIMU_PARAM(QString, clientFirstname, setClientFirstname)
    OMBREL_SIMU_PARAM(QString, clientLastname, setClientLastname)
    OMBREL_SIMU_PARAM(bool, clientHasDog, setClientHasDog, false)
    OMBREL_SIMU_PARAM(bool, clientHasCat, setClientHasCat, false)
    OMBREL_SIMU_PARAM(bool, clientHasHorse, setClientHasHorse, false)
    OMBREL_SIMU_PARAM(bool, clientHasOther, setClientHasOther, false)
    OMBREL_SIMU_PARAM(QJsonArray, animalsGuidList, setAnimalsGuidList)
    OMBREL_SIMU_PARAM(QString, hotelGuid, setHotelGuid)
    OMBREL_SIMU_PARAM(QString, hotelTitle, setHotelTitle)
    OMBREL_SIMU_PARAM(QJsonArray, closingDaysList, setClosingDaysList)
    // A value of AnimalType::Type; whatever else is written is stored as UNKNOWN.
    Q_PROPERTY(int petType READ petType WRITE setPetType NOTIFY petTypeChanged FINAL)
    OMBREL_SIMU_TEXT_PARAM(QDate, resaBeginDate, setResaBeginDate, parseStorageDate, formatStorageDate)
    OMBREL_SIMU_TEXT_PARAM(QDate, resaEndDate, setResaEndDate, parseStorageDate, formatStorageDate)
    OMBREL_SIMU_TEXT_PARAM(QTime, resaBeginTime, setResaBeginTime, parseStorageTime, formatStorageTime)
    OMBREL_SIMU_TEXT_PARAM(QTime, resaEndTime, setResaEndTime, parseStorageTime, formatStorageTime)
    Q_PROPERTY(bool wantsPrivatized READ wantsPrivatized WRITE setWantsPrivatized NOTIFY wantsPrivatizedChanged FINAL)

public:
    explicit SimuResaParams(QObject *parent = nullptr);

    int petType() const { return m_petType; }
    bool setPetType(int petType);
    bool wantsPrivatized() const { return m_wantsPrivatized; }
    bool setWantsPrivatized(bool wantsPrivatized);

    // Every value back to that of a new object, each signalled only if it changes.
    Q_INVOKABLE void clear();
    // The request's parameters: the establishment, the kind of animal, the client, the stay's
    // dates, times and privacy and the chosen animals, under their columns' names. Names, flags,
    // the establishment's title and its closing days stay on this side.
    Q_INVOKABLE QJsonObject toJson() const;

Q_SIGNALS:
    void petTypeChanged();
    void wantsPrivatizedChanged();

private:
    template <typename T, typename V>
    bool store(T &member, const V &value, void (SimuResaParams::*changed)())
    {
        if (member == value)
            return false;
        member = value;
        Q_EMIT(this->*changed)();
        return true;
    }

    int m_petType = AnimalType::UNKNOWN;
    bool m_wantsPrivatized = false;
};

} // namespace Ombrel
