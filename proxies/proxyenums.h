#pragma once
// Enumeration holders of the sort and filter proxies. Their `Type` has a fixed underlying type, so
// a criterion of that type has the same size and signedness on every compiler.

#include <QObject>

// A date range, or a single date, placed against a reference day.
class TimeRange
{
    Q_GADGET
public:
    enum Type : int { UNKNOWN = -1, PRESENT = 0, PAST = 1, FUTURE = 2 };
    Q_ENUM(Type)
};

// The states a reservation row of the day's dashboard can be filtered on.
class ResaStates
{
    Q_GADGET
public:
    enum Type : int { UNKNOWN = -1, DRAFT = 0, UNCONFIRMED = 1, INCOMING = 2 };
    Q_ENUM(Type)
};
