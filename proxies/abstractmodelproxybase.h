#pragma once
// The base of every sort and filter proxy that QML puts over an object list model. It attaches
// its list (in the constructor when given one, else when its QML component completes, then at
// every write of `model`), keeps the number of rows it shows in `length` and hands out the item
// shown at a row.
//
// Items are read from the list attached, held by a guarded pointer: rows and items always come
// from the same list, and a list destroyed under the proxy leaves it empty instead of dangling.

#include "data/lists/objectlistmodel.h"
#include "proxies/proxypredicates.h"

#include <QCollator>
#include <QDate>
#include <QMetaObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QSortFilterProxyModel>

namespace Ombrel {

class StringWrapper;

class AbstractModelProxyBase : public QSortFilterProxyModel, public QQmlParserStatus
{
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(ObjectListModelBase *model READ model WRITE set_model NOTIFY modelChanged FINAL)
    Q_PROPERTY(bool noSort READ noSort FINAL)
    Q_PROPERTY(int length READ length NOTIFY lengthChanged FINAL)

public:
    AbstractModelProxyBase(ObjectListModelBase *model, bool noSort, QObject *parent);
    ~AbstractModelProxyBase() override;

    ObjectListModelBase *model() const { return m_model.data(); }
    bool noSort() const { return m_noSort; }
    int length() const { return m_length; }

    // The item shown at visible row `idx`; null out of range, while `model` is null, or once the
    // attached list is gone.
    Q_INVOKABLE QObject *get(int idx) const;

    void classBegin() override;
    void componentComplete() override;

public Q_SLOTS:
    bool set_model(ObjectListModelBase *model);

Q_SIGNALS:
    void modelChanged(ObjectListModelBase *model);
    void lengthChanged(int length);

protected Q_SLOTS:
    void doRecomputeLength();

protected:
    // The item of a row of the attached list; null when there is none.
    QObject *sourceItem(int sourceRow) const;

    // Shared predicates. matchText canonizes the item's text (once per distinct text, see
    // CanonizeCache) and looks for the filter in it, case-insensitively.
    bool matchText(const QString &text, const QString &filter) const;
    // The same search, case-sensitive: an upper-case filter finds nothing in a canonized text.
    bool matchTextCaseSensitive(const QString &text, const QString &filter) const;
    static bool matchMonthYear(const QDate &date, int year, int month)
    {
        return ProxyPredicates::matchMonthYear(date, year, month);
    }
    static bool matchRange(const QDate &begin, const QDate &end, const QDate &reference, TimeRange::Type range)
    {
        return ProxyPredicates::matchRange(begin, end, reference, range);
    }
    static bool matchDate(const QDate &date, const QDate &reference, TimeRange::Type range)
    {
        return ProxyPredicates::matchDate(date, reference, range);
    }
    static bool matchPhone(const StringWrapper *phone, const QString &filter)
    {
        return ProxyPredicates::matchPhone(phone, filter);
    }
    // A name filed under an alphabetical section: its first letters, read as their base letters
    // (É under E, Œ under O), begin with `section`, case ignored.
    static bool inSection(const QString &text, const QString &section)
    {
        return ProxyPredicates::inSection(text, section);
    }

    // Text orders as a French reader expects them: accents after their base letter, case
    // ignored, numbers by value ("2" before "10").
    int compareText(const QString &left, const QString &right) const { return m_collator.compare(left, right); }
    bool lessText(const QString &left, const QString &right) const { return compareText(left, right) < 0; }

private:
    void attachModel();
    // The list shown, the one items are read from: `model` once completed.
    ObjectListModelBase *attachedList() const;
    void onAttachedListDestroyed();
    void restartCanonizeCache();
    void resizeCanonizeCache();

    QPointer<ObjectListModelBase> m_model;
    bool m_noSort = false;
    int m_length = 0;
    // Completed (or built with a list): every write of `model` attaches the list written.
    bool m_completed = false;
    QMetaObject::Connection m_attachedConnections[3];
    CanonizeCache m_canonized;
    // One per proxy: building a collator costs far more than a comparison.
    QCollator m_collator;
};

} // namespace Ombrel
