#include "client/serverhost.h"

namespace Ombrel {

bool isDesktopPlatform(Platform::Type platform)
{
    return platform == Platform::MS_WINDOWS || platform == Platform::APPLE_OSX || platform == Platform::GNU_LINUX;
}

ServerHostChoice chooseServerHost(const ServerHostInputs &in)
{
    ServerHostChoice choice;
    if (isDesktopPlatform(in.platform)) {
        if (!in.launcherFileExists)
            choice.launcherFileText = enumKeyName<Application>(in.appType);
        QString hostFile = in.hostFileText;
        if (hostFile.isNull()) {
            if (in.appDir.endsWith(QLatin1String("_PROD")))
                choice.hostFileText = hostFile = in.fallbackHost;
            else if (in.appDir.endsWith(QLatin1String("_TEST")))
                choice.hostFileText = hostFile = in.testHost;
        }
        static const QString serverOption = QStringLiteral("--server=");
        for (const QString &argument : in.arguments) {
            if (argument.startsWith(serverOption)) {
                choice.serverHost = argument.mid(serverOption.size());
                choice.source = QStringLiteral("command line arg");
                break;
            }
        }
        choice.serverHostConfig = hostFile.trimmed();
        if (choice.serverHost.isEmpty()) {
            choice.serverHost = choice.serverHostConfig;
            choice.source = QStringLiteral("app installed config file");
        }
    } else {
        choice.serverHostsLastUsed = in.settingsHostsLastUsed;
        choice.serverHost = in.settingsHost;
        choice.source = QStringLiteral("user settings");
    }
    choice.serverHostFallback = in.fallbackHost;
    if (choice.serverHost.isEmpty()) {
        choice.serverHost = choice.serverHostFallback;
        choice.source = QStringLiteral("common fallback");
    }
    return choice;
}

} // namespace Ombrel
