#include "client/clientbase.h"
#include "client/downloadbook.h"
#include "client/downloadpack.h"
#include "core/requestgate.h"

#include "downloadfixture.h"
#include "mediarig.h"
#include "stepwords.h"
#include "support/throttlingrelay.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>
#include <QRegularExpression>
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

// One change of a gate row, read whole: its form, the packs (P0..P7) or files (doc0..doc7) it
// names, and for "on end" the change it makes then.
struct GateChange {
    QString form;
    QStringList names;
    bool nowhere = false; // "move P7 nowhere", "readdress P7 nowhere"
    std::vector<GateChange> then;
    QString step; // as the row writes it, named when the change cannot play
};

// The forms of the changes: their words, then what they name.
//   delete P6 P7 / delete reply doc0 / restart P7 / restart all / clear P7 / remove P7 / rename P7 /
//   checksum P7 / refill P7 / move P7 [nowhere] / readdress P7 [nowhere] / abort doc0 doc1 /
//   fail doc0 (its first request, told before the start) / queue P6 P7 / append own P7 /
//   destroy own P7 (the entry of its own, made in P7 when a row names one; listed nowhere by then) / destroy root /
//   logout / wait / second root P6 P7 (a second root starts those; the first goes; once a row) /
//   on end CHANGE (once, in the turn the first transfer ends, heard from every pack's entry; its
//   change is no "on end")
// remove, rename and checksum take the pack's first entry. A change that needs what an earlier one
// took (a pack, its entry, the entry of its own, the first root) fails the row when its turn comes.
enum class Named { Nothing, Pack, Packs, File, Files, Change };
struct GateForm {
    const char *words;
    Named named;
    bool mayEndNowhere = false;
};
const GateForm gateForms[] = {
    {"delete reply", Named::File},
    {"delete", Named::Packs},
    {"restart all", Named::Nothing},
    {"restart", Named::Pack},
    {"clear", Named::Pack},
    {"remove", Named::Pack},
    {"rename", Named::Pack},
    {"checksum", Named::Pack},
    {"refill", Named::Pack},
    {"move", Named::Pack, true},
    {"readdress", Named::Pack, true},
    {"abort", Named::Files},
    {"fail", Named::File},
    {"queue", Named::Packs},
    {"append own", Named::Pack},
    {"destroy own", Named::Pack},
    {"destroy root", Named::Nothing},
    {"logout", Named::Nothing},
    {"wait", Named::Nothing},
    {"second root", Named::Packs},
    {"on end", Named::Change},
};

GateChange readChange(StepWords &w);

// The packs or files the form names, each checked against the stage's.
QStringList readNames(StepWords &w, Named named)
{
    static const QRegularExpression pack(QStringLiteral("^P[0-7]$"));
    static const QRegularExpression file(QStringLiteral("^doc[0-7]$"));
    const bool packs = named == Named::Pack || named == Named::Packs;
    const QStringList names = named == Named::Pack || named == Named::File ? QStringList{w.take()} : w.rest();
    if (names.isEmpty() || names.first().isEmpty())
        w.refuse(packs ? QStringLiteral("no pack named") : QStringLiteral("no file named"));
    for (const QString &name : names) {
        if (!(packs ? pack : file).match(name).hasMatch())
            w.refuse(QStringLiteral("%1 %2").arg(packs ? QStringLiteral("no pack") : QStringLiteral("no file"), name));
    }
    return names;
}

GateChange readChange(StepWords &w)
{
    const QString verb = w.take();
    for (const GateForm &form : gateForms) {
        const QStringList words = QString::fromLatin1(form.words).split(QLatin1Char(' '));
        if (words.first() != verb || (words.size() == 2 && !w.skip(words.last())))
            continue;
        GateChange change{QString::fromLatin1(form.words), {}, false, {}};
        if (form.named == Named::Change) {
            change.then.push_back(readChange(w));
            // Made in the turn the first transfer ends, one more would wait for another end.
            if (change.then.front().form == change.form)
                w.refuse(QStringLiteral("\"on end\" within \"on end\""));
        } else if (form.named != Named::Nothing) {
            change.names = readNames(w, form.named);
        }
        change.nowhere = form.mayEndNowhere && w.skip(QStringLiteral("nowhere"));
        if (change.form == QLatin1String("destroy own") && change.names != QStringList{QStringLiteral("P7")})
            w.refuse(QStringLiteral("no entry of its own in %1").arg(change.names.join(QLatin1Char(' '))));
        return change;
    }
    w.refuse(QStringLiteral("unknown change"));
    return {};
}

// The change and those it makes at the end carry the step the row wrote.
void nameStep(GateChange &change, const QString &step)
{
    change.step = step;
    for (GateChange &then : change.then)
        nameStep(then, step);
}

// The row's changes, each read whole before any is played; the first that is not names itself
// in `refusal`.
std::vector<GateChange> readChanges(const QString &steps, QString *refusal)
{
    std::vector<GateChange> changes;
    bool secondRoot = false;
    for (const QString &step : steps.split(QStringLiteral("; "))) {
        StepWords w(step);
        changes.push_back(readChange(w));
        // A second root takes the first one's place: another would find no first root to let go.
        for (const GateChange *made = &changes.back(); made; made = made->then.empty() ? nullptr : &made->then.front()) {
            if (made->form == QLatin1String("second root") && std::exchange(secondRoot, true))
                w.refuse(QStringLiteral("a second root already"));
        }
        if (!w.whole()) {
            *refusal = QStringLiteral("%1: %2").arg(step, w.problem());
            return {};
        }
        nameStep(changes.back(), step);
    }
    return changes;
}

// Every change of the row, those made at the end included.
void eachChange(const std::vector<GateChange> &changes, const std::function<void(const GateChange &)> &visit)
{
    for (const GateChange &change : changes) {
        visit(change);
        eachChange(change.then, visit);
    }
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
    void changesWhileWaiting() { playWhileWaiting(); }
    void othersWhileWaiting_data();
    void othersWhileWaiting() { playWhileWaiting(); }
    void silentServerSendsEveryWaitingOne_data();
    void silentServerSendsEveryWaitingOne();
    void twoServersAtOnce();

    // The changes' reader: a change it cannot read whole, or that names what the stage has not,
    // fails its row with the change; so does one read whole that cannot play when its turn comes.
    void stepsReadWhole_data();
    void stepsReadWhole();

private:
    void playWhileWaiting();
    // Plays the row's change while transfers wait, and checks the end; a change that cannot play
    // goes to `refusals` when given, and the row ends there.
    void playChanges(const QString &change, const QStringList &requests, QStringList *refusals = nullptr);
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
    // A listed entry is never deleted (the list's rule): removed, then deleted in the same turn.
    QTest::newRow("a waiting entry of its own removed and deleted") << "remove P7; destroy own P7" << QStringList{"doc7=0"};
    // Dropped at its removal, unsent: the chain fetches it again as listed now.
    QTest::newRow("a waiting entry of its own removed and listed again") << "remove P7; append own P7" << QStringList{"doc7=1"};
    QTest::newRow("a waiting entry of its own removed, listed again and started later") << "remove P7; wait; append own P7; restart P7" << QStringList{"doc7=1"};
}

// What others do meanwhile: a sending reply aborted or deleted, a failure, the root destroyed, a
// logout, the first transfer's listeners, a second root.
void TestDownloadGate::othersWhileWaiting_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<QStringList>("requests");
    QTest::newRow("sending reply aborted by someone else") << "abort doc0" << QStringList{"doc0=2", "doc7=1"};
    QTest::newRow("sending reply deleted by someone else") << "delete reply doc0" << QStringList{"doc0=1..2", "doc7=1"};
    // The new root's detection clears the stand-in's records: counted from there.
    QTest::newRow("root destroyed while transfers wait, a new root starts all") << "destroy root" << QStringList{"doc6=1", "doc7=1", "doc0=1"};
    QTest::newRow("logout and reconnection while transfers wait") << "logout" << QStringList{"doc6=1", "doc7=1", "doc0=1"};
    QTest::newRow("every sending reply aborted by someone else") << "abort doc0 doc1 doc2 doc3 doc4 doc5" << QStringList{"doc0=2", "doc5=2", "doc6=1", "doc7=1"};
    // The server fails doc0's first request: its retry waits behind doc6 and doc7.
    QTest::newRow("a sending transfer fails, its retry waits its turn") << "fail doc0" << QStringList{"doc0=2", "doc6=1", "doc7=1"};
    // In the turn a transfer ends, before the gate sends the next one.
    QTest::newRow("the first to end deletes the first waiting pack") << "on end delete P6" << QStringList{"doc6=0", "doc7=1"};
    QTest::newRow("the first to end deletes every waiting pack") << "on end delete P6 P7" << QStringList{"doc6=0", "doc7=0"};
    QTest::newRow("the first to end starts every pack again") << "on end restart all" << QStringList{"doc6=1", "doc7=1"};
    QTest::newRow("the first to end renames the first waiting entry") << "on end rename P6" << QStringList{"doc6=1", "doc7=1"};
    QTest::newRow("the first to end destroys the root, a new root starts all") << "on end destroy root" << QStringList{"doc6=1", "doc7=1"};
    QTest::newRow("waiting packs queued in the root, root destroyed") << "queue P6 P7; destroy root" << QStringList{"doc6=0", "doc7=0"};
    QTest::newRow("a second root's transfers wait behind the first's, first destroyed") << "second root P6 P7" << QStringList{"doc6=1", "doc7=1"};
}

void TestDownloadGate::playWhileWaiting()
{
    QFETCH(QString, change);
    QFETCH(QStringList, requests);
    playChanges(change, requests);
}

void TestDownloadGate::playChanges(const QString &change, const QStringList &requests, QStringList *refusals)
{
    QString refusal;
    const std::vector<GateChange> changes = readChanges(change, &refusal);
    QVERIFY2(refusal.isEmpty(), qPrintable(refusal));
    ClientBase::Setup setup = mediaSetup(m_dir->path());
    // Far above any pause of a loaded machine: no transfer on the move fails by it.
    setup.downloadTimeoutMs = 1500;
    setup.downloadMaxAttempts = 2;
    QVERIFY(detectedRoot(SuiteServerStandIn::Proxified, setup));
    QTemporaryDir dir;
    QSet<QByteArray> failing;
    bool ownEntryInP7 = false;
    QStringList bySecond; // the packs a second root starts
    eachChange(changes, [&](const GateChange &read) {
        if (read.form == QLatin1String("fail"))
            failing.insert("/pack/" + read.names.first().toUtf8() + ".pdf");
        ownEntryInP7 = ownEntryInP7 || read.form.endsWith(QLatin1String(" own"));
        if (read.form == QLatin1String("second root"))
            bySecond = read.names;
    });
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
        if (index == 7 && ownEntryInP7) {
            ownEntry = new DownloadEntry(QStringLiteral("doc7.pdf"), QStringLiteral("doc7.pdf"), md5Of(pdfOf(QStringLiteral("doc7.pdf"))), &owner);
            pack->items()->append(ownEntry);
        } else {
            addDescribedEntries(*pack, {QStringLiteral("doc%1.pdf|doc%1.pdf").arg(index)});
        }
        packs.emplace_back(pack);
    }
    // A second root, undetected, starts the packs the row names: the first root starts the others.
    std::unique_ptr<TestClientRoot> second;
    if (!bySecond.isEmpty())
        second = std::make_unique<TestClientRoot>(Application::OMBREL_PMS, setup);
    for (const QPointer<DownloadPack> &pack : packs)
        (bySecond.contains(pack->title()) ? static_cast<ClientBase *>(second.get()) : m_root.get())->initBulkDownload(pack);
    QCOMPARE(gateCounts(filesBase), QStringLiteral("6 2"));
    if (failing.isEmpty()) {
        QTRY_COMPARE(m_server->fileRequests().size(), 6);
        QTest::qWait(100);
        QCOMPARE(m_server->fileRequests().size(), 6);
        QCOMPARE(gateCounts(filesBase), QStringLiteral("6 2"));
    }

    // A change that cannot play fails the row with the step that wrote it.
    const auto refuse = [refusals](const GateChange &step, const QString &what) {
        const QString message = QStringLiteral("%1: %2").arg(step.step, what);
        if (refusals)
            refusals->append(message);
        else
            QTest::qFail(qPrintable(message), __FILE__, __LINE__);
    };
    // Each pack a change names is there: one deleted by an earlier change fails the row.
    const auto packOf = [&](const GateChange &step, const QString &name) {
        DownloadPack *pack = packs.at(name.mid(1).toInt()).data();
        if (!pack)
            refuse(step, QStringLiteral("no pack %1 any more").arg(name));
        return pack;
    };
    // The changes of a pack's entry find one there: an earlier change may have emptied the pack.
    const auto entryOf = [&](const GateChange &step, DownloadPack *pack) -> DownloadEntry * {
        if (pack->items()->items().isEmpty()) {
            refuse(step, QStringLiteral("no entry in %1").arg(pack->title()));
            return nullptr;
        }
        return pack->items()->items().first();
    };
    // The root the changes act through: none once a second root took its place.
    const auto rootOf = [&](const GateChange &step) {
        if (!m_root)
            refuse(step, QStringLiteral("no root any more"));
        return m_root.get();
    };
    // The entry of its own, once destroyed, is neither listed nor destroyed again.
    const auto ownOf = [&](const GateChange &step) {
        if (!ownEntry)
            refuse(step, QStringLiteral("no entry of its own any more"));
        return ownEntry.data();
    };
    std::function<void(const GateChange &)> act;
    act = [&](const GateChange &step) {
        const QString &form = step.form;
        const QStringList &names = step.names;
        if (form == QLatin1String("on end")) {
            // Once, when the first transfer ends (done or not), in that turn: heard from every
            // pack's entry, so a pack deleted or emptied before leaves an end unheard.
            const GateChange action = step.then.front();
            auto fired = std::make_shared<bool>(false);
            std::vector<DownloadEntry *> heard;
            for (std::size_t index = 0; index < packs.size(); ++index) {
                DownloadPack *pack = packOf(step, QStringLiteral("P%1").arg(index));
                DownloadEntry *entry = pack ? entryOf(step, pack) : nullptr;
                if (!entry)
                    return;
                heard.push_back(entry);
            }
            for (DownloadEntry *entry : heard) {
                for (auto signal : {&DownloadEntry::doneChanged, &DownloadEntry::failedChanged}) {
                    connect(entry, signal, &owner, [&act, action, fired](bool on) {
                        if (on && !std::exchange(*fired, true))
                            act(action);
                    });
                }
            }
        } else if (form == QLatin1String("fail")) {
            // told before the start
        } else if (form == QLatin1String("queue")) {
            if (!rootOf(step))
                return;
            for (const QString &name : names) {
                DownloadPack *pack = packOf(step, name);
                if (!pack)
                    return;
                pack->setParent(nullptr); // the queue adopts it: it goes with the root
                static_cast<ObjectListModel<DownloadPack> *>(m_root->downloadQueue())->append(pack);
            }
        } else if (form == QLatin1String("append own")) {
            DownloadPack *pack = packOf(step, names.first());
            if (DownloadEntry *own = pack ? ownOf(step) : nullptr)
                pack->items()->append(own);
        } else if (form == QLatin1String("wait")) {
            QTest::qWait(100);
        } else if (form == QLatin1String("destroy own")) {
            // A list does not hear of a listed entry's deletion: deleting one still listed is the
            // caller's misuse, and would leave the list with a dangling row.
            if (!ownOf(step))
                return;
            for (const QPointer<DownloadPack> &pack : packs) {
                if (pack && pack->items()->items().contains(ownEntry))
                    return refuse(step, QStringLiteral("still listed in %1").arg(pack->title()));
            }
            delete ownEntry;
        } else if (form == QLatin1String("second root")) {
            if (!rootOf(step))
                return;
            m_root.reset();
            QTRY_COMPARE(gateCounts(filesBase), QStringLiteral("2 0")); // the second root's two went out
            for (const QPointer<DownloadPack> &pack : packs)
                second->initBulkDownload(pack);
        } else if (form == QLatin1String("delete reply")) {
            QNetworkReply *reply = replyFor(names.first() + QStringLiteral(".pdf"));
            if (!reply)
                return refuse(step, QStringLiteral("no reply of %1 on its way").arg(names.first()));
            delete reply;
        } else if (form == QLatin1String("delete")) {
            for (const QString &name : names)
                delete packOf(step, name);
        } else if (form == QLatin1String("restart all")) {
            // The packs still there: a start ignores one deleted before (null).
            if (ClientBase *root = rootOf(step)) {
                for (const QPointer<DownloadPack> &pack : packs)
                    root->initBulkDownload(pack);
            }
        } else if (form == QLatin1String("abort")) {
            for (const QString &name : names) {
                QNetworkReply *reply = replyFor(name + QStringLiteral(".pdf"));
                if (!reply)
                    return refuse(step, QStringLiteral("no reply of %1 on its way").arg(name));
                reply->abort();
            }
        } else if (form == QLatin1String("destroy root")) {
            if (!rootOf(step))
                return;
            // Inside a listener: the root goes once the listener is through.
            QTimer::singleShot(0, this, [&]() {
                const int sent = m_server->fileRequests().size();
                m_root.reset();
                QTRY_COMPARE(gateCounts(filesBase), QStringLiteral("0 0"));
                QTest::qWait(200);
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
        } else if (form == QLatin1String("logout")) {
            if (!rootOf(step))
                return;
            emit m_root->loggedOut();
            m_server->dropAll();
        } else if (DownloadPack *pack = packOf(step, names.first())) {
            // The changes of one pack.
            if (form == QLatin1String("restart")) {
                if (ClientBase *root = rootOf(step))
                    root->initBulkDownload(pack);
            } else if (form == QLatin1String("clear")) {
                pack->items()->clear();
            } else if (form == QLatin1String("remove")) {
                if (DownloadEntry *entry = entryOf(step, pack))
                    pack->items()->remove(entry);
            } else if (form == QLatin1String("rename")) {
                if (DownloadEntry *entry = entryOf(step, pack))
                    entry->setFilename(QStringLiteral("renamed.pdf"));
            } else if (form == QLatin1String("checksum")) {
                DownloadEntry *entry = entryOf(step, pack);
                if (!entry)
                    return;
                const QString right = entry->checksum();
                entry->setChecksum(QString());
                entry->setChecksum(right);
            } else if (form == QLatin1String("move")) {
                pack->setBasePath(step.nowhere ? QString() : dir.filePath(QStringLiteral("moved")));
            } else if (form == QLatin1String("readdress")) {
                pack->setBaseUrl(step.nowhere ? QStringLiteral("no address") : otherBase);
            } else if (form == QLatin1String("refill")) {
                ClientBase *root = rootOf(step);
                if (!root)
                    return;
                pack->items()->clear();
                addDescribedEntries(*pack, {QStringLiteral("doc7.pdf|doc7.pdf")});
                root->initBulkDownload(pack);
            }
        }
    };
    for (const GateChange &step : changes) {
        act(step);
        // The row ends with the first change that cannot play: the next ones may rest on it.
        if (QTest::currentTestFailed() || (refusals && !refusals->isEmpty()))
            break;
    }
    // A root destroyed goes in the next turn, while the stage is still there.
    QTest::qWait(300);
    if (QTest::currentTestFailed() || (refusals && !refusals->isEmpty()))
        return;

    for (const QPointer<DownloadPack> &pack : packs) {
        if (pack)
            QTRY_COMPARE_WITH_TIMEOUT(unsettledEntries(*pack), QString(), 60000);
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
        QTRY_COMPARE_WITH_TIMEOUT(unsettledEntries(*pack), QString(), 60000);
    const qint64 took = clock.elapsed();
    for (int file = 0; file < files; ++file)
        QCOMPARE(requestsFor(m_server->fileRequests(), QStringLiteral("/pack/doc%1.pdf").arg(file).toUtf8()), attempts);
    for (DownloadPack *pack : packs)
        QCOMPARE(pack->failed(), pack->items()->length());
    // ceil(files a server × attempts / 6) turns of 300 ms, with room for the retry pauses and for
    // two busy cores (a second a turn, and 3 s), and still well within the 18 s a transfer held
    // until its guard of 60 limits would take.
    const int turns = (files / servers * attempts + 5) / 6;
    qInfo() << "silent server:" << files << "files," << attempts << "attempts, settled in" << took << "ms," << turns << "turns";
    QVERIFY2(took < turns * (300 + 1000) + attempts * 50 + 3000, qPrintable(QString::number(took)));
    QTRY_COMPARE(gateCounts(filesBase), QStringLiteral("0 0"));
    QTRY_COMPARE(gateCounts(otherBase), QStringLiteral("0 0"));
}

// Eight slow files from each of two servers (two ports): six of each go out at once.
void TestDownloadGate::twoServersAtOnce()
{
    ClientBase::Setup setup = mediaSetup(m_dir->path());
    // Far above any pause of a loaded machine, below the 4 s the waiting files wait unsent.
    setup.downloadTimeoutMs = 1500;
    QVERIFY(detectedRoot(SuiteServerStandIn::Proxified, setup));
    QTemporaryDir dir;
    m_server->setFileHandler(servingPdfs());
    ThrottlingRelay line;
    QVERIFY(line.listen(m_server->http().port()));
    line.setRates(0, 25 * 1000); // a file in 4 s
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
        QTRY_COMPARE_WITH_TIMEOUT(unsettledEntries(*pack), QString(), 60000);
    for (int file = 0; file < 16; ++file)
        QCOMPARE(requestsFor(m_server->fileRequests(), QStringLiteral("/pack/doc%1.pdf").arg(file).toUtf8()), 1);
    QTRY_COMPARE(gateCounts(filesBase), QStringLiteral("0 0"));
    QTRY_COMPARE(gateCounts(otherBase), QStringLiteral("0 0"));
}

void TestDownloadGate::stepsReadWhole_data()
{
    QTest::addColumn<QString>("steps");
    QTest::addColumn<QString>("refusal");
    const auto refused = [](const char *name, const char *steps, const char *refusal) {
        QTest::newRow(name) << QString::fromUtf8(steps) << QString::fromUtf8(refusal);
    };
    refused("a change of no form", "restart P7; begin P7", "begin P7: unknown change");
    refused("a pack that is not there", "delete P8", "delete P8: no pack P8");
    refused("one pack of two not there", "delete P6 Q7", "delete P6 Q7: no pack Q7");
    refused("a change without its pack", "remove", "remove: no pack named");
    refused("a word left over", "restart P7 now", "restart P7 now: left over: now");
    refused("a word in place of \"nowhere\"", "move P7 away", "move P7 away: left over: away");
    refused("\"nowhere\" where it means nothing", "rename P7 nowhere", "rename P7 nowhere: left over: nowhere");
    refused("a reply of no file", "delete reply doc9", "delete reply doc9: no file doc9");
    refused("a failure of a pack, not a file", "fail P0", "fail P0: no file P0");
    refused("an abort of one file of two not there", "abort doc0 x", "abort doc0 x: no file x");
    refused("a wait with a word left over", "wait 100", "wait 100: left over: 100");
    refused("a root of no form", "destroy first root", "destroy first root: unknown change");
    refused("an entry of its own outside P7", "remove P7; destroy own P3", "destroy own P3: no entry of its own in P3");
    refused("a change at the end read whole", "on end delete P6 P9", "on end delete P6 P9: no pack P9");
    refused("a change at the end of no form", "on end stop", "on end stop: unknown change");
    refused("\"on\" without \"end\"", "on start delete P6", "on start delete P6: unknown change");
    // One second root takes the first one's place: another would find no first root to let go.
    refused("two second roots", "second root P6; second root P7", "second root P7: a second root already");
    // Made once, in the turn the first transfer ends: one made then would wait for another end.
    refused("a change at the end of a change at the end", "on end on end delete P6", "on end on end delete P6: \"on end\" within \"on end\"");
    // Read whole, refused when their turn comes.
    refused("an abort of a file still waiting", "abort doc7", "abort doc7: no reply of doc7 on its way");
    refused("a reply deleted of a file still waiting", "delete reply doc7", "delete reply doc7: no reply of doc7 on its way");
    refused("a pack deleted, then started again", "delete P7; restart P7", "restart P7: no pack P7 any more");
    refused("an entry of its own destroyed while listed", "destroy own P7", "destroy own P7: still listed in P7");
    refused("an entry of its own destroyed after it was listed again", "remove P7; append own P7; destroy own P7",
            "destroy own P7: still listed in P7");
    // A change of a pack's entry finds one there: an earlier change may have taken it.
    refused("an entry renamed in a pack emptied before", "clear P7; rename P7", "rename P7: no entry in P7");
    refused("a checksum changed in a pack emptied before", "clear P7; checksum P7", "checksum P7: no entry in P7");
    refused("an entry removed twice", "remove P7; remove P7", "remove P7: no entry in P7");
    refused("an entry renamed after its removal", "remove P6; rename P6", "rename P6: no entry in P6");
    // A change at the end hears every pack's entry: a pack deleted or emptied before has none.
    refused("a change at the end heard from a pack deleted before", "delete P7; on end delete P6", "on end delete P6: no pack P7 any more");
    refused("a change at the end heard from a pack emptied before", "clear P6; on end restart all", "on end restart all: no entry in P6");
    refused("a change at the end heard from a pack whose entry was removed", "remove P7; on end rename P6",
            "on end rename P6: no entry in P7");
    // The entry of its own, once destroyed, is no more: neither destroyed again nor listed.
    refused("an entry of its own destroyed twice", "remove P7; destroy own P7; destroy own P7", "destroy own P7: no entry of its own any more");
    refused("an entry of its own listed again once destroyed", "remove P7; destroy own P7; append own P7",
            "append own P7: no entry of its own any more");
    // The second root takes the first one's place: what the first root did has no root to do it.
    refused("a pack started again once the first root went", "second root P6 P7; restart P7", "restart P7: no root any more");
    refused("every pack started again once the first root went", "second root P6 P7; restart all", "restart all: no root any more");
    refused("a pack refilled once the first root went", "second root P6 P7; refill P5", "refill P5: no root any more");
    refused("a pack queued once the first root went", "second root P6 P7; queue P5", "queue P5: no root any more");
    refused("a logout once the first root went", "second root P6 P7; logout", "logout: no root any more");
    refused("the first root destroyed once it went", "second root P6 P7; destroy root", "destroy root: no root any more");
}

void TestDownloadGate::stepsReadWhole()
{
    QFETCH(QString, steps);
    QFETCH(QString, refusal);
    QString problem;
    if (readChanges(steps, &problem).empty()) {
        QCOMPARE(problem, refusal);
        return;
    }
    QStringList refusals;
    playChanges(steps, {}, &refusals);
    QCOMPARE(refusals.value(0), refusal);
}

QTEST_MAIN(TestDownloadGate)
#include "tst_downloadgate.moc"
