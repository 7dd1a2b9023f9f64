/*
 * Tests the file helpers: whole-file reads and their warnings, text, bounded and
 * configuration-line reads, MD5 digests with a cache keyed on size and time, writes that create
 * folders and report failures, and pictures turned into base64 data URLs. init gives every test
 * function a fresh temporary folder; put writes fixture bytes into it and path resolves names
 * inside it. Data functions build the rows, and shared helpers (makeEntry, addCraftedPictureRows,
 * checkCostlyPictureRead) let several functions reuse one body. Warnings are either declared in
 * advance with QTest::ignoreMessage or counted through a LogCapture opened just before the call
 * under test.
 */
#include "core/fileutils.h"

#include "bench/benchtiming.h"
#include "support/craftedpictures.h"
#include "support/instrumentedtiming.h"
#include "support/logcapture.h"

#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

using namespace Ombrel;

class TestFileUtils : public QObject
{
    Q_OBJECT

private slots:
    void init();

    void readFileGivesAllBytes();
    void readFileWarnsWithTheExactLine_data();
    void readFileWarnsWithTheExactLine();
    void readTextFile_data();
    void readTextFile();
    void readTextFileOfAMissingFileIsNull();
    void readFileBase64();
    void readBoundedFile_data();
    void readBoundedFile();
    void readConfigLine_data();
    void readConfigLine();
    void md5CacheFollowsSizeAndTime();

    void fileMd5Hex_data();
    void fileMd5Hex();
    void fileMd5HexOfAMissingFileIsNull();
    void fileMd5HexOfAnUnreadableFileIsNull();

    void writeFileCreatesFoldersAndTruncates();
    void writeFileReportsFailures_data();
    void writeFileReportsFailures();
    void writeTextAndBase64Variants();

    void imageToDataUrlPrefixes_data();
    void imageToDataUrlPrefixes();
    void imageToDataUrlScales_data();
    void imageToDataUrlScales();
    void imageToDataUrlOfNoImageIsNull();
    void imageToDataUrlTurnsPhotosUpright_data();
    void imageToDataUrlTurnsPhotosUpright();
    void imageToDataUrlRefusesCostlyJpegs_data();
    void imageToDataUrlRefusesCostlyJpegs();
    void imageToDataUrlRefusesCostlyPicturesOfOtherFormats_data();
    void imageToDataUrlRefusesCostlyPicturesOfOtherFormats();

private:
    // Resolves names inside the current temporary folder, so init must already have run.
    QString path(const QString &name) const { return m_dir->filePath(name); }
    void put(const QString &name, const QByteArray &bytes);
    // Returns a null image when the URL lacks the prefix, so a picture of the wrong format fails
    // the caller's null or size check instead of being decoded anyway.
    QImage decodeDataUrl(const QString &url, const QString &prefix);

    // The crafted pictures' tables, of either half of the formats, and the body both run.
    static void addCraftedPictureRows(CraftedPictures::Formats formats);
    void checkCostlyPictureRead();

    // Replaced in init before each test function, which deletes the previous folder with its
    // contents so no entry carries over between rows.
    QScopedPointer<QTemporaryDir> m_dir;
};

// QTest calls this before every test function and before each of its data rows.
void TestFileUtils::init()
{
    m_dir.reset(new QTemporaryDir);
    QVERIFY(m_dir->isValid());
}

void TestFileUtils::put(const QString &name, const QByteArray &bytes)
{
    QFile file(path(name));
    QVERIFY(file.open(QIODevice::WriteOnly));
    // Comparing the written count makes a short write fail at once, rather than as a puzzling
    // mismatch later.
    QCOMPARE(file.write(bytes), qint64(bytes.size()));
}

QImage TestFileUtils::decodeDataUrl(const QString &url, const QString &prefix)
{
    if (!url.startsWith(prefix))
        return QImage();
    // Strips the prefix, base64-decodes the rest, and lets QImage detect the format from the
    // bytes.
    return QImage::fromData(QByteArray::fromBase64(url.mid(prefix.size()).toLatin1()));
}

void TestFileUtils::readFileGivesAllBytes()
{
    // Contains a NUL, a newline and a 0xff byte, any of which a text-oriented read could drop or
    // alter; the explicit length 6 keeps the NUL and everything after it.
    QByteArray bytes("a\0b\nc\xff", 6);
    put("data.bin", bytes);
    QCOMPARE(readFile(path("data.bin")), bytes);
}

void TestFileUtils::readFileWarnsWithTheExactLine_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("makeFolder");
    QTest::addColumn<QString>("error");
    QTest::newRow("missing") << "missing.txt" << false << "No such file or directory";
    QTest::newRow("folder") << "folder" << true << "file to open is a directory";
}

void TestFileUtils::readFileWarnsWithTheExactLine()
{
    QFETCH(QString, name);
    QFETCH(bool, makeFolder);
    QFETCH(QString, error);
    if (makeFolder)
        QVERIFY(QDir(m_dir->path()).mkdir(name));
    // Items of the debug stream, one blank between: the path quoted, the error string as it is.
    const QString line = QStringLiteral("QByteArray Ombrel::readFile(const QString&)  Error when reading  \"%1\" :  %2")
                             .arg(path(name), error);
    // If the warning differs by even one character, the expected message never arrives and QTest
    // fails the row.
    QTest::ignoreMessage(QtWarningMsg, line.toUtf8().constData());
    const QByteArray bytes = readFile(path(name));
    // A failed read gives no bytes at all.
    QVERIFY(bytes.isEmpty());
}

void TestFileUtils::readTextFile_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text");
    QTest::newRow("utf8 line") << QByteArray("h\xc3\xb4tel.example\n") << QStringLiteral("h\u00f4tel.example\n");
    // Reading stops at the first NUL, so these 18 bytes give only the ten characters before it.
    QTest::newRow("cut at NUL") << QByteArray("OMBREL_PMS\0garbage", 18) << QStringLiteral("OMBREL_PMS");
    // A NUL in first place gives an empty text, which the body below checks is not null.
    QTest::newRow("NUL first") << QByteArray("\0x", 2) << QString("");
    QTest::newRow("empty file") << QByteArray() << QString("");
}

void TestFileUtils::readTextFile()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);
    put("text.cfg", bytes);
    // Qualified because the test slot of the same name hides the free function.
    const QString read = Ombrel::readTextFile(path("text.cfg"));
    QCOMPARE(read, text);
    // Read and empty is not "could not be read".
    QVERIFY(!read.isNull());
}

void TestFileUtils::readTextFileOfAMissingFileIsNull()
{
    // A missing file warns and gives the null text; an empty but readable file gives an empty,
    // non-null one.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Error when reading"));
    QVERIFY(Ombrel::readTextFile(path("none.cfg")).isNull());
}

void TestFileUtils::readFileBase64()
{
    put("b.bin", QByteArray("\x00\xff\x10hello", 8));
    // The explicit length 8 keeps the leading NUL byte. The call is qualified because the slot of
    // the same name hides the function.
    QCOMPARE(Ombrel::readFileBase64(path("b.bin")), QStringLiteral("AP8QaGVsbG8="));
    put("empty.bin", QByteArray());
    // An empty file and a missing file both give an empty text; only the missing one logs a
    // warning.
    QVERIFY(Ombrel::readFileBase64(path("empty.bin")).isEmpty());
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Error when reading"));
    QVERIFY(Ombrel::readFileBase64(path("none.bin")).isEmpty());
}

namespace {

// Makes at `path` what a row names: "pipe", "device" (a link to /dev/zero), "folder", "missing",
// or a regular file holding `bytes`.
void makeEntry(const QString &path, const QString &kind, const QByteArray &bytes)
{
    if (kind == "pipe") {
        // mkfifo must exit with 0, otherwise the row would silently test a missing entry instead
        // of a pipe.
        QCOMPARE(QProcess::execute(QStringLiteral("mkfifo"), {path}), 0);
    } else if (kind == "device") {
        // A symbolic link, so the path is a link whose target is a character device.
        QVERIFY(QFile::link(QStringLiteral("/dev/zero"), path));
    } else if (kind == "folder") {
        QVERIFY(QDir().mkdir(path));
    } else if (kind == "file") {
        // Uses the writeFile under test; any kind not matched above, "missing" included, leaves
        // the path absent.
        QVERIFY(writeFile(path, bytes));
    }
}

} // namespace

void TestFileUtils::readBoundedFile_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("read");
    QTest::newRow("within the bound") << "file" << QByteArray(64, 'a') << true;
    // The body passes a bound of 100, so 100 bytes are accepted and 101 are refused.
    QTest::newRow("exactly the bound") << "file" << QByteArray(100, 'a') << true;
    QTest::newRow("empty") << "file" << QByteArray() << true;
    QTest::newRow("one byte over") << "file" << QByteArray(101, 'a') << false;
    // Entries that are not regular files are refused whatever their size, with no bytes and one
    // log line.
    QTest::newRow("pipe") << "pipe" << QByteArray() << false;
    QTest::newRow("link to a device") << "device" << QByteArray() << false;
    QTest::newRow("folder") << "folder" << QByteArray() << false;
    QTest::newRow("missing") << "missing" << QByteArray() << false;
}

void TestFileUtils::readBoundedFile()
{
    QFETCH(QString, kind);
    QFETCH(QByteArray, bytes);
    QFETCH(bool, read);
    makeEntry(path("entry"), kind, bytes);
    LogCapture log;
    // Starts non-empty to show that a refusal clears the output instead of leaving the old bytes.
    QByteArray out("previous");
    QCOMPARE(Ombrel::readBoundedFile(path("entry"), 100, &out), read);
    QCOMPARE(out, read ? bytes : QByteArray());
    // Exactly one log line on refusal and none on success; a missing entry counts as a refusal
    // here.
    QCOMPARE(log.lines().size(), read ? 0 : 1);
    if (!read)
        QVERIFY(!log.lines().first().contains(path("entry"))); // the path may be private
}

void TestFileUtils::readConfigLine_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("line"); // "<null>": the null text
    // Blanks at both ends are kept; only the line break ends the text.
    QTest::newRow("one line") << "file" << QByteArray(" h\xc3\xb4tel.example \n") << QStringLiteral(" h\u00f4tel.example ");
    QTest::newRow("first line only") << "file" << QByteArray("first\nsecond\n") << "first";
    // The CR before the LF is dropped as well.
    QTest::newRow("CR LF") << "file" << QByteArray("first\r\nsecond") << "first";
    QTest::newRow("cut at NUL") << "file" << QByteArray("OMBREL_PMS\0garbage", 18) << "OMBREL_PMS";
    QTest::newRow("no line break") << "file" << QByteArray("host") << "host";
    QTest::newRow("empty file") << "file" << QByteArray() << "";
    // "host\n" is 5 bytes, so 5 fewer blanks than maxConfigFileBytes make a file of exactly that
    // size, which is still read. One blank more makes it too large, and the answer is empty rather
    // than null.
    QTest::newRow("largest read") << "file" << QByteArray("host\n") + QByteArray(int(maxConfigFileBytes) - 5, ' ') << "host";
    QTest::newRow("larger than a configuration file") << "file" << QByteArray("host\n") + QByteArray(int(maxConfigFileBytes) - 4, ' ') << "";
    // A pipe, a device link or a folder gives an empty text; only a missing file gives the null
    // text.
    QTest::newRow("pipe") << "pipe" << QByteArray() << "";
    QTest::newRow("link to a device") << "device" << QByteArray() << "";
    QTest::newRow("folder") << "folder" << QByteArray() << "";
    QTest::newRow("missing") << "missing" << QByteArray() << "<null>";
}

void TestFileUtils::readConfigLine()
{
    QFETCH(QString, kind);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, line);
    makeEntry(path("host.cfg"), kind, bytes);
    LogCapture log;
    const QString read = Ombrel::readConfigLine(path("host.cfg"));
    QCOMPARE(read.isNull(), line == "<null>");
    if (line != "<null>")
        QCOMPARE(read, line);
    // Refused: one warning, and a text that is not null, so nobody writes over what is there.
    const bool refused = kind != "file" || bytes.size() > maxConfigFileBytes;
    // A missing file is refused silently. Every other refusal logs exactly one warning.
    QCOMPARE(log.lines().size(), refused && kind != "missing" ? 1 : 0);
}

void TestFileUtils::md5CacheFollowsSizeAndTime()
{
    put("exe", "first build");
    // Kept so the old modification time can be put back after the content changes.
    const QDateTime stamp = QFileInfo(path("exe")).lastModified();
    FileMd5Cache cache;
    // The cache's first answer must equal a direct digest of the file.
    QCOMPARE(cache.md5Hex(path("exe")), Ombrel::fileMd5Hex(path("exe")));
    const QString first = cache.md5Hex(path("exe"));

    // Same size, same time: not read again (the stale digest shows it).
    put("exe", "other build");
    QFile file(path("exe"));
    QVERIFY(file.open(QIODevice::ReadWrite));
    // "first build" and "other build" are both 11 bytes long. With the old time restored, neither
    // size nor time has changed.
    QVERIFY(file.setFileTime(stamp, QFileDevice::FileModificationTime));
    file.close();
    QCOMPARE(cache.md5Hex(path("exe")), first);

    // Another time or another size: read again.
    QVERIFY(file.open(QIODevice::ReadWrite));
    // Only the time moves, five seconds on, so the cache must read the file again and match a
    // fresh digest.
    QVERIFY(file.setFileTime(stamp.addSecs(5), QFileDevice::FileModificationTime));
    file.close();
    QCOMPARE(cache.md5Hex(path("exe")), Ombrel::fileMd5Hex(path("exe")));
    // The time is set to the same moved value as before, so this time only the size differs.
    put("exe", "a longer build");
    QVERIFY(file.open(QIODevice::ReadWrite));
    QVERIFY(file.setFileTime(stamp.addSecs(5), QFileDevice::FileModificationTime));
    file.close();
    QCOMPARE(cache.md5Hex(path("exe")), Ombrel::fileMd5Hex(path("exe")));

    // Gone: no digest; back: read again.
    QVERIFY(QFile::remove(path("exe")));
    // Once the file is gone the cache gives the null text, not its last digest.
    QVERIFY(cache.md5Hex(path("exe")).isNull());
    put("exe", "first build");
    // The original content gives the original digest again, read afresh.
    QCOMPARE(cache.md5Hex(path("exe")), first);
}

void TestFileUtils::fileMd5Hex_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("digest");
    // Digests are lowercase hexadecimal; the explicit length 2 in the binary row keeps both NUL
    // bytes.
    QTest::newRow("no bytes") << QByteArray() << "d41d8cd98f00b204e9800998ecf8427e";
    QTest::newRow("abc") << QByteArray("abc") << "900150983cd24fb0d6963f7d28e17f72";
    QTest::newRow("binary") << QByteArray("\0\0", 2) << "c4103f122d27677c9db144cae1394a66";
}

void TestFileUtils::fileMd5Hex()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, digest);
    put("f", bytes);
    // Qualified because the slot of the same name hides the function.
    QCOMPARE(Ombrel::fileMd5Hex(path("f")), digest);
}

void TestFileUtils::fileMd5HexOfAMissingFileIsNull()
{
    // No warning either: a missing file is an ordinary answer, not a read failure.
    const QString digest = Ombrel::fileMd5Hex(path("absent.exe"));
    QVERIFY(digest.isNull());
}

void TestFileUtils::fileMd5HexOfAnUnreadableFileIsNull()
{
    // Tests run as root, so a folder stands for a path that exists but cannot be read.
    QVERIFY(QDir(m_dir->path()).mkdir("unreadable"));
    // Unlike a missing path, an existing one that cannot be read logs a warning before the null
    // result.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Error when reading"));
    QVERIFY(Ombrel::fileMd5Hex(path("unreadable")).isNull());
}

void TestFileUtils::writeFileCreatesFoldersAndTruncates()
{
    const QString target = path("a/b/c/out.bin");
    // None of the three folders exist yet; writeFile must create them all.
    QVERIFY(writeFile(target, QByteArray("a long first content")));
    QCOMPARE(readFile(target), QByteArray("a long first content"));
    // A shorter second write must truncate, or the tail of the first content would remain.
    QVERIFY(writeFile(target, QByteArray("short")));
    QCOMPARE(readFile(target), QByteArray("short"));
    QVERIFY(writeFile(target, QByteArray()));
    // Writing no bytes leaves an existing, empty file.
    QCOMPARE(QFileInfo(target).size(), qint64(0));
}

void TestFileUtils::writeFileReportsFailures_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<QByteArray>("data");
    // /dev/full opens fine and refuses every byte: only the write and flush checks can see it.
    QTest::newRow("device full, small") << "/dev/full" << QByteArray("x");
    // 1 << 20 is 1048576 bytes; both the tiny payload and the large one must be reported as
    // failed.
    QTest::newRow("device full, large") << "/dev/full" << QByteArray(1 << 20, 'y');
    // Targets that start with '@' are turned into paths inside the temporary folder by the test
    // body.
    QTest::newRow("folder in the way") << "@folder" << QByteArray("x");
    QTest::newRow("file in the way of a folder") << "@file/inside.txt" << QByteArray("x");
}

void TestFileUtils::writeFileReportsFailures()
{
    QFETCH(QString, target);
    QFETCH(QByteArray, data);
    if (target == "@folder") {
        QVERIFY(QDir(m_dir->path()).mkdir("folder"));
        target = path("folder");
    } else if (target.startsWith("@file")) {
        put("file", "content");
        target = path(target.mid(1));
    }
    QVERIFY(!writeFile(target, data));
    if (target == "/dev/full")
        QVERIFY(QFileInfo(target).isFile() == false); // still the device, never replaced by a file
}

void TestFileUtils::writeTextAndBase64Variants()
{
    // Text is stored as UTF-8, so each accented letter becomes two bytes.
    QVERIFY(writeTextFile(path("t/host.cfg"), QStringLiteral("serveur-\u00e9t\u00e9.example")));
    QCOMPARE(readFile(path("t/host.cfg")), QByteArray("serveur-\xc3\xa9t\xc3\xa9.example"));
    // Decodes the same base64 text that readFileBase64 produced above, giving back the same eight
    // bytes.
    QVERIFY(writeFileFromBase64(path("t/b.bin"), QStringLiteral("AP8QaGVsbG8=")));
    QCOMPARE(readFile(path("t/b.bin")), QByteArray("\x00\xff\x10hello", 8));
    // A full device makes the text variant report failure too.
    QVERIFY(!writeTextFile("/dev/full", QStringLiteral("x")));
}

void TestFileUtils::imageToDataUrlPrefixes_data()
{
    QTest::addColumn<bool>("alpha");
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QString>("prefix");
    // The prefix follows the picture's content: transparent pictures become PNG, while opaque ones
    // become JPEG even when stored as PNG.
    QTest::newRow("png with transparency") << true << "logo.png" << "data:image/png;base64,";
    QTest::newRow("jpeg photo") << false << "photo.jpg" << "data:image/jpeg;base64,";
    QTest::newRow("opaque png") << false << "opaque.png" << "data:image/jpeg;base64,";
    // The content decides, not the name.
    QTest::newRow("png content, jpg name") << true << "misnamed.jpg" << "data:image/png;base64,";
}

void TestFileUtils::imageToDataUrlPrefixes()
{
    QFETCH(bool, alpha);
    QFETCH(QString, fileName);
    QFETCH(QString, prefix);
    // The alpha fill is half transparent, so the picture really needs its alpha channel.
    QImage image(64, 32, alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    image.fill(alpha ? QColor(200, 10, 10, 100) : QColor(10, 200, 10));
    // Alpha rows are saved as PNG whatever their name, so the misnamed .jpg file holds PNG bytes.
    const bool png = alpha || fileName.endsWith(".png");
    QVERIFY(image.save(path(fileName), png ? "PNG" : "JPEG"));
    const QString url = imageToDataUrl(path(fileName), QSize(64, 64));
    // On failure the message shows the first 40 characters of the URL.
    QVERIFY2(url.startsWith(prefix), qPrintable(url.left(40)));
    const QImage decoded = decodeDataUrl(url, prefix);
    QVERIFY(!decoded.isNull());
    // JPEG cannot carry alpha, so the decoded picture must have alpha exactly when the source did.
    QCOMPARE(decoded.hasAlphaChannel(), alpha);
}

void TestFileUtils::imageToDataUrlScales_data()
{
    QTest::addColumn<QSize>("source");
    QTest::addColumn<QSize>("maximum");
    QTest::addColumn<QSize>("expected");
    // Pictures are scaled to fit the box with their aspect ratio kept: 200x100 into 50x50 gives
    // 50x25, and 100x400 into 80x80 gives 20x80.
    QTest::newRow("shrunk, wide") << QSize(200, 100) << QSize(50, 50) << QSize(50, 25);
    QTest::newRow("shrunk, tall") << QSize(100, 400) << QSize(80, 80) << QSize(20, 80);
    // Smaller pictures are enlarged as well: 10x20 into 40x40 doubles to 20x40.
    QTest::newRow("enlarged") << QSize(10, 20) << QSize(40, 40) << QSize(20, 40);
    QTest::newRow("same") << QSize(30, 30) << QSize(30, 30) << QSize(30, 30);
}

void TestFileUtils::imageToDataUrlScales()
{
    QFETCH(QSize, source);
    QFETCH(QSize, maximum);
    QFETCH(QSize, expected);
    QImage image(source, QImage::Format_ARGB32);
    // A transparent fill keeps the output PNG, so the fixed prefix used for decoding matches.
    image.fill(Qt::transparent);
    QVERIFY(image.save(path("s.png")));
    const QImage decoded = decodeDataUrl(imageToDataUrl(path("s.png"), maximum), "data:image/png;base64,");
    QCOMPARE(decoded.size(), expected);
}

void TestFileUtils::imageToDataUrlOfNoImageIsNull()
{
    put("not-an-image.png", "plain text");
    // Content that is not a picture and a missing file both give the null text.
    QVERIFY(imageToDataUrl(path("not-an-image.png"), QSize(10, 10)).isNull());
    QVERIFY(imageToDataUrl(path("missing.png"), QSize(10, 10)).isNull());
    // A pipe is never opened: it would block the caller for good.
    QCOMPARE(QProcess::execute(QStringLiteral("mkfifo"), {path("pipe.png")}), 0);
    QVERIFY(imageToDataUrl(path("pipe.png"), QSize(10, 10)).isNull());
    // Nothing fits in an empty box: nothing is encoded.
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(Qt::red);
    QVERIFY(image.save(path("red.png")));
    QVERIFY(imageToDataUrl(path("red.png"), QSize(0, 0)).isNull());
}

// What it writes keeps no orientation: a phone's photo is turned upright as its orientation says,
// the stored top left quarter (red) where the orientation puts it.
void TestFileUtils::imageToDataUrlTurnsPhotosUpright_data()
{
    QTest::addColumn<int>("orientation");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QPoint>("red"); // the centre of the quarter drawn red, in eighths of the sides
    // Orientations 1 to 4 keep the landscape shape: a 160x80 picture in a 100 box becomes 100x50.
    // Orientations 5 to 8 swap the sides, giving 50x100.
    QTest::newRow("1") << 1 << QSize(100, 50) << QPoint(2, 2);
    QTest::newRow("2 mirrored") << 2 << QSize(100, 50) << QPoint(6, 2);
    QTest::newRow("3 upside down") << 3 << QSize(100, 50) << QPoint(6, 6);
    QTest::newRow("4 flipped") << 4 << QSize(100, 50) << QPoint(2, 6);
    QTest::newRow("5 transposed") << 5 << QSize(50, 100) << QPoint(2, 2);
    QTest::newRow("6 turned right") << 6 << QSize(50, 100) << QPoint(6, 2);
    QTest::newRow("7 transversed") << 7 << QSize(50, 100) << QPoint(6, 6);
    QTest::newRow("8 turned left") << 8 << QSize(50, 100) << QPoint(2, 6);
}

void TestFileUtils::imageToDataUrlTurnsPhotosUpright()
{
    QFETCH(int, orientation);
    QFETCH(QSize, size);
    QFETCH(QPoint, red);
    using namespace CraftedPictures;
    put("photo.jpg", withOrientation(jpeg(quarteredPicture(QSize(160, 80))), orientation));
    const QImage decoded = decodeDataUrl(imageToDataUrl(path("photo.jpg"), QSize(100, 100)), "data:image/jpeg;base64,");
    QCOMPARE(decoded.size(), size);
    for (const QPoint &eighths : {QPoint(2, 2), QPoint(6, 2), QPoint(6, 6), QPoint(2, 6)}) {
        // Samples the centre of each quarter at 2/8 and 6/8 of each side; for 100x50 the point
        // (2,2) is pixel (25,12). Only the expected quarter may read as red, and the thresholds
        // are loose because JPEG shifts colours.
        const QColor colour = decoded.pixelColor(eighths.x() * size.width() / 8, eighths.y() * size.height() / 8);
        QCOMPARE(colour.red() > 150 && colour.blue() < 100, eighths == red);
    }
}

// The picture is read into the box as the upload helper reads into its own (reduced by its reader
// where it is twice the box): what the picture rule counts for that read decides whether it is read.
void TestFileUtils::addCraftedPictureRows(CraftedPictures::Formats formats)
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("read");
    // Rows of the other half of the formats are skipped, so each half runs under its own test
    // function.
    for (const CraftedPictures::Row &row : CraftedPictures::rows()) {
        if (CraftedPictures::isOf(row, formats))
            QTest::newRow(row.name) << row.bytes << !row.prepared.isEmpty();
    }
}

void TestFileUtils::imageToDataUrlRefusesCostlyJpegs_data()
{
    addCraftedPictureRows(CraftedPictures::Formats::Jpeg);
}

// Both halves share one body; only the rows differ.
void TestFileUtils::imageToDataUrlRefusesCostlyJpegs()
{
    checkCostlyPictureRead();
}

void TestFileUtils::imageToDataUrlRefusesCostlyPicturesOfOtherFormats_data()
{
    addCraftedPictureRows(CraftedPictures::Formats::Others);
}

void TestFileUtils::imageToDataUrlRefusesCostlyPicturesOfOtherFormats()
{
    checkCostlyPictureRead();
}

void TestFileUtils::checkCostlyPictureRead()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, read);
    put("picture.jpg", bytes);
    LogCapture log;
    QString url;
    // The time this thread works: the machine is shared.
    const qint64 ms = BenchTiming::threadElapsedMs([&] { url = imageToDataUrl(path("picture.jpg"), QSize(100, 100)); });
    // A readable row must give a URL, a refused row the null text.
    QCOMPARE(!url.isNull(), read);
    if (read)
        return;
    // A refusal must cost this thread under a second, multiplied by InstrumentedTiming::slowdown.
    QVERIFY2(ms < 1000 * InstrumentedTiming::slowdown, qPrintable(QString::number(ms)));
    // A thin picture passes the rule and comes to nothing in the box.
    QVERIFY(log.count(">>> [FILE] Picture not read, picture refused, ") <= 1);
}

QTEST_GUILESS_MAIN(TestFileUtils)
#include "tst_fileutils.moc"
