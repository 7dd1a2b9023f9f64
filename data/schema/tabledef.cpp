#include "data/schema/tabledef.h"

#include <QQmlEngine>

namespace Ombrel {

TableDef::TableDef(QString name, QString desc, bool shared, QObject *parent)
    : QObject(parent)
    , m_name(std::move(name))
    , m_desc(std::move(desc))
    , m_shared(shared)
{
    QQmlEngine::setObjectOwnership(this, QQmlEngine::CppOwnership);
}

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

} // namespace Ombrel
