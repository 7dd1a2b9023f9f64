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
    const qint64 written = file.write(bytes);
    if (written != bytes.size()) {
        // A short write (a full disk, a size limit) is no error to the file object, and it
        // would commit the truncated copy: this check is what keeps the old program.
        result.status = WriteFailed;
        result.error = file.error() != QFileDevice::NoError
            ? file.errorString()
            : QStringLiteral("écriture incomplète (%1 octets sur %2)").arg(qMax<qint64>(written, 0)).arg(bytes.size());
        file.cancelWriting();
        return result;
    }
    // The last bytes wait in the file's buffer until the commit, which would not say that a full
    // disk refused them.
    if (!commitComplete(file, bytes.size(), &result.error)) {
        result.status = file.error() == QFileDevice::RenameError ? RenameFailed : WriteFailed;
        return result;
    }
    QFile::setPermissions(path, executablePermissions);
    return result;
}

} // namespace Ombrel
