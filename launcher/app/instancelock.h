#pragma once

#include <QSharedMemory>
#include <QString>

namespace Ombrel {

// Keeps one launcher per user and executable path: a small shared segment whose key is derived
// from both, held for the whole run and released by the system when the process ends. The user
// is part of the key so that one user's launcher (or anyone holding a path's key) cannot keep
// every other user of the machine from starting theirs.
class InstanceLock
{
public:
    static constexpr int segmentSize = 512;

    // The lower-case hexadecimal MD5 of the path's UTF-8 bytes, "-" and the user's identifier.
    static QString keyFor(const QString &executablePath, const QString &userId);
    // The user running this process: the numeric user id on Unix, the account name on Windows.
    static QString currentUserId();

    explicit InstanceLock(const QString &executablePath);
    bool tryLock();

private:
    QSharedMemory m_segment;
};

} // namespace Ombrel
