#pragma once
// The base of every data object: one row of one table, loaded from and saved to JSON, edited from
// QML. The base knows none of its subclass's columns: it finds them by walking the subclass's
// properties, where a WrapperDef* value is a column and an AbstractListModelWrapper* value is a
// sub-list of child rows, in declaration order (base class first). Clear, reset, load and save
// are that one walk with different steps.
//
// JSON form of a row: one member per column (the column's name, the edited value); the change
// form holds the key column and the edited columns only, the full form every column; each
// sub-list is an array under its child table's name in both forms; "DELETE": true marks a row to
// delete (never written false, read only from the JSON value true); the selection mark never
// travels.
//
// Subclasses are declared with the macros of modeldatamacros.h.

#include "data/fields/wrapperdef.h"
#include "data/lists/abstractlistmodelwrapper.h"

#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QString>

#include <memory>

namespace Ombrel {

class RecordWatch;
class StringWrapper;
struct LoadedRows;
struct PendingCreation;

class AbstractModeldata : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("QML.Creatable", "false")
    Q_CLASSINFO("QML.UncreatableReason", "Abstract base class !")
    Q_CLASSINFO("QML.Element", "AbstractModeldata")
    Q_PROPERTY(bool del READ del WRITE set_del NOTIFY delChanged)
    Q_PROPERTY(bool sel READ sel WRITE set_sel NOTIFY selChanged)
    Q_PROPERTY(QList<Ombrel::WrapperDef *> wrappersList READ wrappersList CONSTANT FINAL)
    Q_PROPERTY(QList<Ombrel::AbstractListModelWrapper *> subWrappersList READ subWrappersList CONSTANT FINAL)

public:
    // Marks the object so that QML never deletes it; a selection change is also a change.
    explicit AbstractModeldata(QObject *parent);
    ~AbstractModeldata() override;

    bool del() const { return m_del; }
    bool sel() const { return m_sel; }

    // The column wrappers and the sub-lists in property order, without the "...Merged" views of
    // other columns; built anew on each call.
    QList<WrapperDef *> wrappersList() const;
    QList<AbstractListModelWrapper *> subWrappersList() const;

    // The key column's edited value. Lists index their rows by it; an empty key marks a row that
    // was never saved. (QML calls it for nothing: the meta-object drops reference results.)
    Q_INVOKABLE virtual const QString &getGuid() const = 0;
    // Edits the key column's edited value (signal only on change); the loaded value stays.
    Q_INVOKABLE virtual void setGuid(const QString &guid) = 0;
    // The key as last loaded: empty for a row the server has never answered for. Without a key
    // column (a class that keeps its key by hand) it is the current key.
    const QString &loadedGuid() const;
    // Both marks off, every column back to its type's default, every sub-list emptied.
    Q_INVOKABLE virtual void clear();
    // Both marks off, every edit dropped, unsaved child rows removed, saved ones reset.
    Q_INVOKABLE virtual void reset();
    // `full` loads every column (an absent one as its type's absent value, and as never loaded);
    // the change form loads only the columns the JSON names. The deletion mark and every sub-list
    // are loaded in both forms. A change-form row of another record is loaded as a new record:
    // clear(), then the change form, so that nothing of the previous record's edits or values
    // passes to it. It is another record when its key differs from the loaded one (an empty,
    // null or numeric key included), or, on an object never saved that holds edits, when it
    // carries a key other than the one set in place.
    Q_INVOKABLE virtual void updateFromJson(const QJsonObject &json, bool full = false);
    // Leaves the object as it is: saving does not turn edits into loaded values.
    Q_INVOKABLE virtual QJsonObject toJson(bool full = false) const;
    Q_INVOKABLE virtual QString getGenericDisplay() const;
    // Marks the creation this object is about to send (its change form, toJson()) and returns
    // the ticket its answer is applied with; 0, and no mark, on an object with a loaded key (its
    // save is no creation). The mark ends with the answer that applies, clear(), a full load, or
    // a load that leaves a key loaded (another record opened); a new mark replaces it.
    Q_INVOKABLE int markCreation();
    // The server's answer to the creation marked with `ticket`, while that creation is pending:
    // its row loads in change form and what was typed stays, as for the same record. Once the
    // answer keys the object, each column the creation carried and the answer leaves out takes
    // the carried value as its loaded value, so that reset() shows what was created, and as its
    // edited value too unless it was edited since (WrapperDef::updateSent). An answer without a
    // key (empty, null or missing: a refusal) created nothing: the object stays as it was sent and
    // its creation pending. Any other answer (the form has moved on to a new record or another
    // one, or the ticket is not the pending one) leaves the object alone too. Each answer left
    // aside logs one line. True when it applied.
    Q_INVOKABLE bool applyCreationReply(const QJsonObject &json, int ticket);
    // The first load of an object built to hold the row (createFromJson): nothing was typed into
    // it, so the change form loads without asking whether the row is another record.
    void loadNewRow(const QJsonObject &json);
    // The key column, which getGuid() and setGuid() work on; OMBREL_MODELDATA_KEY gives it. Null
    // for a class that keeps its key by hand.
    virtual const StringWrapper *keyColumn() const { return nullptr; }

    // Re-announces the row when a typing ends in a column that it filters: the columns a list
    // reads as edited (OMBREL_MODELDATA_EDITS_CHANGED_BY). The column tells it by an event, so
    // that its meta-object stays as QML knows it; the row itself hears it, with no object of its own.
    bool eventFilter(QObject *watched, QEvent *event) override;

public Q_SLOTS:
    bool set_del(bool del);
    bool set_sel(bool sel);

Q_SIGNALS:
    void delChanged(bool del);
    void selChanged(bool sel);
    // Lists holding the object re-announce its row on this signal.
    void changed();

private:
    friend struct LoadedRows;
    // A key loaded while the row's own record loads is no switch of record.
    friend class RecordWatch;

    // updateFromJson's step; `sameRecord` when the row is the record the object holds (the answer
    // to its creation, the first row of an object just built).
    void load(const QJsonObject &json, bool full, bool sameRecord);
    bool isAnotherRecord(const QJsonObject &json) const;
    bool holdsEdits() const;
    void clearMarks();
    void emitSelChanged(bool sel);
    // Visits every column wrapper and sub-list in property order, computed properties included
    // (a "...Merged" view visits its column a second time; every step is idempotent).
    template <typename OnColumn, typename OnSubList>
    void forEachWrapper(OnColumn &&onColumn, OnSubList &&onSubList) const;

    bool m_del = false;
    bool m_sel = false;
    // While a row of the record the object holds loads (the reply to its creation, the first row
    // of an object just built, or the rest of another record's row once clear() took the previous
    // key away).
    bool m_sameRecord = false;
    // The element of its list's load the row was built from (LoadedRows); 0 for none.
    quint32 m_loadTag = 0;
    // The creation sent and not answered yet; null for none (most objects never create).
    std::unique_ptr<PendingCreation> m_creation;
};

} // namespace Ombrel
