// The client root's image uploads and removals.
#include "client/clientbase.h"

#include "client/filedialogs.h"
#include "client/socket.h"
#include "core/fileutils.h"
#include "core/json.h"
#include "data/fields/enumhelper.h"
#include "data/schema/databasedef.h"
#include "data/schema/tables/virtualtables.h"
#include "qml/drawablearea.h"

#include <QDir>
#include <QTimer>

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
    const bool global = currentHotelGuid().isEmpty() || m_appType == Application::OMBREL_APP;
    Socket *socket = global ? m_globalSocket : m_serviceSocket;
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
        frame.addAttachment(AttachementType::PNG, *bytes);
    socket->send(frame);
}

} // namespace Ombrel
