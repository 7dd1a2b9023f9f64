#pragma once
// Records the signals of one or more objects in emission order, as "signalName" or
// "signalName(arg, ...)" texts, so tests can assert whole sequences rather than counts.

#include <QMetaMethod>
#include <QObject>
#include <QStringList>
#include <QVariantList>

class SignalRecorder : public QObject
{
public:
    explicit SignalRecorder(QObject *parent = nullptr);

    // Watches every signal of `object` (prefix is put before the signal name, e.g. "a.").
    void watch(QObject *object, const QString &prefix = QString());
    // Watches one signal, given by its name.
    void watch(QObject *object, const char *signalName, const QString &prefix = QString());

    const QStringList &names() const { return m_names; }
    const QList<QVariantList> &arguments() const { return m_arguments; }
    void clear();

    int qt_metacall(QMetaObject::Call call, int id, void **arguments) override;

private:
    struct Slot {
        QString name;
        QMetaMethod method;
    };
    void connectSignal(QObject *object, const QMetaMethod &method, const QString &prefix);

    QList<Slot> m_slots;
    QStringList m_names;
    QList<QVariantList> m_arguments;
};
