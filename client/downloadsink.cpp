#include "client/downloadsink.h"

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
    QDir().mkpath(QFileInfo(m_file.fileName()).absolutePath());
    return m_file.open(QIODevice::WriteOnly);
}

void DownloadSink::append(const QByteArray &bytes)
{
    if (m_failed || bytes.isEmpty())
        return;
    if (!open() || m_file.write(bytes) != bytes.size()) {
        m_failed = true;
        return;
    }
    m_md5.addData(bytes);
    m_size += bytes.size();
}

QString DownloadSink::md5Hex() const
{
    return QString::fromLatin1(m_md5.result().toHex());
}

bool DownloadSink::commit()
{
    if (m_failed || !open())
        return false;
    return m_file.commit();
}

} // namespace Ombrel
