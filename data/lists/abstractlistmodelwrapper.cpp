#include "data/lists/abstractlistmodelwrapper.h"

#include "data/lists/abstractmodeldata.h"

#include <QHash>
#include <QQmlEngine>

namespace Ombrel {

AbstractListModelWrapper::AbstractListModelWrapper(QObject *parent)
    : QObject(parent)
{
    QQmlEngine::setObjectOwnership(this, QQmlEngine::CppOwnership);
}

void AbstractListModelWrapper::clearAll()
{
    model()->clear();
}

QVector<LoadedRows::Restored> LoadedRows::restoration(const QVector<AbstractModeldata *> &listed) const
{
    // The listed rows of each loaded key, in row order: the load's rows of a key take them first
    // to last, since a key may be listed, and loaded, more than once.
    QHash<QString, QVector<AbstractModeldata *>> unclaimed;
    for (AbstractModeldata *row : listed) {
        if (!row->loadedGuid().isEmpty())
            unclaimed[row->loadedGuid()].append(row);
    }
    QVector<Restored> restored;
    bool missing = false;
    for (int i = 0; i < keys.size(); ++i) {
        if (keys.at(i).isEmpty())
            continue;
        QVector<AbstractModeldata *> &rows = unclaimed[keys.at(i)];
        if (!rows.isEmpty()) {
            restored.append({rows.takeFirst(), -1});
        } else {
            restored.append({nullptr, i});
            missing = true;
        }
    }
    if (!missing)
        return {};
    // What no loaded row claimed was saved since: it stays, after them, in its row order.
    for (AbstractModeldata *row : listed) {
        const auto rows = unclaimed.find(row->loadedGuid());
        if (rows != unclaimed.end() && !rows->isEmpty() && rows->first() == row)
            restored.append({rows->takeFirst(), -1});
    }
    return restored;
}

void AbstractListModelWrapper::clearLoaded()
{
    m_loaded = LoadedRows();
    model()->clear();
}

} // namespace Ombrel
