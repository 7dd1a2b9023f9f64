#include "data/schema/databasedef.h"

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

// Compiled here rather than in the one unit that gathers every other moc output.
#include "moc_databasedef.cpp"
