#pragma once
// Date, time, date-time, duration and notification-preference columns. Dates, times and
// date-times are zone-less texts in JSON and QML ("yyyy-MM-dd", "hh:mm", "yyyy-MM-dd hh:mm:ss"),
// read and written by the shared helper of core/datetimetext.h; a display text ("dd/MM/yyyy",
// "dd/MM/yyyy hh:mm") is read by textToJson only.

#include "data/fields/valuerules.h"
#include "data/fields/wrapperdef.h"

namespace Ombrel {

class DateField : public TypedFieldDef<DateRules>
{
    Q_OBJECT
    OMBREL_FIELD_TYPE(DateField, TypedFieldDef<DateRules>, "Date")
};

class TimeField : public TypedFieldDef<TimeRules>
{
    Q_OBJECT
    OMBREL_FIELD_TYPE(TimeField, TypedFieldDef<TimeRules>, "Time")
};

class DateTimeField : public TypedFieldDef<DateTimeRules>
{
    Q_OBJECT
    OMBREL_FIELD_TYPE(DateTimeField, TypedFieldDef<DateTimeRules>, "DateTime")
};

class DurationField : public TypedFieldDef<DurationRules>
{
    Q_OBJECT
    OMBREL_FIELD_TYPE(DurationField, TypedFieldDef<DurationRules>, "Duration")
};

class NotifPrefField : public TypedFieldDef<NotifPrefRules>
{
    Q_OBJECT
    OMBREL_FIELD_TYPE(NotifPrefField, TypedFieldDef<NotifPrefRules>, "NotifPref")
};

class DateWrapper : public WrapperImpl<DateField>
{
    Q_OBJECT
    OMBREL_VALUE_WRAPPER(DateWrapper, DateField, QString)

public:
    // The head of the text read as "yyyy-MM-dd"; the invalid date when it does not parse.
    static QDate fromString(const QString &text) { return parseStorageDate(text); }
};

class TimeWrapper : public WrapperImpl<TimeField>
{
    Q_OBJECT
    OMBREL_VALUE_WRAPPER(TimeWrapper, TimeField, QString)
};

class DateTimeWrapper : public WrapperImpl<DateTimeField>
{
    Q_OBJECT
    OMBREL_VALUE_WRAPPER(DateTimeWrapper, DateTimeField, QString)
};

class DurationWrapper : public WrapperImpl<DurationField>
{
    Q_OBJECT
    OMBREL_VALUE_WRAPPER(DurationWrapper, DurationField, Ombrel::Duration)
};

class NotifPrefWrapper : public WrapperImpl<NotifPrefField>
{
    Q_OBJECT
    OMBREL_VALUE_WRAPPER(NotifPrefWrapper, NotifPrefField, Ombrel::NotificationPref)
};

} // namespace Ombrel
