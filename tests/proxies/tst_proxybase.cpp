// The proxy base and the typed template, over the test fixtures' owners: attachment, length,
// items by row, dynamic filtering, criteria and their invalidation, and the list's life cycle.

#include "modeldatafixtures.h"
#include "proxytesthelpers.h"

#include "proxies/proxycriteria.h"

#include <QAbstractItemModelTester>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QScopedPointer>
#include <QSignalSpy>
#include <QtTest>

using ModeldataFixtures::OwnerModeldataLite;
using ProxyTests::RowList;

// A proxy of the kind the library declares: a text searched in the label, a switch given by a
// slot, owners by count.
class OwnerProxy : public Ombrel::ModelProxyBase<OwnerModeldataLite>
{
    Q_OBJECT
    OMBREL_PROXY_CRITERION(QString, filter, setFilter, QString())
    OMBREL_PROXY_SLOT_CRITERION(bool, onlyActive, false)

public:
    explicit OwnerProxy(QObject *parent = nullptr)
        : ModelProxyBase(parent)
    {
    }

    // Counts isAcceptable calls over the proxy's life; it is mutable because isAcceptable is
    // const. The criterion test zeroes it and expects exactly 4 after one filter write over the
    // four rows. It expects still 4 after writing the same text again, which shows that an
    // unchanged criterion triggers no refiltering.
    mutable int acceptCalls = 0;

protected:
    // A row fails when the switch is on and its loaded active value is false; otherwise it passes
    // on an empty filter or when matchText finds the filter in the label. Both reads use oldValue,
    // so a value written with setNewValue but not reloaded leaves acceptance as it was.
    bool isAcceptable(OwnerModeldataLite *item) const override
    {
        ++acceptCalls;
        if (m_onlyActive && !item->active.oldValue())
            return false;
        return m_filter.isEmpty() || matchText(item->label.oldValue(), m_filter);
    }
    // Ascending by count only. Rows of equal count are neither less than the other, and the tests
    // expect such ties to keep source order: in the four-owner scene c and d both have count 2 and
    // show as c, d.
    bool isLessThan(OwnerModeldataLite *left, OwnerModeldataLite *right) const override
    {
        return left->count.oldValue() < right->count.oldValue();
    }
};

// What a page binds a proxy's `model` to: the list of the record shown, none until one arrives.
class CurrentRecord : public QObject
{
    Q_OBJECT
    Q_PROPERTY(ObjectListModelBase *owners READ owners NOTIFY ownersChanged)

public:
    // Null until show has been called.
    ObjectListModelBase *owners() const { return m_owners; }
    // Stores the pointer and emits ownersChanged on every call, also for the same list or for
    // null, so a QML binding to owners is evaluated again; show(nullptr) is how the binding test
    // leaves the page with no list.
    void show(ObjectListModelBase *owners)
    {
        m_owners = owners;
        emit ownersChanged();
    }

signals:
    void ownersChanged();

private:
    // Only a pointer: nothing here owns or deletes the list, so each list must outlive the proxy
    // bound through it, which the declaration order in the binding test gives.
    ObjectListModelBase *m_owners = nullptr;
};

namespace {

using Owners = RowList<OwnerModeldataLite>;

// Source order a, b, c, d with counts 3, 1, 2, 2; only b is inactive. Sorted by count the four
// show as b, c, d, a; with onlyActive on they show as c, d, a.
const char *const fourOwners = "[{'owner_guid':'a','owner_label':'Émile','owner_count':3,'owner_active':true},"
                               "{'owner_guid':'b','owner_label':'Zoé','owner_count':1,'owner_active':false},"
                               "{'owner_guid':'c','owner_label':'Marc','owner_count':2,'owner_active':true},"
                               "{'owner_guid':'d','owner_label':'Anne','owner_count':2,'owner_active':true}]";

// Labels of the shown rows, in shown order. The cast is unchecked, so this helper is only used on
// proxies over owner lists.
QStringList labels(const Ombrel::AbstractModelProxyBase &proxy)
{
    return ProxyTests::shown(proxy, [](QObject *item) {
        return qobject_cast<OwnerModeldataLite *>(item)->label.oldValue();
    });
}

// Every message seen while collectReports is installed, formatted as type|category|text; cleared
// at the start of the tester test.
QStringList reportsSeen;
// The handler in place before collectReports, kept so messages can be passed on and the handler
// restored afterwards.
QtMessageHandler previousHandler = nullptr;

// Recognises the model tester's report about display data that does not convert to a string,
// matched on both the modeltest category and the check's text; it is the one report the tester
// test allows.
bool isTheDisplayRoleReport(const QString &report)
{
    return report.contains(QLatin1String("|qt.modeltest|")) && report.contains(QLatin1String("variant.canConvert<QString>()"));
}

// Records each message, then hands it to the earlier handler unless it is the allowed display-role
// report, so that report stays out of the log while any other still shows. With no earlier
// handler, nothing is forwarded.
void collectReports(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    // %1 takes the numeric QtMsgType; the category and the text fill %2 and %3 in a single arg
    // call.
    const QString report = QStringLiteral("%1|%2|%3").arg(type).arg(QString::fromLatin1(context.category), message);
    reportsSeen << report;
    if (previousHandler && !isTheDisplayRoleReport(report))
        previousHandler(type, context, message);
}

} // namespace

// Qt Test runs initTestCase first, then each private slot in declaration order; each test builds
// its own lists and proxies, so no state passes between them.
class TestProxyBase : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void attachesAtCompletionSortedAndCounted();
    void emptyResultEmitsNoLength();
    void modelGivenAfterCompletionIsAttached();
    void sameModelReturnsFalse();
    void getOutOfRangeIsNull();
    void equalKeysKeepSourceOrder();
    void removalsUpdateLength();
    void reportedChangeRefiltersAtOnce();
    void criterionWriteInvalidatesOnceSynchronously();
    void replacedModelShowsTheNewList();
    void clearedModelDetaches();
    void destroyedListLeavesProxyEmpty();
    void foreignRowsAreRejected();
    void canonizedTextsAreCachedAndDropped();
    void modelTesterReportsOnlyTheDisplayRole();
    void qmlLifeCycle();
    void qmlBindingFollowsTheRecordShown();
};

void TestProxyBase::initTestCase()
{
    // Registers the proxy under the module both QML tests import, ProxyTest 1.0; it must run
    // before any component is created.
    qmlRegisterType<OwnerProxy>("ProxyTest", 1, 0, "OwnerProxy");
}

// Attachment waits for completion: set_model alone leaves sourceModel null and length 0.
// componentComplete then attaches, filters and sorts, and lengthChanged fires once with the final
// 4 rather than once per row. The remaining checks pin the base's defaults: sort column 0
// ascending, both roles 0, dynamic sort and filter on.
void TestProxyBase::attachesAtCompletionSortedAndCounted()
{
    Owners list;
    list.load(fourOwners);
    OwnerProxy proxy;
    QCOMPARE(proxy.noSort(), false);
    QSignalSpy lengths(&proxy, &Ombrel::AbstractModelProxyBase::lengthChanged);
    proxy.set_model(&list);
    QCOMPARE(proxy.length(), 0);
    QVERIFY(!proxy.sourceModel());
    proxy.componentComplete();
    QCOMPARE(proxy.sourceModel(), &list);
    QCOMPARE(proxy.length(), 4);
    QCOMPARE(lengths.count(), 1);
    QCOMPARE(lengths.at(0).at(0).toInt(), 4);
    // Count order 1, 2, 2, 3 gives b, c, d, a.
    QCOMPARE(labels(proxy), QStringList({"Zoé", "Marc", "Anne", "Émile"}));
    QCOMPARE(proxy.sortColumn(), 0);
    QCOMPARE(proxy.sortOrder(), Qt::AscendingOrder);
    QCOMPARE(proxy.filterRole(), 0);
    QCOMPARE(proxy.sortRole(), 0);
    QVERIFY(proxy.dynamicSortFilter());
}

// With a filter that no label contains, attaching leaves length at 0; since it never changed,
// lengthChanged is not emitted at all.
void TestProxyBase::emptyResultEmitsNoLength()
{
    Owners list;
    list.load(fourOwners);
    OwnerProxy proxy;
    proxy.setFilter(QStringLiteral("nobody"));
    QSignalSpy lengths(&proxy, &Ombrel::AbstractModelProxyBase::lengthChanged);
    ProxyTests::attach(proxy, &list);
    QCOMPARE(proxy.length(), 0);
    QCOMPARE(lengths.count(), 0);
}

// A proxy completed without a list (a view bound to a record that has not arrived yet) shows the
// list as soon as it is given, filtered and sorted.
void TestProxyBase::modelGivenAfterCompletionIsAttached()
{
    Owners list;
    list.load(fourOwners);
    OwnerProxy proxy;
    proxy.set_onlyActive(true);
    proxy.componentComplete();
    QSignalSpy models(&proxy, &Ombrel::AbstractModelProxyBase::modelChanged);
    QSignalSpy resets(&proxy, &QAbstractItemModel::modelReset);
    QSignalSpy lengths(&proxy, &Ombrel::AbstractModelProxyBase::lengthChanged);
    // Once the proxy is completed, set_model attaches at once: one modelChanged carrying the list,
    // one modelReset and one lengthChanged. onlyActive drops b, so three rows show by count: c, d,
    // a.
    QVERIFY(proxy.set_model(&list));
    QCOMPARE(models.count(), 1);
    QCOMPARE(models.at(0).at(0).value<ObjectListModelBase *>(), &list);
    QCOMPARE(resets.count(), 1);
    QCOMPARE(proxy.model(), &list);
    QCOMPARE(proxy.sourceModel(), &list);
    QCOMPARE(proxy.length(), 3);
    QCOMPARE(lengths.count(), 1);
    QCOMPARE(labels(proxy), QStringList({"Marc", "Anne", "Émile"}));
    // Writing the property behaves the same.
    Owners other;
    // Writing the model property takes the same path as set_model: a second modelChanged and
    // reset, and the empty list brings the length to 0.
    QVERIFY(proxy.setProperty("model", QVariant::fromValue<ObjectListModelBase *>(&other)));
    QCOMPARE(models.count(), 2);
    QCOMPARE(resets.count(), 2);
    QCOMPARE(proxy.length(), 0);
}

void TestProxyBase::sameModelReturnsFalse()
{
    Owners list;
    OwnerProxy proxy;
    // set_model reports whether the model changed; the first write returns true even before
    // completion.
    QVERIFY(proxy.set_model(&list));
    QSignalSpy models(&proxy, &Ombrel::AbstractModelProxyBase::modelChanged);
    // The same list again returns false and emits no modelChanged.
    QVERIFY(!proxy.set_model(&list));
    QCOMPARE(models.count(), 0);
}

void TestProxyBase::getOutOfRangeIsNull()
{
    Owners list;
    list.load(fourOwners);
    OwnerProxy proxy;
    // Before attaching, get(0) is null.
    QVERIFY(!proxy.get(0));
    ProxyTests::attach(proxy, &list);
    QVERIFY(proxy.get(0));
    QVERIFY(proxy.get(3));
    // get is null outside 0..length-1: with 4 rows, indexes 4 and -1 both give null.
    QVERIFY(!proxy.get(4));
    QVERIFY(!proxy.get(-1));
}

void TestProxyBase::equalKeysKeepSourceOrder()
{
    // Marc and Anne share a count: source order, whatever their labels.
    Owners list;
    list.load(fourOwners);
    OwnerProxy proxy;
    ProxyTests::attach(proxy, &list);
    QCOMPARE(labels(proxy).mid(1, 2), QStringList({"Marc", "Anne"}));
    // invalidate refilters and resorts from scratch; the tie between c and d still resolves to
    // source order.
    proxy.invalidate();
    QCOMPARE(labels(proxy).mid(1, 2), QStringList({"Marc", "Anne"}));
}

void TestProxyBase::removalsUpdateLength()
{
    Owners list;
    list.load(fourOwners);
    OwnerProxy proxy;
    proxy.set_onlyActive(true);
    ProxyTests::attach(proxy, &list);
    QCOMPARE(proxy.length(), 3);
    QSignalSpy lengths(&proxy, &Ombrel::AbstractModelProxyBase::lengthChanged);
    // list.row indexes the source list, not the proxy. b is rejected by onlyActive, so removing it
    // changes the length not at all and emits nothing.
    list.remove(list.row(1)); // Zoé, rejected
    QCOMPARE(proxy.length(), 3);
    QCOMPARE(lengths.count(), 0);
    // After b's removal the source is a, c, d, so row 0 is a, which is shown: the length goes from
    // 3 to 2 with one lengthChanged carrying 2.
    list.remove(list.row(0)); // Émile, shown
    QCOMPARE(proxy.length(), 2);
    QCOMPARE(lengths.count(), 1);
    QCOMPARE(lengths.at(0).at(0).toInt(), 2);
    QCOMPARE(labels(proxy), QStringList({"Marc", "Anne"}));
}

void TestProxyBase::reportedChangeRefiltersAtOnce()
{
    Owners list;
    list.load(fourOwners);
    OwnerProxy proxy;
    proxy.set_onlyActive(true);
    ProxyTests::attach(proxy, &list);
    QSignalSpy lengths(&proxy, &Ombrel::AbstractModelProxyBase::lengthChanged);
    // A reload that makes Marc fail: its row goes at once.
    list.row(2)->updateFromJson(QJsonObject{{"owner_active", false}}, false);
    // The length goes from 3 to 2 with one lengthChanged, and no invalidate() is called; d and a
    // remain by count.
    QCOMPARE(proxy.length(), 2);
    QCOMPARE(lengths.count(), 1);
    QCOMPARE(labels(proxy), QStringList({"Anne", "Émile"}));
    // A reload that changes the order re-sorts the row.
    list.row(3)->updateFromJson(QJsonObject{{"owner_count", 9}, {"owner_label", "Anne"}}, false);
    // d's new count of 9 passes a's 3, so the order becomes a, d.
    emit list.row(3)->changed();
    QCOMPARE(labels(proxy), QStringList({"Émile", "Anne"}));
    // An unsaved edit changes nothing.
    list.row(1)->active.setNewValue(true);
    // isAcceptable reads oldValue, which setNewValue leaves unchanged, so b stays rejected and the
    // length stays 2.
    emit list.row(1)->changed();
    QCOMPARE(proxy.length(), 2);
}

void TestProxyBase::criterionWriteInvalidatesOnceSynchronously()
{
    Owners list;
    list.load(fourOwners);
    OwnerProxy proxy;
    ProxyTests::attach(proxy, &list);
    QSignalSpy filters(&proxy, &OwnerProxy::filterChanged);
    QSignalSpy switches(&proxy, &OwnerProxy::onlyActiveChanged);
    QSignalSpy layouts(&proxy, &QAbstractItemModel::layoutChanged);
    // Reset so the count covers only the filter write below.
    proxy.acceptCalls = 0;
    proxy.setFilter(QStringLiteral("MA"));
    // Upper-case letters still match: the comparison ignores case.
    QCOMPARE(proxy.length(), 1);
    QCOMPARE(labels(proxy), QStringList({"Marc"}));
    // Four calls, one per row, made inside the setter itself, with one layoutChanged for the whole
    // write.
    QCOMPARE(proxy.acceptCalls, 4);
    QCOMPARE(layouts.count(), 1);
    // The same text again gives no filterChanged, no layout change and no acceptance call.
    proxy.setFilter(QStringLiteral("MA"));
    QCOMPARE(filters.count(), 1);
    QCOMPARE(layouts.count(), 1);
    QCOMPARE(proxy.acceptCalls, 4);

    // set_onlyActive returns true only on a change; the repeat returns false and adds no signal.
    QVERIFY(proxy.set_onlyActive(true));
    QVERIFY(!proxy.set_onlyActive(true));
    QCOMPARE(switches.count(), 1);
    QCOMPARE(switches.at(0).at(0).toBool(), true);
    // The switch write refilters as the filter write did, giving a second layoutChanged.
    QCOMPARE(layouts.count(), 2);

    // Accented letters never match: items are canonized, filters come canonized.
    proxy.setFilter(QStringLiteral("é"));
    QCOMPARE(proxy.length(), 0);
    proxy.setFilter(QStringLiteral("e"));
    // 'e' finds d and a among the active rows; b's label also holds an e once canonized, but b is
    // inactive.
    QCOMPARE(labels(proxy), QStringList({"Anne", "Émile"}));
    QVERIFY(proxy.setProperty("onlyActive", false));
    // Through the property the switch turns off and b joins, first with count 1.
    QCOMPARE(labels(proxy), QStringList({"Zoé", "Anne", "Émile"}));
}

// A page switched from one client to another shows the second client's list, never the first's;
// the first list's changes no longer reach the proxy.
void TestProxyBase::replacedModelShowsTheNewList()
{
    Owners list;
    list.load(fourOwners);
    Owners other;
    other.load("[{'owner_guid':'x','owner_label':'Xavier','owner_count':0},"
                "{'owner_guid':'y','owner_label':'Yves','owner_count':5,'owner_active':true}]");
    OwnerProxy proxy;
    // The filter 'v' matches none of the first list's labels, so the proxy starts empty.
    proxy.setFilter(QStringLiteral("v"));
    ProxyTests::attach(proxy, &list);
    QCOMPARE(labels(proxy), QStringList());
    QSignalSpy resets(&proxy, &QAbstractItemModel::modelReset);
    // Switching lists resets the proxy once. Both rows of the second list contain 'v' and show by
    // count: x (0), then y (5).
    QVERIFY(proxy.set_model(&other));
    QCOMPARE(resets.count(), 1);
    QCOMPARE(proxy.model(), &other);
    QCOMPARE(proxy.sourceModel(), &other);
    QCOMPARE(labels(proxy), QStringList({"Xavier", "Yves"}));
    // Both the reloaded first-list row and the appended one would pass the filter, yet the proxy
    // still shows only x and y, so the first list's signals are no longer followed.
    list.row(0)->updateFromJson(QJsonObject{{"owner_label", "Vivien"}}, false);
    list.append(Ombrel::createFromJson<OwnerModeldataLite>(QJsonObject{{"owner_guid", "n"}, {"owner_label", "Victor"}},
                                                           nullptr));
    QCOMPARE(labels(proxy), QStringList({"Xavier", "Yves"}));
    // x has no owner_active value and is rejected by the switch; only y remains.
    proxy.set_onlyActive(true);
    QCOMPARE(labels(proxy), QStringList({"Yves"}));
    proxy.invalidate();
    QCOMPARE(proxy.length(), 1);
}

// Null detaches: the proxy is empty, then shows the list given again.
void TestProxyBase::clearedModelDetaches()
{
    Owners list;
    list.load(fourOwners);
    OwnerProxy proxy;
    ProxyTests::attach(proxy, &list);
    QSignalSpy lengths(&proxy, &Ombrel::AbstractModelProxyBase::lengthChanged);
    // Null is a change, so set_model returns true. The proxy empties with one lengthChanged, no
    // source model and a null get(0).
    QVERIFY(proxy.set_model(nullptr));
    QCOMPARE(proxy.length(), 0);
    QCOMPARE(proxy.rowCount(), 0);
    QVERIFY(!proxy.sourceModel());
    QVERIFY(!proxy.get(0));
    QCOMPARE(lengths.count(), 1);
    // Changes to the detached list are not followed: the length stays 0.
    list.row(0)->updateFromJson(QJsonObject{{"owner_label", "Amélie"}}, false);
    QCOMPARE(proxy.length(), 0);
    // Attaching again rebuilds from the list as it now is, with a's new label, still last by count
    // 3.
    QVERIFY(proxy.set_model(&list));
    QCOMPARE(proxy.length(), 4);
    QCOMPARE(labels(proxy), QStringList({"Zoé", "Marc", "Anne", "Amélie"}));
}

void TestProxyBase::destroyedListLeavesProxyEmpty()
{
    // Allocated on the heap so it can be deleted while the proxy still holds it.
    auto *list = new Owners;
    list->load(fourOwners);
    OwnerProxy proxy;
    ProxyTests::attach(proxy, list);
    QSignalSpy lengths(&proxy, &Ombrel::AbstractModelProxyBase::lengthChanged);
    QSignalSpy resets(&proxy, &QAbstractItemModel::modelReset);
    // Destroying the list resets the proxy once and sets the length to 0 with one lengthChanged.
    // model() turns null, so the later criterion write has no list to read and the length stays 0.
    delete list;
    QCOMPARE(proxy.length(), 0);
    QCOMPARE(lengths.count(), 1);
    QCOMPARE(lengths.at(0).at(0).toInt(), 0);
    QCOMPARE(resets.count(), 1);
    QCOMPARE(proxy.rowCount(), 0);
    QVERIFY(!proxy.get(0));
    QVERIFY(!proxy.model());
    proxy.setFilter(QStringLiteral("a"));
    QCOMPARE(proxy.length(), 0);
}

void TestProxyBase::foreignRowsAreRejected()
{
    // A list of another item type: nothing passes, nothing crashes.
    RowList<ModeldataFixtures::TagModeldata> tags;
    tags.load("[{'tag_guid':'t1','tag_label':'x'},{'tag_guid':'t2','tag_label':'y'}]");
    OwnerProxy proxy;
    // The proxy is typed for owners; over a list of tag items its length stays 0.
    ProxyTests::attach(proxy, &tags);
    QCOMPARE(proxy.length(), 0);
}

void TestProxyBase::canonizedTextsAreCachedAndDropped()
{
    Ombrel::CanonizeCache cache;
    // The expected key is in lower case, with the accent dropped, the outer blanks trimmed and the
    // inner run of blanks collapsed to one.
    QCOMPARE(cache.key(QStringLiteral("  Émile   ZOLA ")), QStringLiteral("emile zola"));
    QCOMPARE(cache.key(QStringLiteral("  Émile   ZOLA ")), QStringLiteral("emile zola"));
    // The same text asked for twice is one entry.
    QCOMPARE(cache.size(), 1);
    cache.setCapacity(2);
    cache.key(QStringLiteral("b"));
    cache.key(QStringLiteral("c"));
    // With capacity 2, two more keys leave size 1 rather than 3: entries are dropped once the
    // capacity is reached instead of the cache growing past it.
    QCOMPARE(cache.size(), 1);
    // A hyphen is removed, not turned into a blank.
    QCOMPARE(cache.key(QStringLiteral("Jean-Marc")), QStringLiteral("jeanmarc"));
    cache.clear();
    QCOMPARE(cache.size(), 0);

    // A list loaded again is searched on its new texts.
    Owners list;
    list.load(fourOwners);
    OwnerProxy proxy;
    proxy.setFilter(QStringLiteral("zo"));
    ProxyTests::attach(proxy, &list);
    QCOMPARE(labels(proxy), QStringList({"Zoé"}));
    // load replaces the rows, and the new label is the one searched, so no key of the old text is
    // kept for the new row.
    list.load("[{'owner_guid':'e','owner_label':'Zorro','owner_count':1}]");
    QCOMPARE(labels(proxy), QStringList({"Zorro"}));
}

void TestProxyBase::modelTesterReportsOnlyTheDisplayRole()
{
    reportsSeen.clear();
    // qInstallMessageHandler returns the handler it replaces, kept for forwarding and for
    // restoring.
    previousHandler = qInstallMessageHandler(collectReports);
    {
        Owners list;
        list.load(fourOwners);
        OwnerProxy proxy;
        // Warning mode turns each failed check into a warning in the modeltest category instead of
        // failing the test, so collectReports can sort the reports.
        QAbstractItemModelTester tester(&proxy, QAbstractItemModelTester::FailureReportingMode::Warning);
        // Each step below runs under the tester: attach, two criterion writes, a reload, an
        // append, a removal, clearing the filter, a full load and a clear.
        ProxyTests::attach(proxy, &list);
        proxy.set_onlyActive(true);
        proxy.setFilter(QStringLiteral("a"));
        list.row(0)->updateFromJson(QJsonObject{{"owner_label", "Amélie"}}, false);
        list.append(Ombrel::createFromJson<OwnerModeldataLite>(
            QJsonObject{{"owner_guid", "n"}, {"owner_label", "Nadia"}, {"owner_active", true}}, nullptr));
        list.remove(list.row(2));
        proxy.setFilter(QString());
        list.load("[{'owner_guid':'z','owner_label':'Zed','owner_active':true}]");
        list.clear();
    }
    // Restored only after the scope, once tester, proxy and list are destroyed, so their teardown
    // messages are collected too.
    qInstallMessageHandler(previousHandler);
    int expectedReports = 0;
    // Any report other than the display-role one fails the test with its text.
    for (const QString &report : qAsConst(reportsSeen)) {
        if (isTheDisplayRoleReport(report))
            ++expectedReports;
        else
            QFAIL(qPrintable(QStringLiteral("unexpected report: ") + report));
    }
    // At least one display-role report must have come; otherwise the tester never reached its data
    // checks and the run would prove nothing.
    QVERIFY2(expectedReports > 0, "the tester did not run its data checks");
}

void TestProxyBase::qmlLifeCycle()
{
    Owners list;
    list.load(fourOwners);
    QQmlEngine engine;
    // The list is exposed to QML as the context property owners.
    engine.rootContext()->setContextProperty(QStringLiteral("owners"), &list);
    QQmlComponent component(&engine);
    // Both criteria are set in QML before completion, so the proxy attaches with them already
    // applied.
    component.setData("import ProxyTest 1.0\nOwnerProxy { model: owners; onlyActive: true; filter: 'e' }",
                      QUrl(QStringLiteral("qrc:/proxy.qml")));
    QScopedPointer<QObject> object(component.create());
    // On a creation failure the message carries the component's errors.
    QVERIFY2(object, qPrintable(component.errorString()));
    auto *proxy = qobject_cast<OwnerProxy *>(object.data());
    QCOMPARE(proxy->sourceModel(), &list);
    // The active rows holding 'e' are d and a, by count 2 then 3.
    QCOMPARE(labels(*proxy), QStringList({"Anne", "Émile"}));
    // length is readable as a property, the way QML reads it.
    QCOMPARE(object->property("length").toInt(), 2);
}

void TestProxyBase::qmlBindingFollowsTheRecordShown()
{
    Owners clientA;
    clientA.load(fourOwners);
    Owners clientB;
    clientB.load("[{'owner_guid':'x','owner_label':'Xavier','owner_count':0,'owner_active':true}]");
    CurrentRecord current;
    QQmlEngine engine;
    engine.rootContext()->setContextProperty(QStringLiteral("current"), &current);
    QQmlComponent component(&engine);
    // The binding reads current.owners, which is null until show is called.
    component.setData("import ProxyTest 1.0\nOwnerProxy { model: current.owners; onlyActive: true }",
                      QUrl(QStringLiteral("qrc:/bound.qml")));
    QScopedPointer<QObject> object(component.create());
    QVERIFY2(object, qPrintable(component.errorString()));
    auto *proxy = qobject_cast<OwnerProxy *>(object.data());
    // There is no list yet, so the length is 0.
    QCOMPARE(proxy->length(), 0);
    // ownersChanged makes the binding evaluate again and the proxy attaches the first list: active
    // rows c, d, a.
    current.show(&clientA);
    QCOMPARE(labels(*proxy), QStringList({"Marc", "Anne", "Émile"}));
    // The second list replaces the first entirely.
    current.show(&clientB);
    QCOMPARE(labels(*proxy), QStringList({"Xavier"}));
    // A null list empties the proxy, and get(0) is null.
    current.show(nullptr);
    QCOMPARE(proxy->length(), 0);
    QVERIFY(!proxy->get(0));
}

// QTEST_MAIN creates the application object that the QML engine runs in.
QTEST_MAIN(TestProxyBase)
#include "tst_proxybase.moc"
