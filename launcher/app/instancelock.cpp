#include "launcher/app/instancelock.h"

#include <QCryptographicHash>

namespace Ombrel {

QString InstanceLock::keyForPath(const QString &executablePath)
{
    return QString::fromLatin1(QCryptographicHash::hash(executablePath.toUtf8(), QCryptographicHash::Md5).toHex());
}

InstanceLock::InstanceLock(const QString &executablePath)
    : m_segment(keyForPath(executablePath))
{
}

bool InstanceLock::tryLock()
{
#ifdef Q_OS_UNIX
    // A System V segment outlives a crashed owner and would refuse every later start. Attaching
    // and detaching removes a segment that no process holds any more; a live launcher keeps its
    // attachment, so its segment survives and the start below is refused as it should be.
    {
        QSharedMemory probe(m_segment.key());
        if (probe.attach(QSharedMemory::ReadOnly))
            probe.detach();
    }
#endif
    return m_segment.create(segmentSize, QSharedMemory::ReadWrite);
}

} // namespace Ombrel
