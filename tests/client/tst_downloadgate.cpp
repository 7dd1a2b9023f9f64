#include "client/clientbase.h"
#include "client/downloadbook.h"
#include "client/downloadpack.h"
#include "core/requestgate.h"

#include "downloadfixture.h"
#include "mediarig.h"
#include "support/throttlingrelay.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>
#include <QSet>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

using namespace Ombrel;
using Answer = RegistryStandIn::Answer;

namespace {

// The downloader's own manager and its gate: the application's children (the gate exists once a
// transfer was asked for).
QNetworkAccessManager *downloaderNetwork()
{
    for (QObject *child : QCoreApplication::instance()->children()) {
        auto *network = qobject_cast<QNetworkAccessManager *>(child);
        if (!network)
            continue;
        for (QObject *inner : network->children()) {
            if (dynamic_cast<RequestGate *>(inner))
                return network;
        }
    }
    return nullptr;
}

RequestGate *downloaderGate()
{
    QNetworkAccessManager *network = downloaderNetwork();
    if (!network)
        return nullptr;
    for (QObject *inner : network->children()) {
        if (auto *gate = dynamic_cast<RequestGate *>(inner))
            return gate;
    }
    return nullptr;
}

// The unfinished reply of the downloader for "/pack/<name>".
QNetworkReply *replyFor(const QString &name)
{
    QNetworkAccessManager *network = downloaderNetwork();
    if (!network)
        return nullptr;
    for (QNetworkReply *reply : network->findChildren<QNetworkReply *>()) {
        if (!reply->isFinished() && reply->url().path() == QStringLiteral("/pack/") + name)
            return reply;
    }
    return nullptr;
}

const QString otherBase = QStringLiteral("http://files.suite.test:8080/pack");

// "sending waiting" of the gate for a server, "-" without a gate.
QString gateCounts(const QString &base)
{
    RequestGate *gate = downloaderGate();
    if (!gate)
        return QStringLiteral("-");
    return QStringLiteral("%1 %2").arg(gate->sending(QUrl(base))).arg(gate->waiting(QUrl(base)));
}

} // namespace

// Probing the downloader's gate: more transfers than connections to one server, and every change
// a user, a listener or the server can make while some of them wait.
class TestDownloadGate : public QObject, protected MediaRig
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void init() { QVERIFY(startRig()); }
    void cleanup() { stopRig(); }

    void changesWhileWaiting_data();
    void changesWhileWaiting();
    void silentServerSendsEveryWaitingOne_data();
    void silentServerSendsEveryWaitingOne();
    void twoServersAtOnce();
};

// Eight packs of one slow file each (doc0..doc7, 2 s on the line): doc0..doc5 go out, doc6 and
// doc7 wait. Then the row's change, and at the end every entry still listed is done or failed,
// nothing held, no chain, the gate empty, and each file asked for as often as the row says.
void TestDownloadGate::changesWhileWaiting_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<QStringList>("requests"); // "doc7=0"
    QTest::newRow("waiting pack deleted") << "delete P7" << QStringList{"doc7=0", "doc6=1", "doc0=1"};
    QTest::newRow("two waiting packs deleted") << "delete P6 P7" << QStringList{"doc7=0", "doc6=0"};
    QTest::newRow("sending pack deleted") << "delete P0" << QStringList{"doc0=1", "doc6=1", "doc7=1"};
    QTest::newRow("every sending pack deleted") << "delete P0 P1 P2 P3 P4 P5" << QStringList{"doc6=1", "doc7=1"};
    QTest::newRow("waiting pack started again") << "restart P7" << QStringList{"doc7=1"};
    QTest::newRow("every pack started again (Réessayer)") << "restart all" << QStringList{"doc0=1", "doc7=1"};
    QTest::newRow("waiting pack emptied") << "clear P7" << QStringList{"doc7=0"};
    QTest::newRow("waiting entry removed") << "remove P7" << QStringList{"doc7=0"};
    QTest::newRow("waiting entry removed, pack started again") << "remove P7; restart P7" << QStringList{"doc7=0"};
    QTest::newRow("waiting entry renamed") << "rename P7" << QStringList{"doc7=1"};
    QTest::newRow("waiting entry's checksum changed") << "checksum P7" << QStringList{"doc7=1"};
    QTest::newRow("waiting pack moved to another folder") << "move P7" << QStringList{"doc7=1"};
    QTest::newRow("waiting pack readdressed to another port") << "readdress P7" << QStringList{"doc7=1"};
    QTest::newRow("waiting pack readdressed to no address") << "readdress P7 nowhere" << QStringList{"doc7=0"};
    QTest::newRow("waiting pack moved to no folder") << "move P7 nowhere" << QStringList{"doc7=0"};
    QTest::newRow("waiting pack emptied and refilled") << "refill P7" << QStringList{"doc7=1"};
    QTest::newRow("sending reply aborted by someone else") << "abort doc0" << QStringList{"doc0=2", "doc7=1"};
    QTest::newRow("sending reply deleted by someone else") << "delete reply doc0" << QStringList{"doc0=1..2", "doc7=1"};
    // The new root's detection clears the stand-in's records: counted from there.
    QTest::newRow("root destroyed while transfers wait, a new root starts all") << "destroy root" << QStringList{"doc6=1", "doc7=1", "doc0=1"};
    QTest::newRow("logout and reconnection while transfers wait") << "logout" << QStringList{"doc6=1", "doc7=1", "doc0=1"};
    QTest::newRow("every sending reply aborted by someone else") << "abort doc0 doc1 doc2 doc3 doc4 doc5" << QStringList{"doc0=2", "doc5=2", "doc6=1", "doc7=1"};
    // The server fails doc0's first request: its retry waits behind doc6 and doc7.
    QTest::newRow("a sending transfer fails, its retry waits its turn") << "fail doc0" << QStringList{"doc0=2", "doc6=1", "doc7=1"};
    // A listed entry is never deleted (the list's rule): removed, then deleted in the same turn.
    QTest::newRow("a waiting entry of its own removed and deleted") << "remove P7; destroy own P7" << QStringList{"doc7=0"};
    // Dropped at its removal, unsent: the chain fetches it again as listed now.
    QTest::newRow("a waiting entry of its own removed and listed again") << "remove P7; append own P7" << QStringList{"doc7=1"};
    QTest::newRow("a waiting entry of its own removed, listed again and started later") << "remove P7; wait; append own P7; restart P7" << QStringList{"doc7=1"};
    // In the turn a transfer ends, before the gate sends the next one.
    QTest::newRow("the first to end deletes the first waiting pack") << "on end delete P6" << QStringList{"doc6=0", "doc7=1"};
    QTest::newRow("the first to end deletes every waiting pack") << "on end delete P6 P7" << QStringList{"doc6=0", "doc7=0"};
    QTest::newRow("the first to end starts every pack again") << "on end restart all" << QStringList{"doc6=1", "doc7=1"};
    QTest::newRow("the first to end renames the first waiting entry") << "on end rename P6" << QStringList{"doc6=1", "doc7=1"};
    QTest::newRow("the first to end destroys the root, a new root starts all") << "on end destroy root" << QStringList{"doc6=1", "doc7=1"};
    QTest::newRow("waiting packs queued in the root, root destroyed") << "queue P6 P7; destroy root" << QStringList{"doc6=0", "doc7=0"};
    QTest::newRow("a second root's transfers wait behind the first's, first destroyed") << "second root P6 P7" << QStringList{"doc6=1", "doc7=1"};
}

void TestDownloadGate::changesWhileWaiting()
{
    QFETCH(QString, change);
    QFETCH(QStringList, requests);
    ClientBase::Setup setup = mediaSetup(m_dir->path());
    setup.downloadTimeoutMs = 400;
    setup.downloadMaxAttempts = 2;
    QVERIFY(detectedRoot(SuiteServerStandIn::Proxified, setup));
    QTemporaryDir dir;
    QSet<QByteArray> failing;
    if (change.startsWith(QLatin1String("fail ")))
        failing.insert("/pack/" + change.section(QLatin1Char(' '), 1, 1).toUtf8() + ".pdf");
    const auto files = [&failing](const RegistryStandIn::Request &request) {
        if (failing.remove(storePath(request.target)))
            return bytesAnswer("oops", 500, "Failed");
        return servingPdfs()(request);
    };
    m_server->setFileHandler(files);
    ThrottlingRelay line;
    QVERIFY(line.listen(m_server->http().port()));
    line.setRates(0, 100 * 1000); // a file in about a second: the changes land while two wait
    line.useAsApplicationProxy();
    std::vector<QPointer<DownloadPack>> packs;
    QObject owner;
    QPointer<DownloadEntry> ownEntry;
    for (int index = 0; index < 8; ++index) {
        auto *pack = new DownloadPack(QStringLiteral("P%1").arg(index), filesBase, dir.filePath(QStringLiteral("p%1").arg(index)), &owner);
        if (index == 7 && change.contains(QLatin1String(" own "))) {
            ownEntry = new DownloadEntry(QStringLiteral("doc7.pdf"), QStringLiteral("doc7.pdf"), md5Of(pdfOf(QStringLiteral("doc7.pdf"))), &owner);
            pack->items()->append(ownEntry);
        } else {
            addDescribedEntries(*pack, {QStringLiteral("doc%1.pdf|doc%1.pdf").arg(index)});
        }
        packs.emplace_back(pack);
    }
    // A second root, undetected, starts the packs the row names: the first root starts the others.
    std::unique_ptr<TestClientRoot> second;
    QStringList bySecond;
    if (change.startsWith(QLatin1String("second root "))) {
        bySecond = change.mid(12).split(QLatin1Char(' '));
        second = std::make_unique<TestClientRoot>(Application::OMBREL_PMS, setup);
        change = QStringLiteral("destroy first root");
    }
    for (const QPointer<DownloadPack> &pack : packs)
        (bySecond.contains(pack->title()) ? static_cast<ClientBase *>(second.get()) : m_root.get())->initBulkDownload(pack);
    QCOMPARE(gateCounts(filesBase), QStringLiteral("6 2"));
    if (failing.isEmpty()) {
        QTRY_COMPARE(m_server->fileRequests().size(), 6);
        QTest::qWait(100);
        QCOMPARE(m_server->fileRequests().size(), 6);
        QCOMPARE(gateCounts(filesBase), QStringLiteral("6 2"));
    }

    const auto packOf = [&](const QString &name) { return packs.at(name.mid(1).toInt()).data(); };
    std::function<void(const QString &)> act;
    act = [&](const QString &step) {
        QStringList words = step.split(QLatin1Char(' '));
        const QString verb = words.takeFirst();
        if (verb == QLatin1String("on") && words.first() == QLatin1String("end")) {
            // Once, when the first transfer ends (done or not), in that turn.
            const QString action = words.mid(1).join(QLatin1Char(' '));
            auto fired = std::make_shared<bool>(false);
            for (const QPointer<DownloadPack> &pack : packs) {
                DownloadEntry *entry = pack->items()->items().first();
                for (auto signal : {&DownloadEntry::doneChanged, &DownloadEntry::failedChanged}) {
                    connect(entry, signal, &owner, [&act, action, fired](bool on) {
                        if (on && !std::exchange(*fired, true))
                            act(action);
                    });
                }
            }
        } else if (verb == QLatin1String("fail")) {
            // told before the start
        } else if (verb == QLatin1String("queue")) {
            for (const QString &name : words) {
                packOf(name)->setParent(nullptr); // the queue adopts it: it goes with the root
                static_cast<ObjectListModel<DownloadPack> *>(m_root->downloadQueue())->append(packOf(name));
            }
        } else if (verb == QLatin1String("append")) {
            packOf(words.at(1))->items()->append(ownEntry);
        } else if (verb == QLatin1String("wait")) {
            QTest::qWait(100);
        } else if (verb == QLatin1String("destroy") && words.first() == QLatin1String("own")) {
            delete ownEntry;
        } else if (verb == QLatin1String("destroy") && words.first() == QLatin1String("first")) {
            m_root.reset();
            QTest::qWait(100);
            QCOMPARE(gateCounts(filesBase), QStringLiteral("2 0")); // the second root's two went out
            for (const QPointer<DownloadPack> &pack : packs)
                second->initBulkDownload(pack);
        } else if (verb == QLatin1String("delete") && words.first() == QLatin1String("reply")) {
            QNetworkReply *reply = replyFor(words.at(1) + QStringLiteral(".pdf"));
            QVERIFY(reply);
            delete reply;
        } else if (verb == QLatin1String("delete")) {
            for (const QString &name : words)
                delete packOf(name);
        } else if (verb == QLatin1String("restart")) {
            if (words.first() == QLatin1String("all")) {
                for (const QPointer<DownloadPack> &pack : packs)
                    m_root->initBulkDownload(pack);
            } else {
                m_root->initBulkDownload(packOf(words.first()));
            }
        } else if (verb == QLatin1String("clear")) {
            packOf(words.first())->items()->clear();
        } else if (verb == QLatin1String("remove")) {
            DownloadPack *pack = packOf(words.first());
            pack->items()->remove(pack->items()->items().first());
        } else if (verb == QLatin1String("rename")) {
            packOf(words.first())->items()->items().first()->setFilename(QStringLiteral("renamed.pdf"));
        } else if (verb == QLatin1String("checksum")) {
            DownloadEntry *entry = packOf(words.first())->items()->items().first();
            const QString right = entry->checksum();
            entry->setChecksum(QString());
            entry->setChecksum(right);
        } else if (verb == QLatin1String("move")) {
            packOf(words.first())->setBasePath(words.size() > 1 ? QString() : dir.filePath(QStringLiteral("moved")));
        } else if (verb == QLatin1String("readdress")) {
            packOf(words.first())->setBaseUrl(words.size() > 1 ? QStringLiteral("no address") : otherBase);
        } else if (verb == QLatin1String("refill")) {
            DownloadPack *pack = packOf(words.first());
            pack->items()->clear();
            addDescribedEntries(*pack, {QStringLiteral("doc7.pdf|doc7.pdf")});
            m_root->initBulkDownload(pack);
        } else if (verb == QLatin1String("abort")) {
            for (const QString &name : words) {
                QNetworkReply *reply = replyFor(name + QStringLiteral(".pdf"));
                QVERIFY(reply);
                reply->abort();
            }
        } else if (verb == QLatin1String("destroy")) {
            // Inside a listener: the root goes once the listener is through.
            QTimer::singleShot(0, this, [&]() {
                const int sent = m_server->fileRequests().size();
                m_root.reset();
                QTest::qWait(200);
                QCOMPARE(gateCounts(filesBase), QStringLiteral("0 0"));
                QCOMPARE(m_server->fileRequests().size(), sent); // nothing sent for the root gone
                for (const QPointer<DownloadPack> &pack : packs) {
                    if (pack)
                        QCOMPARE(chainsOf(pack), 0);
                }
                QVERIFY(detectedRoot(SuiteServerStandIn::Proxified, setup));
                m_server->setFileHandler(servingPdfs());
                for (const QPointer<DownloadPack> &pack : packs)
                    m_root->initBulkDownload(pack);
            });
        } else if (verb == QLatin1String("logout")) {
            emit m_root->loggedOut();
            m_server->dropAll();
        } else {
            QFAIL(qPrintable(QStringLiteral("unknown change ") + step));
        }
    };
    for (const QString &step : change.split(QStringLiteral("; ")))
        act(step);
    QTest::qWait(300);
    if (QTest::currentTestFailed())
        return;

    for (const QPointer<DownloadPack> &pack : packs) {
        if (pack)
            QTRY_COMPARE_WITH_TIMEOUT(unsettledEntries(*pack), QString(), 15000);
    }
    QTRY_COMPARE(gateCounts(filesBase), QStringLiteral("0 0"));
    QTRY_COMPARE(gateCounts(otherBase), QStringLiteral("0 0"));
    QTRY_COMPARE(gateCounts(QStringLiteral("no address/doc7.pdf")), QStringLiteral("0 0"));
    for (const QString &expected : requests) {
        const QString name = expected.section(QLatin1Char('='), 0, 0);
        const QString count = expected.section(QLatin1Char('='), 1);
        const int seen = requestsFor(m_server->fileRequests(), QStringLiteral("/pack/%1.pdf").arg(name).toUtf8());
        const int low = count.section(QStringLiteral(".."), 0, 0).toInt();
        const int high = count.contains(QStringLiteral("..")) ? count.section(QStringLiteral(".."), 1).toInt() : low;
        QVERIFY2(seen >= low && seen <= high, qPrintable(QStringLiteral("%1 asked for %2 times").arg(name).arg(seen)));
    }
    // Nothing asked for once everything settled.
    const int settled = m_server->fileRequests().size();
    QTest::qWait(300);
    QCOMPARE(m_server->fileRequests().size(), settled);
}

// A server that never answers: every transfer, the waiting ones too, goes out and fails within
// its limit; the last one ends no later than its turn allows.
void TestDownloadGate::silentServerSendsEveryWaitingOne_data()
{
    QTest::addColumn<int>("files");
    QTest::addColumn<int>("attempts");
    QTest::addColumn<int>("servers");
    QTest::newRow("13 files, one attempt") << 13 << 1 << 1;
    QTest::newRow("13 files, two attempts") << 13 << 2 << 1;
    QTest::newRow("one pack of 13 started 13 times") << -13 << 1 << 1;
    QTest::newRow("26 files from two servers, one attempt") << 26 << 1 << 2;
}

void TestDownloadGate::silentServerSendsEveryWaitingOne()
{
    QFETCH(int, files);
    QFETCH(int, attempts);
    QFETCH(int, servers);
    const bool onePack = files < 0;
    files = qAbs(files);
    ClientBase::Setup setup = mediaSetup(m_dir->path());
    setup.downloadTimeoutMs = 300;
    setup.downloadRetryDelayMs = 50;
    setup.downloadMaxAttempts = attempts;
    QVERIFY(detectedRoot(SuiteServerStandIn::Proxified, setup));
    QTemporaryDir dir;
    m_server->setFileHandler([](const RegistryStandIn::Request &) { return Answer::hang(); });
    QObject owner;
    std::vector<DownloadPack *> packs;
    for (int index = 0; index < (onePack ? 1 : files); ++index)
        packs.push_back(new DownloadPack(QStringLiteral("P%1").arg(index), index % servers ? otherBase : filesBase,
                                         dir.filePath(QString::number(index)), &owner));
    for (int file = 0; file < files; ++file)
        addDescribedEntries(*packs.at(onePack ? 0 : file), {QStringLiteral("doc%1.pdf|doc%1.pdf").arg(file)});
    QElapsedTimer clock;
    clock.start();
    for (int start = 0; start < files; ++start)
        m_root->initBulkDownload(packs.at(onePack ? 0 : start));
    for (DownloadPack *pack : packs)
        QTRY_COMPARE_WITH_TIMEOUT(unsettledEntries(*pack), QString(), 20000);
    const qint64 took = clock.elapsed();
    for (int file = 0; file < files; ++file)
        QCOMPARE(requestsFor(m_server->fileRequests(), QStringLiteral("/pack/doc%1.pdf").arg(file).toUtf8()), attempts);
    for (DownloadPack *pack : packs)
        QCOMPARE(pack->failed(), pack->items()->length());
    // ceil(files a server × attempts / 6) turns of 300 ms, with room for the retry pauses and the machine.
    const int turns = (files / servers * attempts + 5) / 6;
    qInfo() << "silent server:" << files << "files," << attempts << "attempts, settled in" << took << "ms," << turns << "turns";
    QVERIFY2(took < turns * 300 + attempts * 50 + 3000, qPrintable(QString::number(took)));
    QTRY_COMPARE(gateCounts(filesBase), QStringLiteral("0 0"));
    QTRY_COMPARE(gateCounts(otherBase), QStringLiteral("0 0"));
}

// Eight slow files from each of two servers (two ports): six of each go out at once.
void TestDownloadGate::twoServersAtOnce()
{
    ClientBase::Setup setup = mediaSetup(m_dir->path());
    setup.downloadTimeoutMs = 400;
    QVERIFY(detectedRoot(SuiteServerStandIn::Proxified, setup));
    QTemporaryDir dir;
    m_server->setFileHandler(servingPdfs());
    ThrottlingRelay line;
    QVERIFY(line.listen(m_server->http().port()));
    line.setRates(0, 50 * 1000);
    line.useAsApplicationProxy();
    QObject owner;
    std::vector<DownloadPack *> packs;
    for (int index = 0; index < 16; ++index) {
        auto *pack = new DownloadPack(QStringLiteral("P%1").arg(index), index % 2 ? otherBase : filesBase,
                                      dir.filePath(QString::number(index)), &owner);
        addDescribedEntries(*pack, {QStringLiteral("doc%1.pdf|doc%1.pdf").arg(index)});
        packs.push_back(pack);
        m_root->initBulkDownload(pack);
    }
    QCOMPARE(gateCounts(filesBase), QStringLiteral("6 2"));
    QCOMPARE(gateCounts(otherBase), QStringLiteral("6 2"));
    QTRY_COMPARE(m_server->fileRequests().size(), 12);
    for (DownloadPack *pack : packs)
        QTRY_COMPARE_WITH_TIMEOUT(unsettledEntries(*pack), QString(), 15000);
    for (int file = 0; file < 16; ++file)
        QCOMPARE(requestsFor(m_server->fileRequests(), QStringLiteral("/pack/doc%1.pdf").arg(file).toUtf8()), 1);
    QTRY_COMPARE(gateCounts(filesBase), QStringLiteral("0 0"));
    QTRY_COMPARE(gateCounts(otherBase), QStringLiteral("0 0"));
}

QTEST_MAIN(TestDownloadGate)
#include "tst_downloadgate.moc"
