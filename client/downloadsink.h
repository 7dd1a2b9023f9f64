#pragma once

#include <QCryptographicHash>
#include <QSaveFile>
#include <QString>

namespace Ombrel {

// One file of a bulk download as it arrives: written into a temporary file beside its target and
// digested on the way, so a transfer is never held whole in memory; the target is replaced only
// by commit(). A sink that is never committed leaves the target as it was.
class DownloadSink
{
public:
    explicit DownloadSink(const QString &path);

    // Writes the next bytes (creating the folder and the temporary file on the first call); once
    // a write failed, nothing more is written and commit() fails.
    void append(const QByteArray &bytes);
    qint64 size() const { return m_size; }
    // Lower-case hexadecimal MD5 of everything appended.
    QString md5Hex() const;
    // Whether every byte appended is in the temporary file, its last buffered bytes included (a
    // full disk may refuse those alone); after a failure the writing is abandoned and `error`
    // says why.
    bool written(QString *error);
    // Replaces the target with what was appended (an empty file when nothing was); false when
    // any write failed or the replacement did.
    bool commit(QString *error);

private:
    bool open();

    QSaveFile m_file;
    QCryptographicHash m_md5{QCryptographicHash::Md5};
    qint64 m_size = 0;
    bool m_failed = false;
    QString m_error;
};

} // namespace Ombrel
