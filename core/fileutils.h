#pragma once
// Whole-file reading and writing, with MD5 and base64 variants, and image files as data URLs.
// Everything here is synchronous: callers use it for small files (configuration lines, uploads,
// downloaded members) and never for streaming. Files that someone else may have put there
// (configuration files, files a user picked) are read through the bounded readers.

#include <QByteArray>
#include <QSize>
#include <QString>

class QFileDevice;
class QIODevice;
class QImage;
class QSaveFile;

namespace Ombrel {

// All bytes of the file; an empty array and one warning when it cannot be opened for reading.
QByteArray readFile(const QString &path);

// The file as UTF-8 text, cut at the first NUL byte; the null text when it cannot be read.
QString readTextFile(const QString &path);

// All bytes of a regular file of at most `maxBytes`. Anything else (no file, a folder, a pipe, a
// device, a larger file) is not read: false and one warning, which names neither the path nor
// the content.
bool readBoundedFile(const QString &path, qint64 maxBytes, QByteArray *bytes);

// The largest configuration file read: a host name or an application key, with room to spare.
constexpr qint64 maxConfigFileBytes = 4096;

// The first line of a configuration file (without its line break, cut at a NUL byte), as UTF-8.
// The null text when there is no file; an empty text, after one warning, when something is there
// that is no regular file of at most maxConfigFileBytes, so a caller never writes over it.
QString readConfigLine(const QString &path);

// The file's bytes as base64 text; empty when nothing was read.
QString readFileBase64(const QString &path);

// Lower-case hexadecimal MD5 of the file's bytes (32 characters); the null text when the file
// does not exist or cannot be read.
QString fileMd5Hex(const QString &path);

// The MD5 of one file (as fileMd5Hex), computed again only when the file's size or modification
// time changed since the last call: an unchanged file costs one stat.
class FileMd5Cache
{
public:
    QString md5Hex(const QString &path);

private:
    QString m_path;
    qint64 m_size = -1;
    qint64 m_modifiedMs = 0;
    QString m_md5;
};

// Writes in place: creates the missing folders, opens the file truncated, writes, flushes and
// closes. True only when every byte reached the file. Never goes through a temporary file, so a
// device path stays the device.
bool writeFile(const QString &path, const QByteArray &data);
bool writeTextFile(const QString &path, const QString &text);
bool writeFileFromBase64(const QString &path, const QString &base64);

// Whether every byte written to `file` is on disk: flushes its last buffered bytes (a full disk
// may refuse those alone, and Qt's close() and QSaveFile::commit() do not look at the result) and
// compares the file's size with `expectedBytes`. Otherwise false, with the file's error or
// "écriture incomplète (<written> octets sur <expected>)" in `error`.
bool flushedComplete(QFileDevice &file, qint64 expectedBytes, QString *error = nullptr);

// Replaces the save file's target only when flushedComplete holds; otherwise the writing is
// cancelled and the target stays as it was. False, with the reason in `error`, when the target
// was not replaced.
bool commitComplete(QSaveFile &file, qint64 expectedBytes, QString *error = nullptr);

// "data:image/png;base64,..." for an image with an alpha channel, else "data:image/jpeg;base64,...",
// scaled (up or down) to fit in maxSize with its aspect ratio kept; the null text when the file is
// no picture of a kind the suite writes, its header says decoding it whole costs more than the
// picture rule allows (PictureCost, with one warning), or it does not decode or encode.
QString imageToDataUrl(const QString &path, const QSize &maxSize);

// Writes `image` as `format` (a JPEG at `quality`) without the text its reader found in the file
// (a JPEG's comments, a PNG's text chunks): Qt's writers would carry it into the picture prepared
// from it, where a few kilobytes of compressed text become megabytes of comments. Given the only
// reference to its pixels, it writes them without a copy.
bool writeImageWithoutText(QImage image, QIODevice *device, const char *format, int quality);

} // namespace Ombrel
