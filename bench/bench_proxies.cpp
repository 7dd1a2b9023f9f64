// A text search and a sort over client records at 25,000, 50,000 and 100,000 rows: the library's
// ParentInfoModelProxy next to a QSortFilterProxyModel subclass applying the same test and order
// to the same items, canonizing each text on every test. Reports both, their ratio and the growth
// per doubling (about 2 for linear work, 4 for quadratic). Then the sort alone on that subclass,
// with the text order of case-folded code units beside the French collator the library orders
// by, and their ratio.

#include "benchtiming.h"
#include "data/lists/listjson.h"
#include "data/objects/clients/parentinfomodeldata.h"
#include "proxies/clients/clientproxies.h"
#include "core/platform.h"

#include <QCollator>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonObject>
#include <QSortFilterProxyModel>

#include <algorithm>
#include <cstdio>
#include <functional>

using Ombrel::ParentInfoModeldataLite;

namespace {

const QStringList firstnames = {"Jeanne", "Émile", "Marc", "Zoé", "Anne", "Paul", "Hélène", "Louis", "Inès", "Jules",
                                "Chloé", "Hugo", "Léa", "Nathan", "Manon", "Théo", "Camille", "Lucas", "Sarah", "Noé"};
const QStringList syllables = {"du", "mar", "ber", "lan", "rou", "fon", "tai", "ne", "vil", "cha",
                               "mon", "gi", "pe", "ra", "lo", "sé", "bi", "co", "dé", "va"};

// Builds count JSON client rows keyed by guids "g0", "g1" and so on. The last name spells i in
// base 20, one syllable per digit, least significant first: i = 21 gives "mar", "mar", "du", "du",
// upper-cased to "Marmardudu", and i = 0 gives "Dudududu".
QJsonArray makeRows(int count)
{
    QJsonArray rows;
    for (int i = 0; i < count; ++i) {
        // Distinct last names for most rows, as in a real client base; first names repeat.
        QString last;
        int k = i;
        // Four digits cover 20^4 = 160,000 values, more than the largest size, so no two indices
        // share a syllable sequence.
        for (int s = 0; s < 4; ++s) {
            last += syllables.at(k % syllables.size());
            k /= syllables.size();
        }
        last[0] = last.at(0).toUpper();
        QJsonObject row;
        row.insert("parentinfo_guid", QStringLiteral("g%1").arg(i));
        // First names step by 7 over the 20 names while the email uses i % 20, so a row's email
        // name usually differs from its first name.
        row.insert("parentinfo_firstname", firstnames.at((i * 7) % firstnames.size()));
        row.insert("parentinfo_lastname", last);
        row.insert("parentinfo_email", QStringLiteral("%1.%2@exemple.fr").arg(firstnames.at(i % 20).toLower()).arg(i));
        // The middle group is i % 100 padded to two digits and the last is i % 997 unpadded, so i
        // = 1003 gives "06 03 6".
        row.insert("parentinfo_phone_mob", QStringLiteral("06 %1 %2").arg(i % 100, 2, 10, QChar('0')).arg(i % 997));
        rows.append(row);
    }
    return rows;
}

// What the base's predicate does, written as one would on QSortFilterProxyModel: the item from the
// model's role, every text canonized on every test.
class PlainParentProxy : public QSortFilterProxyModel
{
public:
    // Substring tested against each text field; when it is empty, every row that has an item is
    // accepted.
    QString filter;
    // Null: names compared by case-folded code units.
    const QCollator *collator = nullptr;

protected:
    static ParentInfoModeldataLite *itemAt(const QModelIndex &index)
    {
        return index.data(ObjectListModelBase::ModelDataRole).value<ParentInfoModeldataLite *>();
    }
    // Returns the item's own value unless it is still default, and the portal's value otherwise.
    // The reference points into the item, so it is valid only while the item lives.
    static const QString &mergedText(const Ombrel::StringWrapper &own, const Ombrel::StringWrapper &portal)
    {
        return own.isDefault() ? portal.oldValue() : own.oldValue();
    }
    bool filterAcceptsRow(int row, const QModelIndex &parent) const override
    {
        // Reads the item through ModelDataRole of column 0; a row without one is hidden even when
        // the filter is empty.
        ParentInfoModeldataLite *item = itemAt(sourceModel()->index(row, 0, parent));
        if (!item)
            return false;
        if (filter.isEmpty())
            return true;
        // Each call canonizes the value afresh, which is the per-test cost this class is measured
        // with.
        auto text = [this](const QString &value) { return Ombrel::canonize(value).contains(filter, Qt::CaseInsensitive); };
        // The || chain stops at the first match, so a row matching by first name skips the other
        // five fields.
        return text(mergedText(item->firstname, item->firstnameAlt)) || text(mergedText(item->lastname, item->lastnameAlt))
            || text(mergedText(item->email, item->emailAlt))
            || Ombrel::ProxyPredicates::matchPhoneText(mergedText(item->phoneMob, item->phoneMobAlt), filter)
            || Ombrel::ProxyPredicates::matchPhoneText(mergedText(item->phoneHome, item->phoneHomeAlt), filter)
            || Ombrel::ProxyPredicates::matchPhoneText(mergedText(item->phoneOther, item->phoneOtherAlt), filter);
    }
    bool lessThan(const QModelIndex &left, const QModelIndex &right) const override
    {
        ParentInfoModeldataLite *l = itemAt(left);
        ParentInfoModeldataLite *r = itemAt(right);
        if (!l || !r)
            return false;
        const QString &ll = mergedText(l->lastname, l->lastnameAlt);
        const QString &rl = mergedText(r->lastname, r->lastnameAlt);
        // With a collator the order is last name, then first name, then an exact code-unit
        // comparison of last names, so strings the collator deems equal still get a fixed order.
        if (collator) {
            if (const int c = collator->compare(ll, rl))
                return c < 0;
            if (const int c = collator->compare(mergedText(l->firstname, l->firstnameAlt),
                                                mergedText(r->firstname, r->firstnameAlt)))
                return c < 0;
            return ll < rl;
        }
        // Without a collator, identical last names fall to first names; otherwise last names
        // compare case-insensitively, so names differing only in case count as equal.
        if (ll == rl)
            return QString::compare(mergedText(l->firstname, l->firstnameAlt), mergedText(r->firstname, r->firstnameAlt),
                                    Qt::CaseInsensitive) < 0;
        return QString::compare(ll, rl, Qt::CaseInsensitive) < 0;
    }
};

// Wall-clock duration of work in milliseconds, from nanoseconds divided by 1e6.
double ms(const std::function<void()> &work)
{
    QElapsedTimer timer;
    timer.start();
    work();
    return timer.nsecsElapsed() / 1e6;
}

// Smallest time of each step over the rounds, and the rows left visible after the search.
struct Figures
{
    double attach = 0;
    double firstSearch = 0;
    double repeatedSearch = 0;
    int shown = 0;
};

const int rounds = 3;
const QString searched = QStringLiteral("mar");

Figures measureLibrary(ObjectListModel<ParentInfoModeldataLite> *list)
{
    // Starting at 1e12 lets the first round's times replace every field through std::min.
    Figures best{1e12, 1e12, 1e12, 0};
    for (int round = 0; round < rounds; ++round) {
        // A fresh proxy each round, so attach always includes the first full sort.
        Ombrel::ParentInfoModelProxy proxy;
        best.attach = std::min(best.attach, ms([&] {
            proxy.set_model(list);
            proxy.componentComplete();
        }));
        best.firstSearch = std::min(best.firstSearch, ms([&] { proxy.set_filter(searched); }));
        // Clearing first makes the repeated search a second application of the same text rather
        // than a no-op.
        proxy.set_filter(QString());
        best.repeatedSearch = std::min(best.repeatedSearch, ms([&] { proxy.set_filter(searched); }));
        best.shown = proxy.length();
    }
    return best;
}

Figures measurePlain(ObjectListModel<ParentInfoModeldataLite> *list)
{
    Figures best{1e12, 1e12, 1e12, 0};
    // Setting the field does nothing by itself; invalidate re-runs filter and sort, and rowCount
    // returns the visible count.
    auto search = [](PlainParentProxy &proxy, const QString &text) {
        proxy.filter = text;
        proxy.invalidate();
        return proxy.rowCount();
    };
    for (int round = 0; round < rounds; ++round) {
        PlainParentProxy proxy;
        best.attach = std::min(best.attach, ms([&] {
            proxy.setSourceModel(list);
            proxy.setDynamicSortFilter(true);
            // Role 0 is set for both, but the overrides ignore roles and read ModelDataRole
            // themselves.
            proxy.setFilterRole(0);
            proxy.setSortRole(0);
            proxy.sort(0, Qt::AscendingOrder);
            proxy.rowCount();
        }));
        best.firstSearch = std::min(best.firstSearch, ms([&] { search(proxy, searched); }));
        search(proxy, QString());
        // shown is taken here, so it reflects the repeated search of the last round.
        best.repeatedSearch = std::min(best.repeatedSearch, ms([&] { best.shown = search(proxy, searched); }));
    }
    return best;
}

// The best time of attaching and sorting the list with one text order, in thread CPU time.
double sortOnly(ObjectListModel<ParentInfoModeldataLite> *list, const QCollator *collator)
{
    // The proxy is built outside the timed block and destroyed after it, so only attaching and
    // sorting are counted. bestOf keeps the smallest of the rounds, and the nanoseconds become
    // milliseconds.
    return BenchTiming::bestOf(rounds, [list, collator] {
               PlainParentProxy proxy;
               proxy.collator = collator;
               return BenchTiming::threadElapsedNs([&] {
                   proxy.setSourceModel(list);
                   proxy.setDynamicSortFilter(true);
                   proxy.setSortRole(0);
                   proxy.sort(0, Qt::AscendingOrder);
                   proxy.rowCount();
               });
           })
        / 1e6;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int sizes[] = {25000, 50000, 100000};
    // Zero-initialised, so the first size prints "-" for growth.
    Figures previousLib;
    Figures previousPlain;
    std::printf("rows    | step            | library ms | QSFPM ms | ratio | growth lib | growth QSFPM\n");
    for (int n : sizes) {
        // One list per size, filled from generated rows; both proxies read the same items.
        ObjectListModel<ParentInfoModeldataLite> list(nullptr, &Ombrel::AbstractModeldata::getGuid);
        list.addTriggerSignal(&Ombrel::AbstractModeldata::changed);
        Ombrel::listFromJsonArray<ParentInfoModeldataLite>(makeRows(n), &list);
        const Figures lib = measureLibrary(&list);
        const Figures plain = measurePlain(&list);
        // Both proxies apply the same test, so differing counts flag that their predicates
        // diverge.
        if (lib.shown != plain.shown)
            std::printf("MISMATCH: library shows %d rows, QSFPM %d\n", lib.shown, plain.shown);
        // A pointer-to-member lets one loop print the three timed steps from both Figures.
        struct Line
        {
            const char *name;
            double Figures::*field;
        };
        for (const Line &line : {Line{"attach and sort", &Figures::attach}, Line{"first search", &Figures::firstSearch},
                                 Line{"repeated search", &Figures::repeatedSearch}}) {
            const double l = lib.*line.field;
            const double p = plain.*line.field;
            const double pl = previousLib.*line.field;
            const double pp = previousPlain.*line.field;
            // ratio is library over QSFPM, below 1 when the library is faster. growth divides by
            // the previous size's time, and the sizes double, so about 2 means linear and 4
            // quadratic.
            std::printf("%7d | %-15s | %10.1f | %8.1f | %5.2f | %10s | %s\n", n, line.name, l, p, p > 0 ? l / p : 0.0,
                        pl > 0 ? qPrintable(QString::number(l / pl, 'f', 2)) : "-",
                        pp > 0 ? qPrintable(QString::number(p / pp, 'f', 2)) : "-");
        }
        std::printf("%7d | rows shown      | %10d | %8d |\n", n, lib.shown, plain.shown);
        // Built once per size and passed by pointer; sortOnly with nullptr measures the
        // case-folded code-unit order.
        const QCollator french = Ombrel::ProxyPredicates::frenchCollator();
        const double codeUnits = sortOnly(&list, nullptr);
        const double collated = sortOnly(&list, &french);
        std::printf("%7d | sort only (CPU) | code units %.1f ms, French collator %.1f ms, ratio %.2f\n", n, codeUnits,
                    collated, codeUnits > 0 ? collated / codeUnits : 0.0);
        previousLib = lib;
        previousPlain = plain;
        list.clear();
        // No event loop runs here, so any deferred deletions posted while clearing are delivered
        // now, before the next, larger list is built.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    return 0;
}
