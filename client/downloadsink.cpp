/*
 * Streams a download into a QSaveFile while feeding an MD5 digest and a byte count. A failure at
 * any step sticks in m_failed, with its message kept in m_error. append writes, written checks
 * that every byte reached the temporary file, and commit does the same before replacing the
 * target.
 */
#include "client/downloadsink.h"

#include "core/fileutils.h"

#include <QDir>
#include <QFileInfo>

namespace Ombrel {

DownloadSink::DownloadSink(const QString &path)
    : m_file(path)
{
}

bool DownloadSink::open()
{
    if (m_file.isOpen())
        return true;
    // The folder's creation is not checked on its own: if it fails, the open below fails and
    // reports it.
    QDir().mkpath(QFileInfo(m_file.fileName()).absolutePath());
    return m_file.open(QIODevice::WriteOnly);
}

void DownloadSink::append(const QByteArray &bytes)
{
    if (m_failed || bytes.isEmpty())
        return;
    // A short write counts as a failure; digest and size take only bytes written in full, and
    // cancelWriting keeps the target untouched.
    if (!open() || m_file.write(bytes) != bytes.size()) {
        m_failed = true;
        m_error = m_file.errorString();
        m_file.cancelWriting();
        return;
    }
    m_md5.addData(bytes);
    m_size += bytes.size();
}

QString DownloadSink::md5Hex() const
{
    return QString::fromLatin1(m_md5.result().toHex());
}

bool DownloadSink::written(QString *error)
{
    // Opening here makes an empty temporary file for a sink that got no bytes, so commit writes an
    // empty target.
    if (!m_failed && (!open() || !flushedComplete(m_file, m_size, &m_error))) {
        m_failed = true;
        if (m_error.isEmpty())
            m_error = m_file.errorString();
        m_file.cancelWriting();
    }
    if (m_failed && error)
        *error = m_error;
    return !m_failed;
}

bool DownloadSink::commit(QString *error)
{
    if (!written(error))
        return false;
    if (!m_file.commit()) {
        m_failed = true;
        m_error = m_file.errorString();
        if (error)
            *error = m_error;
        return false;
    }
    return true;
}

} // namespace Ombrel
