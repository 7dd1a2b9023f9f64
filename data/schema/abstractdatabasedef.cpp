/*
 * Lists a schema's tables by walking the properties a subclass adds beyond this base, keeping
 * those that hold a TableDef.
 */
#include "data/schema/abstractdatabasedef.h"

#include "data/schema/propertywalk.h"

namespace Ombrel {

AbstractDatabaseDef::AbstractDatabaseDef(QObject *parent) : QObject(parent) {}

AbstractDatabaseDef::~AbstractDatabaseDef() = default;

QList<TableDef *> AbstractDatabaseDef::tables() const
{
    return collectPropertyObjects<TableDef>(this, AbstractDatabaseDef::staticMetaObject);
}

} // namespace Ombrel
