#include "data/lists/abstractlistmodelwrapper.h"

#include "data/lists/abstractmodeldata.h"

#include <QHash>
#include <QModelIndex>
#include <QQmlEngine>
#include <QScopedValueRollback>
#include <QSet>

#include <limits>

namespace Ombrel {

namespace {

// Tags tell the rows of one load from those of every other load of any list; 0 is no tag. They
// come round again after four thousand million rows loaded, long after any row of the first loads
// is gone.
quint32 nextLoadTag = 1;

quint32 takeLoadTags(int count)
{
    if (quint32(count) >= std::numeric_limits<quint32>::max() - nextLoadTag)
        nextLoadTag = 1;
    const quint32 first = nextLoadTag;
    nextLoadTag += quint32(count);
    return first;
}

} // namespace

AbstractListModelWrapper::AbstractListModelWrapper(QObject *parent)
    : QObject(parent)
{
    QQmlEngine::setObjectOwnership(this, QQmlEngine::CppOwnership);
}

void AbstractListModelWrapper::clearAll()
{
    model()->clear();
}

void LoadedRows::remember(const QJsonArray &read, const QVector<AbstractModeldata *> &built)
{
    rows = read;
    firstTag = takeLoadTags(built.size());
    keys.clear();
    keys.reserve(built.size());
    for (int i = 0; i < built.size(); ++i) {
        tag(built.at(i), i);
        keys.append(built.at(i)->loadedGuid());
    }
}

void LoadedRows::tag(AbstractModeldata *row, int index) const
{
    row->m_loadTag = firstTag + quint32(index);
}

int LoadedRows::elementOf(const AbstractModeldata *row) const
{
    const quint32 index = row->m_loadTag - firstTag;
    if (row->m_loadTag == 0 || index >= quint32(keys.size()))
        return -1;
    return keys.at(int(index)) == row->loadedGuid() ? int(index) : -1;
}

QVector<LoadedRows::Restored> LoadedRows::restoration(const QVector<AbstractModeldata *> &listed) const
{
    // Each listed saved row goes back to the element it was built from. A row listed twice, and
    // one whose loaded key the load did not give, are rows of their own.
    QVector<AbstractModeldata *> builtFrom(keys.size(), nullptr);
    QVector<AbstractModeldata *> others;
    for (AbstractModeldata *row : listed) {
        if (row->loadedGuid().isEmpty())
            continue;
        const int element = elementOf(row);
        if (element >= 0 && !builtFrom.at(element))
            builtFrom[element] = row;
        else
            others.append(row);
    }
    // A row keyed since may stand in the place of a missing element of its key (a copy of it, set
    // in the list); the first one in row order takes the first such element.
    QHash<QString, QVector<int>> keyedSince;
    for (int i = 0; i < others.size(); ++i) {
        if (elementOf(others.at(i)) < 0)
            keyedSince[others.at(i)->loadedGuid()].append(i);
    }
    QVector<bool> placed(others.size(), false);
    QVector<Restored> restored;
    bool missing = false;
    for (int i = 0; i < keys.size(); ++i) {
        if (keys.at(i).isEmpty())
            continue;
        AbstractModeldata *row = builtFrom.at(i);
        if (!row) {
            const auto standIns = keyedSince.find(keys.at(i));
            if (standIns != keyedSince.end() && !standIns->isEmpty()) {
                const int other = standIns->takeFirst();
                placed[other] = true;
                row = others.at(other);
            }
        }
        if (row) {
            restored.append({row, -1, false});
        } else {
            restored.append({nullptr, i, false});
            missing = true;
        }
    }
    // Rows kept since the load come back unless listed, or a listed row of their key took their
    // place.
    QVector<AbstractModeldata *> takenOut;
    if (!savedSince.isEmpty()) {
        QSet<QString> listedKeys;
        for (const AbstractModeldata *row : listed)
            listedKeys.insert(row->loadedGuid());
        for (const QPointer<AbstractModeldata> &row : savedSince) {
            if (row && !row->loadedGuid().isEmpty() && !listedKeys.contains(row->loadedGuid()))
                takenOut.append(row);
        }
    }
    if (!missing && takenOut.isEmpty())
        return {};
    for (int i = 0; i < others.size(); ++i) {
        if (!placed.at(i))
            restored.append({others.at(i), -1, false});
    }
    for (AbstractModeldata *row : qAsConst(takenOut))
        restored.append({row, -1, true});
    return restored;
}

void AbstractListModelWrapper::watchLeavingRows()
{
    QAbstractItemModel *rows = model();
    connect(rows, &QAbstractItemModel::rowsAboutToBeRemoved, this,
            [this](const QModelIndex &, int first, int last) { noteLeavingRows(first, last); });
    connect(rows, &QAbstractItemModel::modelAboutToBeReset, this, [this] { noteLeavingRows(0, model()->length() - 1); });
    connect(rows, &QAbstractItemModel::rowsRemoved, this, &AbstractListModelWrapper::keepRowsTakenOut);
    connect(rows, &QAbstractItemModel::modelReset, this, &AbstractListModelWrapper::keepRowsTakenOut);
}

void AbstractListModelWrapper::noteLeavingRows(int first, int last)
{
    if (m_settingRows)
        return;
    ObjectListModelBase *rows = model();
    for (int i = first; i <= last; ++i) {
        auto *row = static_cast<AbstractModeldata *>(rows->at(i));
        if (row && !row->loadedGuid().isEmpty() && m_loaded.elementOf(row) < 0 && row->parent() != this)
            m_leaving.append(row);
    }
}

void AbstractListModelWrapper::keepRowsTakenOut()
{
    if (m_leaving.isEmpty())
        return;
    ObjectListModelBase *rows = model();
    QSet<const QObject *> listed;
    QSet<QString> listedKeys;
    for (int i = 0; i < rows->length(); ++i) {
        const auto *row = static_cast<const AbstractModeldata *>(rows->at(i));
        listed.insert(row);
        listedKeys.insert(row->loadedGuid());
    }
    for (const QPointer<AbstractModeldata> &row : qAsConst(m_leaving)) {
        // Still listed (the list set again in another order), or replaced by a row of its key.
        if (!row || listed.contains(row) || listedKeys.contains(row->loadedGuid()))
            continue;
        if (row->parent() == rows) {
            // The model would delete it once out of the list.
            row->setParent(this);
        } else if (m_loaded.savedSince.contains(row)) {
            continue;
        }
        m_loaded.savedSince.append(row);
    }
    m_leaving.clear();
}

void AbstractListModelWrapper::rememberLoad(const QJsonArray &rows)
{
    releaseSavedSince();
    ObjectListModelBase *list = model();
    QVector<AbstractModeldata *> built;
    built.reserve(list->length());
    for (int i = 0; i < list->length(); ++i)
        built.append(static_cast<AbstractModeldata *>(list->at(i)));
    m_loaded.remember(rows, built);
}

void AbstractListModelWrapper::releaseSavedSince()
{
    for (const QPointer<AbstractModeldata> &row : qAsConst(m_loaded.savedSince)) {
        if (row && row->parent() == this)
            row->deleteLater();
    }
    m_loaded.savedSince.clear();
}

void AbstractListModelWrapper::clearLoaded()
{
    const QScopedValueRollback<bool> setting(m_settingRows, true);
    model()->clear();
    releaseSavedSince();
    m_loaded = LoadedRows();
}

} // namespace Ombrel
