#pragma once
// The base of every sub-list of a data object: the rows of one child table, held in a list model,
// carried inside the owner's JSON under the child table's name. QML reaches the rows through
// `model` and edits the list through the three invokables; the data-object base drives every
// sub-list it finds among its owner's properties through readJson, writeJson, resetAll and
// model()->clear().
//
// The typed list wrappers (listwrapper.h) implement everything for one row type except the two
// table() operations, which the sub-list class declared inside the owner provides.

#include "data/fields/fielddef.h"
#include "data/lists/objectlistmodel.h"
#include "data/schema/tabledef.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVector>

namespace Ombrel {

class AbstractModeldata;

// What a list last loaded: the rows as read, in order, and the key each row loaded with; and the
// saved rows it came to hold since, which a reset brings back too.
struct LoadedRows
{
    QJsonArray rows;
    QVector<QString> keys;
    // The rows built from this load carry firstTag + their element's index.
    quint32 firstTag = 0;
    // Rows with a loaded key the load did not give them (keyed in place, or added saved) that left
    // the list, no row of their key taking their place: the list keeps them alive for a reset.
    QVector<QPointer<AbstractModeldata>> savedSince;

    // The list was read from `read`, one row of `built` per element: what a reset goes back to.
    void remember(const QJsonArray &read, const QVector<AbstractModeldata *> &built);
    // A row built again from element `index`.
    void tag(AbstractModeldata *row, int index) const;
    // The index of the element the row was built from, while it still holds that element's key;
    // -1 for a row of no element of this load.
    int elementOf(const AbstractModeldata *row) const;

    // A row of the list that a reset leaves: a row kept (listed, or `takenOut` and brought back),
    // or else the loaded row at `loadedIndex`, to build again.
    struct Restored
    {
        AbstractModeldata *kept;
        int loadedIndex;
        bool takenOut;
    };
    // When saved rows are missing from the list (of the load, or saved since): the saved rows of
    // the load in their loaded order, each the listed row built from it or, for rows keyed since,
    // a listed row of its key, or else to build again; then the other listed saved rows in their
    // order; then the saved rows taken out since whose key no listed row has. Empty when no saved
    // row is missing.
    QVector<Restored> restoration(const QVector<AbstractModeldata *> &listed) const;
};

class AbstractListModelWrapper : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("QML.Creatable", "false")
    Q_CLASSINFO("QML.UncreatableReason", "Abstract base class !")
    Q_CLASSINFO("QML.Element", "AbstractListModelWrapper")
    Q_PROPERTY(Ombrel::TableDef *table READ table CONSTANT)
    Q_PROPERTY(ObjectListModelBase *model READ model CONSTANT)
    Q_PROPERTY(QList<Ombrel::FieldDef *> fields READ fields CONSTANT)

public:
    // QML never deletes a wrapper, not even a parentless one it was handed.
    explicit AbstractListModelWrapper(QObject *parent);

    // Both give the same table; its name is the list's key in the owner's JSON.
    virtual const TableDef *table() const = 0;
    virtual TableDef *table() = 0;
    // The embedded list model; never null, lives as long as the wrapper.
    virtual ObjectListModelBase *model() = 0;
    // The columns of one row, computed from the row type alone on every call.
    virtual QList<FieldDef *> fields() const = 0;

    // Empties the list in one reset (nothing at all on an empty list). What was loaded is kept:
    // resetAll brings the saved rows back.
    Q_INVOKABLE void clearAll();
    // Saved rows (non-empty loaded key) return to their loaded values, those taken out of the
    // list since the load included; unsaved rows leave the list.
    Q_INVOKABLE virtual void resetAll() = 0;
    // One blank row at the end, adopted by the model.
    Q_INVOKABLE virtual void appendNew() = 0;

    // Replaces the whole list with the array under the table's name; anything but an array
    // (or no member at all) empties it.
    virtual void readJson(const QJsonObject &json) = 0;
    // Writes the list as an array under the table's name, also when empty and in change form.
    virtual void writeJson(QJsonObject &json, bool full) const = 0;

    // Empties the list and forgets what was loaded, as the owner's clear() does: its loaded
    // values are gone too, so no reset may bring earlier rows back.
    void clearLoaded();

protected:
    // From the typed wrapper's constructor, once the model exists: rows with a loaded key that
    // the load did not give pass into the wrapper's keeping when they leave the list.
    void watchLeavingRows();
    // After the list was built from `rows`, one row per element: what a reset goes back to. The
    // rows kept since the previous load are let go.
    void rememberLoad(const QJsonArray &rows);

    LoadedRows m_loaded;
    // While the wrapper itself sets the list (a load, a reset): rows leave as it means them to.
    bool m_settingRows = false;

private:
    // Before rows leave (or the list is set again): those saved since the load.
    void noteLeavingRows(int first, int last);
    // After: those no longer listed are kept.
    void keepRowsTakenOut();
    // Lets go of the saved rows kept since the load: those the wrapper adopted are deleted later.
    void releaseSavedSince();

    QVector<QPointer<AbstractModeldata>> m_leaving;
};

} // namespace Ombrel
