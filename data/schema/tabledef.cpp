#include "data/schema/tabledef.h"

#include "data/fields/fielddef.h"
#include "data/schema/propertywalk.h"

#include <QQmlEngine>

#include <utility>

namespace Ombrel {

TableDef::TableDef(QString name, QString desc, bool shared, QObject *parent)
    : QObject(parent)
    , m_name(std::move(name))
    , m_desc(std::move(desc))
    , m_shared(shared)
{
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
