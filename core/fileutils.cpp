#include "core/fileutils.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>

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

} // namespace FileUtilsDetail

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

QString imageToDataUrl(const QString &path, const QSize &maxSize)
{
    const QImage source(path);
    if (source.isNull())
        return QString();
    const QImage image = source.scaled(maxSize, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    const bool alpha = image.hasAlphaChannel();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (alpha)
        image.save(&buffer, "PNG", 0);
    else
        image.save(&buffer, "JPEG", 85);
    if (bytes.isEmpty())
        return QString();
    const QString pattern = alpha ? QStringLiteral("data:image/png;base64,%1") : QStringLiteral("data:image/jpeg;base64,%1");
    return pattern.arg(QString::fromLatin1(bytes.toBase64()));
}

} // namespace Ombrel
