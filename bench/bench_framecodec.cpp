// Encoding and decoding of a frame whose payload is about 1 MB of JSON, with attachments, against
// a floor measured in the same run on the same data: the compact QJsonDocument serialisation and
// parse of the payload plus qCompress and qUncompress of the encoded body. Logging is off (the
// codec writes no line on a good frame; the socket's lines are its own cost). Each figure is the
// best of several rounds; the ratio to the floor is printed.

#include "benchtiming.h"
#include "client/framecodec.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRandomGenerator>

#include <cstdio>
#include <functional>

using namespace Ombrel;

namespace {

QJsonObject makePayload()
{
    QJsonArray rows;
    QRandomGenerator random(42);
    int bytes = 0;
    for (int i = 0; bytes < 1024 * 1024; ++i) {
        QJsonObject row;
        row.insert(QStringLiteral("parentinfo_guid"), QStringLiteral("00000000-0000-4000-8000-%1").arg(i, 12, 10, QLatin1Char('0')));
        row.insert(QStringLiteral("parentinfo_firstname"), QStringLiteral("Prénom %1").arg(random.bounded(100000)));
        row.insert(QStringLiteral("parentinfo_lastname"), QStringLiteral("Nom %1").arg(random.bounded(100000)));
        row.insert(QStringLiteral("parentinfo_city"), QStringLiteral("Ville"));
        row.insert(QStringLiteral("parentinfo_balance"), random.bounded(100000) / 100.0);
        row.insert(QStringLiteral("parentinfo_disabled"), (i % 7) == 0);
        rows.append(row);
        bytes += 200;
    }
    return QJsonObject{{QStringLiteral("parent_infos"), rows}};
}

QByteArray randomBytes(int size)
{
    QByteArray bytes(size, Qt::Uninitialized);
    QRandomGenerator random(7);
    for (char &c : bytes)
        c = char(random.bounded(256));
    return bytes;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int rounds = 15;

    const QJsonObject payload = makePayload();
    Frame frame = Frame::reply(CommandType::LIST_PARENTINFOS).setPayload(payload);
    frame.addAttachment(AttachementType::PNG, randomBytes(200 * 1024));
    frame.addAttachment(AttachementType::PDF, QByteArray(100 * 1024, 'p'));
    const QByteArray body = FrameCodec::encodeBody(frame);
    const QByteArray message = FrameCodec::encodeMessage(frame);
    const QByteArray compressedBody = qCompress(body);
    const QByteArray payloadText = QJsonDocument(payload).toJson(QJsonDocument::Compact);

    Frame check;
    if (!FrameCodec::decodeMessage(message, &check) || check != frame) {
        std::fprintf(stderr, "round trip failed\n");
        return 1;
    }

    volatile qint64 sink = 0;
    const qint64 encodeNs = BenchTiming::bestWallNs(rounds, [&]() { sink += FrameCodec::encodeMessage(frame).size(); });
    const qint64 decodeNs = BenchTiming::bestWallNs(rounds, [&]() {
        Frame decoded;
        FrameCodec::decodeMessage(message, &decoded);
        sink += decoded.attachments().size();
    });
    const qint64 floorEncodeNs = BenchTiming::bestWallNs(rounds, [&]() {
        sink += QJsonDocument(payload).toJson(QJsonDocument::Compact).size();
        sink += qCompress(body).size();
    });
    const qint64 floorDecodeNs = BenchTiming::bestWallNs(rounds, [&]() {
        sink += QJsonDocument::fromJson(payloadText).object().size();
        sink += qUncompress(compressedBody).size();
    });

    std::printf("payload %d bytes of JSON, body %d bytes, message %d bytes\n", payloadText.size(), body.size(), message.size());
    std::printf("encode  %8.2f ms   floor %8.2f ms   ratio %.3f\n", encodeNs / 1e6, floorEncodeNs / 1e6, double(encodeNs) / floorEncodeNs);
    std::printf("decode  %8.2f ms   floor %8.2f ms   ratio %.3f\n", decodeNs / 1e6, floorDecodeNs / 1e6, double(decodeNs) / floorDecodeNs);
    std::printf("total   %8.2f ms   floor %8.2f ms   ratio %.3f\n", (encodeNs + decodeNs) / 1e6,
                (floorEncodeNs + floorDecodeNs) / 1e6, double(encodeNs + decodeNs) / (floorEncodeNs + floorDecodeNs));
    return 0;
}
