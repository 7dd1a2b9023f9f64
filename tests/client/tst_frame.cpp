/*
 * Tests, under QtTest, the frame model, its binary codec and the WebSocket-backed Socket. The
 * helpers below build the wire format the codec must match. A body is a run of parts, each a type
 * byte, a 32-bit big-endian length and the data, with a JSON header as the first part of type 1.
 * That body is compressed with qCompress and then scrambled. Decode tests check the boolean
 * result, the exact error lines caught by LogCapture and that a failed decode leaves the output
 * Frame default. Socket tests run both ends in this thread and drive them through the event loop
 * with QTRY and qWaitFor.
 */
#include "client/frame.h"
#include "client/framecodec.h"
#include "client/socket.h"
#include "core/scrambler.h"

#include "support/logcapture.h"
#include "support/noise.h"
#include "support/throttlingrelay.h"

#include <QElapsedTimer>
#include <QJsonArray>
#include <QTcpServer>
#include <QTcpSocket>
#include <QtEndian>
#include <QtTest>
#include <QWebSocket>
#include <QWebSocketServer>

using namespace Ombrel;

namespace {

// Builds one body part: the type byte, the data length as 4 big-endian bytes, then the data. For
// example part(2, "abc") is 8 bytes: 0x02, 00 00 00 03, then "abc". The header is always built as
// part(1, json).
QByteArray part(int type, const QByteArray &data)
{
    QByteArray out(1, char(type));
    char length[4];
    qToBigEndian<qint32>(data.size(), length);
    return out + QByteArray(length, 4) + data;
}

// Wire form of a body, built in the same order the codec must use: qCompress, which prepends the
// expected uncompressed size in 4 big-endian bytes, then scrambleBytes. Tests compare this with
// FrameCodec::encodeMessage.
QByteArray message(const QByteArray &body)
{
    return scrambleBytes(qCompress(body));
}

// Keeps only error lines, so SEND, RECV and attachment lines logged by the same code do not
// disturb comparisons.
QStringList errorLines(const LogCapture &log)
{
    return log.linesStartingWith(QStringLiteral(">>> [ERROR]"));
}

} // namespace

// Each private slot is one test; a slot ending in _data supplies the rows that QFETCH reads in the
// slot of the same name.
class TestFrame : public QObject
{
    Q_OBJECT

private slots:
    void builders();
    void results_data();
    void results();
    void resultToReply();
    void headerToFrame();

    void exactBytes_data();
    void exactBytes();
    void roundTripOfEveryAttachmentType();
    void malformed_data();
    void malformed();
    void emptyAttachmentAndHeader();
    void oversizedSizePrefix();
    void bodyOverTheCeiling_data();
    void bodyOverTheCeiling();
    void streamLongerThanItsPrefix();
    void partCountIsBounded_data();
    void partCountIsBounded();
    void encoderRefusesOverTheCeiling();

    void socketSendsAndReceives();
    void socketIdentityAndMasking();
    void socketCountsAttachmentsInOneLine();
    void nestedLogCapturesEachRecord();
    void socketSendsNothingOverTheCeiling();
    void socketClosesOnAMessageOverTheCeiling();
    void homeAccessIsMasked_data();
    void homeAccessIsMasked();
    void socketPingsOpenConnectionsOnly();
    void largeFramesOnASlowLineKeepTheConnection_data();
    void largeFramesOnASlowLineKeepTheConnection();
};

// A bare request has a null payload and metadata, while the full constructor keeps an explicit
// Undefined. Setters return the frame, so calls chain, and a later setPayload replaces the value
// whatever its JSON type.
void TestFrame::builders()
{
    const Frame request = Frame::request(CommandType::CONNECT);
    QCOMPARE(request.type(), int(FrameType::REQUEST));
    QCOMPARE(request.command(), int(CommandType::CONNECT));
    QCOMPARE(request.errorCode(), int(ErrorCode::NONE));
    QVERIFY(request.payload().isNull());
    QVERIFY(request.metadata().isNull());
    QVERIFY(request.attachments().isEmpty());

    Frame chained = Frame::request(CommandType::UPLOAD_FILE)
                        .setPayload(JsonObject(QJsonObject{{"slug", "a"}}))
                        .setMetadata(QJsonObject{{"callback", "SYNC_MODEL"}})
                        .addAttachment(AttachementType::PNG, QByteArray("png"));
    QCOMPARE(chained.payload().toObject().value("slug").toString(), QStringLiteral("a"));
    QCOMPARE(chained.attachments().size(), 1);
    QCOMPARE(chained.attachments().first().type, int(AttachementType::PNG));
    chained.setPayload(3);
    QCOMPARE(chained.payload().toInt(), 3);
    chained.setPayload(true).setPayload(QStringLiteral("t"));
    QCOMPARE(chained.payload().toString(), QStringLiteral("t"));

    const Frame event = Frame::event(CommandType::WELCOME_GREET);
    QCOMPARE(event.type(), int(FrameType::EVENT));
    const Frame reply = Frame::reply(CommandType::GET_HOTEL, ErrorCode::DB_ERROR);
    QCOMPARE(reply.type(), int(FrameType::REPLY));
    QCOMPARE(reply.errorCode(), int(ErrorCode::DB_ERROR));

    const Frame full(FrameType::EVENT, CommandType::FILE_UPLOADED, QJsonValue(1), QJsonValue(QJsonValue::Undefined),
                     {{AttachementType::PDF, "x"}});
    QCOMPARE(full.errorCode(), int(ErrorCode::NONE));
    QVERIFY(full.metadata().isUndefined());
    // Frame must be registered with the meta-type system: QFETCH of Frame columns and
    // value<Frame>() on QSignalSpy arguments depend on it.
    QVERIFY(QMetaType::type("Ombrel::Frame") != QMetaType::UnknownType);
}

// Code -1 means the result accepted the payload and has an empty message. Otherwise the code is 5
// and the message is the payload when it is a string, else the fixed text. An empty object is
// refused as an object result, but an empty array is accepted as an array result.
void TestFrame::results_data()
{
    QTest::addColumn<QJsonValue>("payload");
    QTest::addColumn<int>("objectCode");
    QTest::addColumn<int>("arrayCode");
    QTest::addColumn<QString>("message");
    QTest::newRow("object") << QJsonValue(QJsonObject{{"a", 1}}) << -1 << 5 << "Erreur interne";
    QTest::newRow("empty object") << QJsonValue(QJsonObject()) << 5 << 5 << "Erreur interne";
    QTest::newRow("empty array") << QJsonValue(QJsonArray()) << 5 << -1 << "Erreur interne";
    QTest::newRow("array") << QJsonValue(QJsonArray{1, 2}) << 5 << -1 << "Erreur interne";
    QTest::newRow("string") << QJsonValue("Refusé") << 5 << 5 << "Refusé";
    QTest::newRow("null") << QJsonValue() << 5 << 5 << "Erreur interne";
    QTest::newRow("number") << QJsonValue(4) << 5 << 5 << "Erreur interne";
}

void TestFrame::results()
{
    QFETCH(QJsonValue, payload);
    QFETCH(int, objectCode);
    QFETCH(int, arrayCode);
    QFETCH(QString, message);

    // On refusal the held object must be empty rather than a partial copy of the payload; the same
    // holds for the array below.
    const JsonObjectResult object(payload);
    QCOMPARE(object.code, objectCode);
    QCOMPARE(object.message, objectCode == -1 ? QString() : message);
    QCOMPARE(object.object.object(), objectCode == -1 ? payload.toObject() : QJsonObject());

    const JsonArrayResult array(payload);
    QCOMPARE(array.code, arrayCode);
    QCOMPARE(array.message, arrayCode == -1 ? QString() : message);
    QCOMPARE(array.array.array(), arrayCode == -1 ? payload.toArray() : QJsonArray());
}

// A failed result turns into a reply whose errorCode is the result's code and whose payload is its
// message. The literal 3 pins the numeric value of NOT_ALLOWED_FOR_THIS_APP on the wire side.
void TestFrame::resultToReply()
{
    const Frame failure = Frame::reply(CommandType::GET_HOTEL,
                                       JsonObjectResult(ErrorCode::NOT_ALLOWED_FOR_THIS_APP, QStringLiteral("Non")));
    QCOMPARE(failure.type(), int(FrameType::REPLY));
    QCOMPARE(failure.command(), int(CommandType::GET_HOTEL));
    QCOMPARE(failure.errorCode(), 3);
    QCOMPARE(failure.payload(), QJsonValue("Non"));
    QVERIFY(failure.metadata().isNull());

    // Successful results carry their object or array as the payload with errorCode NONE.
    const Frame success = Frame::reply(CommandType::LIST_HOTELS, JsonArrayResult(QJsonArray{1}));
    QCOMPARE(success.errorCode(), int(ErrorCode::NONE));
    QCOMPARE(success.payload(), QJsonValue(QJsonArray{1}));
    const Frame object = Frame::reply(CommandType::GET_HOTEL, JsonObjectResult(QJsonObject{{"a", 1}}));
    QCOMPARE(object.payload(), QJsonValue(QJsonObject{{"a", 1}}));
}

// Header fields are enum names as strings. An unknown name or a non-string value maps to -1, a
// missing error_code to NONE and a missing metadata to Undefined. The empty second argument is the
// attachment list.
void TestFrame::headerToFrame()
{
    const Frame frame(QJsonObject{{"type", "REPLY"}, {"command", "NO_SUCH_COMMAND"}, {"payload", 1}}, {});
    QCOMPARE(frame.type(), int(FrameType::REPLY));
    QCOMPARE(frame.command(), -1);
    QCOMPARE(frame.errorCode(), int(ErrorCode::NONE));
    QCOMPARE(frame.payload(), QJsonValue(1));
    QVERIFY(frame.metadata().isUndefined());

    const Frame typed(QJsonObject{{"type", 1}, {"command", "CONNECT"}, {"error_code", "DB_ERROR"}}, {});
    QCOMPARE(typed.type(), -1);
    QCOMPARE(typed.command(), int(CommandType::CONNECT));
    QCOMPARE(typed.errorCode(), int(ErrorCode::DB_ERROR));
}

// Expected bodies pin the encoder's output byte for byte. Header keys come out in sorted order,
// null payload and metadata are written as null, error_code is left out when it is NONE, and
// undefined fields are left out. Unknown type and command numbers are written as empty strings,
// and attachments follow in insertion order with their type as the part's type byte.
void TestFrame::exactBytes_data()
{
    QTest::addColumn<Frame>("frame");
    QTest::addColumn<QByteArray>("body");
    QTest::newRow("request") << Frame::request(CommandType::CONNECT)
                             << part(1, R"({"command":"CONNECT","metadata":null,"payload":null,"type":"REQUEST"})");
    QTest::newRow("error reply") << Frame::reply(CommandType::GET_HOTEL, ErrorCode::DB_ERROR).setPayload(QStringLiteral("x"))
                                 << part(1, R"({"command":"GET_HOTEL","error_code":"DB_ERROR","metadata":null,"payload":"x","type":"REPLY"})");
    QTest::newRow("undefined payload, unknown keys")
        << Frame(77, 9999, QJsonValue(QJsonValue::Undefined), QJsonValue(QJsonValue::Undefined), {{AttachementType::PDF, "%PDF"}, {AttachementType::JPEG, ""}})
        << part(1, R"({"command":"","type":""})") + part(4, "%PDF") + part(2, "");
}

// Checks the plain body first, so a failure tells whether the fault lies in the parts or in the
// compress-and-scramble step.
void TestFrame::exactBytes()
{
    QFETCH(Frame, frame);
    QFETCH(QByteArray, body);
    QCOMPARE(FrameCodec::encodeBody(frame), body);
    QCOMPARE(FrameCodec::encodeMessage(frame), message(body));
}

// Each attachment gets a length of type * 3 and a distinct fill byte, so a swapped type or lost
// part changes the decoded frame. The payload mixes non-ASCII text, arrays and nested objects.
void TestFrame::roundTripOfEveryAttachmentType()
{
    Frame frame = Frame::reply(CommandType::UPLOAD_FILE, ErrorCode::NOTHING_TO_DO)
                      .setPayload(QJsonObject{{"a", QJsonArray{1, "é", QJsonObject{{"b", false}}}}})
                      .setMetadata(QJsonValue(QStringLiteral("meta")));
    // The empty attachment made for the first type also checks that zero-length data survives a
    // round trip.
    for (int type = AttachementType::JSON; type <= AttachementType::AUTO; ++type)
        frame.addAttachment(AttachementType::Type(type), QByteArray(type * 3, char('a' + type)));
    LogCapture log;
    Frame decoded;
    QVERIFY(FrameCodec::decodeMessage(FrameCodec::encodeMessage(frame), &decoded));
    QCOMPARE(decoded, frame);
    QVERIFY(errorLines(log).isEmpty());
}

// In the expected lines, the trailing flag is true in the rows where the bytes ran out and false
// where a value was read but refused. Undecompressible input and an empty message give the same
// line, as if an empty body were read.
void TestFrame::malformed_data()
{
    const QByteArray header = R"({"command":"CONNECT","type":"EVENT"})";
    QTest::addColumn<QByteArray>("wire"); // the whole message, already scrambled
    QTest::addColumn<QString>("line");
    QTest::newRow("not zlib") << scrambleBytes(QByteArray("not compressed at all")) << ">>> [ERROR] bad read typeId 0 true";
    QTest::newRow("empty message") << QByteArray() << ">>> [ERROR] bad read typeId 0 true";
    QTest::newRow("first part not JSON") << message(part(3, header)) << ">>> [ERROR] bad read invalid type for first part 3";
    QTest::newRow("type 0") << message(part(0, header)) << ">>> [ERROR] bad read typeId 0 false";
    // A part type beyond the known range, after a valid header.
    QTest::newRow("type 11") << message(part(1, header) + part(11, "x")) << ">>> [ERROR] bad read typeId 11 false";
    // Only three of the four length bytes follow the type byte.
    QTest::newRow("end inside the length") << message(part(1, header) + QByteArray("\x02\x00\x00", 3))
                                           << ">>> [ERROR] bad read dataLen 0 true";
    // left(8) keeps the type, the length 6 and just 3 of the 6 data bytes, hence "dataBytes 3 6".
    QTest::newRow("length past the end") << message(part(1, header) + part(2, "abcdef").left(8))
                                         << ">>> [ERROR] bad read dataBytes 3 6 true";
    // The all-ones length reads as -1 and is refused before any data is read; the trailing bytes
    // mean the stream had not run out, so the flag is false.
    QTest::newRow("negative length") << message(part(1, header) + QByteArray("\x02\xff\xff\xff\xff", 5) + "tail")
                                     << ">>> [ERROR] bad read dataBytes 0 -1 false";
    // Qt's JSON parser leaks the container a repeated key replaces: refused before it parses.
    QTest::newRow("header repeating a key")
        << message(part(1, R"({"command":"CONNECT","payload":{"a":[1],"a":[2]},"type":"EVENT"})"))
        << ">>> [ERROR] bad read header repeating a key";
    // Keys holding a raw NUL came out of Qt's parser misordered, so a decoded frame no longer
    // equalled itself once encoded again (found by fuzzing the decoder).
    static const char nulKeys[] = "{\"command\":\"CONNECT\",\"payload\":{\"\0\0\0\0aon\":\"A\",\"\0\0\1\0ion\":\"2\"},\"type\":\"REPLY\"}";
    // sizeof - 1 drops only the terminating NUL and keeps the embedded ones, which the const char
    // * constructor would cut at the first NUL.
    QTest::newRow("header with a raw NUL in keys")
        << message(part(1, QByteArray(nulKeys, sizeof nulKeys - 1)))
        << ">>> [ERROR] bad read header with a raw control character";
}

// Each malformed message must fail with exactly one error line and leave the target frame equal to
// a default Frame.
void TestFrame::malformed()
{
    QFETCH(QByteArray, wire);
    QFETCH(QString, line);
    LogCapture log;
    Frame frame;
    QVERIFY(!FrameCodec::decodeMessage(wire, &frame));
    QCOMPARE(errorLines(log), QStringList{line});
    QCOMPARE(frame, Frame());
}

// Part type 9 decodes as TEXT. An empty attachment is a valid part, and a header without a payload
// key gives an Undefined payload.
void TestFrame::emptyAttachmentAndHeader()
{
    LogCapture log;
    Frame frame;
    QVERIFY(FrameCodec::decodeMessage(message(part(1, R"({"command":"CONNECT","type":"EVENT"})") + part(9, "")), &frame));
    QCOMPARE(frame.attachments().size(), 1);
    QCOMPARE(frame.attachments().first().type, int(AttachementType::TEXT));
    QVERIFY(frame.attachments().first().data.isEmpty());
    QVERIFY(frame.payload().isUndefined());

    // A zero-length header names no type and no command: dropped without a line.
    QVERIFY(!FrameCodec::decodeMessage(message(part(1, "")), &frame));
    // A header without a type is dropped silently as well; the check on all lines, not only error
    // lines, proves that nothing was logged.
    QVERIFY(!FrameCodec::decodeMessage(message(part(1, R"({"command":"CONNECT"})")), &frame));
    QVERIFY(log.lines().isEmpty());
}

// uncompressBody is checked directly and through decodeMessage, which reports the same line as for
// an empty body.
void TestFrame::oversizedSizePrefix()
{
    // The prefix claims 2 GB behind a few bytes: refused before anything is allocated.
    QByteArray lying = qCompress(part(1, R"({"command":"CONNECT","type":"EVENT"})"));
    // Overwrites the size prefix that qCompress wrote in the first 4 bytes while keeping the real
    // stream behind it.
    qToBigEndian<quint32>(0x7fffffffu, lying.data());
    QCOMPARE(FrameCodec::uncompressBody(lying), QByteArray());
    LogCapture log;
    Frame frame;
    QVERIFY(!FrameCodec::decodeMessage(scrambleBytes(QByteArray(lying)), &frame));
    QCOMPARE(errorLines(log), QStringList{">>> [ERROR] bad read typeId 0 true"});

    // The bound itself: a highly compressible body still goes through.
    const QByteArray zeros(4 << 20, '\0');
    QCOMPARE(FrameCodec::uncompressBody(qCompress(zeros, 9)), zeros);
}

// Positive ceilings are used as given; 0 and -1 are offsets from the body's size, resolved at the
// start of the test.
void TestFrame::bodyOverTheCeiling_data()
{
    QTest::addColumn<int>("ceiling");
    QTest::addColumn<bool>("delivered");
    QTest::newRow("under") << (1 << 20) << true;
    QTest::newRow("exactly") << 0 << true; // 0: the body's own size
    QTest::newRow("one byte over") << -1 << false; // -1: the body's size less one
}

void TestFrame::bodyOverTheCeiling()
{
    QFETCH(int, ceiling);
    QFETCH(bool, delivered);
    // Zeros compress to almost nothing: a small message, a large body.
    const QByteArray body = part(1, R"({"command":"CONNECT","type":"EVENT"})") + part(2, QByteArray(16 * 1024, '\0'));
    // The header part is 5 + 36 bytes and the attachment part 5 + 16384, so the body is 16430
    // bytes. The "one byte over" row then uses a max of 16429.
    const qint64 max = ceiling > 0 ? ceiling : body.size() + ceiling;
    LogCapture log;
    Frame frame;
    // The third argument bounds the uncompressed body. It is enforced by decodeMessage and by
    // uncompressBody alike, and the refusal line names the body size and the bound.
    QCOMPARE(FrameCodec::decodeMessage(message(body), &frame, max), delivered);
    QCOMPARE(FrameCodec::uncompressBody(qCompress(body), max).isEmpty(), !delivered);
    if (delivered) {
        QCOMPARE(frame.attachments().first().data.size(), 16 * 1024);
        QVERIFY(errorLines(log).isEmpty());
    } else {
        QCOMPARE(errorLines(log), QStringList{QStringLiteral(">>> [ERROR] bad read body size %1 over %2").arg(body.size()).arg(max)});
        QCOMPARE(frame, Frame());
    }
}

// Both ways a size prefix can be wrong are checked, plus an empty input.
void TestFrame::streamLongerThanItsPrefix()
{
    // A prefix that understates the stream: qUncompress would keep doubling its buffer for as
    // long as the stream inflates; the bounded reader stops at the claimed size.
    const QByteArray zeros(4 << 20, '\0');
    QByteArray understated = qCompress(zeros, 9);
    // The prefix now claims 16 bytes for a stream that inflates to 4 MiB, and the result is empty
    // rather than cut short.
    qToBigEndian<quint32>(16u, understated.data());
    QCOMPARE(FrameCodec::uncompressBody(understated), QByteArray());
    // A stream shorter than its prefix keeps its bytes, as qUncompress does.
    QByteArray overstated = qCompress(QByteArray("abc"));
    // The prefix claims 10 bytes for a 3-byte stream, and the 3 bytes are returned.
    qToBigEndian<quint32>(10u, overstated.data());
    QCOMPARE(FrameCodec::uncompressBody(overstated), QByteArray("abc"));
    QCOMPARE(FrameCodec::uncompressBody(qCompress(QByteArray())), QByteArray());
}

// maxParts counts the header too, so maxParts - 1 attachments is the largest frame accepted.
void TestFrame::partCountIsBounded_data()
{
    QTest::addColumn<int>("attachments");
    QTest::addColumn<bool>("delivered");
    QTest::newRow("every part the protocol allows") << FrameCodec::maxParts - 1 << true;
    QTest::newRow("one part more") << FrameCodec::maxParts << false;
    // 100000 empty parts are 5 bytes each, small once compressed: the refusal must come from the
    // part count, not from the size.
    QTest::newRow("thousands of empty parts") << 100000 << false;
}

// Every attachment is an empty TEXT part, so only the number of parts varies between rows.
void TestFrame::partCountIsBounded()
{
    QFETCH(int, attachments);
    QFETCH(bool, delivered);
    const QByteArray body = part(1, R"({"command":"CONNECT","type":"EVENT"})") + part(9, "").repeated(attachments);
    LogCapture log;
    Frame frame;
    QCOMPARE(FrameCodec::decodeMessage(message(body), &frame), delivered);
    if (delivered) {
        QCOMPARE(frame.attachments().size(), attachments);
        QVERIFY(errorLines(log).isEmpty());
    } else {
        QCOMPARE(errorLines(log), QStringList{QStringLiteral(">>> [ERROR] bad read parts, more than %1").arg(FrameCodec::maxParts)});
    }
}

// The encoder's ceiling applies to the uncompressed body. A ceiling equal to the body's size
// passes, and one byte less gives an empty result and one error line.
void TestFrame::encoderRefusesOverTheCeiling()
{
    const Frame frame = Frame::request(CommandType::UPLOAD_FILE).addAttachment(AttachementType::PNG, QByteArray(2000, 'p'));
    const qint64 size = FrameCodec::encodeBody(frame).size();
    QCOMPARE(FrameCodec::encodeBody(frame, size).size(), size);
    LogCapture log;
    QVERIFY(FrameCodec::encodeBody(frame, size - 1).isEmpty());
    // encodeMessage checks the body, not the compressed message: the second line reports the body
    // size against 1000.
    QVERIFY(FrameCodec::encodeMessage(frame, 1000).isEmpty());
    QCOMPARE(log.lines(), (QStringList{QStringLiteral(">>> [ERROR] frame not sent, body of %1 bytes over %2").arg(size).arg(size - 1),
                                       QStringLiteral(">>> [ERROR] frame not sent, body of %1 bytes over 1000").arg(size)}));
}

// Socket takes the QWebSocket without a parent and deletes it when it goes; the QPointer shows
// that at the end.
void TestFrame::socketSendsAndReceives()
{
    QWebSocketServer server(QStringLiteral("test"), QWebSocketServer::NonSecureMode);
    QVERIFY(server.listen(QHostAddress::LocalHost, 0));
    QWebSocket *peer = nullptr;
    QList<QByteArray> received;
    connect(&server, &QWebSocketServer::newConnection, this, [&]() {
        peer = server.nextPendingConnection();
        peer->setParent(&server); // handed over without a parent: the test owns it
        connect(peer, &QWebSocket::binaryMessageReceived, this, [&](const QByteArray &bytes) { received << bytes; });
    });

    auto *webSocket = new QWebSocket();
    QPointer<QWebSocket> watch(webSocket);
    {
        Socket socket(webSocket);
        // A new Socket defaults to protocol V2 and stamps its creation time in UTC.
        QCOMPARE(socket.protocol(), Protocol::V2);
        QVERIFY(socket.creation().isValid());
        QCOMPARE(socket.creation().timeSpec(), Qt::UTC);
        webSocket->open(QUrl(QStringLiteral("ws://127.0.0.1:%1").arg(server.serverPort())));
        QTRY_VERIFY(peer);
        QTRY_COMPARE(webSocket->state(), QAbstractSocket::ConnectedState);

        // The password must reach the peer intact but be hidden in the SEND log line.
        const Frame out = Frame::request(CommandType::CONNECT).setPayload(QJsonObject{{"password", "secret"}, {"a", 1}});
        LogCapture log;
        socket.send(out);
        QTRY_COMPARE(received.size(), 1);
        QCOMPARE(received.first(), FrameCodec::encodeMessage(out));
        QCOMPARE(log.count(">>> [SEND]"), 1);
        QVERIFY(!log.linesStartingWith(">>> [SEND]").first().contains("secret"));

        // Four messages go out: a valid frame, bytes that do not decode, an UNKNOWN event and the
        // valid frame again.
        QSignalSpy recv(&socket, &Socket::recv);
        const Frame in = Frame::event(CommandType::APP_DEPLOYED).addAttachment(AttachementType::CSV, "a;b");
        peer->sendBinaryMessage(FrameCodec::encodeMessage(in));
        peer->sendBinaryMessage(QByteArray("garbage"));
        peer->sendBinaryMessage(FrameCodec::encodeMessage(Frame::event(CommandType::UNKNOWN)));
        peer->sendBinaryMessage(FrameCodec::encodeMessage(in));
        // At two emitted frames, the counts pin what reached recv and the log: two RECV lines, two
        // attachment lines and a single decode error for the garbage.
        QTRY_COMPARE(recv.size(), 2);
        QCOMPARE(recv.first().first().value<Frame>(), in);
        QCOMPARE(log.count(">>> [RECV]"), 2);
        QCOMPARE(log.count(">>>>>>>> ATTACHEMENT :"), 2);
        QCOMPARE(log.count(">>> [ERROR] bad read typeId 0 true"), 1);
    }
    QTRY_VERIFY(watch.isNull()); // the WebSocket dies after its Socket
}

// A platform name that is not known maps to UNKNOWN and emits no platformChanged. Repeating an
// identity that has not changed emits nothing more, so application and version signal once each.
void TestFrame::socketIdentityAndMasking()
{
    Socket socket(new QWebSocket());
    QSignalSpy application(&socket, &Socket::applicationChanged);
    QSignalSpy version(&socket, &Socket::versionChanged);
    QSignalSpy platform(&socket, &Socket::platformChanged);
    socket.updateIdentity(QJsonObject{{"application", "OMBREL_SRV"}, {"architecture", "X86_64"}, {"platform", "nope"}, {"version", "1.2"}});
    QCOMPARE(socket.application(), Application::OMBREL_SRV);
    QCOMPARE(socket.architecture(), Architecture::X86_64);
    QCOMPARE(socket.platform(), Platform::UNKNOWN);
    QCOMPARE(socket.version(), QStringLiteral("1.2"));
    QCOMPARE(platform.size(), 0);
    socket.updateIdentity(QJsonObject{{"application", "OMBREL_SRV"}, {"architecture", "X86_64"}, {"version", "1.2"}});
    QCOMPARE(application.size(), 1);
    QCOMPARE(version.size(), 1);

    // touch() counts one frame, sets lastUsed and emits nbFramesChanged.
    QSignalSpy frames(&socket, &Socket::nbFramesChanged);
    socket.touch();
    QCOMPARE(socket.nbFrames(), 1);
    QVERIFY(socket.lastUsed().isValid());
    QCOMPARE(frames.size(), 1);

    // Masking works at any depth, inside arrays and nested objects, with keys in any case. A
    // masked key's whole value becomes "***", even an object, and other keys are kept.
    const QJsonValue masked = Socket::maskedForLog(QJsonObject{
        {"user_password", "p"}, {"PWD", "p"}, {"list", QJsonArray{QJsonObject{{"device_token", "t"}, {"keep", "k"}}}},
        {"nested", QJsonObject{{"Authorization", QJsonObject{{"x", 1}}}}}});
    QCOMPARE(masked, QJsonValue(QJsonObject{{"user_password", "***"}, {"PWD", "***"},
                                            {"list", QJsonArray{QJsonObject{{"device_token", "***"}, {"keep", "k"}}}},
                                            {"nested", QJsonObject{{"Authorization", "***"}}}}));
}

namespace {

// A WebSocket server on 127.0.0.1 and the client-side Socket connected to it.
struct SocketPair {
    // Members are built in declaration order, so webSocket exists before socket takes it and the
    // server outlives socket on destruction. peer is a QPointer because the server owns the
    // accepted socket.
    QWebSocketServer server{QStringLiteral("test"), QWebSocketServer::NonSecureMode};
    QPointer<QWebSocket> peer;
    QList<QByteArray> received;
    QWebSocket *webSocket = new QWebSocket();
    Socket socket{webSocket};

    // Listens on a free loopback port. It returns false if listening fails or if, within 5 s, no
    // peer is accepted or the client is not yet connected.
    bool open()
    {
        if (!server.listen(QHostAddress::LocalHost, 0))
            return false;
        // The lambdas use the server as context, so they are disconnected once the server is
        // destroyed.
        QObject::connect(&server, &QWebSocketServer::newConnection, &server, [this]() {
            peer = server.nextPendingConnection();
            peer->setParent(&server);
            QObject::connect(peer, &QWebSocket::binaryMessageReceived, &server, [this](const QByteArray &bytes) { received << bytes; });
        });
        webSocket->open(QUrl(QStringLiteral("ws://127.0.0.1:%1").arg(server.serverPort())));
        return QTest::qWaitFor([this]() { return peer && webSocket->state() == QAbstractSocket::ConnectedState; }, 5000);
    }
};

} // namespace

// Forty 10-byte attachments must give one summary line with the count and the 400-byte total, not
// one line each.
void TestFrame::socketCountsAttachmentsInOneLine()
{
    SocketPair pair;
    QVERIFY(pair.open());
    LogCapture log;
    Frame many = Frame::event(CommandType::FILE_UPLOADED);
    for (int i = 0; i < 40; ++i)
        many.addAttachment(AttachementType::TEXT, QByteArray(10, 't'));
    pair.peer->sendBinaryMessage(FrameCodec::encodeMessage(many));
    // The second frame gives a RECV count to wait on, so the first frame has surely been logged
    // when the check runs.
    pair.peer->sendBinaryMessage(FrameCodec::encodeMessage(Frame::event(CommandType::WELCOME_GREET)));
    QTRY_COMPARE(log.count(">>> [RECV]"), 2);
    QCOMPARE(log.linesStartingWith(">>>>>>>> ATTACHEMENT :"), QStringList{">>>>>>>> ATTACHEMENT : 40 attachments, 400 bytes"});
}

// Captures nest (a test's own inside a fixture's): each records the lines written while it
// lives, and every line still reaches the handler that was there before them all.
void TestFrame::nestedLogCapturesEachRecord()
{
    // Static because a lambda passed to qInstallMessageHandler must not capture anything to
    // convert to a function pointer.
    static QStringList before;
    const QtMessageHandler original = qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &line) {
        before << line;
    });
    {
        LogCapture outer;
        qWarning("first");
        {
            LogCapture inner;
            qWarning("second");
            QCOMPARE(inner.lines(), QStringList{QStringLiteral("second")});
        }
        qWarning("third");
        QCOMPARE(outer.lines(), (QStringList{QStringLiteral("first"), QStringLiteral("second"), QStringLiteral("third")}));
    }
    // Restores the handler in place before the test, so later tests log as before.
    qInstallMessageHandler(original);
    QCOMPARE(before, (QStringList{QStringLiteral("first"), QStringLiteral("second"), QStringLiteral("third")}));
}

// A frame over the socket's own ceiling is refused locally without closing the connection.
void TestFrame::socketSendsNothingOverTheCeiling()
{
    SocketPair pair;
    QVERIFY(pair.open());
    pair.socket.setMaxBodyBytes(1000);
    QSignalSpy sent(&pair.socket, &Socket::sent);
    LogCapture log;
    // The 4000-byte attachment goes over the 1000-byte ceiling set above.
    pair.socket.send(Frame::request(CommandType::UPLOAD_FILE).addAttachment(AttachementType::PNG, QByteArray(4000, 'p')));
    QCOMPARE(log.count(">>> [ERROR] frame not sent, body of"), 1);
    // The connection goes on: the next frame within the ceiling arrives alone.
    const Frame small = Frame::request(CommandType::CONNECT);
    pair.socket.send(small);
    QTRY_COMPARE(pair.received.size(), 1);
    // The short wait lets any stray message arrive, so the exact comparison below proves that the
    // refused frame never went out.
    QTest::qWait(50);
    QCOMPARE(pair.received, QList<QByteArray>{FrameCodec::encodeMessage(small)});
    // sent fires for both calls, the refused frame included.
    QCOMPARE(sent.size(), 2);
}

// A message from the peer that is too large closes the connection instead of being decoded.
void TestFrame::socketClosesOnAMessageOverTheCeiling()
{
    SocketPair pair;
    QVERIFY(pair.open());
    pair.socket.setMaxBodyBytes(1000);
    // setMaxBodyBytes also sets the QWebSocket's incoming message and frame limits to
    // maxMessageBytes of that ceiling.
    QCOMPARE(qint64(pair.webSocket->maxAllowedIncomingMessageSize()), FrameCodec::maxMessageBytes(1000));
    QCOMPARE(qint64(pair.webSocket->maxAllowedIncomingFrameSize()), FrameCodec::maxMessageBytes(1000));
    QSignalSpy recv(&pair.socket, &Socket::recv);
    LogCapture log;
    // Noise does not compress: the message alone passes what a body of 1000 bytes can take.
    const QByteArray noise = noiseBytes(8000, 1);
    pair.peer->sendBinaryMessage(noise);
    QTRY_COMPARE(pair.webSocket->state(), QAbstractSocket::UnconnectedState);
    QCOMPARE(pair.webSocket->closeCode(), QWebSocketProtocol::CloseCodeTooMuchData);
    QCOMPARE(log.count(">>> [ERROR] message over"), 1);
    QCOMPARE(recv.size(), 0);
}

// Some columns are masked whatever their row holds. address_comment is masked when address_type is
// CLIENT_HOME, missing or not recognised, and shown for CLIENT_EMCY and VET_CLINIC. rest carries a
// value that must stay readable.
void TestFrame::homeAccessIsMasked_data()
{
    QTest::addColumn<QString>("column");
    QTest::addColumn<QJsonValue>("value");
    QTest::addColumn<QJsonObject>("rest"); // the row's other members
    QTest::addColumn<bool>("masked");
    const QJsonObject client{{QStringLiteral("parentinfo_lastname"), QStringLiteral("Durand")}};
    QTest::newRow("home access") << "parentinfo_home_access_info" << QJsonValue(QStringLiteral("Clé sous le pot de fleurs, portail 4512B")) << client << true;
    QTest::newRow("home has an alarm") << "parentinfo_home_has_alarm" << QJsonValue(true) << client << true;
    QTest::newRow("home security") << "parentinfo_home_secu_info" << QJsonValue(QStringLiteral("Alarme : code 9075")) << client << true;
    QTest::newRow("home hints") << "parentinfo_home_hints" << QJsonValue(QStringLiteral("Porte du garage ouverte, digicode 2291")) << client << true;
    QTest::newRow("key description") << "parentkey_description" << QJsonValue(QStringLiteral("Boîte à clés, code 0614")) << client << true;
    QTest::newRow("key use comment") << "parentkeyuse_comment" << QJsonValue(QStringLiteral("Rendue dans la boîte aux lettres, code 7731")) << client << true;
    QTest::newRow("agenda place comment") << "event_location_comment" << QJsonValue(QStringLiteral("Portail 4512B, alarme 9075")) << client << true;
    // An address's comment tells the way in only where the address is a client's home.
    const auto address = [](const char *kind) {
        QJsonObject row{{QStringLiteral("address_city"), QStringLiteral("Durand")}};
        if (kind)
            row.insert(QStringLiteral("address_type"), QLatin1String(kind));
        return row;
    };
    const QJsonValue comment(QStringLiteral("Digicode B1234, alarme 3388"));
    QTest::newRow("home address comment") << "address_comment" << comment << address("CLIENT_HOME") << true;
    QTest::newRow("address comment of an edit, kind not sent") << "address_comment" << comment << address(nullptr) << true;
    QTest::newRow("address comment, kind unknown") << "address_comment" << comment << address("HOME") << true;
    QTest::newRow("emergency contact's address comment") << "address_comment" << comment << address("CLIENT_EMCY") << false;
    QTest::newRow("vet clinic's address comment") << "address_comment" << comment << address("VET_CLINIC") << false;
}

// A sitter's log must not hold the way into a client's home, at any depth of a frame.
void TestFrame::homeAccessIsMasked()
{
    QFETCH(QString, column);
    QFETCH(QJsonValue, value);
    QFETCH(QJsonObject, rest);
    QFETCH(bool, masked);
    QJsonObject row = rest;
    row.insert(column, value);
    QCOMPARE(Socket::isHomeAccess(row, column), masked);
    QJsonObject logged = row;
    if (masked)
        logged.insert(column, QStringLiteral("***"));
    QCOMPARE(Socket::maskedForLog(QJsonObject{{QStringLiteral("rows"), QJsonArray{row}}}),
             QJsonValue(QJsonObject{{QStringLiteral("rows"), QJsonArray{logged}}}));

    SocketPair pair;
    QVERIFY(pair.open());
    LogCapture log;
    // The row travels nested in a received reply and as the whole payload of a sent request, so
    // masking is checked at two depths.
    pair.peer->sendBinaryMessage(FrameCodec::encodeMessage(Frame::reply(CommandType::GET_PARENTINFO).setPayload(QJsonObject{{QStringLiteral("row"), row}})));
    pair.socket.send(Frame::request(CommandType::GET_PARENTINFO).setPayload(row));
    QTRY_COMPARE(log.count(QStringLiteral(">>> [RECV]")), 1);
    QCOMPARE(log.count(QStringLiteral(">>> [SEND]")), 1);
    const QString all = log.lines().join(QLatin1Char('\n'));
    // The unmasked neighbour value shows up once per direction, which proves the row was logged
    // and not dropped.
    QCOMPARE(all.count(QLatin1String("Durand")), 2);
    // A boolean value is searched for as its text "true".
    const QString secret = value.isString() ? value.toString() : QStringLiteral("true");
    QVERIFY2(all.contains(secret) != masked, qPrintable(all));
}

// While the WebSocket handshake is unanswered, no ping may be written, however often pings fall
// due.
void TestFrame::socketPingsOpenConnectionsOnly()
{
    // A peer that takes the connection and never answers the upgrade: everything the client
    // writes meanwhile is recorded.
    QTcpServer server;
    QVERIFY(server.listen(QHostAddress::LocalHost, 0));
    QByteArray written;
    QPointer<QTcpSocket> peer;
    connect(&server, &QTcpServer::newConnection, this, [&]() {
        peer = server.nextPendingConnection();
        connect(peer, &QTcpSocket::readyRead, this, [&]() { written += peer->readAll(); });
    });
    Socket socket(new QWebSocket());
    socket.setPingInterval(10);
    // Deadlines of 5 s keep the connection from being aborted during the 200 ms wait.
    socket.setDeadlines(5000, 5000);
    socket.open(QUrl(QStringLiteral("ws://127.0.0.1:%1").arg(server.serverPort())));
    QTRY_VERIFY(written.endsWith("\r\n\r\n"));
    QTest::qWait(200); // twenty pings due
    QVERIFY(written.startsWith("GET / HTTP/1.1\r\n"));
    // The client wrote only the upgrade request: its blank line ends the bytes, with no ping after
    // it.
    QCOMPARE(written.indexOf("\r\n\r\n"), written.size() - 4); // the upgrade request alone
    QCOMPARE(socket.webSocket()->state(), QAbstractSocket::ConnectingState);
}

namespace {

// A frame whose message is about `bytes` long: noise does not compress.
Frame largeFrame(int bytes)
{
    // Noise with a fixed seed gives the same attachment on every call, so a frame sent can be
    // compared with the frame received.
    return Frame::event(CommandType::FILE_UPLOADED).addAttachment(AttachementType::PNG, noiseBytes(bytes, 51));
}

} // namespace

// Both rows take 6 s on the line: 480000 bytes at 80000 B/s and 1200000 bytes at 200000 B/s, each
// three pong deadlines.
void TestFrame::largeFramesOnASlowLineKeepTheConnection_data()
{
    QTest::addColumn<bool>("fromPeer");
    QTest::addColumn<int>("bytes");
    QTest::addColumn<int>("bytesPerSecond");
    QTest::addColumn<int>("pongTimeoutMs");
    // Each far longer than the pong deadline in all (6 s at most at these rates); the pong waits
    // behind the frame. The deadline is far above any pause of a loaded machine: the line and the
    // peer run in this thread, and stop with it.
    QTest::newRow("a reply from the peer") << true << 480 * 1000 << 80 * 1000 << 2000;
    QTest::newRow("an upload to the peer") << false << 1200 * 1000 << 200 * 1000 << 2000;
}

// The client connects through the throttling relay, so both directions move at the row's rate
// while pings run every 100 ms.
void TestFrame::largeFramesOnASlowLineKeepTheConnection()
{
    QFETCH(bool, fromPeer);
    QFETCH(int, bytes);
    QFETCH(int, bytesPerSecond);
    QFETCH(int, pongTimeoutMs);
    QWebSocketServer server(QStringLiteral("test"), QWebSocketServer::NonSecureMode);
    QVERIFY(server.listen(QHostAddress::LocalHost, 0));
    QPointer<QWebSocket> peer;
    QList<QByteArray> received;
    connect(&server, &QWebSocketServer::newConnection, this, [&]() {
        peer = server.nextPendingConnection();
        peer->setParent(&server);
        peer->setOutgoingFrameSize(16 * 1024); // a large message shows its progress frame by frame
        connect(peer, &QWebSocket::binaryMessageReceived, this, [&](const QByteArray &message) { received << message; });
    });
    ThrottlingRelay line;
    QVERIFY(line.listen(server.serverPort()));
    line.setRates(bytesPerSecond, bytesPerSecond);

    auto *webSocket = new QWebSocket();
    Socket socket(webSocket);
    socket.setPingInterval(100);
    socket.setDeadlines(5000, pongTimeoutMs);
    QSignalSpy recv(&socket, &Socket::recv);
    QSignalSpy disconnected(webSocket, &QWebSocket::disconnected);
    socket.open(QUrl(QStringLiteral("ws://127.0.0.1:%1").arg(line.port())));
    QTRY_VERIFY(peer && webSocket->state() == QAbstractSocket::ConnectedState);
    // Behind a slow line the kernel keeps little of what the client writes; on the loopback it
    // would take megabytes at once.
    QTcpSocket *tcp = webSocket->findChild<QTcpSocket *>();
    QVERIFY(tcp);
    // Caps the kernel buffer so the client's writes wait in Qt and the progress of the write can
    // be seen.
    tcp->setSocketOption(QAbstractSocket::SendBufferSizeSocketOption, 64 * 1024);
    QTest::qWait(300); // pings answered on an idle line

    LogCapture log;
    const Frame frame = largeFrame(bytes);
    QElapsedTimer clock;
    clock.start();
    if (fromPeer)
        peer->sendBinaryMessage(FrameCodec::encodeMessage(frame));
    else
        socket.send(frame);
    // 6000 ms for both rows, so the wait below allows 4 * 6000 + 5000 = 29000 ms and also stops
    // early on a disconnect.
    const int expectedMs = int(qint64(bytes) * 1000 / bytesPerSecond);
    QTRY_VERIFY_WITH_TIMEOUT((fromPeer ? recv.size() : received.size()) == 1 || !disconnected.isEmpty(), 4 * expectedMs + 5000);
    // Over 4000 ms here proves the transfer outlasted two pong deadlines, so keeping the
    // connection was really tested.
    QVERIFY2(clock.elapsed() > 2 * pongTimeoutMs, qPrintable(QString::number(clock.elapsed())));
    QCOMPARE(log.count(QStringLiteral(">>> [NET] Ping not answered")), 0);
    QCOMPARE(disconnected.size(), 0);
    if (fromPeer)
        QCOMPARE(recv.first().first().value<Frame>(), frame);
    else
        QCOMPARE(received.first(), FrameCodec::encodeMessage(frame));

    // A line that stops passing anything while this side writes is given up all the same.
    line.setRates(-1, -1);
    socket.send(largeFrame(bytes));
    // Waits up to 20000 ms for the abort; exactly one of the two deadline lines must explain it.
    QTRY_COMPARE_WITH_TIMEOUT(disconnected.size(), 1, 10 * pongTimeoutMs);
    // Whichever deadline ran when the line stopped: the pong's, or the one asking the data to move.
    const int aborts = log.count(QStringLiteral(">>> [NET] Nothing written within %1 ms, connection aborted").arg(pongTimeoutMs))
        + log.count(QStringLiteral(">>> [NET] Ping not answered within %1 ms, connection aborted").arg(pongTimeoutMs));
    QCOMPARE(aborts, 1);
}

// Runs the tests under a QCoreApplication, which gives the sockets an event loop without a GUI.
QTEST_GUILESS_MAIN(TestFrame)
#include "tst_frame.moc"
