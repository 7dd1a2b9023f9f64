#pragma once
// Whole-file reading and writing, with MD5 and base64 variants, and image files as data URLs.
// Everything here is synchronous: callers use it for small files (configuration lines, uploads,
// downloaded members) and never for streaming.

#include <QByteArray>
#include <QSize>
#include <QString>

namespace Ombrel {

// All bytes of the file; an empty array and one warning when it cannot be opened for reading.
QByteArray readFile(const QString &path);

// The file as UTF-8 text, cut at the first NUL byte; the null text when it cannot be read.
QString readTextFile(const QString &path);

// The file's bytes as base64 text; empty when nothing was read.
QString readFileBase64(const QString &path);

// Lower-case hexadecimal MD5 of the file's bytes (32 characters); the null text when the file
// does not exist or cannot be read.
QString fileMd5Hex(const QString &path);

// Writes in place: creates the missing folders, opens the file truncated, writes, flushes and
// closes. True only when every byte reached the file. Never goes through a temporary file, so a
// device path stays the device.
bool writeFile(const QString &path, const QByteArray &data);
bool writeTextFile(const QString &path, const QString &text);
bool writeFileFromBase64(const QString &path, const QString &base64);

// "data:image/png;base64,..." for an image with an alpha channel, else "data:image/jpeg;base64,...",
// scaled (up or down) to fit in maxSize with its aspect ratio kept; the null text when the file is
// no readable image or nothing could be encoded.
QString imageToDataUrl(const QString &path, const QSize &maxSize);

} // namespace Ombrel
