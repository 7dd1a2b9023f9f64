// Loops over a whole list seen through a sort and filter proxy, at 1,000, 10,000 and 100,000
// rows: selecting every row, reloading every row in place through the key index (a new first
// name, which the proxy searches and sorts by), and removing every row, first row first. The
// library's list and ParentInfoModelProxy next to a plain QSortFilterProxyModel over a plain list
// model doing the same: the same items, the same test and order, each row's change or removal
// reported with its row already known. Thread CPU time, best of three; the growth per tenfold is
// about 10 for linear work, 100 for quadratic.

#include "benchtiming.h"
#include "data/lists/listjson.h"
#include "data/objects/clients/parentinfomodeldata.h"
#include "proxies/clients/clientproxies.h"

#include <QAbstractListModel>
#include <QCollator>
#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonObject>
#include <QSortFilterProxyModel>

#include <cstdio>
#include <functional>

using Ombrel::ParentInfoModeldataLite;

namespace {

// Each row's guid is "g<i>", the text the reload loops find it by again. First names repeat every
// 997 rows, and the last name is (i * 7919) mod count, which scatters last names over the rows.
// For count 1000 and i 3 that is 23757 mod 1000, "Nom 757". The largest product, 99999 * 7919 =
// 791912081, still fits an int.
QJsonArray makeRows(int count)
{
    QJsonArray rows;
    for (int i = 0; i < count; ++i) {
        QJsonObject row;
        row.insert("parentinfo_guid", QStringLiteral("g%1").arg(i));
        row.insert("parentinfo_firstname", QStringLiteral("Prénom %1").arg(i % 997));
        row.insert("parentinfo_lastname", QStringLiteral("Nom %1").arg((i * 7919) % count));
        rows.append(row);
    }
    return rows;
}

// Carries only the first name, with the prefix "Autre" instead of makeRows' "Prénom", so every
// reload stores a different first name.
QJsonObject reloadOf(int i)
{
    return QJsonObject{{"parentinfo_firstname", QStringLiteral("Autre %1").arg(i % 991)}};
}

// The items in a vector, a row's change announced by its number: no look-up at all.
class PlainRows : public QAbstractListModel
{
public:
    // The pointers are copied into this model's own vector, so removing rows here leaves the
    // owning list's items untouched.
    explicit PlainRows(const QVector<ParentInfoModeldataLite *> &items)
        : m_items(items)
    {
    }
    // A flat list: any valid parent has no children.
    int rowCount(const QModelIndex &parent = QModelIndex()) const override { return parent.isValid() ? 0 : m_items.size(); }
    QVariant data(const QModelIndex &index, int role) const override
    {
        // Only ModelDataRole answers. Other roles and rows out of range give an invalid QVariant,
        // which itemAt turns into a null pointer.
        if (role != ObjectListModelBase::ModelDataRole || index.row() < 0 || index.row() >= m_items.size())
            return QVariant();
        return QVariant::fromValue(m_items.at(index.row()));
    }
    // Tells the proxy that exactly this source row changed, in Qt::DisplayRole, with no search for
    // its position.
    void announce(int row)
    {
        const QModelIndex idx = index(row, 0);
        emit dataChanged(idx, idx, {Qt::DisplayRole});
    }
    // The begin and end calls let the proxy drop its mapping for the row. The vector then shrinks,
    // so the next item moves to row 0.
    void removeRow(int row)
    {
        beginRemoveRows(QModelIndex(), row, row);
        m_items.remove(row);
        endRemoveRows();
    }
    ParentInfoModeldataLite *item(int row) const { return m_items.at(row); }

private:
    QVector<ParentInfoModeldataLite *> m_items;
};

// The library proxy's test and order, written on QSortFilterProxyModel over the plain model.
class PlainParentProxy : public QSortFilterProxyModel
{
public:
    // Takes the library's collator, so that names compare the same way in both proxies.
    PlainParentProxy()
        : m_collator(Ombrel::ProxyPredicates::frenchCollator())
    {
    }

protected:
    static ParentInfoModeldataLite *itemAt(const QModelIndex &index)
    {
        return index.data(ObjectListModelBase::ModelDataRole).value<ParentInfoModeldataLite *>();
    }
    // Every row that holds an item passes, so filtering costs only the item look-up.
    bool filterAcceptsRow(int row, const QModelIndex &parent) const override
    {
        return itemAt(sourceModel()->index(row, 0, parent));
    }
    // Orders by last name, then by first name, with the collator, each name taken from
    // mergedOf(...).oldValue(). If either row has no item, it returns false, so that pair compares
    // as equal.
    bool lessThan(const QModelIndex &left, const QModelIndex &right) const override
    {
        ParentInfoModeldataLite *l = itemAt(left);
        ParentInfoModeldataLite *r = itemAt(right);
        if (!l || !r)
            return false;
        const QString &ll = Ombrel::mergedOf(l->lastname, l->lastnameAlt).oldValue();
        const QString &rl = Ombrel::mergedOf(r->lastname, r->lastnameAlt).oldValue();
        // The collator returns a negative, zero or positive number; any non-zero result decides.
        if (const int c = m_collator.compare(ll, rl))
            return c < 0;
        if (const int c = m_collator.compare(Ombrel::mergedOf(l->firstname, l->firstnameAlt).oldValue(),
                                             Ombrel::mergedOf(r->firstname, r->firstnameAlt).oldValue()))
            return c < 0;
        // When the collator finds both names equal, the code-unit order of the last names decides.
        return ll < rl;
    }

private:
    QCollator m_collator;
};

// Nanoseconds per loop kind. main's previous figures start at zero, so the first size prints "-"
// for growth.
struct Figures
{
    qint64 select = 0;
    qint64 reload = 0;
    qint64 remove = 0;
};

const int rounds = 3;

// The smallest of three runs, each run building its own list.
template <typename Run>
qint64 best(Run &&run)
{
    return BenchTiming::bestOf(rounds, std::forward<Run>(run));
}

// The time of `loop` over a fresh list of n rows shown by the library's proxy.
template <typename Loop>
qint64 onLibraryList(int n, Loop loop)
{
    // Items are keyed by getGuid, which is how find("g<i>") reaches a row in reloadAll.
    ObjectListModel<ParentInfoModeldataLite> list(nullptr, &Ombrel::AbstractModeldata::getGuid);
    list.addTriggerSignal(&Ombrel::AbstractModeldata::changed);
    Ombrel::listFromJsonArray<ParentInfoModeldataLite>(makeRows(n), &list);
    Ombrel::ParentInfoModelProxy proxy;
    proxy.set_model(&list);
    // Called by hand, as QML would after setting the proxy's properties, since no engine builds
    // the proxy here.
    proxy.componentComplete();
    // Only the loop is timed. Building, loading and clearing the list all lie outside the
    // measurement.
    const qint64 ns = BenchTiming::threadElapsedNs([&list, &loop] { loop(list); });
    list.clear();
    // No event loop runs here, so objects queued with deleteLater are destroyed now rather than
    // piling up across rounds.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return ns;
}

Figures measureLibrary(int n)
{
    using List = ObjectListModel<ParentInfoModeldataLite>;
    const auto selectAll = [](List &list) {
        for (ParentInfoModeldataLite *item : list.items())
            item->set_sel(true);
    };
    // Each of the n reloads pays for the guid look-up as well as the update itself.
    const auto reloadAll = [n](List &list) {
        for (int i = 0; i < n; ++i)
            qobject_cast<ParentInfoModeldataLite *>(list.find(QStringLiteral("g%1").arg(i)))->updateFromJson(reloadOf(i));
    };
    const auto removeAll = [](List &list) {
        List::ReleaseScope scope(&list);
        // The loop walks a copy, because each list.remove changes items() while the loop runs.
        const QVector<ParentInfoModeldataLite *> rows = list.items();
        for (ParentInfoModeldataLite *item : rows)
            list.remove(item);
    };
    return {best([&] { return onLibraryList(n, selectAll); }), best([&] { return onLibraryList(n, reloadAll); }),
            best([&] { return onLibraryList(n, removeAll); })};
}

Figures measurePlain(int n)
{
    enum Loop { Select, Reload, Remove };
    const auto run = [n](Loop loop) {
        // The owner list holds and loads the items; PlainRows only sees a copy of its pointers.
        ObjectListModel<ParentInfoModeldataLite> owner;
        Ombrel::listFromJsonArray<ParentInfoModeldataLite>(makeRows(n), &owner);
        PlainRows rows(owner.items());
        PlainParentProxy proxy;
        proxy.setSourceModel(&rows);
        proxy.setDynamicSortFilter(true);
        // Role 0 is Qt::DisplayRole, the role that announce reports, so the reported role is the
        // one the proxy filters and sorts by.
        proxy.setFilterRole(0);
        proxy.setSortRole(0);
        // Sorting once up front, with dynamic sorting on, makes the proxy keep every later change
        // in order itself.
        proxy.sort(0, Qt::AscendingOrder);
        const qint64 ns = BenchTiming::threadElapsedNs([&rows, n, loop] {
            for (int i = 0; i < n; ++i) {
                // Row 0 each time, because every removal shifts the rest up. For n = 3, rows 0, 0,
                // 0 empty the model.
                if (loop == Remove) {
                    rows.removeRow(0);
                    continue;
                }
                if (loop == Reload)
                    rows.item(i)->updateFromJson(reloadOf(i));
                else
                    rows.item(i)->set_sel(true);
                // Nothing is removed in these two loops, so source row i is still item i.
                rows.announce(i);
            }
        });
        // Clears the owner list and destroys deferred deletions, as in onLibraryList.
        owner.clear();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return ns;
    };
    return {best([&run] { return run(Select); }), best([&run] { return run(Reload); }),
            best([&run] { return run(Remove); })};
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int sizes[] = {1000, 10000, 100000};
    // Zero until the first size is done, which makes the growth columns print "-" for 1,000 rows.
    Figures previousLib;
    Figures previousPlain;
    std::printf("rows    | loop              | library ms | QSFPM ms | ratio | growth lib | growth QSFPM\n");
    for (int n : sizes) {
        const Figures lib = measureLibrary(n);
        const Figures plain = measurePlain(n);
        struct Line
        {
            const char *name;
            // A pointer to member, so one loop prints all three figures of both Figures.
            qint64 Figures::*field;
        };
        for (const Line &line : {Line{"select every row", &Figures::select}, Line{"reload every row", &Figures::reload},
                                 Line{"remove every row", &Figures::remove}}) {
            const double l = double(lib.*line.field) / 1e6;
            const double p = double(plain.*line.field) / 1e6;
            const double pl = double(previousLib.*line.field) / 1e6;
            const double pp = double(previousPlain.*line.field) / 1e6;
            // The ratio column is library over QSFPM, and 0 when QSFPM measured 0. Growth divides
            // by the previous size's figure: 12.0 ms after 1.2 ms prints 10.0.
            std::printf("%7d | %-17s | %10.1f | %8.1f | %5.2f | %10s | %s\n", n, line.name, l, p, p > 0 ? l / p : 0.0,
                        pl > 0 ? qPrintable(QString::number(l / pl, 'f', 1)) : "-",
                        pp > 0 ? qPrintable(QString::number(p / pp, 'f', 1)) : "-");
        }
        previousLib = lib;
        previousPlain = plain;
    }
    return 0;
}
