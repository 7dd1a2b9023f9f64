/*
 * Records signal emissions by connecting each watched signal to a virtual slot index placed after
 * the recorder's own methods, then answering calls to those indices in qt_metacall. Each call
 * appends the slot's prefixed name to `m_names` and the call's arguments, as QVariants, to
 * `m_arguments`. The two lists stay parallel: entry i of each belongs to the same emission.
 */
#include "signalrecorder.h"

SignalRecorder::SignalRecorder(QObject *parent)
    : QObject(parent)
{
}

void SignalRecorder::watch(QObject *object, const QString &prefix)
{
    const QMetaObject *meta = object->metaObject();
    for (int i = 0; i < meta->methodCount(); ++i) {
        const QMetaMethod method = meta->method(i);
        // A signal with default arguments has clones that fire with it; record it once.
        if (method.methodType() != QMetaMethod::Signal || (method.attributes() & QMetaMethod::Cloned))
            continue;
        const QByteArray name = method.name();
        // QObject's own signals are left out, so deleting or renaming a watched object does not
        // enter the recorded sequence.
        if (name == "destroyed" || name == "objectNameChanged")
            continue;
        connectSignal(object, method, prefix);
    }
}

void SignalRecorder::watch(QObject *object, const char *signalName, const QString &prefix)
{
    const QMetaObject *meta = object->metaObject();
    for (int i = 0; i < meta->methodCount(); ++i) {
        const QMetaMethod method = meta->method(i);
        // Only the first signal with this name is connected; a later overload of the same name is
        // never watched.
        if (method.methodType() == QMetaMethod::Signal && method.name() == signalName) {
            connectSignal(object, method, prefix);
            return;
        }
    }
    // A misspelled name aborts the test, rather than passing as a signal that was simply never
    // emitted.
    qFatal("SignalRecorder: no signal %s", signalName);
}

void SignalRecorder::clear()
{
    m_names.clear();
    m_arguments.clear();
}

void SignalRecorder::connectSignal(QObject *object, const QMetaMethod &method, const QString &prefix)
{
    // The target index is methodCount() plus the position in `m_slots`. For example, with 5
    // methods the second watched signal goes to index 6 and reaches qt_metacall as id 1.
    const int slotIndex = m_slots.size();
    m_slots.append({prefix + QString::fromLatin1(method.name()), method});
    // Our own qt_metacall receives the call: one virtual slot index per watched signal.
    QMetaObject::connect(object, method.methodIndex(), this, metaObject()->methodCount() + slotIndex, Qt::DirectConnection);
}

int SignalRecorder::qt_metacall(QMetaObject::Call call, int id, void **arguments)
{
    // The base call handles QObject's own methods and returns the remaining id, which is the index
    // into `m_slots`.
    id = QObject::qt_metacall(call, id, arguments);
    if (id < 0 || call != QMetaObject::InvokeMetaMethod)
        return id;
    if (id < m_slots.size()) {
        const Slot &slot = m_slots.at(id);
        QVariantList values;
        for (int i = 0; i < slot.method.parameterCount(); ++i)
            values.append(QVariant(slot.method.parameterType(i), arguments[i + 1]));
        m_names.append(slot.name);
        m_arguments.append(values);
    }
    // -1 tells the meta-object system that the call was consumed.
    return -1;
}
