#include "launcher/executableinstaller.h"

#include "core/fileutils.h"

#include <QFile>
#include <QSaveFile>

#include <algorithm>
#include <iterator>

namespace Ombrel {

bool beginsAsProgram(const QByteArray &bytes)
{
    static const char *const magics[] = {
        "\x7f" "ELF",        // Linux and most Unix systems
        "MZ",                 // Windows
        "\xfe\xed\xfa\xce", // Mach-O, 32 and 64 bits, either byte order
        "\xfe\xed\xfa\xcf",
        "\xce\xfa\xed\xfe",
        "\xcf\xfa\xed\xfe",
        "\xca\xfe\xba\xbe", // a universal Mach-O
        "#!",                 // a script
    };
    return std::any_of(std::begin(magics), std::end(magics), [&bytes](const char *magic) { return bytes.startsWith(magic); });
}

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
