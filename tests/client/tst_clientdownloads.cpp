#include "client/clientbase.h"
#include "client/downloadpack.h"
#include "client/filedialogs.h"
#include "core/fileutils.h"

#include "downloadfixture.h"
#include "mediarig.h"
#include "support/filesizelimit.h"
#include "support/logcapture.h"
#include "support/throttlingrelay.h"

#include <QDesktopServices>
#include <QDir>
#include <QElapsedTimer>
#include <QPointer>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/resource.h>

#include <memory>
#include <vector>

using namespace Ombrel;
using Answer = RegistryStandIn::Answer;

namespace {

// The bytes of the files this process holds open in `folder`, named or not.
qint64 bytesOpenUnder(const QString &folder)
{
    qint64 bytes = 0;
    const QFileInfoList descriptors = QDir(QStringLiteral("/proc/self/fd")).entryInfoList(QDir::System | QDir::Files);
    for (const QFileInfo &descriptor : descriptors) {
        if (descriptor.symLinkTarget().startsWith(folder + QLatin1Char('/')))
            bytes += QFileInfo(descriptor.absoluteFilePath()).size();
    }
    return bytes;
}

} // namespace

// The client root's bulk downloads against the stand-in: present files, retries, limits, names,
// changes while a pack runs, the ZIP export and the queue. The orders of events while a pack runs
// are tst_downloadorders.
class TestClientDownloads : public QObject, protected MediaRig
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void init() { QVERIFY(startRig()); }
    void cleanup() { stopRig(); }

    void downloadAllPresentCompletesAtOnce();
    void downloadFetchesOneAtATime();
    void downloadFilesAlreadyPresent_data();
    void downloadFilesAlreadyPresent();
    void downloadFailuresAreRetriedThenGivenUp_data();
    void downloadFailuresAreRetriedThenGivenUp();
    void downloadStreamsIntoATemporaryFile();
    void downloadOverTheCeilingIsGivenUp_data();
    void downloadOverTheCeilingIsGivenUp();
    void downloadOnAFullDiskKeepsTheOldCopy_data();
    void downloadOnAFullDiskKeepsTheOldCopy();
    void downloadRejectsUnsafeNames();
    void safeRelativePaths_data();
    void safeRelativePaths();
    void downloadNamesCollidingIgnoringCase();
    void downloadLogsHoldNoSecret();
    void downloadSecondInitWhileRunning();
    void downloadPackChangedDuringTheRun_data();
    void downloadPackChangedDuringTheRun();
    void downloadEntryOfItsOwnOutlivesItsPack_data();
    void downloadEntryOfItsOwnOutlivesItsPack();
    void downloadRestartedByAListener_data();
    void downloadRestartedByAListener();
    void downloadThroughALineCut_data();
    void downloadThroughALineCut();
    void downloadStopsWithItsPack();
    void downloadWaitsForAConnection_data();
    void downloadWaitsForAConnection();
    void zipExport();
    void zipExportCancelled();
    void zipExportOnAFullDiskKeepsTheOldArchive_data();
    void zipExportOnAFullDiskKeepsTheOldArchive();
    void zipExportWithoutPack_data();
    void zipExportWithoutPack();
    void queueAndFolder();

public Q_SLOTS:
    void openedUrl(const QUrl &url) { m_openedUrls.append(url); }

private:
    QList<QUrl> m_openedUrls;
};

void TestClientDownloads::downloadAllPresentCompletesAtOnce()
{
    TestClientRoot *root = detectedRoot();
    QVERIFY(root);
    QTemporaryDir dir;
    auto *pack = new DownloadPack(QStringLiteral("Factures"), filesBase, dir.filePath(QStringLiteral("out")));
    for (const QString &name : {QStringLiteral("a.pdf"), QStringLiteral("sub/b.pdf")}) {
        QVERIFY(writeFile(pack->basePath() + QLatin1Char('/') + name, contentOf(name)));
        pack->addEntry(name, name, md5Of(contentOf(name)));
    }
    static_cast<ObjectListModel<DownloadPack> *>(root->downloadQueue())->append(pack);
    int doneAtSignal = -1;
    QSignalSpy initiated(root, &ClientBase::downloadInitiated);
    connect(root, &ClientBase::downloadInitiated, this, [&]() { doneAtSignal = pack->done(); });
    root->initBulkDownload(pack);
    QCOMPARE(initiated.size(), 1);
    QCOMPARE(initiated.first().at(0).toString(), QStringLiteral("Factures"));
    QCOMPARE(initiated.first().at(1).toInt(), 2);
    QCOMPARE(doneAtSignal, 2);
    for (DownloadEntry *entry : pack->items()->items())
        QVERIFY(entry->done());
    QTest::qWait(50);
    QVERIFY(m_server->fileRequests().isEmpty());
    root->initBulkDownload(nullptr);
    root->openDownloadFolder(nullptr);
}

void TestClientDownloads::downloadFetchesOneAtATime()
{
    TestClientRoot *root = detectedRoot();
    QVERIFY(root);
    QTemporaryDir dir;
    DownloadPack pack(QStringLiteral("Docs"), filesBase, dir.filePath(QStringLiteral("out")));
    const QStringList names{QStringLiteral("a.txt"), QStringLiteral("sub/dir/b.txt"), QStringLiteral("c.txt")};
    for (const QString &name : names)
        pack.addEntry(name, QStringLiteral("x/") + name, md5Of(contentOf(QStringLiteral("x/") + name)));
    // A present file with a stale content is fetched again.
    QVERIFY(writeFile(pack.basePath() + QStringLiteral("/c.txt"), "stale"));
    QList<int> doneWhenAsked;
    m_server->setFileHandler([&](const RegistryStandIn::Request &request) {
        doneWhenAsked.append(pack.done());
        return servingFiles()(request);
    });
    QSignalSpy doneChanged(&pack, &DownloadPack::doneChanged);
    root->initBulkDownload(&pack);
    QTRY_COMPARE(pack.done(), 3);
    QCOMPARE(doneWhenAsked, (QList<int>{0, 1, 2}));
    QCOMPARE(doneChanged.size(), 3);
    QCOMPARE(storePath(m_server->fileRequests().at(1)), QByteArray("/pack/x/sub/dir/b.txt"));
    for (const QString &name : names)
        QCOMPARE(readFile(pack.basePath() + QLatin1Char('/') + name), contentOf(QStringLiteral("x/") + name));
    QCOMPARE(chainsOf(&pack), 0);
}

// A file already there is kept only when it has the checksum asked for; an empty checksum
// cannot tell, so the file is fetched.
void TestClientDownloads::downloadFilesAlreadyPresent_data()
{
    QTest::addColumn<bool>("present");
    QTest::addColumn<QByteArray>("onDisk");
    QTest::addColumn<QString>("checksum");
    QTest::addColumn<bool>("fetched");
    const QByteArray served = contentOf(QStringLiteral("f.pdf"));
    QTest::newRow("missing, empty checksum") << false << QByteArray() << QString() << true;
    QTest::newRow("present, empty checksum") << true << QByteArray("v1") << QString() << true;
    QTest::newRow("present, its checksum") << true << served << md5Of(served) << false;
    QTest::newRow("present, another content") << true << QByteArray("v1") << md5Of(served) << true;
}

void TestClientDownloads::downloadFilesAlreadyPresent()
{
    QFETCH(bool, present);
    QFETCH(QByteArray, onDisk);
    QFETCH(QString, checksum);
    QFETCH(bool, fetched);
    TestClientRoot *root = detectedRoot();
    QVERIFY(root);
    QTemporaryDir dir;
    DownloadPack pack(QStringLiteral("Docs"), filesBase, dir.path());
    DownloadEntry *entry = pack.addEntry(QStringLiteral("f.pdf"), QStringLiteral("f.pdf"), checksum);
    if (present)
        QVERIFY(writeFile(dir.filePath(QStringLiteral("f.pdf")), onDisk));
    m_server->setFileHandler(servingFiles());
    root->initBulkDownload(&pack);
    QTRY_COMPARE(pack.done(), 1);
    QVERIFY(entry->done());
    QCOMPARE(m_server->fileRequests().size(), fetched ? 1 : 0);
    QCOMPARE(readFile(dir.filePath(QStringLiteral("f.pdf"))), fetched ? contentOf(QStringLiteral("f.pdf")) : onDisk);
    QCOMPARE(chainsOf(&pack), 0);
}

void TestClientDownloads::downloadFailuresAreRetriedThenGivenUp_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::newRow("500") << int(Answer::Reply) << 500 << QByteArray("oops");
    QTest::newRow("301") << int(Answer::Reply) << 301 << QByteArray();
    QTest::newRow("404") << int(Answer::Reply) << 404 << QByteArray("missing");
    QTest::newRow("dropped") << int(Answer::Drop) << 0 << QByteArray();
    QTest::newRow("stalled") << int(Answer::Hang) << 0 << QByteArray();
    QTest::newRow("checksum mismatch") << int(Answer::Reply) << 200 << QByteArray("not the file");
}

void TestClientDownloads::downloadFailuresAreRetriedThenGivenUp()
{
    QFETCH(int, kind);
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    ClientBase::Setup setup = mediaSetup(m_dir->path());
    // A stalled transfer is given up after its limit of silence, which the good file's transfer,
    // answered at once, never reaches even when the machine's load holds it a while.
    setup.downloadTimeoutMs = 1500;
    setup.downloadRetryDelayMs = 150;
    QVERIFY(detectedRoot(SuiteServerStandIn::Proxified, setup));

    QTemporaryDir dir;
    DownloadPack pack(QStringLiteral("Docs"), filesBase, dir.path());
    DownloadEntry *bad = pack.addEntry(QStringLiteral("bad.txt"), QStringLiteral("bad.txt"), md5Of("the real file"));
    DownloadEntry *good = pack.addEntry(QStringLiteral("good.txt"), QStringLiteral("good.txt"), md5Of(contentOf(QStringLiteral("good.txt"))));
    QVERIFY(writeFile(dir.filePath(QStringLiteral("bad.txt")), "old local copy"));
    m_server->setFileHandler([&](const RegistryStandIn::Request &request) {
        if (storePath(request.target).endsWith("good.txt"))
            return servingFiles()(request);
        Answer answer = bytesAnswer(body, status, "Failed");
        answer.kind = Answer::Kind(kind);
        return answer;
    });
    QSignalSpy failed(bad, &DownloadEntry::failedChanged);
    QElapsedTimer clock;
    clock.start();
    m_root->initBulkDownload(&pack);
    QTRY_VERIFY_WITH_TIMEOUT(good->done(), 30000);
    QVERIFY(bad->failed());
    QVERIFY(!bad->done());
    QCOMPARE(failed.size(), 1);
    QVERIFY(clock.elapsed() >= 2 * 150); // two pauses between three attempts
    QCOMPARE(pack.done(), 1);
    const auto badRequests = [this]() { return requestsFor(m_server->fileRequests(), "/pack/bad.txt"); };
    // Qt sends a GET again once by itself when the connection closes without an answer.
    const int perAttempt = kind == Answer::Drop ? 2 : 1;
    QCOMPARE(badRequests(), 3 * perAttempt);
    // The local copy is left alone.
    QCOMPARE(readFile(dir.filePath(QStringLiteral("bad.txt"))), QByteArray("old local copy"));
    // Given up, it is not asked for again. The good file's requests are not the row's: one tried
    // again after a pause of the machine as long as the short limit would be sound.
    QTest::qWait(400);
    QCOMPARE(badRequests(), 3 * perAttempt);
}

void TestClientDownloads::downloadStreamsIntoATemporaryFile()
{
    TestClientRoot *root = detectedRoot();
    QVERIFY(root);
    QTemporaryDir dir;
    DownloadPack pack(QStringLiteral("Docs"), filesBase, dir.path());
    const QByteArray half(512 * 1024, 'h');
    DownloadEntry *entry = pack.addEntry(QStringLiteral("big.bin"), QStringLiteral("big.bin"), md5Of(half + half));
    QVERIFY(writeFile(dir.filePath(QStringLiteral("big.bin")), "old local copy"));
    // Half of the declared bytes, then silence: what arrived is on disk beside the file, never
    // in place of it.
    m_server->setFileHandler([&](const RegistryStandIn::Request &) { return Answer::partial(half, 2 * half.size()); });
    root->initBulkDownload(&pack);
    const QStringList onlyTheFile{QStringLiteral("big.bin")};
    const auto entries = [&]() { return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden); };
    // Qt writes a save file without a name until it is committed (O_TMPFILE): it is seen
    // among the open files.
    QTRY_COMPARE(bytesOpenUnder(dir.path()), qint64(half.size()));
    QCOMPARE(readFile(dir.filePath(QStringLiteral("big.bin"))), QByteArray("old local copy"));

    // Cut by the time limit: the partial file goes, the local copy stays.
    QTRY_VERIFY_WITH_TIMEOUT(entry->failed(), 15000);
    QTRY_COMPARE(bytesOpenUnder(dir.path()), qint64(0));
    QCOMPARE(entries(), onlyTheFile);
    QCOMPARE(readFile(dir.filePath(QStringLiteral("big.bin"))), QByteArray("old local copy"));

    // A complete transfer replaces it.
    m_server->setFileHandler([&](const RegistryStandIn::Request &) { return bytesAnswer(half + half); });
    root->initBulkDownload(&pack);
    QTRY_VERIFY(entry->done());
    QCOMPARE(readFile(dir.filePath(QStringLiteral("big.bin"))), half + half);
    QCOMPARE(entries(), onlyTheFile);
}

void TestClientDownloads::downloadOverTheCeilingIsGivenUp_data()
{
    Answer::addOverCeilingRows(QByteArray(100, 'd'));
}

void TestClientDownloads::downloadOverTheCeilingIsGivenUp()
{
    QFETCH(Answer, answer);
    ClientBase::Setup setup = mediaSetup(m_dir->path());
    setup.downloadMaxBytes = 4096;
    QVERIFY(detectedRoot(SuiteServerStandIn::Proxified, setup));
    QTemporaryDir dir;
    DownloadPack pack(QStringLiteral("Docs"), filesBase, dir.path());
    DownloadEntry *large = pack.addEntry(QStringLiteral("large.bin"), QStringLiteral("large.bin"), QString());
    DownloadEntry *small = pack.addEntry(QStringLiteral("small.txt"), QStringLiteral("small.txt"), QString());
    m_server->setFileHandler([&](const RegistryStandIn::Request &request) {
        return storePath(request.target).endsWith("large.bin") ? answer : servingFiles()(request);
    });
    LogCapture log;
    m_root->initBulkDownload(&pack);
    QTRY_VERIFY_WITH_TIMEOUT(small->done(), 10000);
    QVERIFY(large->failed());
    QCOMPARE(log.count("[DOWNLOADER] File failed"), 3);
    QCOMPARE(log.linesStartingWith("[DOWNLOADER] File failed :"),
             QStringList{QStringLiteral("[DOWNLOADER] File failed : \"large.bin\" \"more than 4096 bytes\"")});
    QTRY_COMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("small.txt")});
}

// A disk that fills up leaves the older copy in place, the file failed and one line in the log,
// also when it refuses only the last bytes, which wait in the file's buffer until the end.
void TestClientDownloads::downloadOnAFullDiskKeepsTheOldCopy_data()
{
    QTest::addColumn<int>("spaceLeft"); // bytes a file may still grow to
    QTest::addColumn<int>("fileBytes");
    QTest::newRow("disk already full") << 0 << 8 * 1024;
    QTest::newRow("full within the last buffered bytes") << 4096 << 8 * 1024;
    QTest::newRow("full half-way") << 100 * 1024 << 200 * 1024;
}

void TestClientDownloads::downloadOnAFullDiskKeepsTheOldCopy()
{
    QFETCH(int, spaceLeft);
    QFETCH(int, fileBytes);
    TestClientRoot *root = detectedRoot();
    QVERIFY(root);
    QTemporaryDir dir;
    DownloadPack pack(QStringLiteral("Factures"), filesBase, dir.path());
    const QByteArray invoice = QByteArray("%PDF-1.4 invoice ").repeated(fileBytes / 17 + 1).left(fileBytes);
    DownloadEntry *entry = pack.addEntry(QStringLiteral("invoice.pdf"), QStringLiteral("invoice.pdf"), md5Of(invoice));
    const QString path = dir.filePath(QStringLiteral("invoice.pdf"));
    QVERIFY(writeFile(path, "old local copy"));
    m_server->setFileHandler([&](const RegistryStandIn::Request &) { return bytesAnswer(invoice); });
    LogCapture log;
    {
        const FileSizeLimit limit{rlim_t(spaceLeft)};
        QVERIFY(limit.isActive());
        root->initBulkDownload(&pack);
        QTRY_VERIFY_WITH_TIMEOUT(entry->failed(), 10000);
    }
    QVERIFY(!entry->done());
    QCOMPARE(pack.done(), 0);
    QCOMPARE(readFile(path), QByteArray("old local copy"));
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("invoice.pdf")});
    const QStringList failed = log.linesStartingWith(QStringLiteral("[DOWNLOADER] File failed :"));
    QCOMPARE(failed.size(), 1);
    QVERIFY2(failed.first().contains(QLatin1String("cannot write")), qPrintable(failed.first()));
    QCOMPARE(log.count(QStringLiteral("[DOWNLOADER] File downloaded :")), 0);

    // With room on the disk, the same file comes.
    root->initBulkDownload(&pack);
    QTRY_VERIFY(entry->done());
    QCOMPARE(readFile(path), invoice);
}

void TestClientDownloads::downloadRejectsUnsafeNames()
{
    TestClientRoot *root = detectedRoot();
    QVERIFY(root);
    QTemporaryDir dir;
    const QString base = dir.filePath(QStringLiteral("base"));
    DownloadPack pack(QStringLiteral("Docs"), filesBase, base);
    const QStringList unsafe{QStringLiteral("../evil.txt"), dir.filePath(QStringLiteral("abs.txt")), QStringLiteral("a/../../b.txt"),
                             QStringLiteral("a/./b.txt"), QStringLiteral("..\\win.txt"), QStringLiteral("C:/x.txt"), QString()};
    for (const QString &name : unsafe)
        pack.addEntry(name, QStringLiteral("x.txt"), QString());
    DownloadEntry *fine = pack.addEntry(QStringLiteral("ok/..ok.txt"), QStringLiteral("ok.txt"), QString());
    m_server->setFileHandler(servingFiles());
    root->initBulkDownload(&pack);
    QTRY_VERIFY(fine->done());
    for (DownloadEntry *entry : pack.items()->items()) {
        if (entry != fine)
            QVERIFY2(entry->failed() && !entry->done(), qPrintable(entry->filename()));
    }
    QCOMPARE(m_server->fileRequests().size(), 1);
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{QStringLiteral("base")});
    QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("abs.txt"))));
}

void TestClientDownloads::safeRelativePaths_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("safe");
    QTest::newRow("plain") << "a.txt" << true;
    QTest::newRow("sub-folders") << "sub/dir/b.pdf" << true;
    QTest::newRow("backslash folders") << "sub\\b.pdf" << true;
    QTest::newRow("leading dots in a name") << "ok/..ok.txt" << true;
    QTest::newRow("device name inside a word") << "console.txt" << true;
    QTest::newRow("device prefix") << "CONtract.pdf" << true;
    QTest::newRow("COM10") << "com10.txt" << true;
    QTest::newRow("COM0") << "COM0" << true;
    QTest::newRow("LPT alone") << "lpt" << true;
    QTest::newRow("inner blank") << "my file.txt" << true;
    QTest::newRow("accented") << QStringLiteral("r\u00e9sum\u00e9.pdf") << true;
    QTest::newRow("parent") << "../evil.txt" << false;
    QTest::newRow("absolute") << "/etc/passwd" << false;
    QTest::newRow("drive") << "C:/x.txt" << false;
    QTest::newRow("CON") << "CON" << false;
    QTest::newRow("con in lower case") << "con" << false;
    QTest::newRow("NUL with extension") << "nul.txt" << false;
    QTest::newRow("AUX with two extensions") << "Aux.tar.gz" << false;
    QTest::newRow("PRN in a folder") << "docs/PRN.pdf" << false;
    QTest::newRow("device as a folder") << "com1/a.txt" << false;
    QTest::newRow("COM9") << "COM9.log" << false;
    QTest::newRow("LPT1") << "lpt1" << false;
    QTest::newRow("LPT9 with a blank") << "LPT9 .txt" << false;
    QTest::newRow("final dot") << "report." << false;
    QTest::newRow("folder with a final dot") << "dir./x.txt" << false;
    QTest::newRow("final blank") << "report.pdf " << false;
    QTest::newRow("less than") << "a<b.txt" << false;
    QTest::newRow("greater than") << "a>b.txt" << false;
    QTest::newRow("double quote") << "a\"b.txt" << false;
    QTest::newRow("pipe") << "a|b.txt" << false;
    QTest::newRow("question mark") << "a?b.txt" << false;
    QTest::newRow("asterisk") << "*.txt" << false;
    QTest::newRow("tab") << "a\tb.txt" << false;
    QTest::newRow("line feed") << "a\nb.txt" << false;
    QTest::newRow("NUL character") << QString::fromLatin1("a\0b.txt", 7) << false;
    QTest::newRow("DEL") << "a\x7f" "b.txt" << false;
}

void TestClientDownloads::safeRelativePaths()
{
    QFETCH(QString, name);
    QFETCH(bool, safe);
    QCOMPARE(DownloadEntry::isSafeRelativePath(name), safe);
}

void TestClientDownloads::downloadNamesCollidingIgnoringCase()
{
    TestClientRoot *root = detectedRoot();
    QVERIFY(root);
    QTemporaryDir dir;
    DownloadPack pack(QStringLiteral("Docs"), filesBase, dir.path());
    DownloadEntry *first = pack.addEntry(QStringLiteral("Report.pdf"), QStringLiteral("1"), QString());
    DownloadEntry *sameIgnoringCase = pack.addEntry(QStringLiteral("REPORT.PDF"), QStringLiteral("2"), QString());
    DownloadEntry *composed = pack.addEntry(QStringLiteral("Dossier/\u00c9t\u00e9.txt"), QStringLiteral("3"), QString());
    DownloadEntry *decomposed = pack.addEntry(QStringLiteral("dossier\\e\u0301te\u0301.TXT"), QStringLiteral("4"), QString());
    DownloadEntry *other = pack.addEntry(QStringLiteral("Report2.pdf"), QStringLiteral("5"), QString());
    m_server->setFileHandler(servingFiles());
    LogCapture log;
    root->initBulkDownload(&pack);
    QTRY_COMPARE(pack.done(), 3);
    QTest::qWait(100);
    QVERIFY(first->done() && composed->done() && other->done());
    QVERIFY(sameIgnoringCase->failed() && !sameIgnoringCase->done());
    QVERIFY(decomposed->failed() && !decomposed->done());
    QCOMPARE(pack.done(), 3);
    QCOMPARE(m_server->fileRequests().size(), 3);
    QCOMPARE(readFile(dir.filePath(QStringLiteral("Report.pdf"))), contentOf(QStringLiteral("1")));
    QCOMPARE(log.count(QStringLiteral("[DOWNLOADER] File name already taken by another file of the pack, skip :")), 2);
}

void TestClientDownloads::downloadLogsHoldNoSecret()
{
    TestClientRoot *root = detectedRoot();
    QVERIFY(root);
    QTemporaryDir dir;
    DownloadPack pack(QStringLiteral("Docs"), QStringLiteral("http://user:pa55@files.suite.test/pack"), dir.path());
    DownloadEntry *entry = pack.addEntry(QStringLiteral("s.txt"), QStringLiteral("s.txt?sig=s3cret"), QString());
    m_server->setFileHandler([](const RegistryStandIn::Request &) { return bytesAnswer("gone", 404, "Not Found"); });
    LogCapture log;
    root->initBulkDownload(&pack);
    QTRY_VERIFY_WITH_TIMEOUT(entry->failed(), 10000);
    QVERIFY(m_server->fileRequests().first().contains("sig=s3cret"));
    const QStringList downloading = log.linesStartingWith(QStringLiteral("[DOWNLOADER] File downloading :"));
    QCOMPARE(downloading.size(), 3);
    QVERIFY2(downloading.first().endsWith(QLatin1String("http://files.suite.test/pack/s.txt")), qPrintable(downloading.first()));
    const QStringList failed = log.linesStartingWith(QStringLiteral("[DOWNLOADER] File failed :"));
    QCOMPARE(failed.size(), 1);
    QVERIFY2(failed.first().endsWith(QLatin1String("ContentNotFoundError, status 404\"")), qPrintable(failed.first()));
    const QString all = log.lines().join(QLatin1Char('\n'));
    QVERIFY2(!all.contains(QLatin1String("s3cret")), qPrintable(all));
    QVERIFY2(!all.contains(QLatin1String("pa55")), qPrintable(all));
}

void TestClientDownloads::downloadSecondInitWhileRunning()
{
    TestClientRoot *root = detectedRoot();
    QVERIFY(root);
    QTemporaryDir dir;
    DownloadPack pack(QStringLiteral("Docs"), filesBase, dir.path());
    pack.addEntry(QStringLiteral("a.txt"), QStringLiteral("a.txt"), QString());
    bool hold = true;
    m_server->setFileHandler([&](const RegistryStandIn::Request &request) { return hold ? Answer::hang() : servingFiles()(request); });
    QSignalSpy initiated(root, &ClientBase::downloadInitiated);
    root->initBulkDownload(&pack);
    QTRY_COMPARE(m_server->fileRequests().size(), 1);
    // A second chain begins, but the only file is held by the first one.
    root->initBulkDownload(&pack);
    QCOMPARE(initiated.size(), 2);
    QCOMPARE(chainsOf(&pack), 1);
    QTest::qWait(100);
    QCOMPARE(m_server->fileRequests().size(), 1);
    hold = false;
    QTRY_VERIFY_WITH_TIMEOUT(pack.done() == 1, 10000); // the stalled transfer times out, the retry succeeds
    QCOMPARE(m_server->fileRequests().size(), 2);
    QCOMPARE(chainsOf(&pack), 0);
}

// The pack changes while its first file comes over a slow line: whatever the order, every entry
// ends done with the file it names, or failed, and no file is fetched twice for one entry.
void TestClientDownloads::downloadPackChangedDuringTheRun_data()
{
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<QString>("change");
    QTest::addColumn<QStringList>("changed"); // the entries the change puts in or adds
    QTest::addColumn<int>("changeAt"); // requests seen when the change comes
    QTest::addColumn<bool>("startAgain");
    QTest::addColumn<QStringList>("outcome"); // "name|address done" or "… failed", in list order
    QTest::addColumn<int>("requests");
    const QStringList a{QStringLiteral("a1.pdf|a1.pdf"), QStringLiteral("a2.pdf|a2.pdf")};
    const QStringList b{QStringLiteral("b1.pdf|b1.pdf"), QStringLiteral("b2.pdf|b2.pdf")};
    const QStringList bDone{QStringLiteral("b1.pdf|b1.pdf done"), QStringLiteral("b2.pdf|b2.pdf done")};
    const QStringList aDone{QStringLiteral("a1.pdf|a1.pdf done"), QStringLiteral("a2.pdf|a2.pdf done")};
    const QStringList rex{QStringLiteral("contrat.pdf|rex/contrat.pdf")};
    const QStringList max{QStringLiteral("contrat.pdf|max/contrat.pdf")};
    const QStringList rexKept{QStringLiteral("contrat.pdf|rex/contrat.pdf done"), QStringLiteral("contrat.pdf|max/contrat.pdf failed")};
    QTest::newRow("refilled") << a << "refill" << b << 1 << false << bDone << 3;
    QTest::newRow("refilled, started again") << a << "refill" << b << 1 << true << bDone << 3;
    QTest::newRow("refilled into another folder and address, started again") << a << "refill elsewhere" << b << 1 << true << bDone << 3;
    QTest::newRow("refilled with the same names, started again") << a << "refill" << a << 1 << true << aDone << 3;
    QTest::newRow("folder moved under the file in flight") << a << "move" << QStringList() << 1 << false << aDone << 3;
    QTest::newRow("folder moved after the first file") << a << "move" << QStringList() << 2 << false << aDone << 4;
    QTest::newRow("a name appended twice") << rex << "append" << max << 1 << false << rexKept << 1;
    QTest::newRow("a name appended twice, started again") << rex << "append" << max << 1 << true << rexKept << 1;
}

void TestClientDownloads::downloadPackChangedDuringTheRun()
{
    QFETCH(QStringList, entries);
    QFETCH(QString, change);
    QFETCH(QStringList, changed);
    QFETCH(int, changeAt);
    QFETCH(bool, startAgain);
    QFETCH(QStringList, outcome);
    QFETCH(int, requests);
    TestClientRoot *root = detectedRoot();
    QVERIFY(root);
    QTemporaryDir dir;
    DownloadPack pack(QStringLiteral("Docs"), filesBase, dir.filePath(QStringLiteral("first")));
    addDescribedEntries(pack, entries);
    // At 250 KB/s, the first file is on its way for 400 ms.
    m_server->setFileHandler(servingPdfs());
    ThrottlingRelay line;
    QVERIFY(line.listen(m_server->http().port()));
    line.setRates(0, 250 * 1000);
    line.useAsApplicationProxy();
    root->initBulkDownload(&pack);
    QTRY_COMPARE(m_server->fileRequests().size(), changeAt);
    QCOMPARE(chainsOf(&pack), 1);
    QCOMPARE(pack.done(), changeAt - 1);
    if (change.startsWith(QLatin1String("refill"))) {
        pack.items()->clear();
        if (change.endsWith(QLatin1String("elsewhere"))) {
            pack.setBasePath(dir.filePath(QStringLiteral("second")));
            pack.setBaseUrl(QStringLiteral("http://files.suite.test/next"));
        }
        addDescribedEntries(pack, changed);
    } else if (change == QLatin1String("move")) {
        pack.setBasePath(dir.filePath(QStringLiteral("second")));
    } else if (change == QLatin1String("append")) {
        addDescribedEntries(pack, changed);
    }
    if (startAgain)
        root->initBulkDownload(&pack);
    QTRY_COMPARE_WITH_TIMEOUT(unsettledEntries(pack), QString(), 60000);
    QStringList settled;
    for (const DownloadEntry *entry : pack.items()->items())
        settled.append(entry->filename() + QLatin1Char('|') + entry->externalUrl() + (entry->done() ? QStringLiteral(" done") : QStringLiteral(" failed")));
    QCOMPARE(settled, outcome);
    QTest::qWait(200);
    QCOMPARE(m_server->fileRequests().size(), requests);
    QCOMPARE(unsettledEntries(pack), QString());
}

namespace {

// The first pack's transfer limit and retry pause: its chain's next step comes this long after
// the entry is let go, far above any pause of a loaded machine, so that "at once" and "at the
// next step" stay apart on two busy cores.
constexpr int ownEntryStepMs = 4000;
constexpr int ownEntryAtOnceMs = ownEntryStepMs / 2;

} // namespace

// An entry another object owns outlives the pack it was fetched for, and may leave it for
// another pack while its transfer is on its way or its next attempt waits: the pack gone or the
// entry taken out of it, another pack that lists it fetches it, whether that pack was started
// before or after the first one let go.
void TestClientDownloads::downloadEntryOfItsOwnOutlivesItsPack_data()
{
    QTest::addColumn<bool>("inThePause");
    QTest::addColumn<bool>("firstPackDeleted"); // else the entry is taken out of it
    QTest::addColumn<bool>("secondStartedFirst");
    QTest::addColumn<int>("withinMs");
    // The pack gone, its chain lets go at once.
    QTest::newRow("pack gone during the transfer") << false << true << false << ownEntryAtOnceMs;
    QTest::newRow("pack gone during the retry pause") << true << true << false << ownEntryAtOnceMs;
    QTest::newRow("pack gone during the transfer, the other started before") << false << true << true << ownEntryAtOnceMs;
    QTest::newRow("pack gone during the retry pause, the other started before") << true << true << true << ownEntryAtOnceMs;
    // The first pack's chain lets go at its next step: the transfer's end or the pause's.
    const int nextStepMs = ownEntryStepMs + ownEntryAtOnceMs;
    QTest::newRow("taken out during the transfer") << false << false << false << nextStepMs;
    QTest::newRow("taken out during the retry pause") << true << false << false << nextStepMs;
    QTest::newRow("taken out during the transfer, the other started before") << false << false << true << nextStepMs;
    QTest::newRow("taken out during the retry pause, the other started before") << true << false << true << nextStepMs;
}

void TestClientDownloads::downloadEntryOfItsOwnOutlivesItsPack()
{
    QFETCH(bool, inThePause);
    QFETCH(bool, firstPackDeleted);
    QFETCH(bool, secondStartedFirst);
    QFETCH(int, withinMs);
    ClientBase::Setup setup = mediaSetup(m_dir->path());
    setup.downloadTimeoutMs = ownEntryStepMs;
    setup.downloadRetryDelayMs = ownEntryStepMs;
    QVERIFY(detectedRoot(SuiteServerStandIn::Proxified, setup));
    QTemporaryDir dir;
    QObject owner;
    auto *entry = new DownloadEntry(QStringLiteral("own.txt"), QStringLiteral("own.txt"), md5Of(contentOf(QStringLiteral("own.txt"))), &owner);
    bool answering = false;
    m_server->setFileHandler([&](const RegistryStandIn::Request &request) {
        if (answering)
            return servingFiles()(request);
        Answer answer = bytesAnswer("oops", 500, "Failed");
        if (!inThePause)
            answer.kind = Answer::Hang;
        return answer;
    });
    QPointer<DownloadPack> first = new DownloadPack(QStringLiteral("Docs"), filesBase, dir.filePath(QStringLiteral("first")));
    first->items()->append(entry);
    LogCapture log;
    m_root->initBulkDownload(first);
    QTRY_COMPARE(m_server->fileRequests().size(), 1);
    if (inThePause) // the refusal is in, the next attempt waits
        QTRY_COMPARE(log.count(QStringLiteral("[DOWNLOADER] File failed, retrying :")), 1);
    else
        QTest::qWait(100);
    DownloadPack second(QStringLiteral("Docs"), filesBase, dir.filePath(QStringLiteral("second")));
    const auto startSecond = [&]() {
        second.items()->append(entry);
        m_root->initBulkDownload(&second);
    };
    if (secondStartedFirst) {
        startSecond();
        QCOMPARE(chainsOf(&second), 0); // the entry is held, nothing else to take
    }
    answering = true;
    QElapsedTimer sinceLetGo;
    sinceLetGo.start();
    if (firstPackDeleted)
        delete first;
    else
        first->items()->remove(entry);
    if (!secondStartedFirst)
        startSecond();
    QTRY_VERIFY_WITH_TIMEOUT(entry->done(), withinMs + 30000);
    QVERIFY2(sinceLetGo.elapsed() < withinMs, qPrintable(QString::number(sinceLetGo.elapsed())));
    QCOMPARE(readFile(dir.filePath(QStringLiteral("second/own.txt"))), contentOf(QStringLiteral("own.txt")));
    QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("first/own.txt"))));
    QCOMPARE(chainsOf(&second), 0);
    QCOMPARE(m_server->fileRequests().size(), 2);
    if (first) {
        QCOMPARE(chainsOf(first), 0);
        delete first;
    }
}

// A listener of the first entry settled starts the pack again from within the walk: the files
// that second walk takes count as taken for the first, so two names of one file never both come.
void TestClientDownloads::downloadRestartedByAListener_data()
{
    QTest::addColumn<QString>("firstEntry");
    QTest::addColumn<bool>("firstOnDisk");
    QTest::newRow("on an unsafe name given up") << "../x.pdf|x.pdf" << false;
    QTest::newRow("on a file already there kept") << "present.pdf|present.pdf" << true;
}

void TestClientDownloads::downloadRestartedByAListener()
{
    QFETCH(QString, firstEntry);
    QFETCH(bool, firstOnDisk);
    TestClientRoot *root = detectedRoot();
    QVERIFY(root);
    QTemporaryDir dir;
    DownloadPack pack(QStringLiteral("Docs"), filesBase, dir.path());
    addDescribedEntries(pack, {firstEntry, QStringLiteral("a.pdf|a.pdf"), QStringLiteral("A.pdf|A.pdf")});
    if (firstOnDisk) {
        QFile present(dir.filePath(QStringLiteral("present.pdf")));
        QVERIFY(present.open(QIODevice::WriteOnly));
        present.write(pdfOf(QStringLiteral("present.pdf")));
    }
    m_server->setFileHandler(servingPdfs());
    DownloadEntry *first = pack.items()->items().at(0);
    bool restarted = false;
    const auto restartOnce = [&](bool settled) {
        if (settled && !restarted) {
            restarted = true;
            root->initBulkDownload(&pack);
        }
    };
    connect(first, &DownloadEntry::failedChanged, &pack, restartOnce);
    connect(first, &DownloadEntry::doneChanged, &pack, restartOnce);
    LogCapture log;
    root->initBulkDownload(&pack);
    QVERIFY(restarted);
    QTRY_COMPARE_WITH_TIMEOUT(unsettledEntries(pack), QString(), 5000);
    QCOMPARE(first->done(), firstOnDisk);
    QVERIFY(pack.items()->items().at(1)->done());
    QVERIFY(pack.items()->items().at(2)->failed());
    QCOMPARE(log.count(QStringLiteral("[DOWNLOADER] File name already taken by another file of the pack, skip :")), 1);
    QTest::qWait(100);
    QCOMPARE(m_server->fileRequests().size(), 1);
}

namespace {

constexpr int lineCutRetryDelayMs = 500;

} // namespace

// The line is cut after the third file of twelve, for as long as a 20 s or an 8 s cut is
// beside the production pause of 2 s (here 500 ms: a file's three attempts, which a loaded
// machine slows beside the cut's own timer, still fit within the shorter cut, while at most five
// of the nine files after the cut are given up within the longer one): the files given up
// meanwhile show as failed, with their names and in the pack's counts, a ZIP says it lacks them,
// and a new start fetches them.
void TestClientDownloads::downloadThroughALineCut_data()
{
    QTest::addColumn<int>("cutMs");
    QTest::newRow("cut for 20 s, scaled") << 20 * lineCutRetryDelayMs / 2;
    QTest::newRow("cut for 8 s, scaled") << 8 * lineCutRetryDelayMs / 2;
}

void TestClientDownloads::downloadThroughALineCut()
{
    QFETCH(int, cutMs);
    ClientBase::Setup setup = mediaSetup(m_dir->path());
    setup.downloadRetryDelayMs = lineCutRetryDelayMs;
    TestClientRoot *root = detectedRoot(SuiteServerStandIn::Proxified, setup);
    QVERIFY(root);
    QTemporaryDir dir;
    DownloadPack pack(QStringLiteral("Factures 2026"), filesBase, dir.path());
    QStringList entries;
    for (int index = 1; index <= 12; ++index)
        entries.append(QStringLiteral("doc%1.pdf|doc%1.pdf").arg(index));
    addDescribedEntries(pack, entries);
    m_server->setFileHandler(servingPdfs());
    ThrottlingRelay line;
    QVERIFY(line.listen(m_server->http().port()));
    line.useAsApplicationProxy();
    // Cut as the third file is done, before the fourth is asked for.
    connect(pack.items()->items().at(2), &DownloadEntry::doneChanged, &line, [&line, cutMs]() {
        QVERIFY(line.setCut(true));
        QTimer::singleShot(cutMs, &line, [&line]() { QVERIFY(line.setCut(false)); });
    });
    root->initBulkDownload(&pack);
    QTRY_COMPARE_WITH_TIMEOUT(unsettledEntries(pack), QString(), 60000);
    QStringList failedNames;
    for (const DownloadEntry *entry : pack.items()->items()) {
        if (entry->failed()) {
            failedNames.append(entry->filename());
            QVERIFY(!QFile::exists(dir.filePath(entry->filename())));
        }
    }
    QVERIFY2(!failedNames.isEmpty(), "the cut outlasts a file's attempts");
    QVERIFY2(!failedNames.contains(QStringLiteral("doc3.pdf")) && !failedNames.contains(QStringLiteral("doc12.pdf")), qPrintable(failedNames.join(' ')));
    QCOMPARE(pack.failed(), failedNames.size());
    QCOMPARE(pack.done(), 12 - failedNames.size());

    // The archive says what it lacks.
    const QString zipPath = dir.filePath(QStringLiteral("factures.zip"));
    FileDialogs::setHandler([&](const FileDialogs::Request &) { return zipPath; });
    QSignalSpy leftOut(&pack, &DownloadPack::zipLeftOutChanged);
    root->saveDownloadAsZip(&pack);
    QTRY_COMPARE(leftOut.size(), 1);
    QCOMPARE(pack.zipLeftOut(), failedNames.size());
    QVERIFY(readFile(zipPath).startsWith("PK"));

    // A new start fetches them.
    root->initBulkDownload(&pack);
    QTRY_VERIFY_WITH_TIMEOUT(pack.done() == 12, 10000);
    QCOMPARE(pack.failed(), 0);
    QCOMPARE(unsettledEntries(pack), QString());
}

void TestClientDownloads::downloadStopsWithItsPack()
{
    TestClientRoot *root = detectedRoot();
    QVERIFY(root);
    QTemporaryDir dir;
    auto *pack = new DownloadPack(QStringLiteral("Docs"), filesBase, dir.path());
    pack->addEntry(QStringLiteral("a.txt"), QStringLiteral("a.txt"), QString());
    pack->addEntry(QStringLiteral("b.txt"), QStringLiteral("b.txt"), QString());
    m_server->setFileHandler([&](const RegistryStandIn::Request &) { return Answer::hang(); });
    root->initBulkDownload(pack);
    QTRY_COMPARE(m_server->fileRequests().size(), 1);
    delete pack;
    QTest::qWait(500); // past the time limit: nothing runs for the dead pack
    QCOMPARE(m_server->fileRequests().size(), 1);
}

// Qt opens six connections to one server: eight transfers at once, from eight packs or from one
// pack started eight times ("Réessayer" pressed during an outage), leave two waiting. Scaled down
// from files of six minutes and more against a limit of silence of 120 s: files of 4 s against
// 1.5 s (far above any pause of a loaded machine, which a transfer on the move never goes silent
// for otherwise). A transfer waiting for a connection is not timed, so every entry ends done with
// one request; a transfer sent and silent still fails within its limit, so against a server that
// never answers every file is asked for its three attempts, none given up unsent.
void TestClientDownloads::downloadWaitsForAConnection_data()
{
    QTest::addColumn<int>("packs");
    QTest::addColumn<int>("startsEach");
    QTest::addColumn<bool>("silentServer");
    QTest::newRow("eight packs of slow files") << 8 << 1 << false;
    QTest::newRow("one pack of eight slow files started eight times") << 1 << 8 << false;
    QTest::newRow("eight packs, the server silent") << 8 << 1 << true;
}

void TestClientDownloads::downloadWaitsForAConnection()
{
    QFETCH(int, packs);
    QFETCH(int, startsEach);
    QFETCH(bool, silentServer);
    ClientBase::Setup setup = mediaSetup(m_dir->path());
    setup.downloadTimeoutMs = 1500;
    TestClientRoot *root = detectedRoot(SuiteServerStandIn::Proxified, setup);
    QVERIFY(root);
    QTemporaryDir dir;
    m_server->setFileHandler(silentServer ? RegistryStandIn::Handler([](const RegistryStandIn::Request &) { return Answer::hang(); })
                                          : servingPdfs());
    ThrottlingRelay line;
    QVERIFY(line.listen(m_server->http().port()));
    line.setRates(0, 25 * 1000); // a file of 100 KB in 4 s, a few bytes every few milliseconds
    line.useAsApplicationProxy();
    std::vector<std::unique_ptr<DownloadPack>> started;
    const int files = 8;
    const int perPack = files / packs;
    for (int index = 0; index < packs; ++index) {
        started.push_back(std::make_unique<DownloadPack>(QStringLiteral("P%1").arg(index), filesBase, dir.filePath(QString::number(index))));
        for (int file = index * perPack; file < (index + 1) * perPack; ++file)
            addDescribedEntries(*started.back(), {QStringLiteral("doc%1.pdf|doc%1.pdf").arg(file)});
    }
    for (const std::unique_ptr<DownloadPack> &pack : started) {
        for (int start = 0; start < startsEach; ++start)
            root->initBulkDownload(pack.get());
    }
    QCOMPARE(chainsOf(started.front().get()), startsEach);
    for (const std::unique_ptr<DownloadPack> &pack : started)
        QTRY_COMPARE_WITH_TIMEOUT(unsettledEntries(*pack), QString(), 60000);
    const int attempts = silentServer ? setup.downloadMaxAttempts : 1;
    for (int file = 0; file < files; ++file)
        QCOMPARE(requestsFor(m_server->fileRequests(), QStringLiteral("/pack/doc%1.pdf").arg(file).toUtf8()), attempts);
    for (const std::unique_ptr<DownloadPack> &pack : started)
        QCOMPARE(silentServer ? pack->failed() : pack->done(), pack->items()->length());
}

void TestClientDownloads::zipExport()
{
    TestClientRoot *root = detectedRoot();
    QVERIFY(root);
    QTemporaryDir dir;
    DownloadPack pack(QStringLiteral("Docs"), filesBase, dir.filePath(QStringLiteral("files")));
    const QStringList names{QStringLiteral("a.txt"), QStringLiteral("sub/dir/b.txt"), QStringLiteral("missing.txt")};
    for (const QString &name : names)
        pack.addEntry(name, name, QString())->setDone(true);
    pack.addEntry(QStringLiteral("../outside.txt"), QStringLiteral("x"), QString());
    // A download that failed, or is still to come, leaves an old copy behind: not the file
    // asked for.
    pack.addEntry(QStringLiteral("stale.txt"), QStringLiteral("stale.txt"), QString())->setFailed(true);
    pack.addEntry(QStringLiteral("pending.txt"), QStringLiteral("pending.txt"), QString());
    pack.addEntry(QStringLiteral("empty.txt"), QStringLiteral("empty.txt"), QString())->setDone(true);
    QVERIFY(writeFile(pack.basePath() + QStringLiteral("/a.txt"), "AAA"));
    QVERIFY(writeFile(pack.basePath() + QStringLiteral("/sub/dir/b.txt"), "BBBB"));
    QVERIFY(writeFile(pack.basePath() + QStringLiteral("/stale.txt"), "old"));
    QVERIFY(writeFile(pack.basePath() + QStringLiteral("/pending.txt"), "old"));
    QVERIFY(writeFile(pack.basePath() + QStringLiteral("/empty.txt"), QByteArray()));
    QVERIFY(writeFile(dir.filePath(QStringLiteral("outside.txt")), "secret"));
    const QString zipPath = dir.filePath(QStringLiteral("export.zip"));
    QVERIFY(writeFile(zipPath, "previous archive"));
    QList<FileDialogs::Request> asked;
    FileDialogs::setHandler([&](const FileDialogs::Request &request) { asked.append(request); return zipPath; });
    LogCapture log;
    root->saveDownloadAsZip(&pack);
    QTRY_COMPARE(asked.size(), 1);
    QCOMPARE(asked.first().kind, FileDialogs::Request::Save);
    QCOMPARE(asked.first().caption, QStringLiteral("Sauvegarder dans un fichier ZIP"));
    QCOMPARE(asked.first().filter, QStringLiteral("Archives (*.zip)"));
    QTRY_VERIFY(readFile(zipPath).startsWith("PK"));

    // Read back by another implementation.
    QProcess python;
    python.start(QStringLiteral("python3"), {QStringLiteral("-c"),
        QStringLiteral("import sys, zipfile\n"
                       "z = zipfile.ZipFile(sys.argv[1])\n"
                       "assert z.testzip() is None\n"
                       "for i in z.infolist(): print(i.filename + '=' + z.read(i).decode())\n"),
        zipPath});
    QVERIFY(python.waitForFinished(20000));
    QCOMPARE(python.exitCode(), 0);
    const QStringList members = QString::fromUtf8(python.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // Missing, failed and pending files are left out rather than written as empty members or
    // older copies; a present empty file is a member.
    QCOMPARE(members, (QStringList{QStringLiteral("a.txt=AAA"), QStringLiteral("sub/dir/b.txt=BBBB"), QStringLiteral("empty.txt=")}));
    QCOMPARE(log.linesStartingWith(QStringLiteral("[DOWNLOADER] Files left out of the archive :")),
             QStringList{QStringLiteral("[DOWNLOADER] Files left out of the archive : 4")});
    QCOMPARE(pack.zipLeftOut(), 4);
}

void TestClientDownloads::zipExportCancelled()
{
    TestClientRoot *root = detectedRoot();
    QVERIFY(root);
    QTemporaryDir dir;
    int asked = 0;
    FileDialogs::setHandler([&](const FileDialogs::Request &) { ++asked; return QString(); });
    DownloadPack pack(QStringLiteral("Docs"), filesBase, dir.path());
    root->saveDownloadAsZip(&pack);
    QTRY_COMPARE(asked, 1);
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList());
}

// A disk that fills up while the archive is written, its directory last, keeps the older archive
// and says so.
void TestClientDownloads::zipExportOnAFullDiskKeepsTheOldArchive_data()
{
    QTest::addColumn<int>("shortBy"); // bytes of the whole archive the disk refuses; -1: all
    QTest::newRow("disk already full") << -1;
    QTest::newRow("full while writing the directory") << 30;
}

void TestClientDownloads::zipExportOnAFullDiskKeepsTheOldArchive()
{
    QFETCH(int, shortBy);
    TestClientRoot *root = detectedRoot();
    QVERIFY(root);
    QTemporaryDir dir;
    DownloadPack pack(QStringLiteral("Docs"), filesBase, dir.filePath(QStringLiteral("files")));
    for (const QString &name : {QStringLiteral("a.txt"), QStringLiteral("sub/b.txt")}) {
        pack.addEntry(name, name, QString())->setDone(true);
        QVERIFY(writeFile(pack.basePath() + QLatin1Char('/') + name, "content of " + name.toUtf8()));
    }
    QString target;
    FileDialogs::setHandler([&](const FileDialogs::Request &) { return target; });
    // The whole archive's size, from an export with room.
    target = dir.filePath(QStringLiteral("measure.zip"));
    root->saveDownloadAsZip(&pack);
    QTRY_VERIFY(readFile(target).startsWith("PK"));
    const qint64 whole = QFileInfo(target).size();
    QVERIFY(whole > 100);
    QVERIFY(!pack.zipFailed());

    target = dir.filePath(QStringLiteral("export.zip"));
    QVERIFY(writeFile(target, "previous archive"));
    LogCapture log;
    {
        const FileSizeLimit limit{rlim_t(shortBy < 0 ? 0 : whole - shortBy)};
        QVERIFY(limit.isActive());
        root->saveDownloadAsZip(&pack);
        QTRY_COMPARE(log.count(QStringLiteral("[DOWNLOADER] ZIP export failed :")), 1);
    }
    // The manager says so in place of the note of the archive written before.
    QVERIFY(pack.zipFailed());
    QCOMPARE(readFile(target), QByteArray("previous archive"));
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), (QStringList{QStringLiteral("export.zip"), QStringLiteral("measure.zip")}));
}

void TestClientDownloads::zipExportWithoutPack_data()
{
    QTest::addColumn<QString>("when");
    QTest::addColumn<int>("questions");
    QTest::newRow("null pack") << "null" << 0;
    QTest::newRow("pack gone before the export starts") << "before" << 0;
    QTest::newRow("pack gone while the dialog is open") << "dialog" << 1;
}

// Nothing left to save: no empty archive, and no question when the pack is already gone.
void TestClientDownloads::zipExportWithoutPack()
{
    QFETCH(QString, when);
    QFETCH(int, questions);
    TestClientRoot *root = detectedRoot();
    QVERIFY(root);
    QTemporaryDir dir;
    const QString zipPath = dir.filePath(QStringLiteral("export.zip"));
    QPointer<DownloadPack> pack = new DownloadPack(QStringLiteral("Docs"), filesBase, dir.path());
    pack->addEntry(QStringLiteral("a.txt"), QStringLiteral("a.txt"), QString());
    int asked = 0;
    FileDialogs::setHandler([&](const FileDialogs::Request &) {
        ++asked;
        if (when == QLatin1String("dialog"))
            delete pack;
        return zipPath;
    });
    root->saveDownloadAsZip(when == QLatin1String("null") ? nullptr : pack.data());
    if (when == QLatin1String("before"))
        delete pack;
    QTest::qWait(100); // well past the export's deferral
    delete pack;
    QCOMPARE(asked, questions);
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList());
}

void TestClientDownloads::queueAndFolder()
{
    TestClientRoot *root = detectedRoot();
    QVERIFY(root);
    auto *queue = static_cast<ObjectListModel<DownloadPack> *>(root->downloadQueue());
    auto *queued = new DownloadPack(QStringLiteral("A"), filesBase, QStringLiteral("/tmp/a"));
    queue->append(queued);
    QCOMPARE(queued->parent(), static_cast<QObject *>(queue));
    DownloadPack stranger(QStringLiteral("B"), filesBase, QStringLiteral("/tmp/b"));
    QSignalSpy length(queue, &ObjectListModelBase::lengthChanged);
    root->clearDownloadFromQueue(&stranger);
    root->clearDownloadFromQueue(nullptr);
    QCOMPARE(length.size(), 0);
    QPointer<DownloadPack> guard(queued);
    root->clearDownloadFromQueue(queued);
    QCOMPARE(queue->length(), 0);
    QCOMPARE(length.size(), 1);
    QTRY_VERIFY(guard.isNull());

    QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "openedUrl");
    QTemporaryDir dir;
    DownloadPack pack(QStringLiteral("C"), filesBase, dir.path());
    root->openDownloadFolder(&pack);
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
    QCOMPARE(m_openedUrls, QList<QUrl>{QUrl::fromLocalFile(dir.path())});
}

QTEST_MAIN(TestClientDownloads)
#include "tst_clientdownloads.moc"
