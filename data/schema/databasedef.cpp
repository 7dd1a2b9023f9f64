#include "data/schema/databasedef.h"

#if OMBREL_SCHEMA_HAS_COLUMN_TYPES

#include <QQmlEngine>

namespace Ombrel {

DatabaseDef::DatabaseDef()
{
    QQmlEngine::setObjectOwnership(this, QQmlEngine::CppOwnership);
}

DatabaseDef::~DatabaseDef() = default;

DatabaseDef *DatabaseDef::instance()
{
    static DatabaseDef schema;
    return &schema;
}

} // namespace Ombrel

#include "moc_databasedef.cpp"

#endif
