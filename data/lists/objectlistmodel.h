#pragma once
// The list model behind every list of QObject items shown to QML. One role, "modelData", whose
// value is the item itself, so that views bind to the item's own properties. QML and the rest of
// the library see every instance through the non-template base, which carries the one
// meta-object; the template carries the rows, the optional key index and the change triggers.
//
// Both classes stand at global scope: QML knows the base as "ObjectListModel" whatever the item
// type, and lists are published everywhere as ObjectListModelBase*.

#include "data/lists/pendingrowdeletions.h"
#include "data/lists/pointertable.h"
#include "data/lists/rowindex.h"

#include <QAbstractListModel>
#include <QChildEvent>
#include <QCoreApplication>
#include <QEvent>
#include <QHash>
#include <QPointer>
#include <QString>
#include <QVector>

#include <algorithm>
#include <functional>

class ObjectListModelBase : public QAbstractListModel
{
    Q_OBJECT
    Q_PROPERTY(int length READ length NOTIFY lengthChanged)

public:
    // The one role of every list: Qt's first user role.
    static constexpr int ModelDataRole = Qt::UserRole;

    explicit ObjectListModelBase(QObject *parent = nullptr);

    int length() const { return rowCount(QModelIndex()); }

    Q_INVOKABLE virtual QObject *at(int idx) const = 0;
    Q_INVOKABLE virtual QObject *find(const QString &uid) const = 0;
    Q_INVOKABLE virtual void clear() = 0;

public slots:
    virtual void onTriggerActivated() = 0;

signals:
    void lengthChanged();
    void changed();
};

// T: a QObject class with its own meta-object. Deliberately no Q_OBJECT here: every instance
// answers with the base's meta-object, so QML sees a single list type.
template<typename T>
class ObjectListModel : public ObjectListModelBase
{
public:
    // Pointers to members of a base class of T (a signal or a virtual key getter declared by a
    // common base) convert implicitly to these.
    using KeyGetter = const QString &(T::*)() const;
    using TriggerSignal = void (T::*)();

    explicit ObjectListModel(QObject *parent = nullptr, KeyGetter keyGetter = nullptr)
        : ObjectListModelBase(parent)
        , m_keyGetter(keyGetter)
    {
    }
    ~ObjectListModel() override = default;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override
    {
        return parent.isValid() ? 0 : m_items.size();
    }

    QVariant data(const QModelIndex &index, int role) const override
    {
        T *item = nullptr;
        // The column is not looked at: one column only, and views may ask with any.
        if (role == ModelDataRole && index.row() >= 0 && index.row() < m_items.size())
            item = m_items.at(index.row());
        // Always a valid QVariant of T*, null for foreign roles: QML then reads null.
        return QVariant::fromValue(item);
    }

    QHash<int, QByteArray> roleNames() const override
    {
        return {{ModelDataRole, QByteArrayLiteral("modelData")}};
    }

    QObject *at(int idx) const override
    {
        return (idx >= 0 && idx < m_items.size()) ? m_items.at(idx) : nullptr;
    }

    QObject *find(const QString &uid) const override
    {
        if (m_keyIndex.isEmpty())
            return nullptr;
        return m_keyIndex.value(uid, nullptr);
    }

    void clear() override
    {
        if (m_items.isEmpty())
            return;
        clearItems();
    }

    // For connections made by others: the item is the sender.
    void onTriggerActivated() override
    {
        reportRowOf(qobject_cast<T *>(sender()));
    }

    // Owners add their trigger signals right after construction, before any item enters.
    void addTriggerSignal(TriggerSignal signal) { m_triggerSignals.append(signal); }

    const QVector<T *> &items() const { return m_items; }
    const QVector<TriggerSignal> &triggerSignals() const { return m_triggerSignals; }
    KeyGetter keyGetter() const { return m_keyGetter; }
    const QHash<QString, T *> &keyIndex() const { return m_keyIndex; }

    void setItems(const QVector<T *> &items)
    {
        // Shares the caller's storage; keeps the new list whole even if it is this model's own.
        const QVector<T *> incoming = items;
        beginResetModel();
        Ombrel::PointerCounts staying = ownedAmong(incoming);
        // A re-sort or a reload that reuses its objects finds most keys in place: the index is
        // then rewritten where it stands instead of being freed and built again.
        const bool rewriteIndex = m_keyGetter && !m_keyIndex.isEmpty() && 2 * staying.size() >= incoming.size();
        QVector<T *> previous;
        previous.swap(m_items);
        if (!incoming.isEmpty())
            m_items.reserve(incoming.size());
        // Freed only once the large blocks are taken: the new entries then reuse its nodes' memory
        // instead of the allocator merging them all to serve those blocks.
        QHash<QString, T *> formerIndex;
        if (rewriteIndex) {
            startIndexRewrite(incoming.size());
        } else {
            formerIndex.swap(m_keyIndex);
            m_indexRefs.clear(m_keyGetter ? incoming.size() : 0);
            if (m_keyGetter && !incoming.isEmpty())
                m_keyIndex.reserve(incoming.size());
        }
        releaseRows(previous, &staying);
        formerIndex = QHash<QString, T *>();
        for (T *item : incoming) {
            if (!item)
                continue;
            m_items.append(item);
            enter(item, !alreadyConnected(item, staying));
        }
        if (rewriteIndex)
            dropStaleIndexEntries(previous);
        m_rowsIndexed = false;
        endResetModel();
        emit lengthChanged();
    }

    void append(T *item)
    {
        if (!item)
            return;
        const int row = m_items.size();
        beginInsertRows(QModelIndex(), row, row);
        m_items.append(item);
        if (m_rowsIndexed)
            m_rows.append(item);
        enter(item);
        endInsertRows();
        emit lengthChanged();
    }

    void remove(T *item)
    {
        if (!item)
            return;
        indexRows();
        const int row = m_rows.takeFirst(item);
        if (row < 0)
            return;
        beginRemoveRows(QModelIndex(), row, row);
        if (m_keyGetter)
            dropIndexEntry((item->*m_keyGetter)());
        m_items.remove(row);
        const bool stillListed = m_rows.contains(item);
        if (m_rows.wantsRebuild())
            m_rowsIndexed = false;
        if (!stillListed) {
            // Its key may have changed while listed; entries under an older key must not
            // outlive it.
            dropAllIndexEntriesOf(item);
            if (item->parent() == this) {
                m_released.release(item);
                m_released.post();
            }
        }
        endRemoveRows();
        emit lengthChanged();
    }

    // Within its scope, the owned rows that leave the list by several operations wait for one
    // deferred deletion, posted when the scope ends, instead of one per operation.
    class ReleaseScope
    {
    public:
        explicit ReleaseScope(ObjectListModel *model)
            : m_model(model)
        {
            model->m_released.hold();
        }
        ~ReleaseScope()
        {
            if (m_model)
                static_cast<ObjectListModel *>(m_model.data())->m_released.unhold();
        }
        ReleaseScope(const ReleaseScope &) = delete;
        ReleaseScope &operator=(const ReleaseScope &) = delete;

    private:
        QPointer<ObjectListModelBase> m_model;
    };

    // Owned rows that left the list and wait for the event loop to be deleted.
    int pendingDeletionCount() const { return m_released.count(); }
    bool isPendingDeletion(const T *item) const { return m_released.isPending(item); }

protected:
    void connectTriggers(T *item)
    {
        if (!item)
            return;
        // The item is handed over by the connection rather than found again through sender():
        // sender() walks every connection made to the model, one per listed item, which made a
        // trigger some forty times slower on a list of 100,000 rows.
        for (const TriggerSignal signal : qAsConst(m_triggerSignals))
            QObject::connect(item, signal, this, [this, item] { reportRowOf(item); });
    }

    void clearItems()
    {
        beginResetModel();
        resetIndex();
        m_rows.clear();
        m_rowsIndexed = true;
        QVector<T *> previous;
        previous.swap(m_items);
        releaseRows(previous);
        endResetModel();
        emit lengthChanged();
    }

    // A released row that its owner deletes, or that another parent takes, before the event loop
    // runs is no longer the model's to delete.
    void childEvent(QChildEvent *event) override
    {
        if (event->removed())
            m_released.cancel(event->child());
        ObjectListModelBase::childEvent(event);
    }

private:
    // Every row holding the item, as one change from its first row to its last: an item listed
    // twice shows its change in both places, and a sorted proxy places those rows again together
    // (announced one at a time, the first would be placed among rows not placed again yet). Rows
    // between them are announced too, unchanged, which costs a proxy their tests only. Nothing is
    // called out while the rows are walked, so a listener may change the list.
    void reportRowOf(T *item)
    {
        if (!item)
            return;
        indexRows();
        int first = -1;
        int last = -1;
        m_rows.forEachRow(item, [&first, &last](int row) {
            if (first < 0)
                first = row;
            last = row;
        });
        if (first < 0)
            return;
        // Role 0 on purpose: the sort and filter proxies watch the display role.
        emit dataChanged(index(first, 0), index(last, 0), {Qt::DisplayRole});
    }

    // The row index is built when first needed after setItems, which then costs nothing more.
    void indexRows()
    {
        if (m_rowsIndexed)
            return;
        m_rows.rebuild(m_items);
        m_rowsIndexed = true;
    }

    // Triggers, index entry and ownership of one item that has just become a row.
    void enter(T *item, bool connect = true)
    {
        if (connect)
            connectTriggers(item);
        if (m_keyGetter)
            writeIndexEntry((item->*m_keyGetter)(), item);
        if (!item->parent()) {
            item->setParent(this);
        } else if (item->parent() == this) {
            // An owned item that comes back after leaving the list (or within one setItems) still
            // has its deletion pending; a listed item must never be deleted.
            m_released.cancel(item);
        }
    }

    // Owned rows of `rows` are deleted later, when control is back in the event loop. Those of
    // `staying` are listed again at once and are not released (their count becomes 2: they were
    // rows); one that comes back later, before the event loop runs, is spared by enter().
    void releaseRows(const QVector<T *> &rows, Ombrel::PointerCounts *staying = nullptr)
    {
        for (T *item : rows) {
            if (item->parent() != this)
                continue;
            if (int *handedBack = staying ? staying->find(item) : nullptr)
                *handedBack = 2;
            else
                m_released.release(item);
        }
        m_released.post();
    }

    // An item that setItems hands back while the model owns it entered this model before and
    // kept that entry's trigger connections: a row, or an owned row waiting for deletion. It is
    // not connected again, so that re-sorting a list of owned rows never piles up connections.
    // An item adopted earlier in the same setItems (listed twice) is new and is connected again.
    bool alreadyConnected(T *item, const Ombrel::PointerCounts &staying) const
    {
        const int handedBack = staying.value(item);
        return handedBack == 2 || (handedBack == 1 && m_released.isPending(item));
    }

    // The items of a new list that the model owns already (a re-sort, or a reload that reuses its
    // objects), each with a count of 1.
    Ombrel::PointerCounts ownedAmong(const QVector<T *> &items) const
    {
        Ombrel::PointerCounts owned;
        for (T *item : items) {
            if (item && item->parent() == this) {
                if (owned.isEmpty())
                    owned.clear(items.size());
                owned[item] = 1;
            }
        }
        return owned;
    }

    void resetIndex()
    {
        m_keyIndex = QHash<QString, T *>();
        m_indexRefs.clear();
    }

    // Rewriting the index in place: the entries stay, the counts start again from nothing, and
    // writing the new rows reuses the entries of their keys. An entry then belongs to this rewrite
    // when its item was counted again and still has its key; any other is left from before.
    void startIndexRewrite(int rows)
    {
        m_indexRefs.clear(rows);
        m_writtenKeys = 0;
        m_rewritingIndex = true;
    }

    bool rewrittenEntry(const QString &key, T *item) const
    {
        return m_indexRefs.contains(item) && (item->*m_keyGetter)() == key;
    }

    // Entries left from before the rewrite go: first those of the former rows that were not listed
    // again, each found by its key; only keys changed while listed need a walk of the index.
    void dropStaleIndexEntries(const QVector<T *> &previous)
    {
        m_rewritingIndex = false;
        if (m_writtenKeys == m_keyIndex.size())
            return;
        for (T *item : previous) {
            if (m_indexRefs.contains(item))
                continue;
            const auto it = m_keyIndex.find((item->*m_keyGetter)());
            if (it != m_keyIndex.end() && it.value() == item)
                m_keyIndex.erase(it);
        }
        if (m_writtenKeys == m_keyIndex.size())
            return;
        for (auto it = m_keyIndex.begin(); it != m_keyIndex.end();) {
            if (rewrittenEntry(it.key(), it.value()))
                ++it;
            else
                it = m_keyIndex.erase(it);
        }
    }

    // One lookup per table: an existing entry (or one kept by a rewrite) is written in place.
    void writeIndexEntry(const QString &key, T *item)
    {
        T *&slot = m_keyIndex[key];
        if (!slot)
            ++m_writtenKeys;
        else if (!m_rewritingIndex || rewrittenEntry(key, slot))
            unref(slot); // the later row with the same key wins
        else
            ++m_writtenKeys; // left from before: this rewrite takes it over
        slot = item;
        ++m_indexRefs[item];
    }

    void dropIndexEntry(const QString &key)
    {
        auto it = m_keyIndex.find(key);
        if (it == m_keyIndex.end())
            return;
        unref(it.value());
        m_keyIndex.erase(it);
    }

    void dropAllIndexEntriesOf(T *item)
    {
        if (!m_indexRefs.contains(item))
            return;
        for (auto it = m_keyIndex.begin(); it != m_keyIndex.end();) {
            if (it.value() == item)
                it = m_keyIndex.erase(it);
            else
                ++it;
        }
        m_indexRefs.remove(item);
    }

    void unref(T *item)
    {
        int *refs = m_indexRefs.find(item);
        if (refs && --*refs <= 0)
            m_indexRefs.remove(item);
    }

    QVector<TriggerSignal> m_triggerSignals;
    const KeyGetter m_keyGetter;
    QVector<T *> m_items;
    QHash<QString, T *> m_keyIndex;
    // How many index entries name each item: lets `remove` know, without scanning the index,
    // whether an item that leaves the list is still named under a key it no longer has.
    Ombrel::PointerCounts m_indexRefs;
    // While setItems rewrites the index in place: the entries written so far, to know whether
    // any is left to drop.
    int m_writtenKeys = 0;
    bool m_rewritingIndex = false;
    // The rows of each item, while m_rowsIndexed.
    Ombrel::RowIndex m_rows;
    bool m_rowsIndexed = true;
    Ombrel::PendingRowDeletions m_released;
};
