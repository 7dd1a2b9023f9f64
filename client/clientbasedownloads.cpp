// The client root's bulk downloads, their folder, their ZIP export and the object registry.
#include "client/clientbase.h"

#include "client/downloadpack.h"
#include "client/downloadsink.h"
#include "client/filedialogs.h"
#include "core/fileutils.h"
#include "core/networklog.h"
#include "core/replysize.h"
#include "core/replytimeout.h"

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

#include <memory>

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

QString localPathOf(const DownloadPack *pack, const DownloadEntry *entry)
{
    return pack->basePath() + QLatin1Char('/') + entry->filename();
}

bool isSuccessStatus(const QNetworkReply *reply)
{
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    return status >= 200 && status < 300;
}

// Names that differ only in case (or in the composition of accents) are one file on Windows and
// macOS: the later entry would overwrite the earlier one and both would count as done. The later
// one fails instead, on every platform, so that a pack gives the same result everywhere.
void failEntriesSharingAFile(DownloadPack *pack)
{
    QSet<QString> taken;
    for (DownloadEntry *entry : pack->items()->items()) {
        const QString key = QString(entry->filename())
                                .replace(QLatin1Char('\\'), QLatin1Char('/'))
                                .normalized(QString::NormalizationForm_C)
                                .toCaseFolded();
        if (!taken.contains(key)) {
            taken.insert(key);
        } else if (!entry->done()) {
            qWarning() << "[DOWNLOADER] File name already taken by another file of the pack, skip :" << entry->filename();
            entry->setFailed(true);
        }
    }
}

} // namespace

void ClientBase::initBulkDownload(DownloadPack *pack)
{
    if (!pack || pack->running)
        return; // a running chain already walks the pack
    QDir().mkpath(pack->basePath());
    // A new start gives the files given up earlier another chance.
    for (DownloadEntry *entry : pack->items()->items()) {
        entry->attempts = 0;
        entry->setFailed(false);
    }
    failEntriesSharingAFile(pack);
    downloadNextEntry(pack);
    emit downloadInitiated(pack->title(), pack->items()->length());
}

void ClientBase::downloadNextEntry(DownloadPack *pack)
{
    if (!pack)
        return;
    for (DownloadEntry *entry : pack->items()->items()) {
        if (entry->done() || entry->failed())
            continue;
        // A name from the server never leads out of the pack's folder.
        if (!DownloadEntry::isSafeRelativePath(entry->filename())) {
            qWarning() << "[DOWNLOADER] Unsafe file name, skip :" << entry->filename();
            entry->setFailed(true);
            continue;
        }
        const QString path = localPathOf(pack, entry);
        const QString present = fileMd5Hex(path);
        // A missing file is never present; an empty checksum accepts any present file.
        if (!present.isNull() && (entry->checksum().isEmpty() || present == entry->checksum())) {
            qInfo() << "[DOWNLOADER] File already exist, skip :" << entry->filename();
            entry->setDone(true);
            pack->addDone();
            continue;
        }
        const QString url = pack->baseUrl() + QLatin1Char('/') + entry->externalUrl();
        qInfo() << "[DOWNLOADER] File downloading :" << entry->filename() << qPrintable(urlForLog(QUrl(url, QUrl::TolerantMode)));
        QNetworkReply *reply = downloadNetwork()->get(QNetworkRequest(QUrl(url, QUrl::TolerantMode)));
        if (!reply)
            break;
        pack->running = true;
        abortReplyWhenSilent(reply, m_setup.downloadTimeoutMs);
        abortReplyBeyond(reply, m_setup.downloadMaxBytes);
        const auto sink = std::make_shared<DownloadSink>(path);
        streamInto(reply, sink.get());
        connect(reply, &QNetworkReply::finished, this,
                [this, reply, sink, guardedPack = QPointer<DownloadPack>(pack), guardedEntry = QPointer<DownloadEntry>(entry), path]() {
                    onDownloadFinished(reply, sink.get(), guardedPack, guardedEntry, path);
                });
        return;
    }
    pack->running = false;
}

void ClientBase::streamInto(QNetworkReply *reply, DownloadSink *sink)
{
    // Only a successful answer reaches the disk; an error page is drained and dropped.
    connect(reply, &QIODevice::readyRead, this, [reply, sink]() {
        if (!reply->isOpen())
            return; // refused for its size in this very notification
        const QByteArray bytes = reply->readAll();
        countTakenBytes(reply, bytes.size());
        if (isSuccessStatus(reply))
            sink->append(bytes);
    });
}

void ClientBase::onDownloadFinished(QNetworkReply *reply, DownloadSink *sink, QPointer<DownloadPack> pack, QPointer<DownloadEntry> entry, const QString &path)
{
    reply->deleteLater();
    if (!pack || !entry) {
        if (pack)
            pack->running = false;
        return;
    }
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (isRefusedForSize(reply)) {
        retryOrGiveUp(pack, entry, QStringLiteral("more than %1 bytes").arg(m_setup.downloadMaxBytes));
        return;
    }
    if (reply->error() != QNetworkReply::NoError || status < 200 || status >= 300) {
        retryOrGiveUp(pack, entry, replyFailureForLog(reply));
        return;
    }
    sink->append(reply->readAll()); // what came with the end of the transfer, if readyRead left any
    // A full disk first: its file would fail the checksum for a reason that is not the server's.
    QString writeError;
    if (!sink->written(&writeError)) {
        retryOrGiveUp(pack, entry, QStringLiteral("cannot write %1: %2").arg(path, writeError));
        return;
    }
    if (!entry->checksum().isEmpty() && sink->md5Hex() != entry->checksum()) {
        retryOrGiveUp(pack, entry, QStringLiteral("checksum mismatch"));
        return;
    }
    // Replaced only now, every byte on disk: a good file is never replaced by a partial one.
    if (!sink->commit(&writeError)) {
        retryOrGiveUp(pack, entry, QStringLiteral("cannot write %1: %2").arg(path, writeError));
        return;
    }
    qInfo() << "[DOWNLOADER] File downloaded :" << path << sink->size() << "b";
    entry->attempts = 0;
    entry->setDone(true);
    pack->addDone();
    downloadNextEntry(pack);
}

void ClientBase::retryOrGiveUp(DownloadPack *pack, DownloadEntry *entry, const QString &why)
{
    ++entry->attempts;
    if (entry->attempts >= qMax(1, m_setup.downloadMaxAttempts)) {
        qWarning() << "[DOWNLOADER] File failed :" << entry->filename() << why;
        entry->setFailed(true);
        downloadNextEntry(pack);
        return;
    }
    qWarning() << "[DOWNLOADER] File failed, retrying :" << entry->filename() << why;
    QTimer::singleShot(qMax(0, m_setup.downloadRetryDelayMs), this, [this, guardedPack = QPointer<DownloadPack>(pack)]() {
        if (guardedPack)
            downloadNextEntry(guardedPack);
    });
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
            return;
        }
        ZipTargetDevice target(&file);
        QZipWriter writer(&target);
        if (guardedPack) {
            int leftOut = 0;
            for (const DownloadEntry *entry : guardedPack->items()->items()) {
                if (!DownloadEntry::isSafeRelativePath(entry->filename())) {
                    qWarning() << "[DOWNLOADER] Unsafe file name, left out of the archive :" << entry->filename();
                    ++leftOut;
                    continue;
                }
                // An empty member would pass a missing file off as present.
                QFile member(localPathOf(guardedPack, entry));
                if (entry->failed() || !member.open(QIODevice::ReadOnly)) {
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
        if (!error.isEmpty())
            qWarning() << "[DOWNLOADER] ZIP export failed :" << qUtf8Printable(error);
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
