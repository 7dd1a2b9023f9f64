#include "launcher/executableinstaller.h"

#include "core/fileutils.h"

#include <QFile>
#include <QSaveFile>

namespace Ombrel {

ExecutableInstall ExecutableInstall::write(const QString &path, const QByteArray &bytes)
{
    ExecutableInstall result;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        result.status = OpenFailed;
        result.error = file.errorString();
        return result;
    }
    // A short write (a full disk, a size limit) is no error to the file object, and the last
    // bytes wait in its buffer until the commit, which would not say that a full disk refused
    // them: the size on disk is what keeps the old program.
    file.write(bytes);
    if (!commitComplete(file, bytes.size(), &result.error)) {
        result.status = file.error() == QFileDevice::RenameError ? RenameFailed : WriteFailed;
        return result;
    }
    QFile::setPermissions(path, executablePermissions);
    return result;
}

} // namespace Ombrel
