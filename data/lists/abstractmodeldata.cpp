#include "data/lists/abstractmodeldata.h"

#include "data/fields/numberfields.h"
#include "data/fields/textfields.h"
#include "data/schema/propertywalk.h"

#include <QDebug>
#include <QHash>
#include <QMetaProperty>
#include <QMetaType>
#include <QQmlEngine>
#include <QScopedValueRollback>
#include <QVariant>
#include <QVector>

#include <limits>

namespace Ombrel {

// The property walk reads the same properties of the same classes for every row of every list.
// What each property can hold is decided once per class from its declared type, so that a row's
// walk reads only the properties that can hold a column or a sub-list, and reads pointer
// properties without boxing them in a variant.
namespace ModeldataWalk {

enum class Kind : quint8 {
    Column,    // declared as a WrapperDef (or subclass) pointer
    SubList,   // declared as an AbstractListModelWrapper (or subclass) pointer
    AnyObject, // declared as a pointer to a common base (QObject*): decided per value
    Variant,   // a variant or a type the meta-type system converts: decided per value
};

struct Step
{
    int index;
    Kind kind;
};

struct Plan
{
    int propertyCount = -1;
    QVector<Step> steps;
};

int wrapperPointerType()
{
    static const int id = qMetaTypeId<WrapperDef *>();
    return id;
}

int subListPointerType()
{
    static const int id = qMetaTypeId<AbstractListModelWrapper *>();
    return id;
}

bool canHoldEither(const QMetaObject *pointee)
{
    return WrapperDef::staticMetaObject.inherits(pointee)
        || AbstractListModelWrapper::staticMetaObject.inherits(pointee);
}

Plan buildPlan(const QMetaObject *meta)
{
    Plan plan;
    plan.propertyCount = meta->propertyCount();
    for (int index = AbstractModeldata::staticMetaObject.propertyCount(); index < plan.propertyCount; ++index) {
        const QMetaProperty property = meta->property(index);
        if (!property.isReadable())
            continue;
        const int type = property.userType();
        if (type == QMetaType::UnknownType)
            continue;
        if (QMetaType::typeFlags(type) & QMetaType::PointerToQObject) {
            const QMetaObject *pointee = QMetaType::metaObjectForType(type);
            if (!pointee)
                plan.steps.append({index, Kind::AnyObject});
            else if (pointee->inherits(&WrapperDef::staticMetaObject))
                plan.steps.append({index, Kind::Column});
            else if (pointee->inherits(&AbstractListModelWrapper::staticMetaObject))
                plan.steps.append({index, Kind::SubList});
            else if (canHoldEither(pointee))
                plan.steps.append({index, Kind::AnyObject});
            // Any other class is unrelated to both: its objects are never columns or sub-lists.
            continue;
        }
        if (type == QMetaType::QVariant || QMetaType::hasRegisteredConverterFunction(type, wrapperPointerType())
            || QMetaType::hasRegisteredConverterFunction(type, subListPointerType()))
            plan.steps.append({index, Kind::Variant});
        // Texts, numbers, dates, lists, enumerations: never a column or a sub-list.
    }
    return plan;
}

// Copied out by value (shared data): loading a row builds child rows, whose classes may enter
// the cache and move its entries while the caller still walks.
QVector<Step> stepsFor(const QMetaObject *meta)
{
    static QHash<const QMetaObject *, Plan> plans;
    auto it = plans.find(meta);
    if (it == plans.end() || it->propertyCount != meta->propertyCount())
        it = plans.insert(meta, buildPlan(meta));
    return it->steps;
}

// Runs the property's READ accessor into a pointer, as QMetaProperty::read does, minus the
// variant.
QObject *readPointer(QObject *object, int index)
{
    QObject *value = nullptr;
    int status = -1;
    void *argv[] = {&value, nullptr, &status};
    QMetaObject::metacall(object, QMetaObject::ReadProperty, index, argv);
    return value;
}

template <typename T>
T *fromVariant(const QVariant &value, int pointerType)
{
    if (QMetaType::typeFlags(value.userType()) & QMetaType::PointerToQObject)
        return qobject_cast<T *>(*static_cast<QObject *const *>(value.constData()));
    if (value.userType() == pointerType)
        return qobject_cast<T *>(*static_cast<T *const *>(value.constData()));
    QVariant converted = value;
    if (!converted.convert(pointerType))
        return nullptr;
    return qobject_cast<T *>(*static_cast<T *const *>(converted.constData()));
}

} // namespace ModeldataWalk

// A creation this object sent: the ticket its answer comes back with, and the columns it carried
// (those edited when it was sent, in their JSON form).
struct PendingCreation
{
    int ticket;
    QJsonObject carried;
};

namespace {

// Tickets are unique across objects, so that an answer handed to the wrong object never applies.
int takeCreationTicket()
{
    static int next = 0;
    next = next == std::numeric_limits<int>::max() ? 1 : next + 1;
    return next;
}

} // namespace

AbstractModeldata::AbstractModeldata(QObject *parent)
    : QObject(parent)
{
    QQmlEngine::setObjectOwnership(this, QQmlEngine::CppOwnership);
}

AbstractModeldata::~AbstractModeldata() = default;

bool AbstractModeldata::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == WrapperDef::typingEndedEvent())
        Q_EMIT changed();
    // Never kept from the column: its other filters hear it too.
    return QObject::eventFilter(watched, event);
}

QList<WrapperDef *> AbstractModeldata::wrappersList() const
{
    return collectPropertyObjects<WrapperDef>(this, AbstractModeldata::staticMetaObject);
}

QList<AbstractListModelWrapper *> AbstractModeldata::subWrappersList() const
{
    return collectPropertyObjects<AbstractListModelWrapper>(this, AbstractModeldata::staticMetaObject);
}

template <typename OnColumn, typename OnSubList>
void AbstractModeldata::forEachWrapper(OnColumn &&onColumn, OnSubList &&onSubList) const
{
    using namespace ModeldataWalk;
    // Reading a property runs its accessor, which moc declares on the non-const object.
    QObject *self = const_cast<AbstractModeldata *>(this);
    const QMetaObject *meta = metaObject();
    const QVector<Step> steps = stepsFor(meta);
    for (const Step &step : steps) {
        switch (step.kind) {
        case Kind::Column:
            if (QObject *value = readPointer(self, step.index))
                onColumn(static_cast<WrapperDef *>(value));
            break;
        case Kind::SubList:
            if (QObject *value = readPointer(self, step.index))
                onSubList(static_cast<AbstractListModelWrapper *>(value));
            break;
        case Kind::AnyObject: {
            QObject *value = readPointer(self, step.index);
            if (WrapperDef *column = qobject_cast<WrapperDef *>(value))
                onColumn(column);
            else if (AbstractListModelWrapper *subList = qobject_cast<AbstractListModelWrapper *>(value))
                onSubList(subList);
            break;
        }
        case Kind::Variant: {
            const QVariant value = meta->property(step.index).read(self);
            if (WrapperDef *column = fromVariant<WrapperDef>(value, wrapperPointerType()))
                onColumn(column);
            else if (AbstractListModelWrapper *subList =
                         fromVariant<AbstractListModelWrapper>(value, subListPointerType()))
                onSubList(subList);
            break;
        }
        }
    }
}

void AbstractModeldata::clearMarks()
{
    if (m_sel)
        emitSelChanged(false);
    if (m_del) {
        m_del = false;
        Q_EMIT delChanged(false);
    }
}

const QString &AbstractModeldata::loadedGuid() const
{
    const StringWrapper *key = keyColumn();
    return key ? key->oldValue() : getGuid();
}

bool AbstractModeldata::isAnotherRecord(const QJsonObject &json) const
{
    const StringWrapper *key = keyColumn();
    if (!key)
        return false;
    const auto member = json.constFind(key->fieldName());
    // A row without its key is a part of whatever record the object shows.
    if (member == json.constEnd())
        return false;
    const QString incoming = StringWrapper::Rules::read(member.value());
    if (!key->oldValue().isEmpty())
        return incoming != key->oldValue();
    // Never saved: what was typed belongs to the new record, and only the reply to its creation
    // (applyCreationReply) or a row of the key set in place may keep it.
    return !m_sameRecord && !incoming.isEmpty() && incoming != key->newValue() && holdsEdits();
}

bool AbstractModeldata::holdsEdits() const
{
    bool edited = false;
    forEachWrapper([&edited](WrapperDef *column) { edited = edited || column->hasChanged(); },
                   [](AbstractListModelWrapper *) {});
    return edited;
}

void AbstractModeldata::clear()
{
    clearMarks();
    // A new record, or the next one loaded: the answer to what was sent is no longer this form's.
    m_creation.reset();
    // Nothing is loaded any more: resetting the lists afterwards brings no earlier row back.
    forEachWrapper([](WrapperDef *column) { column->clear(); },
                   [](AbstractListModelWrapper *subList) { subList->clearLoaded(); });
}

void AbstractModeldata::reset()
{
    clearMarks();
    forEachWrapper([](WrapperDef *column) { column->reset(); },
                   [](AbstractListModelWrapper *subList) { subList->resetAll(); });
}

void AbstractModeldata::updateFromJson(const QJsonObject &json, bool full)
{
    // A load of its own, even when a listener makes it in the middle of the answer to the row's
    // creation: the row it loads is no part of that record.
    load(json, full, false);
}

void AbstractModeldata::load(const QJsonObject &json, bool full, bool sameRecord)
{
    // Still the change form: a column the row does not name stays never loaded.
    const QScopedValueRollback<bool> sameRecordRollback(m_sameRecord, sameRecord);
    if (!full && isAnotherRecord(json)) {
        const bool keyed = !getGuid().isEmpty();
        clear();
        // Taking the key away told the switch of record: the key loaded next names the record
        // the object now holds.
        m_sameRecord = m_sameRecord || keyed;
    }
    // Only the JSON value true marks a row: "true", 1 or null do not.
    const bool marked = json.value(deleteMarkField().name()).toBool(false);
    if (marked != m_del) {
        m_del = marked;
        Q_EMIT delChanged(m_del);
    }
    const auto absent = json.constEnd();
    forEachWrapper(
        [&json, full, absent](WrapperDef *column) {
            // One look-up per column. A member present with null is present: it loads as the
            // type's absent value.
            const auto member = json.constFind(column->fieldName());
            if (member != absent)
                column->updateValue(member.value());
            else if (full)
                column->updateAbsent();
        },
        [&json](AbstractListModelWrapper *subList) { subList->readJson(json); });
    // The object holds a record the server knows (another one opened, or a copy loaded in full):
    // a creation sent earlier answers for a record it no longer shows.
    if (m_creation && (full || !loadedGuid().isEmpty()))
        m_creation.reset();
}

int AbstractModeldata::markCreation()
{
    if (!loadedGuid().isEmpty()) {
        m_creation.reset();
        return 0;
    }
    QJsonObject carried;
    forEachWrapper(
        [&carried](WrapperDef *column) {
            if (column->hasChanged())
                carried.insert(column->fieldName(), column->toJson());
        },
        [](AbstractListModelWrapper *) {});
    m_creation.reset(new PendingCreation{takeCreationTicket(), carried});
    return m_creation->ticket;
}

bool AbstractModeldata::applyCreationReply(const QJsonObject &json, int ticket)
{
    const StringWrapper *key = keyColumn();
    if (!m_creation || m_creation->ticket != ticket) {
        qInfo().noquote() << QStringLiteral(">>> [DB]") << metaObject()->className()
                          << QStringLiteral("left a creation's answer aside, the form has moved on: ticket") << ticket
                          << QStringLiteral("key") << (key ? json.value(key->fieldName()).toVariant().toString() : QString());
        return false;
    }
    // An answer that keys nothing (a refusal, an error) created nothing: the form stays as it was
    // sent, sub-lists included, and its creation pending, so that the retry carries everything.
    if (key && StringWrapper::Rules::read(json.value(key->fieldName())).isEmpty()) {
        qInfo().noquote() << QStringLiteral(">>> [DB]") << metaObject()->className()
                          << QStringLiteral("left a creation's answer without a key aside, the creation is still "
                                            "pending: ticket")
                          << ticket;
        return false;
    }
    const std::unique_ptr<PendingCreation> creation = std::move(m_creation);
    load(json, false, true);
    // A class that keeps its key by hand may still be left without one: a new record, whose next
    // save must carry everything. A listener of the load may have opened another record or started
    // a new one meanwhile: what the creation carried is not theirs.
    if (loadedGuid().isEmpty()
        || (key && loadedGuid() != StringWrapper::Rules::read(json.value(key->fieldName()))))
        return true;
    const QJsonObject &carried = creation->carried;
    forEachWrapper(
        [&json, &carried](WrapperDef *column) {
            if (json.contains(column->fieldName()))
                return;
            const auto sent = carried.constFind(column->fieldName());
            if (sent != carried.constEnd())
                column->updateSent(sent.value());
        },
        [](AbstractListModelWrapper *) {});
    return true;
}

void AbstractModeldata::loadNewRow(const QJsonObject &json)
{
    load(json, false, true);
}

QJsonObject AbstractModeldata::toJson(bool full) const
{
    QJsonObject json;
    forEachWrapper(
        [&json, full](WrapperDef *column) {
            if (full || column->fieldFlag() == DataFlag::PR_KEY || column->hasChanged())
                json.insert(column->fieldName(), column->toJson());
        },
        [&json, full](AbstractListModelWrapper *subList) { subList->writeJson(json, full); });
    if (m_del)
        json.insert(deleteMarkField().name(), true);
    return json;
}

QString AbstractModeldata::getGenericDisplay() const
{
    return getGuid();
}

bool AbstractModeldata::set_del(bool del)
{
    if (del == m_del)
        return false;
    m_del = del;
    Q_EMIT delChanged(m_del);
    return true;
}

bool AbstractModeldata::set_sel(bool sel)
{
    if (sel == m_sel)
        return false;
    emitSelChanged(sel);
    return true;
}

// A selection change is also a change of the row. changed() is emitted after selChanged() rather
// than through a connection made at construction, which would run before every listener that
// connected later: each listener sees selChanged() first, then changed().
void AbstractModeldata::emitSelChanged(bool sel)
{
    m_sel = sel;
    Q_EMIT selChanged(m_sel);
    Q_EMIT changed();
}

} // namespace Ombrel
