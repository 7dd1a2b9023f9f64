/*
 * Declares the protocol's frame as a value of three integer codes (type, command, error code), two
 * JSON values and an ordered list of typed attachments. It also declares the key names the header
 * uses and two result types that read a reply's payload. Static factories fix the type, and the
 * error code NONE for requests and events; chainable setters then add payload, metadata and
 * attachments. Q_DECLARE_METATYPE at the end lets a Frame sit in a QVariant and, with the
 * registration in frame.cpp, cross queued connections.
 */
#pragma once
// One message of the protocol spoken with the suite's server: a request, the reply to a request
// or an event pushed by the server. A plain value, copied freely and carried by signals.

#include "client/clientenums.h"
#include "core/json.h"

#include <QByteArray>
#include <QJsonValue>
#include <QMetaType>
#include <QString>
#include <QVector>

namespace Ombrel {

// The protocol's JSON key texts, built once and shared by every part of the program.
namespace ProtocolKeys {
inline const QString type = QStringLiteral("type");
inline const QString command = QStringLiteral("command");
inline const QString payload = QStringLiteral("payload");
inline const QString metadata = QStringLiteral("metadata");
inline const QString errorCode = QStringLiteral("error_code");
inline const QString ssid = QStringLiteral("ssid");
inline const QString forceLogout = QStringLiteral("force_logout");
inline const QString application = QStringLiteral("application");
inline const QString version = QStringLiteral("version");
inline const QString architecture = QStringLiteral("architecture");
inline const QString platform = QStringLiteral("platform");
inline const QString execMd5 = QStringLiteral("exec_md5");
inline const QString appMode = QStringLiteral("app_mode");
inline const QString behavior = QStringLiteral("behavior");
inline const QString cpuArch = QStringLiteral("cpu_arch");
inline const QString response = QStringLiteral("response");
inline const QString dlBytes = QStringLiteral("dl_bytes");
inline const QString callback = QStringLiteral("callback");
inline const QString any = QStringLiteral("any");
inline const QString who = QStringLiteral("who");
inline const QString when = QStringLiteral("when");
inline const QString to = QStringLiteral("to");
inline const QString from = QStringLiteral("from");
inline const QString sendAttach = QStringLiteral("sendattach");
inline const QString sendSms = QStringLiteral("sendsms");
inline const QString sendMailMsg = QStringLiteral("sendmail_msg");
inline const QString sendMail = QStringLiteral("sendmail");
inline const QString redirect = QStringLiteral("redirect");
inline const QString pageId = QStringLiteral("pageId");
inline const QString noMail = QStringLiteral("nomail");
inline const QString callerId = QStringLiteral("caller_id");
inline const QString module = QStringLiteral("module");
inline const QString filename = QStringLiteral("filename");
inline const QString deleteKey = QStringLiteral("DELETE");
inline const QString content = QStringLiteral("content");
inline const QString appVersion = QStringLiteral("app_version");
inline const QString appName = QStringLiteral("app_name");
inline const QString allowOverbooking = QStringLiteral("allow_overbooking");
} // namespace ProtocolKeys

// Declared ahead because the reply overloads inside Frame take these types by reference before
// their definitions below.
class JsonObjectResult;
class JsonArrayResult;

class Frame
{
public:
    // One typed block of bytes after the header; the codec writes the type as a single byte, and
    // decodeBody accepts only types from JSON to AUTO.
    struct Attachment {
        int type = AttachementType::UNKNOWN;
        QByteArray data;

        friend bool operator==(const Attachment &a, const Attachment &b) { return a.type == b.type && a.data == b.data; }
        friend bool operator!=(const Attachment &a, const Attachment &b) { return !(a == b); }
    };
    using Attachments = QVector<Attachment>;

    // A default frame has UNKNOWN type and command; decodeBody drops any received header that
    // yields either of them.
    Frame() = default;
    Frame(int type, int command, const QJsonValue &payload, const QJsonValue &metadata, Attachments attachments = {});
    // Payload and metadata keep the default QJsonValue, which is null rather than undefined, so
    // headerBytes still writes them, as null.
    Frame(int type, int command, int errorCode);
    // The receiving form: type, command and error code from their key texts in the header.
    Frame(const QJsonObject &header, Attachments attachments);

    static Frame request(int command) { return Frame(FrameType::REQUEST, command, ErrorCode::NONE); }
    // The error code defaults to NONE, so reply(cmd) is a success and reply(cmd, code) a failure
    // whose payload stays null until one is set.
    static Frame reply(int command, int errorCode = ErrorCode::NONE) { return Frame(FrameType::REPLY, command, errorCode); }
    static Frame reply(int command, const JsonObjectResult &result);
    static Frame reply(int command, const JsonArrayResult &result);
    static Frame event(int command) { return Frame(FrameType::EVENT, command, ErrorCode::NONE); }

    int type() const { return m_type; }
    int command() const { return m_command; }
    int errorCode() const { return m_errorCode; }
    const QJsonValue &payload() const { return m_payload; }
    const QJsonValue &metadata() const { return m_metadata; }
    const Attachments &attachments() const { return m_attachments; }
    // The bytes of all attachments together.
    qint64 attachmentBytes() const
    {
        qint64 bytes = 0;
        for (const Attachment &attachment : m_attachments)
            bytes += attachment.data.size();
        return bytes;
    }

    // Every overload wraps its argument in a QJsonValue and forwards to the QJsonValue setter, the
    // one place that stores the payload.
    Frame &setPayload(const JsonObject &payload) { return setPayload(QJsonValue(payload.object())); }
    Frame &setPayload(const JsonArray &payload) { return setPayload(QJsonValue(payload.array())); }
    Frame &setPayload(const QJsonObject &payload) { return setPayload(QJsonValue(payload)); }
    Frame &setPayload(const QJsonArray &payload) { return setPayload(QJsonValue(payload)); }
    Frame &setPayload(const QString &payload) { return setPayload(QJsonValue(payload)); }
    Frame &setPayload(int payload) { return setPayload(QJsonValue(payload)); }
    Frame &setPayload(bool payload) { return setPayload(QJsonValue(payload)); }
    Frame &setPayload(const QJsonValue &payload);
    Frame &setMetadata(const QJsonValue &metadata);
    Frame &setAttachments(Attachments attachments);
    Frame &addAttachment(AttachementType::Type type, QByteArray data);
    Frame &addAttachment(Attachment attachment);

    // Two frames are equal when all six fields are equal; attachments are compared pairwise, in
    // order, by type and bytes.
    friend bool operator==(const Frame &a, const Frame &b);
    friend bool operator!=(const Frame &a, const Frame &b) { return !(a == b); }

private:
    int m_type = FrameType::UNKNOWN;
    int m_command = CommandType::UNKNOWN;
    int m_errorCode = ErrorCode::NONE;
    // Undefined when read from a header that lacks the key, null when default-constructed;
    // headerBytes leaves it out only in the undefined case.
    QJsonValue m_payload;
    QJsonValue m_metadata;
    Attachments m_attachments;
};

// A reply's payload read as an object: a non-empty object is a success; anything else an
// internal error whose message is the payload's text, if it is one.
class JsonObjectResult
{
public:
    // Explicit, so a bare QJsonValue never turns into a result while an overload such as
    // Frame::reply is being chosen.
    explicit JsonObjectResult(const QJsonValue &payload);
    // Takes code, message and object as given, without checking that they agree.
    JsonObjectResult(int code, const QString &message, const JsonObject &object = JsonObject());

    // NONE with an empty message until the payload constructor finds a failure.
    int code = ErrorCode::NONE;
    QString message;
    JsonObject object;
};

// The same for an array, where every array (the empty one too) is a success.
class JsonArrayResult
{
public:
    // Any array, even [], is a success; a string payload "timeout" gives DB_ERROR with the message
    // "timeout".
    explicit JsonArrayResult(const QJsonValue &payload);
    JsonArrayResult(int code, const QString &message, const JsonArray &array = JsonArray());

    int code = ErrorCode::NONE;
    QString message;
    JsonArray array;
};

} // namespace Ombrel

Q_DECLARE_METATYPE(Ombrel::Frame)
