/*
 * Turns a chosen file, or bytes fetched from a URL, into an upload payload with its size, MIME
 * type, path and base name. openSelector defers a dialog whose answer goes to processFilePath.
 * processFilePath and processUrlBytes set the source and call prepare, which re-encodes any image
 * as a bounded JPEG and keeps other bytes with their detected type. Empty input clears every
 * property instead. Each property emits its signal only when its value changes.
 */
#include "client/fileuploadhelper.h"

#include "client/filedialogs.h"
#include "client/framecodec.h"
#include "core/fileutils.h"
#include "core/picturecost.h"

#include <QBuffer>
#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QMimeDatabase>
#include <QTimer>

namespace Ombrel {

namespace {

// Equal values emit nothing, so bindings on the helper are not woken needlessly.
template <typename T>
void assignUploadValue(T &member, const T &value, FileUploadHelper *helper, void (FileUploadHelper::*signal)(const T &))
{
    if (member == value)
        return;
    member = value;
    emit(helper->*signal)(member);
}

} // namespace

qint64 FileUploadHelper::maxFileBytes()
{
    // The file read is capped at the codec's default body limit.
    return FrameCodec::defaultMaxBodyBytes;
}

FileUploadHelper::FileUploadHelper(QObject *parent)
    : QObject(parent)
{
}

void FileUploadHelper::openPdfSelector()
{
    openSelector(QStringLiteral("Documents PDF (*.pdf)"));
}

void FileUploadHelper::openImgSelector()
{
    openSelector(QStringLiteral("Images (*.png *.jpg)"));
}

void FileUploadHelper::openSelector(const QString &filter)
{
    // From the event loop: the QML handler that asked has returned before the modal dialog opens.
    QTimer::singleShot(1, this, [this, filter]() {
        FileDialogs::Request request;
        request.caption = QStringLiteral("Choisir un fichier");
        request.directory = QDir::homePath();
        request.filter = filter;
        processFilePath(FileDialogs::ask(request));
    });
}

void FileUploadHelper::processFilePath(const QString &filePath)
{
    qInfo() << "FileUploadHelper::processFilePath" << filePath;
    QByteArray bytes;
    if (!filePath.isEmpty())
        readBoundedFile(filePath, maxFileBytes(), &bytes);
    // Any case that leaves no bytes, an empty path or an empty file among them, clears the helper
    // instead of keeping the last source.
    if (bytes.isEmpty()) {
        clear();
        return;
    }
    setSource(filePath);
    prepare(bytes);
}

void FileUploadHelper::processUrlBytes(const QUrl &url, const QByteArray &bytes)
{
    qInfo() << "FileUploadHelper::processUrlBytes" << url << bytes.size();
    if (bytes.isEmpty()) {
        clear();
        return;
    }
    // Example: ".../photo%20a.tar.png" gives the file name "photo a.tar.png" and, from QFileInfo,
    // the base name "photo a", cut at the first dot.
    setSource(url.fileName(QUrl::FullyDecoded));
    prepare(bytes);
}

void FileUploadHelper::clear()
{
    assignUploadValue(m_mimeType, QString(), this, &FileUploadHelper::mimeTypeChanged);
    assignUploadValue(m_baseName, QString(), this, &FileUploadHelper::baseNameChanged);
    assignUploadValue(m_filePath, QString(), this, &FileUploadHelper::filePathChanged);
    assignUploadValue(m_bytes, QByteArray(), this, &FileUploadHelper::bytesChanged);
    if (m_size != 0) {
        m_size = 0;
        emit sizeChanged(m_size);
    }
}

void FileUploadHelper::setSource(const QString &filePath)
{
    assignUploadValue(m_filePath, filePath, this, &FileUploadHelper::filePathChanged);
    assignUploadValue(m_baseName, QFileInfo(filePath).baseName(), this, &FileUploadHelper::baseNameChanged);
}

QByteArray FileUploadHelper::prepareImage(const QByteArray &bytes, qint64 maxPixels)
{
    QBuffer source;
    source.setData(bytes);
    source.open(QIODevice::ReadOnly);
    QImageReader reader(&source);
    // The header alone first: what it says decoding costs decides whether the picture is decoded
    // at all (a large JPEG is decoded reduced into the box).
    const PictureCost cost = PictureCost::read(reader, bytes, PictureRequest::fit(QSize(maxImageSide, maxImageSide)));
    // An empty refusal means the cost is accepted.
    const QString refusal = cost.refusal(maxPixels);
    if (!refusal.isEmpty()) {
        qWarning().noquote() << "FileUploadHelper::prepareImage picture refused," << refusal;
        return QByteArray();
    }
    QImage image = reader.read();
    if (image.isNull())
        return QByteArray();
    // The picture read is let go as soon as it is scaled: the writer then owns the only pixels.
    image = image.scaled(maxImageSide, maxImageSide, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    QByteArray encoded;
    QBuffer target(&encoded);
    target.open(QIODevice::WriteOnly);
    if (!writeImageWithoutText(std::move(image), &target, "JPG", jpegQuality))
        return QByteArray();
    return encoded;
}

void FileUploadHelper::prepare(const QByteArray &bytes)
{
    static const QMimeDatabase mimeDatabase;
    // Detected from the content, not the name: a PNG named .pdf is re-encoded as an image, and a
    // file that is no image keeps the type found.
    const QString detected = mimeDatabase.mimeTypeForData(bytes).name();
    if (detected.startsWith(QLatin1String("image/")))
        setPrepared(prepareImage(bytes), QStringLiteral("image/jpeg"));
    else
        setPrepared(bytes, detected);
}

void FileUploadHelper::setPrepared(const QByteArray &bytes, const QString &mimeType)
{
    // Size is published before bytes and type, so a listener to sizeChanged still reads the
    // previous bytes.
    if (m_size != bytes.size()) {
        m_size = bytes.size();
        emit sizeChanged(m_size);
    }
    assignUploadValue(m_bytes, bytes, this, &FileUploadHelper::bytesChanged);
    assignUploadValue(m_mimeType, mimeType, this, &FileUploadHelper::mimeTypeChanged);
}

} // namespace Ombrel
