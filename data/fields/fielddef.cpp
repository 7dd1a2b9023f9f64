/*
 * Out-of-line parts of FieldDef: the constructor, and the base defaults for the reserved flag,
 * reserved text and type line.
 */
#include "data/fields/fielddef.h"

#include <QQmlEngine>

namespace Ombrel {

FieldDef::FieldDef(QString name, DataFlag::Type flag, QString desc, QString hint, TableDef *table)
    : QObject(table)
    , m_name(std::move(name))
    , m_desc(std::move(desc))
    , m_hint(std::move(hint))
    , m_flag(flag)
    , m_table(table)
{
    // The QML engine never deletes a column it is handed; its table parent, or whoever holds it,
    // owns it.
    QQmlEngine::setObjectOwnership(this, QQmlEngine::CppOwnership);
}

FieldDef::~FieldDef() = default;

bool FieldDef::reservedFlag()
{
    return false;
}

QString FieldDef::reservedText()
{
    return QString();
}

const QStringList &FieldDef::staticTypeLine()
{
    static const QStringList line;
    return line;
}

} // namespace Ombrel
