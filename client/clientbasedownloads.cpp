// The client root's bulk downloads, their folder, their ZIP export and the object registry.
#include "client/clientbase.h"

#include "client/downloadbook.h"
#include "client/downloadpack.h"
#include "client/downloadsink.h"
#include "client/filedialogs.h"
#include "core/fileutils.h"
#include "core/networklog.h"
#include "core/replysize.h"
#include "core/replytimeout.h"
#include "core/requestgate.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSaveFile>
#include <QSet>
#include <QTimer>
#include <QUrl>

#include <private/qzipwriter_p.h>

#include <utility>

namespace Ombrel {

namespace {

// The downloader's own manager; it dies with the application object.
QNetworkAccessManager *downloadNetwork()
{
    static QPointer<QNetworkAccessManager> network;
    if (!network)
        network = new QNetworkAccessManager(QCoreApplication::instance());
    return network;
}

// Every transfer of every root goes through it to the manager, which nothing else uses: so the
// gate counts all that the manager sends to a server. It goes with the manager.
RequestGate *downloadGate()
{
    static QPointer<RequestGate> gate;
    if (!gate)
        gate = new RequestGate(downloadNetwork());
    return gate;
}

// QZipWriter closes its device when it finishes, and a QSaveFile must be committed, never
// closed: the writer gets this pass-through device, which also remembers a failed write.
class ZipTargetDevice : public QIODevice
{
public:
    explicit ZipTargetDevice(QIODevice *target)
        : m_target(target)
    {
        open(QIODevice::WriteOnly | QIODevice::Unbuffered);
    }
    bool failed() const { return m_failed; }
    // The archive's size: the furthest byte written.
    qint64 end() const { return m_end; }
    bool isSequential() const override { return false; }
    bool seek(qint64 pos) override
    {
        if (!QIODevice::seek(pos) || !m_target->seek(pos))
            m_failed = true;
        return !m_failed;
    }
    qint64 size() const override { return m_target->size(); }

protected:
    qint64 readData(char *, qint64) override { return -1; }
    qint64 writeData(const char *data, qint64 length) override
    {
        const qint64 written = m_target->write(data, length);
        if (written != length)
            m_failed = true;
        m_end = qMax(m_end, pos() + qMax<qint64>(written, 0));
        return written;
    }

private:
    QIODevice *m_target;
    bool m_failed = false;
    qint64 m_end = 0;
};

QString urlOf(const DownloadPack *pack, const DownloadEntry *entry)
{
    return pack->baseUrl() + QLatin1Char('/') + entry->externalUrl();
}

bool isSuccessStatus(const QNetworkReply *reply)
{
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    return status >= 200 && status < 300;
}

} // namespace

// The files the pack's entries hold or are fetching, as a walk counted them. Names that differ
// only in case (or in the composition of accents) are one file on Windows and macOS: a later
// entry would overwrite the earlier one and both would count as done. The later one fails
// instead, on every platform, so that a pack gives the same result everywhere.
struct TakenNames {
    explicit TakenNames(const DownloadPack *pack)
        : revision(DownloadBook::instance().takenRevision())
    {
        const DownloadBook &book = DownloadBook::instance();
        for (const DownloadEntry *entry : pack->items()->items()) {
            if (entry->done() || book.isHeld(entry))
                keys.insert(entry->fileKey());
        }
    }

    QSet<QString> keys;
    // The book's revision these keys follow: counted again when it moved on.
    quint64 revision;
};

// One step of a transfer chain: a transfer on its way, or the pause before an entry's next
// attempt. It holds its entry for the chain until the root handles its end; a step ended with
// the root instead lets its entry and its pack's chain go without reaching the root, so that a
// pack outliving it can be started again.
class DownloadStep : public QObject
{
public:
    DownloadStep(DownloadPack *pack, DownloadEntry *entry, QObject *parent)
        : QObject(parent)
        , pack(pack)
        , entry(entry)
    {
    }
    ~DownloadStep() override
    {
        if (reply) {
            QObject::disconnect(reply, nullptr, this, nullptr);
            reply->abort();
            reply->deleteLater();
        }
        if (handled)
            return;
        if (entry)
            DownloadBook::instance().abandon(entry);
        if (pack)
            DownloadBook::instance().chainEnded(pack);
    }
    // The root takes over the step's end: from here on it frees the entry and moves the chain.
    void hand()
    {
        handled = true;
        reply = nullptr;
        deleteLater();
    }
    bool isHanded() const { return handled; }

    const QPointer<DownloadPack> pack;
    const QPointer<DownloadEntry> entry;
    QPointer<QNetworkReply> reply;

private:
    bool handled = false;
};

// One file on its way: what was asked for, so that an answer is written only while its entry,
// in the same pack, still names that file at that address with that checksum.
class DownloadTransfer : public DownloadStep
{
public:
    DownloadTransfer(DownloadPack *pack, DownloadEntry *entry, QObject *parent)
        : DownloadStep(pack, entry, parent)
        , url(urlOf(pack, entry))
        , path(pack->pathOf(entry))
        , checksum(entry->checksum())
        , sink(path)
    {
    }

    // Once the entry named another file, or left its pack, the answer stays dropped even if the
    // entry comes back to these values: another entry may have taken the name meanwhile.
    bool stillAskedFor() const
    {
        return !dropped && pack && entry && pack->lists(entry) && url == urlOf(pack, entry)
               && path == pack->pathOf(entry) && checksum == entry->checksum();
    }
    // Marks the transfer no longer asked for the moment what it fetches changes (true the first
    // time): decided by the change itself, not by the values when the transfer ends, since a
    // listener served earlier may already have changed them back.
    bool drop() { return !std::exchange(dropped, true); }
    // Neither sent nor ended: it waits for a connection to its server.
    bool isWaiting() const { return !sent && !isHanded(); }

    const QString url;
    const QString path;
    const QString checksum;
    DownloadSink sink;
    bool dropped = false;
    bool sent = false;
};

void ClientBase::initBulkDownload(DownloadPack *pack)
{
    if (!pack)
        return;
    // The listeners of the entries may take the pack, or even the root, away at any point.
    const QPointer<DownloadPack> guard(pack);
    const QPointer<ClientBase> self(this);
    QDir().mkpath(pack->basePath());
    // A new start gives the files given up earlier another chance; a file a running chain
    // holds keeps its series of attempts.
    const QVector<DownloadEntry *> entries = pack->items()->items();
    for (DownloadEntry *entry : entries) {
        if (!guard || !self)
            return;
        if (DownloadBook::instance().newSeries(entry))
            entry->setFailed(false);
    }
    // Each start begins a chain; it takes only files no other chain holds, so two chains never
    // fetch the same file.
    if (guard && self)
        startDownloadChain(pack);
    if (guard && self)
        emit downloadInitiated(pack->title(), pack->items()->length());
}

void ClientBase::startDownloadChain(DownloadPack *pack)
{
    // A transfer asked for is the last thing a walk does: the pack is still there.
    if (downloadNextEntry(pack))
        DownloadBook::instance().chainStarted(pack);
}

bool ClientBase::downloadNextEntry(DownloadPack *pack)
{
    if (!pack)
        return false;
    const QPointer<DownloadPack> guard(pack);
    const QPointer<ClientBase> self(this);
    DownloadBook &book = DownloadBook::instance();
    quint64 generation = book.listGeneration(pack);
    TakenNames taken(pack);
    // Settling an entry lets its listeners run, and they may change the list: the walk then
    // starts again from the first row.
    for (int row = 0; row < pack->items()->length(); ++row) {
        DownloadEntry *entry = pack->items()->items().at(row);
        // A listener of a removal may start the pack before the transfers hear of it: a row on
        // its way out is not taken.
        if (!pack->lists(entry))
            continue;
        book.noteWaiting(entry, pack);
        if (entry->done() || entry->failed() || book.isHeld(entry))
            continue;
        if (downloadEntry(pack, entry, taken))
            return true;
        if (!guard || !self)
            return false;
        if (generation != book.listGeneration(pack)) {
            generation = book.listGeneration(pack);
            taken = TakenNames(pack);
            row = -1;
        } else if (taken.revision != book.takenRevision()) {
            // A listener started the pack again, dropped a transfer or changed a name: the
            // files taken are not those the walk counted.
            taken = TakenNames(pack);
        }
    }
    return false;
}

bool ClientBase::downloadEntry(DownloadPack *pack, DownloadEntry *entry, TakenNames &taken)
{
    // A name from the server never leads out of the pack's folder.
    if (!DownloadEntry::isSafeRelativePath(entry->filename())) {
        qWarning() << "[DOWNLOADER] Unsafe file name, skip :" << entry->filename();
        entry->setFailed(true);
        return false;
    }
    // Without a folder the relative name would be read from the root of the file system.
    if (pack->basePath().isEmpty()) {
        qWarning() << "[DOWNLOADER] No folder for the pack, skip :" << entry->filename();
        entry->setFailed(true);
        return false;
    }
    // Checked before every transfer: a name appended while the pack runs is held to the files
    // taken meanwhile.
    if (taken.keys.contains(entry->fileKey())) {
        qWarning() << "[DOWNLOADER] File name already taken by another file of the pack, skip :" << entry->filename();
        entry->setFailed(true);
        return false;
    }
    taken.keys.insert(entry->fileKey());
    const QString path = pack->pathOf(entry);
    // A missing file is never present, and an empty checksum cannot tell whether the file
    // there is the one asked for: it is fetched.
    if (!entry->checksum().isEmpty() && fileMd5Hex(path) == entry->checksum()) {
        qInfo() << "[DOWNLOADER] File already exist, skip :" << entry->filename();
        DownloadBook::instance().setFound(entry, path);
        taken.revision = DownloadBook::instance().takenRevision(); // counted: the walk's own step
        entry->setDone(true);
        return false;
    }
    // The chain holds the entry from here, while the transfer waits for a connection too.
    DownloadBook::instance().hold(entry);
    auto *transfer = new DownloadTransfer(pack, entry, m_downloadSteps);
    // The chain ends with its pack: the transfer stops then, and an entry of its own is free at
    // once for another pack.
    connect(pack, &QObject::destroyed, transfer, [this, transfer]() { stopTransfer(*transfer); });
    // Stopped the moment what it fetches changes: the entry is free at once for what the pack
    // lists now, and its name for another entry.
    const auto drop = [this, transfer]() {
        if (transfer->drop())
            stopTransfer(*transfer);
    };
    connect(entry, &DownloadEntry::filenameChanged, transfer, drop);
    connect(entry, &DownloadEntry::externalUrlChanged, transfer, drop);
    connect(entry, &DownloadEntry::checksumChanged, transfer, drop);
    connect(pack, &DownloadPack::baseUrlChanged, transfer, drop);
    connect(pack, &DownloadPack::basePathChanged, transfer, drop);
    // Before the rows go, while they still tell which entries leave; a reset replaces them all.
    connect(pack->items(), &QAbstractItemModel::rowsAboutToBeRemoved, transfer, [transfer, drop](const QModelIndex &, int first, int last) {
        const DownloadPack *pack = transfer->pack;
        if (!pack)
            return;
        const QVector<DownloadEntry *> &listed = pack->items()->items();
        for (int row = first; row <= last && row < listed.size(); ++row) {
            if (listed.at(row) == transfer->entry) {
                drop();
                return;
            }
        }
    });
    connect(pack->items(), &QAbstractItemModel::modelAboutToBeReset, transfer, drop);
    // Sent now when its server has a connection free, else in turn: its clocks start when it is
    // sent, not while it would wait in Qt's queue behind transfers of other chains.
    downloadGate()->send(QUrl(transfer->url, QUrl::TolerantMode), transfer, [this, transfer]() { return sendTransfer(*transfer); });
    if (transfer->isWaiting())
        qInfo() << "[DOWNLOADER] File waiting for a connection :" << entry->filename();
    return true;
}

QNetworkReply *ClientBase::sendTransfer(DownloadTransfer &transfer)
{
    if (!transfer.isWaiting())
        return nullptr;
    // Changed while it waited in a way no signal told (its entry deleted): nothing is sent.
    if (!transfer.stillAskedFor()) {
        transfer.drop();
        onDownloadFinished(nullptr, transfer);
        return nullptr;
    }
    const QUrl url(transfer.url, QUrl::TolerantMode);
    qInfo() << "[DOWNLOADER] File downloading :" << transfer.entry->filename() << qPrintable(urlForLog(url));
    QNetworkReply *reply = downloadNetwork()->get(QNetworkRequest(url));
    transfer.sent = true;
    transfer.reply = reply;
    abortReplyWhenSilent(reply, m_setup.downloadTimeoutMs);
    abortReplyBeyond(reply, m_setup.downloadMaxBytes);
    streamInto(reply, &transfer);
    connect(reply, &QNetworkReply::finished, &transfer, [this, reply, transfer = &transfer]() { onDownloadFinished(reply, *transfer); });
    // Deleted unfinished by someone else, the reply never tells its end: the attempt fails, so
    // that its entry is not held for good. Not while the application closes (its manager takes
    // its replies with it): nothing runs on then.
    connect(reply, &QObject::destroyed, &transfer, [this, transfer = &transfer]() {
        if (!transfer->isHanded() && !QCoreApplication::closingDown())
            onDownloadFinished(nullptr, *transfer);
    });
    return reply;
}

void ClientBase::stopTransfer(DownloadTransfer &transfer)
{
    if (transfer.reply)
        transfer.reply->abort(); // its end settles it
    else if (transfer.isWaiting())
        onDownloadFinished(nullptr, transfer);
}

void ClientBase::streamInto(QNetworkReply *reply, DownloadTransfer *transfer)
{
    DownloadSink *sink = &transfer->sink;
    // Only a successful answer reaches the disk; an error page is drained and dropped.
    connect(reply, &QIODevice::readyRead, transfer, [reply, sink]() {
        if (!reply->isOpen())
            return; // refused for its size in this very notification
        const QByteArray bytes = reply->readAll();
        countTakenBytes(reply, bytes.size());
        if (isSuccessStatus(reply))
            sink->append(bytes);
    });
}

void ClientBase::continueDownloadChain(const QPointer<ClientBase> &root, const QPointer<DownloadPack> &pack)
{
    if (!pack)
        return; // the chain ended with its pack
    if ((!root || !root->downloadNextEntry(pack)) && pack)
        DownloadBook::instance().chainEnded(pack);
}

void ClientBase::releaseDownloadEntry(const QPointer<ClientBase> &root, DownloadEntry *entry)
{
    DownloadBook &book = DownloadBook::instance();
    const QVector<QPointer<DownloadPack>> waiting = book.letGo(entry);
    if (waiting.isEmpty())
        return;
    // Once the step that frees it has settled the entry and moved its own chain on: a pack that
    // lists it now and whose chains all ended meanwhile would otherwise keep it pending for good.
    // The root may go before then, or with the listeners of a pack started here: the packs not
    // started yet wait for the next chain that lets the entry go.
    QTimer::singleShot(0, &book, [root, guardedEntry = QPointer<DownloadEntry>(entry), waiting]() {
        for (int index = 0; index < waiting.size(); ++index) {
            if (!root) {
                if (guardedEntry)
                    DownloadBook::instance().keepWaiting(guardedEntry, waiting.mid(index));
                return;
            }
            const QPointer<DownloadPack> &pack = waiting.at(index);
            if (pack && DownloadBook::instance().chainsOf(pack) == 0)
                root->startDownloadChain(pack);
        }
    });
}

void ClientBase::onDownloadFinished(QNetworkReply *reply, DownloadTransfer &transfer)
{
    if (reply)
        reply->deleteLater();
    transfer.hand();
    DownloadPack *pack = transfer.pack;
    DownloadEntry *entry = transfer.entry;
    if (!pack) {
        if (entry)
            releaseDownloadEntry(this, entry); // an entry of its own may outlive the pack
        return; // the chain ends with its pack
    }
    if (!transfer.stillAskedFor()) {
        // The entry left the pack or names another file now: the answer is dropped (never
        // written) and the chain goes on with what the pack asks for now, once the change that
        // dropped it (a setter, the list's own signal) is through.
        if (entry)
            releaseDownloadEntry(this, entry);
        qInfo() << "[DOWNLOADER] File no longer asked for, dropped :" << qPrintable(urlForLog(QUrl(transfer.url, QUrl::TolerantMode)));
        // Tied to the pack: with the root gone meanwhile, the chain still ends.
        QTimer::singleShot(0, pack, [self = QPointer<ClientBase>(this), guardedPack = QPointer<DownloadPack>(pack)]() { continueDownloadChain(self, guardedPack); });
        return;
    }
    // A transfer that never went out ends only when its pack went or it is no longer asked for.
    Q_ASSERT(reply || transfer.sent);
    if (!reply) {
        retryOrGiveUp(pack, entry, QStringLiteral("reply deleted before it finished"));
        return;
    }
    DownloadSink &sink = transfer.sink;
    const QString &path = transfer.path;
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (isRefusedForSize(reply)) {
        retryOrGiveUp(pack, entry, QStringLiteral("more than %1 bytes").arg(m_setup.downloadMaxBytes));
        return;
    }
    if (reply->error() != QNetworkReply::NoError || status < 200 || status >= 300) {
        retryOrGiveUp(pack, entry, replyFailureForLog(reply));
        return;
    }
    sink.append(reply->readAll()); // what came with the end of the transfer, if readyRead left any
    // A full disk first: its file would fail the checksum for a reason that is not the server's.
    QString writeError;
    if (!sink.written(&writeError)) {
        retryOrGiveUp(pack, entry, QStringLiteral("cannot write %1: %2").arg(path, writeError));
        return;
    }
    if (!transfer.checksum.isEmpty() && sink.md5Hex() != transfer.checksum) {
        retryOrGiveUp(pack, entry, QStringLiteral("checksum mismatch"));
        return;
    }
    // Replaced only now, every byte on disk: a good file is never replaced by a partial one.
    if (!sink.commit(&writeError)) {
        retryOrGiveUp(pack, entry, QStringLiteral("cannot write %1: %2").arg(path, writeError));
        return;
    }
    qInfo() << "[DOWNLOADER] File downloaded :" << path << sink.size() << "b";
    releaseDownloadEntry(this, entry);
    const QPointer<DownloadPack> guard(pack);
    const QPointer<ClientBase> self(this);
    DownloadBook::instance().setFound(entry, path);
    entry->setDone(true);
    continueDownloadChain(self, guard);
}

void ClientBase::retryOrGiveUp(DownloadPack *pack, DownloadEntry *entry, const QString &why)
{
    if (DownloadBook::instance().countAttempt(entry) >= qMax(1, m_setup.downloadMaxAttempts)) {
        qWarning() << "[DOWNLOADER] File failed :" << entry->filename() << why;
        releaseDownloadEntry(this, entry);
        const QPointer<DownloadPack> guard(pack);
        const QPointer<ClientBase> self(this);
        entry->setFailed(true);
        continueDownloadChain(self, guard);
        return;
    }
    qWarning() << "[DOWNLOADER] File failed, retrying :" << entry->filename() << why;
    // The chain keeps the entry through the pause: no other chain takes it meanwhile. The pack
    // gone, the chain ends and an entry of its own is free at once for another pack.
    auto *pause = new DownloadStep(pack, entry, m_downloadSteps);
    auto *timer = new QTimer(pause);
    timer->setSingleShot(true);
    connect(pack, &QObject::destroyed, pause, [this, pause, timer]() {
        timer->stop();
        pause->hand();
        if (pause->entry)
            releaseDownloadEntry(this, pause->entry);
    });
    connect(timer, &QTimer::timeout, pause, [this, pause]() {
        pause->hand();
        DownloadPack *pack = pause->pack;
        if (!pack)
            return;
        const QPointer<DownloadPack> guardedPack(pack);
        const QPointer<ClientBase> self(this);
        const QPointer<DownloadEntry> guardedEntry = pause->entry; // the step goes with the root
        if (DownloadEntry *entry = guardedEntry) {
            // The next attempt of the same series, unless the pack let the entry go meanwhile.
            DownloadBook::instance().endPause(entry);
            if (pack->lists(entry) && !entry->done() && !entry->failed()) {
                TakenNames taken(pack);
                if (downloadEntry(pack, entry, taken))
                    return;
            }
            // Settled there, its listeners may have started the pack again and handed the entry
            // to another chain: that chain holds it now.
            if (guardedEntry && !DownloadBook::instance().isHeld(guardedEntry))
                releaseDownloadEntry(self, guardedEntry);
        }
        continueDownloadChain(self, guardedPack);
    });
    timer->start(qMax(0, m_setup.downloadRetryDelayMs));
}

void ClientBase::endDownloadSteps()
{
    // Before the queue and its packs go: a step ending later would reach a root half gone.
    delete m_downloadSteps;
    m_downloadSteps = nullptr;
}

void ClientBase::openDownloadFolder(DownloadPack *pack)
{
    if (!pack)
        return;
    QDesktopServices::openUrl(QUrl::fromLocalFile(pack->basePath()));
}

void ClientBase::saveDownloadAsZip(DownloadPack *pack)
{
    if (!pack)
        return;
    QTimer::singleShot(1, this, [guardedPack = QPointer<DownloadPack>(pack)]() {
        // A pack gone meanwhile has nothing left to save: no question, no empty archive.
        if (!guardedPack)
            return;
        FileDialogs::Request request;
        request.kind = FileDialogs::Request::Save;
        request.caption = QStringLiteral("Sauvegarder dans un fichier ZIP");
        request.directory = QDir::homePath();
        request.filter = QStringLiteral("Archives (*.zip)");
        const QString path = FileDialogs::ask(request);
        if (path.isEmpty() || !guardedPack)
            return;
        // The archive replaces an existing file only once it is complete, every byte on disk.
        QSaveFile file(path);
        if (!file.open(QIODevice::WriteOnly)) {
            qWarning() << "[DOWNLOADER] ZIP export failed :" << qUtf8Printable(file.errorString());
            guardedPack->setZipFailed(true); // shown with the pack in place of an earlier archive's note
            return;
        }
        ZipTargetDevice target(&file);
        QZipWriter writer(&target);
        int leftOut = 0;
        {
            for (const DownloadEntry *entry : guardedPack->items()->items()) {
                if (!DownloadEntry::isSafeRelativePath(entry->filename())) {
                    qWarning() << "[DOWNLOADER] Unsafe file name, left out of the archive :" << entry->filename();
                    ++leftOut;
                    continue;
                }
                // Only a file the pack holds as done is the one asked for: a failed or pending
                // entry may have an older copy there. An empty member would pass a missing file
                // off as present.
                QFile member(guardedPack->pathOf(entry));
                if (!entry->done() || !member.open(QIODevice::ReadOnly)) {
                    ++leftOut;
                    continue;
                }
                writer.addFile(entry->filename(), member.readAll());
            }
            if (leftOut > 0)
                qWarning() << "[DOWNLOADER] Files left out of the archive :" << leftOut;
        }
        writer.close();
        QString error;
        if (writer.status() != QZipWriter::NoError || target.failed()) {
            error = file.error() != QFileDevice::NoError ? file.errorString() : QStringLiteral("archive not written whole");
            file.cancelWriting();
        } else {
            commitComplete(file, target.end(), &error);
        }
        if (!error.isEmpty()) {
            qWarning() << "[DOWNLOADER] ZIP export failed :" << qUtf8Printable(error);
            if (guardedPack)
                guardedPack->setZipFailed(true);
        } else if (guardedPack) {
            guardedPack->setZipLeftOut(leftOut); // shown with the pack: the archive lacks files
            if (guardedPack)
                guardedPack->setZipFailed(false);
        }
    });
}

void ClientBase::clearDownloadFromQueue(DownloadPack *pack)
{
    if (!pack || !m_downloadQueue->items().contains(pack))
        return;
    m_downloadQueue->remove(pack); // deletes it later when the queue owns it
}

void ClientBase::registerObject(RegisteredObject *object)
{
    if (!object || object->id == 0)
        return;
    m_objectsById.insert(object->id, object);
    for (int index = 0; index < 5; ++index) {
        if (object->ids[index] != -1)
            m_objectsByIndex[index].insert(object->ids[index], object);
    }
}

} // namespace Ombrel
