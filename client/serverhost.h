#pragma once
// Which server a client root talks to, decided from what the installation, the command line and
// the user settings say. Pure: the caller reads the files and settings, writes what the choice
// asks for, and asks again with what is then on disk.

#include "core/enums.h"

#include <QString>
#include <QStringList>

namespace Ombrel {

bool isDesktopPlatform(Platform::Type platform);

struct ServerHostInputs {
    Platform::Type platform = Platform::UNKNOWN;
    Application::Type appType = Application::UNKNOWN;
    QString appDir;
    QStringList arguments;
    bool launcherFileExists = false;
    QString hostFileText; // null: no host file
    QString settingsHost;
    QStringList settingsHostsLastUsed;
    QString fallbackHost;
    QString testHost;
};

struct ServerHostChoice {
    QString launcherFileText; // null: nothing to write
    QString hostFileText;     // null: nothing to write
    QString serverHost;
    QString source;
    QString serverHostConfig;
    QStringList serverHostsLastUsed;
    QString serverHostFallback;
    // The sources whose value was set aside as no valid server host (see isValidServerHost), by
    // their label; the values themselves are never kept for a log line.
    QStringList refusedSources;
};

ServerHostChoice chooseServerHost(const ServerHostInputs &inputs);

// Whether `host` can stand as a server host in both address forms the client builds
// ("http://13000.<host>/", "ws://<host>:13001"): Qt must read each of them with exactly that host
// (accented names in their ASCII form, "xn--..."), so a name with an underscore, accents or a
// final dot passes, and so does a dotted IPv4 address. Anything that would carry a port, a path,
// a query, a fragment, credentials or blanks into those addresses is refused, and so are IPv6
// literals (the port-first form cannot hold them) and a last label that is a number without
// being part of a complete IPv4 address. "ß" and a final "ς", which Qt would turn into another
// name's letters, are refused too: such a name is given in its ASCII form.
bool isValidServerHost(const QString &host);

} // namespace Ombrel
