/*
 * Builds frames from their fields, from an error code or from a received JSON header. Its setters
 * return the frame itself, so Frame::reply(cmd).setPayload(x) is one expression. The two result
 * types read a reply's payload into a code, a message and the data, and Frame::reply turns such a
 * result back into a reply frame: the data on success, otherwise the message under the error code.
 */
#include "client/frame.h"

#include "data/fields/enumhelper.h"

#include <QCoreApplication>

namespace Ombrel {

namespace {

const QString internalErrorMessage = QStringLiteral("Erreur interne");

// A string payload is kept as the server's own error text; an object, array, number, null or
// undefined value gives the fixed internal message.
QString failureMessage(const QJsonValue &payload)
{
    return payload.isString() ? payload.toString() : internalErrorMessage;
}

// Frames travel through queued connections as soon as there is an application.
void registerFrameMetaType()
{
    qRegisterMetaType<Ombrel::Frame>("Ombrel::Frame");
}

} // namespace

// The macro runs the registration while the QCoreApplication object is being constructed.
Q_COREAPP_STARTUP_FUNCTION(registerFrameMetaType)

Frame::Frame(int type, int command, const QJsonValue &payload, const QJsonValue &metadata, Attachments attachments)
    : m_type(type)
    , m_command(command)
    , m_payload(payload)
    , m_metadata(metadata)
    , m_attachments(std::move(attachments))
{
}

Frame::Frame(int type, int command, int errorCode)
    : m_type(type)
    , m_command(command)
    , m_errorCode(errorCode)
{
}

// QJsonObject::value gives an undefined value for an absent key, so a header without payload or
// metadata leaves that field undefined, and headerBytes would leave it out again.
Frame::Frame(const QJsonObject &header, Attachments attachments)
    : m_type(EnumHelper<FrameType>::fromJson(header.value(ProtocolKeys::type)))
    , m_command(EnumHelper<CommandType>::fromJson(header.value(ProtocolKeys::command)))
    , m_errorCode(EnumHelper<ErrorCode>::fromJson(header.value(ProtocolKeys::errorCode)))
    , m_payload(header.value(ProtocolKeys::payload))
    , m_metadata(header.value(ProtocolKeys::metadata))
    , m_attachments(std::move(attachments))
{
}

// The result's code decides the form: code NONE gives an error-free reply whose payload is the
// object, while DB_ERROR with message "no such row" gives a reply under DB_ERROR whose payload is
// that string.
Frame Frame::reply(int command, const JsonObjectResult &result)
{
    if (result.code == ErrorCode::NONE)
        return reply(command).setPayload(result.object);
    return reply(command, result.code).setPayload(result.message);
}

Frame Frame::reply(int command, const JsonArrayResult &result)
{
    if (result.code == ErrorCode::NONE)
        return reply(command).setPayload(result.array);
    return reply(command, result.code).setPayload(result.message);
}

Frame &Frame::setPayload(const QJsonValue &payload)
{
    m_payload = payload;
    return *this;
}

Frame &Frame::setMetadata(const QJsonValue &metadata)
{
    m_metadata = metadata;
    return *this;
}

Frame &Frame::setAttachments(Attachments attachments)
{
    m_attachments = std::move(attachments);
    return *this;
}

Frame &Frame::addAttachment(AttachementType::Type type, QByteArray data)
{
    m_attachments.append(Attachment{type, std::move(data)});
    return *this;
}

Frame &Frame::addAttachment(Attachment attachment)
{
    m_attachments.append(std::move(attachment));
    return *this;
}

bool operator==(const Frame &a, const Frame &b)
{
    return a.m_type == b.m_type && a.m_command == b.m_command && a.m_errorCode == b.m_errorCode
        && a.m_payload == b.m_payload && a.m_metadata == b.m_metadata && a.m_attachments == b.m_attachments;
}

// An empty object counts as a failure: {} gives DB_ERROR with the internal message, while {"id":1}
// is kept as the object with code NONE.
JsonObjectResult::JsonObjectResult(const QJsonValue &payload)
{
    if (payload.isObject() && !payload.toObject().isEmpty()) {
        object = payload.toObject();
        return;
    }
    code = ErrorCode::DB_ERROR;
    message = failureMessage(payload);
}

JsonObjectResult::JsonObjectResult(int code, const QString &message, const JsonObject &object)
    : code(code)
    , message(message)
    , object(object)
{
}

JsonArrayResult::JsonArrayResult(const QJsonValue &payload)
{
    if (payload.isArray()) {
        array = payload.toArray();
        return;
    }
    code = ErrorCode::DB_ERROR;
    message = failureMessage(payload);
}

JsonArrayResult::JsonArrayResult(int code, const QString &message, const JsonArray &array)
    : code(code)
    , message(message)
    , array(array)
{
}

} // namespace Ombrel
