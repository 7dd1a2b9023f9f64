/*
 * Turns a frame into one wire message and back. Encoding serializes the header and checks the
 * summed body size against the ceiling before any buffer exists. It then writes each part into a
 * buffer of exactly that size, compresses it with qCompress and scrambles it. Decoding
 * unscrambles, refuses an oversized body from its size prefix and uncompresses within the ceiling.
 * It then walks the parts, checking count, type and length before copying bytes, and builds the
 * frame from the checked header.
 */
#include "client/framecodec.h"

#include "core/compression.h"
#include "core/enums.h"
#include "core/json.h"
#include "core/scrambler.h"

#include <QDebug>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtEndian>

#include <cstring>

namespace Ombrel {
namespace FrameCodec {

namespace {

// Example: a 40-byte header and one 1000-byte attachment make a body of 5 + 40 + 5 + 1000 = 1050
// bytes.
constexpr int partHeadSize = 5; // type byte and 32-bit length

// Writes through a pointer reference and moves it past the part. There is no bounds check, so the
// buffer must be sized by bodySize from the same parts.
void appendPart(char *&out, int type, const QByteArray &data)
{
    *out++ = char(quint8(type));
    qToBigEndian<qint32>(qint32(data.size()), out);
    out += 4;
    if (!data.isEmpty()) {
        std::memcpy(out, data.constData(), size_t(data.size()));
        out += data.size();
    }
}

// The body's size for a header of `headerSize` bytes, summed in 64 bits: no size can wrap around.
qint64 bodySize(qint64 headerSize, const Frame &frame)
{
    qint64 total = partHeadSize + headerSize;
    for (const Frame::Attachment &attachment : frame.attachments())
        total += partHeadSize + attachment.data.size();
    return total;
}

bool withinCeiling(qint64 total, qint64 maxBodyBytes)
{
    if (total <= maxBodyBytes)
        return true;
    qWarning() << ">>> [ERROR] frame not sent, body of" << total << "bytes over" << maxBodyBytes;
    return false;
}

} // namespace

qint64 maxMessageBytes(qint64 maxBodyBytes)
{
    return compressedSizeBound(maxBodyBytes);
}

// Insertion order does not matter: QJsonObject keeps its keys sorted, so the text lists command,
// error_code, metadata, payload, type in that order.
QByteArray headerBytes(const Frame &frame)
{
    QJsonObject header;
    header.insert(ProtocolKeys::command, enumKeyName<CommandType>(frame.command()));
    if (frame.errorCode() != ErrorCode::NONE)
        header.insert(ProtocolKeys::errorCode, enumKeyName<ErrorCode>(frame.errorCode()));
    if (!frame.metadata().isUndefined())
        header.insert(ProtocolKeys::metadata, frame.metadata());
    if (!frame.payload().isUndefined())
        header.insert(ProtocolKeys::payload, frame.payload());
    header.insert(ProtocolKeys::type, enumKeyName<FrameType>(frame.type()));
    return QJsonDocument(header).toJson(QJsonDocument::Compact);
}

QByteArray encodeBody(const Frame &frame, qint64 maxBodyBytes)
{
    const QByteArray header = headerBytes(frame);
    const qint64 total = bodySize(header.size(), frame);
    // Checked before the buffer exists.
    if (!withinCeiling(total, maxBodyBytes))
        return QByteArray();

    // Here total is at most maxBodyBytes, and with the default 256 MiB it fits an int; the parts
    // written below fill every byte of the uninitialized buffer, because bodySize counts exactly
    // what appendPart writes.
    QByteArray body(int(total), Qt::Uninitialized);
    char *out = body.data();
    appendPart(out, AttachementType::JSON, header);
    for (const Frame::Attachment &attachment : frame.attachments())
        appendPart(out, attachment.type, attachment.data);
    return body;
}

bool fitsInBody(const Frame &frame, qint64 maxBodyBytes)
{
    return withinCeiling(bodySize(headerBytes(frame).size(), frame), maxBodyBytes);
}

QByteArray encodeMessage(const Frame &frame, qint64 maxBodyBytes)
{
    const QByteArray body = encodeBody(frame, maxBodyBytes);
    // Only a refused body is empty, since any accepted body holds at least the header's 5-byte
    // head.
    if (body.isEmpty())
        return QByteArray();
    return scrambleBytes(qCompress(body));
}

QByteArray uncompressBody(const QByteArray &compressed, qint64 maxBodyBytes)
{
    return uncompressBounded(compressed, maxBodyBytes);
}

bool decodeBody(const QByteArray &body, Frame *frame)
{
    const char *const begin = body.constData();
    const qint64 size = body.size();
    qint64 pos = 0;

    Frame::Attachments parts;
    // A do-while, so even an empty body is read once; a loop that finishes leaves at least one
    // part, so parts.first() below has an element.
    do {
        if (parts.size() == maxParts) {
            qInfo() << ">>> [ERROR] bad read parts, more than" << maxParts;
            return false;
        }
        int type = 0;
        if (pos < size)
            type = quint8(begin[pos++]);
        if (type < AttachementType::JSON || type > AttachementType::AUTO) {
            qInfo() << ">>> [ERROR] bad read typeId" << type << (pos >= size);
            return false;
        }

        if (size - pos < 4) {
            pos = size;
            qInfo() << ">>> [ERROR] bad read dataLen" << 0 << true;
            return false;
        }
        // Read as signed, so a length with its top bit set comes out negative and is refused
        // below.
        const qint32 length = qFromBigEndian<qint32>(begin + pos);
        pos += 4;

        Frame::Attachment part{type, QByteArray()};
        if (length != 0) {
            // Checked before anything is allocated: the length is the sender's word.
            if (length < 0 || length > size - pos) {
                const qint64 available = length < 0 ? 0 : size - pos;
                pos += available;
                qInfo() << ">>> [ERROR] bad read dataBytes" << available << length << (pos >= size);
                return false;
            }
            part.data = QByteArray(begin + pos, length);
            pos += length;
        }
        parts.append(std::move(part));
    } while (pos < size);

    const int firstType = parts.first().type;
    if (firstType != AttachementType::JSON) {
        qInfo() << ">>> [ERROR] bad read invalid type for first part" << firstType;
        return false;
    }
    // Qt's parser leaks what a repeated key replaces, and misorders keys holding a raw NUL: such a
    // header is refused unparsed.
    switch (jsonTextFault(parts.first().data)) {
    case JsonTextFault::None:
        break;
    case JsonTextFault::RepeatedKey:
        qInfo() << ">>> [ERROR] bad read header repeating a key";
        return false;
    case JsonTextFault::RawControlCharacter:
        qInfo() << ">>> [ERROR] bad read header with a raw control character";
        return false;
    }
    // A header that is valid JSON but not an object gives an empty QJsonObject; the frame is then
    // judged by the type and command that the check below sees.
    const QJsonObject header = QJsonDocument::fromJson(parts.first().data).object();
    parts.removeFirst();

    Frame decoded(header, std::move(parts));
    if (decoded.type() == FrameType::UNKNOWN || decoded.command() == CommandType::UNKNOWN)
        return false;
    *frame = std::move(decoded);
    return true;
}

bool decodeMessage(QByteArray message, Frame *frame, qint64 maxBodyBytes)
{
    const QByteArray compressed = unscrambleBytes(std::move(message));
    // A body the data could really hold but the ceiling refuses gets its own line; a prefix that
    // no zlib stream could honour is garbage, reported by the part reader like any other.
    const qint64 claimed = claimedUncompressedSize(compressed);
    // Example: with the default 256 MiB ceiling, a prefix claiming 300 MiB that the data could
    // inflate to is refused here. A claim beyond what the data could yield is left to
    // uncompressBody and the part reader.
    if (claimed > maxBodyBytes && claimed <= maxInflatedSize(compressed.size())) {
        qInfo() << ">>> [ERROR] bad read body size" << claimed << "over" << maxBodyBytes;
        return false;
    }
    return decodeBody(uncompressBody(compressed, maxBodyBytes), frame);
}

} // namespace FrameCodec
} // namespace Ombrel
