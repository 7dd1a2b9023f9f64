/*
 * Gives the per-run settings the rest of the program reads: the home data folder, the default and
 * test server hosts from the deployment constants, the processor architecture and platform, and
 * the search-key form of a text. Most values are built once, on first call, and kept in
 * function-local statics.
 */
#include "core/platform.h"

#include "ombrel_deployment.h"

#include <QDir>
#include <QRegularExpression>
#include <QSysInfo>

namespace Ombrel {

QString homeDataDir()
{
    // Built on the first call and never rebuilt, so a later change to the home path is not seen.
    static const QString dir = QStringLiteral("%1/").arg(QDir::homePath()) + QLatin1String(Deployment::applicationId);
    return dir;
}

const QString &defaultServerHost()
{
    static const QString host = QString::fromUtf8(Deployment::defaultServerHost);
    return host;
}

const QString &testServerHost()
{
    static const QString host = QString::fromUtf8(Deployment::testServerHost);
    return host;
}

Architecture::Type architectureFromName(const QString &name)
{
    if (name == QLatin1String("x86_64"))
        return Architecture::X86_64;
    if (name == QLatin1String("arm64"))
        return Architecture::ARM_64;
    if (name == QLatin1String("arm"))
        return Architecture::ARM_32;
    if (name == QLatin1String("i386"))
        return Architecture::X86_32;
    return Architecture::UNKNOWN;
}

Architecture::Type currentArchitecture()
{
    // Qt's name is mapped once; an unlisted name stays UNKNOWN for the run.
    static const Architecture::Type arch = architectureFromName(QSysInfo::currentCpuArchitecture());
    return arch;
}

Platform::Type currentPlatform()
{
#if defined(Q_OS_WIN)
    return Platform::MS_WINDOWS;
#elif defined(Q_OS_IOS)
    return Platform::APPLE_IOS;
#elif defined(Q_OS_MACOS)
    return Platform::APPLE_OSX;
#elif defined(Q_OS_ANDROID)
    // Android is checked before Linux because Qt defines the Linux macro on Android too.
    return Platform::GOOGLE_ANDROID;
#elif defined(Q_OS_LINUX)
    return Platform::GNU_LINUX;
#else
    return Platform::UNKNOWN;
#endif
}

QString canonize(const QString &text)
{
    // "@-_" is a range (it keeps the capitals, brackets, backslash, caret and underscore) and the
    // hyphen is not kept: search keys have always been built this way, so stored keys match.
    static const QRegularExpression dropped(QStringLiteral("[^a-z0-9@-_\\s]"));
    // Decomposition comes before the removal so an accented letter keeps its base letter and loses
    // only its mark: "Café" gives "cafe".
    return text.simplified().toLower().normalized(QString::NormalizationForm_KD).remove(dropped);
}

} // namespace Ombrel
