#include "core/fileutils.h"

#include "core/picturecost.h"

#include <QBuffer>
#include <QColorSpace>
#include <QCryptographicHash>
#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <QSaveFile>

#include <limits>

namespace Ombrel {

namespace FileUtilsDetail {

// Distinguishes "read, and empty" from "could not be read", which readFile's result cannot.
bool readWholeFile(const QString &path, QByteArray &bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        // The signature is a literal rather than Q_FUNC_INFO so the line reads the same whatever
        // compiler built the library. Only the path is quoted; the error string is plain text.
        qWarning() << "QByteArray Ombrel::readFile(const QString&)" << " Error when reading " << path << ": "
                   << qUtf8Printable(file.errorString());
        bytes = QByteArray();
        return false;
    }
    bytes = file.readAll();
    return true;
}

// The bytes of an opened file, refused when they pass `maxBytes`: the file may have grown since
// its size was read.
bool readAtMost(QFile &file, qint64 maxBytes, QByteArray &bytes)
{
    char chunk[16384];
    qint64 count = 0;
    while ((count = file.read(chunk, sizeof chunk)) > 0) {
        if (bytes.size() + count > maxBytes)
            return false;
        bytes.append(chunk, int(count));
    }
    return count == 0;
}

} // namespace FileUtilsDetail

bool readBoundedFile(const QString &path, qint64 maxBytes, QByteArray *bytes)
{
    bytes->clear();
    const QFileInfo info(path);
    // Only a regular file is opened: a pipe would block the caller for good, a device never ends.
    if (!info.isFile()) {
        qWarning() << ">>> [FILE] No regular file there, not read";
        return false;
    }
    if (info.size() > maxBytes) {
        qWarning() << ">>> [FILE] File of" << info.size() << "bytes, more than" << maxBytes << ", not read";
        return false;
    }
    QFile file(path);
    QByteArray read;
    read.reserve(int(info.size()));
    if (!file.open(QIODevice::ReadOnly) || !FileUtilsDetail::readAtMost(file, maxBytes, read)) {
        qWarning() << ">>> [FILE] File not read:" << qUtf8Printable(file.errorString());
        return false;
    }
    *bytes = read;
    return true;
}

QString readConfigLine(const QString &path)
{
    if (!QFileInfo::exists(path))
        return QString();
    QByteArray bytes;
    if (!readBoundedFile(path, maxConfigFileBytes, &bytes))
        return QStringLiteral("");
    int end = 0;
    while (end < bytes.size() && bytes.at(end) != '\n' && bytes.at(end) != '\r' && bytes.at(end) != '\0')
        ++end;
    return QString::fromUtf8(bytes.constData(), end);
}

QByteArray readFile(const QString &path)
{
    QByteArray bytes;
    FileUtilsDetail::readWholeFile(path, bytes);
    return bytes;
}

QString readTextFile(const QString &path)
{
    QByteArray bytes;
    if (!FileUtilsDetail::readWholeFile(path, bytes))
        return QString();
    const char *data = bytes.constData();
    return QString::fromUtf8(data, int(qstrnlen(data, uint(bytes.size()))));
}

QString readFileBase64(const QString &path)
{
    const QByteArray bytes = readFile(path);
    if (bytes.isEmpty())
        return QString();
    return QString::fromLatin1(bytes.toBase64());
}

QString fileMd5Hex(const QString &path)
{
    if (!QFileInfo::exists(path))
        return QString();
    QByteArray bytes;
    // A file that exists but cannot be read has no digest: the digest of "no bytes" would claim
    // an empty file and make a checksum comparison pass or fail for the wrong reason.
    if (!FileUtilsDetail::readWholeFile(path, bytes))
        return QString();
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex());
}

QString FileMd5Cache::md5Hex(const QString &path)
{
    const QFileInfo info(path);
    const qint64 size = info.exists() ? info.size() : -1;
    const qint64 modifiedMs = info.exists() ? info.lastModified().toMSecsSinceEpoch() : 0;
    if (path != m_path || size != m_size || modifiedMs != m_modifiedMs || m_md5.isNull()) {
        m_md5 = fileMd5Hex(path);
        m_path = path;
        m_size = size;
        m_modifiedMs = modifiedMs;
    }
    return m_md5;
}

bool writeFile(const QString &path, const QByteArray &data)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    const bool complete = file.write(data) == qint64(data.size());
    const bool flushed = file.flush();
    file.close();
    return complete && flushed && file.error() == QFileDevice::NoError;
}

bool writeTextFile(const QString &path, const QString &text)
{
    return writeFile(path, text.toUtf8());
}

bool writeFileFromBase64(const QString &path, const QString &base64)
{
    return writeFile(path, QByteArray::fromBase64(base64.toLatin1()));
}

bool flushedComplete(QFileDevice &file, qint64 expectedBytes, QString *error)
{
    const bool flushed = file.flush();
    const qint64 written = file.size();
    if (flushed && file.error() == QFileDevice::NoError && written == expectedBytes)
        return true;
    if (error) {
        *error = file.error() != QFileDevice::NoError
            ? file.errorString()
            : QStringLiteral("écriture incomplète (%1 octets sur %2)").arg(qMax<qint64>(written, 0)).arg(expectedBytes);
    }
    return false;
}

bool commitComplete(QSaveFile &file, qint64 expectedBytes, QString *error)
{
    if (!flushedComplete(file, expectedBytes, error)) {
        file.cancelWriting();
        return false;
    }
    if (!file.commit()) {
        if (error)
            *error = file.errorString();
        return false;
    }
    return true;
}

QString imageToDataUrl(const QString &path, const QSize &maxSize)
{
    // The picture is read into the box (reduced by its reader where it is twice the box): its header
    // first decides whether it is read at all, and the bytes checked are the ones decoded. The file
    // is mapped for the header's reading, which walks a JPEG's markers or a GIF's codes to the end.
    // Only a regular file is opened: a pipe would block the caller for good.
    QFile file(path);
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly))
        return QString();
    const qint64 fileBytes = file.size();
    const uchar *mapped = fileBytes > 0 && fileBytes <= std::numeric_limits<int>::max() ? file.map(0, fileBytes) : nullptr;
    if (!mapped)
        return QString();
    const QByteArray picture = QByteArray::fromRawData(reinterpret_cast<const char *>(mapped), int(fileBytes));
    QBuffer device;
    device.setData(picture);
    device.open(QIODevice::ReadOnly);
    QImageReader reader(&device);
    const PictureCost cost = PictureCost::read(reader, picture, PictureRequest::fit(maxSize));
    const QString refusal = cost.refusal();
    if (!refusal.isEmpty()) {
        qWarning().noquote() << ">>> [FILE] Picture not read, picture refused," << refusal;
        return QString();
    }
    QImage image = reader.read();
    if (image.isNull())
        return QString();
    image = image.scaled(maxSize, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    const bool alpha = image.hasAlphaChannel();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!writeImageWithoutText(std::move(image), &buffer, alpha ? "PNG" : "JPEG", alpha ? 0 : 85) || bytes.isEmpty())
        return QString();
    const QString pattern = alpha ? QStringLiteral("data:image/png;base64,%1") : QStringLiteral("data:image/jpeg;base64,%1");
    return pattern.arg(QString::fromLatin1(bytes.toBase64()));
}

bool writeImageWithoutText(QImage image, QIODevice *device, const char *format, int quality)
{
    // The same pixels in an image that holds nothing else. Over writable pixels it is set up in
    // place; over read-only ones each setter would copy them (a prepared photo: 36 MB).
    QImage bare(image.bits(), image.width(), image.height(), image.bytesPerLine(), image.format());
    bare.setColorTable(image.colorTable());
    bare.setColorSpace(image.colorSpace());
    bare.setDotsPerMeterX(image.dotsPerMeterX());
    bare.setDotsPerMeterY(image.dotsPerMeterY());
    QImageWriter writer(device, format);
    writer.setQuality(quality);
    return writer.write(bare);
}

} // namespace Ombrel
