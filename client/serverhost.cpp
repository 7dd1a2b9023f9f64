#include "client/serverhost.h"

#include <QRegularExpression>
#include <QUrl>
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

namespace {

// Whether Qt reads `pattern` filled with `host` as a plain address of exactly `expectedHost` (in
// its ASCII form) and `expectedPort`, with nothing else: no user, no path beyond "/", no query, no
// fragment.
bool buildsExactly(const QString &pattern, const QString &host, const QString &expectedHost, int expectedPort)
{
    const QUrl url(pattern.arg(host), QUrl::StrictMode);
    return url.isValid() && url.userInfo().isEmpty() && url.host(QUrl::FullyEncoded) == expectedHost
        && url.port() == expectedPort && url.path() == QLatin1String("/") && !url.hasQuery() && !url.hasFragment();
}

// A name whose last label is a number is read as an IPv4 address: it must be a complete one.
bool isCompleteIpv4WhenNumeric(QString host)
{
    if (host.endsWith(QLatin1Char('.')))
        host.chop(1);
    const QVector<QStringRef> labels = host.splitRef(QLatin1Char('.'));
    static const QRegularExpression digits(QRegularExpression::anchoredPattern(QStringLiteral("[0-9]+")));
    if (!digits.match(labels.last()).hasMatch())
        return true;
    static const QRegularExpression number(QRegularExpression::anchoredPattern(QStringLiteral("0|[1-9][0-9]{0,2}")));
    if (labels.size() != 4)
        return false;
    for (const QStringRef &part : labels) {
        if (!number.match(part).hasMatch() || part.toInt() > 255)
            return false;
    }
    return true;
}

} // namespace

bool isValidServerHost(const QString &host)
{
    if (host.isEmpty())
        return false;
    // Nameprep drops invisible characters silently: a host that holds one is not what it shows.
    for (const QChar c : host) {
        if (c.isSpace() || !c.isPrint())
            return false;
    }
    // Qt 5 maps these two the old way, "ß" to "ss" and a final "ς" to "σ", where registries now
    // keep them: "straße.de" would reach "strasse.de", someone else's domain. Such a host is typed
    // in its ASCII form ("xn--strae-oqa.de"), which Qt takes as it is.
    if (host.contains(QChar(0x00DF)) || host.contains(QChar(0x03C2)))
        return false;
    // Accented names travel in their ASCII form ("xn--..."); Qt gives none for what is no name
    // (a port, an IPv6 literal, user info, a path ...).
    const QString ace = QString::fromLatin1(QUrl::toAce(host));
    if (ace.isEmpty() || ace.size() > (ace.endsWith(QLatin1Char('.')) ? 254 : 253))
        return false;
    return buildsExactly(QStringLiteral("http://13000.%1/"), host, QStringLiteral("13000.") + ace, -1)
        && buildsExactly(QStringLiteral("http://%1:13000/"), host, ace, 13000) && isCompleteIpv4WhenNumeric(ace);
}

} // namespace Ombrel
