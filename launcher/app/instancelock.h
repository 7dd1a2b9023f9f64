#pragma once

#include <QSharedMemory>
#include <QString>

namespace Ombrel {

// Keeps one launcher per executable path: a small shared segment whose key is derived from the
// path, held for the whole run and released by the system when the process ends.
class InstanceLock
{
public:
    static constexpr int segmentSize = 512;

    // The lower-case hexadecimal MD5 of the path's UTF-8 bytes.
    static QString keyForPath(const QString &executablePath);

    explicit InstanceLock(const QString &executablePath);
    bool tryLock();

private:
    QSharedMemory m_segment;
};

} // namespace Ombrel
