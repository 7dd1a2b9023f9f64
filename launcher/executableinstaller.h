#pragma once

#include <QByteArray>
#include <QFileDevice>
#include <QString>

namespace Ombrel {

// Owner read/write/execute, everyone else read/execute (755): runnable by all, replaceable by
// the owner only.
inline constexpr QFileDevice::Permissions executablePermissions = QFileDevice::ReadOwner | QFileDevice::WriteOwner
    | QFileDevice::ExeOwner | QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser
    | QFileDevice::ReadGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther | QFileDevice::ExeOther;

// Whether `bytes` begin as a program the system can start does: an ELF, PE or Mach-O image, or a
// script with its interpreter line. A registry can serve anything from its builds folder (an
// error page, a file of another kind); only a program may replace the installed one.
bool beginsAsProgram(const QByteArray &bytes);

// Installs an executable: the bytes go to a temporary file beside the target, which replaces the
// target only once every byte is on disk, so a failure leaves the old program runnable.
struct ExecutableInstall {
    enum Status {
        Installed,
        OpenFailed,   // the temporary file cannot be created (folder locked, missing ...)
        WriteFailed,  // an error or a short write; nothing replaced
        RenameFailed, // the copy is complete but the target cannot be replaced yet
    };
    Status status = Installed;
    QString error; // for every status but Installed

    static ExecutableInstall write(const QString &path, const QByteArray &bytes);
};

} // namespace Ombrel
