#pragma once
// What a box or a pop-up holds for the record behind a column, and that the column does not hold
// yet (a refused entry left on screen, a pick not yet validated, spans edited in place), belongs to
// that record alone. The watch tells its holder when the record is loaded, reset or switched,
// whatever the values: another record loaded into the same data object may hold the same value,
// and a reset may leave the value as it was, yet what was held is no longer for what is there.

#include <QObject>
#include <QString>

namespace Ombrel {

class AbstractModeldata;
class StringWrapper;
class WrapperDef;

class RecordWatch : public QObject
{
    Q_OBJECT

public:
    // The watch of `column` (WrapperDef::recordWatch), made on the first call and owned by the
    // column; it lives as long as the column.
    static RecordWatch *of(WrapperDef *column);

Q_SIGNALS:
    // After each load, clear, reset, unsync or loaded value of the column or of its row's key
    // column (any load of the row names its key), and after each change of that key, right after
    // the value signals of that step. A row loads its columns in property order, the key first in
    // most classes but after a base's columns in some, so a load of the row may tell it twice, and
    // the first time the column or the key may not hold its new value yet: a holder drops what it
    // held and shows the column's value, then follows the column's value signals as always.
    void reloaded();
    // After each load, clear, reset, unsync or loaded value of the column itself, right before the
    // reloaded() of that step: what a holder of an edit of that column alone listens to.
    void columnReloaded();
    // When the row's key changes (a load naming another key, a key set by code, a clear of a
    // saved record), right before the reloaded() of that change: the columns are another
    // record's. A key given to a row never saved is such a change too, since what was typed there
    // was typed for no record that key names. Not told: the key the answer to the row's own
    // creation gives it (applyCreationReply: the same record), and the key a change-form row of
    // another record loads once the clear() before it has told the switch. A load, clear or key
    // that a listener makes in the middle of either is a step of its own, told as such.
    void switched();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit RecordWatch(WrapperDef *column);
    void watch(WrapperDef *column);
    void keyChanged();

    // Both are the column's row and its key: they outlive the watch, a child of the column.
    const AbstractModeldata *m_row = nullptr;
    const StringWrapper *m_key = nullptr;
    QString m_record;
};

} // namespace Ombrel
