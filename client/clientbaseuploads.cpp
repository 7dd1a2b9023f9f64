// The client root's image uploads and removals.
#include "client/clientbase.h"

#include "client/filedialogs.h"
#include "client/fileuploadhelper.h"
#include "client/socket.h"
#include "core/fileutils.h"
#include "core/json.h"
#include "core/picturecost.h"
#include "data/fields/enumhelper.h"
#include "data/schema/databasedef.h"
#include "data/schema/tables/virtualtables.h"
#include "qml/drawablearea.h"

#include <QDebug>
#include <QDir>
#include <QTimer>
#include <QWebSocket>

namespace Ombrel {

void ClientBase::imagePicker(FileType::Type type, const QString &slug)
{
    // From the event loop: the QML handler that asked has returned before the modal dialog opens.
    QTimer::singleShot(1, this, [this, type, slug]() {
        FileDialogs::Request request;
        request.caption = QStringLiteral("Choisir une image");
        request.directory = QDir::homePath();
        request.filter = QStringLiteral("Images (*.png *.jpg)");
        const QString path = FileDialogs::ask(request);
        if (!path.isEmpty())
            uploadImage(type, slug, path);
    });
}

void ClientBase::uploadImage(FileType::Type type, const QString &slug, const QByteArray &bytes, const QString &hotelGuid)
{
    if (bytes.isEmpty())
        return;
    sendUploadRequest(type, slug, hotelGuid, &bytes);
}

void ClientBase::uploadImage(FileType::Type type, const QString &slug, const QByteArray &bytes)
{
    uploadImage(type, slug, bytes, QString());
}

void ClientBase::uploadImage(FileType::Type type, const QString &slug, const QString &path, const QString &hotelGuid)
{
    // The picture travels as one attachment: a file that could never fit in a frame is not read.
    QByteArray bytes;
    if (readBoundedFile(path, m_setup.maxFrameBodyBytes, &bytes))
        uploadImage(type, slug, bytes, hotelGuid);
}

void ClientBase::uploadImage(FileType::Type type, const QString &slug, const QString &path)
{
    uploadImage(type, slug, path, QString());
}

void ClientBase::uploadImage(FileType::Type type, const QString &slug, DrawableArea *drawable, const QString &hotelGuid)
{
    if (!drawable)
        return;
    const QString svg = drawable->toSvg();
    if (svg.isEmpty())
        removeImage(type, slug, hotelGuid); // nothing drawn: the signature goes
    else
        uploadImage(type, slug, svg.toUtf8(), hotelGuid);
}

void ClientBase::uploadImage(FileType::Type type, const QString &slug, DrawableArea *drawable)
{
    uploadImage(type, slug, drawable, QString());
}

void ClientBase::removeImage(FileType::Type type, const QString &slug, const QString &hotelGuid)
{
    sendUploadRequest(type, slug, hotelGuid, nullptr);
}

void ClientBase::removeImage(FileType::Type type, const QString &slug)
{
    removeImage(type, slug, QString());
}

void ClientBase::sendUploadRequest(FileType::Type type, const QString &slug, const QString &hotelGuid, const QByteArray *bytes)
{
    if (type == FileType::UNKNOWN)
        return;
    QByteArray picture;
    if (bytes) {
        picture = storablePicture(*bytes);
        if (picture.isEmpty())
            return;
    }
    const bool global = currentHotelGuid().isEmpty() || m_appType == Application::OMBREL_APP;
    const UploadQueue::Connection connection = global ? UploadQueue::Global : UploadQueue::Service;
    const FakeTable *fake = FakeTable::instance();
    const QJsonValue hotel = hotelGuid.isEmpty() ? QJsonValue(QJsonValue::Undefined) : QJsonValue(hotelGuid);
    Frame frame = Frame::request(CommandType::UPLOAD_FILE);
    using KeyVal = JsonObject::KeyVal;
    frame.setPayload(JsonObject({
        KeyVal(QString(DatabaseDef::instance()->hotels.hotel_guid.name()), hotel), // absent when empty
        KeyVal(QString(fake->upload_type.name()), EnumHelper<FileType>::toString(type)),
        KeyVal(QString(fake->upload_slug.name()), slug),
    }));
    if (bytes)
        frame.addAttachment(AttachementType::PNG, picture);
    // A frame the connection would refuse must not wait, nor be kept for a resend.
    if (!FrameCodec::fitsInBody(frame, m_setup.maxFrameBodyBytes))
        return;
    if (isIntroduced(connection) && !m_uploads.hasWaiting(connection)) {
        sendUpload(connection, frame);
        return;
    }
    // Written on a connection that is down or closing, the frame would be lost without a word:
    // it waits for the session to be back (behind what waits already), in place of an earlier
    // upload of the same picture.
    if (m_uploads.keep(connection, frame, m_setup.uploadQueueMaxBytes)) {
        qInfo() << ">>> [NET] Upload of" << qPrintable(enumKeyName<FileType>(type)) << "waiting for the connection";
        notePendingUploads();
    } else {
        qWarning() << ">>> [ERROR] upload of" << qPrintable(enumKeyName<FileType>(type)) << "not kept," << m_uploads.waitingBytes()
                   << "bytes already wait for the connection";
    }
}

QByteArray ClientBase::storablePicture(const QByteArray &bytes) const
{
    const qint64 max = m_setup.imageMaxBytes;
    // Views decode what the store serves, and show only what the picture rule passes for every
    // view: a picture over the store's ceiling, or one the views could not read within the rule,
    // goes as the upload helper prepares pictures (which refuses what it cannot decode within the
    // rule either); what is no picture of a kind the suite writes is not sent.
    const PictureCost cost = PictureCost::of(bytes);
    const QString refusal = cost.refusal();
    // The store keeps what every view reads whole: a picture its preview would read reduced goes
    // prepared too.
    if (bytes.size() <= max && refusal.isEmpty() && !cost.readReduced())
        return bytes;
    const QString reason = bytes.size() > max ? QStringLiteral("over %1").arg(max)
        : !refusal.isEmpty()                   ? refusal
                                               : QStringLiteral("read reduced in the preview");
    QByteArray prepared;
    if (cost.isPicture())
        prepared = FileUploadHelper::prepareImage(bytes);
    if (prepared.isEmpty() || prepared.size() > max) {
        qWarning().noquote() << ">>> [ERROR] picture of" << bytes.size() << "bytes" << reason << ", not uploaded";
        return QByteArray();
    }
    qInfo().noquote() << ">>> [NET] Picture of" << bytes.size() << "bytes" << reason << ", uploaded prepared as" << prepared.size() << "bytes";
    return prepared;
}

Socket *ClientBase::socketOf(UploadQueue::Connection connection) const
{
    return connection == UploadQueue::Global ? m_globalSocket : m_serviceSocket;
}

bool ClientBase::isIntroduced(UploadQueue::Connection connection) const
{
    const bool connected = connection == UploadQueue::Global ? m_connectedGlobal : m_connectedSpecific;
    const QWebSocket *webSocket = connection == UploadQueue::Global ? m_globalWebSocket : m_serviceWebSocket;
    return connected && webSocket->state() == QAbstractSocket::ConnectedState;
}

void ClientBase::sendUpload(UploadQueue::Connection connection, const Frame &frame)
{
    m_uploads.keepSent(connection, frame, m_setup.uploadQueueMaxBytes);
    socketOf(connection)->send(frame);
    notePendingUploads();
}

void ClientBase::sendWaitingUploads(UploadQueue::Connection connection)
{
    const QVector<Frame> waiting = m_uploads.releaseWaiting(connection);
    for (const Frame &frame : waiting)
        socketOf(connection)->send(frame);
}

void ClientBase::requeueUnansweredUploads(UploadQueue::Connection connection)
{
    const UploadQueue::Unanswered unanswered = m_uploads.requeueUnanswered(connection);
    if (unanswered.again > 0)
        qInfo() << ">>> [NET] Uploads unanswered when the connection dropped, sent again after the reconnection :" << unanswered.again;
    if (unanswered.lost > 0)
        qWarning() << ">>> [ERROR] Uploads unanswered when the connection dropped, lost (no copy kept) :" << unanswered.lost;
    notePendingUploads();
}

void ClientBase::endUploadSessions(bool global, bool service, const char *when)
{
    UploadQueue::Unsettled dropped;
    if (global)
        dropped += m_uploads.dropSession(UploadQueue::Global);
    if (service)
        dropped += m_uploads.dropSession(UploadQueue::Service);
    logDroppedUploads(when, dropped);
    notePendingUploads();
}

void ClientBase::logDroppedUploads(const char *when, const UploadQueue::Unsettled &dropped)
{
    // What waited never reached the server; what was sent most likely did: the line tells which.
    if (dropped.waiting + dropped.sent > 0)
        qWarning() << ">>> [NET] Uploads dropped" << when << ":" << dropped.waiting << "waiting," << dropped.sent << "sent and unanswered";
}

void ClientBase::notePendingUploads()
{
    const int pending = m_uploads.size();
    if (pending == m_pendingUploads)
        return;
    m_pendingUploads = pending;
    emit pendingUploadsChanged(m_pendingUploads);
}

} // namespace Ombrel
