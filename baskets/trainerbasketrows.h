#pragma once
// The rows of the trainer basket: a session of a course (offered or booked), a possible
// participant (an animal or the client in person) and an extra option. The rows only hold values;
// the basket decides what goes in them.

#include "data/objects/services/meetingmodeldata.h"
#include "data/objects/services/trainingcontractmodeldata.h"

#include <QObject>
#include <QString>

namespace Ombrel {

// A session with the discount the server grants for the number of participants asked about, and
// what the basket computed for it. The discount travels in JSON with the session's columns; the
// sub-total and the overbooking mark never do.
class TrainerBasketMeetingModeldata : public MeetingModeldata
{
    Q_OBJECT
    OMBREL_MODELDATA(TrainerBasketMeetingModeldata, MeetingModeldata)
    OMBREL_MODELDATA_JOINED(DecimalWrapper, trainingDiscountValue, training_discounts, td_value)
    OMBREL_MODELDATA_JOINED(UnitWrapper, trainingDiscountUnit, training_discounts, td_unit)
    Q_PROPERTY(double computedPriceSubTotal READ computedPriceSubTotal NOTIFY computedPriceSubTotalChanged FINAL)
    Q_PROPERTY(bool overbooked READ overbooked NOTIFY overbookedChanged FINAL)

public:
    double computedPriceSubTotal() const { return m_computedPriceSubTotal; }
    bool overbooked() const { return m_overbooked; }

    // The price of one participant in whole cents: the edited base price less the edited discount,
    // an amount or a percentage (any other unit leaves the price), rounded half up to the cent; no
    // lower bound.
    double discountedPriceCents() const;
    // The pack units that the server's last simulation used for this session: that many
    // participants pay nothing. Never in JSON.
    int packUnits() const { return m_packUnits; }
    // The participant count the held discount was given for, -1 when unknown. Never in JSON.
    int discountFor() const { return m_discountFor; }
    // Whether what the server said of this session (its discount, and the pack units when a
    // simulation gave some) holds for that many participants.
    bool answers(int participants) const;
    // Whether a simulation gave the pack units held.
    bool simulated() const { return m_packUnitsFor >= 0; }

    // Written by the basket only; each signals a real change (a NaN sub-total always counts as one).
    bool setComputedPriceSubTotal(double value);
    // The sub-total for a number of participants: the discounted price times those who pay (the
    // participants beyond the pack units, none when the units cover them all).
    bool repriceFor(int participants);
    bool setOverbooked(bool value);
    // The server's discount for this session when `participants` take part, loaded and edited alike
    // (each wrapper signals a change).
    void takeDiscount(double value, int unit, int participants);
    // A simulation's answer for `participants`: the discount and the pack units it used.
    void takeSimulation(double value, int unit, int packUnits, int participants);
    void setDiscountFor(int participants) { m_discountFor = participants; }

Q_SIGNALS:
    void computedPriceSubTotalChanged();
    void overbookedChanged();

private:
    double m_computedPriceSubTotal = 0;
    bool m_overbooked = false;
    int m_packUnits = 0;
    int m_discountFor = -1;
    int m_packUnitsFor = -1;
};

// One possible participant. Every value is fixed when the row is made; only the selection moves.
// A disabled or blacklisted participant never starts selected.
class TrainerBasketParticipantModeldata : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString guid READ guid CONSTANT FINAL)
    Q_PROPERTY(QString guidAlt READ guidAlt CONSTANT FINAL)
    Q_PROPERTY(QString name READ name CONSTANT FINAL)
    Q_PROPERTY(bool blacklist READ blacklist CONSTANT FINAL)
    Q_PROPERTY(QString blacklistReason READ blacklistReason CONSTANT FINAL)
    Q_PROPERTY(int disabled READ disabled CONSTANT FINAL)
    Q_PROPERTY(int type READ type CONSTANT FINAL)
    Q_PROPERTY(int gender READ gender CONSTANT FINAL)
    Q_PROPERTY(bool selected READ selected NOTIFY selectedChanged FINAL)

public:
    TrainerBasketParticipantModeldata(const QString &guid, const QString &guidAlt, const QString &name, bool blacklist,
                                      const QString &blacklistReason, int disabled, int type, int gender,
                                      bool wantSelected, QObject *parent = nullptr);

    const QString &guid() const { return m_guid; }
    const QString &guidAlt() const { return m_guidAlt; }
    const QString &name() const { return m_name; }
    bool blacklist() const { return m_blacklist; }
    const QString &blacklistReason() const { return m_blacklistReason; }
    int disabled() const { return m_disabled; }
    int type() const { return m_type; }
    int gender() const { return m_gender; }
    bool selected() const { return m_selected; }
    // Selected and of a kind that a contract takes (an animal or the client in person): counted,
    // charged and sent alike.
    bool takesPart() const { return m_selected && isParticipantKind(m_type); }
    // AnimalType DOG to HUMAN.
    static bool isParticipantKind(int kind);

    // Written by the basket only.
    void toggleSelected();

Q_SIGNALS:
    void selectedChanged();

private:
    const QString m_guid;
    const QString m_guidAlt;
    const QString m_name;
    const bool m_blacklist;
    const QString m_blacklistReason;
    const int m_disabled;
    const int m_type;
    const int m_gender;
    bool m_selected;
};

// An option charged by the basket: a contract option under its own type, so that QML and the
// basket tell the basket's options from a contract's.
class TrainerBasketOptionModeldata : public TrainingContractOptionModeldata
{
    Q_OBJECT
    OMBREL_MODELDATA(TrainerBasketOptionModeldata, TrainingContractOptionModeldata)
};

} // namespace Ombrel
