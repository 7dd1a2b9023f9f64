#include "data/schema/tabledef.h"

#include "data/fields/fielddef.h"
#include "data/schema/propertywalk.h"

#include <QMetaType>
#include <QQmlEngine>

#include <utility>

namespace Ombrel {

namespace TableDefMetaTypes {

// The property `modules` is read through the meta-object (and by QML), which needs the flag set
// known under its own name; QML reads it as a number through the converter.
void registerOnce()
{
    static const bool registered = [] {
        qRegisterMetaType<ModuleFlags>("ModuleFlags");
        QMetaType::registerConverter<ModuleFlags, int>([](ModuleFlags flags) { return int(flags); });
        return true;
    }();
    Q_UNUSED(registered)
}

} // namespace TableDefMetaTypes

TableDef::TableDef(QString name, QString desc, bool shared, QObject *parent)
    : QObject(parent)
    , m_name(std::move(name))
    , m_desc(std::move(desc))
    , m_shared(shared)
{
    TableDefMetaTypes::registerOnce();
    QQmlEngine::setObjectOwnership(this, QQmlEngine::CppOwnership);
}

TableDef::~TableDef() = default;

int TableDef::eventFlags() const
{
    return EventFlag::NONE;
}

ModuleFlags TableDef::modules() const
{
    return ModuleFlag::NONE;
}

const FieldDef *TableDef::pkey() const
{
    return nullptr;
}

FieldDef *TableDef::pkey()
{
    return nullptr;
}

QList<FieldDef *> TableDef::fields() const
{
    return collectPropertyObjects<FieldDef>(this, TableDef::staticMetaObject);
}

QVector<FieldDef *> TableDef::allFields() const
{
    return collectPropertyObjects<FieldDef, QVector<FieldDef *>>(this, TableDef::staticMetaObject, false);
}

} // namespace Ombrel

// The properties' meta-type registrations need the complete FieldDef, which the header cannot
// include (FieldDef's own header includes this one).
#include "moc_tabledef.cpp"
