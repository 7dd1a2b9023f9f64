#pragma once
// The time-of-day criterion, beside the others of proxycriteria.h and written the same way:
//
//     OMBREL_PROXY_TIME_CRITERION(timeBegin, setTimeBegin)   // "hh:mm"
//
// A time as text in QML ("hh:mm", the head of a longer text; empty for no time), held as a QTime
// and compared to the minute; plain WRITE, signal without argument, connected to the proxy's full
// invalidate().

#include "proxies/proxycriteria.h"

#include <QTime>

#define OMBREL_PROXY_TIME_CRITERION(name, Setter) \
    Q_PROPERTY(QString name READ name WRITE Setter NOTIFY name##Changed FINAL) \
public: \
    QString name() const { return ::Ombrel::formatStorageTime(m_##name); } \
    void Setter(const QString &text) \
    { \
        if (::Ombrel::assignCriterion(m_##name, ::Ombrel::parseStorageTime(text))) \
            Q_EMIT name##Changed(); \
    } \
Q_SIGNALS: \
    void name##Changed(); \
\
protected: \
    QTime m_##name; \
\
private: \
    OMBREL_PROXY_HOOK_(name) \
\
public:
