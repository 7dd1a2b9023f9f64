#include "client/clientbase.h"
#include "client/downloadbook.h"
#include "client/downloadpack.h"
#include "client/filedialogs.h"
#include "core/fileutils.h"

#include "downloadfixture.h"
#include "mediarig.h"
#include "stepwords.h"
#include "support/logcapture.h"

#include <QDir>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

using namespace Ombrel;

namespace {

// The steps of a download order, separated by "; ", played in turn on a DownloadStage: packs A,
// B and C (A and C in one folder, B in another), entries named by a label ("e" fetches "e.pdf"
// from the pack's address and is named "e.pdf" unless "e:x.pdf" names it otherwise; "n0..n4" is
// five labels; "{dir}" in a name is the stage's folder without its leading "/").
//
// Actions:
//   direct line / at most 50 KB a file / 10000 ms of silence allowed   (first steps only) no slow
//                           line; the root's ceiling; the root's limit of silence (3000 ms; the
//                           pause before a retry is 1500 ms), far above a loaded machine's pauses
//                           of the rig's thread, which holds the slow line too
//   own e f                 entries of their own (their owner is the stage), listed nowhere
//   destroy e f             entries of their own deleted (listed nowhere by then)
//   add e f:x.pdf to A      entries the pack's list adopts
//   append e f to A         lists entries that exist   remove e f from A   their first rows (listed)
//   clear A / set A again / set A reversed             the list reset, to the same or reversed rows
//   keep f                  the stage takes over an entry the list adopted
//   place e f in A          their files already there, as served
//   start A [N times] [on second root] / queue A / unqueue A / delete A / delete A later
//   (once the change that runs is through, before what it queued)
//   move A to folder B / move A to no folder / readdress A to next / readdress A to pack
//   rename e x.pdf / checksum e none|right|wrong / set e and A to the same values
//   fail e f once|N|always / hang e once|always / unend e once (every byte, then the answer stays
//   open) / stop hanging    what the server does with e.pdf's (and f.pdf's) next requests
//   destroy root / new root (detected) / new undetected root / zip A / note requests / clear log
//   second root / destroy second root   another root beside the first, undetected
//   wait N / until CONDITION [within N]    milliseconds; "until" waits 30000 unless told: a
//                           condition to come, with room for two busy cores, never a bound
//   on SOURCE SIGNAL [when CONDITION] [once | up to N times]: ACTION, ACTION
//       a listener, connected now: SOURCE is an entry, "every entry of A", a pack, "A's list"
//       (its model's signals) or "the network" ("finished for e": e.pdf's replies); "true" and
//       "false" in its condition are the signal's value
// Each step is read whole: a word left over or unknown, or a pack, entry or second root it names
// that is not there (a file whose answers "fail", "hang" or "unend" set, or that "place" writes,
// included), or an entry "destroy" finds still listed, fails the row with the step. A label is a
// letter and maybe digits, made by "own" or "add" only while no entry has it; a range of none
// ("n4..n0") names no entry, and a count of none ("0 times", "up to 0 times") is refused.
// Requests are counted for labels the row makes, files looked for in a pack's folder or "{dir}".
// Every listener is read whole with the row, before any step plays: its head and condition fail
// the row with the listener, an action with itself, an entry any of them names being one the row
// makes.
// Any other step is a condition, checked at once:
//   requests e = 1 (e.pdf, or "next/e" from the other address; "<=", ">=", "= 2..3"; a range of
//   labels checks each) / all requests = 3 / requests e unchanged (since "note requests") / drops = 1 /
//   downloads = 1 (transfers logged since "clear log") / retries = 1 (attempts failed and waiting
//   for their next one, logged since "clear log": "until retries = 1" is in the pause) /
//   initiated = 0 / ran = 1 (listener runs) /
//   line down >= 100000 / A settled (every entry done with its file or failed, counts right, no
//   chain) / A chains|done|failed|length = 1 / A gone / root gone / A lists e / A waits for e /
//   A folder is B / A leaves out 0 / e done|failed|held / e named e.pdf / both e g done|held /
//   file A/e.pdf / no file A/e.pdf / files in A = g.pdf x.pdf / A/f.pdf holds g /
//   archive holds x.pdf=e g.pdf=g (members start with the content of those addresses)
//   "not C", "C and C", "C or C" combine them, every term read whole before any is looked at.
class OrderPlay
{
public:
    using RootMaker = std::function<bool(bool detected)>;
    using SecondRootMaker = std::function<std::unique_ptr<TestClientRoot>()>;

    OrderPlay(DownloadStage &stage, SuiteServerStandIn &server, std::unique_ptr<TestClientRoot> &root, RootMaker newRoot,
              SecondRootMaker secondRoot)
        : m_stage(stage)
        , m_server(server)
        , m_root(root)
        , m_newRoot(std::move(newRoot))
        , m_newSecondRoot(std::move(secondRoot))
    {
        countStarts();
    }

    // The entries of the order still alive that a chain holds: none once every chain ended.
    QStringList heldEntries() const
    {
        QStringList held;
        for (auto it = m_entries.constBegin(); it != m_entries.constEnd(); ++it) {
            if (it.value() && isHeld(it.value()))
                held.append(it.key());
        }
        held.sort();
        return held;
    }

    // Reads the whole row before any of it plays: the labels it ever makes, and every listener,
    // whose condition and actions otherwise would be read only if it fires.
    void readRow(const QString &steps);
    // Plays the steps until one fails.
    void run(const QString &steps)
    {
        for (const QString &step : steps.split(QStringLiteral("; "), Qt::SkipEmptyParts)) {
            if (stopped())
                return;
            play(step.trimmed());
        }
    }
    // The step's failures go to `refusals` instead of failing the test: the reader's own rows.
    void recordRefusals(QStringList *refusals) { m_refusals = refusals; }
    // A first step the stage was set by, refused: nothing of the row plays.
    void refuse(const QString &message) { fail(message); }

    void play(const QString &step);

private:
    void playWhole(const QString &step);
    struct Verdict {
        bool holds;
        QString seen; // what made it false
    };
    struct Listener {
        QString step; // named when its condition fails
        QString condition;
        int limit = -1;
        int runs = 0;
        QStringList actions;
    };

    // The row fails, naming the step that failed.
    void fail(const QString &what)
    {
        const QString message = m_step.isEmpty() ? what : QStringLiteral("%1: %2").arg(m_step, what);
        if (m_refusals)
            m_refusals->append(message);
        else
            QTest::qFail(qPrintable(message), __FILE__, __LINE__);
    }
    bool stopped() const { return QTest::currentTestFailed() || (m_refusals && !m_refusals->isEmpty()); }
    static QStringList words(const QString &text) { return text.split(QLatin1Char(' '), Qt::SkipEmptyParts); }
    // "n0..n4" is five labels, "n4..n0" none; any other word is itself.
    static QStringList spread(const QString &token);
    // The labels the words name, "n0..n4" spread out: a range of none fails the step. Labels
    // `making` an entry are a letter and maybe digits ("e", "n0"), "e:x.pdf" naming its file.
    QStringList labels(const QStringList &tokens, bool making = false);
    static int count(const QString &word)
    {
        static const QRegularExpression number(QStringLiteral("^[1-9]\\d*$"));
        return word == QLatin1String("once") ? 1 : word == QLatin1String("always") ? -1 : number.match(word).hasMatch() ? word.toInt() : 0;
    }

    static bool isPack(const QString &name) { return name == QLatin1String("A") || name == QLatin1String("B") || name == QLatin1String("C"); }
    QPointer<DownloadPack> &slot(const QString &name) { return name == QLatin1String("A") ? m_stage.a : name == QLatin1String("B") ? m_stage.b : m_stage.c; }
    DownloadPack *pack(const QString &name);
    DownloadEntry *entry(const QString &label);
    // While a listener is read, the packs are A, B and C and the entries those the row makes;
    // while a step plays, those there now.
    bool hasPack(const QString &name);
    bool hasEntry(const QString &label);
    // Each of `labels`, the first missing failing the step.
    bool hasEntries(const QStringList &labels);
    // A label an entry of the row has or had (a file's requests outlive its entry).
    bool everNamed(const QString &label);
    // New labels, none of them an entry's still there: a second entry under one label would
    // leave the first one unreachable.
    bool fresh(const QStringList &specs);
    QString folder(const QString &name) const;
    // "A/e.pdf", "{dir}/x/e.pdf": empty, the step failed, when it names no folder or no file.
    QString path(const QString &text);
    ClientBase *root();
    void countStarts();
    int requests(const QString &address, const QList<QByteArray> &seen) const;
    // "e", "n0..n4", "next/e": the addresses of files an entry of the row asks or asked for
    // (none, the step failed, for a label no entry ever had).
    QStringList requested(const QStringList &tokens);
    DownloadEntry *made(const QString &spec, QObject *owner, DownloadPack *list);
    void listen(const QString &step);
    void fire(Listener *listener, bool value);
    Verdict check(const QString &condition, const bool *value = nullptr);
    Verdict atom(const QString &condition, const bool *value);
    Verdict compare(const QString &subject, const QStringList &rest);
    QStringList archiveMembers();

    DownloadStage &m_stage;
    SuiteServerStandIn &m_server;
    std::unique_ptr<TestClientRoot> &m_root;
    RootMaker m_newRoot;
    SecondRootMaker m_newSecondRoot;
    QHash<QString, QPointer<DownloadEntry>> m_entries;
    QSet<QString> m_rowLabels; // every label the row makes, its listeners' actions included
    bool m_reading = false;    // steps read whole and checked, not played
    std::vector<std::unique_ptr<Listener>> m_listeners;
    // Dies before the stage: no listener runs while the stage is taken down.
    QObject m_context;
    std::unique_ptr<TestClientRoot> m_secondRoot;
    LogCapture m_log;
    QList<QByteArray> m_noted;
    int m_initiated = 0;
    QString m_step; // the step being played
    QStringList *m_refusals = nullptr;
};

QStringList OrderPlay::spread(const QString &token)
{
    static const QRegularExpression range(QStringLiteral("^([a-z])(\\d+)\\.\\.\\1(\\d+)$"));
    const QRegularExpressionMatch many = range.match(token);
    if (!many.hasMatch())
        return {token};
    QStringList all;
    for (int index = many.captured(2).toInt(); index <= many.captured(3).toInt(); ++index)
        all.append(many.captured(1) + QString::number(index));
    return all;
}

QStringList OrderPlay::labels(const QStringList &tokens, bool making)
{
    static const QRegularExpression label(QStringLiteral("^[a-z]\\d*$"));
    QStringList all;
    for (const QString &token : tokens) {
        const QStringList spreadOut = spread(token);
        if (spreadOut.isEmpty()) {
            // As a step naming no entry at all: "n4..n0" is a slip, not a wish for nothing.
            fail(QStringLiteral("no entry named"));
            return {};
        }
        for (const QString &one : spreadOut) {
            // A word named where an entry is looked for is told as no entry by that name.
            const int colon = one.indexOf(QLatin1Char(':'));
            if (making && (!label.match(colon < 0 ? one : one.left(colon)).hasMatch() || colon == one.size() - 1)) {
                fail(QStringLiteral("\"%1\" where a label belongs").arg(one));
                return {};
            }
            all.append(one);
        }
    }
    return all;
}

DownloadPack *OrderPlay::pack(const QString &name)
{
    DownloadPack *found = isPack(name) ? slot(name).data() : nullptr;
    if (!found)
        fail(QStringLiteral("no pack %1").arg(name));
    return found;
}

DownloadEntry *OrderPlay::entry(const QString &label)
{
    DownloadEntry *found = m_entries.value(label).data();
    if (!found)
        fail(QStringLiteral("no entry %1").arg(label));
    return found;
}

bool OrderPlay::hasPack(const QString &name)
{
    if (!m_reading)
        return pack(name) != nullptr;
    if (!isPack(name))
        fail(QStringLiteral("no pack %1").arg(name));
    return isPack(name);
}

bool OrderPlay::hasEntry(const QString &label)
{
    if (!m_reading)
        return entry(label) != nullptr;
    if (!m_rowLabels.contains(label))
        fail(QStringLiteral("no entry %1").arg(label));
    return m_rowLabels.contains(label);
}

bool OrderPlay::hasEntries(const QStringList &labels)
{
    return std::all_of(labels.cbegin(), labels.cend(), [this](const QString &label) { return hasEntry(label); });
}

bool OrderPlay::everNamed(const QString &label)
{
    const bool named = m_rowLabels.contains(label) || m_entries.contains(label);
    if (!named)
        fail(QStringLiteral("no entry %1").arg(label));
    return named;
}

bool OrderPlay::fresh(const QStringList &specs)
{
    QSet<QString> taken;
    for (const QString &spec : specs) {
        const QString label = spec.section(QLatin1Char(':'), 0, 0);
        DownloadEntry *there = m_reading ? nullptr : m_entries.value(label).data();
        // A list lets go of an entry it adopted at the next turn: its label is free already.
        for (DownloadPack *list : {m_stage.a.data(), m_stage.b.data(), m_stage.c.data()}) {
            if (there && list && there->parent() == list->items() && !list->items()->items().contains(there))
                there = nullptr;
        }
        if (there || taken.contains(label)) {
            fail(QStringLiteral("an entry %1 already").arg(label));
            return false;
        }
        taken.insert(label);
    }
    return true;
}

QString OrderPlay::folder(const QString &name) const
{
    // C shares A's folder (DownloadStage).
    return name == QLatin1String("B") ? m_stage.folderB : isPack(name) ? m_stage.folderA : m_stage.dir.path();
}

QString OrderPlay::path(const QString &text)
{
    const QString top = text.section(QLatin1Char('/'), 0, 0);
    const QString below = text.section(QLatin1Char('/'), 1);
    if (text.isEmpty() || (text.contains(QLatin1Char('/')) && below.isEmpty())) {
        fail(QStringLiteral("no file named"));
        return {};
    }
    if (top == QLatin1String("{dir}"))
        return m_stage.dir.path() + QLatin1Char('/') + below;
    if (!isPack(top) || below.isEmpty()) {
        fail(QStringLiteral("no folder %1").arg(top));
        return {};
    }
    return folder(top) + QLatin1Char('/') + below;
}

ClientBase *OrderPlay::root()
{
    if (!m_root)
        fail(QStringLiteral("no root"));
    return m_root.get();
}

void OrderPlay::countStarts()
{
    if (m_root)
        QObject::connect(m_root.get(), &ClientBase::downloadInitiated, &m_context, [this]() { ++m_initiated; });
}

int OrderPlay::requests(const QString &address, const QList<QByteArray> &seen) const
{
    const QString full = address.contains(QLatin1Char('/')) ? address : QStringLiteral("pack/") + address;
    return requestsFor(seen, QStringLiteral("/%1.pdf").arg(full).toUtf8());
}

// "e" or "e:name": the address "e.pdf" and its checksum.
DownloadEntry *OrderPlay::made(const QString &spec, QObject *owner, DownloadPack *list)
{
    const QString label = spec.section(QLatin1Char(':'), 0, 0);
    const QString address = label + QStringLiteral(".pdf");
    QString name = spec.contains(QLatin1Char(':')) ? spec.section(QLatin1Char(':'), 1) : address;
    name.replace(QLatin1String("{dir}"), m_stage.dir.path().mid(1));
    DownloadEntry *made = list ? list->addEntry(name, address, md5Of(pdfOf(address))) : ownEntry(name, address, owner);
    m_entries.insert(label, made);
    return made;
}

void OrderPlay::readRow(const QString &steps)
{
    if (stopped())
        return;
    const QStringList all = steps.split(QStringLiteral("; "), Qt::SkipEmptyParts);
    // Only gathered here: each "own" and "add" reads its labels whole when it plays.
    std::function<void(const QString &)> gather = [&](const QString &step) {
        StepWords w(step);
        const QString verb = w.take();
        QStringList made;
        if (verb == QLatin1String("own"))
            made = w.rest();
        else if (verb == QLatin1String("add"))
            made = w.until(QStringLiteral("to"));
        else if (verb == QLatin1String("on") && step.contains(QLatin1String(": ")))
            for (const QString &action : step.section(QStringLiteral(": "), 1).split(QStringLiteral(", ")))
                gather(action);
        for (const QString &token : made) {
            for (const QString &one : spread(token))
                m_rowLabels.insert(one.section(QLatin1Char(':'), 0, 0));
        }
    };
    for (const QString &step : all)
        gather(step.trimmed());
    m_reading = true;
    for (const QString &step : all) {
        if (!step.trimmed().startsWith(QLatin1String("on ")))
            continue;
        play(step.trimmed());
        if (stopped())
            break;
    }
    m_reading = false;
}

void OrderPlay::play(const QString &step)
{
    // A failure inside names the step, a listener's action included.
    const QString outer = std::exchange(m_step, step);
    playWhole(step);
    m_step = outer;
}

void OrderPlay::playWhole(const QString &step)
{
    StepWords w(step);
    const QString verb = w.take();
    // Each form is read whole before it acts: a word left over or unknown fails the step.
    const auto read = [this, &w]() {
        if (w.whole())
            return true;
        fail(w.problem());
        return false;
    };
    if (verb == QLatin1String("on")) {
        listen(step);
    } else if (verb == QLatin1String("own")) {
        const QStringList specs = labels(w.rest(), true);
        if (stopped())
            return;
        if (specs.isEmpty())
            return fail(QStringLiteral("no entry named"));
        if (!fresh(specs) || m_reading)
            return;
        for (const QString &spec : specs)
            made(spec, &m_stage.owner, nullptr);
    } else if (verb == QLatin1String("add") || verb == QLatin1String("append")) {
        const bool adding = verb == QLatin1String("add");
        const QStringList named = labels(w.until("to"), adding);
        const QString into = w.take();
        if (stopped() || !read())
            return;
        if (named.isEmpty())
            return fail(QStringLiteral("no entry named"));
        if (!hasPack(into) || (adding && !fresh(named)))
            return;
        if (!adding && !hasEntries(named))
            return;
        if (m_reading)
            return;
        DownloadPack *list = pack(into);
        for (const QString &label : named) {
            if (adding)
                made(label, nullptr, list);
            else
                list->items()->append(entry(label));
        }
    } else if (verb == QLatin1String("remove")) {
        const QStringList named = labels(w.until("from"));
        const QString from = w.take();
        if (stopped() || !read())
            return;
        if (named.isEmpty())
            return fail(QStringLiteral("no entry named"));
        if (!hasPack(from) || !hasEntries(named)
            || m_reading)
            return;
        DownloadPack *list = pack(from);
        for (const QString &label : named) {
            DownloadEntry *leaving = entry(label);
            if (!list || !leaving)
                return;
            if (!list->items()->items().contains(leaving))
                return fail(QStringLiteral("%1 does not list %2").arg(from, label));
            list->items()->remove(leaving);
        }
    } else if (verb == QLatin1String("clear")) {
        const QString what = w.take();
        if (!read())
            return;
        if (what == QLatin1String("log")) {
            if (!m_reading)
                m_log.clear();
        } else if (hasPack(what) && !m_reading) {
            pack(what)->items()->clear();
        }
    } else if (verb == QLatin1String("set") && w.count() == 3) {
        // "set A again", "set A reversed": the list reset to the same or reversed rows.
        const QString name = w.take();
        const QString how = w.take();
        if (how != QLatin1String("again") && how != QLatin1String("reversed"))
            return fail(QStringLiteral("unknown word %1").arg(how));
        if (!hasPack(name) || m_reading)
            return;
        DownloadPack *list = pack(name);
        QVector<DownloadEntry *> rows = list->items()->items();
        if (how == QLatin1String("reversed"))
            std::reverse(rows.begin(), rows.end());
        list->items()->setItems(rows);
        QCOMPARE(list->items()->items(), rows);
    } else if (verb == QLatin1String("set")) {
        // "set e and A to the same values": every setter given the value it holds.
        const QString label = w.take();
        const bool form = w.expect("and");
        const QString name = w.take();
        if (!form || !w.expect("to") || !w.expect("the") || !w.expect("same") || !w.expect("values") || !read())
            return fail(w.problem());
        if (!hasEntry(label) || !hasPack(name) || m_reading)
            return;
        DownloadEntry *same = entry(label);
        DownloadPack *list = pack(name);
        same->setFilename(QString(same->filename()));
        same->setExternalUrl(QString(same->externalUrl()));
        same->setChecksum(QString(same->checksum()));
        list->setBaseUrl(QString(list->baseUrl()));
        list->setBasePath(QString(list->basePath()));
    } else if (verb == QLatin1String("keep")) {
        const QString label = w.take();
        if (!read() || !hasEntry(label) || m_reading)
            return;
        entry(label)->setParent(&m_stage.owner);
    } else if (verb == QLatin1String("place")) {
        const QStringList named = labels(w.until("in"));
        const QString name = w.take();
        if (stopped())
            return;
        if (!read() || named.isEmpty() || !isPack(name))
            return fail(named.isEmpty() ? QStringLiteral("no file named") : QStringLiteral("no pack %1").arg(name));
        // The file an entry is served: placed for a label no entry has, nothing would ever look for it.
        if (!hasEntries(named) || m_reading)
            return;
        const QString into = folder(name);
        QVERIFY(QDir().mkpath(into));
        for (const QString &label : named)
            QVERIFY(writeFile(into + QLatin1Char('/') + label + QStringLiteral(".pdf"), pdfOf(label + QStringLiteral(".pdf"))));
    } else if (verb == QLatin1String("start")) {
        // "start A [N times] [on second root]"
        const QString name = w.take();
        int times = 1;
        if (w.isNumber()) {
            times = w.positive();
            if (!w.expect("times"))
                return fail(w.problem());
        }
        const bool second = w.skip("on");
        if (second && (!w.expect("second") || !w.expect("root")))
            return fail(w.problem());
        if (!read())
            return;
        if (m_reading) {
            hasPack(name);
            return;
        }
        if (second && !m_secondRoot)
            return fail(QStringLiteral("no second root"));
        for (int time = 0; time < times; ++time) {
            ClientBase *current = second ? m_secondRoot.get() : root();
            DownloadPack *started = pack(name);
            if (!current || !started)
                return;
            current->initBulkDownload(started);
        }
    } else if (verb == QLatin1String("queue") || verb == QLatin1String("unqueue")) {
        const QString name = w.take();
        if (!read() || !hasPack(name) || m_reading)
            return;
        ClientBase *current = root();
        DownloadPack *queued = pack(name);
        if (!current || !queued)
            return;
        if (verb == QLatin1String("queue"))
            static_cast<ObjectListModel<DownloadPack> *>(current->downloadQueue())->append(queued);
        else
            current->clearDownloadFromQueue(queued);
    } else if (verb == QLatin1String("delete")) {
        const QString name = w.take();
        const bool later = w.skip("later");
        if (!read() || !hasPack(name) || m_reading)
            return;
        QPointer<DownloadPack> doomed = pack(name);
        // Queued before anything the change itself queues (the chain's next step after a
        // drop): the pack goes first, whatever the event loop runs in between.
        if (later)
            QMetaObject::invokeMethod(&m_context, [doomed]() { delete doomed; }, Qt::QueuedConnection);
        else
            delete doomed;
    } else if (verb == QLatin1String("move")) {
        // "move A to folder B", "move A to no folder"
        const QString name = w.take();
        if (!w.expect("to"))
            return fail(w.problem());
        const bool none = w.skip("no");
        if (!w.expect("folder"))
            return fail(w.problem());
        const QString target = none ? QString() : w.take();
        if (!read())
            return;
        if (!none && !isPack(target))
            return fail(QStringLiteral("no folder %1").arg(target));
        if (hasPack(name) && !m_reading)
            pack(name)->setBasePath(none ? QString() : folder(target));
    } else if (verb == QLatin1String("readdress")) {
        const QString name = w.take();
        if (!w.expect("to"))
            return fail(w.problem());
        const QString address = w.take();
        if (!read())
            return;
        if (address != QLatin1String("next") && address != QLatin1String("pack"))
            return fail(QStringLiteral("unknown address %1").arg(address));
        if (hasPack(name) && !m_reading)
            pack(name)->setBaseUrl(QStringLiteral("http://files.suite.test/") + address);
    } else if (verb == QLatin1String("rename")) {
        const QString label = w.take();
        const QString name = w.take();
        if (name.isEmpty())
            return fail(QStringLiteral("no new name"));
        if (!read())
            return;
        if (hasEntry(label) && !m_reading)
            entry(label)->setFilename(name);
    } else if (verb == QLatin1String("checksum")) {
        const QString label = w.take();
        const QString value = w.take();
        if (!read())
            return;
        if (value != QLatin1String("none") && value != QLatin1String("right") && value != QLatin1String("wrong"))
            return fail(QStringLiteral("unknown checksum %1").arg(value));
        if (!hasEntry(label) || m_reading)
            return;
        DownloadEntry *changed = entry(label);
        changed->setChecksum(value == QLatin1String("none") ? QString()
                             : value == QLatin1String("wrong") ? md5Of("another file")
                                                               : md5Of(pdfOf(changed->externalUrl())));
    } else if (verb == QLatin1String("fail") || verb == QLatin1String("hang") || verb == QLatin1String("unend")) {
        QStringList rest = w.rest();
        const QString times = rest.isEmpty() ? QString() : rest.takeLast();
        const int next = count(times);
        if (next == 0 || rest.isEmpty())
            return fail(QStringLiteral("no count of requests (once, always or a number) after the files"));
        // An answer set for a file no entry asks for would leave the row playing without it.
        const QStringList named = labels(rest);
        if (stopped() || !hasEntries(named) || m_reading)
            return;
        QHash<QByteArray, int> &table = verb == QLatin1String("fail") ? m_stage.failing
                                        : verb == QLatin1String("hang") ? m_stage.hanging
                                                                        : m_stage.unended;
        for (const QString &label : named)
            table.insert(QStringLiteral("/pack/%1.pdf").arg(label).toUtf8(), next);
    } else if (step == QLatin1String("stop hanging")) {
        if (!m_reading)
            m_stage.hanging.clear();
    } else if (step == QLatin1String("destroy root")) {
        if (!m_reading)
            m_root.reset();
    } else if (step == QLatin1String("second root")) {
        if (!m_reading)
            m_secondRoot = m_newSecondRoot();
    } else if (step == QLatin1String("destroy second root")) {
        if (m_reading)
            return;
        if (!m_secondRoot)
            return fail(QStringLiteral("no second root"));
        m_secondRoot.reset();
    } else if (verb == QLatin1String("destroy")) {
        const QStringList named = labels(w.rest());
        if (stopped())
            return;
        if (named.isEmpty())
            return fail(QStringLiteral("no entry named"));
        if (!hasEntries(named) || m_reading)
            return;
        // A list does not hear of a listed entry's deletion: it would keep a dangling row for the
        // next step to act on.
        for (const QString &label : named) {
            for (const QString &name : {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")}) {
                if (slot(name) && slot(name)->items()->items().contains(entry(label)))
                    return fail(QStringLiteral("still listed in %1").arg(name));
            }
        }
        for (const QString &label : named)
            delete entry(label);
    } else if (step == QLatin1String("new root") || step == QLatin1String("new undetected root")) {
        if (m_reading)
            return;
        QVERIFY(m_newRoot(step == QLatin1String("new root")));
        countStarts();
    } else if (verb == QLatin1String("zip")) {
        const QString name = w.take();
        if (!read() || !hasPack(name) || m_reading)
            return;
        DownloadPack *zipped = pack(name);
        ClientBase *current = root();
        if (!current)
            return;
        const QString zipPath = m_stage.dir.filePath(QStringLiteral("export.zip"));
        FileDialogs::setHandler([zipPath](const FileDialogs::Request &) { return zipPath; });
        QSignalSpy leftOut(zipped, &DownloadPack::zipLeftOutChanged);
        current->saveDownloadAsZip(zipped);
        QTRY_COMPARE(leftOut.size(), 1);
    } else if (step == QLatin1String("note requests")) {
        if (!m_reading)
            m_noted = m_server.fileRequests();
    } else if (verb == QLatin1String("wait")) {
        const int milliseconds = w.number();
        if (read() && !m_reading)
            QTest::qWait(milliseconds);
    } else if (verb == QLatin1String("until")) {
        const int within = step.lastIndexOf(QLatin1String(" within "));
        const QString condition = step.mid(6, within < 0 ? -1 : within - 6);
        StepWords limit(within < 0 ? QString() : step.mid(within + 8));
        const int timeout = within < 0 ? 30000 : limit.number();
        if (!limit.whole())
            return fail(limit.problem());
        if (m_reading) {
            check(condition);
            return;
        }
        // A condition that cannot be read fails the row at once, not at every look.
        if (!QTest::qWaitFor([&]() { return check(condition).holds || stopped(); }, timeout) && !stopped())
            fail(QStringLiteral("%1 ms: %2").arg(timeout).arg(check(condition).seen));
    } else {
        const Verdict verdict = check(step);
        if (!verdict.holds && !m_reading)
            fail(verdict.seen);
    }
}

// "on SOURCE SIGNAL [when CONDITION] [once | up to N times]: ACTION, ACTION"
void OrderPlay::listen(const QString &step)
{
    const int colon = step.indexOf(QStringLiteral(": "));
    if (colon < 0)
        return fail(QStringLiteral("no \": \" before the actions"));
    QString head = step.left(colon).mid(3);
    auto listener = std::make_unique<Listener>();
    listener->step = step;
    listener->actions = step.mid(colon + 2).split(QStringLiteral(", "));
    if (head.endsWith(QLatin1String(" once"))) {
        listener->limit = 1;
        head.chop(5);
    } else if (head.endsWith(QLatin1String(" times"))) {
        const int upTo = head.lastIndexOf(QLatin1String(" up to "));
        StepWords limit(upTo < 0 ? QString() : head.mid(upTo + 7));
        // A limit of none would make a listener that never runs: a slip, as a range of none.
        listener->limit = limit.positive();
        if (upTo < 0 || !limit.expect("times") || !limit.whole())
            return fail(upTo < 0 ? QStringLiteral("no \"up to\" before \"times\"") : limit.problem());
        head = head.left(upTo);
    }
    const int when = head.indexOf(QLatin1String(" when "));
    if (when >= 0) {
        listener->condition = head.mid(when + 6);
        head = head.left(when);
    }
    // Read once with the row, before anything plays: the condition and every action whole,
    // though the listener may never fire.
    const auto readBody = [this, &listener]() {
        const bool heard = true;
        if (!listener->condition.isEmpty())
            check(listener->condition, &heard);
        for (const QString &action : qAsConst(listener->actions)) {
            if (stopped())
                return;
            play(action);
        }
    };
    Listener *heard = listener.get();
    const auto onBool = [this, heard](bool value) { fire(heard, value); };
    const auto onInt = [this, heard](int value) { fire(heard, value != 0); };
    const auto onAny = [this, heard]() { fire(heard, true); };
    StepWords w(head);
    const QString source = w.take();
    if (source == QLatin1String("the")) {
        // "the network finished for e": e.pdf's replies, of an entry the row makes
        const bool form = w.expect("network") && w.expect("finished") && w.expect("for");
        const QString label = w.take();
        if (!form || label.isEmpty() || !w.whole())
            return fail(w.problem().isEmpty() ? QStringLiteral("no file named") : w.problem());
        if (labels({label}).isEmpty() || !everNamed(label))
            return;
        if (m_reading)
            return readBody();
        const QString suffix = QStringLiteral("/%1.pdf").arg(label);
        m_listeners.push_back(std::move(listener));
        for (QNetworkAccessManager *network : QCoreApplication::instance()->findChildren<QNetworkAccessManager *>()) {
            QObject::connect(network, &QNetworkAccessManager::finished, &m_context, [this, heard, suffix](QNetworkReply *reply) {
                if (reply->url().path().endsWith(suffix))
                    fire(heard, true);
            });
        }
        return;
    }
    if (source.endsWith(QLatin1String("'s"))) { // "A's list SIGNAL"
        const bool form = w.expect("list");
        const QString signal = w.take();
        if (!form || !w.whole())
            return fail(w.problem());
        static const QStringList listSignals{QStringLiteral("rowsRemoved"), QStringLiteral("rowsAboutToBeRemoved"),
                                             QStringLiteral("modelReset"), QStringLiteral("modelAboutToBeReset")};
        if (!hasPack(source.chopped(2)))
            return;
        if (!listSignals.contains(signal))
            return fail(QStringLiteral("no list signal %1").arg(signal));
        if (m_reading)
            return readBody();
        ObjectListModel<DownloadEntry> *model = pack(source.chopped(2))->items();
        if (signal == QLatin1String("rowsRemoved"))
            QObject::connect(model, &QAbstractItemModel::rowsRemoved, &m_context, onAny);
        else if (signal == QLatin1String("rowsAboutToBeRemoved"))
            QObject::connect(model, &QAbstractItemModel::rowsAboutToBeRemoved, &m_context, onAny);
        else if (signal == QLatin1String("modelReset"))
            QObject::connect(model, &QAbstractItemModel::modelReset, &m_context, onAny);
        else
            QObject::connect(model, &QAbstractItemModel::modelAboutToBeReset, &m_context, onAny);
        m_listeners.push_back(std::move(listener));
        return;
    }
    if (isPack(source)) {
        const QString signal = w.take();
        if (!w.whole())
            return fail(w.problem());
        if (!hasPack(source))
            return;
        if (signal != QLatin1String("doneChanged") && signal != QLatin1String("failedChanged"))
            return fail(QStringLiteral("no pack signal %1").arg(signal));
        if (m_reading)
            return readBody();
        DownloadPack *heardPack = pack(source);
        if (signal == QLatin1String("doneChanged"))
            QObject::connect(heardPack, &DownloadPack::doneChanged, &m_context, onInt);
        else
            QObject::connect(heardPack, &DownloadPack::failedChanged, &m_context, onInt);
        m_listeners.push_back(std::move(listener));
        return;
    }
    const bool every = source == QLatin1String("every"); // "every entry of A SIGNAL"
    const bool form = !every || (w.expect("entry") && w.expect("of"));
    const QString name = every ? w.take() : QString();
    if (!form)
        return fail(w.problem());
    if (every ? !hasPack(name) : !hasEntry(source))
        return;
    const QString signal = w.take();
    if (!w.whole())
        return fail(w.problem());
    static const QStringList entrySignals{QStringLiteral("doneChanged"), QStringLiteral("failedChanged"), QStringLiteral("filenameChanged")};
    if (!entrySignals.contains(signal))
        return fail(QStringLiteral("no entry signal %1").arg(signal));
    if (m_reading)
        return readBody();
    const QVector<DownloadEntry *> heardEntries = every ? pack(name)->items()->items() : QVector<DownloadEntry *>{entry(source)};
    for (DownloadEntry *heardEntry : heardEntries) {
        if (signal == QLatin1String("doneChanged"))
            QObject::connect(heardEntry, &DownloadEntry::doneChanged, &m_context, onBool);
        else if (signal == QLatin1String("failedChanged"))
            QObject::connect(heardEntry, &DownloadEntry::failedChanged, &m_context, onBool);
        else
            QObject::connect(heardEntry, &DownloadEntry::filenameChanged, &m_context, onAny);
    }
    m_listeners.push_back(std::move(listener));
}

void OrderPlay::fire(Listener *listener, bool value)
{
    if (listener->limit >= 0 && listener->runs >= listener->limit)
        return;
    if (!listener->condition.isEmpty()) {
        // The condition is the listener's: what it cannot look at is told with the listener,
        // not with the step that happens to play.
        const QString outer = std::exchange(m_step, listener->step);
        const bool holds = check(listener->condition, &value).holds;
        m_step = outer;
        if (!holds)
            return;
    }
    ++listener->runs;
    for (const QString &action : qAsConst(listener->actions))
        play(action);
}

OrderPlay::Verdict OrderPlay::check(const QString &condition, const bool *value)
{
    // Every term is read before any is looked at: the value of one never spares another that
    // names what the row has not, or that has no form.
    const bool playing = !std::exchange(m_reading, true);
    for (const QString &either : condition.split(QStringLiteral(" or "))) {
        for (const QString &term : either.split(QStringLiteral(" and "))) {
            if (!stopped())
                atom(term, value);
        }
    }
    m_reading = !playing;
    if (stopped())
        return {false, QString()};
    if (!playing)
        return {true, QString()};
    QStringList seen;
    for (const QString &either : condition.split(QStringLiteral(" or "))) {
        bool all = true;
        for (const QString &term : either.split(QStringLiteral(" and "))) {
            const Verdict verdict = atom(term, value);
            if (!verdict.holds) {
                all = false;
                seen.append(verdict.seen);
                break;
            }
        }
        if (all)
            return {true, QString()};
    }
    return {false, seen.join(QStringLiteral("; "))};
}

OrderPlay::Verdict OrderPlay::atom(const QString &condition, const bool *value)
{
    if (condition.startsWith(QLatin1String("not "))) {
        const Verdict verdict = atom(condition.mid(4), value);
        return {!verdict.holds, condition.mid(4) + QStringLiteral(" holds")};
    }
    if (value && (condition == QLatin1String("true") || condition == QLatin1String("false")))
        return {*value == (condition == QLatin1String("true")), QString()};
    const QStringList all = words(condition);
    static const QStringList operators{QStringLiteral("="), QStringLiteral("<="), QStringLiteral(">=")};
    for (int index = 1; index < all.size() - 1; ++index) {
        if (operators.contains(all.at(index)))
            return compare(all.mid(0, index).join(QLatin1Char(' ')), all.mid(index));
    }
    StepWords w(condition);
    const QString first = w.take();
    // The condition is read whole before it is looked at.
    const auto refused = [this, &w]() {
        const QString problem = w.problem().isEmpty() ? QStringLiteral("unknown condition") : w.problem();
        fail(problem);
        return Verdict{false, problem};
    };
    const Verdict unread{false, QStringLiteral("unread")};
    const Verdict read{true, QString()};
    if ((first == QLatin1String("no") && w.skip("file")) || first == QLatin1String("file")) {
        const QString text = w.take();
        if (!w.whole())
            return refused();
        const QString file = path(text);
        if (file.isEmpty())
            return unread;
        if (m_reading)
            return read;
        if (first == QLatin1String("no"))
            return {!QFile::exists(file), file + QStringLiteral(" exists")};
        return {QFile::exists(file), file + QStringLiteral(" missing")};
    }
    if (first == QLatin1String("requests")) {
        const QString token = w.take();
        if (!w.expect("unchanged") || !w.whole())
            return refused();
        const QStringList addresses = requested({token});
        if (addresses.isEmpty())
            return unread;
        if (m_reading)
            return read;
        QStringList seen;
        bool same = true;
        for (const QString &address : addresses) {
            const int now = requests(address, m_server.fileRequests());
            const int before = requests(address, m_noted);
            same = same && now == before;
            seen.append(QStringLiteral("%1 then %2").arg(before).arg(now));
        }
        return {same, seen.join(QStringLiteral(", "))};
    }
    if (first == QLatin1String("root")) {
        if (!w.expect("gone") || !w.whole())
            return refused();
        if (m_reading)
            return read;
        return {!m_root, QStringLiteral("the root is there")};
    }
    if (first == QLatin1String("both")) {
        const QString one = w.take();
        const QString other = w.take();
        const QString state = w.take();
        if (!w.whole() || (state != QLatin1String("done") && state != QLatin1String("held")))
            return refused();
        if (m_reading) {
            if (hasEntry(one))
                hasEntry(other);
            return read;
        }
        DownloadEntry *oneEntry = entry(one);
        DownloadEntry *otherEntry = entry(other);
        if (!oneEntry || !otherEntry)
            return {false, QStringLiteral("no entry")};
        const bool done = state == QLatin1String("done");
        const bool both = done ? oneEntry->done() && otherEntry->done() : isHeld(oneEntry) && isHeld(otherEntry);
        return {both, QStringLiteral("not both %1").arg(state)};
    }
    if (first == QLatin1String("archive")) {
        if (!w.expect("holds"))
            return refused();
        QStringList expected;
        for (const QString &member : w.rest())
            expected.append(member.section(QLatin1Char('='), 0, 0) + QStringLiteral("=content of ") + member.section(QLatin1Char('='), 1) + QStringLiteral(".pdf"));
        if (m_reading)
            return read;
        const QStringList members = archiveMembers();
        return {members == expected, members.join(QLatin1Char(' '))};
    }
    if (first.contains(QLatin1Char('/'))) { // "A/f.pdf holds g"
        const bool form = w.expect("holds");
        const QString label = w.take();
        if (!form || !w.whole())
            return refused();
        const QString file = path(first);
        if (file.isEmpty() || labels({label}).isEmpty())
            return unread;
        if (m_reading)
            return read;
        const QByteArray onDisk = readFile(file);
        return {onDisk == pdfOf(label + QStringLiteral(".pdf")), QString::fromUtf8(onDisk.left(40))};
    }
    const QString what = w.take();
    if (isPack(first)) {
        QString last;
        int leftOut = 0;
        if (what == QLatin1String("waits"))
            w.expect("for");
        else if (what == QLatin1String("folder"))
            w.expect("is");
        else if (what == QLatin1String("leaves") && w.expect("out"))
            leftOut = w.number();
        if (what == QLatin1String("waits") || what == QLatin1String("folder") || what == QLatin1String("lists"))
            last = w.take();
        else if (what != QLatin1String("gone") && what != QLatin1String("settled") && what != QLatin1String("leaves"))
            return refused();
        if (!w.whole())
            return refused();
        if (what == QLatin1String("folder") && !isPack(last))
            return refused();
        if (m_reading) {
            if (what == QLatin1String("waits") || what == QLatin1String("lists"))
                hasEntry(last);
            return read;
        }
        if (what == QLatin1String("gone"))
            return {slot(first).isNull(), first + QStringLiteral(" is there")};
        DownloadPack *about = pack(first);
        if (!about)
            return {false, first + QStringLiteral(" gone")};
        if (what == QLatin1String("settled")) {
            const QString unsettled = unsettledEntries(*about);
            return {unsettled.isEmpty(), unsettled};
        }
        if (what == QLatin1String("lists")) {
            DownloadEntry *listed = entry(last);
            return {listed && about->items()->items().contains(listed), QString()};
        }
        if (what == QLatin1String("waits")) {
            DownloadEntry *waited = entry(last);
            return {waited && DownloadBook::instance().isWaiting(about, waited), QString()};
        }
        if (what == QLatin1String("folder"))
            return {about->basePath() == folder(last), about->basePath()};
        return {about->zipLeftOut() == leftOut, QString::number(about->zipLeftOut())};
    }
    const QString name = what == QLatin1String("named") ? w.take() : QString();
    if ((what != QLatin1String("done") && what != QLatin1String("failed") && what != QLatin1String("held")
         && what != QLatin1String("named"))
        || !w.whole())
        return refused();
    if (m_reading) {
        hasEntry(first);
        return read;
    }
    DownloadEntry *about = entry(first);
    if (!about)
        return {false, QStringLiteral("no entry %1").arg(first)};
    if (what == QLatin1String("done"))
        return {about->done(), QStringLiteral("%1 not done").arg(first)};
    if (what == QLatin1String("failed"))
        return {about->failed(), QStringLiteral("%1 not failed").arg(first)};
    if (what == QLatin1String("held"))
        return {isHeld(about), QStringLiteral("%1 not held").arg(first)};
    return {about->filename() == name, about->filename()};
}

QStringList OrderPlay::requested(const QStringList &tokens)
{
    QStringList addresses;
    for (const QString &token : tokens) {
        const QString at = token.contains(QLatin1Char('/')) ? token.section(QLatin1Char('/'), 0, -2) : QString();
        if (!at.isEmpty() && at != QLatin1String("next") && at != QLatin1String("pack")) {
            fail(QStringLiteral("unknown address %1").arg(at));
            return {};
        }
        const QStringList named = labels({token.section(QLatin1Char('/'), -1)});
        if (named.isEmpty() || !std::all_of(named.cbegin(), named.cend(), [this](const QString &label) { return everNamed(label); }))
            return {};
        for (const QString &label : named)
            addresses.append(at.isEmpty() ? label : at + QLatin1Char('/') + label);
    }
    return addresses;
}

// "SUBJECT = N", "SUBJECT <= N", "SUBJECT >= N", "SUBJECT = N..M"
OrderPlay::Verdict OrderPlay::compare(const QString &subject, const QStringList &rest)
{
    const QString op = rest.value(0);
    if (subject == QLatin1String("files in A") || subject == QLatin1String("files in B")) {
        if (m_reading)
            return {true, QString()};
        const QStringList files = QDir(folder(subject.right(1))).entryList(QDir::Files | QDir::Hidden);
        return {files == rest.mid(1), files.join(QLatin1Char(' '))};
    }
    const QString bound = rest.value(1);
    if (rest.size() != 2 || !QRegularExpression(QStringLiteral("^\\d+(\\.\\.\\d+)?$")).match(bound).hasMatch()
        || (bound.contains(QLatin1String("..")) && op != QLatin1String("="))) {
        const QString problem = QStringLiteral("a bound (N or N..M after \"=\") where \"%1\" stands").arg(rest.mid(1).join(QLatin1Char(' ')));
        fail(problem);
        return {false, problem};
    }
    const int low = bound.section(QLatin1String(".."), 0, 0).toInt();
    const int high = bound.contains(QLatin1String("..")) ? bound.section(QLatin1String(".."), 1).toInt() : low;
    const auto within = [&](int value) {
        return op == QLatin1String("<=") ? value <= low : op == QLatin1String(">=") ? value >= low : value >= low && value <= high;
    };
    const QStringList s = words(subject);
    static const QStringList packCounts{QStringLiteral("chains"), QStringLiteral("done"), QStringLiteral("failed"), QStringLiteral("length")};
    static const QStringList simple{QStringLiteral("all requests"), QStringLiteral("drops"), QStringLiteral("downloads"),
                                    QStringLiteral("retries"), QStringLiteral("initiated"), QStringLiteral("ran"),
                                    QStringLiteral("line down")};
    const bool packCount = s.size() == 2 && isPack(s.value(0)) && packCounts.contains(s.value(1));
    QStringList addresses;
    if (s.value(0) == QLatin1String("requests") && s.size() > 1) {
        addresses = requested(s.mid(1));
        if (addresses.isEmpty())
            return {false, QStringLiteral("unread")};
    } else if (!simple.contains(subject) && !packCount) {
        fail(QStringLiteral("no subject %1").arg(subject));
        return {false, QStringLiteral("no subject %1").arg(subject)};
    }
    if (m_reading)
        return {true, QString()};
    QList<int> values;
    if (!addresses.isEmpty()) {
        const QList<QByteArray> seen = m_server.fileRequests();
        for (const QString &address : qAsConst(addresses))
            values.append(requests(address, seen));
    } else if (subject == QLatin1String("all requests")) {
        values.append(m_server.fileRequests().size());
    } else if (subject == QLatin1String("drops")) {
        values.append(m_log.count(QStringLiteral("[DOWNLOADER] File no longer asked for, dropped :")));
    } else if (subject == QLatin1String("downloads")) {
        values.append(m_log.count(QStringLiteral("[DOWNLOADER] File downloading :")));
    } else if (subject == QLatin1String("retries")) {
        values.append(m_log.count(QStringLiteral("[DOWNLOADER] File failed, retrying :")));
    } else if (subject == QLatin1String("initiated")) {
        values.append(m_initiated);
    } else if (subject == QLatin1String("ran")) {
        int runs = 0;
        for (const std::unique_ptr<Listener> &listener : m_listeners)
            runs += listener->runs;
        values.append(runs);
    } else if (subject == QLatin1String("line down")) {
        values.append(int(m_stage.line.bytesDown()));
    } else {
        DownloadPack *about = pack(s.value(0));
        if (!about)
            return {false, s.value(0) + QStringLiteral(" gone")};
        const QString what = s.value(1);
        values.append(what == QLatin1String("chains") ? chainsOf(about)
                      : what == QLatin1String("done") ? about->done()
                      : what == QLatin1String("failed") ? about->failed()
                                                        : about->items()->length());
    }
    QStringList seen;
    bool all = true;
    for (const int value : qAsConst(values)) {
        all = all && within(value);
        seen.append(QString::number(value));
    }
    return {all, subject + QStringLiteral(" is ") + seen.join(QLatin1Char(' '))};
}

// Read back by another implementation: each member's name and the first bytes of its content.
QStringList OrderPlay::archiveMembers()
{
    QProcess python;
    python.start(QStringLiteral("python3"), {QStringLiteral("-c"),
        QStringLiteral("import sys, zipfile\n"
                       "z = zipfile.ZipFile(sys.argv[1])\n"
                       "assert z.testzip() is None\n"
                       "for i in z.infolist(): print(i.filename + '=' + z.read(i)[:16].decode())\n"),
        m_stage.dir.filePath(QStringLiteral("export.zip"))});
    if (!python.waitForFinished(20000) || python.exitCode() != 0)
        return {QStringLiteral("unreadable")};
    return QString::fromUtf8(python.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

} // namespace

// The orders in which a user, a listener or the server may bring events while a bulk download
// runs: changes made from a listener of the list or of an entry, a change undone before the
// transfer hears of it, drops while another entry waits for its next attempt, packs waiting for
// an entry, the root going with a continuation still queued, the archive written after drops.
// Whatever the order, every entry ends done with the file it names or visibly failed, an answer
// no longer asked for is never written, one name is fetched by one transfer at a time, no chain
// is left behind and nothing crashes. Each row is its steps, then its expected end (OrderPlay);
// a file of 100 KB comes over a slow line in 400 ms unless the row plays on a direct line. A step
// is read whole or fails its row (the reader's own table shows it). The tables run as CTest tests
// of their own, side by side.
class TestDownloadOrders : public QObject, protected MediaRig
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void init() { QVERIFY(startRig()); }
    void cleanup() { stopRig(); }

    // An entry listed in several packs, moved between them, or waited for by another pack.
    void entriesSharedByPacks_data();
    void entriesSharedByPacks() { playOrder(); }
    // A name, folder, address, checksum or list changed while a file comes or waits.
    void packChangedInTheTransfer_data();
    void packChangedInTheTransfer() { playOrder(); }
    // The same while a file's next attempt waits for its retry pause to end.
    void packChangedInThePause_data();
    void packChangedInThePause() { playOrder(); }
    // Listeners of an entry, a pack, its list or the network that start, delete or change it.
    void listenersInTheWalk_data();
    void listenersInTheWalk() { playOrder(); }
    // The root going while transfers and retry pauses are under way.
    void rootGoingInTheTransfer_data();
    void rootGoingInTheTransfer() { playOrder(); }

    // The reader itself: a step it cannot read whole, or that names what is not there, fails
    // its row with the step, and plays nothing.
    void stepsReadWhole_data();
    void stepsReadWhole();

private:
    void playOrder();
    // Plays the row's steps on the stage, its first steps setting the root's limits and the line;
    // a step's failures go to `refusals` when given. Null when the stage could not be set.
    // `end`, played afterwards, is read with the row: a listener may name an entry made there.
    std::unique_ptr<OrderPlay> playSteps(DownloadStage &stage, QStringList *refusals = nullptr, const QString &end = QString());
};

namespace {

void addOrderColumns()
{
    QTest::addColumn<QString>("steps");
    QTest::addColumn<QString>("end");
}

void order(const char *name, const char *steps, const char *end)
{
    QTest::newRow(name) << QString::fromUtf8(steps) << QString::fromUtf8(end);
}

} // namespace

void TestDownloadOrders::entriesSharedByPacks_data()
{
    addOrderColumns();
    order("entry done in A, moved to B of another folder",
          "own e; append e to A; start A; until e done; remove e from A; append e to B; start B; wait 200; start B",
          "until B settled; file B/e.pdf");
    // One entry has one state: listed in two packs at once, it names one file.
    order("entry in A and B of one folder, both started",
          "own e; move B to folder A; append e to A; append e to B; start A; until requests e = 1; start B; B chains = 0",
          "until A settled; e done; until B settled");
    order("listed twice in one pack",
          "own e; append e to A; append e to A; start A",
          "until A settled; A done = 2; requests e = 1");
    const char *movedToB = "until B settled; until A chains = 0; e done; no file A/e.pdf; wait 200; requests e = 2";
    order("moved to B in the transfer, B started after, A again",
          "own e; append e to A; start A; until requests e = 1; remove e from A; append e to B; start B; start A", movedToB);
    order("moved to B in the transfer, B started before, A again",
          "own e; append e to A; start A; until requests e = 1; append e to B; start B; remove e from A; start A", movedToB);
    order("moved to B in the pause, B started after, A again",
          "own e; fail e once; append e to A; start A; until requests e = 1; until retries = 1; remove e from A; append e to B; start B; start A",
          movedToB);
    order("moved to B in the pause, B started before, A again",
          "own e; fail e once; append e to A; start A; until requests e = 1; until retries = 1; append e to B; start B; remove e from A; start A",
          movedToB);
    order("moved to B in the transfer, B running another file",
          "own e; append e to A; start A; until requests e = 1; add g to B; append e to B; start B; B chains = 1; remove e from A",
          "until B settled; until A chains = 0; e done; no file A/e.pdf; requests e = 2");
    // Out of its pack, the transfer stopped at once: back, the file is asked for again. B's
    // transfer, sent and stopped in the same turn, reaches the server or not.
    const char *movedBack = "until A settled; until B chains = 0; no file B/e.pdf; wait 200; requests e = 2..3";
    order("moved A to B to A in the transfer",
          "own e; append e to A; start A; until requests e = 1; remove e from A; append e to B; start B; remove e from B; append e to A",
          movedBack);
    order("moved A to B to A in the pause",
          "own e; fail e once; append e to A; start A; until requests e = 1; until retries = 1; remove e from A; append e to B; start B; "
          "remove e from B; append e to A",
          movedBack);
    order("removed from A in its pause, B waiting for it",
          "own e; move B to folder A; append e to A; append e to B; fail e once; start A; until requests e = 1; until retries = 1; start B; "
          "B chains = 0; remove e from A",
          "until B settled; e done; requests e = 2");
    order("renamed in A's transfer, B of one folder waiting",
          "own e; move B to folder A; append e to A; append e to B; start A; until requests e = 1; start B; B chains = 0; rename e x.pdf",
          "until A settled; until B settled; e done; no file A/e.pdf; wait 200; requests e = 2");
    // B passes over e and takes g; e let go, B is gone, or started again with h.
    const char *bWaits = "own e; append e to A; move B to folder A; append e to B; add g to B; start A; until requests e = 1; start B; "
                         "B chains = 1; B waits for e; ";
    order("waiting pack deleted before the entry is let go",
          QByteArray(bWaits).append("delete B; rename e x.pdf").constData(),
          "until A settled; file A/x.pdf; requests e = 2");
    order("waiting pack cleared, refilled and started again before the entry is let go",
          QByteArray(bWaits).append("clear B; add h to B; append e to B; start B; remove e from A").constData(),
          "until B settled; until A chains = 0; e done; wait 200; requests e = 2; requests h = 1");
    order("three packs of one folder sharing entries, one removed from the first",
          "own e f g; move B to folder A; append e f g to A; append f g e to B; append g e f to C; start A; start B; start C; "
          "until requests e = 1; remove e from A",
          "until A settled; until B settled; until C settled; wait 200; requests e = 2; "
          "requests f = 1; requests g = 1");
    // A listener connected before B lists the entry runs before B counts the un-done.
    order("done in A, moved to B of another folder, taken out again by its un-done",
          "own e; append e to A; start A; until e done; remove e from A; on e doneChanged when false and B lists e: remove e from B; "
          "append e to B",
          "B length = 0; B done = 0; B failed = 0");
    order("listed twice, one of its rows removed in the transfer",
          "own e; add f to A; append e to A; append e to A; start A; until requests e = 1; remove e from A; A length = 2",
          "until A settled; A done = 2; wait 200; requests e <= 2");
}

void TestDownloadOrders::packChangedInTheTransfer_data()
{
    addOrderColumns();
    // One file under one name: not both entries done with it.
    order("renamed away and back in the transfer, its name taken meanwhile",
          "add e f to A; start A; until requests e = 1; rename e x.pdf; rename f e.pdf; start A; until requests f = 1; rename e e.pdf",
          "until A settled; not both e f done");
    order("taken out and put back in the transfer, its name taken meanwhile",
          "own e; append e to A; start A; until requests e = 1; remove e from A; add g:e.pdf to A; start A; until requests g = 1; "
          "append e to A",
          "until A settled; not both e g done");
    order("folder moved away and back in the transfer",
          "add e to A; start A; until requests e = 1; move A to folder B; move A to folder A",
          "until A settled; no file B/e.pdf; wait 200; requests e = 2");
    order("folder cleared in the transfer, set again and started",
          "add e f to A; start A; until requests e = 1; move A to no folder; drops = 1; until A failed = 2; "
          "until A chains = 0; move A to folder A; start A",
          "until A settled; A done = 2");
    // A pack whose folder was never set: its files have no place to go.
    order("pack without a folder",
          "move A to no folder; add e:{dir}/outside/e.pdf to A; start A",
          "until A failed = 1; no file {dir}/outside/e.pdf");
    // Each change stopped the transfer under way; the file came from the address named last.
    order("address changed and back in the transfer",
          "add e to A; start A; until requests e = 1; readdress A to next; start A; readdress A to pack",
          "until A settled; wait 200; requests e = 2; requests next/e <= 1");
    order("checksum cleared in the transfer",
          "add e to A; start A; until requests e = 1; checksum e none",
          "until A settled; requests e = 2");
    order("server never answers, new start after the fix",
          "add e f to A; hang e always; start A; until A settled; A failed = 1; requests e = 3; stop hanging; start A",
          "until A done = 2; A settled; requests f = 1");
    order("taken off the queue in the transfer",
          "add e f to A; queue A; start A; until requests e = 1; unqueue A; until A gone",
          "wait 1000; requests e = 1; requests f = 0");
    // Stopped by the first clearing, a1 is asked for again.
    order("cleared and refilled twice, the originals put back, in the transfer",
          "add a1 a2 to A; start A; until requests a1 = 1; clear A; add b1 to A; clear A; append a1 a2 to A",
          "until A settled; wait 200; requests a1 = 2; requests a2 = 1; requests b1 = 0");
    // The first transfer of a1.pdf stopped with the clearing, before the second was sent: never
    // two at once for one name.
    order("cleared and refilled twice with the same names, started again",
          "add a1 a2 to A; hang a1 once; start A; until requests a1 = 1; clear log; clear A; drops = 1; add b1 to A; clear A; "
          "add a1 a2 to A; start A",
          "until A settled; requests a1 = 2");
    order("removed, put back, reset and put back in one turn",
          "own e; append e to A; start A; until requests e = 1; remove e from A; append e to A; clear A; append e to A; drops = 1",
          "until A settled; e done; wait 200; requests e = 2");
    order("renamed with every byte in, before the answer ends",
          "direct line; add e to A; unend e once; start A; until requests e = 1; wait 1000; rename e x.pdf; drops = 1",
          "until A settled; no file A/e.pdf; requests e = 2; files in A = x.pdf");
    order("two entries removed in one step in their transfers",
          "add e f g to A; start A 2 times; until requests f = 1; remove e f from A; drops = 2; A length = 1",
          "until A settled; A done = 1; files in A = g.pdf; wait 200; requests g = 1");
    order("archive written after a rename and a removal in the transfers",
          "add e f g to A; start A; start A; until requests f = 1; rename e x.pdf; remove f from A; drops = 2",
          "until A settled; files in A = g.pdf x.pdf; zip A; A leaves out 0; archive holds x.pdf=e g.pdf=g");
    // Set again once e is done: it stays done, its file is not fetched again.
    order("same entries set again in the transfer",
          "add e f to A; start A; until requests e = 1; set A again",
          "until A settled; A done = 2; wait 200; requests e <= 2; requests f = 1; note requests; set A again; start A; "
          "until A settled; A done = 2; wait 200; requests e unchanged");
    order("same values set again in the transfer",
          "add e to A; start A; until requests e = 1; set e and A to the same values; drops = 0; e held",
          "until A settled; requests e = 1");
    order("fifty entries cleared with five chains running",
          "add n0..n49 to A; start A 5 times; A chains = 5; until all requests = 5; clear A; drops = 5; A done = 0; A failed = 0",
          "until A settled within 60000; A done = 0; wait 200; requests n0..n4 = 1; requests n5..n49 = 0");
    order("fifty entries cleared and ten put back with five chains running",
          "add n0..n49 to A; start A 5 times; A chains = 5; until all requests = 5; clear A; drops = 5; A done = 0; A failed = 0; "
          "add n0..n9 to A",
          "until A settled within 60000; A done = 10; wait 200; requests n0..n4 = 2; requests n5..n9 = 1; requests n10..n49 = 0");
    // Fifty transfers one after another on the slow line, none of which may run out of its limit
    // of silence: a file tried again after silence would count as asked for twice, so the row
    // allows a silence no loaded machine's pause of the rig's relay comes near.
    order("fifty entries set again in reverse order with five chains running",
          "10000 ms of silence allowed; add n0..n49 to A; start A 5 times; until all requests = 5; set A reversed; drops = 5",
          "until A settled within 60000; A done = 50; wait 200; requests n0..n4 = 2; requests n5..n49 = 1");
    // The manager hears of the end first: a listener there renames the entry in the very turn
    // the reply is refused for its size or stopped by the time limit. Refused, the dropped one
    // is followed by a whole series for x.pdf.
    order("renamed as its reply is refused for its size",
          "at most 50 KB a file; add e to A; start A; on the network finished for e once: rename e x.pdf; until ran = 1; drops = 1",
          "until A settled; wait 200; no file A/e.pdf; e failed; no file A/x.pdf; requests e = 4");
    order("renamed as its reply is aborted by the time limit",
          "add e to A; hang e once; start A; on the network finished for e once: rename e x.pdf; until ran = 1; drops = 1",
          "until A settled; wait 200; no file A/e.pdf; e done; requests e = 2");
}

void TestDownloadOrders::packChangedInThePause_data()
{
    addOrderColumns();
    // The paused entry's name freed and taken: back, it finds the name taken and fails.
    order("renamed away and back in the pause, its name taken meanwhile",
          "add e to A; fail e once; start A; until requests e = 1; until retries = 1; rename e x.pdf; add g:e.pdf to A; start A; "
          "until requests g = 1; rename e e.pdf",
          "until A settled; not both e g done; g done; e failed");
    order("folder moved in the pause",
          "add e to A; fail e once; start A; until requests e = 1; until retries = 1; move A to folder B",
          "until A settled; no file A/e.pdf; requests e = 2");
    order("address changed in the pause",
          "add e to A; fail e always; start A; until requests e = 1; until retries = 1; readdress A to next",
          "until A settled; e done; requests next/e = 1; requests e = 1");
    // Entries made after the deletion may take its place in memory: each begins its own series.
    order("taken out and deleted in its retry pause, entries made in its place",
          "direct line; own e; fail e always; append e to A; start A; until requests e = 1; until retries = 1; remove e from A; destroy e; "
          "own n0..n49; destroy n0..n49; own m0..m9; append m0..m9 to A; fail m0..m9 2; start A 3 times",
          "until A settled within 60000; A failed = 0; A done = 10; wait 200; requests m0..m9 = 3; requests e = 1");
    order("checksum corrected in the pause",
          "add e to A; checksum e wrong; start A; until requests e = 1; until no file A/e.pdf and line down >= 100000; until retries = 1; "
          "checksum e right",
          "until A settled; e done; requests e = 2");
    order("taken off the queue in the pause",
          "add e f to A; fail e always; queue A; start A; until requests e = 1; until retries = 1; unqueue A; until A gone",
          "wait 2000; requests e = 1; requests f = 0");
    order("dropped in another entry's retry pause, the paused entry takes its name",
          "add e f to A; fail e once; start A; until requests e = 1; until retries = 1; start A; until requests f = 1; A chains = 2; "
          "rename f y.pdf; rename e f.pdf; drops = 1",
          "until A settled; e done; f done; requests e = 2; requests f = 2");
}

void TestDownloadOrders::listenersInTheWalk_data()
{
    addOrderColumns();
    order("pack deleted by its first entry's doneChanged",
          "add e f to A; on e doneChanged: delete A; start A",
          "until A gone; wait 1000; requests e = 1; requests f = 0");
    order("pack deleted by its first entry's failedChanged",
          "add e f to A; fail e always; on e failedChanged: delete A; start A",
          "until A gone; wait 1000; requests e = 3; requests f = 0");
    order("pack deleted by its own doneChanged",
          "add e f to A; on A doneChanged: delete A; start A",
          "until A gone; wait 1000; requests e = 1; requests f = 0");
    order("pack deleted by its own failedChanged",
          "add e f to A; fail e always; on A failedChanged: delete A; start A",
          "until A gone; wait 1000; requests e = 3; requests f = 0");
    order("pack deleted in the walk by an unsafe entry's failedChanged",
          "add u:../e.pdf f to A; on u failedChanged: delete A; start A; A gone; initiated = 0",
          "wait 300; all requests = 0");
    // A model cannot be deleted in its own signal (Qt goes on with it): the listener, heard
    // before the transfer, deletes the pack once the removal is through, before the chain's next
    // step, which the drop queued after it.
    order("pack deleted by a rowsAboutToBeRemoved listener in the transfer",
          "add e f to A; on A's list rowsAboutToBeRemoved: delete A later; start A; until requests e = 1; remove e from A; until A gone",
          "wait 1000; requests e = 1; requests f = 0");
    order("pack deleted by a modelAboutToBeReset listener in the transfer",
          "add e f to A; on A's list modelAboutToBeReset: delete A later; start A; until requests e = 1; clear A; until A gone",
          "wait 1000; requests e = 1; requests f = 0");
    // e2's first series fails and its second one passes; each start leaves one request to the
    // other files.
    const char *startedAgain = "until A done = 4; until A settled; ran >= 1; requests e1 = 1; requests e3 = 1; requests e4 = 1; "
                               "requests e2 = 1";
    const char *startedAgainOnFailure = "until A done = 4; until A settled; ran >= 1; requests e1 = 1; requests e3 = 1; "
                                        "requests e4 = 1; requests e2 = 5";
    order("started again by every entry's doneChanged",
          "add e1..e4 to A; on every entry of A doneChanged when true: start A; start A", startedAgain);
    order("started again by the pack's doneChanged",
          "add e1..e4 to A; on A doneChanged when true: start A; start A", startedAgain);
    order("started again by an entry's failedChanged, three times",
          "add e1..e4 to A; fail e2 4; on every entry of A failedChanged when true up to 3 times: start A; start A", startedAgainOnFailure);
    order("started again by the pack's failedChanged, three times",
          "add e1..e4 to A; fail e2 4; on A failedChanged when true up to 3 times: start A; start A", startedAgainOnFailure);
    order("unsafe name started again by its failedChanged, 200 times",
          "add u:../e.pdf f to A; on u failedChanged when true up to 200 times: start A; start A; ran = 200",
          "until A settled; A failed = 1; requests f = 1");
    order("files present started again by every entry's doneChanged",
          "add e1..e3 to A; place e1 e2 in A; on every entry of A doneChanged when true: start A; start A",
          "until A settled; A done = 3; all requests = 1");
    // The next attempt finds a name it cannot write; a listener puts the name right and starts
    // the pack again: one transfer for the one file.
    order("given up at the retry, fixed and started again by its failedChanged",
          "add e to A; fail e once; start A; until requests e = 1; until retries = 1; rename e ../e.pdf; "
          "on e failedChanged when true once: rename e e.pdf, start A; clear log; until ran = 1; e held",
          "until A settled; wait 200; downloads = 1; requests e = 2");
    order("folder moved by the doneChanged of the file just written",
          "add e f to A; on e doneChanged when true: move A to folder B; start A",
          "until A settled; A folder is B; A done = 2");
    order("list cleared and refilled by the doneChanged of the file just written",
          "add e f to A; on e doneChanged when true: clear A, add g h to A; start A",
          "until A done = 2; A settled; wait 200; requests f = 0; all requests = 3");
    order("a rowsRemoved listener removes the other chain's entry too",
          "add e f g to A; on A's list rowsRemoved when A lists f: remove f from A; start A; start A; until requests f = 1; "
          "remove e from A; drops = 2",
          "until A settled; A length = 1; A done = 1; wait 200; requests g = 1; all requests = 3");
    order("an unsafe entry's failedChanged in the walk removes the other chain's entry",
          "add e to A; start A; until requests e = 1; add u:../u.pdf g to A; on u failedChanged when true and A lists e: remove e from A; "
          "start A; drops = 1",
          "until A settled; A done = 1; A failed = 1; wait 200; requests g = 1; requests e = 1");
    order("an unsafe entry's failedChanged in the walk renames the entry in transfer, a later entry takes its name",
          "add e to A; start A; until requests e = 1; add u:../u.pdf g:e.pdf to A; "
          "on u failedChanged when true and e named e.pdf: rename e x.pdf; start A; drops = 1",
          "until A settled; e done; g done");
    // The listener connected first undoes the rename before the transfer hears of it, and
    // another entry took the name meanwhile: never two transfers for e.pdf at once.
    order("renamed away and back by a listener of the rename, its name taken meanwhile",
          "add e to A; on e filenameChanged when e named x.pdf once: add g:e.pdf to A, start A, rename e e.pdf; start A; "
          "until requests e = 1; rename e x.pdf; ran = 1; until requests g = 1; not both e g held or drops >= 1",
          "until A settled; not both e g done");
    order("taken out and put back by a rowsRemoved listener, its name taken meanwhile",
          "own e; append e to A; on A's list rowsRemoved once: add g:e.pdf to A, start A, append e to A; start A; until requests e = 1; "
          "remove e from A; ran = 1; until requests g = 1; not both e g held or drops >= 1",
          "until A settled; not both e g done");
    order("list reset by a modelReset listener that puts the entry back, its name taken meanwhile",
          "own e; append e to A; on A's list modelReset once: add g:e.pdf to A, start A, append e to A; start A; until requests e = 1; "
          "clear A; ran = 1; until requests g = 1; not both e g held or drops >= 1",
          "until A settled; not both e g done");
    order("put back and started again by a rowsRemoved listener run after the drop",
          "own e; append e to A; start A; until requests e = 1; on A's list rowsRemoved once: append e to A, start A; remove e from A; "
          "drops = 1",
          "until A settled; e done; wait 200; requests e = 2");
    // The listener runs while the leaving row is still listed, before any transfer hears of the
    // removal: a walk there must not send a transfer for the entry on its way out.
    order("started again by a rowsAboutToBeRemoved listener, its name taken after the removal",
          "add e f to A; hang e once; on A's list rowsAboutToBeRemoved once: start A; start A; until requests e = 1; keep f; "
          "remove f from A; ran = 1; add g:f.pdf to A; start A; not both f g held",
          "until A settled; wait 200; requests f = 0; A/f.pdf holds g");
    order("removed by the doneChanged of another chain's file",
          "add e f g to A; hang f once; on e doneChanged when true: remove f from A; start A; start A; A chains = 2",
          "until A settled; A length = 2; A done = 2; drops = 1; wait 200; requests f = 1");
    // f's first answer never comes: it is still on its way when e gives up, after two pauses.
    order("removed, put back and started again by another entry's failedChanged",
          "10000 ms of silence allowed; add e to A; own f; append f to A; fail e 3; hang f once; "
          "on e failedChanged when true once: remove f from A, append f to A, start A; start A; start A; A chains = 2; until ran = 1",
          "until A settled; e done; f done; requests e = 4; requests f = 2");
    // A listener the application connected before the entry entered the pack runs before the
    // pack's own count of that change.
    order("removed by its own doneChanged, the listener connected before the pack",
          "own e f; on e doneChanged when true and A lists e: remove e from A; append e f to A; start A",
          "until A length = 1; until A settled; A done = 1; A failed = 0");
    order("removed by its own failedChanged, the listener connected before the pack",
          "own e f; fail e always; on e failedChanged when true and A lists e: remove e from A; append e f to A; start A",
          "until A length = 1; until A settled; A done = 1; A failed = 0");
    order("listed a second time by its own doneChanged, the listener connected before the pack",
          "own e; on e doneChanged when true and A length = 1: append e to A; append e to A; start A",
          "until A length = 2; until A settled; A done = 2");
}

void TestDownloadOrders::rootGoingInTheTransfer_data()
{
    addOrderColumns();
    // A new root is detected through the stand-in itself: these rows hold the file with a silent
    // server instead of a slow line.
    order("root destroyed in the transfer, a new root starts the pack",
          "direct line; add e to A; hang e once; start A; until requests e = 1; wait 100; destroy root; wait 100; new root; start A",
          "until A settled; requests e = 1");
    order("root destroyed in the pause, a new root starts the pack",
          "direct line; add e to A; fail e once; start A; until requests e = 1; until retries = 1; destroy root; wait 100; new root; start A",
          "until A settled; requests e = 1");
    order("root destroyed in the transfer, the pack in its queue",
          "direct line; add e to A; hang e once; queue A; start A; until requests e = 1; wait 100; destroy root; wait 100",
          "A gone; wait 1000; new root");
    order("root destroyed in the pause, its entry waited for by a second queued pack",
          "direct line; own e; fail e once; append e to A; append e to B; queue A; queue B; start A; until requests e = 1; until retries = 1; "
          "start B; destroy root; A gone; B gone",
          "wait 2000; requests e = 1; new root");
    order("root destroyed by an entry's doneChanged, another file pending",
          "direct line; add e f to A; on e doneChanged: destroy root; start A; until root gone",
          "wait 1000; requests f = 0; new root");
    // The drop queues the chain's next step: the root gone first, the chain must not stay
    // counted on a pack that outlives it.
    const char *newRootStarts = "wait 300; A chains = 0; new root; start A; until A settled";
    order("root destroyed in the turn of a rename in the transfer",
          "direct line; add e f to A; hang e once; start A; until requests e = 1; A chains = 1; rename e x.pdf; drops = 1; destroy root",
          newRootStarts);
    order("root destroyed in the turn of a removal in the transfer",
          "direct line; add e f to A; hang e once; start A; until requests e = 1; A chains = 1; remove e from A; drops = 1; destroy root",
          newRootStarts);
    order("root destroyed by a listener of the rename, after the drop",
          "direct line; add e f to A; hang e once; start A; until requests e = 1; A chains = 1; on e filenameChanged: destroy root; "
          "rename e x.pdf; root gone",
          newRootStarts);
    order("root destroyed by a rowsAboutToBeRemoved listener in the transfer, a new root starts the pack",
          "direct line; add e f to A; hang e once; on A's list rowsAboutToBeRemoved once: destroy root; start A; until requests e = 1; "
          "remove e from A; ran = 1; root gone; A chains = 0; new root; start A",
          "until A settled; A done = 1");
    // x listed in both packs of one folder: B holds it, A waits for it; let go, A, left without a
    // chain, starts one again.
    order("root destroyed in the turn of a drop, the pack then waits for an entry another pack lets go",
          "direct line; add e to A; hang e once; start A; until requests e = 1; remove e from A; destroy root; new root; own x; "
          "move B to folder A; append x to B; append x to A; hang x once; start B; until requests x = 1; start A; A waits for x; "
          "remove x from B",
          "until A settled");
    // Two roots work on one pack, each chain taking other files; one root goes, the other goes on.
    order("two roots on one pack, the first destroyed in its transfer",
          "second root; add e f g to A; hang e once; start A; until requests e = 1; start A on second root; A chains = 2; "
          "destroy root; A chains = 1",
          "until A settled; A done = 3");
    order("one pack started twice on the second root, the first root destroyed",
          "second root; add e f g to A; hang e once; start A 2 times on second root; A chains = 2; until requests e = 1; "
          "destroy root; A chains = 2",
          "until A settled; A done = 3; requests e = 2");
    order("two roots on one pack, the second destroyed in its retry pause",
          "second root; add e f g to A; fail f once; start A; start A on second root; A chains = 2; until requests f = 1; until retries = 1; "
          "destroy second root; A chains = 1",
          "until A settled; A done = 3");
    order("two roots start one pack in one turn, the first destroyed in it",
          "direct line; second root; add n0..n9 to A; start A; start A on second root; start A; destroy root; A chains = 1",
          "until A settled; A done = 10; wait 200; requests n0..n9 = 1..2");
    order("a listener destroys the first root, the second goes on",
          "second root; add e f g to A; on e doneChanged: destroy root; start A; start A on second root; until root gone",
          "until A settled; A done = 3");
    // x listed in A and B of one folder, A's chain holding it and B waiting for it. A root gone
    // before its chain lets x go leaves B waiting; so does a root gone in the turn its chain lets
    // x go, before B's turn comes: the next chain that lets x go starts B again.
    const char *handedOver = "until B settled; x done; requests x = 3";
    order("root destroyed in the retry pause, B waiting, a new root's chain drops the entry",
          "direct line; own x; move B to folder A; append x to A; append x to B; fail x once; start A; until requests x = 1; until retries = 1; "
          "start B; B waits for x; destroy root; new undetected root; hang x once; start A; until requests x = 2; remove x from A",
          handedOver);
    order("root destroyed in the turn of a drop, B waiting, a new root's chain drops the entry",
          "direct line; own x; move B to folder A; append x to A; append x to B; hang x 2; start A; until requests x = 1; start B; "
          "B chains = 0; B waits for x; remove x from A; destroy root; wait 50; B waits for x; new undetected root; append x to A; start A; "
          "until requests x = 2; remove x from A",
          handedOver);
    // B started again finds x's file and settles it; its listener takes the root away before C's
    // turn.
    order("two packs waiting for a dropped entry, the first started again destroys the root",
          "direct line; own x; move B to folder A; move C to folder A; append x to A; append x to B; append x to C; "
          "hang x once; start A; until requests x = 1; start B; start C; B waits for x; C waits for x; "
          "on x doneChanged when true once: destroy root; remove x from A; place x in A; until root gone; wait 100",
          "x done; C waits for x; B chains = 0; C chains = 0");
    // The new chain, and the dropped one's continuation still queued.
    order("drop, root destroyed and a new root started in the same turn",
          "add e f to A; hang e once; start A; until requests e = 1; remove e from A; drops = 1; destroy root; new undetected root; "
          "start A; A chains = 2",
          "until A settled; A done = 1; wait 200; requests f = 1");
}

std::unique_ptr<OrderPlay> TestDownloadOrders::playSteps(DownloadStage &stage, QStringList *refusals, const QString &end)
{
    QFETCH(QString, steps);
    QStringList played = steps.split(QStringLiteral("; "));
    ClientBase::Setup setup = mediaSetup(m_dir->path());
    setup.downloadTimeoutMs = 3000;
    setup.downloadRetryDelayMs = 1500;
    bool slowLine = true;
    QString refused; // a first step not read whole: the row plays nothing
    for (; !played.isEmpty() && refused.isEmpty(); played.removeFirst()) {
        if (played.first() == QLatin1String("direct line")) {
            slowLine = false;
        } else if (played.first() == QLatin1String("at most 50 KB a file")) {
            setup.downloadMaxBytes = 50 * 1000; // half a file
        } else if (played.first().endsWith(QLatin1String(" ms of silence allowed"))) {
            // A limit of 0 would give every transfer up at once.
            StepWords w(played.first());
            const int limit = w.positive();
            if (w.expect("ms") && w.expect("of") && w.expect("silence") && w.expect("allowed") && w.whole())
                setup.downloadTimeoutMs = limit;
            else
                refused = QStringLiteral("%1: %2").arg(played.first(), w.problem());
        } else {
            break;
        }
    }
    if (!detectedRoot(SuiteServerStandIn::Proxified, setup))
        return nullptr;
    m_server->setFileHandler(stage.files());
    if (slowLine && !stage.slowLine(m_server->http().port()))
        return nullptr;
    auto play = std::make_unique<OrderPlay>(stage, *m_server, m_root, [this, setup](bool detected) {
        if (detected)
            return detectedRoot(SuiteServerStandIn::Proxified, setup) != nullptr;
        m_root = std::make_unique<TestClientRoot>(Application::OMBREL_PMS, setup);
        return true;
    }, [setup]() { return std::make_unique<TestClientRoot>(Application::OMBREL_PMS, setup); });
    play->recordRefusals(refusals);
    if (!refused.isEmpty())
        play->refuse(refused);
    play->readRow(played.join(QStringLiteral("; ")) + QStringLiteral("; ") + end);
    play->run(played.join(QStringLiteral("; ")));
    return play;
}

void TestDownloadOrders::playOrder()
{
    QFETCH(QString, end);
    DownloadStage stage;
    std::unique_ptr<OrderPlay> play = playSteps(stage, nullptr, end);
    QVERIFY(play);
    play->run(end);
    if (QTest::currentTestFailed())
        return;
    for (DownloadPack *pack : {stage.a.data(), stage.b.data(), stage.c.data()}) {
        if (pack)
            QTRY_COMPARE(chainsOf(pack), 0);
    }
    QCOMPARE(play->heldEntries(), QStringList());
}

void TestDownloadOrders::stepsReadWhole_data()
{
    QTest::addColumn<QString>("steps");
    QTest::addColumn<QString>("refusal");
    const auto refused = [](const char *name, const char *steps, const char *refusal) {
        QTest::newRow(name) << QString::fromUtf8(steps) << QString::fromUtf8(refusal);
    };
    refused("started on a second root never made", "add e to A; start A on second root", "start A on second root: no second root");
    refused("started on a second root made and destroyed", "second root; destroy second root; add e to A; start A 2 times on second root",
            "start A 2 times on second root: no second root");
    refused("a word where \"second\" belongs", "second root; add e to A; start A 2 times on the second root",
            "start A 2 times on the second root: \"the\" where \"second\" belongs");
    refused("a step of no form", "add e to A; begin A", "begin A: unknown condition");
    refused("a count in words", "add e to A; start A twice", "start A twice: left over: twice");
    refused("a count without \"times\"", "add e to A; start A 2", "start A 2: \"\" where \"times\" belongs");
    refused("a pack that is not there", "add e to D", "add e to D: no pack D");
    refused("no pack after \"to\"", "add e f A", "add e f A: no \"to\"");
    refused("an entry never made", "add e to A; rename g x.pdf", "rename g x.pdf: no entry g");
    refused("a rename without a new name", "add e to A; rename e", "rename e: no new name");
    refused("a removal of an entry the pack does not list", "add e to A; own f; remove e f from A", "remove e f from A: A does not list f");
    refused("a failure without its count", "add e to A; fail e", "fail e: no count of requests (once, always or a number) after the files");
    refused("a folder that is not a pack's", "move A to folder D", "move A to folder D: no folder D");
    refused("a wait without a number", "wait soon", "wait soon: \"soon\" where a number belongs");
    refused("a condition with a word left over", "add e to A; A settled now", "A settled now: left over: now");
    refused("a pack count unknown", "add e to A; A started = 0", "A started = 0: no subject A started");
    refused("a bound that is no number", "add e to A; A done = none", "A done = none: a bound (N or N..M after \"=\") where \"none\" stands");
    // Every term of a condition is read before any is looked at: the value of one never spares
    // another that names what the row has not.
    refused("a condition's second term naming no entry, its first true", "add e to A; not e done or g done",
            "not e done or g done: no entry g");
    refused("a condition's second term naming no entry, its first false", "add e to A; e done and g done",
            "e done and g done: no entry g");
    refused("a condition's second term of no form, its first true", "add e to A; not e done or e don",
            "not e done or e don: unknown condition");
    refused("a wait for a condition whose second term names no entry", "add e to A; until not e done or g done within 100",
            "until not e done or g done within 100: no entry g");
    refused("a listener's unknown pack signal", "add e to A; on A startedChanged: start A", "on A startedChanged: start A: no pack signal startedChanged");
    refused("a listener's action read whole", "add e f to A; on e doneChanged: start A twice; start A; until ran = 1 within 3000",
            "start A twice: left over: twice");
    // The server's answers are set by file: a label no entry has would play the row without them.
    refused("a failure for a file no entry has", "add e to A; fail g once", "fail g once: no entry g");
    refused("a hang for a file no entry has", "add e f to A; hang x always", "hang x always: no entry x");
    refused("an unended answer for one file of two no entry has", "add e to A; unend e q once", "unend e q once: no entry q");
    refused("an answer for a destroyed entry", "own e; destroy e; fail e once", "fail e once: no entry e");
    // A file placed is an entry's, as served: a label no entry has would place what nothing asks for.
    refused("a file placed for a label no entry has", "add e to A; place g in A", "place g in A: no entry g");
    refused("files placed for two labels, one no entry has", "add e to A; place e q in A", "place e q in A: no entry q");
    refused("a file placed for a destroyed entry", "own e; destroy e; place e in B", "place e in B: no entry e");
    refused("a failure counted below zero", "add e to A; fail e -2",
            "fail e -2: no count of requests (once, always or a number) after the files");
    refused("a listener's hang for a file no entry has", "add e f to A; on e doneChanged: hang g once; start A; until ran = 1 within 3000",
            "hang g once: no entry g");
    // A listener is read whole with the row, though it never fires: its actions name themselves,
    // its head and condition the listener.
    refused("a listener's action of no form, never fired", "add e to A; on e failedChanged: begn A; start A; until A settled",
            "begn A: unknown condition");
    refused("a listener's condition of no form, never fired", "add e to A; on e failedChanged when e don: start A; start A",
            "on e failedChanged when e don: start A: unknown condition");
    refused("a listener's file placed for a label no entry has, never fired", "add e to A; on e failedChanged: place g in A; start A",
            "place g in A: no entry g");
    refused("a listener's hang with a label of no entry, never fired", "add e to A; on e failedChanged: hang gx once; start A",
            "hang gx once: no entry gx");
    refused("a listener's condition naming no entry", "add e to A; on A doneChanged when x done: start A; start A",
            "on A doneChanged when x done: start A: no entry x");
    refused("a listener of the network for a file no entry has", "add e to A; on the network finished for ex once: rename e x.pdf; start A",
            "on the network finished for ex once: rename e x.pdf: no entry ex");
    // Labels a listener names may be made later in the row, its end included.
    refused("a listener naming an entry made later, its other action unknown", "on A's list rowsRemoved: remove g from A, stop; add g to A",
            "stop: unknown condition");
    // A label is a letter and maybe digits; one in use names its entry only.
    refused("an entry of its own named by a word", "own h zz", "own h zz: \"zz\" where a label belongs");
    refused("an entry of its own with words left over", "own e to B", "own e to B: \"to\" where a label belongs");
    refused("an entry of its own named by a pack", "own e B", "own e B: \"B\" where a label belongs");
    // A list does not hear of a listed entry's deletion: destroyed, it would leave the list a row
    // that later steps act on.
    refused("an entry of its own destroyed while listed", "own e; append e to B; destroy e", "destroy e: still listed in B");
    refused("an entry the list adopted destroyed while listed", "add e f to A; destroy f", "destroy f: still listed in A");
    refused("an entry added under a label in use", "own e; add e to B", "add e to B: an entry e already");
    refused("an entry made twice in one step", "own e e", "own e e: an entry e already");
    refused("requests of a label no entry had", "add e to A; requests ex = 0", "requests ex = 0: no entry ex");
    refused("unchanged requests of a label no entry had", "add e to A; note requests; requests ex unchanged",
            "requests ex unchanged: no entry ex");
    refused("bounded requests of two labels, one no entry had", "add e to A; requests e fx <= 1", "requests e fx <= 1: no entry fx");
    refused("requests from an unknown address", "add e to A; requests other/e = 0", "requests other/e = 0: unknown address other");
    refused("a file in a folder of no pack", "add e to A; no file D/e.pdf", "no file D/e.pdf: no folder D");
    refused("a file without its folder", "add e to A; file e.pdf", "file e.pdf: no folder e.pdf");
    refused("a file not named", "add e to A; file", "file: no file named");
    refused("a folder without a file", "add e to A; no file A/", "no file A/: no file named");
    refused("a file's content in a folder of no pack", "add e to A; D/e.pdf holds e", "D/e.pdf holds e: no folder D");
    // A range of no labels is a slip wherever it stands.
    refused("a failure for a backward range", "add n0..n9 to A; fail n9..n2 once", "fail n9..n2 once: no entry named");
    refused("an addition of a backward range", "add n9..n2 to A", "add n9..n2 to A: no entry named");
    refused("requests of a backward range", "add n0..n9 to A; requests n9..n2 = 0", "requests n9..n2 = 0: no entry named");
    refused("a start of no times", "add e to A; start A 0 times", "start A 0 times: \"0\" where a number above 0 belongs");
    refused("a listener of no runs", "add e to A; on e failedChanged up to 0 times: start A; start A",
            "on e failedChanged up to 0 times: start A: \"0\" where a number above 0 belongs");
    refused("silence allowed without its number", "fast ms of silence allowed; add e to A; start A",
            "fast ms of silence allowed: \"fast\" where a number belongs");
    refused("no silence allowed", "0 ms of silence allowed; add e to A; start A",
            "0 ms of silence allowed: \"0\" where a number above 0 belongs");
    refused("an archive's left out count in words", "add e to A; A leaves out none", "A leaves out none: \"none\" where a number belongs");
}

void TestDownloadOrders::stepsReadWhole()
{
    QFETCH(QString, steps);
    QFETCH(QString, refusal);
    DownloadStage stage;
    QStringList refusals;
    QVERIFY(playSteps(stage, &refusals));
    QCOMPARE(refusals.value(0), refusal);
    // Nothing of a refused start was played: no chain runs, the listener's one aside.
    if (!steps.contains(QLatin1String(" on e doneChanged")))
        QCOMPARE(chainsOf(stage.a), 0);
}

QTEST_MAIN(TestDownloadOrders)
#include "tst_downloadorders.moc"
