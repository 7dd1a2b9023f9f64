#include "client/clientbase.h"
#include "client/downloadpack.h"
#include "client/filedialogs.h"
#include "core/fileutils.h"

#include "downloadfixture.h"
#include "mediarig.h"
#include "support/logcapture.h"

#include <QDir>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>

using namespace Ombrel;

class TestDownloadOrders : public QObject, protected MediaRig
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void init() { QVERIFY(startRig()); }
    void cleanup() { stopRig(); }

    void downloadInEveryOrder_data();
    void downloadInEveryOrder();
};

// The orders in which a user, a listener or the server may bring events while a bulk download
// runs: changes made from a listener of the list or of an entry, a change undone before the
// transfer hears of it, drops while another entry waits for its next attempt, packs waiting for
// an entry, the root going with a continuation still queued, the archive written after drops.
// Whatever the order, every entry ends done with the file it names or visibly failed, an answer
// no longer asked for is never written, one name is fetched by one transfer at a time, no chain
// is left behind and nothing crashes.
void TestDownloadOrders::downloadInEveryOrder_data()
{
    QTest::addColumn<QString>("order");
    const QStringList orders{
        QStringLiteral("entry done in A, moved to B of another folder"),
        QStringLiteral("entry in A and B of one folder, both started"),
        QStringLiteral("listed twice in one pack"),
        QStringLiteral("moved to B in the transfer, B started after, A again"),
        QStringLiteral("moved to B in the transfer, B started before, A again"),
        QStringLiteral("moved to B in the pause, B started after, A again"),
        QStringLiteral("moved to B in the pause, B started before, A again"),
        QStringLiteral("moved to B in the transfer, B running another file"),
        QStringLiteral("moved A to B to A in the transfer"),
        QStringLiteral("moved A to B to A in the pause"),
        QStringLiteral("renamed away and back in the transfer, its name taken meanwhile"),
        QStringLiteral("taken out and put back in the transfer, its name taken meanwhile"),
        QStringLiteral("folder moved away and back in the transfer"),
        QStringLiteral("folder moved in the pause"),
        QStringLiteral("address changed in the pause"),
        QStringLiteral("address changed and back in the transfer"),
        QStringLiteral("checksum cleared in the transfer"),
        QStringLiteral("checksum corrected in the pause"),
        QStringLiteral("server never answers, new start after the fix"),
        QStringLiteral("pack deleted by its first entry's doneChanged"),
        QStringLiteral("pack deleted by its first entry's failedChanged"),
        QStringLiteral("pack deleted by its own doneChanged"),
        QStringLiteral("pack deleted in the walk by an unsafe entry's failedChanged"),
        QStringLiteral("pack deleted by its own failedChanged"),
        QStringLiteral("started again by every entry's doneChanged"),
        QStringLiteral("started again by the pack's doneChanged"),
        QStringLiteral("started again by an entry's failedChanged, three times"),
        QStringLiteral("started again by the pack's failedChanged, three times"),
        QStringLiteral("unsafe name started again by its failedChanged, 200 times"),
        QStringLiteral("files present started again by every entry's doneChanged"),
        QStringLiteral("given up at the retry, fixed and started again by its failedChanged"),
        QStringLiteral("folder moved by the doneChanged of the file just written"),
        QStringLiteral("list cleared and refilled by the doneChanged of the file just written"),
        QStringLiteral("pack without a folder"),
        QStringLiteral("taken off the queue in the transfer"),
        QStringLiteral("taken off the queue in the pause"),
        QStringLiteral("cleared and refilled twice, the originals put back, in the transfer"),
        QStringLiteral("cleared and refilled twice with the same names, started again"),
        QStringLiteral("root destroyed in the transfer, a new root starts the pack"),
        QStringLiteral("root destroyed in the pause, a new root starts the pack"),
        QStringLiteral("root destroyed in the transfer, the pack in its queue"),
        QStringLiteral("root destroyed in the pause, its entry waited for by a second queued pack"),
        QStringLiteral("root destroyed by an entry's doneChanged, another file pending"),
        QStringLiteral("root destroyed in the turn of a rename in the transfer"),
        QStringLiteral("root destroyed in the turn of a removal in the transfer"),
        QStringLiteral("root destroyed by a listener of the rename, after the drop"),
        QStringLiteral("root destroyed in the turn of a drop, the pack then waits for an entry another pack lets go"),
        QStringLiteral("renamed away and back in the pause, its name taken meanwhile"),
        QStringLiteral("folder cleared in the transfer, set again and started"),
        QStringLiteral("removed from A in its pause, B waiting for it"),
        QStringLiteral("a rowsRemoved listener removes the other chain's entry too"),
        QStringLiteral("an unsafe entry's failedChanged in the walk removes the other chain's entry"),
        QStringLiteral("renamed in A's transfer, B of one folder waiting"),
        QStringLiteral("renamed away and back by a listener of the rename, its name taken meanwhile"),
        QStringLiteral("taken out and put back by a rowsRemoved listener, its name taken meanwhile"),
        QStringLiteral("list reset by a modelReset listener that puts the entry back, its name taken meanwhile"),
        QStringLiteral("put back and started again by a rowsRemoved listener run after the drop"),
        QStringLiteral("dropped in another entry's retry pause, the paused entry takes its name"),
        QStringLiteral("removed by the doneChanged of another chain's file"),
        QStringLiteral("removed, put back and started again by another entry's failedChanged"),
        QStringLiteral("waiting pack deleted before the entry is let go"),
        QStringLiteral("waiting pack cleared, refilled and started again before the entry is let go"),
        QStringLiteral("three packs of one folder sharing entries, one removed from the first"),
        QStringLiteral("removed, put back, reset and put back in one turn"),
        QStringLiteral("renamed with every byte in, before the answer ends"),
        QStringLiteral("archive written after a rename and a removal in the transfers"),
        QStringLiteral("removed by its own doneChanged, the listener connected before the pack"),
        QStringLiteral("removed by its own failedChanged, the listener connected before the pack"),
        QStringLiteral("done in A, moved to B of another folder, taken out again by its un-done"),
        QStringLiteral("listed twice, one of its rows removed in the transfer"),
        QStringLiteral("same entries set again in the transfer"),
        QStringLiteral("same values set again in the transfer"),
        QStringLiteral("fifty entries cleared with five chains running"),
        QStringLiteral("fifty entries cleared and ten put back with five chains running"),
        QStringLiteral("drop, root destroyed and a new root started in the same turn"),
        QStringLiteral("renamed as its reply is refused for its size"),
        QStringLiteral("renamed as its reply is aborted by the time limit"),
        QStringLiteral("pack deleted by a rowsAboutToBeRemoved listener in the transfer"),
        QStringLiteral("pack deleted by a modelAboutToBeReset listener in the transfer"),
        QStringLiteral("started again by a rowsAboutToBeRemoved listener, its name taken after the removal"),
        QStringLiteral("listed a second time by its own doneChanged, the listener connected before the pack"),
        QStringLiteral("an unsafe entry's failedChanged in the walk renames the entry in transfer, a later entry takes its name"),
        QStringLiteral("fifty entries set again in reverse order with five chains running"),
        QStringLiteral("root destroyed by a rowsAboutToBeRemoved listener in the transfer, a new root starts the pack"),
    };
    for (const QString &order : orders)
        QTest::newRow(qPrintable(order)) << order;
}

void TestDownloadOrders::downloadInEveryOrder()
{
    QFETCH(QString, order);
    ClientBase::Setup setup = mediaSetup(m_dir->path());
    setup.downloadTimeoutMs = 700;
    setup.downloadRetryDelayMs = 400;
    if (order.contains(QLatin1String("for its size")))
        setup.downloadMaxBytes = 50 * 1000; // half a file
    QVERIFY(detectedRoot(SuiteServerStandIn::Proxified, setup));
    ClientBase *root = m_root.get();
    DownloadStage packs;
    QTemporaryDir &dir = packs.dir;
    const QString &folderA = packs.folderA;
    const QString &folderB = packs.folderB;
    QHash<QByteArray, int> &failing = packs.failing;
    QHash<QByteArray, int> &hanging = packs.hanging;
    QHash<QByteArray, int> &unended = packs.unended;
    m_server->setFileHandler(packs.files());
    // A new root is detected through the stand-in itself: those rows hold the file with a
    // silent server instead of a slow line; rows that need every byte in at once go without it.
    ThrottlingRelay &line = packs.line;
    if (!order.startsWith(QLatin1String("root")) && !order.contains(QLatin1String("every byte")))
        QVERIFY(packs.slowLine(m_server->http().port()));
    const auto requests = [&](const char *path) { return requestsFor(m_server->fileRequests(), path); };
    const auto exists = [](const QString &folder, const char *name) { return QFile::exists(folder + QLatin1Char('/') + QLatin1String(name)); };
    QObject &owner = packs.owner; // the entries of their own, and the listeners
    DownloadPack *a = packs.a;
    DownloadPack *b = packs.b;
    DownloadPack *c = packs.c;
    LogCapture log;
    const auto drops = [&log]() { return log.count(QStringLiteral("[DOWNLOADER] File no longer asked for, dropped :")); };
    auto *queue = static_cast<ObjectListModel<DownloadPack> *>(root->downloadQueue());

    if (order == QLatin1String("entry done in A, moved to B of another folder")) {
        DownloadEntry *e = ownEntry(QStringLiteral("e.pdf"), QStringLiteral("e.pdf"), &owner);
        a->items()->append(e);
        root->initBulkDownload(a);
        QTRY_VERIFY_WITH_TIMEOUT(e->done(), 5000);
        a->items()->remove(e);
        b->items()->append(e);
        root->initBulkDownload(b);
        QTest::qWait(200);
        root->initBulkDownload(b); // the user retries
        QTRY_COMPARE_WITH_TIMEOUT(unsettledEntries(*b), QString(), 3000);
        QVERIFY(exists(folderB, "e.pdf"));
    } else if (order == QLatin1String("entry in A and B of one folder, both started")) {
        // One entry has one state: listed in two packs at once, it names one file.
        DownloadEntry *e = ownEntry(QStringLiteral("e.pdf"), QStringLiteral("e.pdf"), &owner);
        b->setBasePath(folderA);
        a->items()->append(e);
        b->items()->append(e);
        root->initBulkDownload(a);
        QTRY_COMPARE(requests("/pack/e.pdf"), 1);
        root->initBulkDownload(b);
        QCOMPARE(b->chains, 0); // held by A's chain
        QTRY_COMPARE_WITH_TIMEOUT(unsettledEntries(*a), QString(), 5000);
        QVERIFY(e->done());
        QTRY_COMPARE_WITH_TIMEOUT(unsettledEntries(*b), QString(), 3000);
    } else if (order == QLatin1String("listed twice in one pack")) {
        DownloadEntry *e = ownEntry(QStringLiteral("e.pdf"), QStringLiteral("e.pdf"), &owner);
        a->items()->append(e);
        a->items()->append(e);
        root->initBulkDownload(a);
        QTRY_COMPARE_WITH_TIMEOUT(unsettledEntries(*a), QString(), 5000);
        QCOMPARE(a->done(), 2);
        QCOMPARE(requests("/pack/e.pdf"), 1);
    } else if (order.startsWith(QLatin1String("moved to B"))) {
        DownloadEntry *e = ownEntry(QStringLiteral("e.pdf"), QStringLiteral("e.pdf"), &owner);
        const bool inThePause = order.contains(QLatin1String("pause"));
        if (inThePause)
            failing.insert("/pack/e.pdf", 1);
        a->items()->append(e);
        root->initBulkDownload(a);
        QTRY_COMPARE(requests("/pack/e.pdf"), 1);
        if (inThePause)
            QTest::qWait(100); // the refusal is in, the next attempt waits
        const bool before = order.contains(QLatin1String("before"));
        if (before) {
            b->items()->append(e);
            root->initBulkDownload(b);
        }
        a->items()->remove(e);
        if (!before) {
            b->items()->append(e);
            root->initBulkDownload(b);
        }
        root->initBulkDownload(a);
        QTRY_COMPARE_WITH_TIMEOUT(unsettledEntries(*b), QString(), 5000);
        QTRY_COMPARE(a->chains, 0);
        QVERIFY(e->done());
        QVERIFY(!exists(folderA, "e.pdf"));
        QTest::qWait(200);
        QCOMPARE(requests("/pack/e.pdf"), 2);
    } else if (order == QLatin1String("moved to B in the transfer, B running another file")) {
        DownloadEntry *e = ownEntry(QStringLiteral("e.pdf"), QStringLiteral("e.pdf"), &owner);
        a->items()->append(e);
        root->initBulkDownload(a);
        QTRY_COMPARE(requests("/pack/e.pdf"), 1);
        addDescribedEntries(*b, {QStringLiteral("g.pdf|g.pdf")});
        b->items()->append(e);
        root->initBulkDownload(b);
        QCOMPARE(b->chains, 1);
        a->items()->remove(e);
        QTRY_COMPARE_WITH_TIMEOUT(unsettledEntries(*b), QString(), 5000);
        QTRY_COMPARE(a->chains, 0);
        QVERIFY(e->done());
        QVERIFY(!exists(folderA, "e.pdf"));
        QCOMPARE(requests("/pack/e.pdf"), 2);
    } else if (order == QLatin1String("pack deleted in the walk by an unsafe entry's failedChanged")) {
        DownloadEntry *unsafe = a->addEntry(QStringLiteral("../e.pdf"), QStringLiteral("e.pdf"), QString());
        addDescribedEntries(*a, {QStringLiteral("f.pdf|f.pdf")});
        connect(unsafe, &DownloadEntry::failedChanged, &owner, [&packs]() { delete packs.a; });
        QSignalSpy initiated(root, &ClientBase::downloadInitiated);
        root->initBulkDownload(a);
        QVERIFY(packs.a.isNull());
        QCOMPARE(initiated.size(), 0);
        QTest::qWait(300);
        QCOMPARE(m_server->fileRequests().size(), 0);
    } else if (order.startsWith(QLatin1String("moved A to B to A"))) {
        DownloadEntry *e = ownEntry(QStringLiteral("e.pdf"), QStringLiteral("e.pdf"), &owner);
        const bool inThePause = order.contains(QLatin1String("pause"));
        if (inThePause)
            failing.insert("/pack/e.pdf", 1);
        a->items()->append(e);
        root->initBulkDownload(a);
        QTRY_COMPARE(requests("/pack/e.pdf"), 1);
        if (inThePause)
            QTest::qWait(100);
        a->items()->remove(e);
        b->items()->append(e);
        root->initBulkDownload(b);
        b->items()->remove(e);
        a->items()->append(e);
        QTRY_COMPARE_WITH_TIMEOUT(unsettledEntries(*a), QString(), 5000);
        QTRY_COMPARE(b->chains, 0);
        QVERIFY(!exists(folderB, "e.pdf"));
        QTest::qWait(200);
        // Out of its pack, the transfer stopped at once: back, the file is asked for again. B's
        // transfer, sent and stopped in the same turn, reaches the server or not.
        const int asked = requests("/pack/e.pdf");
        QVERIFY2(asked == 2 || asked == 3, qPrintable(QString::number(asked)));
    } else if (order.startsWith(QLatin1String("renamed away and back"))) {
        DownloadEntry *e = a->addEntry(QStringLiteral("e.pdf"), QStringLiteral("e.pdf"), md5Of(pdfOf(QStringLiteral("e.pdf"))));
        DownloadEntry *f = a->addEntry(QStringLiteral("f.pdf"), QStringLiteral("f.pdf"), md5Of(pdfOf(QStringLiteral("f.pdf"))));
        root->initBulkDownload(a);
        QTRY_COMPARE(requests("/pack/e.pdf"), 1);
        e->setFilename(QStringLiteral("x.pdf"));
        f->setFilename(QStringLiteral("e.pdf"));
        root->initBulkDownload(a); // the user retries: f now takes the name e.pdf
        QTRY_COMPARE(requests("/pack/f.pdf"), 1);
        e->setFilename(QStringLiteral("e.pdf")); // back as it was asked for
        QTRY_COMPARE_WITH_TIMEOUT(unsettledEntries(*a), QString(), 5000);
        // One file under one name: not both entries done with it.
        QVERIFY2(!(e->done() && f->done()), "two entries done with one file");
    } else if (order.startsWith(QLatin1String("taken out and put back"))) {
        DownloadEntry *e = ownEntry(QStringLiteral("e.pdf"), QStringLiteral("e.pdf"), &owner);
        a->items()->append(e);
        root->initBulkDownload(a);
        QTRY_COMPARE(requests("/pack/e.pdf"), 1);
        a->items()->remove(e);
        DownloadEntry *g = a->addEntry(QStringLiteral("e.pdf"), QStringLiteral("g.pdf"), md5Of(pdfOf(QStringLiteral("g.pdf"))));
        root->initBulkDownload(a);
        QTRY_COMPARE(requests("/pack/g.pdf"), 1);
        a->items()->append(e);
        QTRY_COMPARE_WITH_TIMEOUT(unsettledEntries(*a), QString(), 5000);
        QVERIFY2(!(e->done() && g->done()), "two entries done with one file");
    } else if (order == QLatin1String("folder moved away and back in the transfer")) {
        addDescribedEntries(*a, {QStringLiteral("e.pdf|e.pdf")});
        root->initBulkDownload(a);
        QTRY_COMPARE(requests("/pack/e.pdf"), 1);
        a->setBasePath(folderB);
        a->setBasePath(folderA);
        QTRY_COMPARE_WITH_TIMEOUT(unsettledEntries(*a), QString(), 5000);
        QVERIFY(!exists(folderB, "e.pdf"));
        QTest::qWait(200);
        QCOMPARE(requests("/pack/e.pdf"), 2); // the first transfer stopped with the move
    } else if (order == QLatin1String("folder moved in the pause")) {
        addDescribedEntries(*a, {QStringLiteral("e.pdf|e.pdf")});
        failing.insert("/pack/e.pdf", 1);
        root->initBulkDownload(a);
        QTRY_COMPARE(requests("/pack/e.pdf"), 1);
        QTest::qWait(100);
        a->setBasePath(folderB);
        QTRY_COMPARE_WITH_TIMEOUT(unsettledEntries(*a), QString(), 5000);
        QVERIFY(!exists(folderA, "e.pdf"));
        QCOMPARE(requests("/pack/e.pdf"), 2);
    } else if (order == QLatin1String("address changed in the pause")) {
        addDescribedEntries(*a, {QStringLiteral("e.pdf|e.pdf")});
        failing.insert("/pack/e.pdf", -1);
        root->initBulkDownload(a);
        QTRY_COMPARE(requests("/pack/e.pdf"), 1);
        QTest::qWait(100);
        a->setBaseUrl(QStringLiteral("http://files.suite.test/next"));
        QTRY_COMPARE_WITH_TIMEOUT(unsettledEntries(*a), QString(), 5000);
        QVERIFY(a->items()->items().at(0)->done());
        QCOMPARE(requests("/next/e.pdf"), 1);
        QCOMPARE(requests("/pack/e.pdf"), 1);
    } else if (order == QLatin1String("address changed and back in the transfer")) {
        addDescribedEntries(*a, {QStringLiteral("e.pdf|e.pdf")});
        root->initBulkDownload(a);
        QTRY_COMPARE(requests("/pack/e.pdf"), 1);
        a->setBaseUrl(QStringLiteral("http://files.suite.test/next"));
        root->initBulkDownload(a);
        a->setBaseUrl(filesBase);
        QTRY_COMPARE_WITH_TIMEOUT(unsettledEntries(*a), QString(), 5000);
        QTest::qWait(200);
        // Each change stopped the transfer under way; the file came from the address named last.
        QCOMPARE(requests("/pack/e.pdf"), 2);
        QVERIFY(requests("/next/e.pdf") <= 1);
    } else if (order == QLatin1String("checksum cleared in the transfer")) {
        addDescribedEntries(*a, {QStringLiteral("e.pdf|e.pdf")});
        root->initBulkDownload(a);
        QTRY_COMPARE(requests("/pack/e.pdf"), 1);
        a->items()->items().at(0)->setChecksum(QString());
        QTRY_COMPARE_WITH_TIMEOUT(unsettledEntries(*a), QString(), 5000);
        QCOMPARE(requests("/pack/e.pdf"), 2);
    } else if (order == QLatin1String("checksum corrected in the pause")) {
        DownloadEntry *e = a->addEntry(QStringLiteral("e.pdf"), QStringLiteral("e.pdf"), md5Of("another file"));
        root->initBulkDownload(a);
        QTRY_COMPARE(requests("/pack/e.pdf"), 1);
        QTRY_VERIFY(!exists(folderA, "e.pdf") && line.bytesDown() >= 100 * 1000); // the mismatch is in
        QTest::qWait(100);
        e->setChecksum(md5Of(pdfOf(QStringLiteral("e.pdf"))));
        QTRY_COMPARE_WITH_TIMEOUT(unsettledEntries(*a), QString(), 5000);
        QVERIFY(e->done());
        QCOMPARE(requests("/pack/e.pdf"), 2);
    } else if (order == QLatin1String("server never answers, new start after the fix")) {
        addDescribedEntries(*a, {QStringLiteral("e.pdf|e.pdf"), QStringLiteral("f.pdf|f.pdf")});
        hanging.insert("/pack/e.pdf", -1);
        root->initBulkDownload(a);
        QTRY_COMPARE_WITH_TIMEOUT(unsettledEntries(*a), QString(), 8000);
        QCOMPARE(a->failed(), 1);
        QCOMPARE(requests("/pack/e.pdf"), 3);
        hanging.clear();
        root->initBulkDownload(a);
        QTRY_COMPARE_WITH_TIMEOUT(a->done(), 2, 5000);
        QCOMPARE(unsettledEntries(*a), QString());
        QCOMPARE(requests("/pack/f.pdf"), 1);
    } else if (order.startsWith(QLatin1String("pack deleted by"))) {
        addDescribedEntries(*a, {QStringLiteral("e.pdf|e.pdf"), QStringLiteral("f.pdf|f.pdf")});
        DownloadEntry *e = a->items()->items().at(0);
        const bool onFailure = order.endsWith(QLatin1String("failedChanged"));
        if (onFailure)
            failing.insert("/pack/e.pdf", -1);
        const auto deletePack = [&packs]() { delete packs.a; };
        if (order.contains(QLatin1String("entry"))) {
            if (onFailure)
                connect(e, &DownloadEntry::failedChanged, &owner, deletePack);
            else
                connect(e, &DownloadEntry::doneChanged, &owner, deletePack);
        } else {
            if (onFailure)
                connect(a, &DownloadPack::failedChanged, &owner, deletePack);
            else
                connect(a, &DownloadPack::doneChanged, &owner, deletePack);
        }
        root->initBulkDownload(a);
        QTRY_VERIFY_WITH_TIMEOUT(packs.a.isNull(), 5000);
        QTest::qWait(1000);
        QCOMPARE(requests("/pack/e.pdf"), onFailure ? 3 : 1);
        QCOMPARE(requests("/pack/f.pdf"), 0);
    } else if (order.startsWith(QLatin1String("started again by"))) {
        addDescribedEntries(*a, {QStringLiteral("e1.pdf|e1.pdf"), QStringLiteral("e2.pdf|e2.pdf"), QStringLiteral("e3.pdf|e3.pdf"),
                                 QStringLiteral("e4.pdf|e4.pdf")});
        const bool onFailure = order.contains(QLatin1String("failedChanged"));
        if (onFailure)
            failing.insert("/pack/e2.pdf", 4); // the first series fails, the second one passes
        int starts = 0;
        const auto startAgain = [&](int value) {
            if (value && (!onFailure || starts < 3)) {
                ++starts;
                root->initBulkDownload(a);
            }
        };
        if (order.contains(QLatin1String("pack's"))) {
            if (onFailure)
                connect(a, &DownloadPack::failedChanged, &owner, startAgain);
            else
                connect(a, &DownloadPack::doneChanged, &owner, startAgain);
        } else {
            for (DownloadEntry *entry : a->items()->items()) {
                if (onFailure)
                    connect(entry, &DownloadEntry::failedChanged, &owner, startAgain);
                else
                    connect(entry, &DownloadEntry::doneChanged, &owner, startAgain);
            }
        }
        root->initBulkDownload(a);
        QTRY_COMPARE_WITH_TIMEOUT(a->done(), 4, 8000);
        QTRY_COMPARE(unsettledEntries(*a), QString());
        QVERIFY(starts > 0);
        for (const char *path : {"/pack/e1.pdf", "/pack/e3.pdf", "/pack/e4.pdf"})
            QCOMPARE(requests(path), 1);
        QCOMPARE(requests("/pack/e2.pdf"), onFailure ? 5 : 1);
    } else if (order == QLatin1String("unsafe name started again by its failedChanged, 200 times")) {
        DownloadEntry *unsafe = a->addEntry(QStringLiteral("../e.pdf"), QStringLiteral("e.pdf"), QString());
        addDescribedEntries(*a, {QStringLiteral("f.pdf|f.pdf")});
        int starts = 0;
        connect(unsafe, &DownloadEntry::failedChanged, &owner, [&](bool failed) {
            if (failed && starts < 200) {
                ++starts;
                root->initBulkDownload(a);
            }
        });
        root->initBulkDownload(a);
        QCOMPARE(starts, 200);
        QTRY_COMPARE_WITH_TIMEOUT(unsettledEntries(*a), QString(), 5000);
        QCOMPARE(a->failed(), 1);
        QCOMPARE(requests("/pack/f.pdf"), 1);
    } else if (order == QLatin1String("files present started again by every entry's doneChanged")) {
        addDescribedEntries(*a, {QStringLiteral("e1.pdf|e1.pdf"), QStringLiteral("e2.pdf|e2.pdf"), QStringLiteral("e3.pdf|e3.pdf")});
        for (const char *name : {"/e1.pdf", "/e2.pdf"}) {
            QFile present(folderA + QLatin1String(name));
            QVERIFY(QDir().mkpath(folderA) && present.open(QIODevice::WriteOnly));
            present.write(pdfOf(QLatin1String(name).mid(1)));
        }
        int starts = 0;
        for (DownloadEntry *entry : a->items()->items()) {
            connect(entry, &DownloadEntry::doneChanged, &owner, [&](bool done) {
                if (done) {
                    ++starts;
                    root->initBulkDownload(a);
                }
            });
        }
        root->initBulkDownload(a);
        QTRY_COMPARE_WITH_TIMEOUT(unsettledEntries(*a), QString(), 5000);
        QCOMPARE(a->done(), 3);
        QCOMPARE(m_server->fileRequests().size(), 1);
    } else if (order == QLatin1String("given up at the retry, fixed and started again by its failedChanged")) {
        DownloadEntry *e = a->addEntry(QStringLiteral("e.pdf"), QStringLiteral("e.pdf"), md5Of(pdfOf(QStringLiteral("e.pdf"))));
        failing.insert("/pack/e.pdf", 1);
        root->initBulkDownload(a);
        QTRY_COMPARE(requests("/pack/e.pdf"), 1);
        QTest::qWait(100); // the refusal is in, the next attempt waits
        // The next attempt finds a name it cannot write; a listener puts the name right and
        // starts the pack again.
        e->setFilename(QStringLiteral("../e.pdf"));
        bool fixed = false;
        connect(e, &DownloadEntry::failedChanged, &owner, [&](bool failed) {
            if (failed && !fixed) {
                fixed = true;
                e->setFilename(QStringLiteral("e.pdf"));
                root->initBulkDownload(a);
            }
        });
        LogCapture log;
        QTRY_VERIFY_WITH_TIMEOUT(fixed, 3000);
        QCOMPARE(e->busy, true);
        QTRY_COMPARE_WITH_TIMEOUT(unsettledEntries(*a), QString(), 5000);
        QTest::qWait(200);
        // One transfer for the one file.
        QCOMPARE(log.count(QStringLiteral("[DOWNLOADER] File downloading :")), 1);
        QCOMPARE(requests("/pack/e.pdf"), 2);
    } else if (order == QLatin1String("folder moved by the doneChanged of the file just written")) {
        addDescribedEntries(*a, {QStringLiteral("e.pdf|e.pdf"), QStringLiteral("f.pdf|f.pdf")});
        connect(a->items()->items().at(0), &DownloadEntry::doneChanged, &owner, [&](bool done) {
            if (done)
                a->setBasePath(folderB);
        });
        root->initBulkDownload(a);
        QTRY_COMPARE_WITH_TIMEOUT(unsettledEntries(*a), QString(), 5000);
        QCOMPARE(a->basePath(), folderB);
        QCOMPARE(a->done(), 2);
    } else if (order == QLatin1String("list cleared and refilled by the doneChanged of the file just written")) {
        addDescribedEntries(*a, {QStringLiteral("e.pdf|e.pdf"), QStringLiteral("f.pdf|f.pdf")});
        connect(a->items()->items().at(0), &DownloadEntry::doneChanged, &owner, [&](bool done) {
            if (done) {
                a->items()->clear();
                addDescribedEntries(*a, {QStringLiteral("g.pdf|g.pdf"), QStringLiteral("h.pdf|h.pdf")});
            }
        });
        root->initBulkDownload(a);
        QTRY_COMPARE_WITH_TIMEOUT(a->done(), 2, 5000);
        QCOMPARE(unsettledEntries(*a), QString());
        QTest::qWait(200);
        QCOMPARE(requests("/pack/f.pdf"), 0);
        QCOMPARE(m_server->fileRequests().size(), 3);
    } else if (order == QLatin1String("pack without a folder")) {
        // A pack whose folder was never set: its files have no place to go.
        a->setBasePath(QString());
        const QString outside = dir.filePath(QStringLiteral("outside/e.pdf"));
        addDescribedEntries(*a, {outside.mid(1) + QStringLiteral("|e.pdf")});
        root->initBulkDownload(a);
        QTRY_VERIFY_WITH_TIMEOUT(a->done() + a->failed() == 1, 5000);
        QVERIFY2(!QFile::exists(outside), qPrintable(outside + QStringLiteral(" written")));
        QCOMPARE(a->failed(), 1);
    } else if (order.startsWith(QLatin1String("taken off the queue"))) {
        addDescribedEntries(*a, {QStringLiteral("e.pdf|e.pdf"), QStringLiteral("f.pdf|f.pdf")});
        const bool inThePause = order.contains(QLatin1String("pause"));
        if (inThePause)
            failing.insert("/pack/e.pdf", -1);
        queue->append(a);
        root->initBulkDownload(a);
        QTRY_COMPARE(requests("/pack/e.pdf"), 1);
        if (inThePause)
            QTest::qWait(100);
        root->clearDownloadFromQueue(a);
        QTRY_VERIFY(packs.a.isNull());
        QTest::qWait(1000);
        QCOMPARE(requests("/pack/e.pdf"), 1);
        QCOMPARE(requests("/pack/f.pdf"), 0);
    } else if (order == QLatin1String("cleared and refilled twice, the originals put back, in the transfer")) {
        addDescribedEntries(*a, {QStringLiteral("a1.pdf|a1.pdf"), QStringLiteral("a2.pdf|a2.pdf")});
        const QVector<DownloadEntry *> originals = a->items()->items();
        root->initBulkDownload(a);
        QTRY_COMPARE(requests("/pack/a1.pdf"), 1);
        a->items()->clear();
        addDescribedEntries(*a, {QStringLiteral("b1.pdf|b1.pdf")});
        a->items()->clear();
        for (DownloadEntry *entry : originals)
            a->items()->append(entry);
        QTRY_COMPARE_WITH_TIMEOUT(unsettledEntries(*a), QString(), 5000);
        QTest::qWait(200);
        QCOMPARE(requests("/pack/a1.pdf"), 2); // stopped by the first clearing, asked again
        QCOMPARE(requests("/pack/a2.pdf"), 1);
        QCOMPARE(requests("/pack/b1.pdf"), 0);
    } else if (order == QLatin1String("cleared and refilled twice with the same names, started again")) {
        addDescribedEntries(*a, {QStringLiteral("a1.pdf|a1.pdf"), QStringLiteral("a2.pdf|a2.pdf")});
        hanging.insert("/pack/a1.pdf", 1); // the first answer does not come before the time limit
        root->initBulkDownload(a);
        QTRY_COMPARE(requests("/pack/a1.pdf"), 1);
        LogCapture log;
        a->items()->clear();
        // The first transfer of a1.pdf stopped with the clearing, before the second was sent:
        // never two at once for one name.
        QCOMPARE(log.count(QStringLiteral("[DOWNLOADER] File no longer asked for, dropped :")), 1);
        addDescribedEntries(*a, {QStringLiteral("b1.pdf|b1.pdf")});
        a->items()->clear();
        addDescribedEntries(*a, {QStringLiteral("a1.pdf|a1.pdf"), QStringLiteral("a2.pdf|a2.pdf")});
        root->initBulkDownload(a);
        QTRY_COMPARE_WITH_TIMEOUT(unsettledEntries(*a), QString(), 5000);
        QCOMPARE(requests("/pack/a1.pdf"), 2);
    } else if (order == QLatin1String("root destroyed by an entry's doneChanged, another file pending")) {
        addDescribedEntries(*a, {QStringLiteral("e.pdf|e.pdf"), QStringLiteral("f.pdf|f.pdf")});
        connect(a->items()->items().at(0), &DownloadEntry::doneChanged, &owner, [this]() { m_root.reset(); });
        root->initBulkDownload(a);
        QTRY_VERIFY_WITH_TIMEOUT(!m_root, 5000);
        QTest::qWait(1000);
        QCOMPARE(requests("/pack/f.pdf"), 0);
        QVERIFY(detectedRoot(SuiteServerStandIn::Proxified, setup));
    } else if (order == QLatin1String("root destroyed in the pause, its entry waited for by a second queued pack")) {
        DownloadEntry *e = ownEntry(QStringLiteral("e.pdf"), QStringLiteral("e.pdf"), &owner);
        failing.insert("/pack/e.pdf", 1);
        a->items()->append(e);
        b->items()->append(e);
        queue->append(a);
        queue->append(b);
        root->initBulkDownload(a);
        QTRY_COMPARE(requests("/pack/e.pdf"), 1);
        QTest::qWait(100);
        root->initBulkDownload(b); // waits for the entry A's chain holds
        m_root.reset();
        QVERIFY(packs.a.isNull() && packs.b.isNull());
        QTest::qWait(1000);
        QCOMPARE(requests("/pack/e.pdf"), 1);
        QVERIFY(detectedRoot(SuiteServerStandIn::Proxified, setup));
    } else if (order.startsWith(QLatin1String("root destroyed"))) {
        addDescribedEntries(*a, {QStringLiteral("e.pdf|e.pdf")});
        const bool inThePause = order.contains(QLatin1String("pause"));
        if (inThePause)
            failing.insert("/pack/e.pdf", 1);
        else
            hanging.insert("/pack/e.pdf", 1);
        const bool queued = order.contains(QLatin1String("queue"));
        if (queued)
            queue->append(a);
        root->initBulkDownload(a);
        QTRY_COMPARE(requests("/pack/e.pdf"), 1);
        QTest::qWait(100);
        m_root.reset();
        QTest::qWait(100);
        if (queued) {
            QVERIFY(packs.a.isNull()); // it went with its root
            QTest::qWait(1000);
            QVERIFY(detectedRoot(SuiteServerStandIn::Proxified, setup));
        } else {
            QVERIFY(detectedRoot(SuiteServerStandIn::Proxified, setup));
            m_root->initBulkDownload(a);
            QTRY_COMPARE_WITH_TIMEOUT(unsettledEntries(*a), QString(), 5000);
            QCOMPARE(requests("/pack/e.pdf"), 1);
        }
    } else if (order.startsWith(QLatin1String("root destroyed in the turn of a drop, the pack then waits"))) {
        addDescribedEntries(*a, {QStringLiteral("e.pdf|e.pdf")});
        DownloadEntry *e = a->items()->items().at(0);
        hanging.insert("/pack/e.pdf", 1);
        root->initBulkDownload(a);
        QTRY_COMPARE(requests("/pack/e.pdf"), 1);
        a->items()->remove(e);
        m_root.reset();
        QVERIFY(detectedRoot(SuiteServerStandIn::Proxified, setup));
        // X listed in both packs of one folder; B holds it, A waits for it.
        DownloadEntry *x = ownEntry(QStringLiteral("x.pdf"), QStringLiteral("x.pdf"), &owner);
        b->setBasePath(folderA);
        b->items()->append(x);
        a->items()->append(x);
        hanging.insert("/pack/x.pdf", 1);
        m_root->initBulkDownload(b);
        QTRY_COMPARE(requests("/pack/x.pdf"), 1);
        m_root->initBulkDownload(a);
        QVERIFY(x->waitingPacks.contains(a));
        b->items()->remove(x); // let go: A, left without a chain, should start one again
        QTRY_COMPARE_WITH_TIMEOUT(unsettledEntries(*a), QString(), 5000);
    } else if (order.startsWith(QLatin1String("root destroyed"))) {
        // The drop queues the chain's next step on the root: the root gone first, the chain
        // must not stay counted on a pack that outlives it.
        addDescribedEntries(*a, {QStringLiteral("e.pdf|e.pdf"), QStringLiteral("f.pdf|f.pdf")});
        DownloadEntry *e = a->items()->items().at(0);
        hanging.insert("/pack/e.pdf", 1);
        root->initBulkDownload(a);
        QTRY_COMPARE(requests("/pack/e.pdf"), 1);
        QCOMPARE(a->chains, 1);
        if (order.contains(QLatin1String("listener"))) {
            connect(e, &DownloadEntry::filenameChanged, &owner, [this]() { m_root.reset(); });
            e->setFilename(QStringLiteral("x.pdf"));
            QVERIFY(!m_root);
        } else {
            if (order.contains(QLatin1String("rename")))
                e->setFilename(QStringLiteral("x.pdf"));
            else
                a->items()->remove(e);
            QCOMPARE(drops(), 1);
            m_root.reset();
        }
        QTest::qWait(300);
        QCOMPARE(a->chains, 0);
        QVERIFY(detectedRoot(SuiteServerStandIn::Proxified, setup));
        m_root->initBulkDownload(a);
        QTRY_COMPARE_WITH_TIMEOUT(unsettledEntries(*a), QString(), 5000);
    } else if (order.startsWith(QLatin1String("renamed away and back by a listener"))) {
        // The listener connected first undoes the rename before the transfer hears of it, and
        // another entry took the name meanwhile.
        DownloadEntry *e = a->addEntry(QStringLiteral("e.pdf"), QStringLiteral("e.pdf"), md5Of(pdfOf(QStringLiteral("e.pdf"))));
        DownloadEntry *g = nullptr;
        connect(e, &DownloadEntry::filenameChanged, &owner, [&](const QString &name) {
            if (g || name != QLatin1String("x.pdf"))
                return;
            g = a->addEntry(QStringLiteral("e.pdf"), QStringLiteral("g.pdf"), md5Of(pdfOf(QStringLiteral("g.pdf"))));
            root->initBulkDownload(a);
            e->setFilename(QStringLiteral("e.pdf"));
        });
        root->initBulkDownload(a);
        QTRY_COMPARE(requests("/pack/e.pdf"), 1);
        e->setFilename(QStringLiteral("x.pdf"));
        QVERIFY(g);
        QTRY_COMPARE(requests("/pack/g.pdf"), 1);
        const bool twoAtOnce = e->busy && g->busy && drops() == 0;
        QTRY_COMPARE_WITH_TIMEOUT(unsettledEntries(*a), QString(), 5000);
        QVERIFY2(!(e->done() && g->done()), "two entries done with one file");
        QVERIFY2(!twoAtOnce, "two transfers for e.pdf at once");
    } else if (order.startsWith(QLatin1String("taken out and put back by a rowsRemoved listener"))
               || order.startsWith(QLatin1String("list reset by a modelReset listener"))) {
        DownloadEntry *e = ownEntry(QStringLiteral("e.pdf"), QStringLiteral("e.pdf"), &owner);
        a->items()->append(e);
        DownloadEntry *g = nullptr;
        const auto takeAndPutBack = [&]() {
            if (g)
                return;
            g = a->addEntry(QStringLiteral("e.pdf"), QStringLiteral("g.pdf"), md5Of(pdfOf(QStringLiteral("g.pdf"))));
            root->initBulkDownload(a);
            a->items()->append(e);
        };
        const bool reset = order.startsWith(QLatin1String("list reset"));
        if (reset)
            connect(a->items(), &QAbstractItemModel::modelReset, &owner, takeAndPutBack);
        else
            connect(a->items(), &QAbstractItemModel::rowsRemoved, &owner, takeAndPutBack);
        root->initBulkDownload(a);
        QTRY_COMPARE(requests("/pack/e.pdf"), 1);
        if (reset)
            a->items()->clear();
        else
            a->items()->remove(e);
        QVERIFY(g);
        QTRY_COMPARE(requests("/pack/g.pdf"), 1);
        const bool twoAtOnce = e->busy && g->busy && drops() == 0;
        QTRY_COMPARE_WITH_TIMEOUT(unsettledEntries(*a), QString(), 5000);
        QVERIFY2(!(e->done() && g->done()), "two entries done with one file");
        QVERIFY2(!twoAtOnce, "two transfers for e.pdf at once");
    } else if (order == QLatin1String("put back and started again by a rowsRemoved listener run after the drop")) {
        DownloadEntry *e = ownEntry(QStringLiteral("e.pdf"), QStringLiteral("e.pdf"), &owner);
        a->items()->append(e);
        root->initBulkDownload(a);
        QTRY_COMPARE(requests("/pack/e.pdf"), 1);
        bool once = false;
        connect(a->items(), &QAbstractItemModel::rowsRemoved, &owner, [&]() {
            if (once)
                return;
            once = true;
            a->items()->append(e);
            root->initBulkDownload(a);
        });
        a->items()->remove(e);
        QCOMPARE(drops(), 1);
        QTRY_COMPARE_WITH_TIMEOUT(unsettledEntries(*a), QString(), 5000);
        QVERIFY(e->done());
        QTest::qWait(200);
        QCOMPARE(requests("/pack/e.pdf"), 2);
    } else if (order == QLatin1String("dropped in another entry's retry pause, the paused entry takes its name")) {
        addDescribedEntries(*a, {QStringLiteral("e.pdf|e.pdf"), QStringLiteral("f.pdf|f.pdf")});
        DownloadEntry *e = a->items()->items().at(0);
        DownloadEntry *f = a->items()->items().at(1);
        failing.insert("/pack/e.pdf", 1);
        root->initBulkDownload(a);
        QTRY_COMPARE(requests("/pack/e.pdf"), 1);
        QTest::qWait(50);
        root->initBulkDownload(a); // a second chain takes f while e waits for its next attempt
        QTRY_COMPARE(requests("/pack/f.pdf"), 1);
        QCOMPARE(a->chains, 2);
        f->setFilename(QStringLiteral("y.pdf"));
        e->setFilename(QStringLiteral("f.pdf"));
        QCOMPARE(drops(), 1);
        QTRY_COMPARE_WITH_TIMEOUT(unsettledEntries(*a), QString(), 5000);
        QVERIFY(e->done() && f->done());
        QCOMPARE(requests("/pack/e.pdf"), 2);
        QCOMPARE(requests("/pack/f.pdf"), 2);
    } else if (order == QLatin1String("renamed away and back in the pause, its name taken meanwhile")) {
        // The paused entry's name freed and taken: back, it finds the name taken and fails.
        DownloadEntry *e = a->addEntry(QStringLiteral("e.pdf"), QStringLiteral("e.pdf"), md5Of(pdfOf(QStringLiteral("e.pdf"))));
        failing.insert("/pack/e.pdf", 1);
        root->initBulkDownload(a);
        QTRY_COMPARE(requests("/pack/e.pdf"), 1);
        QTest::qWait(50);
        e->setFilename(QStringLiteral("x.pdf"));
        DownloadEntry *g = a->addEntry(QStringLiteral("e.pdf"), QStringLiteral("g.pdf"), md5Of(pdfOf(QStringLiteral("g.pdf"))));
        root->initBulkDownload(a);
        QTRY_COMPARE(requests("/pack/g.pdf"), 1);
        e->setFilename(QStringLiteral("e.pdf"));
        QTRY_COMPARE_WITH_TIMEOUT(unsettledEntries(*a), QString(), 5000);
        QVERIFY2(!(e->done() && g->done()), "two entries done with one file");
        QVERIFY(g->done() && e->failed());
    } else if (order == QLatin1String("folder cleared in the transfer, set again and started")) {
        addDescribedEntries(*a, {QStringLiteral("e.pdf|e.pdf"), QStringLiteral("f.pdf|f.pdf")});
        root->initBulkDownload(a);
        QTRY_COMPARE(requests("/pack/e.pdf"), 1);
        a->setBasePath(QString());
        QCOMPARE(drops(), 1);
        QTRY_COMPARE_WITH_TIMEOUT(a->failed(), 2, 3000);
        QTRY_COMPARE(a->chains, 0);
        a->setBasePath(folderA);
        root->initBulkDownload(a);
        QTRY_COMPARE_WITH_TIMEOUT(unsettledEntries(*a), QString(), 5000);
        QCOMPARE(a->done(), 2);
    } else if (order == QLatin1String("removed from A in its pause, B waiting for it")) {
        DownloadEntry *e = ownEntry(QStringLiteral("e.pdf"), QStringLiteral("e.pdf"), &owner);
        b->setBasePath(folderA);
        a->items()->append(e);
        b->items()->append(e);
        failing.insert("/pack/e.pdf", 1);
        root->initBulkDownload(a);
        QTRY_COMPARE(requests("/pack/e.pdf"), 1);
        QTest::qWait(50);
        root->initBulkDownload(b); // waits for the entry A's pause holds
        QCOMPARE(b->chains, 0);
        a->items()->remove(e);
        QTRY_COMPARE_WITH_TIMEOUT(unsettledEntries(*b), QString(), 5000);
        QVERIFY(e->done());
        QCOMPARE(requests("/pack/e.pdf"), 2);
    } else if (order == QLatin1String("a rowsRemoved listener removes the other chain's entry too")) {
        addDescribedEntries(*a, {QStringLiteral("e.pdf|e.pdf"), QStringLiteral("f.pdf|f.pdf"), QStringLiteral("g.pdf|g.pdf")});
        DownloadEntry *f = a->items()->items().at(1);
        connect(a->items(), &QAbstractItemModel::rowsRemoved, &owner, [&, f]() {
            if (a->items()->items().contains(f))
                a->items()->remove(f);
        });
        root->initBulkDownload(a);
        root->initBulkDownload(a);
        QTRY_COMPARE(requests("/pack/f.pdf"), 1);
        a->items()->remove(a->items()->items().at(0));
        QCOMPARE(drops(), 2);
        QTRY_COMPARE_WITH_TIMEOUT(unsettledEntries(*a), QString(), 5000);
        QCOMPARE(a->items()->length(), 1);
        QCOMPARE(a->done(), 1);
        QTest::qWait(200);
        QCOMPARE(requests("/pack/g.pdf"), 1);
        QCOMPARE(m_server->fileRequests().size(), 3);
    } else if (order == QLatin1String("an unsafe entry's failedChanged in the walk removes the other chain's entry")) {
        addDescribedEntries(*a, {QStringLiteral("e.pdf|e.pdf")});
        DownloadEntry *e = a->items()->items().at(0);
        root->initBulkDownload(a);
        QTRY_COMPARE(requests("/pack/e.pdf"), 1);
        DownloadEntry *unsafe = a->addEntry(QStringLiteral("../u.pdf"), QStringLiteral("u.pdf"), QString());
        addDescribedEntries(*a, {QStringLiteral("g.pdf|g.pdf")});
        connect(unsafe, &DownloadEntry::failedChanged, &owner, [&, e](bool failed) {
            if (failed && a->items()->items().contains(e))
                a->items()->remove(e);
        });
        root->initBulkDownload(a);
        QCOMPARE(drops(), 1);
        QTRY_COMPARE_WITH_TIMEOUT(unsettledEntries(*a), QString(), 5000);
        QCOMPARE(a->done(), 1);
        QCOMPARE(a->failed(), 1);
        QTest::qWait(200);
        QCOMPARE(requests("/pack/g.pdf"), 1);
        QCOMPARE(requests("/pack/e.pdf"), 1);
    } else if (order == QLatin1String("renamed in A's transfer, B of one folder waiting")) {
        DownloadEntry *e = ownEntry(QStringLiteral("e.pdf"), QStringLiteral("e.pdf"), &owner);
        b->setBasePath(folderA);
        a->items()->append(e);
        b->items()->append(e);
        root->initBulkDownload(a);
        QTRY_COMPARE(requests("/pack/e.pdf"), 1);
        root->initBulkDownload(b);
        QCOMPARE(b->chains, 0);
        e->setFilename(QStringLiteral("x.pdf"));
        QTRY_COMPARE_WITH_TIMEOUT(unsettledEntries(*a), QString(), 5000);
        QTRY_COMPARE_WITH_TIMEOUT(unsettledEntries(*b), QString(), 3000);
        QVERIFY(e->done());
        QVERIFY(!exists(folderA, "e.pdf"));
        QTest::qWait(200);
        QCOMPARE(requests("/pack/e.pdf"), 2);
    } else if (order == QLatin1String("removed by the doneChanged of another chain's file")) {
        addDescribedEntries(*a, {QStringLiteral("e.pdf|e.pdf"), QStringLiteral("f.pdf|f.pdf"), QStringLiteral("g.pdf|g.pdf")});
        DownloadEntry *e = a->items()->items().at(0);
        DownloadEntry *f = a->items()->items().at(1);
        hanging.insert("/pack/f.pdf", 1);
        connect(e, &DownloadEntry::doneChanged, &owner, [&, f](bool done) {
            if (done)
                a->items()->remove(f);
        });
        root->initBulkDownload(a);
        root->initBulkDownload(a);
        QCOMPARE(a->chains, 2);
        QTRY_COMPARE_WITH_TIMEOUT(unsettledEntries(*a), QString(), 5000);
        QCOMPARE(a->items()->length(), 2);
        QCOMPARE(a->done(), 2);
        QCOMPARE(drops(), 1);
        QTest::qWait(200);
        QCOMPARE(requests("/pack/f.pdf"), 1);
    } else if (order == QLatin1String("removed, put back and started again by another entry's failedChanged")) {
        addDescribedEntries(*a, {QStringLiteral("e.pdf|e.pdf")});
        DownloadEntry *e = a->items()->items().at(0);
        DownloadEntry *f = ownEntry(QStringLiteral("f.pdf"), QStringLiteral("f.pdf"), &owner);
        a->items()->append(f);
        failing.insert("/pack/e.pdf", 3); // the first series fails, the next succeeds
        hanging.insert("/pack/f.pdf", 1);
        bool once = false;
        connect(e, &DownloadEntry::failedChanged, &owner, [&](bool failed) {
            if (!failed || once)
                return;
            once = true;
            a->items()->remove(f);
            a->items()->append(f);
            root->initBulkDownload(a);
        });
        root->initBulkDownload(a);
        root->initBulkDownload(a);
        QCOMPARE(a->chains, 2);
        QTRY_VERIFY_WITH_TIMEOUT(once, 5000);
        QTRY_COMPARE_WITH_TIMEOUT(unsettledEntries(*a), QString(), 5000);
        QVERIFY(e->done() && f->done());
        QCOMPARE(requests("/pack/e.pdf"), 4);
        QCOMPARE(requests("/pack/f.pdf"), 2);
    } else if (order.startsWith(QLatin1String("waiting pack"))) {
        DownloadEntry *e = ownEntry(QStringLiteral("e.pdf"), QStringLiteral("e.pdf"), &owner);
        a->items()->append(e);
        b->setBasePath(folderA); // one folder: one state is right for both
        b->items()->append(e);
        addDescribedEntries(*b, {QStringLiteral("g.pdf|g.pdf")});
        root->initBulkDownload(a);
        QTRY_COMPARE(requests("/pack/e.pdf"), 1);
        root->initBulkDownload(b); // passes over e, takes g
        QCOMPARE(b->chains, 1);
        QVERIFY(e->waitingPacks.contains(b));
        if (order.contains(QLatin1String("deleted"))) {
            delete packs.b;
            e->setFilename(QStringLiteral("x.pdf")); // dropped: let go while its waiter is gone
            QTRY_COMPARE_WITH_TIMEOUT(unsettledEntries(*a), QString(), 5000);
            QVERIFY(exists(folderA, "x.pdf"));
            QCOMPARE(requests("/pack/e.pdf"), 2);
        } else {
            b->items()->clear();
            addDescribedEntries(*b, {QStringLiteral("h.pdf|h.pdf")});
            b->items()->append(e);
            root->initBulkDownload(b);
            a->items()->remove(e); // dropped in A: B takes it
            QTRY_COMPARE_WITH_TIMEOUT(unsettledEntries(*b), QString(), 5000);
            QTRY_COMPARE(a->chains, 0);
            QVERIFY(e->done());
            QTest::qWait(200);
            QCOMPARE(requests("/pack/e.pdf"), 2);
            QCOMPARE(requests("/pack/h.pdf"), 1);
        }
    } else if (order.startsWith(QLatin1String("three packs of one folder"))) {
        QVector<DownloadEntry *> entries;
        for (const QString &name : {QStringLiteral("e.pdf"), QStringLiteral("f.pdf"), QStringLiteral("g.pdf")})
            entries.append(ownEntry(name, name, &owner));
        b->setBasePath(folderA);
        for (int i = 0; i < 3; ++i) {
            a->items()->append(entries.at(i));
            b->items()->append(entries.at((i + 1) % 3));
            c->items()->append(entries.at((i + 2) % 3));
        }
        root->initBulkDownload(a);
        root->initBulkDownload(b);
        root->initBulkDownload(c);
        QTRY_COMPARE(requests("/pack/e.pdf"), 1);
        a->items()->remove(entries.at(0));
        for (DownloadPack *pack : {a, b, c})
            QTRY_COMPARE_WITH_TIMEOUT(unsettledEntries(*pack), QString(), 8000);
        QTest::qWait(200);
        QCOMPARE(requests("/pack/e.pdf"), 2);
        QCOMPARE(requests("/pack/f.pdf"), 1);
        QCOMPARE(requests("/pack/g.pdf"), 1);
    } else if (order == QLatin1String("removed, put back, reset and put back in one turn")) {
        DownloadEntry *e = ownEntry(QStringLiteral("e.pdf"), QStringLiteral("e.pdf"), &owner);
        a->items()->append(e);
        root->initBulkDownload(a);
        QTRY_COMPARE(requests("/pack/e.pdf"), 1);
        a->items()->remove(e);
        a->items()->append(e);
        a->items()->clear();
        a->items()->append(e);
        QCOMPARE(drops(), 1);
        QTRY_COMPARE_WITH_TIMEOUT(unsettledEntries(*a), QString(), 5000);
        QVERIFY(e->done());
        QTest::qWait(200);
        QCOMPARE(requests("/pack/e.pdf"), 2);
    } else if (order == QLatin1String("renamed with every byte in, before the answer ends")) {
        addDescribedEntries(*a, {QStringLiteral("e.pdf|e.pdf")});
        DownloadEntry *e = a->items()->items().at(0);
        unended.insert("/pack/e.pdf", 1);
        root->initBulkDownload(a);
        QTRY_COMPARE(requests("/pack/e.pdf"), 1);
        QTest::qWait(300); // within the silence allowed
        e->setFilename(QStringLiteral("x.pdf"));
        QCOMPARE(drops(), 1);
        QTRY_COMPARE_WITH_TIMEOUT(unsettledEntries(*a), QString(), 5000);
        QVERIFY(!exists(folderA, "e.pdf"));
        QCOMPARE(requests("/pack/e.pdf"), 2);
        QCOMPARE(QDir(folderA).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("x.pdf")});
    } else if (order == QLatin1String("archive written after a rename and a removal in the transfers")) {
        addDescribedEntries(*a, {QStringLiteral("e.pdf|e.pdf"), QStringLiteral("f.pdf|f.pdf"), QStringLiteral("g.pdf|g.pdf")});
        DownloadEntry *e = a->items()->items().at(0);
        DownloadEntry *f = a->items()->items().at(1);
        root->initBulkDownload(a);
        root->initBulkDownload(a);
        QTRY_COMPARE(requests("/pack/f.pdf"), 1);
        e->setFilename(QStringLiteral("x.pdf"));
        a->items()->remove(f);
        QCOMPARE(drops(), 2);
        QTRY_COMPARE_WITH_TIMEOUT(unsettledEntries(*a), QString(), 5000);
        QCOMPARE(QDir(folderA).entryList(QDir::Files | QDir::Hidden), (QStringList{QStringLiteral("g.pdf"), QStringLiteral("x.pdf")}));
        const QString zipPath = dir.filePath(QStringLiteral("export.zip"));
        FileDialogs::setHandler([&](const FileDialogs::Request &) { return zipPath; });
        QSignalSpy leftOut(a, &DownloadPack::zipLeftOutChanged);
        root->saveDownloadAsZip(a);
        QTRY_COMPARE(leftOut.size(), 1);
        QCOMPARE(a->zipLeftOut(), 0);
        QProcess python;
        python.start(QStringLiteral("python3"), {QStringLiteral("-c"),
            QStringLiteral("import sys, zipfile\n"
                           "z = zipfile.ZipFile(sys.argv[1])\n"
                           "assert z.testzip() is None\n"
                           "for i in z.infolist(): print(i.filename + '=' + z.read(i)[:16].decode())\n"),
            zipPath});
        QVERIFY(python.waitForFinished(20000));
        QCOMPARE(python.exitCode(), 0);
        const QStringList members = QString::fromUtf8(python.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        QCOMPARE(members, (QStringList{QStringLiteral("x.pdf=content of e.pdf"), QStringLiteral("g.pdf=content of g.pdf")}));
    } else if (order.startsWith(QLatin1String("removed by its own"))) {
        // A listener the application connected before the entry entered the pack runs before
        // the pack's own count of that change.
        const bool onFailure = order.contains(QLatin1String("failedChanged"));
        DownloadEntry *e = ownEntry(QStringLiteral("e.pdf"), QStringLiteral("e.pdf"), &owner);
        DownloadEntry *f = ownEntry(QStringLiteral("f.pdf"), QStringLiteral("f.pdf"), &owner);
        if (onFailure)
            failing.insert("/pack/e.pdf", -1);
        const auto takeOut = [&, e](bool value) {
            if (value && a->items()->items().contains(e))
                a->items()->remove(e);
        };
        if (onFailure)
            connect(e, &DownloadEntry::failedChanged, &owner, takeOut);
        else
            connect(e, &DownloadEntry::doneChanged, &owner, takeOut);
        a->items()->append(e);
        a->items()->append(f);
        root->initBulkDownload(a);
        QTRY_COMPARE_WITH_TIMEOUT(a->items()->length(), 1, 5000);
        QTRY_COMPARE_WITH_TIMEOUT(unsettledEntries(*a), QString(), 5000);
        QCOMPARE(a->done(), 1);
        QCOMPARE(a->failed(), 0);
    } else if (order == QLatin1String("done in A, moved to B of another folder, taken out again by its un-done")) {
        DownloadEntry *e = ownEntry(QStringLiteral("e.pdf"), QStringLiteral("e.pdf"), &owner);
        a->items()->append(e);
        root->initBulkDownload(a);
        QTRY_VERIFY_WITH_TIMEOUT(e->done(), 5000);
        a->items()->remove(e);
        // Connected before B lists it: runs before B counts the un-done.
        connect(e, &DownloadEntry::doneChanged, &owner, [&, e](bool done) {
            if (!done && b->items()->items().contains(e))
                b->items()->remove(e);
        });
        b->items()->append(e);
        QCOMPARE(b->items()->length(), 0);
        QCOMPARE(b->done(), 0);
        QCOMPARE(b->failed(), 0);
    } else if (order == QLatin1String("listed twice, one of its rows removed in the transfer")) {
        DownloadEntry *e = ownEntry(QStringLiteral("e.pdf"), QStringLiteral("e.pdf"), &owner);
        addDescribedEntries(*a, {QStringLiteral("f.pdf|f.pdf")});
        a->items()->append(e);
        a->items()->append(e);
        root->initBulkDownload(a);
        QTRY_COMPARE(requests("/pack/e.pdf"), 1);
        a->items()->remove(e); // its first row
        QCOMPARE(a->items()->length(), 2);
        QTRY_COMPARE_WITH_TIMEOUT(unsettledEntries(*a), QString(), 5000);
        QCOMPARE(a->done(), 2);
        QTest::qWait(200);
        QVERIFY(requests("/pack/e.pdf") <= 2);
    } else if (order == QLatin1String("same entries set again in the transfer")) {
        addDescribedEntries(*a, {QStringLiteral("e.pdf|e.pdf"), QStringLiteral("f.pdf|f.pdf")});
        root->initBulkDownload(a);
        QTRY_COMPARE(requests("/pack/e.pdf"), 1);
        const QVector<DownloadEntry *> same = a->items()->items();
        a->items()->setItems(same);
        QCOMPARE(a->items()->items(), same);
        QTRY_COMPARE_WITH_TIMEOUT(unsettledEntries(*a), QString(), 5000);
        QCOMPARE(a->done(), 2);
        QTest::qWait(200);
        QVERIFY(requests("/pack/e.pdf") <= 2);
        QCOMPARE(requests("/pack/f.pdf"), 1);
        // Set again once e is done: it stays done, its file is not fetched again.
        const int before = requests("/pack/e.pdf");
        a->items()->setItems(same);
        root->initBulkDownload(a);
        QTRY_COMPARE_WITH_TIMEOUT(unsettledEntries(*a), QString(), 5000);
        QCOMPARE(a->done(), 2);
        QTest::qWait(200);
        QCOMPARE(requests("/pack/e.pdf"), before);
    } else if (order == QLatin1String("same values set again in the transfer")) {
        addDescribedEntries(*a, {QStringLiteral("e.pdf|e.pdf")});
        DownloadEntry *e = a->items()->items().at(0);
        root->initBulkDownload(a);
        QTRY_COMPARE(requests("/pack/e.pdf"), 1);
        e->setFilename(QString(e->filename()));
        e->setExternalUrl(QString(e->externalUrl()));
        e->setChecksum(QString(e->checksum()));
        a->setBaseUrl(QString(a->baseUrl()));
        a->setBasePath(QString(a->basePath()));
        QCOMPARE(drops(), 0);
        QVERIFY(e->busy);
        QTRY_COMPARE_WITH_TIMEOUT(unsettledEntries(*a), QString(), 5000);
        QCOMPARE(requests("/pack/e.pdf"), 1);
    } else if (order.startsWith(QLatin1String("fifty entries cleared"))) {
        QStringList described;
        for (int i = 0; i < 50; ++i)
            described.append(QStringLiteral("n%1.pdf|n%1.pdf").arg(i));
        addDescribedEntries(*a, described);
        for (int i = 0; i < 5; ++i)
            root->initBulkDownload(a);
        QCOMPARE(a->chains, 5);
        QTRY_COMPARE(m_server->fileRequests().size(), 5);
        a->items()->clear();
        QCOMPARE(drops(), 5);
        QCOMPARE(a->done(), 0);
        QCOMPARE(a->failed(), 0);
        const bool putBack = order.contains(QLatin1String("put back"));
        if (putBack)
            addDescribedEntries(*a, described.mid(0, 10));
        QTRY_COMPARE_WITH_TIMEOUT(unsettledEntries(*a), QString(), 15000);
        QCOMPARE(a->done(), putBack ? 10 : 0);
        QTest::qWait(200);
        for (int i = 0; i < 50; ++i) {
            const QByteArray path = QByteArrayLiteral("/pack/n") + QByteArray::number(i) + QByteArrayLiteral(".pdf");
            const int expected = (i < 5 ? 1 : 0) + (putBack && i < 10 ? 1 : 0);
            QVERIFY2(requestsFor(m_server->fileRequests(), path) == expected, path.constData());
        }
    } else if (order == QLatin1String("drop, root destroyed and a new root started in the same turn")) {
        addDescribedEntries(*a, {QStringLiteral("e.pdf|e.pdf"), QStringLiteral("f.pdf|f.pdf")});
        DownloadEntry *e = a->items()->items().at(0);
        hanging.insert("/pack/e.pdf", 1);
        root->initBulkDownload(a);
        QTRY_COMPARE(requests("/pack/e.pdf"), 1);
        a->items()->remove(e);
        QCOMPARE(drops(), 1);
        m_root.reset();
        m_root = std::make_unique<TestClientRoot>(Application::OMBREL_PMS, setup);
        m_root->initBulkDownload(a);
        QCOMPARE(a->chains, 2); // the new chain, and the dropped one's continuation still queued
        QTRY_COMPARE_WITH_TIMEOUT(unsettledEntries(*a), QString(), 5000);
        QCOMPARE(a->done(), 1);
        QTest::qWait(200);
        QCOMPARE(requests("/pack/f.pdf"), 1);
    } else if (order.startsWith(QLatin1String("renamed as its reply is"))) {
        // The manager hears of the end first: a listener there renames the entry in the very turn
        // the reply is refused for its size or stopped by the time limit.
        const bool forSize = order.contains(QLatin1String("size"));
        addDescribedEntries(*a, {QStringLiteral("e.pdf|e.pdf")});
        DownloadEntry *e = a->items()->items().at(0);
        if (!forSize)
            hanging.insert("/pack/e.pdf", 1);
        bool renamed = false;
        root->initBulkDownload(a); // the downloader's manager exists from its first request on
        for (QNetworkAccessManager *network : QCoreApplication::instance()->findChildren<QNetworkAccessManager *>()) {
            connect(network, &QNetworkAccessManager::finished, &owner, [&, e](QNetworkReply *reply) {
                if (renamed || !reply->url().path().endsWith(QLatin1String("/e.pdf")))
                    return;
                renamed = true;
                e->setFilename(QStringLiteral("x.pdf"));
            });
        }
        QTRY_VERIFY_WITH_TIMEOUT(renamed, 5000);
        QCOMPARE(drops(), 1);
        QTRY_COMPARE_WITH_TIMEOUT(unsettledEntries(*a), QString(), 8000);
        QTest::qWait(200);
        QVERIFY(!exists(folderA, "e.pdf"));
        if (forSize) {
            QVERIFY(e->failed());
            QVERIFY(!exists(folderA, "x.pdf"));
            QCOMPARE(requests("/pack/e.pdf"), 4); // the dropped one, then a whole series for x.pdf
        } else {
            QVERIFY(e->done());
            QCOMPARE(requests("/pack/e.pdf"), 2);
        }
    } else if (order.startsWith(QLatin1String("pack deleted by a"))) {
        addDescribedEntries(*a, {QStringLiteral("e.pdf|e.pdf"), QStringLiteral("f.pdf|f.pdf")});
        root->initBulkDownload(a);
        QTRY_COMPARE(requests("/pack/e.pdf"), 1);
        const auto deletePack = [&packs]() { delete packs.a; };
        const bool reset = order.contains(QLatin1String("Reset"));
        if (reset)
            connect(a->items(), &QAbstractItemModel::modelAboutToBeReset, &owner, deletePack);
        else
            connect(a->items(), &QAbstractItemModel::rowsAboutToBeRemoved, &owner, deletePack);
        if (reset)
            a->items()->clear();
        else
            a->items()->remove(a->items()->items().at(0));
        QVERIFY(packs.a.isNull());
        QTest::qWait(1000);
        QCOMPARE(requests("/pack/e.pdf"), 1);
        QCOMPARE(requests("/pack/f.pdf"), 0);
    } else if (order == QLatin1String("started again by a rowsAboutToBeRemoved listener, its name taken after the removal")) {
        // The listener runs while the leaving row is still listed, before any transfer hears
        // of the removal: a walk there must not send a transfer for the entry on its way out.
        addDescribedEntries(*a, {QStringLiteral("e.pdf|e.pdf"), QStringLiteral("f.pdf|f.pdf")});
        DownloadEntry *f = a->items()->items().at(1);
        hanging.insert("/pack/e.pdf", 1);
        bool once = false;
        connect(a->items(), &QAbstractItemModel::rowsAboutToBeRemoved, &owner, [&]() {
            if (!once) {
                once = true;
                root->initBulkDownload(a);
            }
        });
        root->initBulkDownload(a);
        QTRY_COMPARE(requests("/pack/e.pdf"), 1);
        QPointer<DownloadEntry> guardedF(f);
        f->setParent(&owner); // kept to look at once it left
        a->items()->remove(f);
        QVERIFY(once);
        DownloadEntry *g = a->addEntry(QStringLiteral("f.pdf"), QStringLiteral("g.pdf"), md5Of(pdfOf(QStringLiteral("g.pdf"))));
        root->initBulkDownload(a);
        const bool twoAtOnce = f->busy && g->busy;
        QTRY_COMPARE_WITH_TIMEOUT(unsettledEntries(*a), QString(), 5000);
        QVERIFY2(!twoAtOnce, "two transfers for f.pdf at once");
        QTest::qWait(200);
        QCOMPARE(requests("/pack/f.pdf"), 0);
        QCOMPARE(readFile(folderA + QStringLiteral("/f.pdf")), pdfOf(QStringLiteral("g.pdf")));
    } else if (order == QLatin1String("listed a second time by its own doneChanged, the listener connected before the pack")) {
        DownloadEntry *e = ownEntry(QStringLiteral("e.pdf"), QStringLiteral("e.pdf"), &owner);
        connect(e, &DownloadEntry::doneChanged, &owner, [&, e](bool done) {
            if (done && a->items()->length() == 1)
                a->items()->append(e);
        });
        a->items()->append(e);
        root->initBulkDownload(a);
        QTRY_COMPARE_WITH_TIMEOUT(a->items()->length(), 2, 5000);
        QTRY_COMPARE_WITH_TIMEOUT(unsettledEntries(*a), QString(), 5000);
        QCOMPARE(a->done(), 2);
    } else if (order.startsWith(QLatin1String("an unsafe entry's failedChanged in the walk renames"))) {
        addDescribedEntries(*a, {QStringLiteral("e.pdf|e.pdf")});
        DownloadEntry *e = a->items()->items().at(0);
        root->initBulkDownload(a);
        QTRY_COMPARE(requests("/pack/e.pdf"), 1);
        DownloadEntry *unsafe = a->addEntry(QStringLiteral("../u.pdf"), QStringLiteral("u.pdf"), QString());
        DownloadEntry *g = a->addEntry(QStringLiteral("e.pdf"), QStringLiteral("g.pdf"), md5Of(pdfOf(QStringLiteral("g.pdf"))));
        connect(unsafe, &DownloadEntry::failedChanged, &owner, [&, e](bool failed) {
            if (failed && e->filename() == QLatin1String("e.pdf"))
                e->setFilename(QStringLiteral("x.pdf")); // e.pdf is free from here on
        });
        root->initBulkDownload(a); // the walk passes the unsafe entry, then g
        QCOMPARE(drops(), 1);
        QTRY_COMPARE_WITH_TIMEOUT(unsettledEntries(*a), QString(), 5000);
        QVERIFY(e->done());
        QVERIFY2(g->done(), "g given up for a name its holder let go");
    } else if (order == QLatin1String("fifty entries set again in reverse order with five chains running")) {
        QStringList described;
        for (int i = 0; i < 50; ++i)
            described.append(QStringLiteral("n%1.pdf|n%1.pdf").arg(i));
        addDescribedEntries(*a, described);
        for (int i = 0; i < 5; ++i)
            root->initBulkDownload(a);
        QTRY_COMPARE(m_server->fileRequests().size(), 5);
        QVector<DownloadEntry *> reversed = a->items()->items();
        std::reverse(reversed.begin(), reversed.end());
        a->items()->setItems(reversed);
        QCOMPARE(drops(), 5);
        QTRY_COMPARE_WITH_TIMEOUT(unsettledEntries(*a), QString(), 20000);
        QCOMPARE(a->done(), 50);
        QTest::qWait(200);
        for (int i = 0; i < 50; ++i) {
            const QByteArray path = QByteArrayLiteral("/pack/n") + QByteArray::number(i) + QByteArrayLiteral(".pdf");
            QVERIFY2(requestsFor(m_server->fileRequests(), path) == (i < 5 ? 2 : 1), path.constData());
        }
    } else if (order.startsWith(QLatin1String("root destroyed by a rowsAboutToBeRemoved listener"))) {
        addDescribedEntries(*a, {QStringLiteral("e.pdf|e.pdf"), QStringLiteral("f.pdf|f.pdf")});
        hanging.insert("/pack/e.pdf", 1);
        bool once = false;
        connect(a->items(), &QAbstractItemModel::rowsAboutToBeRemoved, &owner, [&]() {
            if (!once) {
                once = true;
                m_root.reset();
            }
        });
        root->initBulkDownload(a);
        QTRY_COMPARE(requests("/pack/e.pdf"), 1);
        a->items()->remove(a->items()->items().at(0));
        QVERIFY(once && !m_root);
        QCOMPARE(a->chains, 0);
        QVERIFY(detectedRoot(SuiteServerStandIn::Proxified, setup));
        m_root->initBulkDownload(a);
        QTRY_COMPARE_WITH_TIMEOUT(unsettledEntries(*a), QString(), 5000);
        QCOMPARE(a->done(), 1);
    } else {
        QFAIL("unknown order");
    }
    for (DownloadPack *pack : {packs.a.data(), packs.b.data(), packs.c.data()}) {
        if (pack)
            QTRY_COMPARE(pack->chains, 0);
    }
}

QTEST_MAIN(TestDownloadOrders)
#include "tst_downloadorders.moc"
