/*
 * Builds the file-server answers and the DownloadPack fixtures that the bulk-download tests run
 * against. Served bodies come from the request path through storePath. pdfOf pads "content of
 * <address>" to 100,000 bytes, so the checksums that addDescribedEntries and ownEntry record match
 * what the server sends. DownloadStage owns three packs over two folders of one temporary
 * directory, plus a handler that consults its hanging, failing and unended tables before serving.
 * unsettledEntries, chainsOf and isHeld then check entries, counts, chains and files on disk once
 * transfers settle.
 */
#include "downloadfixture.h"

#include "mediarig.h"

#include "client/downloadbook.h"
#include "core/fileutils.h"

#include <QCryptographicHash>

using namespace Ombrel;
using Answer = RegistryStandIn::Answer;

const QString filesBase = QStringLiteral("http://files.suite.test/pack");

QString md5Of(const QByteArray &bytes)
{
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex());
}

QByteArray contentOf(const QString &name)
{
    return "content of " + name.toUtf8();
}

RegistryStandIn::Handler servingFiles(int *requests)
{
    return [requests](const RegistryStandIn::Request &request) {
        // The counter is optional: with null, requests are served but not counted.
        if (requests)
            ++*requests;
        const QByteArray path = storePath(request.target);
        // mid(6) drops the six-character folder, so "/pack/e.pdf" is answered with "content of
        // e.pdf".
        return bytesAnswer("content of " + path.mid(6));
    };
}

QByteArray pdfOf(const QString &url)
{
    // leftJustified pads with dots and never cuts, so "content of x" (12 bytes) is followed by
    // 99,988 dots, and the server and the checksum side build the same bytes.
    return contentOf(url).leftJustified(100 * 1000, '.');
}

RegistryStandIn::Handler servingPdfs()
{
    return [](const RegistryStandIn::Request &request) {
        return bytesAnswer(pdfOf(QString::fromUtf8(storePath(request.target).mid(6))));
    };
}

void addDescribedEntries(DownloadPack &pack, const QStringList &entries)
{
    for (const QString &entry : entries) {
        // section(…, 1) keeps everything after the first '|', so "e|x|y" gives name "e" and
        // address "x|y".
        const QString url = entry.section(QLatin1Char('|'), 1);
        pack.addEntry(entry.section(QLatin1Char('|'), 0, 0), url, md5Of(pdfOf(url)));
    }
}

QString unsettledEntries(const DownloadPack &pack)
{
    QStringList wrong;
    int done = 0;
    int failed = 0;
    QList<const DownloadEntry *> doneEntries;
    for (const DownloadEntry *entry : pack.items()->items()) {
        // done equal to failed covers both still pending (both false) and both set at once; an
        // entry a chain still holds is pending whatever its flags say.
        if (entry->done() == entry->failed() || isHeld(entry))
            wrong.append(entry->externalUrl() + QStringLiteral(" pending"));
        else if (entry->done())
            doneEntries.append(entry);
        done += entry->done() ? 1 : 0;
        failed += entry->failed() ? 1 : 0;
    }
    // The pack's own counters must match the per-entry tally just taken.
    if (pack.done() != done || pack.failed() != failed)
        wrong.append(QStringLiteral("counts %1 done, %2 failed").arg(pack.done()).arg(pack.failed()));
    if (chainsOf(&pack) != 0)
        wrong.append(QStringLiteral("%1 chains").arg(chainsOf(&pack)));
    // Read once nothing runs any more: a wait polls this between turns of the very thread that
    // moves the transfers, and fifty files read and built again at each turn held it for seconds.
    if (!wrong.isEmpty())
        return wrong.join(QStringLiteral(", "));
    // Only entries that reported done are read back, and each is compared with pdfOf of its own
    // address, so a file written under the wrong name also shows.
    for (const DownloadEntry *entry : qAsConst(doneEntries)) {
        const QByteArray onDisk = readFile(pack.basePath() + QLatin1Char('/') + entry->filename());
        if (onDisk != pdfOf(entry->externalUrl()))
            wrong.append(entry->externalUrl() + QStringLiteral(" done with ") + QString::fromUtf8(onDisk.left(40)));
    }
    return wrong.join(QStringLiteral(", "));
}

int chainsOf(const DownloadPack *pack)
{
    return DownloadBook::instance().chainsOf(pack);
}

bool isHeld(const DownloadEntry *entry)
{
    return DownloadBook::instance().isHeld(entry);
}

int requestsFor(const QList<QByteArray> &targets, const QByteArray &path)
{
    int count = 0;
    // Targets go through storePath first, so an absolute proxy URL and a bare path count as the
    // same request.
    for (const QByteArray &target : targets)
        count += storePath(target) == path ? 1 : 0;
    return count;
}

DownloadEntry *ownEntry(const QString &name, const QString &address, QObject *owner)
{
    return new DownloadEntry(name, address, md5Of(pdfOf(address)), owner);
}

DownloadStage::DownloadStage()
{
    // A and C share folderA, so the tests can make two packs write into one folder; folderA and
    // folderB are ready here because members are initialised before the body runs.
    a = new DownloadPack(QStringLiteral("A"), filesBase, folderA);
    b = new DownloadPack(QStringLiteral("B"), filesBase, folderB);
    c = new DownloadPack(QStringLiteral("C"), filesBase, folderA);
}

DownloadStage::~DownloadStage()
{
    // The packs are held by QPointer, so one already deleted elsewhere reads as null here and its
    // delete does nothing.
    delete a;
    delete b;
    delete c;
}

RegistryStandIn::Handler DownloadStage::files()
{
    return [this](const RegistryStandIn::Request &request) {
        const QByteArray path = storePath(request.target);
        // A count of -1 is never decremented and so applies to every request; 0 or an absent path
        // never applies; a positive count applies that many more times.
        const auto consume = [&path](QHash<QByteArray, int> &table) {
            const auto it = table.find(path);
            if (it == table.end() || *it == 0)
                return false;
            if (*it > 0)
                --*it;
            return true;
        };
        // Hanging is checked before failing, and both before unended, so a path listed in several
        // tables hangs first.
        if (consume(hanging))
            return Answer::hang();
        if (consume(failing))
            return bytesAnswer("oops", 500, "Failed");
        Answer answer = servingPdfs()(request);
        if (consume(unended)) {
            // The whole body is sent but with no length and the connection left open, so the
            // client cannot tell the transfer has ended.
            answer.omitLength = true;
            answer.holdOpen = true;
        }
        return answer;
    };
}

bool DownloadStage::slowLine(quint16 port)
{
    if (!line.listen(port))
        return false;
    // At 250,000 bytes per second, a 100,000-byte pdfOf body takes 0.4 s, which is the 400 ms the
    // header promises.
    line.setRates(0, 250 * 1000);
    line.useAsApplicationProxy();
    return true;
}
