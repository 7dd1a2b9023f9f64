#include "core/deflatewalk.h"

#include "bench/benchtiming.h"
#include "support/craftedpictures.h"
#include "support/instrumentedtiming.h"

#include <QtTest>

#include <random>

#include <zlib.h>

using namespace Ombrel;

namespace {

struct Inflated
{
    int result = Z_OK;
    qint64 output = 0;
};

// What zlib itself makes of the stream: its last answer and what it wrote.
Inflated inflatedByZlib(const QByteArray &stream)
{
    z_stream z = {};
    inflateInit(&z);
    QByteArray scratch(64 * 1024, Qt::Uninitialized);
    z.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(stream.constData()));
    z.avail_in = uInt(stream.size());
    Inflated inflated;
    do {
        z.next_out = reinterpret_cast<Bytef *>(scratch.data());
        z.avail_out = uInt(scratch.size());
        inflated.result = inflate(&z, Z_NO_FLUSH);
    } while (inflated.result == Z_OK);
    inflated.output = qint64(z.total_out);
    inflateEnd(&z);
    return inflated;
}

DeflateWalk::Result walked(const QByteArray &stream, const DeflateWalk::Limits &limits = {})
{
    return DeflateWalk::walk(reinterpret_cast<const uchar *>(stream.constData()), stream.size(), limits);
}

// Rows of a picture as an encoder deflates them, flushing after each row as asked.
QByteArray deflatedRows(int rowBytes, int rows, int kind, int level, int strategy, int memLevel, int flush, std::mt19937 &random)
{
    z_stream z = {};
    deflateInit2(&z, level, Z_DEFLATED, 15, memLevel, strategy);
    QByteArray out(int(deflateBound(&z, uLong(rowBytes) * rows) + 64 * rows + 64), Qt::Uninitialized);
    z.next_out = reinterpret_cast<Bytef *>(out.data());
    z.avail_out = uInt(out.size());
    QByteArray row(rowBytes, Qt::Uninitialized);
    for (int y = 0; y < rows; ++y) {
        for (int x = 0; x < rowBytes; ++x) {
            switch (kind) {
            case 0: row[x] = char(128); break;
            case 1: row[x] = char(x * 3 + y); break;
            case 2: row[x] = char(random()); break;
            default: row[x] = char((random() % 4) * 60); break;
            }
        }
        z.next_in = reinterpret_cast<Bytef *>(row.data());
        z.avail_in = uInt(rowBytes);
        deflate(&z, y == rows - 1 ? Z_FINISH : flush);
    }
    out.resize(out.size() - int(z.avail_out));
    deflateEnd(&z);
    return out;
}

} // namespace

class TestDeflateWalk : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void agreesWithZlib_data();
    void agreesWithZlib();
    void piecesMakeOneStream();
    void limits_data();
    void limits();
};

// The walk must stop where zlib stops and never where zlib goes on: streams of every encoder
// setting, then the same streams with bits flipped and cut, compared with zlib's own answer.
void TestDeflateWalk::agreesWithZlib_data()
{
    QTest::addColumn<int>("seed");
    for (int seed = 1; seed <= 8; ++seed)
        QTest::newRow(qPrintable(QStringLiteral("seed %1").arg(seed))) << seed;
}

void TestDeflateWalk::agreesWithZlib()
{
    QFETCH(int, seed);
    std::mt19937 random{quint32(seed)};
    static const int flushes[] = {Z_NO_FLUSH, Z_SYNC_FLUSH, Z_PARTIAL_FLUSH, Z_FULL_FLUSH, Z_BLOCK};
    for (int stream = 0; stream < 150; ++stream) {
        const QByteArray clean = deflatedRows(1 + int(random() % 900), 1 + int(random() % 40), int(random() % 4), int(random() % 10),
                                              int(random() % 5), 1 + int(random() % 9), flushes[random() % 5], random);
        for (int variant = 0; variant < 8; ++variant) {
            QByteArray bytes = clean;
            if (variant > 0) {
                for (int flip = 1 + int(random() % 3); flip > 0; --flip) {
                    char &byte = bytes.data()[random() % quint32(bytes.size())];
                    byte = char(byte ^ (1 << (random() % 8)));
                }
                if (random() % 4 == 0)
                    bytes.truncate(int(random() % quint32(bytes.size())));
            }
            const Inflated zlib = inflatedByZlib(bytes);
            const DeflateWalk::Result walk = walked(bytes);
            const QByteArray where = QStringLiteral("stream %1, variant %2: zlib %3 after %4 bytes, walk %5 after %6")
                                         .arg(stream)
                                         .arg(variant)
                                         .arg(zlib.result)
                                         .arg(zlib.output)
                                         .arg(int(walk.end))
                                         .arg(walk.output)
                                         .toUtf8();
            QVERIFY2(walk.output == zlib.output, where.constData());
            switch (zlib.result) {
            case Z_STREAM_END:
                QVERIFY2(walk.end == DeflateWalk::End::Ended, where.constData());
                break;
            case Z_BUF_ERROR:
                QVERIFY2(walk.end == DeflateWalk::End::Unfinished, where.constData());
                break;
            default:
                // The walk cannot check the Adler-32 value: a wrong one ends the stream for it.
                QVERIFY2(walk.end == DeflateWalk::End::Broken || walk.end == DeflateWalk::End::Ended, where.constData());
                break;
            }
        }
    }
}

void TestDeflateWalk::piecesMakeOneStream()
{
    std::mt19937 random(7);
    const QByteArray stream = deflatedRows(300, 50, 3, 6, Z_DEFAULT_STRATEGY, 8, Z_SYNC_FLUSH, random);
    const DeflateWalk::Result whole = walked(stream);
    QCOMPARE(whole.end, DeflateWalk::End::Ended);
    QCOMPARE(whole.output, qint64(300 * 50));
    // Cut anywhere, empty pieces included: a bit buffer refilled across pieces.
    for (int piece : {1, 2, 3, 7, 8, 9, 1000}) {
        int at = 0;
        int calls = 0;
        const DeflateWalk::Pieces pieces = [&](const uchar *&begin, const uchar *&end) {
            if (at >= stream.size())
                return false;
            const int size = ++calls % 5 == 0 ? 0 : qMin(piece, stream.size() - at);
            begin = reinterpret_cast<const uchar *>(stream.constData()) + at;
            end = begin + size;
            at += size;
            return true;
        };
        const DeflateWalk::Result cut = DeflateWalk::walk(pieces, {});
        QCOMPARE(cut.end, whole.end);
        QCOMPARE(cut.output, whole.output);
        QCOMPARE(cut.dynamicBlocks, whole.dynamicBlocks);
        QCOMPARE(cut.storedBlocks, whole.storedBlocks);
    }
}

void TestDeflateWalk::limits_data()
{
    QTest::addColumn<QByteArray>("stream");
    QTest::addColumn<qint64>("maxOutput");
    QTest::addColumn<bool>("encoderBlocks");
    QTest::addColumn<int>("end");
    QTest::addColumn<qint64>("dynamicBlocks");
    std::mt19937 random(3);
    const QByteArray rows = deflatedRows(2000, 200, 1, 6, Z_DEFAULT_STRATEGY, 8, Z_NO_FLUSH, random);
    const QByteArray flushed = deflatedRows(3000, 100, 0, 6, Z_DEFAULT_STRATEGY, 8, Z_SYNC_FLUSH, random);
    const QByteArray emptyBlocks = CraftedPictures::zlibOfEmptyBlocks(100000);
    QTest::newRow("an encoder's rows, within their size") << rows << qint64(400000) << true << int(DeflateWalk::End::Ended) << qint64(-1);
    QTest::newRow("an encoder's rows, one byte over") << rows << qint64(399999) << true << int(DeflateWalk::End::OverOutput) << qint64(-1);
    // Flushed a row at a time, each row its own dynamic block: a row of 3,000 bytes earns it.
    QTest::newRow("rows flushed one by one, as blocks go") << flushed << qint64(-1) << false << int(DeflateWalk::End::Ended) << qint64(100);
    QTest::newRow("100,000 empty dynamic blocks (1.1 MB)") << emptyBlocks << qint64(-1) << false << int(DeflateWalk::End::Ended)
                                                            << qint64(100000);
    QTest::newRow("100,000 empty dynamic blocks, as an encoder writes")
        << emptyBlocks << qint64(-1) << true << int(DeflateWalk::End::OverBlocks) << DeflateWalk::freeDynamicBlocks + 1;
}

void TestDeflateWalk::limits()
{
    QFETCH(QByteArray, stream);
    QFETCH(qint64, maxOutput);
    QFETCH(bool, encoderBlocks);
    QFETCH(int, end);
    QFETCH(qint64, dynamicBlocks);
    DeflateWalk::Limits limits;
    limits.maxOutput = maxOutput;
    if (encoderBlocks)
        limits.dynamicBlocksWithin = DeflateWalk::encoderBlocksWithin;
    DeflateWalk::Result walk;
    // The time this thread walks: the machine is shared.
    const qint64 ms = BenchTiming::threadElapsedNs([&] { walk = walked(stream, limits); }) / 1000000;
    QCOMPARE(int(walk.end), end);
    if (dynamicBlocks >= 0)
        QCOMPARE(walk.dynamicBlocks, dynamicBlocks);
    QVERIFY2(ms < 1000 * InstrumentedTiming::slowdown, qPrintable(QString::number(ms)));
}

QTEST_APPLESS_MAIN(TestDeflateWalk)
#include "tst_deflatewalk.moc"
