#include "core/deflatewalk.h"

#include "bench/benchtiming.h"
#include "support/craftedpictures.h"
#include "support/instrumentedtiming.h"

#include <QtTest>

#include <random>
#include <utility>
#include <vector>

#include <zlib.h>

using namespace Ombrel;

namespace {

struct Inflated
{
    int result = Z_OK;
    qint64 output = 0;
};

// Qt's PNG reader has libpng inflate with the largest window (its PNG_MAXIMUM_INFLATE_WINDOW option),
// whatever window the stream's header names: a distance reaches as far back as what was inflated, up
// to 32 KiB. Left to itself libpng takes the header's window, and stops where a distance reaches past
// it before the bytes it inflated in the same call.
constexpr int readerWindowBits = 15;

// What zlib itself makes of the stream, as Qt's PNG reader has it read one: its last answer and
// what it wrote.
Inflated inflatedByZlib(const QByteArray &stream)
{
    z_stream z = {};
    inflateInit2(&z, readerWindowBits);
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

// What zlib makes of the stream with the window its header names (windowBits 0), a byte a call: it
// stops at the first distance past that window or past what it inflated.
Inflated inflatedInTheNamedWindow(const QByteArray &stream)
{
    z_stream z = {};
    inflateInit2(&z, 0);
    z.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(stream.constData()));
    z.avail_in = uInt(stream.size());
    Inflated inflated;
    char byte = 0;
    do {
        z.next_out = reinterpret_cast<Bytef *>(&byte);
        z.avail_out = 1;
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

// A zlib stream whose header names a window of 2^(8 + cinfo) bytes (any of 0 to 15; past 7, none
// zlib reads), of one fixed block: the literals `before`, then each match (distance, length) in
// turn, then the literals `after`; its check value that of what it gives, as far as it gives.
QByteArray fixedBlockStream(int cinfo, const QByteArray &before, const std::vector<std::pair<int, int>> &matches, const QByteArray &after = QByteArray())
{
    static const int lengthBase[29] = {3, 4, 5, 6, 7, 8, 9, 10, 11, 13, 15, 17, 19, 23, 27, 31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
    static const int lengthExtra[29] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
    static const int distanceBase[30] = {1,    2,    3,    4,    5,    7,    9,    13,   17,   25,   33,   49,    65,    97,    129,
                                         193,  257,  385,  513,  769,  1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
    static const int distanceExtra[30] = {0, 0, 0, 0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};
    CraftedPictures::DeflateBits bits;
    const int method = (cinfo << 4) | 8;
    bits.put(quint32(method), 8);
    bits.put(quint32(31 - method * 256 % 31), 8); // the flags: the pair a multiple of 31
    bits.put(1, 1); // the last block
    bits.put(1, 2); // fixed codes
    QByteArray output;
    const auto putSymbol = [&bits](int symbol) {
        if (symbol < 144)
            bits.putCode(quint32(0x30 + symbol), 8);
        else if (symbol < 256)
            bits.putCode(quint32(0x190 + symbol - 144), 9);
        else if (symbol < 280)
            bits.putCode(quint32(symbol - 256), 7);
        else
            bits.putCode(quint32(0xc0 + symbol - 280), 8);
    };
    const auto putLiterals = [&](const QByteArray &literals) {
        for (const char c : literals)
            putSymbol(uchar(c));
        output += literals;
    };
    putLiterals(before);
    for (const auto &[distance, length] : matches) {
        int lengthCode = 28;
        while (lengthBase[lengthCode] > length)
            --lengthCode;
        putSymbol(257 + lengthCode);
        bits.put(quint32(length - lengthBase[lengthCode]), lengthExtra[lengthCode]);
        int distanceCode = 29;
        while (distanceBase[distanceCode] > distance)
            --distanceCode;
        bits.putCode(quint32(distanceCode), 5);
        bits.put(quint32(distance - distanceBase[distanceCode]), distanceExtra[distanceCode]);
        for (int i = 0; i < length && distance <= output.size(); ++i)
            output += output.at(output.size() - distance);
    }
    putLiterals(after);
    putSymbol(256);
    QByteArray check(4, '\0');
    qToBigEndian<quint32>(quint32(adler32(adler32(0, nullptr, 0), reinterpret_cast<const Bytef *>(output.constData()), uInt(output.size()))),
                          check.data());
    return bits.take() + check;
}

// Literals for a stream: noise, or a few values that repeat.
QByteArray literalsOf(int count, std::mt19937 &random)
{
    QByteArray literals(count, Qt::Uninitialized);
    const int values = random() % 3 == 0 ? 4 : 256;
    for (char &c : literals)
        c = char(random() % quint32(values));
    return literals;
}

// A stream naming any window (CINFO 0 to 15), whose matches reach around the edge of a window of
// 256 bytes to 32 KiB, after about as many bytes as they reach back.
QByteArray windowEdgeStream(std::mt19937 &random)
{
    const int cinfo = int(random() % 16);
    const int edge = 256 << (random() % 8);
    const int distance = qBound(1, edge + int(random() % 5) - 2, 32768);
    const QByteArray before = literalsOf(qMax(0, distance + int(random() % 5) - 2), random);
    std::vector<std::pair<int, int>> matches{{distance, 3 + int(random() % 256)}};
    if (random() % 2)
        matches.push_back({qBound(1, edge + int(random() % 5) - 2, 32768), 3 + int(random() % 256)});
    return fixedBlockStream(cinfo, before, matches, literalsOf(int(random() % 40), random));
}

} // namespace

class TestDeflateWalk : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void agreesWithZlib_data();
    void agreesWithZlib();
    void windowsAsQtsLibpngReadsThem_data();
    void windowsAsQtsLibpngReadsThem();
    void piecesMakeOneStream();
    void limits_data();
    void limits();
};

// The walk must stop where zlib stops and never where zlib goes on: streams of every encoder
// setting, then the same streams with bits flipped and cut, compared with zlib's own answer.
void TestDeflateWalk::agreesWithZlib_data()
{
    QTest::addColumn<int>("seed");
    QTest::addColumn<bool>("windows");
    for (int seed = 1; seed <= 8; ++seed)
        QTest::newRow(qPrintable(QStringLiteral("seed %1").arg(seed))) << seed << false;
    // Headers naming every window, valid or not, and distances around the edge of each window.
    for (int seed = 1; seed <= 4; ++seed)
        QTest::newRow(qPrintable(QStringLiteral("seed %1, every window").arg(seed))) << seed << true;
}

void TestDeflateWalk::agreesWithZlib()
{
    QFETCH(int, seed);
    QFETCH(bool, windows);
    std::mt19937 random{quint32(seed)};
    static const int flushes[] = {Z_NO_FLUSH, Z_SYNC_FLUSH, Z_PARTIAL_FLUSH, Z_FULL_FLUSH, Z_BLOCK};
    for (int stream = 0; stream < 150; ++stream) {
        const QByteArray clean = windows ? windowEdgeStream(random)
                                         : deflatedRows(1 + int(random() % 900), 1 + int(random() % 40), int(random() % 4), int(random() % 10),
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

// Each window a header may name, with distances just within it, at its edge and just past it, after
// a byte fewer than they reach back, as many and one more: the walk goes on as far as what was
// inflated, as Qt's libpng does, where zlib reading within the named window stops at its edge; and
// a header naming a window past 32 KiB ends the stream at once.
void TestDeflateWalk::windowsAsQtsLibpngReadsThem_data()
{
    QTest::addColumn<int>("cinfo");
    for (int cinfo = 0; cinfo <= 15; ++cinfo)
        QTest::newRow(qPrintable(QStringLiteral("a window of 2^%1 bytes named").arg(8 + cinfo))) << cinfo;
}

void TestDeflateWalk::windowsAsQtsLibpngReadsThem()
{
    QFETCH(int, cinfo);
    const int window = 1 << (8 + cinfo);
    std::mt19937 random{quint32(cinfo)};
    // Deflate reaches 32 KiB back at most: past it, the header alone is refused.
    for (const int distance : {qMin(window - 1, 32767), qMin(window, 32768), qMin(window + 1, 32768)}) {
        for (int before : {distance - 1, distance, distance + 1}) {
            const QByteArray stream = fixedBlockStream(cinfo, literalsOf(before, random), {{distance, 258}});
            const QByteArray where = QStringLiteral("distance %1 after %2 bytes").arg(distance).arg(before).toUtf8();
            const DeflateWalk::Result walk = walked(stream);
            const Inflated reader = inflatedByZlib(stream);
            if (cinfo > 7) {
                QVERIFY2(walk.end == DeflateWalk::End::Broken && walk.output == 0, where.constData());
                QVERIFY2(reader.result == Z_DATA_ERROR && reader.output == 0, where.constData());
                continue;
            }
            const bool reached = distance <= before;
            QVERIFY2(walk.end == (reached ? DeflateWalk::End::Ended : DeflateWalk::End::Broken), where.constData());
            QVERIFY2(walk.output == (reached ? before + 258 : before), where.constData());
            QVERIFY2(reader.result == (reached ? Z_STREAM_END : Z_DATA_ERROR), where.constData());
            QCOMPARE(reader.output, walk.output);
            // The stream does reach past the window it names: zlib held to it stops there.
            const Inflated named = inflatedInTheNamedWindow(stream);
            QVERIFY2((named.result == Z_DATA_ERROR) == (distance > qMin(window, before)), where.constData());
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
    const qint64 ms = BenchTiming::threadElapsedMs([&] { walk = walked(stream, limits); });
    QCOMPARE(int(walk.end), end);
    if (dynamicBlocks >= 0)
        QCOMPARE(walk.dynamicBlocks, dynamicBlocks);
    QVERIFY2(ms < 1000 * InstrumentedTiming::slowdown, qPrintable(QString::number(ms)));
}

QTEST_APPLESS_MAIN(TestDeflateWalk)
#include "tst_deflatewalk.moc"
