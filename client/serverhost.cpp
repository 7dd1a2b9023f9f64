#include "client/serverhost.h"

#include <QRegularExpression>
#include <QVector>

namespace Ombrel {

bool isDesktopPlatform(Platform::Type platform)
{
    return platform == Platform::MS_WINDOWS || platform == Platform::APPLE_OSX || platform == Platform::GNU_LINUX;
}

namespace {

// The value when it can stand as a server host; else the null text, and `source` is recorded as
// refused. An empty value is no refusal: it only means "not given".
QString checkedHost(const QString &host, const QString &source, ServerHostChoice &choice)
{
    if (host.isEmpty() || isValidServerHost(host))
        return host;
    if (!choice.refusedSources.contains(source))
        choice.refusedSources << source;
    return QString();
}

} // namespace

ServerHostChoice chooseServerHost(const ServerHostInputs &in)
{
    static const QString commandLine = QStringLiteral("command line arg");
    static const QString hostFileSource = QStringLiteral("app installed config file");
    static const QString userSettings = QStringLiteral("user settings");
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
                choice.serverHost = checkedHost(argument.mid(serverOption.size()), commandLine, choice);
                choice.source = commandLine;
                break;
            }
        }
        choice.serverHostConfig = checkedHost(hostFile.trimmed(), hostFileSource, choice);
        if (choice.serverHost.isEmpty()) {
            choice.serverHost = choice.serverHostConfig;
            choice.source = hostFileSource;
        }
    } else {
        for (const QString &host : in.settingsHostsLastUsed) {
            const QString checked = checkedHost(host, QStringLiteral("recent hosts of the user settings"), choice);
            if (!checked.isEmpty())
                choice.serverHostsLastUsed << checked;
        }
        choice.serverHost = checkedHost(in.settingsHost, userSettings, choice);
        choice.source = userSettings;
    }
    choice.serverHostFallback = in.fallbackHost;
    if (choice.serverHost.isEmpty()) {
        choice.serverHost = choice.serverHostFallback;
        choice.source = QStringLiteral("common fallback");
    }
    return choice;
}

bool isValidServerHost(const QString &host)
{
    // Anchored at both ends: "$" alone would let a trailing line feed through.
    static const QRegularExpression label(QRegularExpression::anchoredPattern(QStringLiteral("[A-Za-z0-9]([A-Za-z0-9-]{0,61}[A-Za-z0-9])?")));
    static const QRegularExpression number(QRegularExpression::anchoredPattern(QStringLiteral("0|[1-9][0-9]{0,2}")));
    if (host.isEmpty() || host.size() > 253)
        return false;
    const QVector<QStringRef> labels = host.splitRef(QLatin1Char('.'));
    for (const QStringRef &part : labels) {
        if (!label.match(part).hasMatch())
            return false;
    }
    // A name whose last label is a number is read as an IPv4 address by the URL parser, so it
    // must be a complete one.
    static const QRegularExpression digits(QRegularExpression::anchoredPattern(QStringLiteral("[0-9]+")));
    if (!digits.match(labels.last()).hasMatch())
        return true;
    if (labels.size() != 4)
        return false;
    for (const QStringRef &part : labels) {
        if (!number.match(part).hasMatch() || part.toInt() > 255)
            return false;
    }
    return true;
}

} // namespace Ombrel
