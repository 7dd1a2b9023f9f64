#include "launcher/app/instancelock.h"

#include <QCryptographicHash>

#if defined(Q_OS_WIN)
#include <qt_windows.h>
#include <lmcons.h>
#elif defined(Q_OS_UNIX)
#include <unistd.h>
#endif

namespace Ombrel {

QString InstanceLock::keyFor(const QString &executablePath, const QString &userId)
{
    const QByteArray path = QCryptographicHash::hash(executablePath.toUtf8(), QCryptographicHash::Md5).toHex();
    return QString::fromLatin1(path) + QLatin1Char('-') + userId;
}

QString InstanceLock::currentUserId()
{
#if defined(Q_OS_WIN)
    wchar_t name[UNLEN + 1];
    DWORD size = UNLEN + 1;
    if (GetUserNameW(name, &size) && size > 0)
        return QString::fromWCharArray(name, int(size) - 1);
    return QString();
#elif defined(Q_OS_UNIX)
    return QString::number(::getuid());
#else
    return QString();
#endif
}

InstanceLock::InstanceLock(const QString &executablePath)
    : m_segment(keyFor(executablePath, currentUserId()))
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
