/*
 * Q_GADGET holders whose Q_ENUM declarations give Qt's meta-object system the names of each enum's
 * values; every enum keeps -1 for UNKNOWN.
 */
#pragma once
// Enumeration holders of the service, visit and training records.

#include <QObject>

class ContractStates
{
    Q_GADGET
public:
    enum Type : int { UNKNOWN = -1, BASKET = 0, REQUESTED = 1, VALIDATED = 2, FINISHED = 3, CANCELED = 4 };
    Q_ENUM(Type)
};

class ParticipantState
{
    Q_GADGET
public:
    enum Type { UNKNOWN = -1, ABSENT = 0, PRESENT = 1 };
    Q_ENUM(Type)
};

class ServiceCategory
{
    Q_GADGET
public:
    enum Type { UNKNOWN = -1, MEAL = 0, WALK = 1, MEDICATION = 2, GROOMING = 3, HOMECARE = 4, OTHER = 5 };
    Q_ENUM(Type)
};
