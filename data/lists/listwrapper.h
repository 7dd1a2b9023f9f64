#pragma once
// The typed list wrappers: a sub-list of rows of one data-object class T. The template carries
// everything but the child table; each row type gets one short named class, for its own
// meta-object and QML name, and each owner declares a sub-list class that names the table
// (OMBREL_SUBLIST in modeldatamacros.h).
//
//     class TagModeldataListWrapper : public ListModelWrapper<TagModeldata>
//     {
//         Q_OBJECT
//         OMBREL_LIST_WRAPPER(TagModeldataListWrapper, TagModeldata)
//     };
//
// and, in a source file, OMBREL_TYPES_MODULE_MEMBER(TagModeldataListWrapper) (launcher/
// typesmodule.h) to make it a type of the QML module "OmbrelTypes".
//
// The routines over a list of T (resetAllItems, fieldsOf) stand beside the JSON ones of
// listjson.h, which they complete.

#include "data/lists/abstractlistmodelwrapper.h"
#include "data/lists/abstractmodeldata.h"
#include "data/lists/listjson.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QPointer>
#include <QScopedValueRollback>
#include <QVector>

namespace Ombrel {

// Brings back the saved rows that the list no longer holds (of the load, built again from their
// loaded rows, or saved since and kept), in one reset of the list (LoadedRows::restoration gives
// its rows); false, and nothing done, when no saved row is missing. A row brought back ends as a
// row kept and reset does, whatever marks its loaded row carried.
template <typename T>
bool restoreLoadedRows(ObjectListModel<T> *model, const LoadedRows &loaded)
{
    const QVector<AbstractModeldata *> listed(model->items().cbegin(), model->items().cend());
    const QVector<LoadedRows::Restored> restoration = loaded.restoration(listed);
    if (restoration.isEmpty())
        return false;
    QVector<T *> rows;
    rows.reserve(restoration.size());
    for (const LoadedRows::Restored &row : restoration) {
        if (row.kept) {
            if (row.takenOut) {
                // Connections it kept from its time in the list would double those made anew.
                QObject::disconnect(row.kept, nullptr, model, nullptr);
                row.kept->reset();
            }
            rows.append(static_cast<T *>(row.kept));
            continue;
        }
        T *rebuilt = createFromJson<T>(loaded.rows.at(row.loadedIndex).toObject(), nullptr);
        rebuilt->reset();
        loaded.tag(rebuilt, row.loadedIndex);
        rows.append(rebuilt);
    }
    model->setItems(rows);
    return true;
}

// Throws away the local edits of a list: rows with a loaded key are reset (marks, columns and
// their own sub-lists, depth first), then rows without one (never saved) are removed one at a
// time, each with its own row notification. The loaded key decides, not the edited one: a saved
// row whose key was edited away stays, and a new row given its key in place goes. With `loaded`,
// saved rows taken out of the list since the load come back too (then the list is set again in
// one reset, in the loaded order).
template <typename T>
void resetAllItems(ObjectListModel<T> *model, const LoadedRows *loaded = nullptr)
{
    // Both passes walk their own copies guarded against rows that handlers of the resets and
    // removals delete on the way.
    QVector<QPointer<T>> rows;
    rows.reserve(model->items().size());
    for (T *item : model->items())
        rows.append(item);
    QVector<QPointer<T>> removals;
    for (const QPointer<T> &item : qAsConst(rows)) {
        if (!item)
            continue;
        if (item->loadedGuid().isEmpty())
            removals.append(item);
        else
            item->reset();
    }
    // The removed rows wait for one deferred deletion together.
    const typename ObjectListModel<T>::ReleaseScope together(model);
    if (loaded && restoreLoadedRows(model, *loaded))
        return;
    for (const QPointer<T> &item : qAsConst(removals)) {
        if (item)
            model->remove(item.data());
    }
}

// The columns of a row of T, read from a temporary row so that an empty list answers like a full
// one. The temporary is deleted when control returns to the event loop.
template <typename T>
QList<FieldDef *> fieldsOf()
{
    T *item = createFromJson<T>(QJsonObject(), nullptr);
    QList<FieldDef *> fields;
    const QList<WrapperDef *> wrappers = item->wrappersList();
    fields.reserve(wrappers.size());
    for (WrapperDef *wrapper : wrappers)
        fields.append(wrapper->field());
    item->deleteLater();
    return fields;
}

// No Q_OBJECT on purpose: the meta-object belongs to the named class over it.
template <typename T>
class ListModelWrapper : public AbstractListModelWrapper
{
public:
    using Item = T;

    // Rows are indexed by their key and re-announced on their changed().
    explicit ListModelWrapper(QObject *parent)
        : AbstractListModelWrapper(parent)
        , m_model(this, &AbstractModeldata::getGuid)
    {
        m_model.addTriggerSignal(&AbstractModeldata::changed);
        watchLeavingRows();
    }

    ObjectListModelBase *model() override { return &m_model; }
    ObjectListModel<T> &items() { return m_model; }
    const ObjectListModel<T> &items() const { return m_model; }

    QList<FieldDef *> fields() const override { return fieldsOf<T>(); }
    void resetAll() override
    {
        const QScopedValueRollback<bool> setting(m_settingRows, true);
        resetAllItems<T>(&m_model, &m_loaded);
    }
    void appendNew() override { m_model.append(createFromJson<T>(QJsonObject(), nullptr)); }

    // Keeps the array as read, so that a reset can bring back saved rows taken out since.
    void readJson(const QJsonObject &json) override
    {
        const QScopedValueRollback<bool> setting(m_settingRows, true);
        const QJsonArray rows = json.value(jsonKey()).toArray();
        listFromJsonArray<T>(rows, &m_model);
        rememberLoad(rows);
    }
    void writeJson(QJsonObject &json, bool full) const override
    {
        json.insert(jsonKey(), listToJsonArray<T>(m_model, full));
    }

private:
    // The key comes from the const table(), as readers of the list expect.
    const QString &jsonKey() const { return static_cast<const AbstractListModelWrapper *>(this)->table()->name(); }

    ObjectListModel<T> m_model;
};

// The body of a named list-wrapper class: its QML name and the constructor.
#define OMBREL_LIST_WRAPPER(Class, ItemClass) \
    Q_CLASSINFO("QML.Element", #Class) \
public: \
    explicit Class(QObject *parent) : ::Ombrel::ListModelWrapper<ItemClass>(parent) {} \
\
private:

} // namespace Ombrel
